#pragma once
// The pop-up that carries a drag's picture after the captured cursor: the
// library's thumbnail grid and its folder trees drag with it. The picture
// stays its owner's and must live while the pop-up shows it.
#include "platform/winsys/winsys.h"
#include "ui/draw/draw_surface.h"

class CQZ_DragPictureWindow {
public:
    CQZ_DragPictureWindow() = default;
    CQZ_DragPictureWindow(const CQZ_DragPictureWindow&) = delete;
    CQZ_DragPictureWindow& operator=(const CQZ_DragPictureWindow&) = delete;
    ~CQZ_DragPictureWindow() { End(); }

    // Shows the picture with its top-left corner at the screen point: the
    // pop-up (owned by `owner`) is made on the first call and moved after.
    void Follow(platform::HWND owner, DRAW_SURFACE* picture, platform::POINT screenAt);
    // Takes the pop-up away (nothing when none shows).
    void End();
    // The pop-up; null outside a drag.
    platform::HWND Window() const { return window; }
    DRAW_SURFACE* Picture() const { return picture; }

private:
    platform::HWND window = nullptr;
    DRAW_SURFACE* picture = nullptr;
};
