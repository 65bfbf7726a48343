#pragma once
// CQZ_WebBrowserControl: the browser that shows local help and hint pages
// inside dialogs and panels. Until the page renderer takes this place, it
// only remembers the page it was asked to show in its host item (the host
// stays empty).
#include <cstdint>

#include "foundation/files/file_path.h"
#include "platform/winsys/winsys.h"

class CQZ_WebBrowserControl {
public:
    // Binds to the dialog item that hosts the browser; false without it.
    bool AttachToDlgItem(std::uint32_t itemId, platform::HWND parentWindow) {
        host = platform::GetDlgItem(parentWindow, static_cast<int>(itemId));
        return host != nullptr;
    }
    void OpenLocalFileInBrowser(const CQZ_FilePath& page) { shownPage = page; }
    const CQZ_FilePath& GetShownPage() const { return shownPage; }

private:
    platform::HWND host = nullptr;
    CQZ_FilePath shownPage;
};
