/*
 * Checks the font record itself: where its name, metrics and style come from for installed, file
 * and content fonts, and what it keeps when a source fails or is copied. File fonts read their
 * values through the global face cache, so the fixture empties it after each test. Copying is the
 * most intricate path, as it depends on the kind of the source, on whether its file still exists
 * and on whether its face is still open. The remaining tests follow what a record owns or holds,
 * namely its drawing handle, its preview set and its hold on the FreeType library, up to the point
 * where it is freed.
 */
#include "model/text/font_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "font_test_fakes.h"
#include "model/text/font_face_cache.h"
#include "platform/fonts/freetype_library.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/model/services/font_service_fakes.h"

using namespace font_tests;
using namespace service_fakes;
using testing_support::ftdumpFields;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

class FontInfoTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalFontFaceCache().Clear(); }
    TempDir dir;
};

// Names and metrics of font files are FreeType's reading of the font's
// tables; ftdump reads the same tables on its own.
TEST_F(FontInfoTest, FontFilesTakeNameAndMetricsFromTheFace) {
    namespace t = testing_support;
    for (const std::string& file : {t::kLiberationSans, t::kTexGyreHeros, t::kNimbusSansType1}) {
        SCOPED_TRACE(file);
        const auto fields = ftdumpFields(file);
        ASSERT_FALSE(fields.empty());
        FONT_INFO font;
        ASSERT_TRUE(font.LoadFromFile(PathOf(file)));
        EXPECT_EQ(font.kind, FONT_KIND_FILE);
        EXPECT_EQ(font.filePath.GetPathUtf8(), file);
        // Family and style are joined by one space, as in "Liberation Sans Regular".
        EXPECT_EQ(font.name.ToUtf8String(), fields.at("family") + " " + fields.at("style"));
        const double em = std::stod(fields.at("EM size"));
        const double ascender = std::stod(fields.at("ascender"));
        const double descender = std::stod(fields.at("descender"));
        EXPECT_EQ(font.unitsPerEm, em);
        EXPECT_EQ(font.ascender, ascender);
        EXPECT_EQ(font.descender, descender);
        EXPECT_EQ(font.lineHeight, std::stod(fields.at("height")));
        EXPECT_EQ(font.singleLine, 0);

        font.size = 150;
        FONT_METRICS metrics;
        ASSERT_TRUE(font.GetMetrics(metrics, nullptr));
        // Metrics are font units scaled by size over em. With an ascender of 1854 and an em of
        // 2048, size 150 gives about 135.79.
        const double k = 150 / em;
        EXPECT_DOUBLE_EQ(metrics.ascent, ascender * k);
        // The sign is kept: a descender below the baseline is negative in the face and stays
        // negative in the metrics.
        EXPECT_DOUBLE_EQ(metrics.descent, descender * k);
        // Leading is what the line advance has beyond the glyph extent. The descender is negative,
        // so subtracting it adds its depth to the ascender.
        EXPECT_DOUBLE_EQ(metrics.leading,
                         (std::stod(fields.at("max_advance_height")) - (ascender - descender)) * k);
        EXPECT_EQ(font.GetPixelSize(), 150);
    }
}

