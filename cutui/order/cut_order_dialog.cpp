/*
 * Shows the order in which a cut job's paths will run, lets the user change the sorting rules and
 * plays the order step by step in a preview. A copied job fills the sorter, the sorted entries
 * become list rows, and the slider position is divided into a row and a step to draw. Timer,
 * slider and list clicks all meet at that position, so the row list, the slider range and the
 * sorter must be refreshed together. Rule changes live in a local settings copy that reaches the
 * document only on OK.
 */
#include "cutui/order/cut_order_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cutter/jobs/cut_job.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutter/sort/cut_sorter_entry.h"
#include "cutui/preview/cut_preview.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/timers.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCutOrderDialogNumber = 2939;
constexpr int kPathColumnWidth = 200;
// Return commits the threshold and runs OK, as in the other dialogs.
constexpr std::uint32_t kThresholdReturnFlags = 255 | EDIT_RETURN_NOTIFIES;
// These limits go to the spin arrows alone. A typed value is held to kMinimumRollerThreshold from
// below and has no upper limit here.
constexpr double kThresholdArrowMinimum = 0.001;
constexpr double kThresholdArrowMaximum = 10.0;

// The array index is the stored orderType, as the list row is saved unchanged. Adding or moving a
// text changes what saved values mean, and the clamp to 0..3 in Resort must cover the last row.
const char16_t* const kOrderTexts[] = {u"Start closest to origin", u"Start farthest from origin",
                                       u"Layer order (Back to Front)",
                                       u"Layer order (Front to Back)"};
const char16_t* const kSpeedTexts[] = {u"Slow", u"Normal", u"Fast"};

// Milliseconds between two steps, so a row played in 4 steps takes about 2 seconds at the default
// of 500. Any value other than slow or fast gets that default.
UINT TimerInterval(std::int32_t speed) {
    switch (speed) {
    case CUT_ORDER_SLOW: return 1000;
    case CUT_ORDER_FAST: return 300;
    default: return 500;
    }
}

// The row text: the number, the object's name and the kind of work.
std::u16string RowText(int number, CQZ_MivoCutObjectSorterEntry& entry) {
    CQZ_String name;
    entry.GetObjectName(name);
    // The copy gives a null-terminated string for the %s below and must live until FormatWide
    // returns.
    const std::u16string text(name.view());
    const char16_t* format = u"%d %s";
    switch (entry.kind) {
    case CUT_KIND_SCORE: format = u"%d %s (score)"; break;
    case CUT_KIND_CREASING: format = u"%d %s (crease)"; break;
    case CUT_KIND_FLEXCUT_SUMMA: format = u"%d %s (flexcut summa)"; break;
    case CUT_KIND_FLEXCUT_PEXA: format = u"%d %s (flexcut pexa)"; break;
    default: break;
    }
    return FormatWide(format, number, text.c_str());
}

}  // namespace

CQZ_MivoCutPathSorterDialog::CQZ_MivoCutPathSorterDialog(PROJECT_DOCUMENT* forDocument,
                                                         CQZ_MivoCutJobList* forJobs)
    : preview(this), document(forDocument), jobs(forJobs) {
    InitCutObjectSorter(sorter, document, CutPreviewPrimaryCutter());
    settings.materialPresetsInUse = 0;
}

CQZ_MivoCutPathSorterDialog::~CQZ_MivoCutPathSorterDialog() {
    if (window != nullptr) KillTimer(window, kCutOrderTimerId);
    // The rows are plain pointers to entries held by the sorter, so they are dropped before the
    // sorter is destroyed.
    rows.clear();
    DestroyCutObjectSorter(sorter);
}

INT_PTR CQZ_MivoCutPathSorterDialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_CUT_ORDER), owner, kCutOrderDialogNumber, nullptr);
}

