/*
 * Exercises packing, listing and extracting ZIP archives, with other tools as the second opinion:
 * unzip and zipinfo judge what ZipFileList writes, while Python and zip supply archives for
 * ListZipEntries and ExtractZipArchive. Most damaged archives are made by writing a good one and
 * then patching its bytes in place, so that only the patched field is wrong. Extraction results
 * are compared as whole folder trees, which also reveals files that should not be there. The
 * extraction limits and the minizip library name are shared state that outlives a call, so tests
 * that change them put them back before they end.
 */
#include "foundation/files/zip_archive.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "foundation/files/minizip_library.h"
#include "support/bounded_child.h"
#include "support/run_command.h"
#include "support/file_path_of.h"
#include "support/little_endian.h"
#include "support/missing_library.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::Put32;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned because a plain char may be negative from 0x80 up and would
    // index before the table. The byte 0xc3 gives digits[12] and digits[3], "c3".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes archives with Python's zipfile (deflated), all in one run of the
// interpreter. Arguments: "a" and an archive path starts an archive; then
// "x" and hex bytes, or "z" and a count of zero bytes (long runs would not
// fit in one command line), give names and data.
void MakeZipsWithPython(const std::vector<std::pair<fs::path, Entries>>& archives) {
    // The script stands in single quotes for the shell, so it may contain only double quotes.
    // Opening the next archive closes the one before, and the last close is needed too, since
    // zipfile writes the central directory only then.
    std::string command =
        "python3 -c 'import sys, zipfile\n"
        "def data(a): return bytes(int(a[1:])) if a[0] == \"z\" else bytes.fromhex(a[1:])\n"
        "z = None\n"
        "args = sys.argv[1:]\n"
        "while args:\n"
        "    if args[0][0] == \"a\":\n"
        "        if z: z.close()\n"
        "        z = zipfile.ZipFile(args[0][1:], \"w\", zipfile.ZIP_DEFLATED)\n"
        "        args = args[1:]\n"
        "    else:\n"
        "        z.writestr(data(args[0]).decode(\"utf-8\"), data(args[1]))\n"
        "        args = args[2:]\n"
        "z.close()'";
    for (const auto& [archive, entries] : archives) {
        std::string start = "a";  // appended: GCC 12 misreads "a" + std::string at -O2
        start += archive.string();
        command += ' ';
        command += shellQuote(start);
        for (const auto& [name, bytes] : entries) {
            // 100,000 zero bytes become the argument "z100000" instead of some 200,000 hex digits.
            // Short or mixed data always go as hex, and an empty string becomes a lone "x".
            const bool zeros =
                bytes.size() > 1000 && bytes.find_first_not_of('\0') == std::string::npos;
            command += " x" + Hex(name) +
                       (zeros ? " z" + std::to_string(bytes.size()) : " x" + Hex(bytes));
        }
    }
    // A fatal assertion only leaves this helper, not the test that called it; the test runs on
    // without its archives and fails at its own checks.
    ASSERT_EQ(runCommand(command).exitCode, 0) << command;
}

void MakeZipWithPython(const fs::path& archive, const Entries& entries) {
    MakeZipsWithPython({{archive, entries}});
}

// Keeps the order of the list and any duplicates, so a comparison also checks the order of the
// entries.
std::vector<std::string> Names(const ZIP_ENTRY_LIST& list) {
    std::vector<std::string> names;
    for (const CQZ_String* name : list.names) names.push_back(name->ToUtf8String());
    return names;
}

// Every file below the folder, as relative paths with their contents.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        // Folders get a marker in place of contents, so an empty folder that is missing or
        // unexpected shows up in a comparison as well.
        tree[relative] = entry.is_directory() ? "<dir>" : readFile(entry.path());
    }
    return tree;
}

