// Scripted builder sessions and the commands they leave in the list: overcut,
// blade offset with corner arcs, curve flattening, lead-ins, pierce paths,
// mirroring and the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "geometry/path/bezier_path.h"
#include "geometry/path/cut_output.h"
#include "model/kinds/shape.h"
#include "tests/device/commands/command_dump.h"

using namespace command_test;

namespace {

// Device coordinates twice the design's, the machine's y pointing down.
class DoublingMapping : public CQZ_MivoCutterMapping {
public:
    // The design point (20, 30) becomes (40, 60) here, and OrientDeviceCoordinates then turns it
    // into (40, -60). The engraving case below expects bounds that went through both steps.
    void ToDeviceCoordinates(double x, double y, double& deviceX, double& deviceY) override {
        deviceX = 2 * x;
        deviceY = 2 * y;
    }
    void OrientDeviceCoordinates(double&, double& deviceY) override { deviceY = -deviceY; }
};

// Tool data of something other than the cutter settings.
class ForeignToolData : public CQZ_ToolDataRecord {
public:
    CQZ_ToolDataRecord* Clone() const override { return new ForeignToolData; }
};

// The builder is constructed from the address of settings, so settings has to be declared before
// it. Reset puts the builder into its starting state before a script runs.
struct Session {
    Session() : settings(nullptr, u"Test"), builder(&settings) { builder.Reset(); }

    // The builder receives a raw pointer. The vector keeps earlier records alive too, so a script
    // can change tools midway without invalidating a pointer handed over before.
    void Tool(double bladeOffset, double overcut) {
        tools.push_back(MakeToolData(&settings, bladeOffset, overcut));
        builder.SetToolData(tools.back().get());
    }
    // Notes are collected apart from the commands and compared in front of them. A bounds entry
    // therefore shows the state at the time of the call, although the text puts it ahead of
    // commands issued earlier.
    void NoteBounds() {
        double x0, y0, x1, y1;
        builder.GetBounds(x0, y0, x1, y1);
        notes +=
            "bounds " + Number(x0) + "," + Number(y0) + "," + Number(x1) + "," + Number(y1) + " | ";
    }
    // A straight cubic from (0, 0) to (length, 0), its control points at thirds.
    void StraightCurve(double length) {
        // With control points at thirds, x grows linearly with the curve parameter, so equal
        // parameter steps give equally long chords: a length of 250 in 8 chords gives points 31.25
        // apart.
        builder.MoveTo(0, 0);
        builder.CurveTo(0, 0, length / 3, 0, 2 * length / 3, 0, length, 0);
        builder.EndPath(false);
    }

    // A shape whose outline is one path through the points (none: no path).
    CQZ_MivoObject* Shape(const std::vector<std::pair<double, double>>& points) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        if (!points.empty()) {
            auto* path = new BEZIER_PATH;
            path->MoveTo(points[0].first, points[0].second);
            for (std::size_t i = 1; i < points.size(); ++i)
                path->LineTo(points[i].first, points[i].second);
            shape->outline.AddPath(path);
        }
        objects.push_back(std::move(shape));
        return objects.back().get();
    }

    CQZ_MivoCutterSettings settings;
    CQZ_MivoHpglDeviceCommandBuilder builder;
    std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> tools;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    DoublingMapping mapping;
    std::string notes;
};

// The outline already begins at a point of greatest y and repeats that point at the end, so
// closing it does not move its start.
const std::vector<std::pair<double, double>> kSquareFromTop = {
    {0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}};

// Points of a cut path along a straight curve: x = step·k for k = 0..count.
std::string Along(double step, int count) {
    std::string s;
    // A path of count chords has count + 1 points, hence the inclusive limit. The leading space
    // joins the first point to the word "open" in the expected text.
    for (int k = 0; k <= count; ++k) s += " " + Number(step * k) + ",0";
    return s;
}

double Cos(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180);
}
double Sin(double degrees) {
    return std::sin(degrees * std::numbers::pi / 180);
}

}  // namespace

