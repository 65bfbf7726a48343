#pragma once
// CQZ_MivoExportPltOptionsDialog: "Export Options" of a plot file: origin,
// plotter units, curve resolution, pen width and velocity, edited in place
// in the plot exporter's options. Units, width and velocity of 0 or less
// are refused, so no plot of 0 units per inch is written.
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

struct EXPORTER_OPTIONS;

class CQZ_MivoExportPltOptionsDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoExportPltOptionsDialog(EXPORTER_OPTIONS* options);

    bool OnInitDialog() override;
    bool CreateControls() override;
    void UpdateControls() override;
    // Reads every box back; false (after telling the user) for a value of
    // 0 or less, the options untouched.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    EXPORTER_OPTIONS* options;
    CQZ_ControlDropList originList;
    CQZ_ControlEditBox unitsBox;
    CQZ_ControlDropList curveList;
    CQZ_ControlEditBox penWidthBox;
    CQZ_ControlEditBox velocityBox;
};
