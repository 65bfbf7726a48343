#pragma once
// Placement of one placement order onto the bin with the no-fit polygons of
// the nesting's cache: each part goes to the reference position, inside the
// bin and clear of the parts placed before it, that keeps the box around
// everything placed narrowest (width counts twice). A part without such a
// position is passed over; the parts after it are still tried.
#include <polyclipping/clipper.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "shapeops/nesting/nest_polygon.h"
#include "shapeops/nesting/no_fit_polygon.h"

// A part given a position: the translation of the turned part polygon.
struct NEST_PLACEMENT {
    double x = 0.0;  // path units
    double y = 0.0;
    std::int32_t rotation = 0;  // degrees, truncated
    std::int32_t id = kNestIdUnset;
    const NEST_POLYGON* part = nullptr;  // not owned
    ClipperLib::Paths combinedNfp;       // of the parts placed before it
};

struct NEST_RESULT {
    double binArea = 0.0;
    double fitness = 0.0;
    std::vector<NEST_POLYGON*> parts;  // as given, not owned
    // In placement order; a first part whose inner NFP has no point has
    // none (it is not moved).
    std::vector<std::optional<NEST_PLACEMENT>> placements;
};

class NEST_PLACER {
public:
    // The bin and the cache are not owned and must outlive the placer. A
    // stop flag, when given, is tested before each part: once set, the
    // remaining parts are not placed.
    void Init(const NEST_POLYGON* binPolygon, std::vector<double> partRotations,
              std::vector<std::int32_t> partIds, std::vector<NEST_POLYGON*> partList,
              const NFP_CACHE* cache, const std::atomic<bool>* stop = nullptr);

    // Turns every part polygon in place by its `rotation` and places them in
    // the order given. None without a bin polygon.
    std::unique_ptr<std::vector<NEST_RESULT>> PlaceParts(std::vector<NEST_POLYGON*> order);

    const NEST_POLYGON* bin = nullptr;
    std::vector<double> rotations;
    std::vector<std::int32_t> ids;
    std::vector<NEST_POLYGON*> parts;
    const NFP_CACHE* nfpCache = nullptr;
    const std::atomic<bool>* stopRequested = nullptr;
};
