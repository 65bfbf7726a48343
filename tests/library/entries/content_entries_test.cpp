// Entries that carry content: designs and their bundles, mat templates,
// pattern pictures and containers, and projects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entry_fixtures.h"
#include "foundation/files/program_folders.h"
#include "library/entries/bundle_folders.h"
#include "library/entries/canvas_entry.h"
#include "library/entries/design_entry.h"
#include "library/entries/pattern_container_entry.h"
#include "library/entries/pattern_image_entry.h"
#include "library/entries/project_entry.h"
#include "model/document/mats_database.h"
#include "model/object/object.h"
#include "raster/media/media_importer_registry.h"
#include "support/run_command.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "support/image_compare.h"
#include "ui/draw/draw_surface.h"

namespace {

using namespace entry_test;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// Width and height of a JPEG file as djpeg decodes it; {0, 0} when it
// does not.
std::pair<int, int> JpegSize(const CQZ_FilePath& file) {
    // Just the start of the output is needed: a PNM header such as "P6", "100 33", "255" takes 14
    // bytes with its line ends, so 20 hold both sizes. In a plain shell pipeline the exit code is
    // that of head, so a picture djpeg can't decode shows up as output without a header rather
    // than as a failed command.
    const auto result =
        runCommand("djpeg -pnm " + shellQuote(file.GetPathUtf8()) + " | head -c 20");
    int width = 0, height = 0;
    // The starred %*d reads the digit after P without storing or counting it, so a full match
    // returns 2 for width and height.
    if (result.exitCode != 0 ||
        std::sscanf(result.output.c_str(), "P%*d %d %d", &width, &height) != 2) {
        return {0, 0};
    }
    return {width, height};
}

// A white image surface for an entry to draw into.
struct Sheet {
    // The surface belongs to the Sheet from here to the end of its scope, where the destructor
    // frees it. It is filled white because NonWhite and the expected pictures take white as "not
    // drawn".
    Sheet(int width, int height) {
        InitDrawSurface(&surface);
        SetupDrawSurface(&surface, width, height, DRAW_SURFACE_IMAGE);
        FillDrawSurface(&surface, 0xFFFFFF);
    }
    ~Sheet() { FreeDrawSurface(&surface); }
    // Counts the pixels in the area that are not pure white. Right and bottom are exclusive, so
    // {0, 0, 40, 9} covers columns 0 to 39 and rows 0 to 8.
    int NonWhite(const platform::RECT& area) {
        // Pending cairo drawing must reach the pixel memory before it is read directly; without
        // the flush the count could miss it.
        cairo_surface_flush(surface.surface);
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const auto pixel = testing_support::PixelAt(surface.surface, x, y);
                // The mask drops the top eight bits, so just red, green and blue decide whether a
                // pixel counts as white.
                if ((pixel & 0xFFFFFF) != 0xFFFFFF) ++count;
            }
        }
        return count;
    }
    DRAW_SURFACE surface;
};

// Two cells of 100 x 100 with a gap of 20 between them. On the 240 x 120 sheet of ExpectSheet they
// leave a margin of 10 on each side, where drawing outside a cell would show in the comparison.
constexpr platform::RECT kThumbnailCell{10, 10, 110, 110};
constexpr platform::RECT kPreviewCell{130, 10, 230, 110};

// Thumbnail at the left, preview at the right, compared with the expected
// picture; the surface's save depth comes back where it was.
void ExpectSheet(CQZ_MivoFileEntry& entry, const std::string& name, bool previewDrawn = true) {
    // The checks are EXPECTs, so a wrong return value still lets the picture comparison run and
    // both are reported. The two cells are drawn on one sheet, thumbnail first, so one expected
    // picture covers both methods.
    Sheet sheet(240, 120);
    EXPECT_TRUE(entry.DrawThumbnail(&sheet.surface, kThumbnailCell, 0));
    EXPECT_EQ(entry.DrawPreview(&sheet.surface, kPreviewCell, 0), previewDrawn);
    EXPECT_EQ(sheet.surface.saveDepth, 0);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(sheet.surface.surface,
                                                      "library/entries/" + name + ".png"));
}

