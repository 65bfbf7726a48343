#pragma once
// Binary DXF: the same groups as a text DXF, each a group code (two bytes,
// or one in drawings of release 12 and older) followed by its value in the
// type the code's range fixes: a NUL-terminated string, a little-endian
// integer of 2, 4 or 8 bytes, a double of 8 bytes, a one-byte flag, or a
// chunk of binary data with its length in a byte. The DXF code reads text
// only, so a binary drawing is written out as the text drawing it holds.
// Outside input: a group cut short ends the text after the last whole group,
// as the end of a damaged text drawing does.
#include <string>
#include <string_view>

// The 22 bytes every binary DXF starts with.
inline constexpr std::string_view kBinaryDxfSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// The groups of the binary drawing `bytes` (sentinel included) as text DXF,
// one line for the code and one for the value; numbers in the "C" form.
std::string BinaryDxfToText(std::string_view bytes);
