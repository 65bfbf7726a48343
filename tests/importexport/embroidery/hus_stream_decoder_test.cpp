// The HUS/VIP stream decoder against streams of known content from the test
// encoder, at window and chunk borders, and against broken code tables.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hus_stream_encoder.h"
#include "importexport/embroidery/hus_stream_decoder.h"

using namespace embroidery_test;

namespace {

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& stream, std::uint32_t size,
                                 std::int32_t* error = nullptr) {
    std::vector<std::uint8_t> out(size, 0xEE);
    HUS_STREAM_DECODER decoder;
    decoder.Run(stream.data(), out.data(), static_cast<std::uint32_t>(stream.size()), size);
    if (error != nullptr) *error = decoder.errorState;
    return out;
}

// What a block of tokens decodes to, byte by byte, the window starting zeroed.
std::vector<std::uint8_t> Reference(const std::vector<HusToken>& tokens) {
    std::vector<std::uint8_t> out;
    for (const HusToken& token : tokens) {
        if (token.symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(token.symbol));
            continue;
        }
        for (int n = token.symbol - 253; n > 0; --n) {
            const std::int64_t from = static_cast<std::int64_t>(out.size()) - token.distance - 1;
            out.push_back(from >= 0 ? out[static_cast<size_t>(from)] : 0);
        }
    }
    return out;
}

HusBlock Block(std::vector<HusToken> tokens, int positionSymbol) {
    HusBlock block;
    block.tokens = std::move(tokens);
    block.positionSymbol = positionSymbol;
    return block;
}