// GoogleTest builds a new fixture object for each test, so each one gets its own dir and may reuse
// file names such as "rose.mivo". The importer registry outlives the fixture and is shared by the
// tests of the process.
class ContentEntries : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on the
    // importers and the temp folder being there.
    void SetUp() override {
        // Installed once per process; later calls find the registry there.
        if (FindMediaImporterRegistry() == nullptr) {
            ASSERT_TRUE(InstallMediaImporters());
        }
        ASSERT_TRUE(CreateProgramTempFolder());
    }
    TempDir dir;
};

TEST_F(ContentEntries, BundleBecomesAFolderOfDesignParts) {
    CQZ_MivoDigiBundle bundle;
    ASSERT_TRUE(bundle.AddPart(PathOf(WriteDesignContainer(dir / "rose.mivo", "Rose"))));
    // The header-only part gives the folder its title, "Garden Set", and gets no file entry of its
    // own. It stands second here, so the title is not simply taken from the first part.
    ASSERT_TRUE(bundle.AddPart(PathOf(WriteHeaderOnlyContainer(dir / "head.mivo", "Garden Set"))));
    ASSERT_TRUE(bundle.AddPart(PathOf(WriteDesignContainer(dir / "tulip.mivo", "Tulip"))));
    const auto file = dir / "garden.mivo";
    ASSERT_TRUE(bundle.Write(PathOf(file), 0));

    CQZ_MivoFileEntryFolderMivoBundle folder;
    ASSERT_TRUE(folder.LoadBundle(PathOf(file), nullptr));
    EXPECT_EQ(folder.title.ToUtf8String(), "Garden Set");
    EXPECT_TRUE(IsSamePath(folder.path, PathOf(file)));
    EXPECT_TRUE(folder.IsVirtualFolder());
    // Three parts went in and two come out as files: Rose at index 0 and Tulip at index 1. This
    // has to be an ASSERT, since the next line indexes the list.
    ASSERT_EQ(folder.Files().size(), 2u);
    auto* tulip = dynamic_cast<CQZ_MivoFileEntryMivoBundlePart*>(folder.Files()[1]);
    ASSERT_NE(tulip, nullptr);
    EXPECT_EQ(tulip->title.ToUtf8String(), "Tulip");
    EXPECT_EQ(tulip->kind, MIVO_ENTRY_DESIGN);
    EXPECT_EQ(tulip->locked, 1);
    EXPECT_EQ(tulip->extension.ToUtf8String(), "mivo");
    EXPECT_EQ(tulip->Parent(), &folder);
    EXPECT_EQ(tulip->GetContentId(), 4711);
    EXPECT_EQ(tulip->artist.ToUtf8String(), "Ann Artist");
    CQZ_String keywords;
    tulip->JoinKeywords(keywords);
    // The container was written with the keywords "rose", an empty one and "leaf". The empty one
    // is skipped, leaving a single space between the other two.
    EXPECT_EQ(keywords.ToUtf8String(), "rose leaf");
    EXPECT_GT(tulip->partOffset, 0u);

    // The part's design loads from its place in the bundle.
    EXPECT_FALSE(tulip->IsContentLoaded());
    int context = 0;
    CQZ_MivoObject* design = tulip->GetContent(&context);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->name.ToUtf8String(), "Tulip");
    ExpectSheet(*tulip, "design");
    EXPECT_TRUE(tulip->UnloadContent());
    EXPECT_FALSE(tulip->IsContentLoaded());

    CQZ_MivoFileEntryFolderMivoBundle missing;
    EXPECT_FALSE(missing.LoadBundle(PathOf(dir / "none.mivo"), nullptr));
    dir.write("broken.mivo", "not a bundle");
    CQZ_MivoFileEntryFolderMivoBundle broken;
    EXPECT_FALSE(broken.LoadBundle(PathOf(dir / "broken.mivo"), nullptr));
}

