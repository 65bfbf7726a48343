/*
 * Feeds the colour tab's controls from two places: the job list, which owns the colour groups and
 * their check marks, and the run's cut choices. UpdateControls loads both into the controls, and
 * the command handlers write changes back as they happen. ApplyControls then refuses to go on
 * unless at least one colour is checked. The list, scroll view and scroll bar are tied together in
 * OnInitDialog, and both the bar and the wheel move the bar first and then copy its position to
 * the view.
 */
#include "cutui/settings/cut_colors_pane.h"

#include "cutter/jobs/cut_job_list.h"
#include "cutui/settings/cut_dialog_choices.h"
#include "cutui/settings/cut_settings_dialog.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

// The wheel message carries the cursor in screen coordinates, the same space GetWindowRect answers
// in, so no conversion is needed. The pane and the list are tested separately, and a null window
// counts as not under the cursor.
bool StepPaneScrollForWheel(const DIALOG_MESSAGE& message, HWND pane, HWND list,
                            CQZ_ControlScrollBar& bar, CQZ_ControlScrollView& view) {
    if (message.message != WM_MOUSEWHEEL || bar.window == nullptr) return false;
    // The halves are signed: on a monitor left of the primary one, x = -200 arrives as 65336 and
    // only the cast to short restores it.
    POINT cursor{static_cast<short>(LOWORD(message.lParam)),
                 static_cast<short>(HIWORD(message.lParam))};
    const auto over = [&](HWND target) {
        RECT rect{};
        return target != nullptr && ::GetWindowRect(target, &rect) && PtInRect(&rect, cursor);
    };
    if (!over(pane) && !over(list)) return false;
    const int delta = static_cast<short>(HIWORD(message.wParam));
    if (delta == 0) return false;
    // Only the sign of the delta counts, so 120 and 240 both move one step up.
    bar.ScrollBy(delta > 0 ? -1 : 1);
    view.SetScrollPosition(0, bar.GetPosition());
    return true;
}

CQZ_MivoCutSettings2Pane_CutByColor::CQZ_MivoCutSettings2Pane_CutByColor(
    CQZ_MivoCutSettings2Dialog* forDialog)
    : colorList(forDialog), dialog(forDialog) {}

bool CQZ_MivoCutSettings2Pane_CutByColor::OnInitDialog() {
    groupingBox.AttachToDlgItem(res::IDC_CUT_COLORS_GROUPING, window, dialogNumber);
    groupingBox.ResetContent();
    groupingBox.AddStringById(res::IDS_CUT_COLORS_SEPARATE_JOBS);
    groupingBox.AddStringById(res::IDS_CUT_COLORS_SINGLE_JOB);
    groupingBox.SetCurSel(1);
    sourceBox.AttachToDlgItem(res::IDC_CUT_COLORS_SOURCE, window, dialogNumber);
    sourceBox.ResetContent();
    sourceBox.AddStringById(res::IDS_CUT_FILL_COLOR);
    sourceBox.AddStringById(res::IDS_CUT_STROKE_COLOR);
    sourceBox.SetCurSel(0);
    colorList.SetHost(&listScroll);
    colorList.AttachToDlgItem(res::IDC_CUT_COLORS_LIST, window, dialogNumber);
    checkAllBox.AttachToDlgItem(res::IDC_CUT_COLORS_ALL, window, dialogNumber);
    scrollBar.AttachToDlgItem(res::IDC_CUT_COLORS_VSCROLL, window, dialogNumber);
    listScroll.verticalBar = &scrollBar;
    listScroll.SetContent(&colorList);
    scrollBar.SetMaximum(0);
    return true;
}

