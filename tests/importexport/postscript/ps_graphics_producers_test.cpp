// Drawings written by cairo's PostScript surface reach the receiver with the
// geometry and colours that an outside interpreter finds in them: pstoedit's
// flat PostScript of the same file lists the same paths in device space, and
// ghostscript's rendering of a drawing of fills covers the same pixels as
// the received fills drawn with cairo.
#include <gtest/gtest.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "ps_graphics_recorder.h"
#include "ps_test_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// A number in the "C" form, whatever the locale; false for anything else.
bool ReadCNumber(const std::string& word, double& value) {
    // from_chars takes a leading minus but no leading plus, so the plus is stepped over by hand.
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    // The whole word has to be used up: "12pt" parses as 12 but stops at the "p" and counts as
    // false. An empty word is false too. `value` may already hold the 12 in such a case, so
    // callers use it only after a true result.
    return result.ec == std::errc() && result.ptr == last;
}

// The numbers after `keyword` on its line.
std::vector<double> NumbersAfter(const std::string& text, const std::string& keyword) {
    // Only the first occurrence of the keyword is read, and reading stops at the first word that
    // is no number. A missing keyword gives an empty list, which is why callers check for four
    // numbers before indexing.
    std::vector<double> numbers;
    const size_t at = text.find(keyword);
    if (at == std::string::npos) return numbers;
    const size_t end = text.find_first_of("\r\n", at);
    // When the line is the last one and has no line end, `end` is npos; the count is then huge and
    // substr cuts it at the end of the text.
    std::istringstream words(text.substr(at + keyword.size(), end - at - keyword.size()));
    std::string word;
    double value;
    while (words >> word && ReadCNumber(word, value)) numbers.push_back(value);
    return numbers;
}

using ps_graphics_test::GraphicsRecorder;
using ps_graphics_test::RecordedPath;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// A point in the units of the default PostScript device space.
struct FlatPoint {
    double x;
    double y;
};

// A painted path reduced to what both sides agree on: its kind, colour and
// the points of each subpath (curve control points included), without the
// closing point a close adds and without repeated points.
struct FlatPath {
    // "fill" or "stroke"; clips are left out on both sides.
    std::string kind;
    // Red, green and blue from 0 to 1, whatever colour operator the file used.
    double color[3];
    std::vector<std::vector<FlatPoint>> subpaths;
};

// Compares with the last point kept, not with all earlier ones, so a path may come back to a place
// it visited before. Both readers add points through here; otherwise a curve whose control point
// equals its start would give the two sides different point counts.
void AddFlatPoint(std::vector<FlatPoint>& points, double x, double y) {
    if (!points.empty() && std::fabs(points.back().x - x) < 1e-6 &&
        std::fabs(points.back().y - y) < 1e-6) {
        return;
    }
    points.push_back({x, y});
}

// Called for closed subpaths only. A square given as five points, the last equal to the first,
// becomes four, the same as one whose last side is left to the close. The size check keeps a
// single point from being compared with itself and removed.
void DropClosingPoint(std::vector<FlatPoint>& points) {
    if (points.size() > 1 && std::fabs(points.back().x - points.front().x) < 1e-6 &&
        std::fabs(points.back().y - points.front().y) < 1e-6) {
        points.pop_back();
    }
}

// Keeps the painting order, since the comparison pairs paths by their position in the list.
std::vector<FlatPath> FlattenReceived(const std::vector<RecordedPath>& paths) {
    std::vector<FlatPath> flat;
    for (const RecordedPath& path : paths) {
        if (path.kind == "clip") continue;
        FlatPath out{path.kind, {path.color[0], path.color[1], path.color[2]}, {}};
        for (const POSTSCRIPT_SUBPATH& subpath : path.subpaths) {
            std::vector<FlatPoint> points;
            for (const POSTSCRIPT_PATH_POINT& point : subpath.points) {
                AddFlatPoint(points, point.x, point.y);
            }
            // An open subpath that happens to return to its start keeps its last point.
            if (subpath.closed) DropClosingPoint(points);
            // A subpath of one point, such as a lone moveto, is dropped as in ReadFlatPostScript.
            // The path itself is still added below even if no subpath remains, so the path counts
            // stay comparable.
            if (points.size() > 1) out.subpaths.push_back(points);
        }
        flat.push_back(out);
    }
    return flat;
}