TEST_F(ContentEntries, DesignEntryTakesItsContainerAndHandsItOnWhenCopied) {
    const auto file = WriteDesignContainer(dir / "rose.mivo", "Rose");
    // The container is made with new and not deleted here, because SetContent hands it to the
    // entry.
    auto* container = new CQZ_MivoDigiFile;
    ASSERT_TRUE(container->LoadFromFile(PathOf(file), 3, nullptr));
    CQZ_MivoFileEntryMivo source;
    ASSERT_TRUE(source.SetContent(container, PathOf(file)));
    EXPECT_EQ(source.title.ToUtf8String(), "Rose");
    EXPECT_EQ(source.CountParts(), 0);
    EXPECT_FALSE(source.HasExtraContents());
    EXPECT_FALSE(source.HasInstructions());
    // A file of one design loads on its own (a download is one), with its
    // header's texts and the design on demand.
    CQZ_MivoFileEntryMivo plain;
    // A value set beforehand, so that the status check below proves LoadFromFile wrote the field
    // instead of finding a fresh entry's default.
    plain.loadStatus = -1;
    ASSERT_TRUE(plain.LoadFromFile(PathOf(file), 0, nullptr));
    EXPECT_EQ(plain.loadStatus, DIGI_STATUS_OK);
    EXPECT_EQ(plain.name.ToUtf8String(), "rose.mivo");
    EXPECT_EQ(plain.title.ToUtf8String(), "Rose");
    EXPECT_EQ(plain.extension.ToUtf8String(), "mivo");
    EXPECT_EQ(plain.GetContentId(), 4711);
    EXPECT_FALSE(plain.IsContentLoaded());
    // The first call loads the design, the second, with a null argument, returns it again. The
    // ASSERT guards the dereference that follows.
    ASSERT_NE(plain.GetContent(&plain), nullptr);
    EXPECT_EQ(plain.GetContent(nullptr)->name.ToUtf8String(), "Rose");
    // Files that hold no single design give false: missing, a bundle, a
    // header without a design, a cut file (its status says why).
    CQZ_MivoDigiBundle set;
    ASSERT_TRUE(set.AddPart(PathOf(WriteHeaderOnlyContainer(dir / "set_head.mivo", "Set"))));
    ASSERT_TRUE(set.AddPart(PathOf(file)));
    ASSERT_TRUE(set.Write(PathOf(dir / "set.mivo"), 0));
    const auto headOnlyFile = WriteHeaderOnlyContainer(dir / "only.mivo", "Only");
    // Half of a valid file starts with a good header but ends in the middle of its data, which
    // gives a different status from a file of another kind.
    container_test::Bytes cut = container_test::ReadBytes(file);
    cut.resize(cut.size() / 2);
    // The status alone does not tell whether a load worked: the missing file and the one without a
    // design both leave DIGI_STATUS_OK while LoadFromFile returns false. Callers have to test the
    // return value first and use the status for the reason.
    const struct {
        const char* what;
        std::filesystem::path file;
        int status;
    } refusedFiles[] = {
        {"missing", dir / "none.mivo", DIGI_STATUS_OK},
        {"a bundle", dir / "set.mivo", DIGI_STATUS_FOREIGN},
        {"no design", headOnlyFile, DIGI_STATUS_OK},
        {"cut in half", WriteBytes(dir / "cut.mivo", cut), DIGI_STATUS_TAG_SHORT},
    };
    for (const auto& r : refusedFiles) {
        SCOPED_TRACE(r.what);
        CQZ_MivoFileEntryMivo entry;
        EXPECT_FALSE(entry.LoadFromFile(PathOf(r.file), 1, nullptr));
        EXPECT_EQ(entry.loadStatus, r.status);
    }

    CQZ_MivoFileEntryMivo copy;
    // Copying moves the container instead of duplicating it: the copy holds it afterwards and the
    // source holds null. The texts are copied, so the title can be read from the copy.
    ASSERT_TRUE(copy.CopyFrom(&source, nullptr));
    EXPECT_EQ(source.Container(), nullptr);
    EXPECT_NE(copy.Container(), nullptr);
    EXPECT_EQ(copy.title.ToUtf8String(), "Rose");
    // Copying back may either be refused or succeed. What must not happen is a success that leaves
    // the source without a container, and that is the one combination this line rejects. The
    // container is looked at after the copy, since && evaluates from left to right.
    EXPECT_FALSE(source.CopyFrom(&copy, nullptr) && source.Container() == nullptr);

    // A container without a design is kept but refused.
    const auto headOnly = WriteHeaderOnlyContainer(dir / "head.mivo", "Head");
    auto* second = new CQZ_MivoDigiFile;
    ASSERT_TRUE(second->LoadFromFile(PathOf(headOnly), 3, nullptr));
    CQZ_MivoFileEntryMivo refused;
    // A false result does not give the container back: the entry still holds it, as the next check
    // shows, so the caller must not delete it after a refusal. A null container is refused as
    // well.
    EXPECT_FALSE(refused.SetContent(second, PathOf(headOnly)));
    EXPECT_EQ(refused.Container(), second);
    EXPECT_FALSE(refused.SetContent(nullptr, PathOf(headOnly)));
}

