// The page view and its host in a dialog: the fixture page's pictures at two
// sizes, back and forward, links to the desktop and to local pages, inert
// scripts, no network, and the host's keys and geometry.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "ui/browser/html_browser_view.h"
#include "ui/browser/html_module.h"
#include "ui/browser/web_browser_host.h"
#include "view_drawing.h"

namespace {

using namespace platform;

// Pages are opened either in a browser host placed in a small dialog or in a bare view drawn
// straight to a picture, and the tests compare pixels, history, refused loads and opened
// addresses. BrowserDialog supplies the window and the placeholder item that the host's Create
// looks up by this id. Windowed tests must pump messages after opening or showing a page, before
// they capture the window or click in it. Captured and drawn surfaces belong to the test, which
// destroys them. LoopbackListener stands in for a web server, to show that drawing a page makes no
// connection.
constexpr int kPlaceholderId = 1001;

// A dialog-like top-level window with a placeholder item for the browser.
class BrowserDialog {
public:
    // A hidden dialog hides the placeholder and the host inside it too, although the placeholder
    // has WS_VISIBLE itself. Showing the dialog later is then enough to show the browser.
    BrowserDialog(int width, int height, bool visible = true) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"BrowserTestDialog";
        WNDCLASSEXW existing{};
        // The class outlives the dialog and registering the same name twice fails, so just the
        // first dialog in the process registers it.
        if (!GetClassInfoExW(nullptr, wc.lpszClassName, &existing)) RegisterClassExW(&wc);
        window = CreateWindowExW(0, wc.lpszClassName, u"Help",
                                 WS_POPUP | (visible ? WS_VISIBLE : 0), 10, 10, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the item id. The margin of 8 on all sides
        // gives the bounds that the host test expects: in a 300 by 200 dialog the item runs from
        // (8, 8) to (292, 192).
        placeholder = CreateWindowExW(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 8, 8,
                                      width - 16, height - 16, window,
                                      reinterpret_cast<HMENU>(kPlaceholderId), nullptr, nullptr);
    }
    // Destroying the dialog also destroys its child windows, so the placeholder needs no call of
    // its own.
    ~BrowserDialog() { DestroyWindow(window); }
    HWND window = nullptr;
    HWND placeholder = nullptr;
};

// The size is taken from the first picture alone, so the second must be at least as large. The
// callers make both at the same size.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const auto area = testing_support::AreaOf(a);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            if (testing_support::PixelAt(a, x, y) != testing_support::PixelAt(b, x, y)) return false;
    return true;
}

// The mask drops the top byte, so white counts as white whatever its alpha. Tests use the count to
// make sure that a picture is not blank before they trust a comparison with it.
int NonWhitePixels(cairo_surface_t* picture) {
    return testing_support::CountPixels(picture, testing_support::AreaOf(picture),
                                        [](std::uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; });
}

TEST(HtmlBrowser, TheFixturePageInADialogMatchesItsPicturesAtTwoSizes) {
    struct Size {
        int width, height;
        const char* expected;
    };
    // Two widths make the text and boxes wrap differently, so a layout that ignores the view's
    // width cannot match both pictures.
    for (const Size& size : {Size{360, 420, "browser/fixture_page_360.png"},
                             Size{640, 520, "browser/fixture_page_640.png"}}) {
        BrowserDialog dialog(size.width, size.height);
        CQZ_WtlWebBrowserControl host;
        ASSERT_TRUE(host.Create(dialog.window, kPlaceholderId, BROWSER_HOST_DESTROY_PLACEHOLDER,
                                kBrowserHostStyle));
        EXPECT_TRUE(host.Navigate(LocalFileBrowserAddress(Fixture("index.html"))));
        EXPECT_EQ(host.View()->Caption(), "Cutting help");
        // The page's own resources lie within reach, so an entry here would mean that the rule
        // against outside loads is too strict.
        EXPECT_TRUE(host.View()->RefusedLoads().empty());
        // Painting is done by messages; without this the capture could be taken before the page is
        // drawn.
        headless::PumpMessages();
        cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, size.expected));
        cairo_surface_destroy(picture);
    }
}

