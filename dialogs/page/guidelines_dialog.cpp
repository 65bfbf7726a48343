// The Guidelines dialog.
#include "dialogs/page/guidelines_dialog.h"

#include <memory>
#include <string>

#include "dialogs/transform/object_transform_dialog.h"
#include "model/document/guideline.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr int kGuidelineColumnWidth = 200;

// The text buffer has to outlive the message, which reads it through pszText.
void AddGuidelineColumn(CQZ_ControlListView& list, std::uint32_t stringId) {
    CQZ_String caption;
    caption.LoadResource(stringId);
    std::u16string text(caption.view());
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kGuidelineColumnWidth;
    column.pszText = text.data();
    SendMessageW(list.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

// A row of -1 makes the list view apply the state to all its rows, which is how callers clear a
// selection. Both bits are in the mask, so clearing removes focus along with selection.
void SelectGuidelineRow(CQZ_ControlListView& list, int row, bool selected) {
    LVITEMW state;
    state.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

}  // namespace

CQZ_MivoGuidelinesDialog::CQZ_MivoGuidelinesDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : workspace(owner), page(edited), colorButton(this) {}

bool CQZ_MivoGuidelinesDialog::CreateControls() {
    horizontalList.AttachToDlgItem(res::IDC_GUIDELINES_HORIZONTAL, window, dialogNumber);
    verticalList.AttachToDlgItem(res::IDC_GUIDELINES_VERTICAL, window, dialogNumber);
    typeList.AttachToDlgItem(res::IDC_GUIDELINE_TYPE, window, dialogNumber);
    GiveListRoom(typeList);
    xBox.AttachToDlgItem(res::IDC_GUIDELINE_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_GUIDELINE_Y, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_GUIDELINE_COLOR, window, dialogNumber);
    return true;
}

bool CQZ_MivoGuidelinesDialog::InitControls() {
    AddGuidelineColumn(horizontalList, res::IDS_GUIDELINE_HORIZONTAL);
    AddGuidelineColumn(verticalList, res::IDS_GUIDELINE_VERTICAL);
    // The order matters: index 0 is horizontal and 1 vertical, and ShowGuideline, AddGuideline and
    // ModifyGuideline all rely on these positions.
    typeList.ResetContent();
    typeList.AddStringById(res::IDS_GUIDELINE_HORIZONTAL);
    typeList.AddStringById(res::IDS_GUIDELINE_VERTICAL);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox}) {
        // Signed input is allowed, so a negative coordinate can be typed.
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->CreateSpinArrows(0.0, 100.0, 1.0);
        AddDialogNotifyHandler(box->valueEvent, this);
    }
    // Takes the colour of a default-made guideline, so the button starts with what a new guideline
    // would have anyway.
    colorButton.SetColor(CQZ_MivoGuideline().colour, false);
    return true;
}

// Sets both the factor used for conversion and the unit shown by the two boxes. Guidelines keep
// their stored coordinates; only their display changes.
void CQZ_MivoGuidelinesDialog::SetUnits(std::int32_t documentUnit) {
    // Another value keeps the factor but reads as inches.
    if (documentUnit >= 0 && documentUnit <= 2)
        unitFactor = DocumentUnitFactor(documentUnit).factor;
    const DOCUMENT_UNIT_FACTOR unit = DocumentUnitFactor(documentUnit);
    xBox.SetUnit(unit.boxUnit, true);
    yBox.SetUnit(unit.boxUnit, true);
}

void CQZ_MivoGuidelinesDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    if (document == nullptr) return;
    typeList.SetCurSel(0);
    // Has to come before the lists are filled, because FillList multiplies by unitFactor.
    SetUnits(document->displayUnits);
    xBox.SetDouble(0.0, 0, 3, true);
    yBox.SetDouble(0.0, 0, 3, true);
    FillHorizontalList();
    FillVerticalList();
    // New guidelines take their state from this box, so they are visible unless the user unticks
    // it.
    CheckDlgButton(window, res::IDC_GUIDELINE_VISIBLE, BST_CHECKED);
    EnableEditing();
}

bool CQZ_MivoGuidelinesDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

