// The trace pipeline without its window: where preparations run, what the
// prepared bitmap holds, where the outlines land on the mat, the result the
// page takes and the pictures that cannot be traced.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "dialogs/trace/trace_dialog_settings.h"
#include "foundation/files/app_folders.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "support/temp_dir.h"
#include "trace_pipeline_support.h"

namespace {

using namespace trace_test;

// A 32-bit source of the size set straight into the pipeline.
void SetSource(RecordingPipeline& pipeline, uint32_t width, uint32_t height) {
    // Starting from an empty image drops whatever was loaded before. No pixels are allocated, so
    // this source suits checks that look at sizes only and cannot be prepared or traced.
    pipeline.source = CQZ_Image();
    pipeline.source.width = width;
    pipeline.source.height = height;
    pipeline.source.bitsPerPixel = 32;
    pipeline.sourceWidth = int32_t(width);
    pipeline.sourceHeight = int32_t(height);
}

// Tests build their own pipelines from pictures written to the temporary folder, so no source or
// setting carries over between them. What they share with the rest of the process is the importer
// registry and the folder table, and the table is restored afterwards.
class TracePipelineTest : public ::testing::Test {
protected:
    // Image objects keep their pictures in an asset folder of the test's own.
    void SetUp() override {
        EnsureMediaImporters();
        std::filesystem::create_directories(temp_.path() / "assets");
        savedAssets_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(temp_.path() / "assets");
    }
    void TearDown() override { GetAppFolders().folders[APP_FOLDER_ASSETS] = savedAssets_; }
    std::filesystem::path File(const char* name) { return temp_.path() / name; }

    testing_support::TempDir temp_;
    CQZ_FilePath savedAssets_;
};

// Either of two conditions calls for the job: a pixel count after resampling above a limit that
// lies between 9,000,000 and 20,250,000, or Color layers mode, which needs it even at a size the
// other two modes prepare at once.
TEST_F(TracePipelineTest, LargeResampledPicturesAndColourLayersPrepareBehindTheProgressDisplay) {
    struct Case {
        int32_t mode, percent;
        bool job;
    };
    // 3000 x 3000 at "x 2.0" (150 %) tests 4500 x 4500 = 20,250,000 pixels;
    // at 100 % 9,000,000 pixels prepare at once.
    const Case cases[] = {{TRACE_MODE_MONOCHROME, 150, true},
                          {TRACE_MODE_MONOCHROME, 100, false},
                          {TRACE_MODE_SINGLE_COLOR, 100, false},
                          {TRACE_MODE_COLOR_LAYERS, 100, true}};
    RecordingPipeline pipeline;
    SetSource(pipeline, 3000, 3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.percent);
        pipeline.record.mode = c.mode;
        pipeline.record.resamplePercent = c.percent;
        EXPECT_EQ(pipeline.NeedsPreparationJob(), c.job);
    }
}

TEST_F(TracePipelineTest, UseAlphaTracesTheThresholdedAlphaMaskWithoutResampling) {
    // Opaque white on the left, transparent black on the right: the grey
    // threshold would trace the right half, the alpha mask traces the left.
    WritePicture(File("alpha.png"), 40, 20, 72, [](int x, int, uint8_t rgba[4]) {
        const bool left = x < 20;
        rgba[0] = rgba[1] = rgba[2] = left ? 255 : 0;
        rgba[3] = left ? 255 : 0;
    });
    RecordingPipeline pipeline;
    ASSERT_TRUE(pipeline.Load(File("alpha.png")));
    pipeline.record.useAlpha = 1;
    // Resample stores 300 percent and asks for a reload. The width of 40 checked below shows that
    // the preparation with the alpha mask does not act on that request.
    pipeline.Resample(300);
    pipeline.PrepareTraceImage();
    ASSERT_EQ(pipeline.prepared.bitsPerPixel, 8);
    ASSERT_EQ(pipeline.prepared.width, 40u);
    ASSERT_EQ(pipeline.prepared.height, 20u);
    EXPECT_EQ(pipeline.source.width, 40u) << "no reload with the alpha mask";
    // The mask has one byte per pixel and rows of 40, so this is x 3, y 5 in the opaque half. The
    // value 0 is what gets traced, and 255 is left out.
    EXPECT_EQ(pipeline.prepared.pixels[5 * 40 + 3], 0);
    EXPECT_EQ(pipeline.prepared.pixels[5 * 40 + 30], 255);
    EXPECT_TRUE(pipeline.settingsChanged) << "the alpha mask leaves the settings changed";

    // Because the settings still count as changed, FinalTrace prepares the mask a second time
    // before it traces.
    std::unique_ptr<CQZ_MivoObject> traced(pipeline.FinalTrace());
    ASSERT_NE(traced, nullptr);
    // The opaque half is 20 x 20 pixels at 72 dpi, about 0.28 inch each way. The 300 percent in
    // the record must not scale it, since the mask was not resampled.
    ExpectBox(InchBounds(*traced), {0.0, 0.0, 20 / 72.0, 20 / 72.0}, 0.01);
}

