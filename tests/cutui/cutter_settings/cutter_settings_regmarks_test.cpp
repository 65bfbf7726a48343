// The registration-mark group of the Cutter Settings dialog on the headless
// display: the layouts offered and stored, committed edits checked against
// the mark set's bounds in the document's unit, segment marks and the
// sensor sensitivity, a cutter without marks, and the checks every dialog
// passes.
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

namespace cutter_settings_regmarks_test {

using namespace platform;
using dialog_harness::DialogDriver;

// Scripts run against a live dialog, and the mark set is then read straight from the cutter's
// settings through Marks(), without going through the dialog or GetRegMarks. That is how the tests
// tell values stored at once from values stored on Save, and how they see that nothing changed for
// a cutter whose GetRegMarks answers null. Run handles the usual case and closes message boxes on
// the way; tests that need another dialog class, another template or a second window install their
// own modal handler. Stored units differ by field: offset is in inches, while size, thickness and
// segment spacing are in millimetres.
constexpr std::uint32_t kMarks = CUTTER_SETTINGS_REGMARKS | CUTTER_SETTINGS_SENSITIVITY;

std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

// A failed count is negative, so the loop does not run and the result is empty.
std::vector<std::u16string> ListTexts(HWND list) {
    std::vector<std::u16string> texts;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t text[128] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// Answers the entry's position in the list, not the layout code stored for it, and a negative
// value when nothing is chosen.
LRESULT Selected(const DialogDriver& driver, std::uint32_t id) {
    return SendMessageW(driver.Item(id), CB_GETCURSEL, 0, 0);
}

// The build's cutter, optionally without a mark set.
class Cutter : public CQZ_MivoCutter_Brantle {
public:
    // Null stands for a cutter that has no registration marks. The mark set in the settings still
    // exists then, which lets a test check that it was left alone.
    CQZ_MivoRegMarksBase* GetRegMarks() override {
        return withMarks ? CQZ_MivoCutter_Brantle::GetRegMarks() : nullptr;
    }
    // Has to be set before the dialog is built and run.
    bool withMarks = true;
};

class CutterSettingsRegMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        Settings().toolData.BuildToolData();
    }
    void TearDown() override {
        // Several tests install handlers that capture their own locals by reference; clearing the
        // handler here keeps it from being called after those are gone.
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return *cutter.GetSettings(); }
    // Refers to the live mark set, so a script can look at it while the dialog is still open.
    CQZ_MivoRegMarks& Marks() { return cutter.settings.regMarks; }

    // Runs the dialog with the script; message boxes are recorded and closed.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script, std::uint32_t mask = kMarks) {
        CQZ_MivoCutterSettingsDialog dialog(&document, &cutter, mask);
        bool shownOnce = false;
        headless::SetModalHandler([&](HWND shown) {
            // A refusal opens its box while the script is inside a driver call. This branch
            // records and closes it, and the script then continues where it was.
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            shownOnce = true;
            DialogDriver driver(shown);
            script(driver);
            // Ends dialogs that the script left open, so tests without a click on Save check what
            // survives a Cancel.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.Run(kCutterSettingsTemplate, nullptr);
        EXPECT_TRUE(shownOnce) << "the dialog did not open";
        return result;
    }

    testing_support::TempDir temp;
    Cutter cutter;
    PROJECT_DOCUMENT document;
    std::vector<std::u16string> boxes;
};

TEST_F(CutterSettingsRegMarksTest, OfferedLayoutsAreListedAndTheChosenOneStored) {
    // Each bit offers one layout: four bits give the four entries expected below.
    Settings().regMarkLayouts = 0x1 | 0x2 | 0x200 | 0x4000;
    // Layout codes are not list positions: code 13 is found at index 3, and code 1 at index 1.
    Settings().SetPrintCutRegMarkLayout(13);
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(ListTexts(driver.Item(IDC_CUTTER_MARK_TYPE)),
                  (std::vector<std::u16string>{u"2 (TL,BR)", u"3 (TL,TR,BR)", u"3 (TL,BL,TR)",
                                               u"3 (BR,TR,TL)"}));
        EXPECT_EQ(Selected(driver, IDC_CUTTER_MARK_TYPE), 3);
        // The entry without a layout code stores nothing.
        driver.Select(IDC_CUTTER_MARK_TYPE, 2);
        EXPECT_EQ(Settings().printCutRegMarkLayout, 13);
        driver.Select(IDC_CUTTER_MARK_TYPE, 1);
        EXPECT_EQ(Settings().printCutRegMarkLayout, 1) << "stored at once";
        EXPECT_EQ(Marks().GetLayout(), 1);
        // Chosen again just before Save, to show that Save does not store anything for this entry
        // either: layout 1 remains.
        driver.Select(IDC_CUTTER_MARK_TYPE, 2);
        driver.Click(IDOK);
    });
    EXPECT_EQ(Settings().printCutRegMarkLayout, 1);

    // A stored layout whose entry is not offered selects the first entry.
    Settings().SetPrintCutRegMarkLayout(8);
    Run([&](DialogDriver& driver) { EXPECT_EQ(Selected(driver, IDC_CUTTER_MARK_TYPE), 0); });
}

