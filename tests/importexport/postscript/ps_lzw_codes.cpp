/*
 * Turns bytes into packed LZW codes for tests, and packs hand-picked codes the same way. Lzw grows
 * a table of byte strings and writes the code of the longest one it knows. Both functions collect
 * codes in a bit buffer, take whole bytes off its top, and fill the last byte with zero bits on
 * the right.
 */
#include "ps_lzw_codes.h"

#include <map>

namespace ps_test {

std::vector<uint8_t> Lzw(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> coded;
    uint32_t buffer = 0;
    int held = 0, bits = 9, next = 258;
    const auto put = [&](int code) {
        buffer = (buffer << bits) | static_cast<uint32_t>(code);
        held += bits;
        while (held >= 8) {
            held -= 8;
            coded.push_back(static_cast<uint8_t>(buffer >> held));
        }
    };
    std::map<std::vector<uint8_t>, int> table;
    const auto reset = [&] {
        table.clear();
        for (int c = 0; c < 256; ++c) table[{static_cast<uint8_t>(c)}] = c;
        next = 258;
    };
    put(256);
    reset();
    std::vector<uint8_t> word;
    for (uint8_t c : bytes) {
        std::vector<uint8_t> longer = word;
        longer.push_back(c);
        if (table.count(longer)) {
            word = longer;
            continue;
        }
        put(table[word]);
        table[longer] = next++;
        // Storing entry 511 makes next 512, which needs a tenth bit, so codes widen from 9 to 10
        // bits here.
        if (next >= (1 << bits) && bits < 12) ++bits;
        if (next >= 4094) {
            // The clear code still goes out at 12 bits; the width returns to 9 after it.
            put(256);
            reset();
            bits = 9;
        }
        word = {c};
    }
    if (!word.empty()) put(table[word]);
    put(257);
    if (held > 0) coded.push_back(static_cast<uint8_t>(buffer << (8 - held)));
    return coded;
}

std::vector<uint8_t> NineBitCodes(const std::vector<int>& codes) {
    std::vector<uint8_t> coded;
    uint32_t buffer = 0;
    int held = 0;
    for (int code : codes) {
        buffer = (buffer << 9) | static_cast<uint32_t>(code);
        held += 9;
        while (held >= 8) {
            held -= 8;
            coded.push_back(static_cast<uint8_t>(buffer >> held));
        }
    }
    if (held > 0) coded.push_back(static_cast<uint8_t>(buffer << (8 - held)));
    return coded;
}

}  // namespace ps_test
