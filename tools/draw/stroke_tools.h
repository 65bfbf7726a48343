#pragma once
// The tools that draw with the pointer as a pen: the pencil
// CQZ_MivoToolUI_DrawFreehand (id 14) leaves a smoothed open line, the brush
// CQZ_MivoToolUI_DrawBrush (id 16) a filled shape of the swept tip, and the
// eraser CQZ_MivoToolUI_Erase (id 17) takes the swept area out of the
// objects it crosses (or, inverted, welds it into the first one it touches).
// A press starts a stroke drag and a stroke object (model/kinds/freehand.h)
// that the tool holds until the release (or Escape) finishes it: one undo
// step per stroke.
#include <memory>

#include "geometry/math/box_2d.h"
#include "model/kinds/freehand.h"
#include "tools/base/tool_base.h"

struct _cairo;
struct _cairo_surface;

class CQZ_MivoToolUI_DrawFreehand : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;
    ~CQZ_MivoToolUI_DrawFreehand() override;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Escape finishes the stroke as a release does.
    void CancelDrag() override;

    // A pointer move of the stroke (client pixels).
    virtual void ExtendStroke(double x, double y);
    // Turns the stroke into its result and drops it.
    virtual void FinishStroke(std::uint32_t keys);

    // The stroke in progress; null outside a stroke.
    CQZ_MivoObjectShapeFreehand* GetStroke() const { return stroke.get(); }

protected:
    virtual std::unique_ptr<CQZ_MivoObjectShapeFreehand> NewStroke() const;
    // What the press shows at the first point (inches).
    virtual void ShowPress(double, double) {}
    // The new point (inches) added to the stroke and shown.
    virtual void AddStrokePoint(double x, double y);
    // The finished stroke's result on the page.
    virtual void ApplyResult(CQZ_MivoObjectShape* shape);
    // Ends the drag: the pencil and the brush show the new object, the
    // eraser also refreshes the side bar.
    virtual void AfterStroke();

    std::unique_ptr<CQZ_MivoObjectShapeFreehand> stroke;
};

// The brush and the eraser: a tip stamped along the stroke, its outline
// following the pointer also between strokes.
class CQZ_MivoToolUI_StampStroke : public CQZ_MivoToolUI_DrawFreehand {
public:
    using CQZ_MivoToolUI_DrawFreehand::CQZ_MivoToolUI_DrawFreehand;
    ~CQZ_MivoToolUI_StampStroke() override;

    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void OnDeactivate() override { RemoveTipOutline(); }
    void OnViewRedrawn() override { DropSavedArea(); }

    // The area around the last tip outline drawn (inches); all 0 when none.
    BOX_2D preview{0, 0, 0, 0};

protected:
    // The tip's size (inches) and shape (0 round, other square).
    virtual double TipSize() const = 0;
    virtual std::int32_t TipShape() const = 0;
    CQZ_MivoObjectShapeFreehandStamped* Stamped() const;
    // The pending stamps painted on the back buffer (view transform, black,
    // winding fill rule): PaintStampsOn fills them there.
    void PaintStamps();
    virtual void PaintStampsOn(_cairo* cr, CQZ_MivoObjectShapeFreehandStamped& stamped);
    // The tip outline: removed (its saved area put back), the area around
    // (x, y) inches saved, and drawn.
    void RemoveTipOutline();
    void SaveTipArea(double x, double y);
    void DrawTipOutline(double x, double y);
    void DropSavedArea();
    void PresentPreview();
    void AddStrokePoint(double x, double y) override;

private:
    _cairo_surface* savedArea = nullptr;  // the back buffer under `preview`
    std::int32_t savedLeft = 0, savedTop = 0;
};

class CQZ_MivoToolUI_DrawBrush : public CQZ_MivoToolUI_StampStroke {
public:
    using CQZ_MivoToolUI_StampStroke::CQZ_MivoToolUI_StampStroke;

protected:
    double TipSize() const override;
    std::int32_t TipShape() const override;
    std::unique_ptr<CQZ_MivoObjectShapeFreehand> NewStroke() const override;
    void ShowPress(double x, double y) override;
    void ApplyResult(CQZ_MivoObjectShape* shape) override;
};

class CQZ_MivoToolUI_Erase : public CQZ_MivoToolUI_StampStroke {
public:
    using CQZ_MivoToolUI_StampStroke::CQZ_MivoToolUI_StampStroke;

protected:
    double TipSize() const override;
    std::int32_t TipShape() const override;
    std::unique_ptr<CQZ_MivoObjectShapeFreehand> NewStroke() const override;
    void ShowPress(double x, double y) override;
    // Without erase_inverse the swept area shows the clean mat.
    void PaintStampsOn(_cairo* cr, CQZ_MivoObjectShapeFreehandStamped& stamped) override;
    // The page erased with the shape (or the shape welded in) as one step
    // "Erase"; the shape is freed.
    void ApplyResult(CQZ_MivoObjectShape* shape) override;
    void AfterStroke() override;
};
