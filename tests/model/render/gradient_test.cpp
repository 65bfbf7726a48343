/*
 * Checks a gradient's stop list and its geometry without drawing anything. Stops are edited
 * through calls that keep them in offset order and hand back pointers into the list. The geometry
 * lives in three sets of points: base is the original, applied is base after the committed
 * transform, and drawn also includes a change still in progress. Fitting and placing calls write
 * all three, while ApplyMatrix starts from applied and writes drawn, and on a commit updates
 * applied and the transform too. The last tests settle what counts as equal and what a copy takes
 * along.
 */
#include "model/render/gradient.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/object/color_values.h"

namespace {

void ExpectPoint(const POINT_2D& p, double x, double y) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
}

// Start, end and second radius point alike in the base, applied and drawn sets.
void ExpectEverySet(const CQZ_MivoGradient& g, POINT_2D start, POINT_2D end, POINT_2D radius2) {
    for (const GRADIENT_POINTS* set : {&g.geometry.base, &g.geometry.applied, &g.geometry.drawn}) {
        ExpectPoint(set->start, start.x, start.y);
        ExpectPoint(set->end, end.x, end.y);
        ExpectPoint(set->radius2, radius2.x, radius2.y);
    }
}

// The shift lands in the bottom row, x in m[2][0] and y in m[2][1], which is where the tests read
// a transform's offset.
MATRIX_3X3 Translation(double x, double y) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.Translate(x, y);
    return m;
}

TEST(Gradient, NewGradientIsALinearBlackToWhiteRampWithItsOwnId) {
    CQZ_MivoGradient a;
    CQZ_MivoGradient b(true);
    EXPECT_EQ(a.type, GRADIENT_LINEAR);
    EXPECT_FALSE(a.builtIn);
    EXPECT_TRUE(b.builtIn);
    // Ids are handed out in order of construction, so no other gradient may be created between a
    // and b.
    EXPECT_EQ(b.id, a.id + 1);
    ASSERT_EQ(a.stops.size(), 2u);
    EXPECT_EQ(a.stops[0]->offset, 0.0f);
    EXPECT_EQ(a.stops[0]->color.ToColorRef(), 0x000000u);
    EXPECT_EQ(a.stops[1]->offset, 1.0f);
    EXPECT_EQ(a.stops[1]->color.ToColorRef(), 0xFFFFFFu);
    EXPECT_EQ(a.stops[0]->opacity, 1.0f);
    EXPECT_EQ(a.stops[1]->opacity, 1.0f);
    EXPECT_TRUE(a.name.IsEmpty());
    EXPECT_TRUE(a.file.IsEmpty());
}

TEST(Gradient, AddStopReplacesAStopAtTheSameOffsetAndKeepsTheOrder) {
    CQZ_MivoGradient g;
    GRADIENT_STOP* middle = g.AddStop(0.5f, MakeRgbColor(1, 0, 0), 0.5f);
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[1].get(), middle);
    GRADIENT_STOP* again = g.AddStop(0.5f, MakeRgbColor(0, 1, 0), 0.25f);
    // The stop is updated in place, so a pointer to it held by a caller stays valid.
    EXPECT_EQ(again, middle);
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(middle->color.ToColorRef(), 0x00FF00u);
    EXPECT_EQ(middle->opacity, 0.25f);
    g.AddStop(0.25f, MakeRgbColor(0, 0, 1), 1.0f);
    const float expected[] = {0.0f, 0.25f, 0.5f, 1.0f};
    ASSERT_EQ(g.stops.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.stops[i]->offset, expected[i]) << i;
    g.AddStop(std::nanf(""), MakeRgbColor(1, 1, 1), 1.0f);  // counts as 0: replaces the first stop
    EXPECT_EQ(g.stops.size(), 4u);
    EXPECT_EQ(g.stops[0]->color.ToColorRef(), 0xFFFFFFu);
}

