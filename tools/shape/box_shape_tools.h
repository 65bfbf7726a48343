#pragma once
// The shape tools that span the dragged box: CQZ_MivoToolUI_ShapeRect
// (id 21), CQZ_MivoToolUI_ShapeCircle (22), CQZ_MivoToolUI_ShapeTriangle
// (25) and CQZ_MivoToolUI_ShapeRectRounded (26). Shift keeps the box square,
// as does the draw_shape_constain preference for all but the triangle; the
// square grows from the box's top-left corner.
#include "tools/shape/shape_tool.h"

// The box from the press point to (x, y), inches, normalised and squared
// from its top-left corner when asked.
struct SHAPE_BOX {
    double left, top, right, bottom;
};
SHAPE_BOX DraggedBox(double startX, double startY, double x, double y, bool square);

// Scales and moves the outline built at the press into the dragged box.
class CQZ_MivoBoxShapeTool : public CQZ_MivoShapeTool {
public:
    using CQZ_MivoShapeTool::CQZ_MivoShapeTool;
    void TrackDrag(double x, double y) override;
    // Added as drawn (no size test); the object in progress is cleared.
    void FinishDrag() override;

protected:
    // The outline of the unit box (0, 0)-(96, 96), internal units.
    virtual void AddUnitOutline(CQZ_MivoObject& shape) = 0;
    // Whether draw_shape_constain squares the box too.
    virtual bool SquaredByPreference() const { return true; }
    void StartOutline(CQZ_MivoObject& shape, double x, double y) override;
};

class CQZ_MivoToolUI_ShapeRect : public CQZ_MivoBoxShapeTool {
public:
    using CQZ_MivoBoxShapeTool::CQZ_MivoBoxShapeTool;

protected:
    void AddUnitOutline(CQZ_MivoObject& shape) override;
};

class CQZ_MivoToolUI_ShapeCircle : public CQZ_MivoBoxShapeTool {
public:
    using CQZ_MivoBoxShapeTool::CQZ_MivoBoxShapeTool;

protected:
    void AddUnitOutline(CQZ_MivoObject& shape) override;
};

class CQZ_MivoToolUI_ShapeTriangle : public CQZ_MivoBoxShapeTool {
public:
    using CQZ_MivoBoxShapeTool::CQZ_MivoBoxShapeTool;

protected:
    void AddUnitOutline(CQZ_MivoObject& shape) override;
    bool SquaredByPreference() const override { return false; }
};

// Rebuilds its outline in the dragged box at every move (the corner radius
// stays round), keeping the shape for option changes.
class CQZ_MivoToolUI_ShapeRectRounded : public CQZ_MivoKeptShapeTool {
public:
    using CQZ_MivoKeptShapeTool::CQZ_MivoKeptShapeTool;
    // The radius from shape_rrect_radius, the outline rebuilt in the stored
    // box.
    void ApplyOptions() override;
    void TrackDrag(double x, double y) override;
    void FinishDrag() override;

    double storedBox[4] = {0, 0, 0, 0};  // x0, y0, x1, y1, internal units
    double radius = 0;                   // inches

protected:
    void StartOutline(CQZ_MivoObject& shape, double x, double y) override;

private:
    void BuildInStoredBox(CQZ_MivoObject& shape);
};
