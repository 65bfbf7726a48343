// The main window's command logic: construction, the closing sequence and
// the current document.
#include "workspace/window/workspace_ui.h"

#include "model/document/data_list.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "platform/winsys/window.h"

using namespace platform;

CQZ_MivoWorkspaceUI::CQZ_MivoWorkspaceUI() {
    documents = CQZ_MivoDataList::Create();
    if (documents == nullptr) documents = FindMainDataList();
}

CQZ_MivoWorkspaceUI::~CQZ_MivoWorkspaceUI() {
    if (documents != nullptr) {
        while (!documents->documents.empty())
            documents->CloseDocument(documents->documents.back()->number);
    }
}

bool CQZ_MivoWorkspaceUI::OnClose() {
    OnExit();
    return true;
}

void CQZ_MivoWorkspaceUI::OnExit() {
    // Each changed document is asked about in turn; the last close shuts down.
    AskSaveChanges(PENDING_QUIT, nullptr, 0);
}

void CQZ_MivoWorkspaceUI::Shutdown(bool quit) {
    if (window != nullptr) DestroyWindow(window);
    if (quit) PostQuitMessage(0);
}

bool CQZ_MivoWorkspaceUI::SetTitleText(const char16_t* text) {
    return window != nullptr && SetWindowTextW(window, text) != 0;
}

void CQZ_MivoWorkspaceUI::BuildMenus() {
    HMENU bar = LoadMenuW(ProgramInstance(), MAKEINTRESOURCEW(res::IDR_WORKSPACE_MENU));
    if (bar == nullptr || window == nullptr) return;
    SetMenu(window, bar);
    // Positions count separators; a sub-menu that is not there stays empty.
    auto wrap = [](CQZ_Menu& member, HMENU parent, int position) {
        member.menu = parent != nullptr ? GetSubMenu(parent, position) : nullptr;
    };
    CQZ_Menu* top[] = {&fileMenu,   &editMenu,    &objectMenu, &pathMenu,
                       &layerMenu,  &pageMenu,    &effectsMenu, &textMenu,
                       &viewMenu,   &cutterMenu,  &windowMenu, &helpMenu};
    for (int i = 0; i < 12; ++i) wrap(*top[i], bar, i);
    wrap(transformMenu, objectMenu.menu, 0);
    wrap(arrangeMenu, objectMenu.menu, 1);
    wrap(alignmentMenu, objectMenu.menu, 2);
    wrap(distributeMenu, objectMenu.menu, 3);
    wrap(clipPathMenu, objectMenu.menu, 11);
    wrap(clipMaskMenu, objectMenu.menu, 12);
    wrap(cutterPageSizeMenu, cutterMenu.menu, 0);
    wrap(cutterOrientationMenu, cutterMenu.menu, 1);
    wrap(myCutterMenu, cutterMenu.menu, 4);
    wrap(workspaceLayoutMenu, windowMenu.menu, 4);
    wrap(snapMenu, viewMenu.menu, 8);
    wrap(viewSeparatorMenu, viewMenu.menu, 9);
    wrap(rulerUnitsMenu, viewMenu.menu, 12);
    wrap(textSizeMenu, textMenu.menu, 1);
    wrap(languageMenu, helpMenu.menu, 9);
}

PROJECT_DOCUMENT* CQZ_MivoWorkspaceUI::GetCurrentDocument() {
    return documents != nullptr ? documents->currentDocument : nullptr;
}
