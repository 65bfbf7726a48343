// The strip of project cells of the welcome page and the recovered projects.
#include "workspace/window/project_thumbs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/kinds/picture_codec.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "projectfile/choice/mesk_choice.h"

using namespace platform;

namespace {

// The window's user data is null until Attach stores the strip there, and the strip's destructor
// sets it back to null. Messages outside that span, such as those of the window's creation, get
// the default handling.
LRESULT ThumbsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* strip = reinterpret_cast<CQZ_ProjectThumbs*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (strip == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return strip->HandleMessage(message, wParam, lParam);
}

// The cells' grey outline, the pointed cell's blue one and the background.
constexpr COLORREF kOutline = RGB(180, 180, 180);
constexpr COLORREF kPointedOutline = RGB(0, 0, 255);
constexpr COLORREF kGridBackground = RGB(179, 213, 151);

int Columns(HWND window) {
    RECT client{};
    // Without a window the rectangle stays zero, which gives no columns; Paint and HitTest then
    // treat the strip as having no cells.
    if (window != nullptr) GetClientRect(window, &client);
    return ProjectGridColumns(static_cast<int>(client.right - client.left));
}

// A frame of `width` pixels inside the cell's 100 x 100 square.
void FrameCell(HDC dc, int left, int top, COLORREF colour, int width) {
    HBRUSH brush = CreateSolidBrush(colour);
    // FrameRect draws a border one pixel wide, so a wider frame is made of nested rings growing
    // inward. Width 2 at (16, 16) draws 16 to 116, then 17 to 115.
    for (int inset = 0; inset < width; ++inset) {
        RECT frame{left + inset, top + inset, left + kProjectPreviewWidth - inset,
                   top + kProjectPreviewHeight - inset};
        FrameRect(dc, &frame, brush);
    }
    DeleteObject(brush);
}

// Copies the preview (opaque R, G, B, A rows) to the device context at (x, y).
void DrawPreview(HDC dc, const CQZ_Image& preview, int x, int y) {
    const int width = static_cast<int>(preview.width);
    const int height = static_cast<int>(preview.height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as the picture's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // The section owns the memory that bits points to, so the pixels must be copied to the target
    // before the bitmap is deleted. If it cannot be created, the cell just goes without its
    // picture.
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return;
    if (bits != nullptr) {
        // R, G, B, A picture bytes to the section's B, G, R, A.
        auto* to = static_cast<std::uint8_t*>(bits);
        const std::uint8_t* from = preview.pixels.data();
        for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n;
             ++i, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
        SyncBitmapFromMemory(bitmap);
        HDC memory = CreateCompatibleDC(dc);
        if (memory != nullptr) {
            // The previous bitmap has to go back in before the context is deleted: GDI does not
            // delete a bitmap that is still selected into a context.
            HGDIOBJ previous = SelectObject(memory, bitmap);
            BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
            SelectObject(memory, previous);
            DeleteDC(memory);
        }
    }
    DeleteObject(bitmap);
}

}  // namespace

int ProjectGridColumns(int clientWidth) {
    // After the margin of 16 each column needs the full pitch of 116, so a width of 131 gives 0
    // columns, 132 gives 1 and 364 gives 3.
    return std::max(0, (clientWidth - kProjectGridMargin) / kProjectCellSize);
}

void FitProjectPreview(std::uint32_t& width, std::uint32_t& height) {
    // An empty picture keeps its size, which also keeps zero out of the divisions below.
    if (width == 0 || height == 0) return;
    if (width <= static_cast<std::uint32_t>(kProjectPreviewWidth) &&
        height <= static_cast<std::uint32_t>(kProjectPreviewHeight))
        return;
    // The full width, or the full height when that is still too tall.
    std::uint64_t fitWidth = kProjectPreviewWidth;
    // The product is formed in 64 bits so that a huge height cannot overflow. 400 x 200 gives
    // height 50 and stays at 100 x 50; 200 x 400 gives 200, too tall, and becomes 50 x 100 in the
    // branch below.
    std::uint64_t fitHeight = std::uint64_t{kProjectPreviewWidth} * height / width;
    if (fitHeight > static_cast<std::uint64_t>(kProjectPreviewHeight)) {
        fitHeight = kProjectPreviewHeight;
        fitWidth = std::uint64_t{kProjectPreviewHeight} * width / height;
    }
    // A very long, thin picture can round down to zero: 1000 x 2 gives a height of 0, raised here
    // to 1.
    width = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, fitWidth));
    height = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, fitHeight));
}

