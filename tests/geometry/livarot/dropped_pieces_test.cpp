// Deciding line by line, a piece the rule drops as it stands is not made into an edge; a later
// piece between the same two points must still join it, and the two make the edge the rule
// keeps where their outer windings call for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/livarot/shape.h"
#include "livarot_test_support.h"

using namespace livarot;
using livarot_test::Contour;

namespace {

std::vector<std::array<double, 4>> sortedEdges(const Shape& s) {
    std::vector<std::array<double, 4>> keys;
    for (const ShapeEdge& e : s.edges) {
        keys.push_back(
            {s.points[e.start].x, s.points[e.start].y, s.points[e.end].x, s.points[e.end].y});
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

Contour reversed(Contour c) {
    std::reverse(c.begin(), c.end());
    return c;
}

}  // namespace

TEST(DroppedPieces, LaterPiecesBetweenTheSamePointsStillJoinThem) {
    // Outlines drawn over each other: every piece of one has a twin between the same two
    // points, which the sweep meets on the same line in either order. Alone, a piece between
    // windings 1 and 2 is dropped by both rules; with its twin between 0 and 1 the edge lies
    // between 0 and 2, which the positive rule keeps.
    const Contour diamond = {{10, 0}, {20, 10}, {10, 20}, {0, 10}};
    const Contour slanted = {{0, 0}, {17, 3}, {13, 19}};
    const struct {
        const char* name;
        Contour outline;
        std::vector<bool> turned;  // each copy drawn as it is or the other way round
        double area;               // of the outline
        double insideX, insideY;   // a point inside it
    } cases[] = {
        {"diamond twice", diamond, {false, false}, 200.0, 10, 10},
        {"diamond twice, turned", diamond, {true, true}, 200.0, 10, 10},
        {"diamond three times", diamond, {false, false, false}, 200.0, 10, 10},
        {"diamond and its turned copy", diamond, {false, true}, 200.0, 10, 10},
        {"diamond twice and a turned copy", diamond, {false, true, false}, 200.0, 10, 10},
        {"slanted twice", slanted, {false, false}, 142.0, 10, 7},
        {"slanted twice, turned", slanted, {true, true}, 142.0, 10, 7},
        {"slanted three times, one turned", slanted, {true, false, false}, 142.0, 10, 7},
    };
    int kept[3] = {};
    for (const auto& c : cases) {
        std::vector<Contour> contours;
        for (const bool turned : c.turned) {
            contours.push_back(turned ? reversed(c.outline) : c.outline);
        }
        Shape raw;
        livarot_test::buildShape(raw, contours);
        const int inside = livarot_test::windingAt(raw, c.insideX, c.insideY);
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            SCOPED_TRACE(std::string(c.name) + ", rule " + std::to_string(static_cast<int>(rule)));
            Shape walked, decided;
            walked.decideByCarriedWindings = false;
            decided.carryWindings = true;
            ASSERT_EQ(walked.ConvertToShape(&raw, rule), SHAPE_OK);
            ASSERT_EQ(decided.ConvertToShape(&raw, rule), SHAPE_OK);
            // Decided by the carried windings, without a second sweep that walks the faces.
            EXPECT_EQ(decided.carriedCheck.edges, 0);
            EXPECT_EQ(sortedEdges(decided), sortedEdges(walked));
            const bool fills = rule == FillRule::OddEven ? inside % 2 != 0 : inside > 0;
            EXPECT_NEAR(livarot_test::filledArea(decided), fills ? c.area : 0.0, 1e-6);
            kept[static_cast<int>(rule)] += fills ? 1 : 0;
        }
    }
    // Both rules keep something in some case, and drop everything in another.
    EXPECT_GT(kept[static_cast<int>(FillRule::OddEven)], 0);
    EXPECT_GT(kept[static_cast<int>(FillRule::Positive)], 0);
    EXPECT_LT(kept[static_cast<int>(FillRule::Positive)], 8);
}
