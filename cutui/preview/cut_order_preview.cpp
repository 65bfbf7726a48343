/*
 * Draws objects in grey and sorter entries in colour on an off-screen picture that is copied to
 * the window on demand. SetObjects sizes the surfaces, draws the grey base and saves it in a
 * second surface, from which RestoreBackground brings it back. DrawSorterEntry then draws over the
 * picture without touching the window, so a step is restore, draw, PaintToWindow. Entry paths and
 * moves go through renderList and DrawingArea, so SetObjects has to come before them for their fit
 * to match.
 */
#include "cutui/preview/cut_order_preview.h"

#include <algorithm>
#include <cmath>

#include "cutter/sort/cut_sorter_entry.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/preview_fit.h"
#include "model/render/render_flags.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

constexpr LRESULT kOrderPreviewWantsAllKeys = 4;
constexpr std::uint32_t kOrderPreviewClassBrush = 0x97D5B3;
constexpr double kPixelsPerInch = 96.0;
constexpr double kStillGrey = 150.0 / 255.0;
constexpr double kPlayingGrey = 0.5;

// Null until OnAttached has stored the control, and for a control of another class; the window
// procedure then falls back to the default handling.
CQZ_MivoControlCutPathSorterPreview* OrderPreviewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return dynamic_cast<CQZ_MivoControlCutPathSorterPreview*>(control);
}

LRESULT OrderPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlCutPathSorterPreview* preview = OrderPreviewOf(hwnd);
    if (preview == nullptr || preview->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        // BeginPaint marks the window as painted, without which WM_PAINT would keep coming.
        // PaintToWindow draws through its own DC, so it copies the whole picture and not just the
        // damaged part.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        preview->PaintToWindow();
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased, so the class brush does not flash up before the picture is
    // copied.
    case WM_ERASEBKGND: return 1;
    // Makes a dialog hand over keys it would otherwise use itself, such as Tab and the arrows.
    case WM_GETDLGCODE: return kOrderPreviewWantsAllKeys;
    // Clicks take the focus and do nothing else.
    case WM_LBUTTONDOWN: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterCutOrderPreviewClass() {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, kCutOrderPreviewClassName, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = OrderPreviewProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kOrderPreviewClassBrush);
    wc.lpszClassName = kCutOrderPreviewClassName;
    RegisterClassExW(&wc);
}

// False for a null entry or a path without a start point; DrawMove then draws nothing.
bool EntryStart(CQZ_MivoCutObjectSorterEntry* entry, double& x, double& y) {
    return entry != nullptr && GetPathStart(entry->GetStartPath(), x, y);
}

}  // namespace

CQZ_MivoControlCutPathSorterPreview::CQZ_MivoControlCutPathSorterPreview(
    CQZ_MivoCutOrderPreviewHost* forHost)
    : host(forHost) {
    InitDrawSurface(&picture);
    InitDrawSurface(&cleanCopy);
    RegisterCutOrderPreviewClass();
}

CQZ_MivoControlCutPathSorterPreview::~CQZ_MivoControlCutPathSorterPreview() {
    renderList.objects.clear();
    FreeDrawSurface(&picture);
    FreeDrawSurface(&cleanCopy);
    DestroyWindow();
}

void CQZ_MivoControlCutPathSorterPreview::ClientSize(int& clientWidth, int& clientHeight) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        clientWidth = client.right - client.left;
        clientHeight = client.bottom - client.top;
        return;
    }
    clientWidth = offscreenWidth;
    clientHeight = offscreenHeight;
}

void CQZ_MivoControlCutPathSorterPreview::SetupSurfaces(int width, int height) {
    // A collapsed control has a size of 0, but the surfaces keep at least one pixel each way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    SetupDrawSurface(&picture, width, height, DRAW_SURFACE_WINDOW);
    SetupDrawSurface(&cleanCopy, width, height, DRAW_SURFACE_WINDOW);
}

