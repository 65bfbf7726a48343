// The mat's orientation: the Cutter > Orientation commands, the question
// whether the page's objects turn with the mat, and the orientation handed
// to the menus, the mat view and the scroll bars.
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// Both ids must match the Orientation items of the Cutter menu: they decide the new orientation
// here and also say which item gets the mark.
constexpr std::uint32_t kLandscapeItem = 33195;
constexpr std::uint32_t kPortraitItem = 33196;

// A missing page, a missing root and a root without children all count as no objects, and then the
// question is not asked.
bool PageHasObjects(const PROJECT_DOCUMENT& document) {
    const PAGE_DATA* page = document.currentPage;
    return page != nullptr && page->root != nullptr && !page->root->children.empty();
}

}  // namespace

void CQZ_MivoWorkspaceUI::SetOrientationCommand(std::uint32_t commandId) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    // Starting from the present orientation lets any other command id fall through as "no change";
    // the same value is then applied again without a question.
    std::int32_t orientation = document->orientation;
    if (commandId == kLandscapeItem) orientation = MAT_HORIZONTAL;
    if (commandId == kPortraitItem) orientation = MAT_VERTICAL;
    if (orientation != document->orientation && PageHasObjects(*document)) {
        // OnOrientationAnswer takes IDCANCEL as "leave everything", so an answer that is never
        // written changes nothing.
        int answer = IDCANCEL;
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, window,
                           MB_YESNOCANCEL | MB_ICONWARNING | MB_SETFOREGROUND,
                           nullptr, &answer),
            res::IDS_ROTATE_OBJECTS_TITLE, res::IDS_ROTATE_OBJECTS_PROMPT);
        OnOrientationAnswer(answer, orientation);
        return;
    }
    document->orientation = orientation;
    document->UpdateCutArea();
    ApplyOrientation();
    RefreshPropertiesPanel();
}

// Yes and No both change the orientation; they differ only in the flag given to SetOrientation,
// true for Yes. The document is fetched again here instead of being passed in.
void CQZ_MivoWorkspaceUI::OnOrientationAnswer(int answer, std::int32_t orientation) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (answer == IDCANCEL || document == nullptr) return;
    document->SetOrientation(orientation, answer == IDYES);
    ApplyOrientation();
    RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceUI::ApplyOrientation() {
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    const bool portrait = document->orientation == MAT_VERTICAL;
    UpdateOrientationChecks();
    if (CQZ_MivoControlMatUI* view = GetMatView())
        view->ReapplyMatSize((portrait ? MAT_SIZE_PORTRAIT : MAT_SIZE_LANDSCAPE) | MAT_SIZE_REDRAW);
    // Has to follow ReapplyMatSize, because the scroll ranges are read from the mat view.
    SyncScrollBars();
}

// Both items are written on each run, so the mark leaves the old one when it moves to the other.
void CQZ_MivoWorkspaceUI::UpdateOrientationChecks() {
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    cutterOrientationMenu.SetItemChecked(kLandscapeItem, false,
                                         document->orientation == MAT_HORIZONTAL);
    cutterOrientationMenu.SetItemChecked(kPortraitItem, false,
                                         document->orientation == MAT_VERTICAL);
}

void CQZ_MivoWorkspaceDialog::ApplyDocumentOrientation() {
    ApplyOrientation();
}