TEST(HpglCommandBuilder, ScriptedSessionsGiveTheirCommands) {
    // Output points lie 28 ahead of the input along the direction of travel. The first side
    // therefore runs from 28,100 to 128,100. At the corner (100, 100) the point swings around it
    // with radius 28, at 22, 44, 66, 88 and finally 90 degrees, to 100,72. Corner points appear
    // twice because the end of a side and the start of its arc are both listed.
    const std::string squareOffset =
        "28,100 128,100 128,100 125.96,89.51 120.14,80.55 111.39,74.42 100.98,72.02 100,72 "
        "100,72 100,-28 100,-28 89.51,-25.96 80.55,-20.14 74.42,-11.39 72.02,-0.98 72,0 72,0 "
        "-28,0 -28,0 -25.96,10.49 -20.14,19.45 -11.39,25.58 -0.98,27.98 0,28 0,28 0,128";
    const struct {
        const char* name;
        std::int32_t curveResolution;  // 0 low, 1 normal, 2 high
        std::function<void(Session&)> script;
        std::string commands;
    } cases[] = {
        {"square, no offset, overcut 56 ends 56 along the first side", 1,
         [](Session& s) {
             s.Tool(0, 56);
             s.builder.MoveTo(0, 100);
             Polyline(s.builder, kSquareFromTop);
             s.builder.EndPath(true);
         },
         "tool; move 0,100; closed 0,100 100,100 100,0 0,0 0,100 56,100"},
        {"square, no offset, overcut 150 runs past the second corner", 1,
         [](Session& s) {
             // The first 100 of the overcut use up the top side as far as 100,100; the remaining
             // 50 go down the next side to 100,50.
             s.Tool(0, 150);
             s.builder.MoveTo(0, 100);
             Polyline(s.builder, kSquareFromTop);
             s.builder.EndPath(true);
         },
         "tool; move 0,100; closed 0,100 100,100 100,0 0,0 0,100 100,100 100,50"},
        {"square, offset 28: right-angle corner arcs every 22 degrees, then 90, C and D", 1,
         [](Session& s) {
             // Two equal moves precede the path. The one from MoveTo is retargeted from 0,100 to
             // the shifted start 28,100, and another is put ahead of the first path of a job.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 100);
             Polyline(s.builder, kSquareFromTop);
             s.builder.EndPath(true);
         },
         "tool; move 28,100; move 28,100; closed " + squareOffset},
        {"square, offset 28 and overcut 56", 1,
         [](Session& s) {
             // The overcut starts with one more swivel, about the closing corner (0, 100) from
             // 0,128 to 28,100. Only then do the 56 count, along the first side: 28 + 56 = 84.
             s.Tool(28, 56);
             s.builder.MoveTo(0, 100);
             Polyline(s.builder, kSquareFromTop);
             s.builder.EndPath(true);
         },
         "tool; move 28,100; move 28,100; closed " + squareOffset +
             " 0,128 10.49,125.96 19.45,120.14 25.58,111.39 27.98,100.98 28,100 28,100 84,100"},
        {"a closed outline starts at its top point and its pass mark moves with the place", 1,
         [](Session& s) {
             s.Tool(0, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 100, 0);
             // The mark is set after the first segment, but comes out on the first point of the
             // reordered outline, 100,100. Of the two points with y = 100, the one met first,
             // 100,100, becomes the start.
             s.notes += s.builder.MarkLastPoint(1) ? "marked | " : "not marked | ";
             Polyline(s.builder, {{100, 0}, {100, 100}, {0, 100}, {0, 0}});
             s.builder.EndPath(true);
         },
         "marked | tool; move 0,0; closed 100,100*1 0,100 0,0 100,0 100,100"},
        {"a curve of 250 at low resolution: 8 chords", 0,
         [](Session& s) {
             // Resolution 0 cuts 250 into chords of 31.25, whereas the normal resolution of the
             // next case gives chords of 40 on its length of 1000.
             s.Tool(0, 0);
             s.StraightCurve(250);
         },
         "tool; move 0,0; open" + Along(31.25, 8)},
        {"a curve of 1000 at normal resolution: 25 chords", 1,
         [](Session& s) {
             s.Tool(0, 0);
             s.StraightCurve(1000);
         },
         "tool; move 0,0; open" + Along(40, 25)},
        {"a curve of 50 at high resolution: 3 chords", 2,
         [](Session& s) {
             s.Tool(0, 0);
             s.StraightCurve(50);
         },
         "tool; move 0,0; open" + Along(50.0 / 3, 3)},
        {"a 20 degree corner gets no arc", 1,
         [](Session& s) {
             // Without an arc the corner is one point, 28 past (100, 0) in the old direction. The
             // end is extended along the new one: 100 + 128 cos 20 = 220.28 and 128 sin 20 =
             // 43.78.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             Polyline(s.builder, {{0, 0}, {100, 0}, {100 + 100 * Cos(20), 100 * Sin(20)}});
             s.builder.EndPath(false);
         },
         "tool; move 28,0; move 28,0; open 28,0 128,0 220.28,43.78"},
        {"a 20 degree corner before a segment shorter than 10 runs on by r + 4", 1,
         [](Session& s) {
             // The second segment is 5 long, so the end lies 5 + 28 + 4 = 37 from the corner: 100
             // + 37 cos 20 = 134.77 and 37 sin 20 = 12.65.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             Polyline(s.builder, {{0, 0}, {100, 0}, {100 + 5 * Cos(20), 5 * Sin(20)}});
             s.builder.EndPath(false);
         },
         "tool; move 28,0; move 28,0; open 28,0 128,0 134.77,12.65"},
        {"pass marks go to the point made for the next input point", 1,
         [](Session& s) {
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 100, 0);
             // The last input point is 100,0, yet the mark appears on 28,0. With an offset, the
             // output point for the path's start is made when the second input point arrives, and
             // the mark goes to that output point.
             s.builder.MarkLastPoint(2);
             s.builder.LineTo(100, 0, 200, 0);
             s.builder.EndPath(false);
         },
         "tool; move 28,0; move 28,0; open 28,0*2 128,0 228,0"},
        {"a second path turning away gets a lead-in arc and the move is retargeted", 1,
         [](Session& s) {
             // The first path ends heading up, so the lead-in starts 28 above the new start, at
             // 200,28, and swings about (200, 0) to 228,0. Its steps are 20 degrees with a last
             // one of 10, unlike the 22 of the corner arcs. The move already in the list is
             // changed to 228,0.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 0, 100);
             s.builder.EndPath(false);
             s.builder.MoveTo(200, 0);
             s.builder.LineTo(200, 0, 300, 0);
             s.builder.EndPath(false);
         },
         "tool; move 0,28; move 0,28; open 0,28 0,128; move 228,0; "
         "arc 200,28 209.58,26.31 218,21.45 224.25,14 227.57,4.86 228,0; open 228,0 328,0"},
        {"a second path in the same direction is only retargeted", 1,
         [](Session& s) {
             // Both paths head up, so there is nothing to swivel; the second move just goes from
             // 200,0 to 200,28.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 0, 100);
             s.builder.EndPath(false);
             s.builder.MoveTo(200, 0);
             s.builder.LineTo(200, 0, 200, 100);
             s.builder.EndPath(false);
         },
         "tool; move 0,28; move 0,28; open 0,28 0,128; move 200,28; open 200,28 200,128"},
        {"directions 345 and 15 count as 330 apart: an arc that turns 30", 1,
         [](Session& s) {
             // The arc runs from -15 degrees through 5 to 15, crossing zero, instead of going the
             // long way round by 330.
             s.Tool(28, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 100 * Cos(15), -100 * Sin(15));
             s.builder.EndPath(false);
             s.builder.MoveTo(200, 0);
             s.builder.LineTo(200, 0, 200 + 100 * Cos(15), 100 * Sin(15));
             s.builder.EndPath(false);
         },
         "tool; move 27.05,-7.25; move 27.05,-7.25; open 27.05,-7.25 123.64,-33.13; "
         "move 227.05,7.25; arc 227.05,-7.25 227.89,2.44 227.05,7.25; open 227.05,7.25 "
         "323.64,33.13"},
        {"offset 0: no lead-in and no retargeting", 1,
         [](Session& s) {
             s.Tool(0, 0);
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 0, 100);
             s.builder.EndPath(false);
         },
         "tool; move 0,0; open 0,0 0,100"},
        {"tool data that are not the cutter's keep the last offset", 1,
         [](Session& s) {
             // The foreign record still adds a second tool command, but GetToolData then returns
             // null. The path starts at 0,0, which shows that the offset of 0 from the first tool
             // remains in force.
             s.Tool(0, 0);
             ForeignToolData foreign;
             s.builder.AddToolData(&foreign);
             s.notes += s.builder.GetToolData() == nullptr ? "no tool | " : "tool | ";
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 0, 100);
             s.builder.EndPath(false);
         },
         "no tool | tool; tool; move 0,0; open 0,0 0,100"},
        {"a pierce path keeps its points but its lead-in follows the list", 1,
         [](Session& s) {
             // The second MoveTo does not end the path: both points land in one closed path, and
             // the move to 50,10 ends up at 10,10. Neither the offset of 28 nor the overcut of 56
             // shows in the points.
             s.Tool(28, 56);
             s.builder.BeginPierce();
             s.builder.MoveTo(10, 10);
             s.builder.LineTo(10, 10, 10, 10);
             s.builder.MoveTo(50, 10);
             s.builder.LineTo(50, 10, 50, 10);
             s.builder.EndPath(true);
             s.builder.EndPierce();
         },
         "tool; pierce; move 10,10; move 10,10; move 10,10; closed 10,10 50,10; /pierce"},
        {"a tiny segment in pierce mode is a point, outside it nothing", 1,
         [](Session& s) {
             // Outside pierce mode the short segment leaves no command, but its end point still
             // enters the bounds. Its start (0, 0) does not, which is why the noted box is a
             // single point.
             s.Tool(28, 56);
             s.builder.LineTo(0, 0, 0.5, 0.9);
             s.builder.EndPath(false);
             s.NoteBounds();
             s.builder.BeginPierce();
             s.builder.LineTo(0, 0, 0.5, 0.9);
             s.builder.LineTo(20, 20, 20, 20);
             s.builder.EndPath(false);
             s.builder.EndPierce();
         },
         "bounds 0.5,0.9,0.5,0.9 | tool; pierce; open 0.5,0.9 20,20; /pierce"},
        {"a one-point path is dropped", 1,
         [](Session& s) {
             // Only the paths disappear. Their moves stay in the list, as do the two pierce
             // commands around the first.
             s.builder.BeginPierce();
             s.builder.MoveTo(5, 5);
             s.builder.LineTo(5, 5, 5, 5);
             s.builder.EndPath(false);
             s.builder.EndPierce();
             s.builder.MoveTo(0, 0);
             s.builder.LineTo(0, 0, 1, 0);  // accepted, but adds no end point
             s.builder.EndPath(false);
         },
         "pierce; move 5,5; /pierce; move 0,0"},
        {"nothing to mark right after a move", 1,
         [](Session& s) {
             s.builder.MoveTo(0, 0);
             s.notes += s.builder.MarkLastPoint(1) ? "marked | " : "not marked | ";
         },
         "not marked | move 0,0"},
        {"mirror about x = 50 truncates toward zero", 1,
         [](Session& s) {
             // Truncation comes before the reflection: 10.7 becomes 10 and 2 * 50 - 10 = 90,
             // whereas reflecting first would give 89.3. The unmirrored y is truncated as well,
             // and -10.7 becomes -10, not -11.
             s.builder.MoveTo(10.7, 10.7);
             s.builder.MoveTo(10.7, -10.7);
             s.builder.ApplyMirrorAbout(false, true, 50, 0);
         },
         "move 90,10; move 90,-10"},
        {"mirror about x = 50.5", 1,
         [](Session& s) {
             // The axis itself is not truncated: 2 * 50.5 - 10 = 91.
             s.builder.MoveTo(10.7, 10.7);
             s.builder.ApplyMirrorAbout(false, true, 50.5, 0);
         },
         "move 91,10"},
        {"mirror in y about the centre of the bounds", 1,
         [](Session& s) {
             // The first flag mirrors y and the second x. The bounds reach from -10.7 to 10.7 in
             // y, so the axis is 0 and the two moves trade their y values.
             s.builder.MoveTo(10.7, 10.7);
             s.builder.MoveTo(10.7, -10.7);
             s.builder.ApplyMirror(true, false);
         },
         "move 10,-10; move 10,10"},
        {"no mirror flag: nothing truncated", 1,
         [](Session& s) {
             s.builder.MoveTo(10.7, -10.7);
             s.builder.ApplyMirror(false, false);
         },
         "move 10.7,-10.7"},
        {"mirror moves cut path points", 1,
         [](Session& s) {
             // The same order holds for path points: 0.5 becomes 0 and then 100, while 100.5
             // becomes 100 and then 0.
             s.Tool(0, 0);
             s.builder.MoveTo(0.5, 0);
             s.builder.LineTo(0.5, 0, 100.5, 0);
             s.builder.EndPath(false);
             s.builder.ApplyMirrorAbout(false, true, 50, 0);
         },
         "tool; move 100,0; open 100,0 0,0"},
        {"bounds stay after Clear and are zero after Reset", 1,
         [](Session& s) {
             s.builder.MoveTo(10, 20);
             s.builder.LineTo(10, 20, 30, 40);
             s.builder.EndPath(false);
             // Clear empties the command list but keeps the box. After Reset the four zeros mean
             // no box yet, not a point at the origin: the next move gives -5,7,-5,7 without
             // stretching to 0,0.
             s.builder.Clear();
             s.NoteBounds();
             s.builder.Reset();
             s.NoteBounds();
             s.builder.MoveTo(-5, 7);
             s.NoteBounds();
         },
         "bounds 10,20,30,40 | bounds 0,0,0,0 | bounds -5,7,-5,7 | move -5,7"},
        {"an engraving without paths leaves the bounds", 1,
         [](Session& s) {
             s.builder.MoveTo(5, 6);
             s.builder.EngraveImage(s.Shape({}), &s.mapping);
             s.NoteBounds();
         },
         "bounds 5,6,5,6 | move 5,6; engrave"},
        {"an engraving's first path widens the bounds in device coordinates", 1,
         [](Session& s) {
             // Doubling and then negating y takes (10, 10) to (20, -20) and (20, 30) to (40, -60),
             // so the design's largest y becomes the smallest in the box.
             s.builder.EngraveImage(s.Shape({{10, 10}, {20, 10}, {20, 30}}), &s.mapping);
             s.NoteBounds();
         },
         "bounds 20,-60,40,-20 | engrave"},
        {"a curve widens the bounds by its exact box", 1,
         [](Session& s) {
             // The handles reach y = 100, but the curve peaks halfway at 3/4 of that, 75. No
             // EndPath follows, so the command part of the expected text is empty.
             s.builder.CurveTo(0, 0, 0, 100, 100, 100, 100, 0);
             s.NoteBounds();
         },
         "bounds 0,0,100,75 | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session per case keeps bounds, tool and last direction from leaking into the
        // next one. The resolution is assigned after the builder was constructed and reset, so the
        // cases rely on the builder reading it later, through the settings pointer.
        Session session;
        session.settings.curveResolution = c.curveResolution;
        c.script(session);
        EXPECT_EQ(session.notes + Dump(session.builder.GetCommandList()), c.commands);
    }
}

