// The pop-out list of a group button.
#include "tools/palette/tools_extras_dialog.h"

#include <algorithm>

#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/winsys.h"
#include "tools/palette/tool_button.h"
#include "tools/palette/tools_palette.h"

using namespace platform;

namespace {

// Draws a button's tools as rows and turns a click on one into a selection on the owning button.
// The first Popup renders each row twice into an off-screen sheet; Compose then picks one version
// per row and adds the mark of the button's tool, and the result is copied to the window. Mouse
// moves repeat only the compose and copy steps. While shown, the list holds the mouse capture, and
// a pick, a right click or the loss of the capture hides it again.
constexpr COLORREF kHighlight = 0x787878;  // RGB(120, 120, 120)

}  // namespace

// The group index is the tool id of the group's first tool, so that tool's row is the highlighted
// one until the mouse moves over another.
CQZ_MivoToolsExtrasDialog::CQZ_MivoToolsExtrasDialog(CQZ_MivoToolsButton* button)
    : owner(button), hoveredTool(button != nullptr ? button->groupIndex : 0) {
    clientRect.bottom = kToolsExtrasRowHeight * ItemCount();
}

CQZ_MivoToolsExtrasDialog::~CQZ_MivoToolsExtrasDialog() {
    // GDI does not delete a bitmap that is still selected into a DC, so each DC gets its old
    // bitmap back and goes first. The background brush is borrowed from the palette and is not
    // deleted here.
    if (composedDC != nullptr) {
        SelectObject(composedDC, composedOld);
        DeleteDC(composedDC);
    }
    if (sheetDC != nullptr) {
        SelectObject(sheetDC, sheetOld);
        DeleteDC(sheetDC);
    }
    if (composed != nullptr) DeleteObject(composed);
    if (sheet != nullptr) DeleteObject(sheet);
}

int CQZ_MivoToolsExtrasDialog::ItemCount() const {
    return owner != nullptr ? static_cast<int>(owner->GetItems().size()) : 0;
}

