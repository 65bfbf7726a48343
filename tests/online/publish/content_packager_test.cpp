/*
 * Packages small batches of generated SVG, PNG and font sources with CONTENT_PACKAGER::Run, then
 * opens what was written to check it. A test fills a PUBLISH_BATCH, sets the fields that matter,
 * calls Run on a target folder and looks at three results: the return value, the fields Run leaves
 * on the batch (resultCode, producedFiles, uploadArchive) and the files on disk. Single containers
 * are loaded back through ReadPackage, bundles through their own bundle readers, and archives are
 * listed with the external unzip tool. Run works next to the target too: the "_ex" folder under
 * the fixture's temporary directory holds bundle parts and the instruction page.
 */
#include "online/publish/content_packager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "library/container/digi_bundle.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_content_pattern.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_header.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_preview.h"
#include "online/publish/publish_batch.h"
#include "platform/text/utf.h"
#include "publish_test_support.h"
#include "support/installed_fonts.h"
#include "ui/progress/progress_reports.h"

namespace {

using publish_test::PathOf;

// Records the range and the steps a run reports.
class RecordingProgress : public CQZ_MivoPublishProgress {
public:
    // A second call overwrites the first, while Advance adds up, so the recorder ends with the
    // last range and the total of all steps.
    void SetRange(int minimum, int maximum) override {
        rangeMin = minimum;
        rangeMax = maximum;
    }
    void Advance(int delta) override { steps += delta; }
    // The range starts at -1 so that a run which reports no range cannot pass for one that
    // reported a minimum of 0.
    int rangeMin = -1, rangeMax = -1, steps = 0;
};

// Chooses the reader class from the PUBLISH_CONTENT_ kind; any kind not named here, such as a
// design, goes to the base class. A failed load gives null, so callers assert on the result before
// they look inside.
std::unique_ptr<CQZ_MivoDigiFile> ReadPackage(const std::filesystem::path& path, int kind) {
    std::unique_ptr<CQZ_MivoDigiFile> file;
    if (kind == PUBLISH_CONTENT_FONT) {
        file = std::make_unique<CQZ_MivoDigiFont>();
    } else if (kind == PUBLISH_CONTENT_PATTERN) {
        file = std::make_unique<CQZ_MivoDigiPattern>();
    } else if (kind == PUBLISH_CONTENT_MAT_TEMPLATE) {
        file = std::make_unique<CQZ_MivoDigiCanvas>();
    } else {
        file = std::make_unique<CQZ_MivoDigiFile>();
    }
    if (!file->LoadFromFile(PathOf(path), 4, nullptr)) return nullptr;
    return file;
}

// Keeps the order of the list, so comparing against it checks the order in which files were
// produced as well as their names.
std::vector<std::string> Names(const std::vector<CQZ_FilePath>& paths) {
    std::vector<std::string> names;
    for (const CQZ_FilePath& path : paths)
        names.push_back(platform::Utf16ToUtf8(path.GetFileName()));
    return names;
}

class ContentPackagerTest : public publish_test::PublishTest {
protected:
    // The title doubles as the name of the SVG source, so it must be usable as a file name. The
    // reference points at the item the batch handed out, and tests go on using it after adding
    // more designs. An empty category is allowed, for tests that need the item's check to fail.
    PUBLISH_ITEM& AddDesign(PUBLISH_BATCH& batch, const char* title, const char* category = "Hearts") {
        PUBLISH_ITEM* item = batch.AddFile(PathOf(WriteSvg(std::string(title) + ".svg")));
        EXPECT_NE(item, nullptr);
        item->title = CQZ_String::FromUtf8(title);
        item->category = CQZ_String::FromUtf8(category);
        return *item;
    }
};

TEST_F(ContentPackagerTest, OnlySelectedItemsAreWrittenWhileEveryItemIsCounted) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& first = AddDesign(batch, "One");
    first.keyword1 = CQZ_String::FromUtf8("love");
    // The second keyword stays empty on purpose of the count below: first and third filled must
    // read back as a list of two.
    first.keyword3 = CQZ_String::FromUtf8("red");
    first.description = CQZ_String::FromUtf8("A heart");
    // Cleared after adding, so this item takes part in the progress count but must leave no file.
    AddDesign(batch, "Two").selected = 0;
    AddDesign(batch, "Three");
    batch.SetArtist(CQZ_String::FromUtf8("Me"));
    const auto target = Folder("library");
    RecordingProgress progress;
    ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), 0x30, nullptr, &progress));
    EXPECT_EQ(batch.resultCode, 0);
    EXPECT_EQ(Names(batch.producedFiles), (std::vector<std::string>{"One.mivo", "Three.mivo"}));
    EXPECT_FALSE(std::filesystem::exists(target / "Two.mivo"));
    EXPECT_EQ(progress.rangeMin, 0);
    EXPECT_EQ(progress.rangeMax, 3);
    // Three items give a range of 0 to 3 and three steps although two files are written; the
    // skipped item advances the bar as well.
    EXPECT_EQ(progress.steps, 3);

    auto read = ReadPackage(target / "One.mivo", PUBLISH_CONTENT_DESIGN);
    ASSERT_NE(read, nullptr);
    const CQZ_MivoDigiFile_TagHeader* header = read->HeaderTag();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title.ToUtf8String(), "One");
    EXPECT_EQ(header->artist.ToUtf8String(), "Me");
    EXPECT_EQ(header->category.ToUtf8String(), "Hearts");
    EXPECT_EQ(header->description.ToUtf8String(), "A heart");
    // Empty keywords are dropped rather than stored as blanks, so "red" moves from the third field
    // to index 1.
    ASSERT_EQ(header->keywords.size(), 2u);
    EXPECT_EQ(header->keywords[1].ToUtf8String(), "red");
    EXPECT_EQ(read->contentType, DIGI_CONTENT_CUT);
    // The batch is not in collection mode here; the collection test below expects 1 in the same
    // field.
    EXPECT_EQ(read->collection, 0);
    ASSERT_NE(read->GetContentsTag(), nullptr);
    EXPECT_EQ(read->GetContentsTag()->name.ToUtf8String(), "One");
    ASSERT_NE(read->PreviewTag(), nullptr);
    ASSERT_EQ(read->PreviewTag()->items.size(), 1u);
    EXPECT_EQ(read->PreviewTag()->items[0]->flags & 1u, 1u);
}

