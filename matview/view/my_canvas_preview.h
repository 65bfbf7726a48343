#pragma once
// CQZ_MivoControlMyCanvasPreview: the preview control of the mat template
// picker, which shows the current document's mat with the chosen template.
// Its window class "WNDCLASS_CONTROLMIVOMYCANVASPREVIEW" and window
// procedure live here; the library browser derives the control and gives it
// its layout, its picture and its mouse handling.
#include <cstdint>

#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

inline constexpr const char16_t* kMyCanvasPreviewClassName =
    u"WNDCLASS_CONTROLMIVOMYCANVASPREVIEW";

class CQZ_MivoControlMyCanvasPreview : public CQZ_Control {
public:
    CQZ_MivoControlMyCanvasPreview();
    ~CQZ_MivoControlMyCanvasPreview() override;

    // Lays the picture out for a new client size (pixels).
    virtual void Relayout(std::int32_t width, std::int32_t height) = 0;
    // Renders the picture into `surface`, which has the client size.
    virtual void RenderPicture(DRAW_SURFACE* surface, std::uint32_t flags) = 0;

    // One paint: the picture again (laid out first when the client size
    // changed), copied to the window at (0, 0) with the client size.
    void PaintTo(platform::HDC dc);
    // A left press at the client point: the press point is kept and the
    // control captures the mouse.
    void OnPress(std::int32_t x, std::int32_t y);

    DRAW_SURFACE surface;
    std::int32_t pressX = 0, pressY = 0;
    std::int32_t laidOutWidth = -1, laidOutHeight = -1;  // the client size last laid out
};

// Registers the window class once per process (no background brush, the
// arrow cursor); a failure is tried again by the next call.
bool RegisterMyCanvasPreviewClass();
platform::LRESULT MyCanvasPreviewWindowProc(platform::HWND window, platform::UINT message,
                                            platform::WPARAM wParam, platform::LPARAM lParam);
