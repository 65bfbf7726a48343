#pragma once
// CQZ_MivoHpglSetOriginDialog (template 886 "Set Origin"): the user moves
// the cutter's head with the arrow keys or the jog pad to where the cut
// should start; OK makes that place the origin, Cancel sends the head home.
#include <cstdint>

#include "cutui/origin/hpgl_controller_dialog.h"

// Template 886.
inline constexpr std::uint32_t kSetOriginTemplate = 886;

class CQZ_MivoHpglSetOriginDialog : public CQZ_MivoHpglControllerDialogBase {
public:
    CQZ_MivoHpglSetOriginDialog(const HPGL_CONTROLLER_CONTEXT& context, CQZ_MivoDevice* device);

    // Modal over `owner`; answers 1 (OK) or 2 (Cancel).
    platform::INT_PTR Run(platform::HWND owner);

    bool CreateControls() override;
    bool InitControls() override;
    bool SetupDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Shows the head's place in the document's unit; bit 0 of the flags
    // (the pad's centre) acts as OK.
    void OnHeadPositionChanged(std::int32_t x, std::int32_t y, std::int32_t flags) override;
    void OnOK() override;
    void OnCancel() override;

    // Resets the head (when commands began), waits a second for the cutter,
    // closes the device, ends the dialog and tells the cut UI.
    virtual void CloseDialog(std::int32_t result);
    virtual void ShowIntro();
};
