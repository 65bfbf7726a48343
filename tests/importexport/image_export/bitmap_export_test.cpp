// Raster export files: the format by extension, PNG, JPEG, BMP and TIFF of
// the same rendering read back by outside tools (same pixels, JPEG within its
// loss; the asked resolution in JPEG and TIFF), and failures that leave the
// old target as it was.
#include "importexport/image_export/bitmap_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "export_page.h"
#include "raster/raster_tool_support.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using namespace export_test;
using raster_test::ParseNetpbm;
using raster_test::Q;
using raster_test::RunTool;
using raster_test::TOOL_PICTURE;
using testing_support::PathOf;

// Runs the command and parses what it prints as a Netpbm picture. The checks are EXPECT because
// ASSERT needs a function returning void, so after a failure the picture still comes back, perhaps
// empty. Callers therefore assert its size before they index the samples.
TOOL_PICTURE ReadWithTool(const std::string& command) {
    std::string output;
    TOOL_PICTURE picture;
    EXPECT_TRUE(RunTool(command, &output)) << command;
    EXPECT_TRUE(ParseNetpbm(output, picture)) << command;
    return picture;
}

TEST(BitmapExportFormat, ChosenByTheExtensionWithoutRegardToCase) {
    struct Case {
        const char16_t* path;
        bool known;
        BITMAP_EXPORT_FORMAT format;
    };
    // The rows marked false pin the limits of the match: tif and jpeg are not taken for tiff and
    // jpg, pngx shows that the whole extension must fit, and a file named png without a dot has no
    // extension. Their format column is a filler that is not compared.
    const Case cases[] = {
        {u"/tmp/a.png", true, BITMAP_EXPORT_PNG},   {u"/tmp/a.PNG", true, BITMAP_EXPORT_PNG},
        {u"/tmp/a.Jpg", true, BITMAP_EXPORT_JPEG},  {u"/tmp/a.bmp", true, BITMAP_EXPORT_BMP},
        {u"/tmp/a.TIFF", true, BITMAP_EXPORT_TIFF}, {u"/tmp/a.tif", false, BITMAP_EXPORT_PNG},
        {u"/tmp/a.jpeg", false, BITMAP_EXPORT_PNG}, {u"/tmp/a.pngx", false, BITMAP_EXPORT_PNG},
        {u"/tmp/png", false, BITMAP_EXPORT_PNG},
    };
    for (const Case& c : cases) {
        // The trace label narrows each char16_t to a char, which is enough only because the paths
        // in the table are ASCII.
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        BITMAP_EXPORT_FORMAT format = BITMAP_EXPORT_PNG;
        EXPECT_EQ(BitmapExportFormatOf(CQZ_FilePath(c.path), format), c.known);
        if (c.known) {
            EXPECT_EQ(format, c.format);
        }
    }
}

TEST(BitmapExport, AWholeMatAtDefaultsIsAWhitePictureOfItsSize) {
    testing_support::TempDir dir;
    ExportPage page;
    // The renderer holds a pointer to the page's document, so the page is declared first and
    // outlives it.
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    ASSERT_TRUE(ExportBitmapAsPng(&renderer, PathOf(dir / "mat.png")));
    const TOOL_PICTURE picture = ReadWithTool("pngtopnm " + Q(dir / "mat.png"));
    // The 12 inch mat at the default 96 pixels per inch gives 12 x 96 = 1152 each way.
    EXPECT_EQ(picture.width, 1152);
    EXPECT_EQ(picture.height, 1152);
    // Three samples per pixel. This has to stop the test, since an empty picture would otherwise
    // pass the count of non-white samples below with 0.
    ASSERT_EQ(picture.samples.size(), 1152u * 1152u * 3u);
    size_t notWhite = 0;
    for (int v : picture.samples) notWhite += v != 255;
    EXPECT_EQ(notWhite, 0u);
}

