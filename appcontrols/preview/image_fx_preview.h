#pragma once
// CQZ_MivoControlImageFxPreview: the preview of the image-effect dialogs.
// It draws the effect's current results (each entry's preview object) on
// white, placed as on the page, scaled by its zoom with 10-pixel margins
// and offset by two scroll positions; it sets the ranges of the dialog's
// two scroll bars. A click on it fires `pointPicked` with the point under
// the pointer in inches on the page. Everything is drawn into one surface
// of the client size, and the window gets a 1:1 copy of it.
#include "foundation/system/point_event.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_ControlScrollBar;
class CQZ_MivoImageFx;

inline constexpr char16_t kImageFxPreviewClass[] = u"WNDCLASS_CONTROLMIVOIMAGEFXPREVIEW";

// Kinds of Zoom.
enum : int { IMAGE_FX_ZOOM_FIT = 2, IMAGE_FX_ZOOM_IN = 3, IMAGE_FX_ZOOM_OUT = 4 };

class CQZ_MivoControlImageFxPreview : public CQZ_Control {
public:
    CQZ_MivoControlImageFxPreview();
    ~CQZ_MivoControlImageFxPreview() override;

    bool OnAttached() override;
    // The effect whose results are drawn (not owned; null draws nothing).
    void SetEffect(CQZ_MivoImageFx* shown) { effect = shown; }
    // The dialog's bars whose ranges follow the zoomed pictures.
    void SetScrollBars(CQZ_ControlScrollBar* verticalBar, CQZ_ControlScrollBar* horizontalBar);

    // The zoom at which the source bounds and margins fit the window;
    // scroll positions back to 0.
    void ZoomToFit();
    // IMAGE_FX_ZOOM_IN adds the step, IMAGE_FX_ZOOM_OUT subtracts it (never
    // below 0.1), both scaling the scroll positions alike; any other kind
    // fits, less 0.02. Then the scroll ranges follow, and the preview is
    // drawn and shown.
    void Zoom(int kind, double step);
    void ScrollTo(int x, int y);
    // Remakes the surface at the client size (after the dialog resized).
    void Resize();
    void Render();
    void Present();
    // Fires pointPicked for a click at client pixel (x, y).
    void OnClick(int x, int y);

    // The pictures' size in pixels at zoom 1 (96 per inch).
    double ContentWidth() const;
    double ContentHeight() const;

    CQZ_MivoImageFx* effect = nullptr;
    CQZ_ControlScrollBar* vertical = nullptr;
    CQZ_ControlScrollBar* horizontal = nullptr;
    DRAW_SURFACE surface{};
    double zoom = 1.0;
    int scrollX = 0;
    int scrollY = 0;
    // The client size of a preview without a window (tests).
    int clientWidth = 1;
    int clientHeight = 1;
    CQZ_PointEvent pointPicked;

private:
    void UpdateScrollRanges();
    double FitRatio() const;
};
