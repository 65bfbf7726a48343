#pragma once
// The flag word of the import calls. Each importer reads only the bits it
// knows; the others pass through unread.
#include <cstdint>

enum IMPORT_FLAGS : std::uint32_t {
    IMPORT_FLAG_NONE = 0,
    // Keep the position the file gives; the main window then inserts with
    // insert flags 16 instead of 80.
    IMPORT_KEEP_POSITION = 0x08,
    IMPORT_SVG_UNIT_72 = 0x20,      // the SVG user unit is 1/72 inch
    IMPORT_SVG_UNIT_96 = 0x40,      // the SVG user unit is 1/96 inch
    IMPORT_DXF_PREVIEW = 0x80,      // preview from the Import DXF dialog
    IMPORT_PAGE_OPTION = 0x100,     // the page-choice dialog's option (PDF)
    IMPORT_DROP_REG_MARKS = 0x200,  // discard the registration-mark group (SVG)
};

// Insert flags the main window uses for an imported object.
inline int ImportInsertFlags(std::uint32_t importFlags) {
    return (importFlags & IMPORT_KEEP_POSITION) != 0 ? 16 : 80;
}
