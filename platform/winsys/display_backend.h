#pragma once
// What the window system tells the display back end (internal to the layer
// and its back ends). Top-level windows on the desktop are the only ones the
// display sees; the layer paints them into their backing stores and calls
// Present with the part that changed. Calls are made without the window lock.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/winsys/clipboard.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/win_types.h"

namespace platform::winsys {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual void TopLevelCreated(HWND /*window*/) {}
    virtual void TopLevelDestroyed(HWND /*window*/) {}
    // Shown or hidden, moved or resized (screen coordinates of the window).
    virtual void TopLevelChanged(HWND /*window*/, const RECT& /*rect*/, bool /*visible*/) {}
    // Part of the backing store (store coordinates) was painted.
    virtual void Present(HWND /*window*/, const RECT& /*dirty*/) {}
    virtual void CursorChanged(HCURSOR /*cursor*/) {}
    // A modal loop of `window` has started and is waiting for input.
    virtual void ModalLoopIdle(HWND /*window*/) {}
    virtual void Beep(UINT /*kind*/) {}
    // Shows a file or folder dialog and waits for the user; nothing when
    // cancelled. Called on the owner's thread.
    virtual std::optional<FILE_CHOOSER_RESULT> RunFileChooser(
        const FILE_CHOOSER_REQUEST& /*request*/) {
        return std::nullopt;
    }

    // A display with its own event loop (GLib's) runs it on one thread; that
    // thread waits there instead of on its queue, so display events, timers
    // and posts from other threads all end one wait.
    virtual bool RunsEventsOnThisThread() { return false; }
    // Dispatches the display events already waiting, without blocking.
    virtual void DispatchPendingEvents() {}
    // Waits for display events (or Wake) until `until` when given, and
    // dispatches them. Called without the window lock.
    virtual void WaitForEvents(std::optional<std::chrono::steady_clock::time_point> /*until*/) {}
    // Something arrived for a queue; called with the window lock held, so it
    // must neither block nor call back into the layer.
    virtual void Wake() {}

    // The program changed the clipboard: the back end offers these contents
    // on the desktop (text, CF_DIB as a picture, private formats by name).
    // Changes made by other programs come back through DesktopClipboardChanged.
    virtual void ClipboardPublished(const std::vector<ClipboardItem>& /*items*/) {}
};

// The back end in use: the headless one unless another was installed.
DisplayBackend& Backend();
// Installs a back end (null restores the headless one); the caller keeps it.
void SetBackend(DisplayBackend* backend);

}  // namespace platform::winsys