bool CQZ_MivoCutPathSorterDialog::CreateControls() {
    jobBox.AttachToDlgItem(res::IDC_CUT_ORDER_JOB, window, dialogNumber);
    orderBox.AttachToDlgItem(res::IDC_CUT_ORDER_TYPE, window, dialogNumber);
    keepCompoundBox.AttachToDlgItem(res::IDC_CUT_ORDER_KEEP_COMPOUND, window, dialogNumber);
    innerFirstBox.AttachToDlgItem(res::IDC_CUT_ORDER_INNER_FIRST, window, dialogNumber);
    minimizeRollerBox.AttachToDlgItem(res::IDC_CUT_ORDER_MINIMIZE_ROLLER, window, dialogNumber);
    thresholdBox.AttachToDlgItem(res::IDC_CUT_ORDER_THRESHOLD, window, dialogNumber);
    okButton.AttachToDlgItem(res::IDC_CUT_ORDER_OK, window, dialogNumber);
    preview.AttachToDlgItem(res::IDC_CUT_ORDER_PREVIEW, window, dialogNumber);
    pathList.AttachToDlgItem(res::IDC_CUT_ORDER_PATHS, window, dialogNumber);
    playButton.AttachToDlgItem(res::IDC_CUT_ORDER_PLAY, window, dialogNumber);
    stopButton.AttachToDlgItem(res::IDC_CUT_ORDER_STOP, window, dialogNumber);
    speedBox.AttachToDlgItem(res::IDC_CUT_ORDER_SPEED, window, dialogNumber);
    slider.AttachToDlgItem(res::IDC_CUT_ORDER_SLIDER, window, dialogNumber);
    showMovesBox.AttachToDlgItem(res::IDC_CUT_ORDER_SHOW_MOVES, window, dialogNumber);
    cancelPlace.AttachToDlgItem(res::IDC_CUT_ORDER_CANCEL, window, dialogNumber);
    return true;
}

bool CQZ_MivoCutPathSorterDialog::InitControls() {
    thresholdBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    thresholdBox.returnFlags = kThresholdReturnFlags;
    thresholdBox.ownerDialog = this;
    thresholdBox.CreateSpinArrows(kThresholdArrowMinimum, kThresholdArrowMaximum, 1.0);
    thresholdBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &thresholdBox);
    AddDialogNotifyHandler(thresholdBox.valueEvent, this);
    // Clearing first keeps row numbers equal to the array indexes, which the selection code relies
    // on.
    orderBox.ResetContent();
    for (const char16_t* text : kOrderTexts) orderBox.AddString(text);
    speedBox.ResetContent();
    for (const char16_t* text : kSpeedTexts) speedBox.AddString(text);
    std::u16string caption;
    LVCOLUMNW column;
    // The mask names the fields the list view may read, here the text and the width; the rest of
    // the structure is ignored.
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kPathColumnWidth;
    column.pszText = caption.data();
    SendMessageW(pathList.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    SetPlayIcon(false);
    stopButton.SetIconById(res::IDI_CUT_ORDER_STOP);
    return true;
}

// The order matters: controls must be attached to their windows before they are set up, and set up
// before UpdateControls fills them. The client size is taken before any resizing, as OnSize
// measures growth against it.
bool CQZ_MivoCutPathSorterDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    GetClientRect(window, &createdClient);
    AddControlLayoutEntry(layout, &preview, false, false, true, true);
    AddControlLayoutEntry(layout, &pathList, false, false, false, true);
    AddControlLayoutEntry(layout, &okButton, true, true, false, false);
    AddControlLayoutEntry(layout, &cancelPlace, true, true, false, false);
    UpdateControls();
    return true;
}

void CQZ_MivoCutPathSorterDialog::SetUnits(std::int32_t unit) {
    MEASURE_UNIT shown = MEASURE_UNIT::Inch;
    switch (unit) {
    case 0: unitFactor = 1.0; break;
    case 1:
        // The factor turns the stored threshold, which is in inches, into the shown unit, and
        // reading the box divides by it again. A stored 0.5 shows as 12.7 in millimetres, and 12.7
        // typed there is stored as 0.5.
        unitFactor = 25.4;
        shown = MEASURE_UNIT::Millimetre;
        break;
    case 2:
        unitFactor = 2.54;
        shown = MEASURE_UNIT::Centimetre;
        break;
    default: break;
    }
    thresholdBox.SetUnit(static_cast<int>(shown), false);
}

