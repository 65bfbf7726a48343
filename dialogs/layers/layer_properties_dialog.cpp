// Layer Properties: one object, or the colour and flags of the selection.
#include "dialogs/layers/layer_properties_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/object_items.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Every attribute of the layer record; the selection's leave out the name.
constexpr std::int32_t kAllAttributes = 0xffff;
constexpr std::int32_t kAllButName = 0xfffe;

}  // namespace

// A null object means "the selection of the current page", which UpdateControls looks up. The
// object is only pointed to, not owned.
CQZ_MivoLayerPropertiesDialog::CQZ_MivoLayerPropertiesDialog(CQZ_MivoWorkspaceUI* owner,
                                                             CQZ_MivoObject* edited)
    : colorButton(this), object(edited), workspace(owner) {}

CQZ_MivoLayerPropertiesDialog::~CQZ_MivoLayerPropertiesDialog() = default;

// Null if there is no workspace, no document or no current page; GetPageSelection is given that
// null as it is.
PAGE_DATA* CQZ_MivoLayerPropertiesDialog::CurrentPage() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr ? document->currentPage : nullptr;
}

bool CQZ_MivoLayerPropertiesDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoLayerPropertiesDialog::CreateControls() {
    nameBox.AttachToDlgItem(res::IDC_LAYER_NAME, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_LAYER_COLOR, window, dialogNumber);
    showBox.AttachToDlgItem(res::IDC_LAYER_SHOW, window, dialogNumber);
    lockBox.AttachToDlgItem(res::IDC_LAYER_LOCK, window, dialogNumber);
    return true;
}

