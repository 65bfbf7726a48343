// The "model" element of the cutter settings file: the settings attributes,
// the tools, the registration marks and the connection with its ports.
#include "cutter/files/cutter_xml.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/regmarks_settings.h"
#include "cutter/settings/settings_words.h"

namespace {

// Writes the "model" element with a model's settings, tools, registration marks and connection,
// and reads it back into the same object. Writing opens the "settings" start tag, fills in its
// attributes and then calls one writer for each group of child elements; reading goes through the
// children and picks the reader by element name. Two tables of member pointers serve both
// directions for many integers, while the other attribute names are spelled out twice and must be
// kept the same on both sides. Tools refer to presets by name, so the blade and material presets
// must be loaded before ReadXml runs.
struct INT_SETTING {
    // This name is also the key when reading, so values in files already saved are no longer found
    // once it changes.
    const char* attribute;
    std::int32_t CQZ_MivoCutterSettings::*field;
};

// The integer attributes of "settings", in file order up to "tlsh".
constexpr INT_SETTING kIntSettings[] = {
    {"uid", &CQZ_MivoCutterSettings::unitsPerInch},
    {"uix", &CQZ_MivoCutterSettings::unitsPerInchX},
    {"uiy", &CQZ_MivoCutterSettings::unitsPerInchY},
    {"lx", &CQZ_MivoCutterSettings::sensorOffsetX},
    {"ly", &CQZ_MivoCutterSettings::sensorOffsetY},
    {"cbw", &CQZ_MivoCutterSettings::bladeWidth},
    {"cma", &CQZ_MivoCutterSettings::compensationMinAngle},
    {"box", &CQZ_MivoCutterSettings::originOffsetX},
    {"boy", &CQZ_MivoCutterSettings::originOffsetY},
    {"rtox", &CQZ_MivoCutterSettings::toolOffsetX},
    {"rtoy", &CQZ_MivoCutterSettings::toolOffsetY},
    {"tlsh", &CQZ_MivoCutterSettings::surfaceHeight},
};

// The same pairing for the data of one tool. An entry added to the table below is both written and
// read without further code.
struct TOOL_INT {
    const char* attribute;
    std::int32_t CQZ_MivoCutterSettingsToolData::*field;
};

// Tool attributes after the speeds and pressures, in file order.
constexpr TOOL_INT kToolTail[] = {
    {"multic", &CQZ_MivoCutterSettingsToolData::passes},
    {"zdepth0", &CQZ_MivoCutterSettingsToolData::startDepth},
    {"zdepth1", &CQZ_MivoCutterSettingsToolData::endDepth},
    {"sp_plunge", &CQZ_MivoCutterSettingsToolData::plungeSpeed},
    {"sp_lift", &CQZ_MivoCutterSettingsToolData::liftSpeed},
};

// Reads a word attribute into a code; unknown words and empty values leave it.
template <std::size_t N>
void ReadWord(const CQZ_XmlElement& element, const char* attribute, const SETTINGS_WORD (&words)[N],
              std::int32_t& code) {
    // The words in the tables are compared as UTF-8, so the wide attribute text is converted
    // first. The code keeps its old value if the attribute is not there.
    CQZ_String text;
    if (ReadTextAttribute(element, attribute, text)) CodeOfWord(words, text.ToUtf8String(), code);
}

}  // namespace

bool CQZ_MivoCutterSettings::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<model";
    // The name is for whoever picks the right element from the file; ReadXml does not compare it
    // with modelName.
    WriteTextAttribute(writer, "n", modelName);
    writer << " >\n<settings";
    for (const INT_SETTING& setting : kIntSettings)
        WriteIntAttribute(writer, setting.attribute, this->*setting.field);
    WriteBoolAttribute(writer, "use_softsp", useSoftwareSpeedForce);
    WriteWordAttribute(writer, "cutmode", WordOfCode(kCutModeWords, cutMode));
    WriteWordAttribute(writer, "aftercut", WordOfCode(kAfterCutWords, afterCut));
    WriteDoubleAttribute(writer, "aftercut_adv", afterCutAdvance);
    WriteBoolAttribute(writer, "cut_sel", cutSelectionOnly);
    WriteBoolAttribute(writer, "cut_mh", mirrorHorizontal);
    WriteBoolAttribute(writer, "cut_mv", mirrorVertical);
    // The start tag is still open here, so an override may add attributes but no child elements.
    // The line after it closes the tag, and only then may the tools, marks and connection follow.
    WriteExtraSettingsXml(writer);
    writer << ">\n";
    WriteToolsXml(writer);
    WriteRegMarksXml(writer);
    WriteConnectionXml(writer);
    writer << "</settings>\n</model>\n";
    // The results of the group writers are not collected, so true does not show that the output
    // succeeded.
    return true;
}