// Rebuilds one list from the page, with row numbers equal to vector indices, which OnListClick
// depends on. The row of the current guideline is found by address, so the selection survives a
// rebuild. Without a page or guidelines the list is just left empty.
void CQZ_MivoGuidelinesDialog::FillList(CQZ_ControlListView& list, bool horizontal) {
    list.DeleteAllItems();
    if (page == nullptr || !page->guidelines) return;
    const auto& guidelines = horizontal ? page->guidelines->horizontal : page->guidelines->vertical;
    int selected = -1;
    for (size_t i = 0; i < guidelines.size(); ++i) {
        const CQZ_MivoGuideline& guideline = *guidelines[i];
        // Stored values are multiplied for display: with a factor of 2, a guideline at x 1.5 and y
        // 4 reads "3.000, 8.000".
        std::u16string text =
            FormatWide(u"%.3f, %.3f", guideline.x * unitFactor, guideline.y * unitFactor);
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT;
        item.item = static_cast<int>(i);
        item.text = text.data();
        list.InsertItem(item);
        if (&guideline == current) selected = static_cast<int>(i);
    }
    SelectGuidelineRow(list, -1, false);
    if (selected >= 0) SelectGuidelineRow(list, selected, true);
}

void CQZ_MivoGuidelinesDialog::FillHorizontalList() {
    FillList(horizontalList, true);
}
void CQZ_MivoGuidelinesDialog::FillVerticalList() {
    FillList(verticalList, false);
}

// The counterpart of ReadControlsInto: it loads the controls from a guideline, multiplying by the
// factor that the other divides by.
void CQZ_MivoGuidelinesDialog::ShowGuideline(const CQZ_MivoGuideline& guideline) {
    typeList.SetCurSel(guideline.IsHorizontal() ? 0 : 1);
    xBox.SetDouble(guideline.x * unitFactor, 0, 3, true);
    yBox.SetDouble(guideline.y * unitFactor, 0, 3, true);
    colorButton.SetColor(guideline.colour, true);
    CheckDlgButton(window, res::IDC_GUIDELINE_LOCK, guideline.locked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_GUIDELINE_VISIBLE,
                   guideline.visible ? BST_CHECKED : BST_UNCHECKED);
}

// Makes the clicked row the current guideline, the one Modify and Remove act on. Selecting in one
// list clears the other. A click that leaves no row selected makes current null, which disables
// both buttons while the fields keep their last values.
void CQZ_MivoGuidelinesDialog::OnListClick(bool horizontal) {
    CQZ_ControlListView& other = horizontal ? verticalList : horizontalList;
    SelectGuidelineRow(other, -1, false);
    current = nullptr;
    if (page != nullptr && page->guidelines) {
        const auto& guidelines =
            horizontal ? page->guidelines->horizontal : page->guidelines->vertical;
        const int row = (horizontal ? horizontalList : verticalList).GetSelectedIndex();
        if (row >= 0 && static_cast<size_t>(row) < guidelines.size())
            current = guidelines[static_cast<size_t>(row)].get();
    }
    if (current != nullptr) ShowGuideline(*current);
    EnableEditing();
}

void CQZ_MivoGuidelinesDialog::OnHorizontalListClick() {
    OnListClick(true);
}
void CQZ_MivoGuidelinesDialog::OnVerticalListClick() {
    OnListClick(false);
}

// Text that cannot be read as a number leaves that coordinate as it was. The direction is
// deliberately not read here, since it decides which list holds the guideline; AddGuideline and
// ModifyGuideline deal with it.
void CQZ_MivoGuidelinesDialog::ReadControlsInto(CQZ_MivoGuideline& guideline) {
    double typed = 0.0;
    // Converts back to stored units: with a factor of 2, a typed 3 is stored as 1.5.
    if (xBox.GetDouble(typed)) guideline.x = typed / unitFactor;
    if (yBox.GetDouble(typed)) guideline.y = typed / unitFactor;
    guideline.colour = colorButton.color;
    guideline.locked = IsDlgButtonChecked(window, res::IDC_GUIDELINE_LOCK) == BST_CHECKED;
    guideline.visible = IsDlgButtonChecked(window, res::IDC_GUIDELINE_VISIBLE) == BST_CHECKED;
}

void CQZ_MivoGuidelinesDialog::AddGuideline() {
    if (page == nullptr || !page->guidelines) return;
    auto guideline = std::make_unique<CQZ_MivoGuideline>();
    guideline->direction = typeList.GetCurSel() == 1 ? GUIDELINE_VERTICAL : GUIDELINE_HORIZONTAL;
    ReadControlsInto(*guideline);
    const bool horizontal = guideline->IsHorizontal();
    // The plain pointer is taken beforehand because Add may move the object out of the unique_ptr,
    // leaving it empty.
    CQZ_MivoGuideline* added = guideline.get();
    // A duplicate stays with `guideline` and goes with it.
    if (page->guidelines->Add(guideline)) current = added;
    // Runs after current is set, so that an added guideline appears selected in its list.
    FillList(horizontal ? horizontalList : verticalList, horizontal);
    EnableEditing();
    Redraw();
}

