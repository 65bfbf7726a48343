// The strip of project cells of the welcome page and the recovered projects.
#include "workspace/window/project_thumbs.h"

#include <algorithm>

#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

LRESULT ThumbsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* strip = reinterpret_cast<CQZ_ProjectThumbs*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (strip == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return strip->HandleMessage(message, wParam, lParam);
}

int Columns(HWND window) {
    RECT client{};
    if (window != nullptr) GetClientRect(window, &client);
    return std::max(1, static_cast<int>(client.right) / kProjectCellSize);
}

}  // namespace

void RegisterProjectThumbsClasses() {
    static const bool registered = [] {
        for (const char16_t* name : {kWelcomeThumbsClass, kRecoveryThumbsClass}) {
            WNDCLASSEXW windowClass{};
            windowClass.style = CS_DBLCLKS;
            windowClass.lpfnWndProc = &ThumbsProc;
            windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            windowClass.lpszClassName = name;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            RegisterClassExW(&windowClass);
        }
        return true;
    }();
    (void)registered;
}

CQZ_ProjectThumbs::CQZ_ProjectThumbs() { RegisterProjectThumbsClasses(); }

CQZ_ProjectThumbs::~CQZ_ProjectThumbs() {
    if (window != nullptr && IsWindow(window)) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    ClearFiles();
}

bool CQZ_ProjectThumbs::Attach(HWND parent, int itemId) {
    window = parent != nullptr ? GetDlgItem(parent, itemId) : nullptr;
    if (window == nullptr) return false;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void CQZ_ProjectThumbs::SetFiles(const CQZ_FilePathList& paths) {
    ClearFiles();
    for (const CQZ_FilePath* path : paths)
        if (path != nullptr) files.push_back(new CQZ_FilePath(*path));
}

void CQZ_ProjectThumbs::ClearFiles() {
    DeleteFilePathList(files);
    selected = -1;
    hovered = -1;
}

std::u16string CQZ_ProjectThumbs::CellText(const CQZ_FilePath& file) {
    return file.GetFileName();
}

int CQZ_ProjectThumbs::HitTest(int x, int y) const {
    if (x < 0 || y < 0) return -1;
    const int columns = Columns(window);
    const int column = (x + scrollX) / kProjectCellSize;
    const int row = (y + scrollY) / kProjectCellSize;
    if (column >= columns) return -1;
    const int index = row * columns + column;
    return index < static_cast<int>(files.size()) ? index : -1;
}

int CQZ_ProjectThumbs::ContentHeight() const {
    const int columns = Columns(window);
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    return rows * kProjectCellSize;
}

void CQZ_ProjectThumbs::ScrollTo(int x, int y) {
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
    const int columns = Columns(window);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (int index = 0; index < static_cast<int>(files.size()); ++index) {
        const int left = (index % columns) * kProjectCellSize - scrollX;
        const int top = (index / columns) * kProjectCellSize - scrollY;
        RECT cell{left + 4, top + 4, left + kProjectCellSize - 4, top + kProjectCellSize - 4};
        HBRUSH frame = CreateSolidBrush(index == selected ? RGB(40, 110, 200) : RGB(190, 190, 190));
        FrameRect(dc, &cell, frame);
        DeleteObject(frame);
        const std::u16string text = CellText(*files[static_cast<std::size_t>(index)]);
        RECT label{cell.left + 4, cell.bottom - 22, cell.right - 4, cell.bottom - 4};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label,
                  DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER);
    }
    SelectObject(dc, previousFont);
}

LRESULT CQZ_ProjectThumbs::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
        const int hit = HitTest(x, y);
        if (hit != selected) {
            selected = hit;
            Present();
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const int hit = HitTest(x, y);
        if (hit >= 0 && onOpen) onOpen(hit);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int hit = HitTest(x, y);
        if (hit != hovered) {
            hovered = hit;
            if (onHover)
                onHover(hit >= 0 ? CellText(*files[static_cast<std::size_t>(hit)]) : u"");
        }
        return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}
