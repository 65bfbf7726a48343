#pragma once
// OUTLINE_BANDS: the even-odd point test of one closed polyline, answered from
// horizontal bands that each list the edges reaching into them. A path tested
// as the container of many overlapping paths answers each of their points
// from the few edges of one band instead of walking its whole outline; the
// answer is the whole-outline test's, bit for bit, since an edge whose y span
// misses the point's y never changes the parity and every other edge is
// tested with the same arithmetic.
#include <cstdint>
#include <vector>

#include "geometry/math/point_2d.h"

class OUTLINE_BANDS {
public:
    // The polygon must outlive the bands and stay unchanged.
    void Build(const std::vector<POINT_2D>& polygon);
    // No bands: every point test walks the whole polygon.
    void Attach(const std::vector<POINT_2D>& polygon);
    // Whether the point lies inside the polygon by the even-odd rule.
    bool Inside(double x, double y) const;
    void Release();

private:
    // The band of a y inside [lowY, highY]: the same arithmetic for edges and
    // points, and never smaller for a larger y.
    std::size_t BandOf(double y) const;
    bool EdgeFlips(std::size_t k, double x, double y) const;

    const std::vector<POINT_2D>* outline = nullptr;
    double lowY = 0.0;
    double highY = 0.0;
    double bandsPerUnit = 0.0;
    std::size_t bandCount = 0;
    // Edge k runs from point k - 1 (the last for k = 0) to point k. The
    // edges of band b are edges[firstEdge[b]] up to edges[firstEdge[b + 1]].
    std::vector<std::uint32_t> firstEdge;
    std::vector<std::uint32_t> edges;
};
