// The density of top-level backing stores: a display with a scale factor
// shows each window pixel as scale x scale of its own, and the store is drawn
// at that density so text and lines stay sharp.
#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

namespace {

constexpr int kMaxStoreScale = 8;

}  // namespace

void SetTopLevelScale(HWND window, int scale) {
    scale = std::clamp(scale, 1, kMaxStoreScale);
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(window);
        if (w == nullptr || w->storeScale == scale) return;
        w->storeScale = scale;
        if (w->store != nullptr) EnsureStoreLocked(w);
    }
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace platform::winsys

namespace platform {

int GetWindowPixelScale(HWND window) {
    winsys::WindowGuard guard(winsys::WindowLock());
    winsys::Window* w = winsys::LookupWindowLocked(window);
    if (w == nullptr) return 1;
    return std::max(winsys::TopLevelOfLocked(w)->storeScale, 1);
}

}  // namespace platform
