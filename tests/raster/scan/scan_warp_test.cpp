// The scan warp: identity corners reproduce the picture, a skewed mat agrees
// with ImageMagick's perspective distortion, and failures answer false.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <opencv2/imgcodecs.hpp>
#include <string>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "raster/scan/scan_warp.h"
#include "raster/scan/scan_warp_module.h"
#include "tests/raster/raster_tool_support.h"
#include "support/thread_c_locale.h"

namespace {

// The module as built, not beside the test program.
const bool moduleChosen = (SetScanWarpModuleFile(ZV_SCAN_WARP_MODULE), true);

using raster_test::Q;
using raster_test::RunTool;

// A smooth colour picture (gradients and a soft disc), R, G, B per pixel.
CQZ_Image Scan(int width, int height, int bitsPerPixel = 24) {
    CQZ_Image image;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.bitsPerPixel = uint16_t(bitsPerPixel);
    const int bytes = bitsPerPixel / 8;
    image.pixels.resize(std::size_t(width) * height * bytes);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[(std::size_t(y) * width + x) * bytes];
            p[0] = uint8_t(255 * x / (width - 1));
            p[1] = uint8_t(255 * y / (height - 1));
            const double d = std::hypot(x - width / 2.0, y - height / 2.0);
            p[2] = uint8_t(std::clamp(255.0 - 2.0 * d, 0.0, 255.0));
            if (bytes == 4) p[3] = 77;
        }
    return image;
}

void SetCorners(SCAN_WARP_PARAMS& params, double tlx, double tly, double trx, double try_,
                double blx, double bly, double brx, double bry) {
    params.topLeft[0] = tlx, params.topLeft[1] = tly;
    params.topRight[0] = trx, params.topRight[1] = try_;
    params.bottomLeft[0] = blx, params.bottomLeft[1] = bly;
    params.bottomRight[0] = brx, params.bottomRight[1] = bry;
}

CQZ_FilePath* PathOf(const std::filesystem::path& path) {
    auto* file = new CQZ_FilePath;
    file->SetPathUtf8(path.string());
    return file;
}

TEST(ScanWarp, IdentityCornersReproduceThePicture) {
    testing_support::TempDir dir;
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const CQZ_Image picture = Scan(120, 90, bits);
        SCAN_WARP_PARAMS params;
        SetCorners(params, 0, 0, 120, 0, 0, 90, 120, 90);
        params.width = 120 / 72.0;
        params.height = 90 / 72.0;
        params.resolution = 72;
        params.outputPath = PathOf(dir / "flat.png");
        ASSERT_TRUE(WarpScanPicture(picture, params));
        const cv::Mat read = cv::imread((dir / "flat.png").string(), cv::IMREAD_COLOR);
        ASSERT_EQ(read.cols, 120);
        ASSERT_EQ(read.rows, 90);
        int differing = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const cv::Vec3b bgr = read.at<cv::Vec3b>(y, x);
                const uint8_t* p = &picture.pixels[(std::size_t(y) * 120 + x) * (bits / 8)];
                if (bgr[2] != p[0] || bgr[1] != p[1] || bgr[0] != p[2]) ++differing;
            }
        EXPECT_EQ(differing, 0);
        // Only the picture is left in the folder: no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
        std::filesystem::remove(dir / "flat.png");
    }
}

TEST(ScanWarp, SkewedMatAgreesWithImageMagick) {
    // The test writes and reads its number texts the C way.
    testing_support::ThreadCLocale cNumbers;
    testing_support::TempDir dir;
    const CQZ_Image picture = Scan(200, 160);
    // The tool's copy of the same picture.
    {
        SCAN_WARP_PARAMS copy;
        SetCorners(copy, 0, 0, 200, 0, 0, 160, 200, 160);
        copy.width = 200 / 72.0;
        copy.height = 160 / 72.0;
        copy.outputPath = PathOf(dir / "in.png");
        ASSERT_TRUE(WarpScanPicture(picture, copy));
    }
    SCAN_WARP_PARAMS params;
    // A mat photographed at a slant; part of the output falls off the picture.
    SetCorners(params, 12, 9, 185, 20, -15, 150, 170, 140);
    params.width = 2.0;
    params.height = 1.5;
    params.resolution = 72;
    params.outputPath = PathOf(dir / "ours.png");
    ASSERT_TRUE(WarpScanPicture(picture, params));
    const int columns = 144, rows = 108;
    // ImageMagick takes pixel centres at +0.5: shift its control points so
    // both map the same pixel grid.
    char points[512];
    std::snprintf(points, sizeof points, "%g,%g 0.5,0.5 %g,%g %g,0.5 %g,%g %g,%g %g,%g 0.5,%g",
                  12.5, 9.5, 185.5, 20.5, columns + 0.5, 170.5, 140.5, columns + 0.5, rows + 0.5,
                  -14.5, 150.5, rows + 0.5);
    ASSERT_TRUE(RunTool(std::string(raster_test::kConvert) + " " + Q(dir / "in.png") +
                        " -virtual-pixel black -interpolate bilinear -filter point -define "
                        "distort:viewport=" +
                        std::to_string(columns) + "x" + std::to_string(rows) +
                        "+0+0 -distort Perspective '" + points + "' " + Q(dir / "im.png")));
    const cv::Mat ours = cv::imread((dir / "ours.png").string(), cv::IMREAD_COLOR);
    const cv::Mat theirs = cv::imread((dir / "im.png").string(), cv::IMREAD_COLOR);
    ASSERT_EQ(ours.size(), cv::Size(columns, rows));
    ASSERT_EQ(theirs.size(), cv::Size(columns, rows));
    // Tolerance: the two bilinear samplers round differently and treat the
    // picture's edge differently, so compare away from the black border
    // (both must be black deep inside it) and allow a few levels.
    double sum = 0.0;
    int count = 0, worst = 0;
    for (int y = 3; y < rows - 3; ++y)
        for (int x = 3; x < columns - 3; ++x) {
            const cv::Vec3b a = ours.at<cv::Vec3b>(y, x), b = theirs.at<cv::Vec3b>(y, x);
            if (a == cv::Vec3b(0, 0, 0) || b == cv::Vec3b(0, 0, 0)) continue;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(int(a[c]) - int(b[c]));
                sum += d;
                worst = std::max(worst, d);
                ++count;
            }
        }
    ASSERT_GT(count, columns * rows * 3 / 2);
    EXPECT_LT(sum / count, 1.0);
    EXPECT_LE(worst, 8);
    // The output's lower-left corner maps left of the picture: black.
    EXPECT_EQ(ours.at<cv::Vec3b>(rows - 2, 1), cv::Vec3b(0, 0, 0));
}

