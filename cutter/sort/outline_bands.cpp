#include "cutter/sort/outline_bands.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this many edges the bands cost more than walking the outline.
constexpr std::size_t kBandsFrom = 16;
// About this many edges to a band.
constexpr std::size_t kEdgesPerBand = 4;
constexpr std::size_t kMostBands = 4096;

}  // namespace

void OUTLINE_BANDS::Release() {
    outline = nullptr;
    bandCount = 0;
    std::vector<std::uint32_t>().swap(firstEdge);
    std::vector<std::uint32_t>().swap(edges);
}

void OUTLINE_BANDS::Attach(const std::vector<POINT_2D>& polygon) {
    if (outline == &polygon && bandCount == 0) return;
    Release();
    outline = &polygon;
}

void OUTLINE_BANDS::Build(const std::vector<POINT_2D>& polygon) {
    Release();
    outline = &polygon;
    const std::size_t n = polygon.size();
    if (n < kBandsFrom || n > UINT32_MAX) return;
    double low = INFINITY;
    double high = -INFINITY;
    for (const POINT_2D& p : polygon) {
        if (std::isnan(p.y)) continue;
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low)) return;
    const std::size_t count = std::clamp<std::size_t>(n / kEdgesPerBand, 1, kMostBands);
    const double perUnit = static_cast<double>(count) / (high - low);
    if (!std::isfinite(perUnit) || !(perUnit > 0.0)) return;
    lowY = low;
    highY = high;
    bandsPerUnit = perUnit;
    bandCount = count;

    // Two passes: count each band's edges, then file them.
    firstEdge.assign(count + 1, 0);
    const auto spanOf = [&](std::size_t k, std::size_t& from, std::size_t& to) {
        const double a = polygon[k == 0 ? n - 1 : k - 1].y;
        const double b = polygon[k].y;
        // An edge with a y that is not a number, or a level one, never flips.
        if (std::isnan(a) || std::isnan(b) || a == b) return false;
        from = BandOf(std::min(a, b));
        to = BandOf(std::max(a, b));
        return true;
    };
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t from = 0;
        std::size_t to = 0;
        if (!spanOf(k, from, to)) continue;
        for (std::size_t b = from; b <= to; ++b) ++firstEdge[b + 1];
    }
    for (std::size_t b = 0; b < count; ++b) firstEdge[b + 1] += firstEdge[b];
    edges.resize(firstEdge[count]);
    std::vector<std::uint32_t> next(firstEdge.begin(), firstEdge.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t from = 0;
        std::size_t to = 0;
        if (!spanOf(k, from, to)) continue;
        for (std::size_t b = from; b <= to; ++b) edges[next[b]++] = static_cast<std::uint32_t>(k);
    }
}

std::size_t OUTLINE_BANDS::BandOf(double y) const {
    // The whole part of the position, without a call to floor: below one
    // (or not a number) is band 0, and a cast truncates a larger one as
    // floor would.
    const double at = (y - lowY) * bandsPerUnit;
    if (!(at >= 1.0)) return 0;
    if (at >= static_cast<double>(bandCount)) return bandCount - 1;
    return static_cast<std::size_t>(at);
}

bool OUTLINE_BANDS::EdgeFlips(std::size_t k, double x, double y) const {
    const std::vector<POINT_2D>& polygon = *outline;
    const std::size_t n = polygon.size();
    const POINT_2D& from = polygon[k == 0 ? n - 1 : k - 1];
    const POINT_2D& to = polygon[k];
    const double xi = from.x, yi = from.y;
    const double xj = to.x, yj = to.y;
    return ((yi <= y && y < yj) || (yj <= y && y < yi)) &&
           x < (xj - xi) * (y - yi) / (yj - yi) + xi;
}

bool OUTLINE_BANDS::Inside(double x, double y) const {
    if (outline == nullptr) return false;
    bool inside = false;
    if (bandCount == 0) {
        for (std::size_t k = 0; k < outline->size(); ++k) {
            if (EdgeFlips(k, x, y)) inside = !inside;
        }
        return inside;
    }
    // No edge spans a y outside the outline's, nor one that is not a number.
    if (!(y >= lowY && y <= highY)) return false;
    const std::size_t band = BandOf(y);
    for (std::uint32_t i = firstEdge[band]; i < firstEdge[band + 1]; ++i) {
        if (EdgeFlips(edges[i], x, y)) inside = !inside;
    }
    return inside;
}
