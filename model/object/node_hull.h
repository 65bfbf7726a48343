#pragma once
// The bounds of an outline's nodes (anchors and handles) with every
// coordinate truncated to a whole internal unit: the hull the cut area test
// compares with the cutting area.
#include <cstdint>

#include "geometry/math/box_2d.h"

class CQZ_MivoPathList;

struct NODE_HULL {
    int count = 0;  // nodes seen
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
};

NODE_HULL ComputeNodeHull(const CQZ_MivoPathList& outline);
