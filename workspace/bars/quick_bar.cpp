// The quick bar and its owner-drawn buttons with hover and pressed overlays.
#include "workspace/bars/quick_bar.h"

#include <vector>

#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/desktop_look_chrome.h"
#include "resources/resource_ids.h"
#include "ui/controls/subclass.h"
#include "ui/dialogs/message_box.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/child_windows.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

// The button field picks the entry in buttons, while the row number picks the entry in captions. A
// disabled icon id of 0 means none, and DrawButton then makes a grey copy of the normal icon.
const QUICKBAR_BUTTON_INFO kQuickbarButtons[kQuickbarAttachedCount] = {
    {QB_NEW, 57600, 794, 0, 129, 1921},      {QB_OPEN, 57601, 795, 0, 130, 1922},
    {QB_SAVE, 57603, 799, 0, 131, 1923},     {QB_CUT, 57635, 791, 848, 952, 1924},
    {QB_COPY, 57634, 790, 847, 953, 1925},   {QB_PASTE, 57637, 796, 849, 954, 1926},
    {QB_UNDO, 57643, 802, 851, 955, 1927},   {QB_REDO, 57644, 798, 850, 956, 1928},
    {QB_IMPORT, 32831, 781, 0, 957, 1929},   {QB_TRACE, 32884, 801, 0, 958, 1930},
    {QB_LIBRARY, 32825, 793, 0, 959, 1931},  {QB_PREVIEW, 32838, 797, 0, 220, 1933},
    {QB_PRINT, 57607, 792, 0, 962, 1934},
};

namespace {

// The ids of the buttons that are constructed but never attached.
constexpr std::uint32_t kUnattachedIds[] = {33126, 33309, 33420};

constexpr COLORREF kBarColor = 0x999999;

// Sizes of 0 without LR_DEFAULTSIZE load the icon at its resource size. It is not loaded as
// shared, so the record owns it and ReleaseIcon must destroy it. When loading fails the record's
// icon is null.
QUICKBAR_ICON LoadQuickbarIcon(std::uint32_t id) {
    QUICKBAR_ICON record;
    record.icon = static_cast<HICON>(
        LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    SIZE size{};
    if (record.icon != nullptr && GetIconSize(record.icon, &size)) {
        record.width = size.cx;
        record.height = size.cy;
    }
    return record;
}

// Clearing the record makes a second release do nothing and lets the record be filled again.
void ReleaseIcon(QUICKBAR_ICON& record) {
    if (record.icon != nullptr) DestroyIcon(record.icon);
    record = {};
}

// The icon's shape in the grey of the grey stock brush: its own colours
// dropped, its transparency kept.
HICON MakeMonochromeIcon(HICON icon) {
    ICONINFO info;
    if (icon == nullptr || !GetIconInfo(icon, &info)) return nullptr;
    HICON grey = nullptr;
    BITMAP bitmap;
    // Only a 32-bit colour bitmap with directly readable pixels is converted. For other icons the
    // answer stays null and DrawButton leaves the disabled button without a picture.
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 &&
        bitmap.bmBits != nullptr && bitmap.bmBitsPixel == 32 && bitmap.bmWidth > 0 &&
        bitmap.bmHeight != 0) {
        const int width = bitmap.bmWidth;
        // A negative height marks the row order, not the size: -32 still means 32 rows.
        const int height = bitmap.bmHeight < 0 ? -bitmap.bmHeight : bitmap.bmHeight;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            // Source rows lie bmWidthBytes apart, which may be more than the pixels need; the copy
            // is packed at width pixels a row.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(bitmap.bmBits) + y * bitmap.bmWidthBytes);
            // The top byte is the alpha and stays, the three colour bytes become 0x80: a
            // half-transparent red 0x80FF0000 turns into 0x80808080.
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] = (row[x] & 0xFF000000u) | 0x808080u;
        }
        grey = CreateIconFromPixels(width, height, pixels.data(), 1, 0, 0);
    }
    // GetIconInfo makes new bitmaps that the caller must delete, whether or not a grey icon came
    // out.
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return grey;
}

}  // namespace

