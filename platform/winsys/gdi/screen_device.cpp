/*
 * Keeps the screen's resolution and a replaceable size callback in two independent atomics; while
 * no callback is installed, the size is the default 1920 x 1080.
 */
#include "platform/winsys/gdi/screen_device.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<int> screenDpi{96};
std::atomic<SIZE (*)()> sizeSource{nullptr};

}  // namespace

int ScreenDpi() {
    return screenDpi;
}

void SetScreenDpi(int dpi) {
    screenDpi = dpi > 0 ? dpi : 96;
}

SIZE ScreenSize() {
    SIZE (*source)() = sizeSource;
    return source != nullptr ? source() : winsys::kDefaultScreenSize;
}

namespace winsys {

void SetScreenSizeSource(SIZE (*source)()) {
    sizeSource = source;
}

}  // namespace winsys

}  // namespace platform
