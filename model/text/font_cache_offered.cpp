// FONT_CACHE: the fonts the program offers, as the main window adds and
// removes installed fonts, content fonts and font files one at a time.
#include "model/text/font_cache.h"

// The name is looked up again after the sort because the new record may leave the end: "Bell"
// added to "Arial" and "Courier" goes in at 2, sorts to 1, and 1 is returned.
int FONT_CACHE::AddOfferedFont(const FONT_INFO* font) {
    if (font == nullptr || IndexOfFontName(allFonts, font->name.view()) >= 0) return -1;
    allFonts.push_back(CopyOfFont(*font));
    SortFontList(allFonts);
    return IndexOfFontName(allFonts, font->name.view());
}

int FONT_CACHE::AddFont(const FONT_INFO* font) {
    return AddOfferedFont(font);
}

int FONT_CACHE::AddDigitalFont(const FONT_INFO* font) {
    return AddOfferedFont(font);
}

int FONT_CACHE::AddFileFont(const FONT_INFO* font) {
    if (font == nullptr || font->kind != FONT_KIND_FILE) return -1;
    const std::u16string path = font->filePath.GetPath();
    // Checked before the add, so a refused path leaves both the list and the map untouched.
    if (!path.empty() && fileFontPaths.count(path) != 0) return -1;
    const int index = AddOfferedFont(font);
    if (index < 0) return -1;
    if (!path.empty()) fileFontPaths.emplace(path, font->name.ToWString());
    changed = 1;
    return index;
}

int FONT_CACHE::RemoveOfferedFont(const FONT_INFO* font, bool fileFont) {
    if (font == nullptr) return -1;
    const int index = IndexOfFontName(allFonts, font->name.view());
    // A content font counts as not a file, so RemoveSystemFont takes it too.
    if (index < 0 || (allFonts[index]->kind == FONT_KIND_FILE) != fileFont) return -1;
    if (fileFont) {
        // The key is the listed record's path, not the caller's, and must be read before that
        // record is erased.
        fileFontPaths.erase(allFonts[index]->filePath.GetPath());
        changed = 1;
    }
    allFonts.erase(allFonts.begin() + index);
    return index;
}

int FONT_CACHE::RemoveSystemFont(const FONT_INFO* font) {
    return RemoveOfferedFont(font, false);
}

int FONT_CACHE::RemoveFileFont(const FONT_INFO* font) {
    return RemoveOfferedFont(font, true);
}