void SetModified(const fs::path& file, std::time_t when) {
    // The first element is the access time and the second the modification time; the nanoseconds
    // are zero so that whole seconds compare equal.
    const struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

std::time_t Modified(const fs::path& file) {
    // Zeroed first, so a file that cannot be examined reports time 0 and does not match the time a
    // test expects.
    struct stat info {};
    stat(file.c_str(), &info);
    return info.st_mtime;
}

TEST(ZipFileList, WritesArchivesThatUnzipAccepts) {
    TempDir dir;
    // A long run of one letter shrinks well, so compression is clearly worthwhile, and an entry
    // that is stored all the same was stored for its name.
    const std::string text(5000, 'a');
    const auto svg = dir.write("one/logo.svg", text);
    // Same contents as logo.svg, so only the extension can account for the different method; the
    // capitals show that its case does not matter.
    const auto zipped = dir.write("one/logo.ZIP", text);
    // Shares its base name with the first file. Folders are dropped on packing, so the archive
    // gets two entries called "logo.svg".
    const auto twin = dir.write("two/logo.svg", "second");
    // The literal is split because a hex escape takes every hex digit that follows: in "\xa9cor"
    // the "c" would become part of the escape.
    const auto accented = dir.write(
        "two/d\xc3\xa9"
        "cor.svg",
        "x");
    // DOS times advance in steps of two seconds, so an odd second could not be held exactly in
    // that field.
    const std::time_t when = 1700000000;  // an even second
    SetModified(svg, when);
    const auto archive = dir / "out.zip";

    ASSERT_TRUE(ZipFileList({PathOf(svg), PathOf(zipped), PathOf(twin), PathOf(accented)},
                            PathOf(archive)));
    EXPECT_EQ(runCommand("unzip -tq " + shellQuote(archive) + " >/dev/null").exitCode, 0);

    const auto info = runCommand("zipinfo -v " + shellQuote(archive));
    ASSERT_EQ(info.exitCode, 0);
    // Entries in list order, without folders; the one .ZIP stored.
    std::vector<std::string> methods;
    std::istringstream lines(info.output);
    for (std::string line; std::getline(lines, line);) {
        // The verbose listing has one such line for each entry, and the text after the first colon
        // names the method. The lines come in archive order, so methods[i] belongs to the i-th
        // source file.
        if (line.find("compression method:") != std::string::npos)
            methods.push_back(line.substr(line.find(':') + 1));
    }
    ASSERT_EQ(methods.size(), 4u);
    EXPECT_NE(methods[0].find("deflated"), std::string::npos);
    EXPECT_NE(methods[1].find("none (stored)"), std::string::npos);
    EXPECT_NE(methods[2].find("deflated"), std::string::npos);
    std::size_t timestamps = 0;
    // Counts the extended time fields, one for each entry. Five data bytes are a flag byte and one
    // 32-bit time, which is UTC and so does not depend on the time zone.
    for (std::size_t at = info.output.find("ID 0x5455 (universal time) and 5 data bytes");
         at != std::string::npos;
         at = info.output.find("ID 0x5455 (universal time) and 5 data bytes", at + 1))
        ++timestamps;
    EXPECT_EQ(timestamps, 4u);
    EXPECT_NE(
        info.output.find("The local extra field has UTC/GMT modification/access/creation times"),
        std::string::npos);
    EXPECT_NE(info.output.find("2023 Nov 14 22:13:20 UTC"),
              std::string::npos);  // the modification time

    ZIP_ENTRY_LIST list;
    ASSERT_TRUE(ListZipEntries(PathOf(archive), list));
    EXPECT_EQ(list.count, 4u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"logo.svg", "logo.ZIP", "logo.svg",
                                                     "d\xc3\xa9"
                                                     "cor.svg"}));
}

TEST(ZipFileList, RoundTripKeepsContentsAndTimes) {
    TempDir dir;
    const auto a = dir.write("src/a.svg", "<svg/>");
    // The .gz file is stored while the .svg files are not, so both ways of reading an entry are
    // covered. Its 70,000 bytes also exceed 64 KiB.
    const auto b = dir.write("src/b.gz", std::string(70000, '\x01'));
    const auto c = dir.write("src/\xe2\x98\x85 star.svg", "star");
    const std::time_t when = 1600000000;
    SetModified(a, when);
    const auto archive = dir / "round.zip";
    ASSERT_TRUE(ZipFileList({PathOf(a), PathOf(b), PathOf(c)}, PathOf(archive)));

    fs::create_directory(dir / "out");
    const fs::path cwd = fs::current_path();
    ASSERT_TRUE(ExtractZipArchive(PathOf(archive), PathOf(dir / "out"), false));
    EXPECT_EQ(fs::current_path(), cwd);  // the working folder never changes
    EXPECT_EQ(Tree(dir / "out"),
              (std::map<std::string, std::string>{{"a.svg", "<svg/>"},
                                                  {"b.gz", std::string(70000, '\x01')},
                                                  {"\xe2\x98\x85 star.svg", "star"}}));
    // The DOS time holds the UTC fields; extraction reads them as local time.
    std::tm utc{};
    gmtime_r(&when, &utc);
    // gmtime_r leaves the daylight saving flag at 0, and mktime would then be an hour off in
    // summer; -1 lets it work out the rule itself. In a zone two hours ahead of UTC the expected
    // time is 1600000000 - 7200.
    utc.tm_isdst = -1;
    EXPECT_EQ(Modified(dir / "out/a.svg"), std::mktime(&utc));
}

TEST(ZipFileList, EmptyListGivesAnEmptyArchive) {
    TempDir dir;
    const auto archive = dir / "empty.zip";
    ASSERT_TRUE(ZipFileList({}, PathOf(archive)));
    ZIP_ENTRY_LIST list;
    // A stale value, so the 0 below proves that listing sets the count even when there are no
    // entries.
    list.count = 9;
    ASSERT_TRUE(ListZipEntries(PathOf(archive), list));
    EXPECT_EQ(list.count, 0u);
    EXPECT_TRUE(list.names.empty());
    fs::create_directory(dir / "out");
    EXPECT_TRUE(ExtractZipArchive(PathOf(archive), PathOf(dir / "out"), false));
}