TEST(HusStreamDecoder, LiteralsAndMatchesGiveTheirBytes) {
    struct Case {
        const char* name;
        HusBlock block;
    };
    const std::vector<Case> cases = {
        {"literals", Block({Literal('H'), Literal('I'), Literal('!')}, 0)},
        // Position value 0 copies the byte just written: a run.
        {"run from position 0", Block({Literal('A'), Match(5, 0)}, 0)},
        // Reaching back before the first byte copies the fresh window's zeros.
        {"before the first byte", Block({Literal('X'), Match(3, 10)}, 4)},
        {"longest match", Block({Literal(1), Literal(2), Match(256, 1)}, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto expected = Reference(c.block.tokens);
        const auto stream = EncodeHusStream({c.block});
        std::int32_t error = 0;
        EXPECT_EQ(Decode(stream, static_cast<std::uint32_t>(expected.size()), &error), expected);
        EXPECT_EQ(error, 0);
    }
}

TEST(HusStreamDecoder, MatchesAcrossTheWindowEndAndSeveralBlocks) {
    HusBlock first;
    for (int i = 0; i < 1000; ++i) first.tokens.push_back(Literal(static_cast<std::uint8_t>(i % 251)));
    first.tokens.push_back(Match(100, 600));  // crosses byte 1,024 mid-copy
    first.tokens.push_back(Match(256, 1023));
    first.positionSymbol = 10;
    first.endCode = false;
    HusBlock second;
    for (int i = 0; i < 2000; ++i) second.tokens.push_back(Match(7, 5 + i % 3));
    second.positionSymbol = 3;
    std::vector<HusToken> all = first.tokens;
    all.insert(all.end(), second.tokens.begin(), second.tokens.end());
    const auto expected = Reference(all);
    ASSERT_GT(expected.size(), 3 * 1024u);
    EXPECT_EQ(Decode(EncodeHusStream({first, second}), static_cast<std::uint32_t>(expected.size())),
              expected);
}

TEST(HusStreamDecoder, InputsEndingAtChunkBorders) {
    for (const std::uint32_t wanted : {512u, 1024u}) {
        SCOPED_TRACE(wanted);
        HusBlock block;
        block.positionSymbol = 2;
        // Header 589 bits, literals 9 bits, a match 10, the end code 8.
        const int literals = wanted == 512 ? 388 : 842;
        for (int i = 0; i < literals; ++i) block.tokens.push_back(Literal(static_cast<std::uint8_t>(i * 7)));
        if (wanted == 1024) block.tokens.push_back(Match(4, 2));
        const auto stream = EncodeHusStream({block});
        ASSERT_EQ(stream.size(), wanted);
        const auto expected = Reference(block.tokens);
        EXPECT_EQ(Decode(stream, static_cast<std::uint32_t>(expected.size())), expected);
    }
}

TEST(HusStreamDecoder, ATableWithNoLengthsCodesEverySymbolInNoBits) {
    HusBlock block;
    block.everySymbol = 'A';
    block.count = 5;
    block.endCode = false;
    const auto out = Decode(EncodeHusStream({block}), 5);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AAAAA");
}

TEST(HusStreamDecoder, TheOutputBufferBoundsTheStream) {
    const std::vector<std::uint8_t> bytes = {'a', 'b', 'c', 'd', 'e', 'f'};
    const auto stream = EncodeLiterals(bytes);
    // Surplus output is dropped; bytes a short stream does not reach keep their value.
    EXPECT_EQ(Decode(stream, 3), std::vector<std::uint8_t>({'a', 'b', 'c'}));
    auto longer = DecompressHusStream(stream.data(), static_cast<std::uint32_t>(stream.size()), 8);
    EXPECT_EQ(longer, std::vector<std::uint8_t>({'a', 'b', 'c', 'd', 'e', 'f', 0, 0}));
    // A match run of a million bytes into three of them.
    HusBlock huge;
    huge.everySymbol = 509;  // a 256-byte match, every symbol, no bits
    huge.count = 0;          // 65,536 symbols
    huge.endCode = false;
    EXPECT_EQ(Decode(EncodeHusStream({huge}), 3).size(), 3u);
}

TEST(HusStreamDecoder, InvalidCodeLengthsEndInTheErrorState) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, int>> bits;
    };
    const std::vector<Case> cases = {
        // More code lengths than the 19 symbols of the code-length code.
        {"count above symbols", {{3, 16}, {31, 5}}},
        // Two lengths of 2: not a complete code.
        {"incomplete code", {{3, 16}, {2, 5}, {2, 3}, {2, 3}}},
        // The value of an all-zero table past the alphabet.
        {"table value past alphabet", {{3, 16}, {0, 5}, {25, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HusBitWriter out;
        for (const auto& [value, count] : c.bits) out.Put(value, count);
        const auto stream = out.Finish();
        std::int32_t error = 0;
        Decode(stream, 64, &error);
        EXPECT_EQ(error, -1);
    }
    // Zero runs past the last literal length.
    HusBitWriter out;
    out.Put(3, 16);
    out.Put(12, 5);
    for (int i = 0; i < 12; ++i) {
        out.Put(i == 0 || i == 1 ? 1 : 0, 3);  // code-length symbols 0 and 1
        if (i == 2) out.Put(0, 2);
    }
    out.Put(511, 9);
    for (int i = 0; i < 40; ++i) {
        out.Put(1, 1);   // symbol 1: getbits(4) + 3 zero lengths
        out.Put(15, 4);  // 18 zeros each: past 511 after 29 runs
    }
    std::int32_t error = 0;
    Decode(out.Finish(), 64, &error);
    EXPECT_EQ(error, -1);
}

TEST(HusStreamDecoder, RandomInputNeverLeavesItsBuffers) {
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> input(random() % 300);
        for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
        // Valid headers with random bodies reach deeper than pure noise.
        if (round % 2 == 0) {
            auto valid = EncodeLiterals({1, 2, 3});
            valid.resize(std::min<size_t>(valid.size(), 80));
            input.insert(input.begin(), valid.begin(), valid.end());
        }
        const std::uint32_t size = random() % 5000;
        const auto out = DecompressHusStream(input.data(), static_cast<std::uint32_t>(input.size()), size);
        ASSERT_EQ(out.size(), size);
    }
}

}  // namespace
