#pragma once
// CQZ_MivoControlMatUI: the mat view, the canvas of the main window: its
// layout (mat block, margins, border and edge bands), the transform between
// document inches and view pixels, zoom and scroll, and the redraw into its
// off-screen surfaces: the mat background (mat_background.cpp, the brand
// artwork in mat_artwork.cpp, the furniture in mat_furniture.cpp), the
// objects (mat_redraw.cpp) and the ruler strips (mat_rulers.cpp).
#include <cstdint>
#include <vector>

#include "foundation/text/wide_string.h"
#include "matview/view/mat_artwork_style.h"
#include "matview/view/mat_render_flags.h"
#include "matview/view/mat_size_flags.h"
#include "matview/view/mat_units.h"
#include "platform/winsys/gdi/win_types.h"
#include "ui/draw/draw_surface.h"

class CQZ_MatViewHost;
class CQZ_MatViewTool;
class CQZ_MivoObject;
struct MAT_ARTWORK_LOOK;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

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
    // After the main window moved scrollX and scrollY: the background, the
    // page and the rulers again, presented.
    virtual void OnScroll();

    // --- Redraw (mat_redraw.cpp) ----------------------------------------------------
    // The redraw everybody outside the view asks for.
    void Redraw(MAT_REDRAW_FLAGS flags);
    // The layers into the surface (normally pageSurface), then its image
    // into screenSurface; nothing without a document and a current page.
    virtual void RenderObjects(DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags);
    virtual void RenderPage(PAGE_DATA* page, DRAW_SURFACE* surface, MAT_RENDER_FLAGS flags);
    virtual void RenderObjectTree(CQZ_MivoObject* object, DRAW_SURFACE* surface,
                                  MAT_RENDER_FLAGS flags);
    virtual void RenderFrontObjects(DRAW_SURFACE* surface);
    virtual void RenderBackObjects(DRAW_SURFACE* surface);
    virtual void RenderMiddleObjects(DRAW_SURFACE* surface);
    // Objects a tool shows that are not (yet) on the page; the lists do not
    // own them unless ClearTemporaryObjects is asked to delete them.
    virtual void AddTemporaryObject(CQZ_MivoObject* object, MAT_OBJECT_LIST list);
    virtual void ClearTemporaryObjects(bool deleteObjects);
    // screenSurface to the window; PresentRect only while a drag holds
    // dragDC (null: the whole client area).
    virtual void Present();
    void PresentRect(const platform::RECT* rect);
    virtual void PresentDocumentRect(const double rect[4]);
    // The page again without looking at the preview mode or the edit surface.
    virtual void RepaintPage();
    // RepaintPage when the window exists.
    virtual void Refresh();
    // pageSurface into editSurface; tells the current tool.
    virtual void RefreshEditSurface();
    // The page's selection bounds in view pixels; false without a document
    // or page (the rectangle then stays as it was).
    bool GetSelectionBoundsOnScreen(platform::RECT& out);

    // Steps of the redraw that the preview, guideline, registration-mark and
    // selection-overlay drawings fill in; here they draw nothing.
    virtual void RenderCutPreview(const std::vector<CQZ_MivoObject*>& objects,
                                  const std::vector<CQZ_MivoObject*>& cutObjects,
                                  std::int32_t flags);
    virtual void DrawRegMarks(PROJECT_DOCUMENT* document, DRAW_SURFACE* surface);
    virtual void DrawGuidelines(DRAW_SURFACE* surface);
    virtual void DrawOverlay(DRAW_SURFACE* surface);
    virtual void DrawPrintMargins(DRAW_SURFACE* surface, const platform::RECT* rect);

    // --- Mat background (mat_background.cpp, mat_artwork.cpp) ------------------------
    virtual void DrawMatBackground(DRAW_SURFACE* surface);
    virtual void DrawPageDecorations(DRAW_SURFACE* surface);
    // The standard mat from the style, whose rectangles it fills in; leaves
    // the surface's state saved and translated by the scroll for the caller's
    // arrow and marker (the caller restores it).
    virtual void DrawStandardMat(MAT_ARTWORK_STYLE& style, DRAW_SURFACE* surface);
    // The artworks of the cutter brands, chosen by the document's matBrandId.
    virtual void DrawDefaultMat(DRAW_SURFACE* surface);
    virtual void DrawMatYeska(DRAW_SURFACE* surface);
    virtual void DrawMatKoala(DRAW_SURFACE* surface);
    virtual void DrawMatMyDigiDi(DRAW_SURFACE* surface);
    virtual void DrawMatVarnow(DRAW_SURFACE* surface);
    virtual void DrawMatBlackCat(DRAW_SURFACE* surface);
    virtual void DrawMatGazelle(DRAW_SURFACE* surface);
    virtual void DrawMatSilverBullet(DRAW_SURFACE* surface);
    virtual void DrawMatPexaICraft(DRAW_SURFACE* surface);
    virtual void DrawMatBrother(DRAW_SURFACE* surface);
    virtual void DrawMatCricut(DRAW_SURFACE* surface);
    virtual void DrawMatDovrin(DRAW_SURFACE* surface);
    virtual void DrawBrandedMat(DRAW_SURFACE* surface, const CQZ_String* caption);
    virtual void DrawMatPazzles(DRAW_SURFACE* surface, const CQZ_String* caption);
    virtual void DrawMatCraftRobo(DRAW_SURFACE* surface);
    virtual void DrawMatSilhouette(DRAW_SURFACE* surface);
    // Variant 1 or 2.
    virtual void DrawMatLunett(DRAW_SURFACE* surface, std::int32_t variant);
    // The caption is not shown.
    virtual void DrawMatSkyCut(DRAW_SURFACE* surface, const CQZ_String* caption);

    // --- Mat furniture (mat_furniture.cpp); integer view rectangles, COLORREF ----------
    virtual void DrawGrid(const platform::RECT& rect, std::uint32_t minorColor,
                          std::uint32_t majorColor, DRAW_SURFACE* surface);
    virtual void DrawCakeCircles(const platform::RECT& rect, std::uint32_t halfInchColor,
                                 std::uint32_t inchColor, DRAW_SURFACE* surface);
    virtual void DrawEdgeNumbers(const platform::RECT& column, const platform::RECT& row,
                                 std::uint32_t color, double pixelsPerInch,
                                 DRAW_SURFACE* surface);
    virtual void DrawEdgeTicks(const platform::RECT& column, const platform::RECT& row,
                               std::uint32_t color, double pixelsPerInch, DRAW_SURFACE* surface);
    virtual void DrawMatCaptions(const CQZ_String& text, const platform::RECT& rect,
                                 std::uint32_t color, DRAW_SURFACE* surface);
    // The numbers DrawEdgeNumbers shows, in the document's display unit.
    MAT_EDGE_LABELS ListEdgeNumbers(const platform::RECT& column, const platform::RECT& row,
                                    double pixelsPerInch) const;
    virtual void DrawCutAreaShade(const platform::RECT& rect, DRAW_SURFACE* surface);
    virtual void DrawRollerShade(const platform::RECT& rect, DRAW_SURFACE* surface);

    // --- Rulers (mat_rulers.cpp) ------------------------------------------------------
    virtual void RenderRulers();
    // The numbers of the horizontal or the vertical strip.
    std::vector<MAT_SCALE_LABEL> ListRulerLabels(bool horizontal) const;
    // The strips onto screenSurface with the pointer and selection marks;
    // with present, also to the window.
    virtual void DrawRulerMarks(bool present);
    virtual void PresentRulers();
    // With MAT_SIZE_REDRAW the mat is laid out again; otherwise the strips
    // are drawn again and presented.
    virtual void RefreshRulers(MAT_SIZE_FLAGS flags);
    virtual void InvalidateRulers();
    virtual void InvalidateViewRect(const platform::RECT& rect);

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
    std::int32_t hotspotX = 0, hotspotY = 0;
    std::int32_t previewFlags = 0;
    bool previewMode = false;
    std::vector<CQZ_MivoObject*> previewObjects, previewCutObjects;
    std::vector<CQZ_MivoObject*> frontObjects, middleObjects, backObjects;
    std::int32_t clientWidth = 0, clientHeight = 0;
    CQZ_MatViewTool* currentTool = nullptr;  // not owned
    CQZ_MatViewTool* penTool = nullptr;      // not owned
    std::int32_t dragMode = 0;
    platform::HDC dragDC = nullptr;  // the window's device context while a drag holds it
    CQZ_String cutterName;           // the current cutter's name, shown by brand 33

protected:
    platform::HWND window = nullptr;

    // The open document and its current page, or null.
    PROJECT_DOCUMENT* CurrentDocument() const;
    PAGE_DATA* CurrentPage() const;

private:
    MAT_SIZE_FLAGS DocumentOrientationFlags() const;
    void DocumentMatInches(double& w, double& h) const;
    // Steps of the artworks (mat_artwork.cpp).
    void DrawArtworkOnStandardMat(DRAW_SURFACE* surface, const MAT_ARTWORK_LOOK& look,
                                  const CQZ_String* caption);
    void FinishArtwork(DRAW_SURFACE* surface);
    void DrawReachableArea(const platform::RECT& cutArea, std::uint32_t color,
                           DRAW_SURFACE* surface);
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
