// The PNG importer's transparency: a fully transparent pixel reads as white
// whatever colour the file keeps under it, and an RGB file's background
// colour (bKGD) becomes transparent. A logo on a transparent background then
// traces to its outline, not to the rectangle of the whole picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "raster/filters/filter_black_white.h"
#include "raster/media/media_importers.h"
#include "raster/png/image_png.h"
#include "raster/raster_tool_support.h"
#include "raster/trace/trace_bitmap4.h"
#include "raster/trace/trace_params.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;
using Pixel = std::array<int, 4>;

Pixel PixelAt(const CQZ_MediaImporter& importer, int x, int y) {
    const std::size_t depth = importer.bitsPerPixel / 8u;
    const std::uint8_t* p = &importer.pixels[(std::size_t(y) * importer.width + x) * depth];
    return {p[0], p[1], p[2], depth == 4 ? p[3] : 255};
}

TEST(PngTransparency, TransparentPixelsAreWhiteAndTheBackgroundColourIsTransparent) {
    testing_support::TempDir temp;
    // Colour under zero alpha, as painting programs and renderers leave it.
    const std::uint8_t rgba[] = {200, 10, 10, 0,  0,  0,  0,  0,   30, 40, 50, 255,
                                 28,  35, 42, 49, 90, 80, 70, 255, 1,  2,  3,  0};
    const auto drawn = temp / "drawn.png";
    ASSERT_TRUE(WritePngFile(3, 2, 32, rgba, PathOf(drawn)));
    const std::string colours =
        "-size 3x2 xc:'#102030' -fill '#405060' -draw 'point 1 0' -background '#102030' ";
    struct Case {
        const char* name;
        std::string args;  // ImageMagick's, or empty for the file above
        int bits;
        std::vector<Pixel> expected;  // row by row
    };
    // Pixel 1 of the first row differs from the background colour.
    auto keyed = [](int alpha) {
        const Pixel background{16, 32, 48, alpha};
        return std::vector<Pixel>{background, {64, 80, 96, 255}, background,
                                  background, background,        background};
    };
    const Case cases[] = {
        {"drawn.png",
         "",
         32,
         {{255, 255, 255, 0},
          {255, 255, 255, 0},
          {30, 40, 50, 255},
          {28, 35, 42, 49},
          {90, 80, 70, 255},
          {255, 255, 255, 0}}},
        // The background colour is transparent exactly where pixels equal it.
        {"rgb.png", colours + "-type TrueColor PNG24:", 32, keyed(0)},
        {"rgb16.png", colours + "-depth 16 PNG48:", 32, keyed(0)},
        // Without bKGD an RGB file stays opaque at 24 bits.
        {"plain.png", colours + "-type TrueColor -define png:exclude-chunk=bKGD PNG24:", 24,
         keyed(255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        if (!c.args.empty()) {
            ASSERT_TRUE(RunTool(std::string(kConvert) + " " + c.args + Q(file)));
        }
        CQZ_MediaImporterPng importer;
        ASSERT_TRUE(importer.Open(PathOf(file)));
        ASSERT_EQ(importer.width, 3);
        ASSERT_EQ(importer.height, 2);
        EXPECT_EQ(importer.bitsPerPixel, c.bits);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(PixelAt(importer, i % 3, i / 3), c.expected[std::size_t(i)]);
        }
        CQZ_Image image;
        ASSERT_TRUE(importer.ReadImage(0, &image, nullptr, 32));
        EXPECT_EQ(image.GetTag(), c.bits == 32 ? 1 : 0);
    }
}

// Real icons of the system beside ImageMagick's reading: the same alpha
// everywhere, the same colour where a pixel shows, and paper (white) where
// it does not, whatever colour the file keeps there (most keep another).
TEST(PngTransparency, RealIconsReadAsImageMagickReadsThemWithPaperUnderTransparency) {
    std::vector<std::filesystem::path> icons;
    for (const char* folder :
         {"/usr/share/desktop-base/debian-logos", "/usr/share/icons/hicolor"}) {
        ASSERT_TRUE(std::filesystem::exists(folder)) << folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".png" &&
                (std::string(folder).find("debian") != std::string::npos ||
                 entry.path().filename().string().find("display-im6") == 0))
                icons.push_back(entry.path());
    }
    ASSERT_GE(icons.size(), 8u);
    std::size_t colourUnderNothing = 0;
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.string());
        std::string raw;
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(icon) + " -depth 8 rgba:-", &raw));
        CQZ_MediaImporterPng importer;
        ASSERT_TRUE(importer.Open(PathOf(icon)));
        ASSERT_EQ(importer.bitsPerPixel, 32);
        ASSERT_EQ(importer.pixels.size(), raw.size());
        int far = 0;
        for (std::size_t i = 0; i < raw.size(); i += 4) {
            const auto* reference = reinterpret_cast<const std::uint8_t*>(raw.data() + i);
            const std::uint8_t* pixel = &importer.pixels[i];
            far += pixel[3] != reference[3];
            for (int c = 0; c < 3; ++c) {
                const int expected = reference[3] == 0 ? 255 : reference[c];
                far += std::abs(pixel[c] - expected) > 1;
            }
            colourUnderNothing += reference[3] == 0 && (reference[0] != 255 ||
                                                        reference[1] != 255 || reference[2] != 255);
        }
        EXPECT_EQ(far, 0);
    }
    EXPECT_GT(colourUnderNothing, 0u);
}

