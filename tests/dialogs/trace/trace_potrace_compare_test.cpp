// The placed outlines of a picture file against the potrace tool's on the
// same prepared bitmap: node counts and the covered area, in inches.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/thread_c_locale.h"
#include "trace_pipeline_support.h"

namespace {

using namespace trace_test;
using testing_support::runCommand;
using testing_support::shellQuote;

using Polygon = std::vector<POINT_2D>;

// The prepared bitmap as a binary PBM: traced bytes (127 or less) black.
void WritePbm(const CQZ_Image& bitmap, const std::filesystem::path& file) {
    // Both headers end in a newline and the rows are packed bits, so the stream is opened as
    // binary to keep newline translation out of the data.
    std::ofstream out(file, std::ios::binary);
    out << "P4\n" << bitmap.width << " " << bitmap.height << "\n";
    // A row is padded to a whole byte: 400 pixels take 50 bytes, 401 would take 51.
    const std::size_t rowBytes = (bitmap.width + 7) / 8;
    std::vector<unsigned char> row(rowBytes);
    for (uint32_t y = 0; y < bitmap.height; ++y) {
        // The buffer is shared by all rows and bits are only ever set in it, so it must be cleared
        // or black from the row above would stay.
        std::fill(row.begin(), row.end(), 0);
        for (uint32_t x = 0; x < bitmap.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
            if (bitmap.pixels[std::size_t(y) * bitmap.width + x] <= 127)
                row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        out.write(reinterpret_cast<const char*>(row.data()), std::streamsize(rowBytes));
    }
}

// Pulls the numbers out of text and skips whatever cannot start one, so brackets and commas need
// no parsing: "[-12.5, 3]" gives -12.5 and 3. The classic locale keeps the point as the decimal
// sign. After a failed read the stream is cleared and a character dropped, so the loop moves on.
std::vector<double> NumbersIn(const std::string& text) {
    std::vector<double> numbers;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    while (in) {
        const int c = in.peek();
        if (c == EOF) break;
        if (std::isdigit(c) || c == '-' || c == '.') {
            double value = 0.0;
            if (in >> value) numbers.push_back(value);
            else in.clear(), in.get();
        } else {
            in.get();
        }
    }
    return numbers;
}

// The rings of the GeoJSON file, in pixels with y upwards.
std::vector<Polygon> GeoJsonRings(const std::string& json) {
    std::vector<Polygon> rings;
    std::size_t at = 0;
    // Every ring is written as "[[x, y], ..., [x, y] ]".
    while ((at = json.find("[[", at)) != std::string::npos) {
        const std::size_t end = json.find(" ]", at);
        if (end == std::string::npos) break;
        const std::vector<double> numbers = NumbersIn(json.substr(at, end - at));
        Polygon ring;
        // Numbers pair up as x and y; an unpaired last one is left out.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
            ring.push_back({numbers[i], numbers[i + 1]});
        rings.push_back(std::move(ring));
        // The search goes on behind this ring, so the holes of a polygon come out as rings of
        // their own.
        at = end;
    }
    return rings;
}

// Segments of the SVG paths' "d" texts: a curve takes six numbers, a line
// two; the move starts a path.
int SvgSegmentCount(const std::string& svg) {
    int segments = 0;
    std::size_t at = 0;
    while ((at = svg.find(" d=\"", at)) != std::string::npos) {
        at += 4;
        const std::size_t end = svg.find('"', at);
        const std::string d = svg.substr(at, end - at);
        char command = 0;
        std::string pending;
        // Counts the numbers gathered for the command just ended. Twelve after a 'c' are two
        // curves. Further pairs after a move are lines, so six numbers after an 'm' are a start
        // and two segments. Before the first letter the command is 0 and nothing counts.
        auto flush = [&] {
            const std::size_t count = NumbersIn(pending).size();
            if (command == 'c' || command == 'C') segments += int(count / 6);
            if (command == 'l' || command == 'L') segments += int(count / 2);
            if (command == 'm' || command == 'M') segments += int(count / 2) - 1;
            pending.clear();
        };
        for (char c : d) {
            // An 'e' stays in the text as part of an exponent, so 1e-05 remains one number instead
            // of ending the command.
            if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e') {
                flush();
                command = c;
            } else {
                pending += c;
            }
        }
        // No letter follows the last command, so its numbers have to be counted here.
        flush();
        at = end;
    }
    return segments;
}

// Each polygon around the point flips the answer. A point in the ring's hole lies in both the
// outer and the inner outline, flips twice and ends outside, whatever the order or direction of
// the outlines.
bool InsideEvenOdd(const std::vector<Polygon>& polygons, double x, double y) {
    bool inside = false;
    for (const Polygon& polygon : polygons) {
        if (IsPointInsideEvenOdd(polygon, x, y)) inside = !inside;
    }
    return inside;
}

TEST(TracePotraceCompareTest, PlacedOutlinesMatchThePotraceToolOnThePreparedBitmap) {
    // The settings below are printed with %.6f, whose decimal sign follows the locale; the command
    // line needs a point.
    testing_support::ThreadCLocale cLocale;
    EnsureMediaImporters();
    testing_support::TempDir temp;
    const std::filesystem::path picture = temp.path() / "shapes.png";
    // A disc and a ring at 300 dpi.
    WritePicture(picture, 400, 300, 300, Ink([](int x, int y) {
                     const double d1 = std::hypot(x - 110.0, y - 150.0);
                     const double d2 = std::hypot(x - 290.0, y - 150.0);
                     return d1 < 80.0 || (d2 < 75.0 && d2 > 35.0);
                 }));
    RecordingPipeline pipeline;
    ASSERT_TRUE(pipeline.Load(picture));
    pipeline.record.blackout = 0;  // the tool keeps the holes
    std::unique_ptr<CQZ_MivoObject> traced(pipeline.FinalTrace());
    ASSERT_NE(traced, nullptr);

    const std::filesystem::path pbm = temp.path() / "prepared.pbm";
    WritePbm(pipeline.prepared, pbm);
    char settings[128];
    // The tool gets the values of the pipeline's own record, so a difference in the result cannot
    // come from different settings.
    std::snprintf(settings, sizeof settings, " -t %d -a %.6f -O %.6f -z minority ",
                  pipeline.record.turdSize, pipeline.record.alphaMax,
                  pipeline.record.optTolerance);
    // The tool runs twice because each format serves one check: the GeoJSON rings give the area,
    // the SVG keeps the curves for the node count.
    const auto geojson = runCommand("potrace -b geojson" + std::string(settings) + "-o - " +
                                    shellQuote(pbm.string()));
    const auto svg =
        runCommand("potrace -b svg" + std::string(settings) + "-o - " + shellQuote(pbm.string()));
    ASSERT_EQ(geojson.exitCode, 0);
    ASSERT_EQ(svg.exitCode, 0);
    // The density is read back from the file, as PNG stores whole pixels per metre and 300 dpi
    // comes back only nearly exact.
    const auto density = runCommand("identify -units PixelsPerInch -format '%x %y' " +
                                    shellQuote(picture.string()));
    ASSERT_EQ(density.exitCode, 0);
    const std::vector<double> dpi = NumbersIn(density.output);
    ASSERT_EQ(dpi.size(), 2u);
    ASSERT_NEAR(dpi[0], 300.0, 0.5);

    // The tool's rings in inches, y downwards from the picture's top.
    std::vector<Polygon> theirs = GeoJsonRings(geojson.output);
    // The disc has one outline and the ring two, its edge and its hole.
    ASSERT_EQ(theirs.size(), 3u);
    for (Polygon& ring : theirs) {
        // The picture is 300 pixels high, so y = 300 in the tool's upward axis becomes 0, the top.
        for (POINT_2D& p : ring) p = {p.x / dpi[0], (300.0 - p.y) / dpi[1]};
    }
    std::vector<Polygon> ours;
    for (BEZIER_PATH* path : traced->outline.paths) {
        Polygon ring;
        path->FlattenInto(ring, 0.25, 1.0, false);
        for (POINT_2D& p : ring) p = {p.x / INTERNAL_UNITS_PER_INCH, p.y / INTERNAL_UNITS_PER_INCH};
        ours.push_back(std::move(ring));
    }
    ASSERT_EQ(ours.size(), 3u);

    // Area intersection over union, sampled every 1/300 inch.
    int both = 0, either = 0;
    // The grid has one sample at the centre of each of the 400 x 300 picture pixels.
    for (int j = 0; j < 300; ++j) {
        for (int i = 0; i < 400; ++i) {
            const double x = (i + 0.5) / 300.0, y = (j + 0.5) / 300.0;
            const bool a = InsideEvenOdd(ours, x, y), b = InsideEvenOdd(theirs, x, y);
            both += a && b;
            either += a || b;
        }
    }
    ASSERT_GT(either, 0);
    // The shapes cover about 34,000 samples, so some 340 may differ. The cast keeps the division
    // from being an integer one.
    EXPECT_GT(double(both) / either, 0.99);

    const int theirNodes = SvgSegmentCount(svg.output);
    const int ourNodes = traced->CountOutlineAnchorPoints();
    EXPECT_GT(theirNodes, 0);
    // In a closed outline the last segment returns to the start, so segments and nodes can be
    // compared directly.
    EXPECT_NEAR(ourNodes, theirNodes, 3) << "ours " << ourNodes << ", the tool's " << theirNodes;
}

}  // namespace
