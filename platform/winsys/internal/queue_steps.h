#pragma once
// Internal to the window system's core. Steps of taking a message off a queue
// that live with their subjects: input routing, painting, timers and hooks.
#include <functional>
#include <optional>

#include "platform/winsys/internal/thread_queue.h"

namespace platform::winsys {

// Input routing (input_routing.cpp). Lock held on entry and exit; it may be
// released to send WM_NCHITTEST, WM_SETCURSOR and WM_MOUSEACTIVATE. Turns
// an input message as the display delivered it into the message the window
// gets; false when the message is dropped (a disabled window, or a click
// eaten by activation).
bool ResolveInputLocked(WindowGuard& guard, ThreadQueue& queue, MSG& message);

// Painting (painting.cpp). The first window of the thread, parents before
// children, with something to paint; null when none is (within `filter` and
// its descendants when given).
Window* FindWindowToPaintLocked(ThreadQueue& queue, Window* filter);

// Timers (timers.cpp). A WM_TIMER for the first due timer within the filter,
// rescheduled when `remove`.
std::optional<MSG> TakeDueTimerLocked(ThreadQueue& queue, Window* filter, bool remove);
// When the next timer is due, if any.
std::optional<Clock::time_point> NextTimerDueLocked(const ThreadQueue& queue);
// Whether a WM_TIMER still names a live timer with this procedure.
bool IsLiveTimerLocked(const ThreadQueue& queue, const MSG& message);

// Hooks (hooks.cpp). No lock.
void RunGetMessageHooks(MSG* message);
// Nonzero when a WH_CBT hook prevents the step.
LRESULT RunCbtHooks(int code, WPARAM wParam, LPARAM lParam);

}  // namespace platform::winsys
