#pragma once
// FONT_REPLACEMENTS: the fonts chosen for the fonts a project names but the
// system lacks, keyed by the exact missing font name.
#include <map>
#include <string>

struct FONT_INFO;

struct FONT_REPLACEMENTS {
    // A null font means none was chosen: the glyphs lose the font name.
    std::map<std::u16string, const FONT_INFO*> fonts;
};
