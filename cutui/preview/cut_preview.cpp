/*
 * Lays out a cutting mat, with a machine picture for some cutters, and turns mouse input into
 * picked points or scrolling. SetupForCutter chooses the origin corner and the machine by model;
 * InitLayout then measures the media, places it and picks the zoom, and the refresh and scroll
 * methods redraw from that state. Media sizes and offsets are kept in inches and MediaRect in
 * pixels at zoom 1, so Zoom is applied where a value is used. The scroll position belongs to the
 * host and counts as 0 without one.
 */
#include "cutui/preview/cut_preview.h"

#include <algorithm>
#include <cmath>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/preview/cut_preview_data.h"
#include "cutui/preview/cut_preview_machine.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"

using namespace platform;

namespace {

constexpr double kPreviewPixelsPerInch = 96.0;
constexpr int kDragThreshold = 5;

double PreviewThousandthsToInches(std::int32_t value) {
    // Whole and fractional parts are converted apart: 12500 gives 0.5 + 12 = 12.5. Both operators
    // round towards zero, so a negative value works too: -1500 gives -1.5.
    return (value % 1000) / 1000.0 + value / 1000;
}

// Model kinds by what the preview does for them.
bool IsCornerZeroKind(std::int32_t kind) {
    return kind == 22 || kind == 101 || kind == 104 || kind == 124;
}
bool IsFarArrowKind(std::int32_t kind) {
    return kind == 39 || kind == 121 || kind == 125;
}
bool IsPlainKind(std::int32_t kind) {
    static constexpr std::int32_t kPlain[] = {3,  8,  11,  27,  29,  31,  32,  33,  37,  42, 43,
                                              47, 49, 50,  63,  72,  74,  75,  79,  81,  83, 84,
                                              86, 90, 103, 105, 106, 107, 109, 111, 113, 116};
    // The ranges cover kinds the table leaves out. No kind is in two of the three groups, so the
    // order in which SetupForCutter tests them does not matter.
    if ((kind >= 56 && kind <= 60) || (kind >= 97 && kind <= 100)) return true;
    return std::find(std::begin(kPlain), std::end(kPlain), kind) != std::end(kPlain);
}

}  // namespace

// Null when there is no user list or it has no current cutter. The layout goes by this cutter,
// while EffectiveCutMode asks the one of the data's device.
CQZ_MivoCutter* CutPreviewPrimaryCutter() {
    const CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    return users != nullptr ? users->current : nullptr;
}

CQZ_MivoControlCutPreview::CQZ_MivoControlCutPreview(PROJECT_DOCUMENT* forDocument)
    : document(forDocument) {
    InitDrawSurface(&surface);
    RegisterCutPreviewClass();
    SetupForCutter();
}

CQZ_MivoControlCutPreview::~CQZ_MivoControlCutPreview() {
    machine.reset();
    FreeDrawSurface(&surface);
    PointPicked.RemoveAllHandlers();
    DestroyWindow();
}

std::unique_ptr<CQZ_MivoControlCutPreview_Cutter> CQZ_MivoControlCutPreview::MakeMachinePicture() {
    return std::make_unique<CQZ_MivoControlCutPreview_Dovrin>();
}

// Without a document the mat counts as upright.
int CQZ_MivoControlCutPreview::Orientation() const {
    return document != nullptr ? document->orientation : MAT_VERTICAL;
}

void CQZ_MivoControlCutPreview::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        return;
    }
    // Off screen the surface is the visible area.
    width = SurfaceWidth();
    height = SurfaceHeight();
}

void CQZ_MivoControlCutPreview::ScrollPosition(int& x, int& y) {
    x = y = 0;
    if (host != nullptr) host->GetScrollPosition(x, y);
}