int ProjectGridCellAt(int x, int y, int columns, int count) {
    if (x < 0 || y < 0 || columns <= 0) return -1;
    // Truncation toward zero: the margin belongs to the first column or row.
    const int column = (x - kProjectGridMargin) / kProjectCellSize;
    const int row = (y - kProjectGridMargin) / kProjectCellSize;
    // Without this test a point right of the last column would name a cell of the next row: with 3
    // columns, x = 370 gives column 3, and in row 0 that would be index 3, the first cell of row
    // 1.
    if (column >= columns) return -1;
    const int index = column + row * columns;
    return index < count ? index : -1;
}

void RegisterProjectThumbsClasses() {
    // The static's initializer runs on the first call alone, so each strip's constructor can call
    // this freely.
    static const bool registered = [] {
        for (const char16_t* name : {kWelcomeThumbsClass, kRecoveryThumbsClass}) {
            WNDCLASSEXW windowClass{};
            // With this style the second press of a double click arrives as WM_LBUTTONDBLCLK,
            // which HandleMessage passes on to the default handling, so a double click runs onOpen
            // once.
            windowClass.style = CS_DBLCLKS;
            windowClass.lpfnWndProc = &ThumbsProc;
            windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
            windowClass.hbrBackground = CreateSolidBrush(kGridBackground);
            windowClass.lpszClassName = name;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            RegisterClassExW(&windowClass);
        }
        return true;
    }();
    (void)registered;
}

CQZ_ProjectThumbs::CQZ_ProjectThumbs() {
    RegisterProjectThumbsClasses();
}

CQZ_ProjectThumbs::~CQZ_ProjectThumbs() {
    // The window may outlive the strip, so the pointer in its user data is cleared; otherwise
    // ThumbsProc would call into a destroyed object.
    if (window != nullptr && IsWindow(window)) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ClearFiles();
}

bool CQZ_ProjectThumbs::Attach(HWND parent, int itemId) {
    window = parent != nullptr ? GetDlgItem(parent, itemId) : nullptr;
    if (window == nullptr) return false;
    // Messages reach HandleMessage from here on. The pointer is set before OnAttached, so an
    // override finds the strip already connected to its window.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    OnAttached();
    return true;
}

void CQZ_ProjectThumbs::SetFiles(const CQZ_FilePathList& paths) {
    // The old paths are deleted before the new ones are copied, so the argument must not be the
    // strip's own list.
    ClearFiles();
    for (const CQZ_FilePath* path : paths)
        if (path != nullptr) files.push_back(new CQZ_FilePath(*path));
    LoadPreviews();
}

void CQZ_ProjectThumbs::ClearFiles() {
    DeleteFilePathList(files);
    previews.clear();
    // Both are indexes into the list just emptied, so they must not survive it.
    selected = -1;
    hovered = -1;
}

void CQZ_ProjectThumbs::LoadPreviews() {
    // Every file gets an entry, even if its picture cannot be read, because Paint looks up
    // previews by file index. Any change to the order of files has to come before this call.
    previews.assign(files.size(), CQZ_Image{});
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] != nullptr) LoadPreview(*files[i], previews[i]);
}