// 350 and 10 degrees are 340 apart as plain numbers: the second path gets a
// swivel arc, which turns the short 20 degrees about the point behind its start.
TEST(HpglCommandBuilder, DirectionsEitherSideOfZeroGetAShortLeadInArc) {
    Session s;
    s.Tool(28, 0);
    s.builder.MoveTo(0, 0);
    s.builder.LineTo(0, 0, 100 * Cos(10), -100 * Sin(10));
    s.builder.EndPath(false);
    s.builder.MoveTo(200, 0);
    s.builder.LineTo(200, 0, 200 + 100 * Cos(10), 100 * Sin(10));
    s.builder.EndPath(false);
    const auto& commands = s.builder.GetCommandList().commands;
    // The seven are the tool, two moves and the path of the first job part, then the retargeted
    // move, the arc and the second path. The arc is therefore at index 5, and the type check has
    // to pass before the cast is used.
    ASSERT_EQ(commands.size(), 7u);
    ASSERT_EQ(commands[5]->GetType(), HPGL_COMMAND_CUT_LINE_START);
    const auto& arc = *static_cast<const CQZ_MivoHpglCommandCutLineStart*>(commands[5]);
    EXPECT_NEAR(arc.radius, 28, 1e-9);
    ASSERT_GE(arc.arcPoints.size(), 2u);
    for (const CUT_POINT& p : arc.arcPoints) {
        // The angle is taken about the second path's start (200, 0). An arc going the long way
        // round would have points outside -10 to 10 degrees.
        const double degrees = std::atan2(p.y, p.x - 200) * 180 / std::numbers::pi;
        EXPECT_NEAR(std::hypot(p.x - 200, p.y), 28, 1e-9);
        EXPECT_GE(degrees, -10 - 1e-9);
        EXPECT_LE(degrees, 10 + 1e-9);
    }
    EXPECT_EQ(PointText(arc.arcPoints.front()), "227.57,-4.86");
    EXPECT_EQ(PointText(arc.arcPoints.back()), "227.57,4.86");
}

