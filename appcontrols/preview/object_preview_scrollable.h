#pragma once
// CQZ_MivoControlObjectPreviewScrollable: design objects at an adjustable
// zoom inside a scroll view. The objects sit a margin in from the content's
// corner (a quarter inch, half an inch around a page); an inch grid and a
// page with a drop shadow can be drawn under them. Every new list fits the
// view again; the owner zooms in, out and fits through Zoom. The objects are
// the caller's and are only drawn.
#include <cstdint>
#include <vector>

#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;

inline constexpr char16_t kObjectPreviewScrollableClassName[] =
    u"WNDCLASS_MIVO_OBJECT_PREVIEW_SCROLLABLE";

// Bits of SetObjects' flags.
enum : std::uint32_t {
    OBJECT_PREVIEW_SCROLLABLE_GRID = 0x4,  // the inch grid
    OBJECT_PREVIEW_SCROLLABLE_PAGE = 0x8,  // a page of SetPageSize with its shadow
};

struct PREVIEW_BOUNDS {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

class CQZ_MivoControlObjectPreviewScrollable : public CQZ_ControlScrollViewContent {
public:
    CQZ_MivoControlObjectPreviewScrollable();
    ~CQZ_MivoControlObjectPreviewScrollable() override;

    // The object in the window's user data; a one-inch content, rendered.
    bool OnAttached() override;
    // Stores the flag only.
    bool Enable(bool flag) override;
    // Pixels: the content rectangle and both margins at the zoom.
    void GetContentSize(int& width, int& height) override;
    // From the host's bars: the position goes back through the host.
    void ScrollContentTo(int x, int y) override;
    // The host placed its bars (a new position or new ranges).
    void OnLayoutChanged(bool changed) override;

    virtual void OnScrolled();
    virtual void OnViewChanged();
    using CQZ_Control::Create;
    // A visible child of the parent with a client edge; false when the
    // window cannot be made.
    virtual bool Create(platform::HWND parentWindow, std::uint32_t id, const platform::RECT& rect);
    // Records the client size; the surface follows at the next render.
    virtual bool OnResize();
    virtual bool OnPaint();
    virtual bool OnMouseDown(int x, int y, std::uint32_t keys);
    virtual bool OnMouseUp(int x, int y, std::uint32_t keys);
    virtual bool OnMouseMove(int x, int y, std::uint32_t keys);
    virtual void BeginPan(int x, int y);
    // Moves the view by the pointer's way since the anchor, without
    // rendering; false without a host.
    virtual bool PanTo(int x, int y);
    virtual bool ExtraHook() { return false; }
    // Lays the list out and fits it (null keeps the current list).
    virtual bool SetObjects(std::vector<CQZ_MivoObject*>* list, std::uint32_t newFlags);
    virtual bool Clear();
    virtual bool HasSurface();
    virtual void Render();
    // Inches; used in page mode from the next SetObjects or Render.
    virtual void SetPageSize(double width, double height);
    // At least 1 x 1; an unchanged size keeps the surface.
    virtual void ResizeSurface(int width, int height);
    virtual void Present();
    virtual void GetCursorPosInClient(platform::POINT& point);
    // Internal units under the zoom.
    virtual void DrawPage(DRAW_SURFACE* target, const platform::RECT& rect);
    virtual void DrawGrid(DRAW_SURFACE* target, const platform::POINT& origin);
    virtual void DrawObjects();
    virtual void DrawOverlay() {}
    // Inches: one object's size, the union of several; 1 x 1 without a list.
    virtual void GetObjectsSize(double& width, double& height);
    // Inches: the smallest left and top; 0, 0 without objects.
    virtual void GetObjectsOrigin(double& left, double& top);
    // Inches: the union of the objects' bounds; all 0 for an empty list.
    virtual void GetObjectsBounds(PREVIEW_BOUNDS& out);

    // PREVIEW_ZOOM_KIND; every kind ends by placing the host's bars, which
    // renders.
    void Zoom(int kind, double step);
    // The two fits at the current surface size.
    double PageFitZoom() const;
    double ObjectsFitZoom() const;
    // Content size in inches for the layout: the page, the objects or 1 x 1.
    void ContentInches(double& width, double& height) const;
    void LayoutContent(double width, double height);
    // The client size; the off-screen size when there is no window.
    void ClientSize(int& width, int& height);
    int SurfaceWidth() const { return surface.right - surface.left; }
    int SurfaceHeight() const { return surface.bottom - surface.top; }
    bool PageMode() const { return (flags & OBJECT_PREVIEW_SCROLLABLE_PAGE) != 0; }
    // The host's position; the view moves and renders.
    void ScrollHostTo(int x, int y);

    DRAW_SURFACE surface{};
    int clientWidth = 0, clientHeight = 0;
    std::vector<CQZ_MivoObject*>* objects = nullptr;
    double marginX = 0.0, marginY = 0.0;  // inches
    double contentWidth = 0.0, contentHeight = 0.0;
    double zoom = 1.0;  // pixels per internal unit
    int marginUnitsX = 0, marginUnitsY = 0;
    platform::RECT contentRect{};
    double pageWidth = 0.0, pageHeight = 0.0;
    PREVIEW_BOUNDS bounds;
    std::uint32_t flags = 0;
    bool enabled = true;
    int panAnchorX = 0, panAnchorY = 0;
    // The client size of a preview without a window (tests).
    int offscreenWidth = 0, offscreenHeight = 0;
};

// Registers a window class with the scrollable preview's window procedure
// once per name (the constructors do).
void RegisterObjectPreviewScrollableClass(const char16_t* className);