// A page given to a hidden view (a side bar section not shown yet) waits for
// the view to be shown: the engine is not even loaded before, and the shown
// view draws the page as one shown from the start.
TEST(HtmlBrowser, AHiddenViewOpensItsPageWhenShown) {
    const std::string page = Fixture("index.html");
    // Despite its name this just creates the host in the given dialog. Whether the view is hidden
    // depends on the dialog, and it also serves the visible one below.
    auto hiddenHost = [](BrowserDialog& dialog, CQZ_WtlWebBrowserControl& host) {
        return host.Create(dialog.window, kPlaceholderId, BROWSER_HOST_DESTROY_PLACEHOLDER,
                           kBrowserHostStyle);
    };
    {
        BrowserDialog dialog(360, 420, false);
        CQZ_WtlWebBrowserControl host;
        ASSERT_TRUE(hiddenHost(dialog, host));
        // With a module path that cannot exist, an attempt to load the engine leaves a message on
        // stderr. Silence while hidden therefore proves that no attempt was made, and the message
        // after ShowWindow proves that the load was only put off.
        SetHtmlModuleFile("/nonexistent/zevadezode-html.so");
        testing::internal::CaptureStderr();
        host.OpenLocalFile(page);
        headless::PumpMessages();
        const std::string whileHidden = testing::internal::GetCapturedStderr();
        EXPECT_EQ(whileHidden, "");
        // The waiting page is already reported as the current one, before anything has been loaded
        // for it.
        EXPECT_EQ(host.View()->CurrentPage(), page);
        testing::internal::CaptureStderr();
        ShowWindow(dialog.window, SW_SHOW);
        headless::PumpMessages();
        const std::string onceShown = testing::internal::GetCapturedStderr();
        EXPECT_NE(onceShown.find("could not be loaded"), std::string::npos) << onceShown;
        // The bad path is removed before the views below, which have to draw the page for real.
        SetHtmlModuleFile(nullptr);
    }
    BrowserDialog shownDialog(360, 420);
    CQZ_WtlWebBrowserControl shownHost;
    ASSERT_TRUE(hiddenHost(shownDialog, shownHost));
    shownHost.OpenLocalFile(page);
    headless::PumpMessages();
    cairo_surface_t* expected = headless::CaptureWindow(shownDialog.window);
    ASSERT_NE(expected, nullptr);
    // Two blank pictures would also be equal, so the reference must have real content before it is
    // compared.
    EXPECT_GT(NonWhitePixels(expected), 1000);

    // The same page now waits in a hidden dialog of the same size with a working engine, so any
    // difference in pixels comes from the late opening.
    BrowserDialog dialog(360, 420, false);
    CQZ_WtlWebBrowserControl host;
    ASSERT_TRUE(hiddenHost(dialog, host));
    host.OpenLocalFile(page);
    headless::PumpMessages();
    ShowWindow(dialog.window, SW_SHOW);
    headless::PumpMessages();
    cairo_surface_t* shown = headless::CaptureWindow(dialog.window);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(SamePixels(shown, expected));
    EXPECT_EQ(host.View()->Caption(), "Cutting help");
    cairo_surface_destroy(shown);
    cairo_surface_destroy(expected);
}