TEST_F(TracePipelineTest, OutlinesKeepThePicturesPhysicalSizeAtEveryResampleFactor) {
    // A 300 dpi picture with a square of 300 pixels, one inch, at half an inch.
    WritePicture(File("square300.png"), 600, 600, 300, Rectangle(150, 150, 450, 450));
    for (const int32_t percent : {100, 150, 200}) {
        SCOPED_TRACE(percent);
        // A new pipeline for each factor keeps one reload from resampling a source that was
        // already resampled.
        RecordingPipeline pipeline;
        ASSERT_TRUE(pipeline.Load(File("square300.png")));
        EXPECT_EQ(pipeline.resolutionX, 300);
        // This only marks the source for reloading. FinalTrace does the work, so the source width
        // can be checked only after it.
        if (percent != 100) pipeline.Resample(percent);
        std::unique_ptr<CQZ_MivoObject> traced(pipeline.FinalTrace());
        ASSERT_NE(traced, nullptr);
        EXPECT_EQ(pipeline.source.width, uint32_t(600 * percent / 100));
        // At 150 percent the square covers pixels 225 to 675 of 900, and the picture then has 450
        // pixels to the inch, so the edges still come out at 0.5 and 1.5 inches.
        ExpectBox(InchBounds(*traced), {0.5, 0.5, 1.5, 1.5}, 0.01);
        EXPECT_EQ(traced->fillType, 0);
        EXPECT_EQ(traced->strokeType, 1);
        EXPECT_DOUBLE_EQ(traced->StrokeColor().red, 1.0);
        EXPECT_DOUBLE_EQ(traced->StrokeColor().magenta, 1.0);
    }
}

TEST_F(TracePipelineTest, ACropMovesTheOutlinesByItsOffsetInInches) {
    WritePicture(File("square96.png"), 500, 400, 96, Rectangle(200, 100, 300, 200));
    RecordingPipeline whole;
    ASSERT_TRUE(whole.Load(File("square96.png")));
    std::unique_ptr<CQZ_MivoObject> uncropped(whole.FinalTrace());
    ASSERT_NE(uncropped, nullptr);
    ExpectBox(InchBounds(*uncropped), {200 / 96.0, 100 / 96.0, 300 / 96.0, 200 / 96.0}, 0.01);

    RecordingPipeline cropped;
    ASSERT_TRUE(cropped.Load(File("square96.png")));
    // Inside this crop of 300 x 250 pixels the square starts at (100, 50) instead of (200, 100).
    // Without the offset added back, the outlines would land about 1.04 inches too far left and
    // 0.52 too far up.
    cropped.cropLeft = 100, cropped.cropTop = 50, cropped.cropRight = 400,
    cropped.cropBottom = 300;
    ASSERT_TRUE(cropped.CropActive());
    std::unique_ptr<CQZ_MivoObject> traced(cropped.FinalTrace());
    ASSERT_NE(traced, nullptr);
    // Traced from the crop's corner, then moved by (100/96, 50/96) inches:
    // the square stays where the picture has it.
    ExpectBox(InchBounds(*traced), InchBounds(*uncropped), 0.01);

    // The preview lays the outlines over its picture of one unit per pixel.
    cropped.record.previewOnly = 1;
    // TraceImage is called directly because FinalTrace would set previewOnly back to 0. It reuses
    // the crop prepared for the trace above.
    std::unique_ptr<CQZ_MivoObject> preview(cropped.TraceImage());
    ASSERT_NE(preview, nullptr);
    ExpectBox(InchBounds(*preview), {200 / 96.0, 100 / 96.0, 300 / 96.0, 200 / 96.0}, 0.01);
}