TEST_F(CutterSettingsRegMarksTest, RefusedOffsetsReportTheBoundsInTheDocumentUnit) {
    document.displayUnits = UNITS_MILLIMETRES;
    // Offsets and their limits are in inches, so the box shows 0.5 as 12.700 mm and the message
    // gives the limits 0.25 and 2 as 6.35 and 50.80.
    Marks().offsetMin = 0.25;
    Marks().offsetMax = 2;
    Marks().offset = 0.5;
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_OFFSET), u"12.700 mm");
        // 60 mm is about 2.36 inches, above the limit of 2. The commit reports this and puts the
        // old text back.
        driver.Type(IDC_CUTTER_MARK_OFFSET, u"60");
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_OFFSET), u"12.700 mm") << "the stored value is back";
        driver.Type(IDC_CUTTER_MARK_OFFSET, u"25.4");
        EXPECT_DOUBLE_EQ(Marks().offset, 1.0) << "a committed value is stored at once";
        // Save refuses as well and stays open.
        driver.SetText(IDC_CUTTER_MARK_OFFSET, u"5");
        driver.Click(IDOK);
        EXPECT_TRUE(IsWindowVisible(driver.window));
    });
    // One box came from the committed 60 and one from the refused Save.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], u"The mark offset must be between 6.35 and 50.80");
    EXPECT_EQ(boxes[1], boxes[0]);
    EXPECT_DOUBLE_EQ(Marks().offset, 1.0);

    // 0 or an empty box keeps the stored offset.
    boxes.clear();
    // 0 lies below the minimum, yet it is not refused: like an empty box it means no change, and
    // the dialog closes normally.
    for (const char16_t* text : {u"0", u""}) {
        EXPECT_EQ(Run([&](DialogDriver& driver) {
                      driver.SetText(IDC_CUTTER_MARK_OFFSET, text);
                      driver.Click(IDOK);
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(Marks().offset, 1.0);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CutterSettingsRegMarksTest, SizeAndThicknessAreCheckedAgainstTheirBounds) {
    // Size follows the document's unit and thickness does not: the same dialog shows 2.000 cm and
    // 0.250 mm.
    document.displayUnits = UNITS_CENTIMETRES;
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_SIZE), u"2.000 cm");
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_THICKNESS), u"0.250 mm");
        driver.Type(IDC_CUTTER_MARK_SIZE, u"1.5");
        // Stored in millimetres, so 1.5 cm becomes 15.
        EXPECT_DOUBLE_EQ(Marks().size, 15.0);
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_SIZE), u"1.500 cm");
        // The limits in the message are in centimetres too, so 50 is far above the 10.00 allowed.
        driver.Type(IDC_CUTTER_MARK_SIZE, u"50");
        EXPECT_EQ(driver.Text(IDC_CUTTER_MARK_SIZE), u"1.500 cm");
        driver.Type(IDC_CUTTER_MARK_THICKNESS, u"9");
        EXPECT_DOUBLE_EQ(Marks().thickness, 0.25);
        driver.Type(IDC_CUTTER_MARK_THICKNESS, u"0.5");
        EXPECT_DOUBLE_EQ(Marks().thickness, 0.5);
    });
    // Comparing the whole list also proves that the accepted edits, 1.5 and 0.5, raised no box.
    EXPECT_EQ(boxes,
              (std::vector<std::u16string>{u"The mark size must be between 0.20 and 10.00",
                                           u"The mark thickness must be between 0.10 and 5.00"}));
}