// Items are checked as their turn comes, not all beforehand. "One" is therefore already written
// when "Two" fails for want of a category, and it stays on disk and in producedFiles, while
// "Three" is not reached.
TEST_F(ContentPackagerTest, AnItemThatFailsItsCheckStopsTheRun) {
    PUBLISH_BATCH batch;
    AddDesign(batch, "One");
    AddDesign(batch, "Two", "");
    AddDesign(batch, "Three");
    const auto target = Folder("library");
    EXPECT_FALSE(CONTENT_PACKAGER::Run(batch, PathOf(target), 0x30, nullptr, nullptr));
    EXPECT_EQ(batch.resultCode, PUBLISH_NO_CATEGORY);
    EXPECT_EQ(Names(batch.producedFiles), std::vector<std::string>{"One.mivo"});
    EXPECT_TRUE(std::filesystem::exists(target / "One.mivo"));
    EXPECT_FALSE(std::filesystem::exists(target / "Three.mivo"));
}

// Runs one item per case and checks how its kind decides the file extension, the stored content
// type and which content tag the container carries. No title is set, so the output name comes from
// the source file: Sample.ttf becomes Sample.mivofont.
TEST_F(ContentPackagerTest, NamesAndContentTypesFollowTheContentKind) {
    const auto font = temp_ / "Sample.ttf";
    std::filesystem::copy_file(testing_support::kDejaVuSans, font);
    struct Case {
        std::filesystem::path source;
        int contentKind;  // -1: as loaded
        // PACKAGE_TEST_NAMES puts "test_" before the name. A font keeps its extension with it, but
        // a mat template changes from .mivomat to plain .mivo, while its content type stays the
        // same.
        std::uint32_t flags;
        const char* name;
        // Selects the reader, which need not match the item's kind: both monogram kinds are read
        // as a plain design.
        int readAs;
        std::uint8_t contentType;
    };
    const Case cases[] = {
        {font, -1, 0, "Sample.mivofont", PUBLISH_CONTENT_FONT, DIGI_CONTENT_FONT},
        {font, -1, PACKAGE_TEST_NAMES, "test_Sample.mivofont", PUBLISH_CONTENT_FONT, DIGI_CONTENT_FONT},
        {WritePng("Tiles.png", 16, 16), -1, 0, "Tiles.mivopat", PUBLISH_CONTENT_PATTERN,
         DIGI_CONTENT_PATTERN},
        {WriteSvg("Frame.svg"), PUBLISH_CONTENT_MONOGRAM_FRAME, 0, "Frame.mivomgf",
         PUBLISH_CONTENT_DESIGN, DIGI_CONTENT_MONOGRAM_FRAME},
        {WriteSvg("Letters.svg"), PUBLISH_CONTENT_MONOGRAM_TEXT, 0, "Letters.mivomgt",
         PUBLISH_CONTENT_DESIGN, DIGI_CONTENT_MONOGRAM_TEXT},
        {WriteSvg("Mat.svg"), PUBLISH_CONTENT_MAT_TEMPLATE, 0, "Mat.mivomat",
         PUBLISH_CONTENT_MAT_TEMPLATE, DIGI_CONTENT_MAT_TEMPLATE},
        {WriteSvg("Mat.svg"), PUBLISH_CONTENT_MAT_TEMPLATE, PACKAGE_TEST_NAMES, "test_Mat.mivo",
         PUBLISH_CONTENT_MAT_TEMPLATE, DIGI_CONTENT_MAT_TEMPLATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PUBLISH_BATCH batch;
        PUBLISH_ITEM* item = batch.AddFile(PathOf(c.source));
        ASSERT_NE(item, nullptr);
        // With -1 the kind that AddFile derived from the source stays, which is how the font and
        // PNG rows show that detection works.
        if (c.contentKind >= 0) item->contentKind = c.contentKind;
        // Without a category the item would fail its check and the run would write nothing.
        item->category = CQZ_String::FromUtf8("Misc");
        // Extra pieces count only for designs.
        item->AddExtraGroup(CQZ_String::FromUtf8("Pieces"))->AddPiece(PathOf(WriteSvg("piece.svg")));
        // A folder per case keeps the outputs apart.
        const auto target = Folder(std::string("out_") + c.name);
        ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), c.flags, nullptr, nullptr));
        EXPECT_EQ(Names(batch.producedFiles), std::vector<std::string>{c.name});
        auto read = ReadPackage(target / c.name, c.readAs);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->contentType, c.contentType);
        const bool picture = c.readAs == PUBLISH_CONTENT_PATTERN;
        const bool font = c.readAs == PUBLISH_CONTENT_FONT;
        // These three checks together say that a container holds exactly one sort of content: a
        // pattern tag, a font tag or the general contents tag.
        EXPECT_EQ(read->GetContentPatternTag() != nullptr, picture);
        EXPECT_EQ(read->GetContentFontTag() != nullptr, font);
        EXPECT_EQ(read->GetContentsTag() != nullptr, !picture && !font);
        // The one extra group added above must appear as one tag for designs, monograms and mat
        // templates, and must be left out for patterns and fonts.
        EXPECT_EQ(read->ExtraContentsTags().size(), picture || font ? 0u : 1u);
    }
}