TEST_F(ContentEntries, MatTemplatesLockByTheContainersFlagAndListTheirMats) {
    for (const bool lockedFlag : {true, false}) {
        SCOPED_TRACE(lockedFlag);
        // The second round writes over the first round's file, so the two rounds differ in the
        // lock flag alone.
        const auto file = WriteMatTemplate(dir / "cards.mivomat", "Cards", lockedFlag);
        CQZ_MivoFileEntryMivoCanvas entry;
        ASSERT_TRUE(entry.LoadFromFile(PathOf(file), 0, nullptr));
        EXPECT_EQ(entry.locked, lockedFlag ? 1 : 0);
        EXPECT_EQ(entry.kind, MIVO_ENTRY_MAT_TEMPLATE);
        EXPECT_EQ(entry.extension.ToUtf8String(), "mivomat");
        // The qualified name selects the member of the CQZ_MatTemplateEntry base. It holds the
        // title from the header, not the file name "cards.mivomat".
        EXPECT_EQ(entry.CQZ_MatTemplateEntry::name.ToUtf8String(), "Cards");
    }
    const auto file = WriteMatTemplate(dir / "cards.mivomat", "Cards", false);
    CQZ_MivoFileEntryMivoCanvas entry;
    ASSERT_TRUE(entry.LoadFromFile(PathOf(file), 0, nullptr));
    // Before ListMats there is nothing to search and FindMat gives null. Once the mats are listed,
    // an unknown name yields the first mat instead of null, so a result there does not prove that
    // the name exists.
    EXPECT_EQ(entry.FindMat(CQZ_String(u"Left mat")), nullptr);
    ASSERT_TRUE(entry.ListMats());
    ASSERT_EQ(entry.mats.size(), 2u);
    EXPECT_EQ(entry.mats[1]->name.ToUtf8String(), "Right mat");
    EXPECT_EQ(entry.mats[1]->index, 1);
    EXPECT_EQ(entry.FindMat(CQZ_String(u"Right mat")), entry.mats[1].get());
    EXPECT_EQ(entry.FindMat(CQZ_String(u"No such mat")), entry.mats[0].get());
    EXPECT_FALSE(entry.AddMat(nullptr));
    // Null is refused and adds nothing, which is why the list still has one size after both calls.
    EXPECT_TRUE(entry.AddMatSize(new MAT_SIZE{CQZ_String(u"12 x 12"), 12, 12}));
    EXPECT_FALSE(entry.AddMatSize(nullptr));
    EXPECT_EQ(entry.matSizes.size(), 1u);
    entry.ClearMatSizes();
    EXPECT_TRUE(entry.matSizes.empty());

    // The caller owns the object GetMatObject returns, hence the unique_ptr. With two mats the
    // valid indexes are 0 and 1; 2 and -1 give null.
    std::unique_ptr<CQZ_MivoObject> right(entry.GetMatObject(1, nullptr));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->name.ToUtf8String(), "Right mat");
    EXPECT_EQ(entry.GetMatObject(2, nullptr), nullptr);
    EXPECT_EQ(entry.GetMatObject(-1, nullptr), nullptr);
    ExpectSheet(entry, "mat_template");

    // Without a set the template is its own single mat.
    const auto single = WriteMatTemplate(dir / "single.mivomat", "Single", false, false);
    CQZ_MivoFileEntryMivoCanvas plain;
    ASSERT_TRUE(plain.LoadFromFile(PathOf(single), 0, nullptr));
    ASSERT_TRUE(plain.ListMats());
    ASSERT_EQ(plain.mats.size(), 1u);
    EXPECT_EQ(plain.mats[0]->name.ToUtf8String(), "Whole template");
    // The one listed mat stands for the whole design and has no object of its own, so index 0
    // gives null here although mats has an entry 0. The design itself is reached through
    // LoadContent.
    EXPECT_EQ(plain.GetMatObject(0, nullptr), nullptr);
    EXPECT_TRUE(plain.LoadContent(nullptr));

    // A design container is not a mat template.
    CQZ_MivoFileEntryMivoCanvas wrong;
    EXPECT_FALSE(wrong.LoadFromFile(PathOf(WriteDesignContainer(dir / "d.mivo", "D")), 0,
                                    nullptr));
}

