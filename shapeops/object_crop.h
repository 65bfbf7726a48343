#pragma once
// CQZ_MivoObjectUtilsCrop: the part of one object inside a rectangle, as a
// new object; the object itself is only read. The area mode intersects the
// object's filled area with the rectangle (exporters, tiles); the line mode
// clips its outline lines at the rectangle's sides, keeping the runs inside
// (the part of a job one pass can cut).
#include <cstdint>

#include "geometry/math/point_2d.h"
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectShape;

// Which side of an edge ClipObjectAtEdge keeps (e: the edge's coordinate).
enum CROP_EDGE_SIDE : int {
    CROP_KEEP_RIGHT_OF = 1,  // x >= e: the left edge
    CROP_KEEP_BELOW = 2,     // y >= e: the top edge
    CROP_KEEP_LEFT_OF = 4,   // x <= e: the right edge
    CROP_KEEP_ABOVE = 5,     // y <= e: the bottom edge
};

enum CROP_FLAGS : std::uint32_t {
    CROP_LINES = 0,
    CROP_AREA = 1,
};

class CQZ_MivoObjectUtilsCrop : public CQZ_MivoObjectUtilsBase {
public:
    // The rectangle in internal units (any corner order). A new object the
    // caller owns with the object's appearance, tool, preset, rhinestone and
    // lattice settings; the area mode gives null when nothing is inside, the
    // line mode always a shape (possibly without paths).
    CQZ_MivoObject* CropToRect(CQZ_MivoObject* object, double x0, double y0, double x1, double y1,
                               std::uint32_t flags);

    double rectX0 = 0, rectY0 = 0, rectX1 = 0, rectY1 = 0;
    bool areaMode = false;
};

// A new shape of the parts of the object's outline on the kept side of the
// line through the edge; a closed path wholly kept stays closed, one that
// leaves becomes open runs.
CQZ_MivoObjectShape* ClipObjectAtEdge(CQZ_MivoObject* object, double edge, int side);
// True when the midpoint of the cubic lies beyond the edge at coordinate
// x (sides 1 and 4) or y (sides 2 and 5).
bool IsPieceOutside(const POINT_2D piece[4], double x, double y, int side);
