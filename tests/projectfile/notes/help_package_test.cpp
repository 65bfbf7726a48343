// The help package: HTML help files carried inside a project file. Written
// and read back whole; hostile packages never write outside the target
// folder and never read past their data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/codecs/bit_stream.h"
#include "projectfile/notes/project_notes.h"
#include "support/file_path_of.h"
#include "support/little_endian.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::TempDir;

// Packs help files into bytes with WriteHelpPackage, unpacks them with ReadHelpPackage into a
// temporary folder, and compares names, contents and the helpFiles list. A package starts with a
// 16-bit count, low byte first, and the 32-bit size of all entries; each entry is a length byte,
// the name, a 32-bit size and the bytes. Round trips use the real writer, while Entry and Package
// build packages by hand so that a length or count can disagree with the data. The target folder
// is created before each read.
std::vector<std::uint8_t> PackageOf(const PROJECT_NOTES& notes, bool* complete = nullptr) {
    CQZ_BitStreamLittleEndian stream;
    const bool all = notes.WriteHelpPackage(stream);
    if (complete) *complete = all;
    return stream.Data();
}

// Lists folders as well as files, relative to `folder`, so anything written in the wrong place
// shows up. Sorting is needed because directory iteration has no fixed order.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HelpPackage, FilesComeBackWithTheirNamesAndBytes) {
    TempDir dir;
    const std::string page = "<html><body>Help</body></html>";
    // The explicit length keeps the zero bytes. Built from the literal alone, the string would
    // stop after 8 of its 11 bytes.
    const std::string picture("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    PROJECT_NOTES notes;
    notes.AddHelpFile(PathOf(dir.write("source/index.html", page)));
    notes.AddHelpFile(PathOf(dir.write("source/bild \xc3\xa9.png", picture)));
    notes.AddHelpFile(PathOf(dir / "source" / "gone.css"));  // cannot be read: stored empty
    bool complete = false;
    const std::vector<std::uint8_t> package = PackageOf(notes, &complete);
    // A file that cannot be read does not make the package incomplete; only a name that does not
    // fit does, as a later test shows.
    EXPECT_TRUE(complete);
    ASSERT_GE(package.size(), 6u);
    EXPECT_EQ(package[0] | package[1] << 8, 3);
    // The header takes 6 bytes. The second name counts 11 bytes and not 10 because the accented
    // letter takes two bytes in UTF-8, and gone.css adds its name and a zero size but no data.
    EXPECT_EQ(package.size(),
              6u + (1 + 10 + 4 + page.size()) + (1 + 11 + 4 + picture.size()) + (1 + 8 + 4));

    PROJECT_NOTES read;
    // Reading replaces the list: the stale entry must be gone, leaving 3 files and not 4.
    read.AddHelpFile(PathOf(dir / "stale.html"));
    fs::create_directory(dir / "out");
    EXPECT_TRUE(read.ReadHelpPackage(package.data(), package.size(), PathOf(dir / "out")));
    EXPECT_EQ(dir.read("out/index.html"), page);
    EXPECT_EQ(dir.read("out/bild \xc3\xa9.png"), picture);
    EXPECT_TRUE(fs::exists(dir / "out" / "gone.css"));
    EXPECT_EQ(fs::file_size(dir / "out" / "gone.css"), 0u);
    ASSERT_EQ(read.helpFiles.size(), 3u);
    EXPECT_EQ(read.helpFiles[1].GetFileName(), u"bild \u00e9.png");
}

TEST(HelpPackage, EmptyListIsSixZeroBytes) {
    PROJECT_NOTES notes;
    // Two bytes of count and four of size, all zero, with no entries behind them.
    EXPECT_EQ(PackageOf(notes), std::vector<std::uint8_t>(6, 0));
}

TEST(HelpPackage, NamesThatDoNotFitAreLeftOut) {
    TempDir dir;
    PROJECT_NOTES notes;
    // A length byte holds at most 255. With ".htm" the name is 251 + 4 = 255 bytes, with ".html"
    // it is 256 and is left out.
    const std::string longest(251, 'n');  // 255 bytes with ".htm"
    notes.AddHelpFile(PathOf(dir.write(longest + ".htm", "fits")));
    notes.AddHelpFile(PathOf(dir.write(longest + ".html", "too long")));
    bool complete = true;
    const std::vector<std::uint8_t> package = PackageOf(notes, &complete);
    EXPECT_FALSE(complete);
    // The count covers only the entries really written, so the shortened package still reads back
    // as a complete one.
    EXPECT_EQ(package[0], 1);
    PROJECT_NOTES read;
    fs::create_directory(dir / "out");
    EXPECT_TRUE(read.ReadHelpPackage(package.data(), package.size(), PathOf(dir / "out")));
    EXPECT_EQ(dir.read("out/" + longest + ".htm"), "fits");
}

