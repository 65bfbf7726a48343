#pragma once
// A path object: the single path of another object as a polyline, along which
// a text is laid. It belongs to that object (its `pathObject`) and is never
// drawn, cut or styled.
#include "geometry/math/point_2d.h"
#include "model/kinds/shape.h"

class CQZ_MivoObjectPath : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectPath() { type = OBJECT_TYPE_PATH; }

    // Copies the object's single effective path, flattened into a polyline
    // (5 internal units a piece), and lays the text out again. False, with an
    // empty outline, for a null object or an outline of zero or several paths.
    bool SetSourcePath(CQZ_MivoObject* object);
    // The length along the path (internal units) to where it passes within 4
    // internal units of the point (inches). False when it passes nowhere that
    // close; the length then holds the whole path's length.
    bool DistanceAlongPath(const POINT_2D& point, double& length);
    // The point at the length along the path (internal units) and the node
    // that follows it. Beyond the end of a closed path with wrap set, the
    // length goes on from the start; otherwise the point stays one unit before
    // the end.
    bool PointAtLength(double length, POINT_2D& point, POINT_2D& ahead);

    CQZ_MivoObject* CreateInstance() override { return new CQZ_MivoObjectPath; }
    bool CanBeCut() override { return false; }
    // A path object has no group path around it to lay out.
    void UpdateGroupPathLayout() override {}
    // A path object takes no dashes, stones, lattice or pattern: the
    // setters change nothing (those that answer report success).
    void SetCustomStroke(DASH_PATTERN* /*pattern*/, bool /*build*/) override {}
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* /*settings*/, bool /*build*/) override {
        return true;
    }
    bool SetLatticeSettings(const LATTICE_SETTINGS* /*settings*/, bool /*build*/) override {
        return true;
    }
    bool SetPatternFill(const CQZ_PatternFillRecord* /*fill*/) override { return true; }
    // Asks the base drawing for selected-only and unselected-only at once,
    // which draws nothing: a path object never shows on the mat.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;

    bool wrap = true;                        // closed paths continue from their start
    CQZ_MivoObject* textObject = nullptr;    // borrowed: the text laid along the path
    CQZ_MivoObject* sourceObject = nullptr;  // borrowed: whose path was copied
    double startLength = 0.0;                // where the text starts ("start_length")
};
