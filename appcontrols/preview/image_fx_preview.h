#pragma once
// CQZ_MivoControlImageFxPreview: the preview of the image-effect dialogs.
// It draws the effect's current results (each entry's preview object) on
// white, placed as on the page, scaled by its zoom with 10-pixel margins
// and offset by two scroll positions; it sets the ranges of the dialog's
// two scroll bars. A click on it fires `pointPicked` with the point under
// the pointer in inches on the page. Everything is drawn into one surface
// of the client size, and the window gets a 1:1 copy of it.
//
// In its owner's crop mode the area outside the crop rectangle is dimmed and
// the rectangle is edited with eight handles or moved whole; the first real
// move tells the owner its picture is being changed.
#include "foundation/system/point_event.h"
#include "platform/winsys/winsys.h"
#include "ui/controls/control.h"
#include "ui/draw/draw_surface.h"

class CQZ_ControlScrollBar;
class CQZ_MivoImageFx;

inline constexpr char16_t kImageFxPreviewClass[] = u"WNDCLASS_CONTROLMIVOIMAGEFXPREVIEW";

// Kinds of Zoom.
enum : int { IMAGE_FX_ZOOM_FIT = 2, IMAGE_FX_ZOOM_IN = 3, IMAGE_FX_ZOOM_OUT = 4 };

// What the preview needs of its dialog for cropping.
class CQZ_MivoImageFxPreviewOwner {
public:
    virtual ~CQZ_MivoImageFxPreviewOwner() = default;
    // 0: no crop mode; clicks pick points.
    virtual int CropMode() = 0;
    // Left, top, right, bottom in content units (96 an inch) from the
    // pictures' corner.
    virtual platform::RECT& CropRect() = 0;
    // The first real move of a crop edit: the owner's picture changes.
    virtual void MarkModified() = 0;
};

// Drag states: pressed and panning the view; the crop handles clockwise
// from the top left, then the whole crop rectangle.
enum : int {
    IMAGE_FX_DRAG_PRESSED = 1,
    IMAGE_FX_DRAG_PANNING = 2,
    IMAGE_FX_CROP_TOP_LEFT = 3,
    IMAGE_FX_CROP_LEFT = 10,
    IMAGE_FX_CROP_MOVE = 11,
};
// A press moves at least this far before a crop edit starts.
inline constexpr int kImageFxCropSlop = 4;
// A press moves further than this before it pans.
inline constexpr int kImageFxPanSlop = 5;
// toolMode: a click reports the point under it; any other mode pans.
inline constexpr int IMAGE_FX_TOOL_PICK = 2;

class CQZ_MivoControlImageFxPreview : public CQZ_Control {
public:
    CQZ_MivoControlImageFxPreview();
    ~CQZ_MivoControlImageFxPreview() override;

    bool OnAttached() override;
    // The effect whose results are drawn (not owned; null draws nothing).
    void SetEffect(CQZ_MivoImageFx* shown) { effect = shown; }
    // The dialog's bars whose ranges follow the zoomed pictures.
    void SetScrollBars(CQZ_ControlScrollBar* verticalBar, CQZ_ControlScrollBar* horizontalBar);

    // The zoom at which the source bounds and margins fit the window;
    // scroll positions back to 0.
    void ZoomToFit();
    // IMAGE_FX_ZOOM_IN adds the step, IMAGE_FX_ZOOM_OUT subtracts it (never
    // below 0.1), both scaling the scroll positions alike; any other kind
    // fits, less 0.02. Then the scroll ranges follow, and the preview is
    // drawn and shown.
    void Zoom(int kind, double step);
    void ScrollTo(int x, int y);
    // Remakes the surface at the client size (after the dialog resized).
    void Resize();
    void Render();
    void Present();
    // Fires pointPicked for a click at client pixel (x, y).
    void OnClick(int x, int y);
    // Crop mode: a handle or the inside of the rectangle starts an edit;
    // otherwise a click picks in pick mode and a drag pans. True when handled.
    bool OnMouseDown(int x, int y);
    bool OnMouseMove(int x, int y);
    // A handle edit ends with the rectangle normalised.
    bool OnMouseUp(int x, int y);
    // The handle (3 to 10) within half a handle of the content point; 0 for none.
    int HitTestCropHandle(double x, double y) const;
    // The dimmed surround, the dashed rectangle and its handles, in content
    // units under the zoom.
    void DrawCropOverlay();
    // A client pixel in content units from the pictures' corner.
    void ContentPoint(int x, int y, double& cx, double& cy) const;
    // The centre of a handle in content units.
    void HandleCentre(int handle, double& cx, double& cy) const;
    bool CropActive() const { return owner != nullptr && owner->CropMode() != 0; }

    // The pictures' size in pixels at zoom 1 (96 per inch).
    double ContentWidth() const;
    double ContentHeight() const;

    CQZ_MivoImageFx* effect = nullptr;
    CQZ_ControlScrollBar* vertical = nullptr;
    CQZ_ControlScrollBar* horizontal = nullptr;
    DRAW_SURFACE surface{};
    double zoom = 1.0;
    int scrollX = 0;
    int scrollY = 0;
    // The client size of a preview without a window (tests).
    int clientWidth = 1;
    int clientHeight = 1;
    CQZ_PointEvent pointPicked;
    CQZ_MivoImageFxPreviewOwner* owner = nullptr;
    int handleSize = 8;  // pixels
    int toolMode = 0;
    bool panned = false;
    int dragState = 0;  // 1 pressed, 2 panning, 3 to 10 a handle, 11 moving the rectangle
    int lastX = 0, lastY = 0;
    int pressX = 0, pressY = 0;
    double grabX = 0.0, grabY = 0.0;  // pointer less handle at the press, content units
    // The first move past the slop has happened in this edit.
    bool cropMoved = false;

private:
    void UpdateScrollRanges();
    double FitRatio() const;
};
