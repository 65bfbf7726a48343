// The eyedropper tool.
#include "tools/pick/eyedropper_tool.h"

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/root.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

namespace {

// Previews the fill and stroke found under the cursor's tip while a drag of kind kDropperDrag
// runs, and applies them at the release. The mouse handlers ignore the event's coordinates: each
// asks TipInches for the document point and hands it to Sample, with apply false for a press or
// move and true for a release. OnMouseMove and OnMouseUp sample only while the drag still has the
// kind that OnMouseDown gave it.
constexpr std::int32_t kDropperDrag = 18;

}  // namespace

// The offset is added in pixels before the conversion, so the tip keeps its distance on screen at
// every zoom. A pointer at (100, 50) samples the point under (84, 54). Without a view the result
// is (0, 0).
void CQZ_MivoToolUI_EyeDropper::TipInches(double& x, double& y) const {
    double px = 0, py = 0;
    PointerPixels(px, py);
    x = y = 0;
    if (view != nullptr) view->ViewToDocument(px + kTipOffsetX, py + kTipOffsetY, x, y);
}

void CQZ_MivoToolUI_EyeDropper::Sample(double x, double y, bool apply) {
    PAGE_DATA* page = Page();
    if (page == nullptr || !page->root || workspace == nullptr) return;
    SELECTION_SET scratch(nullptr);  // the page's selection stays as it is
    sampled = page->root->FindChildAt(x, y, &scratch, 0, 0,
                                      static_cast<PICK_FLAGS>(PICK_TEST_OUTLINE | 1));
    const std::int32_t mode = CQZ_Preferences::Global().dropper_sample;
    // Mode 0 takes both, 1 the fill only, 2 the stroke only; with another value an object gives
    // neither.
    const bool fill = mode == 0 || mode == 1, stroke = mode == 0 || mode == 2;
    // Over empty ground the fill preview gets a null source in every mode, the stroke preview only
    // in modes 0 and 2. This returns before apply is looked at, so a release there adds no undo
    // step.
    if (sampled == nullptr) {
        if (stroke) workspace->PickStrokeFrom(nullptr, PICK_STYLE_PREVIEW, nullptr);
        workspace->PickFillFrom(nullptr, x, y, PICK_STYLE_PREVIEW, nullptr);
        return;
    }
    if (!apply) {
        if (fill) workspace->PickFillFrom(sampled, x, y, PICK_STYLE_PREVIEW, nullptr);
        if (stroke) workspace->PickStrokeFrom(sampled, PICK_STYLE_PREVIEW, nullptr);
        return;
    }
    // Zeroed before the picks, so that a nonzero counter after them means this sample changed
    // something; only then is the undo step added.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String::FromUtf8("Fill/Stroke"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    if (fill) workspace->PickFillFrom(sampled, x, y, PICK_STYLE_APPLY, action.get());
    if (stroke) workspace->PickStrokeFrom(sampled, PICK_STYLE_APPLY, action.get());
    if (GetChangeCounter() != 0 && action != nullptr) {
        // The picks recorded the objects' appearances before the change; the
        // commit writes them with the appearances after it.
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshProperties(false);
    }
}

bool CQZ_MivoToolUI_EyeDropper::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (Page() == nullptr || view == nullptr || drag == nullptr) return true;
    double x = 0, y = 0;
    TipInches(x, y);
    StartDrag(x, y, kDropperDrag, nullptr);
    Sample(x, y, false);
    return true;
}

bool CQZ_MivoToolUI_EyeDropper::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr || drag->kind != kDropperDrag) return false;
    double x = 0, y = 0;
    TipInches(x, y);
    Sample(x, y, false);
    return false;
}

bool CQZ_MivoToolUI_EyeDropper::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (Page() == nullptr) return true;
    if (drag != nullptr && drag->kind == kDropperDrag) {
        double x = 0, y = 0;
        TipInches(x, y);
        Sample(x, y, true);
    }
    EndDrag(false);
    return true;
}
