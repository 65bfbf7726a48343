#pragma once
// What the gradient editing controls share: a window class of their own
// (arrow cursor, black background, answering the erase with 1 and asking
// for every key), a drawing surface of the client size that each renders
// into and copies to the window on WM_PAINT, and the routing of the window's
// mouse messages to the control. The controls derive from their control
// base and from CQZ_MivoGradientSurface.
#include <cstdint>

#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

// Registers the class once per process.
void RegisterGradientControlClass(const char16_t* className);

class CQZ_MivoGradientSurface {
public:
    CQZ_MivoGradientSurface();
    virtual ~CQZ_MivoGradientSurface();
    CQZ_MivoGradientSurface(const CQZ_MivoGradientSurface&) = delete;
    CQZ_MivoGradientSurface& operator=(const CQZ_MivoGradientSurface&) = delete;

    // A mouse message in client coordinates; true with `result` for the
    // window procedure to answer, false to leave it to the default one.
    virtual bool OnMouseMessage(platform::UINT message, int x, int y, platform::LRESULT& result);
    // Draws the control into the surface.
    virtual void Render() = 0;

    // Stores the control in its window and adds double-clicks to the class.
    static void AttachWindow(CQZ_Control* control);
    // Sets the surface up again when the window's client size changed (at
    // least 1 x 1); true when it did.
    bool FitSurface(platform::HWND window);
    // Copies the surface to the window at 1:1.
    void Present(platform::HWND window);

    DRAW_SURFACE surface;
    int width = 0;
    int height = 0;
};
