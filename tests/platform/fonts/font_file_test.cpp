/*
 * Checks that fonts open from a path or from bytes, that a bad source yields a status rather than
 * a face, and that names are read from the records a font really holds. Expected names of
 * installed fonts come from ftdump, while damaged fonts are made by cutting or editing the bytes
 * of a good one. Each test opens a FontFace first and reads names through its face() pointer,
 * which is expected to be null after a refused open or a Close. The number of library holds is
 * shared by the whole process, so tests compare it with a count taken at their own start.
 */
#include "platform/fonts/font_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/fonts/font_names.h"
#include "platform/fonts/freetype_library.h"
#include "platform/text/utf.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "support/sfnt_edit.h"

using namespace platform;
using namespace testing_support;

namespace {

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

TEST(FontFileTest, NamesOfEachOutlineFormatMatchFtdump) {
    for (const std::string& file : {kLiberationSans, kTexGyreHeros, kNimbusSansType1}) {
        SCOPED_TRACE(file);
        const auto fields = ftdumpFields(file);
        // Without any fields the at() calls below would throw instead of naming the cause.
        ASSERT_FALSE(fields.empty()) << "ftdump failed";
        FontFace face;
        ASSERT_EQ(face.Open(file, 0), FontFileStatus::Ok);
        EXPECT_EQ(Utf8(ReadPostScriptName(face.face())), fields.at("postscript"));
        EXPECT_EQ(Utf8(FaceDisplayName(face.face())),
                  fields.at("family") + " " + fields.at("style"));
    }
}

TEST(FontFileTest, EachOpenFaceHoldsTheLibrary) {
    // Taken as a baseline, since holds from elsewhere in the process may already exist.
    const int before = FreeTypeHoldCount();
    {
        FontFace fromFile;
        FontFace fromMemory;
        ASSERT_EQ(fromFile.Open(kDejaVuSans, 0), FontFileStatus::Ok);
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(ReadFontFile(kDejaVuSans, bytes), FontFileStatus::Ok);
        ASSERT_EQ(fromMemory.OpenMemory(std::move(bytes), 0), FontFileStatus::Ok);
        EXPECT_EQ(FreeTypeHoldCount(), before + 2);
        // Close gives its hold back before the destructor runs. The destructor must then not
        // release it again, or the count after the block would fall below the baseline.
        fromFile.Close();
        EXPECT_EQ(FreeTypeHoldCount(), before + 1);
        EXPECT_EQ(fromFile.face(), nullptr);
    }
    EXPECT_EQ(FreeTypeHoldCount(), before);
    // A failed open holds nothing.
    FontFace failed;
    EXPECT_EQ(failed.Open("/no/such/font.ttf", 0), FontFileStatus::Missing);
    EXPECT_EQ(FreeTypeHoldCount(), before);
}

// Start-up opens faces on a helper thread while the main thread opens others:
// faces of the one library are made and done from several threads at once.
TEST(FontFileTest, ThreadsOpenAndCloseFacesAtOnce) {
    const int before = FreeTypeHoldCount();
    const std::string files[] = {kLiberationSans, kDejaVuSans, kTexGyreHeros, kNimbusSansType1};
    // One list per thread: each thread appends to its own entry, so no lock is needed.
    std::vector<std::string> names[4];
    {
        // A jthread joins when destroyed, so the end of this block waits for all four before the
        // names and the hold count are read.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&files, &names, t] {
                for (int round = 0; round < 25; ++round) {
                    FontFace face;
                    // A failed open ends the thread early and shows up below as a list shorter
                    // than 25. Files rotate by round: thread 1 opens file 1 first and file 0 in
                    // round 3.
                    if (face.Open(files[(t + round) % 4], 0) != FontFileStatus::Ok) return;
                    names[t].push_back(Utf8(ReadPostScriptName(face.face())));
                }
            });
        }
    }
    for (const std::vector<std::string>& opened : names) {
        ASSERT_EQ(opened.size(), 25u);
        for (const std::string& name : opened) EXPECT_FALSE(name.empty());
    }
    EXPECT_EQ(FreeTypeHoldCount(), before);
}

