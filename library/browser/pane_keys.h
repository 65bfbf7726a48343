#pragma once
// Enter and Escape in a pane of a library window: the keyboard hands them to
// the pane that holds the focus, while they are the window's (its OK and
// Cancel).
#include "platform/winsys/window.h"
#include "platform/winsys/winsys.h"

// True when the command was Enter or Escape and the window took it.
inline bool ForwardCloseKeysToWindow(platform::HWND pane, std::uint32_t commandId) {
    const std::uint32_t id = commandId & 0xFFFF;
    if ((id != platform::IDOK && id != platform::IDCANCEL) || pane == nullptr) return false;
    platform::HWND top = platform::GetAncestor(pane, platform::GA_ROOT);
    if (top == nullptr || top == pane) return false;
    platform::SendMessageW(top, platform::WM_COMMAND, id, 0);
    return true;
}