void CQZ_MivoControlCutPreview::SetupForCutter() {
    // These defaults stand when there is no cutter. The offsets are provisional, as InitLayout
    // replaces both, with the machine's values or with 0.
    OriginCorner = 3;
    MediaOffsetY = 3.0;
    MediaOffsetX = 3.5;
    CQZ_MivoCutter* cutter = CutPreviewPrimaryCutter();
    if (cutter == nullptr) return;
    const std::int32_t corner = cutter->GetOriginCorner();
    const std::int32_t kind = cutter->kind;
    if (IsCornerZeroKind(kind)) {
        OriginCorner = 0;
        return;
    }
    if (IsFarArrowKind(kind)) {
        FeedArrowFlags |= 1;
        OriginCorner = 3;
        if (!machine) machine = MakeMachinePicture();
        return;
    }
    // Plain kinds keep corner 3 and ask for no machine picture. A kind in none of the groups takes
    // the cutter's own corner: 2 stays 2, while a value outside 0 to 3 leaves the default 3.
    if (IsPlainKind(kind)) return;
    if (corner >= 0 && corner <= 3) OriginCorner = corner;
    FeedArrowFlags |= 2;
    if (!machine) machine = MakeMachinePicture();
}

// The first value comes from the mat's height and the second from its width, the order
// SetMediaSize expects. A job list with copies enabled overrides both with its material size, even
// without a document.
void CQZ_MivoControlCutPreview::GetMediaExtents(double& a, double& b) {
    a = document != nullptr ? PreviewThousandthsToInches(document->matHeight) : 0.0;
    b = document != nullptr ? PreviewThousandthsToInches(document->matWidth) : 0.0;
    CQZ_MivoCutJobList* jobs = data != nullptr ? data->GetJobList() : nullptr;
    if (jobs != nullptr && jobs->copiesEnabled) {
        a = jobs->materialWidth;
        b = jobs->materialLength;
    }
}

void CQZ_MivoControlCutPreview::SetMediaSize(double a, double b, RECT& out) {
    const bool turned = Orientation() == 0;
    const double w = turned ? b : a;
    const double h = turned ? a : b;
    out = RECT{0, 0, static_cast<int>(2 * MarginX + kPreviewPixelsPerInch * w),
               static_cast<int>(2 * MarginY + kPreviewPixelsPerInch * h)};
    OriginX = MarginX;
    OriginY = MarginY;
    MediaWidth = w;
    MediaHeight = h;
    const int left = static_cast<int>(kPreviewPixelsPerInch * MediaOffsetX);
    const int top = static_cast<int>(kPreviewPixelsPerInch * MediaOffsetY);
    MediaRect = RECT{left, top, static_cast<int>(kPreviewPixelsPerInch * w + left),
                     static_cast<int>(kPreviewPixelsPerInch * h + top)};
}

double CQZ_MivoControlCutPreview::FitZoom() const {
    // At least 1, so that media without a size cannot cause a division by zero.
    const int mw = std::max(1, static_cast<int>(MediaRect.right - MediaRect.left));
    const int mh = std::max(1, static_cast<int>(MediaRect.bottom - MediaRect.top));
    const double zx = static_cast<double>(SurfaceWidth() - MarginX - 10) / mw;
    const double zy = static_cast<double>(SurfaceHeight() - MarginY - 10) / mh;
    // The tighter axis wins. For 1152 by 2304 media on an 800 by 600 surface with margins of 20,
    // the ratios are 770 / 1152 = 0.668 and 570 / 2304 = 0.247, and taking off 0.02 leaves about
    // 0.227.
    return std::min(zx, zy) - 0.02;
}

void CQZ_MivoControlCutPreview::GetContentSize(int& width, int& height) {
    const double mw = MediaRect.right - MediaRect.left, mh = MediaRect.bottom - MediaRect.top;
    width = static_cast<int>(mw * Zoom + 2 * MarginX + kPreviewPixelsPerInch * Zoom * MediaOffsetX);
    height =
        static_cast<int>(mh * Zoom + 2 * MarginY + kPreviewPixelsPerInch * Zoom * MediaOffsetY);
    if (!machine) return;
    const double length = kPreviewPixelsPerInch * Zoom * machine->GetLength();
    // A machine no longer than two pixels on screen adds nothing to the size.
    if (length <= 2.0) return;
    const double depth = kPreviewPixelsPerInch * Zoom * machine->GetDepth();
    // The machine's length, but never less than what reaches the mat's far
    // edge: a mat longer than the picture (or placed past it) must stay
    // within scrolling, or neither zoom button can bring it or the design
    // into view.
    if (Orientation() == 1) {
        // Upright, the length runs across and the depth adds to the height. Media 1152 wide at
        // zoom 0.5, with margin 20 and offset 3.5, needs 576 + 40 + 168 = 784; a machine 30 inches
        // long takes 1440, so the width becomes 1460.
        width = std::max(width, static_cast<int>(MarginX + length));
        height = static_cast<int>(height + depth);
    } else {
        height = std::max(height, static_cast<int>(MarginX + length));
        width = static_cast<int>(width + depth);
    }
}

