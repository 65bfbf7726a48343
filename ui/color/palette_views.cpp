/*
 * Shows a palette either as a list of named rows or as a grid of colour cells, both drawn into an
 * off-screen surface that painting copies to the window. The base view holds the palette pointer,
 * the surface and the selected entry's id. Scroll offsets are counted in rows, and drawing and hit
 * testing both start from ScrollRow, so they must agree on it. A click is turned into an entry
 * index and handed to Choose, which redraws the view and passes the colour to the dialog. The grid
 * also reports the name of the entry under the pointer.
 */
#include "ui/color/palette_views.h"

#include <algorithm>

#include "foundation/system/measure_dc.h"
#include "ui/color/color_control_class.h"
#include "ui/color/palette_grid_layout.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// COLORREF order is blue, green, red from the high byte down, so this is a light blue.
constexpr COLORREF kSelectedRow = 0xFFD5B5;
constexpr COLORREF kRowFrame = 0xCCCCCC;
constexpr double kCellFrameGrey = 136 / 255.0;
constexpr LRESULT kWantAllKeys = 4;

LRESULT PaletteViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = PickerControlOf<CQZ_ControlColorPickerPaletteView>(hwnd);
    if (view == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the view paints every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Paint draws through a DC of its own, but this pair is still needed: it validates the
        // window, and without it Windows would keep sending WM_PAINT.
        BeginPaint(hwnd, &ps);
        view->Paint();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_GETDLGCODE: return kWantAllKeys;
    default: {
        // Every remaining message comes through here, so the point is meaningful only for mouse
        // messages; OnMouseMessage looks at the message before using it.
        const POINT p = MousePoint(lParam);
        if (view->OnMouseMessage(message, p.x, p.y, static_cast<unsigned>(wParam))) return 1;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    }
}

const char16_t* NameOf(const PALETTE_COLOR& entry) {
    const char16_t* name = entry.name.c_str();
    // Gives callers a string they can always draw or set, even for an entry whose name has no
    // buffer.
    return name != nullptr ? name : u"";
}

}  // namespace

CQZ_ControlColorPickerPaletteView::CQZ_ControlColorPickerPaletteView(COLOR_PICKER_HOST* host)
    : dialog(host) {
    InitDrawSurface(&surface);
}

CQZ_ControlColorPickerPaletteView::~CQZ_ControlColorPickerPaletteView() {
    FreeDrawSurface(&surface);
    DestroyWindow();
}

bool CQZ_ControlColorPickerPaletteView::OnAttached() {
    // The pointer is converted to CQZ_Control first because the integer loses its type; whoever
    // reads it must cast back to that same type.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // This changes the window class, so it affects all windows of the class. The second press of a
    // double click then arrives as WM_LBUTTONDBLCLK instead of another WM_LBUTTONDOWN.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    if (host != nullptr) host->lineHeight = kPaletteCellSize;
    return true;
}

void CQZ_ControlColorPickerPaletteView::OnLayoutChanged(bool redraw) {
    Render();
    if (redraw) Redraw();
}

// The view keeps the pointer without taking ownership, so the palette must stay alive until
// another one or null is set. With a host, scrolling goes back to the start, as the old offset
// means nothing for new entries.
void CQZ_ControlColorPickerPaletteView::SetPalette(PALETTE* newPalette) {
    palette = newPalette;
    if (host != nullptr) {
        host->UpdateScrollBars(0, 0);
    } else {
        OnLayoutChanged(true);
    }
}

// Returns true only when the surface was set up for a new size, which tells the caller that its
// contents must be drawn again. An empty client area keeps the previous size and surface.
bool CQZ_ControlColorPickerPaletteView::CheckSize() {
    RECT client{};
    GetClientRect(client);
    const int w = RectWidth(client), h = RectHeight(client);
    if (w <= 0 || h <= 0 || (w == width && h == height)) return false;
    width = w;
    height = h;
    Resize(w, h);
    return true;
}

void CQZ_ControlColorPickerPaletteView::Resize(int w, int h) {
    // FitToClient can pass 0 for an empty window; the surface is kept at 1 by 1 or larger.
    SetupDrawSurface(&surface, std::max(w, 1), std::max(h, 1), DRAW_SURFACE_WINDOW);
}

void CQZ_ControlColorPickerPaletteView::Paint() {
    RECT client{};
    GetClientRect(client);
    HDC dc = GetDC(window);
    // An ordinary paint only copies the surface. Code that changes what is shown must therefore
    // call Render before Redraw, as Choose does.
    if (CheckSize()) Render();
    StretchDrawSurface(&surface, RECT{0, 0, RectWidth(client), RectHeight(client)}, dc, client);
    ReleaseDC(window, dc);
}

