#pragma once
// A control that takes the scroll messages its dialog receives for it
// (WM_HSCROLL and WM_VSCROLL name the control's window in lParam). The
// scroll-bar controls implement it; the dialog procedure hands them on.
#include "platform/winsys/winsys.h"

class CQZ_ScrollMessageTarget {
public:
    virtual ~CQZ_ScrollMessageTarget() = default;
    virtual void OnScrollMessage(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam) = 0;
};
