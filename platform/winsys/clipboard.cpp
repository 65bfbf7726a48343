#include "platform/winsys/clipboard.h"

#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

struct Block {
    std::vector<std::byte> bytes;
};

struct Clipboard {
    std::mutex lock;
    bool open = false;
    std::thread::id openedBy;
    std::map<UINT, Block*> blocks;
};

Clipboard& TheClipboard() {
    static Clipboard* clipboard = new Clipboard();
    return *clipboard;
}

bool OpenedHere(const Clipboard& clipboard) {
    return clipboard.open && clipboard.openedBy == std::this_thread::get_id();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes) {
    auto* block = new Block;
    block->bytes.resize(bytes);  // zeroed whatever the flags say
    return block;
}

void* GlobalLock(HGLOBAL block) {
    if (block == nullptr) return nullptr;
    auto* b = static_cast<Block*>(block);
    return b->bytes.empty() ? static_cast<void*>(b) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    return block != nullptr;
}

std::size_t GlobalSize(HGLOBAL block) {
    return block == nullptr ? 0 : static_cast<Block*>(block)->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL block) {
    delete static_cast<Block*>(block);
    return nullptr;
}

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
    Block*& slot = clipboard.blocks[format];
    if (slot != data) delete slot;
    slot = static_cast<Block*>(data);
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
