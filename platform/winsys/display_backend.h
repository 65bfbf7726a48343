#pragma once
// What the window system tells the display back end (internal to the layer
// and its back ends). Top-level windows on the desktop are the only ones the
// display sees; the layer paints them into their backing stores and calls
// Present with the part that changed. Calls are made without the window lock.
#include <memory>
#include <vector>

#include "platform/winsys/clipboard.h"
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