TEST(Gradient, InsertStopAtTakesTheRampColourInTruncatedByteSteps) {
    CQZ_MivoGradient g;
    g.ClearStops();
    g.AddStop(0.0f, MakeRgbColor(1, 0, 0), 0.5f);
    g.AddStop(1.0f, MakeRgbColor(0, 0, 1), 0.5f);
    GRADIENT_STOP* stop = g.InsertStopAt(0.5f);
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[1].get(), stop);
    // The new stop is opaque although both neighbours have 0.5. For its colour, half of a change
    // of 255 is 127.5, cut to 127: red falls from 255 to 128 and blue rises from 0 to 127.
    EXPECT_EQ(stop->opacity, 1.0f);
    EXPECT_DOUBLE_EQ(stop->color.red, 128 / 255.0);
    EXPECT_DOUBLE_EQ(stop->color.green, 0.0);
    EXPECT_DOUBLE_EQ(stop->color.blue, 127 / 255.0);
    EXPECT_EQ(stop->color.model, COLOR_MODEL_RGB);
    EXPECT_EQ(stop->color.cyan, 0.0);

    // Outside the ramp the end colours are taken; an offset already present
    // gives a second stop beside it.
    EXPECT_EQ(g.InsertStopAt(-1.0f)->color.ToColorRef(), 0x0000FFu);
    EXPECT_EQ(g.InsertStopAt(1.0f)->color.ToColorRef(), 0xFF0000u);
    EXPECT_EQ(g.stops.size(), 5u);
    EXPECT_EQ(g.stops[3]->offset, 1.0f);
    EXPECT_EQ(g.stops[4]->offset, 1.0f);
}

TEST(Gradient, RemoveStopKeepsTwoStopsAndAnswersTheStopBefore) {
    CQZ_MivoGradient g;
    EXPECT_EQ(g.RemoveStop(g.stops[1].get()), g.stops[0].get());
    EXPECT_EQ(g.stops.size(), 2u);

    GRADIENT_STOP* a = g.AddStop(0.3f, MakeRgbColor(1, 0, 0), 1.0f);
    GRADIENT_STOP* b = g.AddStop(0.6f, MakeRgbColor(0, 1, 0), 1.0f);
    EXPECT_EQ(g.RemoveStop(b), a);
    EXPECT_EQ(g.stops.size(), 3u);
    GRADIENT_STOP stranger{};
    EXPECT_EQ(g.RemoveStop(&stranger), g.stops[0].get());
    EXPECT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.RemoveStop(g.stops[0].get()), a);  // the new first stop
    EXPECT_EQ(g.stops.size(), 2u);
}

TEST(Gradient, ReverseStopsMirrorsOffsetsAndOrder) {
    CQZ_MivoGradient g;
    g.ClearStops();
    g.AddStop(0.2f, MakeRgbColor(1, 0, 0), 1.0f);
    g.AddStop(0.9f, MakeRgbColor(0, 0, 1), 0.5f);
    g.ReverseStops();
    ASSERT_EQ(g.stops.size(), 2u);
    // 1 - 0.9 and 1 - 0.2 are not exact in float, hence the tolerance. The blue stop now leads and
    // brings its opacity of 0.5 along.
    EXPECT_NEAR(g.stops[0]->offset, 0.1f, 1e-6);
    EXPECT_NEAR(g.stops[1]->offset, 0.8f, 1e-6);
    EXPECT_EQ(g.stops[0]->color.ToColorRef(), 0xFF0000u);
    EXPECT_EQ(g.stops[0]->opacity, 0.5f);
}

