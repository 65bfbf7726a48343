/*
 * Checks how a stroke's dash pattern is laid along an outline and what the finished dash object
 * takes over from its source. Most tests hang a DASH_PATTERN on a shape through
 * EditRare().customStroke, fill the outline and run BuildDashSegments through DashOf; the built
 * paths are then reduced to end points and node counts for comparison. The shape holds the pattern
 * by plain pointer, so the pattern has to outlive every build. The last test goes through the
 * object's own calls instead, where ownership of the dash object matters too.
 */
#include "model/object/dash_object.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/dash_pattern.h"
#include "model/object/object_counters.h"
#include "tests/model/object/attachment_fakes.h"

namespace {

using attachment_fakes::FakePreset;

// There is no bound check, so the caller keeps the list within the array; ten lengths is the
// longest used here.
DASH_PATTERN Pattern(std::initializer_list<double> lengths) {
    DASH_PATTERN pattern;
    int i = 0;
    for (double length : lengths) pattern.lengths[i++] = length;
    pattern.count = i;
    return pattern;
}

// An open polyline through the points.
void AddPolyline(CQZ_MivoPathList& list, std::initializer_list<POINT_2D> points) {
    bool first = true;
    for (const POINT_2D& p : points) {
        if (first) {
            list.MoveTo(p.x, p.y, END_PATH_NONE);
        } else {
            list.LineTo(p.x, p.y);
        }
        first = false;
    }
    list.EndCurrentPath(END_PATH_NONE);
}

// The node count tells a lone point (1) from a drawn dash (2 or more) and marks a single cubic (4:
// two ends and two control points).
struct Piece {
    std::size_t nodes;
    POINT_2D start;
    POINT_2D end;
};

// Keeps the order of outline.paths, which the tests read as the order along the source. front()
// and back() require at least one node in each path.
std::vector<Piece> Pieces(const CQZ_MivoObjectDash& dash) {
    std::vector<Piece> pieces;
    for (const BEZIER_PATH* path : dash.outline.paths) {
        const PATH_NODE* a = path->nodes.front();
        const PATH_NODE* b = path->nodes.back();
        pieces.push_back(Piece{path->nodes.size(), {a->x, a->y}, {b->x, b->y}});
    }
    return pieces;
}

// The pieces of at least two nodes (a gap that starts a segment leaves a
// lone point where it starts).
std::vector<Piece> Dashes(const CQZ_MivoObjectDash& dash) {
    std::vector<Piece> dashes;
    for (const Piece& piece : Pieces(dash)) {
        if (piece.nodes >= 2) dashes.push_back(piece);
    }
    return dashes;
}

void ExpectPiece(const Piece& piece, POINT_2D start, POINT_2D end, double tolerance = 1e-9) {
    EXPECT_NEAR(piece.start.x, start.x, tolerance);
    EXPECT_NEAR(piece.start.y, start.y, tolerance);
    EXPECT_NEAR(piece.end.x, end.x, tolerance);
    EXPECT_NEAR(piece.end.y, end.y, tolerance);
}

// Uses EXPECT_TRUE because a fatal gtest assertion may stand only in a function returning void, so
// a test goes on after a failed build. The caller owns the dash, but its owner field points back
// at the source, which must stay alive while that is used.
std::unique_ptr<CQZ_MivoObjectDash> DashOf(CQZ_MivoObject& source) {
    auto dash = std::make_unique<CQZ_MivoObjectDash>();
    EXPECT_TRUE(BuildDashSegments(dash.get(), &source));
    return dash;
}

}  // namespace

