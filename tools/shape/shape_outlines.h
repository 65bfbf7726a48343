#pragma once
// The outlines the shape tools build, in internal units (96 per inch): the
// regular polygon and the star inside the one-inch circle around (48, 48),
// the block arrow in a dragged box, and the spiral from a centre and a
// point on its outer turn.
#include <cstdint>

class CQZ_MivoPathList;

// The most polygon corners and star points the tools build (the options
// bar's range); a larger stored value is taken as this.
inline constexpr std::int32_t kShapeMaxCorners = 50;
// The most spiral turns the tool builds (the options bar's range).
inline constexpr double kSpiralMaxTurns = 50;

// Appends a closed regular polygon: vertex k at (48 + 48 cos(2πk/n),
// 48 + 48 sin(2πk/n)), the first on the positive x axis. Nothing for n of 0
// or less; n above kShapeMaxCorners builds kShapeMaxCorners.
void AddPolygonOutline(CQZ_MivoPathList& list, std::int32_t corners);
// Appends a closed star of 2n vertices at the angles kπ/n, radius 48 for
// even k and 48 × ratio for odd k, around (48, 48). Nothing for n of 0 or
// less; n is capped as for the polygon.
void AddStarOutline(CQZ_MivoPathList& list, std::int32_t points, double ratio);

// The block arrow's options (inches and percents).
struct ARROW_SHAPE_OPTIONS {
    bool fixedWidth = false;
    double width = 1;
    std::int32_t headMode = 1;  // 1: head length in percent of the dragged height
    double headLength = 1;
    double headPercent = 30;
    std::int32_t shaftMode = 1;  // 1: shaft width in percent of the arrow width
    double shaftWidth = 0.5;
    double shaftPercent = 50;
};
// The options the preferences record holds now.
ARROW_SHAPE_OPTIONS CurrentArrowOptions();
// Appends the arrow for the box (x0, y0)-(x1, y1) in inches, not normalised:
// the tip at (x0, y0), the head down to y0 + head, the shaft (left out when
// its length is 0) down to y1, centred on x0. Ends any open path first.
void AddArrowOutline(CQZ_MivoPathList& list, double x0, double y0, double x1, double y1,
                     const ARROW_SHAPE_OPTIONS& options);

// The spiral's options.
struct SPIRAL_SHAPE_OPTIONS {
    double turns = 3;
    double divergence = 1;
    double innerRadius = 0;  // inches
    bool clockwise = true;
};
SPIRAL_SHAPE_OPTIONS CurrentSpiralOptions();
// What one spiral build did: the steps taken, the points added, and the
// rotation (degrees, counter-clockwise on screen about the centre) a
// diverging spiral was given: the step count modulo 360.
struct SPIRAL_BUILD {
    std::int64_t steps = 0;
    std::int64_t points = 0;
    double rotation = 0;
};
// Appends the open spiral around `start` reaching out to `last` (both in
// inches): one step per degree, turns × 360 steps for divergence 1, else
// growing steps until the point leaves the outer radius. Points below the
// inner radius are left out. Turns above kSpiralMaxTurns build that many.
SPIRAL_BUILD AddSpiralOutline(CQZ_MivoPathList& list, double startX, double startY, double lastX,
                              double lastY, const SPIRAL_SHAPE_OPTIONS& options);
