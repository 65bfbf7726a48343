/*
 * Draws the prepared picture's colours as swatches into an off-screen surface and copies that
 * surface to the window. Drawing and copying are separate steps: RedrawSwatches renders the rows
 * in view, Paint only transfers the result, so a change shows once both have run. Colours come
 * from the dialog's prepared palette and the on/off flags from its trace settings, which a click
 * edits in place. The scroll position belongs to the host and counts rows, not pixels.
 */
#include "dialogs/trace/trace_palette.h"

#include <algorithm>
#include <iterator>

#include "dialogs/trace/trace_palette_layout.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kPaletteWhite = 0xFFFFFF;
constexpr LRESULT kPaletteWantsAllKeys = 4;

LRESULT TracePaletteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* palette = PickerControlOf<CQZ_MivoControlAutotrace4Palette>(hwnd);
    // Messages that arrive before OnAttached stores the pointer, or after the destructor clears
    // it, get default handling.
    if (palette == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Paint draws through its own device context, not ps.hdc. The BeginPaint and EndPaint pair
        // is still needed to validate the update region; without it Windows would keep sending
        // WM_PAINT.
        BeginPaint(hwnd, &ps);
        palette->Paint();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_ERASEBKGND: return 1;  // the surface covers every pixel
    case WM_GETDLGCODE: return kPaletteWantsAllKeys;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        palette->OnClick(p.x, p.y);
        break;  // the press goes on to the default procedure
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

CQZ_MivoControlAutotrace4Palette::CQZ_MivoControlAutotrace4Palette(CQZ_TraceControlsHost* owner)
    : dialog(owner) {
    InitDrawSurface(&surface);
    // The class shares its background brush with the colour picker's
    // controls (RGB 179, 213, 151), made once per process.
    RegisterPickerControlClass(kTracePaletteClass, TracePaletteProc,
                               CreateSolidBrush(kPickerControlBackground));
}

CQZ_MivoControlAutotrace4Palette::~CQZ_MivoControlAutotrace4Palette() {
    FreeDrawSurface(&surface);
    // Cleared before DestroyWindow, so messages sent while the window goes down find no pointer to
    // an object already being destroyed.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlAutotrace4Palette::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // The style belongs to the window class, so this reaches every window of that class, not just
    // this one.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    // One scroll line equals one swatch row, which lets FirstVisibleRow read the vertical offset
    // as a row number.
    if (host != nullptr) host->lineHeight = kTraceSwatchSize;
    RECT client{};
    GetClientRect(client);
    width = RectWidth(client);
    height = RectHeight(client);
    columns = TracePaletteColumns(width);
    EnsureSurface(width, height);
    RedrawSwatches();
    return true;
}

void CQZ_MivoControlAutotrace4Palette::GetContentSize(int& contentWidth, int& rows) {
    contentWidth = width;
    rows = rowCount;
}

void CQZ_MivoControlAutotrace4Palette::ScrollContentTo(int x, int y) {
    if (host != nullptr) {
        host->UpdateScrollBars(x, y);
    } else {
        Redraw();
    }
}

void CQZ_MivoControlAutotrace4Palette::OnLayoutChanged(bool paint) {
    Update(paint);
}

void CQZ_MivoControlAutotrace4Palette::Redraw() {
    RedrawSwatches();
    Paint();
}

void CQZ_MivoControlAutotrace4Palette::Update(bool paint) {
    RedrawSwatches();
    if (paint) Paint();
}

bool CQZ_MivoControlAutotrace4Palette::OnResize() {
    RECT client{};
    GetClientRect(client);
    width = RectWidth(client);
    height = RectHeight(client);
    columns = TracePaletteColumns(width);
    EnsureSurface(width, height);
    RedrawSwatches();
    Paint();
    return true;
}

void CQZ_MivoControlAutotrace4Palette::EnsureSurface(int newWidth, int newHeight) {
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    // An unchanged size keeps the surface and its pixels. After a remake the swatches must be
    // drawn again, so callers follow this with RedrawSwatches or are inside it.
    if (surface.context != nullptr && surface.right - surface.left == newWidth &&
        surface.bottom - surface.top == newHeight) {
        return;
    }
    SetupDrawSurface(&surface, newWidth, newHeight, DRAW_SURFACE_WINDOW);
}

int CQZ_MivoControlAutotrace4Palette::FirstVisibleRow() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    // A negative offset would make the first index in RedrawSwatches negative and read before the
    // palette's start.
    return std::max(y, 0);
}