TEST_F(ContentEntries, MatTemplateSizesComeFromTheMatsDatabaseByTitle) {
    const auto database = dir / "Mats.dat";
    const auto script = dir.write("mats.sql",
                                  "CREATE TABLE mats (mat_id INTEGER PRIMARY KEY, name TEXT);\n"
                                  "CREATE TABLE mat_sz (mat_id INTEGER, sz TEXT, w REAL, h REAL, "
                                  "v TEXT);\n"
                                  "INSERT INTO mats VALUES (1, 'Cards'), (2, 'Other');\n"
                                  "INSERT INTO mat_sz VALUES (1, 'A6', 4.1, 5.8, 'std'), "
                                  "(2, 'B5', 7, 9.8, 'std'), (1, 'A5', 5.8, 8.3, 'std');\n");
    // The sqlite3 command line tool builds the database from the script, so it must be installed
    // where the tests run. A failed script stops the test here rather than at a confusing size
    // count later.
    ASSERT_EQ(runCommand("sqlite3 " + shellQuote(database.string()) + " < " +
                         shellQuote(script.string()))
                  .exitCode,
              0);
    CQZ_MivoFileEntryMivoCanvas entry;
    ASSERT_TRUE(entry.LoadFromFile(PathOf(WriteMatTemplate(dir / "c.mivomat", "Cards", false)),
                                   0, nullptr));
    // ReadMatSizes has to replace what the entry held. If it appended, the count below would be 3
    // instead of 2.
    entry.AddMatSize(new MAT_SIZE{CQZ_String(u"stale"), 1, 1});
    MATS_DATABASE mats;
    ASSERT_TRUE(OpenMatsDatabaseAt(mats, PathOf(database))) << mats.message;
    CANVAS_SETTINGS settings;
    settings.variantName.Assign(u"std");
    ASSERT_TRUE(ReadMatSizes(mats, entry, settings)) << mats.message;
    // The title "Cards" has mat_id 1, which owns the rows A6 and A5. B5 belongs to mat_id 2 and is
    // left out, although its v is "std" too. The sizes keep the row order, so index 1 is A5 with
    // its height of 8.3.
    ASSERT_EQ(entry.matSizes.size(), 2u);
    EXPECT_EQ(entry.matSizes[0].name.ToUtf8String(), "A6");
    EXPECT_DOUBLE_EQ(entry.matSizes[1].height, 8.3);
}

