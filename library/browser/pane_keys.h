#pragma once
// Enter in a pane of a library window: the keyboard hands it to the pane
// that holds the focus, while it is the window's (its OK).
#include "platform/winsys/window.h"
#include "platform/winsys/winsys.h"

// True when the command was Enter and the window took it.
inline bool ForwardEnterToWindow(platform::HWND pane, std::uint32_t commandId) {
    if ((commandId & 0xFFFF) != platform::IDOK || pane == nullptr) return false;
    platform::HWND top = platform::GetAncestor(pane, platform::GA_ROOT);
    if (top == nullptr || top == pane) return false;
    platform::SendMessageW(top, platform::WM_COMMAND, platform::IDOK, 0);
    return true;
}
