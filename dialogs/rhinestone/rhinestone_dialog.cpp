// The Rhinestone dialog.
#include "dialogs/rhinestone/rhinestone_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Edits the selected objects directly: Preview and OK both go through ApplySettings, which reads
// the controls into a copy of shownSettings and hands that to the selection. The constructor
// records the objects' appearance in an undo action before anything can change, and Finish either
// gives that action to the workspace or replays it. SetSettings carries a settings record into the
// controls and GetSettings carries the controls back into a record. sizeRows mirrors the size list
// row for row, so a list index can be used on the vector.
constexpr int kSizeColumnWidth = 80;
constexpr int kRangeColumnWidth = 100;
constexpr int kThresholdMaximum = 100;
// What a record without the spacing adjustment stores for it.
constexpr std::int32_t kDefaultAdjustDirection = 0;
constexpr std::int32_t kDefaultAdjustAmount = 50;

// The LPARAM carries the sender's window handle. A box that was not attached has a null window and
// must not match a null sender.
bool Is(const CQZ_Control& box, LPARAM control) {
    return box.window != nullptr && reinterpret_cast<HWND>(control) == box.window;
}

void AddColumn(CQZ_ControlListView& list, int index, const std::u16string& caption, int width) {
    // LVCOLUMNW takes a writable pointer, so the caption is copied. The copy has to live until the
    // list has handled the message, which SendMessageW waits for.
    std::u16string text = caption;
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = width;
    column.pszText = text.data();
    SendMessageW(list.window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

std::u16string LoadText(std::uint32_t id, const char16_t* fallback) {
    CQZ_String text;
    if (!text.LoadResource(id)) return fallback;
    return std::u16string(text.view());
}

// False for a box without a window, for text GetDouble does not accept, and for infinity or NaN;
// callers then skip their work.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

}  // namespace

CQZ_MivoRhinestoneDialog::CQZ_MivoRhinestoneDialog(CQZ_MivoWorkspaceUI* owner,
                                                   SELECTION_SET* edited)
    : workspace(owner), selection(edited), stonePicker(owner, this) {
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace == nullptr) return;
    CQZ_String name;
    // A missing string resource gives the undo step an empty name rather than no undo step.
    if (!name.LoadResource(res::IDS_UNDO_RHINESTONES)) name = CQZ_String(u"");
    undoAction = workspace->CreateUndoAction(name, 0);
    if (undoAction == nullptr) return;
    // Has to happen before Preview can touch the objects: this is the state that Undo in Finish
    // goes back to.
    if (selection != nullptr) selection->RecordAppearanceItems(*undoAction);
    undoAction->BeginEdit(UNDO_EDIT_ITEMS);
    undoAction->CommitItemsToTempFile();
}

CQZ_MivoRhinestoneDialog::~CQZ_MivoRhinestoneDialog() = default;

bool CQZ_MivoRhinestoneDialog::CreateControls() {
    sizeList.AttachToDlgItem(res::IDC_RHINESTONE_SIZES, window, dialogNumber);
    sizeBox.AttachToDlgItem(res::IDC_RHINESTONE_SIZE, window, dialogNumber);
    spacingBox.AttachToDlgItem(res::IDC_RHINESTONE_SPACING, window, dialogNumber);
    fillCheck.AttachToDlgItem(res::IDC_RHINESTONE_FILL, window, dialogNumber);
    adjustCheck.AttachToDlgItem(res::IDC_RHINESTONE_ADJUST, window, dialogNumber);
    modeList.AttachToDlgItem(res::IDC_RHINESTONE_ADJUST_MODE, window, dialogNumber);
    GiveListRoom(modeList);
    thresholdBox.AttachToDlgItem(res::IDC_RHINESTONE_THRESHOLD, window, dialogNumber);
    stonePicker.AttachToDlgItem(res::IDC_RHINESTONE_STONES, window, dialogNumber);
    return true;
}