TEST_F(CutterSettingsRegMarksTest, SensitivityOutsideItsRangeIsShownButNotStored) {
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_CUTTER_SENSITIVITY), u"19");
        // Unlike a refused offset, the text 30 stays in the box while the stored 19 is kept, and
        // Save does not store it either.
        driver.Type(IDC_CUTTER_SENSITIVITY, u"30");
        EXPECT_EQ(driver.Text(IDC_CUTTER_SENSITIVITY), u"30");
        EXPECT_EQ(Marks().sensitivity, 19);
        driver.Click(IDOK);
    });
    EXPECT_EQ(Marks().sensitivity, 19);
    Run([&](DialogDriver& driver) {
        // Negative values are valid; -24 is stored on commit, before the dialog closes.
        driver.Type(IDC_CUTTER_SENSITIVITY, u"-24");
        EXPECT_EQ(Marks().sensitivity, -24);
    });
}

TEST_F(CutterSettingsRegMarksTest, PlacementIsStoredAtOnce) {
    Run([&](DialogDriver& driver) {
        EXPECT_EQ(ListTexts(driver.Item(IDC_CUTTER_MARK_PLACEMENT)),
                  (std::vector<std::u16string>{u"Mark offset around design",
                                               u"Mark inset from print bounds",
                                               u"Mark inset from page bounds"}));
        // The list position is itself the stored offset type, unlike the layout list, where
        // positions and codes differ.
        driver.Select(IDC_CUTTER_MARK_PLACEMENT, 2);
    });
    EXPECT_EQ(Marks().GetOffsetType(), 2) << "Cancel keeps it";
}

TEST_F(CutterSettingsRegMarksTest, OneCheckBoxForBothSegmentDirectionsSavesBothSteps) {
    // Just the Y flag is set, yet the shared check box opens ticked: either direction is enough to
    // tick it.
    Marks().segmentMarksY = true;
    Run(
        [&](DialogDriver& driver) {
            EXPECT_FALSE(driver.Visible(IDC_CUTTER_SEGMENTS_Y));
            EXPECT_EQ(IsDlgButtonChecked(driver.window, IDC_CUTTER_SEGMENTS_X), BST_CHECKED);
            // The default spacing of 500 mm divided by 25.4 gives 19.685 inches.
            EXPECT_EQ(driver.Text(IDC_CUTTER_SEGMENT_X_STEP), u"19.685 in");
            EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENT_Y_STEP)) << "the X flag is off";
            EXPECT_TRUE(driver.Enabled(IDC_CUTTER_SEGMENT_X_STEP));
            driver.Check(IDC_CUTTER_SEGMENTS_X, false);
            EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENT_X_STEP));
            // The steps are filled in with the check box off, because in this combined mode Save
            // stores both of them regardless.
            driver.SetText(IDC_CUTTER_SEGMENT_X_STEP, u"10");
            driver.SetText(IDC_CUTTER_SEGMENT_Y_STEP, u"");
            driver.Click(IDOK);
        },
        kMarks | CUTTER_SETTINGS_SEGMENTS_XY);
    EXPECT_FALSE(Marks().segmentMarksX);
    EXPECT_TRUE(Marks().segmentMarksY) << "the check box governs the X flag only";
    // 10 inches times 25.4 gives 254 mm, and the empty Y box, counted as 1 inch, gives 25.4 mm.
    EXPECT_DOUBLE_EQ(Marks().segmentSpacingX, 254.0);
    EXPECT_DOUBLE_EQ(Marks().segmentSpacingY, 25.4) << "an empty box counts as 1";
}

