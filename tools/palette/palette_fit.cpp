// The strip closes up on a short screen: the template's places of the
// buttons and the rules between the groups are drawn together until the
// last button fits the palette, never so far that a button's 24-pixel
// picture would overlap the next; a taller palette gives them back. Still
// too tall (two device pixels a point on a 768-pixel screen), the strip
// scrolls under the mouse wheel and by the arrows at its ends.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/winsys/winsys.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "tools/palette/tools_palette.h"
#include "ui/controls/scroll_arrow.h"

using namespace platform;

namespace {

// The height of a button's picture (its frames and icon).
constexpr int kButtonPicture = 24;
// Taller than the one-unit rules between the groups: a button.
constexpr int kLeastButtonHeight = 8;
// Each arrow band of a scrolling strip.
constexpr int kScrollHintHeight = 12;
// The arrows: dark where the strip scrolls that way, faint where it ends.
constexpr COLORREF kHintArrow = 0x323232, kHintArrowAtEnd = 0xA8A8A8;

}  // namespace

bool CQZ_MivoToolsPanel::OnSize(int width, int height) {
    if (window != nullptr && height > 0) FitButtons(height);
    return CQZ_MivoToolsDialog::OnSize(width, height);
}

bool CQZ_MivoToolsPanel::OnMouseWheel(int delta, DIALOG_MESSAGE& message) {
    if (window == nullptr || scrollRange <= 0)
        return CQZ_MivoToolsDialog::OnMouseWheel(delta, message);
    // A notch (120) a button; a finer wheel in proportion.
    const int moved = -delta * buttonStep / 120;
    ScrollStrip(moved != 0 ? moved : (delta > 0 ? -1 : 1));
    return true;
}

bool CQZ_MivoToolsPanel::OnLButtonDown(int x, int y, WPARAM keys) {
    return ClickScrollArrow(y) || CQZ_MivoToolsDialog::OnLButtonDown(x, y, keys);
}

bool CQZ_MivoToolsPanel::OnLButtonDblClk(int x, int y, WPARAM keys) {
    // The second of two quick clicks on an arrow scrolls as the first did.
    return ClickScrollArrow(y) || CQZ_MivoToolsDialog::OnLButtonDblClk(x, y, keys);
}

bool CQZ_MivoToolsPanel::ClickScrollArrow(int y) {
    if (window == nullptr || hintHeight <= 0) return false;
    RECT client{};
    GetClientRect(window, &client);
    const bool up = y < hintHeight, down = y >= client.bottom - hintHeight;
    if (!up && !down) return false;
    ScrollStrip(up ? -buttonStep : buttonStep);
    return true;
}

bool CQZ_MivoToolsPanel::ScrollStrip(int pixels) {
    const int offset = std::clamp(scrollOffset + pixels, 0, scrollRange);
    if (offset == scrollOffset) return false;
    scrollOffset = offset;
    RECT client{};
    GetClientRect(window, &client);
    FitButtons(client.bottom - client.top);
    InvalidateRect(window, nullptr, true);
    return true;
}

void CQZ_MivoToolsPanel::PaintScrollHints(HDC dc, const RECT& client) const {
    if (hintHeight <= 0) return;
    // Inside the panel's one-pixel frame.
    const RECT top{client.left + 1, client.top + 1, client.right - 1, client.top + hintHeight};
    const RECT bottom{client.left + 1, client.bottom - hintHeight, client.right - 1,
                      client.bottom - 1};
    PaintScrollArrow(dc, top, true, ChromeShade(scrollOffset > 0 ? kHintArrow : kHintArrowAtEnd));
    PaintScrollArrow(dc, bottom, false,
                     ChromeShade(scrollOffset < scrollRange ? kHintArrow : kHintArrowAtEnd));
}

void CQZ_MivoToolsPanel::FitButtons(int height) {
    if (templatePlaces.empty()) {
        for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
            templatePlaces.push_back({child, ChildRectInParent(window, child)});
        }
    }
    int top = INT_MAX, bottom = 0;
    std::vector<int> buttonTops;
    for (const TEMPLATE_PLACE& place : templatePlaces) {
        top = std::min(top, static_cast<int>(place.rect.top));
        bottom = std::max(bottom, static_cast<int>(place.rect.bottom));
        if (place.rect.bottom - place.rect.top >= kLeastButtonHeight)
            buttonTops.push_back(place.rect.top);
    }
    if (buttonTops.empty()) return;
    // The least step from one button to the next bounds how far the strip
    // may close up.
    std::sort(buttonTops.begin(), buttonTops.end());
    int leastStep = INT_MAX;
    for (std::size_t i = 1; i < buttonTops.size(); ++i)
        leastStep = std::min(leastStep, buttonTops[i] - buttonTops[i - 1]);
    const double least =
        leastStep == INT_MAX ? 1.0 : std::min(1.0, double{kButtonPicture} / leastStep);
    // The same margin below the last button as above the first.
    const int room = height - 2 * top;
    const double scale = std::clamp(double(room) / double(bottom - top), least, 1.0);
    auto fittedHeight = [&](int h) {
        return std::max(static_cast<int>(std::lround(h * scale)), std::min(h, kButtonPicture));
    };
    // The strip's height as placed: a button keeps its picture's height.
    int needed = 0;
    for (const TEMPLATE_PLACE& place : templatePlaces)
        needed = std::max(needed, static_cast<int>(std::lround((place.rect.top - top) * scale)) +
                                      fittedHeight(place.rect.bottom - place.rect.top));
    // Too tall still: the arrow bands take their room at the ends.
    hintHeight = needed > room ? kScrollHintHeight : 0;
    scrollRange = std::max(0, needed - (room - 2 * hintHeight));
    scrollOffset = std::clamp(scrollOffset, 0, scrollRange);
    buttonStep = leastStep == INT_MAX ? kButtonPicture
                                      : std::max(1, static_cast<int>(std::lround(leastStep * scale)));
    for (const TEMPLATE_PLACE& place : templatePlaces) {
        const int h = std::max(fittedHeight(place.rect.bottom - place.rect.top), 1);
        const int y = top + hintHeight - scrollOffset +
                      static_cast<int>(std::lround((place.rect.top - top) * scale));
        MoveWindow(place.window, place.rect.left, y, place.rect.right - place.rect.left, h, true);
        const bool inView = hintHeight == 0 || (y >= hintHeight && y + h <= height - hintHeight);
        const bool visible = (GetWindowLongW(place.window, GWL_STYLE) & WS_VISIBLE) != 0;
        if (inView != visible) ShowWindow(place.window, inView ? SW_SHOWNA : SW_HIDE);
    }
}
