// The point-mapping translator: how lines and curves are cut, which paths
// come out open or closed, and that no mapping lets a non-finite node or an
// endless bisection through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "geometry/path/path_list.h"
#include "shapeops/effects/translate_curve.h"

namespace {

// Callers pass a path made with new and never delete it themselves, so a path belongs in one list
// only.
std::unique_ptr<CQZ_MivoPathList> ListOf(BEZIER_PATH* path) {
    auto list = std::make_unique<CQZ_MivoPathList>();
    list->AddPath(path);
    return list;
}

BEZIER_PATH* Line(double x0, double y0, double x1, double y1) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x1, y1);
    return path;
}

// Looks at the stored pair as well as x and y, since a bad value in one would slip past a check of
// the other. An empty list passes, so dropping a path altogether also satisfies this check.
bool AllFinite(const CQZ_MivoPathList& list) {
    for (const BEZIER_PATH* path : list.paths) {
        for (const PATH_NODE* node : path->nodes) {
            if (!std::isfinite(node->x) || !std::isfinite(node->y) ||
                !std::isfinite(node->storedX) || !std::isfinite(node->storedY)) {
                return false;
            }
        }
    }
    return true;
}

const BOX_2D kBox{0.0, 0.0, 1.0, 1.0};

// Lines are halved until a piece is shorter than 2 units. Length 10 goes 5, 2.5, 1.25, which makes
// 8 pieces and 9 anchors. Length 2 is not below the step, so it is cut once, while 1.5 stays
// whole.
TEST(TranslateCurveTest, IdentityCutsLinesIntoPiecesShorterThanTheStep) {
    struct CASE {
        const char* label;
        double length;
        size_t nodes;  // anchors of the output
    };
    const CASE cases[] = {
        {"10 units: 8 pieces of 1.25", 10.0, 9},
        {"1.5 units: one piece", 1.5, 2},
        {"exactly 2 units: cut once", 2.0, 3},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoTranslateCurve translator;
        auto source = ListOf(Line(5, 7, 5 + c.length, 7));
        std::unique_ptr<CQZ_MivoPathList> out(translator.TranslatePathList(source.get(), kBox));
        ASSERT_EQ(out->paths.size(), 1u);
        const BEZIER_PATH& path = *out->paths[0];
        ASSERT_EQ(path.nodes.size(), c.nodes);
        // One piece fewer than there are anchors: 10 / 8 = 1.25, so anchor 3 is expected at x = 5
        // + 3.75 = 8.75.
        const double piece = c.length / static_cast<double>(c.nodes - 1);
        for (size_t i = 0; i < path.nodes.size(); ++i) {
            EXPECT_NEAR(path.nodes[i]->x, 5 + piece * static_cast<double>(i), 1e-12);
            EXPECT_EQ(path.nodes[i]->y, 7.0);
        }
        EXPECT_EQ(path.closed, 0);
    }
}

