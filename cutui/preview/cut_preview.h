#pragma once
// The cut preview: a self-drawn control that shows the mat and the paths of
// a cut as the machine will receive them (at the cutter's origin corner when
// the cut mode asks for it, mirrored, in a grid of copies), with rulers, feed
// arrows and a picture of the machine around the mat. In point-picking mode
// it shows the head position and reports the mat position of a click.
// It draws into an off-screen surface of its visible size; painting copies
// that surface. Mat positions are inches; 96 pixels an inch at zoom 1.
#include <cstdint>
#include <memory>

#include "foundation/system/point_event.h"
#include "geometry/math/box_2d.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

struct PROJECT_DOCUMENT;
class CQZ_MivoObject;
class CQZ_MivoCutter;
class CQZ_MivoControlCutPreviewData;
class CQZ_MivoControlCutPreview_Cutter;

// The cut preview's window class.
inline constexpr char16_t kCutPreviewClassName[] = u"WNDCLASS_CONTROLMIVOCUTPREVIEW";

// Render flags of Refresh.
enum : std::uint32_t {
    CUT_PREVIEW_RESIZE = 2,    // the surface takes the control's size
    CUT_PREVIEW_RELAYOUT = 4,  // layout again, fit the zoom, scroll to the mat
    CUT_PREVIEW_NO_PRESENT = 8,
};

class CQZ_MivoControlCutPreview : public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_MivoControlCutPreview(PROJECT_DOCUMENT* document);
    ~CQZ_MivoControlCutPreview() override;
    CQZ_MivoControlCutPreview(const CQZ_MivoControlCutPreview&) = delete;
    CQZ_MivoControlCutPreview& operator=(const CQZ_MivoControlCutPreview&) = delete;

    bool OnAttached() override;
    void GetContentSize(int& width, int& height) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool present) override { OnScrollChanged(present); }

    virtual void OnScrollChanged(bool present);
    virtual void FitToWindow();
    virtual bool InitLayout();
    virtual bool PaintToWindow();
    virtual bool OnLButtonDown(int x, int y, std::uint32_t keys);
    virtual bool OnLButtonUp(int x, int y, std::uint32_t keys);
    virtual bool OnMouseMove(int x, int y, std::uint32_t keys);
    virtual bool OnRButtonUp(int x, int y, std::uint32_t keys);
    // The job dialogs hand their scroll-bar positions here; scrolling goes
    // through the scroll host.
    virtual void OnScrollBars(int, int) {}
    virtual void SetMode(int mode) { Mode = mode; }
    virtual int GetMode() { return Mode; }
    virtual void SetData(CQZ_MivoControlCutPreviewData* newData, bool redraw);
    virtual void SetupForCutter();
    virtual int GetPagesAfter(int index);
    virtual void DrawRulers(DRAW_SURFACE* target, const platform::RECT& rect);
    virtual void DrawMediaOverlay(DRAW_SURFACE*, const platform::RECT&) {}
    virtual void DrawFeedArrowsFar(DRAW_SURFACE* target);
    virtual void DrawFeedArrowsNear(DRAW_SURFACE* target);
    virtual void SetMediaSize(double a, double b, platform::RECT& extent);
    virtual void FillMedia(DRAW_SURFACE* target);
    virtual void RenderObjectList(DRAW_SURFACE* target,
                                  const std::vector<CQZ_MivoObject*>& objects);
    virtual void DrawMachineFront(DRAW_SURFACE* target);
    virtual void ResizeSurface(int width, int height);
    virtual void Render(std::uint32_t flags);
    virtual void Present() { PaintToWindow(); }
    virtual void OnMediaExtents(double, double) {}
    virtual std::uint32_t GetRenderFlags();
    void Refresh(std::uint32_t flags);

    // The mat extents (A, B) in inches: the document's mat height and width,
    // or the job list's material width and height when copies are on.
    void GetMediaExtents(double& a, double& b);
    // The fit zoom for the surface's size.
    double FitZoom() const;
    // The origin shift in pixels at zoom 1 for the bounds (internal units).
    void GetOriginShift(const BOX_2D& bounds, double& k, double& l) const;
    // The cut mode that applies (wysiwyg for the cutters that never shift).
    std::int32_t EffectiveCutMode();
    // Rulers: the label of tick i is i x step; ticks per inch; the last tick
    // for an extent in inches.
    int RulerLabelStep() const;
    double RulerTicksPerInch() const;
    int RulerLastTick(double extent) const;
    CQZ_MivoControlCutPreview_Cutter* GetMachine() const { return machine.get(); }
    bool UserDragged() const { return userDragged != 0; }
    int SurfaceWidth() const { return surface.right - surface.left; }
    int SurfaceHeight() const { return surface.bottom - surface.top; }

    TQZ_Event<CQZ_Point<double>> PointPicked;
    std::uint32_t FeedArrowFlags = 0;
    CQZ_MivoControlCutPreviewData* data = nullptr;
    DRAW_SURFACE surface{};
    int Mode = 0;
    int userDragged = 0;
    int pageIndex = 1;
    int pageCount = 1;
    int OriginCorner = 3;
    double MediaOffsetY = 3.0;
    double MediaOffsetX = 3.5;
    int MarginX = 20;
    int MarginY = 20;
    int RulerSize = 16;
    int OriginX = 20;
    int OriginY = 20;
    double MediaWidth = 0.0;
    double MediaHeight = 0.0;
    double Zoom = 1.0;
    platform::RECT MediaRect{};
    platform::RECT extent{};
    std::unique_ptr<CQZ_MivoControlCutPreview_Cutter> machine;
    int DragState = 0;
    int lastMouseX = 0;
    int lastMouseY = 0;
    PROJECT_DOCUMENT* document = nullptr;

protected:
    // Makes the machine picture the cutter's model asks for (the program's
    // artwork); tests give another.
    virtual std::unique_ptr<CQZ_MivoControlCutPreview_Cutter> MakeMachinePicture();
    void ClientSize(int& width, int& height);
    void ScrollPosition(int& x, int& y);
    int Orientation() const;
    void RenderJobs(DRAW_SURFACE* target, const BOX_2D& bounds, double a, double b);
    void DrawHeadMarker(DRAW_SURFACE* target);
};

// The scroll host the cut dialogs put the preview in: a plain scroll view
// over the dialog's scroll bars.
class CQZ_MivoControlCutPreviewScrollView : public CQZ_ControlScrollView {};

// Registers the preview's window class once per process (the constructor
// does).
void RegisterCutPreviewClass();

// The current cutter of the user's list, which the preview lays out for.
CQZ_MivoCutter* CutPreviewPrimaryCutter();
