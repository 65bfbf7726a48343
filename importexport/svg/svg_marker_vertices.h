#pragma once
// The vertices of a path where its markers stand, each with the directions
// in which the path arrives and leaves, and the angle a marker of
// orient="auto" takes there.
#include <vector>

#include "importexport/svg/svg_path.h"

struct SVG_MARKER_VERTEX {
    double x = 0, y = 0;
    // Directions, in radians; a zero-length segment gives none.
    bool hasIn = false, hasOut = false;
    double in = 0, out = 0;
};

// In path order: each subpath's start, every segment's end, and the start
// again where a close path returns to it.
std::vector<SVG_MARKER_VERTEX> SvgMarkerVertices(const SVG_PATH& path);

// The vertices of a line from (x1, y1) to (x2, y2).
std::vector<SVG_MARKER_VERTEX> SvgLineMarkerVertices(double x1, double y1, double x2, double y2);

// The angle (radians) of orient="auto": half-way between the directions
// in and out, else the one there is, else 0.
double SvgMarkerAutoAngle(const SVG_MARKER_VERTEX& vertex);
