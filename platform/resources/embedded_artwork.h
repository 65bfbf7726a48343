#pragma once
// Drawings built into the program as they stand (SVG text, plain or
// gzip-compressed); a library's generated source defines its own table.
#include <cstddef>
#include <span>

struct EmbeddedArtwork {
    const char* name;  // file name in its folder
    const unsigned char* bytes;
    std::size_t size;
};
