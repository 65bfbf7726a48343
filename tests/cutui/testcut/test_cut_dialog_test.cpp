// The test cut dialog on the headless display with its own template: Test
// Cut applies the shown values and asks the device, Cancel afterwards puts
// back the values of the opening, Save keeps the values applied last.
#include <gtest/gtest.h>

#include <functional>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "cutui/testcut/cutter_test_cut_dialog.h"
#include "device/devices/mivo_device.h"
#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace test_cut_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

// Takes the place of a real device: a test cut is counted and recorded, and nothing is sent
// anywhere. The tests read the fields after the dialog has closed, so the object has to outlive
// Run.
class TestCutDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    bool RunTestCut(PROJECT_DOCUMENT* doc) override {
        ++testCuts;
        // Stored for an address comparison and not owned.
        lastDocument = doc;
        // The values the cut would use are in the settings by now.
        speedsSeen.push_back(GetCutter()->GetSettings()->GetCutToolData(0)->cutSpeed);
        return false;
    }
    int testCuts = 0;
    PROJECT_DOCUMENT* lastDocument = nullptr;
    std::vector<std::int32_t> speedsSeen;
};

class TestCutDialogTest : public ::testing::Test {
protected:
    // The presets folder is redirected before the presets are reset, so anything those calls read
    // or write there stays in the temporary directory.
    void SetUp() override {
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        CQZ_MivoCutterSettings& s = Settings();
        s.cutSettingsFeatures = FEATURE_MATERIAL_CONTROLS | FEATURE_SPEED | FEATURE_PRESSURE;
        s.materialFeatures = 0;
        s.ResetBladePresets();
        s.ResetMaterialPresets();
        s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
        s.toolData.BuildToolData();
        // Speed 5 and pressure 10 are the opening values the tests compare with. They are written
        // after the resets and BuildToolData, so that none of those calls can replace them.
        Tool().cutSpeed = 5;
        Tool().pressure = 10;
        cutter.kind = 32;
    }
    // The modal handler and the folder table outlive a single test. The handler set by Run also
    // refers to locals of Run that are gone once it returns, so it has to be removed before
    // another dialog is shown.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return *cutter.GetSettings(); }
    CQZ_MivoCutterSettingsToolData& Tool() { return *Settings().GetCutToolData(0); }

    // The dialog is modal, so the script runs from inside dialog.Run, through the handler that
    // receives the shown window. The result is the one the dialog closed with; device may be null.
    INT_PTR Run(CQZ_MivoDevice* device, const std::function<void(DialogDriver&)>& script) {
        CQZ_MivoCutterTestCutDialog dialog(&document, &cutter, device);
        headless::SetModalHandler([&](HWND shown) {
            DialogDriver driver(shown);
            script(driver);
            // A script that leaves the dialog open gets a Cancel, so that the modal loop can end.
            // IsWindow comes first because the script may already have destroyed the window.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        return dialog.Run(nullptr);
    }
    // Moves a slider as a drag of its thumb ends.
    static void MoveSlider(DialogDriver& driver, std::uint32_t id, int position) {
        HWND slider = driver.Item(id);
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll message that a
        // user's drag would cause is sent by hand, with the slider's handle in LPARAM.
        SendMessageW(slider, TBM_SETPOS, true, position);
        SendMessageW(driver.window, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(slider));
    }

    testing_support::TempDir temp;
    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
};

TEST_F(TestCutDialogTest, CancelAfterTestCutsRestoresTheValuesOfTheOpening) {
    TestCutDevice device(&cutter);
    const INT_PTR result = Run(&device, [&](DialogDriver& driver) {
        EXPECT_FALSE(IsWindowVisible(driver.Item(IDC_TEST_CUT_DEFAULTS)));
        MoveSlider(driver, MATERIAL_ITEM_SPEED, 20);
        driver.Click(IDC_TEST_CUT_RUN);
        MoveSlider(driver, MATERIAL_ITEM_SPEED, 25);
        driver.Click(IDC_TEST_CUT_RUN);
        // A fatal assertion in a lambda leaves just the lambda; the expectations after Run are
        // still evaluated.
        ASSERT_TRUE(IsWindow(driver.window)) << "Test Cut leaves the dialog open";
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Fatal, because the lines below index the first two recorded speeds.
    ASSERT_EQ(device.testCuts, 2);
    EXPECT_EQ(device.lastDocument, &document);
    // Position 20 need not mean speed 20, so the test asks for a change from 5 instead of a fixed
    // value.
    EXPECT_NE(device.speedsSeen[0], 5) << "Test Cut applies the shown values first";
    EXPECT_NE(device.speedsSeen[1], device.speedsSeen[0]);
    EXPECT_EQ(Tool().cutSpeed, 5);
    EXPECT_EQ(Tool().pressure, 10);
}

TEST_F(TestCutDialogTest, SaveKeepsTheValuesAppliedLast) {
    TestCutDevice device(&cutter);
    std::int32_t shownSpeed = 0;
    const INT_PTR result = Run(&device, [&](DialogDriver& driver) {
        MoveSlider(driver, MATERIAL_ITEM_SPEED, 20);
        driver.Click(IDC_TEST_CUT_RUN);
        shownSpeed = device.speedsSeen.back();
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_NE(shownSpeed, 5);
    EXPECT_EQ(Tool().cutSpeed, shownSpeed);
}

TEST_F(TestCutDialogTest, WithoutADeviceTestCutOnlyApplies) {
    std::int32_t applied = 0;
    Run(nullptr, [&](DialogDriver& driver) {
        MoveSlider(driver, MATERIAL_ITEM_SPEED, 20);
        driver.Click(IDC_TEST_CUT_RUN);
        // Read while the dialog is still open, since the Cancel that follows puts 5 back.
        applied = Tool().cutSpeed;
        driver.Click(IDCANCEL);
    });
    EXPECT_NE(applied, 5);
    EXPECT_EQ(Tool().cutSpeed, 5);
}

}  // namespace test_cut_dialog_test
