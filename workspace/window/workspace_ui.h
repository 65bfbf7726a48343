#pragma once
// CQZ_MivoWorkspaceUI: the command logic of the main window and most of its
// members: the open documents, the save-changes state, the menus of the menu
// bar and the services the commands share.
#include <atomic>
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "matview/view/mat_view_host.h"
#include "ui/dialogs/dialog.h"
#include "ui/menus/menu.h"
#include "workspace/window/later_subsystems.h"

class CQZ_MivoDataList;

// The save-changes sequence's outcomes.
enum ACTION_OUTCOME : std::int32_t {
    kActionUnset = 0,
    kActionProceed = 1,
    kActionCancelled = 2,
    kActionUndecided = 7,
};

class CQZ_MivoWorkspaceUI : public CQZ_Dialog, public CQZ_MatViewHost {
public:
    CQZ_MivoWorkspaceUI();
    ~CQZ_MivoWorkspaceUI() override;

    bool OnClose() override;
    // Starts the closing sequence (the save-changes question of each open
    // document, then Shutdown with the quit flag).
    virtual void OnExit();
    // The save-changes question before `action` (3 closing the program,
    // 5 asked by the update framework). No document can be changed yet, so
    // every open document counts as saved and the action proceeds.
    virtual void AskSaveChanges(std::int32_t action, const CQZ_FilePath* path, std::uint32_t flags);
    // The last step of closing: destroys the window and, with the quit flag,
    // posts the quit message.
    virtual void Shutdown(bool quit);
    virtual bool SetTitleText(const char16_t* text);

    PROJECT_DOCUMENT* GetCurrentDocument() override;
    // Loads menu 657 onto the window and wraps its sub-menus.
    virtual void BuildMenus();

    std::int32_t pendingAction = 0;
    CQZ_FilePath pendingFilePath;
    std::int32_t pendingOpenFlags = 0;
    std::atomic<std::int32_t> actionOutcome{kActionUnset};
    CQZ_MivoDataList* documents = nullptr;
    // Later subsystems; empty until they are installed.
    std::unique_ptr<CQZ_WorkspacePanels> panels;
    // Wrappers of the menu bar's sub-menus (BuildMenus fills them).
    CQZ_Menu fileMenu, editMenu, objectMenu, pathMenu, layerMenu, pageMenu, effectsMenu, textMenu,
        viewMenu, cutterMenu, windowMenu, helpMenu;
    CQZ_Menu transformMenu, arrangeMenu, alignmentMenu, distributeMenu, clipPathMenu, clipMaskMenu;
    CQZ_Menu cutterPageSizeMenu, cutterOrientationMenu, myCutterMenu, workspaceLayoutMenu;
    CQZ_Menu snapMenu, rulerUnitsMenu, viewSeparatorMenu, textSizeMenu, languageMenu;
    CQZ_String undoText, redoText;
    std::int32_t recoveredCount = 0;
};