void CQZ_MivoCutterSettings::WriteToolXml(CQZ_XmlWriter& writer, const char* element,
                                          const CQZ_MivoCutterSettingsToolData& tool) {
    writer << "<" << element;
    // The reader finds the tool by this index and skips an element that lacks it.
    WriteIntAttribute(writer, "i", tool.holderIndex);
    // Holder kinds other than blade and pen give an empty word. ReadToolXml does not read this
    // attribute: the kind stays as the tool data already has it.
    WriteWordAttribute(writer, "holder",
                       tool.holderKind == TOOL_HOLDER_BLADE ? "b"
                       : tool.holderKind == TOOL_HOLDER_PEN ? "p"
                                                            : "");
    WriteDoubleAttribute(writer, "bl_off", tool.bladeOffset);
    WriteIntAttribute(writer, "bl_offi", tool.bladeOffsetChoice);
    WriteDoubleAttribute(writer, "bl_ov", tool.overcut);
    WriteIntAttribute(writer, "bl_ovi", tool.overcutChoice);
    WriteIntAttribute(writer, "qi", tool.qualityIndex);
    WriteBoolAttribute(writer, "force_cd", tool.forceCutAndDraw);
    WriteBoolAttribute(writer, "bp_prompt", tool.bladePenPrompt);
    WriteIntAttribute(writer, "spc", tool.cutSpeed);
    WriteIntAttribute(writer, "spu", tool.upSpeed);
    WriteIntAttribute(writer, "prs", tool.pressure);
    WriteIntAttribute(writer, "prsc", tool.scorePressure);
    for (const TOOL_INT& value : kToolTail)
        WriteIntAttribute(writer, value.attribute, tool.*value.field);
    // Presets deleted since they were applied are no longer reachable, so
    // nothing stale is written.
    if (const CQZ_MivoCutMaterialPreset* preset = tool.GetMaterialPreset()) {
        // Name and lock flag belong together. The flag tells the reader whether to search the
        // standard and custom presets or the user's, and a name without its flag is ignored.
        WriteTextAttribute(writer, "preset_m", preset->name);
        WriteBoolAttribute(writer, "preset_m_lk", preset->locked);
    }
    if (const CQZ_MivoBladePreset* preset = tool.GetBladePreset()) {
        WriteTextAttribute(writer, "preset_h", preset->name);
        WriteBoolAttribute(writer, "preset_h_lk", preset->locked);
    }
    writer << " />";
}

bool CQZ_MivoCutterSettings::WriteToolsXml(CQZ_XmlWriter& writer) {
    // A holder can have a cut tool, a draw tool, both or neither; a null result just leaves that
    // element out. Both kinds share the index "i" and are told apart by the element name.
    for (std::int32_t i = 0; i < toolHolderCount; ++i) {
        if (const CQZ_MivoCutterSettingsToolData* tool = GetCutToolData(i))
            WriteToolXml(writer, "tool", *tool);
        if (const CQZ_MivoCutterSettingsToolData* tool = GetDrawToolData(i))
            WriteToolXml(writer, "tool_draw", *tool);
    }
    return true;
}

bool CQZ_MivoCutterSettings::WriteRegMarksXml(CQZ_XmlWriter& writer) {
    const CQZ_MivoRegMarksBase* marks = GetRegMarks();
    // The base class has no marks object, so leaving the element out is a normal case and counts
    // as success.
    if (!marks) return true;
    writer << "<regmarks";
    WriteWordAttribute(writer, "t", WordOfCode(kRegMarkLayoutWords, marks->GetLayout()));
    WriteWordAttribute(writer, "ot", WordOfCode(kRegMarkOffsetTypeWords, marks->GetOffsetType()));
    WriteDoubleAttribute(writer, "thick", marks->GetThickness());
    WriteDoubleAttribute(writer, "size", marks->GetSize());
    WriteDoubleAttribute(writer, "margin", marks->GetOffset());
    WriteIntAttribute(writer, "sens", marks->GetSensitivity());
    WriteBoolAttribute(writer, "bsegx", marks->GetSegmentMarksX());
    WriteBoolAttribute(writer, "bsegy", marks->GetSegmentMarksY());
    WriteDoubleAttribute(writer, "segx", marks->GetSegmentSpacingX());
    WriteDoubleAttribute(writer, "segy", marks->GetSegmentSpacingY());
    writer << " />\n";
    return true;
}

