#pragma once
// HATCH, SOLID and TRACE entities, which dxflib's events leave out or lose
// (a hatch's polyline bulges and edge kinds), collected from the drawing's
// groups as they are read, and their outlines as path events between
// begin fill and end fill: a hatch's boundary paths (polylines with their
// bulges, lines, circular and elliptic arcs, splines), a solid's three or
// four corners in DXF's corner order (the third and fourth swap places).
#include <memory>
#include <string>
#include <vector>

#include "importexport/importers/dxf_geometry.h"

struct DXF_HATCH_EDGE {
    enum Kind { LINE = 1, ARC = 2, ELLIPSE = 3, SPLINE = 4 } kind = LINE;
    POINT_2D start{0, 0}, end{0, 0};  // a line's ends; an arc's or ellipse's centre is start
    POINT_2D major{0, 0};             // an ellipse's major axis from its centre
    double radius = 0;                // an arc's radius, an ellipse's axis ratio
    double startAngle = 0, endAngle = 0;  // degrees, as the drawing stores them
    bool counterClockwise = true;
    DXF_SPLINE spline;
};

struct DXF_HATCH_LOOP {
    bool polyline = false;
    std::vector<DXF_VERTEX> vertices;  // a polyline loop's
    std::vector<DXF_HATCH_EDGE> edges;
    // Handles of the entities that draw this loop too (an associative hatch).
    std::vector<std::string> sources;
};

struct DXF_FILLED {
    bool associative = false;
    bool mirrored = false;  // seen from below: x runs the other way
    std::vector<DXF_HATCH_LOOP> loops;
};

// Collects the groups of one HATCH, SOLID or TRACE entity.
class CQZ_DxfFilledCollector {
public:
    // Whether the collector reads entities of this type.
    static bool Reads(const std::string& entity);
    explicit CQZ_DxfFilledCollector(const std::string& entity);
    void Group(unsigned int code, const std::string& value);
    // The entity's outline, mirrored as its extrusion says.
    DXF_FILLED Finish();

private:
    void AddPoint(unsigned int code, double value);
    DXF_HATCH_EDGE* Edge();

    bool solid_;
    DXF_FILLED filled_;
    POINT_2D corners_[4] = {};
    int cornersSeen_ = 0;
    enum class Stage { HEADER, PATHS, TAIL } stage_ = Stage::HEADER;
    double extrusionZ_ = 1;
    std::size_t points_ = 0;  // every point read, to stay bounded
};

// The filled entity as events: begin fill, one closed polyline a loop (an
// associative hatch's each after the handles of the entities that draw it
// too), end fill.
void EmitFilled(const DXF_READER_CALLBACKS& cb, const DXF_FILLED& filled);

// The cubic pieces of the elliptic arc c + major cos t + minor sin t for t
// from t0 over `sweep` (negative: clockwise), a quarter turn at most each.
std::vector<DXF_CUBIC> EllipseArcCubics(POINT_2D centre, POINT_2D major, POINT_2D minor, double t0,
                                        double sweep);
