// The Send Layer To Page dialog.
#include "dialogs/layers/send_layer_dialog.h"

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

CQZ_MivoSendLayerDialog::CQZ_MivoSendLayerDialog(CQZ_MivoWorkspaceUI* owner) : workspace(owner) {
    if (workspace == nullptr) return;
    workspace->EndToolOperation();
    SetChangeCounter(0);
    CQZ_String name;
    if (!name.LoadResource(res::IDS_UNDO_SEND_LAYER)) name = CQZ_String(u"");
    action = workspace->CreateUndoAction(name, 0);
    if (action != nullptr) action->BeginEdit(0);
}

CQZ_MivoSendLayerDialog::~CQZ_MivoSendLayerDialog() = default;

bool CQZ_MivoSendLayerDialog::CreateControls() {
    pageList.AttachToDlgItem(res::IDC_SEND_LAYER_PAGE, window, dialogNumber);
    GiveListRoom(pageList);
    return true;
}

bool CQZ_MivoSendLayerDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    PAGE_DATA* current = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    SELECTION_SET* selection = GetPageSelection(current);
    if (selection != nullptr && selection->objects.size() == 1) {
        SetDlgItemTextW(window, res::IDC_SEND_LAYER_NAME, selection->objects.front()->name.c_str());
    } else {
        SetDlgItemTextW(window, res::IDC_SEND_LAYER_NAME, u"-----");
    }
    pageList.ResetContent();
    destinations.clear();
    if (document != nullptr) {
        for (const std::unique_ptr<PAGE_DATA>& page : document->pages) {
            if (page.get() == current) continue;
            pageList.AddString(page->name.c_str());
            destinations.push_back(page.get());
        }
    }
    pageList.SetCurSel(0);
    return true;
}

void CQZ_MivoSendLayerDialog::SendToPage() {
    const int index = pageList.GetCurSel();
    if (index < 0 || static_cast<size_t>(index) >= destinations.size() || workspace == nullptr)
        return;
    SELECTION_SET* selection = GetPageSelection(workspace->CurrentEditPage());
    if (selection == nullptr) return;
    const bool makeCopy = IsDlgButtonChecked(window, res::IDC_SEND_LAYER_COPY) == BST_CHECKED;
    if (!selection->SendToPage(destinations[static_cast<size_t>(index)], makeCopy, action.get()))
        return;
    if (action != nullptr) {
        action->CommitItems();
        action->EndEdit(0);
        workspace->AddUndoAction(std::move(action));
    }
    if (!makeCopy) {
        workspace->AdjustObjectMenus(false, selection);
        workspace->RedrawMat(MAT_REDRAW_NONE);
    }
}

bool CQZ_MivoSendLayerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        SendToPage();
        EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}
