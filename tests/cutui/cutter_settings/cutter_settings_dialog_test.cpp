// The Cutter Settings dialog on the headless display: which values Save
// takes, how it clamps and refuses, and how the units show the resolutions.
// Refusals come as message boxes, recorded and answered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cutter_settings/cutter_settings_dialog.h"
#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "ui/dialogs/message_box.h"

namespace cutter_settings_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

constexpr std::uint32_t kAll = CUTTER_SETTINGS_RESOLUTION | CUTTER_SETTINGS_BAUD |
                               CUTTER_SETTINGS_BLADE_OFFSET | CUTTER_SETTINGS_OVERCUT |
                               CUTTER_SETTINGS_ORIGIN_OFFSET | CUTTER_SETTINGS_TOOL_OFFSETS;

std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

class CutterSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cutter's preferences go to a private folder.
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        Settings().toolData.BuildToolData();
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return *cutter.GetSettings(); }

    // Runs the dialog with the script; answers its result. Message boxes
    // are recorded and closed.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script, std::uint32_t mask = kAll) {
        CQZ_MivoCutterSettingsDialog dialog(&document, &cutter, mask);
        bool shownOnce = false;
        headless::SetModalHandler([&](HWND shown) {
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            shownOnce = true;
            DialogDriver driver(shown);
            script(driver);
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.Run(kCutterSettingsTemplate, nullptr);
        EXPECT_TRUE(shownOnce) << "the dialog did not open";
        return result;
    }
    static void ChooseUnit(DialogDriver& driver, int unit) {
        driver.Select(IDC_CUTTER_UNITS, unit);
    }

    testing_support::TempDir temp;
    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    std::vector<std::u16string> boxes;
};

TEST_F(CutterSettingsDialogTest, XResolutionFrom10To3000IsAcceptedOtherwiseRefused) {
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"10", true}, {u"3000", true}, {u"9", false}, {u"3001", false}, {u"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        boxes.clear();
        Settings().unitsPerInchX = 1016;
        const INT_PTR result = Run([&](DialogDriver& driver) {
            ChooseUnit(driver, RESOLUTION_UNIT_DEVICE);
            driver.SetText(IDC_CUTTER_X_RESOLUTION, c.text);
            driver.Click(IDOK);
        });
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(Settings().unitsPerInchX, std::stoi(Utf16ToUtf8(c.text)));
        } else {
            EXPECT_EQ(result, IDCANCEL) << "the dialog stays open until cancelled";
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], u"The X Value is not valid or out of range.");
            EXPECT_EQ(Settings().unitsPerInchX, 1016);
        }
    }
}

TEST_F(CutterSettingsDialogTest, UnitsShowTheResolutionsAndRoundTrip) {
    Settings().unitsPerInch = Settings().unitsPerInchX = Settings().unitsPerInchY = 1016;
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"1.000") << "inch for an inch document";
        ChooseUnit(driver, RESOLUTION_UNIT_MM);
        EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"25.400");
        EXPECT_EQ(driver.Text(IDC_CUTTER_Y_RESOLUTION), u"25.400");
        ChooseUnit(driver, RESOLUTION_UNIT_DEVICE);
        EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"1016");
        ChooseUnit(driver, RESOLUTION_UNIT_INCH);
        EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"1.000");
        driver.Click(IDOK);
    });
    EXPECT_EQ(Settings().unitsPerInchX, 1016);
    EXPECT_EQ(Settings().unitsPerInchY, 1016);
}

TEST_F(CutterSettingsDialogTest, AnUnlistedBaudRateShowsAndSavesAs9600) {
    Settings().portSettings.baudRate = 2400;
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_BAUD), CB_GETCURSEL, 0, 0), 1);
        driver.Click(IDOK);
    });
    EXPECT_EQ(Settings().portSettings.baudRate, 9600u);
}

TEST_F(CutterSettingsDialogTest, BladeOffsetAndSurfaceHeightAreClamped) {
    const struct {
        const char16_t* blade;
        double bladeMm;
        const char16_t* height;
        std::int32_t storedHeight;
    } cases[] = {{u"1.0", 0.508, u"0", 1}, {u"-1", 0, u"", 1}, {u"0.25", 0.25, u"1000", 670}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.blade));
        const INT_PTR result = Run([&](DialogDriver& driver) {
            driver.SetText(IDC_CUTTER_BLADE_OFFSET, c.blade);
            driver.SetText(IDC_CUTTER_SURFACE_HEIGHT, c.height);
            driver.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), c.bladeMm, 1e-9);
        EXPECT_EQ(Settings().surfaceHeight, c.storedHeight);
    }
}

TEST_F(CutterSettingsDialogTest, ACommittedBladeOffsetIsClampedAndStoredAtOnce) {
    const INT_PTR result = Run([&](DialogDriver& driver) {
        driver.Type(IDC_CUTTER_BLADE_OFFSET, u"1.0");
        EXPECT_EQ(driver.Text(IDC_CUTTER_BLADE_OFFSET), u"0.508") << "shown again as stored";
        EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9);
        driver.Type(IDC_CUTTER_BLADE_OFFSET, u"abc");
        EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9)
            << "text that is no number is ignored";
        driver.Type(IDC_CUTTER_OVERCUT, u"-2");
        EXPECT_EQ(driver.Text(IDC_CUTTER_OVERCUT), u"0.000");
        driver.Type(IDC_CUTTER_OVERCUT, u"0.9");
        EXPECT_EQ(driver.Text(IDC_CUTTER_OVERCUT), u"0.762");
        EXPECT_NEAR(Settings().GetOvercutMm(*Settings().GetCutToolData(0)), 0.762, 1e-9);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9)
        << "Cancel keeps it";
}

TEST_F(CutterSettingsDialogTest, OriginOffsetOutsidePlusMinus40IsRefused) {
    INT_PTR result = Run([&](DialogDriver& driver) {
        driver.SetText(IDC_CUTTER_ORIGIN_X, u"40");
        driver.SetText(IDC_CUTTER_ORIGIN_Y, u"-40");
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    double x = 0, y = 0;
    Settings().GetOriginOffset(x, y, UNIT_MM);
    EXPECT_NEAR(x, 40, 0.03);
    EXPECT_NEAR(y, -40, 0.03);

    result = Run([&](DialogDriver& driver) {
        driver.SetText(IDC_CUTTER_ORIGIN_X, u"40.5");
        driver.Click(IDOK);
        EXPECT_EQ(driver.Text(IDC_CUTTER_ORIGIN_X).substr(0, 2), u"40")
            << "the stored value is back";
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], u"The Blade Origin X Offset must be between -40 and 40");
}

}  // namespace cutter_settings_dialog_test
