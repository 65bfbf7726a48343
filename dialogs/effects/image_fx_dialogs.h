#pragma once
// The four image-effect dialogs: Black & White, Brightness/Contrast,
// Grayscale and Halftone. A refused value never shows a message.
#include "dialogs/effects/image_fx_dialog.h"

class CQZ_MivoImageFxBlackWhiteSettings;
class CQZ_MivoImageFxBrightnessSettings;
class CQZ_MivoImageFxGrayscaleSettings;
class CQZ_MivoImageFxHalftoneSettings;

// A threshold of 0 .. 255, and the dither lists where the template has them.
class CQZ_MivoImageFxDialog_BlackWhite : public CQZ_MivoImageFxDialog,
                                         public CQZ_MivoImageFxDialog_DitherBase {
public:
    CQZ_MivoImageFxDialog_BlackWhite(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    using CQZ_MivoImageFxDialog_DitherBase::OnCommand;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    std::vector<IMAGE_FX_NUMBER> Numbers() override;
    CQZ_MivoImageFxBlackWhiteSettings& BlackWhiteSettings();

    CQZ_ControlEditBox thresholdBox;
};

// Brightness and contrast of -100 .. 100; a refused value puts the setting
// back into its box.
class CQZ_MivoImageFxDialog_Brightness : public CQZ_MivoImageFxDialog {
public:
    CQZ_MivoImageFxDialog_Brightness(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    std::vector<IMAGE_FX_NUMBER> Numbers() override;
    CQZ_MivoImageFxBrightnessSettings& BrightnessSettings();

    CQZ_ControlEditBox brightnessBox;
    CQZ_ControlEditBox contrastBox;
};

// The grey method, 2 .. 255 shades and the dither lists.
class CQZ_MivoImageFxDialog_Grayscale : public CQZ_MivoImageFxDialog,
                                        public CQZ_MivoImageFxDialog_DitherBase {
public:
    CQZ_MivoImageFxDialog_Grayscale(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    using CQZ_MivoImageFxDialog_DitherBase::OnCommand;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    std::vector<IMAGE_FX_NUMBER> Numbers() override;
    CQZ_MivoImageFxGrayscaleSettings& GrayscaleSettings();

    CQZ_ControlDropList methodList;
    CQZ_ControlEditBox shadesBox;
};

// The halftone mode; the diffusion kernel for error diffusion, the matrix
// and pattern for dithering.
class CQZ_MivoImageFxDialog_Halftone : public CQZ_MivoImageFxDialog {
public:
    CQZ_MivoImageFxDialog_Halftone(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    CQZ_MivoImageFxHalftoneSettings& HalftoneSettings();

    CQZ_ControlDropList modeList;
    CQZ_ControlDropList diffusionList;
    CQZ_ControlDropList matrixList;
    CQZ_ControlDropList patternList;

private:
    void ShowModeControls();
    // Stores the list's row (through `toSetting`) when it differs.
    void TakeRow(CQZ_ControlDropList& list, int& setting, bool matrix);
};
