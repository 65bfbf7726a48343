/*
 * Turns groups of five base-85 digits into four bytes, highest byte first, in one pass, with "z"
 * standing for four zero bytes.
 */
#include "foundation/codecs/ascii85.h"

int DecodeAscii85(const char* text, std::size_t length, std::uint8_t* out, std::size_t capacity) {
    if (length > 0xFFFFFF) return ASCII85_INPUT_TOO_LONG;
    // Counts whole groups: 7 characters need room for 8 bytes though they give 5. A "z" turns one
    // character into four bytes, so the loop checks the room again.
    if (capacity < (length + 4) / 5 * 4) return ASCII85_OUTPUT_TOO_SMALL;
    std::size_t written = 0;
    std::size_t pos = 0;
    while (pos < length) {
        if (text[pos] == 'z') {
            if (capacity - written < 4) return ASCII85_OUTPUT_TOO_SMALL;
            for (int i = 0; i < 4; ++i) out[written++] = 0;
            ++pos;
            continue;
        }
        const std::size_t n = length - pos < 5 ? length - pos : 5;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            // A short last group is filled up with "u", the highest digit, so that cutting off the
            // low bytes leaves the right ones: "5l" becomes 0x41028C2F and gives 0x41.
            unsigned c = 'u';
            if (i < n) {
                c = static_cast<unsigned char>(text[pos + i]);
                if (c < '!' || c > 'u') return ASCII85_BAD_CHARACTER;
            }
            value = value * 85 + (c - 33);
        }
        pos += n;
        if (n == 1) continue;  // a lone final character carries no byte
        if (value > 0xFFFFFFFFull) return ASCII85_GROUP_TOO_LARGE;
        const std::size_t bytes = n == 5 ? 4 : n - 1;
        if (capacity - written < bytes) return ASCII85_OUTPUT_TOO_SMALL;
        for (std::size_t i = 0; i < bytes; ++i)
            out[written++] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
    return static_cast<int>(written);
}
