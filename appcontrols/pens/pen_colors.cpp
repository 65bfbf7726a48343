/*
 * Draws the visible pens into an off-screen surface and copies it to the window. The scroll
 * position belongs to the host and counts rows; drawing and hit testing both read it through
 * FirstRow, which keeps a click on the row that is shown. A click selects a pen and redraws.
 * OnAttached creates the surface, and until then Redraw does nothing.
 */
#include "appcontrols/pens/pen_colors.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/measure_dc.h"
#include "model/services/pen_library.h"
#include "platform/winsys/painting.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kSelectedBand = RGB(181, 213, 255);
constexpr COLORREF kRowFrame = RGB(204, 204, 204);
constexpr int kSwatchInset = 4;
constexpr int kSwatchSize = 16;
constexpr int kNameLeft = 32;
constexpr int kNameBaseline = 17;
constexpr LRESULT kPensWantAllKeys = 4;

LRESULT PenColorsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pens = PickerControlOf<CQZ_MivoControlPenColors>(hwnd);
    if (pens == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        pens->Redraw();
        EndPaint(hwnd, &ps);
        return 1;
    }
    // The copied surface fills the client area, so erasing would merely flash the black class
    // brush.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kPensWantAllKeys;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        pens->OnMouseDown(MousePoint(lParam).y);
        break;
    case WM_RBUTTONUP: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

COLORREF RgbOf(const CQZ_Color& colour) {
    // The conversion runs on a copy, so the caller's colour stays untouched.
    CQZ_Color copy = colour;
    return copy.ToColorRef();
}

}  // namespace

int PenRowAt(int y, int firstRow) {
    // Needed because the scroll offset would otherwise turn a point above the list into a real
    // row: y = -5 with firstRow 3 would give 2. Inside the list, y = 50 with firstRow 3 gives 2 +
    // 3 = 5.
    if (y < 0) return -1;
    return static_cast<int>(std::floor(y / static_cast<double>(kPenRowHeight))) + firstRow;
}

CQZ_MivoControlPenColors::CQZ_MivoControlPenColors(CQZ_Dialog* owner) : dialog(owner) {
    InitDrawSurface(&surface);
    RegisterPickerControlClass(kPenColorsClassName, PenColorsProc,
                               static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

CQZ_MivoControlPenColors::~CQZ_MivoControlPenColors() {
    FreeDrawSurface(&surface);
    // Cleared before the window is destroyed, so that messages sent during the destruction no
    // longer reach this control.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlPenColors::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    // Gives the host the row height that drawing and PenRowAt use.
    if (host != nullptr) host->lineHeight = kPenRowHeight;
    RECT client{};
    GetClientRect(client);
    SetupDrawSurface(&surface, std::max<int>(client.right - client.left, 1),
                     std::max<int>(client.bottom - client.top, 1), DRAW_SURFACE_WINDOW);
    if (surface.context != nullptr) cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
    RenderRows();
    return true;
}

void CQZ_MivoControlPenColors::GetContentSize(int& width, int& height) {
    width = contentWidth;
    // Counted in rows, not pixels, to match the scroll position.
    height = penSet != nullptr ? penSet->PenCount() : 0;
}

void CQZ_MivoControlPenColors::ScrollContentTo(int x, int row) {
    if (host != nullptr) host->SetScrollPosition(x, row);
    // RenderRows reads the position from the host, so the redraw has to follow the scrolling.
    Redraw();
}

void CQZ_MivoControlPenColors::OnScrolled(bool redraw) {
    if (redraw) Redraw();
}

int CQZ_MivoControlPenColors::FirstRow() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    return std::max(y, 0);
}

void CQZ_MivoControlPenColors::RenderRows() {
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, kWhite);
    if (penSet == nullptr) return;
    const int firstRow = FirstRow();
    const int count = penSet->PenCount();
    // A position past the last pen leaves the list white.
    if (count - firstRow < 1) return;
    RECT visible{};
    GetViewRect(visible);
    const int width = visible.right - visible.left;
    const int height = visible.bottom - visible.top;
    contentWidth = std::max(width, 1);
    CQZ_MeasureDC font;
    font.Init();
    font.SetFontSize(10);
    SetDrawSurfaceFont(&surface, &font);
    // The top starts at 0 for the first visible row: with firstRow 3, row 5 is drawn at 48. It
    // also advances past a missing pen, leaving a blank row so that clicks below it still match.
    for (int row = firstRow, top = 0; row < count; ++row, top += kPenRowHeight) {
        const CQZ_PenRecord* pen = penSet->PenAt(row);
        if (pen == nullptr) continue;
        const RECT band{0, top, width, top + kPenRowHeight};
        // Compared by id and not by address, so a different record of the same pen is highlighted
        // too.
        if (selectedPen != nullptr && pen->GetUniqueId() == selectedPen->GetUniqueId())
            FillDrawSurfaceRect(&surface, band, kSelectedBand);
        DrawSurfaceRectFrame(&surface, band, kRowFrame);
        FillDrawSurfaceRect(&surface,
                            RECT{kSwatchInset, top + kSwatchInset, kSwatchInset + kSwatchSize,
                                 top + kSwatchInset + kSwatchSize},
                            RgbOf(pen->GetColor()));
        SetDrawSurfaceColor(&surface, 0);
        const std::u16string name = pen->GetName();
        DrawSurfaceTextInRect(&surface, name.c_str(),
                              RECT{kNameLeft, top, width, top + kNameBaseline}, 0);
        // Stops after the row that crosses the lower edge: a height of 100 draws rows at 0, 24,
        // 48, 72 and 96, the last one cut off. It breaks instead of returning so that the font is
        // still released.
        if (top + kPenRowHeight > height) break;
    }
    font.Release();
}

void CQZ_MivoControlPenColors::Redraw() {
    if (window == nullptr || surface.surface == nullptr) return;
    RenderRows();
    HDC dc = GetDC(window);
    // Cairo must finish its pending drawing before the pixels are read outside it; marking the
    // surface dirty afterwards tells it to drop anything it has cached about them.
    cairo_surface_flush(surface.surface);
    RECT client{};
    GetClientRect(client);
    StretchDrawSurface(&surface, client, dc, client);
    cairo_surface_mark_dirty(surface.surface);
    ReleaseDC(window, dc);
}

bool CQZ_MivoControlPenColors::OnMouseDown(int y) {
    const int row = PenRowAt(y, FirstRow());
    // Without this test, a click in the white area below the last pen would ask the set for a row
    // it does not have.
    if (penSet == nullptr || row < 0 || row >= penSet->PenCount()) return false;
    const CQZ_PenRecord* pen = penSet->PenAt(row);
    if (pen == nullptr) return false;
    selectedPen = pen;
    Redraw();
    // False comes back even after a pick; the new choice is found in selectedPen.
    return false;
}
