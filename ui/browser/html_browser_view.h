#pragma once
// CQZ_HtmlBrowserView: a child window that shows local HTML pages, laid out
// by the layout engine and drawn with cairo, with its own back and forward
// list. Pages stay inert: no scripts run, pictures and style sheets come only
// from the page's folder, nothing is fetched from the network. A click on a
// web or mail link hands the address to the desktop's browser; a local link
// opens its page here. The engine is reached through its entries
// (ui/browser/html_module.h), loaded when the first page is shown; without
// it no page is shown. A page given to a hidden view is read at once but
// laid out (and the engine loaded) only when the view is first drawn or
// asked about the page: a hidden panel costs the program's start nothing.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

struct HTML_MODULE;
struct ZV_HTML_PAGE;

inline constexpr char16_t kHtmlBrowserViewClassName[] = u"ZV_HTML_BROWSER_VIEW";

class CQZ_HtmlBrowserView {
public:
    CQZ_HtmlBrowserView();
    ~CQZ_HtmlBrowserView();
    CQZ_HtmlBrowserView(const CQZ_HtmlBrowserView&) = delete;
    CQZ_HtmlBrowserView& operator=(const CQZ_HtmlBrowserView&) = delete;

    // Creates the view's window as a child of `parent` at `bounds` (parent
    // client coordinates). False when the window cannot be made.
    bool Create(platform::HWND parent, const platform::RECT& bounds, platform::DWORD style);
    platform::HWND Window() const { return window; }

    // Shows the local page: a file: address (also the older "file:\\" form)
    // or an absolute path; the page shown before goes on the back list and
    // the forward list is emptied. A web or mail address goes to the
    // desktop instead and the view stays. False for anything else, and when
    // the page cannot be read or the HTML engine cannot be loaded.
    bool Navigate(const std::string& address);
    bool OpenLocalFile(const std::string& absolutePath);
    // True when there was a page to go to (even one that cannot be read).
    bool GoBack();
    bool GoForward();
    // Reads the current page again.
    bool Refresh();
    std::size_t BackCount() const { return backList.size(); }
    std::size_t ForwardCount() const { return forwardList.size(); }
    // Empties the back list: true when there was nothing to remove, false
    // after removing entries (the host's long-standing answer).
    bool ClearBackHistory();
    const std::string& CurrentPage() const { return currentPage; }
    // The page's <title>.
    std::string Caption();
    // Addresses of pictures and style sheets the current page asked for that
    // were refused (outside the page's folder or not local).
    std::vector<std::string> RefusedLoads();

    // A press and release of the left button at a point of the view (client
    // coordinates): follows the link there, if any.
    void ClickAt(int x, int y);
    // Scrolls by `pixels` (positive: down), kept within the page.
    void ScrollBy(int pixels);
    int ScrollPosition() const { return scrollY; }
    // Keys the view takes (arrows and page keys scroll, Backspace goes back);
    // true when it used the key.
    bool OnKeyDown(platform::UINT key);

    // The view's size changed: lays the page out again at the new width.
    void Resize(int width, int height);
    // Draws the visible part of the page with its top-left corner at 0, 0.
    void Draw(cairo_t* cr);

    // Window procedure of the view's class.
    static platform::LRESULT WindowProc(platform::HWND hwnd, platform::UINT message,
                                                 platform::WPARAM wParam, platform::LPARAM lParam);

private:
    bool ShowPage(const std::string& path);
    // Opens the page kept while the view was hidden; false without the engine.
    bool OpenKeptPage();
    void ClosePage();
    void LayOut();
    void ClampScroll();
    void Invalidate();
    void FollowLinks(const std::vector<std::string>& links);
    void Paint();

    platform::HWND window = nullptr;
    // The engine that opened `page`: its entries stay valid for the
    // process, even after another module file is chosen.
    const HTML_MODULE* engine = nullptr;
    ZV_HTML_PAGE* page = nullptr;
    // The page read while the view was hidden, not opened yet.
    bool pageKept = false;
    std::string keptHtml;
    int pageHeight = 0;
    std::string currentPage;
    std::vector<std::string> backList;
    std::vector<std::string> forwardList;
    int width = 0;
    int height = 0;
    int scrollY = 0;
};
