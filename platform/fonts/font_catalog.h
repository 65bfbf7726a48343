#pragma once
// The installed fonts, as fontconfig knows them: scalable outline fonts only,
// listed from fontconfig's cache so that no font file is opened to list or
// find a font. Families are offered by name with their regular face's
// names; weights and italics are reached by matching a face within a family.
// A name that is not installed resolves through fontconfig's aliases and
// substitutions, so text written with another system's fonts still lays out.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts/log_font.h"

namespace platform {

// One installed family name with the names of its most regular face. Every
// listed font is an outline font (TrueType, CFF or Type 1).
struct FONT_FAMILY_INFO {
    std::u16string family;
    std::u16string fullName;
    std::u16string styleName;
    std::u16string postScriptName;
    std::string format;  // "TrueType", "CFF", "Type 1", ...
    std::int32_t weight = FW_NORMAL;
    bool italic = false;
    bool fixedPitch = false;
};

// The description the enumeration reports for a family: its face name, the
// regular face's weight and italic, and the precisions of an outline font.
// The height is 0 (the default size).
LOGFONTW LogFontOfFamily(const FONT_FAMILY_INFO& family);

// Every installed family name, sorted ignoring case, each once. A face that
// fontconfig lists under several names (the typographic family and the
// style-linked one, or names in several languages) is reachable under each.
// False when fontconfig cannot start.
bool EnumerateFontFamilies(std::vector<FONT_FAMILY_INFO>& families);
// Reads the family list ahead (safe on a thread of its own) for the next
// enumeration to take, unless fonts are added to the process first.
void PrepareFontFamilies();

struct FONT_FACE_REQUEST {
    std::u16string family;            // empty: the default sans-serif family
    std::int32_t weight = FW_NORMAL;  // GDI weight; 0 counts as normal
    bool italic = false;
    std::u16string postScriptName;  // when installed, it decides
};

// Where an installed face lies and what it is.
struct FONT_FACE_LOCATION {
    std::string file;
    long index = 0;         // face index for FreeType
    std::u16string family;  // the face's first family name
    std::u16string styleName;
    std::u16string postScriptName;
    std::int32_t weight = FW_NORMAL;
    bool italic = false;
    bool familyInstalled = false;  // the requested family is one of the face's names
};

// The installed face that fits best. False only when fontconfig cannot start
// or no outline font is installed.
bool MatchFontFace(const FONT_FACE_REQUEST& request, FONT_FACE_LOCATION& location);

// The installed face with exactly this PostScript name.
bool FindFaceByPostScriptName(std::u16string_view name, FONT_FACE_LOCATION& location);

// Loads fontconfig's configuration and caches and matches the default
// family once, so that the first text drawn does not wait for them. Safe on
// a thread of its own while the display starts.
void PrepareFontMatching();

// Makes a font file's faces installed fonts of this process only (the
// enumeration and matching see them until the process ends). False when
// fontconfig cannot start or does not take the file.
bool AddPrivateFontFile(const std::string& path);

}  // namespace platform
