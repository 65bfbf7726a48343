/*
 * Shows local HTML pages in a child window and keeps the back and forward lists. Navigation ends
 * in ShowPage, which reads the file into keptHtml; OpenKeptPage later hands that text to the
 * engine and lays it out, at once for a visible view and on first need for a hidden one. Methods
 * that depend on the opened page therefore call OpenKeptPage first. The scroll position is clamped
 * again after a layout or a scroll, and window messages reach the object through the pointer
 * stored in the window's user data.
 */
#include "ui/browser/html_browser_view.h"

#include <algorithm>
#include <cstdint>

#include "platform/files/file_system.h"
#include "platform/text/c_locale.h"
#include "platform/winsys/desktop.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"
#include "ui/browser/html_module.h"
#include "ui/browser/page_address.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

// Pages larger than this are not shown.
constexpr std::uint64_t kMaxPageBytes = 4u << 20;
// Pixels for one arrow key press and for one wheel notch.
constexpr int kScrollStep = 40;
constexpr std::uint32_t kPageBackground = 0xFFFFFF;
constexpr LRESULT kViewWantsArrows = 0x0001 | 0x0004;  // DLGC_WANTARROWS | DLGC_WANTALLKEYS

// The dot has to belong to the last path component: "/a.html/readme" is no page, while
// "/docs/INDEX.HTM" is one.
bool IsPageFile(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), platform::AsciiLower);
    return extension == "html" || extension == "htm";
}

// The path goes into the text of the error page, where a file name containing '<' would otherwise
// be read as markup.
std::string EscapedText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out.push_back(c);
    }
    return out;
}

// Collects the texts an entry hands back.
void AppendText(const char* text, void* user) {
    // The text is copied into a string, so it outlives the page that reported it.
    static_cast<std::vector<std::string>*>(user)->emplace_back(text);
}

