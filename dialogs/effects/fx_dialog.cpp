// The cycle every effect dialog shares: open the step, preview, OK, Cancel.
#include "dialogs/effects/fx_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "geometry/path/path_list.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_base.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

void RefreshLeafBounds(CQZ_MivoObject* object) {
    if (object->children.empty()) {
        CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_STYLE);
        if (list == nullptr) return;
        list->RecomputeAllBounds();
        object->SetBoundsFrom(list);
        return;
    }
    for (CQZ_MivoObject* child : object->children) RefreshLeafBounds(child);
}

}  // namespace

CQZ_MivoFxDialog::CQZ_MivoFxDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : selection(set), workspace(owner) {
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_FX)) name = CQZ_String(u"FX");
        undoAction = workspace->CreateUndoAction(name, 0);
        if (undoAction != nullptr) undoAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
    }
}

CQZ_MivoFxDialog::~CQZ_MivoFxDialog() {
    // A dialog ended without Finish (never shown) leaves no trace either.
    HidePreview();
    if (effect != nullptr) RestorePage();
}

void CQZ_MivoFxDialog::RestorePage() {
    // The snapshot puts the page back, the baked transforms with it; the
    // page is a new one then, so the effect and the selection are let go.
    if (undoAction != nullptr) undoAction->Undo();
    undoAction.reset();
    effect.reset();
    selection = nullptr;
}

bool CQZ_MivoFxDialog::AutoPreview() { return CQZ_Preferences::Global().fx_auto_update; }

void CQZ_MivoFxDialog::PreviewIfAuto() {
    if (AutoPreview()) Preview();
}

bool CQZ_MivoFxDialog::CreateControls() {
    autoPreviewCheck.AttachToDlgItem(res::IDC_FX_AUTO_PREVIEW, window, dialogNumber);
    updatePreviewButton.AttachToDlgItem(res::IDC_FX_UPDATE_PREVIEW, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog::InitControls() {
    CheckDlgButton(window, res::IDC_FX_AUTO_PREVIEW, AutoPreview() ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool CQZ_MivoFxDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoFxDialog::AdoptEffect(std::unique_ptr<CQZ_MivoFx> made, int flags, bool bake) {
    effect = std::move(made);
    if (selection == nullptr) return;
    effect->SetSource(selection, flags);
    if (bake) selection->BakeParentTransforms(TRANSFORM_BAKE);
}

void CQZ_MivoFxDialog::SetUpBox(CQZ_ControlEditBox& box, EDIT_FILTER numberKind, double minimum,
                                double maximum, double step) {
    box.SetFilterMode(static_cast<std::uint32_t>(numberKind));
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    AddDialogNotifyHandler(box.valueEvent, this);
    box.CreateSpinArrows(minimum, maximum, step);
}

std::int32_t CQZ_MivoFxDialog::DocumentUnit() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr ? document->displayUnits : 0;
}

void CQZ_MivoFxDialog::SetUnits(std::int32_t documentUnit) {
    if (documentUnit >= 0 && documentUnit <= 2) unitFactor = DocumentUnitFactor(documentUnit).factor;
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
    OnUnitsChanged(shown.boxUnit);
}

bool CQZ_MivoFxDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (OnOK()) Finish(IDOK);
        return true;
    case IDCANCEL:
        if (OnCancel()) Finish(IDCANCEL);
        return true;
    case res::IDC_FX_AUTO_PREVIEW: OnAutoPreviewClicked(); return true;
    case res::IDC_FX_UPDATE_PREVIEW: OnPreviewClicked(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoFxDialog::OnClose() {
    // The close box is Cancel: no preview and no open step survive it.
    if (OnCancel()) Finish(IDCANCEL);
    return true;
}

void CQZ_MivoFxDialog::OnAutoPreviewClicked() {
    CQZ_Preferences::Global().fx_auto_update =
        IsDlgButtonChecked(window, res::IDC_FX_AUTO_PREVIEW) == BST_CHECKED;
}

void CQZ_MivoFxDialog::OnPreviewClicked() {
    if (ApplyControls()) Preview();
}

void CQZ_MivoFxDialog::HidePreview() {
    if (previewGroup_ == nullptr) return;
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    previewGroup_.reset();
}

void CQZ_MivoFxDialog::Preview() {
    if (effect == nullptr) return;
    effect->Apply();
    std::unique_ptr<CQZ_MivoObject> group(effect->BuildResultGroup());
    if (group == nullptr) return;
    // The mat lets go of the previous group before it is deleted.
    if (workspace != nullptr) {
        workspace->ShowPreviewObjects({group.get()});
        workspace->RedrawMat(MAT_REDRAW_NO_OVERLAY);
    }
    previewGroup_ = std::move(group);
}

bool CQZ_MivoFxDialog::OnOK() {
    if (!ApplyControls()) return false;
    if (selection != nullptr) selection->Clear();
    if (effect != nullptr) {
        effect->Apply();
        effect->SmoothResults();
        effect->CommitResults();
    }
    // The committed shapes come without boxes: the page's bounds are made
    // anew so that the selection frame, the snapshot and the mat agree.
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    if (page != nullptr && page->root != nullptr) RefreshLeafBounds(page->root.get());
    if (undoAction != nullptr) undoAction->EndEdit(UNDO_EDIT_SNAPSHOT);
    HidePreview();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    return true;
}

bool CQZ_MivoFxDialog::OnCancel() {
    HidePreview();
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoFxDialog::Finish(std::int32_t result) {
    if (result == IDOK) {
        if (undoAction != nullptr && workspace != nullptr)
            workspace->AddUndoAction(std::move(undoAction));
    } else if (undoAction != nullptr) {
        RestorePage();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    undoAction.reset();
    EndModal(result);
}
