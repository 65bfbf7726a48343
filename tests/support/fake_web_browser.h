#pragma once
// A browser that records what it is asked to show instead of reading the
// page: the pages opened (history moves included), in order. Installed for
// a scope, every dialog or panel made meanwhile gets one; the last made is
// at hand.
#include <string>
#include <vector>

#include "platform/winsys/window.h"
#include "ui/browser/web_browser_control.h"

class FakeWebBrowser : public CQZ_WebBrowserControl {
public:
    FakeWebBrowser() { LastMade() = this; }
    ~FakeWebBrowser() override {
        if (LastMade() == this) LastMade() = nullptr;
    }
    bool AttachToDlgItem(std::uint32_t itemId, platform::HWND parentWindow) override {
        attachedItem = itemId;
        host = platform::GetDlgItem(parentWindow, static_cast<int>(itemId));
        return host != nullptr;
    }
    void Show(bool visible) override { shown = visible; }
    // The page's file name ("tiles.html"), or empty before any page.
    std::u16string ShownFileName() const {
        const std::u16string& path = GetShownPage().GetPath();
        const std::size_t slash = path.find_last_of(u'/');
        return slash == std::u16string::npos ? path : path.substr(slash + 1);
    }
    static FakeWebBrowser*& LastMade() {
        static FakeWebBrowser* last = nullptr;
        return last;
    }

    std::vector<std::u16string> opened;  // full paths, in order
    std::uint32_t attachedItem = 0;
    bool shown = true;

protected:
    void ShowPage(const CQZ_FilePath& page) override {
        shownPage = page;
        opened.push_back(page.GetPath());
    }
};

class FakeWebBrowserScope {
public:
    FakeWebBrowserScope() {
        SetWebBrowserFactory([]() -> std::unique_ptr<CQZ_WebBrowserControl> {
            return std::make_unique<FakeWebBrowser>();
        });
    }
    ~FakeWebBrowserScope() { SetWebBrowserFactory(nullptr); }
    FakeWebBrowserScope(const FakeWebBrowserScope&) = delete;
    FakeWebBrowserScope& operator=(const FakeWebBrowserScope&) = delete;
};
