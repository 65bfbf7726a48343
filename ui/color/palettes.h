#pragma once
// Colour palettes: read-only lists of named colours from XML files with the
// extension "pal" (the program's "Palettes" folder and the user's palette
// folder), loaded once at start-up into the process-wide collection list.
//
// File form: any root; its "palette" children carry "name" and "lock"; their
// "c" children carry "m" ("rgb" with r, g, b 0..255; "cmyk" with c, mg, y, k
// 0..100 -- older files name magenta "m" a second time; "gray" with g
// 0..255) and "n", the colour's name. Other elements are ignored.
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"

struct PALETTE_COLOR {
    PALETTE_COLOR();
    CQZ_String name;
    CQZ_Color color;
    int entryId;        // unique for the run; the first entry gets 1
    int paletteId = 0;  // of the palette it was added to
};

struct PALETTE {
    PALETTE();
    PALETTE(const PALETTE&) = delete;
    PALETTE& operator=(const PALETTE&) = delete;
    CQZ_String name;
    std::vector<std::unique_ptr<PALETTE_COLOR>> entries;  // in file order
    int paletteId;                                        // the first palette gets 1
    bool locked = false;
    CQZ_FilePath path;
};

struct PALETTE_COLLECTION {
    PALETTE_COLLECTION();
    std::vector<std::unique_ptr<PALETTE>> palettes;  // in load order
    PALETTE* standard = nullptr;                     // the last one named "Standard"
    CQZ_FilePath userFolder;
};

// The process-wide list; the picker and the main window use its first entry.
std::vector<std::unique_ptr<PALETTE_COLLECTION>>& PaletteCollections();
PALETTE_COLLECTION* CreatePaletteCollection();

// Reads every "*.pal" file of the folder (any case); unreadable ones are
// skipped. True.
bool LoadPalettesFromFolder(PALETTE_COLLECTION& collection, const CQZ_FilePath& folder);
bool ReadPaletteFile(PALETTE& palette, const CQZ_FilePath& path);
// False for no entry; otherwise the entry joins the palette.
bool AddPaletteColor(PALETTE& palette, std::unique_ptr<PALETTE_COLOR> entry);
bool ClearPaletteColors(PALETTE& palette);
