#pragma once
// CQZ_MivoToolUI_Distort, the distort tool (id 10): a dashed quadrilateral
// with a square on each corner, first the selection's bounds. Dragging a
// corner moves it alone (the quadrilateral stays convex), dragging a
// selected object moves the whole quadrilateral, and every node of the
// selected shapes follows the projective map that takes the reference
// bounds onto the quadrilateral. The drags from the first one until the tool
// is left or another object is selected are one undo step "Distort".
#include <memory>

#include "geometry/math/matrix.h"
#include "tools/base/tool_base.h"

class CQZ_UndoAction_Mivo;

class CQZ_MivoToolUI_Distort : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;
    ~CQZ_MivoToolUI_Distort() override;

    // Closes the open distortion: its one undo step.
    void OnDeactivate() override;
    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    void CancelDrag() override;
    void OnArrowLeft() override { Nudge(0); }
    void OnArrowRight() override { Nudge(1); }
    void OnArrowUp() override { Nudge(2); }
    void OnArrowDown() override { Nudge(3); }
    // The open distortion is closed first, so the deletion is its own step.
    void OnDeletePressed() override;

    std::int32_t GetGripSize() const override { return handleSize; }
    std::int32_t GetActiveGrip() const override { return hoveredCorner; }
    bool GetCornerPoints(double points[8]) const override;
    void TakeFrameFromSelection() override { InitCorners(); }

    // The corners and the reference bounds from the selection's bounds
    // (nothing while a distortion is open).
    void InitCorners();
    // Maps the selected shapes through the quadrilateral; false, changing
    // nothing, when the quadrilateral or the reference bounds are flat.
    bool ApplyDistortion(std::int32_t flags);
    bool IsValidQuad() const;
    void BeginDistortion();
    // The corner (1 to 4) whose square holds the point (inches), 0 for none.
    std::int32_t HitCorner(double x, double y) const;
    // The hovered corner follows the point (inches); its square is redrawn
    // when it changes.
    void HoverCorner(double x, double y);
    // The selection moved by arrow_key_increment (0 left, 1 right, 2 up,
    // 3 down) as its own undo step "Distort"; the corners stay and an open
    // distortion stays open. The steps stay in order: the distortion so far
    // is recorded first, the nudge next, and the distortion goes on as a new
    // step from the nudged shapes.
    void Nudge(std::int32_t direction);
    // The map the selected shapes' stored nodes go through (internal units):
    // the quadrilateral's map, after what earlier nudges of this distortion
    // took in and followed by their offset. False when the quadrilateral
    // gives no finite map.
    bool CurrentMap(MATRIX_3X3& out) const;

    double corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // C1 to C4 (x, y), inches
    double reference[4] = {0, 0, 0, 0};            // x, y, width, height, inches
    bool distortionOpen = false;
    std::int32_t hoveredCorner = 0;
    std::int32_t handleSize = 8;
    std::unique_ptr<CQZ_UndoAction_Mivo> distortionAction;
    // Since the last nudge of the open distortion: the stored nodes are
    // taken back to the reference space by preMap, and the nudges' offset
    // (internal units) follows the quadrilateral's map.
    MATRIX_3X3 preMap = MATRIX_3X3::Identity();
    double nudgeX = 0, nudgeY = 0;
    // The open distortion's step changed something (a step reopened after a
    // nudge and left unchanged is not recorded).
    bool changedSinceOpen = false;

private:
    // Drags of a corner (1 to 4), of the whole quadrilateral and of the
    // rubber band, from the press at (x, y) inches.
    void BeginCornerDrag(double x, double y, std::int32_t corner);
    void BeginMove(double x, double y);
    void DragCorner(std::int32_t corner);
    void MoveQuad();
    void DragRubberBand();
    void FinishCornerDrag();
    void FinishRubberBand();
    void ShowOverlay();
    // The shapes take the map as their own nodes and the open step is
    // recorded.
    void RecordOpenStep(const MATRIX_3X3& map);
};

// The projective map (row vectors (x, y, 1), internal units) that takes the
// reference bounds (x, y, width, height; inches) onto the quadrilateral C1 to
// C4 (inches); false when the bounds are flat or the quadrilateral gives no
// finite map (det or omega 0).
bool DistortionMatrix(const double corners[8], const double reference[4], MATRIX_3X3& out);
// C1 to C4 make a convex polygon in either orientation (collinear corners
// allowed, all collinear not).
bool IsConvexQuad(const double corners[8]);
