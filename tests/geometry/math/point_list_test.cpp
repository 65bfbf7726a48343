/*
 * Checks point arithmetic and the lists of point pointers: where insertions land, that copies are
 * separate objects, and how runs of equal points collapse. Results are compared by coordinates,
 * and the tests that fill a list end by passing it to DestroyPointerVector.
 */
#include <gtest/gtest.h>

#include "geometry/math/point_list.h"

namespace {

std::vector<std::pair<double, double>> Coordinates(const POINT_LIST& list) {
    std::vector<std::pair<double, double>> out;
    // Reads through each pointer, so the list must hold no null entry.
    for (const POINT_2D* p : list) {
        out.emplace_back(p->x, p->y);
    }
    return out;
}

TEST(Point2D, Arithmetic) {
    POINT_2D a{3, 4};
    POINT_2D b{1, -2};
    POINT_2D d = Subtract(a, b);
    EXPECT_EQ(d.x, 2);
    EXPECT_EQ(d.y, 6);
    EXPECT_EQ(Dot(a, b), 3 - 8);
    EXPECT_EQ(SquaredLength(a), 25);
    a.Scale(0.5);
    EXPECT_EQ(a.x, 1.5);
    EXPECT_EQ(a.y, 2);
    a.Zero();
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
}

TEST(PointList, InsertPositions) {
    POINT_LIST list;
    AppendNewPoint(list, 1, 1);
    AppendNewPoint(list, 2, 2);
    InsertNewPoint(list, 0, 0, 0);
    // A negative position means the front; one at or past the size, as with 100 below, means the
    // end.
    InsertNewPoint(list, -1, -1, -5);
    InsertNewPoint(list, 9, 9, static_cast<long long>(list.size()));
    InsertNewPoint(list, 8, 8, 100);
    InsertNewPoint(list, 5, 5, 2);
    using P = std::pair<double, double>;
    EXPECT_EQ(Coordinates(list),
              (std::vector<P>{{-1, -1}, {0, 0}, {5, 5}, {1, 1}, {2, 2}, {9, 9}, {8, 8}}));
    DestroyPointerVector(list);
}

TEST(PointList, CopiesAreIndependent) {
    POINT_LIST a;
    POINT_LIST b;
    AppendNewPoint(a, 1, 2);
    AppendNewPoint(a, 3, 4);
    AppendPointCopies(b, a);
    ASSERT_EQ(b.size(), 2u);
    // Compares addresses: equal coordinates are expected, shared points are not.
    EXPECT_NE(a[0], b[0]);
    b[0]->x = 100;
    EXPECT_EQ(a[0]->x, 1);
    EXPECT_EQ(b[1]->y, 4);
    DestroyPointerVector(a);
    DestroyPointerVector(b);
}

TEST(PointList, DropConsecutiveDuplicatesOnlyCollapsesRuns) {
    POINT_LIST list;
    for (auto [x, y] : std::vector<std::pair<double, double>>{
             {1, 1}, {1, 1}, {2, 2}, {1, 1}, {1, 1}, {1, 1.0000001}}) {
        AppendNewPoint(list, x, y);
    }
    // The null entry must be removed too.
    list.insert(list.begin() + 2, nullptr);
    DropConsecutiveDuplicates(list);
    using P = std::pair<double, double>;
    // {1, 1} stays twice because {2, 2} parts its runs, and a difference of 1e-7 is enough to keep
    // the last point.
    EXPECT_EQ(Coordinates(list), (std::vector<P>{{1, 1}, {2, 2}, {1, 1}, {1, 1.0000001}}));
    DestroyPointerVector(list);

    POINT_LIST empty;
    DropConsecutiveDuplicates(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
