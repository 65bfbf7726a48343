// Sorting the edges around a point that has two of them: the order and the links of its list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/livarot/shape.h"

using namespace livarot;

TEST(EdgeSort, PointsWithTwoEdgesOrderThemByDirection) {
    // The order runs clockwise from straight up (y down); an edge arriving along the same
    // direction as one leaving comes first. Each pair is added in both orders.
    const struct {
        const char* name;
        double ax, ay;  // the other end of edge a
        bool aLeaves;   // a starts at the centre (else it ends there)
        double bx, by;
        bool bLeaves;
        bool aFirst;
    } cases[] = {
        {"up, right", 0, -1, true, 1, 0, true, true},
        {"right, down", 1, 0, true, 0, 1, true, true},
        {"down, left", 0, 1, false, -1, 0, true, true},
        {"left and up, arriving", -1, -1, false, 1, -1, false, false},
        {"same way, arriving first", 2, 1, false, 2, 1, true, true},
    };
    for (const auto& c : cases) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swapped ? ", added the other way" : ""));
            Shape s;
            const int centre = s.AddPoint(0, 0);
            const int pa = s.AddPoint(c.ax, c.ay);
            const int pb = c.ax == c.bx && c.ay == c.by ? pa : s.AddPoint(c.bx, c.by);
            auto add = [&](int other, bool leaves) {
                return leaves ? s.AddEdge(centre, other) : s.AddEdge(other, centre);
            };
            int a, b;
            if (swapped) {
                b = add(pb, c.bLeaves);
                a = add(pa, c.aLeaves);
            } else {
                a = add(pa, c.aLeaves);
                b = add(pb, c.bLeaves);
            }
            s.SortEdges();
            const int first = c.aFirst ? a : b, second = c.aFirst ? b : a;
            EXPECT_EQ(s.points[centre].firstEdge, first);
            EXPECT_EQ(s.points[centre].lastEdge, second);
            EXPECT_EQ(s.NextAt(centre, first), second);
            EXPECT_EQ(s.NextAt(centre, second), -1);
            EXPECT_EQ(s.PrevAt(centre, second), first);
            EXPECT_EQ(s.PrevAt(centre, first), -1);
        }
    }
}
