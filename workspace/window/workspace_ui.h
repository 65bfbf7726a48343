#pragma once
// CQZ_MivoWorkspaceUI: the command logic of the main window and most of its
// members: the open documents, the save-changes state, the menus of the menu
// bar and the services the commands share.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "matview/view/mat_view_host.h"
#include "ui/dialogs/dialog.h"
#include "foundation/prefs/recent_projects.h"
#include "ui/menus/menu.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_commands.h"

class CQZ_LogFile;
struct FONT_CACHE;
struct FONT_INFO;
class CQZ_MivoDataList;
class CQZ_MivoTransparentBgUI;
class CQZ_SelectionSet;
struct CUSTOM_MAT_SIZE_STORE;
struct WORKSPACE_LAYOUT;
class CQZ_MivoWelcomeUI;
class SELECTION_SET;

// The save-changes sequence's outcomes.
enum ACTION_OUTCOME : std::int32_t {
    kActionUnset = 0,
    kActionProceed = 1,
    kActionCancelled = 2,
    kActionUndecided = 7,
};

class CQZ_MivoWorkspaceUI : public CQZ_Dialog,
                            public CQZ_MatViewHost,
                            public CQZ_MivoWorkspaceCommands {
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
    // Takes out the items this window does not offer and sets the menus'
    // check marks (main_menus.cpp).
    virtual void UpdateMenus();

    // The command logic's dispatch: the dynamic ranges of the menus, then
    // the fixed commands of the logic table (command_dispatch.cpp).
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Each answers whether the id belongs to its range (dynamic_commands.cpp).
    virtual bool HandleMyCutterCommand(std::uint32_t commandId);
    virtual bool HandlePageCommand(std::uint32_t commandId);
    virtual bool HandleMatSizeCommand(std::uint32_t commandId);
    virtual bool HandleDocumentCommand(std::uint32_t commandId);
    virtual bool HandleRecentProjectCommand(std::uint32_t commandId);
    // Empties the recent projects list and its sub-menu.
    virtual void ClearRecentProjects();

    // Menu states after document and selection changes (menu_state.cpp).
    virtual void AdjustFileMenu(bool enabled);
    virtual void AdjustEditMenu(bool enabled);
    virtual void EnablePageMenu(bool enabled);
    virtual void EnableTextMenu(bool enabled);
    virtual void EnableViewMenu(bool enabled);
    virtual void EnableCutterMenu(bool enabled);
    virtual void EnableWindowMenu(bool enabled);
    virtual void AdjustObjectMenus(bool enabled, SELECTION_SET* selection);
    virtual void AdjustPathMenu(bool enabled, SELECTION_SET* selection);
    virtual void AdjustPathMenuItems(CQZ_Menu& menu);
    virtual void AdjustLayerMenu();
    virtual void EnableUndoItems(bool enabled);
    virtual void EnableRedoItems(bool enabled);
    virtual void EnableCutItems(bool enabled);
    virtual void EnableCopyItems(bool enabled);
    virtual void EnablePasteItems(bool enabled);
    virtual void RebuildDocumentMenu();
    virtual void ReloadRecentProjects();
    // The selected objects of the current page (0 without one).
    virtual std::int32_t CountSelectedObjects();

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
    CQZ_Menu snapMenu, rulerUnitsMenu, viewSeparatorMenu, textSizeMenu, languageMenu, fontMenu;
    // The Recent Projects sub-menu put in place of its File item.
    CQZ_Menu recentSubMenu;
    CQZ_RecentProjectMenu recentMenu{&recentSubMenu};
    // The items of "My Cutter" when it was captured (its fixed items).
    std::int32_t myCutterBaseCount = 0;
    // The cutter items of "My Cutter" and the page items of the page menu, as
    // their last rebuilds made them: the ends of the ranges 6600 + n, 6500 + n.
    std::int32_t cutterMenuItemCount = 0;
    std::int32_t pageMenuItemCount = 0;
    // Sub-menus taken off the bar and kept as pop-ups ("Page", "My Cutter"):
    // destroyed with the window object.
    std::vector<platform::HMENU> detachedMenus;
    CQZ_String undoText, redoText;
    std::int32_t recoveredCount = 0;

    // Start-up: user folders and resource libraries (user_folders.cpp,
    // startup_resources.cpp, font_install.cpp, local_network.cpp).
    virtual bool CreateUserFolders(CQZ_LogFile* log);
    virtual bool EnsureUserFolder(CQZ_FilePath& folder);
    virtual bool LoadStartupResources(CQZ_LogFile* log);
    virtual bool ReloadFontList();
    virtual bool InstallFontFile(const CQZ_FilePath& path);
    virtual bool ReloadUserData();
    virtual bool StartLocalNetworkService(bool announce);
    virtual void OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command);
    // Start-up completion, the welcome screen and the recovered projects
    // (startup_finish.cpp, welcome_screen.cpp, recovery_check.cpp).
    virtual bool FinishStartup();
    virtual bool ShowWelcomeScreen(bool show);
    virtual bool GetMenus();
    virtual bool LoadMenuTexts();
    virtual bool ApplyWorkspaceMode();
    virtual bool CheckRecovery();
    virtual void OnRecoveryAnswer(int answer, CQZ_FilePathList& found);
    // Runs the recovered projects dialog modally over the window.
    virtual void ShowRecoveredProjects();
    // The end of a recovery dialog: 1 a project opens, 2 closed without one.
    virtual void OnRecoveryEnded(std::int32_t how);

    // Operations of the main window built elsewhere (pending_startup.cpp
    // holds their bodies until then).
    virtual bool OpenProjectFile(const CQZ_FilePath& path, std::int32_t flags);
    virtual void RebuildFontMenu();
    // The fixed layouts (reset: back to their first placement) and a saved one.
    virtual void ApplyOrientation();
    virtual void RefreshPropertiesPanel();
    virtual void UpdateWindowTitle();

    // The folders and libraries of the start-up.
    std::unique_ptr<CQZ_StartupLibraries> startupLibraries;
    std::unique_ptr<CQZ_LocalNetworkService> localNetworkService;
    CUSTOM_MAT_SIZE_STORE* customMatSizes = nullptr;
    // The font files the user loaded one by one (offered beside the fonts of
    // the folders); the fonts offered are the open documents' font cache's.
    CQZ_FilePathList fontFiles;
    FONT_CACHE& FontCache();
    // The welcome screen: the overlay, the page on it, the panels' visibility
    // before it hid them.
    CQZ_MivoTransparentBgUI* welcomeBackground = nullptr;
    CQZ_MivoWelcomeUI* welcomeWindow = nullptr;
    std::vector<std::pair<platform::HWND, bool>> savedPanelVisibility;
};
