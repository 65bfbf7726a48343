#pragma once
// "Hints": the modeless window that shows the instructions page of a
// library design, with Home (the page again), Back and Forward. The main
// window makes it once; closing hides it.
#include <memory>

#include "foundation/files/file_path.h"
#include "platform/winsys/winsys.h"
#include "ui/browser/web_browser_control.h"
#include "ui/controls/button.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoPublishHelpDialog : public CQZ_Dialog {
public:
    CQZ_MivoPublishHelpDialog();
    ~CQZ_MivoPublishHelpDialog() override;

    bool Create(platform::HWND owner);
    // Shows the page, brings the window up and remembers the page for Home.
    void ShowPage(const CQZ_FilePath& page);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnClose() override;

    CQZ_ControlButton homeButton;
    CQZ_ControlButton backButton;
    CQZ_ControlButton forwardButton;
    std::unique_ptr<CQZ_WebBrowserControl> browser;
    CQZ_FilePath page;
    CONTROL_LAYOUT layout;
    platform::RECT referenceClient{};
};
