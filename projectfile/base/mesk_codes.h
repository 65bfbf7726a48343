#pragma once
// The flags of a whole-file read and write of a project file, and the error
// codes a read or write leaves in the project file object.
#include <cstdint>

#include "platform/core/flag_enum.h"

// Flags of CQZ_MivoMesk::Read.
enum MESK_READ_FLAGS : std::int32_t {
    MESK_READ_NONE = 0,
    MESK_READ_IMPORT = 0x01,         // into the open document, its settings kept
    MESK_READ_APPEND = 0x02,         // pages appended
    MESK_READ_REPLACE_PAGES = 0x04,  // pages replace those with the same id
    MESK_READ_IMPORT_MARK = 0x08,    // with MESK_READ_IMPORT: context flag 0x20 too
    MESK_READ_CONVERT_SCORE = 0x10,  // versions 5 and 6: score lines become cut lines
    // The same flags by the names the version 4 to 6 readers use.
    MESK_READ_REUSE_EMPTY_PAGE = MESK_READ_IMPORT_MARK,  // a single empty page is taken over
    MESK_READ_REPLACE_BY_ID = MESK_READ_REPLACE_PAGES,
    MESK_READ_SCORE_TO_CUT = MESK_READ_CONVERT_SCORE,  // honoured by version 5 only
};
template <>
inline constexpr bool kIsFlagEnum<MESK_READ_FLAGS> = true;

// Flags of CQZ_MivoMesk::Write.
enum MESK_WRITE_FLAGS : std::int32_t {
    MESK_WRITE_NONE = 0,
    MESK_WRITE_PROJECT_PICTURE = 0x01,  // the preview is the 240 x 240 project picture
    MESK_WRITE_SMALL_PREVIEW = MESK_WRITE_PROJECT_PICTURE,
    MESK_WRITE_NO_NOTES = 0x02,         // no project notes and no project help
    MESK_WRITE_NO_PREVIEW = 0x04,       // no preview is made or written
    MESK_WRITE_VERSION5_OPTION = 0x08,  // tested by the version 5 and 6 writers only
    MESK_WRITE_IMAGE_REL_PATHS = 0x08,  // versions 5 and 6: pictures named relative to the file
    MESK_WRITE_SPOOL_DATA = 0x40,       // versions 5 and 6: the "spool_data" element
};
template <>
inline constexpr bool kIsFlagEnum<MESK_WRITE_FLAGS> = true;

// Error codes of Read and Write; a data reader's own failure code is kept
// as it is.
enum MESK_ERROR : std::int32_t {
    MESK_ERROR_NONE = 0,
    MESK_ERROR_PARSE = 1,         // not XML, or no element
    MESK_ERROR_PREVIEW = 6,       // the preview picture could not be saved; the project was
    MESK_ERROR_OPEN_OUTPUT = 7,   // the output file could not be made; nothing was written
    MESK_ERROR_NO_WRITER = 8,     // the save road: no writer for the extension
    MESK_ERROR_WRITE_FAILED = 9,  // a write, the flush or the replacement failed; the old
                                  // file stays as it was
};
