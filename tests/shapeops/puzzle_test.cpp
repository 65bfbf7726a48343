// The puzzle generator: the border and the wavy cut lines with one knob in
// every piece edge, the same puzzle from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/render/render_flags.h"
#include "shapeops/puzzle.h"
#include "tests/model/render/render_test_support.h"
#include "tests/support/image_compare.h"

namespace {

PUZZLE_SETTINGS PuzzleSettingsOf(double width, double height, int rows, int columns) {
    PUZZLE_SETTINGS settings;
    settings.width = width;
    settings.height = height;
    settings.rows = rows;
    settings.columns = columns;
    return settings;
}

std::vector<double> PuzzleCoordinates(const CQZ_MivoObject& shape) {
    std::vector<double> values;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        for (const PATH_NODE* node : path->nodes) {
            values.push_back(node->x);
            values.push_back(node->y);
        }
    }
    return values;
}

}  // namespace

TEST(Puzzle, FourByThreeHasTheBorderAndOneKnobPerPieceEdge) {
    PUZZLE_GENERATOR generator;
    std::unique_ptr<CQZ_MivoObjectShape> shape(
        GeneratePuzzle(generator, PuzzleSettingsOf(4, 3, 3, 4), 20261215));
    ASSERT_NE(shape, nullptr);
    // The border, three column lines and two row lines.
    const auto& paths = shape->outline.paths;
    ASSERT_EQ(paths.size(), 6u);
    EXPECT_TRUE(paths[0]->closed);
    EXPECT_DOUBLE_EQ(paths[0]->bounds.x1, 4 * 96.0);
    EXPECT_DOUBLE_EQ(paths[0]->bounds.y1, 3 * 96.0);
    // Each piece edge is neck, two knob halves, neck: four cubics, so a
    // column line crossing three rows has 12, a row line crossing four
    // columns 16, each one start node and three nodes a cubic.
    for (size_t i = 1; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(paths[i]->closed);
        EXPECT_EQ(paths[i]->nodes.size(), 1 + 3 * (i <= 3 ? 12u : 16u));
    }
    ASSERT_EQ(generator.tabbedVerticalEdges.size(), 3u);
    ASSERT_EQ(generator.tabbedHorizontalEdges.size(), 2u);
    // The lines run from border to border.
    for (const PUZZLE_EDGE& edge : generator.tabbedVerticalEdges) {
        EXPECT_EQ(edge.front().p[0].y, 0.0);
        EXPECT_EQ(edge.back().p[3].y, 3 * 96.0);
    }
    for (const PUZZLE_EDGE& edge : generator.tabbedHorizontalEdges) {
        EXPECT_EQ(edge.front().p[0].x, 0.0);
        EXPECT_EQ(edge.back().p[3].x, 4 * 96.0);
    }

    render_test::Page page(4 * 96 + 20, 3 * 96 + 20);
    cairo_translate(page.surface.context, 10, 10);
    shape->fillType = 0;
    shape->StoreStrokeColor(render_test::RgbColour(0, 0, 0));
    shape->Render(&page.surface, RENDER_STROKE, nullptr, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(page.surface.surface, "shapeops_puzzle.png"));
}

TEST(Puzzle, TheSameSeedGivesTheSamePuzzle) {
    PUZZLE_GENERATOR first, second, third;
    const PUZZLE_SETTINGS settings = PuzzleSettingsOf(3, 2, 2, 3);
    std::unique_ptr<CQZ_MivoObjectShape> a(GeneratePuzzle(first, settings, 77));
    std::unique_ptr<CQZ_MivoObjectShape> b(GeneratePuzzle(second, settings, 77));
    std::unique_ptr<CQZ_MivoObjectShape> c(GeneratePuzzle(third, settings, 78));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(PuzzleCoordinates(*a), PuzzleCoordinates(*b));
    EXPECT_NE(PuzzleCoordinates(*a), PuzzleCoordinates(*c));
    // A generator used again starts afresh.
    std::unique_ptr<CQZ_MivoObjectShape> again(GeneratePuzzle(first, settings, 77));
    EXPECT_EQ(PuzzleCoordinates(*again), PuzzleCoordinates(*a));
    EXPECT_EQ(first.tabbedVerticalEdges.size(), 2u);
}

TEST(Puzzle, OneRowAndOneColumnIsTheBorderAlone) {
    PUZZLE_GENERATOR generator;
    std::unique_ptr<CQZ_MivoObjectShape> shape(GeneratePuzzle(generator, PuzzleSettingsOf(2, 1, 1, 1), 5));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->outline.paths.size(), 1u);
    EXPECT_TRUE(shape->outline.paths[0]->closed);
}

