// The SVG-writing tracer: threshold, file layout, rendering beside the
// potrace tool's SVG, and files it must not write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "raster/trace/trace_bitmap_svg.h"
#include "tests/raster/raster_tool_support.h"
#include "tests/raster/trace/trace_test_support.h"
#include "support/thread_c_locale.h"

namespace {

using raster_test::Q;
using raster_test::RunTool;

// Packed 24-bit rows without padding; the tests draw on it with FillRgb.
CQZ_Image WhiteRgb(int width, int height) {
    CQZ_Image image;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.bitsPerPixel = 24;
    image.pixels.assign(std::size_t(width) * height * 3, 255);
    return image;
}

// Paints the half-open rectangle from (x0, y0) up to but not including (x1, y1), so its size is
// the plain difference. It does no clipping: the rectangle must lie inside the image. Later fills
// cover earlier ones, which is how the nested squares are made.
void FillRgb(CQZ_Image& image, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &image.pixels[(std::size_t(y) * image.width + x) * 3];
            p[0] = r, p[1] = g, p[2] = b;
        }
}

CQZ_FilePath PathOf(const std::filesystem::path& path) {
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());
    return file;
}

// Plain defaults; unlike the region helpers of the other trace tests, this leaves the region as
// InitTraceParams sets it.
TRACE_PARAMS Defaults() {
    TRACE_PARAMS params;
    InitTraceParams(params);
    return params;
}

// Returns the d attribute of the first path element, or an empty string if there is none. The 9
// skips the searched text itself, up to the opening quote.
std::string PathData(const std::string& svg) {
    const std::size_t start = svg.find("<path d=\"");
    if (start == std::string::npos) return {};
    return svg.substr(start + 9, svg.find('"', start + 9) - start - 9);
}

TEST(SvgTrace, ThresholdAndFileLayout) {
    testing_support::TempDir dir;
    CQZ_Image image = WhiteRgb(60, 100);
    FillRgb(image, 5, 5, 25, 25, 200, 200, 200);    // 600 <= 660: traced
    FillRgb(image, 30, 40, 50, 60, 230, 230, 230);  // 690: background
    TRACE_PARAMS params = Defaults();
    // The level is compared with the sum of the three channels: 220 / 255 of 765 is 660. Grey 200
    // sums to 600 and is traced, grey 230 sums to 690 and is not.
    params.blackLevel = 220.0 / 255.0;
    CQZ_TraceBitmap tracer;
    ASSERT_EQ(tracer.Trace(image, PathOf(dir / "out.svg"), params), 0);
    const std::string svg = testing_support::readFile(dir / "out.svg");
    // rfind from position 0 checks that the file begins with this text.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE svg", 0), 0u);
    EXPECT_NE(svg.find(" width=\"60pt\" height=\"100pt\" viewBox=\"0 0 60 100\"\n >\n"),
              std::string::npos);
    // Path coordinates count upwards while SVG counts downwards. The transform turns y into 100 -
    // y, so a point written at 75 is drawn at 25; the 100 has to be the picture's height.
    EXPECT_NE(svg.find("<g transform=\"translate(0,100) scale(1.000000,-1.000000)\"\n"
                       "fill=\"#000000\" stroke=\"none\">\n<path d=\""),
              std::string::npos);
    EXPECT_NE(svg.find("\"/>\n</g>\n</svg>\n"), std::string::npos);
    const std::string data = PathData(svg);
    // One square, absolute start, three decimals, closed.
    EXPECT_EQ(std::count(data.begin(), data.end(), 'M'), 1);
    // With one M and one z the path data holds a single closed outline, so the lighter square is
    // absent.
    EXPECT_EQ(std::count(data.begin(), data.end(), 'z'), 1);
    EXPECT_EQ(data.rfind("M", 0), 0u);
    EXPECT_NE(data.find(".000 "), std::string::npos);
    EXPECT_EQ(tracer.svgUnit, 100.0);

    // The 230 grey joins at a higher level.
    params.blackLevel = 235.0 / 255.0;
    // 235 / 255 of 765 is 705, which now includes the 690 of the lighter square. The trace goes to
    // the same name, so the second result must replace the first.
    ASSERT_EQ(tracer.Trace(image, PathOf(dir / "out.svg"), params), 0);
    const std::string both = PathData(testing_support::readFile(dir / "out.svg"));
    // The squares lie apart and neither is a hole of the other, so each starts with its own
    // absolute move.
    EXPECT_EQ(std::count(both.begin(), both.end(), 'M'), 2);
}

