#include "platform/winsys/accelerators.h"

#include <algorithm>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/resources/resource_module.h"
#include "platform/winsys/input.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"

namespace platform {

namespace {

struct AcceleratorTable {
    HACCEL handle = nullptr;
    std::vector<ACCEL> entries;
};

HandleTable<AcceleratorTable>& Tables() {
    static HandleTable<AcceleratorTable> table(0x7800000);
    return table;
}

constexpr int kMaxTableEntries = static_cast<int>(kMaxAccelerators) * 16;

bool Held(int key) {
    return GetKeyState(key) < 0;
}

bool Matches(const ACCEL& entry, const MSG& message) {
    const bool keyMessage = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool charMessage = message.message == WM_CHAR || message.message == WM_SYSCHAR;
    if (entry.fVirt & FVIRTKEY) {
        if (!keyMessage || message.wParam != entry.key) return false;
        return Held(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) &&
               Held(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
               Held(VK_MENU) == ((entry.fVirt & FALT) != 0);
    }
    return charMessage && message.wParam == entry.key &&
           (message.message == WM_SYSCHAR) == ((entry.fVirt & FALT) != 0);
}

bool IsGreyedInMenuBar(HWND window, UINT command) {
    HMENU bar = GetMenu(window);
    if (!bar) return false;
    const UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED);
}

}  // namespace

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count) {
    if (!entries || count <= 0 || count > kMaxTableEntries) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto table = std::make_shared<AcceleratorTable>();
    table->entries.assign(entries, entries + count);
    return Tables().Add(std::move(table));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return Tables().Remove(table, [](const AcceleratorTable&) { return false; }) != nullptr;
}

int CopyAcceleratorTableW(HACCEL handle, ACCEL* target, int count) {
    std::shared_ptr<AcceleratorTable> table = Tables().Find(handle);
    if (!table) return 0;
    const int size = static_cast<int>(table->entries.size());
    if (!target) return size;
    const int copied = std::clamp(count, 0, size);
    std::copy_n(table->entries.begin(), copied, target);
    return copied;
}

HACCEL LoadAcceleratorsFromModule(const ResourceModule& module, UINT id) {
    const std::vector<ACCEL>* entries = module.FindAccelerators(id);
    if (!entries || entries->empty()) return nullptr;
    return CreateAcceleratorTableW(entries->data(), static_cast<int>(entries->size()));
}

HACCEL LoadAcceleratorsW(HINSTANCE module, const char16_t* name) {
    const ResourceModule* resources = ResourcesOf(module);
    std::uint32_t id = 0;
    if (!resources || !ResourceIdOf(name, id)) {
        SetLastError(1814);  // no such resource
        return nullptr;
    }
    return LoadAcceleratorsFromModule(*resources, id);
}

int TranslateAcceleratorW(HWND window, HACCEL handle, MSG* message) {
    if (!message || !IsWindow(window)) return 0;
    std::shared_ptr<AcceleratorTable> table = Tables().Find(handle);
    if (!table) return 0;
    for (const ACCEL& entry : table->entries) {
        if (!Matches(entry, *message)) continue;
        if (IsGreyedInMenuBar(window, entry.cmd)) return 0;
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}

}  // namespace platform