// pstoedit's flat PostScript: newpath, absolute moveto, lineto, curveto,
// closepath, the colour as setcmykcolor (or setrgbcolor, setgray), then
// fill, eofill, stroke or clip (clips are not compared).
std::vector<FlatPath> ReadFlatPostScript(const std::string& text) {
    // A word reader, not an interpreter: numbers collect until another word comes, that word takes
    // its operands from the end of the list, and the list is emptied. Words it does not know, or
    // that have too few numbers before them, have no effect beyond that.
    std::vector<FlatPath> flat;
    // Lives outside the line loop, so operands may stand on an earlier line than their operator.
    std::vector<double> numbers;
    // Stays set from one path to the next, like the colour in the graphics state, and starts as
    // black.
    double color[3] = {0, 0, 0};
    FlatPath current;
    std::vector<FlatPoint> points;
    // Moves the collected points into the current path and empties them, so calling it again with
    // nothing collected adds nothing.
    auto endSubpath = [&](bool closed) {
        if (closed) DropClosingPoint(points);
        if (points.size() > 1) current.subpaths.push_back(points);
        points.clear();
    };
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Comment lines hold numbers and words too, such as the bounding box, which must not be
        // taken for operands.
        if (line.empty() || line[0] == '%') continue;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            double value;
            if (ReadCNumber(word, value)) {
                numbers.push_back(value);
                continue;
            }
            const size_t n = numbers.size();
            if (word == "moveto" && n >= 2) {
                // A moveto ends a subpath that was never closed. After a closepath the points are
                // already empty and this does nothing.
                endSubpath(false);
                AddFlatPoint(points, numbers[n - 2], numbers[n - 1]);
            } else if (word == "lineto" && n >= 2) {
                AddFlatPoint(points, numbers[n - 2], numbers[n - 1]);
            } else if (word == "curveto" && n >= 6) {
                // Two control points and the end point, as pairs at n-6, n-4 and n-2; the start is
                // the point already collected.
                for (size_t i = n - 6; i < n; i += 2)
                    AddFlatPoint(points, numbers[i], numbers[i + 1]);
            } else if (word == "newpath" || word == "clip" || word == "eoclip") {
                // Without this reset the outline of a clip would be counted as part of the next
                // painted path.
                points.clear();
                current = FlatPath{};
            } else if (word == "closepath") {
                endSubpath(true);
            } else if (word == "setcmykcolor" && n >= 4) {
                for (int i = 0; i < 3; ++i) {
                    // The last number is black. For "0 0.5 1 0.2 setcmykcolor" red is 1 - (0 * 0.8
                    // + 0.2) = 0.8, green is 1 - (0.5 * 0.8 + 0.2) = 0.4 and blue is 1 - (1 * 0.8
                    // + 0.2) = 0.
                    color[i] = 1.0 - (numbers[n - 4 + i] * (1.0 - numbers[n - 1]) + numbers[n - 1]);
                }
            } else if (word == "setrgbcolor" && n >= 3) {
                for (int i = 0; i < 3; ++i) color[i] = numbers[n - 3 + i];
            } else if (word == "setgray" && n >= 1) {
                color[0] = color[1] = color[2] = numbers[n - 1];
            } else if (word == "fill" || word == "eofill" || word == "stroke") {
                // fill and eofill get the same kind, so the fill rule is not part of the
                // comparison.
                endSubpath(false);
                current.kind = word == "stroke" ? "stroke" : "fill";
                std::copy(color, color + 3, current.color);
                flat.push_back(current);
                current = FlatPath{};
            }
            numbers.clear();
        }
    }
    return flat;
}

