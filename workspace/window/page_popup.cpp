// The pop-up of the menu button beside the page bar: Add Page, Delete Page
// and the pages of the current document.
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kAddPageItem = 32863;
constexpr std::uint32_t kDeletePageItem = 32864;
// The pop-up opens this far left of the button's right edge.
constexpr int kPopupInset = 20;

}  // namespace

void CQZ_MivoWorkspaceUI::FillPageMenu(CQZ_Menu& menu) {
    menu.RemoveAllItems();
    CQZ_String text;
    text.LoadResource(res::IDS_ADD_PAGE);
    menu.AppendItem(kAddPageItem, text.c_str(), false);
    text.LoadResource(res::IDS_PAGE_MENU_DELETE_PAGE);
    menu.AppendItem(kDeletePageItem, text.c_str(), false);
    menu.AppendSeparator();
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    for (std::size_t index = 0; index < document->pages.size(); ++index) {
        const PAGE_DATA* page = document->pages[index].get();
        menu.AppendItem(static_cast<std::int32_t>(kPageCommandFirst + index),
                        page != nullptr ? page->name.c_str() : u"", false);
    }
}

// The page pop-up is a menu of its own: the object context menu the pages
// could be listed in is not loaded by this window.
void CQZ_MivoWorkspaceUI::ShowPageMenu() {
    CQZ_Menu popup(CreatePopupMenu());
    if (popup.menu == nullptr) return;
    FillPageMenu(popup);
    RECT button{};
    HWND buttonWindow =
        window != nullptr ? GetDlgItem(window, res::IDC_WORKSPACE_MENU_BUTTON) : nullptr;
    if (buttonWindow != nullptr) GetWindowRect(buttonWindow, &button);
    const auto chosen = static_cast<std::uint32_t>(TrackPopupMenuEx(
        popup.menu, TPM_RETURNCMD, button.right - kPopupInset, button.bottom, window, nullptr));
    DestroyMenu(popup.menu);
    if (chosen == kAddPageItem) {
        AddPage();
    } else if (chosen == kDeletePageItem) {
        DeletePage();
    } else {
        // A dismissed pop-up (0) gives an index no page has: the page stays.
        SelectPage(static_cast<std::int32_t>(chosen) -
                   static_cast<std::int32_t>(kPageCommandFirst));
    }
}