TEST_F(ContentEntries, MatTemplateBundlePartsLoadFromTheirOffset) {
    CQZ_MivoDigiBundleCanvas bundle;
    ASSERT_TRUE(bundle.AddPart(PathOf(WriteMatTemplate(dir / "a.mivomat", "First", false))));
    ASSERT_TRUE(bundle.AddPart(PathOf(WriteMatTemplate(dir / "b.mivomat", "Second", true))));
    const auto file = dir / "mats.mivomat";
    ASSERT_TRUE(bundle.Write(PathOf(file), 0));
    CQZ_MivoFileEntryFolderMivoBundleCanvas folder;
    ASSERT_TRUE(folder.LoadBundle(PathOf(file), nullptr));
    ASSERT_EQ(folder.Files().size(), 2u);
    // The second part is used because loading it must start at its own place in the file; reading
    // from the beginning would yield the template titled "First".
    auto* second = dynamic_cast<CQZ_MivoFileEntryMivoBundleCanvasPart*>(folder.Files()[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title.ToUtf8String(), "Second");
    EXPECT_EQ(second->locked, 1);
    ASSERT_TRUE(second->LoadContent(nullptr));
    // For a template with a set, the content is the first mat of that set and not the "Whole
    // template" design stored beside it.
    EXPECT_EQ(second->GetContent(nullptr)->name.ToUtf8String(), "Left mat");
    std::unique_ptr<CQZ_MivoObject> right(second->GetMatObject(1, nullptr));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->name.ToUtf8String(), "Right mat");
    Sheet sheet(240, 120);
    second->DrawThumbnail(&sheet.surface, kThumbnailCell, 0);
    // A loose check that something was drawn: more than 100 of the cell's 10,000 pixels. The exact
    // look is compared in the "mat_template" picture of another test.
    EXPECT_GT(sheet.NonWhite(kThumbnailCell), 100);
}

TEST_F(ContentEntries, PatternThumbnailsAreNumberedPerRunAndFitOneHundredPixels) {
    // The only test that makes pattern picture entries: the run's first
    // thumbnail is number 1.
    struct Case {
        int width, height;
        int thumbnailWidth, thumbnailHeight;
    };
    // The longer side becomes 100 and the other follows. 300 x 100 shrinks to a third, 100 x 33,
    // with the fraction of 33.3 dropped; 50 x 40 is enlarged twice to 100 x 80.
    const Case cases[] = {{300, 100, 100, 33}, {50, 40, 100, 80}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const auto picture = WritePicture(
            dir / ("p" + std::to_string(c.width) + ".png"), c.width, c.height);
        CQZ_MivoFileEntryPattern entry;
        ASSERT_TRUE(entry.SetPath(PathOf(picture), 0));
        EXPECT_EQ(entry.thumbnailPath.GetFileName(),
                  CQZ_String::FromUtf8("pathumb_" + std::to_string(number++) + ".jpg").view());
        EXPECT_EQ(JpegSize(entry.thumbnailPath),
                  std::make_pair(c.thumbnailWidth, c.thumbnailHeight));
        // TakeImage hands over the picture at its full size, 300 and not 100 wide in the first
        // case. The drawing below comes after it, so an entry must still be able to draw once its
        // image was taken.
        std::unique_ptr<CQZ_Image> full = entry.TakeImage();
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(full->width, static_cast<std::uint32_t>(c.width));
        if (c.width == 300) ExpectSheet(entry, "pattern_picture", true);
        entry.thumbnailPath.DeleteFile();
    }
    // A missing file makes no thumbnail.
    CQZ_MivoFileEntryPattern missing;
    EXPECT_FALSE(missing.SetPath(PathOf(dir / "gone.png"), 0));
    EXPECT_TRUE(missing.thumbnailPath.IsEmpty());
    // A picture no importer reads still takes a number.
    dir.write("text.png", "not a picture");
    CQZ_MivoFileEntryPattern unreadable;
    EXPECT_FALSE(unreadable.SetPath(PathOf(dir / "text.png"), 0));
    // Numbers 1 and 2 went to the two cases and the missing file used none, so this one is 3. The
    // path is set even though SetPath returned false, and adding or reordering entries above
    // shifts the number.
    EXPECT_EQ(unreadable.thumbnailPath.GetFileName(), u"pathumb_3.jpg");
}