TEST_F(FontInfoTest, MissingAndDamagedFontFilesFailClearly) {
    FONT_INFO font;
    // With no file to read, or with an empty path, the record takes no source at all. A file that
    // exists but cannot be parsed is treated differently below.
    EXPECT_FALSE(font.LoadFromFile(PathOf(dir / "missing.ttf")));
    EXPECT_EQ(font.kind, FONT_KIND_NONE);
    EXPECT_FALSE(font.LoadFromFile(CQZ_FilePath()));
    EXPECT_EQ(font.kind, FONT_KIND_NONE);

    const std::string whole = testing_support::readFile(testing_support::kDejaVuSans);
    // The second sample starts exactly like a real font but ends after 200 bytes, so it cannot be
    // turned down by its first bytes alone.
    for (const std::string& bytes : {std::string("not a font"), whole.substr(0, 200)}) {
        const auto damaged = dir.write("damaged.ttf", bytes);
        ASSERT_FALSE(font.LoadFromFile(PathOf(damaged)));
        // The load reports failure, yet the record keeps the kind and the path of the file it was
        // given.
        EXPECT_EQ(font.kind, FONT_KIND_FILE);
        EXPECT_EQ(font.filePath.GetPathUtf8(), damaged.string());
        EXPECT_EQ(GlobalFontFaceCache().lastFailure, platform::FontFileStatus::NotAFont);
        // A failed open must leave no entry, or later lookups would find one without a face.
        EXPECT_EQ(GlobalFontFaceCache().Count(), 0u);
        EXPECT_EQ(font.AttachFace(), nullptr);
        FONT_METRICS metrics;
        EXPECT_FALSE(font.GetMetrics(metrics, nullptr));
        // Even when the call returns false the metrics are filled with a usable fallback: an
        // ascent of 96 and nothing below or between the lines.
        EXPECT_EQ(metrics.ascent, 96);
        EXPECT_EQ(metrics.descent, 0);
        EXPECT_EQ(metrics.leading, 0);
    }
}

TEST_F(FontInfoTest, OpfFilesAreSingleLineFonts) {
    // The content is an ordinary outline font, so only the extension can set the flag, and it is
    // matched here in capitals.
    std::filesystem::copy_file(testing_support::kDejaVuSans, dir / "strokes.OPF");
    FONT_INFO font;
    ASSERT_TRUE(font.LoadFromFile(PathOf(dir / "strokes.OPF")));
    EXPECT_EQ(font.singleLine, 1);
    EXPECT_EQ(font.name.ToUtf8String(), "DejaVu Sans Book");
}

TEST_F(FontInfoTest, SameFontByKind) {
    // A copy with identical bytes and the same font name, so that only the path tells it from the
    // original.
    std::filesystem::copy_file(testing_support::kDejaVuSans, dir / "copy.ttf");
    const auto arial = SystemFont(u"Arial");
    const auto arialLower = SystemFont(u"arial");
    const auto file = FileFont(testing_support::kDejaVuSans);
    const auto sameFile = FileFont(testing_support::kDejaVuSans);
    const auto otherFile = FileFont(dir / "copy.ttf");
    FONT_INFO namedLikeArial;
    namedLikeArial.LoadFromFile(PathOf(dir / "copy.ttf"));
    // Given the same name as the installed font, this record differs from it only by kind and
    // source; a comparison by name alone would call them equal.
    namedLikeArial.name.Assign(u"Arial");
    FONT_INFO content;
    content.SetContentFontPath(PathOf(dir / "copy.ttf"));
    FONT_INFO sameContent;
    sameContent.SetContentFontPath(PathOf(dir / "copy.ttf"));
    struct Case {
        const char* what;
        const FONT_INFO& a;
        const FONT_INFO& b;
        bool same;
    };
    const Case cases[] = {
        {"installed names ignore case", *arial, *arialLower, true},
        {"an installed and a file font", *arial, namedLikeArial, false},
        {"one file", *file, *sameFile, true},
        {"two files", *file, *otherFile, false},
        {"one container", content, sameContent, true},
        {"file and container of one path", *otherFile, content, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.IsSameFont(c.b), c.same);
        // Asked from both sides, because the two records can be of different kinds and the answer
        // must not depend on which one is asked.
        EXPECT_EQ(c.b.IsSameFont(c.a), c.same);
        EXPECT_EQ(c.a.IsDifferentFont(c.b), !c.same);
    }
}