TEST(HtmlBrowser, BackAndForwardFollowTheHistoryAndClearingEmptiesTheBackList) {
    CQZ_HtmlBrowserView view;
    // The result is true when the list was already empty and false when entries were removed, as
    // the later calls in this test show.
    EXPECT_TRUE(view.ClearBackHistory());  // nothing to remove
    EXPECT_FALSE(view.GoBack());
    const std::string pages[] = {Fixture("index.html"), Fixture("page2.html"),
                                 Fixture("help.css.missing.html"), Fixture("index.html")};
    // Four openings leave three entries behind the current page. The first and last are the same
    // file, yet both count, so entries are not merged by path.
    for (const std::string& page : pages) view.OpenLocalFile(page);
    EXPECT_EQ(view.BackCount(), 3u);
    ASSERT_TRUE(view.GoBack());
    EXPECT_EQ(view.CurrentPage(), pages[2]);
    ASSERT_TRUE(view.GoBack());
    EXPECT_EQ(view.CurrentPage(), pages[1]);
    // Two steps back from the fourth page leave the second one current, with one entry behind it
    // and two ahead.
    EXPECT_EQ(view.ForwardCount(), 2u);
    ASSERT_TRUE(view.GoForward());
    EXPECT_EQ(view.CurrentPage(), pages[2]);
    // A new page empties the forward list.
    view.OpenLocalFile(pages[0]);
    EXPECT_EQ(view.ForwardCount(), 0u);
    EXPECT_FALSE(view.GoForward());
    // Going forward once left two entries behind the third page, and opening a new page added that
    // page as another.
    EXPECT_EQ(view.BackCount(), 3u);
    EXPECT_FALSE(view.ClearBackHistory());  // three entries removed
    EXPECT_EQ(view.BackCount(), 0u);
    EXPECT_FALSE(view.GoBack());
    // Clearing the list does not touch the page on show.
    EXPECT_EQ(view.CurrentPage(), pages[0]);
    EXPECT_TRUE(view.ClearBackHistory());
}

TEST(HtmlBrowser, ClickedWebLinksGoToTheDesktopAndLocalOnesOpenHere) {
    testing_support::TempDir dir;
    // With no body margin and blocks 40 pixels high, the links fill the rows 0-40, 40-80, 80-120
    // and 120-160. The clicks at y 20, 60, 100 and 140 hit their middles.
    const std::string page = dir.write("help/index.html",
        "<html><body style='margin:0'>"
        "<a href='https://example.org/guide?p=1' style='display:block;height:40px'>web</a>"
        "<a href='next.html' style='display:block;height:40px'>next</a>"
        "<a href='javascript:alert(1)' style='display:block;height:40px'>script</a>"
        "<a href='mailto:help@example.org' style='display:block;height:40px'>mail</a>"
        "</body></html>").string();
    const std::string next = dir.write("help/next.html", "<p>next</p>").string();
    BrowserDialog dialog(300, 240);
    CQZ_WtlWebBrowserControl host;
    ASSERT_TRUE(host.Create(dialog.window, kPlaceholderId, BROWSER_HOST_DESTROY_PLACEHOLDER,
                            kBrowserHostStyle));
    host.OpenLocalFile(page);
    headless::PumpMessages();
    // The list of opened addresses may already hold entries from earlier in the process, so its
    // length is noted here and that many are cut off the front below.
    const std::size_t before = headless::OpenedAddresses().size();
    headless::Click(host.Window(), 10, 20);   // web
    headless::Click(host.Window(), 10, 100);  // javascript: nothing
    headless::Click(host.Window(), 10, 140);  // mail
    headless::PumpMessages();
    std::vector<std::string> opened = headless::OpenedAddresses();
    opened.erase(opened.begin(), opened.begin() + static_cast<long>(before));
    // Comparing the whole list checks the order as well, and shows that the javascript link opened
    // nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/guide?p=1",
                                                "mailto:help@example.org"}));
    // The links handed to the desktop must not have moved the view, or the relative link clicked
    // next would no longer be at that place.
    EXPECT_EQ(host.View()->CurrentPage(), page);
    headless::Click(host.Window(), 10, 60);  // the relative link
    headless::PumpMessages();
    // The link says just next.html, so it has to be resolved against the folder of the page that
    // contains it.
    EXPECT_EQ(host.View()->CurrentPage(), next);
    EXPECT_EQ(host.View()->BackCount(), 1u);
    EXPECT_TRUE(host.GoBack());
    EXPECT_EQ(host.View()->CurrentPage(), page);
}

