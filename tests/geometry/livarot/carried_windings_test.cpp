// The windings the sweep carries on its active edges: stamped on every result piece, they
// must match the windings of the merged graph wherever no crossing needs snapping, and
// carrying them must not move a single result edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "livarot_test_support.h"
#include "sweep_inputs.h"

using namespace livarot;
using livarot_test::Contour;

namespace {

using EdgeKey = std::array<double, 4>;

std::vector<EdgeKey> sortedEdges(const Shape& s) {
    std::vector<EdgeKey> keys;
    for (const ShapeEdge& e : s.edges) {
        keys.push_back(
            {s.points[e.start].x, s.points[e.start].y, s.points[e.end].x, s.points[e.end].y});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Converts the raw graph walking the faces, with and without carried windings beside the
// walk; the two results must have the same edges. Returns the check of the carrying
// conversion.
CarriedWindingCheck convertBothWays(Shape& raw, FillRule rule) {
    Shape plain, carried;
    plain.decideByCarriedWindings = false;
    carried.decideByCarriedWindings = false;
    carried.carryWindings = true;
    EXPECT_EQ(plain.ConvertToShape(&raw, rule), SHAPE_OK);
    EXPECT_EQ(carried.ConvertToShape(&raw, rule), SHAPE_OK);
    EXPECT_EQ(sortedEdges(carried), sortedEdges(plain));
    EXPECT_EQ(plain.carriedCheck.edges, 0) << "a conversion without the switch checks nothing";
    EXPECT_EQ(carried.edgeCarried.size(), carried.edges.size());
    return carried.carriedCheck;
}

struct Case {
    const char* name;
    std::vector<Contour> contours;
};

// Inputs whose crossings all fall on grid points: the sweep's order is the graph's. Level
// sides are compared too (the windings above and below them).
const std::vector<Case>& exactCases() {
    static const std::vector<Case> cases = {
        {"square", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},
        {"reversed square", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}},
        {"overlapping squares",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}},
        {"square over a reversed one",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}}},
        {"square with a hole",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}}},
        {"twice the same square",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}}},
        {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}},
        {"diamond through a square",
         {{{0, 5}, {5, 0}, {10, 5}, {5, 10}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}},
        {"three diamonds",
         {{{0, 4}, {4, 0}, {8, 4}, {4, 8}},
          {{2, 4}, {6, 0}, {10, 4}, {6, 8}},
          {{4, 6}, {8, 2}, {12, 6}, {8, 10}}}},
        {"stacked squares sharing a level side",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 10}, {10, 10}, {10, 20}, {0, 20}}}},
        {"steps of level sides",
         {{{0, 0}, {6, 0}, {6, 4}, {12, 4}, {12, 8}, {0, 8}}, {{3, 4}, {9, 4}, {9, 12}, {3, 12}}}},
        {"slanted quad and triangle",
         {{{0, 0}, {16, 4}, {12, 20}, {-4, 12}}, {{4, -4}, {12, 12}, {-4, 8}}}},
    };
    return cases;
}

TEST(CarriedWindings, MatchTheGraphWhereNoCrossingSnaps) {
    for (const Case& c : exactCases()) {
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive, FillRule::KeepEdges}) {
            SCOPED_TRACE(std::string(c.name) + " rule " + std::to_string(static_cast<int>(rule)));
            Shape raw;
            livarot_test::buildShape(raw, c.contours);
            const CarriedWindingCheck check = convertBothWays(raw, rule);
            EXPECT_GT(check.compared, 0);
            EXPECT_EQ(check.equal, check.compared);
            EXPECT_EQ(check.alikeOddEven, check.compared);
            EXPECT_EQ(check.alikePositive, check.compared);
        }
    }
}

TEST(CarriedWindings, MatchTheGraphAcrossSnappedCrossingsOfStars) {
    // Crossings of slanted edges snap to the grid: the edge beside a swapped pair may lie
    // beyond the snapped point's cell and still take its winding from the pair.
    const std::pair<int, int> stars[] = {{7, 2}, {13, 4}, {17, 7}, {19, 8}, {23, 10}};
    for (const auto& [points, skip] : stars) {
        SCOPED_TRACE(std::to_string(points) + "/" + std::to_string(skip));
        Contour star;
        for (int i = 0; i < points; ++i) {
            const double a = 2 * M_PI * (i * skip % points) / points + 0.1;
            star.emplace_back(40 * std::cos(a) + 0.3, 40 * std::sin(a) - 0.7);
        }
        Shape raw;
        livarot_test::buildShape(raw, {star});
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            const CarriedWindingCheck check = convertBothWays(raw, rule);
            EXPECT_GT(check.compared, 0);
            EXPECT_EQ(check.equal, check.compared);
        }
    }
}