// The extent is cut to a whole number and then halved, while the corner keeps its fraction: from
// 20.9 to 23.8 is 2.9, cut to 2, halved to 1, so the middle is 21.9. A linear ramp runs from side
// to side at that height; a radial one starts at the centre, with its outer radius point at x1.
TEST(Gradient, FitToRectHalvesTheSizeDownwards) {
    struct Case {
        int32_t type;
        BOX_2D rect;
        POINT_2D start, end, radius2;
    } cases[] = {
        {GRADIENT_RADIAL, {0, 0, 101, 51}, {50, 25}, {50, 25}, {101, 25}},
        {GRADIENT_LINEAR, {0, 0, 101, 51}, {0, 25}, {101, 25}, {0, 0}},
        {GRADIENT_LINEAR, {10.5, 20.9, 30.2, 23.8}, {10.5, 21.9}, {30.2, 21.9}, {0, 0}},
        // An upside-down rectangle: -3 >> 1 is -2.
        {GRADIENT_RADIAL, {0, 0, -3, -3}, {-2, -2}, {-2, -2}, {-3, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.x1);
        CQZ_MivoGradient g;
        g.type = c.type;
        g.transform = Translation(5, 5);
        g.FitToRect(c.rect);
        ExpectEverySet(g, c.start, c.end, c.radius2);
        EXPECT_EQ(g.transform.m[2][0], 0.0);
    }
    CQZ_MivoGradient g;
    g.type = GRADIENT_RADIAL;
    g.FitToPixelRect(0, 0, 101, 51);
    ExpectPoint(g.geometry.drawn.start, 50, 25);
    ExpectPoint(g.geometry.drawn.radius1, 50, 25);
    ExpectPoint(g.geometry.drawn.radius2, 101, 25);
    // Far-off and non-finite rectangles do not overflow the halving.
    g.FitToRect(BOX_2D{0, 0, 1e300, std::nan("")});
    // The full span is 4294967295, which does not fit a signed 32-bit integer. Half of it is
    // 2147483647, and added to the left edge of -2147483648 it gives -1.
    g.FitToPixelRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    ExpectPoint(g.geometry.drawn.start, -1, -1);
}

TEST(Gradient, SetEndPointsTakesInchesIntoEverySet) {
    CQZ_MivoGradient linear;
    linear.transform = Translation(3, 3);
    linear.SetImportGeometry(0, 0, 7, 0, 0, 9);
    // One inch is 96 units: (1, 2) becomes (96, 192) and (3, 4) becomes (288, 384).
    linear.SetEndPoints(1, 2, 3, 4);
    // A linear gradient keeps its radius points.
    ExpectEverySet(linear, {96, 192}, {288, 384}, {9, 0});
    EXPECT_EQ(linear.transform.m[2][0], 0.0);

    CQZ_MivoGradient radial;
    radial.type = GRADIENT_RADIAL;
    radial.SetEndPoints(1, 2, 3, 4);
    // For a radial gradient the first point is the shared centre, where the inner radius is zero,
    // and the second marks the outer radius.
    ExpectPoint(radial.geometry.applied.start, 96, 192);
    ExpectPoint(radial.geometry.applied.end, 96, 192);
    ExpectPoint(radial.geometry.applied.radius1, 96, 192);
    ExpectPoint(radial.geometry.applied.radius2, 288, 384);
}

TEST(Gradient, SetImportGeometryPlacesTheRadiusPointsRightOfTheCentres) {
    CQZ_MivoGradient g;
    g.SetImportGeometry(1, 2, 3, 4, 5, 6);
    ExpectPoint(g.geometry.base.start, 1, 2);
    // Each radius is added to the x of its own centre: 1 + 3 = 4 for the start circle and 4 + 6 =
    // 10 for the end circle.
    ExpectPoint(g.geometry.drawn.radius1, 4, 2);
    ExpectPoint(g.geometry.applied.end, 4, 5);
    ExpectPoint(g.geometry.applied.radius2, 10, 5);
}

TEST(Gradient, TransformInProgressIsUndoneByRestoreAndKeptByCommit) {
    CQZ_MivoGradient g;
    g.FitToRect(BOX_2D{0, 0, 100, 50});
    g.SaveState();
    // Without a commit the drawn set alone moves; applied and the transform stay put as the
    // starting point for the next call.
    g.ApplyMatrix(Translation(10, 0), GRADIENT_APPLY_NONE);
    ExpectPoint(g.geometry.drawn.start, 10, 25);
    ExpectPoint(g.geometry.applied.start, 0, 25);
    // Repeated: always from the applied set.
    g.ApplyMatrix(Translation(20, 0), GRADIENT_APPLY_NONE);
    ExpectPoint(g.geometry.drawn.start, 20, 25);
    EXPECT_EQ(g.transform.m[2][0], 0.0);
    g.RestoreState();
    ExpectPoint(g.geometry.drawn.start, 0, 25);
    ExpectPoint(g.geometry.applied.start, 0, 25);

    // A commit moves applied and drawn and adds the matrix to the transform, but base keeps the
    // original points.
    g.ApplyMatrix(Translation(10, 5), GRADIENT_APPLY_COMMIT);
    EXPECT_EQ(g.transform.m[2][0], 10.0);
    ExpectPoint(g.geometry.applied.start, 10, 30);
    ExpectPoint(g.geometry.drawn.start, 10, 30);
    ExpectPoint(g.geometry.base.start, 0, 25);
    g.SaveState();
    g.ApplyMatrix(Translation(1, 1), GRADIENT_APPLY_COMMIT);
    // The commit just before moved the start to (11, 31). Restoring takes base (0, 25) through the
    // saved shift of (10, 5) and gives (10, 30) again.
    g.RestoreState();  // base mapped by the saved transform
    ExpectPoint(g.geometry.applied.start, 10, 30);
    ExpectPoint(g.geometry.drawn.end, 110, 30);

    g.ApplyMatrix(Translation(0, 10), GRADIENT_APPLY_NONE);
    // Baking turns the drawn points, the uncommitted shift included, into the new base, and resets
    // the transform so that it is not applied twice.
    g.BakeTransform();
    ExpectPoint(g.geometry.base.start, 10, 40);
    ExpectPoint(g.geometry.applied.start, 10, 40);
    EXPECT_EQ(g.transform.m[2][0], 0.0);
}

TEST(Gradient, EqualsComparesKindBasePointsAndStopsOnly) {
    CQZ_MivoGradient a, b;
    a.FitToRect(BOX_2D{0, 0, 10, 10});
    b.FitToRect(BOX_2D{0, 0, 10, 10});
    a.name.Assign(u"one");
    b.transform = Translation(4, 4);
    b.geometry.drawn.start = POINT_2D{99, 99};
    EXPECT_TRUE(a.Equals(b));

    b.geometry.base.radius2 = POINT_2D{1, 1};  // not compared for a linear ramp
    EXPECT_TRUE(a.Equals(b));
    a.type = b.type = GRADIENT_RADIAL;
    EXPECT_FALSE(a.Equals(b));
    b.geometry.base.radius2 = a.geometry.base.radius2;
    EXPECT_TRUE(a.Equals(b));

    CQZ_Color cmykBlack{0, 0, 0, 0, 0, 0, 1, 1, COLOR_MODEL_CMYK};
    b.stops[0]->color = cmykBlack;  // displays alike, other model
    EXPECT_FALSE(a.Equals(b));
    // Each difference is undone before the next is made, so that a failed comparison has a single
    // cause.
    b.stops[0]->color = a.stops[0]->color;
    b.stops[1]->opacity = 0.5f;
    EXPECT_FALSE(a.Equals(b));
    b.stops[1]->opacity = 1.0f;
    b.AddStop(0.5f, MakeRgbColor(0, 0, 0), 1.0f);
    EXPECT_FALSE(a.Equals(b));
}

TEST(Gradient, CopyFromTakesEverythingButTheSavedState) {
    CQZ_MivoGradient source(true);
    source.type = GRADIENT_RADIAL;
    source.name.Assign(u"Sunset");
    source.file.SetPath(u"/presets/Sunset.grad");
    source.FitToRect(BOX_2D{0, 0, 40, 20});
    source.transform = Translation(1, 2);
    source.secondMatrix = Translation(3, 4);
    source.AddStop(0.5f, MakeRgbColor(1, 0, 0), 0.75f);
    // Gives the source a saved state unlike a new gradient's, so that the checks on
    // copy.savedTransform and copy.savedGeometry would notice if it were copied.
    source.SaveState();

    CQZ_MivoGradient copy;
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.id, source.id);
    EXPECT_TRUE(copy.builtIn);
    EXPECT_EQ(copy.name.ToWString(), u"Sunset");
    EXPECT_EQ(copy.file.GetPath(), u"/presets/Sunset.grad");
    EXPECT_EQ(copy.transform.m[2][1], 2.0);
    EXPECT_EQ(copy.secondMatrix.m[2][0], 3.0);
    EXPECT_NE(copy.stops[1].get(), source.stops[1].get());  // own stops
    EXPECT_EQ(copy.savedTransform.m[2][0], 0.0);
    ExpectPoint(copy.savedGeometry.base.start, 0, 0);
    // With source and target the same object, clearing the stops before copying them would lose
    // all three.
    copy.CopyFrom(copy);  // a copy of itself changes nothing
    EXPECT_EQ(copy.stops.size(), 3u);
}

}  // namespace
