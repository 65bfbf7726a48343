#pragma once
// The page bar along the bottom of the mat: one tab per page of the current
// project, then a "New Page..." tab. A click selects a page, its close icon
// deletes it (the main window asks first), a double click opens its
// properties, and dragging a tab moves the page. The bar keeps no page data:
// each render reads the current project again, and every action is a
// request to the main window.
#include <cstdint>
#include <vector>

#include "foundation/system/memory_bitmap.h"
#include "panels/bars/tab_strip.h"
#include "ui/controls/control.h"

class CQZ_Menu;
class CQZ_MivoWorkspaceUI;
struct PROJECT_DOCUMENT;

inline constexpr char16_t kPageBarClass[] = u"WNDCLASS_CONTROLMIVOPAGEBAR";

// The tab geometry, the bitmaps, the icons and the simple click rule.
class CQZ_MivoControlPageBarUI : public CQZ_Control {
public:
    explicit CQZ_MivoControlPageBarUI(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoControlPageBarUI() override;

    virtual platform::HWND GetHwnd() { return window; }
    // Icons, bar height and both bitmaps at the client size.
    virtual void CreateSurfaces();
    void OnUpdate() override { CreateSurfaces(); }
    // The simple rule: the rightmost 50 pixels show the pages menu; a tab
    // selects its page (its close zone also deletes it); the add tab adds.
    virtual bool OnLButtonDown(int x, int y, std::uint32_t keys);
    virtual bool OnLButtonDblClk(int, int, std::uint32_t) { return false; }
    virtual bool OnLButtonUp(int, int, std::uint32_t) { return false; }
    virtual bool OnMouseMove(int, int, std::uint32_t) { return false; }
    virtual bool ClickAt(int x, int y, std::uint32_t keys);
    virtual bool DoubleClickAt(int x, int y, std::uint32_t keys);
    // Draws the whole bar into the main bitmap.
    virtual void Render();
    virtual void ShowPagesMenu() {}
    virtual bool FindInsertPosition(int x, int& index, int& lineX);
    virtual void SetPresentMode(int mode) = 0;
    // Renders, shows the main bitmap and invalidates the window.
    void Redraw() override;
    // Copies the main bitmap (or, in present mode 1, the overlay) to the
    // window.
    virtual void Paint();

    // The project whose pages are shown (the main window's current one).
    virtual PROJECT_DOCUMENT* Document();
    // The requests to the main window.
    virtual void RequestSelectPage(int index);
    virtual void RequestDeleteCurrentPage();
    virtual void RequestEditCurrentPage();
    virtual void RequestAddPage();
    virtual void RequestMovePage(int from, int to);

    std::vector<int> tabRightEdges;
    TAB_BAR_ICONS icons;
    CQZ_MemoryBitmap mainBitmap;
    CQZ_MemoryBitmap overlayBitmap;
    int barHeight = 0;
    int addTabWidth = kInitialAddTabWidth;
    int presentMode = 0;
    CQZ_MivoWorkspaceUI* workspace;

protected:
    // The page tabs over the background; the add tab's left edge.
    int RenderPageTabs(int width, int height);
    TAB_BAR_FONTS fonts;
};

// The control the main window owns: dragging, double clicks, the pages
// menu and the "New Page..." caption.
class CQZ_MivoControlPageBar : public CQZ_MivoControlPageBarUI {
public:
    explicit CQZ_MivoControlPageBar(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoControlPageBar() override;

    // Makes the bar's window in the parent (the main window) at the
    // rectangle with the item id, then attaches it.
    bool CreateIn(platform::HWND parentWindow, int id, const platform::RECT& rect);
    bool OnAttached() override;

    bool OnLButtonDown(int x, int y, std::uint32_t keys) override;
    bool OnLButtonDblClk(int x, int y, std::uint32_t keys) override;
    bool OnLButtonUp(int x, int y, std::uint32_t keys) override;
    bool OnMouseMove(int x, int y, std::uint32_t keys) override;
    void Render() override;
    // Fills the pages menu (Add Page, Delete Page, the pages) without
    // showing it.
    void BuildPagesMenu(CQZ_Menu& menu);
    void ShowPagesMenu() override;
    void SetPresentMode(int mode) override;
    // Shows the main bitmap again; the next paint renders.
    void Redraw() override;
    void Paint() override;

    bool dragging = false;
    int pressed = 0;
    platform::POINT pressPoint{0, 0};
    int sourceIndex = 0;
    int targetIndex = 0;
};

// The window class (once per process).
void RegisterPageBarClass();
