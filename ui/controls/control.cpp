/*
 * Wraps one window handle and passes most calls straight to the window system with it. A window
 * arrives in one of two ways: a family calls CreateControlWindow and then FinishCreate, which
 * marks it owned, or AttachToDlgItem borrows a dialog item and ends in OnAttached. DestroyWindow
 * undoes both and leaves the object ready for another window. The single-axis setters read the
 * other axis through the getters and then move or size the window in one call.
 */
#include "ui/controls/control.h"

using namespace platform;

CQZ_Control::~CQZ_Control() {
    // Named with its class because virtual dispatch no longer reaches a family's override here. A
    // family with resources of its own frees them in its own destructor; if that already ran
    // DestroyWindow, the handle is null and this does nothing.
    CQZ_Control::DestroyWindow();
}

int CQZ_Control::GetControlKind() {
    return 0;
}

bool CQZ_Control::CreateWithTextId(CQZ_Dialog*, std::uint32_t, const RECT&, std::uint32_t) {
    return window == nullptr;
}

bool CQZ_Control::Create(CQZ_Dialog*, std::uint32_t, const RECT&, const char16_t*) {
    return window == nullptr;
}

bool CQZ_Control::CreateEx(CQZ_Dialog*, std::uint32_t, const RECT&, const char16_t*) {
    return window == nullptr;
}

void CQZ_Control::OnUpdate() {}

bool CQZ_Control::AttachToDlgItem(std::uint32_t id, HWND parentWindow, std::uint32_t number) {
    HWND item = GetDlgItem(parentWindow, static_cast<int>(id));
    if (item == nullptr) {
        GetLastError();  // read, not kept
        return false;
    }
    // The fields are filled before OnAttached because overrides work on the window. They stay
    // filled when OnAttached answers false.
    window = item;
    parent = parentWindow;
    itemId = id;
    dialogNumber = number;
    // A borrowed item belongs to its dialog, so DestroyWindow will only detach from it.
    ownsWindow = false;
    return OnAttached();
}

bool CQZ_Control::DestroyWindow() {
    if (window != nullptr) {
        // No message may reach this object through the window any more.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The prefix picks the system function; the bare name would find this member.
        if (ownsWindow) platform::DestroyWindow(window);
    }
    // With the handle cleared, a second call does nothing and CreateControlWindow accepts the
    // object again. The parent and the ids keep their last values.
    window = nullptr;
    ownsWindow = false;
    return true;
}

bool CQZ_Control::OnAttached() {
    return true;
}

bool CQZ_Control::OnKeyDown(UINT) {
    return false;
}

bool CQZ_Control::OnKeyUp(UINT) {
    return false;
}

void CQZ_Control::SetCapture() {
    platform::SetCapture(window);
}

void CQZ_Control::ReleaseCapture() {
    // Takes no handle: it ends the capture of whichever window of this thread holds it. Without
    // the prefix the method would call itself.
    platform::ReleaseCapture();
}

bool CQZ_Control::GetWindowBounds(RECT& rect) {
    platform::GetWindowRect(window, &rect);
    return true;
}

bool CQZ_Control::GetWindowRect(RECT& rect) {
    platform::GetWindowRect(window, &rect);
    return true;
}

void CQZ_Control::GetPosition(int& x, int& y) {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(window, &placement);
    x = placement.rcNormalPosition.left;
    y = placement.rcNormalPosition.top;
}

