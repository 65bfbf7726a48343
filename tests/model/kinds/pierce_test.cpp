// Pierce objects: the points along open lines, curves and circles, failures,
// uniform scaling and copies.
#include "model/kinds/pierce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"

namespace {

// The path runs level from (10, 50) and stays open, so the expected points need only an x that
// grows by one interval at a time.
std::unique_ptr<CQZ_MivoObjectShape> LineSource(double length) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH();
    path->MoveTo(10.0, 50.0);
    path->LineTo(10.0 + length, 50.0);
    shape->outline.AddPath(path);
    return shape;
}

// Sized by arc length, so a test can pick a whole number of intervals: 480 gives a radius of about
// 76.4 around (100, 100).
std::unique_ptr<CQZ_MivoObjectShape> CircleSource(double circumference) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    double r = circumference / (2.0 * 3.14159265358979323846);
    shape->outline.AddCircle(BOX_2D{100.0 - r, 100.0 - r, 100.0 + r, 100.0 + r});
    return shape;
}

TEST(Pierce, StraightLinesGetAPointPerInterval) {
    const double interval = 0.05, a = 4.8;
    // 48 units hold exactly ten intervals and 50.4 hold ten and a half. Both must give 11 points:
    // a point due right on the end counts, and a half interval left over gets none.
    for (double length : {10.0 * a, 10.5 * a}) {
        SCOPED_TRACE(length);
        auto source = LineSource(length);
        // The pierce object keeps a pointer to its source as owner. The source is declared first
        // and so destroyed last, which keeps that pointer valid for the object's whole life.
        std::unique_ptr<CQZ_MivoObjectPierce> pierce(CreatePierceObject(&interval, source.get()));
        ASSERT_NE(pierce, nullptr);
        EXPECT_EQ(pierce->owner, source.get());
        ASSERT_EQ(pierce->outline.paths.size(), 1u);
        const BEZIER_PATH* path = pierce->outline.paths[0];
        EXPECT_TRUE(path->pierce);
        ASSERT_EQ(path->nodes.size(), 11u);
        for (std::size_t i = 0; i < 11; ++i) {
            EXPECT_NEAR(path->nodes[i]->x, 10.0 + i * a, 1e-9);
            EXPECT_NEAR(path->nodes[i]->y, 50.0, 1e-9);
        }
    }
}

TEST(Pierce, PointsKeepTheIntervalAcrossShortSegments) {
    const double interval = 0.5;  // 48 internal units
    auto source = CircleSource(480.0);
    CQZ_MivoObjectPierce pierce;
    ASSERT_TRUE(BuildPierceMarks(&pierce, source.get(), &interval));
    ASSERT_EQ(pierce.outline.paths.size(), 1u);
    const auto& nodes = pierce.outline.paths[0]->nodes;
    // The flattened circle is a little shorter than the curve: ten points
    // after the start, give or take the one on the closing point.
    EXPECT_GE(nodes.size(), 10u);
    EXPECT_LE(nodes.size(), 11u);
    double r = 480.0 / (2.0 * 3.14159265358979323846);
    // Points 48 apart along the arc are only 2 * 76.4 * sin(0.314) = 47.2 apart in a straight
    // line. The tolerance of 0.5 is tight enough to tell the two apart.
    double expectedChord = 2.0 * r * std::sin(48.0 / (2.0 * r));
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        double chord = std::hypot(nodes[i]->x - nodes[i - 1]->x, nodes[i]->y - nodes[i - 1]->y);
        EXPECT_NEAR(chord, expectedChord, 0.5) << i;
    }
}

TEST(Pierce, MissingOrUnusableInputsFail) {
    auto source = LineSource(100.0);
    // NaN compares false with everything, so a plain "interval <= 0" test would let it through; it
    // needs its own case.
    const double good = 0.05, zero = 0.0, negative = -1.0, nan = std::nan("");
    CQZ_MivoObjectPierce pierce;
    EXPECT_FALSE(BuildPierceMarks(&pierce, nullptr, &good));
    EXPECT_FALSE(BuildPierceMarks(&pierce, source.get(), nullptr));
    for (const double* bad : {&zero, &negative, &nan}) {
        EXPECT_EQ(CreatePierceObject(bad, source.get()), nullptr);
    }
    // A source without paths is no failure, unlike a null one: the build succeeds and leaves an
    // empty outline.
    CQZ_MivoObjectShape empty;
    ASSERT_TRUE(BuildPierceMarks(&pierce, &empty, &good));
    EXPECT_TRUE(pierce.outline.paths.empty());
}

TEST(Pierce, ScaleUniformUsesTheFactorFarthestFromOne) {
    const double interval = 0.05;
    auto source = LineSource(96.0);
    std::unique_ptr<CQZ_MivoObjectPierce> pierce(CreatePierceObject(&interval, source.get()));
    ASSERT_NE(pierce, nullptr);
    double width = pierce->GetWidth();
    // 0.5 lies 0.5 from one and 1.2 only 0.2, so both directions shrink by half. The points share
    // one y, so only the width can show it.
    pierce->ScaleUniform(0.5, 1.2);
    EXPECT_NEAR(pierce->GetWidth(), width * 0.5, 1e-9);
}

TEST(Pierce, CloneKeepsTheIntervalColourAndPoints) {
    const double interval = 0.1;
    auto source = LineSource(96.0);
    std::unique_ptr<CQZ_MivoObjectPierce> pierce(CreatePierceObject(&interval, source.get()));
    ASSERT_NE(pierce, nullptr);
    pierce->EditFillColor()->SetRgb(0.5, 0.25, 0.0);
    pierce->name = CQZ_String(u"holes");
    std::unique_ptr<CQZ_MivoObject> copy(pierce->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    // The cast proves that the copy is still a pierce object and not just a plain one. It is a
    // second view only; copy keeps the ownership.
    auto* clone = dynamic_cast<CQZ_MivoObjectPierce*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->interval, 0.1);
    EXPECT_EQ(clone->FillColor().red, 0.5);
    EXPECT_EQ(clone->outline.CountNodes(), pierce->outline.CountNodes());
    EXPECT_TRUE(clone->name.view() == u"holes");
    // The clone carries its finished points but no link to the shape they were made from.
    EXPECT_EQ(clone->source, nullptr);
}

}  // namespace
