#pragma once
// CQZ_WebBrowserControl: the browser that shows local help and hint pages
// inside dialogs and panels, with a history to go back and forward in. The
// page is laid out and drawn by the page view (CQZ_WtlWebBrowserControl),
// which takes the host item's place; the host itself is hidden.
//
// Dialogs and panels make their browser through CreateWebBrowserControl, so
// that tests can put a recording browser in its place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "platform/winsys/winsys.h"

class CQZ_WtlWebBrowserControl;

class CQZ_WebBrowserControl {
public:
    CQZ_WebBrowserControl();
    virtual ~CQZ_WebBrowserControl();
    CQZ_WebBrowserControl(const CQZ_WebBrowserControl&) = delete;
    CQZ_WebBrowserControl& operator=(const CQZ_WebBrowserControl&) = delete;

    // Binds to the dialog item that hosts the browser; false without it.
    virtual bool AttachToDlgItem(std::uint32_t itemId, platform::HWND parentWindow);
    // Shows the local page and makes it the newest entry of the history (the
    // entries ahead of the current one go). A page that cannot be read
    // shows an empty box.
    virtual void OpenLocalFileInBrowser(const CQZ_FilePath& page);
    // One step back or forward in the history; false at its end.
    virtual bool GoBack();
    virtual bool GoForward();
    // Shows or hides the browser's window.
    virtual void Show(bool visible);

    const CQZ_FilePath& GetShownPage() const { return shownPage; }
    // The shown page's text as a reader sees it; empty before a page or for
    // an unreadable one.
    const std::u16string& GetShownText() const { return shownText; }
    // The window a layout moves and stretches: the page view, or the host
    // while there is none. Null before AttachToDlgItem.
    platform::HWND GetWindow() const;

protected:
    // Puts the page into the window; the history is already updated.
    virtual void ShowPage(const CQZ_FilePath& page);

    platform::HWND host = nullptr;
    std::unique_ptr<CQZ_WtlWebBrowserControl> view;
    CQZ_FilePath shownPage;
    std::u16string shownText;
    std::vector<CQZ_FilePath> history;
    std::size_t current = 0;  // index into history while it is not empty
};

// The text a reader sees in an HTML page: tags, comments, the head, scripts
// and styles left out, block ends as line breaks ("\r\n"), the common
// character references decoded, runs of blanks as one blank.
std::u16string HtmlPageText(std::string_view html);

// The browser of a dialog or panel: the installed factory's (a test's
// recording browser), or the page view's without one.
using WebBrowserFactory = std::unique_ptr<CQZ_WebBrowserControl> (*)();
// Null puts back the page view's.
void SetWebBrowserFactory(WebBrowserFactory factory);
std::unique_ptr<CQZ_WebBrowserControl> CreateWebBrowserControl();