void CQZ_MivoControlCutPreview::ScrollContentTo(int x, int y) {
    // The host moves first, so that the redraw can use the new position. The window is only marked
    // for painting here, whereas OnScrollChanged can present at once.
    if (host != nullptr) host->UpdateScrollBars(x, y);
    Render(0);
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlCutPreview::OnScrollChanged(bool present) {
    Render(0);
    if (present) Present();
}

void CQZ_MivoControlCutPreview::FitToWindow() {
    // The zoom has to be set before the scroll target, which is the mat's offset in zoomed pixels:
    // 3.5 inches at zoom 0.5 scroll by 168, past the space left for the machine.
    Zoom = FitZoom();
    if (host != nullptr)
        host->UpdateScrollBars(static_cast<int>(kPreviewPixelsPerInch * MediaOffsetX * Zoom),
                               static_cast<int>(kPreviewPixelsPerInch * MediaOffsetY * Zoom));
}

// The order matters: the extents feed the machine's layout, that gives the offsets, SetMediaSize
// builds MediaRect from them, and the zoom is worked out from MediaRect and the surface size.
bool CQZ_MivoControlCutPreview::InitLayout() {
    double a = 0.0, b = 0.0;
    GetMediaExtents(a, b);
    OnMediaExtents(a, b);
    // Creates only a surface that does not exist yet, because the zoom below needs its size.
    // Refresh resizes an existing one.
    if (surface.surface == nullptr) {
        int w = 0, h = 0;
        ClientSize(w, h);
        ResizeSurface(w, h);
        FillDrawSurface(&surface, 0xFFFFFF);
    }
    if (machine) {
        machine->LayoutForMedia(document, a, b);
        MediaOffsetX = machine->offsetX;
        MediaOffsetY = machine->offsetY;
    } else {
        MediaOffsetX = MediaOffsetY = 0.0;
    }
    SetMediaSize(a, b, extent);
    int targetX = 0, targetY = 0;
    CQZ_MivoCutter* cutter = CutPreviewPrimaryCutter();
    const double sw = SurfaceWidth(), sh = SurfaceHeight();
    // For these two kinds the whole machine has to fit along with the mat, and the view starts at
    // 0, 0. Otherwise the mat alone is fitted and the view scrolls to it.
    if (cutter != nullptr && (cutter->kind == 32 || cutter->kind == 33) && machine) {
        const double length = machine->GetLength(), depth = machine->GetDepth();
        const double mw = MediaRect.right - MediaRect.left, mh = MediaRect.bottom - MediaRect.top;
        double zx, zy;
        if (Orientation() == 1) {
            // Upright, the length lies across and the depth adds to the mat's height. A 30 by 10
            // inch machine and a mat 2304 high, on an 800 by 600 surface with margins of 20, give
            // 770 / 2880 = 0.267 and 570 / 3264 = 0.175; the smaller is used.
            zx = (sw - MarginX - 10) / (kPreviewPixelsPerInch * length);
            zy = (sh - MarginY - 10) / (kPreviewPixelsPerInch * depth + mh);
        } else {
            zx = (sw - MarginX - 10) / (kPreviewPixelsPerInch * depth + mw);
            zy = (sh - MarginY - 10) / (kPreviewPixelsPerInch * length);
        }
        const double zoom = std::min(zx, zy);
        // A picture without length gives no zoom; the fit zoom stands then.
        Zoom = std::isfinite(zoom) && zoom > 0.0 ? zoom : FitZoom();
    } else {
        Zoom = FitZoom();
        targetX = static_cast<int>(kPreviewPixelsPerInch * MediaOffsetX * Zoom);
        targetY = static_cast<int>(kPreviewPixelsPerInch * MediaOffsetY * Zoom);
    }
    if (host != nullptr) host->SetScrollPosition(targetX, targetY);
    return true;
}

void CQZ_MivoControlCutPreview::SetData(CQZ_MivoControlCutPreviewData* newData, bool redraw) {
    data = newData;
    if (redraw) Render(0);
}

int CQZ_MivoControlCutPreview::GetPagesAfter(int index) {
    // The index counts from 1: with 5 pages, index 2 leaves 3 and index 5 leaves none. An index
    // past the end also gives 0.
    return std::max(0, pageCount - index);
}

void CQZ_MivoControlCutPreview::FillMedia(DRAW_SURFACE* target) {
    FillDrawSurfaceRect(target, MediaRect, 0xFFFFFF);
}

std::uint32_t CQZ_MivoControlCutPreview::GetRenderFlags() {
    return 0x5807;
}

void CQZ_MivoControlCutPreview::RenderObjectList(DRAW_SURFACE* target,
                                                 const std::vector<CQZ_MivoObject*>& objects) {
    // List order is drawing order, so later objects cover earlier ones. Null entries are skipped.
    for (CQZ_MivoObject* object : objects)
        if (object != nullptr)
            object->Render(target, static_cast<RENDER_FLAGS>(0x10807), nullptr, nullptr);
}

void CQZ_MivoControlCutPreview::DrawMachineFront(DRAW_SURFACE* target) {
    if (machine) machine->DrawFront(target);
}

void CQZ_MivoControlCutPreview::ResizeSurface(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // At the window's display scale, so that the preview keeps its lines and
    // text sharp on a scaled screen.
    const int scale = window != nullptr ? GetWindowPixelScale(window) : 1;
    // An unchanged surface is kept. The scale is compared as well, because a window moved to
    // another screen can change it while its size stays the same.
    if (surface.surface != nullptr && surface.context != nullptr && width == SurfaceWidth() &&
        height == SurfaceHeight() && scale == surface.pixelScale)
        return;
    SetupScaledDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW, scale);
}

