#pragma once
// While a modal window runs, every top-level window of its owner's thread is
// disabled; afterwards each gets back the state it had before, so a nested
// modal window never re-enables a window that an outer one disabled.
#include <utility>
#include <vector>

#include "platform/winsys/winsys.h"

class ModalWindowsGuard {
public:
    ModalWindowsGuard() = default;
    ModalWindowsGuard(const ModalWindowsGuard&) = delete;
    ModalWindowsGuard& operator=(const ModalWindowsGuard&) = delete;
    ~ModalWindowsGuard() { Restore(); }

    // Disables the top-level windows of the owner's thread; with
    // `ownedOnly`, only those whose owner is `owner`. Nothing for a null owner.
    void Disable(platform::HWND owner, bool ownedOnly = false);
    // Puts every window back as it was, and gives the owner back the
    // activation when no window has it; the guard is empty afterwards.
    void Restore();
    // Whether the window was enabled when Disable saw it (false when unseen).
    bool WasEnabled(platform::HWND window) const;

private:
    std::vector<std::pair<platform::HWND, bool>> states_;
    platform::HWND owner_ = nullptr;
};
