// What the trace pipeline hands on: the result on the page as one undo
// step, and the SVG file written from a copy of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/files/app_folders.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "support/run_command.h"
#include "support/xml_lint.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "trace_pipeline_support.h"

namespace {

using namespace trace_test;
using testing_support::runCommand;
using testing_support::shellQuote;

// Each test starts with a loaded picture of 200 x 200 pixels at 96 dpi that holds a black square
// from 50 to 150. The base fixture supplies the window, its page and the undo steps that the tests
// count.
class TraceOutputTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        EnsureMediaImporters();
        std::filesystem::create_directories(pictures_.path() / "assets");
        // The folder table is shared by the whole process. The old entry is kept so that TearDown
        // can put it back; otherwise later tests would go on using this test's folder.
        savedAssets_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(pictures_.path() / "assets");
        WritePicture(Picture(), 200, 200, 96, Rectangle(50, 50, 150, 150));
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on a
        // loaded source.
        ASSERT_TRUE(pipeline_.Load(Picture()));
    }
    void TearDown() override {
        GetAppFolders().folders[APP_FOLDER_ASSETS] = savedAssets_;
        PageCommandsTest::TearDown();
    }
    std::filesystem::path Picture() { return pictures_.path() / "square.png"; }

    // Members are destroyed in reverse order and after TearDown, so the pipeline goes before the
    // folder object that its picture came from.
    testing_support::TempDir pictures_;
    CQZ_FilePath savedAssets_;
    RecordingPipeline pipeline_;
};

TEST_F(TraceOutputTest, TheResultGoesOnThePageAsOneAddShapeStepAsACutLine) {
    ASSERT_TRUE(pipeline_.BuildResult(pipeline_.FinalTrace()));
    // The pointer is kept because InsertResult clears resultObject, and the checks below need it
    // to show that the page holds the same object and not a copy.
    CQZ_MivoObject* result = pipeline_.resultObject;
    ASSERT_TRUE(pipeline_.InsertResult(*window_));
    EXPECT_EQ(pipeline_.resultObject, nullptr) << "the page owns it now";
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(LastActionName(), u"Add shape");
    ASSERT_EQ(Selection().GetObjects().size(), 1u);
    EXPECT_EQ(Selection().GetObjects()[0], result);
    EXPECT_EQ(result->name.ToWString(), u"square.png");
    EXPECT_EQ(result->cutDrawType, kTracePrintAndCutCut);
    // At 96 dpi the square's edges at 50 and 150 pixels lie at about 0.52 and 1.56 inches.
    ExpectBox(InchBounds(*result), {50 / 96.0, 50 / 96.0, 150 / 96.0, 150 / 96.0}, 0.01);
    Undo();
    EXPECT_TRUE(Selection().GetObjects().empty());
}

