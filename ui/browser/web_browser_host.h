#pragma once
// CQZ_WtlWebBrowserControl: the host of the page view inside a dialog. It
// takes the place of a placeholder item of the dialog's template and is what
// the browser control of the dialogs drives: navigate to a local page, back
// and forward, clear the back history, pass keys and give its bounds.
//
// Downloads: the host declares the notifications a download would give (the
// store's host overrides them); no page of the program starts one, so they
// are never called here.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/winsys/gdi/win_types.h"

class CQZ_HtmlBrowserView;

// Creation flags of the host.
enum : std::uint32_t {
    BROWSER_HOST_DESTROY_PLACEHOLDER = 1,  // the placeholder item goes
    BROWSER_HOST_DOWNLOADS = 2,            // the download service (the store)
};
// The window style the browser control creates its host with:
// WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN.
inline constexpr platform::DWORD kBrowserHostStyle = 0x52000000;

// One download as its notifications describe it.
struct CQZ_WtlWebBrowserDownloadProgress {
    std::string cacheFilePath;
    std::u16string suggestedFileName;
};

class CQZ_WtlWebBrowserControl {
public:
    CQZ_WtlWebBrowserControl();
    virtual ~CQZ_WtlWebBrowserControl();
    CQZ_WtlWebBrowserControl(const CQZ_WtlWebBrowserControl&) = delete;
    CQZ_WtlWebBrowserControl& operator=(const CQZ_WtlWebBrowserControl&) = delete;

    // Puts the page view where the item `itemId` of `parent` is (same
    // position and size); flag bit 0 destroys the item. False without the
    // item or when the view cannot be made.
    virtual bool Create(platform::HWND parent, std::uint32_t itemId, std::uint32_t flags,
                        platform::DWORD style);

    // Download notifications: empty here.
    virtual void OnDownloadBegin(CQZ_WtlWebBrowserDownloadProgress* /*progress*/,
                                 std::uint64_t /*received*/, std::uint64_t /*total*/) {}
    virtual void OnDownloadProgress(CQZ_WtlWebBrowserDownloadProgress* /*progress*/,
                                    std::uint64_t /*received*/, std::uint64_t /*total*/) {}
    virtual void OnDownloadFinished(CQZ_WtlWebBrowserDownloadProgress* /*progress*/) {}

    // A local page (file: address, the older "file:\\" form or an absolute
    // path) opens in the view; a web or mail address goes to the desktop.
    // True in every case, as the callers expect.
    bool Navigate(const std::string& address);
    // The same for a path, without building an address first.
    bool OpenLocalFile(const std::string& absolutePath);
    bool GoBack();
    bool GoForward();
    bool Refresh();
    // Empties the back list: true when it was empty, false after removing
    // entries; false without a view.
    bool ClearBackHistory();
    // Gives a key message to the page first. Without a view: false, the
    // message unchanged. Otherwise true; a key press of Backspace, Tab, Left,
    // Right or Delete aimed at the view comes back all zero so that the
    // dialog manager does nothing more with it.
    bool TranslateAccelerator(platform::MSG& message);
    // The view's window rectangle in its parent's client coordinates.
    bool GetBoundsInParent(platform::RECT& bounds) const;
    // Resizes the view so that its client area is width x height, keeping
    // its position.
    bool SetClientSize(int width, int height);

    platform::HWND Window() const { return hwnd; }
    // Null until Create succeeded.
    CQZ_HtmlBrowserView* View() const { return view.get(); }

private:
    platform::HWND hwnd = nullptr;
    std::uint32_t creationFlags = 0;
    std::unique_ptr<CQZ_HtmlBrowserView> view;
};

// The address the browser control opens for a local file: "file:\\" and the
// path, as the dialogs have always built it.
std::string LocalFileBrowserAddress(const std::string& pathUtf8);