TEST_F(CutterSettingsRegMarksTest, SeparateSegmentCheckBoxesGovernTheirOwnSteps) {
    Run(
        [&](DialogDriver& driver) {
            EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENT_X_STEP));
            // With separate check boxes, ticking Y enables the Y step alone.
            driver.Check(IDC_CUTTER_SEGMENTS_Y, true);
            EXPECT_TRUE(driver.Enabled(IDC_CUTTER_SEGMENT_Y_STEP));
            EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENT_X_STEP));
            // Filled in although the X direction is off, to show that Save skips this step and
            // leaves 500 mm in place.
            driver.SetText(IDC_CUTTER_SEGMENT_X_STEP, u"2");
            driver.Type(IDC_CUTTER_SEGMENT_Y_STEP, u"-1");
            EXPECT_DOUBLE_EQ(Marks().segmentSpacingY, 500.0) << "a negative step is refused";
            // 4 inches are stored as 101.6 mm, since the Y direction is on.
            driver.SetText(IDC_CUTTER_SEGMENT_Y_STEP, u"4");
            driver.Click(IDOK);
        },
        kMarks | CUTTER_SETTINGS_SEGMENTS_X | CUTTER_SETTINGS_SEGMENTS_Y);
    EXPECT_FALSE(Marks().segmentMarksX);
    EXPECT_DOUBLE_EQ(Marks().segmentSpacingX, 500.0) << "off: the step is not stored";
    EXPECT_TRUE(Marks().segmentMarksY);
    EXPECT_DOUBLE_EQ(Marks().segmentSpacingY, 101.6);
}

TEST_F(CutterSettingsRegMarksTest, ThePexaVariantHidesTheYCheckBoxWhenXSegmentsAreOffered) {
    const std::uint32_t mask = kMarks | CUTTER_SETTINGS_SEGMENTS_X | CUTTER_SETTINGS_SEGMENTS_Y;
    for (bool pexa : {false, true}) {
        SCOPED_TRACE(pexa);
        // Both dialogs get the same mask, so a difference in what they show comes from the class.
        // Just one of them is run in each pass.
        CQZ_MivoCutterSettingsDialog plain(&document, &cutter, mask);
        CQZ_MivoCutterSettingsDialog_Pexa variant(&document, &cutter, mask);
        bool shown = false;
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            shown = true;
            EXPECT_TRUE(driver.Visible(IDC_CUTTER_SEGMENTS_X));
            EXPECT_EQ(driver.Visible(IDC_CUTTER_SEGMENTS_Y), !pexa);
            // The variant drops just the check box; the Y step itself stays visible.
            EXPECT_TRUE(driver.Visible(IDC_CUTTER_SEGMENT_Y_STEP));
            driver.Click(IDCANCEL);
        });
        if (pexa)
            variant.Run(kCutterSettingsTemplate, nullptr);
        else
            plain.Run(kCutterSettingsTemplate, nullptr);
        EXPECT_TRUE(shown);
    }
}

TEST_F(CutterSettingsRegMarksTest, EachTemplateOpensWithItsCaptionAndTheMarkItems) {
    // One dialog class serves all three templates; the id given to Run picks the layout and its
    // caption.
    const struct {
        std::uint32_t id;
        const char16_t* caption;
    } templates[] = {{589, u"Cutter Settings"},
                     {630, u"Brevik Lunett Settings"},
                     {642, u"Brevik Lunett 2 Settings"}};
    for (const auto& t : templates) {
        SCOPED_TRACE(t.id);
        CQZ_MivoCutterSettingsDialog dialog(&document, &cutter, kMarks);
        std::u16string caption;
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            // Copied while the window exists, as it is gone once Run returns.
            caption = driver.Caption();
            EXPECT_TRUE(driver.Visible(IDC_CUTTER_MARK_SIZE));
            driver.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.Run(t.id, nullptr), IDCANCEL);
        EXPECT_EQ(caption, t.caption);
    }
}