TEST(HpglCommandList, NullIsIgnoredAndClonesStartEmpty) {
    Session s;
    s.builder.MoveTo(1, 2);
    CQZ_MivoHpglCommandList& list = s.builder.GetCommandList();
    // Kept to show that a null append changes neither the count nor the pointer to the last
    // command.
    CQZ_MivoCommandBase* last = list.lastCommand;
    list.Append(nullptr);
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.lastCommand, last);

    s.Tool(0, 0);
    s.builder.LineTo(0, 0, 50, 0);
    s.builder.LineTo(50, 0, 50, 50);
    // The path is given points and closed, so that the empty, open clone below differs visibly
    // from its source.
    s.builder.EndPath(true);
    const CQZ_MivoCommandBase* path = list.commands.back();
    ASSERT_EQ(path->GetType(), HPGL_COMMAND_CUT_PATH);
    // Clone returns a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CQZ_MivoCommandBase> clone(path->Clone());
    auto* clonedPath = static_cast<CQZ_MivoHpglCommandCutPath*>(clone.get());
    EXPECT_TRUE(clonedPath->inputPoints.empty());
    EXPECT_TRUE(clonedPath->outputPoints.empty());
    EXPECT_FALSE(clonedPath->closed);
    EXPECT_EQ(clonedPath->owner, nullptr);

    CQZ_MivoHpglCommandCutLineStart arc;
    // A quarter circle of radius 10 about the origin, from (10, 0) to (0, 10). Its points come at
    // 0, 20, 40, 60 and 80 degrees, and the exact end is added at 90. Unlike a cut path, the arc
    // command keeps its points when cloned.
    arc.BuildArc({10, 0}, {0, 10}, {0, 0}, 10);
    std::unique_ptr<CQZ_MivoCommandBase> arcClone(arc.Clone());
    EXPECT_EQ(PointsText(static_cast<CQZ_MivoHpglCommandCutLineStart*>(arcClone.get())->arcPoints),
              PointsText(arc.arcPoints));
    EXPECT_EQ(PointsText(arc.arcPoints), " 10,0 9.4,3.42 7.66,6.43 5,8.66 1.74,9.85 0,10");
}

