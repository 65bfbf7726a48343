#pragma once
// CQZ_MivoTool: the base every drawing tool of the tools library derives
// from, over the mat view's CQZ_MivoToolUI: the tool's state word, the
// workspace it edits through, the shared drag record, the Delete, Backspace
// and Select All defaults, and the steps of the one-drag-one-undo-step
// protocol.
#include <cstdint>
#include <memory>

#include "matview/view/mat_view_tool.h"

class CQZ_ToolWorkspace;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;
struct DRAG_STATE;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

class CQZ_MivoTool : public CQZ_MivoToolUI {
public:
    CQZ_MivoTool(CQZ_MivoControlMatUI* owner, CQZ_ToolWorkspace* toolWorkspace, DRAG_STATE* drag);

    // An options-bar section changed an option of this tool.
    virtual void ApplyOptions() {}
    // The options bar's pen section gives the active node of a drawing in
    // progress a node type (0 plain, 1 cusp, 2 smooth, 3 symmetric); false
    // when the tool has no drawing in progress.
    virtual bool SetDrawingNodeType(std::int32_t) { return false; }

    // The workspace deletes the selection, hears of the new one, redraws the
    // mat and refreshes the properties.
    void OnDeletePressed() override;
    void OnBackspace() override { OnDeletePressed(); }
    // The page's shown, unlocked layers become the selection; the view
    // redraws and the workspace hears of it.
    void OnSelectAll() override;
    void ResetState() override { state = 0; }

    std::uint32_t state = 0;  // a word the tool uses as it likes
    CQZ_ToolWorkspace* workspace = nullptr;
    DRAG_STATE* drag = nullptr;

protected:
    // The open document, its current page and that page's selection; null
    // when missing.
    PROJECT_DOCUMENT* Document() const;
    PAGE_DATA* Page() const;
    SELECTION_SET* Selection() const;
    // The pointer read anew, in view pixels and in document inches.
    void PointerPixels(double& x, double& y) const;
    void PointerInches(double& x, double& y) const;
    // The view's drag (capture, device context, the pending action with the
    // change counter at 0 and its edit begun) and the drag record, started
    // at (x, y) inches.
    void StartDrag(double x, double y, std::int32_t kind,
                   std::unique_ptr<CQZ_UndoAction_Mivo> action);
    // Ends the view's drag (dropping a pending action) and the record; with
    // pop the view falls back to its base tool.
    void EndDrag(bool pop);
    // The pointer in display units in the status bar.
    void ShowPointerPosition() const;
};
