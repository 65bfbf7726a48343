#pragma once
// Timers: WM_TIMER (or a call of the timer procedure) every `elapse`
// milliseconds, at least 10, while the owning thread gets its messages.
#include "platform/winsys/gdi/win_types.h"

namespace platform {

constexpr UINT USER_TIMER_MINIMUM = 10;

// With a window: the timer `id` of that window (a second call replaces it)
// and the answer is `id`. Without: a new thread timer; the answer is its id.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);

}  // namespace platform
