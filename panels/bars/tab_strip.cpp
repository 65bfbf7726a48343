/*
 * Measures, hit-tests and paints the tabs of a bar. The hit tests read a list of ascending right
 * edges, where each tab starts at the edge before it and the first at 0. Text widths come from a
 * device context the fonts own, so they need Init first, while drawing goes to the surface of the
 * bitmap passed in. Fills and frames take light desktop colours and shade them on the way.
 */
#include "panels/bars/tab_strip.h"

#include <string>

#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr int kBarFontSize = 11;
constexpr int kIconSize = 16;

// Loaded without LR_SHARED, so the caller owns the icon and has to destroy it.
HICON LoadTabIcon(int id) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                         IMAGE_ICON, kIconSize, kIconSize, LR_DEFAULTCOLOR));
}

}  // namespace

bool FindTabInsertPosition(const std::vector<int>& rightEdges, int x, int& index, int& lineX) {
    int before = 0;
    for (std::size_t i = 0; i < rightEdges.size(); ++i) {
        const int right = rightEdges[i];
        // An x equal to a right edge belongs to the next tab.
        if (x < right) {
            if (right - x >= (right - before) / 2) {
                index = static_cast<int>(i);
                lineX = before;
            } else {
                index = static_cast<int>(i) + 1;
                lineX = right;
            }
            return true;
        }
        before = right;
    }
    index = static_cast<int>(rightEdges.size());
    lineX = rightEdges.empty() ? 0 : rightEdges.back();
    return false;
}

int TabAtX(const std::vector<int>& rightEdges, int x) {
    for (std::size_t i = 0; i < rightEdges.size(); ++i)
        if (rightEdges[i] > x) return static_cast<int>(i);
    return -1;
}

TAB_BAR_FONTS::~TAB_BAR_FONTS() {
    if (italic != nullptr) DeleteObject(italic);
    measure.Release();
}

bool TAB_BAR_FONTS::Init() {
    // A second call must not create the italic font again, as the first handle would be lost.
    if (measure.dc != nullptr) return true;
    if (!measure.Init() || !measure.SetFontSize(kBarFontSize)) return false;
    LOGFONTW slanted = measure.logFont;
    slanted.lfItalic = 1;
    // A failed creation leaves null and Init still succeeds; TextWidth then measures italics in
    // the plain font.
    italic = CreateFontIndirectW(&slanted);
    return true;
}

int TAB_BAR_FONTS::TextWidth(const char16_t* text, bool inItalics) {
    if (measure.dc == nullptr || text == nullptr) return 0;
    const std::u16string_view view(text);
    HGDIOBJ previous = nullptr;
    if (inItalics && italic != nullptr) previous = SelectObject(measure.dc, italic);
    SIZE size{};
    GetTextExtentPoint32W(measure.dc, text, static_cast<int>(view.size()), &size);
    // The italic font must not stay selected: later plain measurements would use it, and the
    // destructor deletes it.
    if (previous != nullptr) SelectObject(measure.dc, previous);
    return static_cast<int>(size.cx);
}

TAB_BAR_ICONS::~TAB_BAR_ICONS() {
    Free();
}

void TAB_BAR_ICONS::Load() {
    Free();
    close = LoadTabIcon(res::IDI_TAB_CLOSE);
    add = LoadTabIcon(res::IDI_TAB_ADD);
}

void TAB_BAR_ICONS::Free() {
    // Goes through pointers so that the members themselves become null and a repeated Free
    // destroys nothing twice.
    for (HICON* icon : {&close, &add}) {
        if (*icon != nullptr) DestroyIcon(*icon);
        *icon = nullptr;
    }
}

// The bars' greys are made for a light desktop; on a dark one they are the
// chrome's shades of it, and the text on them is the desktop's light text.
void FillBarRect(CQZ_MemoryBitmap& bitmap, int left, int top, int right, int bottom,
                 COLORREF color) {
    // Empty or inverted rectangles draw nothing, such as the upper half of a bar one pixel high.
    if (right > left && bottom > top)
        bitmap.FillRect(RECT{left, top, right, bottom}, ChromeShade(color));
}

void FrameBarRect(CQZ_MemoryBitmap& bitmap, int left, int top, int right, int bottom,
                  COLORREF color) {
    if (right > left && bottom > top)
        bitmap.FrameRect(RECT{left, top, right, bottom}, ChromeShade(color));
}

void DrawBarText(CQZ_MemoryBitmap& bitmap, HFONT font, const char16_t* text, RECT rect) {
    if (bitmap.surface == nullptr || text == nullptr || *text == 0) return;
    HDC dc = bitmap.surface->dc;
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, DesktopLookIsDark() ? GetSysColor(COLOR_BTNTEXT) : kBlack);
    DrawTextW(dc, text, -1, &rect, 0);
    if (previous != nullptr) SelectObject(dc, previous);
}

void DrawBarIcon(CQZ_MemoryBitmap& bitmap, HICON icon, int x, int y) {
    if (bitmap.surface == nullptr || icon == nullptr) return;
    DrawIconEx(bitmap.surface->dc, x, y, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
}

void FillBarBackground(CQZ_MemoryBitmap& bitmap, int width, int height) {
    FillBarRect(bitmap, 0, 0, width, height / 2, kTabBarTop);
    // An odd height gives its spare row to the lower half: 25 splits into 12 and 13.
    FillBarRect(bitmap, 0, height / 2, width, height, kTabBarBottom);
}