namespace {

HBITMAP MakeImage(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the image top-down, so row 0 of the list is at y 0.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

bool CQZ_MivoToolsExtrasDialog::OnInitDialog() {
    background =
        owner != nullptr && owner->palette != nullptr ? owner->palette->backgroundBrush : nullptr;
    clientRect = RECT{0, 0, kToolsExtrasWidth, kToolsExtrasRowHeight * ItemCount()};
    RECT frame = clientRect;
    // Grows the client rectangle by the borders the window's styles ask for: three tools need a
    // client area of 200 x 84, and the window is made larger by its frame. Popup sets the position
    // later.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), false,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CQZ_MivoToolsExtrasDialog::MakeImages() {
    // The images are sized and drawn for the items present at the first call, so the button's
    // items have to be complete by then.
    if (composedDC != nullptr) return;
    // The plain column and the highlighted one side by side.
    const int width = 2 * kToolsExtrasWidth;
    // A bitmap section cannot have a height of 0, so an empty list still gets one line.
    const int height = std::max(1, kToolsExtrasRowHeight * ItemCount());
    composed = MakeImage(width, height);
    sheet = MakeImage(width, height);
    composedDC = CreateCompatibleDC(nullptr);
    sheetDC = CreateCompatibleDC(nullptr);
    composedOld = SelectObject(composedDC, composed);
    sheetOld = SelectObject(sheetDC, sheet);
    RenderSheet();
}

void CQZ_MivoToolsExtrasDialog::RenderSheet() {
    if (owner == nullptr || sheetDC == nullptr) return;
    HBRUSH highlight = CreateSolidBrush(kHighlight);
    SetBkMode(sheetDC, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(sheetDC, GetStockObject(DEFAULT_GUI_FONT));
    const auto& items = owner->GetItems();
    // The plain column lies on the palette's grey: on a dark desktop its
    // text is the desktop's light text and its line art is turned over.
    const bool dark = DesktopLookIsDark();
    const COLORREF plainText = dark ? GetSysColor(COLOR_BTNTEXT) : 0x000000;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int top = kToolsExtrasRowHeight * i;
        for (int column = 0; column < 2; ++column) {
            const int left = column * kToolsExtrasWidth;
            // For the third item in the highlighted column, left is 200 and top is 56: the row
            // covers x 200 to 400 and y 56 to 84, with its icon at 208, 62 and its text from x
            // 228.
            RECT row{left, top, left + kToolsExtrasWidth, top + kToolsExtrasRowHeight};
            HBRUSH brush = column == 0 ? background : highlight;
            if (brush == nullptr) brush = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
            FillRect(sheetDC, &row, brush);
            HICON icon = items[i]->icon.icon;
            // The turned icon is a temporary copy for the plain column and is destroyed after
            // drawing; without one the item's own icon is drawn.
            HICON turned =
                dark && column == 0 && icon != nullptr ? MakeIconForDarkChrome(icon) : nullptr;
            if (icon != nullptr)
                DrawIconEx(sheetDC, left + 8, top + 6, turned != nullptr ? turned : icon, 16, 16, 0,
                           nullptr, DI_NORMAL);
            if (turned != nullptr) DestroyIcon(turned);
            RECT text{left + 28, top + 4, left + kToolsExtrasWidth, top + kToolsExtrasRowHeight};
            SetTextColor(sheetDC, column == 0 ? plainText : 0xFFFFFF);
            const std::u16string name = items[i]->name.ToWString();
            DrawTextW(sheetDC, name.c_str(), static_cast<int>(name.size()), &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }
    SelectObject(sheetDC, oldFont);
    DeleteObject(highlight);
}

void CQZ_MivoToolsExtrasDialog::Compose() {
    if (owner == nullptr || composedDC == nullptr) return;
    const auto& items = owner->GetItems();
    const std::int32_t buttonTool = owner->GetToolId();
    HBRUSH mark =
        static_cast<HBRUSH>(GetStockObject(DesktopLookIsDark() ? WHITE_BRUSH : BLACK_BRUSH));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int top = kToolsExtrasRowHeight * i;
        // Both columns hold the same row at the same y, so highlighting is only a choice of source
        // x. Copying whole rows also wipes the previous highlight and mark.
        const int sourceX = items[i]->toolId == hoveredTool ? kToolsExtrasWidth : 0;
        BitBlt(composedDC, 0, top, kToolsExtrasWidth, kToolsExtrasRowHeight, sheetDC, sourceX, top,
               SRCCOPY);
        if (items[i]->toolId == buttonTool) {
            // A square of 4 x 4 pixels, centred in the 28-pixel row and left of the icon, which
            // starts at x 8. It is drawn after the copy, which would otherwise cover it.
            RECT dot{2, top + 12, 6, top + 16};
            FillRect(composedDC, &dot, mark);
        }
    }
    // The last pixel line of the list: 83 for three items.
    const int bottom = kToolsExtrasRowHeight * static_cast<int>(items.size()) - 1;
    HGDIOBJ oldPen = SelectObject(composedDC, GetStockObject(BLACK_PEN));
    MoveToEx(composedDC, 0, bottom, nullptr);
    LineTo(composedDC, kToolsExtrasWidth, bottom);
    SelectObject(composedDC, oldPen);
}

void CQZ_MivoToolsExtrasDialog::CopyToWindow() {
    if (window == nullptr || composedDC == nullptr) return;
    HDC dc = GetDC(window);
    BitBlt(dc, 0, 0, clientRect.right, clientRect.bottom, composedDC, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
}

bool CQZ_MivoToolsExtrasDialog::OnPaint(DIALOG_MESSAGE& message) {
    // BeginPaint and EndPaint run even without an image, because they validate the window;
    // otherwise WM_PAINT would keep coming.
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(message.window, &paint);
    if (composedDC != nullptr)
        BitBlt(dc, 0, 0, clientRect.right, clientRect.bottom, composedDC, 0, 0, SRCCOPY);
    EndPaint(message.window, &paint);
    return true;
}

void CQZ_MivoToolsExtrasDialog::Popup() {
    if (window == nullptr || owner == nullptr || owner->window == nullptr) return;
    MakeImages();
    Compose();
    RECT button{};
    ::GetWindowRect(owner->window, &button);
    SetWindowPos(window, nullptr, button.right, button.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so the window the user works in stays active.
    ShowWindow(window, SW_SHOWNOACTIVATE);
    InvalidateRect(window, nullptr, false);
    ::SetCapture(window);
}

int CQZ_MivoToolsExtrasDialog::HitTest(int y) const {
    // Needed before the division, which rounds towards zero: -5 / 28 is 0 and would hit the first
    // row. With three items, y 30 gives row 1 and y 84 gives -1.
    if (y < 0) return -1;
    const int row = y / kToolsExtrasRowHeight;
    return row < ItemCount() ? row : -1;
}

bool CQZ_MivoToolsExtrasDialog::OnMouseMove(int, int y, WPARAM) {
    const int row = HitTest(y);
    // Off the rows the last highlight stays. A row of 0 or more also proves that there is an
    // owner, since ItemCount is 0 without one.
    if (row < 0) return true;
    hoveredTool = owner->GetItems()[static_cast<std::size_t>(row)]->toolId;
    Compose();
    CopyToWindow();
    return true;
}

void CQZ_MivoToolsExtrasDialog::Pick(int y) {
    const int row = HitTest(y);
    if (row >= 0) owner->SelectItem(owner->GetItems()[static_cast<std::size_t>(row)]->toolId);
    ShowWindow(window, SW_HIDE);
    // Releases the capture only if this window still has it, so a capture that went to another
    // window meanwhile is left alone.
    if (GetCapture() == window) ::ReleaseCapture();
}

bool CQZ_MivoToolsExtrasDialog::OnLButtonDown(int, int y, WPARAM) {
    Pick(y);
    return true;
}

bool CQZ_MivoToolsExtrasDialog::OnLButtonUp(int, int y, WPARAM) {
    // Picking on release lets one gesture do it all: hold the button until the list opens, drag to
    // a row and let go.
    Pick(y);
    return true;
}

void CQZ_MivoToolsExtrasDialog::OnCaptureLost() {
    if (window == nullptr) return;
    ShowWindow(window, SW_HIDE);
    if (GetCapture() == window) ::ReleaseCapture();
}

bool CQZ_MivoToolsExtrasDialog::OnRButtonUp(int, int, WPARAM) {
    // Any negative y misses every row, so the list closes and the button keeps its tool.
    Pick(-1000);
    return true;
}

bool CQZ_MivoToolsExtrasDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // lParam names the window that gains the capture. When that is the list itself, nothing was
    // lost and it stays open.
    if (message.message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(message.lParam) != window)
        OnCaptureLost();
    return false;
}