bool CQZ_MivoRhinestoneDialog::InitControls() {
    ShowWindow(GetDlgItem(window, res::IDC_RHINESTONE_COUNT_LABEL), SW_SHOW);
    ShowWindow(GetDlgItem(window, res::IDC_RHINESTONE_COUNT), SW_SHOW);
    // The list positions are stored as adjustDirection: 0 for Decrease/Increase, 1 for Decrease, 2
    // for Increase. Reordering the strings would change what a stored value means.
    modeList.ResetContent();
    modeList.AddString(u"Decrease/Increase");
    modeList.AddString(u"Decrease");
    modeList.AddString(u"Increase");
    auto setUp = [](CQZ_ControlEditBox& box, EDIT_FILTER filter, double minimum, double maximum,
                    double step) {
        box.SetFilterMode(static_cast<std::uint32_t>(filter));
        box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
        box.CreateSpinArrows(minimum, maximum, step);
        EnterRunsDefaultButton(box);
    };
    setUp(thresholdBox, EDIT_FILTER::UnsignedInteger, 0, kThresholdMaximum, 1);
    // The box keeps its integer limits apart from the range of the arrows, so both are set.
    // GetSettings clamps to the same kThresholdMaximum.
    thresholdBox.integerMinimum = 0;
    thresholdBox.integerMaximum = kThresholdMaximum;
    thresholdBox.integerStep = 1;
    setUp(sizeBox, EDIT_FILTER::UnsignedDecimal, 0.001, 99.0, 0.1);
    setUp(spacingBox, EDIT_FILTER::UnsignedDecimal, 0.001, 99.0, 0.1);
    // Typing alone changes nothing: the values are read on Preview and OK.
    AddDialogNotifyHandler(sizeBox.valueEvent, this);
    AddDialogNotifyHandler(spacingBox.valueEvent, this);
    AddColumn(sizeList, 0, LoadText(res::IDS_RHINESTONE_STONE_SIZE, u"Stone Size"),
              kSizeColumnWidth);
    AddColumn(sizeList, 1, LoadText(res::IDS_RHINESTONE_PEARL_PLATE, u"Pearl Plate"),
              kSizeColumnWidth);
    AddColumn(sizeList, 2, u"mm", kRangeColumnWidth);
    AddColumn(sizeList, 3, u"inch", kRangeColumnWidth);
    // The columns have to exist before the rows, whose cells 1 to 3 are sub-items shown in them.
    FillSizeList();
    stonePicker.RenderCells();
    stonePicker.Present();
    return true;
}

// List and vector are emptied together, and each row goes in at sizeRows.size(), so list row n
// stays sizeRows[n]. OnSizeRowChosen depends on that.
void CQZ_MivoRhinestoneDialog::FillSizeList() {
    sizeList.DeleteAllItems();
    sizeRows.clear();
    for (const STONE_SIZE_ROW& row : StoneSizeRows())
        AddSizeRow(static_cast<int>(sizeRows.size()), row);
}

void CQZ_MivoRhinestoneDialog::AddSizeRow(int index, const STONE_SIZE_ROW& row) {
    sizeRows.push_back(row);
    const char16_t* const cells[] = {row.stoneSize, row.pearlPlate, row.mmRange, row.inchRange};
    for (int column = 0; column < 4; ++column) {
        // Each text goes through a buffer of 64 characters.
        char16_t buffer[64] = {};
        std::u16string_view text(cells[column]);
        // At most 63 characters go into the zero-filled buffer, which leaves a terminator even
        // after a text that is cut.
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 63), buffer);
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT;
        item.item = index;
        item.subItem = column;
        item.text = buffer;
        // Column 0 creates the list item; the other columns are its sub-items and can be set only
        // once it exists.
        if (column == 0) {
            sizeList.InsertItem(item);
        } else {
            sizeList.SetItem(item);
        }
    }
}

// The order matters: InitControls works on the controls CreateControls has attached, and
// UpdateControls selects a size row and a mode that InitControls must have added first.
bool CQZ_MivoRhinestoneDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoRhinestoneDialog::UpdateControls() {
    RHINESTONE_SETTINGS settings;
    // The defaults go in first, so they are what the dialog shows when there is no selection.
    settings.Init();
    bool mixed = false;
    if (selection != nullptr) selection->GetCommonRhinestone(settings, mixed);
    SetSettings(&settings);
}

// Enter is offered to RunDefaultOnEnter first; the base class sees the message only when that
// returns false.
bool CQZ_MivoRhinestoneDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

// Changes the unit text and the unit of both boxes together. SetSettings passes 1, which falls
// through to millimetres, the unit in which stoneSize and spacing are kept.
void CQZ_MivoRhinestoneDialog::SetUnits(std::int32_t kind) {
    const MEASURE_UNIT unit = kind == 0   ? MEASURE_UNIT::Inch
                              : kind == 2 ? MEASURE_UNIT::Centimetre
                                          : MEASURE_UNIT::Millimetre;
    for (CQZ_ControlEditBoxMeasure* box : {&sizeBox, &spacingBox}) {
        box->unitText = CQZ_String(MeasureUnitText(static_cast<int>(unit)));
        box->SetUnit(static_cast<int>(unit), true);
    }
}

