#include "cutter/presets/blade_preset.h"

#include <string>

#include "cutter/files/cutter_xml.h"
#include "cutter/presets/preset_prefs.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"

const char* PresetTypeWord(std::int32_t type) {
    if (type == PRESET_TYPE_CUT) return "cut";
    if (type == PRESET_TYPE_DRAW) return "draw";
    return "";
}

CQZ_MivoBladePreset::CQZ_MivoBladePreset() = default;

CQZ_MivoBladePreset::CQZ_MivoBladePreset(const char16_t* name_, std::int32_t offset,
                                         std::int32_t overcut_, std::int32_t mask,
                                         std::int32_t type_)
    : valueMask(mask), type(type_) {
    name.Assign(name_);
    (mask & BLADE_PRESET_OFFSET_CHOICE ? bladeOffsetChoice : bladeOffset) = offset;
    (mask & BLADE_PRESET_OVERCUT_CHOICE ? overcutChoice : overcut) = overcut_;
}

CQZ_MivoBladePreset::CQZ_MivoBladePreset(const CQZ_MivoBladePreset& other)
    : valueMask(other.valueMask),
      name(other.name),
      bladeOffset(other.bladeOffset),
      bladeOffsetChoice(other.bladeOffsetChoice),
      overcut(other.overcut),
      overcutChoice(other.overcutChoice),
      type(other.type),
      locked(other.locked) {}

void CQZ_MivoBladePreset::CopyMaskedValues(const CQZ_MivoBladePreset& other) {
    valueMask = other.valueMask;
    if (HasBits(BLADE_PRESET_OFFSET)) bladeOffset = other.bladeOffset;
    if (HasBits(BLADE_PRESET_OFFSET_CHOICE)) bladeOffsetChoice = other.bladeOffsetChoice;
    if (HasBits(BLADE_PRESET_OVERCUT)) overcut = other.overcut;
    if (HasBits(BLADE_PRESET_OVERCUT_CHOICE)) overcutChoice = other.overcutChoice;
}

void CQZ_MivoBladePreset::Assign(const CQZ_MivoBladePreset& other) {
    CopyMaskedValues(other);
    locked = other.locked;
    name.AssignString(other.name);
    type = other.type;
}

void CQZ_MivoBladePreset::CopyValues(const CQZ_MivoBladePreset& other) {
    CopyMaskedValues(other);
}

bool CQZ_MivoBladePreset::EqualValues(const CQZ_MivoBladePreset& other) const {
    if (HasBits(BLADE_PRESET_OFFSET) && bladeOffset != other.bladeOffset) return false;
    if (HasBits(BLADE_PRESET_OFFSET_CHOICE) && bladeOffsetChoice != other.bladeOffsetChoice)
        return false;
    if (HasBits(BLADE_PRESET_OVERCUT) && overcut != other.overcut) return false;
    if (HasBits(BLADE_PRESET_OVERCUT_CHOICE) && overcutChoice != other.overcutChoice) return false;
    return name.IsEqual(other.name.c_str(), true);
}

bool CQZ_MivoBladePreset::ReadXml(const CQZ_XmlElement* element) {
    if (!element) return false;
    valueMask = 0;
    ReadTextAttribute(*element, "name", name);
    const struct {
        const char* attribute;
        std::int32_t* field;
        std::int32_t bit;
    } values[] = {
        {"bo", &bladeOffset, BLADE_PRESET_OFFSET},
        {"boi", &bladeOffsetChoice, BLADE_PRESET_OFFSET_CHOICE},
        {"ov", &overcut, BLADE_PRESET_OVERCUT},
        {"ovi", &overcutChoice, BLADE_PRESET_OVERCUT_CHOICE},
    };
    for (const auto& value : values) {
        if (ReadIntAttribute(*element, value.attribute, *value.field)) valueMask |= value.bit;
    }
    ReadPresetType(*element, type);
    return true;
}

void CQZ_MivoBladePreset::WriteXml(CQZ_XmlWriter& writer) const {
    writer << "<preset";
    WriteTextAttribute(writer, "name", name);
    if (HasBits(BLADE_PRESET_OFFSET)) WriteIntAttribute(writer, "bo", bladeOffset);
    if (HasBits(BLADE_PRESET_OFFSET_CHOICE)) WriteIntAttribute(writer, "boi", bladeOffsetChoice);
    if (HasBits(BLADE_PRESET_OVERCUT)) WriteIntAttribute(writer, "ov", overcut);
    if (HasBits(BLADE_PRESET_OVERCUT_CHOICE)) WriteIntAttribute(writer, "ovi", overcutChoice);
    WriteWordAttribute(writer, "type", PresetTypeWord(type));
    writer << " />\n";
}

void CQZ_MivoBladePreset::SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) const {
    prefs.WriteString(PrefsValueName(prefix, u"_name").c_str(), name.c_str());
    prefs.WriteInt(PrefsValueName(prefix, u"_offset").c_str(), bladeOffset);
    SavePresetTypeToPrefs(prefs, prefix, type);
}

void CQZ_MivoBladePreset::LoadFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) {
    LoadPresetNameFromPrefs(prefs, prefix, name);
    prefs.ReadInt(PrefsValueName(prefix, u"_offset").c_str(), bladeOffset);
    LoadPresetTypeFromPrefs(prefs, prefix, type);
}
