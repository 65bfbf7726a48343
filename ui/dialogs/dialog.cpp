// The dialog base's default operations, its window's life and placement.
#include "ui/dialogs/dialog.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

using namespace platform;

namespace {

LRESULT SwallowEverything(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

// Brings [low, high) inside [workLow, workHigh), keeping its length where it fits.
void KeepInside(std::int32_t& low, std::int32_t& high, LONG workLow, LONG workHigh) {
    if (low < workLow) {
        const std::int32_t oldLow = low;
        low = workLow;
        high = std::min<std::int32_t>(high + (workLow - oldLow), workHigh);
    } else if (high > workHigh) {
        const std::int32_t length = high - low;
        high = workHigh;
        low = std::max<std::int32_t>(workHigh - length, workLow);
    }
}

}  // namespace

CQZ_Dialog::CQZ_Dialog() = default;

CQZ_Dialog::~CQZ_Dialog() {
    if (!windowNotOwned) Detach();
    closedEvent.RemoveAllHandlers();
}

void CQZ_Dialog::ReleaseWindowOwnership() {
    windowNotOwned = true;
}

std::uint8_t CQZ_Dialog::GetStateFlag() {
    return stateFlag;
}

bool CQZ_Dialog::PreTranslateMessage(DIALOG_MESSAGE&) {
    return false;
}
bool CQZ_Dialog::CreateControls() {
    return true;
}
bool CQZ_Dialog::InitControls() {
    return true;
}
void CQZ_Dialog::UpdateControls() {}
bool CQZ_Dialog::ApplyControls() {
    return true;
}
bool CQZ_Dialog::OnInitDialog() {
    return true;
}
bool CQZ_Dialog::OnDestroy() {
    return false;
}

bool CQZ_Dialog::OnClose() {
    if (!runningModally) ShowWindow(window, SW_HIDE);
    if (window != nullptr) Detach();
    return true;
}

bool CQZ_Dialog::OnPaint(DIALOG_MESSAGE&) {
    return false;
}
bool CQZ_Dialog::OnDrawBackground() {
    return false;
}
bool CQZ_Dialog::OnEraseBkgnd(HDC) {
    return false;
}
HBRUSH CQZ_Dialog::OnCtlColorStatic(HDC, HWND) {
    return nullptr;
}
HBRUSH CQZ_Dialog::OnCtlColorBtn(HDC, HWND) {
    return nullptr;
}

void CQZ_Dialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (info == nullptr) return;
    if (minimumWidth > 0) info->ptMinTrackSize.x = minimumWidth;
    if (minimumHeight > 0) info->ptMinTrackSize.y = minimumHeight;
}

