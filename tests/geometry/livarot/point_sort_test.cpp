// The sweep's sort of rounded points, which compares points on the grid as whole numbers,
// against the sort of the same keys as coordinates: the same order, equal points included.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/livarot/shape.h"

using namespace livarot;

namespace {

// Where each point went, told by the edge that leaves it (edge i leaves point i before the
// sort; its end is a point of its own past the sorted range, which no sort moves).
std::vector<int> placesOfPoints(const Shape& s, int count) {
    std::vector<int> places;
    for (int e = 0; e < count; ++e) {
        places.push_back(s.edges[e].start);
    }
    return places;
}

}  // namespace

TEST(PointSort, RoundedSortKeepsTheOrderOfTheKeySort) {
    const struct {
        const char* name;
        int count;
        int values;     // coordinates drawn from so many values on each axis
        double step;    // apart by this much
        double offset;  // from here
        bool whole;     // the whole shape, or a range past the first point
        bool far;       // one point off the grid's 32-bit range
    } cases[] = {
        {"distinct", 2000, 100000, 0.01, -500.0, true, false},
        {"many equal", 3000, 12, 1.0 / 32.0, -0.2, true, false},
        {"equal after rounding", 3000, 40, 0.01, 0.0, true, false},
        {"negative and positive", 500, 7, 3.0, -10.0, true, false},
        {"range", 1500, 9, 0.5, -2.0, false, false},
        {"off the grid", 800, 6, 1.0, 0.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned seed = 2024;
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        };
        Shape rounded;
        Shape keyed;
        rounded.SetPointData(true);
        keyed.SetPointData(true);
        for (int i = 0; i < c.count; ++i) {
            double x = c.offset + c.step * next(c.values);
            const double y = c.offset + c.step * next(c.values);
            if (c.far && i == c.count / 2) {
                x = 1e9;
            }
            rounded.AddPoint(x, y);
        }
        rounded.ComputeRoundedPoints();
        // The keyed shape holds the rounded coordinates as its points, with no tie-break.
        for (int i = 0; i < c.count; ++i) {
            keyed.AddPoint(rounded.pointData[i].roundedX, rounded.pointData[i].roundedY);
            keyed.pointData[i].oldIndex = 0;
        }
        // Ends of the edges, past the sorted range.
        for (Shape* s : {&rounded, &keyed}) {
            for (int i = 0; i < c.count; ++i) {
                s->AddPoint(1e6, 1e6 + i);
            }
            s->ComputeRoundedPoints();
            for (int i = 0; i < c.count; ++i) {
                s->AddEdge(i, c.count + i);
            }
        }
        const int first = c.whole ? 0 : c.count / 5;
        const int last = c.count - 1 - (c.whole ? 0 : c.count / 7);
        rounded.SortPointsRounded(first, last);
        keyed.SortPointRange(first, last);
        EXPECT_EQ(placesOfPoints(rounded, c.count), placesOfPoints(keyed, c.count));
        for (int i = first + 1; i <= last; ++i) {
            const PointSweepData& a = rounded.pointData[i - 1];
            const PointSweepData& b = rounded.pointData[i];
            ASSERT_TRUE(a.roundedY < b.roundedY ||
                        (a.roundedY == b.roundedY && a.roundedX <= b.roundedX))
                << i;
        }
        for (int i = 0; i < c.count; ++i) {
            const int p = rounded.edges[i].start;
            ASSERT_EQ(rounded.pointData[p].roundedX, keyed.points[keyed.edges[i].start].x) << i;
        }
    }
}

// A consumed sweep source sorts only its work records and its edges' ends, keeping the first
// edge of each point in sorted order: the same as sorting the points and reading their first
// edges. Off the grid it declines, leaving the shape to the whole sort.
TEST(PointSort, SortForConsumptionMatchesTheWholeSort) {
    const struct {
        const char* name;
        int count;
        int values;
        double step;
        bool far;
    } cases[] = {
        {"distinct", 2000, 100000, 0.01, false},
        {"many equal", 3000, 12, 1.0 / 32.0, false},
        {"equal after rounding", 3000, 40, 0.01, false},
        {"off the grid", 800, 6, 1.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both shapes are built alike: chains and forks, so that points have several edges
        // in their lists.
        auto build = [&c](Shape& s) {
            unsigned seed = 77;
            auto next = [&seed](int n) {
                seed = seed * 1103515245u + 12345u;
                return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
            };
            for (int i = 0; i < c.count; ++i) {
                const double x = c.far && i == c.count / 3 ? 1e9 : -3.0 + c.step * next(c.values);
                s.AddPoint(x, 5.0 - c.step * next(c.values));
            }
            for (int i = 0; i + 1 < c.count; ++i) {
                s.AddEdge(i, i + 1);
                if (i % 5 == 0) {
                    s.AddEdge(i, next(c.count));
                }
            }
            s.SetPointData(true);
            s.ComputeRoundedPoints();
        };
        Shape whole;
        Shape consumed;
        build(whole);
        build(consumed);
        whole.SortPoints();
        std::vector<int> firstEdges;
        const bool sorted = consumed.SortPointsToFirstEdges(firstEdges);
        ASSERT_EQ(sorted, !c.far);
        if (!sorted) {
            continue;
        }
        ASSERT_EQ(firstEdges.size(), static_cast<size_t>(c.count));
        for (int p = 0; p < c.count; ++p) {
            ASSERT_EQ(firstEdges[p], whole.points[p].firstEdge) << p;
            ASSERT_EQ(consumed.pointData[p].roundedX, whole.pointData[p].roundedX) << p;
            ASSERT_EQ(consumed.pointData[p].roundedY, whole.pointData[p].roundedY) << p;
        }
        for (int e = 0; e < whole.edgeCount(); ++e) {
            ASSERT_EQ(consumed.edges[e].start, whole.edges[e].start) << e;
            ASSERT_EQ(consumed.edges[e].end, whole.edges[e].end) << e;
        }
    }
}
