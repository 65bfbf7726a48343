/*
 * Shows a justification record in three lists and a width box, writes it to the selected texts,
 * and either keeps or takes back the result. UpdateControls fills the controls from the record,
 * and ApplyControls reads them back into it. Preview and OK then both pass it to the texts through
 * WriteRecord, whose first call saves what each text had. OK compares the texts with those saved
 * records to decide on an undo step, while Cancel and closing put them back through Finish.
 */
#include "dialogs/text/text_justify_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/text_items.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/text/group_text.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The list index is stored in the record as the value itself, so the order of these texts is part
// of the data. A new or moved entry also affects the counts passed to Clamped (4, 2 and 4).
constexpr const char16_t* kAdjustTexts[] = {u"Char and word", u"word", u"char width",
                                           u"char size"};
constexpr const char16_t* kWidthModeTexts[] = {u"Custom", u"Longest line"};
constexpr const char16_t* kLastLineTexts[] = {u"Full", u"left", u"center", u"right"};

// Limits the spin arrows only; ApplyControls makes its own check for a width above 0.
constexpr double kMinimumWidth = 0.001;

void Fill(CQZ_ControlDropList& list, const char16_t* const* texts, std::size_t count) {
    list.ResetContent();
    for (std::size_t i = 0; i < count; ++i) list.AddString(texts[i]);
}

// An index out of range becomes the first entry, not the nearest one: with a count of 4, 3 stays
// 3, while 4 and the -1 of a list without a selection both give 0.
int Clamped(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

}  // namespace

CQZ_MivoTextJustificationDialog::CQZ_MivoTextJustificationDialog(CQZ_MivoWorkspaceUI* owner,
                                                                 SELECTION_SET* set)
    : selection(set), workspace(owner) {
    // Starting values, which stay in use when there is no selection to read a record from.
    record.fillMethod = TEXT_FILL_WORD;
    record.widthMode = TEXT_WIDTH_LONGEST_LINE;
    record.lastLineAlignment = 0;
    record.customWidth = 1.0;
    if (workspace != nullptr) {
        workspace->EndToolOperation();
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_TEXT_JUSTIFICATION);
        // The undo action is opened here but stays empty until the first write. Without a
        // workspace it stays null, and the dialog still previews and restores.
        action = workspace->CreateUndoAction(name, 0);
        if (action != nullptr) action->BeginEdit(0);
    }
}

CQZ_MivoTextJustificationDialog::~CQZ_MivoTextJustificationDialog() = default;

bool CQZ_MivoTextJustificationDialog::OnInitDialog() {
    // The order matters: the controls must be attached before they are filled, and the lists need
    // their entries before UpdateControls can select one.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoTextJustificationDialog::CreateControls() {
    adjustList.AttachToDlgItem(res::IDC_JUSTIFY_ADJUST, window, dialogNumber);
    widthModeList.AttachToDlgItem(res::IDC_JUSTIFY_WIDTH_MODE, window, dialogNumber);
    lastLineList.AttachToDlgItem(res::IDC_JUSTIFY_LAST_LINE, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_JUSTIFY_WIDTH, window, dialogNumber);
    autoPreview.AttachToDlgItem(res::IDC_JUSTIFY_AUTO_PREVIEW, window, dialogNumber);
    return true;
}

bool CQZ_MivoTextJustificationDialog::InitControls() {
    widthBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    AddDialogNotifyHandler(widthBox.valueEvent, this);
    EnterRunsDefaultButton(widthBox);
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const std::int32_t unit = document != nullptr ? document->displayUnits : 0;
    // The spin range and step are in display units, so they change with the document's unit; no
    // document counts as unit 0.
    double maximum = 10.0, step = 0.1;
    if (unit == 1) maximum = 200.0, step = 5.0;
    else if (unit == 2) maximum = 20.0, step = 0.2;
    widthBox.CreateSpinArrows(kMinimumWidth, maximum, step);
    Fill(adjustList, kAdjustTexts, std::size(kAdjustTexts));
    Fill(widthModeList, kWidthModeTexts, std::size(kWidthModeTexts));
    Fill(lastLineList, kLastLineTexts, std::size(kLastLineTexts));
    GiveListRoom(adjustList);
    GiveListRoom(widthModeList);
    GiveListRoom(lastLineList);
    return true;
}

void CQZ_MivoTextJustificationDialog::SetUnits(std::int32_t documentUnit) {
    const DOCUMENT_UNIT_FACTOR unit = DocumentUnitFactor(documentUnit);
    unitFactor = unit.factor;
    widthBox.SetUnit(unit.boxUnit, false);
}

void CQZ_MivoTextJustificationDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // Must come before the width is shown, because it sets the factor used below.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    // Texts with different records show the first text's.
    if (selection != nullptr) selection->GetCommonTextFormat(record);
    adjustList.SetCurSel(Clamped(record.fillMethod, 4));
    widthModeList.SetCurSel(Clamped(record.widthMode, 2));
    lastLineList.SetCurSel(Clamped(record.lastLineAlignment, 4));
    widthBox.SetDouble(record.customWidth * unitFactor, 0, 3, true);
    widthBox.Show(record.widthMode == TEXT_WIDTH_CUSTOM);
}