void CQZ_MivoRhinestoneDialog::ShowAdjustControls(bool shown) {
    const int show = shown ? SW_SHOW : SW_HIDE;
    for (std::uint32_t id : {res::IDC_RHINESTONE_ADJUST_MODE, res::IDC_RHINESTONE_THRESHOLD_LABEL,
                             res::IDC_RHINESTONE_THRESHOLD}) {
        ShowWindow(GetDlgItem(window, static_cast<int>(id)), show);
    }
}

// Besides filling the controls this stores the record, with any stone filled in below, as
// shownSettings. ApplySettings starts from that copy, so a field without a control keeps the value
// it had here.
void CQZ_MivoRhinestoneDialog::SetSettings(const RHINESTONE_SETTINGS* given) {
    RHINESTONE_SETTINGS settings;
    if (given != nullptr) {
        settings = *given;
    } else {
        settings.Init();
    }
    SetUnits(1);
    const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones = DefaultStoneSet();
    // Without stones nothing can be applied: the count line says why.
    const std::u16string count =
        stones.empty() ? LoadText(res::IDS_RHINESTONE_NO_STONES, u"") : std::u16string();
    SetDlgItemTextW(window, res::IDC_RHINESTONE_COUNT, count.c_str());
    // A record without a stone gets the first one of the default set; with an empty set it stays
    // null.
    if (settings.stone == nullptr && !stones.empty()) settings.stone = stones.front();
    // The list marks the first row at least as large as the size, or row 0 if none is, while the
    // box keeps the exact number. Selecting by message raises no NM_CLICK, so OnNotify does not
    // put the row's diameter over it.
    SelectSizeRow(FindSizeRow(settings.stoneSize));
    sizeBox.SetDouble(settings.stoneSize, 0, 2, true);
    spacingBox.SetDouble(settings.spacing, 0, 2, true);
    CheckDlgButton(window, res::IDC_RHINESTONE_FILL,
                   settings.fill != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_RHINESTONE_ADJUST,
                   settings.evenSpacing != 0 ? BST_CHECKED : BST_UNCHECKED);
    modeList.SetCurSel(settings.adjustDirection);
    thresholdBox.SetInt(settings.adjustAmount, true);
    ShowAdjustControls(settings.evenSpacing != 0);
    stonePicker.SetCurrentStone(settings.stone);
    shownSettings = settings;
}

// Overwrites only the fields that have controls, plus the size passed in. On false the record may
// be partly filled, which is why ApplySettings passes a copy and not shownSettings.
bool CQZ_MivoRhinestoneDialog::GetSettings(RHINESTONE_SETTINGS& settings, double size) {
    settings.stoneSize = size;
    double spacing = 0.0;
    if (!ReadNumber(spacingBox, spacing)) return false;
    settings.spacing = spacing;
    settings.fill = IsDlgButtonChecked(window, res::IDC_RHINESTONE_FILL) == BST_CHECKED ? 1 : 0;
    const bool adjust = IsDlgButtonChecked(window, res::IDC_RHINESTONE_ADJUST) == BST_CHECKED;
    settings.evenSpacing = adjust ? 1 : 0;
    // Set before the box is looked at, so an unticked adjustment stores 0 and 50 whatever the
    // hidden controls hold.
    settings.adjustDirection = kDefaultAdjustDirection;
    settings.adjustAmount = kDefaultAdjustAmount;
    if (adjust) {
        // A negative index, meaning no selection, becomes mode 0.
        settings.adjustDirection = std::max(modeList.GetCurSel(), 0);
        int threshold = 0;
        // A threshold outside 0 to 100 is pulled in and shown again: 140 becomes 100 in both the
        // box and the record. A box without a number leaves the default 50.
        if (thresholdBox.GetInt(threshold)) {
            const int clamped = std::clamp(threshold, 0, kThresholdMaximum);
            if (clamped != threshold) thresholdBox.SetInt(clamped, true);
            settings.adjustAmount = clamped;
        }
    }
    settings.stone = stonePicker.currentStone;
    if (settings.stone == nullptr) {
        const std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones = DefaultStoneSet();
        if (!stones.empty()) settings.stone = stones.front();
    }
    // Once a stone is found the record refers to it by pointer alone, without a name beside it.
    if (settings.stone != nullptr) settings.stoneName.clear();
    return settings.stone != nullptr;
}

int CQZ_MivoRhinestoneDialog::GetSelectedSizeRow() {
    return sizeList.window != nullptr ? sizeList.GetSelectedIndex() : -1;
}

