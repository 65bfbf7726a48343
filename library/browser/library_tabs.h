#pragma once
// The strip of tabs across the top of a library window, one tab per content
// pane. Each tab is its title's width plus 44 pixels, laid from x = 0; the
// current tab is filled with the menu colour. The strip is drawn into one
// off-screen bitmap (2560 x 100, so larger windows are clipped to it) and
// copied to the window in one blit. The last 50 pixels of the strip belong
// to the window's menu button: a press there changes nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/memory_bitmap.h"
#include "ui/controls/control.h"

// What the strip asks of its window: the panes in tab order, the current one
// and the choice of another.
class CQZ_MivoLibraryTabsOwner {
public:
    virtual ~CQZ_MivoLibraryTabsOwner() = default;
    virtual int GetPaneCount() = 0;
    virtual std::u16string GetPaneTitle(int index) = 0;
    // -1 when no pane is current.
    virtual int GetCurrentPane() = 0;
    virtual void SelectPane(int index) = 0;
};

// Strip colours (COLORREF).
inline constexpr platform::COLORREF kLibraryTabsTop = platform::RGB(150, 150, 150);
inline constexpr platform::COLORREF kLibraryTabsBottom = platform::RGB(135, 135, 135);
inline constexpr platform::COLORREF kLibraryTabFrame = platform::RGB(175, 175, 175);
inline constexpr platform::COLORREF kLibraryTabEdge = platform::RGB(100, 100, 100);
// Room beside a title, and the menu button's reserve at the right end.
inline constexpr int kLibraryTabPadding = 44;
inline constexpr int kLibraryTabsMenuReserve = 50;
inline constexpr int kLibraryTabsBitmapWidth = 2560;
inline constexpr int kLibraryTabsBitmapHeight = 100;

// The body the three families share; each registers its own window class.
class CQZ_MivoControlLibraryTabBar : public CQZ_Control {
public:
    CQZ_MivoControlLibraryTabBar(CQZ_MivoLibraryTabsOwner* owner, const char16_t* className);
    ~CQZ_MivoControlLibraryTabBar() override;

    bool OnAttached() override;
    // Nothing without a window.
    void Redraw() override;

    // Draws the strip into the bitmap at the client size.
    void DrawStrip();
    // Draws the strip and copies it to the window.
    void Present();
    // A press at the client point: true when the strip took it (a tab was
    // chosen, or the press fell on the menu button's reserve).
    bool Click(int x, int y);

    const std::vector<int>& TabRightEdges() const { return rightEdges; }
    const char16_t* ClassName() const { return className; }

private:
    std::vector<int> rightEdges;
    CQZ_MemoryBitmap bitmap;
    CQZ_MivoLibraryTabsOwner* owner;
    int clientHeight = 0;
    const char16_t* className;
};

// The designs library window's strip ("Shapes", "Fonts", "Projects").
class CQZ_MivoControlMyLibraryTabs : public CQZ_MivoControlLibraryTabBar {
public:
    explicit CQZ_MivoControlMyLibraryTabs(CQZ_MivoLibraryTabsOwner* owner);
};

// The mat template window's strip.
class CQZ_MivoControlMyCanvasTabs : public CQZ_MivoControlLibraryTabBar {
public:
    explicit CQZ_MivoControlMyCanvasTabs(CQZ_MivoLibraryTabsOwner* owner);
};

// The pattern fill window's strip.
class CQZ_MivoControlMyPatternsTabs : public CQZ_MivoControlLibraryTabBar {
public:
    explicit CQZ_MivoControlMyPatternsTabs(CQZ_MivoLibraryTabsOwner* owner);
};
