// The Font Preview grid: layout, lazy copies per font, drawing and hits.
#include "appcontrols/fonts/font_preview_grid.h"

#include <algorithm>
#include <cmath>

#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "model/text/group_text.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kGridBackground = 0xDDDDDD;
constexpr COLORREF kCellWhite = 0xFFFFFF;
constexpr COLORREF kFrameSelected = 0xFF0000;  // blue
constexpr COLORREF kFrameNormal = 0xBBBBBB;
constexpr COLORREF kNameColour = 0x000000;
constexpr int kSampleInset = 4;
constexpr int kNameBand = 14;
constexpr int kNamePoints = 10;
// Narrow cells widen their gap so that a column is this wide at least.
constexpr int kLeastColumnCell = 150;
constexpr LRESULT kWantsAllKeys = 4;

LRESULT FontPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* grid = PickerControlOf<CQZ_MivoControlFontPreview>(hwnd);
    if (grid == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        grid->PaintToWindow();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_SIZE: grid->OnResize(); break;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        grid->OnMouseDown(p.x, p.y);
        break;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

FONT_PREVIEW_LAYOUT LayOutFontPreview(int cellWidth, int cellHeight, double scale, int clientWidth,
                                      int cellCount) {
    FONT_PREVIEW_LAYOUT layout;
    layout.cellWidth = static_cast<int>(std::floor(cellWidth * scale));
    layout.cellHeight = static_cast<int>(std::floor(cellHeight * scale));
    if (layout.cellWidth < kLeastColumnCell) {
        const int grow = kLeastColumnCell - layout.cellWidth;
        layout.gapX += grow;
        layout.marginLeft += grow;
    }
    const int pitch = layout.cellWidth + layout.gapX;
    layout.columns = pitch > 0 ? std::max(1, (clientWidth - layout.marginLeft) / pitch) : 1;
    layout.rows = (std::max(cellCount, 0) + layout.columns - 1) / layout.columns;
    layout.contentHeight = layout.rows * (layout.cellHeight + layout.gapY) + layout.marginTop;
    return layout;
}

CQZ_MivoControlFontPreview::CQZ_MivoControlFontPreview(const FONT_LIST* fontList,
                                                       CQZ_FontPreviewOwner* owner)
    : fonts(fontList), dialog(owner) {
    InitDrawSurface(&surface);
    RegisterPickerControlClass(kFontPreviewClass, FontPreviewProc,
                               CreateSolidBrush(kPickerControlBackground));
}

CQZ_MivoControlFontPreview::~CQZ_MivoControlFontPreview() {
    ClearSamples();
    FreeDrawSurface(&surface);
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlFontPreview::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    RECT client{};
    GetClientRect(client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ResizeSurface(width, height);
    samples.assign(fonts != nullptr ? fonts->size() : 0, nullptr);
    RenderGrid(0);
    if (host != nullptr) host->SetScrollPosition(0, 0);
    return true;
}

void CQZ_MivoControlFontPreview::GetContentSize(int& contentWidth, int& heightOut) {
    contentWidth = width;
    heightOut = contentHeight;
}

void CQZ_MivoControlFontPreview::ScrollContentTo(int x, int y) {
    if (host != nullptr) host->SetScrollPosition(x, y);
    Present();
}

void CQZ_MivoControlFontPreview::OnLayoutChanged(bool paint) {
    OnScrolled(paint);
}

void CQZ_MivoControlFontPreview::OnScrolled(bool present) {
    RenderGrid(0);
    if (present) Present();
}

void CQZ_MivoControlFontPreview::OnViewChanged() {
    RenderGrid(0);
    Present();
}

bool CQZ_MivoControlFontPreview::OnResize() {
    RECT client{};
    GetClientRect(client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ResizeSurface(width, height);
    RenderGrid(0);
    Present();
    return true;
}

void CQZ_MivoControlFontPreview::ResizeSurface(int newWidth, int newHeight) {
    SetupDrawSurface(&surface, std::max(newWidth, 1), std::max(newHeight, 1), DRAW_SURFACE_WINDOW);
}

void CQZ_MivoControlFontPreview::Present() {
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
}

void CQZ_MivoControlFontPreview::PaintToWindow() {
    if (window == nullptr || surface.context == nullptr) return;
    HDC dc = GetDC(window);
    RECT client{};
    GetClientRect(client);
    SetStretchBltMode(dc, HALFTONE);
    StretchDrawSurface(&surface, RECT{0, 0, width, height}, dc, client);
    ReleaseDC(window, dc);
}

void CQZ_MivoControlFontPreview::ClearSamples() {
    for (CQZ_MivoObject*& copy : samples) {
        delete copy;
        copy = nullptr;
    }
    samples.clear();
    selectedFonts.clear();
}

void CQZ_MivoControlFontPreview::SetSample(CQZ_MivoObject* object) {
    ClearSamples();
    sample = object;
    selectionOnly = false;
    if (object != nullptr) {
        double inchesWide = 0.0, inchesHigh = 0.0;
        object->GetSize(inchesWide, inchesHigh);
        cellRect = RECT{0, 0, static_cast<int>(std::floor(96.0 * inchesWide)),
                        static_cast<int>(std::floor(96.0 * inchesHigh))};
        samples.assign(fonts != nullptr ? fonts->size() : 0, nullptr);
        MakeCopies(0);
    } else {
        cellRect = RECT{0, 0, 100, 100};
    }
    RenderGrid(0);
}

void CQZ_MivoControlFontPreview::MakeCopies(std::size_t first) {
    if (sample == nullptr || fonts == nullptr) return;
    const std::size_t end = std::min(samples.size(), first + kFontPreviewBatch);
    for (std::size_t f = first; f < end && f < fonts->size(); ++f) {
        if (samples[f] != nullptr) continue;
        CQZ_MivoObject* copy = sample->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (copy == nullptr) continue;
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(copy))
            text->SetFont((*fonts)[f].get(), nullptr, true);
        for (const bool fill : {true, false}) {
            CQZ_Color black = fill ? copy->FillColor() : copy->StrokeColor();
            black.SetRgb(0.0, 0.0, 0.0);
            black.model = COLOR_MODEL_RGB;
            if (fill) {
                copy->SetFillColor(black);
            } else {
                copy->SetStrokeColor(black);
            }
        }
        samples[f] = copy;
    }
}

int CQZ_MivoControlFontPreview::CellCount() const {
    if (selectionOnly) return static_cast<int>(selectedFonts.size());
    return fonts != nullptr ? static_cast<int>(fonts->size()) : 0;
}

int CQZ_MivoControlFontPreview::FontOfCell(int cell) const {
    if (cell < 0 || cell >= CellCount()) return -1;
    return selectionOnly ? selectedFonts[static_cast<std::size_t>(cell)] : cell;
}

int CQZ_MivoControlFontPreview::ScrollY() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    return std::max(y, 0);
}

void CQZ_MivoControlFontPreview::LayOut() {
    if (window != nullptr) {
        RECT client{};
        GetClientRect(client);
        const int w = client.right - client.left, h = client.bottom - client.top;
        if (w > 0 && h > 0 && (w != width || h != height)) {
            width = w;
            height = h;
            ResizeSurface(width, height);
        }
    }
    layout = LayOutFontPreview(cellRect.right - cellRect.left, cellRect.bottom - cellRect.top,
                               scale, width, CellCount());
    columns = layout.columns;
    contentHeight = layout.contentHeight;
}

void CQZ_MivoControlFontPreview::RenderGrid(std::uint32_t flags) {
    LayOut();
    if (surface.context == nullptr) return;
    const bool framesOnly = (flags & 1) != 0;
    if (!framesOnly) FillDrawSurface(&surface, kGridBackground);
    CQZ_MeasureDC nameFont;
    nameFont.Init();
    nameFont.SetFontSize(kNamePoints);
    SetDrawSurfaceFont(&surface, &nameFont);

    const int scrolled = ScrollY();
    const int pitch = layout.cellHeight + layout.gapY;
    const int firstRow = pitch > 0 ? scrolled / pitch : 0;
    int cell = firstRow * columns;
    if (cell >= CellCount()) cell = 0;
    int top = layout.marginTop - (pitch > 0 ? scrolled % pitch : 0);
    const int count = CellCount();
    const int lastTop = height + 2 * pitch;
    for (; top < lastTop && cell < count; top += pitch) {
        int x = layout.marginLeft;
        for (int column = 0; column < columns && cell < count; ++column, ++cell) {
            const RECT box{x, top, x + layout.cellWidth, top + layout.cellHeight};
            const int font = FontOfCell(cell);
            const bool selected = selectionOnly || std::binary_search(selectedFonts.begin(),
                                                                      selectedFonts.end(), font);
            if (!framesOnly) FillDrawSurfaceRect(&surface, box, kCellWhite);
            DrawSurfaceRectFrame(&surface, box, selected ? kFrameSelected : kFrameNormal);
            if (font >= 0 && static_cast<std::size_t>(font) < samples.size()) {
                if (samples[static_cast<std::size_t>(font)] == nullptr)
                    MakeCopies(static_cast<std::size_t>(font));
                CQZ_MivoObject* copy = samples[static_cast<std::size_t>(font)];
                if (copy != nullptr && !framesOnly) {
                    const RECT inner{box.left + kSampleInset, box.top + kSampleInset,
                                     box.right - kSampleInset, box.bottom - kSampleInset};
                    cairo_save(surface.context);
                    copy->RenderPreview(
                        &surface, inner,
                        static_cast<RENDER_FLAGS>(RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN),
                        nullptr, nullptr);
                    cairo_restore(surface.context);
                }
            }
            if (!framesOnly && fonts != nullptr && font >= 0 &&
                static_cast<std::size_t>(font) < fonts->size()) {
                SetDrawSurfaceColor(&surface, kNameColour);
                const RECT band{x, box.bottom, x + layout.cellWidth, box.bottom + kNameBand};
                DrawSurfaceTextInRect(&surface,
                                      (*fonts)[static_cast<std::size_t>(font)]->name.c_str(), band,
                                      DRAW_TEXT_CENTER);
            }
            x += layout.cellWidth + layout.gapX;
        }
    }
}

int CQZ_MivoControlFontPreview::HitTestCell(int x, int y) {
    const int pitchX = layout.gapX + layout.cellWidth;
    const int pitchY = layout.cellHeight + layout.gapY;
    if (pitchX <= 0 || pitchY <= 0 || x < layout.marginLeft) return -1;
    const int along = x - layout.marginLeft;
    const int column = along / pitchX;
    if (along - column * pitchX > layout.cellWidth || column >= columns) return -1;
    const int fromTop = y + ScrollY() - layout.marginTop;
    if (fromTop < 0) return -1;
    const int row = fromTop / pitchY;
    return FontOfCell(column + row * columns);
}

bool CQZ_MivoControlFontPreview::ToggleFontAt(int x, int y) {
    const int font = HitTestCell(x, y);
    if (font < 0) return false;
    const auto found = std::find(selectedFonts.begin(), selectedFonts.end(), font);
    if (found != selectedFonts.end()) {
        selectedFonts.erase(found);
    } else {
        selectedFonts.push_back(font);
        std::sort(selectedFonts.begin(), selectedFonts.end());
    }
    // In the full view only the frames change.
    RenderGrid(selectionOnly ? 0 : 1);
    Present();
    if (dialog != nullptr) dialog->OnFontSelectionChanged(selectedFonts.size());
    return false;
}