void CQZ_MivoCutPathSorterDialog::UpdateControls() {
    if (document == nullptr || jobs == nullptr) return;
    // Work goes on in this copy, so Cancel has nothing to undo. It must be filled before
    // LoadSorter, which sorts by these settings.
    settings = document->cutOrder;
    jobCopies.clear();
    // One empty slot per job. Only the first job is cloned here; the others are cloned when
    // OnJobChosen first needs them.
    jobCopies.resize(jobs->jobs.size());
    jobBox.ResetContent();
    for (std::size_t i = 0; i < jobs->jobs.size(); ++i) {
        const std::u16string name(jobs->jobs[i]->name.view());
        const std::u16string text = FormatWide(u"%i.%s", static_cast<int>(i) + 1, name.c_str());
        jobBox.AddString(text.c_str());
    }
    shownJob = 0;
    if (!jobs->jobs.empty()) {
        jobCopies[0] = CloneCutJob(*jobs->jobs[0]);
        jobBox.SetCurSel(0);
        LoadSorter(*jobCopies[0]);
    }
    // The unit has to be set before ShowThreshold below, which multiplies by its factor.
    SetUnits(document->displayUnits);
    preview.SetObjects(&sorter.objects, 0);
    orderBox.SetCurSel(settings.orderType);
    CheckDlgButton(window, res::IDC_CUT_ORDER_KEEP_COMPOUND,
                   settings.keepCompoundPaths != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_CUT_ORDER_INNER_FIRST,
                   settings.innerPathsFirst != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_CUT_ORDER_MINIMIZE_ROLLER,
                   settings.minimizeRollerMovement != 0 ? BST_CHECKED : BST_UNCHECKED);
    ShowThreshold();
    speedBox.SetCurSel(speed);
    FillPathList();
}

void CQZ_MivoCutPathSorterDialog::ShowThreshold() {
    thresholdBox.SetDouble(settings.rollerThreshold * unitFactor, 0, 3, true);
    EnableWindow(thresholdBox.window, settings.minimizeRollerMovement != 0);
}

void CQZ_MivoCutPathSorterDialog::LoadSorter(CUT_JOB& job) {
    // The rows point at entries of the previous sort, so they go before the sorter is refilled.
    // Clearing the objects keeps paths of the job shown before out of the new order.
    rows.clear();
    sorter.objects.clear();
    GetCutJobPaths(job, sorter.objects, 0);
    sorter.useMaterialPresets = settings.materialPresetsInUse;
    int mode = SORT_MODE_ROWS_UP;
    CUT_SORT_FLAGS flags = SORT_NONE;
    GetCutSortDirection(sorter, settings, mode, flags);
    SortCutObjects(sorter, mode, flags);
}

// Walks an entry depth first and gives each one a row, except compound entries, which only pass on
// their members. An entry A holding B and C gives the rows B, C, A; if A is a compound, just B and
// C.
void CQZ_MivoCutPathSorterDialog::AddRows(CQZ_MivoCutObjectSorterEntry* entry) {
    if (entry == nullptr) return;
    // Members are cut before the entry that holds them.
    for (CQZ_MivoCutObjectSorterEntry* member : entry->MemberEntries()) AddRows(member);
    if (entry->GetKind() == SORTER_ENTRY_COMPOUND) return;
    const int number = static_cast<int>(rows.size()) + 1;
    std::u16string text = RowText(number, *entry);
    LIST_VIEW_ITEM item;
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The list index, the user value and the position in rows are the same number. ShowStep and
    // OnRowClicked index rows directly with it, so an item must never be inserted without its
    // push_back.
    item.item = static_cast<int>(rows.size());
    item.text = text.data();
    item.userValue = static_cast<std::int64_t>(rows.size());
    pathList.InsertItem(item);
    rows.push_back(entry);
}

void CQZ_MivoCutPathSorterDialog::FillPathList() {
    rows.clear();
    pathList.DeleteAllItems();
    // In the order the device sends them: drawing, cutting, flex-cutting.
    for (CUT_SORTER_LIST* list : {&sorter.drawList, &sorter.mainList, &sorter.flexcutList}) {
        for (CQZ_MivoCutObjectSorterEntry* entry : list->Entries()) AddRows(entry);
    }
    showMoves = IsChecked(res::IDC_CUT_ORDER_SHOW_MOVES) ? 1 : 0;
    // The maximum lies one past the last step. With 5 rows of 4 steps it is 20: positions 0 to 19
    // belong to a row, while 20 gives row 5, which ShowStep ignores.
    SetSlider(static_cast<int>(rows.size()) * StepsPerRow(), 0);
}

bool CQZ_MivoCutPathSorterDialog::IsChecked(int id) {
    // Only a plain check counts; an indeterminate or missing check box reads as off.
    return IsDlgButtonChecked(window, id) == BST_CHECKED;
}

void CQZ_MivoCutPathSorterDialog::SetSlider(int maximum, int position) {
    if (slider.window == nullptr) return;
    SendMessageW(slider.window, TBM_SETRANGEMIN, false, 0);
    SendMessageW(slider.window, TBM_SETRANGEMAX, true, maximum);
    // The position comes last because a trackbar clamps it to the range in force at that moment.
    SendMessageW(slider.window, TBM_SETPOS, true, position);
}

