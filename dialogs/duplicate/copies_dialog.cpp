// The preview and replace protocol of the copies dialogs.
#include "dialogs/duplicate/copies_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/copy/copy_buffer.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/page_layer_items.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// Runs one edit of the page's selection from opening to commit or cancel. The constructor ends the
// tool in use and opens an undo action; ShowPreview puts trial copies on the mat as temporary
// objects. On OK, Apply reads the boxes, adds copies to the page and deletes the sources, and
// Finish hands the action to the workspace; on Cancel, Finish drops it. The derived dialogs supply
// ReadControls and MakeCopies, and the settings pass between those two.
CQZ_MivoCopiesDialog::CQZ_MivoCopiesDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : workspace(owner), page(edited) {
    if (workspace == nullptr) return;
    workspace->EndToolOperation();
    SetChangeCounter(0);
    CQZ_String name;
    if (!name.LoadResource(res::IDS_DUPLICATE)) name = CQZ_String(u"");
    action = workspace->CreateUndoAction(name, 0);
    if (action != nullptr) action->BeginEdit(0);
}

CQZ_MivoCopiesDialog::~CQZ_MivoCopiesDialog() {
    // The mat never keeps previews of a dialog that is gone.
    ClearPreview();
}

// The order matters: the boxes are attached, then given filters and ranges, then filled with
// values.
bool CQZ_MivoCopiesDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoCopiesDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

// Returns a copy of the list, so Apply can clear the selection and still walk the sources.
std::vector<CQZ_MivoObject*> CQZ_MivoCopiesDialog::SelectedObjects() {
    SELECTION_SET* selection = GetPageSelection(page);
    return selection != nullptr ? selection->objects : std::vector<CQZ_MivoObject*>{};
}

// The factor is box units per inch: unit 1 gives 25.4 and box unit 2. A unit outside 0 to 2 counts
// as inches, factor 1.0 and box unit 1.
void CQZ_MivoCopiesDialog::SetUnitsFrom(std::int32_t unit, double& factor, int& boxUnit) {
    static const double kFactors[] = {1.0, 25.4, 2.54};
    const int index = unit >= 0 && unit <= 2 ? unit : 0;
    factor = kFactors[index];
    boxUnit = index + 1;
}

void CQZ_MivoCopiesDialog::ClearPreview() {
    if (workspace == nullptr) return;
    if (CQZ_MivoControlMatUI* mat = workspace->GetMatView()) mat->ClearTemporaryObjects(true);
}

// A trial run with the settings as they stand; the boxes are not read and the copies are deleted
// whatever the result.
bool CQZ_MivoCopiesDialog::CanDuplicate() {
    std::vector<CQZ_MivoObject*> copies;
    const bool made = MakeCopies(SelectedObjects(), copies);
    DeleteObjectList(copies);
    return made;
}

void CQZ_MivoCopiesDialog::ShowPreview() {
    // Reading comes before clearing, so a refused count leaves the former preview on the mat.
    if (!ReadControls(true) || workspace == nullptr) return;
    ClearPreview();
    std::vector<CQZ_MivoObject*> copies;
    MakeCopies(SelectedObjects(), copies);
    CQZ_MivoControlMatUI* mat = workspace->GetMatView();
    for (CQZ_MivoObject* copy : copies) {
        if (mat != nullptr) {
            mat->AddTemporaryObject(copy, MAT_LIST_MIDDLE);
        } else {
            // With no mat to take the copy, it is deleted here.
            delete copy;
        }
    }
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoCopiesDialog::Apply() {
    ClearPreview();
    if (!ReadControls(false)) return false;
    const std::vector<CQZ_MivoObject*> sources = SelectedObjects();
    std::vector<CQZ_MivoObject*> copies;
    // Without a page, or when no copies can be made, the sources stay and the result is still
    // true, so the dialog closes.
    if (page != nullptr && MakeCopies(sources, copies)) {
        if (SELECTION_SET* selection = GetPageSelection(page)) selection->Clear();
        for (CQZ_MivoObject* copy : copies) {
            if (!page->AddObject(copy, ADD_OBJECT_NONE, nullptr)) {
                // The page did not take this copy, so it is deleted and gets no undo item.
                delete copy;
                continue;
            }
            if (action != nullptr)
                action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(copy));
        }
        FONT_CACHE* fonts = workspace != nullptr && workspace->documents != nullptr
                                ? &workspace->FontCache()
                                : nullptr;
        for (CQZ_MivoObject* source : sources) page->DeleteObject(source, fonts, action.get());
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    } else {
        DeleteObjectList(copies);
    }
    return true;
}

void CQZ_MivoCopiesDialog::Finish(std::int32_t result) {
    // Moving the action out leaves the member null, so the reset below matters for the other
    // results: it drops the edit without committing it.
    if (result == IDOK && action != nullptr && workspace != nullptr) {
        action->CommitItems();
        action->EndEdit(0);
        workspace->AddUndoAction(std::move(action));
    }
    action.reset();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        if (workspace->panels) workspace->panels->RefreshLayersSection(false);
        workspace->UpdatePropertiesBar(false);
    }
    EndModal(result);
}

bool CQZ_MivoCopiesDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (Apply()) Finish(IDOK);
        return true;
    case IDCANCEL:
        ClearPreview();
        Finish(IDCANCEL);
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoCopiesDialog::OnClose() {
    ClearPreview();
    Finish(IDCANCEL);
    return true;
}
