#include "library/browser/content_pane.h"

#include <algorithm>

#include "foundation/files/app_folders.h"
#include "foundation/text/wide_string.h"
#include "library/browser/library_window.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/input.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

int WidthOf(HWND window) {
    RECT r{};
    if (window != nullptr) GetWindowRect(window, &r);
    return r.right - r.left;
}

int HeightOf(HWND window) {
    RECT r{};
    if (window != nullptr) GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// Sizes a child without moving it and lets it lay itself out.
void SizePane(CQZ_Dialog* pane, int width, int height) {
    if (pane == nullptr || pane->window == nullptr) return;
    SetWindowPos(pane->window, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pane->OnSize(width, height);
}

}  // namespace

CQZ_MivoMyLibraryViewUI::CQZ_MivoMyLibraryViewUI(CQZ_MivoMyLibraryUI* window,
                                                 CQZ_MivoLibraryWorkspace* workspace, int paneKind,
                                                 const std::u16string& title)
    : libraryWindow(window), workspace(workspace), paneKind(paneKind), title(title) {}

CQZ_MivoMyLibraryViewUI::~CQZ_MivoMyLibraryViewUI() {
    for (CQZ_Menu* menu : {&itemMenu, &favoritesMenu, optionsMenu.get()}) {
        if (menu != nullptr && menu->menu != nullptr) menu->DestroyMenu();
    }
}

bool CQZ_MivoMyLibraryViewUI::CreateIn(CQZ_Dialog* parent, std::uint32_t templateId,
                                       const RECT& rect, std::uint32_t dialogNumber) {
    return CreateChild(MAKEINTRESOURCEW(templateId), &rect, parent, dialogNumber, true);
}

bool CQZ_MivoMyLibraryViewUI::InitPanes(std::uint32_t optionsMenuId) {
    GetClientRect(window, &initialClient);
    const int height = initialClient.bottom - initialClient.top;
    optionsMenu = std::make_unique<CQZ_Menu>();
    optionsMenu->LoadFromResource(GetAppModuleHolder(), optionsMenuId);
    itemMenu.LoadFromResource(GetAppModuleHolder(), THUMB_MENU_ITEMS);
    favoritesMenu.LoadFromResource(GetAppModuleHolder(), THUMB_MENU_FAVORITES);
    resizeCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE));
    widthAtPress = kStartTreeWidth;
    topOffset = 0;
    if (!CreatePanes()) return false;
    CQZ_Dialog* tree = GetTreePane();
    CQZ_Dialog* thumbs = GetThumbPane();
    if (tree->window != nullptr)
        SetWindowPos(tree->window, nullptr, 0, 0, kStartTreeWidth, height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (thumbs->window != nullptr)
        SetWindowPos(thumbs->window, nullptr, kStartTreeWidth + kSplitterWidth, 0, kStartTreeWidth,
                     height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (CQZ_Dialog* pane : {tree, static_cast<CQZ_Dialog*>(thumbs)}) {
        if (pane->window == nullptr) continue;
        pane->OnSize(WidthOf(pane->window), height);
        ShowWindow(pane->window, SW_SHOW);
    }
    GetWindowRect(window, &initialWindowRect);
    return true;
}

int CQZ_MivoMyLibraryViewUI::TreeWidth() {
    CQZ_Dialog* tree = GetTreePane();
    return tree != nullptr ? WidthOf(tree->window) : 0;
}

bool CQZ_MivoMyLibraryViewUI::OnSize(int width, int height) {
    ApplyControlLayout(layout, std::max(initialClient.left + width - initialClient.right, 0),
                       std::max(initialClient.top + height - initialClient.bottom, 0));
    const int paneHeight = std::max(height - topOffset, kSmallestPaneSize);
    const int treeWidth = TreeWidth();
    SizePane(GetTreePane(), treeWidth, paneHeight);
    SizePane(GetThumbPane(), std::max(width - treeWidth - kSplitterWidth, kSmallestPaneSize),
             paneHeight);
    return false;
}

void CQZ_MivoMyLibraryViewUI::SetTreeWidth(int delta) {
    CQZ_Dialog* tree = GetTreePane();
    CQZ_Dialog* thumbs = GetThumbPane();
    if (tree == nullptr || tree->window == nullptr) return;
    const int newWidth = WidthOf(tree->window) + delta;
    SizePane(tree, newWidth, HeightOf(tree->window));
    if (thumbs == nullptr || thumbs->window == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    const int thumbsWidth = client.right - newWidth - kSplitterWidth;
    const int thumbsHeight = HeightOf(thumbs->window);
    SetWindowPos(thumbs->window, nullptr, newWidth + kSplitterWidth, topOffset, thumbsWidth,
                 thumbsHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    thumbs->OnSize(thumbsWidth, thumbsHeight);
}

bool CQZ_MivoMyLibraryViewUI::OnLButtonDown(int x, int y, WPARAM) {
    const int width = TreeWidth();
    if (x > width && x < width + kSplitterWidth) {
        widthAtPress = width;
        SetCapture(window);
        SetCursor(resizeCursor);
        pressPoint = {x, y};
        dragging = true;
    } else {
        dragging = false;
    }
    return true;
}

bool CQZ_MivoMyLibraryViewUI::OnMouseMove(int x, int, WPARAM) {
    if (dragging) {
        SetTreeWidth(widthAtPress + (x - pressPoint.x) - TreeWidth());
        return true;
    }
    const int width = TreeWidth();
    if (x > width && x < width + kSplitterWidth) SetCursor(resizeCursor);
    return false;
}

bool CQZ_MivoMyLibraryViewUI::OnLButtonUp(int, int, WPARAM) {
    if (!dragging) return false;
    ReleaseCapture();
    dragging = false;
    return true;
}

std::uint32_t CQZ_MivoMyLibraryViewUI::TrackMenu(std::uint32_t menuId,
                                                 const std::vector<std::uint32_t>& grayed,
                                                 const std::vector<std::uint32_t>& removed) {
    // A fresh copy each time: the greyed and removed items differ per entry.
    CQZ_Menu menu;
    if (!menu.LoadFromResource(GetAppModuleHolder(), menuId)) return 0;
    HMENU popup = GetSubMenu(menu.menu, 0);
    for (std::uint32_t id : removed) DeleteMenu(popup, id, MF_BYCOMMAND);
    for (std::uint32_t id : grayed) EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
    POINT cursor{};
    GetCursorPos(&cursor);
    const auto chosen = static_cast<std::uint32_t>(menu.TrackPopup(cursor.x, cursor.y, window, nullptr));
    menu.DestroyMenu();
    return chosen;
}

std::uint32_t CQZ_MivoMyLibraryViewUI::TrackContextMenu(std::uint32_t menuId,
                                                        const std::vector<std::uint32_t>& grayed) {
    return TrackMenu(menuId, grayed, {});
}

std::uint32_t CQZ_MivoMyLibraryViewUI::TrackContextMenuWithout(
    std::uint32_t menuId, const std::vector<std::uint32_t>& grayed,
    const std::vector<std::uint32_t>& removed) {
    return TrackMenu(menuId, grayed, removed);
}

bool CQZ_MivoMyLibraryViewUI::IsMatViewAt(int x, int y) {
    return workspace != nullptr && workspace->IsMatViewAt(x, y);
}

void CQZ_MivoMyLibraryViewUI::InsertLibraryEntries(CQZ_MivoFileEntrySelection& entries, int x, int y) {
    if (workspace != nullptr) workspace->InsertLibraryEntries(entries, x, y);
}

void CQZ_MivoMyLibraryViewUI::ShowError(std::uint32_t captionId, std::uint32_t textId, int code) {
    ShowErrorBoxById(window, captionId, textId, code);
}

std::uint32_t CQZ_MivoMyLibraryViewUI::PopUpOptions(HWND button,
                                                    const std::vector<std::uint32_t>& removed,
                                                    bool loginItem) {
    if (!optionsMenu || optionsMenu->menu == nullptr) return 0;
    if (loginItem) {
        std::u16string user;
        signedIn = workspace != nullptr && workspace->IsSignedIn(user);
        if (signedIn) {
            CQZ_String text;
            const std::u16string name = user.substr(0, 64);
            text.Format(u"Logout (%s)", name.c_str());
            optionsMenu->SetItemText(text.c_str(), LIBRARY_CMD_LOGIN, false);
        } else {
            optionsMenu->SetItemText(u"Login", LIBRARY_CMD_LOGIN, false);
        }
    }
    for (std::uint32_t id : removed) DeleteMenu(optionsMenu->menu, id, MF_BYCOMMAND);
    if (button == nullptr) return 0;
    RECT r{};
    GetWindowRect(button, &r);
    optionsMenu->commandEvent.RemoveAllHandlers();
    const auto chosen = static_cast<std::uint32_t>(optionsMenu->TrackPopup(r.left, r.bottom, window, nullptr));
    optionsMenu->commandEvent.RemoveAllHandlers();
    return chosen;
}

bool CQZ_MivoMyLibraryViewUI::RunSharedCommand(std::uint32_t commandId, std::uint32_t syncKinds) {
    if (workspace == nullptr) return false;
    switch (commandId) {
    case LIBRARY_CMD_LOGIN:
        if (signedIn) workspace->SignOut();
        else workspace->SignIn();
        return true;
    case LIBRARY_CMD_SYNC: workspace->OpenSyncDialog(syncKinds); return true;
    case LIBRARY_CMD_DOWNLOADS: workspace->ShowDownloadManager(0); return true;
    default: return false;
    }
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryViewUI::FindOrCreateFolderForPath(const CQZ_FilePath& file,
                                                                      CQZ_MivoFileEntry* rootFolder) {
    if (rootFolder == nullptr) return nullptr;
    CQZ_FilePath folder = file;
    if (!file.IsFolder()) file.GetFolderPath(folder);
    return IsSamePath(folder, rootFolder->path) ? rootFolder : nullptr;
}
