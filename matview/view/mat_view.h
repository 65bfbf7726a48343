#pragma once
// CQZ_MivoControlMatUI: the mat view, the canvas of the main window. This
// part holds its layout (mat block, margins, border and edge bands), the
// transform between document inches and view pixels, zoom and scroll, and
// the off-screen surfaces that follow the window's size.
#include <cstdint>

#include "matview/view/mat_size_flags.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/draw/draw_surface.h"

class CQZ_MatViewHost;

// The window class of the view's window.
inline constexpr const char16_t* kMatViewClassName = u"WNDCLASS_CONTROLMIVOPAGE";

class CQZ_MivoControlMatUI {
public:
    explicit CQZ_MivoControlMatUI(CQZ_MatViewHost* host);
    virtual ~CQZ_MivoControlMatUI();
    CQZ_MivoControlMatUI(const CQZ_MivoControlMatUI&) = delete;
    CQZ_MivoControlMatUI& operator=(const CQZ_MivoControlMatUI&) = delete;

    // Binds the view to its window (made of kMatViewClassName): records the
    // client size, stores the view in the window's user data, asks for
    // double clicks and shows a 12 x 6 inch mat in the document's
    // orientation.
    bool OnAttached(platform::HWND window);
    // Forgets the window (its user data no longer names the view).
    void DetachWindow();

    // Input, given the client position and the key flags; true when handled.
    virtual bool OnLButtonDown(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnLButtonUp(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnLButtonDblClk(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnRButtonDown(std::int32_t x, std::int32_t y, std::uint32_t flags);
    virtual bool OnRButtonUp(std::int32_t x, std::int32_t y, std::uint32_t flags, std::int32_t extra);
    virtual bool OnKeyDown(const platform::MSG& message);
    virtual bool OnKeyUp(const platform::MSG& message);
    virtual bool OnChar(const platform::MSG& message);
    virtual void BlinkCaret();

    // Transform; x and y in inches unless said.
    void DocumentToView(double x, double y, double& vx, double& vy) const;
    void ViewToDocument(double vx, double vy, double& x, double& y) const;
    void DocumentRectToView(const double rect[4], platform::RECT& out) const;
    void DocUnitsRectToView(const platform::RECT& rect, platform::RECT& out) const;
    // True when the screen point falls on the mat (far edges included).
    bool ScreenToDocument(double screenX, double screenY, double& x, double& y) const;
    bool IsDocPointVisible(double x, double y) const;
    void GetClientCenterDocPoint(double& x, double& y) const;
    void GetMatCenterDocPoint(double& x, double& y) const;
    void GetMatQuarterDocPoint(double& x, double& y) const;
    double GetUnitFactor() const;
    // Scales and moves the surface's context so that drawing in document
    // units lands on view pixels.
    void ApplyViewTransform(DRAW_SURFACE* surface) const;
    // The pointer in client coordinates, and as a document point in inches.
    void GetCursorClientPos(double& x, double& y) const;
    void GetCursorDocPoint(double& x, double& y) const;
    // The window's rectangle relative to its parent's window rectangle.
    void GetWindowRectInParent(platform::RECT& out) const;

    // Layout; flags: bit 0 horizontal, 4 redraw now.
    void SetMatSize(double width, double height, MAT_SIZE_FLAGS flags);
    void SetCutArea(double width, double height, MAT_SIZE_FLAGS flags);
    void ReapplyMatSize(MAT_SIZE_FLAGS flags);
    void ComputeMatLayout(std::int32_t inchesX, std::int32_t inchesY, platform::RECT& out);
    void GetMatPixelSize(double inchesX, double inchesY, platform::RECT& out) const;
    void GetContentSize(std::int32_t& width, std::int32_t& height) const;
    void GetScrollRange(std::int32_t& x, std::int32_t& y) const;
    const platform::RECT& GetMatRect() const { return matRect; }
    std::int32_t GetMatOriginX() const { return matOriginX; }
    std::int32_t GetMatOriginY() const { return matOriginY; }
    std::int32_t GetMarginLeft() const { return marginLeft; }
    std::int32_t GetMarginTop() const { return marginTop; }
    std::int32_t GetRulerSize() const { return rulerSize; }
    void SetupScreenSurface(std::int32_t width, std::int32_t height);
    // The window's client size changed (WM_SIZE); false: default processing.
    bool OnSize(std::int32_t width, std::int32_t height);
    void SetShowRulers(bool show, bool invalidate);

    // Zoom and scroll.
    void SetZoom(double zoom, bool redraw);
    void ZoomAt(double zoom, double x, double y);
    double ZoomToRect(const platform::RECT& rect, std::int32_t flag);
    // 1.0 fits the whole mat; above 1.0 the width only. Computes only.
    double GetFitZoom(double mode);
    double GetFreeSpace(double factor, double& x, double& y) const;
    void GetMatCenterOffset(double factor, double& x, double& y) const;
    void OnScroll();

    // Drawing hooks of the redraw pipeline; empty until it is built.
    virtual void DrawMatBackground(DRAW_SURFACE* surface);
    virtual void Refresh();
    virtual void RefreshEditSurface();

    platform::HWND GetHwnd() const { return window; }

    // Fields (the view's state, read by the tools and the main window).
    DRAW_SURFACE matSurface, pageSurface, screenSurface, previewSurface, editSurface;
    DRAW_SURFACE hRulerSurface, vRulerSurface;
    std::int32_t scrollX = 0, scrollY = 0;
    double matWidth = 0.0, matHeight = 0.0;
    double cutAreaWidth = 0.0, cutAreaHeight = 0.0;
    std::int32_t matInchesX = 0, matInchesY = 0;
    double matExtentX = 0.0, matExtentY = 0.0;
    platform::RECT matRect{};
    std::int32_t matOriginX = 0, matOriginY = 0;
    platform::RECT hRulerRect{}, vRulerRect{};
    double moveLimits[4] = {0, 0, 0, 0};
    CQZ_MatViewHost* workspace = nullptr;
    bool landscape = false;
    std::int32_t marginLeft = 0, marginTop = 0;
    std::int32_t borderX = 0, borderY = 0;
    std::int32_t edgeX = 0, edgeY = 0;
    std::int32_t tickLength = 0;
    std::int32_t edgeFontSize = 0;
    std::int32_t rulerSize = 0;
    double zoom = 1.0;
    bool showRulers = true;
    std::int32_t clientWidth = 0, clientHeight = 0;

protected:
    platform::HWND window = nullptr;

private:
    MAT_SIZE_FLAGS DocumentOrientationFlags() const;
    void DocumentMatInches(double& w, double& h) const;
};

// The class the main window builds: the same operations.
class CQZ_MivoControlMat : public CQZ_MivoControlMatUI {
public:
    using CQZ_MivoControlMatUI::CQZ_MivoControlMatUI;
};

// Registers the window class once per process; a failure is tried again by
// the next call.
bool RegisterMatViewClass();
platform::LRESULT MatWindowProc(platform::HWND window, platform::UINT message,
                                platform::WPARAM wParam, platform::LPARAM lParam);

// Where image and pattern fills anchor their patterns: the mat's view origin
// as last laid out.
void GetMatOrigin(double& x, double& y);
