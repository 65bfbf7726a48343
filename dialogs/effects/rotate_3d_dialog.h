#pragma once
// CQZ_MivoFxDialog_3dRotate: Effects > "3D Rotate": turns about X, Y and Z
// (each brought into [-360, 360]) and a perspective of 0 to 100, each an
// edit box paired with a slider; moving a slider writes its position into
// the box and the setting.
#include "dialogs/effects/fx_dialog.h"
#include "ui/controls/slider.h"

class CQZ_MivoFx3dRotateSettings;

class CQZ_MivoFxDialog_3dRotate : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_3dRotate(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // A slider of the dialog moved: its position goes to its box and setting.
    bool OnSliderMoved(std::uint32_t sliderId);

    CQZ_ControlEditBox xBox, yBox, zBox, perspectiveBox;
    CQZ_ControlSlider xSlider, ySlider, zSlider, perspectiveSlider;

private:
    CQZ_MivoFx3dRotateSettings& Settings();
    void MoveSlider(std::uint32_t sliderId, double value);
};
