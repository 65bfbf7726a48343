#pragma once
// CQZ_MivoControlMyLibraryThumbnails: the grid bound to its window
// ("WNDCLASS_CONTROLMIVOMYLIBTHUMB"): paints the screen surface from the
// scroll remainder down, feeds it the mouse (capturing it while a button is
// down) and runs its three timers on the window.
#include "library/browser/thumb_grid.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"

// Timer ids on the grid's window.
enum : platform::UINT_PTR {
    THUMB_TIMER_HOVER = 11115,
    THUMB_TIMER_ANIMATION = 11116,
    THUMB_TIMER_CLICK = 11117,
};

class CQZ_MivoControlMyLibraryThumbnails : public CQZ_MivoControlMyLibraryThumbnailsUI,
                                           public CQZ_Control {
public:
    CQZ_MivoControlMyLibraryThumbnails(CQZ_MivoThumbViewHost* host, THUMB_GRID_KIND kind);
    ~CQZ_MivoControlMyLibraryThumbnails() override;

    bool OnAttached() override;
    // Copies the screen surface to the window's device context.
    void Present(platform::HDC dc);
    // Draws the window again now.
    void PresentNow();

    // The window procedure's dispatch; true when the grid handled it.
    bool HandleMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);

protected:
    void StartClickTimer() override;
    void StartAnimationTimer() override;
    void StopAnimationTimer() override;
    void StartHoverTimer() override;
    void StopHoverTimer() override;
};