TEST(Puzzle, TheKnobPointsAwayFromTheDisplacement) {
    // Seeds until the middle was displaced to each side at least once.
    bool left = false, right = false;
    for (std::uint32_t seed = 1; seed < 200 && !(left && right); ++seed) {
        PUZZLE_GENERATOR generator;
        std::unique_ptr<CQZ_MivoObjectShape> shape(
            GeneratePuzzle(generator, PuzzleSettingsOf(2, 1, 1, 2), seed));
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->outline.paths.size(), 2u);
        const PUZZLE_EDGE& edge = generator.verticalEdges.at(0);
        const PUZZLE_EDGE& tabbed = generator.tabbedVerticalEdges.at(0);
        ASSERT_EQ(tabbed.size(), 4u);
        const double line = edge.front().p[0].x;
        const POINT_2D middle = edge[0].p[3];
        const POINT_2D tip = tabbed[1].p[3];
        EXPECT_EQ(tip.y, middle.y);
        const double pieceWidth = 96.0;
        if (middle.x < line) {
            left = true;
            EXPECT_DOUBLE_EQ(tip.x, middle.x + 0.3 * pieceWidth);
        } else {
            right = true;
            EXPECT_DOUBLE_EQ(tip.x, middle.x - 0.3 * pieceWidth);
        }
        // The neck joins are smooth: the handles on either side of the
        // neck point lie on one line.
        const POINT_2D n1 = tabbed[0].p[3], before = tabbed[0].p[2], after = tabbed[1].p[1];
        const double cross =
            (n1.x - before.x) * (after.y - n1.y) - (n1.y - before.y) * (after.x - n1.x);
        EXPECT_NEAR(cross, 0.0, 1e-6);
    }
    EXPECT_TRUE(left && right);
}

TEST(Puzzle, LinePositionsAreWholeUnitsAndDrawsDiffer) {
    PUZZLE_SETTINGS settings = PuzzleSettingsOf(5.3, 4.1, 4, 5);
    settings.columnJitter = 2.0;
    settings.rowJitter = 2.0;
    PUZZLE_GENERATOR generator;
    std::unique_ptr<CQZ_MivoObjectShape> shape(GeneratePuzzle(generator, settings, 9));
    ASSERT_NE(shape, nullptr);
    std::vector<double> offsets;
    for (size_t i = 0; i < generator.verticalEdges.size(); ++i) {
        const double x = generator.verticalEdges[i].front().p[0].x;
        EXPECT_EQ(x, std::trunc(x));
        offsets.push_back(x - (i + 1) * 5.3 * 96 / 5);
    }
    for (const PUZZLE_EDGE& edge : generator.horizontalEdges) {
        EXPECT_EQ(edge.front().p[0].y, std::trunc(edge.front().p[0].y));
    }
    // Four lines with a displacement of up to 20 units: not all alike.
    EXPECT_NE(std::count(offsets.begin(), offsets.end(), offsets.front()), 4);
    // The knobs of one line differ from span to span.
    const PUZZLE_EDGE& tabbed = generator.tabbedVerticalEdges[0];
    EXPECT_NE(tabbed[1].p[1].y - tabbed[0].p[3].y, tabbed[5].p[1].y - tabbed[4].p[3].y);
}

TEST(Puzzle, RoundedCornersAreLimitedAndBadSettingsGiveNothing) {
    PUZZLE_SETTINGS settings = PuzzleSettingsOf(6, 1, 1, 1);
    settings.cornerRadius = 2;  // past half the height, within half the width
    PUZZLE_GENERATOR generator;
    std::unique_ptr<CQZ_MivoObjectShape> shape(GeneratePuzzle(generator, settings, 1));
    ASSERT_NE(shape, nullptr);
    const BEZIER_PATH* border = shape->outline.paths.at(0);
    EXPECT_DOUBLE_EQ(border->bounds.y1, 96.0);
    // Elliptical corners: the left side starts at half the height, the
    // first corner ends the radius (192 units) along the top.
    EXPECT_DOUBLE_EQ(border->nodes.front()->x, 0.0);
    EXPECT_DOUBLE_EQ(border->nodes.front()->y, 48.0);
    EXPECT_DOUBLE_EQ(border->nodes[3]->x, 192.0);
    EXPECT_DOUBLE_EQ(border->nodes[3]->y, 0.0);

    for (PUZZLE_SETTINGS bad : {PuzzleSettingsOf(4, 3, 0, 2), PuzzleSettingsOf(4, 3, 2, 0), PuzzleSettingsOf(0, 3, 2, 2),
                                PuzzleSettingsOf(4, NAN, 2, 2), PuzzleSettingsOf(1e300, 3, 2, 2)}) {
        EXPECT_EQ(GeneratePuzzle(generator, bad, 1), nullptr);
    }
}