TEST(ScanWarp, FailuresAnswerFalseAndLeaveFilesAlone) {
    testing_support::TempDir dir;
    const CQZ_Image picture = Scan(40, 30);
    const std::string kept = "earlier result";
    const auto existing = dir.write("kept.png", kept);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct CASE {
        const char* name;
        std::filesystem::path output;  // empty: no output path
        double corners[8];
        double width, height;
        const CQZ_Image* picture;
    };
    CQZ_Image eightBit = Scan(40, 30);
    eightBit.bitsPerPixel = 8;
    const CQZ_Image empty;
    const CASE cases[] = {
        {"no output path", {}, {0, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &picture},
        {"folder that does not exist",
         dir / "missing" / "out.png",
         {0, 0, 40, 0, 0, 30, 40, 30},
         1,
         1,
         &picture},
        {"format nobody writes", dir / "out.xyz", {0, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &picture},
        {"no extension", dir / "out", {0, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &picture},
        {"NaN corner", existing, {nan, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &picture},
        {"corners on one line", existing, {0, 0, 10, 0, 20, 0, 30, 0}, 1, 1, &picture},
        {"all corners at one point", existing, {5, 5, 5, 5, 5, 5, 5, 5}, 1, 1, &picture},
        {"zero width", existing, {0, 0, 40, 0, 0, 30, 40, 30}, 0, 1, &picture},
        {"infinite height", existing, {0, 0, 40, 0, 0, 30, 40, 30}, 1, INFINITY, &picture},
        {"output too large", existing, {0, 0, 40, 0, 0, 30, 40, 30}, 1000, 1, &picture},
        {"8-bit picture", existing, {0, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &eightBit},
        {"empty picture", existing, {0, 0, 40, 0, 0, 30, 40, 30}, 1, 1, &empty},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SCAN_WARP_PARAMS params;
        const double* k = c.corners;
        SetCorners(params, k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7]);
        params.width = c.width;
        params.height = c.height;
        if (!c.output.empty()) params.outputPath = PathOf(c.output);
        EXPECT_FALSE(WarpScanPicture(*c.picture, params));
        if (!c.output.empty() && c.output != existing) {
            EXPECT_FALSE(std::filesystem::exists(c.output));
        }
        EXPECT_EQ(testing_support::readFile(existing), kept);
        // Nothing half-written is left beside the target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// The warp's module is loaded by the first warp: without it the warp fails
// and leaves what was there; with it back, the next warp works.
TEST(ScanWarp, WithoutItsModuleTheWarpFailsAndKeepsTheFile) {
    testing_support::TempDir dir;
    const auto existing = dir.write("kept.png", "kept");
    const CQZ_Image picture = Scan(40, 30);
    SCAN_WARP_PARAMS params;
    SetCorners(params, 0, 0, 40, 0, 0, 30, 40, 30);
    params.width = params.height = 0.25;
    params.outputPath = PathOf(existing);
    SetScanWarpModuleFile((dir.path() / "missing.so").c_str());
    EXPECT_FALSE(WarpScanPicture(picture, params));
    EXPECT_EQ(testing_support::readFile(existing), "kept");
    SetScanWarpModuleFile(ZV_SCAN_WARP_MODULE);
    EXPECT_TRUE(WarpScanPicture(picture, params));
    EXPECT_NE(testing_support::readFile(existing), "kept");
}

}  // namespace