TEST(BitmapExport, EveryFormatCarriesTheSamePixels) {
    testing_support::TempDir dir;
    ExportPage page;
    // Together the two overlapping rectangles span 0.5 to 2.0 across and 0.5 to 1.8 down, which
    // gives the 1.5 x 1.3 inches in the expected size.
    page.AddRect(0.5, 0.5, 1.5, 1.0, Rgb255(200, 30, 40));
    page.AddRect(1.0, 0.8, 2.0, 1.8, Rgb255(20, 90, 220));
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    renderer.options.resolution_x = renderer.options.resolution_y = 150;
    renderer.options.crop_to_objects = 1;
    renderer.options.crop_border_x = renderer.options.crop_border_y = 0.1;
    ASSERT_TRUE(ExportBitmapAsPng(&renderer, PathOf(dir / "a.png")));
    ASSERT_TRUE(ExportBitmapAsBmp(&renderer, PathOf(dir / "a.bmp")));
    ASSERT_TRUE(ExportBitmapAsTiff(&renderer, PathOf(dir / "a.tiff")));
    ASSERT_TRUE(ExportBitmapAsJpeg(&renderer, PathOf(dir / "a.jpg")));

    const TOOL_PICTURE png = ReadWithTool("pngtopnm -mix " + Q(dir / "a.png"));
    EXPECT_EQ(png.width, 255);   // (1.5 + 0.2) x 150 wide
    EXPECT_EQ(png.height, 225);  // (1.3 + 0.2) x 150 high
    struct Other {
        const char* name;
        std::string command;
        int tolerance;
    };
    const Other others[] = {
        {"bmp", "bmptopnm " + Q(dir / "a.bmp") + " 2>/dev/null", 0},
        {"tiff", "tifftopnm " + Q(dir / "a.tiff") + " 2>/dev/null", 0},
        // JPEG: sharp colour edges lose most to the chroma subsampling.
        {"jpeg", "djpeg -pnm " + Q(dir / "a.jpg"), 100},
    };
    // The PNG is the reference. Equal sizes are asserted first because the sample loop indexes
    // both pictures by the PNG's count.
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        const TOOL_PICTURE picture = ReadWithTool(other.command);
        ASSERT_EQ(picture.width, png.width);
        ASSERT_EQ(picture.height, png.height);
        ASSERT_EQ(picture.samples.size(), png.samples.size());
        int worst = 0;
        double total = 0;
        for (size_t i = 0; i < png.samples.size(); ++i) {
            const int d = std::abs(picture.samples[i] - png.samples[i]);
            worst = std::max(worst, d);
            total += d;
        }
        // With tolerance 0 a single differing sample fails, so BMP and TIFF must match exactly.
        EXPECT_LE(worst, other.tolerance);
        if (other.tolerance > 0) {
            // The wide limit per sample would let a generally wrong JPEG through, so the mean is
            // bounded too: over 255 x 225 x 3 = 172125 samples the differences must total less
            // than 516375.
            EXPECT_LT(total / png.samples.size(), 3.0);
        }
    }
}

TEST(BitmapExport, JpegAndTiffCarryTheAskedResolution) {
    testing_support::TempDir dir;
    ExportPage page;
    page.AddRect(1, 1, 2, 2, Rgb255(0, 0, 0));
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    // The two resolutions differ so that swapped or merged axes show up in the results.
    renderer.options.resolution_x = 300;
    renderer.options.resolution_y = 200;
    renderer.options.crop_to_objects = 1;
    ASSERT_TRUE(ExportBitmapAsJpeg(&renderer, PathOf(dir / "r.jpg")));
    ASSERT_TRUE(ExportBitmapAsTiff(&renderer, PathOf(dir / "r.tiff")));
    std::string jpeg;
    // The tripled -s makes exiftool print bare values, one to a line, which allows an exact
    // comparison.
    ASSERT_TRUE(RunTool(
        "exiftool -s -s -s -XResolution -YResolution -ResolutionUnit " + Q(dir / "r.jpg"), &jpeg));
    EXPECT_EQ(jpeg, "300\n200\ninches\n");
    std::string tiff;
    ASSERT_TRUE(RunTool("tiffinfo " + Q(dir / "r.tiff") + " 2>&1", &tiff));
    // One resolution for both directions: the horizontal one.
    EXPECT_NE(tiff.find("Resolution: 300, 300 pixels/inch"), std::string::npos) << tiff;
    // The one inch square is still rendered at 300 x 200 pixels, so the vertical resolution shapes
    // the picture even though the tag names only the horizontal one.
    EXPECT_NE(tiff.find("Image Width: 300 Image Length: 200"), std::string::npos) << tiff;
}

