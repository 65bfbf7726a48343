#pragma once
// FONT_CACHE: the fonts the program offers and the fonts it has met. All
// fonts (installed families, font files of the program's folders, content
// fonts and files the user loaded), the user's favourites, the recently used
// fonts and the fonts of the open document with a use count per name. Each
// list owns records of its own. Lists compare fonts by display name, exactly;
// sorting compares display names ignoring case.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/text/font_info.h"
#include "model/text/font_list.h"
#include "platform/fonts/font_catalog.h"

class CQZ_MivoObject;

// FindInList list kinds; any other value means all fonts.
enum FONT_LIST_KIND : std::int32_t {
    FONT_LIST_ALL = 0,
    FONT_LIST_FAVORITE = 1,
    FONT_LIST_DOCUMENT = 2,
    FONT_LIST_RECENT = 3,
};

// The style that a PostScript name's suffix asks for.
enum POSTSCRIPT_STYLE : std::int32_t {
    POSTSCRIPT_STYLE_NONE = 0,
    POSTSCRIPT_STYLE_BOLD = 1,
    POSTSCRIPT_STYLE_ITALIC = 2,
};

constexpr std::int32_t RECENT_FONT_LIMIT = 20;

struct FONT_CACHE {
    FONT_CACHE() = default;
    ~FONT_CACHE() { Destroy(); }
    FONT_CACHE(const FONT_CACHE&) = delete;
    FONT_CACHE& operator=(const FONT_CACHE&) = delete;

    void FreeAll();
    // Sets changed when the usage map held names.
    void ClearDocumentFonts();
    void Destroy();

    // Indexes into the list, -1 when nothing was added or found.
    int AddFavoriteFont(const FONT_INFO* font);
    int RemoveFavoriteFont(const FONT_INFO* font);
    // Keeps at most the limit before the new font goes first.
    int AddRecentFont(const FONT_INFO* font);
    int AddDocumentFont(const FONT_INFO* font);
    int RemoveDocumentFont(const FONT_INFO* font);

    // The fonts offered (font_cache_offered.cpp): installed fonts, content
    // fonts and font files enter the list of all fonts, which stays sorted;
    // each answers the font's index there, or -1 when a font of that name is
    // already there (adding) or none of that name and source is (removing).
    // AddFileFont takes font files only; each also enters the map of file
    // paths, and a change to the font files sets `changed`.
    int AddFont(const FONT_INFO* font);
    int AddDigitalFont(const FONT_INFO* font);
    int AddFileFont(const FONT_INFO* font);
    int RemoveSystemFont(const FONT_INFO* font);
    int RemoveFileFont(const FONT_INFO* font);

    // The fonts of a text's glyphs enter or leave the document fonts; the
    // tree forms apply them to the texts of an object tree.
    void AddTextFonts(const CQZ_MivoObject* text);
    void RemoveTextFonts(const CQZ_MivoObject* text);
    void AddTextFontsInTree(const CQZ_MivoObject* object);
    void RemoveTextFontsInTree(const CQZ_MivoObject* object);

    // Uses of a document font by name: the count after adding; after
    // releasing the count left, or -1 when the name is not counted.
    std::int32_t CountFontUsage(const FONT_INFO& font);
    std::int32_t ReleaseFontUsage(const FONT_INFO& font);

    FONT_INFO* FindByName(std::u16string_view name) const;
    int FindInList(const FONT_INFO& font, std::int32_t listKind) const;
    // Exact name, else the first font whose PostScript name contains the
    // text before the name's first "-"; `style` from the text after it.
    FONT_INFO* FindByPostScriptName(std::u16string_view name, std::int32_t& style) const;
    // "Arial", else "Helvetica", else the family of the desktop's sans-serif
    // face (fontconfig's match for it), else the first font; null for no
    // fonts.
    FONT_INFO* FindFallbackFont() const;

    // Appends the fonts of a folder: font files ("ttf", "otf", "opf") and
    // content fonts ("mivofont"). True.
    static bool LoadFontFolder(FONT_LIST& list, const CQZ_FilePath& folder, void* contentContext);
    // Appends a record per loadable file, then sorts and drops repeated names.
    static void LoadFontFiles(FONT_LIST& list, const CQZ_FilePathList& paths);
    // Sorts by display name and keeps the first of each run of equal names.
    static bool SortAndRemoveDuplicates(FONT_LIST& list);

    // Fields, in the record's order.
    FONT_LIST allFonts;
    FONT_LIST favoriteFonts;                          // sorted
    FONT_LIST recentFonts;                            // newest first
    FONT_LIST documentFonts;                          // sorted
    std::map<std::u16string, std::int32_t> usageMap;  // display name -> glyphs using it
    std::uint8_t changed = 0;  // a name entered or left the usage map, or a font file the list
    // The font files of the list: file path -> display name.
    std::map<std::u16string, std::u16string> fileFontPaths;
    std::int32_t recentLimit = RECENT_FONT_LIMIT;

private:
    const FONT_LIST& ListOfKind(std::int32_t listKind) const;
    void AddTextFont(const FONT_INFO& font);
    void RemoveTextFont(const FONT_INFO& font);
    int AddOfferedFont(const FONT_INFO* font);
    int RemoveOfferedFont(const FONT_INFO* font, bool fileFont);
};

// Appends the installed font families (one record each, with its PostScript
// name); false when the installed fonts cannot be listed.
bool EnumerateSystemFonts(FONT_LIST& list);
// The enumeration's step for one family: the family scan skips nameless and
// "@" faces, the legacy scan adds every face and reads PostScript names from
// Windows name records only.
void AddInstalledFamily(FONT_LIST& list, const platform::FONT_FAMILY_INFO& family, bool legacyScan);

// The font cache in use (the open-document list's), or null.
extern FONT_CACHE* g_currentFontCache;
