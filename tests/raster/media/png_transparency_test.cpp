// The PNG importer's transparency: a fully transparent pixel reads as white
// whatever colour the file keeps under it; only alpha and a tRNS chunk make
// pixels transparent, never a background colour (bKGD). A logo on a
// transparent background then traces to its outline, not to the rectangle of
// the whole picture.
#include <gtest/gtest.h>

#include <algorithm>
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

struct PngChunkSummary {
    bool background = false;  // a bKGD chunk
    bool opaque = false;      // neither alpha channel nor tRNS chunk
};

// The chunks before the first IDAT of a PNG file.
PngChunkSummary SummarisePngChunks(const std::vector<std::uint8_t>& bytes) {
    PngChunkSummary summary;
    if (bytes.size() < 33) return summary;
    const int colourType = bytes[25];
    bool transparent = (colourType & 4) != 0;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (type == "IDAT") break;
        summary.background = summary.background || type == "bKGD";
        transparent = transparent || type == "tRNS";
        at += 12 + length;
    }
    summary.opaque = !transparent;
    return summary;
}

// The importer's pixels beside ImageMagick's reading of the same file: the
// same alpha everywhere, the same colour (within one level) where a pixel
// shows and paper (white) where it does not. Counts the pixels that differ
// (-1 when the sizes differ), and adds to colourUnderNothing the transparent
// pixels under which the file keeps a colour other than white.
int PixelsApartFromImageMagick(const CQZ_MediaImporter& importer,
                               const std::filesystem::path& file,
                               std::size_t* colourUnderNothing = nullptr) {
    std::string raw;
    if (!RunTool(std::string(kConvert) + " " + Q(file) + " -depth 8 rgba:-", &raw)) return -1;
    if (raw.size() != std::size_t(importer.width) * importer.height * 4) return -1;
    int far = 0;
    for (int i = 0; i < importer.width * importer.height; ++i) {
        const auto* reference = reinterpret_cast<const std::uint8_t*>(raw.data() + i * 4);
        const Pixel pixel = PixelAt(importer, i % importer.width, i / importer.width);
        bool apart = pixel[3] != reference[3];
        for (int c = 0; c < 3; ++c) {
            const int expected = reference[3] == 0 ? 255 : reference[c];
            apart = apart || std::abs(pixel[std::size_t(c)] - expected) > 1;
        }
        far += apart ? 1 : 0;
        if (colourUnderNothing != nullptr && reference[3] == 0 &&
            (reference[0] != 255 || reference[1] != 255 || reference[2] != 255))
            ++*colourUnderNothing;
    }
    return far;
}

TEST(PngTransparency, TransparentPixelsAreWhiteWhateverColourTheFileKeepsUnderThem) {
    testing_support::TempDir temp;
    // Colour under zero alpha, as painting programs and renderers leave it.
    const std::uint8_t rgba[] = {200, 10, 10, 0,  0,  0,  0,  0,   30, 40, 50, 255,
                                 28,  35, 42, 49, 90, 80, 70, 255, 1,  2,  3,  0};
    const auto drawn = temp / "drawn.png";
    ASSERT_TRUE(WritePngFile(3, 2, 32, rgba, PathOf(drawn)));
    CQZ_MediaImporterPng importer;
    ASSERT_TRUE(importer.Open(PathOf(drawn)));
    EXPECT_EQ(importer.bitsPerPixel, 32);
    const Pixel expected[] = {{255, 255, 255, 0},  {255, 255, 255, 0}, {30, 40, 50, 255},
                              {28, 35, 42, 49},    {90, 80, 70, 255},  {255, 255, 255, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PixelAt(importer, i % 3, i / 3), expected[i]);
    }
    CQZ_Image image;
    ASSERT_TRUE(importer.ReadImage(0, &image, nullptr, 32));
    EXPECT_EQ(image.GetTag(), 1);
}