int CQZ_MivoCutPathSorterDialog::SliderPosition() {
    return slider.window != nullptr
               ? static_cast<int>(SendMessageW(slider.window, TBM_GETPOS, 0, 0))
               : 0;
}

int CQZ_MivoCutPathSorterDialog::SliderMaximum() {
    return slider.window != nullptr
               ? static_cast<int>(SendMessageW(slider.window, TBM_GETRANGEMAX, 0, 0))
               : 0;
}

// Makes the given row the only selected one and scrolls it into view. A negative row just clears
// the selection, as OnStop does with -1.
void CQZ_MivoCutPathSorterDialog::SelectRow(int row) {
    LVITEMW clear;
    clear.state = 0;
    clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Item -1 applies the state to every row, so no earlier selection stays behind. The state mask
    // limits the change to the selected and focused bits.
    SendMessageW(pathList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&clear));
    if (row < 0) return;
    LVITEMW state;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(pathList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(pathList.window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), false);
}

void CQZ_MivoCutPathSorterDialog::SetPlayIcon(bool playing) {
    playButton.SetIconById(playing ? res::IDI_CUT_ORDER_PAUSE : res::IDI_CUT_ORDER_PLAY);
}

// Reads the controls into the settings and sorts the objects already loaded again, without
// fetching the job's paths. The play state isn't touched: a running play goes on with the slider
// back at 0 in the new order.
void CQZ_MivoCutPathSorterDialog::Resort() {
    // The clamp turns a missing selection, -1, into the first order.
    settings.orderType = std::clamp(orderBox.GetCurSel(), 0, 3);
    settings.keepCompoundPaths = IsChecked(res::IDC_CUT_ORDER_KEEP_COMPOUND) ? 1 : 0;
    settings.innerPathsFirst = IsChecked(res::IDC_CUT_ORDER_INNER_FIRST) ? 1 : 0;
    settings.minimizeRollerMovement = IsChecked(res::IDC_CUT_ORDER_MINIMIZE_ROLLER) ? 1 : 0;
    double typed = 0.0;
    // Text that isn't a finite number leaves the old threshold in place. A readable value is
    // converted to inches before the lower limit is applied.
    if (thresholdBox.GetDouble(typed) && std::isfinite(typed))
        settings.rollerThreshold = std::max(typed / unitFactor, kMinimumRollerThreshold);
    EnableWindow(thresholdBox.window, settings.minimizeRollerMovement != 0);
    // Sorting again may replace the entries, so the pointers to them are dropped first;
    // FillPathList collects them anew.
    rows.clear();
    sorter.useMaterialPresets = settings.materialPresetsInUse;
    int mode = SORT_MODE_ROWS_UP;
    CUT_SORT_FLAGS flags = SORT_NONE;
    GetCutSortDirection(sorter, settings, mode, flags);
    ResortCutObjects(sorter, mode, flags);
    FillPathList();
    preview.RestoreBackground();
    preview.PaintToWindow();
}

// Draws one step on top of what the preview already shows. Playing depends on this, as the
// finished steps stay visible, while callers that jump to another position restore the background
// first.
void CQZ_MivoCutPathSorterDialog::ShowStep(int position) {
    const int steps = StepsPerRow();
    const int row = position / steps;
    if (position < 0 || row >= static_cast<int>(rows.size())) return;
    // With 4 steps per row, position 6 is row 1, phase 2, and draws part 3 when moves are shown.
    // When they aren't, the part follows from even or odd alone: phases 0 and 2 draw part 3,
    // phases 1 and 3 part 4, so parts 1 and 2 never appear.
    const int phase = position % 4;
    CQZ_MivoCutObjectSorterEntry* entry = rows[static_cast<std::size_t>(row)];
    // The move starts where the row before ends.
    CQZ_MivoCutObjectSorterEntry* previous =
        row > 0 ? rows[static_cast<std::size_t>(row) - 1] : nullptr;
    const int shown = showMoves != 0 ? phase + 1 : (phase == 0 || phase == 2) ? 3 : 4;
    SelectRow(row);
    preview.DrawSorterEntry(entry, previous, shown);
    preview.PaintToWindow();
}