bool CQZ_Dialog::OnCommand(std::uint32_t, DIALOG_MESSAGE&) {
    return false;
}
bool CQZ_Dialog::OnActivate(bool) {
    return false;
}
bool CQZ_Dialog::OnFocus(bool) {
    return false;
}
bool CQZ_Dialog::OnSize(int, int) {
    return false;
}
bool CQZ_Dialog::OnMoving(RECT*, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnMove(int, int) {
    return false;
}
bool CQZ_Dialog::OnHScroll(WPARAM, HWND) {
    return false;
}
bool CQZ_Dialog::OnVScroll(WPARAM, HWND) {
    return false;
}
bool CQZ_Dialog::OnShowWindow(bool) {
    return false;
}
bool CQZ_Dialog::OnNotify(WPARAM, NMHDR*) {
    return false;
}
bool CQZ_Dialog::OnDrawItem(WPARAM, DRAWITEMSTRUCT*) {
    return false;
}
bool CQZ_Dialog::OnLButtonDblClk(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnLButtonDown(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnLButtonUp(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnRButtonDown(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnRButtonUp(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnMouseMove(int, int, WPARAM) {
    return false;
}
bool CQZ_Dialog::OnMouseWheel(int, DIALOG_MESSAGE&) {
    return false;
}
void CQZ_Dialog::OnDropFile(const CQZ_FilePath&, int, int) {}

bool CQZ_Dialog::OnDropFiles(HDROP drop) {
    POINT point{0, 0};
    DragQueryPoint(drop, &point);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::unique_ptr<CQZ_FilePath>> paths;
    for (UINT i = 0; i < count; ++i) {
        char16_t name[260] = {};
        if (DragQueryFileW(drop, i, name, 260) == 0) continue;  // unreadable names are skipped
        paths.push_back(std::make_unique<CQZ_FilePath>(std::u16string(name)));
    }
    DragFinish(drop);
    // By file name, ignoring case.
    auto key = [](const CQZ_FilePath& path) {
        std::u16string name = path.GetFileName();
        for (char16_t& c : name) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        }
        return name;
    };
    std::sort(paths.begin(), paths.end(),
              [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    for (const auto& path : paths) OnDropFile(*path, point.x, point.y);
    return false;
}

void CQZ_Dialog::OnCaptureLost() {}
bool CQZ_Dialog::OnValueStep(std::uint32_t, double) {
    return false;
}
bool CQZ_Dialog::OnKeyDown(DIALOG_MESSAGE&) {
    return false;
}
bool CQZ_Dialog::OnHotKey(DIALOG_MESSAGE&) {
    return false;
}
bool CQZ_Dialog::NotifiesFocusLoss(HWND, std::uint32_t) {
    return true;
}

bool CQZ_Dialog::OnControlNotify(WPARAM, LPARAM) {
    return false;
}

POINT CQZ_Dialog::GetCursorPosInClient() {
    POINT point{0, 0};
    ::platform::GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

HWND CQZ_Dialog::GetHwnd() {
    return window;
}

void CQZ_Dialog::SetHwnd(HWND newWindow, bool notOwned) {
    window = newWindow;
    windowNotOwned = notOwned;
}

HWND* CQZ_Dialog::GetHwndAddress() {
    return &window;
}

HWND CQZ_Dialog::GetOwner() {
    return ownerWindow;
}

INT_PTR CQZ_Dialog::RunWorkerThread(CQZ_DialogWorkerThreadParams* params) {
    return RunDialogWorkerThread(params);
}

void CQZ_Dialog::WaitForWindow() {}

void CQZ_Dialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* /*params*/) {}

std::intptr_t CQZ_Dialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* /*params*/) {
    return 0;
}

bool CQZ_Dialog::Detach() {
    if (window == nullptr) return true;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwallowEverything));
    if (DestroyWindow(window)) window = nullptr;
    return true;
}

bool CQZ_Dialog::Hide() {
    if (runningModally) return true;
    return ShowWindow(window, SW_HIDE) != 0;
}

bool CQZ_Dialog::SetTitleFromResource(std::uint32_t stringId) {
    CQZ_String title;
    if (!title.LoadResource(stringId)) title.Assign(u"");
    return SetWindowTextW(window, title.c_str()) != 0;
}

bool CQZ_Dialog::SetX(int x) {
    WINDOWPLACEMENT placement;
    GetWindowPlacement(window, &placement);
    SetWindowPos(window, nullptr, x, placement.rcNormalPosition.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    return true;
}

bool CQZ_Dialog::SetWidth(int width) {
    RECT rect;
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, width, RectHeight(rect), SWP_NOMOVE | SWP_NOZORDER);
    return true;
}

bool CQZ_Dialog::SetHeight(int height) {
    RECT rect;
    GetWindowRect(window, &rect);
    SetWindowPos(window, nullptr, 0, 0, RectWidth(rect), height, SWP_NOMOVE | SWP_NOZORDER);
    return true;
}

void CQZ_Dialog::GetWindowSize(int& width, int& height) {
    WINDOWPLACEMENT placement;
    RECT rect;
    if (GetWindowPlacement(window, &placement)) {
        rect = placement.rcNormalPosition;
    } else {
        GetWindowRect(window, &rect);
    }
    width = RectWidth(rect);
    height = RectHeight(rect);
}

bool CQZ_Dialog::CenterInParent(HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    const int width = RectWidth(rect);
    const int height = RectHeight(rect);
    int areaWidth;
    int areaHeight;
    if (parent != nullptr) {
        RECT client;
        GetClientRect(parent, &client);
        areaWidth = RectWidth(client);
        areaHeight = RectHeight(client);
    } else {
        areaWidth = GetSystemMetrics(SM_CXSCREEN);
        areaHeight = GetSystemMetrics(SM_CYSCREEN);
    }
    MoveWindow(window, (areaWidth >> 1) - (width >> 1), (areaHeight >> 1) - (height >> 1), width,
               height, true);
    return true;
}

void CQZ_Dialog::SavePlacement(WINDOW_PLACEMENT_RECORD& record) {
    RECT rect;
    GetWindowRect(window, &rect);
    RECT chosen = rect;
    WINDOWPLACEMENT placement;
    if (GetWindowPlacement(window, &placement)) {
        chosen = placement.rcNormalPosition;
        const RECT& normal = placement.rcNormalPosition;
        const bool differs = normal.left != rect.left || normal.top != rect.top ||
                             normal.right != rect.right || normal.bottom != rect.bottom;
        if (placement.showCmd == SW_SHOWNORMAL && differs) chosen = rect;
    }
    record = WINDOW_PLACEMENT_RECORD{chosen.left, chosen.top, chosen.right, chosen.bottom};
}

void CQZ_Dialog::RestorePlacement(WINDOW_PLACEMENT_RECORD& record, std::uint32_t flags) {
    const RECT wanted{record.left, record.top, record.right, record.bottom};
    if ((flags & kPlacementKeepOnScreen) &&
        MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL) == nullptr) {
        MONITORINFO info;
        GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTOPRIMARY), &info);
        KeepInside(record.left, record.right, info.rcWork.left, info.rcWork.right);
        KeepInside(record.top, record.bottom, info.rcWork.top, info.rcWork.bottom);
    }
    MoveWindow(window, record.left, record.top, record.right - record.left,
               record.bottom - record.top, true);
}

bool CQZ_Dialog::EnableFileDrop() {
    // Drops reach every window of the display here; there is no message
    // filter between processes of different rights to open.
    DragAcceptFiles(window, true);
    return true;
}
