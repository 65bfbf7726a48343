// The main window's preferences: applying them at start-up and after the
// Preferences dialog, and storing the window's and the document's state
// into them when the program ends.
#include <cmath>
#include <string>
#include <vector>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/files/program_process.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/system/clipboard.h"
#include "model/document/project_document.h"
#include "model/text/font_cache.h"
#include "platform/files/file_system.h"
#include "platform/winsys/winsys.h"
#include "ui/color/custom_colors.h"
#include "workspace/window/document_mat_settings.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// Removes the empty folders below a folder whose files are gone, then the
// folder itself.
void RemoveEmptyFolders(const std::string& path, int depth) {
    if (depth > 64) return;
    std::vector<std::string> names;
    if (ListDirectory(path, names) == 0) {
        for (const std::string& name : names) {
            const std::string child = JoinPath(path, name);
            if (IsDirectory(child)) RemoveEmptyFolders(child, depth + 1);
        }
    }
    RemoveDirectory(path);
}

}  // namespace

bool DeleteProgramTempFolderUnlessShared() {
    std::int32_t instances = 0;
    // A failed listing cannot tell whether another instance still works in
    // the folder: then nothing is deleted.
    if (!CountProgramInstances(instances) || instances >= 2) return false;
    if (ProgramTempFolderName().empty()) return false;
    CQZ_FilePath temp;
    if (!GetTempFolder(temp)) return false;
    CQZ_FilePath folder;
    BuildFilePathInFolder(folder, ProgramTempFolderName().c_str(), temp);
    folder.DeleteFolderFiles(true);
    RemoveEmptyFolders(folder.GetPathUtf8(), 0);
    return true;
}

void CQZ_MivoWorkspaceDialog::OnPreferences(int firstTab) {
    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) {
        const std::int32_t units = document->displayUnits;
        if (units >= 0 && units <= 2) CQZ_Preferences::Global().last_mat_units = units;
    }
    RunPreferencesDialog(firstTab);
}

void CQZ_MivoWorkspaceDialog::Shutdown(bool quit) {
    if (shutdownDone) return;
    shutdownDone = true;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    if (window != nullptr) {
        CQZ_Clipboard clipboard;
        clipboard.StopListening(window);
    }
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr) StoreDocumentMatSettings(*document, prefs);
    // The places below are in the points of the screen's scale now.
    prefs.windowsScale = MonitorScale(window != nullptr
                                          ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                          : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    if (libraryWindow != nullptr && libraryWindow->GetHwnd() != nullptr) {
        prefs.lstwnd_shape_sh = IsWindowVisible(libraryWindow->GetHwnd()) != 0;
        WINDOW_PLACEMENT_RECORD r;
        libraryWindow->SavePlacement(r);
        prefs.shapesWindow = {r.left, r.top, r.right, r.bottom};
    } else if (libraryPlacementPending) {
        // Closed before the library window was made: the place it was given.
        prefs.lstwnd_shape_sh = libraryShownPending;
        prefs.shapesWindow = libraryRectPending;
    }
    if (window != nullptr) {
        WINDOW_PLACEMENT_RECORD r;
        SavePlacement(r);
        prefs.mainWindow = {r.left, r.top, r.right, r.bottom};
        prefs.lastwnd_work_max = IsZoomed(window) != 0;
    }
    prefs.recover_crash = false;
    // The preferences write the recent-projects file from their copy.
    prefs.recentProjects.Assign(recentMenu.list);
    ClearFavoriteFonts(prefs);
    ClearTransientTextList(prefs);
    if (FONT_CACHE* fonts = g_currentFontCache) {
        for (const auto& font : fonts->favoriteFonts)
            if (font) ::AddFavoriteFont(prefs, font->name.c_str());
    }
    prefs.trace_m = traceMode;
    if (CUTTER_LIST* users = FindCutterListById(0)) {
        const CQZ_FilePath& presets = GetAppFolders().folders[APP_FOLDER_PRESETS];
        for (CQZ_MivoCutter* cutter : users->cutters)
            if (cutter != nullptr) cutter->SavePresets(presets, false);
    }
    if (document != nullptr) {
        document->currentPage = nullptr;
        document->pages.clear();
    }
    PurgeUndoFolders();
    DeleteProgramTempFolderUnlessShared();
    CQZ_FilePath colors;
    BuildFilePathInFolder(colors, u"ColorPicker.dat", GetAppFolders().folders[APP_FOLDER_PREFS]);
    SaveCustomColors(colors);
    SavePreferences(prefs);
    // The window goes with the object's detachment; the object lives on.
    if (window != nullptr) {
        HWND closing = window;
        Detach();
        DestroyWindow(closing);
    }
    if (quit) PostQuitMessage(0);
}
