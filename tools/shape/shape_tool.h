#pragma once
// CQZ_MivoShapeTool: the protocol the eight shape tools share. A press
// starts a shape drag (DRAG_SHAPE) and makes a new shape the document's
// object in progress with the tool's starting outline; every move tracks the
// drag with an outline preview; the release or Escape finishes it: the
// styled shape goes onto the current layer as one "Add shape" step.
#include <memory>

#include "tools/base/tool_base.h"

class CQZ_MivoObject;

// How a finished shape is styled.
enum SHAPE_STYLE_KIND : std::int32_t {
    SHAPE_STYLE_FULL = 0,    // the new-object style's stroke and fill, then the shape defaults
    SHAPE_STYLE_PLAIN = 1,   // the shape defaults only (arrow)
    SHAPE_STYLE_STROKE = 2,  // the style's stroke, no fill, no red (spiral)
};

class CQZ_MivoShapeTool : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    // The press: a shape drag from the pointer and a new shape in progress.
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // During a shape drag: TrackDrag with the pointer; false then, else true.
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // The release and Escape both finish the shape as drawn so far.
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;

    // The pointer in window pixels.
    virtual void TrackDrag(double x, double y) = 0;
    virtual void FinishDrag() = 0;

    // The document's object in progress; null without one.
    CQZ_MivoObject* ObjectInProgress() const;

protected:
    // The tool's starting outline at the press point (inches).
    virtual void StartOutline(CQZ_MivoObject& shape, double x, double y) = 0;

    // A new shape as the document's object in progress; this tool keeps it
    // until the page takes it.
    CQZ_MivoObject* NewObjectInProgress();
    void ClearObjectInProgress();
    // The pointer in document inches.
    void PointerPoint(double& x, double& y) const { PointerInches(x, y); }
    // The shape drawn alone in outline over the design.
    void DrawPreview(CQZ_MivoObject* shape);
    // A TrackDrag's first step: the object in progress (null without one or
    // without a drag) and the pointer (x, y) in window pixels as Q in inches.
    CQZ_MivoObject* BeginTrack(double x, double y, double& qx, double& qy) const;
    // Its last: the preview, and Q becomes the drag's last point.
    void EndTrack(CQZ_MivoObject* shape, double qx, double qy);
    // True when the drag stayed under 4 internal units in both directions:
    // the shape is then deleted, the object in progress cleared and the mat
    // redrawn.
    bool FailsSizeTest();
    // Styles the shape in progress and adds it to the current layer as one
    // "Add shape" step; with clear the object in progress is cleared after.
    // The mat is redrawn and the pointer position shown.
    void AddFinishedShape(SHAPE_STYLE_KIND style, bool clear);
    // After an outline change: the bounds follow and the mat is redrawn.
    void FinishRebuild(CQZ_MivoObject& shape);
    // The size test, then the full style and the "Add shape" step, keeping
    // the shape for option changes.
    void FinishSizeTested();

    std::unique_ptr<CQZ_MivoObject> pending;  // the shape until the page takes it
};

// Clears the object in progress when the tool is left (the arrow, polygon,
// star, rounded rectangle and spiral keep the shape just added for option
// changes until then).
class CQZ_MivoKeptShapeTool : public CQZ_MivoShapeTool {
public:
    using CQZ_MivoShapeTool::CQZ_MivoShapeTool;
    void OnDeactivate() override;
};
