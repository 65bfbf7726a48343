/*
 * Converts between bytes and Base64 text, with one lookup table, built at compile time from the
 * alphabet, behind the three decoders. Two of them decode a complete text into a vector and stop
 * for good at an "=" in the third or fourth place of a group. The third takes a text in pieces,
 * drops what is outside the alphabet and keeps the unfinished byte in the caller's state between
 * calls. The vector functions empty the output first and return true whatever the input.
 */
#include "foundation/codecs/base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Alphabet value of a character, -1 outside the alphabet.
struct DecodeTable {
    std::int8_t value[256];
    constexpr DecodeTable() : value() {
        // Filled with -1 first because 0 is a real value, that of "A".
        for (int i = 0; i < 256; ++i) value[i] = -1;
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
};
constexpr DecodeTable kDecode;

// Characters inside '+'..'z' that are not in the alphabet decode as 0.
inline unsigned Value(unsigned char c) {
    const int v = kDecode.value[c];
    return v < 0 ? 0u : static_cast<unsigned>(v);
}

// "=" lies between "+" and "z", so it is not skipped and the decoder gets to see it.
inline bool Skipped(unsigned char c) {
    return c < '+' || c > 'z';
}

}  // namespace

bool Base64Encode(const void* bytes, std::size_t length, CQZ_ByteVector& out) {
    out.clear();
    if (!bytes || length == 0) return true;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One byte left over gives two characters and "==", two give three characters and "=": 0x4D
    // alone becomes "TQ==".
    const std::size_t rest = length - i;
    if (rest) {
        const std::uint32_t v = (in[i] << 16) | (rest == 2 ? in[i + 1] << 8 : 0);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return true;
}

bool Base64DecodeCounted(const char* text, std::size_t count, CQZ_ByteVector& out) {
    out.clear();
    if (!text) return true;
    out.reserve(count / 4 * 3 + 3);
    std::size_t pos = 0;
    // Next character of a group, skipping what lies outside '+'..'z'; -1 at the end.
    auto next = [&]() -> int {
        while (pos < count && Skipped(static_cast<unsigned char>(text[pos]))) ++pos;
        if (pos >= count) return -1;
        return static_cast<unsigned char>(text[pos++]);
    };
    for (;;) {
        const int c0 = next();
        if (c0 < 0) break;
        // A lone last character holds only six bits and gives no byte; two characters give one
        // byte, three give two.
        const int c1 = next();
        if (c1 < 0) break;
        out.push_back(static_cast<std::uint8_t>((Value(c0) << 2) | (Value(c1) >> 4)));
        const int c2 = next();
        if (c2 < 0 || c2 == '=') break;
        out.push_back(static_cast<std::uint8_t>((Value(c1) << 4) | (Value(c2) >> 2)));
        const int c3 = next();
        if (c3 < 0 || c3 == '=') break;
        out.push_back(static_cast<std::uint8_t>((Value(c2) << 6) | Value(c3)));
    }
    return true;
}

bool Base64DecodeText(const char16_t* text, CQZ_ByteVector& out) {
    out.clear();
    if (!text) return true;
    std::size_t length = 0;
    while (text[length]) ++length;
    out.reserve(length / 4 * 3 + 3);
    // The mask keeps the index inside the 256-entry table.
    auto value = [](char16_t c) { return Value(static_cast<unsigned char>(c & 0xFF)); };
    // A short final group gives what its characters complete.
    for (std::size_t i = 0; i + 1 < length; i += 4) {
        out.push_back(static_cast<std::uint8_t>((value(text[i]) << 2) | (value(text[i + 1]) >> 4)));
        if (i + 2 >= length || text[i + 2] == u'=') break;
        out.push_back(
            static_cast<std::uint8_t>((value(text[i + 1]) << 4) | (value(text[i + 2]) >> 2)));
        if (i + 3 >= length || text[i + 3] == u'=') break;
        out.push_back(static_cast<std::uint8_t>((value(text[i + 2]) << 6) | value(text[i + 3])));
    }
    return true;
}

std::size_t Base64DecodeStream(const char* text, std::size_t length, std::uint8_t* out,
                               BASE64_DECODE_STATE& state) {
    std::size_t written = 0;
    std::uint8_t current = state.carried;
    // Resumes where the previous piece ended. For "TWFu" step 0 keeps 0x4C, and the next three
    // steps write 0x4D, 0x61 and 0x6E, wherever the text was cut.
    int step = state.step & 3;
    for (std::size_t i = 0; text && i < length; ++i) {
        const int v = kDecode.value[static_cast<unsigned char>(text[i])];
        // A dropped character does not advance the step: after "TQ==" it stands at 2, so an
        // unrelated text needs a fresh state.
        if (v < 0) continue;
        switch (step) {
        case 0: current = static_cast<std::uint8_t>(v << 2); break;
        case 1:
            out[written++] = static_cast<std::uint8_t>(current | (v >> 4));
            current = static_cast<std::uint8_t>(v << 4);
            break;
        case 2:
            out[written++] = static_cast<std::uint8_t>(current | (v >> 2));
            current = static_cast<std::uint8_t>(v << 6);
            break;
        default:
            out[written++] = static_cast<std::uint8_t>(current | v);
            current = 0;
            break;
        }
        step = (step + 1) & 3;
    }
    state.step = step;
    state.carried = current;
    return written;
}
