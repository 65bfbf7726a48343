#pragma once
// libnest2d as the nesting benchmark's peer. Its headers do not compile as
// C++20 (ambiguous rewritten comparisons), so it lives in a C++17 file of
// its own behind this plain interface.
#include <utility>
#include <vector>

using NEST_PEER_RING = std::vector<std::pair<double, double>>;

struct NEST_PEER_RESULT {
    int placed = 0;
    double usedHeight = 0.0;  // path units
    double usedWidth = 0.0;
    double seconds = 0.0;
};

// NfpPlacer with FirstFitSelection on one thread, bottom-left alignment;
// each part turned by its angle (degrees) and tried at that angle only;
// sizes in path units.
NEST_PEER_RESULT RunNestPeer(const std::vector<NEST_PEER_RING>& rings,
                             const std::vector<double>& angles, double binWidth, double binHeight,
                             double spacing);