// The class is registered once and shared by later views. Registering a name that is already taken
// fails, so an existing class counts as success.
bool RegisterViewClass() {
    WNDCLASSEXW existing{};
    if (GetClassInfoExW(nullptr, kHtmlBrowserViewClassName, &existing)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CQZ_HtmlBrowserView::WindowProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kHtmlBrowserViewClassName;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

// Nothing of the engine is made (or loaded) before the first page is shown.
CQZ_HtmlBrowserView::CQZ_HtmlBrowserView() = default;

CQZ_HtmlBrowserView::~CQZ_HtmlBrowserView() {
    ClosePage();
    // The parent may already have destroyed the window. Clearing the user data first sends the
    // messages of DestroyWindow to the default procedure instead of to an object that is going
    // away.
    if (window != nullptr && IsWindow(window)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

bool CQZ_HtmlBrowserView::Create(HWND parent, const RECT& bounds, DWORD style) {
    if (!RegisterViewClass()) return false;
    window = CreateWindowExW(0, kHtmlBrowserViewClassName, u"", style, bounds.left, bounds.top,
                             bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                             nullptr, nullptr, nullptr);
    if (window == nullptr) return false;
    // Messages sent during CreateWindowExW find no object yet and get default handling. The first
    // WM_SIZE is among those that can be missed, hence the explicit Resize below.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RECT client{};
    GetClientRect(window, &client);
    Resize(client.right - client.left, client.bottom - client.top);
    return true;
}

bool CQZ_HtmlBrowserView::Navigate(const std::string& address) {
    const std::string local = browser::LocalPathOfAddress(address);
    if (!local.empty()) return OpenLocalFile(local);
    // Only web and mail addresses are acted on here. A relative address may resolve to a local
    // file, but it still returns false; FollowLinks is the place where relative links open pages.
    const browser::ResolvedLink link = browser::ResolveLink(currentPage, address);
    if (link.kind == browser::LinkKind::Desktop) return OpenAddressOnDesktop(link.target);
    return false;
}

bool CQZ_HtmlBrowserView::OpenLocalFile(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath[0] != '/') return false;
    // This must come before ShowPage, which overwrites currentPage.
    if (!currentPage.empty()) backList.push_back(currentPage);
    forwardList.clear();
    return ShowPage(absolutePath);
}

bool CQZ_HtmlBrowserView::GoBack() {
    if (backList.empty()) return false;
    // With A and B on the back list and C shown, going back leaves A on the back list, puts C on
    // the forward list and shows B. The name is copied before pop_back destroys the entry.
    forwardList.push_back(currentPage);
    const std::string page = backList.back();
    backList.pop_back();
    ShowPage(page);
    return true;
}

bool CQZ_HtmlBrowserView::GoForward() {
    if (forwardList.empty()) return false;
    backList.push_back(currentPage);
    const std::string page = forwardList.back();
    forwardList.pop_back();
    ShowPage(page);
    return true;
}

bool CQZ_HtmlBrowserView::Refresh() {
    if (currentPage.empty()) return false;
    // ShowPage resets the scroll position to 0. ScrollBy restores it and clamps it to the new
    // height, so a page that became shorter ends at its last screen.
    const int keptScroll = scrollY;
    const bool shown = ShowPage(currentPage);
    ScrollBy(keptScroll);
    return shown;
}

bool CQZ_HtmlBrowserView::ClearBackHistory() {
    if (backList.empty()) return true;
    backList.clear();
    return false;
}

std::string CQZ_HtmlBrowserView::Caption() {
    // A page still kept as text has no caption until the engine has opened it.
    OpenKeptPage();
    return page != nullptr ? engine->caption(page) : std::string();
}

std::vector<std::string> CQZ_HtmlBrowserView::RefusedLoads() {
    OpenKeptPage();
    std::vector<std::string> refused;
    if (page != nullptr) engine->refusedLoads(page, AppendText, &refused);
    return refused;
}

// Drops an opened page as well as one still kept as text. The page is closed through the engine
// that opened it, so this has to run before OpenKeptPage fetches the engine again.
void CQZ_HtmlBrowserView::ClosePage() {
    if (page != nullptr) engine->close(page);
    page = nullptr;
    pageKept = false;
    keptHtml.clear();
    pageHeight = 0;
}

bool CQZ_HtmlBrowserView::ShowPage(const std::string& path) {
    currentPage = path;
    scrollY = 0;
    // Closing also clears keptHtml and pageKept, so it comes before the new text is stored.
    ClosePage();
    std::vector<std::uint8_t> bytes;
    bool readable = false;
    if (platform::ReadWholeFile(path, bytes, kMaxPageBytes) == 0) {
        keptHtml.assign(bytes.begin(), bytes.end());
        readable = true;
    } else {
        // An unreadable or oversized file still becomes the current page, with this text in its
        // place, so back and forward keep working; the result is false.
        keptHtml = "<html><body><h3>The page cannot be shown.</h3><p>" + EscapedText(path) +
                   "</p></body></html>";
    }
    pageKept = true;
    // Laid out when it is first seen; the engine's answer comes then.
    if (window != nullptr && !IsWindowVisible(window)) {
        Invalidate();
        return readable;
    }
    const bool opened = OpenKeptPage();
    Invalidate();
    return readable && opened;
}

// Cheap to call repeatedly: without a kept page it just tells whether a page is open. The flag is
// cleared before the engine is asked, so a failed load or open is not retried until ShowPage runs
// again.
bool CQZ_HtmlBrowserView::OpenKeptPage() {
    if (!pageKept) return page != nullptr;
    pageKept = false;
    const std::string html = std::move(keptHtml);
    keptHtml.clear();
    // Without the engine the view stays empty; the loader has said why.
    engine = GetHtmlModule(nullptr);
    if (engine == nullptr) return false;
    page = engine->open(currentPage.c_str(), html.c_str());
    LayOut();
    return page != nullptr;
}

void CQZ_HtmlBrowserView::LayOut() {
    // A kept page is laid out at the size it has when it is opened.
    pageHeight = page != nullptr ? engine->layOut(page, width, height) : 0;
    ClampScroll();
}

void CQZ_HtmlBrowserView::ClampScroll() {
    // A page 1000 pixels high in a view of 300 scrolls from 0 to 700. A page shorter than the view
    // has limit 0 and stays at the top.
    const int limit = std::max(0, pageHeight - height);
    scrollY = std::clamp(scrollY, 0, limit);
    Invalidate();
}

void CQZ_HtmlBrowserView::Resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    LayOut();
    Invalidate();
}

void CQZ_HtmlBrowserView::ScrollBy(int pixels) {
    OpenKeptPage();
    scrollY += pixels;
    ClampScroll();
}

bool CQZ_HtmlBrowserView::OnKeyDown(UINT key) {
    OpenKeptPage();
    switch (key) {
    case VK_UP: ScrollBy(-kScrollStep); return true;
    case VK_DOWN: ScrollBy(kScrollStep); return true;
    // A page step leaves 40 pixels of the old screen in sight: a height of 300 moves 260. In a
    // very low view the step is still 40.
    case VK_PRIOR: ScrollBy(-std::max(height - kScrollStep, kScrollStep)); return true;
    case VK_NEXT: ScrollBy(std::max(height - kScrollStep, kScrollStep)); return true;
    case VK_HOME: ScrollBy(-scrollY); return true;
    // The full page height overshoots on purpose; ClampScroll cuts it back to the last screen.
    case VK_END: ScrollBy(pageHeight); return true;
    // Backspace counts as used even when the back list is empty.
    case VK_BACK: GoBack(); return true;
    default: return false;
    }
}

void CQZ_HtmlBrowserView::ClickAt(int x, int y) {
    OpenKeptPage();
    if (page == nullptr) return;
    std::vector<std::string> links;
    engine->click(page, x, y, scrollY, AppendText, &links);
    FollowLinks(links);
    Invalidate();
}

// Links are followed once the engine has returned: opening a page replaces
// the one that reported the click.
void CQZ_HtmlBrowserView::FollowLinks(const std::vector<std::string>& links) {
    for (const std::string& href : links) {
        const browser::ResolvedLink link = browser::ResolveLink(currentPage, href);
        switch (link.kind) {
        case browser::LinkKind::Desktop: OpenAddressOnDesktop(link.target); break;
        case browser::LinkKind::Local:
            // A local link to another kind of file, such as a PDF, does nothing.
            if (IsPageFile(link.target)) OpenLocalFile(link.target);
            break;
        default: break;
        }
    }
}

void CQZ_HtmlBrowserView::Draw(cairo_t* cr) {
    OpenKeptPage();
    // Save and restore keep the clip and colour from leaking into the caller's context; the clip
    // holds the engine's drawing inside the view.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    if (page != nullptr) engine->draw(page, cr, scrollY, width, height);
    cairo_restore(cr);
}

void CQZ_HtmlBrowserView::Invalidate() {
    if (window != nullptr) InvalidateRect(window, nullptr, 0);
}

void CQZ_HtmlBrowserView::Paint() {
    // Before the paint starts: laying the page out asks for a paint.
    OpenKeptPage();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    DRAW_SURFACE surface{};
    InitDrawSurface(&surface);
    // The page is drawn off screen and copied in one go, which avoids flicker. BeginPaint and
    // EndPaint run even for an empty view, or the window would go on asking to be painted.
    if (width > 0 && height > 0 && SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW)) {
        FillDrawSurface(&surface, kPageBackground);
        Draw(surface.context);
        // Cairo may hold back drawing, so it is flushed before the pixels are copied.
        cairo_surface_flush(surface.surface);
        BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
    }
    FreeDrawSurface(&surface);
    EndPaint(window, &ps);
}

LRESULT CQZ_HtmlBrowserView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<CQZ_HtmlBrowserView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (view == nullptr || view->window != hwnd) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: view->Paint(); return 0;
    // Claims the background is erased, since Paint fills the whole view itself.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: view->Resize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    // Keeps a dialog from taking the arrow keys for moving between its controls.
    case WM_GETDLGCODE: return kViewWantsArrows;
    case WM_LBUTTONDOWN: SetFocus(hwnd); return 0;
    case WM_LBUTTONUP: view->ClickAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    // One notch away from the user is 120 and scrolls 40 pixels up; a finer delta of 30 gives 10.
    case WM_MOUSEWHEEL: view->ScrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) * kScrollStep / 120); return 0;
    case WM_KEYDOWN:
        if (view->OnKeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    // The handle is dead after this message; null keeps Invalidate and the destructor from using
    // it.
    case WM_NCDESTROY: view->window = nullptr; break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