// The title becomes the file name, so separators and control characters in it are replaced by
// underscores: "../evil" turns into ".._evil.mivo" inside the target. "." and ".." contain nothing
// to replace and are refused.
TEST_F(ContentPackagerTest, TitlesCannotNameAPathOutsideTheTarget) {
    struct Case {
        const char* title;
        bool written;
        const char* name;
    };
    const Case cases[] = {
        {"../evil", true, ".._evil.mivo"},
        {"a/b\\c", true, "a_b_c.mivo"},
        {"tab\there", true, "tab_here.mivo"},
        {"..", false, ""},
        {".", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        PUBLISH_BATCH batch;
        PUBLISH_ITEM& item = AddDesign(batch, "x");
        // Set after adding, because AddDesign also uses its title to name the source file, which
        // these titles could not do.
        item.title = CQZ_String::FromUtf8(c.title);
        // The target lies one level down so that a file that climbed out by one step would land in
        // "titles", where the count at the end would find it.
        const auto target = Folder("titles/inner");
        EXPECT_EQ(CONTENT_PACKAGER::Run(batch, PathOf(target), 0, nullptr, nullptr), c.written);
        if (c.written) {
            EXPECT_EQ(Names(batch.producedFiles), std::vector<std::string>{c.name});
            EXPECT_TRUE(std::filesystem::exists(target / c.name));
        } else {
            // A refused title is reported as a write failure, not as one of the item check's
            // codes.
            EXPECT_EQ(batch.resultCode, PUBLISH_WRITE_FAILED);
            EXPECT_TRUE(batch.producedFiles.empty());
        }
    }
    // Nothing landed beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_ / "titles"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ContentPackagerTest, ATargetThatCannotBeWrittenFailsAndListsNothing) {
    PUBLISH_BATCH batch;
    AddDesign(batch, "One");
    AddDesign(batch, "Two");
    // The parent is a regular file, so no folder can be created below it whatever rights the user
    // has. A read-only folder would not stop root.
    const auto blocked = temp_.write("plain.txt", "a file, not a folder") / "library";
    EXPECT_FALSE(CONTENT_PACKAGER::Run(batch, PathOf(blocked), 0x30, nullptr, nullptr));
    EXPECT_EQ(batch.resultCode, PUBLISH_WRITE_FAILED);
    EXPECT_TRUE(batch.producedFiles.empty());
}

TEST_F(ContentPackagerTest, ABundleAndItsUploadArchive) {
    PUBLISH_BATCH batch;
    AddDesign(batch, "One");
    AddDesign(batch, "Two").selected = 0;
    AddDesign(batch, "Three");
    const auto target = Folder("upload");
    RecordingProgress progress;
    ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), PACKAGE_BUNDLE | PACKAGE_UPLOAD_ARCHIVE,
                                      nullptr, &progress));
    // Progress still counts three items although the bundle holds two parts.
    EXPECT_EQ(progress.steps, 3);
    CQZ_MivoDigiBundle bundle;
    ASSERT_TRUE(bundle.Read(PathOf(target / "item_bundle.mivo"), 4, nullptr));
    ASSERT_EQ(bundle.parts.size(), 2u);
    std::vector<std::string> titles;
    for (const auto& part : bundle.parts) {
        // Takes over the raw container and deletes it at the end of the pass, so the title is
        // copied out before then.
        std::unique_ptr<CQZ_MivoDigiFile> owned(part->container);
        titles.push_back(owned->HeaderTag()->title.ToUtf8String());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"One", "Three"}));
    // The temporary parts are gone.
    EXPECT_FALSE(std::filesystem::exists(temp_ / "_ex" / "_exdigi_0.mivo"));

    const std::string archive = platform::Utf16ToUtf8(batch.uploadArchive.GetFileName());
    // The match covers the whole name: digits, "_Upload_", then a number from 10000 to 99999.
    // "7_Upload_48213.zip" passes and "7_Upload_04821.zip" does not.
    EXPECT_TRUE(std::regex_match(archive, std::regex("[0-9]+_Upload_[1-9][0-9]{4}\\.zip")))
        << archive;
    const auto listing = testing_support::runCommand(
        "unzip -Z1 " + testing_support::shellQuote((target / archive).string()));
    EXPECT_EQ(listing.exitCode, 0);
    // The listing has one entry name per line, so this exact text proves that the bundle is the
    // sole entry and carries no folder prefix.
    EXPECT_EQ(listing.output, "item_bundle.mivo\n");
}

