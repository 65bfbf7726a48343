#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) and the decoders
// the readers of the program's files use.
#include <cstddef>
#include <cstdint>
#include <vector>

using CQZ_ByteVector = std::vector<std::uint8_t>;

// Encodes a block; the vector's previous contents are discarded. True.
bool Base64Encode(const void* bytes, std::size_t length, CQZ_ByteVector& out);

// Decodes `count` characters. Characters outside '+'..'z' are skipped (line
// breaks, spaces); an "=" in the third or fourth place of a group ends it.
bool Base64DecodeCounted(const char* text, std::size_t count, CQZ_ByteVector& out);

// Decodes unbroken Base64 up to the terminating zero (the XML writer's form).
bool Base64DecodeText(const char16_t* text, CQZ_ByteVector& out);

// State of a decode that is fed piece by piece.
struct BASE64_DECODE_STATE {
    std::int32_t step = 0;     // characters of the current group consumed, 0-3
    std::uint8_t carried = 0;  // the byte being assembled
};

// Decodes `length` characters into `out` (room for length * 3 / 4 + 1 bytes is
// always enough), skipping everything outside the alphabet ("=" included).
// Returns the number of completed bytes; the byte in progress stays in `state`.
std::size_t Base64DecodeStream(const char* text, std::size_t length, std::uint8_t* out,
                               BASE64_DECODE_STATE& state);