bool PaintBarBackground(HWND window, HBRUSH brush) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (dc == nullptr) return true;
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, brush);
    // The stock DC_PEN takes its colour from the device context, so the two edge shades need no
    // pens of their own to make and delete.
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, ChromeShade(0x808080));
    MoveToEx(dc, client.right, 0, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, 0, client.bottom);
    SetDCPenColor(dc, ChromeShade(0x323232));
    // LineTo leaves out its end point. In a 100 by 40 client area the right edge runs from (99,
    // 39) up to (99, 1), so corner (99, 0) keeps the first shade, while corner (0, 39) is drawn
    // twice and ends in the second.
    MoveToEx(dc, 0, client.bottom - 1, nullptr);
    LineTo(dc, client.right - 1, client.bottom - 1);
    LineTo(dc, client.right - 1, 0);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
    return true;
}

// ---- the button ----

CQZ_MivoQuickbarButton::~CQZ_MivoQuickbarButton() {
    // ButtonProc reaches this object through the window's user data, so the old procedure must be
    // back before the object is gone, in case the window outlives it.
    if (window != nullptr && previousProc != nullptr) RestoreWindowProc(window, previousProc);
    for (QUICKBAR_ICON* record : {&hoverOverlay, &pressedOverlay, &normalIcon, &disabledIcon})
        ReleaseIcon(*record);
}

bool CQZ_MivoQuickbarButton::OnAttached() {
    // Set before subclassing: without it ButtonProc would hand messages to DefWindowProcW instead
    // of the button's own procedure.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = SubclassWindow(window, ButtonProc);
    hot = false;
    // Frees the overlays of an earlier attach, which the loads below would otherwise overwrite and
    // leak.
    ReleaseIcon(hoverOverlay);
    ReleaseIcon(pressedOverlay);
    hoverOverlay = LoadQuickbarIcon(res::IDI_QUICKBAR_HOVER);
    pressedOverlay = LoadQuickbarIcon(res::IDI_QUICKBAR_PRESSED);
    return true;
}

bool CQZ_MivoQuickbarButton::Enable(bool enable) {
    if (window == nullptr) return false;
    EnableWindow(window, enable);
    InvalidateRect(window, nullptr, 1);
    return true;
}

// The old icon goes first, so a failed load leaves the button with no normal icon rather than the
// previous one.
bool CQZ_MivoQuickbarButton::SetIconById(std::uint32_t id) {
    ReleaseIcon(normalIcon);
    normalIcon = LoadQuickbarIcon(id);
    return normalIcon.icon != nullptr;
}

bool CQZ_MivoQuickbarButton::SetIconByName(const char16_t*) { return false; }

bool CQZ_MivoQuickbarButton::SetDisabledIconById(std::uint32_t id) {
    ReleaseIcon(disabledIcon);
    disabledIcon = LoadQuickbarIcon(id);
    return disabledIcon.icon != nullptr;
}

// False makes ButtonProc pass the press on to the control's own procedure, which does the
// clicking.
bool CQZ_MivoQuickbarButton::OnLButtonDown() { return false; }

bool CQZ_MivoQuickbarButton::ReleaseMouse() {
    platform::ReleaseCapture();
    return false;
}

void CQZ_MivoQuickbarButton::OnMouseMove(int, int) {
    if (hot || window == nullptr) return;
    TRACKMOUSEEVENT request;
    request.dwFlags = TME_LEAVE;
    request.hwndTrack = window;
    // The leave request serves one leave only, so it is made anew at each entry, with hot keeping
    // further moves from repeating it. hot is set only when the request succeeded: WM_MOUSELEAVE
    // is what clears it, and without that message the button would stay highlighted.
    if (!TrackMouseEvent(&request)) return;
    hot = true;
    InvalidateRect(window, nullptr, 1);
}

void CQZ_MivoQuickbarButton::OnMouseLeave() {
    // Cleared before the repaint is asked for, because DrawButton reads it to decide on the hover
    // overlay.
    hot = false;
    if (window == nullptr) return;
    RECT bounds{};
    GetBoundsInParent(bounds);
    InvalidateRect(GetParent(window), &bounds, 0);
    InvalidateRect(window, nullptr, 0);
}