bool CQZ_MivoControlCutPathSorterPreview::OnAttached() {
    if (window != nullptr) {
        // Stored as a CQZ_Control pointer because OrderPreviewOf reads back exactly that type; a
        // pointer to another class in the hierarchy could hold a different address.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    }
    ClientSize(drawnWidth, drawnHeight);
    SetupSurfaces(drawnWidth, drawnHeight);
    if (picture.context != nullptr) FillDrawSurface(&picture, 0xFFFFFF);
    if (cleanCopy.context != nullptr) FillDrawSurface(&cleanCopy, 0xFFFFFF);
    return true;
}

bool CQZ_MivoControlCutPathSorterPreview::PaintToWindow() {
    if (window == nullptr || picture.surface == nullptr) return false;
    HDC dc = GetDC(window);
    // Copies the drawn size only, since the surface may still be larger from a time when the
    // control was bigger.
    BlitDrawSurface(&picture, 0, 0, dc, 0, 0, drawnWidth, drawnHeight);
    ReleaseDC(window, dc);
    return false;
}

// The margin comes from the width on all four sides. A 400 by 300 control gives m = 20 and the
// rectangle 20, 20, 380, 280. The height has to exceed a tenth of the width, or the bottom is no
// longer below the top.
RECT CQZ_MivoControlCutPathSorterPreview::DrawingArea() const {
    const double w = drawnWidth, h = drawnHeight;
    const int m = static_cast<int>(0.05 * w);
    return RECT{m, m, static_cast<int>(w - 0.1 * w + m), static_cast<int>(h - 0.1 * w + m)};
}

bool CQZ_MivoControlCutPathSorterPreview::SetObjects(std::vector<CQZ_MivoObject*>* list,
                                                     std::uint32_t flags) {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // The surfaces grow with the control and never shrink: a smaller
    // control draws into their top-left part.
    const int haveWidth = picture.right - picture.left, haveHeight = picture.bottom - picture.top;
    // Each axis keeps its larger value: a 300 by 200 surface and a 250 by 260 control give 300 by
    // 260.
    if (picture.context == nullptr || cw > haveWidth || ch > haveHeight)
        SetupSurfaces(std::max(cw, haveWidth), std::max(ch, haveHeight));
    drawnWidth = cw;
    drawnHeight = ch;
    renderList.objects.clear();
    // The pointers are copied, so later changes to the caller's vector show only after another
    // SetObjects. The objects themselves must stay alive as long as the preview draws from them.
    if (list != nullptr) renderList.objects = *list;
    objects = list;
    if (picture.context == nullptr) return true;
    FillDrawSurface(&picture, 0xFFFFFF);
    cairo_set_line_width(picture.context, 1.0);
    DrawObjects(flags);
    PaintToWindow();
    return true;
}

void CQZ_MivoControlCutPathSorterPreview::DrawObjects(std::uint32_t flags) {
    if (objects == nullptr || picture.context == nullptr) return;
    const bool playing = host != nullptr && host->GetAnimationState() != 0;
    // The base is a little darker while the order plays, 0.5 against about 0.59.
    const double grey = playing ? kPlayingGrey : kStillGrey;
    CQZ_Color colour{};
    colour.SetRgb(grey, grey, grey);
    if (playing)
        ConvertRgbToCmyk(grey, grey, grey, colour.cyan, colour.magenta, colour.yellow,
                         colour.black);
    const auto renderFlags = static_cast<RENDER_FLAGS>((flags & 2) != 0 ? 0x20016u : 0x20214u);
    const RECT area = DrawingArea();
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
    MeasureObjects(renderList.objects, left, top, width, height);
    const PREVIEW_FIT fit = FitSizeIntoRect(left, top, width, height, area);
    if (BeginFittedDrawing(&picture, fit, area)) {
        for (CQZ_MivoObject* object : renderList.objects) {
            if (object != nullptr) object->Render(&picture, renderFlags, &colour, &colour);
        }
        EndFittedDrawing(&picture);
    }
    // Cairo may hold drawing back, so it is flushed before the pixels are read. The copy has to be
    // taken now, while the picture holds the grey objects and no entry yet.
    cairo_surface_flush(picture.surface);
    DrawSurfaceImageAt(&picture, 0, 0, 0, 0, picture.right, picture.bottom, &cleanCopy);
}

void CQZ_MivoControlCutPathSorterPreview::RestoreBackground() {
    if (picture.context == nullptr || cleanCopy.surface == nullptr) return;
    cairo_surface_flush(cleanCopy.surface);
    DrawSurfaceImageAt(&cleanCopy, 0, 0, 0, 0, cleanCopy.right, cleanCopy.bottom, &picture);
}

// Draws over whatever the picture holds, so traces of an earlier phase stay unless
// RestoreBackground runs first. The move goes down before the paths, which therefore lie on top of
// it. Phases 3 and 4 ignore the previous entry.
void CQZ_MivoControlCutPathSorterPreview::DrawSorterEntry(CQZ_MivoCutObjectSorterEntry* entry,
                                                         CQZ_MivoCutObjectSorterEntry* previous,
                                                         int phase) {
    if (entry == nullptr) return;
    std::uint32_t colour = kCutOrderBlack;
    switch (phase) {
    case 1:
        DrawMove(previous, entry, kCutOrderLightGreen, 1);
        colour = kCutOrderLightGreen;
        break;
    case 2:
        DrawMove(previous, entry, kCutOrderGreen, 0);
        colour = kCutOrderGreen;
        break;
    case 3: colour = kCutOrderGreen; break;
    case 4: colour = kCutOrderRed; break;
    default: break;
    }
    DrawEntryTree(entry, colour);
}

void CQZ_MivoControlCutPathSorterPreview::DrawEntryTree(CQZ_MivoCutObjectSorterEntry* entry,
                                                        std::uint32_t colour) {
    DrawEntryPaths(entry->path, colour);
    if (entry->GetKind() != SORTER_ENTRY_COMPOUND) return;
    // A compound is cut as a whole: its members show in its colour.
    const auto& members = entry->MemberEntries();
    // A stack replaces recursion, and pushing in reverse keeps the member order: with members A
    // and B, where A holds A1 and A2, the drawing goes A, A1, A2, B.
    std::vector<CQZ_MivoCutObjectSorterEntry*> pending(members.rbegin(), members.rend());
    while (!pending.empty()) {
        CQZ_MivoCutObjectSorterEntry* member = pending.back();
        pending.pop_back();
        if (member == nullptr) continue;
        DrawEntryPaths(member->path, colour);
        const auto& inner = member->MemberEntries();
        pending.insert(pending.end(), inner.rbegin(), inner.rend());
    }
}

void CQZ_MivoControlCutPathSorterPreview::DrawMove(CQZ_MivoCutObjectSorterEntry* from,
                                                   CQZ_MivoCutObjectSorterEntry* to,
                                                   std::uint32_t colour, int half) {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    if (from != nullptr) {
        // An entry without a start point drops the move; it does not fall back to the origin.
        if (!EntryStart(from, x0, y0)) return;
    } else {
        PROJECT_DOCUMENT* document = host != nullptr ? host->GetPreviewDocument() : nullptr;
        if (document != nullptr) document->GetOriginOffset(x0, y0);
        // The origin is in inches and the paths use 96 units an inch, so an offset of 2 becomes
        // 192. Without a document the move starts at 0, 0.
        x0 *= kPixelsPerInch;
        y0 *= kPixelsPerInch;
    }
    if (!EntryStart(to, x1, y1)) return;
    // Only the value 1 shortens the move: from 0, 0 to 100, 40 it then stops at 50, 20.
    if (half == 1) {
        x1 = x0 + (x1 - x0) / 2.0;
        y1 = y0 + (y1 - y0) / 2.0;
    }
    BEZIER_PATH move;
    move.MoveTo(x0, y0);
    move.LineTo(x1, y1);
    renderList.DrawPath(&move, colour, &picture, DrawingArea());
}

void CQZ_MivoControlCutPathSorterPreview::DrawEntryPaths(const BEZIER_PATH* path,
                                                         std::uint32_t colour) {
    if (path == nullptr || path->nodes.empty()) return;
    renderList.DrawPath(path, colour, &picture, DrawingArea());
}
