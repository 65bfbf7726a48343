// The "rhinestone", "linefill", "pierce" and "cmpreset" children of an
// object element in their per-version forms.
#include <memory>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/object.h"
#include "model/services/model_services.h"
#include "model/services/stone_library.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/attribute_values.h"
#include "projectfile/v456/kept_attachments.h"

using namespace mesk_attr;

namespace {

// Turns an object's rhinestone, line-fill, pierce and cut preset settings into XML elements and
// reads them back, following the version's form. A writer takes the record from the object, writes
// nothing when there is none, and adds attributes as the version allows. A reader fills a record
// the caller has already prepared, and an absent attribute leaves the prepared value standing.
// Line fills and presets then pass to the object through the Give functions, which use the
// installed services or fall back to a kept record. Both directions share the word lists below, so
// what one writes the other recognises.
constexpr const char* kAdjustWords[] = {"mp", "m", "p"};
constexpr const char* kFillPatternWords[] = {"cn", "fdl", "fdr", "gr", "ln", "ry"};
constexpr const char* kCornerWords[] = {"tl", "tr", "bl", "br"};
constexpr const char* kLineFillKindWords[] = {"c", "fl", "fr", "l", "r"};
constexpr const char* kPresetWords[] = {"c", "d"};

// A word's value is its position plus the second member, so here "mp" is 0, "m" is 1 and "p" is 2.
// Inserting or reordering words changes the meaning of files already written.
constexpr WORD_LIST kAdjust{kAdjustWords, 0};
constexpr WORD_LIST kFillPattern{kFillPatternWords, 0};
// Corners count from 1: "tl" is 1 and "br", at position 3, is 4. The value 0 has no word; it is
// written as an empty attribute, which the reader matches to nothing and so leaves the prepared
// corner.
constexpr WORD_LIST kCorner{kCornerWords, 1};
constexpr WORD_LIST kLineFillKind{kLineFillKindWords, 0};
constexpr WORD_LIST kPresetType{kPresetWords, 0};

// The name comes from the model's stone library, not from the attribute services that list the
// stones. Without that library every stone's name is empty.
CQZ_String StoneName(const RHINESTONE_LIBRARY_ENTRY* stone) {
    CQZ_StoneLibraryService* library = ModelServices().stoneLibrary;
    if (stone == nullptr || library == nullptr) return CQZ_String();
    return CQZ_String(library->GetStoneName(stone));
}

// The library's name of the settings' stone, else the name a file gave.
CQZ_String StoneName(const RHINESTONE_SETTINGS& settings) {
    // The kept name counts only while there is no stone. A stone pointer takes precedence, even if
    // its library name turns out empty.
    if (settings.stone == nullptr) return CQZ_String(settings.stoneName);
    return StoneName(settings.stone);
}

// The first stone of the default library whose name is the text, else the
// library's first stone; null when the library has none.
const RHINESTONE_LIBRARY_ENTRY* FindStone(const CQZ_String& name) {
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    if (services == nullptr) return nullptr;
    // Fetched before the search as the fallback; an empty library gives null here and ends the
    // loop on its first pass.
    const RHINESTONE_LIBRARY_ENTRY* first = services->DefaultStoneAt(0);
    // The services give no count, so the null past the end is what stops the loop. With stones A,
    // B and C, the name "B" returns at index 1, while "X" runs to index 3 and yields A.
    for (std::int32_t i = 0;; ++i) {
        const RHINESTONE_LIBRARY_ENTRY* stone = services->DefaultStoneAt(i);
        if (stone == nullptr) break;
        // The comparison is exact, and among stones of equal name the lowest index wins.
        if (StoneName(stone).view() == name.view()) return stone;
    }
    return first;
}

}  // namespace

