#include "platform/winsys/clipboard.h"

#include "platform/winsys/global_block.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Clipboard {
    std::mutex lock;
    bool open = false;
    std::thread::id openedBy;
    std::map<UINT, winsys::GlobalBlock*> blocks;
};

Clipboard& TheClipboard() {
    static Clipboard* clipboard = new Clipboard();
    return *clipboard;
}

bool OpenedHere(const Clipboard& clipboard) {
    return clipboard.open && clipboard.openedBy == std::this_thread::get_id();
}

}  // namespace

BOOL OpenClipboard(HWND /*owner*/) {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (clipboard.open) return false;
    clipboard.open = true;
    clipboard.openedBy = std::this_thread::get_id();
    return true;
}

BOOL CloseClipboard() {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!OpenedHere(clipboard)) return false;
    clipboard.open = false;
    return true;
}

BOOL EmptyClipboard() {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!OpenedHere(clipboard)) return false;
    for (auto& [format, block] : clipboard.blocks) delete block;
    clipboard.blocks.clear();
    return true;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!OpenedHere(clipboard) || data == nullptr) return nullptr;
    winsys::GlobalBlock*& slot = clipboard.blocks[format];
    if (slot != data) delete slot;
    slot = static_cast<winsys::GlobalBlock*>(data);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    if (!OpenedHere(clipboard)) return nullptr;
    auto found = clipboard.blocks.find(format);
    return found == clipboard.blocks.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Clipboard& clipboard = TheClipboard();
    std::lock_guard guard(clipboard.lock);
    return clipboard.blocks.count(format) != 0;
}

}  // namespace platform