TEST_F(FontInfoTest, InstalledFontsByName) {
    FONT_INFO fresh;
    ASSERT_TRUE(fresh.CreateByName(u"A family name longer than thirty-one characters"));
    EXPECT_EQ(fresh.kind, FONT_KIND_SYSTEM);
    // The face name field has room for 32 characters including the terminator, so the first 31 are
    // kept and the name ends in the middle of "thirty".
    EXPECT_EQ(platform::LogFontFaceName(fresh.logFont), u"A family name longer than thirt");
    EXPECT_EQ(fresh.logFont.lfHeight, 0);
    EXPECT_EQ(fresh.logFont.lfWeight, 0);
    EXPECT_EQ(fresh.logFont.lfCharSet, 0);

    FONT_INFO standard;
    ASSERT_TRUE(standard.CreateSystemDefault());
    EXPECT_EQ(standard.kind, FONT_KIND_SYSTEM);
    EXPECT_EQ(standard.name.ToUtf8String(), "Arial");
    EXPECT_EQ(platform::LogFontFaceName(standard.logFont), u"Arial");
    const platform::LOGFONTW stock = platform::StockSystemLogFont();
    // The default font takes its measures from the stock system font; only the face name is
    // replaced by Arial.
    EXPECT_EQ(standard.logFont.lfHeight, stock.lfHeight);
    EXPECT_EQ(standard.logFont.lfWidth, stock.lfWidth);
    EXPECT_EQ(standard.logFont.lfWeight, stock.lfWeight);
    EXPECT_EQ(standard.logFont.lfPitchAndFamily, stock.lfPitchAndFamily);

    // "Arial" lays out with the metric-compatible family that stands in.
    standard.ResetSize();
    // A negative height asks for the character height instead of the cell height, by the Windows
    // convention. The pixel size is the same number without the sign.
    EXPECT_EQ(standard.logFont.lfHeight, -96);
    EXPECT_EQ(standard.GetPixelSize(), 96);
    FONT_METRICS metrics;
    ASSERT_TRUE(standard.GetMetrics(metrics, nullptr));
    // Installed fonts report whole pixels here, while a file font's metrics stay fractional: the
    // Liberation Sans file has an ascent of 86.90625 at this size.
    EXPECT_EQ(metrics.ascent, 87);
    EXPECT_EQ(metrics.descent, 20);
    EXPECT_EQ(metrics.leading, 3);
    EXPECT_EQ(standard.AttachFace(), nullptr);  // installed fonts have no cached face
    EXPECT_EQ(standard.GetFace(nullptr), nullptr);
}

TEST_F(FontInfoTest, CopiesResetTheSizeAndApplyTheStyle) {
    // Declared before the records so that it outlives them, as a record gives up its handle
    // through this service.
    RecordingHandleService handles;
    int handle = 0;
    const auto source = SystemFont(u"Liberation Serif", u"LiberationSerif");
    source->logFont.lfHeight = -30;
    source->size = 30;
    source->bold = 1;
    source->artist.Assign(u"someone");
    FONT_INFO copy;
    // The target already owns a handle made for its earlier font. Copying has to delete it and not
    // carry it over, since it would no longer match.
    copy.gdiFont = &handle;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.kind, FONT_KIND_SYSTEM);
    EXPECT_EQ(copy.name.ToUtf8String(), "Liberation Serif");
    EXPECT_EQ(copy.postScriptName.ToUtf8String(), "LiberationSerif");
    EXPECT_EQ(copy.artist.ToUtf8String(), "someone");
    EXPECT_EQ(copy.logFont.lfHeight, -96);  // the 96-unit height
    // The weight in the source's own log font was never set to bold. It is derived from the copied
    // bold flag.
    EXPECT_EQ(copy.logFont.lfWeight, platform::FW_BOLD);
    EXPECT_EQ(copy.gdiFont, nullptr);
    ASSERT_EQ(handles.deleted.size(), 1u);
    EXPECT_EQ(handles.deleted[0], &handle);

    // With a size: 0 keeps the other's size and height, above 0 sets both.
    FONT_INFO sized;
    sized.CopyFromWithSize(*source, 0);
    EXPECT_EQ(sized.size, 30);
    EXPECT_EQ(sized.logFont.lfHeight, -30);
    sized.CopyFromWithSize(*source, 48);
    EXPECT_EQ(sized.size, 48);
    EXPECT_EQ(sized.logFont.lfHeight, -48);
    // A width of 0 lets the font choose the width that matches its height, so a new size does not
    // distort the letters.
    EXPECT_EQ(sized.logFont.lfWidth, 0);
    EXPECT_EQ(sized.GetPixelSize(), 48);

    // A file font is reopened at size 96; with a size it keeps its own.
    const auto file = FileFont(testing_support::kLiberationSans);
    file->size = 200;
    FONT_INFO fileCopy;
    fileCopy.CopyFrom(*file);
    EXPECT_EQ(fileCopy.kind, FONT_KIND_FILE);
    EXPECT_EQ(fileCopy.name.ToUtf8String(), "Liberation Sans Regular");
    EXPECT_EQ(fileCopy.size, 96);
    fileCopy.size = 50;
    fileCopy.CopyFromWithSize(*file, 10);
    // Neither the 10 passed in nor the source's 200 is taken: the copy had 50 and keeps it.
    EXPECT_EQ(fileCopy.size, 50);
    // Onto itself a copy keeps the font.
    fileCopy.CopyFrom(fileCopy);
    // Copying replaces the target's source, so a self-copy must not lose the path on the way. The
    // size is still reset, from 50 to 96.
    EXPECT_EQ(fileCopy.kind, FONT_KIND_FILE);
    EXPECT_EQ(fileCopy.filePath.GetPathUtf8(), testing_support::kLiberationSans);
    EXPECT_EQ(fileCopy.size, 96);
}

