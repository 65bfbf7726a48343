/*
 * Blocks the windows of a thread while a modal window runs and later returns them to their former
 * state. Disable takes a snapshot of the windows with their enabled flags and then disables them;
 * Restore replays that snapshot and, if needed, reactivates the owner's top-level window.
 */
#include "ui/dialogs/modal_windows.h"

namespace {

struct Collection {
    platform::HWND owner;
    bool ownedOnly;
    // Points to a local vector of Disable, valid because the enumeration finishes before that
    // function returns.
    std::vector<std::pair<platform::HWND, bool>>* states;
};

platform::BOOL CollectWindow(platform::HWND window, platform::LPARAM lParam) {
    auto* collection = reinterpret_cast<Collection*>(lParam);
    // Returning true here skips the window but keeps the enumeration going; false would end it.
    if (collection->ownedOnly &&
        platform::GetWindow(window, platform::GW_OWNER) != collection->owner)
        return true;
    collection->states->emplace_back(window, platform::IsWindowEnabled(window) != 0);
    return true;
}

}  // namespace

void ModalWindowsGuard::Disable(platform::HWND owner, bool ownedOnly) {
    if (owner == nullptr) return;
    owner_ = owner;
    std::vector<std::pair<platform::HWND, bool>> found;
    Collection collection{owner, ownedOnly, &found};
    platform::EnumThreadWindows(platform::GetWindowThreadProcessId(owner, nullptr), CollectWindow,
                                reinterpret_cast<platform::LPARAM>(&collection));
    // Disabling waits until the enumeration is over, since EnableWindow sends messages whose
    // handlers may create or destroy windows. A window that was already disabled is recorded as
    // such, so a nested guard's Restore leaves it disabled for the outer one.
    for (const auto& [window, enabled] : found) {
        if (enabled) platform::EnableWindow(window, false);
        states_.emplace_back(window, enabled);
    }
}

void ModalWindowsGuard::Restore() {
    for (const auto& [window, enabled] : states_) {
        // A window may have been destroyed while the modal one was running.
        if (platform::IsWindow(window)) platform::EnableWindow(window, enabled);
    }
    states_.clear();
    // The modal window closed while its owner was still disabled and took
    // the activation with it: the owner takes it back, and the keys with it.
    const platform::HWND owner = owner_;
    // Cleared before the activation below, so that a second Restore, such as the destructor's,
    // does nothing.
    owner_ = nullptr;
    if (owner == nullptr || !platform::IsWindow(owner)) return;
    // The owner may be a child window, while activation belongs to its top-level window. If an
    // outer modal window still keeps that one disabled, it is not activated.
    const platform::HWND top = platform::GetAncestor(owner, platform::GA_ROOT);
    if (platform::GetActiveWindow() == nullptr && platform::IsWindowEnabled(top))
        platform::SetActiveWindow(top);
}

bool ModalWindowsGuard::WasEnabled(platform::HWND window) const {
    for (const auto& [seen, enabled] : states_) {
        if (seen == window) return enabled;
    }
    return false;
}