TEST(HtmlBrowser, ScriptsChangeNothing) {
    testing_support::TempDir dir;
    const std::string plain = dir.write("plain.html", "<p>Text</p>").string();
    // Either script statement would show if it ran: one replaces the text with a heading, the
    // other writes another word. The empty noscript element adds nothing to see.
    const std::string scripted = dir.write("scripted.html",
        "<p>Text</p><script>document.body.innerHTML='<h1>Changed</h1>';"
        "document.write('written');</script>"
        "<noscript></noscript>").string();
    CQZ_HtmlBrowserView a, b;
    a.OpenLocalFile(plain);
    b.OpenLocalFile(scripted);
    cairo_surface_t* first = DrawView(a, 200, 100);
    cairo_surface_t* second = DrawView(b, 200, 100);
    // An engine that drew nothing at all would make the two pictures equal too.
    EXPECT_GT(NonWhitePixels(first), 0);
    EXPECT_TRUE(SamePixels(first, second));
    cairo_surface_destroy(first);
    cairo_surface_destroy(second);
}

// A listener on the loopback interface that nothing should connect to.
class LoopbackListener {
public:
    LoopbackListener() {
        // The socket does not block, so WasContacted can ask for a connection and return at once
        // when there is none.
        fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port in the address is left at zero, which lets the system choose a free one, and
        // getsockname then reads the choice back. If a step fails, port stays 0, and the test
        // checks for that first.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(fd, 4) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { close(fd); }
    // True when a connection is waiting.
    bool WasContacted() {
        // The system accepts connections into the listen queue by itself, so one made while the
        // page was drawn is still found here afterwards.
        const int accepted = accept(fd, nullptr, nullptr);
        // EAGAIN or EWOULDBLOCK means that nobody connected. Any other error counts as contact, so
        // a broken listener fails the test instead of passing it unnoticed.
        if (accepted < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        close(accepted);
        return true;
    }
    int fd = -1;
    int port = 0;
};

TEST(HtmlBrowser, RemoteAndOutsideResourcesAreRefusedWithoutAConnection) {
    LoopbackListener listener;
    ASSERT_NE(listener.port, 0);
    const std::string server = "http://127.0.0.1:" + std::to_string(listener.port);
    testing_support::TempDir dir;
    // This file does exist, so the refusal of ../outside.css comes from its place above the page's
    // folder and not from a failed read.
    dir.write("outside.css", "p { color: red; }");
    const std::string page = dir.write("page/index.html",
        "<html><head><link rel='stylesheet' href='" + server + "/s.css'>"
        "<link rel='stylesheet' href='../outside.css'></head><body>"
        "<img src='" + server + "/a.png'>"
        "<div style=\"background-image: url('" + server + "/b.png'); height: 10px\"></div>"
        "<p>text</p></body></html>").string();
    CQZ_HtmlBrowserView view;
    view.OpenLocalFile(page);
    // Drawing comes before the check so that loads put off until layout or painting get their
    // chance to connect.
    cairo_surface_t* picture = DrawView(view, 200, 100);
    cairo_surface_destroy(picture);
    EXPECT_FALSE(listener.WasContacted());
    const std::vector<std::string> refused = view.RefusedLoads();
    // Refused addresses are listed as the page wrote them, so the relative one keeps its dots. The
    // background image is covered by the connection check alone.
    for (const std::string& expected :
         {server + "/s.css", std::string("../outside.css"), server + "/a.png"}) {
        EXPECT_NE(std::find(refused.begin(), refused.end(), expected), refused.end()) << expected;
    }
}

TEST(HtmlBrowser, PagesThatCannotBeReadShowAMessage) {
    testing_support::TempDir dir;
    const std::string fifo = (dir / "pipe.html").string();
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string truncated = dir.write("cut.html", "<html><body><table><tr><td>cell").string();
    CQZ_HtmlBrowserView view;
    EXPECT_FALSE(view.OpenLocalFile(fifo));  // never blocks on the pipe
    // A page that fails to open still becomes the current one, with a message drawn in its place.
    EXPECT_EQ(view.CurrentPage(), fifo);
    cairo_surface_t* message = DrawView(view, 300, 100);
    EXPECT_GT(NonWhitePixels(message), 0);
    cairo_surface_destroy(message);
    // Unclosed tags are no error: the page ends inside a table cell and still opens.
    EXPECT_TRUE(view.OpenLocalFile(truncated));
    EXPECT_FALSE(view.Navigate("ftp://example.org/x.html"));
    // An address of an unsupported kind is turned down before anything changes, unlike the pipe
    // above, which replaced the current page.
    EXPECT_EQ(view.CurrentPage(), truncated);
}

TEST(HtmlBrowserHost, CreateReplacesThePlaceholderAndKeepsItsPlace) {
    BrowserDialog dialog(300, 200);
    CQZ_WtlWebBrowserControl missing;
    // The dialog has no item 77, so Create fails and leaves the host without a view. The calls
    // after it fix what such a host answers: Navigate still reports true, while ClearBackHistory
    // and TranslateAccelerator report false.
    EXPECT_FALSE(missing.Create(dialog.window, 77, 1, kBrowserHostStyle));
    EXPECT_EQ(missing.View(), nullptr);
    EXPECT_TRUE(missing.Navigate("file:\\\\/x.html"));  // nothing to do, still true
    EXPECT_FALSE(missing.ClearBackHistory());
    MSG tab{dialog.window, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_FALSE(missing.TranslateAccelerator(tab));
    // A message that the host does not take must come back unchanged, so that the caller can go on
    // handling it.
    EXPECT_EQ(tab.message, static_cast<UINT>(WM_KEYDOWN));

    CQZ_WtlWebBrowserControl host;
    ASSERT_TRUE(host.Create(dialog.window, kPlaceholderId, 1, kBrowserHostStyle));
    // The host's window takes over the placeholder's rectangle, so the bounds below are the
    // dialog's size less 8 on each side: 300 - 8 = 292 and 200 - 8 = 192.
    EXPECT_FALSE(IsWindow(dialog.placeholder));
    RECT bounds{};
    ASSERT_TRUE(host.GetBoundsInParent(bounds));
    EXPECT_EQ(bounds.left, 8);
    EXPECT_EQ(bounds.top, 8);
    EXPECT_EQ(bounds.right, 292);
    EXPECT_EQ(bounds.bottom, 192);
    ASSERT_TRUE(host.SetClientSize(100, 50));
    ASSERT_TRUE(host.GetBoundsInParent(bounds));
    EXPECT_EQ(bounds.left, 8);
    EXPECT_EQ(bounds.top, 8);
    // Resizing keeps the top left corner, so the right edge is 8 + 100 and the bottom 8 + 50. The
    // sums leave no room for a border around the client area.
    EXPECT_EQ(bounds.right, 108);
    EXPECT_EQ(bounds.bottom, 58);

    MSG accepted{host.Window(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(host.TranslateAccelerator(accepted));
    // A Tab that the host takes is blanked out, window and parameter included, so nothing of it is
    // left for the caller to dispatch.
    EXPECT_EQ(accepted.hwnd, nullptr);
    EXPECT_EQ(accepted.message, 0u);
    EXPECT_EQ(accepted.wParam, 0u);
    MSG enter{host.Window(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(host.TranslateAccelerator(enter));
    // Enter is reported as taken as well, but its message keeps its contents. A caller therefore
    // cannot tell from the result alone whether the message was blanked.
    EXPECT_EQ(enter.message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(enter.wParam, static_cast<WPARAM>(VK_RETURN));

    CQZ_WtlWebBrowserControl keeping;
    BrowserDialog second(300, 200);
    // With 0 in place of 1 the placeholder survives next to the new browser window.
    ASSERT_TRUE(keeping.Create(second.window, kPlaceholderId, 0, kBrowserHostStyle));
    EXPECT_TRUE(IsWindow(second.placeholder));
}

}  // namespace