TEST(ZipFileList, UnreadableSourceFailsAndKeepsTheOldArchive) {
    TempDir dir;
    const auto good = dir.write("good.svg", "good");
    const auto archive = dir.write("old.zip", "previous archive");
    // The readable file comes first, so the failure strikes when an entry has already been
    // accepted. The old archive must survive that as well.
    EXPECT_FALSE(ZipFileList({PathOf(good), PathOf(dir / "missing.svg")}, PathOf(archive)));
    EXPECT_FALSE(ZipFileList({PathOf(dir.path())}, PathOf(archive)));  // a folder is no file
    EXPECT_EQ(readFile(archive), "previous archive");
    EXPECT_FALSE(ZipFileList({PathOf(good)}, PathOf(dir / "no-such-folder/out.zip")));
    // Nothing left behind in the folder but the inputs.
    EXPECT_EQ(Tree(dir.path()).size(), 2u);
}

TEST(ExtractZipArchive, ArchivesFromOtherToolsExtract) {
    TempDir dir;
    // Python: nested folders, a folder entry, non-ASCII names (UTF-8 flag set).
    const auto fromPython = dir / "python.zip";
    // Only "e/" has a folder entry of its own; "a", "a/b" and the accented folder must be made
    // from the file names. The backslash in the last name counts as a separator, so that file
    // lands in "a".
    MakeZipWithPython(fromPython, {{"a/b/c.svg", "C"},
                                   {"a/d.svg", "D"},
                                   {"e/", ""},
                                   {"\xc3\xbc/na\xc3\xafve.svg", "N"},
                                   {"a\\win.svg", "W"}});
    fs::create_directory(dir / "py");
    ASSERT_TRUE(ExtractZipArchive(PathOf(fromPython), PathOf(dir / "py"), false));
    EXPECT_EQ(Tree(dir / "py"),
              (std::map<std::string, std::string>{{"a", "<dir>"},
                                                  {"a/b", "<dir>"},
                                                  {"a/b/c.svg", "C"},
                                                  {"a/d.svg", "D"},
                                                  {"a/win.svg", "W"},
                                                  {"e", "<dir>"},
                                                  {"\xc3\xbc", "<dir>"},
                                                  {"\xc3\xbc/na\xc3\xafve.svg", "N"}}));

    // Info-ZIP's zip, recursing through a tree with a non-ASCII name.
    dir.write("src/top/\xc3\xa9t\xc3\xa9.svg", "summer");
    dir.write("src/top/sub/x.txt", std::string(10000, 'x'));
    const auto fromZip = dir / "info.zip";
    // Changing into src first makes the stored names start with "top", and the UTF-8 locale lets
    // zip record the accented name properly.
    ASSERT_EQ(runCommand("cd " + shellQuote((dir / "src").string()) +
                         " && LC_ALL=C.UTF-8 zip -qr " + shellQuote(fromZip.string()) + " top")
                  .exitCode,
              0);
    fs::create_directory(dir / "iz");
    ASSERT_TRUE(ExtractZipArchive(PathOf(fromZip), PathOf(dir / "iz"), false));
    EXPECT_EQ(Tree(dir / "iz"), Tree(dir / "src"));

    ZIP_ENTRY_LIST list;
    ASSERT_TRUE(ListZipEntries(PathOf(fromZip), list));
    CQZ_String top;
    // A recursive zip also writes an entry for "top/" itself, and that entry must not spoil the
    // common folder.
    EXPECT_TRUE(list.GetCommonTopFolder(&top));
    EXPECT_EQ(top.ToUtf8String(), "top");
}

TEST(ExtractZipArchive, RefusesNamesThatLeaveTheTarget) {
    // Covers parent steps at the start, in the middle and at the end, absolute paths, a drive
    // letter and the backslash forms. "a/../../evil.txt" goes down one level and up two, ending
    // one above the target.
    const char* hostile[] = {"../evil.txt", "/tmp/abs.txt", "a/../../evil.txt", "..\\evil.txt",
                             "C:/evil.txt", "a/..",         "\\evil.txt"};
    TempDir archives;
    std::vector<std::pair<fs::path, Entries>> made;
    for (const char* name : hostile) {
        // The names contain slashes and cannot serve as file names, so each archive is called
        // after the hex form of its hostile name.
        made.push_back({archives / (Hex(name) + ".zip"),
                        {{"first.txt", "fine"}, {name, "evil"}, {"last.txt", "no"}}});
    }
    MakeZipsWithPython(made);
    for (const auto& [archive, entries] : made) {
        const std::string& name = entries[1].first;
        TempDir dir;
        // The target lies two levels down, so a file that climbs one or two levels still lands
        // inside dir and shows up in the tree.
        fs::create_directories(dir / "deep/target");
        // Extraction goes in archive order and stops at the refused name: "first.txt" has been
        // written by then and stays, "last.txt" is never reached.
        EXPECT_FALSE(ExtractZipArchive(PathOf(archive), PathOf(dir / "deep/target"), true)) << name;
        // The entry before it is there; nothing else was written anywhere.
        EXPECT_EQ(
            Tree(dir.path()),
            (std::map<std::string, std::string>{
                {"deep", "<dir>"}, {"deep/target", "<dir>"}, {"deep/target/first.txt", "fine"}}))
            << name;
    }
    // Names with dots that stay inside are fine.
    TempDir dir;
    // A "." step is dropped, and "..b" and "c..txt" are ordinary names: only a whole component of
    // two dots means the parent.
    MakeZipWithPython(dir / "ok.zip", {{"./a/..b/c..txt", "ok"}});
    fs::create_directory(dir / "out");
    EXPECT_TRUE(ExtractZipArchive(PathOf(dir / "ok.zip"), PathOf(dir / "out"), false));
    EXPECT_EQ(readFile(dir / "out/a/..b/c..txt"), "ok");
}

