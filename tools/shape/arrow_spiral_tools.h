#pragma once
// CQZ_MivoToolUI_ShapeArrow (id 24): a block arrow whose tip is the press
// point and whose head and shaft follow the dragged box; and
// CQZ_MivoToolUI_ShapeSpiral (id 30): a spiral around the press point out
// to the pointer. Both rebuild their outline at every move and keep the
// shape just added for option changes.
#include "tools/shape/shape_tool.h"

class CQZ_MivoToolUI_ShapeArrow : public CQZ_MivoKeptShapeTool {
public:
    using CQZ_MivoKeptShapeTool::CQZ_MivoKeptShapeTool;
    // Appends the arrow for the box (inches) and stores the box.
    virtual void BuildOutline(double x0, double y0, double x1, double y1);
    void TrackDrag(double x, double y) override;
    // No size test and no part of the new-object style.
    void FinishDrag() override;
    void ApplyOptions() override;

    double storedBox[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the last outline, inches

protected:
    void StartOutline(CQZ_MivoObject& shape, double x, double y) override;
};

class CQZ_MivoToolUI_ShapeSpiral : public CQZ_MivoKeptShapeTool {
public:
    using CQZ_MivoKeptShapeTool::CQZ_MivoKeptShapeTool;
    // The spiral from the drag's start point to its last point, into the
    // object in progress (a new one when there is none).
    void BuildSpiral();
    void TrackDrag(double x, double y) override;
    // Smoothed; the new-object style's stroke colour stays.
    void FinishDrag() override;
    void ApplyOptions() override;

protected:
    void StartOutline(CQZ_MivoObject& shape, double x, double y) override;
};

// Fits Bezier curves to the points of the first path of the shape's outline
// (tolerance 0.2); the fitted nodes replace that path's nodes.
void SmoothFirstPath(CQZ_MivoObject& shape);