TEST_F(TracePipelineTest, ContinuedTracesGatherInOneGroup) {
    WritePicture(File("two.png"), 100, 100, 96, Rectangle(10, 10, 40, 40));
    RecordingPipeline pipeline;
    ASSERT_TRUE(pipeline.Load(File("two.png")));
    // Raw pointers suffice here, since BuildResult takes over each traced object and the pointers
    // serve only to compare identities.
    CQZ_MivoObject* first = pipeline.FinalTrace();
    ASSERT_TRUE(pipeline.BuildResult(first));
    // A single trace is the result itself, with no group around it.
    EXPECT_EQ(pipeline.resultObject, first);

    // The count tells BuildResult that a result is already held. At 1 it wraps the old and the new
    // outlines in a new group, the older one first.
    pipeline.traceCount = 1;
    CQZ_MivoObject* second = pipeline.FinalTrace();
    ASSERT_TRUE(pipeline.BuildResult(second));
    ASSERT_NE(pipeline.resultObject, nullptr);
    EXPECT_EQ(pipeline.resultObject->type, OBJECT_TYPE_GROUP);
    ASSERT_EQ(pipeline.resultObject->children.size(), 2u);
    EXPECT_EQ(pipeline.resultObject->children[0], first);
    EXPECT_EQ(pipeline.resultObject->children[1], second);

    pipeline.traceCount = 2;
    // From the third trace on, the existing group must be extended. Wrapping it again would nest
    // groups and leave two children at the top.
    CQZ_MivoObject* group = pipeline.resultObject;
    ASSERT_TRUE(pipeline.BuildResult(pipeline.FinalTrace()));
    EXPECT_EQ(pipeline.resultObject, group);
    EXPECT_EQ(group->children.size(), 3u);
}

TEST_F(TracePipelineTest, NoTracedObjectIsReportedAndBuildsNothing) {
    RecordingPipeline pipeline;
    // A null object stands for a trace that failed. It must end in exactly one message and leave
    // no result behind.
    EXPECT_FALSE(pipeline.BuildResult(nullptr));
    ASSERT_EQ(pipeline.errors.size(), 1u);
    EXPECT_EQ(pipeline.errors[0],
              u"Error / An error occurred while trying to autotrace the image.");
    EXPECT_EQ(pipeline.resultObject, nullptr);
}

TEST_F(TracePipelineTest, TheImageLayerMakesAPrintAndCutGroup) {
    WritePicture(File("layer.png"), 200, 100, 96, Rectangle(20, 20, 80, 80));
    RecordingPipeline pipeline;
    ASSERT_TRUE(pipeline.Load(File("layer.png")));
    pipeline.record.addImageLayer = 1;
    CQZ_MivoObject* traced = pipeline.FinalTrace();
    ASSERT_NE(traced, nullptr);
    // The name given to the outlines moves up to the group, and the two members are then named for
    // their roles, "Print" and "Cut".
    traced->name = CQZ_String(u"outlines");
    ASSERT_TRUE(pipeline.BuildResult(traced));
    // The result is held as a base object, and the cast also proves that BuildResult made a real
    // group.
    auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(pipeline.resultObject);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsPcGroup());
    EXPECT_EQ(group->name.ToWString(), u"outlines");
    // The order matters: the picture comes first and the outlines second, and the second is the
    // very object passed in, not a copy.
    ASSERT_EQ(group->children.size(), 2u);
    EXPECT_EQ(group->children[0]->type, OBJECT_TYPE_IMAGE);
    EXPECT_EQ(group->children[0]->name.ToWString(), u"Print");
    EXPECT_EQ(group->children[1], traced);
    EXPECT_EQ(traced->name.ToWString(), u"Cut");
    EXPECT_EQ(traced->fillType, 0);
    EXPECT_EQ(traced->cutDrawType, kTracePrintAndCutCut);
    // Comparing the three values shows what each setting adds: Color layers mode drops 0x02,
    // leaving out the image layer drops 0x40, and 0x10 stays in all three.
    EXPECT_EQ(pipeline.PlacementFlags(), 0x52u);

    pipeline.record.mode = TRACE_MODE_COLOR_LAYERS;
    EXPECT_EQ(pipeline.PlacementFlags(), 0x50u);
    pipeline.record.addImageLayer = 0;
    EXPECT_EQ(pipeline.PlacementFlags(), 0x10u);
}

