#pragma once
// The large preview of the Trace Image dialog: the source picture, over it
// the prepared bitmap in green with an adjustable transparency, the traced
// outlines of the last Update Preview and the crop rectangle. It zooms,
// scrolls inside a scroll host, drags the crop rectangle and its eight
// handles, paints the trace mask with a square brush and picks colours from
// the picture. Everything is drawn into the view surface, and the window
// gets a 1:1 copy of it. Main thread only.
#include <cstdint>

#include "dialogs/trace/trace_controls_host.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoObject;

inline constexpr char16_t kTracePreviewClass[] = u"WNDCLASS_CONTROLMIVOAUTOTRACEPREVIEW4";

// The preview's tools, set by the dialog.
enum TRACE_PREVIEW_TOOL : int32_t {
    TRACE_TOOL_NONE = 0,
    TRACE_TOOL_PICK_COLOR = 1,
    TRACE_TOOL_MASK_BRUSH = 3,
};

// What a press started.
enum TRACE_DRAG_STATE : int32_t {
    TRACE_DRAG_NONE = 0,
    TRACE_DRAG_PAN_PRESSED = 1,
    TRACE_DRAG_PAN_MOVED = 2,
    TRACE_DRAG_TOP_LEFT = 3,
    TRACE_DRAG_TOP = 4,
    TRACE_DRAG_TOP_RIGHT = 5,
    TRACE_DRAG_RIGHT = 6,
    TRACE_DRAG_BOTTOM_RIGHT = 7,
    TRACE_DRAG_BOTTOM = 8,
    TRACE_DRAG_BOTTOM_LEFT = 9,
    TRACE_DRAG_LEFT = 10,
    TRACE_DRAG_MOVE_CROP = 11,
    TRACE_DRAG_PAINT = 12,
};

// Flags of Refresh.
enum : uint32_t {
    TRACE_REFRESH_RESIZE = 2,  // remake the view surface at the control's size
    TRACE_REFRESH_FIT = 4,     // lay out and fit the zoom
};

// Kinds of Zoom.
enum : int { TRACE_ZOOM_IN = 3, TRACE_ZOOM_OUT = 4 };

class CQZ_MivoControlAutotrace4Preview : public CQZ_ControlScrollViewContent {
public:
    explicit CQZ_MivoControlAutotrace4Preview(CQZ_TraceControlsHost* owner);
    ~CQZ_MivoControlAutotrace4Preview() override;

    bool OnAttached() override;
    // The picture with its margins, at the zoom.
    void GetContentSize(int& contentWidth, int& contentHeight) override;
    void ScrollContentTo(int x, int y) override;
    void OnLayoutChanged(bool blit) override;

    using CQZ_Control::Update;
    virtual void Update(bool blit);
    virtual void Paint();
    virtual bool HasSurface() const;
    // Remakes the view surface at the client size and fits the zoom.
    virtual void Layout();

    // The picture shown under everything; margins of 10 pixels.
    void SetSourceImage(const CQZ_Image& image);
    // The prepared bitmap in colour: zero bytes green (RGB 90, 255, 90), the
    // rest white.
    void SetOverlayImage(const CQZ_Image& image);
    // The same with pure green for the zero bytes.
    void SetCroppedOverlayImage(const CQZ_Image& image);
    void Refresh(uint32_t flags);
    void Zoom(int kind, double step);
    void ZoomToFit();
    // Takes the traced result over (null drops it).
    void SetTracedResult(CQZ_MivoObject* object);

    void Render();
    void Blit();
    double FitZoom() const;

    // Mouse handling in view pixels; true answers the message with 1.
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y);
    bool OnMouseUp(int x, int y);
    bool HitTestCropHandles(int px, int py);
    void PaintMaskDab(int x, int y);

    CQZ_TraceControlsHost* dialog;
    uint8_t backgroundColor[3] = {255, 255, 255};  // B, G, R
    uint8_t maskColor[3] = {90, 255, 90};          // B, G, R
    platform::RECT brushOutline{};
    DRAW_SURFACE viewSurface;
    DRAW_SURFACE sourceSurface;
    DRAW_SURFACE overlaySurface;
    int32_t tool = TRACE_TOOL_NONE;
    double zoom = 1.0;
    int32_t handleSize = 8;
    platform::POINT origin{};
    platform::POINT dragOffset{};
    int32_t dragState = TRACE_DRAG_NONE;
    bool moved = false;
    platform::POINT lastPoint{};
    CQZ_MivoObject* tracedResult = nullptr;
    platform::RECT clientRect{};
    platform::RECT pictureRect{};
    int32_t marginX = 0;
    int32_t marginY = 0;
    double sourceOpacity = 1.0;

private:
    void FillOverlay(const CQZ_Image& image, uint8_t zeroRed, uint8_t zeroGreen, uint8_t zeroBlue);
    void DrawCropOverlay(cairo_t* cr);
    void DragHandle(int x, int y);
    void MoveCrop(int x, int y);
    bool OnPicture(int px, int py) const;
    // The source pixel as 0x00BBGGRR.
    uint32_t SourceColorAt(int px, int py);
    int PictureWidth() const { return pictureRect.right - pictureRect.left; }
    int PictureHeight() const { return pictureRect.bottom - pictureRect.top; }
};