// After Clear the next path is the first of a job again: a Move ahead of it
// rather than a lead-in arc, although the last job's segment is still known.
TEST(HpglCommandList, ClearStartsANewJob) {
    Session s;
    s.Tool(28, 0);
    s.builder.MoveTo(0, 0);
    s.builder.LineTo(0, 0, 0, 100);
    s.builder.EndPath(false);
    s.builder.Clear();
    EXPECT_EQ(s.builder.GetCommandCount(), 0);
    // The tool command went with the cleared list and is not issued again, yet the offset of 28
    // still applies: 200 becomes 228. The directions differ as in the lead-in case above, which
    // without Clear leads to an arc.
    s.builder.MoveTo(200, 0);
    s.builder.LineTo(200, 0, 300, 0);
    s.builder.EndPath(false);
    EXPECT_EQ(Dump(s.builder.GetCommandList()), "move 228,0; move 228,0; open 228,0 328,0");
}

// Curves from hostile files: coordinates that are not numbers add nothing, and
// a curve longer than any mat is cut into a bounded number of chords.
TEST(HpglCommandBuilder, CurvesBeyondAnyMatStayBounded) {
    Session s;
    s.Tool(0, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.builder.MoveTo(0, 0);
    // The end point (100, 100) is finite; not-a-number in the handles alone is enough for the
    // whole curve to be left out, and EndPath then has no path to add.
    s.builder.CurveTo(0, 0, nan, 0, 0, nan, 100, 100);
    s.builder.EndPath(false);
    EXPECT_EQ(Dump(s.builder.GetCommandList()), "tool; move 0,0");

    s.builder.MoveTo(0, 0);
    s.builder.CurveTo(0, 0, 1e12, 0, 2e12, 0, 3e12, 0);
    s.builder.EndPath(false);
    // The pointer is cast before its type is known, so the fatal check below has to come before
    // any member is read.
    const auto* path =
        static_cast<const CQZ_MivoHpglCommandCutPath*>(s.builder.GetCommandList().commands.back());
    ASSERT_EQ(path->GetType(), HPGL_COMMAND_CUT_PATH);
    // No blade offset: the points are followed as built.
    EXPECT_EQ(path->outputPoints.size(), 1000001u);
    // Compared exactly: the last point has to be the curve's own end, not a sum of a million steps
    // with its rounding.
    EXPECT_EQ(path->outputPoints.back().x, 3e12);
}

// A streamed list hands over the commands the plain list would hold, in
// their order and as the later appends left them (the move a lead-in
// retargets), while holding no more than the last one appended.
namespace {

// One path through the points, closed when it ends where it starts.
void CutThrough(Session& s, const std::vector<std::pair<double, double>>& points) {
    s.builder.MoveTo(points[0].first, points[0].second);
    Polyline(s.builder, points);
    s.builder.EndPath(points.front() == points.back());
}

}  // namespace

TEST(HpglCommandList, AStreamedListHandsOverTheCommandsTheListWouldHold) {
    const std::function<void(Session&)> scripts[] = {
        [](Session& s) {  // lead-in arcs and retargeted moves between three paths
            s.Tool(28, 0);
            CutThrough(s, {{0, 0}, {0, 100}});
            CutThrough(s, {{200, 0}, {300, 0}});
            CutThrough(s, {{400, 0}, {400, 100}, {500, 100}});
        },
        [](Session& s) {  // tool changes, overcut, a closed outline and a pierce path
            s.Tool(0, 10);
            CutThrough(s, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
            s.Tool(28, 56);
            s.builder.BeginPierce();
            CutThrough(s, {{10, 10}, {50, 10}});
            s.builder.EndPierce();
            s.builder.ActionDraw();
            s.StraightCurve(300);
        },
    };
    for (std::size_t i = 0; i < std::size(scripts); ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        // The same script runs twice, once into an ordinary list whose dump is the reference and
        // once into a streamed one.
        Session plain;
        scripts[i](plain);
        Session streamed;
        std::string handed;
        std::size_t mostHeld = 0;
        CQZ_MivoHpglCommandList& list = streamed.builder.GetCommandList();
        // The receiver has to be installed before the script appends anything. It joins texts with
        // "; " so that the result can be compared directly with Dump.
        list.StreamTo([&](const CQZ_MivoHpglCommand& command) {
            if (!handed.empty()) handed += "; ";
            handed += CommandText(command);
            // Sampled during a hand-over, while an append may still be under way, so the peak can
            // exceed the one command left between appends.
            mostHeld = std::max(mostHeld, list.commands.size());
        });
        scripts[i](streamed);
        // The last command is held back because a later append may still change it, as a lead-in
        // does with the move before it. Drain hands it over once nothing more will follow.
        EXPECT_LE(list.commands.size(), 1u);
        list.Drain();
        EXPECT_TRUE(list.commands.empty());
        EXPECT_EQ(list.lastCommand, nullptr);
        EXPECT_EQ(handed, Dump(plain.builder.GetCommandList()));
        // An append adds at most a move, a lead-in and the path to the one held.
        EXPECT_LE(mostHeld, 4u);
    }
}

// The bounds hold each curve's own extent, not its control points', whether
// the curve widens them or lies within them: curves wholly inside, curves
// whose handles reach past the bounds while the curve stays in, and curves
// that reach past them, against the exact box of every curve.
TEST(HpglCommandBuilder, BoundsFollowTheCurvesNotTheirHandles) {
    struct CASE {
        const char* name;
        std::vector<CUBIC_SEGMENT> curves;
    };
    const auto C = [](double x0, double y0, double x1, double y1, double x2, double y2,
                      double x3, double y3) {
        return CUBIC_SEGMENT{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, 0};
    };
    std::vector<CUBIC_SEGMENT> scattered;
    // A fixed seed makes the curves the same on every run of a build. The unsigned arithmetic
    // wraps at 32 bits by definition; the upper 24 bits are scaled to 0 up to but not including 1,
    // and then to -1000 up to 1000.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / (1 << 24) * 2000.0 - 1000.0;
    };
    // The order in which the eight arguments are evaluated is up to the compiler, so coordinates
    // may be assigned differently elsewhere. The expected box comes from the same curves, so the
    // comparison does not depend on it.
    for (int i = 0; i < 400; ++i)
        scattered.push_back(C(next(), next(), next(), next(), next(), next(), next(), next()));
    const std::vector<CASE> cases = {
        {"inside", {C(0, 0, 0, 100, 100, 100, 100, 0), C(10, 10, 20, 50, 60, 50, 90, 10)}},
        // The handles reach y 100 and -100; the curves only 75.
        {"handles past the bounds",
         {C(0, 0, 0, 100, 100, 100, 100, 0), C(0, 0, 0, 100, 100, 100, 100, 0),
          C(0, 0, 0, -100, 100, -100, 100, 0), C(20, 0, 20, 100, 80, 100, 80, 0)}},
        {"widening", {C(0, 0, 0, 100, 100, 100, 100, 0), C(100, 0, 300, -50, 300, 200, 50, 400)}},
        // A curve running along the edge of the bounds it made.
        {"along the edge",
         {C(0, 0, 10, 0, 20, 0, 30, 0), C(0, 0, 10, 0, 20, 0, 30, 0),
          C(30, 0, 30, 10, 30, 20, 30, 30)}},
        {"scattered", scattered},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.Tool(0, 0);
        const POINT_2D start = c.curves.front().P0;
        s.builder.MoveTo(start.x, start.y);
        BOX_2D expected;
        // The box starts as the point of the MoveTo. Starting from zeros would pull the origin
        // into cases whose curves do not reach it.
        expected.x0 = expected.x1 = start.x;
        expected.y0 = expected.y1 = start.y;
        for (const CUBIC_SEGMENT& curve : c.curves) {
            // Each curve brings its own start point, which need not be where the previous one
            // ended, as in "inside", where the second begins at (10, 10).
            s.builder.CurveTo(curve.P0.x, curve.P0.y, curve.P1.x, curve.P1.y, curve.P2.x,
                              curve.P2.y, curve.P3.x, curve.P3.y);
            BOX_2D box;
            GetCubicBounds(curve, box);
            expected.x0 = std::min(expected.x0, box.x0);
            expected.y0 = std::min(expected.y0, box.y0);
            expected.x1 = std::max(expected.x1, box.x1);
            expected.y1 = std::max(expected.y1, box.y1);
        }
        s.builder.EndPath(false);
        double x0, y0, x1, y1;
        s.builder.GetBounds(x0, y0, x1, y1);
        // Exact comparison of doubles is intended: a box that is merely close, for instance from
        // sampled points, would fail.
        EXPECT_EQ(x0, expected.x0);
        EXPECT_EQ(y0, expected.y0);
        EXPECT_EQ(x1, expected.x1);
        EXPECT_EQ(y1, expected.y1);
        // Fixed numbers back up the computed box, so this case does not rest on GetCubicBounds
        // alone. Handles at y = 100 and -100 with ends at 0 give extremes of 0.75 * 100 = 75 and
        // -75. The name is wrapped in a std::string because comparing two char pointers would
        // compare addresses.
        if (std::string(c.name) == "handles past the bounds") {
            EXPECT_EQ(y1, 75);
            EXPECT_EQ(y0, -75);
        }
    }
}
