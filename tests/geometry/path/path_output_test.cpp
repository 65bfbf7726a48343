/*
 * Checks the three ways a path leaves the model: as cutter commands, as a list of segment objects
 * and as strokes on a cairo surface. For cutting, SendToDevice maps points through ScalingCutter
 * and passes them to RecordingBuilder, which turns each call into a line of text, so a test
 * compares the whole sequence and its order. Drawing is checked by single pixels and against an
 * expected picture.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text/log_file.h"
#include "geometry/path/cut_output.h"
#include "geometry/path/path_commands.h"
#include "path_list_support.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "tests/ui/draw/draw_canvas.h"
#include "ui/draw/draw_surface.h"

namespace {

using testing_support::TempDir;

// Device units are tenths of internal units with y pointing down the mat.
struct ScalingCutter : CQZ_MivoCutterMapping {
    // Scaling and flipping are separate steps: (10, 10) first becomes (100, 100) and then, once
    // oriented, (100, -100).
    void ToDeviceCoordinates(double x, double y, double& dx, double& dy) override {
        dx = x * 10;
        dy = y * 10;
    }
    void OrientDeviceCoordinates(double& /*dx*/, double& dy) override { dy = -dy; }
};

// Keeps the commands as text, plus whether a segment has been sent since the last move or path
// end, which decides if a pass can be marked.
struct RecordingBuilder : CQZ_MivoCutCommandSink {
    std::vector<std::string> commands;
    CQZ_LogFile* log = nullptr;
    int passes = 1;
    bool hasLastSegment = false;

    // Cuts the fraction off towards zero. It also turns the negative zero that flipping y = 0
    // produces into a plain "0".
    static std::string N(double v) { return std::to_string(static_cast<long>(v)); }
    void Add(std::string s) { commands.push_back(std::move(s)); }

    CQZ_LogFile* GetLog() override { return log; }
    int GetCutPassCount() override { return passes; }
    void BeginBlackout() override { Add("begin blackout"); }
    void EndBlackout() override { Add("end blackout"); }
    void BeginPierce() override { Add("begin pierce"); }
    void EndPierce() override { Add("end pierce"); }
    void SetPassCount(int n) override { Add("passes " + std::to_string(n)); }
    // Refuses, and records nothing, until the pass has a segment to attach the mark to. That is
    // why the expected lists show a mark after a pass's first line and not before it.
    bool MarkPassStart(int pass) override {
        if (!hasLastSegment) {
            return false;
        }
        Add("mark " + std::to_string(pass));
        return true;
    }
    // Lifting to a new position drops the previous segment, so a mark has to wait for the next
    // one.
    void MoveTo(double x, double y) override {
        hasLastSegment = false;
        Add("move " + N(x) + " " + N(y));
    }
    void LineTo(double x0, double y0, double x1, double y1) override {
        hasLastSegment = true;
        Add("line " + N(x0) + " " + N(y0) + " " + N(x1) + " " + N(y1));
    }
    void CurveTo(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3) override {
        hasLastSegment = true;
        Add("curve " + N(x0) + " " + N(y0) + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2) +
            " " + N(x3) + " " + N(y3));
    }
    void EndCutPath(bool closed) override {
        hasLastSegment = false;
        Add(closed ? "end path closed" : "end path open");
    }
};

using Commands = std::vector<std::string>;

