// The tracer beside the potrace command-line tool with the same settings on
// the same bitmaps: node counts equal and the traced areas agree.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "raster/trace/trace_bitmap4.h"
#include "tests/raster/raster_tool_support.h"
#include "tests/raster/trace/trace_test_support.h"
#include "support/thread_c_locale.h"

namespace {

using raster_test::Q;
using raster_test::RunTool;
using trace_test::GREY_PICTURE;

// A picture from a tool's PGM output; empty when the tool failed.
GREY_PICTURE PictureFromTool(const std::string& command) {
    std::string bytes;
    raster_test::TOOL_PICTURE tool;
    // With depth 1 there is one sample per pixel, so the copy below can use the sample index as
    // the pixel index. A failed command, unreadable output or more channels all give the 0 x 0
    // picture, which the test recognises by its width.
    if (!RunTool(command, &bytes) || !raster_test::ParseNetpbm(bytes, tool) || tool.depth != 1) {
        return GREY_PICTURE(0, 0);
    }
    GREY_PICTURE picture(tool.width, tool.height);
    for (std::size_t i = 0; i < picture.bytes.size(); ++i)
        picture.bytes[i] = uint8_t(tool.samples[i]);
    return picture;
}

// The picture as a PBM whose rows run bottom to top: the tool reads PBM rows
// upwards, so its bitmap then matches ours row for row.
std::string FlippedPbm(const GREY_PICTURE& picture) {
    std::string out =
        "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    // PBM rows are padded to whole bytes: a width of 1 takes 1 byte and a width of 60 takes 8.
    const int rowBytes = (picture.width + 7) / 8;
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        // The leftmost pixel is the highest bit and a set bit means black. Pixel x = 10 falls in
        // byte 1 with mask 0x80 >> 2 = 0x20. Grey 127 becomes black and 128 stays white.
        for (int x = 0; x < picture.width; ++x)
            if (picture.bytes[std::size_t(y) * picture.width + x] < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// Node counts and area of one tool trace, the area already converted to square pixels.
struct TOOL_TRACE {
    trace_test::NODE_COUNTS counts;
    double area = 0.0;
};

// Reads the path data of the tool's flat SVG (coordinates in thousandths of
// a pixel, relative after the first move of each path).
bool ParseToolSvg(const std::string& svg, TOOL_TRACE& out) {
    // The --flat option puts the whole trace into one path element, so reading the first d
    // attribute is enough. The 4 is the length of the searched text. Without path data the result
    // is good only if there is no path element either, and the counts then stay at zero.
    const std::size_t start = svg.find(" d=\"");
    if (start == std::string::npos) return svg.find("<path") == std::string::npos;
    const std::size_t end = svg.find('"', start + 4);
    const std::string data = svg.substr(start + 4, end - start - 4);
    // The two lists grow together: controls[i] tells whether points[i] is a Bezier control point
    // or a node on the outline.
    std::vector<std::pair<double, double>> points;
    std::vector<bool> controls;
    // Signed, because holes run the opposite way to outlines and so subtract themselves. The sign
    // is dropped once, after the sum; dropping it for each path would add the holes instead.
    double signedSum = 0.0;
    // Adds the finished path to the sum and empties both lists for the next one. The check covers
    // the first move, before which there are no points.
    auto finishPath = [&] {
        if (!points.empty()) signedSum += trace_test::SignedArea(points, controls);
        points.clear();
        controls.clear();
    };
    char command = 0;
    std::vector<double> numbers;
    double cx = 0.0, cy = 0.0;
    // Carries out the command whose numbers have just been collected. It therefore runs when the
    // next letter turns up, and once more after the end of the text. At the first letter command
    // is still 0 and there is nothing to do.
    auto flush = [&]() -> bool {
        if (command == 'M' || command == 'm') {
            // SVG reads further pairs after a move as lines; here they are rejected, so the line
            // count cannot silently come out short.
            if (numbers.size() != 2) return false;
            finishPath();
            // An absolute move counts from 0, a relative one from the current point: from x =
            // 5000, m with 100 goes to 5100.
            cx = (command == 'M' ? 0.0 : cx) + numbers[0];
            cy = (command == 'M' ? 0.0 : cy) + numbers[1];
            points.push_back({cx, cy});
            controls.push_back(false);
            ++out.counts.paths;
        } else if (command == 'c') {
            if (numbers.size() % 6 != 0) return false;
            // All three points of a curve are relative to where that curve starts, so cx and cy
            // move only after both control points are stored. From (1000, 1000), the numbers 0 10
            // 5 20 30 40 give controls (1000, 1010) and (1005, 1020) and the end point (1030,
            // 1040), where the next six numbers start.
            for (std::size_t i = 0; i < numbers.size(); i += 6) {
                points.push_back({cx + numbers[i], cy + numbers[i + 1]});
                points.push_back({cx + numbers[i + 2], cy + numbers[i + 3]});
                controls.push_back(true);
                controls.push_back(true);
                cx += numbers[i + 4];
                cy += numbers[i + 5];
                points.push_back({cx, cy});
                controls.push_back(false);
                ++out.counts.curves;
            }
        } else if (command == 'l') {
            if (numbers.size() % 2 != 0) return false;
            // Each pair is relative to the end of the previous line, so one l command can hold
            // many lines.
            for (std::size_t i = 0; i < numbers.size(); i += 2) {
                cx += numbers[i];
                cy += numbers[i + 1];
                points.push_back({cx, cy});
                controls.push_back(false);
                ++out.counts.lines;
            }
        } else if (command != 0 && command != 'z') {
            // Other commands, such as absolute curves, fail the parse rather than being skipped
            // and spoiling the counts.
            return false;
        }
        numbers.clear();
        return true;
    };
    const char* p = data.c_str();
    while (*p != '\0') {
        if (std::isalpha(static_cast<unsigned char>(*p))) {
            // The numbers gathered so far belong to the previous letter, so they are used before
            // command changes.
            if (!flush()) return false;
            command = *p++;
        } else if (*p == '-' || std::isdigit(static_cast<unsigned char>(*p))) {
            char* after = nullptr;
            numbers.push_back(std::strtod(p, &after));
            p = after;
        } else {
            ++p;
        }
    }
    // No letter follows the last command and no move follows the last path, so both are finished
    // by hand.
    if (!flush()) return false;
    finishPath();
    // One pixel is 1000 units each way, so a square pixel is 1000 * 1000 = 1e6 square units.
    out.area = std::fabs(signedSum) / 1e6;  // thousandths of a pixel squared
    return true;
}

struct PICTURE_CASE {
    std::string name;
    GREY_PICTURE picture;
};

// The pictures hold pure black and white, either from bitmaps, from a 50% threshold or drawn here.
// The plasma has a fixed seed so that repeated runs trace the same noise.
std::vector<PICTURE_CASE> ToolPictures() {
    std::vector<PICTURE_CASE> cases;
    cases.push_back(
        {"text glyphs", PictureFromTool("pbmtext 'Trace 138 & ring Qg%' | pnmenlarge 5 | "
                                        "pamdepth 255 | pamtopnm")});
    cases.push_back({"thresholded wizard",
                     PictureFromTool(std::string(raster_test::kConvert) +
                                     " wizard: -colorspace gray -threshold 50% -depth 8 pgm:-")});
    cases.push_back({"seeded plasma noise",
                     PictureFromTool(std::string(raster_test::kConvert) +
                                     " -seed 138 -size 400x300 plasma:fractal -colorspace gray "
                                     "-threshold 50% -depth 8 pgm:-")});
    GREY_PICTURE column(1, 1000, 0);
    cases.push_back({"one-pixel column", column});
    GREY_PICTURE rings(200, 200);
    // Radii run from 95 down to 5, so each smaller disk paints over the middle of the one before.
    // 95, 75, 55, 35 and 15 leave 15 modulo 20 and are black, the others white, which gives five
    // black rings 10 pixels wide.
    for (int r = 95; r > 0; r -= 10) rings.FillDisk(100, 100, r, r % 20 == 15 ? 0 : 255);
    cases.push_back({"nested rings", rings});
    return cases;
}

TEST(PotraceTool, SameNodesAndAreaAsTheToolAcrossSettings) {
    // The test writes and reads its number texts the C way.
    testing_support::ThreadCLocale cNumbers;
    // One set of options in both forms. turnPolicy and policyName say the same thing to the tracer
    // and to the tool, so they must be changed together.
    struct SETTINGS {
        const char* name;
        int turdSize;
        int turnPolicy;
        const char* policyName;
        double alphaMax;
        bool optiCurve;
        double optTolerance;
    };
    const SETTINGS settings[] = {
        {"defaults", 2, 4, "minority", 1.0, true, 0.2},
        {"corners, no optimisation, black policy", 0, 0, "black", 0.5, false, 0.2},
        {"smooth, loose, majority", 10, 5, "majority", 1.3, true, 1.0},
        {"right policy", 4, 3, "right", 0.0, true, 0.4},
    };
    testing_support::TempDir dir;
    for (const PICTURE_CASE& picture : ToolPictures()) {
        SCOPED_TRACE(picture.name);
        // A failed picture command shows up as width 0 and ends the test, rather than comparing
        // two empty traces.
        ASSERT_GT(picture.picture.width, 0) << "the tool making the picture failed";
        const auto pbm = dir.write("in.pbm", FlippedPbm(picture.picture));
        for (const SETTINGS& s : settings) {
            SCOPED_TRACE(s.name);
            char options[256];
            // 17 significant digits carry a double through text unchanged, so the tool works with
            // exactly the values given to the tracer. With -n the tolerance is still passed but
            // has no curves to join.
            std::snprintf(options, sizeof options, " -t %d -z %s -a %.17g %s -O %.17g", s.turdSize,
                          s.policyName, s.alphaMax, s.optiCurve ? "" : "-n", s.optTolerance);
            std::string svg;
            ASSERT_TRUE(RunTool(
                "potrace -b svg --flat -u 1000" + std::string(options) + " -o - " + Q(pbm), &svg));
            TOOL_TRACE tool;
            ASSERT_TRUE(ParseToolSvg(svg, tool));

            TRACE_PARAMS params;
            InitTraceParams(params);
            // The region must be the full picture, because the tool traces its whole bitmap.
            params.regionLeft = params.regionTop = 0;
            params.regionRight = picture.picture.width;
            params.regionBottom = picture.picture.height;
            params.turdSize = s.turdSize;
            params.turnPolicy = s.turnPolicy;
            params.alphaMax = s.alphaMax;
            params.optiCurve = s.optiCurve ? 1 : 0;
            params.optTolerance = s.optTolerance;
            CQZ_TraceBitmap4 tracer;
            ASSERT_EQ(
                tracer.TraceToShapes(picture.picture.data(), picture.picture.width,
                                     picture.picture.height, 8, picture.picture.width, params),
                TRACE_DONE);
            std::unique_ptr<CQZ_MivoObject> shape(tracer.result);
            const trace_test::NODE_COUNTS ours = trace_test::CountNodes(*shape);
            // Equal counts of paths, curves and lines show that both chose the same corners and
            // joined the same curves; the area check then compares where the nodes lie.
            EXPECT_EQ(ours.paths, tool.counts.paths);
            EXPECT_EQ(ours.curves, tool.counts.curves);
            EXPECT_EQ(ours.lines, tool.counts.lines);
            // The tool rounds to thousandths of a pixel, a visible share of the
            // width of the thin lens a one-pixel column becomes.
            EXPECT_NEAR(trace_test::FilledArea(*shape), tool.area, 2e-3 * tool.area + 0.05);
        }
    }
}

}  // namespace