bool CQZ_MivoCutterSettings::WriteConnectionXml(CQZ_XmlWriter& writer) {
    const CONNECTION_KIND_INFO* current = FindConnectionKind(connectionKind);
    writer << "<connection";
    WriteUIntAttribute(writer, "baud", portSettings.baudRate);
    // The word is null for an unknown kind and for AirPrint, and then no last connection is
    // recorded.
    WriteWordAttribute(writer, "last", current ? current->lastWord : nullptr);
    WriteWordAttribute(writer, "cmd_lang", WordOfCode(kCommandLanguageWords, commandLanguage));
    WriteWordAttribute(writer, "comm_sp", WordOfCode(kCommSpeedWords, commSpeed));
    WriteWordAttribute(writer, "crv_res", WordOfCode(kCurveResolutionWords, curveResolution));
    WriteIntAttribute(writer, "p2c_regmark", printCutRegMarkLayout);
    WriteIntAttribute(writer, "score_pr", scorePressure);
    WriteBoolAttribute(writer, "use_move_sp", useMoveSpeed);
    WriteIntAttribute(writer, "move_spv", moveSpeed);
    WriteBoolAttribute(writer, "use_simple_sp", useSimpleSpeedForce);
    // Of the five jog steps only positions 2 and 3 are kept in the file, by default 50 and 300;
    // the others are not written.
    WriteIntAttribute(writer, "jog_n", jogSteps[2]);
    WriteIntAttribute(writer, "jog_f", jogSteps[3]);
    writer << " >\n";
    for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
        // Only kinds whose bit is set in connectionKinds get an element, so a port held in the
        // record of another kind is not saved.
        if (!(connectionKinds & info.bit)) continue;
        writer << "<" << info.element << ">";
        // The record comes from the table because kinds and record positions are numbered
        // differently: CONNECTION_BLUETOOTH is 2, but position 2 in ports is the parallel port and
        // Bluetooth is at 4.
        WriteDevicePortXml(PortRecord(info.record), writer);
        writer << "</" << info.element << ">";
    }
    writer << "</connection>\n";
    return true;
}

bool CQZ_MivoCutterSettings::ReadXml(const CQZ_XmlElement* model) {
    if (!model) return false;
    // Children with other names are passed over. With several "settings" elements, the values of a
    // later one replace those of an earlier one.
    ForEachChildElement(*model, [&](const CQZ_XmlElement& child, const std::string& name) {
        if (name == "settings") ReadSettingsXml(child);
    });
    return true;
}

bool CQZ_MivoCutterSettings::ReadSettingsXml(const CQZ_XmlElement& element) {
    for (const INT_SETTING& setting : kIntSettings)
        ReadIntAttribute(element, setting.attribute, this->*setting.field);
    ReadBoolAttribute(element, "use_softsp", useSoftwareSpeedForce);
    // ReadWord needs a plain integer reference, so the enum goes through a copy. The copy starts
    // from the current mode: with CUTMODE_ORIGIN set and an unknown word in the file, it stays 1
    // and the mode is unchanged.
    std::int32_t mode = cutMode;
    ReadWord(element, "cutmode", kCutModeWords, mode);
    cutMode = static_cast<CUTMODE_TYPE>(mode);
    ReadWord(element, "aftercut", kAfterCutWords, afterCut);
    ReadDoubleAttribute(element, "aftercut_adv", afterCutAdvance);
    ReadBoolAttribute(element, "cut_sel", cutSelectionOnly);
    ReadBoolAttribute(element, "cut_mh", mirrorHorizontal);
    ReadBoolAttribute(element, "cut_mv", mirrorVertical);
    // This runs before the children, so what a model reads here is already in place when its
    // tools, marks and connection are read.
    ReadExtraSettingsXml(element);
    // The children are handled in file order and their results are ignored, so a tool element that
    // matches no holder does not stop the rest from being read.
    ForEachChildElement(element, [&](const CQZ_XmlElement& child, const std::string& name) {
        if (name == "tool") ReadToolXml(child, false);
        if (name == "tool_draw") ReadToolXml(child, true);
        if (name == "regmarks") ReadRegMarksXml(child);
        if (name == "connection") ReadConnectionXml(&child);
    });
    return true;
}

