// The main window's cut windows, each run modally over the main window.
#include "dialogs/install/cut_dialogs_install.h"

#include <memory>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cutter_settings/cutter_settings_dialog.h"
#include "cutui/jobs/cut_job_dialog.h"
#include "cutui/origin/hpgl_replace_tool_dialog.h"
#include "cutui/origin/hpgl_set_origin_dialog.h"
#include "cutui/settings/cut_settings_services.h"
#include "cutui/testcut/cutter_test_cut_dialog.h"
#include "dialogs/presets/edit_material_preset_dialog.h"
#include "platform/winsys/input.h"
#include "workspace/window/cut_dialogs.h"
#include "workspace/window/cut_settings_windows.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The advice a jog window gives when the device does not answer: the cable
// advice of a cutter without a model of its own.
constexpr std::int32_t kJogNotFoundModel = 97;
constexpr std::uint32_t kCableAdviceTemplate = 423;

// Built afresh for each window, so it holds the document that is current when the command runs.
// The callback captures nothing and therefore stays valid after this function returns.
HPGL_CONTROLLER_CONTEXT ControllerContext(CQZ_MivoWorkspaceUI& workspace) {
    HPGL_CONTROLLER_CONTEXT context;
    context.document = workspace.GetCurrentDocument();
    // The set of dialogs is looked up when the device fails to answer, not when the context is
    // built, and the advice opens over the window that passes itself as owner.
    context.showCutterNotFound = [](platform::HWND owner) {
        GetCutDialogs().RunCutterNotFound(kJogNotFoundModel, kCableAdviceTemplate, owner);
    };
    return context;
}

// The methods here that run a dialog themselves return true to say that a window was shown, not
// that the user accepted it. The user's answer travels separately, in endCode, answer or result.
// The methods that hand over to a Run...Window function pass on that function's own return value.
// The class has no fields, so everything a window needs comes in as arguments.
class CQZ_ProgramCutDialogs : public CQZ_CutDialogs {
public:
    bool RunCutSettings(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoCutUI& ui,
                        PROJECT_DOCUMENT* document, CQZ_MivoCutJobList& jobs,
                        CQZ_MivoDevice& device) override {
        return RunCutSettingsWindow(workspace, ui, document, jobs, device);
    }
    bool RunCutterSettings(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoCutUI* ui,
                           CQZ_MivoCutter& cutter, std::uint32_t templateId,
                           std::int32_t& endCode) override {
        CQZ_MivoCutterSettings* settings = cutter.GetSettings();
        // A cutter without settings gets a feature mask of 0 instead of a null pointer being read.
        CQZ_MivoCutterSettingsDialog dialog(workspace.GetCurrentDocument(), &cutter,
                                            settings != nullptr ? settings->settingsDialogFeatures
                                                                : 0);
        dialog.SetCutUI(ui);
        // Run blocks until the window closes, so the dialog can live on the stack and its end code
        // is final here. The cut UI has to be set before this call, since afterwards the dialog is
        // on its way out.
        endCode = static_cast<std::int32_t>(dialog.Run(templateId, workspace.window));
        return true;
    }
    bool RunTestCut(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoCutter& cutter,
                    CQZ_MivoDevice& device, std::int32_t& endCode) override {
        CQZ_MivoCutterTestCutDialog dialog(workspace.GetCurrentDocument(), &cutter, &device);
        endCode = static_cast<std::int32_t>(dialog.Run(workspace.window));
        return true;
    }
    bool RunSetOrigin(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoDevice& device) override {
        // The end code is dropped: the caller learns only that the window ran.
        CQZ_MivoHpglSetOriginDialog dialog(ControllerContext(workspace), &device);
        dialog.Run(workspace.window);
        return true;
    }
    bool RunReplaceTool(CQZ_MivoWorkspaceUI& workspace, CQZ_MivoDevice& device) override {
        // Asked before the dialog is built. False means that no window was shown for this device,
        // which is the one case in which this method does not return true.
        if (!CQZ_MivoHpglReplaceToolDialog::IsOffered(&device)) return false;
        CQZ_MivoHpglReplaceToolDialog dialog(ControllerContext(workspace), &device);
        dialog.Run(workspace.window);
        return true;
    }
    bool RunJobDialog(PROJECT_DOCUMENT* document, CQZ_MivoDevice& device,
                      CQZ_MivoCutJobList& jobs, std::int32_t index,
                      CQZ_MivoCutterSettings& settings, std::int32_t& answer) override {
        // Made for this job alone and run without an owner window.
        CQZ_MivoCutColorJobDialog4 dialog(document, &device, &jobs, index, &settings);
        answer = static_cast<std::int32_t>(dialog.RunModal(nullptr));
        return true;
    }
    bool RunEditMaterialPreset(CQZ_MivoWorkspaceUI& workspace, PROJECT_DOCUMENT* document,
                               CQZ_MivoCutter& cutter, CUT_MATERIAL_GROUP* group,
                               CUT_PRESET_EDIT_RESULT& result) override {
        CQZ_MivoEditMaterialPresetDialog dialog(&workspace, document, &cutter, {nullptr, group});
        // Over the Cut Settings window that asks, so that it cannot close
        // (and free the group) while the presets are edited.
        platform::HWND owner = platform::GetActiveWindow();
        // GetActiveWindow gives null when the calling thread has no active window, for instance
        // while another program is in front; the main window then serves as owner.
        if (owner == nullptr) owner = workspace.window;
        result.endCode = static_cast<std::int32_t>(dialog.Run(owner));
        // Filled in whatever the end code is, so a caller must look at this flag, not at endCode,
        // to learn whether the presets were modified.
        result.presetsChanged = dialog.WasModified();
        return true;
    }
    bool RunCutterManager(CQZ_MivoWorkspaceUI& workspace) override {
        return RunCutterManagerWindow(workspace);
    }
    bool RunCutterNotFound(std::int32_t modelId, std::uint32_t templateId,
                           platform::HWND owner) override {
        return RunCutterNotFoundWindow(modelId, templateId, owner);
    }
};

}  // namespace

// The installed set takes ownership of the object. Callers reach it through GetCutDialogs, as the
// jog callback above does, so this has to run before the first cut command.
void InstallCutDialogs() {
    SetCutDialogs(std::make_unique<CQZ_ProgramCutDialogs>());
}