TEST(FontFileTest, DamagedAndUnusualFilesGiveAClearStatus) {
    TempDir dir;
    const std::string font = readFile(kLiberationSans);
    ASSERT_GT(font.size(), 10000u);
    std::string hugeTableCount = font.substr(0, 12);
    hugeTableCount[4] = hugeTableCount[5] = '\xFF';  // numTables far beyond the file
    struct Case {
        const char* name;
        std::string bytes;
        FontFileStatus expected;
    };
    // An sfnt header takes 12 bytes and each directory entry 16. So "header.ttf" has no entries at
    // all, and "directory.ttf" has 88 bytes of them: five whole entries and half of a sixth.
    const Case cases[] = {
        {"empty.ttf", "", FontFileStatus::NotAFont},
        {"text.ttf", "this is not a font at all\n", FontFileStatus::NotAFont},
        {"header.ttf", font.substr(0, 12), FontFileStatus::NotAFont},
        {"directory.ttf", font.substr(0, 100), FontFileStatus::NotAFont},
        {"tables.ttf", hugeTableCount, FontFileStatus::NotAFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, c.bytes).string();
        FontFace face;
        EXPECT_EQ(face.Open(path, 0), c.expected);
        std::vector<std::uint8_t> bytes;
        // Reading does not judge the content: even the empty file reads as Ok, and the refusal
        // comes from opening the bytes.
        ASSERT_EQ(ReadFontFile(path, bytes), FontFileStatus::Ok);
        EXPECT_EQ(face.OpenMemory(bytes, 0), c.expected);
        EXPECT_EQ(face.face(), nullptr);
    }
    // Cut anywhere, the font either still opens or is refused; nothing is read
    // beyond the bytes (the sanitizers watch).
    for (std::size_t size : {font.size() / 8, font.size() / 2, font.size() - 1}) {
        SCOPED_TRACE(size);
        FontFace face;
        const FontFileStatus status =
            face.OpenMemory(std::vector<std::uint8_t>(font.begin(), font.begin() + size), 0);
        EXPECT_TRUE(status == FontFileStatus::Ok || status == FontFileStatus::NotAFont);
        // The name itself does not matter here; the call makes the reader walk whatever tables
        // survived the cut.
        if (face.face()) ReadPostScriptName(face.face());
    }

    FontFace face;
    EXPECT_EQ(face.Open((dir / "missing.ttf").string(), 0), FontFileStatus::Missing);
    EXPECT_EQ(face.Open(dir.path().string(), 0), FontFileStatus::NotAFile);
    const std::string fifo = (dir / "pipe.ttf").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(face.Open(fifo, 0), FontFileStatus::NotAFile);  // never waits for a writer
    std::vector<std::uint8_t> bytes;
    // Reading the raw bytes has to refuse the pipe as well, since it can be called without a face.
    EXPECT_EQ(ReadFontFile(fifo, bytes), FontFileStatus::NotAFile);
    EXPECT_EQ(face.Open(kDejaVuSans, 7), FontFileStatus::NotAFont);  // no such face index
    for (FontFileStatus status : {FontFileStatus::Missing, FontFileStatus::NotAFont,
                                  FontFileStatus::TooLarge, FontFileStatus::NoOutlines}) {
        EXPECT_GT(std::strlen(FontFileStatusText(status)), 10u);
    }
}

// The name table is the font's own: records that point outside it, and
// counts that claim more records than it holds, are never followed.
TEST(FontFileTest, PostScriptNamesComeOnlyFromRecordsInsideTheNameTable) {
    const std::string original = readFile(kLiberationSans);
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the edits below captures anything.
        void (*edit)(SfntEditor&);
        const char* windowsOrMacintosh;
        const char* windowsOnly;
    };
    // Records are picked by platform, encoding and name id: 3, 1, 6 is the Windows PostScript name
    // and 1, 0, 6 the Macintosh one. Spoiling the first leaves the default lookup a fallback, but
    // gives the Windows-only lookup an empty name.
    const Case cases[] = {
        {"unchanged", [](SfntEditor&) {}, "LiberationSans", "LiberationSans"},
        {"Windows record renamed: the Macintosh one stands",
         [](SfntEditor& e) { e.SetNameRecordField(3, 1, 6, kNameIdField, 0x7FFF); },
         "LiberationSans", ""},
        {"every PostScript record points past the table",
         [](SfntEditor& e) {
             e.SetNameRecordField(3, 1, 6, kNameOffsetField, 0xFFF0);
             e.SetNameRecordField(1, 0, 6, kNameOffsetField, 0xFFF0);
         },
         "", ""},
        {"Windows string runs past the table",
         [](SfntEditor& e) { e.SetNameRecordField(3, 1, 6, kNameLengthField, 0xFFFE); },
         "LiberationSans", ""},
        {"string storage starts past the table",
         [](SfntEditor& e) { e.SetNameHeaderField(kNameStorageField, 0xFFF0); }, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh editor for each case keeps one edit from leaking into the next.
        SfntEditor editor(original);
        ASSERT_TRUE(editor.HasTable("name"));
        c.edit(editor);
        FontFace face;
        // The damage is confined to the name table, so the face must still open; the refusal has
        // to happen in the name lookup.
        ASSERT_EQ(face.OpenMemory(editor.Bytes(), 0), FontFileStatus::Ok);
        EXPECT_EQ(Utf8(ReadPostScriptName(face.face())), c.windowsOrMacintosh);
        EXPECT_EQ(Utf8(ReadPostScriptName(face.face(), PostScriptNameRecords::WindowsOnly)),
                  c.windowsOnly);
    }
    // A record count far beyond the table: the face opens or is refused, and
    // whatever opens reads no name from outside the table.
    SfntEditor editor(original);
    // At 12 bytes a record, 65535 records would need 786420 bytes.
    editor.SetNameHeaderField(kNameCountField, 0xFFFF);
    FontFace face;
    const FontFileStatus status = face.OpenMemory(editor.Bytes(), 0);
    EXPECT_TRUE(status == FontFileStatus::Ok || status == FontFileStatus::NotAFont);
    if (face.face()) {
        const std::string name = Utf8(ReadPostScriptName(face.face()));
        EXPECT_TRUE(name.empty() || name == "LiberationSans") << name;
    }
}

}  // namespace
