/*
 * Keeps the file lists of drops in one table, keyed by a number that serves as the drop handle.
 * MakeDropLocked files a drop there and relies on its caller for the window lock; the functions
 * that read or free a drop take that lock themselves. A drop stays in the table until DragFinish
 * removes it, so each handle needs that call. DragAcceptFiles does not touch the table: it
 * switches a style bit on the window.
 */
#include "platform/winsys/drag_drop.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/winsys/internal/drop_handle.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/window_styles.h"

namespace platform {

namespace winsys {

namespace {

struct Drop {
    std::vector<std::u16string> paths;
    POINT point;
    bool inClient = true;
};

struct Drops {
    std::map<std::uintptr_t, std::unique_ptr<Drop>> open;
    std::uintptr_t nextHandle = 0x60010;
};

Drops& TheDrops() {
    static Drops* drops = new Drops();
    return *drops;
}

// The pointer is good just while the lock is held, since DragFinish on another thread may free the
// drop.
Drop* FindDropLocked(HDROP handle) {
    auto found = TheDrops().open.find(reinterpret_cast<std::uintptr_t>(handle));
    return found != TheDrops().open.end() ? found->second.get() : nullptr;
}

}  // namespace

HDROP MakeDropLocked(std::vector<std::u16string> paths, POINT clientPoint, bool inClient) {
    auto drop = std::make_unique<Drop>();
    drop->paths = std::move(paths);
    drop->point = clientPoint;
    drop->inClient = inClient;
    const std::uintptr_t handle = TheDrops().nextHandle;
    // Numbers are not reused after DragFinish, so a stale handle does not find a later drop.
    TheDrops().nextHandle += 4;
    TheDrops().open.emplace(handle, std::move(drop));
    return reinterpret_cast<HDROP>(handle);
}

}  // namespace winsys

using namespace winsys;

void DragAcceptFiles(HWND window, BOOL accept) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return;
    w->exStyle = accept ? (w->exStyle | WS_EX_ACCEPTFILES) : (w->exStyle & ~WS_EX_ACCEPTFILES);
}

UINT DragQueryFileW(HDROP handle, UINT index, char16_t* buffer, UINT bufferCount) {
    WindowGuard guard(WindowLock());
    Drop* drop = FindDropLocked(handle);
    if (drop == nullptr) return 0;
    // Must come before the range check, which would turn this index away.
    if (index == 0xFFFFFFFF) return static_cast<UINT>(drop->paths.size());
    if (index >= drop->paths.size()) return 0;
    const std::u16string& path = drop->paths[index];
    if (buffer == nullptr) return static_cast<UINT>(path.size());
    if (bufferCount == 0) return 0;
    // One place is kept for the terminator: a 10-character path in a buffer of 6 copies 5 and
    // answers 5.
    const UINT count = std::min<UINT>(static_cast<UINT>(path.size()), bufferCount - 1);
    std::copy_n(path.data(), count, buffer);
    buffer[count] = 0;
    return count;
}

BOOL DragQueryPoint(HDROP handle, POINT* point) {
    WindowGuard guard(WindowLock());
    Drop* drop = FindDropLocked(handle);
    if (drop == nullptr || point == nullptr) return false;
    *point = drop->point;
    return drop->inClient;
}

void DragFinish(HDROP handle) {
    WindowGuard guard(WindowLock());
    TheDrops().open.erase(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace platform