void CQZ_MivoRhinestoneDialog::SelectSizeRow(int index) {
    if (sizeList.window == nullptr) return;
    LVITEMW state;
    state.state = 0;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 addresses all items of a list view, so this clears every selection and focus mark. A
    // negative index then leaves the list with no row selected.
    SendMessageW(sizeList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&state));
    if (index < 0) return;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(sizeList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(sizeList.window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), 0);
}

void CQZ_MivoRhinestoneDialog::OnSizeRowChosen() {
    const int row = GetSelectedSizeRow();
    // Covers both -1 for no selection and an index past sizeRows. The diameter only goes into the
    // box; the objects change on Preview or OK.
    if (row < 0 || row >= static_cast<int>(sizeRows.size())) return;
    sizeBox.SetDouble(sizeRows[static_cast<size_t>(row)].diameter, 0, 2, true);
}

bool CQZ_MivoRhinestoneDialog::GetStoneSize(double& value) {
    return ReadNumber(sizeBox, value);
}

bool CQZ_MivoRhinestoneDialog::GetStoneSpacing(double& value) {
    return ReadNumber(spacingBox, value);
}

void CQZ_MivoRhinestoneDialog::OnAdjustSpacingToggled() {
    ShowAdjustControls(IsDlgButtonChecked(window, res::IDC_RHINESTONE_ADJUST) == BST_CHECKED);
}

// All checks come before the selection is touched, so false means the objects were not changed by
// this call. Apply passes a null count because it shows none.
bool CQZ_MivoRhinestoneDialog::ApplySettings(int* count) {
    double size = 0.0;
    if (!GetStoneSize(size)) return false;
    // The fields the dialog does not show come through as the dialog found them.
    RHINESTONE_SETTINGS settings = shownSettings;
    if (!GetSettings(settings, size)) return false;
    if (selection == nullptr) return false;
    selection->ApplyRhinestoneAndCount(&settings, count);
    return true;
}

void CQZ_MivoRhinestoneDialog::Preview() {
    int count = 0;
    if (!ApplySettings(&count)) return;
    // Decimal digits are ASCII, so widening them one by one gives correct UTF-16.
    const std::string digits = std::to_string(count);
    const std::u16string text(digits.begin(), digits.end());
    SetDlgItemTextW(window, res::IDC_RHINESTONE_COUNT, text.c_str());
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoRhinestoneDialog::Apply() {
    ApplySettings(nullptr);
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

// Only OK, with both an action and a workspace at hand, keeps the changes. Any other result goes
// through Undo, which also takes back what Preview applied. The action is settled either way
// before EndModal ends the run.
void CQZ_MivoRhinestoneDialog::Finish(std::int32_t result) {
    if (result == IDOK && undoAction != nullptr && workspace != nullptr) {
        undoAction->CommitItems();
        undoAction->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(undoAction));
    } else {
        if (undoAction != nullptr) undoAction->Undo();
        undoAction.reset();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    if (workspace != nullptr) workspace->RefreshPropertiesPanel();
    EndModal(result);
}

bool CQZ_MivoRhinestoneDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low 16 bits name the control; WM_COMMAND carries a notification code above them.
    switch (commandId & 0xFFFF) {
    case IDOK:
        // Apply has to come before Finish, which commits the changed items to the undo action and
        // closes the dialog.
        Apply();
        Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_RHINESTONE_PREVIEW: Preview(); return true;
    case res::IDC_RHINESTONE_ADJUST: OnAdjustSpacingToggled(); return true;
    case res::IDC_RHINESTONE_SIZES: OnSizeRowChosen(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoRhinestoneDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (header != nullptr && controlId == res::IDC_RHINESTONE_SIZES && header->code == NM_CLICK) {
        OnSizeRowChosen();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

bool CQZ_MivoRhinestoneDialog::OnControlNotify(WPARAM, LPARAM control) {
    // A readable number is written back through SetDouble with the same arguments SetSettings
    // uses, so typed and loaded values look alike. Text that is no number stays as typed, and the
    // objects are not touched.
    for (CQZ_ControlEditBoxMeasure* box : {&sizeBox, &spacingBox}) {
        if (!Is(*box, control)) continue;
        double value = 0.0;
        if (ReadNumber(*box, value)) box->SetDouble(value, 0, 2, true);
    }
    return false;
}

bool CQZ_MivoRhinestoneDialog::OnClose() {
    // The close box is Cancel.
    Finish(IDCANCEL);
    return true;
}
