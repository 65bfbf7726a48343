// The main window's command logic: construction, the closing sequence and
// the current document.
#include "workspace/window/workspace_ui.h"

#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "platform/winsys/window.h"
#include "workspace/window/page_view_dialogs.h"
#include "workspace/window/welcome_page.h"

using namespace platform;

CQZ_MivoWorkspaceUI::CQZ_MivoWorkspaceUI() {
    documents = CQZ_MivoDataList::Create();
    if (documents == nullptr) documents = FindMainDataList();
}

CQZ_MivoWorkspaceUI::~CQZ_MivoWorkspaceUI() {
    delete welcomeWindow;
    delete welcomeBackground;
    DeleteFilePathList(fontFiles);
    if (documents != nullptr && g_currentFontCache == &documents->fontCache)
        g_currentFontCache = nullptr;
    for (HMENU menu : detachedMenus)
        if (IsMenu(menu)) DestroyMenu(menu);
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

PROJECT_DOCUMENT* CQZ_MivoWorkspaceUI::GetCurrentDocument() {
    return documents != nullptr ? documents->currentDocument : nullptr;
}