TEST_F(CutterSettingsRegMarksTest, UpdateFirmwareOpensTheFirmwareDialogOverThisOne) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        CQZ_MivoCutterSettingsDialog dialog(&document, &cutter,
                                            offered ? CUTTER_SETTINGS_FIRMWARE : 0u);
        std::vector<std::u16string> captions;
        // Declared inside the loop so that each pass starts with no window seen; the handler
        // relies on this to recognise the first one.
        HWND settingsWindow = nullptr, firmwareOwner = nullptr;
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            captions.push_back(driver.Caption());
            // The first window is the settings dialog and a later one is the firmware dialog. The
            // handle is kept before the button is clicked, because that click calls this handler
            // again before it returns.
            if (settingsWindow == nullptr) {
                settingsWindow = window;
                EXPECT_EQ(driver.Visible(IDC_CUTTER_UPDATE_FIRMWARE), offered);
                if (offered) driver.Click(IDC_CUTTER_UPDATE_FIRMWARE);
                // Reached after the firmware dialog has closed, so the two windows end in the
                // reverse of the order in which they opened.
                driver.Click(IDCANCEL);
            } else {
                // Read here because the owner cannot be asked for after the window is gone.
                firmwareOwner = GetWindow(window, GW_OWNER);
                driver.Click(IDCANCEL);
            }
        });
        EXPECT_EQ(dialog.Run(kCutterSettingsTemplate, nullptr), IDCANCEL);
        if (offered) {
            EXPECT_EQ(captions,
                      (std::vector<std::u16string>{u"Cutter Settings", u"Update Firmware"}));
            EXPECT_EQ(firmwareOwner, settingsWindow);
        } else {
            EXPECT_EQ(captions.size(), 1u);
        }
    }
}

TEST_F(CutterSettingsRegMarksTest, ACutterWithoutMarksShowsNotAvailableAndStoresNothing) {
    cutter.withMarks = false;
    const std::uint32_t all = kMarks | CUTTER_SETTINGS_SEGMENTS_X | CUTTER_SETTINGS_SEGMENTS_Y;
    // The second mask leaves the mark group out, and the type list must still read N/A. The
    // explicit type is needed because a braced list in a range loop must hold values of one type.
    for (std::uint32_t mask : {all, std::uint32_t{CUTTER_SETTINGS_SENSITIVITY}}) {
        SCOPED_TRACE(mask);
        const INT_PTR result = Run(
            [&](DialogDriver& driver) {
                EXPECT_EQ(ListTexts(driver.Item(IDC_CUTTER_MARK_TYPE)),
                          std::vector<std::u16string>{u"N/A"});
                EXPECT_EQ(Selected(driver, IDC_CUTTER_MARK_TYPE), 0);
                for (std::uint32_t id : {IDC_CUTTER_MARK_OFFSET, IDC_CUTTER_MARK_SIZE,
                                         IDC_CUTTER_MARK_THICKNESS, IDC_CUTTER_MARK_PLACEMENT})
                    EXPECT_FALSE(driver.Visible(id)) << id;
                // The segment controls are offered by the first mask alone, so their state is
                // checked for that one.
                if (mask == all) {
                    EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENTS_X));
                    EXPECT_FALSE(driver.Enabled(IDC_CUTTER_SEGMENT_Y_STEP));
                    EXPECT_EQ(driver.Text(IDC_CUTTER_SEGMENT_X_STEP), u"");
                }
                // Without a mark set there is nowhere to keep the value: Save succeeds, raises no
                // box and drops the 3, so 19 is still stored below.
                driver.SetText(IDC_CUTTER_SENSITIVITY, u"3");
                driver.Click(IDOK);
            },
            mask);
        EXPECT_EQ(result, IDOK);
    }
    EXPECT_EQ(Marks().sensitivity, 19);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CutterSettingsRegMarksTest, SetDefaultsResetsSettingsAndMarksAtOnce) {
    document.displayUnits = UNITS_MILLIMETRES;
    // Each value is moved off its default first, so that a field the reset missed would show up in
    // the checks after the run.
    Settings().unitsPerInchX = 2000;
    Settings().bladeWidth = 40;
    Marks().sensitivity = 5;
    Marks().segmentMarksX = true;
    Marks().segmentSpacingX = 100;
    Marks().offsetType = 2;
    Marks().offset = 1.0;
    Run(
        [&](DialogDriver& driver) {
            // 50.800 mm is 2 inches, which 2000 gives for a unitsPerInch of 1000.
            EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"50.800");
            driver.Click(IDC_CUTTER_DEFAULTS);
            // The reset also moves the Units list to inches, although the document is in
            // millimetres. With both resolutions equal again the box reads 1.000.
            EXPECT_EQ(SendMessageW(driver.Item(IDC_CUTTER_UNITS), CB_GETCURSEL, 0, 0),
                      RESOLUTION_UNIT_INCH);
            EXPECT_EQ(driver.Text(IDC_CUTTER_X_RESOLUTION), u"1.000");
            EXPECT_EQ(driver.Text(IDC_CUTTER_SENSITIVITY), u"19");
            EXPECT_EQ(IsDlgButtonChecked(driver.window, IDC_CUTTER_SEGMENTS_X), BST_UNCHECKED);
            EXPECT_EQ(Selected(driver, IDC_CUTTER_MARK_PLACEMENT), 0);
        },
        kMarks | CUTTER_SETTINGS_RESOLUTION | CUTTER_SETTINGS_SEGMENTS_X);
    // Cancelled, the reset stays.
    EXPECT_EQ(Settings().unitsPerInchX, Settings().unitsPerInch);
    EXPECT_EQ(Settings().bladeWidth, 28);
    EXPECT_EQ(Marks().sensitivity, 19);
    EXPECT_FALSE(Marks().segmentMarksX);
    EXPECT_DOUBLE_EQ(Marks().segmentSpacingX, 500.0);
    EXPECT_EQ(Marks().offsetType, 0);
    // Compared with the mark set's own default and not with a fixed number.
    EXPECT_DOUBLE_EQ(Marks().offset, Marks().defaultOffset);
}