void CQZ_MivoControlCutPreview::Refresh(std::uint32_t flags) {
    // Resizing comes before the relayout, whose fit zoom depends on the surface size.
    if ((flags & CUT_PREVIEW_RESIZE) != 0) {
        int w = 0, h = 0;
        ClientSize(w, h);
        ResizeSurface(w, h);
    }
    if ((flags & CUT_PREVIEW_RELAYOUT) != 0) {
        InitLayout();
        // Replaces the zoom and scroll position InitLayout has just chosen, so after a relayout
        // kinds 32 and 33 show the fitted mat as well.
        Zoom = FitZoom();
        if (host != nullptr)
            host->SetScrollPosition(static_cast<int>(kPreviewPixelsPerInch * MediaOffsetX * Zoom),
                                    static_cast<int>(kPreviewPixelsPerInch * MediaOffsetY * Zoom));
    }
    Render(0);
    if ((flags & CUT_PREVIEW_NO_PRESENT) == 0) Present();
}

std::int32_t CQZ_MivoControlCutPreview::EffectiveCutMode() {
    CQZ_MivoDevice* device = data != nullptr ? data->GetDevice() : nullptr;
    CQZ_MivoCutter* cutter = device != nullptr ? device->GetCutter() : nullptr;
    CQZ_MivoCutterSettings* settings = cutter != nullptr ? cutter->GetSettings() : nullptr;
    // A gap anywhere in the chain from data to settings ends here, so the cutter is known to exist
    // below. Kinds 104 and 105 ignore the stored mode.
    if (settings == nullptr) return CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
    if (cutter->kind == 104 || cutter->kind == 105) return CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
    return settings->cutMode;
}

