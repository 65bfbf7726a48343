/*
 * Puts a page view where a dialog item stands and passes navigation, keys and sizes on to it.
 * Create must succeed first: it sets `view` and `hwnd`, which the other methods test before use.
 * Without a view, Navigate and OpenLocalFile do nothing and still report true, while the rest
 * report false.
 */
#include "ui/browser/web_browser_host.h"

#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "ui/browser/html_browser_view.h"

using namespace platform;

CQZ_WtlWebBrowserControl::CQZ_WtlWebBrowserControl() = default;

CQZ_WtlWebBrowserControl::~CQZ_WtlWebBrowserControl() = default;

bool CQZ_WtlWebBrowserControl::Create(HWND parent, std::uint32_t itemId, std::uint32_t flags,
                                      DWORD style) {
    HWND item = GetDlgItem(parent, static_cast<int>(itemId));
    if (item == nullptr) return false;
    // The item is measured before it may be destroyed. Its rectangle is in screen coordinates: a
    // corner at (110, 220) in a parent whose client area starts at (100, 200) becomes (10, 20),
    // with the size unchanged.
    RECT bounds{};
    GetWindowRect(item, &bounds);
    POINT corner{bounds.left, bounds.top};
    ScreenToClient(GetParent(item), &corner);
    const RECT inParent{corner.x, corner.y, corner.x + (bounds.right - bounds.left),
                        corner.y + (bounds.bottom - bounds.top)};
    creationFlags = flags;
    if (flags & BROWSER_HOST_DESTROY_PLACEHOLDER) DestroyWindow(item);
    auto created = std::make_unique<CQZ_HtmlBrowserView>();
    if (!created->Create(parent, inParent, style)) return false;
    // The members change only after the new view exists, so a failed Create leaves an earlier view
    // and its window handle in use.
    view = std::move(created);
    hwnd = view->Window();
    return true;
}

bool CQZ_WtlWebBrowserControl::Navigate(const std::string& address) {
    if (view != nullptr) view->Navigate(address);
    return true;
}

bool CQZ_WtlWebBrowserControl::OpenLocalFile(const std::string& absolutePath) {
    if (view != nullptr) view->OpenLocalFile(absolutePath);
    return true;
}

bool CQZ_WtlWebBrowserControl::GoBack() { return view != nullptr && view->GoBack(); }

bool CQZ_WtlWebBrowserControl::GoForward() { return view != nullptr && view->GoForward(); }

bool CQZ_WtlWebBrowserControl::Refresh() { return view != nullptr && view->Refresh(); }

bool CQZ_WtlWebBrowserControl::ClearBackHistory() {
    return view != nullptr && view->ClearBackHistory();
}

bool CQZ_WtlWebBrowserControl::TranslateAccelerator(MSG& message) {
    if (view == nullptr || hwnd == nullptr) return false;
    const bool forView = message.hwnd == hwnd || IsChild(hwnd, message.hwnd);
    if (!forView || message.message != WM_KEYDOWN) return true;
    // The key goes to the view before the message is cleared, since clearing wipes `wParam`. Keys
    // outside the list, such as Up and Down, reach the view too but stay in the message.
    view->OnKeyDown(static_cast<UINT>(message.wParam));
    switch (message.wParam) {
    case VK_BACK:
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE: message = MSG{}; break;
    default: break;
    }
    return true;
}

bool CQZ_WtlWebBrowserControl::GetBoundsInParent(RECT& bounds) const {
    if (hwnd == nullptr) return false;
    RECT window{};
    if (!GetWindowRect(hwnd, &window)) return false;
    POINT corner{window.left, window.top};
    ScreenToClient(GetParent(hwnd), &corner);
    bounds = RECT{corner.x, corner.y, corner.x + (window.right - window.left),
                  corner.y + (window.bottom - window.top)};
    return true;
}

bool CQZ_WtlWebBrowserControl::SetClientSize(int width, int height) {
    if (hwnd == nullptr) return false;
    // The rectangle grows by the frame that the window's styles call for: a one-pixel border turns
    // 200 x 100 into (-1, -1, 201, 101), so the window becomes 202 x 102. The zero position passed
    // below is ignored because of SWP_NOMOVE.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), 0,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    return SetWindowPos(hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
}

// The literal holds two backslashes after escaping, so "/help/a.html" gives "file:\\/help/a.html".
// The path is not percent-encoded.
std::string LocalFileBrowserAddress(const std::string& pathUtf8) { return "file:\\\\" + pathUtf8; }
