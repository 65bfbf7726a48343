/*
 * Moves a preset's type word and name between XML or preferences and the caller's variables, which
 * keep their value when nothing usable is found. PrefsValueName builds the key for each
 * preferences access.
 */
#include "cutter/presets/preset_prefs.h"

#include "cutter/files/cutter_xml.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_reader.h"

bool ReadPresetType(const CQZ_XmlElement& element, std::int32_t& type) {
    CQZ_XmlElement value;
    if (!element.GetAttribute("type", value)) return false;
    const std::u16string word = value.GetTextString();
    if (word == u"cut") type = 0;
    if (word == u"draw") type = 1;
    return true;
}

// A null prefix counts as empty, so the key is then the suffix alone.
std::u16string PrefsValueName(const char16_t* prefix, const char16_t* suffix) {
    return std::u16string(prefix ? prefix : u"") + suffix;
}

void SavePresetTypeToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, std::int32_t type) {
    // A type other than 0 or 1 has no word, and a word stored earlier then stays.
    const char16_t* word = type == 0 ? u"cut" : type == 1 ? u"draw" : nullptr;
    if (word) prefs.WriteString(PrefsValueName(prefix, u"_type").c_str(), word);
}

void LoadPresetTypeFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, std::int32_t& type) {
    char16_t word[16] = {};
    if (!prefs.ReadStringToBuffer(PrefsValueName(prefix, u"_type").c_str(), word, 16)) return;
    if (std::u16string_view(word) == u"cut") type = 0;
}

void LoadPresetNameFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, CQZ_String& name) {
    // The extra element holds the terminating zero.
    char16_t buffer[kCutterXmlMaxText + 1] = {};
    if (prefs.ReadStringToBuffer(PrefsValueName(prefix, u"_name").c_str(), buffer,
                                 kCutterXmlMaxText + 1)) {
        name.Assign(buffer);
    }
}