// Version 4 gets the name, size, spacing and fill flag; version 5 adds "aa"; version 6 has the
// full set. The version tests are repeated down the function so that the attributes keep their
// order in the element. The reader looks them up by name and does not depend on that order.
void WriteRhinestoneSettings(const MESK_V456_FORM& form, const RHINESTONE_SETTINGS& settings,
                             CQZ_XmlWriter& writer) {
    writer << "<rhinestone";
    WriteText(writer, "name", StoneName(settings));
    if (form.version == 6) WriteBool(writer, "outline", settings.outline != 0);
    WriteDouble(writer, "sizemm", settings.stoneSize);
    WriteDouble(writer, "spacingmm", settings.spacing);
    if (form.version >= 5) WriteBool(writer, "aa", settings.evenSpacing != 0);
    if (form.version == 6) {
        WriteBool(writer, "corner", settings.corner != 0);
        WriteWord(writer, "aast", kAdjust, settings.adjustDirection);
        WriteInt(writer, "aat", settings.adjustAmount);
        WriteInt(writer, "out_sz", settings.outlineSize);
        WriteDouble(writer, "out_szmm", settings.outlineSizeMm);
    }
    WriteBool(writer, "fill", settings.fill != 0);
    if (form.version == 6) {
        WriteDouble(writer, "sizemm_f", settings.fillStoneSize);
        WriteDouble(writer, "spacingmm_f", settings.fillSpacing);
        WriteBool(writer, "aa_f", settings.fillEvenSpacing != 0);
        WriteBool(writer, "corner_f", settings.fillCorner != 0);
        WriteWord(writer, "aast_f", kAdjust, settings.fillAdjustDirection);
        WriteInt(writer, "aat_f", settings.fillAdjustAmount);
        WriteWord(writer, "fill_pat", kFillPattern, settings.fillPattern);
        WriteBool(writer, "stag", settings.stagger != 0);
        WriteInt(writer, "ang_f", settings.fillAngle);
        WriteDouble(writer, "fade_l", settings.fadeLength);
        WriteDouble(writer, "fade_gap1", settings.fadeGap);
        WriteInt(writer, "fade_a", settings.fadeAmount);
        WriteWord(writer, "org", kCorner, settings.originCorner);
        WriteDouble(writer, "orgx", settings.originX);
        WriteDouble(writer, "orgy", settings.originY);
    }
    writer << " />\n";
}

void WriteRhinestone(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const RHINESTONE_SETTINGS* settings = object.GetRhinestoneSettings();
    if (settings != nullptr) WriteRhinestoneSettings(form, *settings, writer);
}

// Fields the version does not read keep what the caller put there, so the settings must hold
// sensible values beforehand.
bool ReadRhinestone(const MESK_V456_FORM& form, RHINESTONE_SETTINGS& settings,
                    const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    CQZ_String name;
    if (element.GetAttribute("name", value)) name.AssignString(value.text);
    // An element without a name searches for the empty text, which gives the first stone unless
    // another has an empty name.
    settings.stone = FindStone(name);
    // No library holds a stone: the name and the rest are kept as read.
    settings.stoneName = settings.stone == nullptr ? name.ToWString() : std::u16string();

    ReadDouble(element, "sizemm", settings.stoneSize);
    ReadDouble(element, "spacingmm", settings.spacing);
    ReadBool(element, "fill", settings.fill);
    if (form.version >= 5) ReadBool(element, "aa", settings.evenSpacing);
    // Versions 4 and 5 stop here, ignoring any later attribute even if the element carries it.
    if (form.version != 6) return true;
    ReadBool(element, "outline", settings.outline);
    ReadBool(element, "corner", settings.corner);
    ReadWord(element, "aast", kAdjust, settings.adjustDirection);
    ReadInt(element, "aat", settings.adjustAmount);
    ReadInt(element, "out_sz", settings.outlineSize);
    ReadDouble(element, "out_szmm", settings.outlineSizeMm);
    ReadDouble(element, "sizemm_f", settings.fillStoneSize);
    ReadDouble(element, "spacingmm_f", settings.fillSpacing);
    ReadBool(element, "aa_f", settings.fillEvenSpacing);
    ReadBool(element, "corner_f", settings.fillCorner);
    ReadWord(element, "aast_f", kAdjust, settings.fillAdjustDirection);
    ReadInt(element, "aat_f", settings.fillAdjustAmount);
    ReadWord(element, "fill_pat", kFillPattern, settings.fillPattern);
    ReadBool(element, "stag", settings.stagger);
    ReadInt(element, "ang_f", settings.fillAngle);
    ReadDouble(element, "fade_l", settings.fadeLength);
    ReadDouble(element, "fade_gap1", settings.fadeGap);
    ReadInt(element, "fade_a", settings.fadeAmount);
    ReadWord(element, "org", kCorner, settings.originCorner);
    ReadDouble(element, "orgx", settings.originX);
    ReadDouble(element, "orgy", settings.originY);
    return true;
}

void WriteLineFill(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const CQZ_LineFillSettingsRecord* record = object.GetLineFillSettings();
    MESK_LINE_FILL settings;
    // The record is described before the tag is opened, so a record that cannot be described
    // leaves no half-written element behind.
    if (record == nullptr || !DescribeLineFillRecord(*record, settings)) return;
    writer << "<linefill";
    // Kind 4 gives t="r" in version 6. Earlier versions have no attribute for the kind, so reading
    // them back keeps the prepared one.
    if (form.version == 6) WriteWord(writer, "t", kLineFillKind, settings.kind);
    WriteDouble(writer, "s", settings.spacing);
    WriteDouble(writer, "a", settings.angle);
    WriteInt(writer, "h", settings.crossHatch);
    WriteBool(writer, "k", settings.keepOutline);
    WriteBool(writer, "d", settings.alternate);
    if (form.version == 6) {
        WriteWord(writer, "or", kCorner, settings.originCorner);
        WriteDouble(writer, "orx", settings.originX);
        WriteDouble(writer, "ory", settings.originY);
        WriteDouble(writer, "ra", settings.ra);
        WriteDouble(writer, "fds", settings.fds);
        WriteDouble(writer, "fda", settings.fda);
        WriteDouble(writer, "fdl", settings.fdl);
    }
    writer << " />\n";
}