void expectExact(const CarriedWindingCheck& check) {
    EXPECT_GT(check.edges, 0);
    EXPECT_EQ(check.compared, check.edges);
    EXPECT_EQ(check.equal, check.compared);
}

TEST(CarriedWindings, MatchTheGraphOnEveryEdgeOfLargerInputs) {
    // Every result edge, slanted, level or merged, has the graph's windings: also where
    // edges run together through snapped points and part again (dense input, offsets). And
    // carrying them changes no result edge.
    Path glyphs, stars, dense, rings;
    sweep_inputs::AppendGlyphRows(glyphs, 80);
    sweep_inputs::AppendStars(stars, 60);
    sweep_inputs::AppendDenseSubGrid(dense, 120, 99);
    sweep_inputs::AppendWavyRings(rings, 400);
    const std::pair<const char*, Path*> inputs[] = {
        {"glyphs", &glyphs}, {"stars", &stars}, {"dense", &dense}, {"rings", &rings}};
    for (const auto& [name, path] : inputs) {
        path->Flatten(0.05);
        Shape raw;
        path->AddEdgesToShape(&raw);
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            SCOPED_TRACE(std::string(name) + " rule " + std::to_string(static_cast<int>(rule)));
            expectExact(convertBothWays(raw, rule));
        }
    }
    Shape raw, clean;
    rings.AddEdgesToShape(&raw);
    clean.ConvertToShape(&raw, FillRule::OddEven);
    for (double distance : {3.0, -1.5}) {
        for (ShapeJoin join : {ShapeJoin::Straight, ShapeJoin::Round, ShapeJoin::Miter}) {
            SCOPED_TRACE("offset " + std::to_string(distance) + " join " +
                         std::to_string(static_cast<int>(join)));
            Shape offset;
            offset.MakeOffset(&clean, distance, join, 160.0);
            expectExact(convertBothWays(offset, FillRule::Positive));
        }
    }
}

TEST(CarriedWindings, DecidingByThemGivesTheSameResultEdges) {
    // The rule read off the carried windings keeps, and turns, the same edges as the rule read
    // off the face walk's.
    Path glyphs, stars, dense;
    sweep_inputs::AppendGlyphRows(glyphs, 20);
    sweep_inputs::AppendStars(stars, 20);
    sweep_inputs::AppendDenseSubGrid(dense, 60, 5);
    for (Path* p : {&glyphs, &stars, &dense}) {
        p->Flatten(0.05);
        Shape raw;
        p->AddEdgesToShape(&raw);
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            SCOPED_TRACE(static_cast<int>(rule));
            Shape plain, decided;
            plain.decideByCarriedWindings = false;
            decided.carryWindings = true;
            decided.decideByCarriedWindings = true;
            ASSERT_EQ(plain.ConvertToShape(&raw, rule), SHAPE_OK);
            ASSERT_EQ(decided.ConvertToShape(&raw, rule), SHAPE_OK);
            EXPECT_GT(plain.edgeCount(), 0);
            EXPECT_EQ(sortedEdges(decided), sortedEdges(plain));
            // The walk was left out: nothing was compared.
            EXPECT_EQ(decided.carriedCheck.edges, 0);
        }
    }
}

