#pragma once
// ASCII85 decoding for the PostScript filters.
#include <cstddef>
#include <cstdint>

enum : int {
    ASCII85_GROUP_TOO_LARGE = -252,   // a group's value exceeds 32 bits
    ASCII85_BAD_CHARACTER = -253,     // outside "!".."u", or a "z" inside a group
    ASCII85_INPUT_TOO_LONG = -254,    // more than 16,777,215 characters
    ASCII85_OUTPUT_TOO_SMALL = -255,  // the capacity does not hold the result
};

// Decodes text that holds only encoded characters ("!".."u" and "z"); returns
// the number of bytes written or one of the negative codes above.
int DecodeAscii85(const char* text, std::size_t length, std::uint8_t* out, std::size_t capacity);