// Lines, curves, a compound path with a hole, nested transforms, RGB and
// gray colours, a clip.
void DrawCairoScene(cairo_t* cr, bool fillsOnly) {
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_rectangle(cr, 10, 10, 60, 40);
    cairo_fill(cr);

    // A square with a square hole: the inner one runs the other way.
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    // The outer square adds one to the winding number and the inner one takes it away, so the
    // middle is empty under the nonzero rule as well as under even-odd.
    cairo_move_to(cr, 90, 10);
    cairo_line_to(cr, 150, 10);
    cairo_line_to(cr, 150, 70);
    cairo_line_to(cr, 90, 70);
    cairo_close_path(cr);
    cairo_move_to(cr, 105, 25);
    cairo_line_to(cr, 105, 55);
    cairo_line_to(cr, 135, 55);
    cairo_line_to(cr, 135, 25);
    cairo_close_path(cr);
    cairo_fill(cr);

    // Points are scaled first, then rotated, then moved. The corner (40, 40) becomes (60, 30) by
    // the scale, about (43.6, 51.0) by the rotation and (83.6, 171.0) by the translation, which is
    // past the page height of 160.
    cairo_save(cr);
    cairo_translate(cr, 40, 120);
    cairo_rotate(cr, 0.4);
    cairo_save(cr);
    cairo_scale(cr, 1.5, 0.75);
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 20, -30, 50, 30, 70, 0);
    cairo_line_to(cr, 40, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);

    // The pixel comparison draws fills only, so its scene must hold no stroke and no clip.
    if (fillsOnly) return;
    cairo_save(cr);
    // The clip spans x 0 to 60 while the curve below runs to x = 100, so it really cuts something.
    // cairo_clip also clears the current path, so the rectangle is not stroked along with the
    // curve.
    cairo_rectangle(cr, 0, 80, 60, 60);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.1, 0.6, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 5, 85);
    cairo_curve_to(cr, 30, 150, 60, 60, 100, 140);
    cairo_stroke(cr);
    // Lifts the clip; the next line lies at x 160 to 190, wholly outside the rectangle, and would
    // otherwise not be painted.
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_move_to(cr, 160, 5);
    cairo_line_to(cr, 190, 150);
    cairo_stroke(cr);
}

void WriteCairoSceneEps(const std::string& path, bool fillsOnly) {
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), 200, 160);
    // cairo wants the EPS setting before anything is drawn on the page.
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    DrawCairoScene(cr, fillsOnly);
    // The context goes first, then finishing the surface writes out the rest of the file. The file
    // has to be complete before the tools and the interpreter open it.
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

