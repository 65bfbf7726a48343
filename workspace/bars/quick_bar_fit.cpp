// The quick bar on a window narrower than its buttons (a small screen, or
// two device pixels a point): the buttons, captions and rules that would
// reach past the bar's end are taken off it, and the More button in their
// place lists their commands. A bar wide enough shows the template as it is.
#include <algorithm>

#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/menus/menu.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/child_windows.h"

using namespace platform;

namespace {

// Shown on the bar, whether or not the bar itself shows yet.
bool OnTheBar(HWND child) {
    return child != nullptr && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The room kept right of the More button, as left of the first button.
int LeftMargin(const std::vector<RECT>& rects) {
    int left = 0;
    bool first = true;
    for (const RECT& r : rects) {
        if (first || r.left < left) left = r.left;
        first = false;
    }
    return left;
}

}  // namespace

bool CQZ_MivoQuickbarUI::OnSize(int width, int height) {
    HWND more = window != nullptr ? GetDlgItem(window, res::IDC_QUICKBAR_MORE) : nullptr;
    if (more == nullptr || width <= 0) return CQZ_Dialog::OnSize(width, height);
    if (templatePlaces.empty()) {
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (child == more || (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
            templatePlaces.push_back({child, ChildRectIn(window, child)});
        }
    }
    std::vector<RECT> rects;
    int right = 0;
    for (const TEMPLATE_PLACE& place : templatePlaces) {
        rects.push_back(place.rect);
        right = std::max(right, static_cast<int>(place.rect.right));
    }
    const int margin = LeftMargin(rects);
    const RECT moreRect = ChildRectIn(window, more);
    const int moreWidth = moreRect.right - moreRect.left;
    const bool fits = right + margin <= width;
    // Without the More button: everything up to the end; with it, what
    // ends left of it.
    const int limit = fits ? right : width - margin - moreWidth - margin;
    int kept = 0;
    for (const TEMPLATE_PLACE& place : templatePlaces) {
        const bool shown = place.rect.right <= limit;
        if (shown) kept = std::max(kept, static_cast<int>(place.rect.right));
        ShowWindow(place.window, shown ? SW_SHOWNA : SW_HIDE);
    }
    if (!fits) {
        MoveWindow(more, std::max(kept + margin, width - margin - moreWidth), moreRect.top,
                   moreWidth, moreRect.bottom - moreRect.top, true);
    }
    ShowWindow(more, fits ? SW_HIDE : SW_SHOWNA);
    InvalidateRect(window, nullptr, true);
    return CQZ_Dialog::OnSize(width, height);
}

std::vector<std::uint32_t> CQZ_MivoQuickbarUI::CommandsOffTheBar() const {
    std::vector<std::uint32_t> off;
    HWND more = window != nullptr ? GetDlgItem(window, res::IDC_QUICKBAR_MORE) : nullptr;
    if (!OnTheBar(more)) return off;
    for (const QUICKBAR_BUTTON_INFO& info : kQuickbarButtons) {
        HWND button = buttons[info.button].window;
        if (button != nullptr && !OnTheBar(button)) off.push_back(info.commandId);
    }
    return off;
}

void CQZ_MivoQuickbarUI::ShowMoreMenu() {
    HWND more = GetDlgItem(window, res::IDC_QUICKBAR_MORE);
    CQZ_Menu popup(CreatePopupMenu());
    if (popup.menu == nullptr || more == nullptr) return;
    for (int i = 0; i < kQuickbarAttachedCount; ++i) {
        const QUICKBAR_BUTTON_INFO& info = kQuickbarButtons[i];
        HWND button = buttons[info.button].window;
        if (button == nullptr || OnTheBar(button)) continue;
        // The button's caption names it, as on the bar.
        char16_t text[64] = {};
        if (captions[i].window != nullptr) GetWindowTextW(captions[i].window, text, 64);
        AppendMenuW(popup.menu, MF_STRING | (IsWindowEnabled(button) ? 0u : MF_GRAYED),
                    info.commandId, text);
    }
    RECT r{};
    GetWindowRect(more, &r);
    const auto chosen = static_cast<std::uint32_t>(
        TrackPopupMenuEx(popup.menu, TPM_RETURNCMD | TPM_RIGHTALIGN, r.right, r.bottom, window,
                         nullptr));
    DestroyMenu(popup.menu);
    if (chosen != 0) RelayCommand(chosen);
}