void CQZ_MivoGuidelinesDialog::RemoveGuideline() {
    if (current != nullptr && page != nullptr && page->guidelines) {
        // The direction is read before Remove, because current must not be used once the guideline
        // has left the page.
        const bool horizontal = current->IsHorizontal();
        page->guidelines->Remove(current);
        // Cleared before the refill, which compares addresses with current.
        current = nullptr;
        FillList(horizontal ? horizontalList : verticalList, horizontal);
        Redraw();
    }
    // Also covers the case where the block above was skipped, so current is null on every way out.
    current = nullptr;
    EnableEditing();
}

void CQZ_MivoGuidelinesDialog::ModifyGuideline() {
    if (current == nullptr) return;
    const std::int32_t type = typeList.GetCurSel() == 1 ? GUIDELINE_VERTICAL : GUIDELINE_HORIZONTAL;
    // Each direction has its own vector, so a changed type cannot be edited in place. Switching a
    // horizontal guideline to vertical removes it and builds a new one from the same controls,
    // which RemoveGuideline leaves untouched. AddGuideline then refills the other list.
    if (type != current->direction) {
        RemoveGuideline();
        AddGuideline();
        return;
    }
    ReadControlsInto(*current);
    const bool horizontal = current->IsHorizontal();
    FillList(horizontal ? horizontalList : verticalList, horizontal);
    Redraw();
}

void CQZ_MivoGuidelinesDialog::RemoveAll(bool horizontal) {
    // Dropped before the clear, so that no pointer to a removed guideline is left for Modify,
    // Remove or FillList.
    current = nullptr;
    if (page != nullptr && page->guidelines) {
        if (horizontal)
            page->guidelines->ClearHorizontal();
        else
            page->guidelines->ClearVertical();
    }
    FillList(horizontal ? horizontalList : verticalList, horizontal);
    EnableEditing();
    Redraw();
}

// Called after changes to current, so Modify and Remove are available only while there is a
// guideline to act on.
void CQZ_MivoGuidelinesDialog::EnableEditing() {
    EnableWindow(GetDlgItem(window, res::IDC_GUIDELINE_MODIFY), current != nullptr);
    EnableWindow(GetDlgItem(window, res::IDC_GUIDELINE_REMOVE), current != nullptr);
}

void CQZ_MivoGuidelinesDialog::Redraw() {
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoGuidelinesDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
    case IDCANCEL:
        // Add, Modify and Remove have already changed the page, so Cancel undoes nothing; it
        // differs from OK only in the result handed back.
        Redraw();
        EndModal(static_cast<INT_PTR>(commandId & 0xFFFF));
        return true;
    case res::IDC_GUIDELINE_ADD: AddGuideline(); return true;
    case res::IDC_GUIDELINE_MODIFY: ModifyGuideline(); return true;
    case res::IDC_GUIDELINE_REMOVE: RemoveGuideline(); return true;
    case res::IDC_GUIDELINES_REMOVE_HORIZONTAL: RemoveAll(true); return true;
    case res::IDC_GUIDELINES_REMOVE_VERTICAL: RemoveAll(false); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoGuidelinesDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    // The null test comes first because the code is read through header. Notifications other than
    // clicks, and clicks from other controls, go to the base class.
    if (header == nullptr || header->code != NM_CLICK)
        return CQZ_Dialog::OnNotify(controlId, header);
    if (controlId == res::IDC_GUIDELINES_HORIZONTAL) {
        OnHorizontalListClick();
        return true;
    }
    if (controlId == res::IDC_GUIDELINES_VERTICAL) {
        OnVerticalListClick();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

// Finds which coordinate box sent the notice by comparing window handles, then writes the number
// it reads back into that box. Unreadable text is left as typed but still counts as handled. The
// page is not changed here; that waits for Add or Modify.
bool CQZ_MivoGuidelinesDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* measure : {&xBox, &yBox}) {
        if (measure->window != box) continue;
        double typed = 0.0;
        if (measure->GetDouble(typed)) measure->SetDouble(typed, 0, 3, true);
        return true;
    }
    return false;
}
