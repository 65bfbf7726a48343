#pragma once
// The parts that blade and material presets read and write alike: the type
// word in XML and the name and type values in the preferences.
#include <cstdint>
#include <string>

#include "foundation/text/wide_string.h"

class CQZ_PrefsManager;
struct CQZ_XmlElement;

// "cut" sets 0, "draw" 1 (exact); another text leaves the type. False when absent.
bool ReadPresetType(const CQZ_XmlElement& element, std::int32_t& type);

// The prefix followed by the suffix.
std::u16string PrefsValueName(const char16_t* prefix, const char16_t* suffix);
// "<prefix>_type": "cut" or "draw"; nothing for another type.
void SavePresetTypeToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, std::int32_t type);
// "cut" sets type 0; any other stored text leaves the type as it was.
void LoadPresetTypeFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, std::int32_t& type);
// "<prefix>_name", at most 256 characters; a missing value keeps the name.
void LoadPresetNameFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix, CQZ_String& name);