bool CQZ_MivoTextJustificationDialog::ApplyControls() {
    // Works on a copy, so a rejected width leaves the whole record as it was, the list choices
    // included.
    TEXT_JUSTIFY_FORMAT read = record;
    read.fillMethod = Clamped(adjustList.GetCurSel(), 4);
    read.widthMode = Clamped(widthModeList.GetCurSel(), 2);
    read.lastLineAlignment = Clamped(lastLineList.GetCurSel(), 4);
    if (read.widthMode == TEXT_WIDTH_CUSTOM) {
        double typed = 0.0;
        if (!widthBox.GetDouble(typed) || !std::isfinite(typed)) return false;
        // Undoes the multiplication in UpdateControls: with a factor of 2, a stored 1.5 is shown
        // as 3, and a typed 3 is stored as 1.5.
        const double width = typed / unitFactor;
        if (!(width > 0.0)) return false;
        read.customWidth = width;
    }
    record = read;
    return true;
}

bool CQZ_MivoTextJustificationDialog::AutoPreview() {
    return IsDlgButtonChecked(window, res::IDC_JUSTIFY_AUTO_PREVIEW) == BST_CHECKED;
}

void CQZ_MivoTextJustificationDialog::WriteRecord() {
    if (selection == nullptr) return;
    // Runs once per dialog. Collecting again after a preview would save the previewed records as
    // the old ones, and Cancel would then restore the preview.
    if (!written) {
        written = true;
        selection->CollectTextObjects(texts);
        for (CQZ_MivoObjectGroupText* text : texts) {
            // Entry i of this list belongs to text i; OnOk and Finish rely on the matching order.
            // Both this copy and the undo item are made before the new record reaches the text.
            before.push_back(text->GetJustifyFormat());
            if (action != nullptr)
                action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditTextJustify>(text));
        }
    }
    selection->SetTextFormatRecord(record);
}

void CQZ_MivoTextJustificationDialog::RedrawMat() {
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoTextJustificationDialog::Preview() {
    if (!ApplyControls()) return;
    WriteRecord();
    RedrawMat();
}

void CQZ_MivoTextJustificationDialog::OnOk() {
    // With a width that can't be used the dialog stays open and nothing is written.
    if (!ApplyControls()) return;
    SetChangeCounter(0);
    WriteRecord();
    // A step only when a text's record differs from the one it had.
    bool changed = false;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!texts[i]->GetJustifyFormat().SameSettings(before[i])) changed = true;
    // Previewing another setting and then choosing the old one again leaves no difference, so no
    // undo step is added.
    if (changed && action != nullptr && workspace != nullptr) {
        action->CommitItems();
        action->EndEdit(0);
        workspace->AddUndoAction(std::move(action));
    }
    // Already empty if the step was handed over; otherwise this drops the unused action.
    action.reset();
    RedrawMat();
    if (workspace != nullptr) workspace->UpdatePropertySections();
    EndModal(IDOK);
}

// Without an earlier write the list of texts is empty and there is nothing to restore.
void CQZ_MivoTextJustificationDialog::Finish(INT_PTR result) {
    // The previewed records go: each text takes back the one it had.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->SetJustifyFormat(before[i]);
    action.reset();
    RedrawMat();
    if (workspace != nullptr) workspace->UpdatePropertySections();
    EndModal(result);
}

bool CQZ_MivoTextJustificationDialog::OnCommand(std::uint32_t commandId,
                                                DIALOG_MESSAGE& message) {
    // The low word is the control's id; the notification code is in the high word of wParam.
    const std::uint32_t id = commandId & 0xFFFF;
    const bool selectionChange = HIWORD(message.wParam) == CBN_SELCHANGE;
    switch (id) {
    case IDOK: OnOk(); return true;
    case IDCANCEL:
        if (workspace != nullptr) {
            if (CQZ_MivoControlMatUI* view = workspace->GetMatView())
                view->ClearTemporaryObjects(false);
        }
        Finish(IDCANCEL);
        return true;
    case res::IDC_JUSTIFY_ADJUST:
    case res::IDC_JUSTIFY_LAST_LINE:
        if (selectionChange && AutoPreview()) Preview();
        return true;
    case res::IDC_JUSTIFY_AUTO_PREVIEW:
        if (AutoPreview()) Preview();
        return true;
    case res::IDC_JUSTIFY_WIDTH_MODE:
        if (!selectionChange) return true;
        // Stored at once, even without auto preview, so that the width box appears or hides with
        // the choice. The texts change only through Preview.
        record.widthMode = Clamped(widthModeList.GetCurSel(), 2);
        widthBox.Show(record.widthMode == TEXT_WIDTH_CUSTOM);
        if (AutoPreview()) Preview();
        return true;
    case res::IDC_JUSTIFY_PREVIEW: Preview(); return true;
    default: return false;
    }
}

bool CQZ_MivoTextJustificationDialog::OnControlNotify(WPARAM, LPARAM control) {
    // The control's window handle arrives in the LPARAM; only the width box leads to a preview
    // here.
    if (reinterpret_cast<HWND>(control) == widthBox.window && AutoPreview()) Preview();
    return false;
}

bool CQZ_MivoTextJustificationDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}

bool CQZ_MivoTextJustificationDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Enter gets the first look at the message; whatever isn't used for it goes on to the base
    // dialog.
    if (RunDefaultOnEnter(*this, message)) return true;
    return CQZ_Dialog::PreTranslateMessage(message);
}