TEST_F(ContentPackagerTest, ACollectionBundleLeadsWithItsCurrentItem) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& cover = AddDesign(batch, "Board");
    PUBLISH_ITEM& left = AddDesign(batch, "Left");
    PUBLISH_ITEM& right = AddDesign(batch, "Right");
    for (PUBLISH_ITEM* item : {&cover, &left, &right}) item->contentKind = PUBLISH_CONTENT_MAT_TEMPLATE;
    cover.itemMode = 0;
    batch.mode = 1;
    batch.bundle = 1;
    // The bundle takes its file name from this item and puts it first, whatever the list says.
    batch.currentItem = &cover;
    struct Case {
        const char* name;
        std::vector<PUBLISH_ITEM*> list;
        std::vector<std::string> titles;
        // Expected lowest bit of the bundle's flags: 0 when the list contains the current item, 1
        // when that item was added from outside the list.
        std::uint32_t firstPartFlag;
    };
    // In the first case the list order is Left, Board, yet Board comes out first and is not
    // repeated. Right is in the batch but not in that list, so it is left out.
    const Case cases[] = {
        {"list holding the current item", {&left, &cover}, {"Board", "Left"}, 0},
        {"list without it", {&right}, {"Board", "Right"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases produce Board.mivomat, so they need separate folders.
        const auto target = Folder(std::string("bundles/") + c.name);
        ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), PACKAGE_WRITER_MODE_2, &c.list,
                                          nullptr));
        EXPECT_EQ(Names(batch.producedFiles), std::vector<std::string>{"Board.mivomat"});
        CQZ_MivoDigiBundleCanvas bundle;
        ASSERT_TRUE(bundle.Read(PathOf(target / "Board.mivomat"), 4, nullptr));
        EXPECT_EQ(bundle.flags & 1u, c.firstPartFlag);
        std::vector<std::string> titles;
        for (const auto& part : bundle.parts) {
            std::unique_ptr<CQZ_MivoDigiFile> owned(part->container);
            titles.push_back(owned->HeaderTag()->title.ToUtf8String());
            EXPECT_EQ(owned->contentType, DIGI_CONTENT_MAT_TEMPLATE);
            EXPECT_EQ(owned->PreviewTag(), nullptr);  // writer mode 2 leaves previews out
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST_F(ContentPackagerTest, ACollectionGoesIntoAFolderOfItsTitle) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& cover = AddDesign(batch, "Garden");
    AddDesign(batch, "Rose");
    AddDesign(batch, "Tulip").selected = 0;  // a collection writes every item
    cover.itemMode = 0;
    batch.mode = 1;
    batch.currentItem = &cover;
    const auto target = Folder("collections");
    ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), PACKAGE_UPLOAD_ARCHIVE, nullptr, nullptr));
    for (const char* name : {"Garden.mivo", "Rose.mivo", "Tulip.mivo"})
        EXPECT_TRUE(std::filesystem::exists(target / "Garden" / name)) << name;
    auto read = ReadPackage(target / "Garden" / "Garden.mivo", PUBLISH_CONTENT_DESIGN);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->collection, 1);
    // Sorted because the order of entries in the archive is not part of what is checked.
    const auto listing = testing_support::runCommand(
        "unzip -Z1 " + testing_support::shellQuote(batch.uploadArchive.GetPathUtf8()) + " | sort");
    EXPECT_EQ(listing.output, "Garden.mivo\nRose.mivo\nTulip.mivo\n");

    // Without a current item a collection is not written.
    batch.currentItem = nullptr;
    // The batch is still in collection mode, so the missing current item alone makes this run
    // fail.
    EXPECT_FALSE(CONTENT_PACKAGER::Run(batch, PathOf(target), 0, nullptr, nullptr));
}

TEST_F(ContentPackagerTest, InstructionTextIsWrittenAsPlainText) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& item = AddDesign(batch, "One");
    item.instructionMode = 1;
    item.instructionText = CQZ_String::FromUtf8("Cut <b>twice</b> & fold");
    const auto target = Folder("library");
    ASSERT_TRUE(CONTENT_PACKAGER::Run(batch, PathOf(target), 0, nullptr, nullptr));
    // The page is still in the work folder after the run. Markup characters are escaped, so "<b>"
    // arrives as "&lt;b&gt;" and shows as typed instead of turning bold.
    EXPECT_EQ(testing_support::readFile(temp_ / "_ex" / "index.html"),
              "<html><body>\nCut &lt;b&gt;twice&lt;/b&gt; &amp; fold</body></html>");
    auto read = ReadPackage(target / "One.mivo", PUBLISH_CONTENT_DESIGN);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetInstructionsTag(), nullptr);
    EXPECT_EQ(read->GetInstructionsTag()->fileCount, 1u);

    // Other modes write nothing.
    item.instructionMode = 0;
    // Calls the writer directly, since its return value tells whether there was anything to write.
    EXPECT_FALSE(item.WriteInstructions(PathOf(target)));
}

}  // namespace
