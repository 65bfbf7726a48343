/*
 * Gives a test a General pane it can drive like a user and inspect afterwards. SetUp swaps the
 * process-wide port map store, serial device lister and presets folder for private ones and then
 * builds the device over the cutter; TearDown undoes this once the windows are gone. A test
 * adjusts Settings or the document first, then calls Open, because the pane is built and filled
 * there. From then on Selection, Count, ItemText and ChooseKind reach the controls by window
 * message, and what the pane reports back collects in the host.
 */
#pragma once
// The General pane inside a small parent window of the tests' own, on the
// build's own cutter (two models, the second with a narrower speed range)
// and its device, with a host that records what the pane reports, and the
// presets folder in a private temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/general/cut_settings_host.h"
#include "cutui/general/general_control_ids.h"
#include "cutui/general/general_features.h"
#include "cutui/general/general_pane.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "cutui/preview/cut_preview_data.h"
#include "device/devices/brantle_device.h"
#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_devices.h"
#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/ui/dialogs/ui_dialog_test_support.h"
#include "ui/dialogs/dialog.h"

namespace general_test {

// Has to equal the id written by hand in ParentTemplate, because Open asks for the template by
// this number.
constexpr std::uint32_t kParentTemplate = 9102;
constexpr std::int32_t kNarrowSpeedMax = 60;

inline const char* ParentTemplate() {
    return R"(<dialog id='9102' caption='Cut Settings' width='300' height='520'
        style='WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_VISIBLE'>
      <label text='' x='0' y='0' width='1' height='1'/>
    </dialog>)";
}

// The build's cutter with a second model whose speed reaches only 60.
class TwoModelCutter : public CQZ_MivoCutter_Brantle {
public:
    // The order matters: the second name has index 1, the number that GetSpeedRange tests.
    void FillModelList(std::vector<CQZ_String>& list) override {
        list.clear();
        list.emplace_back(u"Brantle");
        list.emplace_back(u"Brantle Mini");
    }
    // The base class fills both limits first and only the upper one is then replaced, so model 1
    // keeps the usual minimum with a maximum of 60 and model 0 keeps the full range.
    void GetSpeedRange(std::int32_t& min, std::int32_t& max) override {
        CQZ_MivoCutter_Brantle::GetSpeedRange(min, max);
        if (currentModel == 1) max = kNarrowSpeedMax;
    }
};

// The Cut Settings dialog as the pane sees it.
class RecordingHost : public CQZ_MivoCutSettingsHost {
public:
    // Each report is appended rather than overwriting the last, so a test can check how often and
    // in what order the pane called as well as the values.
    void OnCutSettingsChanged(std::int32_t what) override { settingsChanged.push_back(what); }
    void OnCutterModelChanged() override { ++modelChanged; }
    void OnMirrorChanged(bool redraw) override { mirrorChanged.push_back(redraw); }
    void OnCutSelectionOnlyChanged(bool only) override { selectionOnly.push_back(only); }
    void EndWithResult(std::int32_t result) override { ended.push_back(result); }
    // This and the next method hand out addresses inside the host, so the host has to outlive the
    // pane.
    CQZ_MivoControlCutPreviewData* GetPreviewData() override { return &preview; }
    std::int32_t* GetCutOriginFlag() override { return &originFlag; }

    std::vector<std::int32_t> settingsChanged;
    int modelChanged = 0;
    std::vector<bool> mirrorChanged;
    std::vector<bool> selectionOnly;
    std::vector<std::int32_t> ended;
    CQZ_MivoControlCutPreviewData preview;
    // Starts at -1, so a 0 or 1 found later shows that the flag was written.
    std::int32_t originFlag = -1;
};

class ParentDialog : public CQZ_Dialog {};

// No serial devices beyond those a test registers by hand.
class NoTtyDevices : public platform::TtyDeviceLister {
public:
    std::vector<platform::TTY_DEVICE_INFO> ListTtyDevices() override { return {}; }
};

class GeneralPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = std::make_unique<ui_test::LanguageResources>(ParentTemplate());
        // Both replacements go in before the device is made and are global, so they would leak
        // into later tests if TearDown did not clear them.
        platform::SetPortMapStore(platform::MakeMemoryPortMapStore());
        platform::SetTtyDeviceLister(std::make_unique<NoTtyDevices>());
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            platform::Utf8ToUtf16(temp.path().string()).c_str());
        CQZ_MivoCutterSettings& s = Settings();
        s.ResetBladePresets();
        s.ResetMaterialPresets();
        s.toolData.BuildToolData();
        device = std::make_unique<CQZ_MivoDeviceBrantle>(&cutter);
    }
    void TearDown() override {
        pane.reset();
        parent.reset();
        device.reset();
        platform::SetTtyDeviceLister(nullptr);
        platform::SetPortMapStore(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return cutter.settings; }
    // Makes the pane a child of the parent window and shows the settings, as
    // the Cut Settings dialog does.
    CQZ_MivoCutSettings2Pane_General4& Open() {
        parent = std::make_unique<ParentDialog>();
        EXPECT_TRUE(parent->CreateModeless(platform::MAKEINTRESOURCEW(kParentTemplate), nullptr, 1));
        pane = std::make_unique<CQZ_MivoCutSettings2Pane_General4>(&host, &document, device.get());
        EXPECT_TRUE(pane->CreateDialogFromTemplateId(res::IDD_CUT_GENERAL_PANE, parent->window, 2915));
        pane->UpdateControls();
        platform::headless::PumpMessages();
        return *pane;
    }
    dialog_harness::DialogDriver Driver() { return dialog_harness::DialogDriver(pane->window); }
    int Selection(std::uint32_t id) {
        return static_cast<int>(platform::SendMessageW(Driver().Item(id), platform::CB_GETCURSEL, 0, 0));
    }
    int Count(std::uint32_t id) {
        return static_cast<int>(platform::SendMessageW(Driver().Item(id), platform::CB_GETCOUNT, 0, 0));
    }
    std::u16string ItemText(std::uint32_t id, int index) {
        // CB_GETLBTEXT takes no buffer length, so an item may have at most 255 characters. The
        // zero fill gives an empty string when nothing is copied.
        char16_t text[256] = {};
        platform::SendMessageW(Driver().Item(id), platform::CB_GETLBTEXT,
                               static_cast<platform::WPARAM>(index),
                               reinterpret_cast<platform::LPARAM>(text));
        return text;
    }
    // Chooses a connection kind as the user does.
    void ChooseKind(std::int32_t kind) {
        // The kind is turned into its list position first, since the combo box selects by
        // position.
        Driver().Select(GENERAL_ITEM_CONNECTION, pane->IndexOfConnectionKind(kind));
    }

    testing_support::TempDir temp;
    std::unique_ptr<ui_test::LanguageResources> resources;
    TwoModelCutter cutter;
    PROJECT_DOCUMENT document;
    RecordingHost host;
    std::unique_ptr<CQZ_MivoDeviceBrantle> device;
    std::unique_ptr<ParentDialog> parent;
    std::unique_ptr<CQZ_MivoCutSettings2Pane_General4> pane;
};

}  // namespace general_test