bool CQZ_MivoCutterSettings::ReadToolXml(const CQZ_XmlElement& element, bool draw) {
    std::int32_t holder = 0;
    // Without an index there is no telling which tool is meant, so nothing is changed. The same
    // holds below for an index the model has no tool data for, such as a file written with more
    // holders.
    if (!ReadIntAttribute(element, "i", holder)) return false;
    CQZ_MivoCutterSettingsToolData* tool = draw ? GetDrawToolData(holder) : GetCutToolData(holder);
    if (!tool) return false;
    ReadDoubleAttribute(element, "bl_off", tool->bladeOffset);
    ReadIntAttribute(element, "bl_offi", tool->bladeOffsetChoice);
    ReadDoubleAttribute(element, "bl_ov", tool->overcut);
    ReadIntAttribute(element, "bl_ovi", tool->overcutChoice);
    ReadIntAttribute(element, "qi", tool->qualityIndex);
    ReadBoolAttribute(element, "force_cd", tool->forceCutAndDraw);
    ReadBoolAttribute(element, "bp_prompt", tool->bladePenPrompt);
    // Zero takes the custom preset's value; the custom preset then follows the tool.
    CQZ_MivoCutMaterialPreset& custom = tool->holderKind == TOOL_HOLDER_PEN
                                            ? materialPresets.GetCustomDrawPreset()
                                            : materialPresets.GetCustomCutPreset();
    // Each row ties an attribute to the tool's field and to the matching field of the custom
    // preset, by reference, so the loop changes the real values. The custom preset is chosen by
    // the holder kind and not by the element name. Tools of the same kind share it, so the last
    // one read decides its values.
    const struct {
        const char* attribute;
        std::int32_t& toolValue;
        std::int32_t& presetValue;
    } followed[] = {
        {"spc", tool->cutSpeed, custom.speed},
        {"spu", tool->upSpeed, custom.upSpeed},
        {"prs", tool->pressure, custom.pressure},
        {"prsc", tool->scorePressure, custom.scorePressure},
    };
    for (const auto& value : followed) {
        // A missing attribute leaves the tool and the custom preset as they were.
        if (!ReadIntAttribute(element, value.attribute, value.toolValue)) continue;
        // With a custom speed of 20, a stored 0 gives the tool 20 and leaves the preset at 20,
        // while a stored 35 sets both to 35. A later tool of the same kind that stores 0 then gets
        // 35.
        if (value.toolValue == 0) value.toolValue = value.presetValue;
        value.presetValue = value.toolValue;
    }
    for (const TOOL_INT& value : kToolTail)
        ReadIntAttribute(element, value.attribute, tool->*value.field);
    ReadToolPresets(element, *tool);
    return true;
}

// Gives the tool the presets named in its element, going through the current preset of each
// manager. That selection is not put back, so after reading, each manager's current preset is the
// one chosen for the last tool that named one. Without a name or its lock flag, the tool's preset
// and the manager's selection stay unchanged.
void CQZ_MivoCutterSettings::ReadToolPresets(const CQZ_XmlElement& element,
                                             CQZ_MivoCutterSettingsToolData& tool) {
    CQZ_String name;
    bool locked = false;
    if (ReadTextAttribute(element, "preset_m", name) && !name.IsEmpty() &&
        ReadBoolAttribute(element, "preset_m_lk", locked)) {
        // The two groups are searched separately, so a user preset cannot be taken for a standard
        // one of the same name.
        CQZ_MivoCutMaterialPreset* found =
            locked ? materialPresets.FindStandardOrCustomByName(name.c_str(), nullptr)
                   : materialPresets.FindUserByName(name.c_str(), nullptr);
        if (found) {
            materialPresets.SetCurrentPreset(found);
        } else {
            // A preset that is gone, for example deleted since the file was saved, is replaced by
            // the one at index 0.
            materialPresets.SetCurrentPresetByIndex(0);
        }
        // The preset is taken from the manager and not from the search result, so the tool also
        // gets the replacement when the name was not found.
        tool.SetMaterialPreset(materialPresets.GetCurrentPreset(nullptr));
    }
    if (ReadTextAttribute(element, "preset_h", name) && !name.IsEmpty() &&
        ReadBoolAttribute(element, "preset_h_lk", locked)) {
        CQZ_MivoBladePreset* found =
            locked ? bladePresets.FindStandardOrCustomByName(name.c_str(), nullptr)
                   : bladePresets.FindUserByName(name.c_str(), nullptr);
        if (found) {
            bladePresets.SetCurrentPreset(found);
        } else {
            // Blades fall back to the index after the standard presets, not to 0. With the two
            // standard presets Blade and Pen that is index 2, where FillBladePresetList shows the
            // custom cut preset.
            bladePresets.SetCurrentPresetByIndex(bladePresets.CountStandardPresets());
        }
        tool.SetBladePreset(bladePresets.GetCurrentPreset(nullptr));
    }
}

