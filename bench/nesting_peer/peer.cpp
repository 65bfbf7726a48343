// libnest2d run for the nesting benchmark (compiled as C++17).
#define LIBNEST2D_GEOMETRIES_clipper
#define LIBNEST2D_OPTIMIZER_nlopt
#define LIBNEST2D_THREADING_std
#include "bench/nesting_peer/peer.h"

#include <libnest2d/libnest2d.hpp>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

// Every ring needs at least one point, because its first point is read again to close it. Lengths
// are multiplied by 10 on the way into Clipper's integers and divided by 10 on the way out.
NEST_PEER_RESULT RunNestPeer(const std::vector<NEST_PEER_RING>& rings,
                             const std::vector<double>& angles, double binWidth, double binHeight,
                             double spacing) {
    using namespace libnest2d;
    constexpr double kScale = 10.0;  // Clipper points per path unit
    constexpr double kPi = 3.14159265358979323846;
    std::vector<Item> items;
    for (const NEST_PEER_RING& ring : rings) {
        ClipperLib::Path path;
        for (const auto& point : ring) {
            path.emplace_back(std::llround(point.first * kScale),
                              std::llround(point.second * kScale));
        }
        // Turning round each ring whose signed area is not negative leaves them all wound the same
        // way.
        if (ClipperLib::Orientation(path)) std::reverse(path.begin(), path.end());
        path.push_back(path.front());
        items.emplace_back(path);
        // The item is already in the list, so its angle is at size minus one; rings beyond the end
        // of the angles get 0.
        const double degrees = items.size() <= angles.size() ? angles[items.size() - 1] : 0.0;
        items.back().rotation(degrees * kPi / 180.0);
    }
    const Box bin({0, 0},
                  {static_cast<Coord>(binWidth * kScale), static_cast<Coord>(binHeight * kScale)});
    NestConfig<NfpPlacer, FirstFitSelection> config;
    // Each item tries the angle it was turned to, as our parts do.
    config.placer_config.rotations = {0.0};
    config.placer_config.alignment = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    config.placer_config.parallel = false;
    const auto start = std::chrono::steady_clock::now();
    // Only this call is timed. The cast drops fractions: a spacing of 0.25 becomes 2 points, not
    // 2.5.
    nest<NfpPlacer, FirstFitSelection>(items, bin, static_cast<Coord>(spacing * kScale), config);
    NEST_PEER_RESULT result;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (Item& item : items) {
        // Items outside the first bin count neither as placed nor towards the used size.
        if (item.binId() != 0) continue;
        ++result.placed;
        const auto box = item.boundingBox();
        // The extent runs from the bin's origin, not from the lowest item.
        result.usedHeight = std::max(result.usedHeight, getY(box.maxCorner()) / kScale);
        result.usedWidth = std::max(result.usedWidth, getX(box.maxCorner()) / kScale);
    }
    return result;
}