TEST(CarriedWindings, DecidingByThemMergesPiecesBetweenPointsOfManyEdges) {
    // Pieces between two points that both hold many edges are not merged as they are made
    // (the incidence lists are too long to walk for each): the line merges them before the
    // rule reads their windings.
    const std::pair<int, int> counts[] = {{20, 3}, {3, 20}, {21, 0}, {0, 21}, {11, 10}, {12, 12}};
    // Cases the rule leaves something of, by rule (the triangles of one way fill nothing
    // under the positive rule).
    int filled[3] = {};
    for (const bool upright : {false, true}) {
        for (const auto& [forward, backward] : counts) {
            for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
                SCOPED_TRACE(std::string(upright ? "upright" : "level") + " base, " +
                             std::to_string(forward) + " forward, " + std::to_string(backward) +
                             " backward, rule " + std::to_string(static_cast<int>(rule)));
                Shape raw, plain, decided;
                livarot_test::buildShape(
                    raw, livarot_test::trianglesOverOneBase(forward, backward, upright, true));
                plain.decideByCarriedWindings = false;
                decided.carryWindings = true;
                decided.decideByCarriedWindings = true;
                ASSERT_EQ(plain.ConvertToShape(&raw, rule), SHAPE_OK);
                ASSERT_EQ(decided.ConvertToShape(&raw, rule), SHAPE_OK);
                filled[static_cast<int>(rule)] += plain.edgeCount() > 0 ? 1 : 0;
                EXPECT_EQ(sortedEdges(decided), sortedEdges(plain));
                // Decided without the walk (no second sweep).
                EXPECT_EQ(decided.carriedCheck.edges, 0);
            }
        }
    }
    EXPECT_GT(filled[static_cast<int>(FillRule::OddEven)], 0);
    EXPECT_GT(filled[static_cast<int>(FillRule::Positive)], 0);
}

TEST(CarriedWindings, OnlyTheRulesThatDropEdgesDecideByThemByDefault) {
    // With the check on, a conversion that walks the faces compares every edge; one decided
    // by the carried windings walks nothing. The rules that keep every edge keep the walk.
    const std::pair<FillRule, bool> rules[] = {{FillRule::OddEven, false},
                                               {FillRule::Positive, false},
                                               {FillRule::KeepEdges, true},
                                               {FillRule::KeepFirstOrigin, true}};
    for (const auto& [rule, walks] : rules) {
        SCOPED_TRACE(static_cast<int>(rule));
        Shape raw, result;
        // A square over a reversed one: something fills under either orientation rule.
        livarot_test::buildShape(raw, exactCases()[3].contours);
        result.carryWindings = true;
        ASSERT_EQ(result.ConvertToShape(&raw, rule), SHAPE_OK);
        EXPECT_GT(result.edgeCount(), 0);
        EXPECT_EQ(result.carriedCheck.edges > 0, walks);
    }
}

CarriedWinding slantedPiece(int before, int after) {
    CarriedWinding c;
    c.state = CarriedState::Known;
    c.before = before;
    c.after = after;
    c.sideGap = before - after;
    c.squareGap = before * before - after * after;
    return c;
}

TEST(CarriedWindings, MergedPiecesGiveTheOuterSidesOfTheirChainInAnyOrder) {
    struct MergeCase {
        const char* name;
        std::vector<std::pair<int, int>> pieces;  // before, after, in the order they merge
        CarriedState state;
        int before, after;  // when known
    };
    const MergeCase cases[] = {
        {"one piece", {{2, 3}}, CarriedState::Known, 2, 3},
        {"two in tree order", {{2, 3}, {3, 4}}, CarriedState::Known, 2, 4},
        {"two against tree order", {{3, 4}, {2, 3}}, CarriedState::Known, 2, 4},
        {"middle piece last", {{7, 6}, {5, 4}, {6, 5}}, CarriedState::Known, 7, 4},
        {"weights cancel", {{1, 0}, {0, 1}}, CarriedState::Known, 1, 1},
        {"cancel, then one more", {{1, 0}, {0, 1}, {1, 0}}, CarriedState::Known, 1, 0},
        {"negative windings", {{-2, -1}, {-3, -2}}, CarriedState::Known, -3, -1},
        // Another edge lies between the two pieces: their chain has a gap.
        {"gap between the pieces", {{7, 6}, {5, 4}}, CarriedState::Gap, 0, 0},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CarriedWinding into = slantedPiece(c.pieces[0].first, c.pieces[0].second);
        for (size_t i = 1; i < c.pieces.size(); ++i) {
            MergeCarriedWinding(into, slantedPiece(c.pieces[i].first, c.pieces[i].second));
        }
        EXPECT_EQ(into.state, c.state);
        if (c.state == CarriedState::Known) {
            EXPECT_EQ(into.before, c.before);
            EXPECT_EQ(into.after, c.after);
        }
    }
}

}  // namespace