// A file's face is read whole when it is opened: while the cache holds it
// open a copy takes it without the file (typing copies the font into every
// glyph); once it is closed a copy looks for the file again.
TEST_F(FontInfoTest, FileFontCopiesTakeTheOpenFace) {
    std::filesystem::copy_file(testing_support::kDejaVuSans, dir / "gone.ttf");
    FONT_INFO file;
    ASSERT_TRUE(file.LoadFromFile(PathOf(dir / "gone.ttf")));
    // Loading has put the face into the cache, so from here on the font lives only in memory.
    std::filesystem::remove(dir / "gone.ttf");

    FONT_INFO copy;
    copy.CopyFromWithSize(file, 96);
    EXPECT_EQ(copy.kind, FONT_KIND_FILE);
    EXPECT_EQ(copy.filePath.GetPathUtf8(), (dir / "gone.ttf").string());
    EXPECT_EQ(copy.name.ToUtf8String(), "DejaVu Sans Book");
    EXPECT_EQ(copy.unitsPerEm, file.unitsPerEm);
    EXPECT_EQ(copy.ascender, file.ascender);
    EXPECT_EQ(copy.descender, file.descender);
    EXPECT_EQ(copy.lineHeight, file.lineHeight);
    EXPECT_EQ(copy.singleLine, 0);
    EXPECT_NE(copy.GetFace(nullptr), nullptr);
    // The copy found the entry that was already open; a second one would have needed the file.
    EXPECT_EQ(GlobalFontFaceCache().Count(), 1u);

    GlobalFontFaceCache().Clear();
    FONT_INFO late;
    late.CopyFromWithSize(file, 96);
    // With neither an open face nor a file, the copy ends up with no path, although the source
    // record still has its own.
    EXPECT_TRUE(late.filePath.IsEmpty());
    EXPECT_EQ(late.GetFace(nullptr), nullptr);
}

TEST_F(FontInfoTest, ContentFontsCopyTheirContainerWhileItExists) {
    const auto container = dir.write("font.mivofont", "container");
    FONT_INFO content;
    // This succeeds with no content service installed: setting the path does not open the font
    // inside.
    ASSERT_TRUE(content.SetContentFontPath(PathOf(container)));
    // Set by hand on the record, so finding these texts in the copy shows that they are copied and
    // not read from the container.
    content.name.Assign(u"Stored Name");
    content.category.Assign(u"Script");
    FONT_INFO copy;
    copy.CopyFrom(content);
    EXPECT_EQ(copy.kind, FONT_KIND_CONTENT);
    EXPECT_EQ(copy.name.ToUtf8String(), "Stored Name");
    EXPECT_EQ(copy.category.ToUtf8String(), "Script");
    EXPECT_EQ(copy.filePath.GetPathUtf8(), container.string());

    std::filesystem::remove(container);
    FONT_INFO orphan;
    orphan.CopyFrom(content);
    // Copying from a vanished container keeps the kind and drops only the path, whereas setting
    // such a path directly, as below, also resets the kind to none.
    EXPECT_EQ(orphan.kind, FONT_KIND_CONTENT);
    EXPECT_TRUE(orphan.filePath.IsEmpty());
    int context = 0;
    EXPECT_EQ(orphan.GetFace(&context), nullptr);
    EXPECT_FALSE(orphan.SetContentFontPath(PathOf(container)));
    EXPECT_EQ(orphan.kind, FONT_KIND_NONE);
}