TEST(SvgTrace, HolesAreRelativeMoves) {
    // The test writes and reads its number texts the C way.
    testing_support::ThreadCLocale cNumbers;
    testing_support::TempDir dir;
    CQZ_Image image = WhiteRgb(100, 100);
    // Three squares inside one another, painted from the outside in: black 80 wide, white 40,
    // black 10. The order matters, since the large one painted last would hide the rest.
    FillRgb(image, 10, 10, 90, 90, 0, 0, 0);
    FillRgb(image, 30, 30, 70, 70, 255, 255, 255);
    FillRgb(image, 45, 45, 55, 55, 0, 0, 0);
    TRACE_PARAMS params = Defaults();
    // 144 doubles the coordinates, so the square from 10 to 90 is written from 20 to 180.
    params.outputFactor = 144.0;
    CQZ_TraceBitmap tracer;
    ASSERT_EQ(tracer.Trace(image, PathOf(dir / "ring.svg"), params), 0);
    const std::string data = PathData(testing_support::readFile(dir / "ring.svg"));
    // Outline, its hole (relative), the island inside (absolute again).
    EXPECT_EQ(std::count(data.begin(), data.end(), 'M'), 2);
    EXPECT_EQ(std::count(data.begin(), data.end(), 'm'), 1);
    // The first M must come before the hole and the last M after it, which fixes the order
    // outline, hole, island.
    EXPECT_LT(data.find('M'), data.find('m'));
    EXPECT_LT(data.find('m'), data.rfind('M'));
    // Doubled coordinates: the outline starts on an edge of the doubled
    // square (20 to 180 both ways).
    double x = 0.0, y = 0.0;
    ASSERT_EQ(std::sscanf(data.c_str(), "M%lf %lf", &x, &y), 2);
    // Where on the outline the path starts is left open. It must touch one of the four edges, and
    // the two range checks keep the other coordinate within the square.
    EXPECT_TRUE(x == 20.0 || x == 180.0 || y == 20.0 || y == 180.0) << x << ", " << y;
    EXPECT_GE(std::min(x, y), 20.0);
    EXPECT_LE(std::max(x, y), 180.0);
}

// Compares drawn pixels rather than path text, since the two files may write the same outline with
// different numbers.
TEST(SvgTrace, RendersLikeThePotraceTool) {
    testing_support::TempDir dir;
    std::string pgm;
    ASSERT_TRUE(
        RunTool("pbmtext 'Soft 138 outlines' | pnmenlarge 4 | pamdepth 255 | "
                "pamtopnm",
                &pgm));
    raster_test::TOOL_PICTURE text;
    ASSERT_TRUE(raster_test::ParseNetpbm(pgm, text));
    CQZ_Image image = WhiteRgb(text.width, text.height);
    // The grey value goes into all three channels, so the channel sum is three times the grey and
    // the tracer's threshold splits the picture at the same level as the tool's.
    for (std::size_t i = 0; i < text.samples.size(); ++i)
        for (int c = 0; c < 3; ++c) image.pixels[i * 3 + c] = uint8_t(text.samples[i]);
    dir.write("in.pgm", pgm);
    TRACE_PARAMS params = Defaults();
    CQZ_TraceBitmap tracer;
    ASSERT_EQ(tracer.Trace(image, PathOf(dir / "ours.svg"), params), 0);
    // The tool with the same settings and threshold (241/255 of white).
    ASSERT_TRUE(RunTool("potrace -b svg --flat -t 2 -z minority -a 1 -O 0.2 -k 0.945 -o " +
                        Q(dir / "tool.svg") + " " + Q(dir / "in.pgm")));
    // Both files are drawn at the text's own pixel size on white, so that samples with the same
    // index show the same spot.
    const std::string size =
        " -w " + std::to_string(text.width) + " -h " + std::to_string(text.height) + " -b white ";
    ASSERT_TRUE(RunTool("rsvg-convert" + size + Q(dir / "ours.svg") +
                        " | pngtopam | "
                        "pamtopnm > " +
                        Q(dir / "ours.pnm")));
    ASSERT_TRUE(RunTool("rsvg-convert" + size + Q(dir / "tool.svg") +
                        " | pngtopam | "
                        "pamtopnm > " +
                        Q(dir / "tool.pnm")));
    raster_test::TOOL_PICTURE ours, tool;
    ASSERT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(dir / "ours.pnm"), ours));
    ASSERT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(dir / "tool.pnm"), tool));
    // The loop reads both pictures with one index, so unequal sizes must stop the test first.
    ASSERT_EQ(ours.samples.size(), tool.samples.size());
    // Two blank drawings would agree perfectly, so dark samples are counted too: more than 2% must
    // be dark, while fewer than 0.2% may differ by over 16 levels.
    std::size_t differing = 0, dark = 0;
    for (std::size_t i = 0; i < ours.samples.size(); ++i) {
        if (std::abs(ours.samples[i] - tool.samples[i]) > 16) ++differing;
        if (ours.samples[i] < 128) ++dark;
    }
    EXPECT_GT(dark, ours.samples.size() / 50);  // the text is there
    // Only anti-aliased edge pixels may differ (the tool rounds to tenths).
    EXPECT_LT(differing, ours.samples.size() / 500);
}

