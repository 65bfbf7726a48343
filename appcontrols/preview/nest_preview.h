#pragma once
// CQZ_MivoControlFxNestPreview: the Nest dialog's sheet (window class
// "WNDCLASS_CONTROLMIVONEST"): the current document's mat as a white sheet
// on grey, turned as the mat view shows it, rulers in inches along the top
// and left edges, and the objects the dialog gives it placed on the sheet
// (the page's objects at first, the nesting layout after a run). It is the
// content of a scroll view and zooms by the rule of the zoomable previews.
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;
struct PROJECT_DOCUMENT;

inline constexpr char16_t kNestPreviewClassName[] = u"WNDCLASS_CONTROLMIVONEST";

// RenderSheet's flag: a new view size keeps the zoom.
inline constexpr std::uint32_t kNestRenderKeepZoom = 2;

class CQZ_MivoControlFxNestPreview : public CQZ_ControlScrollViewContent {
public:
    // `documentOf` names the document whose mat is the sheet (null: none).
    explicit CQZ_MivoControlFxNestPreview(std::function<PROJECT_DOCUMENT*()> documentOf);
    ~CQZ_MivoControlFxNestPreview() override;

    // User data, double clicks, the sheet of the mat and the zoom that fits it.
    bool OnAttached() override;
    void GetContentSize(int& width, int& height) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool) override { OnScrolled(true); }

    virtual void OnScrolled(bool present);
    virtual void OnViewChanged();
    virtual bool OnMouseDown(int, int, std::uint32_t) { return false; }
    virtual bool OnMouseUp(int, int, std::uint32_t) { return false; }
    virtual bool OnMouseMove(int, int, std::uint32_t) { return false; }
    // Rulers along the top and left of the rectangle, numbered in inches
    // from the sheet's corner at the current zoom and scroll position.
    virtual void DrawRulers(DRAW_SURFACE* target, const platform::RECT& rect);
    // The sheet of a by b inches, the two exchanged for a horizontal mat;
    // `content` is the pixel extent at zoom 1 with the margins.
    virtual void SetSheetSize(double a, double b, platform::RECT& content);

    // PREVIEW_ZOOM_KIND: in and out by the step, other kinds FitZoom. The
    // host's bars then take the new position, which renders.
    void Zoom(int kind, double step);
    // The zoom of a fit; sets scrollX, scrollY to where the fit looks.
    double FitZoom(int kind);
    void RenderSheet(std::uint32_t flags);
    void DrawSheetObjects();
    void ResizeSurface(int width, int height);
    void Present();
    // The mat of the document as the sheet, by the one rule the attach step
    // and every render share: (mat height, mat width) handed to
    // SetSheetSize, so the sheet lies as the mat view shows the mat.
    void SetSheetFromMat();
    // The ruler marks' pixel positions: along the top (x) or the left (y).
    std::vector<double> RulerMarks(bool top);
    // The union of the objects' bounds in inches; false without objects.
    bool UnionObjectBounds(double& left, double& top, double& right, double& bottom) const;
    // The client size; the off-screen size when there is no window.
    void ClientSize(int& width, int& height);
    int SurfaceWidth() const { return surface.right - surface.left; }
    int SurfaceHeight() const { return surface.bottom - surface.top; }

    DRAW_SURFACE surface{};
    int clientWidth = 0, clientHeight = 0;
    double borderY = 1.0, borderX = 1.0;  // inches between content origin and sheet
    int marginX = 20, marginY = 20;       // pixels
    int rulerSize = 16;
    int contentMarginX = 0, contentMarginY = 0;
    double sheetWidth = 0.0, sheetHeight = 0.0;  // inches
    double zoom = 1.0;                           // pixels per internal unit
    platform::RECT sheetRect{};
    std::vector<CQZ_MivoObject*> objects;  // not owned
    std::function<PROJECT_DOCUMENT*()> documentOf;
    // Where the last fit looks (pixels).
    int scrollX = 0, scrollY = 0;
    // The client size of a preview without a window (tests).
    int offscreenWidth = 0, offscreenHeight = 0;
};

// Registers the window class once per process (the constructor does).
void RegisterNestPreviewClass();