void CQZ_ControlColorPickerPaletteView::Choose(const PALETTE_COLOR& entry) {
    // Set before Render, which compares each entry's id with it to highlight the chosen row.
    selectedEntryId = entry.entryId;
    Render();
    Redraw();
    if (dialog != nullptr) dialog->SetNewColor(entry.color);
}

int CQZ_ControlColorPickerPaletteView::ScrollRow() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    // A negative offset would become a negative entry index in the drawing loops.
    return std::max(y, 0);
}

int CQZ_ControlColorPickerPaletteView::EntryCount() const {
    // Zero without a palette: the index checks and loops rely on this to avoid touching a null
    // palette.
    return palette != nullptr ? static_cast<int>(palette->entries.size()) : 0;
}

CQZ_ControlColorPickerPaletteColorList::CQZ_ControlColorPickerPaletteColorList(
    COLOR_PICKER_HOST* host)
    : CQZ_ControlColorPickerPaletteView(host) {
    RegisterPickerControlClass(kPaletteListClass, PaletteViewProc,
                               static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool CQZ_ControlColorPickerPaletteColorList::OnAttached() {
    CQZ_ControlColorPickerPaletteView::OnAttached();
    CheckSize();
    Render();
    return true;
}

void CQZ_ControlColorPickerPaletteColorList::GetContentSize(int& w, int& rows) {
    // The width is in pixels and comes from the last Render, while the height is a number of rows.
    w = contentWidth;
    rows = EntryCount();
}

void CQZ_ControlColorPickerPaletteColorList::ScrollContentTo(int x, int y) {
    if (host != nullptr) host->UpdateScrollBars(x, y);
    Redraw();
}

void CQZ_ControlColorPickerPaletteColorList::SetPalette(PALETTE* newPalette) {
    // An id kept from another palette could match an unrelated entry. Setting the same palette
    // again keeps the selection.
    if (newPalette != palette) selectedEntryId = 0;
    CQZ_ControlColorPickerPaletteView::SetPalette(newPalette);
}

void CQZ_ControlColorPickerPaletteColorList::Render() {
    CheckSize();
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, kWhite);
    const int first = ScrollRow();
    // Also ends the drawing when there is no palette, since the count is then 0; the view stays
    // plain white.
    if (first >= EntryCount()) return;
    RECT visible{};
    if (host != nullptr) {
        host->GetContentClientBounds(visible);
    } else {
        GetClientBounds(visible);
    }
    const int visibleWidth = RectWidth(visible), visibleHeight = RectHeight(visible);
    contentWidth = visibleWidth;
    CQZ_MeasureDC font;
    font.Init();
    font.SetFontSize(10);
    SetDrawSurfaceFont(&surface, &font);
    const int rowHeight = kPaletteCellSize;
    // The last row may be cut off: at a visible height of 100, rows start at 0, 24, 48, 72 and 96,
    // and the fifth shows 4 pixels.
    for (int index = first, y = 0; index < EntryCount() && y < visibleHeight;
         ++index, y += rowHeight) {
        PALETTE_COLOR& entry = *palette->entries[static_cast<size_t>(index)];
        const RECT row{0, y, visibleWidth, y + rowHeight};
        // The highlight goes first because it fills the whole row and would cover the frame,
        // swatch and name.
        if (entry.entryId == selectedEntryId) FillDrawSurfaceRect(&surface, row, kSelectedRow);
        DrawSurfaceRectFrame(&surface, row, kRowFrame);
        FillDrawSurfaceRect(&surface, RECT{4, y + 4, 20, y + 20}, entry.color.ToColorRef());
        SetDrawSurfaceColor(&surface, 0);
        DrawSurfaceTextInRect(&surface, NameOf(entry), RECT{32, y, visibleWidth, y + 17}, 0);
    }
    font.Release();
}

bool CQZ_ControlColorPickerPaletteColorList::OnMouseMessage(UINT message, int x, int y,
                                                            unsigned flags) {
    if (message == WM_LBUTTONDOWN) {
        SetFocus(window);
        return OnClick(x, y, flags);
    }
    // Only takes the focus; the false result lets the default procedure go on to send
    // WM_CONTEXTMENU.
    if (message == WM_RBUTTONUP) SetFocus(window);
    return false;
}

bool CQZ_ControlColorPickerPaletteColorList::OnClick(int /*x*/, int y, unsigned /*flags*/) {
    if (palette == nullptr || y < 0) return false;
    // At scroll row 3, y = 50 is the third row on screen, entry 2 + 3 = 5. The check below rejects
    // clicks in the space under the last entry.
    const int index = y / kPaletteCellSize + ScrollRow();
    if (index >= EntryCount()) return false;
    Choose(*palette->entries[static_cast<size_t>(index)]);
    return false;
}

CQZ_ControlColorPickerPaletteColors::CQZ_ControlColorPickerPaletteColors(COLOR_PICKER_HOST* host)
    : CQZ_ControlColorPickerPaletteView(host) {
    // A starting width for GetContentSize to report before the window has been measured.
    width = 400;
    RegisterPickerControlClass(kPaletteGridClass, PaletteViewProc,
                               CreateSolidBrush(kPickerControlBackground));
}

bool CQZ_ControlColorPickerPaletteColors::OnAttached() {
    CQZ_ControlColorPickerPaletteView::OnAttached();
    FitToClient();
    return true;
}

void CQZ_ControlColorPickerPaletteColors::GetContentSize(int& w, int& rows) {
    if (palette == nullptr) {
        w = width;
        rows = 500;
        return;
    }
    RECT client{};
    // Measures the window itself instead of using the stored width, so the row count is right even
    // before a resize is taken over. 100 entries at width 250 make 10 columns and 10 rows.
    GetClientRect(client);
    w = RectWidth(client);
    rows = PaletteGridRows(EntryCount(), PaletteGridColumns(w));
}

void CQZ_ControlColorPickerPaletteColors::ScrollContentTo(int x, int y) {
    if (host != nullptr) {
        host->UpdateScrollBars(x, y);
    } else {
        OnLayoutChanged(true);
    }
}

bool CQZ_ControlColorPickerPaletteColors::CheckSize() {
    if (!CQZ_ControlColorPickerPaletteView::CheckSize()) return false;
    // Drawing and hit testing both use this count, so it must follow the width; a stale one would
    // match clicks to the wrong entries.
    columns = PaletteGridColumns(width);
    return true;
}

bool CQZ_ControlColorPickerPaletteColors::OnSize() {
    FitToClient();
    Redraw();
    return true;
}

void CQZ_ControlColorPickerPaletteColors::FitToClient() {
    RECT client{};
    GetClientRect(client);
    // Unlike CheckSize, this also stores an empty size. Because the size is stored before Render,
    // the CheckSize inside finds no change and does not set up the surface a second time.
    width = RectWidth(client);
    height = RectHeight(client);
    columns = PaletteGridColumns(width);
    Resize(width, height);
    Render();
}

void CQZ_ControlColorPickerPaletteColors::Render() {
    const int scrollRow = ScrollRow();
    CheckSize();
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    FillDrawSurface(&surface, kWhite);
    if (palette == nullptr || columns <= 0) return;
    const int count = EntryCount();
    cairo_set_line_width(cr, 1);
    // Rows from the scroll row on until the surface is full; the last one
    // may be partial.
    for (int row = scrollRow, y = 0; row * columns < count && y < height;
         ++row, y += kPaletteCellSize) {
        // The second condition ends a partly filled row: with 25 entries in 10 columns, row 2
        // draws entries 20 to 24 and leaves five cells white.
        for (int c = 0; c < columns && row * columns + c < count; ++c) {
            PALETTE_COLOR& entry = *palette->entries[static_cast<size_t>(row * columns + c)];
            const RECT cell{kPaletteCellSize * c, y, kPaletteCellSize * (c + 1),
                            y + kPaletteCellSize};
            FillDrawSurfaceRect(&surface, cell, entry.color.ToColorRef());
            cairo_rectangle(cr, cell.left, cell.top, kPaletteCellSize, kPaletteCellSize);
            cairo_set_source_rgb(cr, kCellFrameGrey, kCellFrameGrey, kCellFrameGrey);
            cairo_stroke(cr);
        }
    }
}

bool CQZ_ControlColorPickerPaletteColors::OnMouseMessage(UINT message, int x, int y,
                                                         unsigned /*flags*/) {
    if (message == WM_MOUSEMOVE) {
        // Moving the pointer over the grid is enough to give it the keyboard focus, without a
        // click.
        SetFocus(window);
        OnHover(x, y);
    } else if (message == WM_LBUTTONDOWN) {
        SetFocus(window);
        return OnClick(x, y);
    }
    return false;
}

int CQZ_ControlColorPickerPaletteColors::HitTest(int x, int y) {
    return PaletteGridHitTest(x, y, ScrollRow(), columns);
}

bool CQZ_ControlColorPickerPaletteColors::OnClick(int x, int y) {
    if (palette == nullptr) return false;
    const int index = HitTest(x, y);
    // HitTest gives -1 right of the last column, and an index past the end for the unfilled cells
    // after the last entry.
    if (index < 0 || index >= EntryCount()) return false;
    Choose(*palette->entries[static_cast<size_t>(index)]);
    return false;
}

void CQZ_ControlColorPickerPaletteColors::OnHover(int x, int y) {
    if (palette == nullptr) return;
    const int index = HitTest(x, y);
    const bool onEntry = index >= 0 && index < EntryCount();
    // Off any entry the name is empty, which clears the one shown before.
    const char16_t* name = onEntry ? NameOf(*palette->entries[static_cast<size_t>(index)]) : u"";
    if (swatchPane != nullptr) SetDlgItemTextW(swatchPane, kSwatchNameTextId, name);
}
