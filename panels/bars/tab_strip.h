#pragma once
// What the page bar and the project bar share: where a dragged tab would go
// between the tabs, the bar's text fonts, its two icons and the drawing of
// one tab into an off-screen bitmap.
#include <cstdint>
#include <vector>

#include "foundation/system/measure_dc.h"
#include "foundation/system/memory_bitmap.h"
#include "platform/winsys/winsys.h"

// Tab colours (COLORREF).
inline constexpr platform::COLORREF kTabBarTop = platform::RGB(150, 150, 150);
inline constexpr platform::COLORREF kTabBarBottom = platform::RGB(135, 135, 135);
inline constexpr platform::COLORREF kTabCurrentTop = platform::RGB(235, 235, 235);
inline constexpr platform::COLORREF kTabCurrentBottom = platform::RGB(215, 215, 215);
inline constexpr platform::COLORREF kTabFrame = platform::RGB(175, 175, 175);
inline constexpr platform::COLORREF kTabSeparator = platform::RGB(100, 100, 100);
inline constexpr platform::COLORREF kAddTabFill = platform::RGB(180, 180, 180);
inline constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
inline constexpr platform::COLORREF kBlack = platform::RGB(0, 0, 0);

// The close icon's zone: a press on a tab's last pixels closes or deletes.
inline constexpr int kTabCloseZone = 18;
// Before the add tab is first measured.
inline constexpr int kInitialAddTabWidth = 24;

// The insertion gap (0 to the tab count) for a pointer at x over tabs with
// the right edges given, and the x of the line that marks it: the left half
// of tab i gives i and its left edge, the right half i + 1 and its right
// edge. Beyond every tab: the count and the last edge (0 without tabs), and
// the answer is false.
bool FindTabInsertPosition(const std::vector<int>& rightEdges, int x, int& index, int& lineX);

// The first tab whose right edge lies beyond x; -1 for none.
int TabAtX(const std::vector<int>& rightEdges, int x);

// The bars' text: Arial at size 11 of the default GUI font, and the same in
// italics for the add tab's caption.
struct TAB_BAR_FONTS {
    TAB_BAR_FONTS() = default;
    TAB_BAR_FONTS(const TAB_BAR_FONTS&) = delete;
    TAB_BAR_FONTS& operator=(const TAB_BAR_FONTS&) = delete;
    ~TAB_BAR_FONTS();
    bool Init();
    // The pixel width of the text in the plain or italic font.
    int TextWidth(const char16_t* text, bool italic);

    CQZ_MeasureDC measure;
    platform::HFONT italic = nullptr;
};

// The two 16 x 16 icons of the tabs (null when one does not load).
struct TAB_BAR_ICONS {
    TAB_BAR_ICONS() = default;
    TAB_BAR_ICONS(const TAB_BAR_ICONS&) = delete;
    TAB_BAR_ICONS& operator=(const TAB_BAR_ICONS&) = delete;
    ~TAB_BAR_ICONS();
    void Load();
    void Free();

    platform::HICON close = nullptr;
    platform::HICON add = nullptr;
};

// Drawing into a bar's bitmap.
void FillBarRect(CQZ_MemoryBitmap& bitmap, int left, int top, int right, int bottom,
                 platform::COLORREF color);
void FrameBarRect(CQZ_MemoryBitmap& bitmap, int left, int top, int right, int bottom,
                  platform::COLORREF color);
// Black text at (left, top), left aligned, clipped to the rectangle.
void DrawBarText(CQZ_MemoryBitmap& bitmap, platform::HFONT font, const char16_t* text,
                 platform::RECT rect);
void DrawBarIcon(CQZ_MemoryBitmap& bitmap, platform::HICON icon, int x, int y);
// The bar's background: the upper half in one grey, the lower in another.
void FillBarBackground(CQZ_MemoryBitmap& bitmap, int width, int height);
