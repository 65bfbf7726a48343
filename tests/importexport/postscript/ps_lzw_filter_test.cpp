// The LZW filter: what an encoder writes comes back byte for byte, across
// every code width and table clear; a damaged stream keeps what decoded
// before the fault, and the output stops at its limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_file.h"
#include "ps_lzw_codes.h"

namespace {

std::vector<uint8_t> Decoded(const std::vector<uint8_t>& coded, size_t limit, bool& decodedAny) {
    CQZ_PostscriptVM_Object_FileFilter_Lzw filter;
    filter.outputLimit = limit;
    std::vector<uint8_t> out;
    size_t count = 0;
    decodedAny = filter.Decode(coded.data(), coded.size(), count, out);
    EXPECT_EQ(count, out.size());
    return out;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PsLzwFilter, EncodedDataComeBackWhole) {
    // Few distinct bytes make long entries fast; many make the table fill
    // and clear.
    std::vector<uint8_t> small, wide;
    for (uint32_t i = 0, x = 1; i < 30000; ++i) {
        x = x * 1103515245u + 12345u;
        small.push_back(static_cast<uint8_t>('a' + (x >> 16) % 3));
        wide.push_back(static_cast<uint8_t>(x >> 16));
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"one byte", Bytes("x")},
        {"a code used while it is being made", Bytes("abababababababab")},
        {"a run of one byte", std::vector<uint8_t>(5000, 7)},
        {"three letters at random", small},
        {"bytes at random, the table cleared", wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool any = false;
        EXPECT_EQ(Decoded(ps_test::Lzw(c.bytes), 0, any), c.bytes);
        EXPECT_TRUE(any);
    }
}

TEST(PsLzwFilter, DamagedOrLongStreamsStopCleanly) {
    // "ab" and then its entry, the last byte of that code cut off.
    std::vector<uint8_t> cut = ps_test::NineBitCodes({256, 'a', 'b', 258});
    cut.pop_back();
    struct Case {
        const char* name;
        std::vector<uint8_t> coded;
        size_t limit;
        std::vector<uint8_t> expected;
        bool any;
    } cases[] = {
        {"a code past the table", ps_test::NineBitCodes({256, 'a', 'b', 400, 'c'}), 0, Bytes("ab"),
         true},
        {"a first code that is an entry", ps_test::NineBitCodes({256, 300, 'a'}), 0, {}, false},
        {"whole", ps_test::NineBitCodes({256, 'a', 'b', 258, 257}), 0, Bytes("abab"), true},
        {"cut in its last code", cut, 0, Bytes("ab"), true},
        {"no end code", ps_test::NineBitCodes({'a', 'b'}), 0, Bytes("ab"), true},
        {"nothing", {}, 0, {}, false},
        {"past the limit", ps_test::Lzw(std::vector<uint8_t>(100000, 1)), 1000,
         std::vector<uint8_t>(1000, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool any = false;
        EXPECT_EQ(Decoded(c.coded, c.limit, any), c.expected);
        EXPECT_EQ(any, c.any);
    }
}

}  // namespace