// RGB, grey and palette files with a background colour (bKGD, which
// ImageMagick writes by default: white unless told otherwise) and with a
// transparent colour (tRNS), made by ImageMagick and read beside it. The
// background colour suggests what to show behind transparency: an opaque
// picture keeps every pixel of it, and only the tRNS colour goes.
TEST(PngTransparency, OnlyTheTransparencyChunkMakesAColourTransparentNotTheBackgroundChunk) {
    testing_support::TempDir temp;
    // Most of each picture is the first colour, which every background
    // chunk below names.
    const std::string colour =
        "-size 3x2 xc:'#102030' -fill '#405060' -draw 'point 1 0' -fill '#708090' "
        "-draw 'point 2 1' -background '#102030' ";
    const std::string grey =
        "-size 3x2 xc:'#303030' -fill '#808080' -draw 'point 1 0' -fill '#c0c0c0' "
        "-draw 'point 2 1' -background '#303030' ";
    struct Case {
        const char* name;
        std::string args;
        const char* format;  // ImageMagick's name for the kind of PNG, or ""
        int bits;            // 24 when opaque
    };
    const Case cases[] = {
        {"rgb.png", colour + "-type TrueColor ", "PNG24:", 24},
        {"rgb16.png", colour + "-depth 16 ", "PNG48:", 24},
        {"rgb-white.png", colour + "-background white -type TrueColor ", "PNG24:", 24},
        {"rgb-black.png", colour + "-background black -type TrueColor ", "PNG24:", 24},
        {"grey.png", grey + "-type Grayscale", "", 24},
        {"grey16.png", grey + "-type Grayscale -define png:bit-depth=16", "", 24},
        {"grey4.png", grey + "-type Grayscale -depth 4", "", 24},
        {"palette.png", colour + "-define png:color-type=3", "", 24},
        {"rgb-trns.png", colour + "-transparent '#102030' -define png:color-type=2", "", 32},
        {"grey-trns.png", grey + "-transparent '#303030' -type GrayscaleAlpha -define png:color-type=0",
         "", 32},
        {"palette-trns.png", colour + "-transparent '#102030' ", "PNG8:", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + c.args + " " + c.format + Q(file)));
        std::string chunks;
        ASSERT_TRUE(RunTool("pngcheck -v " + Q(file), &chunks));
        ASSERT_NE(chunks.find("bKGD"), std::string::npos) << chunks;
        EXPECT_EQ(chunks.find("tRNS") != std::string::npos, c.bits == 32) << chunks;
        CQZ_MediaImporterPng importer;
        ASSERT_TRUE(importer.Open(PathOf(file)));
        ASSERT_EQ(importer.width, 3);
        ASSERT_EQ(importer.height, 2);
        EXPECT_EQ(importer.bitsPerPixel, c.bits);
        EXPECT_EQ(PixelsApartFromImageMagick(importer, file), 0);
        CQZ_Image image;
        ASSERT_TRUE(importer.ReadImage(0, &image, nullptr, 32));
        EXPECT_EQ(image.GetTag(), c.bits == 32 ? 1 : 0);
    }
}

// The system's own pictures that carry a background chunk (icons, the
// documentation's figures, boot themes), opaque ones and ones with a
// transparent colour or an alpha channel, read as ImageMagick reads them.
TEST(PngTransparency, SystemPicturesWithABackgroundChunkReadAsImageMagickReadsThem) {
    std::vector<std::filesystem::path> pictures;
    std::size_t opaque = 0;
    for (const char* folder : {"/usr/share/icons", "/usr/share/doc", "/usr/share/plymouth",
                               "/usr/share/pixmaps", "/usr/share/desktop-base"}) {
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".png" || !entry.is_regular_file() ||
                entry.file_size() > 200000)
                continue;
            const std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
            PngChunkSummary summary = SummarisePngChunks(bytes);
            if (!summary.background) continue;
            pictures.push_back(entry.path());
            opaque += summary.opaque ? 1 : 0;
        }
    }
    // ImageMagick's own icons carry one, opaque, at 8 x 8.
    ASSERT_GE(pictures.size(), 1u);
    ASSERT_GE(opaque, 1u);
    std::sort(pictures.begin(), pictures.end());
    // At most 60, spread over the list, to keep the test cheap.
    const std::size_t step = (pictures.size() + 59) / 60;
    for (std::size_t i = 0; i < pictures.size(); i += step) {
        SCOPED_TRACE(pictures[i].string());
        CQZ_MediaImporterPng importer;
        ASSERT_TRUE(importer.Open(PathOf(pictures[i])));
        EXPECT_EQ(PixelsApartFromImageMagick(importer, pictures[i]), 0);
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
        CQZ_MediaImporterPng importer;
        ASSERT_TRUE(importer.Open(PathOf(icon)));
        EXPECT_EQ(PixelsApartFromImageMagick(importer, icon, &colourUnderNothing), 0);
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
