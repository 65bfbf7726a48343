#pragma once
// Status codes of the SVG reader.

enum SVG_STATUS : int {
    SVG_OK = 0,
    SVG_OUT_OF_MEMORY = 1,
    SVG_IO_ERROR = 2,
    SVG_FILE_NOT_FOUND = 3,  // or no source to read
    SVG_INVALID_VALUE = 4,   // unknown keyword; in the render pass, element hidden
    SVG_INVALID_CALL = 5,    // no XML parser
    SVG_PARSE_ERROR = 6,
    SVG_BAD_REFERENCE = 7,  // clip-path or mask naming no such element
    // A document past one of the reader's limits (nesting, elements created,
    // inflated size): reading stopped there and what was read is rendered.
    SVG_LIMIT_REACHED = 8,
    SVG_ARGUMENTS_EXHAUSTED = 1001,
    SVG_NOT_CREATED = 1002,  // a, stop; style renders nothing
    SVG_ATTRIBUTE_ABSENT = 1003,
    SVG_NOT_PNG = 1004,
    SVG_NOT_JPEG = 1005,
};