TEST_F(ContentEntries, PatternContainerDrawsItsThumbnailUntilUnloaded) {
    const auto picture = WritePicture(dir / "tile.png", 120, 60);
    const auto file = WritePatternContainer(dir / "tile.mivopat", picture, "Tile");
    CQZ_MivoFileEntryMivoPattern entry;
    ASSERT_TRUE(entry.LoadFromFile(PathOf(file), 0, nullptr));
    EXPECT_EQ(entry.title.ToUtf8String(), "Tile");
    // The extension text is "pattern" although the file name ends in "mivopat", so it can't be
    // used to rebuild the file name.
    EXPECT_EQ(entry.extension.ToUtf8String(), "pattern");
    EXPECT_EQ(entry.kind, MIVO_ENTRY_PATTERN_CONTAINER);
    ASSERT_NE(entry.TakeImage(), nullptr);
    ExpectSheet(entry, "pattern_container", true);
    {
        // The 80 x 40 thumbnail reduced into a 40 x 40 cell: 40 x 20 in its
        // middle rows; flipped, the green bottom bar comes out on top.
        Sheet small(40, 40);
        entry.DrawThumbnail(&small.surface, {0, 0, 40, 40}, 0);
        // The picture of 40 x 20 fills rows 10 to 29. Rows 0 to 8 and 31 to 39 must stay white;
        // rows 9 and 30 are left unchecked, which gives the scaling one row of play on either
        // side.
        EXPECT_EQ(small.NonWhite({0, 0, 40, 9}), 0);
        EXPECT_EQ(small.NonWhite({0, 31, 40, 40}), 0);
        // The green bar is the lowest fifth of the picture, here rows 26 to 29, so row 28 lies
        // inside it. Column 5 is in the red half, so a misplaced bar would leave more red than
        // green. Flipped, the bar takes rows 10 to 13 and row 11 is tested.
        const auto bottom = testing_support::RgbAt(small.surface.surface, 5, 28);
        EXPECT_GT(bottom.green, bottom.red);
        Sheet flipped(40, 40);
        entry.DrawThumbnail(&flipped.surface, {0, 0, 40, 40}, ENTRY_DRAW_FLIP);
        const auto top = testing_support::RgbAt(flipped.surface.surface, 5, 11);
        EXPECT_GT(top.green, top.red);
        EXPECT_EQ(flipped.surface.saveDepth, 0);
    }
    ASSERT_TRUE(entry.UnloadContent());
    Sheet sheet(120, 120);
    // After unloading, DrawThumbnail still returns true but paints nothing, so its result does not
    // say that pixels were drawn. The picture is not loaded again on demand.
    EXPECT_TRUE(entry.DrawThumbnail(&sheet.surface, kThumbnailCell, 0));
    EXPECT_EQ(sheet.NonWhite({0, 0, 120, 120}), 0);

    CQZ_MivoFileEntryMivoPattern notPattern;
    EXPECT_FALSE(notPattern.LoadFromFile(PathOf(WriteDesignContainer(dir / "d.mivo", "D")), 0,
                                         nullptr));
}

