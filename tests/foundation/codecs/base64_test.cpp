#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "foundation/codecs/ascii85.h"
#include "foundation/codecs/base64.h"
#include "support/temp_dir.h"

namespace {

std::string Encode(const std::string& bytes) {
    CQZ_ByteVector out;
    EXPECT_TRUE(Base64Encode(bytes.data(), bytes.size(), out));
    return std::string(out.begin(), out.end());
}

std::string DecodeCounted(const std::string& text) {
    CQZ_ByteVector out;
    EXPECT_TRUE(Base64DecodeCounted(text.data(), text.size(), out));
    return std::string(out.begin(), out.end());
}

std::string DecodeText(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    CQZ_ByteVector out;
    EXPECT_TRUE(Base64DecodeText(wide.c_str(), out));
    return std::string(out.begin(), out.end());
}

std::string DecodeStream(const std::string& text, std::size_t split) {
    std::string out(text.size() + 1, '\0');
    BASE64_DECODE_STATE state;
    auto* dest = reinterpret_cast<std::uint8_t*>(out.data());
    std::size_t n = Base64DecodeStream(text.data(), split, dest, state);
    n += Base64DecodeStream(text.data() + split, text.size() - split, dest + n, state);
    out.resize(n);
    return out;
}

std::string RunCommand(const std::string& command) {
    std::string result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.append(buffer, n);
        pclose(pipe);
    }
    return result;
}

}  // namespace

TEST(Base64, Rfc4648VectorsEncodeAndDecodeEveryWay) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(DecodeCounted(encoded), plain);
        EXPECT_EQ(DecodeText(encoded), plain);
        for (std::size_t split = 0; split <= encoded.size(); ++split)
            EXPECT_EQ(DecodeStream(encoded, split), plain);
    }
}

TEST(Base64, DecodersSkipLineBreaksWhereTheyMay) {
    std::string plain(300, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7);
    const std::string encoded = Encode(plain);
    std::string broken;
    for (std::size_t i = 0; i < encoded.size(); i += 76) broken += encoded.substr(i, 76) + "\r\n";
    EXPECT_EQ(DecodeCounted(broken), plain);
    EXPECT_EQ(DecodeStream(broken, 101), plain);
    // The whole-text decoder takes unbroken text only; a broken one must not overrun.
    (void)DecodeText(broken);
    // A truncated group gives the bytes it completes and no more.
    EXPECT_EQ(DecodeText("Zm9vY"), "foo");
    EXPECT_EQ(DecodeCounted("Zm9vY"), "foo");
}

TEST(Base64, LargeRandomBlockMatchesTheBase64Command) {
    testing_support::TempDir dir;
    std::mt19937 random(1234);
    std::string block(200'003, '\0');
    for (char& c : block) c = static_cast<char>(random());
    const auto file = dir.write("block.bin", block);
    std::string expected = RunCommand("base64 -w 0 '" + file.string() + "'");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Encode(block), expected);
    EXPECT_EQ(DecodeCounted(expected), block);
    EXPECT_EQ(DecodeText(expected), block);
    EXPECT_EQ(DecodeStream(expected, 77'777), block);
}

TEST(Ascii85, DecodesGroupsAndReportsEveryError) {
    struct Case {
        std::string text;
        std::size_t capacity;
        int result;
        std::string bytes;
    };
    const Case cases[] = {
        // Vectors from an independent encoder.
        {"87cURD]j7BEbo7", 12, 11, "Hello world"},
        {"9jqo^BlbD-BleB1DJ+*+F(f,q", 20, 20, "Man is distinguished"},
        {"!\"gD26rdiCLmb9Tbh_^e", 16, 16,
         std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16)},
        {"z", 4, 4, std::string(4, '\0')},
        {"zzzzz", 4, ASCII85_OUTPUT_TOO_SMALL, ""},
        {"s8W-!", 4, 4, "\xff\xff\xff\xff"},
        {"s8W-\"", 4, ASCII85_GROUP_TOO_LARGE, ""},
        {"87c R", 8, ASCII85_BAD_CHARACTER, ""},
        {"87czR", 8, ASCII85_BAD_CHARACTER, ""},
        {"9jqo^", 3, ASCII85_OUTPUT_TOO_SMALL, ""},
        {"9jqo^B", 8, 4, "Man "},  // a lone final character gives nothing
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out(c.capacity + 1, '\0');
        const int n = DecodeAscii85(c.text.data(), c.text.size(),
                                    reinterpret_cast<std::uint8_t*>(out.data()), c.capacity);
        EXPECT_EQ(n, c.result);
        if (n >= 0) {
            EXPECT_EQ(out.substr(0, static_cast<std::size_t>(n)), c.bytes);
        }
    }
    const std::string huge(0x1000000, '!');
    EXPECT_EQ(DecodeAscii85(huge.data(), huge.size(), nullptr, 0), ASCII85_INPUT_TOO_LONG);
}
