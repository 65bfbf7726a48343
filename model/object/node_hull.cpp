#include "model/object/node_hull.h"

#include <algorithm>

#include "geometry/math/saturated_int.h"
#include "geometry/path/path_list.h"

NODE_HULL ComputeNodeHull(const CQZ_MivoPathList& outline) {
    // The hull's extremes are those of its points, so the hull bounds are
    // the extremes of the truncated node positions.
    int count = 0;
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const BEZIER_PATH* path : outline.paths) {
        for (const PATH_NODE* node : path->nodes) {
            const int32_t x = SaturatedTruncate(node->x);
            const int32_t y = SaturatedTruncate(node->y);
            minX = count == 0 ? x : std::min(minX, x);
            maxX = count == 0 ? x : std::max(maxX, x);
            minY = count == 0 ? y : std::min(minY, y);
            maxY = count == 0 ? y : std::max(maxY, y);
            ++count;
        }
    }
    NODE_HULL hull;
    hull.count = count;
    hull.bounds = BOX_2D{static_cast<double>(minX), static_cast<double>(minY),
                         static_cast<double>(maxX), static_cast<double>(maxY)};
    return hull;
}
