/*
 * Keeps the process's windows in one table from handle value to shared Window record and answers
 * questions about the tree they form. The table holds ownership, while parent, owner and child
 * links are raw pointers. Two roots, the desktop and the message root, are made on first use, and
 * other windows are linked below them. The Locked functions expect the caller to hold
 * WindowLock(); ProcedureOf takes it itself, and CallProcedure runs the procedure after it is
 * released. Rectangles are relative to the parent's client area, so screen positions are sums
 * along the parent chain.
 */
#include "platform/winsys/internal/window_store.h"

#include <algorithm>
#include <unordered_map>

#include "platform/winsys/internal/monitor_list.h"
#include "platform/winsys/internal/thread_queue.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

namespace {

struct Table {
    std::unordered_map<std::uintptr_t, std::shared_ptr<Window>> windows;
    // Grows by 4 per window: 0x10010, 0x10014, 0x10018. The start keeps real handles away from
    // null and HWND_BOTTOM.
    std::uintptr_t nextHandle = 0x10010;
    Window* desktop = nullptr;
    Window* messageRoot = nullptr;
};

Table& TheTable() {
    static Table* table = new Table();  // lives to the end of the process
    return *table;
}

// The raw pointer stays valid because the table keeps the shared one under the new handle.
Window* MakeRoot(Table& /*table*/, RECT rect) {
    auto root = std::make_shared<Window>();
    root->style = WS_VISIBLE;
    root->rect = root->client = root->normalRect = rect;
    AllocateWindowHandleLocked(root);
    return root.get();
}

}  // namespace

// Runs when the last shared pointer goes, which can be later than the erase from the table.
Window::~Window() {
    if (update != nullptr) cairo_region_destroy(update);
    if (store != nullptr) cairo_surface_destroy(store);
}

std::mutex& WindowLock() {
    static std::mutex* lock = new std::mutex();
    return *lock;
}

HWND AllocateWindowHandleLocked(std::shared_ptr<Window> window) {
    Table& table = TheTable();
    const std::uintptr_t value = table.nextHandle;
    table.nextHandle += 4;  // handles are never reused
    // Written before the move below, which leaves `window` empty.
    window->handle = reinterpret_cast<HWND>(value);
    table.windows.emplace(value, std::move(window));
    return reinterpret_cast<HWND>(value);
}

void ReleaseWindowHandleLocked(HWND handle) {
    TheTable().windows.erase(reinterpret_cast<std::uintptr_t>(handle));
}

// The order is the hash map's, not the z-order, and windows marked dead and the roots are
// included.
std::vector<Window*> AllWindowsLocked() {
    std::vector<Window*> all;
    for (auto& entry : TheTable().windows) all.push_back(entry.second.get());
    return all;
}

Window* LookupWindowLocked(HWND handle) {
    Table& table = TheTable();
    auto found = table.windows.find(reinterpret_cast<std::uintptr_t>(handle));
    // A dead window may still be in the table but counts as unknown here.
    return found == table.windows.end() || found->second->dead ? nullptr : found->second.get();
}