void CQZ_MivoCutSettings2Pane_CutByColor::UpdateControls() {
    CQZ_MivoCutJobList* jobs = dialog->GetJobList();
    if (jobs == nullptr) return;
    sourceBox.SetCurSel(jobs->colorGroups.groupingFlag != 0 ? 1 : 0);
    // The box lists separate jobs first, so its index is the reverse of the stored value: 0 (one
    // job) selects entry 1, and 1 (a job per colour) selects entry 0.
    const std::int32_t grouping = CutDialogChoices().colourGrouping;
    if (grouping == 0)
        groupingBox.SetCurSel(1);
    else if (grouping == 1)
        groupingBox.SetCurSel(0);
    colorList.SetGroups(&jobs->colorGroups);
}

bool CQZ_MivoCutSettings2Pane_CutByColor::ApplyControls() {
    CQZ_MivoCutJobList* jobs = dialog->GetJobList();
    int checked = 0;
    if (jobs != nullptr) {
        for (const auto& group : jobs->colorGroups.groups)
            if (group && group->enabled != 0) ++checked;
    }
    // A missing job list leaves the count at 0 and is refused like a design with every colour
    // unchecked.
    if (checked == 0) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                          nullptr),
                           res::IDS_ERROR, res::IDS_CUT_NO_SHAPES);
        return false;
    }
    const int chosen = groupingBox.GetCurSel();
    if (chosen == 1)
        CutDialogChoices().colourGrouping = 0;
    else if (chosen == 0)
        CutDialogChoices().colourGrouping = 1;
    return true;
}

// The choice is stored even without a job list. The rows are reloaded and the dialog told only
// when SetGroupingFlag answers true.
void CQZ_MivoCutSettings2Pane_CutByColor::OnSourceChosen() {
    const int chosen = sourceBox.GetCurSel();
    if (chosen < 0) return;
    CutDialogChoices().colourByStroke = chosen == 1 ? 1 : 0;
    CQZ_MivoCutJobList* jobs = dialog->GetJobList();
    if (jobs == nullptr) return;
    if (jobs->colorGroups.SetGroupingFlag(chosen == 1 ? 1 : 0)) {
        colorList.SetGroups(&jobs->colorGroups);
        dialog->OnCutSettingsChanged(1);
    }
}

void CQZ_MivoCutSettings2Pane_CutByColor::OnCheckAll() {
    const bool on = IsDlgButtonChecked(window, res::IDC_CUT_COLORS_ALL) == BST_CHECKED;
    // The rows point at the job list's own groups, so ApplyControls counts what is set here.
    for (CUT_COLOR_GROUP* group : colorList.rows)
        if (group != nullptr) group->enabled = on ? 1 : 0;
    colorList.RebuildRows();
    colorList.ComposeRows();
    dialog->OnCutSettingsChanged(1);
}

bool CQZ_MivoCutSettings2Pane_CutByColor::OnCommand(std::uint32_t commandId,
                                                    DIALOG_MESSAGE& message) {
    switch (commandId) {
    case res::IDC_CUT_COLORS_GROUPING:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) {
            const int chosen = groupingBox.GetCurSel();
            if (chosen == 0) CutDialogChoices().colourGrouping = 1;
            if (chosen == 1) CutDialogChoices().colourGrouping = 0;
        }
        return true;
    case res::IDC_CUT_COLORS_SOURCE:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnSourceChosen();
        return true;
    case res::IDC_CUT_COLORS_ALL: OnCheckAll(); return true;
    default: return false;
    }
}

// A scroll the bar does not take is answered with false and leaves the view where it is.
bool CQZ_MivoCutSettings2Pane_CutByColor::OnVScroll(WPARAM wParam, HWND control) {
    if (!scrollBar.HandleScroll(LOWORD(wParam), control)) return false;
    listScroll.SetScrollPosition(0, scrollBar.GetPosition());
    return true;
}

bool CQZ_MivoCutSettings2Pane_CutByColor::PreTranslateMessage(DIALOG_MESSAGE& message) {
    StepPaneScrollForWheel(message, window, colorList.window, scrollBar, listScroll);
    // The answer is false even after a scroll, so the message still goes on to its normal
    // handling.
    return false;
}