// Paints from back to front: bar colour, pressed overlay, hover overlay, icon. The fill has to
// come first, as it also wipes the overlays of the last state; ButtonProc suppresses the normal
// erasing.
void CQZ_MivoQuickbarButton::DrawButton(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    if (bar != nullptr) KeepChromeBrush(bar->barBrush, kBarColor);
    if (bar != nullptr && bar->barBrush != nullptr) FillRect(dc, &r, bar->barBrush);
    if ((item.itemState & ODS_SELECTED) != 0 && pressedOverlay.icon != nullptr)
        DrawIconEx(dc, r.left, r.top, pressedOverlay.icon, 32, 32, 0, nullptr, DI_NORMAL);
    if (hot && hoverOverlay.icon != nullptr)
        DrawIconEx(dc, r.left, r.top, hoverOverlay.icon, 40, 40, 0, nullptr, DI_NORMAL);
    if ((item.itemState & ODS_DISABLED) != 0) {
        if (disabledIcon.icon != nullptr) {
            DrawIconEx(dc, r.left + 4, r.top + 4, disabledIcon.icon, 32, 32, 0, nullptr, DI_NORMAL);
        } else if (HICON grey = MakeMonochromeIcon(normalIcon.icon)) {
            // The grey copy is made for this one drawing and destroyed right after it, so a new
            // normal icon needs no cached copy refreshed.
            DrawIconEx(dc, r.left + 4, r.top + 4, grey, 32, 32, 0, nullptr, DI_NORMAL);
            DestroyIcon(grey);
        }
        return;
    }
    if (normalIcon.icon == nullptr) return;
    const int s = normalIconSize;
    int x = 4, y = 4;
    // Other sizes are centred: a 24 pixel icon in a 40 by 40 button lands at 20 - 12 = 8. Size 32
    // keeps the fixed offset 4, which is also the centre of a 40 pixel button.
    if (s != 32) {
        x = (r.right - r.left) / 2 - s / 2;
        y = (r.bottom - r.top) / 2 - s / 2;
    }
    DrawIconEx(dc, r.left + x, r.top + y, normalIcon.icon, s, s, 0, nullptr, DI_NORMAL);
}