TEST(ExtractZipArchive, NeverFollowsLinksOutOfTheTarget) {
    TempDir dir;
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "target");
    fs::create_directory_symlink(dir / "outside", dir / "target/link");
    // The link dangles, as outside/file.txt does not exist. A check that followed it would find
    // nothing there, and writing through it would create the file outside.
    fs::create_symlink(dir / "outside/file.txt", dir / "target/file.txt");
    MakeZipsWithPython({{dir / "a.zip", {{"link/x.txt", "through a link"}}},
                        {dir / "b.zip", {{"file.txt", "through a link"}}}});
    // Here the link is a folder on the way to the file, and that is refused even when overwriting.
    // A link in the place of the file itself is treated like any existing file, as the next two
    // calls show.
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "a.zip"), PathOf(dir / "target"), true));
    EXPECT_TRUE(ExtractZipArchive(PathOf(dir / "b.zip"), PathOf(dir / "target"), false));  // kept
    EXPECT_TRUE(
        ExtractZipArchive(PathOf(dir / "b.zip"), PathOf(dir / "target"), true));  // link replaced
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_FALSE(fs::is_symlink(dir / "target/file.txt"));
    EXPECT_EQ(readFile(dir / "target/file.txt"), "through a link");
}

TEST(ExtractZipArchive, ExistingFilesAreKeptUnlessOverwriting) {
    TempDir dir;
    MakeZipWithPython(dir / "a.zip", {{"x/f.txt", "new"}, {"g.txt", "G"}});
    dir.write("out/x/f.txt", "mine");
    // Keeping an existing file counts as success, and the entries after it are still extracted.
    ASSERT_TRUE(ExtractZipArchive(PathOf(dir / "a.zip"), PathOf(dir / "out"), false));
    EXPECT_EQ(readFile(dir / "out/x/f.txt"), "mine");
    EXPECT_EQ(readFile(dir / "out/g.txt"), "G");
    ASSERT_TRUE(ExtractZipArchive(PathOf(dir / "a.zip"), PathOf(dir / "out"), true));
    EXPECT_EQ(readFile(dir / "out/x/f.txt"), "new");
}

TEST(ExtractZipArchive, SizeCapsStopExpandingArchives) {
    TempDir dir;
    MakeZipWithPython(dir / "bomb.zip",
                      {{"small.txt", "s"}, {"zeros.bin", std::string(100000, '\0')}});
    fs::create_directory(dir / "out");
    // The limits stay in force for later calls, so the old ones are kept for putting back.
    const ZIP_EXTRACT_LIMITS saved = GetZipExtractLimits();
    // The first value caps a single entry, the second the total. 100,000 zeros exceed 50,000,
    // while the total cap is far out of reach.
    SetZipExtractLimits({50000, 1ull << 30});
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "bomb.zip"), PathOf(dir / "out"), false));
    EXPECT_FALSE(fs::exists(dir / "out/zeros.bin"));
    // Now the entry cap is out of reach, but 1 + 100,000 bytes exceed the total of 60,000.
    SetZipExtractLimits({1ull << 30, 60000});  // the total cap
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "bomb.zip"), PathOf(dir / "out"), true));
    EXPECT_FALSE(fs::exists(dir / "out/zeros.bin"));
    SetZipExtractLimits(saved);
    EXPECT_TRUE(ExtractZipArchive(PathOf(dir / "bomb.zip"), PathOf(dir / "out"), true));
    EXPECT_EQ(fs::file_size(dir / "out/zeros.bin"), 100000u);
}

