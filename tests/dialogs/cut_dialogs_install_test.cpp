// The cut windows the program installs reach the main window's set of cut
// dialogs: each command that runs one shows its window over the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutter/jobs/material_groups.h"
#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/settings/cut_settings_services.h"
#include "dialogs/install/cut_dialogs_install.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "workspace/window/cut_dialogs.h"

namespace {

class CutDialogsInstallTest : public DialogsTest {
protected:
    void TearDown() override {
        SetCutDialogs(nullptr);
        DialogsTest::TearDown();
    }
};

TEST_F(CutDialogsInstallTest, ManagerAndNotFoundShowTheirWindowsOnceInstalled) {
    // Without the installed set nothing shows.
    auto run = dialog_harness::RunDialog(
        [&] { EXPECT_FALSE(GetCutDialogs().RunCutterManager(*window_)); },
        [](dialog_harness::DialogDriver&) {});
    EXPECT_EQ(run.dialogs, 0);

    InstallCutDialogs();
    run = dialog_harness::RunDialog(
        [&] { EXPECT_TRUE(GetCutDialogs().RunCutterManager(*window_)); },
        [](dialog_harness::DialogDriver&) {});
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Manage My Cutters"});
    run = dialog_harness::RunDialog(
        [&] { EXPECT_TRUE(GetCutDialogs().RunCutterNotFound(1, 423, window_->GetHwnd())); },
        [](dialog_harness::DialogDriver&) {});
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Cutting Machine Not Found"});
}

// The Cut Settings' edit button reaches Edit Presets through the installed
// set; its answer says how the editor ended.
TEST_F(CutDialogsInstallTest, EditPresetsRunsOnTheGroupOnceInstalled) {
    CQZ_MivoCutter_Brantle cutter;
    cutter.GetSettings()->toolData.BuildToolData();
    CUT_MATERIAL_GROUP group;
    CUT_PRESET_EDIT_RESULT result;
    auto run = dialog_harness::RunDialog(
        [&] {
            EXPECT_FALSE(GetCutDialogs().RunEditMaterialPreset(*window_, nullptr, cutter, &group,
                                                               result));
        },
        [](dialog_harness::DialogDriver&) {});
    EXPECT_EQ(run.dialogs, 0);

    InstallCutDialogs();
    run = dialog_harness::RunDialog(
        [&] {
            EXPECT_TRUE(GetCutDialogs().RunEditMaterialPreset(*window_, nullptr, cutter, &group,
                                                              result));
        },
        [](dialog_harness::DialogDriver& dialog) { dialog.Click(platform::IDOK); });
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Edit Presets"});
    EXPECT_EQ(result.endCode, platform::IDOK);
    EXPECT_FALSE(result.presetsChanged);
}

}  // namespace
