#pragma once
// The state object of a standard control (internal): kept behind a pointer in
// the window's extra bytes, made at WM_NCCREATE and deleted at WM_NCDESTROY,
// so a control's procedure reaches its own data from the handle alone.
#include "platform/winsys/window.h"

namespace platform::winsys {

// Extra bytes every control class of this kind registers.
inline constexpr int kControlStateBytes = sizeof(void*);

template <typename State>
State* ControlState(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, 0));
}

template <typename State>
State* MakeControlState(HWND window) {
    auto* state = new State();
    SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state));
    return state;
}

template <typename State>
void DeleteControlState(HWND window) {
    delete ControlState<State>(window);
    SetWindowLongPtrW(window, 0, 0);
}

}  // namespace platform::winsys