class PsGraphicsProducersTest : public ps_test::ContextTest {
protected:
    // Runs a file through the real interpreter and returns a copy of what the recorder collected,
    // clips included and in order.
    std::vector<RecordedPath> RunFile(const std::string& path) {
        GraphicsRecorder recorder;
        // Has to come before the run, as the recorder learns of paths only while the file
        // executes.
        recorder.Attach(context);
        FILE* stream = std::fopen(path.c_str(), "rb");
        EXPECT_NE(stream, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so the failure is noted
        // above and the function leaves by hand.
        if (!stream) return {};
        EXPECT_TRUE(RunPostscriptFile(&context, stream, 0));
        EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
        std::fclose(stream);
        // Releases the operands that the file may have left on the stack.
        context.operandStack.ReleaseAll();
        return recorder.paths;
    }
};

// Compares path by path, subpath by subpath and point by point. An ASSERT here ends only this
// function; the calling test carries on after it.
void ExpectSameGeometry(const std::vector<FlatPath>& received,
                        const std::vector<FlatPath>& expected, bool compareColors = true) {
    // The counts are checked before any indexing, here and for subpaths and points below, because
    // the loops use one index for both lists.
    ASSERT_EQ(received.size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        SCOPED_TRACE("path " + std::to_string(p));
        EXPECT_EQ(received[p].kind, expected[p].kind);
        for (int i = 0; i < 3 && compareColors; ++i) {
            EXPECT_NEAR(received[p].color[i], expected[p].color[i], 0.01);
        }
        ASSERT_EQ(received[p].subpaths.size(), expected[p].subpaths.size());
        for (size_t s = 0; s < expected[p].subpaths.size(); ++s) {
            const auto& a = received[p].subpaths[s];
            const auto& b = expected[p].subpaths[s];
            ASSERT_EQ(a.size(), b.size()) << "subpath " << s;
            for (size_t i = 0; i < a.size(); ++i) {
                // A twentieth of a unit leaves room for the rounding of coordinates written as
                // decimal text.
                EXPECT_NEAR(a[i].x, b[i].x, 0.05) << "subpath " << s << " point " << i;
                EXPECT_NEAR(a[i].y, b[i].y, 0.05) << "subpath " << s << " point " << i;
            }
        }
    }
}

// The same EPS takes two ways: through pstoedit into flat.ps, and through our interpreter into the
// recorder.
TEST_F(PsGraphicsProducersTest, CairoDrawingMatchesPstoeditsReading) {
    TempDir dir;
    const std::string eps = (dir / "scene.eps").string();
    WriteCairoSceneEps(eps, false);
    ASSERT_EQ(runCommand("cd " + shellQuote(dir.path().string()) +
                         " && pstoedit -q -f ps scene.eps flat.ps >/dev/null 2>&1")
                  .exitCode,
              0)
        << "pstoedit is needed (scripts/packages-test.txt)";
    const std::vector<FlatPath> expected =
        ReadFlatPostScript(testing_support::readFile(dir / "flat.ps"));
    const std::vector<RecordedPath> received = RunFile(eps);
    int clips = 0;
    // FlattenReceived throws clips away, so a lost clip would go unnoticed without this count.
    for (const RecordedPath& path : received) clips += path.kind == "clip";
    EXPECT_GE(clips, 1);
    ExpectSameGeometry(FlattenReceived(received), expected);
}

// ghostscript's ps2ai (through pstoedit) rewrites the drawing with the
// Illustrator names and CMYK colours ("k", "K"): the same geometry arrives,
// each path in the colour of one of the file's CMYK quadruples turned into
// RGB as red = 1 - (cyan (1 - black) + black) and so on.
TEST_F(PsGraphicsProducersTest, IllustratorFileOfTheDrawingGivesTheSameGeometry) {
    TempDir dir;
    const std::string eps = (dir / "scene.eps").string();
    WriteCairoSceneEps(eps, false);
    ASSERT_EQ(runCommand("cd " + shellQuote(dir.path().string()) +
                         " && pstoedit -q -f ps scene.eps flat.ps >/dev/null 2>&1 && "
                         "pstoedit -q -f ps2ai scene.eps scene.ai >/dev/null 2>&1")
                  .exitCode,
              0);
    const std::string ai = testing_support::readFile(dir / "scene.ai");
    // Makes sure the file has both fill and stroke colours in the form that the scan further down
    // looks for.
    ASSERT_NE(ai.find(" k\n"), std::string::npos);
    ASSERT_NE(ai.find(" K\n"), std::string::npos);
    // The expected paths come from the cairo file, not from scene.ai, so the comparison spans the
    // rewriting as well.
    const std::vector<FlatPath> expected =
        ReadFlatPostScript(testing_support::readFile(dir / "flat.ps"));
    const std::vector<FlatPath> received = FlattenReceived(RunFile((dir / "scene.ai").string()));
    // Colours are left out here, since the rewritten file states its own; they are checked against
    // its quadruples below.
    ExpectSameGeometry(received, expected, false);
    std::vector<std::array<double, 3>> colors;
    std::istringstream lines(ai);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        double cmyk[4];
        // Only lines of exactly four numbers and the operator count. The numbers are read from
        // left to right and the first failure stops the test, so `cmyk` is used only when all four
        // are set.
        if (parts.size() == 5 && (parts[4] == "k" || parts[4] == "K") &&
            ReadCNumber(parts[0], cmyk[0]) && ReadCNumber(parts[1], cmyk[1]) &&
            ReadCNumber(parts[2], cmyk[2]) && ReadCNumber(parts[3], cmyk[3])) {
            // As the design turns its own CMYK colours into RGB.
            std::array<double, 3> rgb;
            ConvertCmykToRgb(cmyk[0], cmyk[1], cmyk[2], cmyk[3], rgb[0], rgb[1], rgb[2]);
            colors.push_back(rgb);
        }
    }
    for (const FlatPath& path : received) {
        bool found = false;
        for (const auto& rgb : colors) {
            // The tolerance can be this tight because the quadruple is converted here from the
            // same numbers the interpreter read. Any quadruple of the file may match; which path
            // it belongs to is not checked.
            found = found || (std::fabs(rgb[0] - path.color[0]) < 1e-6 &&
                              std::fabs(rgb[1] - path.color[1]) < 1e-6 &&
                              std::fabs(rgb[2] - path.color[2]) < 1e-6);
        }
        EXPECT_TRUE(found) << path.color[0] << " " << path.color[1] << " " << path.color[2];
    }
    // Not every path is black: the colours were read.
    bool coloured = false;
    // A gray has equal red and blue, so a difference between them proves a real colour, like the
    // scene's blue rectangle or red shape.
    for (const FlatPath& path : received) coloured = coloured || path.color[0] != path.color[2];
    EXPECT_TRUE(coloured);
}