bool CQZ_ProjectThumbs::LoadPreview(const CQZ_FilePath& file, CQZ_Image& preview) {
    // The result is emptied first and filled at the very end, so a failure leaves a picture
    // without pixels, which Paint skips.
    preview = CQZ_Image{};
    CQZ_Image read;
    CQZ_MivoMeskReader reader;
    if (!reader.ReadPreview(file, read) || !read.ExpandTo32Bits()) return false;
    std::uint32_t width = read.width, height = read.height;
    FitProjectPreview(width, height);
    if (width != read.width || height != read.height) {
        read = ResamplePicture(read, width, height);
        if (!read.HasPixels()) return false;
    }
    // Transparent parts show the cell's white.
    for (std::size_t at = 0; at + 3 < read.pixels.size(); at += 4) {
        const unsigned alpha = read.pixels[at + 3];
        // Adding 127 rounds the division to the nearest value. Black at alpha 128 becomes (0 +
        // 32385 + 127) / 255 = 127; alpha 0 gives 255, and alpha 255 keeps the colour.
        for (std::size_t c = 0; c < 3; ++c)
            read.pixels[at + c] = static_cast<std::uint8_t>(
                (read.pixels[at + c] * alpha + 255 * (255 - alpha) + 127) / 255);
        read.pixels[at + 3] = 255;
    }
    preview = std::move(read);
    return true;
}

std::u16string CQZ_ProjectThumbs::CellText(const CQZ_FilePath& file) {
    return file.GetPath();
}

int CQZ_ProjectThumbs::HitTest(int x, int y) const {
    // Tested before the scroll offset is added: in a scrolled strip a point above the window would
    // otherwise land on a hidden cell.
    if (x < 0 || y < 0) return -1;
    return ProjectGridCellAt(x, y + std::max(0, scrollY), Columns(window),
                             static_cast<int>(files.size()));
}

int CQZ_ProjectThumbs::ContentHeight() const {
    const int columns = Columns(window);
    if (columns <= 0) return kProjectGridMargin;
    const int count = static_cast<int>(files.size());
    const int rows = count / columns + (count % columns != 0 ? 1 : 0);
    return rows * kProjectPreviewHeight + kProjectGridMargin;
}

void CQZ_ProjectThumbs::ScrollTo(int x, int y) {
    // Only negative offsets are corrected here; keeping within the content's end is up to the
    // caller.
    scrollX = std::max(0, x);
    scrollY = std::max(0, y);
    Present();
}

void CQZ_ProjectThumbs::Present() {
    if (window != nullptr) InvalidateRect(window, nullptr, 1);
}

void CQZ_ProjectThumbs::Paint(HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Too narrow for one column: the background alone.
    const int columns = Columns(window);
    if (columns <= 0) return;
    const int count = static_cast<int>(files.size());
    const int fullRows = count / columns;
    for (int index = 0; index < count; ++index) {
        const int row = index / columns;
        const int left = kProjectGridMargin + (index % columns) * kProjectCellSize;
        const int top = kProjectGridMargin + row * kProjectCellSize - scrollY;
        // Rows outside the window are skipped.
        if (top + kProjectPreviewHeight < 0 || top > client.bottom) continue;
        if (static_cast<std::size_t>(index) < previews.size()) {
            const CQZ_Image& preview = previews[static_cast<std::size_t>(index)];
            if (preview.HasPixels()) DrawPreview(dc, preview, left, top);
        }
        if (index == hovered) {
            FrameCell(dc, left, top, kPointedOutline, 2);
        } else {
            // Once the pointer has moved over the strip, cells in complete rows get the thicker
            // outline. With 5 files in 3 columns fullRows is 1, so cells 0 to 2 get two pixels and
            // cells 3 and 4 keep one.
            FrameCell(dc, left, top, kOutline, tracking && row < fullRows ? 2 : 1);
        }
    }
}

LRESULT CQZ_ProjectThumbs::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The casts through short keep the sign, as client coordinates can be negative; HitTest then
    // rejects them.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        if (dc != nullptr) Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return 4;  // every key
    case WM_LBUTTONDOWN: {
        SetFocus(window);
        const int hit = HitTest(x, y);
        if (hit >= 0) {
            // Stored before the callback, since the handler may read the selection, as the
            // recovered projects dialog does.
            selected = hit;
            if (onOpen) onOpen(hit);
        }
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int hit = HitTest(x, y);
        // The tracking test lets the first move through even over no cell, where hit and hovered
        // are both -1. Later moves within one cell cause neither a callback nor a repaint.
        if (hit != hovered || !tracking) {
            hovered = hit;
            tracking = true;
            if (onHover) onHover(hit >= 0 ? CellText(*files[static_cast<std::size_t>(hit)]) : u"");
            Present();
        }
        return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}