bool CQZ_MivoCutterSettings::ReadRegMarksXml(const CQZ_XmlElement& element) {
    CQZ_MivoRegMarksBase* marks = GetRegMarks();
    // A model without registration marks ignores the element, and this does not count as a
    // failure.
    if (!marks) return true;
    // These temporaries are used again for several attributes. A setter runs only when its own
    // read has succeeded; otherwise the value left from the attribute before would be passed on,
    // for instance the thickness as the size.
    std::int32_t code = 0;
    CQZ_String text;
    if (ReadTextAttribute(element, "t", text) &&
        CodeOfWord(kRegMarkLayoutWords, text.ToUtf8String(), code))
        marks->SetLayout(code);
    if (ReadTextAttribute(element, "ot", text) &&
        CodeOfWord(kRegMarkOffsetTypeWords, text.ToUtf8String(), code))
        marks->SetOffsetType(code);
    double value = 0;
    bool flag = false;
    if (ReadDoubleAttribute(element, "thick", value)) marks->SetThickness(value);
    if (ReadDoubleAttribute(element, "size", value)) marks->SetSize(value);
    if (ReadDoubleAttribute(element, "margin", value)) marks->SetOffset(value);
    // The sensitivity is a plain number that borrows the variable of the word codes above.
    if (ReadIntAttribute(element, "sens", code)) marks->SetSensitivity(code);
    if (ReadBoolAttribute(element, "bsegx", flag)) marks->SetSegmentMarksX(flag);
    if (ReadBoolAttribute(element, "bsegy", flag)) marks->SetSegmentMarksY(flag);
    if (ReadDoubleAttribute(element, "segx", value)) marks->SetSegmentSpacingX(value);
    if (ReadDoubleAttribute(element, "segy", value)) marks->SetSegmentSpacingY(value);
    return true;
}

bool CQZ_MivoCutterSettings::ReadConnectionXml(const CQZ_XmlElement* element) {
    if (!element) return false;
    ReadUIntAttribute(*element, "baud", portSettings.baudRate);
    CQZ_String text;
    if (ReadTextAttribute(*element, "last", text)) {
        const std::string word = text.ToUtf8String();
        for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
            // The null test has to come first, because AirPrint has no word and a std::string must
            // not be compared with a null pointer. A word that matches no row leaves
            // connectionKind as it was.
            if (info.lastWord && word == info.lastWord) connectionKind = info.kind;
        }
    }
    ReadWord(*element, "cmd_lang", kCommandLanguageWords, commandLanguage);
    ReadWord(*element, "comm_sp", kCommSpeedWords, commSpeed);
    ReadWord(*element, "crv_res", kCurveResolutionWords, curveResolution);
    ReadIntAttribute(*element, "p2c_regmark", printCutRegMarkLayout);
    ReadIntAttribute(*element, "score_pr", scorePressure);
    ReadBoolAttribute(*element, "use_move_sp", useMoveSpeed);
    ReadIntAttribute(*element, "move_spv", moveSpeed);
    ReadBoolAttribute(*element, "use_simple_sp", useSimpleSpeedForce);
    // These go back to the positions WriteConnectionXml took them from; the other three jog steps
    // keep their present values.
    ReadIntAttribute(*element, "jog_n", jogSteps[2]);
    ReadIntAttribute(*element, "jog_f", jogSteps[3]);
    // Every port element written is read back, the file port's included.
    ForEachChildElement(*element, [&](const CQZ_XmlElement& child, const std::string& name) {
        for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
            // There is no test of connectionKinds here, so an element for a kind the model does
            // not offer still fills its record. Such a record is left out at the next save.
            if (name == info.element) ReadPortXml(PortRecord(info.record), child);
        }
    });
    return true;
}

bool CQZ_MivoCutterSettings::ReadPortXml(DEVICE_PORT& record, const CQZ_XmlElement& element) {
    // The port's data sits in a "devport" child inside the element named after the connection
    // kind. Other children are skipped, and an element without that child leaves the record
    // unchanged.
    ForEachChildElement(element, [&](const CQZ_XmlElement& child, const std::string& name) {
        if (name == "devport") ReadDevicePortXml(record, child);
    });
    return true;
}
