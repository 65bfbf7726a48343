#pragma once
// The shape tools dragged from the centre out: CQZ_MivoToolUI_ShapePolygon
// (id 27) and CQZ_MivoToolUI_ShapeStar (23). The one-inch outline built at
// the press is turned towards the pointer and scaled so that its
// circumscribed radius is the drag's length; the top-left corner of its
// bounds lies one radius left of and above the press point.
#include "tools/shape/shape_tool.h"

class CQZ_MivoCentreShapeTool : public CQZ_MivoKeptShapeTool {
public:
    using CQZ_MivoKeptShapeTool::CQZ_MivoKeptShapeTool;
    // Appends the one-inch outline (internal units 0 .. 96) to the object
    // in progress.
    virtual void BuildOutline() = 0;
    void TrackDrag(double x, double y) override;
    void FinishDrag() override;
    // The outline built anew from the options, keeping the shape's transform.
    void ApplyOptions() override;

protected:
    void StartOutline(CQZ_MivoObject& shape, double x, double y) override;
    // Reads the options into the tool's own fields before a build.
    virtual void TakeOptions() {}
};

class CQZ_MivoToolUI_ShapePolygon : public CQZ_MivoCentreShapeTool {
public:
    using CQZ_MivoCentreShapeTool::CQZ_MivoCentreShapeTool;
    void BuildOutline() override;

    std::int32_t corners = 5;  // shape_poly_corners at the press or the last option change

protected:
    void TakeOptions() override;
};

class CQZ_MivoToolUI_ShapeStar : public CQZ_MivoCentreShapeTool {
public:
    using CQZ_MivoCentreShapeTool::CQZ_MivoCentreShapeTool;
    // shape_star_pts points, inner radius shape_star_radius of the outer.
    void BuildOutline() override;
};
