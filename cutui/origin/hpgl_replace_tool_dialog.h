#pragma once
// CQZ_MivoHpglReplaceToolDialog (template 911 "Replace Tool"): a two-step
// wizard for changing the tool in the current holder. Step 0 moves the
// holder to where the tool can be taken out ("Next"); step 1 asks for the
// new tool and finishes the change ("OK"). Only a device with tool change
// offers it.
#include <cstdint>

#include "cutui/origin/hpgl_controller_dialog.h"
#include "ui/controls/button.h"

inline constexpr std::uint32_t kReplaceToolTemplate = 911;

class CQZ_MivoHpglReplaceToolDialog : public CQZ_MivoHpglControllerDialogBase {
public:
    CQZ_MivoHpglReplaceToolDialog(const HPGL_CONTROLLER_CONTEXT& context, CQZ_MivoDevice* device);

    // Whether the wizard can run for the device at all.
    static bool IsOffered(const CQZ_MivoDevice* device);
    platform::INT_PTR Run(platform::HWND owner);

    bool CreateControls() override;
    bool InitControls() override;
    bool SetupDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Every position report of the pad advances the wizard, as OK does.
    void OnHeadPositionChanged(std::int32_t x, std::int32_t y, std::int32_t flags) override;
    void OnOK() override;
    void OnCancel() override;

    virtual void EnterIntroStep();
    virtual void EnterAddToolStep();
    virtual void GoToStep(std::int32_t step);
    virtual void StepBy(std::int32_t delta);
    virtual void CloseDialog(std::int32_t result);
    virtual void ShowIntro();

    std::int32_t GetStep() const { return step; }

private:
    void SetOkText(std::uint32_t stringId);

    std::int32_t step = 0;
    std::int32_t toolHolder = 0;
    CQZ_ControlButton okButton;
};
