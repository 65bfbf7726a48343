#pragma once
// CQZ_MivoControlMyLibraryThumbnails: the grid bound to its window
// ("WNDCLASS_CONTROLMIVOMYLIBTHUMB"): paints the screen surface from the
// scroll remainder down, feeds it the mouse (capturing it while a button is
// down) and runs its three timers on the window.
#include "library/browser/drag_picture_window.h"
#include "library/browser/thumb_grid.h"
#include "library/browser/thumb_scroll_view.h"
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

    // The pop-up that carries the drag picture after the cursor; null
    // outside a drag.
    platform::HWND DragWindow() const { return dragPopUp.Window(); }

    // The content size is the grid's laid-out content.
    void GetContentSize(int& width, int& height) override;
    CQZ_MivoControlMyLibraryThumbScrollView* ScrollHost() { return &scrollHost; }

    // The window class the grid's window is made of.
    const char16_t* WindowClassName() const { return className; }

    bool OnAttached() override;
    // Copies the screen surface to the window's device context.
    void Present(platform::HDC dc);
    // Draws the window again now.
    void PresentNow();

    // The window procedure's dispatch; true when the grid handled it.
    bool HandleMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);

protected:
    // Each family registers a window class of its own.
    CQZ_MivoControlMyLibraryThumbnails(CQZ_MivoThumbViewHost* host, THUMB_GRID_KIND kind,
                                       const char16_t* className);

    void StartClickTimer() override;
    void StartAnimationTimer() override;
    void StopAnimationTimer() override;
    void StartHoverTimer() override;
    void StopHoverTimer() override;

private:
    // Shows the drag pop-up at the cursor's client point (made on the
    // first move of a drag).
    void FollowDrag(int x, int y);

    const char16_t* className;
    CQZ_DragPictureWindow dragPopUp;
    CQZ_MivoControlMyLibraryThumbScrollView scrollHost{this};
};

// The designs library's three grids: designs with their parts, the glyphs
// of a font, project files.
class CQZ_MivoControlMyLibraryThumbnails_MyLibrary : public CQZ_MivoControlMyLibraryThumbnails {
public:
    explicit CQZ_MivoControlMyLibraryThumbnails_MyLibrary(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbnails(host, THUMB_KIND_DESIGNS) {}
};
class CQZ_MivoControlMyLibraryThumbnails_Fonts : public CQZ_MivoControlMyLibraryThumbnails {
public:
    explicit CQZ_MivoControlMyLibraryThumbnails_Fonts(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbnails(host, THUMB_KIND_FONTS) {}
};
class CQZ_MivoControlMyLibraryThumbnails_Projects : public CQZ_MivoControlMyLibraryThumbnails {
public:
    explicit CQZ_MivoControlMyLibraryThumbnails_Projects(CQZ_MivoThumbViewHost* host)
        : CQZ_MivoControlMyLibraryThumbnails(host, THUMB_KIND_PROJECTS) {}
};

// The mat template window's grid ("WNDCLASS_CONTROLMIVOCANVASTHUMB").
class CQZ_MivoControlMyCanvasThumbnails : public CQZ_MivoControlMyLibraryThumbnails {
public:
    explicit CQZ_MivoControlMyCanvasThumbnails(CQZ_MivoThumbViewHost* host);
};
class CQZ_MivoControlMyCanvasThumbnails_MyCanvas : public CQZ_MivoControlMyCanvasThumbnails {
public:
    using CQZ_MivoControlMyCanvasThumbnails::CQZ_MivoControlMyCanvasThumbnails;
};

// The pattern fill window's grid ("WNDCLASS_CONTROLMIVOPATTERNTHUMB"); its
// two kinds, patterns and images, behave alike.
class CQZ_MivoControlMyPatternsThumbnails : public CQZ_MivoControlMyLibraryThumbnails {
public:
    explicit CQZ_MivoControlMyPatternsThumbnails(CQZ_MivoThumbViewHost* host);
};
class CQZ_MivoControlMyPatternsThumbnails_MyPatterns : public CQZ_MivoControlMyPatternsThumbnails {
public:
    using CQZ_MivoControlMyPatternsThumbnails::CQZ_MivoControlMyPatternsThumbnails;
};
class CQZ_MivoControlMyPatternsThumbnails_Image : public CQZ_MivoControlMyPatternsThumbnails {
public:
    using CQZ_MivoControlMyPatternsThumbnails::CQZ_MivoControlMyPatternsThumbnails;
};