// An archive of 65,535 empty entries (some 5 MB) would make as many files;
// past the entry cap it is neither listed nor extracted, within the bound of
// a moment and a few megabytes (guarded generously here). Within the cap
// an archive is read as before.
TEST(ExtractZipArchive, EntryCapRefusesArchivesOfTensOfThousandsOfEntries) {
    TempDir dir;
    const fs::path many = dir / "many.zip";
    // 65,535 is the largest number that the 16-bit entry count of a plain ZIP end record can hold.
    // The files are spread over 100 folders by i % 100.
    ASSERT_EQ(runCommand("python3 -c 'import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1], \"w\")\n"
                         "for i in range(65535): z.writestr(\"d%d/f%d.txt\" % (i % 100, i), b\"\")\n"
                         "z.close()' " +
                         shellQuote(many.string()))
                  .exitCode,
              0);
    fs::create_directory(dir / "out");
    EXPECT_EQ(testing_support::RunBoundedChild(
                  testing_support::MiB(256),
                  [&] {
                      ZIP_ENTRY_LIST list;
                      const bool listed = ListZipEntries(PathOf(many), list);
                      const bool extracted =
                          ExtractZipArchive(PathOf(many), PathOf(dir / "out"), false);
                      // All four conditions are folded into one result, so Accepted means that
                      // both calls refused, the list stayed empty and nothing was written.
                      return !listed && !extracted && list.names.empty() &&
                             fs::is_empty(dir / "out");
                  },
                  std::chrono::seconds(30)),
              testing_support::ChildOutcome::Accepted);

    MakeZipWithPython(dir / "three.zip", {{"a.txt", "A"}, {"b.txt", "B"}, {"c.txt", "C"}});
    const ZIP_EXTRACT_LIMITS saved = GetZipExtractLimits();
    ZIP_EXTRACT_LIMITS limits = saved;
    // The archive has three entries, so a cap of 3 is just met and still allowed, while 2 refuses
    // the whole archive rather than cutting it short. The size limits keep their saved values.
    for (const std::uint64_t cap : {3, 2}) {
        SCOPED_TRACE(cap);
        limits.maxEntries = cap;
        SetZipExtractLimits(limits);
        ZIP_ENTRY_LIST list;
        EXPECT_EQ(ListZipEntries(PathOf(dir / "three.zip"), list), cap == 3);
        const fs::path out = dir / ("out" + std::to_string(cap));
        fs::create_directory(out);
        EXPECT_EQ(ExtractZipArchive(PathOf(dir / "three.zip"), PathOf(out), false), cap == 3);
        EXPECT_EQ(fs::exists(out / "c.txt"), cap == 3);
    }
    SetZipExtractLimits(saved);
}

TEST(ExtractZipArchive, EntryDeliveringOtherThanItDeclaresIsRefused) {
    TempDir dir;
    MakeZipWithPython(dir / "lie.zip", {{"data.bin", std::string(40000, 'q')}});
    // Lower the uncompressed size in the central directory (offset 24 of the
    // entry's record) so that the data no longer match it.
    std::string bytes = readFile(dir / "lie.zip");
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    // The four bytes are little-endian, so 10 00 00 00 declares 16 bytes instead of 40,000. The
    // local header keeps the true size.
    bytes[central + 24] = 0x10;
    bytes[central + 25] = 0x00;
    bytes[central + 26] = 0x00;
    bytes[central + 27] = 0x00;
    std::ofstream(dir / "lie.zip", std::ios::binary) << bytes;
    fs::create_directory(dir / "out");
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "lie.zip"), PathOf(dir / "out"), false));
    EXPECT_FALSE(fs::exists(dir / "out/data.bin"));
}

// Declares another uncompressed size (and, when given, check sum) for the
// first entry, in its local header and in its central record.
void Redeclare(std::string& bytes, std::uint32_t size, std::optional<std::uint32_t> crc = {}) {
    // Offsets count from each record's signature: the local header has the check sum at 14 and the
    // uncompressed size at 22, the central record at 16 and 24. Both copies change together, so
    // that comparing the headers reveals nothing and the data must give the lie away. The fields
    // keep their width, so all other offsets stay valid.
    const std::size_t local = bytes.find(std::string("PK\x03\x04", 4));
    const std::size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    Put32(bytes, local + 22, size);
    Put32(bytes, central + 24, size);
    if (crc) {
        Put32(bytes, local + 14, *crc);
        Put32(bytes, central + 16, *crc);
    }
}

// The same data stored (written here) and deflated (by Python), for the
// tests that damage what an entry declares.
const char* const kStoredAndDeflated[] = {"stored.zip", "deflated.zip"};
// Stored and deflated data reach their end in different ways, so a wrong size has to be noticed in
// both. The .gz extension is what makes ZipFileList store the first one.
void MakeStoredAndDeflated(const TempDir& dir, const std::string& data) {
    dir.write("src/stored.gz", data);  // stored without compression
    ASSERT_TRUE(ZipFileList({PathOf(dir / "src/stored.gz")}, PathOf(dir / "stored.zip")));
    MakeZipWithPython(dir / "deflated.zip", {{"deflated.bin", data}});
}