bool CQZ_Control::SetPosition(int x, int y) {
    // The two zeros are a size that SWP_NOSIZE makes the call ignore; stacking order and
    // activation stay as they are.
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CQZ_Control::GetX() {
    int x = 0, y = 0;
    GetPosition(x, y);
    return x;
}

bool CQZ_Control::SetX(int x) {
    return SetPosition(x, GetY());
}

int CQZ_Control::GetY() {
    int x = 0, y = 0;
    GetPosition(x, y);
    return y;
}

bool CQZ_Control::SetY(int y) {
    return SetPosition(GetX(), y);
}

bool CQZ_Control::GetSize(int& width, int& height) {
    RECT rect{};
    GetClientBounds(rect);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    return true;
}

bool CQZ_Control::SetSize(int width, int height) {
    return SetWindowPos(window, nullptr, 0, 0, width, height,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CQZ_Control::GetWidth() {
    int width = 0, height = 0;
    GetSize(width, height);
    return width;
}

bool CQZ_Control::SetWidth(int width) {
    // With a border of 2 on each side, a 100 x 30 window reports 96 x 26, so SetWidth(120) makes
    // it 120 x 26.
    return SetSize(width, GetHeight());
}

int CQZ_Control::GetHeight() {
    int width = 0, height = 0;
    GetSize(width, height);
    return height;
}

bool CQZ_Control::SetHeight(int height) {
    return SetSize(GetWidth(), height);
}

bool CQZ_Control::Update() {
    UpdateWindow(window);
    return true;
}

bool CQZ_Control::Enable(bool enable) {
    EnableWindow(window, enable);
    return false;
}

bool CQZ_Control::IsEnabled() {
    return IsWindowEnabled(window) != 0;
}

bool CQZ_Control::Show(bool show) {
    // ShowWindow answers whether the window was visible before the call, so false after Show(true)
    // means it had been hidden, not that showing failed.
    return ShowWindow(window, show ? SW_SHOW : SW_HIDE) != 0;
}

bool CQZ_Control::IsVisible() {
    return IsWindowVisible(window) != 0;
}

bool CQZ_Control::HasVisibleStyle() {
    return (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool CQZ_Control::GetClientRect(RECT& rect) {
    platform::GetClientRect(window, &rect);
    return true;
}

bool CQZ_Control::GetClientBounds(RECT& rect) {
    rect = RECT{};
    platform::GetClientRect(window, &rect);
    return true;
}

bool CQZ_Control::GetScreenBounds(RECT& rect) {
    platform::GetWindowRect(window, &rect);
    return true;
}

bool CQZ_Control::GetScreenRect(RECT& rect) {
    return GetScreenBounds(rect);
}

bool CQZ_Control::GetBoundsInParent(RECT& rect) {
    rect = RECT{};
    if (window == nullptr) return true;
    platform::GetWindowRect(window, &rect);
    // The rectangle is mapped as its two corner points, from the screen (null) to the window's
    // actual parent. With the parent's client origin at (100, 200), a window at (110, 220) gives
    // left 10 and top 20.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return true;
}

void CQZ_Control::SetBounds(const RECT& rect) {
    if (window == nullptr) return;
    // Takes the same coordinates that GetBoundsInParent gives, so a rectangle read there can be
    // changed and passed back.
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, true);
}

POINT CQZ_Control::GetCursorPos() {
    POINT point{};
    platform::GetCursorPos(&point);
    // Relative to the client area's top left corner, so a cursor left of or above it gives
    // negative values.
    ScreenToClient(window, &point);
    return point;
}

void CQZ_Control::GetCursorPosF(double& x, double& y) {
    const POINT point = GetCursorPos();
    x = point.x;
    y = point.y;
}

void CQZ_Control::GetCursorPosI(int& x, int& y) {
    const POINT point = GetCursorPos();
    x = point.x;
    y = point.y;
}

void CQZ_Control::GetContentSize(int& width, int& height) {
    width = height = 0;
}

void CQZ_Control::ScrollContentTo(int, int) {}

bool CQZ_Control::SelectAllText() {
    return false;
}

bool CQZ_Control::NotifyParent(std::uint32_t code) {
    // Posted, not sent: the parent handles it later from its message queue, after the control's
    // current work has returned.
    PostMessageW(parent, WM_CONTROL_NOTIFY, code, reinterpret_cast<LPARAM>(window));
    return false;
}

int CQZ_Control::GetPreferredHeight() {
    return 16;
}

int CQZ_Control::GetSpacingX() {
    return 8;
}

int CQZ_Control::GetSpacingY() {
    return 8;
}

bool CQZ_Control::IsMouseOver() {
    POINT point{};
    platform::GetCursorPos(&point);
    // Asks for the topmost window at the cursor, so a control covered there by another window or
    // by a child of its own answers false.
    return window != nullptr && WindowFromPoint(point) == window;
}

void CQZ_Control::Redraw() {
    InvalidateRect(window, nullptr, true);
}

bool CQZ_Control::CreateControlWindow(HWND parentWindow, std::uint32_t id, const RECT& rect,
                                      const char16_t* className, const char16_t* text, DWORD style,
                                      DWORD exStyle, void* createParam) {
    // Refusing a second window keeps the first handle from being lost; lastError is not touched in
    // this case.
    if (window != nullptr) return false;
    // For a child window the menu argument carries the control id. Creation messages arrive before
    // this call returns, while `window` is still null, so a window procedure that needs the object
    // then must take it from the creation parameter.
    HWND made = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                parentWindow, reinterpret_cast<HMENU>(std::uintptr_t{id}),
                                GetModuleHandleW(nullptr), createParam);
    if (made == nullptr) {
        lastError = GetLastError();
        return false;
    }
    window = made;
    return true;
}

bool CQZ_Control::FinishCreate(HWND parentWindow, std::uint32_t id) {
    if (window == nullptr) return false;
    parent = parentWindow;
    itemId = id;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 1);
    // Until this is set, DestroyWindow would detach from the created window without destroying it.
    ownsWindow = true;
    return true;
}
