// The end of the main window's initialisation: menus, the recovery check,
// the workspace layout, the remembered mat settings, the default font, the
// title and the welcome screen; and the menu texts and workspace mode that
// the same steps use outside start-up.
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/workspace_layout.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "model/text/font_cache.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The seconds since the previous step, then the step's name.
void FinishStep(const char* name) {
    if (CQZ_LogFile* log = ActiveInitLog()) {
        log->LogElapsed(true);
        log->Printf("%s\n", name);
    }
}

// The saved workspace that a mode of 100 + n names; null when there is none.
WORKSPACE_LAYOUT* SavedWorkspace(std::int32_t mode) {
    const auto& layouts = CQZ_Preferences::Global().workspaceLayouts;
    const std::int64_t index = static_cast<std::int64_t>(mode) - 100;
    if (index < 0 || index >= static_cast<std::int64_t>(layouts.size())) return nullptr;
    return layouts[static_cast<std::size_t>(index)].get();
}

}  // namespace

bool CQZ_MivoWorkspaceUI::GetMenus() {
    undoText.LoadResource(res::IDS_UNDO_MENU_TEXT);
    redoText.LoadResource(res::IDS_REDO_MENU_TEXT);
    BuildMenus();
    return true;
}

bool CQZ_MivoWorkspaceUI::LoadMenuTexts() {
    GetMenus();
    UpdateMenus();
    return true;
}

// The orientation, margins and unit the preferences remember for the mat.
static void RestoreLastMatSettings(CQZ_MivoWorkspaceUI& workspace, bool logged) {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    PROJECT_DOCUMENT* document = workspace.GetCurrentDocument();
    if (!prefs.remember_last_mat_size || document == nullptr) return;
    if (logged) FinishStep("Remember last");
    document->orientation = prefs.last_mat_orientation ? MAT_HORIZONTAL : MAT_VERTICAL;
    document->UpdateCutArea();
    if (prefs.last_mat_units >= 0 && prefs.last_mat_units <= 2)
        document->displayUnits = prefs.last_mat_units;
    workspace.ApplyOrientation();
    if (logged) FinishStep("Update Doc");
    workspace.RefreshPropertiesPanel();
}

bool CQZ_MivoWorkspaceUI::FinishStartup() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    FinishStep("Init Menus");
    UpdateMenus();
    FinishStep("Init RecentMenus");
    ReloadRecentProjects();
    // Saves of recent projects that a killed run left half written.
    prefs.recentProjects.RemoveStaleSaveFiles();
    FinishStep("Init Font Menus");
    RebuildFontMenu();

    FinishStep("Check Recov");
    const bool recoveryOffered = CheckRecovery();

    FinishStep("Show Work");
    const std::int32_t mode = prefs.current_workspace;
    if (mode == 0 || mode == 1) {
        FinishStep(mode == 0 ? "Show Work Basic" : "Show Work Advanced");
        if (mode == 0) {
            ApplyBasicLayout(false);
        } else {
            ApplyAdvancedLayout(false);
        }
        FinishStep(mode == 0 ? "Show Work Basic2" : "Show Work Advanced2");
        RestoreLastMatSettings(*this, true);
    } else {
        FinishStep("Show Work Custom");
        if (WORKSPACE_LAYOUT* layout = SavedWorkspace(mode)) {
            ApplyWorkspace(*layout);
        } else {
            ApplyAdvancedLayout(false);
        }
    }

    FinishStep("Snap");
    UpdateSnapChecks();
    FinishStep("MatSize");
    RebuildMatSizeMenu();
    UpdateMaterialSizeChecks(nullptr);

    FONT_CACHE& cache = FontCache();
    FONT_INFO* defaultFont = cache.FindFallbackFont();
    const int fontIndex = defaultFont != nullptr ? cache.FindInList(*defaultFont, FONT_LIST_ALL) : -1;
    if (CQZ_LogFile* log = ActiveInitLog()) {
        log->LogElapsed(true);
        log->Printf("Default font: %d\n", fontIndex);
    }
    SelectFont(defaultFont, fontIndex, 1);
    prefs.first_run = false;

    FinishStep("Update Title");
    UpdateWindowTitle();
    RedrawMat(MAT_REDRAW_NONE);

    FinishStep("Welcome");
    if (!recoveryOffered) {
        ShowWelcomeScreen(true);
    } else {
        // The recovery question's answer activated no document, which shows
        // the welcome screen; after a crash the recovered projects come
        // instead.
        ShowWelcomeScreen(false);
    }
    if (recoveryOffered && recoveredCount > 0) {
        // The projects just recovered are offered at once.
        recoveredCount = 0;
        ShowRecoveredProjects();
    }
    FinishStep("Init Done");
    EndInitLog();
    return true;
}

bool CQZ_MivoWorkspaceUI::ApplyWorkspaceMode() {
    RefreshCurrentCutter();
    const std::int32_t mode = CQZ_Preferences::Global().current_workspace;
    if (mode == 0) {
        ApplyBasicLayout(false);
    } else if (mode == 1) {
        ApplyAdvancedLayout(false);
    } else {
        if (WORKSPACE_LAYOUT* layout = SavedWorkspace(mode)) {
            ApplyWorkspace(*layout);
            return true;
        }
        ApplyAdvancedLayout(false);
    }
    RestoreLastMatSettings(*this, false);
    return true;
}
