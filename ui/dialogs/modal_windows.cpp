#include "ui/dialogs/modal_windows.h"

namespace {

struct Collection {
    platform::HWND owner;
    bool ownedOnly;
    std::vector<std::pair<platform::HWND, bool>>* states;
};

platform::BOOL CollectWindow(platform::HWND window, platform::LPARAM lParam) {
    auto* collection = reinterpret_cast<Collection*>(lParam);
    if (collection->ownedOnly &&
        platform::GetWindow(window, platform::GW_OWNER) != collection->owner)
        return true;
    collection->states->emplace_back(window, platform::IsWindowEnabled(window) != 0);
    return true;
}

}  // namespace

void ModalWindowsGuard::Disable(platform::HWND owner, bool ownedOnly) {
    if (owner == nullptr) return;
    std::vector<std::pair<platform::HWND, bool>> found;
    Collection collection{owner, ownedOnly, &found};
    platform::EnumThreadWindows(platform::GetWindowThreadProcessId(owner, nullptr), CollectWindow,
                                reinterpret_cast<platform::LPARAM>(&collection));
    for (const auto& [window, enabled] : found) {
        if (enabled) platform::EnableWindow(window, false);
        states_.emplace_back(window, enabled);
    }
}

void ModalWindowsGuard::Restore() {
    for (const auto& [window, enabled] : states_) {
        if (platform::IsWindow(window)) platform::EnableWindow(window, enabled);
    }
    states_.clear();
}

bool ModalWindowsGuard::WasEnabled(platform::HWND window) const {
    for (const auto& [seen, enabled] : states_) {
        if (seen == window) return enabled;
    }
    return false;
}