// {4, 2, 1} has three usable lengths, so the last is repeated and dashes and gaps pair up. {2, -1,
// 3} ends at -1 with one length and becomes {2, 2}. {-3, 1} ends at once with a count of 0, and
// even then the build returns true.
TEST(DashObject, PatternTakesTheLengthsUpToTheFirstZeroAndPairsAnOddCount) {
    struct Case {
        const char* what;
        DASH_PATTERN stroke;
        std::vector<double> expected;
    } cases[] = {
        {"stops at 0", Pattern({3, 1, 0, 5}), {3, 1}},
        {"odd count repeats the last", Pattern({4, 2, 1}), {4, 2, 1, 1}},
        {"ten lengths", Pattern({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a negative length ends them", Pattern({2, -1, 3}), {2, 2}},
        {"no walkable length", Pattern({-3, 1}), {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectShape source;
        source.EditRare().customStroke = &c.stroke;
        AddPolyline(source.outline, {{0, 0}, {10, 0}});
        std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);
        ASSERT_EQ(dash->patternCount, static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(dash->pattern[i], c.expected[i]);
        }
    }
}

// The period is 4, so dashes begin at 0, 4 and 8; the last would reach 11 and is cut at 10. If the
// pattern ran on from path to path, the second path would open with the missing 1.
TEST(DashObject, StraightLineOfTenWithThreeOneAndASecondPathStartingAfresh) {
    DASH_PATTERN stroke = Pattern({3, 1});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    AddPolyline(source.outline, {{0, 0}, {10, 0}});
    AddPolyline(source.outline, {{0, 20}, {10, 20}});
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);

    const std::vector<Piece> pieces = Pieces(*dash);
    ASSERT_EQ(pieces.size(), 6u);
    ExpectPiece(pieces[0], {0, 0}, {3, 0});
    ExpectPiece(pieces[1], {4, 0}, {7, 0});
    ExpectPiece(pieces[2], {8, 0}, {10, 0});
    ExpectPiece(pieces[3], {0, 20}, {3, 20});  // again a whole dash of 3
    ExpectPiece(pieces[4], {4, 20}, {7, 20});
    ExpectPiece(pieces[5], {8, 20}, {10, 20});
    EXPECT_EQ(dash->outline.bounds.x1, 10.0);
    EXPECT_EQ(dash->outline.bounds.y1, 20.0);
}

TEST(DashObject, DashOverACornerIsSplitIntoTwoPathsMeetingThere) {
    DASH_PATTERN stroke = Pattern({3, 1});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    source.outline.AddRectangle(BOX_2D{0, 0, 5, 5});
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);

    // Dashes is used because of lone points: the dash from 12 to 15 ends exactly on the corner (0,
    // 5), so the next gap starts a segment.
    const std::vector<Piece> dashes = Dashes(*dash);
    ASSERT_GE(dashes.size(), 5u);
    ExpectPiece(dashes[0], {0, 0}, {3, 0});
    // The dash from 4 to 7 along the outline turns at (5, 0).
    ExpectPiece(dashes[1], {4, 0}, {5, 0});
    ExpectPiece(dashes[2], {5, 0}, {5, 2});
    // 8 to 11: (5, 3) to the corner (5, 5), then on to (4, 5).
    ExpectPiece(dashes[3], {5, 3}, {5, 5});
    ExpectPiece(dashes[4], {5, 5}, {4, 5});
}

TEST(DashObject, CurvesAreSplitAtTheirArcLengthAndAShortCurveEndsItsDash) {
    DASH_PATTERN stroke = Pattern({3, 1});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    // A straight cubic of length 10: the 50-chord length is exact.
    source.outline.MoveTo(0, 0, END_PATH_NONE);
    // Control points at the thirds of a line make the parameter run evenly with the length, so the
    // cuts at 3, 4, 7 and 8 can be read straight off x.
    source.outline.currentPath->CurveTo(10.0 / 3, 0, 20.0 / 3, 0, 10, 0);
    source.outline.EndCurrentPath(END_PATH_NONE);
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);
    std::vector<Piece> dashes = Dashes(*dash);
    ASSERT_EQ(dashes.size(), 3u);
    // Within a step of the chord walk, interpolated: well inside 0.01.
    ExpectPiece(dashes[0], {0, 0}, {3, 0}, 0.01);
    ExpectPiece(dashes[1], {4, 0}, {7, 0}, 0.01);
    ExpectPiece(dashes[2], {8, 0}, {10, 0}, 0.01);
    EXPECT_EQ(dashes[0].nodes, 4u);  // a cubic piece

    // A curve of length 2 inside a dash of 5: drawn whole, and the gap
    // begins where it ends (the rest of the dash is dropped).
    stroke = Pattern({5, 1});
    CQZ_MivoObjectShape shortCurve;
    shortCurve.EditRare().customStroke = &stroke;
    shortCurve.outline.MoveTo(0, 0, END_PATH_NONE);
    shortCurve.outline.currentPath->CurveTo(2.0 / 3, 0, 4.0 / 3, 0, 2, 0);
    shortCurve.outline.currentPath->LineTo(12, 0);
    shortCurve.outline.EndCurrentPath(END_PATH_NONE);
    dash = DashOf(shortCurve);
    dashes = Dashes(*dash);
    ASSERT_EQ(dashes.size(), 3u);
    ExpectPiece(dashes[0], {0, 0}, {2, 0}, 1e-6);
    EXPECT_EQ(dashes[0].nodes, 4u);
    // The gap runs from 2 to 3, a full dash from 3 to 8 and a gap to 9; the next dash would reach
    // 14 but the line ends at 12. Carrying over the unused 3 would have put the first gap at 5.
    ExpectPiece(dashes[1], {3, 0}, {8, 0}, 1e-6);
    ExpectPiece(dashes[2], {9, 0}, {12, 0}, 1e-6);
}

TEST(DashObject, TakesTheSourcesAppearanceCutSettingsAndSelection) {
    DASH_PATTERN stroke = Pattern({3, 1});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    AddPolyline(source.outline, {{0, 0}, {10, 0}});
    source.SetStrokeColor(MakeRgbColor(1, 0, 0));
    source.SetStrokeWidth(4.0);
    source.cutDrawType = CUT_DRAW_TYPE_SCORE;
    source.toolIndex = 2;
    source.EditRare().cutMaterialPreset = std::make_unique<FakePreset>(0, "Card", 7);
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);

    EXPECT_EQ(dash->owner, &source);
    EXPECT_EQ(dash->StrokeColor().red, 1.0);
    EXPECT_EQ(dash->strokeWidth, 4.0);
    EXPECT_EQ(dash->cutDrawType, CUT_DRAW_TYPE_SCORE);
    EXPECT_EQ(dash->toolIndex, 2);
    ASSERT_NE(dash->Rare().cutMaterialPreset, nullptr);
    // The preset is a copy with the same speed, whereas the custom stroke below is shared by
    // address.
    EXPECT_NE(dash->Rare().cutMaterialPreset.get(), source.Rare().cutMaterialPreset.get());
    EXPECT_EQ(attachment_fakes::PresetOf(*dash).speed, 7);
    EXPECT_EQ(dash->Rare().customStroke, &stroke);
    EXPECT_EQ(dash->Rare().dashObject, nullptr);  // a dash is never dashed itself

    // The flag changes after the build and nothing is rebuilt, so the answer has to come from the
    // source at the time of asking.
    source.selected = true;
    EXPECT_TRUE(dash->IsSelected());
    EXPECT_FALSE(BuildDashSegments(dash.get(), nullptr));
    CQZ_MivoObjectShape plain;
    EXPECT_FALSE(BuildDashSegments(dash.get(), &plain));  // no custom stroke
}

