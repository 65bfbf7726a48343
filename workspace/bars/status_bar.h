#pragma once
// CQZ_MivoStatusBarUI: the bar along the bottom of the main window: the zoom
// field with its list of preset zooms, and the status texts (the first shows
// the mouse position on the mat).
#include <cstdarg>
#include <cstdint>

#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/controls/stepper.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceDialog;

// The zooms the bar computes from typed values and steps stay in this range.
constexpr double kStatusZoomMinimum = 0.1;
constexpr double kStatusZoomMaximum = 100.0;
// The zoom of a preset of the list (1 "500%" ... 9 "25%"); 1.0 for no
// selection or another index. Index 0 (fit to window) has no fixed zoom.
double StatusZoomPreset(int index);
// The zoom field's text for a zoom: the percentage truncated ("75%" for 0.755).
CQZ_String FormatZoomPercent(double zoom);
constexpr int kStatusTextLimit = 32767;

class CQZ_MivoStatusBarUI : public CQZ_Dialog {
public:
    explicit CQZ_MivoStatusBarUI(CQZ_MivoWorkspaceDialog* owner);
    ~CQZ_MivoStatusBarUI() override;

    virtual bool Create();
    void SetZoomText(double zoom);
    // Formats printf-style (UTF-8) into status text 0, 1 or 2; others do
    // nothing. Texts longer than kStatusTextLimit characters are cut there.
    void SetStatusText(int which, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void SetStatusTextV(int which, const char* format, va_list args)
        __attribute__((format(printf, 3, 0)));
    // The selected preset: fit to window or a zoom about the mat's centre.
    void ApplyZoomPreset();

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    platform::HBRUSH OnCtlColorStatic(platform::HDC dc, platform::HWND control) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnValueStep(std::uint32_t controlId, double value) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    platform::HBRUSH barBrush = nullptr;
    CQZ_ControlStaticText statusTexts[3];
    CQZ_ControlStepper stepper;
    CQZ_ControlDropList zoomList;
    CQZ_ControlEditBox zoomField;
    CQZ_String textBuffers[3];
    CQZ_MivoWorkspaceDialog* workspace = nullptr;

private:
    // The document's zoom (1.0 without a document).
    double CurrentZoom();
    // Sets the zoom about the centre of the visible part of the mat.
    void SetZoomAboutCentre(double zoom);
};
