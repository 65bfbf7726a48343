#pragma once
// CQZ_MivoToolUI_SelectLasso, the lasso (id 15): the pointer's path while
// the button is down is shown as a blue dashed trail; at the release the
// loop is closed and every top-level object inside it (with Shift, every one
// whose outline touches its line) becomes the selection. No undo step.
#include <memory>

#include "model/kinds/freehand.h"
#include "tools/base/tool_base.h"

class SELECTION_SET;

class CQZ_MivoToolUI_SelectLasso : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;
    ~CQZ_MivoToolUI_SelectLasso() override;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    // Escape selects as a release would.
    void CancelDrag() override;

    // The pointer (client pixels) added to the loop and the trail drawn on.
    void TrackDrag(double x, double y);
    // Selects by the loop and drops it.
    void FinishDrag();

    std::unique_ptr<CQZ_MivoObjectShapeFreehandLasso> lasso;  // during a drag
};

// Walks the children of `object` from the topmost down: hidden or locked
// containers are skipped, folders searched inside, any other object tested
// whole against the closed loop (inside it, or with touching crossing its
// line) and added to the selection when shown, unlocked and not yet
// selected. The number of objects that passed.
int SelectInsideLoop(CQZ_MivoObject* object, BEZIER_PATH* loop, SELECTION_SET* selection,
                     bool touching);