TEST_F(TraceOutputTest, SaveAsSvgWritesACopyAndTheResultGoesOnIntoAContinuedTrace) {
    ASSERT_TRUE(pipeline_.BuildResult(pipeline_.FinalTrace()));
    // Kept to show that the export leaves the result in place, and that the same object later
    // becomes the first child of the group.
    CQZ_MivoObject* exported = pipeline_.resultObject;
    const std::filesystem::path svg = pictures_.path() / "square.svg";
    ASSERT_TRUE(pipeline_.ExportResultSvg(PathOf(svg)));
    EXPECT_TRUE(testing_support::XmlLintAccepts(svg));
    EXPECT_EQ(pipeline_.resultObject, exported) << "the result stays the pipeline's own";

    // The file draws the square's red outline on a page of its size.
    const std::filesystem::path png = pictures_.path() / "rendered.png";
    // This step needs rsvg-convert on the path. The zoom of 4 widens the thin outline to more
    // pixels, and the white background gives the unpainted inside a known colour to compare with.
    ASSERT_EQ(runCommand("rsvg-convert -z 4 -b white -o " + shellQuote(png.string()) + " " +
                         shellQuote(svg.string()) + " 2>&1")
                  .exitCode,
              0);
    CQZ_Image rendered;
    {
        std::unique_ptr<CQZ_MediaImporter> importer =
            FindMediaImporterForFile(FindMediaImporterRegistry(), PathOf(png));
        ASSERT_NE(importer, nullptr);
        ASSERT_TRUE(importer->Open(PathOf(png)));
        ASSERT_TRUE(importer->ReadImage(0, &rendered, nullptr, 32));
    }
    // These sizes keep the samples below, the first 8 columns and the centre of the middle row,
    // inside the pixel buffer.
    ASSERT_GT(rendered.width, 20u);
    ASSERT_GT(rendered.height, 20u);
    auto at = [&](uint32_t x, uint32_t y) {
        return rendered.pixels.data() + (std::size_t(y) * rendered.width + x) * 4;
    };
    const uint32_t middle = rendered.height / 2;
    int redOnTheLeftEdge = 0;
    for (uint32_t x = 0; x < 8; ++x) {
        const uint8_t* p = at(x, middle);
        // Red must lead green and blue by more than 60. A blended edge pixel of 255, 190, 190
        // counts, while white does not, since 255 is not below 195.
        if (p[0] > 200 && p[1] < p[0] - 60 && p[2] < p[0] - 60) ++redOnTheLeftEdge;
    }
    EXPECT_GT(redOnTheLeftEdge, 0) << "the outline lies at the page's left edge";
    const uint8_t* centre = at(rendered.width / 2, middle);
    EXPECT_EQ(centre[0], 255);
    // Green is the telling channel: a red fill would leave the first channel at 255 but pull this
    // one down.
    EXPECT_EQ(centre[1], 255) << "the outline is not filled";

    // "Continue Tracing?" Yes, then OK: the exported result joins the group.
    pipeline_.traceCount = 1;
    CQZ_MivoObject* next = pipeline_.FinalTrace();
    ASSERT_TRUE(pipeline_.BuildResult(next));
    ASSERT_NE(pipeline_.resultObject, nullptr);
    ASSERT_EQ(pipeline_.resultObject->children.size(), 2u);
    EXPECT_EQ(pipeline_.resultObject->children[0], exported);
    EXPECT_EQ(pipeline_.resultObject->children[1], next);
    // Both traces come from the same picture and settings, so equal counts show that the export
    // did not change the outlines it copied from.
    EXPECT_EQ(exported->CountOutlineAnchorPoints(), next->CountOutlineAnchorPoints());
    ASSERT_TRUE(pipeline_.InsertResult(*window_));
    EXPECT_EQ(Actions(), 1);
}

TEST_F(TraceOutputTest, ThePagesBackgroundPictureIsTracedOrReportedMissing) {
    // The page has no background yet. The call must fail with one message and leave the source
    // loaded in SetUp untouched.
    EXPECT_FALSE(pipeline_.UseBackgroundImage(*window_));
    ASSERT_EQ(pipeline_.errors.size(), 1u);
    EXPECT_EQ(pipeline_.errors[0], u"Error / No Background set");
    EXPECT_EQ(pipeline_.SourceName(), u"square.png") << "the picture loaded before stays";

    // The background group's first child serves when there is no picture entry.
    auto background = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(background->LoadFromFile(PathOf(Picture()), nullptr));
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    // The release gives up the test's ownership, so from here the picture belongs to the group,
    // and the move below hands the group to the page.
    group->AddChild(background.release());
    Page().decorations[1] = std::move(group);
    // Messages pile up over calls, so the list is emptied to show that the second attempt reports
    // nothing.
    pipeline_.errors.clear();
    ASSERT_TRUE(pipeline_.UseBackgroundImage(*window_));
    EXPECT_TRUE(pipeline_.errors.empty());
    EXPECT_TRUE(pipeline_.backgroundSource);
    EXPECT_EQ(pipeline_.sourceKind, TRACE_SOURCE_OBJECT);
    // FinalTrace returns an object that its caller must free unless BuildResult takes it, hence
    // the unique_ptr.
    std::unique_ptr<CQZ_MivoObject> traced(pipeline_.FinalTrace());
    ASSERT_NE(traced, nullptr);
    ExpectBox(InchBounds(*traced), {50 / 96.0, 50 / 96.0, 150 / 96.0, 150 / 96.0}, 0.02);
}

}  // namespace