TEST(ExtractZipArchive, EntryDeliveringMoreWithAMatchingCheckSumIsRefused) {
    // The entry declares 16 bytes and the check sum of those 16, yet its data
    // hold 3,000: read only up to its declared size it would look whole.
    TempDir dir;
    const std::string data(3000, 'q');
    MakeStoredAndDeflated(dir, data);
    // Only the first 16 of the 3,000 bytes go into the sum, the same length that Redeclare writes
    // below.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), 16));
    for (const char* name : kStoredAndDeflated) {
        SCOPED_TRACE(name);
        std::string bytes = readFile(dir / name);
        Redeclare(bytes, 16, crc);
        const fs::path lying = dir / ("lying-" + std::string(name));
        std::ofstream(lying, std::ios::binary) << bytes;
        const fs::path out = dir / ("out-" + std::string(name));
        fs::create_directory(out);
        EXPECT_FALSE(ExtractZipArchive(PathOf(lying), PathOf(out), false));
        EXPECT_TRUE(fs::is_empty(out));  // no cut-off file left behind
    }
}

TEST(ExtractZipArchive, EntryEndingBeforeItsDeclaredSizeFails) {
    TempDir dir;
    MakeStoredAndDeflated(dir, std::string(3000, 'q'));
    for (const char* name : kStoredAndDeflated) {
        std::string bytes = readFile(dir / name);
        // 0x7f10 is 32,528, against 3,000 bytes of data. The check sum is left alone and still
        // fits the data, so the missing length is the only sign of damage.
        Redeclare(bytes, 0x7f10);  // more than the data hold
        const fs::path damaged = dir / ("short-" + std::string(name));
        std::ofstream(damaged, std::ios::binary) << bytes;
        const fs::path out = dir / ("out-" + std::string(name));
        fs::create_directory(out);
        EXPECT_FALSE(ExtractZipArchive(PathOf(damaged), PathOf(out), false)) << name;
        EXPECT_TRUE(fs::is_empty(out)) << name;  // no cut-off file left behind
        // The untouched archive extracts whole.
        EXPECT_TRUE(ExtractZipArchive(PathOf(dir / name), PathOf(out), false)) << name;
    }
}

TEST(ExtractZipArchive, DamagedArchivesAndBadTargetsFail) {
    TempDir dir;
    MakeZipWithPython(dir / "good.zip", {{"a.txt", std::string(3000, 'a')}, {"b.txt", "b"}});
    const std::string good = readFile(dir / "good.zip");
    // The end record, from which an archive is opened, stands at the end of the file and is lost
    // with the second half.
    dir.write("half.zip", good.substr(0, good.size() / 2));
    dir.write("noise.zip", std::string(5000, '\x55'));
    std::string crc = good;
    // The first match of the name is in the local header, with the entry's data behind it; 5 skips
    // the name and 10 goes on into the data. The exclusive or with a non-zero value is certain to
    // change the byte.
    crc[crc.find("a.txt") + 5 + 10] ^= 0x7f;  // inside the deflated data
    dir.write("crc.zip", crc);
    fs::create_directory(dir / "out");
    for (const char* name : {"half.zip", "noise.zip", "missing.zip", "crc.zip"}) {
        EXPECT_FALSE(ExtractZipArchive(PathOf(dir / name), PathOf(dir / "out"), true)) << name;
        ZIP_ENTRY_LIST list;
        // Only entry data are damaged in crc.zip and its central directory is whole, so it is left
        // out of the listing check.
        if (std::string(name) != "crc.zip") {
            EXPECT_FALSE(ListZipEntries(PathOf(dir / name), list)) << name;
        }
    }
    EXPECT_FALSE(fs::exists(dir / "out/a.txt"));  // a corrupt entry leaves no file
    // The target must be an existing folder.
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "good.zip"), PathOf(dir / "nowhere"), false));
    // An existing path is not enough: the target here is a regular file. The empty path in the
    // next call must not be taken for the working folder either.
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "good.zip"), PathOf(dir / "good.zip"), false));
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "good.zip"), CQZ_FilePath(), false));
}

TEST(ZipArchives, FilesThatAreNotRegularFilesAreRefused) {
    TempDir dir;
    fs::create_directory(dir / "out");
    {
        SCOPED_TRACE("listing");
        // The helper calls the function with paths of special files and expects false each time.
        // The three blocks differ only in the operation, and in packing the special file is the
        // source, not the archive.
        testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
            ZIP_ENTRY_LIST list;
            return ListZipEntries(PathOf(path), list);
        });
    }
    {
        SCOPED_TRACE("extracting");
        testing_support::ExpectRefusesSpecialFiles([&dir](const std::string& path) {
            return ExtractZipArchive(PathOf(path), PathOf(dir / "out"), true);
        });
    }
    {
        SCOPED_TRACE("packing");
        testing_support::ExpectRefusesSpecialFiles([&dir](const std::string& path) {
            return ZipFileList({PathOf(path)}, PathOf(dir / "packed.zip"));
        });
        // A refused source must not leave an empty or partial archive behind.
        EXPECT_FALSE(fs::exists(dir / "packed.zip"));
    }
}

