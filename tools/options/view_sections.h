#pragma once
// The zoom section (zoom buttons, slider and percent box over the document's
// zoom) and the ruler section (the ruler tool's read-out).
#include <cstdint>

#include "tools/options/footer_section.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/static_text.h"

class CQZ_MivoFooterSectionUI_ToolZoom : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override { UpdateZoom(); }
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnEditValueChanged(CQZ_ControlEditBox* box) override;
    // Zooms to p percent about the centre of the visible mat.
    virtual void ZoomTo(int percent);
    // The read-out follows the document's zoom.
    virtual void UpdateZoom();

    CQZ_ControlButton zoomIn, zoomOut, zoomSelection, zoomFit;
    CQZ_ControlSlider slider;
    CQZ_ControlEditBox box;

private:
    void ShowPercent(int percent);
};

class CQZ_MivoFooterSectionUI_ToolRuler : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    void UpdateControls() override;
    // The measured line from (x1, y1) to (x2, y2), inches.
    void ShowMeasurement(double x1, double y1, double x2, double y2);

    CQZ_ControlStaticText readouts[4];  // X/Y, W x H, distance, angle
};
