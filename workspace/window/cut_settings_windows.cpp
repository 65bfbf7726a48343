/*
 * Runs the cut settings, cutter manager and cutter-not-found windows modally and links them back
 * to the workspace. Cut settings reaches the workspace through a services object installed for the
 * length of one run, while the cutter manager gets callbacks that capture the workspace. The run
 * functions return true once the window has closed, whatever the user chose in it.
 */
#include "workspace/window/cut_settings_windows.h"

#include <memory>

#include "cutui/settings/cut_settings_dialog.h"
#include "cutui/settings/cut_settings_services.h"
#include "cutui/settings/cutter_manager_dialog.h"
#include "cutui/settings/cutter_not_found_dialog.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/prefs/preferences.h"
#include "workspace/window/cut_dialogs.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

// What the Cut Settings dialog asks of the main window while it runs.
class CQZ_WorkspaceCutSettingsServices : public CQZ_MivoCutSettingsServices {
public:
    explicit CQZ_WorkspaceCutSettingsServices(CQZ_MivoWorkspaceUI& forWorkspace)
        : workspace(forWorkspace) {}
    void ShowCutterNotFound(std::int32_t modelKind, platform::HWND owner) override {
        workspace.ShowCutterNotFound(modelKind, owner);
    }
    CUT_PRESET_EDIT_RESULT EditMaterialPreset(PROJECT_DOCUMENT* document, CQZ_MivoCutter& cutter,
                                              CUT_MATERIAL_GROUP* group) override {
        CUT_PRESET_EDIT_RESULT result;
        // The call fills result by reference and its return value lands in ran, so ran stays false
        // when the installed dialogs show nothing.
        result.ran = GetCutDialogs().RunEditMaterialPreset(workspace, document, cutter, group,
                                                           result);
        return result;
    }
    bool EditTiles(CQZ_MivoTilingData& tiling) override {
        CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
        // Without a dialog factory the answer is false, and tiling is left untouched.
        return factory != nullptr && factory->RunTilingDialog(workspace, tiling);
    }

private:
    CQZ_MivoWorkspaceUI& workspace;
};

// Installed for one run of the dialog.
class ServicesScope {
public:
    explicit ServicesScope(CQZ_MivoCutSettingsServices* services) {
        SetCutSettingsServices(services);
    }
    // Resets to null instead of restoring an earlier pointer, so two scopes must not overlap.
    ~ServicesScope() { SetCutSettingsServices(nullptr); }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;
};

}  // namespace

bool RunCutSettingsWindow(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoCutUI& cutUI,
                          PROJECT_DOCUMENT* document, CQZ_MivoCutJobList& jobs,
                          CQZ_MivoDevice& device) {
    CQZ_WorkspaceCutSettingsServices services(workspace);
    const ServicesScope scope(&services);
    // Declared last so that it is destroyed first: the dialog goes while the services are still
    // installed, then the scope clears the pointer, then the services object dies.
    CQZ_MivoCutSettings2Dialog dialog(document, &jobs, &device);
    dialog.SetCutUI(&cutUI);
    dialog.RunModal(workspace.window);
    if (workspace.panels) workspace.panels->RefreshPresetSelection();
    return true;
}

std::unique_ptr<CQZ_MivoCutterManagerDialog> CQZ_MivoWorkspaceUI::CreateCutterManagerDialog() {
    CUTTER_MANAGER_HOOKS hooks;
    // Both hooks capture this, so the workspace must outlive the dialog that holds them.
    hooks.listChanged = [this] {
        SavePreferences(CQZ_Preferences::Global());
        RebuildCutterMenu();
        RefreshCurrentCutter();
    };
    hooks.materialSize = [this](std::int32_t width, std::int32_t height) {
        // Dividing by 1000.0 keeps the fraction: a width of 8500 becomes 8.5, where integer
        // division would give 8.
        ApplyMaterialSize(width / 1000.0, height / 1000.0, true);
    };
    return std::make_unique<CQZ_MivoCutterManagerDialog>(hooks);
}

bool RunCutterManagerWindow(CQZ_MivoWorkspaceUI& workspace) {
    std::unique_ptr<CQZ_MivoCutterManagerDialog> dialog = workspace.CreateCutterManagerDialog();
    if (dialog != nullptr) dialog->RunModal(workspace.window);
    return true;
}

bool RunCutterNotFoundWindow(std::int32_t modelKind, std::uint32_t templateId,
                             platform::HWND owner) {
    CQZ_MivoCutterNotFoundDialog dialog(modelKind);
    // The model kind goes to the constructor, but the template is the caller's choice and is not
    // checked against it here.
    dialog.RunModal(templateId, owner);
    return true;
}
