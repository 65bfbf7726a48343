#pragma once
// The window procedure of the toolkit's image control classes, and the
// release of an icon handle a control keeps. The image control itself is the
// toolkit's; what the procedure needs of it is its painting, through this
// interface, whose pointer the control keeps in GWLP_USERDATA.
#include "platform/winsys/winsys.h"

class CQZ_ImageControlPainter {
public:
    virtual ~CQZ_ImageControlPainter() = default;
    // Paints the control's image into its window.
    virtual void Paint() = 0;
};

// WM_PAINT paints through the control (answer 1); WM_ERASEBKGND answers 1
// without erasing; everything else, and everything without a control, goes
// to the default procedure.
platform::LRESULT ImageControlWindowProc(platform::HWND window, platform::UINT message,
                                         platform::WPARAM wParam, platform::LPARAM lParam);

// Clears the handle when it is set and the icon could be destroyed.
void DestroyIconHandle(platform::HICON& icon);
