// An independent reader of the Brantle text: hp2xx plots the stream after
// the job header. The coordinate range it reports, and the drawn part of its
// picture, are the bounds of the job's compensated paths in device units
// (blade offset and overcut included).
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>

#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace brantle_hp2xx_test_cases {

using brantle_test::BrantleCut;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

struct BOUNDS {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
};

// Keeps the bounds of the command list the device is about to render.
class ProbeBrantle : public CQZ_MivoDeviceBrantle {
public:
    using CQZ_MivoDeviceBrantle::CQZ_MivoDeviceBrantle;

    bool RunCommands(CQZ_MivoProgress* runProgress) override {
        for (const CQZ_MivoCommandBase* command : GetCommandBuilder()->GetCommandList().commands) {
            if (command->GetType() != HPGL_COMMAND_CUT_PATH) continue;
            const auto* path = static_cast<const CQZ_MivoHpglCommandCutPath*>(command);
            for (const CUT_POINT& point : path->outputPoints) {
                const double x = std::round(point.x) + GetOrigin().x;
                const double y = std::round(point.y) + GetOrigin().y;
                pathBounds.x0 = std::min(pathBounds.x0, x);
                pathBounds.y0 = std::min(pathBounds.y0, y);
                pathBounds.x1 = std::max(pathBounds.x1, x);
                pathBounds.y1 = std::max(pathBounds.y1, y);
            }
        }
        return CQZ_MivoDeviceBrantle::RunCommands(runProgress);
    }

    BOUNDS pathBounds;
};

// The "Coordinate range: (x0, y0) ... (x1, y1)" line of hp2xx's report.
bool ReportedRange(const std::string& report, BOUNDS& out) {
    static const std::regex line(
        R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch match;
    if (!std::regex_search(report, match, line)) return false;
    out = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
    return true;
}

// The bounds of the non-white pixels (left, top, right, bottom), false when none.
bool DrawnPixels(const std::string& png, int& left, int& top, int& right, int& bottom, int& width,
                 int& height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    cairo_surface_destroy(image);
    return right >= 0;
}

TEST(BrantleHp2xxTest, ThePlotCoversTheJobsBoundsWithBladeOffsetAndOvercut) {
    ASSERT_EQ(runCommand("command -v hp2xx").exitCode, 0)
        << "hp2xx is needed (scripts/packages-test.txt)";
    TempDir dir;
    BrantleCut cut;
    CUT_JOB& job = cut.AddJob("A", 10, 20);  // the Brantle's default blade offset and overcut
    cut.AddSquare(job, 1, 1, 2);
    cut.AddSquare(job, 4, 2, 3);
    ProbeBrantle device(&cut.cutter);
    CQZ_FilePath out;
    out.SetPathUtf8((dir / "out.plt").string());
    device.SetOutputFile(&out);
    ASSERT_TRUE(cut.Cut(device));
    const BOUNDS expected = device.pathBounds;
    // The compensation loops and the overcut reach beyond the squares' corners.
    EXPECT_TRUE(expected.x0 < 1000 || expected.y0 < 1000 || expected.x1 > 7000 ||
                expected.y1 > 5000);

    const std::string stream = testing_support::readFile(dir / "out.plt");
    ASSERT_GT(stream.size(), 16u);
    std::ofstream(dir / "text.plt", std::ios::binary) << stream.substr(16);  // tail -c +17

    const std::string plt = shellQuote((dir / "text.plt").string());
    const auto report = runCommand("cd " + shellQuote(dir.path().string()) +
                                   " && hp2xx -t -m png -f free.png " + plt + " 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    BOUNDS reported;
    ASSERT_TRUE(ReportedRange(report.output, reported)) << report.output;
    EXPECT_EQ(reported.x0, expected.x0);
    EXPECT_EQ(reported.y0, expected.y0);
    EXPECT_EQ(reported.x1, expected.x1);
    EXPECT_EQ(reported.y1, expected.y1);

    // With the range fixed to the mat, the drawn pixels sit where the job is.
    constexpr double kMat = 12000;
    const std::string png = (dir / "mat.png").string();
    const auto plot = runCommand("hp2xx -t -m png -x 0 -X 12000 -y 0 -Y 12000 -f " +
                                 shellQuote(png) + " " + plt + " 2>&1");
    ASSERT_EQ(plot.exitCode, 0) << plot.output;
    int left, top, right, bottom, width, height;
    ASSERT_TRUE(DrawnPixels(png, left, top, right, bottom, width, height));
    const double perPixelX = kMat / width, perPixelY = kMat / height;
    // Two pixels for the pen's width and the plotter's rounding.
    EXPECT_NEAR(left * perPixelX, expected.x0, 2 * perPixelX);
    EXPECT_NEAR((right + 1) * perPixelX, expected.x1, 2 * perPixelX);
    // The picture's rows run down from the top of the plotter's y range.
    EXPECT_NEAR(kMat - (bottom + 1) * perPixelY, expected.y0, 2 * perPixelY);
    EXPECT_NEAR(kMat - top * perPixelY, expected.y1, 2 * perPixelY);
}

}  // namespace brantle_hp2xx_test_cases
