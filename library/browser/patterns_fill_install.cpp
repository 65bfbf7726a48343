/*
 * Registers the callback that runs the Pattern Fill window on the current page's selection, true
 * meaning it ended with OK.
 */
#include "library/browser/patterns_fill_install.h"

#include "dialogs/install/dialog_factory.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "library/browser/patterns_fill_window.h"
#include "workspace/window/workspace_ui.h"

void InstallPatternFillWindow() {
    SetPatternFillChooser([](CQZ_MivoWorkspaceUI& workspace, CQZ_MivoControlFillButton4* button,
                             std::unique_ptr<CQZ_UndoAction_Mivo>& pending) {
        SELECTION_SET* selection = GetPageSelection(workspace.CurrentEditPage());
        // The dialog only borrows the pending action; the caller's unique_ptr keeps owning it.
        CQZ_MivoMyPatternsDialog dialog(&workspace, selection, button, pending.get());
        return dialog.Run(workspace.GetHwnd()) == PATTERN_FILL_OK;
    });
}