// fig2dev's EPS of a line and a filled box: the received paths are
// pstoedit's, and their points on the outline lie inside the box that
// ghostscript's bbox device measures of the ink.
TEST_F(PsGraphicsProducersTest, Fig2devDrawingMatchesPstoeditAndTheInkBox) {
    TempDir dir;
    // The C locale keeps the decimal points in the files the tools write. The bbox device reports
    // on the error stream, hence the "2>" into box.txt.
    ASSERT_EQ(runCommand("export LC_ALL=C && cd " + shellQuote(dir.path().string()) +
                         " && printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\n"
                         "Single\\n-2\\n1200 2\\n2 1 0 1 0 7 50 -1 -1 0.000 0 0 -1 0 0 2\\n 0 0 "
                         "1200 1200\\n2 3 0 1 4 2 50 -1 20 0.000 0 0 -1 0 0 5\\n 100 100 900 100 "
                         "900 700 100 700 100 100\\n' > in.fig && fig2dev -L eps in.fig fig.eps && "
                         "pstoedit -q -f ps fig.eps flat.ps >/dev/null 2>&1 && gs -q -dSAFER "
                         "-dBATCH -dNOPAUSE -sDEVICE=bbox fig.eps 2> box.txt")
                  .exitCode,
              0);
    const std::vector<RecordedPath> paths = RunFile((dir / "fig.eps").string());
    const std::vector<FlatPath> expected =
        ReadFlatPostScript(testing_support::readFile(dir / "flat.ps"));
    // Two empty lists would compare as equal, so the line and the box must be there first.
    ASSERT_GE(expected.size(), 2u);
    ExpectSameGeometry(FlattenReceived(paths), expected);

    const std::string boxText = testing_support::readFile(dir / "box.txt");
    // Left, bottom, right and top, in that order.
    const std::vector<double> box = NumbersAfter(boxText, "%%HiResBoundingBox:");
    ASSERT_EQ(box.size(), 4u);
    for (const RecordedPath& path : paths) {
        if (path.kind == "clip") continue;
        for (const POSTSCRIPT_SUBPATH& subpath : path.subpaths) {
            for (const POSTSCRIPT_PATH_POINT& point : subpath.points) {
                if (point.curveFlag) continue;  // control points may lie outside the ink
                EXPECT_GE(point.x, box[0] - 0.05);
                EXPECT_GE(point.y, box[1] - 0.05);
                EXPECT_LE(point.x, box[2] + 0.05);
                EXPECT_LE(point.y, box[3] + 0.05);
            }
        }
    }
}

// Gnuplot aligns its labels by the text's width and Graphviz draws its
// nodes with "arc": their files run through, and every painted path is
// where pstoedit and ghostscript's ink box put it.
TEST_F(PsGraphicsProducersTest, GnuplotDrawingMatchesPstoeditAndTheInkBox) {
    // The tool to look for, the file it leaves in the temporary directory, and the shell command
    // that makes it there.
    struct Producer {
        const char* tool;
        const char* file;
        const char* command;
    };
    const Producer producers[] = {
        {"gnuplot", "gnuplot.eps",
         "gnuplot -e \"set terminal postscript eps color; set output 'gnuplot.eps'; "
         "plot sin(x)\""},
        {"dot", "dot.ps", "echo 'digraph{a->b; b->c; a->c}' | dot -Tps > dot.ps"},
    };
    for (const Producer& producer : producers) {
        SCOPED_TRACE(producer.tool);
        // Asked on its own so that a missing tool is told apart from a failure in the chain of
        // commands below.
        ASSERT_EQ(runCommand(std::string("command -v ") + producer.tool + " >/dev/null").exitCode,
                  0)
            << producer.tool << " is needed (scripts/packages-test.txt)";
        // A new directory for each producer, so no flat.ps or box.txt is left over from the one
        // before.
        TempDir dir;
        const std::string file = shellQuote(producer.file);
        ASSERT_EQ(runCommand("export LC_ALL=C && cd " + shellQuote(dir.path().string()) + " && " +
                             producer.command + " && pstoedit -q -f ps " + file +
                             " flat.ps >/dev/null 2>&1 && gs -q -dSAFER -dBATCH -dNOPAUSE "
                             "-sDEVICE=bbox " + file + " 2> box.txt")
                      .exitCode,
                  0);
        const std::vector<RecordedPath> paths = RunFile((dir / producer.file).string());
        const std::vector<FlatPath> expected =
            ReadFlatPostScript(testing_support::readFile(dir / "flat.ps"));
        // Guards against a reading that found next to nothing and would still match.
        ASSERT_GE(expected.size(), 3u);
        ExpectSameGeometry(FlattenReceived(paths), expected);

        const std::vector<double> box =
            NumbersAfter(testing_support::readFile(dir / "box.txt"), "%%HiResBoundingBox:");
        ASSERT_EQ(box.size(), 4u);
        for (const RecordedPath& path : paths) {
            if (path.kind == "clip") continue;
            for (const POSTSCRIPT_SUBPATH& subpath : path.subpaths) {
                for (const POSTSCRIPT_PATH_POINT& point : subpath.points) {
                    // Control points of a curve need not lie on it, so they may fall outside the
                    // ink.
                    if (point.curveFlag) continue;
                    // Ink of a stroke lies half its width beyond the path.
                    EXPECT_GE(point.x, box[0] - 0.05);
                    EXPECT_GE(point.y, box[1] - 0.05);
                    EXPECT_LE(point.x, box[2] + 0.05);
                    EXPECT_LE(point.y, box[3] + 0.05);
                }
            }
        }
    }
}

