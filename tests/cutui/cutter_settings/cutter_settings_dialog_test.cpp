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
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "ui/dialogs/message_box.h"

namespace cutter_settings_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

// Each test sets up the cutter's settings, opens a real dialog through Run with a script that
// works its controls, then compares the same settings object with what Cancel or Save should have
// left there. Run installs a handler that headless calls for each modal window, so refusals raised
// in the middle of a script are recorded in boxes and closed before the script goes on. Settings
// live in the fixture's cutter and carry over from one Run to the next within a test. The mask
// given to the dialog decides which groups it offers, and kAll is the default for Run.
constexpr std::uint32_t kAll = CUTTER_SETTINGS_RESOLUTION | CUTTER_SETTINGS_BAUD |
                               CUTTER_SETTINGS_BLADE_OFFSET | CUTTER_SETTINGS_OVERCUT |
                               CUTTER_SETTINGS_ORIGIN_OFFSET | CUTTER_SETTINGS_TOOL_OFFSETS;

std::u16string WindowText(HWND window) {
    // The buffer starts zeroed, so a null window gives an empty string, and longer texts are cut
    // to fit.
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

class CutterSettingsDialogTest : public ::testing::Test {
protected:
    // The folder must be set and the tool data built before a test body runs, as the tests
    // dereference GetCutToolData(0) without a check.
    void SetUp() override {
        // The cutter's preferences go to a private folder.
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        Settings().toolData.BuildToolData();
    }
    // The handler installed by Run captures that call's locals by reference, so it must not
    // outlive the test. The folder path is process-wide state and has to be dropped before temp is
    // destroyed with the fixture.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return *cutter.GetSettings(); }

    // Runs the dialog with the script; answers its result. Message boxes
    // are recorded and closed.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script, std::uint32_t mask = kAll) {
        // Each call builds a new dialog over the same document and cutter, so a second Run in a
        // test starts from what the first one stored.
        CQZ_MivoCutterSettingsDialog dialog(&document, &cutter, mask);
        bool shownOnce = false;
        // The handler is entered again, nested inside the script, when a click or a committed edit
        // raises a message box. The box test therefore comes first; otherwise the script would
        // start over on the box.
        headless::SetModalHandler([&](HWND shown) {
            if (CurrentMessageBoxRequest() != nullptr) {
                // This control carries the box's message, which the tests compare word for word.
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                // Pressing OK ends the box, which lets the driver call that raised it return to
                // the script.
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            shownOnce = true;
            DialogDriver driver(shown);
            script(driver);
            // A script may leave the dialog open, for instance after a refused Save. Cancelling
            // here keeps Run from waiting forever, and is why such runs answer IDCANCEL. The
            // window is tested first because a successful Save has already closed it.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.Run(kCutterSettingsTemplate, nullptr);
        EXPECT_TRUE(shownOnce) << "the dialog did not open";
        return result;
    }
    static void ChooseUnit(DialogDriver& driver, int unit) {
        driver.Select(IDC_CUTTER_UNITS, unit);
    }

    // Declared before the cutter and the document, so it is destroyed after them.
    testing_support::TempDir temp;
    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    // Texts pile up over all Run calls of a test; a test that counts them per case has to clear
    // the list itself.
    std::vector<std::u16string> boxes;
};

TEST_F(CutterSettingsDialogTest, XResolutionFrom10To3000IsAcceptedOtherwiseRefused) {
    // Both limits are inclusive: 10 and 3000 pass, while their neighbours 9 and 3001 and a text
    // that is no number are refused.
    const struct {
        const char16_t* text;
        bool accepted;
    } cases[] = {{u"10", true}, {u"3000", true}, {u"9", false}, {u"3001", false}, {u"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        boxes.clear();
        // Put back for each case. Without it the refused "9" would start from the 3000 stored just
        // before, and the check for an unchanged 1016 would fail.
        Settings().unitsPerInchX = 1016;
        const INT_PTR result = Run([&](DialogDriver& driver) {
            // The unit is chosen before the text is set, because a change of unit rewrites the
            // resolution boxes. In device units the box holds the plain stored number.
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
            // The assertion stops the test here if no box came, so boxes[0] is not read from an
            // empty list.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], u"The X Value is not valid or out of range.");
            EXPECT_EQ(Settings().unitsPerInchX, 1016);
        }
    }
}

TEST_F(CutterSettingsDialogTest, UnitsShowTheResolutionsAndRoundTrip) {
    // The inch figure is the axis value over unitsPerInch, so all three are set alike: 1016 / 1016
    // shows as 1.000, and in millimetres as 25.400.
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
        // Saved while the list stands on inches, so the rounded text 1.000 has to come back as
        // exactly 1016.
        driver.Click(IDOK);
    });
    EXPECT_EQ(Settings().unitsPerInchX, 1016);
    EXPECT_EQ(Settings().unitsPerInchY, 1016);
}

TEST_F(CutterSettingsDialogTest, AnUnlistedBaudRateShowsAndSavesAs9600) {
    // 2400 has no entry in the list. The dialog falls back to entry 1, so a Save without any edit
    // changes the port from 2400 to 9600.
    Settings().portSettings.baudRate = 2400;
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_BAUD), CB_GETCURSEL, 0, 0), 1);
        driver.Click(IDOK);
    });
    EXPECT_EQ(Settings().portSettings.baudRate, 9600u);
}

