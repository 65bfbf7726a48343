/*
 * Serves the system colours from one live table of atomics, which is filled from the constant
 * standard table on first use. GetSysColor reads a single entry, and the two setters overwrite
 * entries one by one. A thread that reads during a change can therefore see new colours beside old
 * ones, though never a half-written colour.
 */
#include "platform/winsys/gdi/sys_colors.h"

#include <array>
#include <atomic>
#include <iterator>

namespace platform {

namespace {

// The position is the index, so entry 5 is COLOR_WINDOW, and the unused entry 25 must stay to keep
// COLOR_HOTLIGHT at 26.
constexpr COLORREF kStandardColors[] = {
    RGB(200, 200, 200),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(153, 180, 209),  // COLOR_ACTIVECAPTION
    RGB(191, 205, 219),  // COLOR_INACTIVECAPTION
    RGB(240, 240, 240),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(100, 100, 100),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(0, 0, 0),        // COLOR_CAPTIONTEXT
    RGB(180, 180, 180),  // COLOR_ACTIVEBORDER
    RGB(244, 247, 252),  // COLOR_INACTIVEBORDER
    RGB(171, 171, 171),  // COLOR_APPWORKSPACE
    RGB(0, 120, 215),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240),  // COLOR_BTNFACE
    RGB(160, 160, 160),  // COLOR_BTNSHADOW
    RGB(109, 109, 109),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105),  // COLOR_3DDKSHADOW
    RGB(227, 227, 227),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 102, 204),    // COLOR_HOTLIGHT
    RGB(185, 209, 234),  // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(51, 153, 255),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240),  // COLOR_MENUBAR
};
// Catches a missing or extra row, but not two rows that changed places.
static_assert(std::size(kStandardColors) == winsys::kSystemColorCount);

// Read by every drawing thread, written by the display's thread.
std::array<std::atomic<COLORREF>, winsys::kSystemColorCount>& Current() {
    // Initialised once even when several threads arrive together, and never freed, so a thread
    // still drawing while the program exits finds the table intact.
    static auto* colors = [] {
        auto* table = new std::array<std::atomic<COLORREF>, winsys::kSystemColorCount>();
        for (int i = 0; i < winsys::kSystemColorCount; ++i) (*table)[i] = kStandardColors[i];
        return table;
    }();
    return *colors;
}

}  // namespace

COLORREF GetSysColor(int index) {
    // 0 is also black, so a caller cannot tell a bad index from a black entry.
    if (index < 0 || index >= winsys::kSystemColorCount) return 0;
    return Current()[index];
}

namespace winsys {

void SetSystemColors(std::span<const SystemColor> colors) {
    for (const SystemColor& entry : colors) {
        // A bad index skips that entry alone; the rest of the span still applies.
        if (entry.index >= 0 && entry.index < kSystemColorCount)
            Current()[entry.index] = entry.color;
    }
}

void ResetSystemColors() {
    for (int i = 0; i < kSystemColorCount; ++i) Current()[i] = kStandardColors[i];
}

}  // namespace winsys

}  // namespace platform