// ImageMagick's logo (its icon of a wizard) rendered on a transparent
// background (which the renderer fills with transparent black) and set in a
// wider transparent margin, read through the importer, made black and white
// as the trace dialog does and traced: the wizard's outline, not the
// rectangle of the whole picture.
TEST(PngTransparency, ALogoOnATransparentBackgroundTracesToItsOutline) {
    const char* logo = "/usr/share/icons/hicolor/scalable/apps/display-im6.q16.svgz";
    testing_support::TempDir temp;
    const auto file = temp / "logo.png";
    ASSERT_TRUE(RunTool("rsvg-convert -w 100 -o " + Q(file) + " " + Q(logo) + " && " + kConvert +
                        " " + Q(file) + " -background none -gravity center -extent 120x120 " +
                        Q(file)));
    CQZ_MediaImporterPng importer;
    ASSERT_TRUE(importer.Open(PathOf(file)));
    CQZ_Image picture;
    ASSERT_TRUE(importer.ReadImage(0, &picture, nullptr, 32));
    ASSERT_EQ(picture.width, 120u);
    // The corner is transparent, so paper.
    EXPECT_EQ(PixelAt(importer, 0, 0), (Pixel{255, 255, 255, 0}));

    CQZ_Image bitmap;
    bitmap.width = picture.width;
    bitmap.height = picture.height;
    bitmap.bitsPerPixel = 8;
    bitmap.pixels.assign(bitmap.ExpectedBytes(), 255);
    CQZ_ImageFilterBlackWhite blackWhite;
    blackWhite.threshold = 128;
    blackWhite.ApplyTo(picture, bitmap);
    std::size_t ink = 0, inkOnNothing = 0;
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        ink += bitmap.pixels[i] < 128 ? 1 : 0;
        inkOnNothing += bitmap.pixels[i] < 128 && picture.pixels[4 * i + 3] == 0 ? 1 : 0;
    }
    // Some of the picture, far from all of it, and none where it is empty.
    EXPECT_GT(ink, bitmap.pixels.size() / 20);
    EXPECT_LT(ink, bitmap.pixels.size() / 2);
    EXPECT_EQ(inkOnNothing, 0u);

    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = 0;
    params.regionTop = 0;
    params.regionRight = int(bitmap.width);
    params.regionBottom = int(bitmap.height);
    params.previewOnly = 0;
    CQZ_TraceBitmap4 tracer;
    ASSERT_EQ(tracer.TraceToShapes(bitmap.pixels.data(), int(bitmap.width), int(bitmap.height), 8,
                                   int(bitmap.width), params),
              TRACE_DONE);
    std::unique_ptr<CQZ_MivoObject> traced(tracer.result);
    auto* shape = dynamic_cast<CQZ_MivoObjectShape*>(traced.get());
    ASSERT_NE(shape, nullptr);
    std::size_t nodes = 0;
    for (const BEZIER_PATH* path : shape->outline.paths) nodes += path->nodes.size();
    // The rectangle of the whole picture is one path of 8 nodes; the
    // wizard takes many curves.
    EXPECT_GT(nodes, 30u);
}

}  // namespace