void CQZ_MivoCutPathSorterDialog::OnPlayPause() {
    switch (playState) {
    case CUT_ORDER_STOPPED:
        // Only a start from the stopped state rewinds the slider and creates the timer. Resuming
        // from a pause falls to the default case and continues at the current position.
        SetSlider(SliderMaximum(), 0);
        playState = CUT_ORDER_PLAYING;
        preview.RestoreBackground();
        SetTimer(window, kCutOrderTimerId, TimerInterval(speed), nullptr);
        SetPlayIcon(true);
        break;
    case CUT_ORDER_PLAYING:
        // The timer keeps running and does nothing while paused.
        playState = CUT_ORDER_PAUSED;
        SetPlayIcon(false);
        break;
    default:
        playState = CUT_ORDER_PLAYING;
        SetPlayIcon(true);
        break;
    }
}

void CQZ_MivoCutPathSorterDialog::OnTimerTick() {
    // Besides ignoring ticks during a pause, this drops a timer message that was still queued when
    // KillTimer ran.
    if (playState != CUT_ORDER_PLAYING) return;
    const int position = SliderPosition() + 1;
    // The trackbar clamps the position but ShowStep gets the unclamped number. At a maximum of 20
    // each further tick passes 21, which is beyond the last row.
    SendMessageW(slider.window, TBM_SETPOS, true, position);
    // Past the last row nothing shows; play goes on until Stop, OK or Cancel.
    ShowStep(position);
}

void CQZ_MivoCutPathSorterDialog::OnStop() {
    KillTimer(window, kCutOrderTimerId);
    playState = CUT_ORDER_STOPPED;
    SetPlayIcon(false);
    SetSlider(SliderMaximum(), 0);
    SelectRow(-1);
    preview.RestoreBackground();
    preview.PaintToWindow();
}

// Reached when the user moves the slider and from OnShowMoves. The timer's own TBM_SETPOS sends no
// scroll message, so playing doesn't pause itself.
void CQZ_MivoCutPathSorterDialog::OnSliderMoved() {
    if (playState == CUT_ORDER_PLAYING) {
        playState = CUT_ORDER_PAUSED;
        SetPlayIcon(false);
    }
    preview.RestoreBackground();
    ShowStep(SliderPosition());
}

void CQZ_MivoCutPathSorterDialog::OnShowMoves() {
    showMoves = IsChecked(res::IDC_CUT_ORDER_SHOW_MOVES) ? 1 : 0;
    // The number of steps per row may have changed, so the range is rebuilt from the start; the
    // call below then pauses a running play and draws position 0.
    SetSlider(static_cast<int>(rows.size()) * StepsPerRow(), 0);
    OnSliderMoved();
}

void CQZ_MivoCutPathSorterDialog::OnRowClicked(int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    if (playState == CUT_ORDER_PLAYING) {
        playState = CUT_ORDER_PAUSED;
        SetPlayIcon(false);
    }
    // The slider jumps to the row's first step, for example 12 for row 3 at 4 steps per row, so a
    // resumed play continues from the clicked path.
    SendMessageW(slider.window, TBM_SETPOS, true, row * StepsPerRow());
    CQZ_MivoCutObjectSorterEntry* entry = rows[static_cast<std::size_t>(row)];
    preview.RestoreBackground();
    preview.DrawSorterEntry(entry, nullptr, 0);
    preview.PaintToWindow();
}

void CQZ_MivoCutPathSorterDialog::OnJobChosen() {
    const int index = jobBox.GetCurSel();
    if (jobs == nullptr || index < 0 || index >= static_cast<int>(jobCopies.size())) return;
    auto& copy = jobCopies[static_cast<std::size_t>(index)];
    // Each job is cloned once and the copy kept, so returning to a job uses the same copy. The
    // paths shown come from the copy, not from the job list's own job.
    if (!copy) copy = CloneCutJob(*jobs->jobs[static_cast<std::size_t>(index)]);
    if (index == shownJob) return;
    shownJob = index;
    LoadSorter(*copy);
    FillPathList();
    // The preview is given the objects after LoadSorter has replaced them with those of the chosen
    // job.
    preview.SetObjects(&sorter.objects, 0);
}