LRESULT CQZ_MivoQuickbarButton::ButtonProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* button = reinterpret_cast<CQZ_MivoQuickbarButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (button == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        if (button->OnLButtonDown()) return 1;
        break;
    case WM_MOUSEMOVE:
        // The halves are signed: while the mouse is captured, a position left of the button
        // arrives as, say, 0xFFFB and must become -5.
        button->OnMouseMove(static_cast<std::int16_t>(lParam & 0xFFFF),
                            static_cast<std::int16_t>((lParam >> 16) & 0xFFFF));
        return 1;
    case WM_MOUSELEAVE: button->OnMouseLeave(); return 1;
    // Reported as erased because DrawButton fills the whole item rectangle itself; erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}

// ---- the bar ----

CQZ_MivoQuickbarUI::CQZ_MivoQuickbarUI(CQZ_MivoWorkspaceDialog* owner) : workspace(owner) {
    // The buttons fill their background with the bar's brush, which they reach through this
    // pointer.
    for (CQZ_MivoQuickbarButton& button : buttons) button.bar = this;
}

// Tears down in order of use: tooltips are switched off before the controls they point at go, and
// the font and brush are released only after the windows that use them.
CQZ_MivoQuickbarUI::~CQZ_MivoQuickbarUI() {
    if (tooltipWindow != nullptr) SendMessageW(tooltipWindow, TTM_ACTIVATE, 0, 0);
    DestroyTooltipWindow(tooltipWindow);
    for (CQZ_ControlStaticText& caption : captions) caption.DestroyWindow();
    for (CQZ_MivoQuickbarButton& button : buttons) {
        // Put back before the window is destroyed, so the messages sent during destruction go to
        // the control's own procedure and not through ButtonProc.
        if (button.window != nullptr && button.previousProc != nullptr)
            RestoreWindowProc(button.window, button.previousProc);
        button.DestroyWindow();
    }
    measure.Release();
    if (barBrush != nullptr) DeleteObject(barBrush);
}

bool CQZ_MivoQuickbarUI::Create() {
    // Made before the window, so that drawing requests during creation already find a brush.
    KeepChromeBrush(barBrush, kBarColor);
    return CreateBarOverPlaceholder(*this, workspace, res::IDC_WORKSPACE_QUICKBAR, res::IDD_QUICKBAR,
                                    2972);
}

bool CQZ_MivoQuickbarUI::OnInitDialog() {
    CreateControls();
    return true;
}

// Works in steps that build on each other: icons are loaded, controls attached, captions given
// their font, and tooltips added last because they need the attached button windows.
bool CQZ_MivoQuickbarUI::CreateControls() {
    for (const QUICKBAR_BUTTON_INFO& info : kQuickbarButtons) {
        CQZ_MivoQuickbarButton& button = buttons[info.button];
        button.SetIconById(info.iconId);
        if (info.disabledIconId != 0) button.SetDisabledIconById(info.disabledIconId);
    }
    for (int i = 0; i < kQuickbarAttachedCount; ++i) {
        const QUICKBAR_BUTTON_INFO& info = kQuickbarButtons[i];
        buttons[info.button].AttachToDlgItem(info.commandId, window, 0);
        captions[i].AttachToDlgItem(info.captionId, window, 0);
    }
    // Captions in the measuring font at size 9.
    if (measure.dc == nullptr) measure.Init();
    measure.SetFontSize(9);
    for (int i = 0; i < kQuickbarAttachedCount; ++i) {
        // WM_SETFONT does not hand the font over: measure keeps owning it and must hold it for as
        // long as the captions exist. The final 1 asks for an immediate redraw.
        if (captions[i].window != nullptr)
            SendMessageW(captions[i].window, WM_SETFONT, reinterpret_cast<WPARAM>(measure.font), 1);
    }
    CreateTooltipWindow(tooltipWindow, window);
    for (const QUICKBAR_BUTTON_INFO& info : kQuickbarButtons) {
        if (buttons[info.button].window != nullptr)
            AddTooltipById(tooltipWindow, buttons[info.button].window, info.tooltipId);
    }
    return true;
}

// QB_NEW and QB_OPEN are not in the list and keep their state. QB_STORE has no row in
// kQuickbarButtons; for a button without a window Enable answers false, which is ignored here.
bool CQZ_MivoQuickbarUI::EnableButtons(bool enable) {
    for (QUICKBAR_BUTTON which : {QB_SAVE, QB_CUT, QB_COPY, QB_PASTE, QB_UNDO, QB_REDO, QB_IMPORT,
                                  QB_TRACE, QB_LIBRARY, QB_STORE, QB_PREVIEW, QB_PRINT})
        buttons[which].Enable(enable);
    return true;
}

bool CQZ_MivoQuickbarUI::RelayCommand(std::uint32_t commandId) {
    if (workspace == nullptr) return false;
    // Shaped like a WM_COMMAND of the workspace's own window, with notification code 0 and no
    // control handle. The handler is called directly, so the command has run by the time this
    // returns.
    DIALOG_MESSAGE message{workspace->GetHwnd(), WM_COMMAND, commandId, 0};
    return workspace->OnCommand(commandId, message);
}

bool CQZ_MivoQuickbarUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if (commandId == res::IDC_QUICKBAR_MORE) {
        ShowMoreMenu();
        return true;
    }
    // Commands other than the More button go to the workspace with the message unchanged; without
    // a workspace they count as not handled.
    return workspace != nullptr && workspace->OnCommand(commandId, message);
}

// Owner-drawn buttons send WM_DRAWITEM to their parent, the bar, with the control id in wParam;
// the table turns that id into the button that draws. The answer is false even after drawing, so
// the message goes on through its usual handling.
bool CQZ_MivoQuickbarUI::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item != nullptr) {
            const std::uint32_t id = static_cast<std::uint32_t>(message.wParam);
            for (const QUICKBAR_BUTTON_INFO& info : kQuickbarButtons) {
                if (info.commandId == id) buttons[info.button].DrawButton(*item);
            }
            // The unattached buttons have no icon: only the background.
            for (std::uint32_t unattached : kUnattachedIds) {
                if (unattached == id && barBrush != nullptr) FillRect(item->hDC, &item->rcItem, barBrush);
            }
        }
    }
    return false;
}

bool CQZ_MivoQuickbarUI::OnPaint(DIALOG_MESSAGE&) {
    // The buttons draw after the bar with the same brush.
    KeepChromeBrush(barBrush, kBarColor);
    return PaintBarBackground(window, barBrush);
}

// Captions get a transparent text background and an empty brush, so the bar's own fill shows
// behind their letters.
HBRUSH CQZ_MivoQuickbarUI::OnCtlColorStatic(HDC dc, HWND) {
    SetBkMode(dc, TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