TEST_F(CutterSettingsDialogTest, BladeOffsetAndSurfaceHeightAreClamped) {
    // Out-of-range input is corrected here, not refused. The blade offset is held within 0 to
    // 0.508 mm, so 1.0 becomes 0.508 and -1 becomes 0. The surface height is held within 1 to 670,
    // and an empty box counts as the lowest value, 1.
    const struct {
        const char16_t* blade;
        double bladeMm;
        const char16_t* height;
        std::int32_t storedHeight;
    } cases[] = {{u"1.0", 0.508, u"0", 1}, {u"-1", 0, u"", 1}, {u"0.25", 0.25, u"1000", 670}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.blade));
        // Both boxes are set in each case, since the dialog opens with the values saved by the
        // case before.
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
        // Type commits the edit, whereas SetText in the other tests just fills the box until Save
        // reads it. The commit clamps, stores and rewrites the box with its unit.
        driver.Type(IDC_CUTTER_BLADE_OFFSET, u"1.0");
        EXPECT_EQ(driver.Text(IDC_CUTTER_BLADE_OFFSET), u"0.508 mm") << "shown again as stored";
        EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9);
        driver.Type(IDC_CUTTER_BLADE_OFFSET, u"abc");
        EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9)
            << "text that is no number is ignored";
        // Overcut has its own limits, 0 to 0.762 mm: -2 comes back as 0.000 and 0.9 as 0.762.
        driver.Type(IDC_CUTTER_OVERCUT, u"-2");
        EXPECT_EQ(driver.Text(IDC_CUTTER_OVERCUT), u"0.000 mm");
        driver.Type(IDC_CUTTER_OVERCUT, u"0.9");
        EXPECT_EQ(driver.Text(IDC_CUTTER_OVERCUT), u"0.762 mm");
        EXPECT_NEAR(Settings().GetOvercutMm(*Settings().GetCutToolData(0)), 0.762, 1e-9);
    });
    // The script never closes the dialog, so this is the Cancel sent by Run; it does not undo
    // committed edits.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NEAR(Settings().GetBladeOffsetMm(*Settings().GetCutToolData(0)), 0.508, 1e-9)
        << "Cancel keeps it";
}