TEST(BitmapExport, TransparencyReachesThePngAlpha) {
    testing_support::TempDir dir;
    ExportPage page;
    page.AddRect(1, 1, 2, 2, Rgb255(0, 128, 0));
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    renderer.options.crop_to_objects = 1;
    renderer.options.crop_border_x = renderer.options.crop_border_y = 0.25;
    renderer.options.transparent_background = 1;
    ASSERT_TRUE(ExportBitmapAsPng(&renderer, PathOf(dir / "t.png")));
    const TOOL_PICTURE alpha = ReadWithTool("pngtopnm -alpha " + Q(dir / "t.png"));
    // (1 + 2 x 0.25) inches x 96 = 144 pixels, with the object from 24 to 120 each way.
    ASSERT_EQ(alpha.width, 144);
    EXPECT_EQ(alpha.samples[0], 0);                // the border
    // Row 72, column 72 is the middle of the object. The alpha picture has one sample per pixel,
    // so the index is not multiplied by 3.
    EXPECT_EQ(alpha.samples[72 * 144 + 72], 255);  // the object
    const TOOL_PICTURE colour = ReadWithTool("pngtopnm " + Q(dir / "t.png"));
    // The colour picture has three samples per pixel, and the + 1 picks green.
    EXPECT_EQ(colour.samples[(72 * 144 + 72) * 3 + 1], 128);
}

TEST(BitmapExport, AFailureLeavesTheOldTargetAsItWas) {
    testing_support::TempDir dir;
    const auto target = dir.write("keep.png", "old contents");
    ExportPage page;
    page.AddRect(1, 1, 2, 2, Rgb255(0, 0, 0));
    BITMAP_RENDERER renderer;
    renderer.document = &page.document;
    renderer.page = page.page;
    // Without a crop the whole mat is rendered, which would be 12 million pixels a side.
    renderer.options.resolution_x = renderer.options.resolution_y = 1e6;
    for (auto exporter :
         {ExportBitmapAsPng, ExportBitmapAsBmp, ExportBitmapAsJpeg, ExportBitmapAsTiff}) {
        EXPECT_FALSE(exporter(&renderer, PathOf(target)));
        EXPECT_EQ(renderer.error, BITMAP_RENDER_TOO_LARGE);
        EXPECT_NE(renderer.error_text.find("resolution"), std::string::npos);
        // Checked after each exporter, so a damaged target is traced to the one that touched it.
        EXPECT_EQ(testing_support::readFile(target), "old contents");
    }
    // A folder that does not exist: the rendering succeeds, the write fails.
    renderer.options.resolution_x = renderer.options.resolution_y = 96;
    EXPECT_FALSE(ExportBitmapAsPng(&renderer, PathOf(dir / "missing" / "a.png")));
    // The same renderer now reports the new failure instead of the earlier size error.
    EXPECT_EQ(renderer.error, BITMAP_RENDER_WRITE_FAILED);
    // Nothing was left beside the target.
    size_t files = 0;
    // Folders count as entries too, so a leftover temporary file or a newly created "missing"
    // folder would raise the count above the one for keep.png.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

}  // namespace