// One entry: a length byte, the name, the size and the bytes.
std::string Entry(const std::string& name, const std::string& bytes, int nameLength = -1,
                  std::int64_t size = -1) {
    // A negative argument means the true length. Any other value goes into the length byte as
    // given, such as 200 for the five letters of "short".
    std::string entry(1, static_cast<char>(nameLength < 0 ? name.size() : nameLength));
    entry += name;
    // `size` is 64 bits wide so that 0xFFFFFFFF stays a valid size, apart from the -1 that asks
    // for the true one.
    testing_support::Append32(entry, static_cast<std::uint32_t>(size < 0 ? bytes.size() : size));
    return entry + bytes;
}

// The count is written as given and may promise more entries than follow, while the size field
// always matches the bytes. A count of 60000, 0xEA60, is stored as 60 EA.
std::string Package(std::uint16_t count, const std::string& entries) {
    std::string package;
    package += static_cast<char>(count & 0xFF);
    package += static_cast<char>(count >> 8);
    testing_support::Append32(package, static_cast<std::uint32_t>(entries.size()));
    return package + entries;
}

TEST(HelpPackage, HostilePackagesStayInTheirFolder) {
    struct Case {
        const char* name;
        std::string package;
        std::vector<std::string> written;  // below the target folder "out/in"
    };
    // Placed behind a refused entry, this one proves that the reader steps over the refused bytes
    // and goes on with the next entry.
    const std::string ok = Entry("ok.html", "fine");
    const Case cases[] = {
        {"parent folder", Package(2, Entry("../evil.html", "x") + ok), {"ok.html"}},
        {"parent alone", Package(2, Entry("..", "x") + ok), {"ok.html"}},
        {"absolute name", Package(2, Entry("/tmp/evil.html", "x") + ok), {"ok.html"}},
        {"sub folder", Package(2, Entry("sub/evil.html", "x") + ok), {"ok.html"}},
        {"backslash", Package(2, Entry("..\\evil.html", "x") + ok), {"ok.html"}},
        {"empty name", Package(2, Entry("", "x") + ok), {"ok.html"}},
        {"dot", Package(2, Entry(".", "x") + ok), {"ok.html"}},
        {"control character", Package(2, Entry(std::string("a\nb.html"), "x") + ok), {"ok.html"}},
        {"zero byte", Package(2, Entry(std::string("a\0b", 3), "x") + ok), {"ok.html"}},
        {"size beyond the data",
         Package(2, ok + Entry("big.html", "abc", -1, 0x7FFFFFFF)),
         {"ok.html"}},
        {"size of four giga", Package(1, Entry("big.html", "abc", -1, 0xFFFFFFFF)), {}},
        {"name beyond the data", Package(1, Entry("short", "", 200)), {}},
        {"count beyond the entries", Package(60000, ok), {"ok.html"}},
        {"truncated header", std::string("\x01\x00\x05", 3), {}},
        {"nothing", std::string(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The target lies two folders deep, so a name that climbs to its parent would still land
        // inside the temporary folder, where Listing sees it.
        fs::create_directories(dir / "out" / "in");
        PROJECT_NOTES notes;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.package.data());
        // Each of these packages answers false, even when its good entry was written, so false
        // does not mean that the folder is empty.
        EXPECT_FALSE(notes.ReadHelpPackage(bytes, c.package.size(), PathOf(dir / "out" / "in")));
        // The two folders are part of the listing, and they sort ahead of the files below them.
        std::vector<std::string> expected = {"out", "out/in"};
        for (const std::string& name : c.written) expected.push_back("out/in/" + name);
        EXPECT_EQ(Listing(dir.path()), expected);
        EXPECT_EQ(notes.helpFiles.size(), c.written.size());
        EXPECT_FALSE(fs::exists("/tmp/evil.html"));
    }
}

TEST(HelpPackage, OlderNarrowNamesAreDecoded) {
    TempDir dir;
    const std::string package = Package(1, Entry("caf\xe9.html", "x"));  // Windows-1252
    PROJECT_NOTES notes;
    // The byte E9 followed by a full stop is not valid UTF-8, so the name has to be taken as
    // Windows-1252. The file on disk then carries the two-byte UTF-8 form.
    EXPECT_TRUE(notes.ReadHelpPackage(reinterpret_cast<const std::uint8_t*>(package.data()),
                                      package.size(), PathOf(dir.path())));
    EXPECT_EQ(dir.read("caf\xc3\xa9.html"), "x");
}

}  // namespace