TEST_F(PsGraphicsProducersTest, FillsCoverWhatGhostscriptPaints) {
    TempDir dir;
    const std::string eps = (dir / "fills.eps").string();
    WriteCairoSceneEps(eps, true);
    // 288 dots per inch are 4 pixels per point (288 / 72), the scale passed to DrawFills below;
    // the two must change together.
    ASSERT_EQ(runCommand("cd " + shellQuote(dir.path().string()) +
                         " && gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -sDEVICE=pngalpha -r288 "
                         "-sOutputFile=gs.png fills.eps")
                  .exitCode,
              0);
    const std::string bytes = testing_support::readFile(eps);
    // The two leading percent signs keep this from matching a "%%HiResBoundingBox:" line.
    const std::vector<double> box = NumbersAfter(bytes, "%%BoundingBox:");
    ASSERT_EQ(box.size(), 4u);
    std::vector<RecordedPath> received = RunFile(eps);
    ASSERT_FALSE(received.empty());
    // Into the box's frame, as ghostscript crops to it.
    for (RecordedPath& path : received) {
        for (POSTSCRIPT_SUBPATH& subpath : path.subpaths) {
            for (POSTSCRIPT_PATH_POINT& point : subpath.points) {
                point.x -= box[0];
                point.y -= box[1];
            }
        }
    }
    cairo_surface_t* reference =
        cairo_image_surface_create_from_png((dir / "gs.png").string().c_str());
    ASSERT_EQ(cairo_surface_status(reference), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(reference);
    const int height = cairo_image_surface_get_height(reference);
    const std::vector<uint8_t> ours = ps_graphics_test::DrawFills(
        received, static_cast<int>(box[2] - box[0]), static_cast<int>(box[3] - box[1]), 4.0,
        (dir / "ours.png").string());
    // The row length of our own image, which may differ from ghostscript's by rounding, so each
    // image is indexed with its own.
    const int ourWidth = static_cast<int>(std::ceil((box[2] - box[0]) * 4.0));
    const unsigned char* data = cairo_image_surface_get_data(reference);
    const int stride = cairo_image_surface_get_stride(reference);
    int64_t both = 0, either = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unpainted pixels of this device are transparent, so alpha tells the painted ones,
            // whatever their colour. It is the fourth byte of cairo's 32-bit pixel on a
            // little-endian machine; more than 127 means at least about half covered.
            const bool theirs = data[y * stride + x * 4 + 3] > 127;
            const size_t index = static_cast<size_t>(y) * ourWidth + x;
            // Without the test on x, a column beyond our width would read from the start of our
            // next row. Places outside our image count as unpainted.
            const bool mine = x < ourWidth && index < ours.size() && ours[index] > 127;
            both += theirs && mine;
            either += theirs || mine;
        }
    }
    // The pixel data belongs to the surface, so it can go only after the loops.
    cairo_surface_destroy(reference);
    // Prevents a division by zero when neither side painted anything.
    ASSERT_GT(either, 0);
    // Shared pixels over pixels painted by either side: 9950 of 10000 give 0.995 and pass, while
    // 9800 give 0.98 and fail. Both missing and surplus ink lower the value.
    EXPECT_GT(static_cast<double>(both) / either, 0.99);
}

}  // namespace