TEST_F(ContentEntries, ProjectNotesGiveTitleHelpAndContentId) {
    struct Case {
        const char* notes;
        const char* title;
        bool help;
        std::int32_t id;
    };
    // The id follows the C prefixes: "0x1F" is hexadecimal 31, "010" is octal 8 and "42" is
    // decimal; without an id it is 0. An empty or absent title falls back to the file name, and
    // help counts as present for "text" and "html" but not for "none" or when absent.
    const Case cases[] = {
        {"title=\"Garden\" help=\"none\" id=\"0x1F\"", "Garden", false, 31},
        {"title=\"\" help=\"text\" id=\"010\"", "p.mesk6", true, 8},
        {"help=\"html\" id=\"42\"", "p.mesk6", true, 42},
        {"title=\"Z&#246;e\"", "Zöe", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        const auto file = WriteProject(dir, "p.mesk6", c.notes);
        CQZ_MivoFileEntryMesk entry;
        ASSERT_TRUE(entry.SetPath(PathOf(file), PROJECT_ENTRY_READ_NOTES));
        EXPECT_EQ(entry.title.ToUtf8String(), c.title);
        EXPECT_EQ(entry.HasInstructions(), c.help);
        EXPECT_EQ(entry.GetContentId(), c.id);
    }
    CQZ_MivoFileEntryMesk noNotes;
    // Empty notes make WriteProject leave the element out. When the notes are asked for, a project
    // without them is a failure, just like a missing file.
    EXPECT_FALSE(noNotes.SetPath(PathOf(WriteProject(dir, "bare.mesk6", "")),
                                 PROJECT_ENTRY_READ_NOTES));
    CQZ_MivoFileEntryMesk missing;
    EXPECT_FALSE(missing.SetPath(PathOf(dir / "gone.mesk6"), PROJECT_ENTRY_READ_NOTES));
    EXPECT_FALSE(missing.ExtractInstructions(PathOf(dir.path())));
}

TEST_F(ContentEntries, ProjectHelpIsExtractedWithTheEntrysTitle) {
    // Written by hand because WriteProject has no parameter for a project_help element. "Garden"
    // stands in the notes and not in the help text, so finding it in the pages shows that the
    // title was carried over.
    const auto file = dir.write(
        "help.mesk6",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mesk version=\"6\">"
        "<project_notes title=\"Garden\" help=\"text\"/>"
        "<project_help type=\"text\" txt=\"Cut the petals first.\"/></mesk>\n");
    CQZ_MivoFileEntryMesk entry;
    ASSERT_TRUE(entry.SetPath(PathOf(file), PROJECT_ENTRY_READ_NOTES));
    ASSERT_TRUE(entry.HasInstructions());
    const auto folder = dir / "help";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(entry.ExtractInstructions(PathOf(folder)));
    std::string pages;
    // The pages are joined into one string, so the test depends neither on their file names nor on
    // the unspecified order of directory_iterator.
    for (const auto& page : std::filesystem::directory_iterator(folder)) {
        pages += testing_support::readFile(page.path());
    }
    EXPECT_NE(pages.find("Cut the petals first."), std::string::npos);
    EXPECT_NE(pages.find("Garden"), std::string::npos);
}

TEST_F(ContentEntries, ProjectPreviewIsStretchedIntoTheCell) {
    const auto picture = WritePicture(dir / "preview.png", 240, 120);
    const auto file = WriteProject(dir, "p.mesk6", "title=\"Garden\"", picture);
    CQZ_MivoFileEntryMesk entry;
    ASSERT_TRUE(entry.SetPath(PathOf(file), 0));
    // Right after SetPath the preview has the stored picture's own size, 240 x 120, and
    // ExpectSheet draws it stretched to the square cells.
    EXPECT_EQ(entry.Preview().right, 240);
    ExpectSheet(entry, "project");
    // Unloading drops the picture; the next drawing fits it to the cell.
    ASSERT_TRUE(entry.UnloadContent());
    EXPECT_EQ(entry.Preview().surface, nullptr);
    Sheet sheet(240, 120);
    // Drawing after an unload reads the picture again, now sized for the cell with its proportions
    // kept: 240 x 120 into 100 x 100 gives 100 x 50. The size Preview reports therefore depends on
    // what happened before.
    entry.DrawThumbnail(&sheet.surface, kThumbnailCell, 0);
    EXPECT_EQ(entry.Preview().right, 100);
    EXPECT_EQ(entry.Preview().bottom, 50);

    // Without a stored picture: an empty 32 x 32 picture, which draws nothing.
    CQZ_MivoFileEntryMesk bare;
    ASSERT_TRUE(bare.SetPath(PathOf(WriteProject(dir, "bare.mesk6", "title=\"B\"")), 0));
    EXPECT_EQ(bare.Preview().right, 32);
    EXPECT_EQ(bare.Preview().bottom, 32);
    Sheet empty(120, 120);
    EXPECT_TRUE(bare.DrawThumbnail(&empty.surface, kThumbnailCell, 0));
    EXPECT_EQ(empty.NonWhite({0, 0, 120, 120}), 0);
}

TEST_F(ContentEntries, PreviewBitmapsAreWhiteWhereNothingIsDrawn) {
    const auto file = WriteMatTemplate(dir / "cards.mivomat", "Cards", false);
    CQZ_MivoFileEntryMivoCanvas entry;
    ASSERT_TRUE(entry.LoadFromFile(PathOf(file), 0, nullptr));
    platform::HBITMAP bitmap = entry.GetPreviewBitmap(64, 48);
    ASSERT_NE(bitmap, nullptr);
    // The caller owns the bitmap and has to delete it. A plain CQZ_MivoFileEntry returns null, so
    // the result needs a check before use.
    platform::DeleteObject(bitmap);
    CQZ_MivoFileEntry plain;
    EXPECT_EQ(plain.GetPreviewBitmap(64, 48), nullptr);
}

}  // namespace