TEST_F(FontInfoTest, HandlesAndPreviewsAreFreedWithWhatTheyDescribe) {
    // Both services stand outside the inner block because the record's destructor still calls them
    // when that block ends.
    RecordingHandleService handles;
    RecordingPreviewService previews;
    int handle = 0;
    int context = 0;
    {
        FONT_INFO font;
        font.CreateByName(u"DejaVu Sans");
        font.EnsurePreview(&context, true);
        font.EnsurePreview(&context, false);  // already there
        ASSERT_EQ(previews.built.size(), 1u);
        EXPECT_EQ(previews.built[0].font, "DejaVu Sans");
        EXPECT_EQ(previews.built[0].context, &context);
        EXPECT_TRUE(previews.built[0].full);
        // Remembered here because the reset clears the field, and the freed pointer is compared
        // with it afterwards.
        FONT_GLYPH_SET* set = font.previewSet;
        font.ResetSource();
        EXPECT_EQ(font.previewSet, nullptr);
        ASSERT_EQ(previews.freed.size(), 1u);
        EXPECT_EQ(previews.freed[0], set);

        font.gdiFont = &handle;
        font.italic = 1;
        // The old handle describes the font without italics, so applying the style has to delete
        // it.
        font.ApplyStyleToLogFont();
        EXPECT_EQ(font.logFont.lfItalic, 1);
        EXPECT_EQ(handles.deleted.size(), 1u);
        font.gdiFont = &handle;
        // This new preview set and the handle set just before are left in place on purpose, for
        // the destructor to free.
        font.EnsurePreview(nullptr, false);
    }
    // Freeing the record deletes its handle and preview set.
    EXPECT_EQ(handles.deleted.size(), 2u);
    EXPECT_EQ(previews.freed.size(), 2u);
}

TEST_F(FontInfoTest, RecordsHoldTheFreeTypeLibrary) {
    // Counts are compared with this starting value, since other parts of the process may hold the
    // library too.
    const int before = platform::FreeTypeHoldCount();
    {
        FONT_INFO a;
        FONT_INFO b;
        EXPECT_EQ(platform::FreeTypeHoldCount(), before + 2);
        a.Init();  // again: no second hold
        EXPECT_EQ(platform::FreeTypeHoldCount(), before + 2);
        b.Free();
        EXPECT_EQ(platform::FreeTypeHoldCount(), before + 1);
    }
    // b gave up its hold in Free, so its destructor must not release a second one; otherwise the
    // count would end below where it started.
    EXPECT_EQ(platform::FreeTypeHoldCount(), before);
}

TEST_F(FontInfoTest, CharacterListsAreTheCodesTheFontMaps) {
    FONT_INFO font;
    font.CreateByName(u"DejaVu Sans");
    FONT_CHAR_LIST list;
    // Leftover codes show that the list is replaced and not appended to: three equal values would
    // break the strict order checked below.
    list.codes.assign(3, 7);
    const int count = BuildCharacterList(list, font);
    EXPECT_EQ(list.fontName.ToUtf8String(), "DejaVu Sans");
    ASSERT_EQ(count, static_cast<int>(list.codes.size()));
    EXPECT_GT(count, 3000);
    // Strict order rules out duplicates and is also what the binary searches below depend on.
    for (std::size_t i = 1; i < list.codes.size(); ++i) ASSERT_LT(list.codes[i - 1], list.codes[i]);
    EXPECT_TRUE(std::binary_search(list.codes.begin(), list.codes.end(), u'A'));
    EXPECT_TRUE(std::binary_search(list.codes.begin(), list.codes.end(), 0x0416));   // Cyrillic
    EXPECT_FALSE(std::binary_search(list.codes.begin(), list.codes.end(), 0x4E00));  // no CJK
}

}  // namespace