// What decides a cut is the distance between a cubic's mapped ends, not its arc length. Size 1 has
// ends 1 unit apart and stays whole, size 8 has ends 8 apart and is halved, and size 50 stays
// whole only because subdivision is switched off.
TEST(TranslateCurveTest, CurvesAreCutUntilMappedEndsLieWithinTheStep) {
    struct CASE {
        const char* label;
        double size;
        bool subdivide;
        size_t cubics;  // 0: several, each with mapped ends within the step
    };
    const CASE cases[] = {
        {"small curve: one cubic", 1.0, true, 1},
        {"large curve: cut in halves", 8.0, true, 0},
        {"no subdivision: one cubic", 50.0, false, 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto* path = new BEZIER_PATH;
        path->MoveTo(0, 0);
        path->CurveTo(0, c.size, c.size, c.size, c.size, 0);
        auto source = ListOf(path);
        CQZ_MivoTranslateCurve translator;
        translator.subdivideCurves = c.subdivide;
        std::unique_ptr<CQZ_MivoPathList> out(translator.TranslatePathList(source.get(), kBox));
        ASSERT_EQ(out->paths.size(), 1u);
        const auto& nodes = out->paths[0]->nodes;
        size_t controls = 0;
        for (const PATH_NODE* node : nodes) controls += node->IsControl() ? 1 : 0;
        // A chain of n cubics has one starting anchor plus three nodes per cubic, two of them
        // controls. Four controls mean 4 / 2 * 3 + 1 = 7 nodes.
        EXPECT_EQ(nodes.size(), 1 + controls / 2 * 3);
        EXPECT_DOUBLE_EQ(nodes.back()->x, c.size);
        EXPECT_DOUBLE_EQ(nodes.back()->y, 0.0);
        if (c.cubics != 0) {
            EXPECT_EQ(controls, 2 * c.cubics);
            continue;
        }
        EXPECT_GT(controls, 2u);
        bool middleReached = false;
        // Steps from anchor to anchor over the two controls between them, so a and b are the ends
        // of one cubic.
        for (size_t i = 0; i + 3 < nodes.size(); i += 3) {
            const PATH_NODE* a = nodes[i];
            const PATH_NODE* b = nodes[i + 3];
            EXPECT_LT(std::fabs(b->x - a->x) + std::fabs(b->y - a->y), 2.0);
            // Halves meet at t = 0.5 of the source curve.
            if (b->x == c.size / 2 && b->y == c.size * 0.75) middleReached = true;
        }
        EXPECT_TRUE(middleReached);
    }
}

TEST(TranslateCurveTest, OpenAndClosedPathsKeepTheirKindAndControlOnlyPathsVanish) {
    CQZ_MivoPathList source;
    source.AddPath(Line(0, 0, 1, 0));
    auto* closed = new BEZIER_PATH;
    closed->MoveTo(0, 0);
    closed->LineTo(1, 0);
    closed->LineTo(1, 1);
    closed->LineTo(0, 0);
    closed->Close();
    source.AddPath(closed);
    // Has no anchor to start from, so it leaves no output path. The loop added after it therefore
    // comes out at index 2, not 3.
    auto* controls = new BEZIER_PATH;
    controls->AppendNode(new PATH_NODE(0, 0, NODE_CONTROL));
    controls->AppendNode(new PATH_NODE(3, 3, NODE_CONTROL));
    source.AddPath(controls);
    // An open path whose ends meet is not closed by detection.
    auto* loop = new BEZIER_PATH;
    loop->MoveTo(5, 5);
    loop->LineTo(6, 5);
    loop->LineTo(5, 5);
    source.AddPath(loop);

    CQZ_MivoTranslateCurve translator;
    std::unique_ptr<CQZ_MivoPathList> out(translator.TranslatePathList(&source, kBox));
    ASSERT_EQ(out->paths.size(), 3u);
    EXPECT_EQ(out->paths[0]->closed, 0);
    EXPECT_NE(out->paths[1]->closed, 0);
    EXPECT_EQ(out->paths[2]->closed, 0);
    // The maximum of 6 occurs only in the last path, so the bounds must span the whole list. They
    // are read before the null call below.
    EXPECT_EQ(translator.sourceMinX, 0.0);
    EXPECT_EQ(translator.sourceMaxX, 6.0);
    EXPECT_EQ(nullptr, translator.TranslatePathList(nullptr, kBox));
}

// A mapping with a pole on the line x = 0 and nothing finite beyond x = 50.
class PoleTranslator : public CQZ_MivoTranslateCurve {
public:
    // At x = 0 the floating-point division gives an infinity rather than a trap. A NaN x fails the
    // comparison and still yields NaN through the division.
    void MapPoint(double x, double y, double& outX, double& outY) override {
        ++calls;
        outX = x > 50 ? std::numeric_limits<double>::quiet_NaN() : 100.0 / x;
        outY = y;
    }
    long calls = 0;
};

// Both paths through the pole are symmetric about x = 0, so the very first halving lands on it:
// the curve's midpoint is (-10 - 15 + 15 + 10) / 8 = 0. Near the pole mapped ends never come close
// together, so only the depth cap ends the cutting.
TEST(TranslateCurveTest, PolesAndNonFiniteInputEndWithFiniteNodesOnly) {
    struct CASE {
        const char* label;
        BEZIER_PATH* path;
    };
    auto* curveThroughPole = new BEZIER_PATH;
    curveThroughPole->MoveTo(-10, 0);
    curveThroughPole->CurveTo(-5, 10, 5, 10, 10, 0);
    auto* nanLine = new BEZIER_PATH;
    nanLine->MoveTo(std::numeric_limits<double>::quiet_NaN(), 0);
    nanLine->LineTo(10, 0);
    auto* hugeLine = Line(0, 0, 1e300, 0);
    auto* startsAtPole = Line(0, 0, 10, 0);
    auto* intoNaN = Line(10, 0, 60, 0);
    const CASE cases[] = {
        {"line through the pole", Line(-10, 3, 10, 3)},
        {"curve through the pole", curveThroughPole},
        {"NaN start", nanLine},
        {"line of 1e300 units", hugeLine},
        {"starts on the pole", startsAtPole},
        {"runs into NaN", intoNaN},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto source = ListOf(c.path);
        PoleTranslator translator;
        std::unique_ptr<CQZ_MivoPathList> out(translator.TranslatePathList(source.get(), kBox));
        ASSERT_NE(out, nullptr);
        EXPECT_TRUE(AllFinite(*out));
        // Bisection is capped: at most two mappings per piece of 2^20.
        EXPECT_LE(translator.calls, 3L << (CQZ_MivoTranslateCurve::kMaxDepth + 1));
    }
}

}  // namespace