bool CQZ_MivoCutPathSorterDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const WORD code = HIWORD(message.wParam);
    switch (commandId & 0xFFFF) {
    case IDOK:
        KillTimer(window, kCutOrderTimerId);
        if (document != nullptr) {
            // The document keeps its own materialPresetsInUse value; everything else in the cut
            // order comes from the dialog's copy.
            const std::uint8_t inUse = document->cutOrder.materialPresetsInUse;
            document->cutOrder = settings;
            document->cutOrder.materialPresetsInUse = inUse;
        }
        EndModal(IDOK);
        return true;
    case IDCANCEL:
        KillTimer(window, kCutOrderTimerId);
        EndModal(IDCANCEL);
        return true;
    case res::IDC_CUT_ORDER_TYPE:
        if (code == CBN_SELCHANGE) Resort();
        return true;
    case res::IDC_CUT_ORDER_KEEP_COMPOUND:
    case res::IDC_CUT_ORDER_INNER_FIRST:
    case res::IDC_CUT_ORDER_MINIMIZE_ROLLER:
        if (code == BN_CLICKED) Resort();
        return true;
    case res::IDC_CUT_ORDER_JOB:
        if (code == CBN_SELCHANGE) OnJobChosen();
        return true;
    case res::IDC_CUT_ORDER_SPEED:
        // Only the choice is stored. The interval is passed on when OnPlayPause next starts from
        // the stopped state, so a timer already running keeps its pace.
        if (code == CBN_SELCHANGE) speed = std::clamp(speedBox.GetCurSel(), 0, 2);
        return true;
    case res::IDC_CUT_ORDER_PLAY:
        if (code == BN_CLICKED) OnPlayPause();
        return true;
    case res::IDC_CUT_ORDER_STOP:
        if (code == BN_CLICKED) OnStop();
        return true;
    case res::IDC_CUT_ORDER_SHOW_MOVES:
        if (code == BN_CLICKED) OnShowMoves();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoCutPathSorterDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (header == nullptr || controlId != res::IDC_CUT_ORDER_PATHS || header->code != NM_CLICK)
        return CQZ_Dialog::OnNotify(controlId, header);
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click beside the items reports item -1; the selected row is used then, and OnRowClicked
    // ignores the result if there is none.
    OnRowClicked(click->iItem >= 0 ? click->iItem : pathList.GetSelectedIndex());
    return true;
}

bool CQZ_MivoCutPathSorterDialog::OnHScroll(WPARAM wParam, HWND control) {
    if (control == nullptr || control != slider.window)
        return CQZ_Dialog::OnHScroll(wParam, control);
    OnSliderMoved();
    return true;
}

// Commits the threshold box. Unreadable text counts as handled but changes nothing; otherwise the
// value is limited, written back in the shown unit and sorted by if it differs from the stored
// one.
bool CQZ_MivoCutPathSorterDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (reinterpret_cast<HWND>(control) != thresholdBox.window || thresholdBox.window == nullptr)
        return false;
    double typed = 0.0;
    if (!thresholdBox.GetDouble(typed) || !std::isfinite(typed)) return true;
    const double value = std::max(typed / unitFactor, kMinimumRollerThreshold);
    // The box is rewritten before Resort because Resort reads the threshold from it again.
    // Otherwise it would start from the text as typed.
    thresholdBox.SetDouble(value * unitFactor, 0, 3, true);
    if (value != settings.rollerThreshold) {
        settings.rollerThreshold = value;
        Resort();
    }
    return true;
}

bool CQZ_MivoCutPathSorterDialog::OnSize(int width, int height) {
    // Growth is measured from the client size at creation and never goes below zero. If that width
    // was 600, then 720 gives 120 and 500 gives 0, so a smaller window keeps the original layout.
    const int grownWidth = std::max(0, width - (createdClient.right - createdClient.left));
    const int grownHeight = std::max(0, height - (createdClient.bottom - createdClient.top));
    // The check covers a size message that arrives before OnInitDialog has added the entries.
    if (!layout.entries.empty()) ApplyControlLayout(layout, grownWidth, grownHeight);
    if (preview.window != nullptr) preview.SetObjects(preview.objects, 0);
    return true;
}

bool CQZ_MivoCutPathSorterDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == WM_TIMER && message.wParam == kCutOrderTimerId) {
        OnTimerTick();
        return true;
    }
    // Return in the threshold box: the value counts, then OK.
    if (message.message == WM_CONTROL_NOTIFY && message.wParam == 0 &&
        thresholdBox.window != nullptr &&
        reinterpret_cast<HWND>(message.lParam) == thresholdBox.window) {
        // The value is committed first, as the OK command sent next runs at once and copies the
        // settings into the document.
        OnControlNotify(0, message.lParam);
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(okButton.window));
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}