TEST_F(CutterSettingsDialogTest, OriginOffsetOutsidePlusMinus40IsRefused) {
    // The limits themselves are accepted on both axes.
    INT_PTR result = Run([&](DialogDriver& driver) {
        driver.SetText(IDC_CUTTER_ORIGIN_X, u"40");
        driver.SetText(IDC_CUTTER_ORIGIN_Y, u"-40");
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    double x = 0, y = 0;
    Settings().GetOriginOffset(x, y, UNIT_MM);
    // The tolerance is much wider than the 1e-9 used for blade lengths: the offset read back need
    // not be exactly 40.
    EXPECT_NEAR(x, 40, 0.03);
    EXPECT_NEAR(y, -40, 0.03);

    result = Run([&](DialogDriver& driver) {
        driver.SetText(IDC_CUTTER_ORIGIN_X, u"40.5");
        driver.Click(IDOK);
        // Just the leading digits are compared, since the decimals of the stored value may differ
        // slightly from 40.
        EXPECT_EQ(driver.Text(IDC_CUTTER_ORIGIN_X).substr(0, 2), u"40")
            << "the stored value is back";
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The list was not cleared after the first run, so a count of one also proves that 40 and -40
    // raised no box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], u"The Blade Origin X Offset must be between -40 and 40");
}

// The machine page's groups, all offered.
constexpr std::uint32_t kMachine =
    CUTTER_SETTINGS_LANGUAGE | CUTTER_SETTINGS_STEP_SIZE | CUTTER_SETTINGS_CURVES |
    CUTTER_SETTINGS_COMM_SPEED | CUTTER_SETTINGS_SCORING | CUTTER_SETTINGS_PREVIEW_SPEED |
    CUTTER_SETTINGS_SIMPLE_VALUES | CUTTER_SETTINGS_JOG | CUTTER_SETTINGS_MOVE_SPEED;

// The chosen entry's text of a drop-down list.
std::u16string ListText(DialogDriver& driver, std::uint32_t id) {
    // Without a selection CB_GETCURSEL answers a negative value, and the text then stays empty.
    const LRESULT index = SendMessageW(driver.Item(id), CB_GETCURSEL, 0, 0);
    // CB_GETLBTEXT is given no buffer size, so this array has to be longer than the longest entry
    // read through it.
    char16_t text[64] = {};
    if (index >= 0)
        SendMessageW(driver.Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
    return text;
}

LRESULT SliderPosition(DialogDriver& driver, std::uint32_t id) {
    return SendMessageW(driver.Item(id), TBM_GETPOS, 0, 0);
}

// Moves a slider as a drag of its thumb ends.
void MoveSlider(DialogDriver& driver, std::uint32_t id, int position) {
    // TBM_SETPOS moves the thumb without telling the parent. The WM_HSCROLL after it does what a
    // real drag would, with the slider's handle in lParam to say which one moved.
    SendMessageW(driver.Item(id), TBM_SETPOS, true, position);
    SendMessageW(driver.window, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(driver.Item(id)));
}

TEST_F(CutterSettingsDialogTest, EachLabelShowsWithItsFieldAndBladeLengthsNameTheirUnit) {
    struct LABELLED {
        std::uint32_t label, field;
    };
    const LABELLED items[] = {
        {IDC_CUTTER_UNITS_LABEL, IDC_CUTTER_UNITS},
        {IDC_CUTTER_X_RESOLUTION_LABEL, IDC_CUTTER_X_RESOLUTION},
        {IDC_CUTTER_Y_RESOLUTION_LABEL, IDC_CUTTER_Y_RESOLUTION},
        {IDC_CUTTER_BLADE_OFFSET_LABEL, IDC_CUTTER_BLADE_OFFSET},
        {IDC_CUTTER_OVERCUT_LABEL, IDC_CUTTER_OVERCUT},
        {IDC_CUTTER_ORIGIN_LABEL, IDC_CUTTER_ORIGIN_X},
        {IDC_CUTTER_TOOL_OFFSET_X_LABEL, IDC_CUTTER_TOOL_OFFSET_X},
        {IDC_CUTTER_SURFACE_HEIGHT_LABEL, IDC_CUTTER_SURFACE_HEIGHT},
    };
    const struct {
        const char* name;
        std::uint32_t mask;
    } cases[] = {
        {"every group", kAll},
        {"resolution and blade only",
         CUTTER_SETTINGS_RESOLUTION | CUTTER_SETTINGS_BLADE_OFFSET | CUTTER_SETTINGS_OVERCUT},
        {"origin and tool offsets only",
         CUTTER_SETTINGS_ORIGIN_OFFSET | CUTTER_SETTINGS_TOOL_OFFSETS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&](DialogDriver& driver) {
            for (const LABELLED& item : items) {
                SCOPED_TRACE(item.label);
                // A failed assertion leaves just this lambda; Run then cancels the dialog and the
                // next mask is still tried.
                ASSERT_NE(driver.Item(item.label), nullptr);
                // Comparing the two states, not expecting a fixed one, makes the check hold for
                // masks that show the pair and for those that hide it.
                EXPECT_EQ(driver.Visible(item.label), driver.Visible(item.field));
            }
            // The texts have the form "0.250 mm": dropping the five characters of the number
            // leaves the unit.
            if (c.mask & CUTTER_SETTINGS_BLADE_OFFSET) {
                // Millimetres whatever the Units list shows (inch here).
                EXPECT_EQ(driver.Text(IDC_CUTTER_BLADE_OFFSET).substr(5), u" mm");
                EXPECT_EQ(driver.Text(IDC_CUTTER_OVERCUT).substr(5), u" mm");
            }
        }, c.mask);
    }
}

TEST_F(CutterSettingsDialogTest, ThePageButtonSwitchesBetweenTheSettingsAndTheMachine) {
    // At least one control from each group in kMachine, with two for the jog steps.
    const std::uint32_t machineItems[] = {IDC_CUTTER_CURVES, IDC_CUTTER_COMM_SPEED,
                                          IDC_CUTTER_JOG_NORMAL, IDC_CUTTER_JOG_FAST,
                                          IDC_CUTTER_SCORING, IDC_CUTTER_PREVIEW_SPEED,
                                          IDC_CUTTER_MOVE_SPEED, IDC_CUTTER_SIMPLE_VALUES,
                                          IDC_CUTTER_LANGUAGE, IDC_CUTTER_STEP_SIZE};
    // The settings page comes first. The button swaps the two sets of controls, while Save stays
    // visible on both pages.
    Run([&](DialogDriver& driver) {
        ASSERT_TRUE(driver.Visible(IDC_CUTTER_PAGE));
        EXPECT_TRUE(driver.Visible(IDC_CUTTER_X_RESOLUTION));
        for (std::uint32_t id : machineItems) EXPECT_FALSE(driver.Visible(id)) << id;
        driver.Click(IDC_CUTTER_PAGE);
        for (std::uint32_t id : machineItems) EXPECT_TRUE(driver.Visible(id)) << id;
        EXPECT_FALSE(driver.Visible(IDC_CUTTER_X_RESOLUTION));
        EXPECT_FALSE(driver.Visible(IDC_CUTTER_BAUD));
        EXPECT_TRUE(driver.Visible(IDOK));
        // Set Defaults on the machine page leaves the settings page hidden.
        driver.Click(IDC_CUTTER_DEFAULTS);
        EXPECT_FALSE(driver.Visible(IDC_CUTTER_X_RESOLUTION));
        driver.Click(IDC_CUTTER_PAGE);
        EXPECT_TRUE(driver.Visible(IDC_CUTTER_X_RESOLUTION));
        EXPECT_FALSE(driver.Visible(IDC_CUTTER_CURVES));
    }, kAll | kMachine);
    // Without a machine group there is no second page.
    Run([&](DialogDriver& driver) { EXPECT_FALSE(driver.Visible(IDC_CUTTER_PAGE)); });
}

TEST_F(CutterSettingsDialogTest, MachineValuesShowAndAreStoredOnSaveOnly) {
    // Jog steps are stored in device units and shown in inches by this figure: 50 / 1016 shows as
    // 0.049 and 300 / 1016 as 0.295.
    Settings().unitsPerInch = 1016;
    Settings().curveResolution = 0;
    Settings().commSpeed = 1;
    Settings().jogSteps[2] = 50;
    Settings().jogSteps[3] = 300;
    Settings().scorePressure = 7;
    Settings().previewSpeed = 3;
    Settings().moveSpeed = 9;
    Settings().useMoveSpeed = false;
    Settings().useSimpleSpeedForce = false;
    // Shared by the cancelled and the saved run. It opens by expecting the starting values, so the
    // second run also proves that the first one left nothing behind.
    auto edit = [&](DialogDriver& driver) {
        EXPECT_EQ(ListText(driver, IDC_CUTTER_CURVES), u"Low");
        EXPECT_EQ(ListText(driver, IDC_CUTTER_COMM_SPEED), u"Normal");
        EXPECT_EQ(driver.Text(IDC_CUTTER_JOG_NORMAL), u"0.049");
        EXPECT_EQ(driver.Text(IDC_CUTTER_JOG_FAST), u"0.295");
        EXPECT_EQ(SliderPosition(driver, IDC_CUTTER_SCORING), 7);
        EXPECT_EQ(SliderPosition(driver, IDC_CUTTER_PREVIEW_SPEED), 3);
        EXPECT_EQ(SliderPosition(driver, IDC_CUTTER_MOVE_SPEED), 9);
        EXPECT_FALSE(driver.Enabled(IDC_CUTTER_MOVE_SPEED)) << "off without constant speed";
        EXPECT_FALSE(driver.Text(IDC_CUTTER_SCORING_TEXT).empty());
        // The values above were read before the page was shown: the hidden controls are filled
        // when the dialog opens.
        driver.Click(IDC_CUTTER_PAGE);
        driver.Select(IDC_CUTTER_CURVES, 2);
        EXPECT_EQ(ListText(driver, IDC_CUTTER_CURVES), u"High");
        driver.Select(IDC_CUTTER_COMM_SPEED, 0);
        EXPECT_EQ(ListText(driver, IDC_CUTTER_COMM_SPEED), u"Slow");
        driver.SetText(IDC_CUTTER_JOG_NORMAL, u"0.5");
        driver.SetText(IDC_CUTTER_JOG_FAST, u"1.0009");
        // Taken before the slider moves, so the later comparison shows that the caption changed
        // with it.
        const std::u16string before = driver.Text(IDC_CUTTER_PREVIEW_SPEED_TEXT);
        MoveSlider(driver, IDC_CUTTER_SCORING, 20);
        MoveSlider(driver, IDC_CUTTER_PREVIEW_SPEED, 60);
        EXPECT_NE(driver.Text(IDC_CUTTER_PREVIEW_SPEED_TEXT), before) << "the text follows";
        // Ticking the box enables the slider at once, without a Save.
        driver.Check(IDC_CUTTER_USE_MOVE_SPEED, true);
        EXPECT_TRUE(driver.Enabled(IDC_CUTTER_MOVE_SPEED));
        MoveSlider(driver, IDC_CUTTER_MOVE_SPEED, 12);
        driver.Check(IDC_CUTTER_SIMPLE_VALUES, true);
    };
    Run([&](DialogDriver& driver) {
        edit(driver);
        driver.Click(IDCANCEL);
    }, kAll | kMachine);
    EXPECT_EQ(Settings().curveResolution, 0) << "Cancel stores nothing";
    EXPECT_EQ(Settings().jogSteps[2], 50);
    EXPECT_EQ(Settings().scorePressure, 7);
    EXPECT_FALSE(Settings().useMoveSpeed);

    const INT_PTR result = Run([&](DialogDriver& driver) {
        edit(driver);
        driver.Click(IDOK);
    }, kAll | kMachine);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Settings().curveResolution, 2);
    EXPECT_EQ(Settings().commSpeed, 0);
    // 0.5 inch times 1016 gives 508. The fast step, 1.0009 times 1016, is about 1016.9 and loses
    // its fraction.
    EXPECT_EQ(Settings().jogSteps[2], 508);
    EXPECT_EQ(Settings().jogSteps[3], 1016) << "truncated to whole steps";
    EXPECT_EQ(Settings().scorePressure, 20);
    EXPECT_EQ(Settings().previewSpeed, 60);
    EXPECT_EQ(Settings().moveSpeed, 12);
    EXPECT_TRUE(Settings().useMoveSpeed);
    EXPECT_TRUE(Settings().useSimpleSpeedForce);
}

// A cutter whose simplified values narrow its ranges.
class NarrowingCutter : public CQZ_MivoCutter_Brantle {
public:
    // The limit follows the flag at the moment of the call, so a dialog that asked while the flag
    // is set would get 5, not 167.
    void GetSpeedRange(std::int32_t& min, std::int32_t& max) override {
        min = 1;
        max = GetSettings()->useSimpleSpeedForce ? 5 : 167;
    }
    void GetPressureRange(std::int32_t& min, std::int32_t& max) override {
        min = 1;
        max = GetSettings()->useSimpleSpeedForce ? 5 : 255;
    }
};

TEST_F(CutterSettingsDialogTest, TheSlidersSpanTheFullRangeWhateverTheSimplifiedValues) {
    NarrowingCutter narrowing;
    // SetUp prepared just the fixture's own cutter, so this one needs its tool data built as well.
    narrowing.GetSettings()->toolData.BuildToolData();
    narrowing.GetSettings()->useSimpleSpeedForce = true;
    // Run always uses the fixture's cutter, so the dialog and its handler are set up by hand here.
    CQZ_MivoCutterSettingsDialog dialog(&document, &narrowing, kMachine);
    headless::SetModalHandler([&](HWND shown) {
        DialogDriver driver(shown);
        EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_SCORING), TBM_GETRANGEMAX, 0, 0), 255);
        EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_PREVIEW_SPEED), TBM_GETRANGEMAX, 0, 0), 167);
        EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_MOVE_SPEED), TBM_GETRANGEMAX, 0, 0), 167);
        // The full ranges can be had from this cutter only while the flag is off, yet the user's
        // choice must still stand once the dialog is open.
        EXPECT_TRUE(narrowing.GetSettings()->useSimpleSpeedForce) << "the flag is put back";
        driver.Click(IDCANCEL);
    });
    dialog.Run(kCutterSettingsTemplate, nullptr);
}

TEST_F(CutterSettingsDialogTest, TheMachinePagePicture) {
    // Fixed values keep the slider positions, and with them the picture, the same on each run.
    Settings().scorePressure = 40;
    Settings().previewSpeed = 20;
    Settings().useMoveSpeed = true;
    Run([&](DialogDriver& driver) {
        driver.Click(IDC_CUTTER_PAGE);
        // Carries out pending painting after the page switch, so the capture shows the machine
        // page.
        UpdateWindow(driver.window);
        cairo_surface_t* picture = headless::CaptureWindow(driver.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, "dialogs/cutter_settings_machine_light.png"));
        // The captured surface belongs to the caller and has to be released.
        cairo_surface_destroy(picture);
    }, kAll | kMachine);
}

}  // namespace cutter_settings_dialog_test