TEST(ExtractZipArchive, EncryptedEntriesAreRefused) {
    TempDir dir;
    dir.write("src/secret.txt", "secret");
    ASSERT_EQ(runCommand("cd " + shellQuote((dir / "src").string()) + " && zip -q -P pw " +
                         shellQuote((dir / "enc.zip").string()) + " secret.txt")
                  .exitCode,
              0);
    fs::create_directory(dir / "out");
    // The call has no way to pass a password, so the entry cannot be decrypted; it must fail
    // without writing the scrambled bytes as a file.
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "enc.zip"), PathOf(dir / "out"), false));
    EXPECT_TRUE(fs::is_empty(dir / "out"));
}

TEST(ZipEntryList, NamesAndCommonTopFolder) {
    TempDir dir;
    // Python marks non-ASCII names as UTF-8; listing decodes them the same way.
    MakeZipWithPython(dir / "l.zip",
                      {{"x/1.svg", "1"}, {"x/2/3.svg", "3"}, {"x/\xc3\xa9.svg", "e"}});
    ZIP_ENTRY_LIST list;
    ASSERT_TRUE(ListZipEntries(PathOf(dir / "l.zip"), list));
    EXPECT_EQ(list.count, 3u);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"x/1.svg", "x/2/3.svg", "x/\xc3\xa9.svg"}));

    // Each row gives the entry names, whether they share a top folder, and that folder. Case
    // counts, so "x" and "X" differ, and one file outside any folder is enough to rule it out. A
    // backslash is no separator here, although extraction treats it as one.
    struct {
        std::vector<const char16_t*> names;
        bool common;
        std::string top;
    } cases[] = {
        {{u"x/1.svg", u"x/2/3.svg"}, true, "x"},
        {{u"x/1.svg", u"X/2.svg"}, false, ""},
        {{u"x/1.svg", u"2.svg"}, false, ""},
        {{u"x\\1.svg"}, false, ""},  // a backslash does not count
        {{}, false, ""},
    };
    for (const auto& c : cases) {
        ZIP_ENTRY_LIST names;
        for (const char16_t* n : c.names) names.names.push_back(new CQZ_String(n));
        // Filled beforehand to show that the output is written only on success. Null is accepted
        // as well, for callers that want just the answer.
        CQZ_String top(u"unchanged");
        EXPECT_EQ(names.GetCommonTopFolder(&top), c.common);
        EXPECT_EQ(top.ToUtf8String(), c.common ? c.top : "unchanged");
        EXPECT_EQ(names.GetCommonTopFolder(nullptr), c.common);
    }
    ZIP_ENTRY_LIST longName;
    // A folder name of 300 characters is still reported as common, but cut to 255.
    longName.names.push_back(new CQZ_String(std::u16string(300, u'n') + u"/f"));
    CQZ_String top;
    ASSERT_TRUE(longName.GetCommonTopFolder(&top));
    EXPECT_EQ(top.Length(), 255u);
    longName.Clear();
    EXPECT_TRUE(longName.names.empty());
}

// minizip is loaded on first use: without it (or with a file that is not
// it) no archive is listed, extracted or written, even one of no entries,
// the old archive and the target folder stay as they were, and the library
// says which file it missed; with it back, the same calls succeed.
TEST(ZipArchives, WithoutTheZipLibraryEveryOperationFailsAndSaysWhy) {
    TempDir dir;
    MakeZipWithPython(dir / "in.zip", {{"x/1.svg", "one"}});
    const auto empty = dir / "empty.zip";
    // Has to be made while the library can still be loaded, since even an archive without entries
    // needs it.
    ASSERT_TRUE(ZipFileList({}, PathOf(empty)));
    const auto source = dir.write("s.svg", "source");
    const auto old = dir.write("old.zip", "previous archive");
    fs::create_directory(dir / "out");
    // Taken once everything is in place, so that each failing round can be compared with the same
    // state.
    const auto before = Tree(dir.path());

    // A real library that loads but has none of the minizip functions, which tests the second kind
    // of failure. The version comes from the zlib header, so the name follows the zlib this test
    // is built with.
    const std::string notTheLibrary = std::string("libz.so.") + std::to_string(ZLIB_VER_MAJOR);
    const struct {
        const char* file;  // null: the missing one
        std::string why;
    } cases[] = {
        {nullptr,
         std::string("The ZIP library could not be loaded: ") + testing_support::kMissingLibrary},
        {notTheLibrary.c_str(), "The ZIP library " + notTheLibrary + " lacks a function"},
    };
    testing_support::MissingLibrary missing(SetMinizipLibraryName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The first case has no file name and relies on the missing name that is in effect from
        // the start; the second puts the wrong library in its place.
        if (c.file != nullptr) missing.Use(c.file);
        std::string why;
        EXPECT_EQ(GetMinizipLibrary(&why), nullptr);
        // Only the beginning is compared, as further detail may follow the expected text.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;

        for (const fs::path& archive : {dir / "in.zip", empty}) {
            ZIP_ENTRY_LIST list;
            // A stale count again: a failed listing must reset it too, not just leave the names
            // empty.
            list.count = 9;
            EXPECT_FALSE(ListZipEntries(PathOf(archive), list));
            EXPECT_EQ(list.count, 0u);
            EXPECT_TRUE(list.names.empty());
            EXPECT_FALSE(ExtractZipArchive(PathOf(archive), PathOf(dir / "out"), true));
        }
        EXPECT_FALSE(ZipFileList({PathOf(source)}, PathOf(old)));
        EXPECT_FALSE(ZipFileList({}, PathOf(dir / "new.zip")));
        EXPECT_EQ(Tree(dir.path()), before);
    }

    // The same calls work again in the same process, so an earlier failure to load is not
    // remembered for good.
    missing.Restore();
    ZIP_ENTRY_LIST list;
    ASSERT_TRUE(ListZipEntries(PathOf(dir / "in.zip"), list));
    EXPECT_EQ(Names(list), std::vector<std::string>{"x/1.svg"});
    ASSERT_TRUE(ExtractZipArchive(PathOf(dir / "in.zip"), PathOf(dir / "out"), false));
    EXPECT_EQ(readFile(dir / "out/x/1.svg"), "one");
    ASSERT_TRUE(ZipFileList({PathOf(source)}, PathOf(old)));
    ASSERT_TRUE(ListZipEntries(PathOf(old), list));
    EXPECT_EQ(list.count, 1u);
}

}  // namespace