TEST_F(TracePipelineTest, ASelectedImageObjectTracesToItsSizeOnTheMat) {
    // 300 dpi, black all over: the object is one inch by half an inch.
    WritePicture(File("object300.png"), 300, 150, 300, Rectangle(0, 0, 300, 150));
    CQZ_MivoObjectImage object;
    ASSERT_TRUE(object.LoadFromFile(PathOf(File("object300.png")), nullptr));
    // Moved off its starting place, so a trace that ignored the object's position would miss the
    // bounds recorded next.
    object.SetPosition(2.0, 1.0);
    const INCH_BOX placed = InchBounds(object);

    // Declared outside the block so that the path is still known once the pipeline that owns the
    // file has been destroyed.
    std::filesystem::path rendered;
    {
        RecordingPipeline pipeline;
        ASSERT_TRUE(pipeline.LoadSelectionImage(&object));
        EXPECT_EQ(pipeline.sourceKind, TRACE_SOURCE_OBJECT);
        EXPECT_EQ(pipeline.renderedObject, &object);
        EXPECT_EQ(pipeline.resolutionX, 300);
        rendered = pipeline.renderedFile.GetPathUtf8();
        EXPECT_TRUE(std::filesystem::exists(rendered));
        EXPECT_NE(rendered.filename(), "trace_selection.png") << "a name of its own";

        // Two pipelines render the same object at the same time. With a shared file name, one
        // would overwrite the other's picture or delete it on closing.
        RecordingPipeline other;
        ASSERT_TRUE(other.LoadSelectionImage(&object));
        EXPECT_NE(other.renderedFile.GetPathUtf8(), rendered.string());

        std::unique_ptr<CQZ_MivoObject> traced(pipeline.FinalTrace());
        ASSERT_NE(traced, nullptr);
        ExpectBox(InchBounds(*traced), placed, 0.02);
        // The name shown is fixed and differs from the unique name of the file on disk.
        EXPECT_EQ(pipeline.SourceName(), u"trace_selection.png");

        // A file chosen afterwards is placed by itself.
        ASSERT_TRUE(pipeline.Load(File("object300.png")));
        EXPECT_EQ(pipeline.renderedObject, nullptr);
        std::unique_ptr<CQZ_MivoObject> fromFile(pipeline.FinalTrace());
        ASSERT_NE(fromFile, nullptr);
        ExpectBox(InchBounds(*fromFile), {0.0, 0.0, 1.0, 0.5}, 0.02);
    }
    EXPECT_FALSE(std::filesystem::exists(rendered)) << "the rendered file goes with the dialog";
}

TEST_F(TracePipelineTest, PicturesThatCannotBeReadAreRefusedAndTheSourceStays) {
    WritePicture(File("good.png"), 30, 20, 72, Rectangle(5, 5, 10, 10));
    // Truncated in its pixel data.
    {
        std::ifstream in(File("good.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before it is loaded.
        std::ofstream(File("truncated.png"), std::ios::binary)
            .write(bytes.data(), std::streamsize(bytes.size() / 2));
    }
    // A header claiming 60000 x 60000 pixels with no pixel data behind it.
    {
        std::ifstream in(File("good.png"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // In a PNG file the width and height are big-endian 32-bit numbers at bytes 16 to 23, and
        // 0xEA60 is 60000. The first chunk ends at byte 33, so the 40 bytes written hold the
        // header and no picture data.
        const unsigned char size[8] = {0, 0, 0xEA, 0x60, 0, 0, 0xEA, 0x60};
        bytes.replace(16, 8, reinterpret_cast<const char*>(size), 8);
        std::ofstream(File("huge.png"), std::ios::binary).write(bytes.data(), 40);
    }
    RecordingPipeline pipeline;
    ASSERT_TRUE(pipeline.Load(File("good.png")));
    for (const char* name : {"truncated.png", "huge.png", "missing.png"}) {
        SCOPED_TRACE(name);
        // Cleared on each pass so that the count of one message applies to this file alone.
        pipeline.errors.clear();
        // Load still calls AdoptLoadedSource after a failed read, so this also checks that
        // adopting does not replace the good picture with an empty one.
        EXPECT_FALSE(pipeline.Load(File(name)));
        ASSERT_EQ(pipeline.errors.size(), 1u);
        EXPECT_EQ(pipeline.errors[0], u"Invalid Image / The image type is not supported.");
        EXPECT_EQ(pipeline.source.width, 30u) << "the previous source stays";
        EXPECT_EQ(pipeline.SourceName(), u"good.png");
    }
    // A strip of 1 x 100000 pixels still prepares and traces.
    WritePicture(File("strip.png"), 1, 100000, 72,
                 Ink([](int, int y) { return y >= 100 && y < 200; }));
    ASSERT_TRUE(pipeline.Load(File("strip.png")));
    // With despeckling off, the mark of 1 x 100 pixels goes to the tracer as it is.
    pipeline.record.despeckle = 0;
    std::unique_ptr<CQZ_MivoObject> traced(pipeline.FinalTrace());
    ASSERT_NE(traced, nullptr);
}

}  // namespace