Window* FindWindowLocked(HWND handle) {
    Window* window = LookupWindowLocked(handle);
    if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

Window* DesktopLocked() {
    Table& table = TheTable();
    if (table.desktop == nullptr) table.desktop = MakeRoot(table, VirtualScreenLocked());
    return table.desktop;
}

Window* MessageRootLocked() {
    Table& table = TheTable();
    if (table.messageRoot == nullptr) table.messageRoot = MakeRoot(table, RECT{0, 0, 100, 100});
    return table.messageRoot;
}

bool IsRootLocked(const Window* window) {
    return window == DesktopLocked() || window == MessageRootLocked();
}

bool IsTopLevelLocked(const Window* window) {
    return window->parent != nullptr && IsRootLocked(window->parent);
}

// Ends at the window directly below a root; a root or an unlinked window is its own answer.
Window* TopLevelOfLocked(Window* window) {
    while (window->parent != nullptr && !IsRootLocked(window->parent)) window = window->parent;
    return window;
}

bool IsDescendantLocked(const Window* ancestor, const Window* window) {
    for (const Window* w = window->parent; w != nullptr; w = w->parent) {
        if (w == ancestor) return true;
    }
    return false;
}

// Both roots carry WS_VISIBLE, so they are told apart by identity: reaching the desktop means
// shown, reaching the message root means hidden. A chain that ends before either is unlinked and
// hidden too.
bool IsShownLocked(const Window* window) {
    for (const Window* w = window; w != nullptr; w = w->parent) {
        if (w == DesktopLocked()) return true;
        if (w == MessageRootLocked() || (w->style & WS_VISIBLE) == 0) return false;
    }
    return false;
}

namespace {

// Where the parent's client area starts on the screen (0, 0 for the roots).
POINT ParentClientOriginLocked(const Window* window) {
    POINT origin{};
    // With a panel's client area at 10, 30 inside a frame's at 100, 200, a button in the panel
    // gets 110, 230.
    for (const Window* p = window->parent; p != nullptr && !IsRootLocked(p); p = p->parent) {
        origin.x += p->client.left;
        origin.y += p->client.top;
    }
    return origin;
}

}  // namespace

POINT ClientOriginOnScreenLocked(const Window* window) {
    const POINT parent = ParentClientOriginLocked(window);
    return POINT{parent.x + window->client.left, parent.y + window->client.top};
}

POINT WindowOriginOnScreenLocked(const Window* window) {
    const POINT parent = ParentClientOriginLocked(window);
    return POINT{parent.x + window->rect.left, parent.y + window->rect.top};
}

// The store starts at the corner of the top-level window rectangle, frame included: a client
// origin of 108, 230 on the screen in a window at 100, 200 gives 8, 30.
POINT ClientOriginInStoreLocked(const Window* window) {
    const Window* top = TopLevelOfLocked(const_cast<Window*>(window));
    const POINT client = ClientOriginOnScreenLocked(window);
    return POINT{client.x - top->rect.left, client.y - top->rect.top};
}

// The front of the list is the top of the z-order. A child that still has a parent must go through
// UnlinkChildLocked first, or it stays in the old list as well.
void LinkChildLocked(Window* parent, Window* child, bool atBottom) {
    child->parent = parent;
    if (atBottom) {
        parent->children.push_back(child);
    } else {
        parent->children.insert(parent->children.begin(), child);
    }
}

void UnlinkChildLocked(Window* child) {
    if (child->parent == nullptr) return;
    auto& siblings = child->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    child->parent = nullptr;
}

// Moves the windows owned by `owner`, directly or through other owners, right in front of it and
// keeps their own order. With A, O, B, C from the front and B and C owned by O, the result is A,
// B, C, O.
void KeepOwnedAboveLocked(Window* owner) {
    Window* desktop = DesktopLocked();
    if (owner == nullptr || owner->parent != desktop) return;
    auto& siblings = desktop->children;
    // Bounds the walk below, so owner links that form a ring cannot loop forever.
    const std::size_t longestChain = siblings.size();
    const auto ownedBy = [owner, longestChain](const Window* window) {
        std::size_t steps = 0;
        for (const Window* up = window->owner; up != nullptr && steps <= longestChain;
             up = up->owner, ++steps)
            if (up == owner) return true;
        return false;
    };
    // Topmost windows (tool tips, menus) are above every other already.
    const bool ownerTopmost = (owner->exStyle & WS_EX_TOPMOST) != 0;
    std::vector<Window*> owned;
    for (Window* sibling : siblings)
        if (sibling != owner && ownedBy(sibling) &&
            (ownerTopmost || !(sibling->exStyle & WS_EX_TOPMOST)))
            owned.push_back(sibling);
    if (owned.empty()) return;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [&](Window* w) {
                                      return std::find(owned.begin(), owned.end(), w) !=
                                             owned.end();
                                  }),
                   siblings.end());
    // Front first: the owned windows go right before their owner.
    auto place = std::find(siblings.begin(), siblings.end(), owner);
    siblings.insert(place, owned.begin(), owned.end());
}

DWORD ThreadOfLocked(const Window* window) {
    return window->queue != nullptr ? window->queue->threadId : 0;
}

bool BelongsToCurrentThreadLocked(const Window* window) {
    return window->queue != nullptr && window->queue->threadId == GetCurrentThreadId();
}

WNDPROC ProcedureOf(HWND handle) {
    WindowGuard guard(WindowLock());
    Window* window = FindWindowLocked(handle);
    return window != nullptr ? window->proc : nullptr;
}

// The lock is free again while the procedure runs, so the procedure may itself call functions that
// take it. An unknown window gives 0.
LRESULT CallProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = ProcedureOf(handle);
    return proc != nullptr ? proc(handle, message, wParam, lParam) : 0;
}

}  // namespace platform::winsys
