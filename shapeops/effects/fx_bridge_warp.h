#pragma once
// The bridge warp: the top and the bottom of the selection bent into
// circular arcs (or, in straight mode, two lines meeting in a raised or
// lowered middle); every point keeps its relative height between the two
// edges at its x. The selection can also be widened and given more height.
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/effects/fx_base.h"

class CQZ_MivoFxBridgeWarp;

class CQZ_MivoFxBridgeWarpSettings : public CQZ_MivoFxSettings {
public:
    double topOffset = 0.0;     // inches the top middle rises (negative: sinks)
    double bottomOffset = 0.1;  // inches the bottom middle rises
    double targetWidth = 1.0;   // inches, above 0
    double targetHeight = 1.0;  // inches, above 0
    bool straightWarp = false;
    bool syncOffsets = false;  // kept for the dialog
};

// Works on absolute internal coordinates (no centre is taken off).
class CQZ_MivoTranslateCurve_BridgeWarp : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_BridgeWarp(CQZ_MivoFxBridgeWarp* owner) : effect(owner) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;
    void ComputeCenter() override;

    CQZ_MivoFxBridgeWarp* effect;
};

// The crossings of the line through p1 and p2 with the circle, nearer to p1
// first (the vector is emptied first); a touching point counts once, a
// circle of radius 0 never.
int IntersectSegmentWithCircle(const POINT_2D& centre, double radius, const POINT_2D& p1,
                               const POINT_2D& p2, std::vector<POINT_2D>& points);

// One bent edge: a circle (radius 0: none, the edge stays straight) and the
// straight mode's three points.
struct BRIDGE_EDGE {
    POINT_2D centre{0.0, 0.0};
    double radius = 0.0;
    POINT_2D straight[3] = {};
};

class CQZ_MivoFxBridgeWarp : public CQZ_MivoFx {
public:
    CQZ_MivoFxBridgeWarp();
    ~CQZ_MivoFxBridgeWarp() override;

    // A selection without width or height (a straight line) or a target size
    // that is not above 0 gives identity results and false: such a box
    // cannot say where a point lies between the edges.
    bool Apply() override;
    // The base group and a copy of the guide, dashed with the user stroke
    // set's second pattern; the guide stays.
    CQZ_MivoObject* BuildResultGroup() override;

    // The bottom arc made concentric with the top arc through the bottom
    // corners (straight mode: the same offset), and the other way round.
    void SyncBottomOffset();
    void SyncTopOffset();

    CQZ_MivoFxBridgeWarpSettings settings;
    CQZ_MivoTranslateCurve_BridgeWarp translator;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the box, internal units
    double halfHeight = 0.0, halfWidth = 0.0, centreX = 0.0, centreY = 0.0;
    std::unique_ptr<CQZ_MivoPathList> guide;
    BRIDGE_EDGE top, bottom;
    double widthFactor = 1.0;
    double topLine = 0.0;  // T and B: the edges' lines before bending
    double bottomLine = 0.0;

    // The edge's target y at x: the chosen crossing, else its line.
    double EdgeTarget(const BRIDGE_EDGE& edge, double offset, double line, double x) const;

private:
    // Scratch room of EdgeTarget: no allocation per point.
    mutable std::vector<POINT_2D> crossings_;

    void ComputeBox();
    // The edge through (x0, line), (centreX, line - 96 x offset), (x1, line);
    // a path of it joins the guide when one is given.
    BRIDGE_EDGE BuildEdge(double line, double offset, CQZ_MivoPathList* guideList) const;
};
