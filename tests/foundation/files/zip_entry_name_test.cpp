/*
 * Checks how the raw bytes of a zip entry's name become UTF-16. The first test holds the code page
 * 437 table against Python, so python3 has to be on the path; the second builds on that table to
 * show which encoding wins for a given name and flag word.
 */
#include "foundation/files/zip_entry_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf.h"
#include "support/run_command.h"

namespace {

TEST(ZipEntryName, CodePage437AgreesWithPython) {
    // Python's own code page 437 table is the reference for every byte.
    const auto python = testing_support::runCommand(
        "python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(1, 256)).decode(\"cp437\")"
        ".encode(\"utf-8\"))'");
    ASSERT_EQ(python.exitCode, 0);
    std::string every;
    for (int byte = 1; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
    EXPECT_EQ(platform::Utf16ToUtf8(Cp437ToUtf16(every)), python.output);
}

TEST(ZipEntryName, FlagDecidesWhatAnInvalidNameMeans) {
    // Bit 11 (0x0800) of a zip entry's flags declares the name to be UTF-8. With it, malformed
    // bytes give no name at all; without it they are read as code page 437, so 0x82 becomes
    // U+00E9.
    constexpr std::uint16_t kUtf8 = 1u << 11;
    const struct {
        const char* raw;
        std::uint16_t flags;
        std::optional<std::u16string> expected;
    } cases[] = {
        {"plain.svg", 0, u"plain.svg"},
        {"plain.svg", kUtf8, u"plain.svg"},
        {"caf\xc3\xa9.svg", 0, u"caf\u00e9.svg"},  // well-formed UTF-8 stays UTF-8
        {"caf\xc3\xa9.svg", kUtf8, u"caf\u00e9.svg"},
        {"caf\x82.svg", 0, u"caf\u00e9.svg"},
        {"caf\x82.svg", kUtf8 | 1, std::nullopt},
        {"\xc3", 0, u"\u251c"},  // a cut sequence
        {"\xc3", kUtf8, std::nullopt},
        {"", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(DecodeZipEntryName(c.raw, c.flags), c.expected);
    }
}

}  // namespace
