#pragma once
// The project bar above the mat: one tab per open project, the current one
// lit, then a "New Project..." tab. A click makes a project current, its
// close icon closes it (the main window asks to save first), the add tab
// opens the New Project dialog. The rightmost 50 pixels ignore clicks.
#include <cstdint>
#include <vector>

#include "foundation/system/memory_bitmap.h"
#include "panels/bars/tab_strip.h"
#include "ui/controls/control.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoDataList;

inline constexpr char16_t kProjectBarClass[] = u"WNDCLASS_CONTROLMIVOPROJECTBAR";

class CQZ_MivoControlProjectBar : public CQZ_Control {
public:
    explicit CQZ_MivoControlProjectBar(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoControlProjectBar() override;

    // Makes the bar's window in the parent at the rectangle with the item
    // id, then attaches it.
    bool CreateIn(platform::HWND parentWindow, int id, const platform::RECT& rect);
    bool OnAttached() override;

    virtual bool OnLButtonDown(int x, int y, std::uint32_t keys);
    virtual bool ClickAt(int x, int y, std::uint32_t keys);
    // Shows the main bitmap, or the overlay in present mode 1; renders
    // first when the width changed.
    virtual void Paint();
    virtual void Render();
    virtual bool FindInsertPosition(int x, int& index, int& lineX);
    virtual void SetPresentMode(int mode);
    // Renders, shows the main bitmap and invalidates the window.
    void Redraw() override;

    // The open projects (none: the bar stays as last drawn).
    virtual CQZ_MivoDataList* Documents();
    // The requests to the main window.
    virtual void RequestSelectDocument(int index);
    virtual void RequestCloseCurrentProject();
    virtual void RequestNewProject();

    std::vector<int> tabRightEdges;
    TAB_BAR_ICONS icons;
    CQZ_MemoryBitmap mainBitmap;
    CQZ_MemoryBitmap overlayBitmap;
    int barHeight = 0;
    int presentMode = 0;
    int addTabWidth = kInitialAddTabWidth;
    CQZ_MivoWorkspaceUI* workspace;

private:
    void SetUpSurfaces(int width, int height);
    TAB_BAR_FONTS fonts;
};

// The window class (once per process).
void RegisterProjectBarClass();