bool ReadLineFill(const MESK_V456_FORM& form, MESK_LINE_FILL& settings,
                  const CQZ_XmlElement& element) {
    ReadDouble(element, "s", settings.spacing);
    ReadDouble(element, "a", settings.angle);
    ReadInt(element, "h", settings.crossHatch);
    ReadBool(element, "k", settings.keepOutline);
    ReadBool(element, "d", settings.alternate);
    if (form.version != 6) return true;
    ReadWord(element, "t", kLineFillKind, settings.kind);
    ReadWord(element, "or", kCorner, settings.originCorner);
    ReadDouble(element, "orx", settings.originX);
    ReadDouble(element, "ory", settings.originY);
    ReadDouble(element, "ra", settings.ra);
    ReadDouble(element, "fds", settings.fds);
    ReadDouble(element, "fdl", settings.fdl);
    // ReadInt needs an integer, while the field is a double. Copying only on success keeps the
    // prepared angle when "fda" is absent, instead of overwriting it with this zero.
    std::int32_t wholeDegrees = 0;
    if (ReadInt(element, "fda", wholeDegrees))
        settings.fda = wholeDegrees;  // a fraction is dropped
    return true;
}

void WritePierce(const MESK_V456_FORM&, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    const double* spacing = object.GetPierceSettings();
    // Null means no pierce settings; a spacing of 0 is still written.
    if (spacing == nullptr) return;
    writer << "<pierce";
    WriteDouble(writer, "s", *spacing);
    writer << " />\n";
}

bool ReadPierce(const MESK_V456_FORM&, double& spacing, const CQZ_XmlElement& element) {
    ReadDouble(element, "s", spacing);
    return true;
}

void WriteCutMaterialPreset(const MESK_V456_FORM& form, CQZ_MivoObject& object,
                            CQZ_XmlWriter& writer) {
    if (form.version < 5) return;
    const CQZ_CutMaterialPresetRecord* record = object.GetCutMaterialPreset();
    MESK_CUT_PRESET preset;
    if (record == nullptr || !DescribeCutPresetRecord(*record, preset)) return;
    writer << "<cmpreset";
    WriteWord(writer, "t", kPresetType, preset.type);
    WriteText(writer, "n", preset.name);
    WriteBool(writer, "l", preset.library);
    writer << " />\n";
}

bool ReadCutMaterialPreset(const MESK_V456_FORM& form, MESK_CUT_PRESET& preset,
                           const CQZ_XmlElement& element) {
    // False tells the caller that the preset was left untouched, unlike the other readers here,
    // which always return true.
    if (form.version < 5) return false;
    ReadWord(element, "t", kPresetType, preset.type);
    CQZ_XmlElement value;
    // An empty "n" counts as absent and keeps the prepared name.
    if (element.GetAttribute("n", value) && !value.text.IsEmpty()) {
        preset.name.AssignString(value.text);
    }
    ReadBool(element, "l", preset.library);
    return true;
}

// Call this before ReadLineFill, so that attributes missing from the file fall back to the
// preferences. Without services the struct's own defaults remain, such as a spacing of 0 and kind
// 3.
MESK_LINE_FILL NewMeskLineFill() {
    MESK_LINE_FILL settings;
    if (CQZ_MeskAttributeServices* services = GetMeskAttributeServices()) {
        services->InitLineFill(settings);
    }
    return settings;
}

bool GiveLineFillToObject(const MESK_LINE_FILL& settings, CQZ_MivoObject& object) {
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    std::unique_ptr<CQZ_LineFillSettingsRecord> record;
    // Missing services and services that decline both leave the record null, so the one test below
    // covers the two cases.
    if (services != nullptr) record = services->MakeLineFill(settings);
    // Nothing makes line fills: the object keeps what the file said.
    if (record == nullptr) record = std::make_unique<CQZ_MeskKeptLineFill>(settings);
    // The local pointer still owns the record and deletes it on return, so the address passed here
    // is valid only during the call.
    object.SetLineFillSettings(record.get(), false, nullptr);
    return true;
}

bool GiveCutPresetToObject(const MESK_CUT_PRESET& preset, CQZ_MivoObject& object) {
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    std::unique_ptr<CQZ_CutMaterialPresetRecord> record;
    if (services != nullptr) record = services->MakeCutPreset(preset);
    // Nothing makes presets: the object keeps what the file said.
    if (record == nullptr) record = std::make_unique<CQZ_MeskKeptCutPreset>(preset);
    // As with line fills, ownership stays with the local pointer, and the record is gone once this
    // function returns.
    object.SetCutMaterialPreset(record.get());
    return true;
}
