// The main window's own page and view dialogs.
#include "workspace/window/built_in_page_view_dialogs.h"

#include "workspace/window/preview_options_dialog.h"
#include "workspace/window/workspace_dialogs.h"

namespace {

// Stateless: each call builds a new dialog and hands its ownership to the caller.
class CQZ_BuiltInPageViewDialogs : public CQZ_PageViewDialogs {
public:
    // Both come from the installed dialog factory.
    std::unique_ptr<CQZ_Dialog> MakePageDialog(CQZ_MivoWorkspaceUI& workspace,
                                               PAGE_DATA* page) override {
        // The page goes along unchecked, so a null page reaches the factory as it is.
        return CreateWorkspaceDialog(WORKSPACE_DIALOG_PAGE, workspace, page);
    }
    std::unique_ptr<CQZ_Dialog> MakeGuidelinesDialog(CQZ_MivoWorkspaceUI& workspace,
                                                     PAGE_DATA* page) override {
        return CreateWorkspaceDialog(WORKSPACE_DIALOG_GUIDELINES, workspace, page);
    }
    std::unique_ptr<CQZ_Dialog> MakePreviewOptionsDialog(CQZ_MivoWorkspaceUI& workspace) override {
        // Built here directly, so Preview Options opens even when no dialog factory is installed;
        // the two dialogs above depend on one.
        return std::make_unique<CQZ_MivoPreviewOptionsDialog4>(workspace);
    }
};

}  // namespace

// Returns the base type, as the class itself is visible in this file alone.
std::unique_ptr<CQZ_PageViewDialogs> MakeBuiltInPageViewDialogs() {
    return std::make_unique<CQZ_BuiltInPageViewDialogs>();
}
