#pragma once
// CQZ_MivoCutSettings2Pane_CutByColor: the "Cut By Color" tab. A check box
// per colour of the design, whether colours are told apart by fill or by
// stroke, and whether each colour is a job of its own. Check marks and the
// colour source change the job list's colour groups at once; the grouping
// is kept in the run's cut choices.
#include "cutui/lists/cut_colors_list.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutSettings2Dialog;

class CQZ_MivoCutSettings2Pane_CutByColor : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutSettings2Pane_CutByColor(CQZ_MivoCutSettings2Dialog* dialog);

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    void OnSourceChosen();
    void OnCheckAll();

    CQZ_ControlDropList groupingBox;
    CQZ_ControlDropList sourceBox;
    CQZ_MivoControlCutColors colorList;
    CQZ_ControlScrollView listScroll;
    CQZ_ControlCheckBox checkAllBox;
    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoCutSettings2Dialog* dialog = nullptr;
};

// One step of a pane's scroll bar for a wheel message over `window` or the
// list; true when it moved. Shared by the panes with a list.
bool StepPaneScrollForWheel(const DIALOG_MESSAGE& message, platform::HWND pane,
                            platform::HWND list, CQZ_ControlScrollBar& bar,
                            CQZ_ControlScrollView& view);