void CQZ_MivoLayerPropertiesDialog::UpdateControls() {
    // Noted before object may be filled in below, so that the name takes the focus only if the
    // dialog was opened for a given layer.
    bool focusName = object != nullptr;
    if (object == nullptr) {
        SELECTION_SET* selection = GetPageSelection(CurrentPage());
        const std::size_t count = selection != nullptr ? selection->GetObjects().size() : 0;
        if (count == 1) {
            // A selection of one is treated as a given object from here on: its name can be
            // edited, and ApplyControls takes the single object path.
            object = selection->GetObjects().front();
        } else if (count > 1) {
            CQZ_String mixed;
            mixed.LoadResource(res::IDS_LAYER_MIXED_NAME);
            nameBox.SetText(mixed.c_str(), true);
            nameBox.Enable(false);
            // Both flags start as true and are and-ed over the selection, so a box is checked only
            // if every object has the flag. With two objects locked and one not, Lock is shown
            // unchecked.
            shownShow = true;
            shownLock = true;
            for (CQZ_MivoObject* selected : selection->GetObjects()) {
                shownShow = shownShow && selected->visible;
                shownLock = shownLock && selected->locked;
            }
            // The first object's colour stands for all. It is kept, like the two flags, as the
            // baseline against which ApplyControls finds out what the user changed.
            shownColor = selection->GetObjects().front()->LayerColor();
            colorButton.SetColor(shownColor, true);
            CheckDlgButton(window, res::IDC_LAYER_SHOW, shownShow ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(window, res::IDC_LAYER_LOCK, shownLock ? BST_CHECKED : BST_UNCHECKED);
            return;
        } else {
            nameBox.SetText(u"", true);
            nameBox.Enable(false);
            CheckDlgButton(window, res::IDC_LAYER_SHOW, BST_CHECKED);
            if (nameBox.window != nullptr) SetFocus(nameBox.window);
            return;
        }
    }
    nameBox.SetText(object->name.c_str(), true);
    colorButton.SetColor(object->LayerColor(), true);
    CheckDlgButton(window, res::IDC_LAYER_SHOW, object->visible ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_LAYER_LOCK, object->locked ? BST_CHECKED : BST_UNCHECKED);
    if (focusName && nameBox.window != nullptr) {
        SetFocus(nameBox.window);
        nameBox.SelectAllText();
    }
}

bool CQZ_MivoLayerPropertiesDialog::ApplyControls() {
    PAGE_DATA* page = CurrentPage();
    // False leaves the dialog open, as there is no document whose undo list could take the step.
    if (workspace == nullptr || workspace->GetCurrentDocument() == nullptr) return false;
    // The counter decides at the end whether an undo step is worth adding, so changes counted
    // before this point must not leak in.
    SetChangeCounter(0);
    CQZ_String stepName;
    stepName.LoadResource(res::IDS_UNDO_LAYER_PROPERTIES);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(stepName, 0);
    std::u16string typed;
    nameBox.GetTextString(typed);
    // Cut before the comparison below, so that the name is compared in the form in which it would
    // be stored.
    if (typed.size() > kLongestName) typed.resize(kLongestName);
    const CQZ_Color chosen = colorButton.color;
    const bool show = IsDlgButtonChecked(window, res::IDC_LAYER_SHOW) == BST_CHECKED;
    const bool lock = IsDlgButtonChecked(window, res::IDC_LAYER_LOCK) == BST_CHECKED;
    if (object != nullptr) {
        if (action != nullptr) {
            action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes>(
                object, kAllAttributes));
            action->BeginEdit(UNDO_EDIT_ITEMS);
        }
        // Recording copies the object; only the edit below counts.
        SetChangeCounter(0);
        // The text is assigned straight to the field, so the change is counted by hand; otherwise
        // a rename on its own would leave the counter at 0 and add no undo step.
        if (object->name.view() != std::u16string_view(typed)) {
            object->name.Assign(std::u16string_view(typed));
            CountChange();
        }
        object->SetLayerColor(chosen);
        object->SetVisible(show);
        object->SetLocked(lock);
    } else {
        SELECTION_SET* selection = GetPageSelection(page);
        // A copy of the list, so the loops below keep their footing even if a setter alters the
        // selection.
        const std::vector<CQZ_MivoObject*> objects =
            selection != nullptr ? selection->GetObjects() : std::vector<CQZ_MivoObject*>{};
        if (action != nullptr) {
            // The items are added and the edit begun before any object is touched, since they have
            // to record the old state.
            for (CQZ_MivoObject* selected : objects)
                action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes>(
                    selected, kAllButName));
            action->BeginEdit(UNDO_EDIT_ITEMS);
        }
        SetChangeCounter(0);
        // A change of colour model counts as a change even if the colours compare equal.
        const bool colorChanged =
            chosen.model != shownColor.model || chosen.IsDifferent(shownColor);
        for (CQZ_MivoObject* selected : objects) {
            // SetLayerColor passes the colour down unless the object is a
            // folder, and counts a change only when it differs.
            if (colorChanged) selected->SetLayerColor(chosen);
            // Flags are set only if the box differs from what was shown. With one locked and one
            // unlocked object Lock is shown unchecked; pressing OK without touching it gives false
            // against false, so the mixed state survives.
            if (show != shownShow) selected->SetVisible(show);
            if (lock != shownLock) selected->SetLocked(lock);
        }
    }
    // If nothing changed, the action is simply destroyed with its pointer and the undo list gains
    // no empty step. Otherwise the new state is committed before the edit ends and the workspace
    // takes the action over.
    if (GetChangeCounter() != 0 && action != nullptr) {
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }
    SetChangeCounter(0);
    return true;
}

bool CQZ_MivoLayerPropertiesDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // The command counts as handled even when applying fails, so the base class does not act
        // on OK and the dialog stays open.
        if (!ApplyControls()) return true;
        // The mat and the layers section are refreshed after the objects have changed, so both
        // show the new colour, name and flags.
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshLayersSection(false);
        EndModal(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

// Enter is offered to the default button first; the base class sees only the messages that this
// does not use up.
bool CQZ_MivoLayerPropertiesDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}
