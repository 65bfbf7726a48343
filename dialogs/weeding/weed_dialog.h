#pragma once
// CQZ_MivoWeedDialog: Effects > "Weeding". Builds a weeding box round the
// selected objects at a border offset, with weed lines the user places in
// the preview; the caller turns the box into one shape after OK. The offset
// is remembered in the preferences ("weed_bo") for the next run.
#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs/weeding/weed_preview.h"
#include "ui/browser/web_browser_control.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoObjectWeedBox;
class CQZ_MivoWorkspaceUI;

// The offset box's range and spin step (shown unit), by document unit.
struct WEED_OFFSET_RANGE {
    double maximum;
    double step;
};
WEED_OFFSET_RANGE WeedOffsetRange(std::int32_t documentUnit);

class CQZ_MivoWeedDialog : public CQZ_Dialog {
public:
    // The objects (null: none) stay the caller's.
    CQZ_MivoWeedDialog(CQZ_MivoWorkspaceUI* workspace, std::vector<CQZ_MivoObject*>* objects);
    ~CQZ_MivoWeedDialog() override;

    void UpdateControls() override;
    // The Border check box into the weed box; true.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnClose() override;
    virtual void SetUnits(std::int32_t documentUnit);

    void SetWeedMode(int mode);
    // The weeding box made on OK, as one shape (the caller's); null when it
    // has nothing to cut.
    std::unique_ptr<CQZ_MivoObject> MakeWeedShape();

    CQZ_ControlEditBoxMeasure borderBox;
    CQZ_MivoControlWeedPreview preview;
    CQZ_ControlButton okButton, cancelButton, resetButton;
    CQZ_ControlCheckBox borderCheck;
    CQZ_ControlButtonSticky toolButtons[8];
    std::unique_ptr<CQZ_WebBrowserControl> hintBrowser;
    CQZ_ControlButton spareButton;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    int weedMode = WEED_MODE_HORIZONTAL_BETWEEN;  // WEED_MODE
    double borderOffset = 0.2;  // inches
    std::unique_ptr<CQZ_MivoObjectWeedBox> weedBox;
    double unitFactor = 1.0;
    std::int32_t documentUnit = 0;

private:
    void ShowOffset();
    void Finish(platform::INT_PTR result);
};
