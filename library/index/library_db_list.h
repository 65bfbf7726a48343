#pragma once
// LIBRARY_DB_LIST: the program-wide set of library file indexes, one per
// content kind. The main window makes and opens it at start-up; the library
// managers take their index from it.
#include <cstdint>
#include <vector>

#include "library/index/library_file_index.h"

enum LIBRARY_DB_INDEX : int {
    LIBRARY_DB_DESIGNS = 0,
    LIBRARY_DB_PROJECTS = 1,
    LIBRARY_DB_PENNAFOLD = 2,
    LIBRARY_DB_FONTS = 3,
    LIBRARY_DB_PATTERNS = 4,
    LIBRARY_DB_MATS = 5,
    LIBRARY_DB_MONOGRAM_FRAMES = 6,
    LIBRARY_DB_MONOGRAM_TEXT = 7,
    LIBRARY_DB_COUNT = 8,
};

struct LIBRARY_DB_LIST {
    LIBRARY_DB_LIST();

    // Opens "Designs", "Projects", "Fonts", "Patterns" and "Mats", each
    // whatever the others gave; true when all five opened.
    bool OpenAll();
    // Per type flag (0x10, 0x01 on "Designs"; 0x02 on "Fonts"; 0x04, 0x08 on
    // "Patterns"), in that order; stops at the first failure.
    bool PurgeMissingFiles(std::uint32_t typeFlags);
    bool ListIdsByType(std::vector<std::int32_t>& ids, std::uint32_t typeFlags);

    LIBRARY_FILE_INDEX& Index(LIBRARY_DB_INDEX which) { return indexes[which]; }

    std::int32_t kind = 0;
    LIBRARY_FILE_INDEX indexes[LIBRARY_DB_COUNT];
};

// A new set of kind 0 in the global list; null when there is one already.
LIBRARY_DB_LIST* CreateLibraryDbList();
// The set of kind 0, or null.
LIBRARY_DB_LIST* FindLibraryDbList();