void CQZ_MivoControlCutPreview::GetOriginShift(const BOX_2D& bounds, double& k, double& l) const {
    k = l = 0.0;
    const double wm = MediaRect.right - MediaRect.left, hm = MediaRect.bottom - MediaRect.top;
    // Pixels at zoom 1: the bounds are internal units, 96 an inch.
    const double x0 = bounds.x0, y0 = bounds.y0, x1 = bounds.x1, y1 = bounds.y1;
    // The limits at 0 let a shift go only towards the corner. A design already past the left or
    // top edge is not pushed back in, nor is one past the right or bottom edge.
    const double towardsLeft = std::min(0.0, -x0), towardsTop = std::min(0.0, -y0);
    const double towardsRight = std::max(0.0, wm - x1), towardsBottom = std::max(0.0, hm - y1);
    if (Orientation() == 1) {
        // Upright, corners 0 to 3 are top-left, top-right, bottom-left and bottom-right. For
        // bounds 100, 50 to 400, 300 on 1152 by 2304 media, corner 3 shifts by 752 and 2004,
        // corner 0 by -100 and -50.
        k = (OriginCorner == 1 || OriginCorner == 3) ? towardsRight : towardsLeft;
        l = (OriginCorner == 2 || OriginCorner == 3) ? towardsBottom : towardsTop;
        return;
    }
    // Turned mat: corner 1 sits top-left and 3 top-right; 0 and 2 follow the
    // bottom-left and bottom-right rules of the upright rows.
    switch (OriginCorner) {
    case 1:
        k = towardsLeft;
        l = towardsTop;
        break;
    case 3:
        k = towardsRight;
        l = towardsTop;
        break;
    case 0:
        k = towardsLeft;
        l = towardsBottom;
        break;
    default:
        k = towardsRight;
        l = towardsBottom;
        break;
    }
}

// --- Mouse ---------------------------------------------------------------------------------

bool CQZ_MivoControlCutPreview::OnLButtonDown(int x, int y, std::uint32_t) {
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    // Undoes scroll, margin, zoom and offset in turn, giving inches on the mat. Across, with
    // scroll 168, x = 116, margin 20, zoom 0.5 and offset 3.5: 264 / 96 / 0.5 - 3.5 = 2.
    const double my = (sy + y - OriginY) / kPreviewPixelsPerInch / Zoom - MediaOffsetY;
    const double mx = (sx + x - OriginX) / kPreviewPixelsPerInch / Zoom - MediaOffsetX;
    CQZ_Point<double> point{mx, my};
    if (Orientation() == 0) {
        const double matHeight =
            document != nullptr ? PreviewThousandthsToInches(document->matHeight) : 0.0;
        // Turns the point back to upright mat axes: on a mat 12 high, a click 5 across and 2 down
        // becomes 10, 5.
        point = CQZ_Point<double>{matHeight - my, mx};
    }
    // In this mode a press reports its point and starts no drag, so the mouse is not captured.
    if (Mode == 1) {
        PointPicked.Fire(point);
        return true;
    }
    DragState = 1;
    lastMouseX = x;
    lastMouseY = y;
    // Keeps the moves and the release coming when the pointer leaves the window during a drag.
    SetCapture();
    return true;
}

bool CQZ_MivoControlCutPreview::OnMouseMove(int x, int y, std::uint32_t) {
    // A press turns into a drag only beyond 5 pixels on one axis. The start point stays put until
    // then, so small moves add up.
    if (DragState == 1 &&
        (std::abs(x - lastMouseX) > kDragThreshold || std::abs(y - lastMouseY) > kDragThreshold))
        DragState = 2;
    if (DragState != 2) return false;
    userDragged = 1;
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    // The content follows the pointer: moving 10 pixels right lowers the scroll position by 10.
    // The last position is then updated, so the next move adds only its own distance.
    if (host != nullptr) host->UpdateScrollBars(sx + lastMouseX - x, sy + lastMouseY - y);
    lastMouseX = x;
    lastMouseY = y;
    return false;
}

bool CQZ_MivoControlCutPreview::OnLButtonUp(int, int, std::uint32_t) {
    ReleaseCapture();
    // Back to 0 so that moves without a button no longer scroll.
    DragState = 0;
    return false;
}

bool CQZ_MivoControlCutPreview::OnRButtonUp(int, int, std::uint32_t) {
    return false;
}