int CQZ_MivoControlAutotrace4Palette::EntryCount() const {
    // Zero until a palette has been prepared. RedrawSwatches and OnClick rely on this to stop
    // before they touch the dialog or its palette.
    if (dialog == nullptr || !dialog->prepared.palette.has_value()) return 0;
    return static_cast<int>(std::min<size_t>(dialog->prepared.palette->entries.size(), 256));
}

void CQZ_MivoControlAutotrace4Palette::RedrawSwatches() {
    const int firstRow = FirstVisibleRow();
    if (window != nullptr) {
        RECT client{};
        GetClientBounds(client);
        const int w = RectWidth(client), h = RectHeight(client);
        // Catches a size change that did not come through OnResize. An empty client area is
        // ignored, so the last usable size and surface stay.
        if (w > 0 && h > 0 && (w != width || h != height)) {
            width = w;
            height = h;
            columns = TracePaletteColumns(width);
            EnsureSurface(width, height);
        }
    }
    // Read only after the size check, which may have replaced the surface and its context.
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    // White also fills the unused cells of a partial last row, and is all that shows when there
    // are no entries.
    FillDrawSurface(&surface, kPaletteWhite);
    const int count = EntryCount();
    if (count == 0) return;
    columns = TracePaletteColumns(width);
    rowCount = TracePaletteRows(count, columns);
    const uint8_t* enabled = dialog->params != nullptr ? dialog->params->colorEnabled : nullptr;
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    // Starts at the first visible row's first entry. A width of 400 gives 12 columns, so with row
    // 1 on top drawing begins at entry 12; 50 entries then need 5 rows, the last holding 2.
    int index = firstRow * columns;
    for (int y = 0; index < count && y < height; y += kTraceSwatchSize) {
        for (int c = 0; c < columns && index < count; ++c, ++index) {
            const auto& entry = dialog->prepared.palette->entries[static_cast<size_t>(index)];
            const int x = kTraceSwatchSize * c;
            cairo_rectangle(cr, x, y, kTraceSwatchSize, kTraceSwatchSize);
            cairo_set_source_rgb(cr, entry[0] / 255.0, entry[1] / 255.0, entry[2] / 255.0);
            cairo_fill(cr);
            if (enabled != nullptr && enabled[index] == 0) {
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_move_to(cr, x - 2, y - 2);
                cairo_line_to(cr, x + 30, y + 30);
                cairo_stroke(cr);
                cairo_set_source_rgb(cr, 1, 0, 0);
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + kTraceSwatchSize, y + kTraceSwatchSize);
                cairo_stroke(cr);
            }
            // Drawn last, so the bevel lies over the fill and the ends of the crossing line.
            DrawSurfaceSunkenBevel(&surface,
                                   RECT{x, y, x + kTraceSwatchSize, y + kTraceSwatchSize});
        }
    }
    cairo_restore(cr);
}

void CQZ_MivoControlAutotrace4Palette::ShowNewQuantisation() {
    if (dialog != nullptr && dialog->params != nullptr) {
        // The flags go by palette index, so those set for the previous palette would switch off
        // unrelated colours in the new one.
        std::fill(std::begin(dialog->params->colorEnabled), std::end(dialog->params->colorEnabled),
                  uint8_t{1});
    }
    // Must come before the scroll bar update: it sets rowCount, which GetContentSize reports to
    // the host.
    RedrawSwatches();
    if (host != nullptr) {
        host->UpdateScrollBars(0, 0);
    } else {
        Paint();
    }
}

bool CQZ_MivoControlAutotrace4Palette::OnClick(int x, int y) {
    const int index = TracePaletteEntryAt(x, y, FirstVisibleRow(), columns);
    // The order of the tests matters: EntryCount is 0 for a null dialog, so the middle test
    // returns before dialog->params is read. It also rejects clicks on the empty cells after the
    // last entry.
    if (index < 0 || index >= EntryCount() || dialog->params == nullptr) return false;
    uint8_t& flag = dialog->params->colorEnabled[index];
    flag = flag != 0 ? 0 : 1;
    RedrawSwatches();
    Paint();
    return false;
}

void CQZ_MivoControlAutotrace4Palette::Paint() {
    if (window == nullptr || surface.context == nullptr) return;
    RECT client{};
    GetClientRect(client);
    HDC dc = GetDC(window);
    StretchDrawSurface(&surface, RECT{0, 0, width, height}, dc, client);
    ReleaseDC(window, dc);
}