// The pieces keep the ends and corners of the source's stroke.
TEST(DashObject, TakesTheSourcesCapsJoinsAndMiterLimit) {
    DASH_PATTERN stroke = Pattern({3, 1});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    AddPolyline(source.outline, {{0, 0}, {10, 0}, {10, 10}});
    source.SetStrokeCap(1);
    source.SetStrokeJoin(2);
    source.SetStrokeMiter(7.5);
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);
    EXPECT_EQ(dash->strokeCap, 1);
    EXPECT_EQ(dash->strokeJoin, 2);
    EXPECT_EQ(dash->strokeMiter, 7.5);
}

// A period of 2e-9 on a length of 1 would mean 500 million dashes. The build has to stop by
// itself, yet must not turn the pattern down: more than 1000 paths are expected.
TEST(DashObject, LengthsOfAlmostNothingStopAtABoundedNumberOfPieces) {
    DASH_PATTERN stroke = Pattern({1e-9, 1e-9});
    CQZ_MivoObjectShape source;
    source.EditRare().customStroke = &stroke;
    AddPolyline(source.outline, {{0, 0}, {1, 0}});
    std::unique_ptr<CQZ_MivoObjectDash> dash = DashOf(source);
    EXPECT_GT(dash->outline.paths.size(), 1000u);
    EXPECT_LE(dash->outline.paths.size(), 200001u);
}

TEST(DashObject, CustomStrokeAndDashObjectsFollowTheirFlags) {
    DASH_PATTERN stroke = Pattern({3, 1});
    DASH_PATTERN none = Pattern({0, 1});
    CQZ_MivoObjectShape object;
    AddPolyline(object.outline, {{0, 0}, {10, 0}});

    SetChangeCounter(0);
    object.SetCustomStroke(&stroke, false);
    EXPECT_EQ(GetChangeCounter(), 1u);
    EXPECT_TRUE(object.HasCustomStroke());
    EXPECT_EQ(object.Rare().dashObject, nullptr);
    object.SetCustomStroke(&stroke, true);
    ASSERT_NE(object.Rare().dashObject, nullptr);
    EXPECT_EQ(Dashes(*object.Rare().dashObject).size(), 3u);
    object.SetCustomStroke(nullptr, true);  // the dash stays until the next build
    EXPECT_NE(object.Rare().dashObject, nullptr);
    // This pattern begins with 0 and has no walkable length. It therefore counts as no custom
    // stroke although the pointer is not null, and the build removes the dash that the null call
    // had left.
    object.SetCustomStroke(&none, true);
    EXPECT_FALSE(object.HasCustomStroke());
    EXPECT_EQ(object.Rare().dashObject, nullptr);

    object.SetCustomStroke(&stroke, false);
    std::vector<CQZ_MivoObject*> separate;
    // Given a vector, the call builds the object's own dash and also hands out a second one, which
    // the caller must delete.
    EXPECT_TRUE(object.BuildDashObjects(&separate));
    ASSERT_EQ(separate.size(), 1u);
    EXPECT_NE(separate[0], object.Rare().dashObject.get());
    std::unique_ptr<CQZ_MivoObject> owned(separate[0]);
    EXPECT_EQ(owned->outline.paths.size(), object.Rare().dashObject->outline.paths.size());

    std::unique_ptr<CQZ_MivoObjectDash> taken(object.TakeDashObject(true));
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(object.Rare().dashObject, nullptr);

    // Makes a dash first, so that the null after setting weld shows an existing dash being
    // removed.
    object.BuildDashObjects(nullptr);
    object.weld = true;
    EXPECT_FALSE(object.BuildDashObjects(nullptr));
    EXPECT_EQ(object.Rare().dashObject, nullptr);
    object.weld = false;
    object.outsideArea = true;
    EXPECT_FALSE(object.BuildDashObjects(nullptr));
}
