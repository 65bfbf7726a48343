// The information text of the pages with project cells.
#include "workspace/window/project_info_page.h"

#include <string>

#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "workspace/window/project_thumbs.h"

using namespace platform;

void CQZ_ProjectInfoPage::SetInfoText(const char16_t* text) {
    if (infoText.window == nullptr) return;
    SetWindowTextW(infoText.window, text != nullptr ? text : u"");
    UpdateWindow(infoText.window);
}

void CQZ_ProjectInfoPage::FollowHover(CQZ_ProjectThumbs& thumbs) {
    // The lambda holds a bare pointer to this page, so the page must live as long as the strip can
    // report a hover; it replaces an earlier onHover handler.
    thumbs.onHover = [this](const std::u16string& text) { SetInfoText(text.c_str()); };
}