namespace {

// Replaces every occurrence of `from` in the archive's bytes (names in the
// local headers and the central directory) with `to` of the same length.
void ReplaceNameBytes(const fs::path& archive, const std::string& from, const std::string& to) {
    // The lengths must agree because the headers record the length of each name and the offsets of
    // what follows. The search goes on at the same position after a replacement, so `to` must
    // differ from `from` or the loop would not end.
    std::string bytes = readFile(archive);
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at))
        bytes.replace(at, from.size(), to);
    std::ofstream(archive, std::ios::binary) << bytes;
}

}  // namespace

TEST(ExtractZipArchive, NamesWithoutTheUtf8FlagAreCodePage437) {
    // Python writes ASCII names without the UTF-8 flag; their bytes become
    // the code page 437 names: 0x82 "é", 0x94 "ö", 0xE1 "ß".
    TempDir dir;
    MakeZipWithPython(dir / "dos.zip", {{"caf#/men#.svg", "M"}, {"stra#e.txt", "S"}});
    ReplaceNameBytes(dir / "dos.zip", "caf#", "caf\x82");
    ReplaceNameBytes(dir / "dos.zip", "men#", "men\x94");
    // The "e" belongs to a literal of its own because it is a hex digit and would otherwise be
    // read as part of the escape.
    ReplaceNameBytes(dir / "dos.zip", "stra#e",
                     "stra\xe1"
                     "e");
    // In UTF-8 each of these letters takes two bytes: the single byte 0x82 comes out as c3 a9.
    const std::vector<std::string> expected = {"caf\xc3\xa9/men\xc3\xb6.svg",
                                               "stra\xc3\x9f"
                                               "e.txt"};

    ZIP_ENTRY_LIST list;
    ASSERT_TRUE(ListZipEntries(PathOf(dir / "dos.zip"), list));
    EXPECT_EQ(Names(list), expected);
    fs::create_directory(dir / "out");
    ASSERT_TRUE(ExtractZipArchive(PathOf(dir / "dos.zip"), PathOf(dir / "out"), false));
    EXPECT_EQ(Tree(dir / "out"),
              (std::map<std::string, std::string>{
                  {"caf\xc3\xa9", "<dir>"}, {expected[0], "M"}, {expected[1], "S"}}));
}

TEST(ExtractZipArchive, NameFlaggedAsUtf8ThatIsNotFails) {
    TempDir dir;
    // Python flags the non-ASCII name as UTF-8; its "é" becomes a stray byte.
    MakeZipWithPython(dir / "bad.zip", {{"a.txt", "A"}, {"caf\xc3\xa9.txt", "C"}});
    // The two bytes of "é" become 0xff and "_", which keeps the length at five. 0xff cannot occur
    // in UTF-8, so the flag is now untrue.
    ReplaceNameBytes(dir / "bad.zip", "caf\xc3\xa9", "caf\xff_");
    fs::create_directory(dir / "out");
    // Entries before the bad name are already written and stay; only that name makes the call
    // fail.
    EXPECT_FALSE(ExtractZipArchive(PathOf(dir / "bad.zip"), PathOf(dir / "out"), false));
    EXPECT_EQ(Tree(dir / "out"), (std::map<std::string, std::string>{{"a.txt", "A"}}));

    ZIP_ENTRY_LIST list;
    // Listing is more lenient than extraction: it succeeds and shows the stray byte as U+FFFD, ef
    // bf bd in UTF-8, followed by the "_".
    ASSERT_TRUE(ListZipEntries(PathOf(dir / "bad.zip"), list));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a.txt", "caf\xef\xbf\xbd_.txt"}));
}
