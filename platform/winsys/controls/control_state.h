#pragma once
// The per-window state of a standard control: an object made at WM_NCCREATE,
// kept in the first extra bytes of the window and freed at WM_NCDESTROY (or
// when the window's thread ends), so that GWLP_USERDATA stays free for the
// program. Every standard control registers its class with
// RegisterControlClass<State>.
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

namespace platform::winsys {

template <class State>
State* ControlStateOf(HWND window) {
    return reinterpret_cast<State*>(GetWindowLongPtrW(window, 0));
}

// The procedure of a control class whose State has a constructor taking the
// window and the creation record, `void Paint(HDC)` and `LRESULT Handle(UINT,
// WPARAM, LPARAM)`. The constructor runs at WM_NCCREATE, before the state is
// reachable from the window; WM_NCCREATE itself then goes to Handle. The
// destructor frees what the state owns: it runs at WM_NCDESTROY, also when
// an ending thread takes its windows away without other messages. WM_PAINT
// paints into the context it carries (or between BeginPaint and EndPaint);
// the background is left to Paint. Messages before WM_NCCREATE and after
// WM_NCDESTROY go to the default procedure.
template <class State>
LRESULT ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    State* state = ControlStateOf<State>(window);
    if (message == WM_NCCREATE && state == nullptr) {
        state = new State(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(state));
    }
    if (state == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(window, &paint);
        state->Paint(dc);
        if (wParam == 0) EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, 0, 0);
        delete state;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return state->Handle(message, wParam, lParam);
}

// Registers a system class of the window system with room for the state.
template <class State>
void RegisterControlClass(const char16_t* name, UINT style, HCURSOR cursor) {
    WNDCLASSEXW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = &ControlProc<State>;
    windowClass.cbWndExtra = sizeof(void*);
    windowClass.hCursor = cursor;
    windowClass.lpszClassName = name;
    RegisterSystemClassW(&windowClass);
}

// WM_COMMAND with a notification code to the parent of a control.
void NotifyParentCommand(HWND control, WORD code);
// WM_NOTIFY to the parent; answers what the parent answers.
LRESULT NotifyParentNotify(HWND control, NMHDR& header, UINT code);

}  // namespace platform::winsys
