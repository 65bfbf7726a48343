// The assembly of a sweep line's points: whatever way a line takes (in order already, short or
// long, or with a point the quick ways cannot take), its points come out sorted by x, each
// position once, as the first point there had it to the bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/livarot/shape.h"

using namespace livarot;

namespace {

struct Bits {
    std::uint64_t x, y;
    bool operator==(const Bits&) const = default;
};

Bits bitsOf(double x, double y) {
    return {std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)};
}

// The line as the sweep must leave it: of the points at one position (== on both axes), the
// first added; positions by x.
std::vector<Bits> expectedLine(const std::vector<double>& xs, const std::vector<double>& ys) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(xs.size()); ++i) {
        size_t j = order.size();
        while (j > 0 && xs[i] < xs[static_cast<size_t>(order[j - 1])]) {
            --j;
        }
        order.insert(order.begin() + static_cast<long>(j), i);
    }
    std::vector<Bits> line;
    double lastX = 0.0;
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        if (k > 0 && xs[i] == lastX) {
            continue;
        }
        lastX = xs[i];
        line.push_back(bitsOf(xs[i], ys[i]));
    }
    return line;
}

}  // namespace

TEST(LineAssembly, PointsComeOutSortedAndMergedAsTheyCameIn) {
    const double z = 0.0, nz = -0.0;
    unsigned seed = 77;
    auto draw = [&seed](int count, int values) {
        std::vector<double> xs;
        for (int i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            xs.push_back(static_cast<int>((seed >> 8) % static_cast<unsigned>(values)) / 32.0 -
                         1.0);
        }
        return xs;
    };
    const struct {
        std::string name;
        std::vector<double> xs;
        std::vector<double> ys;  // one y for all when it holds one value
        bool withEdge;           // the line's middle point has an edge (from the point above)
    } cases[] = {
        {"in order", {-3, -1, -1, 0, 2, 2, 2, 5}, {4}, false},
        {"backwards", {5, 2, 2, 0, -1, -3}, {4}, false},
        {"short, drawn", draw(30, 9), {4}, false},
        {"long, drawn", draw(300, 40), {4}, false},
        {"long, distinct", draw(200, 1 << 20), {4}, false},
        {"zeros of both signs in x", {1, nz, z, -1, nz, z}, {4}, false},
        {"zeros of both signs in y", {3, 1, 2, 1, 0}, {z, nz, z, z, nz}, false},
        // (The sweep's points get their edges after their line: so no two at one position.)
        {"a point with an edge", {3, -2, 7, 6, 1, 5}, {4}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> ys = c.ys;
        ys.resize(c.xs.size(), c.ys.front());
        Shape s;
        // Points of earlier lines and the point after the line, which stay where they are.
        const int above = s.AddPoint(0.5, 1.0);
        const int first = s.pointCount();
        for (size_t i = 0; i < c.xs.size(); ++i) {
            s.AddPoint(c.xs[i], ys[i]);
        }
        const int last = s.pointCount();
        const int below = s.AddPoint(0.25, 9.0);
        const int middle = first + static_cast<int>(c.xs.size()) / 2;
        const int edge = c.withEdge ? s.AddEdge(above, middle) : -1;
        const Bits middleBits = bitsOf(s.points[middle].x, s.points[middle].y);

        const int end = s.AssemblePoints(first, last);

        std::vector<Bits> line;
        for (int p = first; p < end; ++p) {
            line.push_back(bitsOf(s.points[p].x, s.points[p].y));
        }
        EXPECT_EQ(line, expectedLine(c.xs, ys));
        EXPECT_EQ(bitsOf(s.points[above].x, s.points[above].y), bitsOf(0.5, 1.0));
        EXPECT_EQ(bitsOf(s.points[below].x, s.points[below].y), bitsOf(0.25, 9.0));
        if (edge >= 0) {
            // The edge follows its point.
            const ShapePoint& end = s.points[s.edges[edge].end];
            EXPECT_EQ(end.x, std::bit_cast<double>(middleBits.x));
            EXPECT_EQ(end.y, std::bit_cast<double>(middleBits.y));
            EXPECT_EQ(s.edges[edge].start, above);
        }
    }
}
