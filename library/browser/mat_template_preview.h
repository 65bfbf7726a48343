#pragma once
// The mat template window's preview: the current document's mat true to
// size, an inch grid and rulers, and the chosen template drawn on the mat.
// It builds on the picker's preview control (window class and procedure) and
// is the content of a scroll view, through a small adapter it owns, since
// the picker control and the scroll content are both controls.
#include <cstdint>
#include <functional>
#include <vector>

#include "matview/view/my_canvas_preview.h"
#include "ui/controls/control_scroll_view.h"

class CQZ_MivoObject;
struct PROJECT_DOCUMENT;

// Draw's flag: a new client size keeps the zoom instead of fitting the width.
inline constexpr std::uint32_t kMatPreviewKeepZoom = 2;

class CQZ_MivoMatTemplatePreview : public CQZ_MivoControlMyCanvasPreview {
public:
    // `documentOf` names the document whose mat is shown (null: none).
    explicit CQZ_MivoMatTemplatePreview(std::function<PROJECT_DOCUMENT*()> documentOf);
    ~CQZ_MivoMatTemplatePreview() override;

    // User data, double clicks, the mat of the document and the zoom that
    // shows all of it.
    bool OnAttached() override;
    void GetContentSize(int& width, int& height) override;
    // The host scrolls to (x, y); the picture is redrawn and invalidated.
    void ScrollContentTo(int x, int y) override;
    void Relayout(std::int32_t width, std::int32_t height) override;
    void RenderPicture(DRAW_SURFACE* target, std::uint32_t flags) override;

    // Gives the preview its scroll view (null: none).
    void SetScrollHost(CQZ_ControlScrollView* view);
    CQZ_ControlScrollViewContent& ScrollContent() { return scrollContent_; }

    void Refresh(bool invalidate);
    void OnScrollChanged();
    // Top and left rulers in inches from the mat's corner.
    virtual void DrawRulers(DRAW_SURFACE* target, const platform::RECT& rect);
    // The mat of a by b inches (exchanged for a horizontal mat); `content`
    // is the pixel extent at zoom 1 with the margins.
    virtual void SetMatSize(double a, double b, platform::RECT& content);
    void Draw(std::uint32_t flags);
    // PREVIEW_ZOOM_KIND with the step of zoom in and out; the host then
    // scrolls to the new position.
    void Zoom(int kind, double amount);

    // The mat in inches from the document's record: 1 x 1 without one.
    void MatInches(double& width, double& height) const;
    // Where the ruler ticks of inch 0, 1, ... lie: along the top (x) or the left (y).
    std::vector<double> RulerMarks(bool top);
    void ScrollPosition(int& x, int& y);
    int SurfaceWidth() const { return surface.right - surface.left; }
    int SurfaceHeight() const { return surface.bottom - surface.top; }

    double zoom = 1.0;
    double offsetY = 1.0, offsetX = 1.0;  // inches between the content origin and the mat
    int marginX = 20, marginY = 20;       // pixels
    int rulerSize = 16;
    int drawMarginX = 20, drawMarginY = 20;
    double matWidth = 1.0, matHeight = 1.0;  // inches: the grid's columns and rows
    platform::RECT matRect{};                // pixels at zoom 1
    CQZ_MivoObject* design = nullptr;        // the template shown, not owned
    std::function<PROJECT_DOCUMENT*()> documentOf;
    // The client size of a preview without a window (tests and pictures).
    int offscreenWidth = 0, offscreenHeight = 0;

private:
    class Content : public CQZ_ControlScrollViewContent {
    public:
        explicit Content(CQZ_MivoMatTemplatePreview& owner) : owner_(owner) {}
        bool GetClientBounds(platform::RECT& rect) override;
        void GetContentSize(int& width, int& height) override { owner_.GetContentSize(width, height); }
        void ScrollContentTo(int x, int y) override { owner_.ScrollContentTo(x, y); }
        void OnLayoutChanged(bool) override { owner_.OnScrollChanged(); }

    private:
        CQZ_MivoMatTemplatePreview& owner_;
    };

    void ClientSize(int& width, int& height);
    void SetMatFromDocument();
    double FitAllZoom() const;
    void DrawGrid();
    void Present();

    Content scrollContent_{*this};
};
