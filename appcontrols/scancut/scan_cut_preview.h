#pragma once
// The two previews of the Scan to Cut dialog. CQZ_MivoControlScanCutPreview
// shows the loaded picture zoomed to fit with four handles the user drags
// onto the registration points: the corners of a quadrilateral (step 0) or
// four coloured crosses (step 1). While a handle moves,
// CQZ_MivoControlScanCutZoomPreview beside it shows the picture at its own
// pixel size around the handle; with Shift held one screen pixel moves the
// handle by one picture pixel. The points and the step belong to the
// dialog (SCAN_CUT_MARKS); the previews read and write them there.
#include <cstdint>

#include "model/kinds/picture.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/draw/draw_surface.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoControlScanCutZoomPreview;

inline constexpr char16_t kScanCutPreviewClass[] = u"WNDCLASS_CONTROLMIVOSCANCUT";
inline constexpr char16_t kScanCutZoomPreviewClass[] = u"WNDCLASS_CONTROLMIVOSCANCUTZOOM";

// The handles in the order the dialog keeps them.
enum SCAN_CUT_POINT : int {
    SCAN_CUT_TOP_LEFT = 0,
    SCAN_CUT_TOP_RIGHT = 1,
    SCAN_CUT_BOTTOM_LEFT = 2,
    SCAN_CUT_BOTTOM_RIGHT = 3,
};

// Kinds of CQZ_MivoControlScanCutPreview::Zoom.
enum : int {
    SCAN_CUT_ZOOM_FILL_WIDTH = 0,
    SCAN_CUT_ZOOM_FIT = 2,
    SCAN_CUT_ZOOM_IN = 3,
    SCAN_CUT_ZOOM_OUT = 4,
};

// Flags of Render: bit 2 keeps the zoom and the scroll offsets when the
// client size changed.
enum : std::uint32_t { SCAN_CUT_RENDER_KEEP_ZOOM = 2 };

// What the dialog shares with its previews.
struct SCAN_CUT_MARKS {
    // 0: the corners of the piece in the loaded picture; 1: the custom
    // registration marks on the straightened picture.
    std::int32_t step = 0;
    // Per step, TL, TR, BL, BR as x, y in pixels of the picture shown.
    double points[2][4][2] = {};
    CQZ_MivoControlScanCutZoomPreview* zoomPreview = nullptr;
    CQZ_ControlScrollBar* horizontalBar = nullptr;
    CQZ_ControlScrollBar* verticalBar = nullptr;

    double* Point(int index) { return points[step == 1 ? 1 : 0][index]; }
};

class CQZ_MivoControlScanCutZoomPreview : public CQZ_Control {
public:
    CQZ_MivoControlScanCutZoomPreview(CQZ_MivoWorkspaceUI* workspace, SCAN_CUT_MARKS* dialog);
    ~CQZ_MivoControlScanCutZoomPreview() override;

    bool OnAttached() override;
    virtual bool OnResize();
    // At least 1 x 1.
    virtual void ResizeSurface(int newWidth, int newHeight);
    // Invalidates without erasing; the paint copies the surface.
    virtual void Present();
    void PaintToWindow();

    DRAW_SURFACE surface{};
    int height = 0;
    int width = 400;
    CQZ_MivoWorkspaceUI* workspace;
    SCAN_CUT_MARKS* dialog;
};

class CQZ_MivoControlScanCutPreview : public CQZ_ControlScrollViewContent {
public:
    CQZ_MivoControlScanCutPreview(CQZ_MivoWorkspaceUI* workspace, SCAN_CUT_MARKS* dialog);
    ~CQZ_MivoControlScanCutPreview() override;

    bool OnAttached() override;
    // The picture with its margins at the zoom.
    void GetContentSize(int& contentWidth, int& contentHeight) override;
    void ScrollContentTo(int x, int y) override;
    void Redraw() override;
    virtual void OnScrolled() {}
    // New scroll ranges, drawn at the zoom it has.
    virtual void OnViewChanged();
    virtual bool OnResize();
    virtual bool OnMouseDown() { return PickMark(); }
    virtual void ResizeSurface(int newWidth, int newHeight);
    virtual void Present();

    // Null paints the view black; otherwise the picture (24 or 32 bits) is
    // copied in and the margins become 10.
    void SetImage(const CQZ_Image* image);
    void Zoom(int kind, double step);
    double FitZoom(int kind);
    void UpdateZoomView(double x, double y);
    void Render(std::uint32_t flags);
    // A left press at the cursor: true when it took a handle (and the mouse).
    bool PickMark();
    // The same at client (px, py).
    bool PickMarkAt(int px, int py);
    // The pointer moved to client (x, y) while a handle is held.
    bool DragMark(int x, int y);
    // The button went up: the handle is let go.
    void ReleaseMark();
    void PaintToWindow();

    // The picture position under client (px, py).
    void ToImage(int px, int py, double& x, double& y) const;
    int ImageWidth() const { return imageRect.right - imageRect.left; }
    int ImageHeight() const { return imageRect.bottom - imageRect.top; }

    DRAW_SURFACE surface{};
    DRAW_SURFACE imageSurface{};
    int height = 0;
    int width = 400;
    int dragMark = 0;  // 1 TL, 2 TR, 3 BL, 4 BR while held
    double grabX = 0.0, grabY = 0.0;
    int anchorX = 0, anchorY = 0;
    double anchorImageX = 0.0, anchorImageY = 0.0;
    bool moved = false;
    int scrollY = 0, scrollX = 0;
    int markSize = 14;
    int imageOffsetX = 0, imageOffsetY = 0;
    double zoom = 1.0;
    CQZ_MivoWorkspaceUI* workspace;
    SCAN_CUT_MARKS* dialog;
    platform::RECT imageRect{0, 0, 0, 0};
    int marginX = 0, marginY = 0;

private:
    void ClientSize(int& clientWidth, int& clientHeight);
    void DrawMarks(cairo_t* cr, double lineWidth, double squareSide, double crossHalf);
    void UpdateScrollRanges();
};

// The scroll host of the preview.
class CQZ_MivoControlScanCutPreviewScrollView : public CQZ_ControlScrollView {
public:
    explicit CQZ_MivoControlScanCutPreviewScrollView(CQZ_MivoWorkspaceUI* owner)
        : workspace(owner) {}
    CQZ_MivoWorkspaceUI* workspace;
};