// An open path ends away from its start, so each pass moves back, cuts the same lines and ends the
// path by itself.
TEST(SendToDevice, OpenPathIsCutOncePerPass) {
    ScalingCutter cutter;
    RecordingBuilder builder;
    builder.passes = 2;
    BEZIER_PATH* path = NewPolyline({{0, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_TRUE(path->SendToDevice(&cutter, &builder));
    EXPECT_EQ(builder.commands,
              (Commands{"passes 2", "move 0 0", "line 0 0 100 0", "mark 1", "line 100 0 100 -100",
                        "end path open", "move 0 0", "line 0 0 100 0", "mark 2",
                        "line 100 0 100 -100", "end path open"}));
    // Without a mapping the points cannot be converted, and the call reports false.
    EXPECT_FALSE(path->SendToDevice(nullptr, &builder));
    delete path;
}

// The last side ends where the first begins, so the second pass goes straight on with no move
// between them, and the path is ended once after both.
TEST(SendToDevice, ClosedSquareIsOneContinuousCut) {
    ScalingCutter cutter;
    RecordingBuilder builder;
    builder.passes = 2;
    BEZIER_PATH* path = NewSquare(0, 0, 1);
    path->SendToDevice(&cutter, &builder);
    const std::string sides[4] = {"line 0 0 10 0", "line 10 0 10 -10", "line 10 -10 0 -10",
                                  "line 0 -10 0 0"};
    EXPECT_EQ(builder.commands,
              (Commands{"passes 2", "move 0 0", sides[0], "mark 1", sides[1], sides[2], sides[3],
                        sides[0], "mark 2", sides[1], sides[2], sides[3], "end path closed"}));
    delete path;
}

TEST(SendToDevice, HolesAreBlackedOutAndCurvesMapEveryPoint) {
    ScalingCutter cutter;
    RecordingBuilder builder;
    auto* path = new BEZIER_PATH;
    // Each of the curve's points goes through the mapping, handles included: (1, 2) becomes (10,
    // -20) and (3, 4) becomes (30, -40).
    path->MoveTo(0, 0);
    path->CurveTo(1, 2, 3, 4, 5, 0);
    path->LineTo(0, 0);
    path->closed = 1;
    // The role alone brings the blackout pair, which encloses everything else, the pass count
    // included.
    path->role = PATH_ROLE_HOLE;
    path->SendToDevice(&cutter, &builder);
    EXPECT_EQ(builder.commands,
              (Commands{"begin blackout", "passes 1", "move 0 0", "curve 0 0 10 -20 30 -40 50 0",
                        "mark 1", "line 50 0 0 0", "end path closed", "end blackout"}));
    delete path;
}

// Each of the three nodes gets a move and a line of no length, so the tool goes down on the spot
// and nothing is cut between nodes. The mark carries 0 here, where ordinary cuts number passes
// from 1.
TEST(SendToDevice, PiercedPathsCutZeroLengthAtEveryNode) {
    ScalingCutter cutter;
    RecordingBuilder builder;
    BEZIER_PATH* path = NewPolyline({{0, 0}, {1, 0}, {2, 0}}, false);
    path->pierce = 1;
    path->SendToDevice(&cutter, &builder);
    EXPECT_EQ(builder.commands, (Commands{"begin pierce", "passes 1", "move 0 0", "line 0 0 0 0",
                                          "mark 0", "move 10 0", "line 10 0 10 0", "move 20 0",
                                          "line 20 0 20 0", "end path open", "end pierce"}));
    delete path;
}

TEST(SendToDevice, LogsTheNodeCountEvenForAnEmptyPath) {
    TempDir dir;
    CQZ_LogFile log;
    log.file.SetPathUtf8((dir / "cut.log").string());
    log.file.PrepareWrite(nullptr, true);
    ScalingCutter cutter;
    RecordingBuilder builder;
    builder.log = &log;
    BEZIER_PATH empty;
    // A path without nodes counts as success and sends nothing, not even a pass count, but its log
    // line is still written.
    EXPECT_TRUE(empty.SendToDevice(&cutter, &builder));
    EXPECT_TRUE(builder.commands.empty());
    BEZIER_PATH* square = NewSquare(0, 0, 1);
    square->SendToDevice(&cutter, &builder);
    // A square logs 5, its four corners and the closing node. The file is read while the log is
    // still alive, so the lines must have reached it by then.
    EXPECT_EQ(dir.read("cut.log"), "PathUSBCommands: 0\nPathUSBCommands: 5\n");
    delete square;
}

// The handle before the first anchor yields no command. The remaining five nodes give a move, one
// cubic for the three nodes of the curve, and a line.
TEST(PathCommands, ListTheSegmentsFromTheFirstAnchor) {
    auto* path = new BEZIER_PATH;
    path->AppendNode(new PATH_NODE(-1, -1, NODE_CONTROL));
    path->AppendNode(new PATH_NODE(0, 0, NODE_ANCHOR));
    path->CurveTo(1, 2, 3, 4, 5, 0);
    path->LineTo(9, 9);
    std::vector<CQZ_MivoPathCommand*> commands;
    path->ToPathCommands(commands);
    ASSERT_EQ(commands.size(), 3u);
    auto* move = dynamic_cast<CQZ_MivoPathCommandMove*>(commands[0]);
    auto* cubic = dynamic_cast<CQZ_MivoPathCommandCubic*>(commands[1]);
    auto* line = dynamic_cast<CQZ_MivoPathCommandLine*>(commands[2]);
    // The casts return null for a wrong type, so this has to stop the test before they are used.
    ASSERT_TRUE(move && cubic && line);
    EXPECT_EQ(move->point.x, 0);
    EXPECT_EQ(cubic->handle2.y, 4);
    EXPECT_EQ(cubic->end.x, 5);
    // Each segment stores its own start, here the end point of the cubic before it.
    EXPECT_EQ(line->start.x, 5);
    EXPECT_EQ(line->end.y, 9);
    path->nodes[1]->x = 100;  // commands are copies
    EXPECT_EQ(move->point.x, 0);
    // The vector holds plain pointers that the caller must delete; the path does not keep them.
    for (CQZ_MivoPathCommand* c : commands) {
        delete c;
    }
    delete path;
}

TEST(PathCommands, EndSquaresKeepTheirScreenSize) {
    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& surface = canvas.surface;
    ASSERT_TRUE(SetupDrawSurface(&surface, 40, 40, DRAW_SURFACE_IMAGE));
    surface.scale = 2.0;  // squares of side 5, corners 3 up and left of the point
    cairo_set_source_rgb(surface.context, 0, 0, 0);
    // The fraction is dropped before the offset: 20 - 3 = 17, and five pixels from there cover 17
    // to 21. The scale of 2 does not change that size.
    CQZ_MivoPathCommandMove move(POINT_2D{20.7, 20.7});
    move.Draw(&surface);
    // Checks the top row and the left column; the pixels tested after the loop lie just outside
    // the square and must stay untouched.
    for (int i = 17; i <= 21; ++i) {
        EXPECT_EQ(canvas.Pixel(i, 17), 0xFF000000u) << i;
        EXPECT_EQ(canvas.Pixel(17, i), 0xFF000000u) << i;
    }
    EXPECT_EQ(canvas.Pixel(16, 18), 0u);
    EXPECT_EQ(canvas.Pixel(22, 18), 0u);
    EXPECT_EQ(canvas.Pixel(18, 22), 0u);
}

// Strokes a list of basic shapes and compares the picture with the expected
// one; set ZV_WRITE_EXPECTED_IMAGES=1 to rewrite the expected file after a reviewed
// change.
TEST(StrokeToCairo, StrokedPathListMatchesTheExpectedImage) {
    CQZ_MivoPathList list;
    list.AddRectangle(BOX_2D{10, 10, 90, 60});
    list.AddCircle(BOX_2D{110, 10, 160, 60});
    list.AddRoundedRectangle(BOX_2D{10, 80, 90, 140}, 15);
    list.AddEllipse(BOX_2D{110, 80, 190, 120});
    list.MoveTo(110, 140, END_PATH_NONE);
    list.LineTo(130, 125);
    list.LineTo(150, 140);
    list.QuadTo(170, 110, 190, 140);
    // The last point (190, 140) is not the first (110, 140), so detection has no closure to find
    // and the shape stays open.
    list.EndCurrentPath(END_PATH_DETECT_CLOSED);

    draw_test::DrawCanvas canvas;
    DRAW_SURFACE& surface = canvas.surface;
    ASSERT_TRUE(SetupDrawSurface(&surface, 200, 150, DRAW_SURFACE_IMAGE));
    // The white ground is what the single-pixel checks at the end compare with.
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 3.0);
    cairo_set_line_join(surface.context, CAIRO_LINE_JOIN_MITER);
    SetDrawSurfaceColor(&surface, 0x803000);
    for (const BEZIER_PATH* path : list.paths) {
        path->StrokeToCairo(&surface);
    }

    // The expected picture was read and has this one's size, 200 x 150.
    const testing_support::PngComparison result =
        testing_support::CompareWithExpectedPng(surface.surface, "path_list_stroke.png", 24);
    // Without the expected picture the counts below mean nothing, so the test stops here.
    ASSERT_TRUE(result.loaded);
    EXPECT_LE(result.differing, 30);  // anti-aliasing may vary between cairo builds
    // Guards against two nearly empty pictures agreeing with each other.
    EXPECT_GT(result.inked, 1500);    // the expected picture really holds the shapes
    // The closed rectangle is not closed by cairo: its start corner has butt
    // caps, so the outer corner pixel stays white.
    EXPECT_EQ(canvas.Pixel(8, 8), 0xFFFFFFFFu);
    // Half the line width is 1.5, so the mitre at (90, 60) reaches (91.5, 61.5) and covers part of
    // this pixel; a bevelled join would leave it white.
    EXPECT_NE(canvas.Pixel(91, 61), 0xFFFFFFFFu);  // a mitred corner
}

}  // namespace