TEST(SvgTrace, RefusesWithoutLosingFiles) {
    testing_support::TempDir dir;
    const auto kept = dir.write("kept.svg", "earlier");
    CQZ_Image image = WhiteRgb(20, 20);
    FillRgb(image, 5, 5, 15, 15, 0, 0, 0);
    // One tracer serves all the cases, so the refusals must not spoil the successful trace at the
    // end.
    CQZ_TraceBitmap tracer;
    {
        SCOPED_TRACE("picture without pixels");
        TRACE_PARAMS params = Defaults();
        // A default image has no pixels. The target did not exist before, so the refusal must not
        // leave an empty file there.
        EXPECT_EQ(tracer.Trace(CQZ_Image(), PathOf(dir / "none.svg"), params), 1);
        EXPECT_FALSE(std::filesystem::exists(dir / "none.svg"));
    }
    {
        SCOPED_TRACE("folder that does not exist");
        TRACE_PARAMS params = Defaults();
        // The parent folder is missing and must not be created; the entry count at the end would
        // show it.
        EXPECT_EQ(tracer.Trace(image, PathOf(dir / "missing" / "a.svg"), params), 1);
    }
    {
        SCOPED_TRACE("non-finite threshold");
        TRACE_PARAMS params = Defaults();
        // The target already has content here, so the bad number has to be noticed before the old
        // file is replaced.
        params.blackLevel = std::numeric_limits<double>::quiet_NaN();
        EXPECT_EQ(tracer.Trace(image, PathOf(kept), params), 1);
        EXPECT_EQ(testing_support::readFile(kept), "earlier");
    }
    {
        SCOPED_TRACE("a folder in the file's place");
        // A folder already holds the target's name, so the file cannot be put there; the folder
        // must survive the attempt.
        std::filesystem::create_directory(dir / "folder.svg");
        TRACE_PARAMS params = Defaults();
        EXPECT_EQ(tracer.Trace(image, PathOf(dir / "folder.svg"), params), 1);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.svg"));
    }
    {
        SCOPED_TRACE("replacing an earlier file");
        TRACE_PARAMS params = Defaults();
        // The same path that was refused above is now traced with valid settings, and its old text
        // gives way to the new SVG.
        EXPECT_EQ(tracer.Trace(image, PathOf(kept), params), 0);
        EXPECT_NE(testing_support::readFile(kept).find("<path d=\"M"), std::string::npos);
    }
    // No temporary file is left beside the targets.
    int entries = 0;
    // The iterator lists the folder's own entries without going into subfolders and leaves out the
    // dot entries, so a stray file beside the targets raises the count above 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // kept.svg and folder.svg
}

}  // namespace