// The checks every dialog passes: its pictures in both themes and at scale
// 2, its fit on a small monitor, Tab, typing, Enter and Escape.
TEST_F(CutterSettingsRegMarksTest, PassesTheDialogChecks) {
    // Fixes the entries of the layout list, so that it does not depend on what the cutter model
    // offers.
    Settings().regMarkLayouts = 0x1 | 0x2 | 0x8;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"CutterSettingsTestOwner";
    RegisterClassExW(&wc);
    // The dialog needs a real window as its owner here, whereas the other tests pass null.
    HWND owner = CreateWindowExW(0, u"CutterSettingsTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // Puts six stored values into one text, so that a change to one of them can be seen by
    // comparing two strings.
    auto describe = [&] {
        return std::to_string(Settings().unitsPerInchX) + " " +
               std::to_string(Settings().printCutRegMarkLayout) + " " +
               std::to_string(Marks().offset) + " " + std::to_string(Marks().size) + " " +
               std::to_string(Marks().sensitivity) + " " + std::to_string(Marks().segmentMarksX);
    };
    // Takes groups from both pages along with the marks, so the checks meet a well-filled dialog
    // with its page button.
    const std::uint32_t mask = CUTTER_SETTINGS_RESOLUTION | CUTTER_SETTINGS_BAUD |
                               CUTTER_SETTINGS_BLADE_OFFSET | CUTTER_SETTINGS_OVERCUT |
                               CUTTER_SETTINGS_ORIGIN_OFFSET | CUTTER_SETTINGS_TOOL_OFFSETS |
                               kMarks | CUTTER_SETTINGS_SEGMENTS_XY | CUTTER_SETTINGS_CURVES |
                               CUTTER_SETTINGS_JOG | CUTTER_SETTINGS_SCORING |
                               CUTTER_SETTINGS_MOVE_SPEED;
    dialog_harness::DialogChecks({"cutter_settings",
                                  [&] {
                                      // Built anew on each call, so each opening reads the
                                      // settings as they are at that moment.
                                      CQZ_MivoCutterSettingsDialog dialog(&document, &cutter, mask);
                                      dialog.Run(kCutterSettingsTemplate, owner);
                                  },
                                  describe, IDC_CUTTER_X_RESOLUTION, u"1.5"});
    // Destroyed last, since each dialog opened by the checks is owned by this window.
    DestroyWindow(owner);
}

}  // namespace cutter_settings_regmarks_test
