// The Cut Settings dialog on the headless display, over a job list loaded
// from a page with one 2 x 1 inch red rectangle and a cutter whose feature
// words each test chooses. The scripts work the dialog and its panes as the
// user would; message boxes are recorded and answered with OK.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "cutter/tiling/tiling_data.h"
#include "cutui/settings/cut_colors_pane.h"
#include "cutui/settings/cut_copies_pane.h"
#include "cutui/settings/cut_dialog_choices.h"
#include "cutui/settings/cut_layers_pane.h"
#include "cutui/settings/cut_settings_dialog.h"
#include "cutui/settings/cut_tiles_pane.h"
#include "device/devices/mivo_device.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/cutter/jobs/job_fixture.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/support/image_compare.h"
#include "ui/dialogs/message_box.h"

namespace cut_settings_dialog_test {

using dialog_harness::DialogDriver;
using namespace platform;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kAllButtons =
    CUT_FEATURE_PRINT_AND_CUT | CUT_FEATURE_SAVE_TO_FILE | CUT_FEATURE_SET_ORIGIN;

class FeatureCutter : public JobCutter {
public:
    FeatureCutter() : JobCutter(1) {}
    std::uint32_t GetCutSettingsFeatures() override { return features; }
    std::uint32_t GetMaterialFeatures() override { return second; }
    std::uint32_t features = kAllButtons;
    std::uint32_t second = 0;
};

std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

class CutSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        CutDialogChoices() = CUT_DIALOG_CHOICES{};
        design.Add(1, 1, 3, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
        design.Load(jobs);
        device = std::make_unique<CQZ_MivoDevice>(&cutter);
    }
    void TearDown() override { headless::SetModalHandler(nullptr); }

    // Runs the dialog with the script; answers the end code (0 when the
    // script left it open and Cancel... ended it: 2).
    INT_PTR Run(const std::function<void(CQZ_MivoCutSettings2Dialog&, DialogDriver&)>& script) {
        CQZ_MivoCutSettings2Dialog dialog(&design.document, &jobs, device.get());
        HWND main = nullptr;
        headless::SetModalHandler([&](HWND shown) {
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            if (main != nullptr) {
                nested.push_back(WindowText(shown));
                SendMessageW(GetDlgItem(shown, IDCANCEL), BM_CLICK, 0, 0);
                return;
            }
            main = shown;
            DialogDriver driver(shown);
            script(dialog, driver);
            stillOpen = IsWindow(shown) && IsWindowVisible(shown) && dialog.GetEndCode() == 0;
            if (stillOpen) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.RunModal(nullptr);
        headless::SetModalHandler(nullptr);
        return result;
    }

    // The boxes shown since the last call.
    std::vector<std::u16string> TakeBoxes() {
        std::vector<std::u16string> taken;
        taken.swap(boxes);
        return taken;
    }

    FeatureCutter cutter;
    JobPage design;
    CQZ_MivoCutJobList jobs;
    std::unique_ptr<CQZ_MivoDevice> device;
    std::vector<std::u16string> boxes;
    std::vector<std::u16string> nested;
    bool stillOpen = false;
};

const std::u16string kNoShapes = u"There are no shapes to Cut";

TEST_F(CutSettingsDialogTest, ButtonsFollowTheCuttersFeatureBits) {
    const struct {
        std::uint32_t features, second;
        bool printAndCut, saveToFile, setOrigin, cut;
    } cases[] = {
        {0, 0, false, false, false, true},
        {CUT_FEATURE_PRINT_AND_CUT, 0, true, false, false, true},
        {CUT_FEATURE_SAVE_TO_FILE, 0, false, true, false, true},
        {CUT_FEATURE_SET_ORIGIN, 0, false, false, true, true},
        {kAllButtons, CUT_FEATURE_NO_CUT_BUTTON, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.features);
        cutter.features = c.features;
        cutter.second = c.second;
        bool printAndCut = false, saveToFile = false, setOrigin = false, cut = false,
             cutOrder = false;
        std::u16string caption;
        Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) {
            caption = driver.Caption();
            printAndCut = driver.Visible(res::IDC_CUT_SETTINGS_PRINT_AND_CUT);
            saveToFile = driver.Visible(res::IDC_CUT_SETTINGS_SAVE_TO_FILE);
            setOrigin = driver.Visible(res::IDC_CUT_SETTINGS_SET_ORIGIN);
            cut = driver.Visible(res::IDC_CUT_SETTINGS_CUT);
            cutOrder = driver.Visible(res::IDC_CUT_SETTINGS_CUT_ORDER);
        });
        EXPECT_EQ(caption, u"Cut Settings");
        EXPECT_EQ(printAndCut, c.printAndCut);
        EXPECT_EQ(saveToFile, c.saveToFile);
        EXPECT_EQ(setOrigin, c.setOrigin);
        EXPECT_EQ(cut, c.cut);
        EXPECT_TRUE(cutOrder);
    }
}

TEST_F(CutSettingsDialogTest, TheTabsHoldTheFivePanesInOrder) {
    std::vector<int> indexes;
    int tabCount = 0;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        tabCount = static_cast<int>(dialog.pages.size());
        for (CQZ_Dialog* pane :
             std::initializer_list<CQZ_Dialog*>{dialog.generalPane.get(), dialog.layersPane.get(),
                                                dialog.colorsPane.get(), dialog.tilesPane.get(),
                                                dialog.copiesPane.get()})
            indexes.push_back(dialog.IndexOfPane(pane));
    });
    EXPECT_EQ(tabCount, 5);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CutSettingsDialogTest, WithEveryColourUncheckedOnlyPrintAndCutEndsTheDialog) {
    for (const auto& group : jobs.colorGroups.groups) group->enabled = 0;
    for (const std::uint32_t button :
         {res::IDC_CUT_SETTINGS_CUT, res::IDC_CUT_SETTINGS_SAVE_TO_FILE,
          res::IDC_CUT_SETTINGS_SET_ORIGIN, res::IDC_CUT_SETTINGS_CUT_ORDER}) {
        SCOPED_TRACE(button);
        Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) { driver.Click(button); });
        EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kNoShapes});
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(nested.empty());
    }
    const INT_PTR result = Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) {
        driver.Click(res::IDC_CUT_SETTINGS_PRINT_AND_CUT);
    });
    EXPECT_EQ(result, 1462);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CutSettingsDialogTest, CutBuildsTheJobsAndCutOrderKeepsTheDialogOpen) {
    INT_PTR result = Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) {
        driver.Click(res::IDC_CUT_SETTINGS_CUT_ORDER);
    });
    EXPECT_EQ(nested, std::vector<std::u16string>{u"Cut Order"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
    // Save to file asks for the drive; cancelled there, the dialog stays.
    nested.clear();
    result = Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) {
        driver.Click(res::IDC_CUT_SETTINGS_SAVE_TO_FILE);
    });
    EXPECT_EQ(nested, std::vector<std::u16string>{u"Save to USB Drive"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
    result = Run([&](CQZ_MivoCutSettings2Dialog&, DialogDriver& driver) {
        driver.Click(res::IDC_CUT_SETTINGS_CUT);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(jobs.jobs.size(), 1u);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CutSettingsDialogTest, ZoomingOutStopsAtOneTenth) {
    double zoom = 0;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver& driver) {
        for (int i = 0; i < 40; ++i) driver.Click(res::IDC_CUT_SETTINGS_ZOOM_OUT);
        zoom = dialog.preview.Zoom;
        driver.Click(res::IDC_CUT_SETTINGS_ZOOM_IN);
    });
    EXPECT_NEAR(zoom, 0.1, 1e-12);
}

// --- Extras: cut copies ----------------------------------------------------------------

class CopiesTest : public CutSettingsDialogTest {
protected:
    // Types into a box of the Extras pane and commits it.
    static void Commit(CQZ_MivoCutSettings2Dialog& dialog, std::uint32_t id,
                       const std::u16string& text) {
        CQZ_MivoCutSettings2Pane_Weed& pane = *dialog.copiesPane;
        HWND box = GetDlgItem(pane.GetHwnd(), static_cast<int>(id));
        SetWindowTextW(box, text.c_str());
        pane.OnControlNotify(0, reinterpret_cast<LPARAM>(box));
    }
    static DialogDriver Pane(CQZ_MivoCutSettings2Dialog& dialog) {
        return DialogDriver(dialog.copiesPane->GetHwnd());
    }
};

TEST_F(CopiesTest, CutCopiesOpensUncheckedEvenAfterACutWithCopies) {
    jobs.copiesEnabled = true;
    jobs.fitCopies = true;
    bool checked = true, widthEnabled = true, copiesFlag = true;
    std::u16string original;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane = Pane(dialog);
        checked = IsDlgButtonChecked(pane.window, res::IDC_CUT_COPIES) == BST_CHECKED;
        widthEnabled = pane.Enabled(res::IDC_CUT_COPIES_WIDTH);
        copiesFlag = jobs.copiesEnabled;
        original = pane.Text(res::IDC_CUT_COPIES_ORIGINAL_SIZE);
    });
    EXPECT_FALSE(checked);
    EXPECT_FALSE(widthEnabled);
    EXPECT_FALSE(copiesFlag);
    EXPECT_FALSE(jobs.fitCopies);
    EXPECT_NE(original.find(u" inch"), std::u16string::npos);
}

TEST_F(CopiesTest, ThreeColumnsOfATwoInchDesignNeedSixPointThreeInches) {
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane = Pane(dialog);
        pane.Check(res::IDC_CUT_COPIES, true);
        Commit(dialog, res::IDC_CUT_COPIES_COLUMNS, u"3");
        TakeBoxes();
        Commit(dialog, res::IDC_CUT_COPIES_WIDTH, u"6.2");
        EXPECT_EQ(TakeBoxes().size(), 1u);
        EXPECT_EQ(pane.Text(res::IDC_CUT_COPIES_SIZE).substr(0, 4), u"6.30");
        Commit(dialog, res::IDC_CUT_COPIES_WIDTH, u"6.3");
        EXPECT_TRUE(TakeBoxes().empty());
        EXPECT_EQ(pane.Text(res::IDC_CUT_COPIES_TOTAL), u"3");
    });
    EXPECT_DOUBLE_EQ(jobs.materialWidth, 6.3);
    EXPECT_EQ(jobs.copiesAcross, 3);
}

TEST_F(CopiesTest, SmallMaterialAndNegativeSpacingAreRefusedAndPutBack) {
    std::u16string widthShown, spacingShown;
    std::vector<std::u16string> shown;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane = Pane(dialog);
        pane.Check(res::IDC_CUT_COPIES, true);
        Commit(dialog, res::IDC_CUT_COPIES_WIDTH, u"0.5");
        widthShown = pane.Text(res::IDC_CUT_COPIES_WIDTH);
        Commit(dialog, res::IDC_CUT_COPIES_COLUMN_SPACING, u"-0.2");
        spacingShown = pane.Text(res::IDC_CUT_COPIES_COLUMN_SPACING);
        shown = TakeBoxes();
        Commit(dialog, res::IDC_CUT_COPIES_COLUMN_SPACING, u"0");
        EXPECT_TRUE(TakeBoxes().empty());
    });
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Invalid Material Width for cutting copies.",
                                                   u"Invalid Column spacing for cutting copies."}));
    EXPECT_EQ(widthShown.substr(0, 5), u"12.00");
    EXPECT_EQ(spacingShown.substr(0, 4), u"0.10");
    EXPECT_EQ(jobs.materialWidth, 12.0);
    EXPECT_EQ(jobs.columnSpacing, 0.0);
}

TEST_F(CopiesTest, AutoFitWithNoRoomForAColumnFailsOnCut) {
    INT_PTR result = Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver& driver) {
        DialogDriver pane = Pane(dialog);
        pane.Check(res::IDC_CUT_COPIES, true);
        Commit(dialog, res::IDC_CUT_COPIES_WIDTH, u"1");
        TakeBoxes();
        pane.Check(res::IDC_CUT_COPIES_AUTO_FIT, true);
        EXPECT_EQ(pane.Text(res::IDC_CUT_COPIES_COLUMNS), u"0");
        driver.Click(res::IDC_CUT_SETTINGS_CUT);
    });
    EXPECT_EQ(TakeBoxes(),
              std::vector<std::u16string>{u"Invalid Column count for cutting copies."});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
}

TEST_F(CopiesTest, MatchWorkspaceTakesTheMatTurnedAcrossTheMaterial) {
    design.document.matWidth = 12000;
    design.document.matHeight = 24000;
    std::u16string width, length;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane = Pane(dialog);
        pane.Check(res::IDC_CUT_COPIES, true);
        pane.Check(res::IDC_CUT_COPIES_MATCH_WORKSPACE, true);
        width = pane.Text(res::IDC_CUT_COPIES_WIDTH);
        length = pane.Text(res::IDC_CUT_COPIES_LENGTH);
        EXPECT_FALSE(pane.Enabled(res::IDC_CUT_COPIES_WIDTH));
    });
    EXPECT_EQ(jobs.materialWidth, 24.0);
    EXPECT_EQ(jobs.materialLength, 12.0);
    EXPECT_EQ(width.substr(0, 5), u"24.00");
    EXPECT_EQ(length.substr(0, 5), u"12.00");
}

// --- Cut By Color, Layers, Tiles ------------------------------------------------------

TEST_F(CutSettingsDialogTest, TheColourSourceRegroupsAndTheGroupingIsKeptForTheRun) {
    std::uint8_t flagAfterStroke = 0, flagAfterFill = 1;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane(dialog.colorsPane->GetHwnd());
        pane.Select(res::IDC_CUT_COLORS_SOURCE, 1);
        flagAfterStroke = jobs.colorGroups.groupingFlag;
        pane.Select(res::IDC_CUT_COLORS_SOURCE, 0);
        flagAfterFill = jobs.colorGroups.groupingFlag;
        pane.Select(res::IDC_CUT_COLORS_GROUPING, 0);
    });
    EXPECT_EQ(flagAfterStroke, 1);
    EXPECT_EQ(flagAfterFill, 0);
    EXPECT_EQ(CutDialogChoices().colourGrouping, 1);
    int shown = -1;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        shown = static_cast<int>(SendMessageW(
            GetDlgItem(dialog.colorsPane->GetHwnd(), res::IDC_CUT_COLORS_GROUPING), CB_GETCURSEL,
            0, 0));
    });
    EXPECT_EQ(shown, 0);
}

TEST_F(CutSettingsDialogTest, UncheckingAllColoursInThePaneRefusesTheCut) {
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver& driver) {
        DialogDriver pane(dialog.colorsPane->GetHwnd());
        pane.Check(res::IDC_CUT_COLORS_ALL, true);
        pane.Check(res::IDC_CUT_COLORS_ALL, false);
        driver.Click(res::IDC_CUT_SETTINGS_CUT);
    });
    EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{kNoShapes});
    EXPECT_TRUE(stillOpen);
    for (const auto& group : jobs.colorGroups.groups) EXPECT_EQ(group->enabled, 0);
}

TEST_F(CutSettingsDialogTest, LayersWithoutASingleJobAreForcedToSeparateJobs) {
    CutDialogChoices().layerGrouping = 0;
    const struct {
        bool offered;
        int rows;
        std::int32_t grouping;
    } cases[] = {{false, 1, 1}, {true, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        CutDialogChoices().layerGrouping = 0;
        cutter.settings.singleCutJob = c.offered;
        int rows = 0;
        bool orderEnabled = true;
        Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
            DialogDriver pane(dialog.layersPane->GetHwnd());
            rows = static_cast<int>(
                SendMessageW(pane.Item(res::IDC_CUT_LAYERS_GROUPING), CB_GETCOUNT, 0, 0));
            orderEnabled = pane.Enabled(res::IDC_CUT_LAYERS_ORDER);
        });
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(CutDialogChoices().layerGrouping, c.grouping);
        EXPECT_FALSE(orderEnabled);
    }
}

TEST_F(CutSettingsDialogTest, CutTilesShowsTheTileControlsAndIsKeptAtTheClick) {
    bool before = true, after = false;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        DialogDriver pane(dialog.tilesPane->GetHwnd());
        before = pane.Visible(res::IDC_CUT_TILES_ALL) || pane.Visible(res::IDC_CUT_TILES_EDIT);
        pane.Check(res::IDC_CUT_TILES_CUT, true);
        dialog.ShowPane(3);
        after = pane.Visible(res::IDC_CUT_TILES_ALL) && pane.Visible(res::IDC_CUT_TILES_EDIT);
    });
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
    // Left with Cancel: the choice stays, the job list's flag does not change.
    EXPECT_EQ(CutDialogChoices().cutTiles, 1);
    EXPECT_FALSE(jobs.tilesEnabled);
}

TEST_F(CutSettingsDialogTest, CheckAllChangesEveryTileOfThePage) {
    CutDialogChoices().cutTiles = 1;
    std::vector<bool> active;
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        CQZ_MivoTilingData* tiling = dialog.tilesPane->Tiling();
        ASSERT_NE(tiling, nullptr);
        tiling->tiles.clear();
        for (int x = 0; x < 6; ++x) tiling->tiles.push_back(tiling->MakeTile(x * 96, 0, x * 96 + 96, 96));
        tiling->tiles[2]->active = false;
        DialogDriver pane(dialog.tilesPane->GetHwnd());
        pane.Check(res::IDC_CUT_TILES_ALL, true);
        pane.Check(res::IDC_CUT_TILES_ALL, false);
        for (const auto& tile : tiling->tiles) active.push_back(tile->active);
    });
    EXPECT_EQ(active, std::vector<bool>(6, false));
}

}  // namespace cut_settings_dialog_test

namespace cut_settings_dialog_test {

// The dialog on each of its tabs, with every button the cutter can have.
TEST_F(CutSettingsDialogTest, PicturesOfEachTab) {
    const char* const names[] = {"general", "layers", "colors", "tiles", "extras"};
    Run([&](CQZ_MivoCutSettings2Dialog& dialog, DialogDriver&) {
        for (int tab = 0; tab < 5; ++tab) {
            SCOPED_TRACE(names[tab]);
            dialog.ShowPane(tab);
            InvalidateRect(dialog.GetHwnd(), nullptr, TRUE);
            UpdateWindow(dialog.GetHwnd());
            headless::PumpMessages();
            cairo_surface_t* picture = headless::CaptureWindow(dialog.GetHwnd());
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(testing_support::MatchesExpectedImage(
                picture, std::string("cutui/cut_settings_") + names[tab] + ".png"));
            cairo_surface_destroy(picture);
        }
    });
}

}  // namespace cut_settings_dialog_test

namespace cut_settings_dialog_test {

// The General tab with the build's own cutter: every item the pane shows
// lies inside the tab control, none cut off at its foot.
TEST(CutSettingsGeneralPane, EveryShownItemOfTheBuildsCutterFitsTheTab) {
    CQZ_MivoCutter_Brantle cutter;
    JobPage design;
    design.Add(1, 1, 3, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoCutJobList jobs;
    design.Load(jobs);
    CQZ_MivoDevice device(&cutter);
    CQZ_MivoCutSettings2Dialog dialog(&design.document, &jobs, &device);
    int shown = 0;
    headless::SetModalHandler([&](HWND window) {
        const HWND tabs = GetDlgItem(window, res::IDC_CUT_SETTINGS_TABS);
        ASSERT_NE(tabs, nullptr);
        ASSERT_NE(dialog.generalPane, nullptr);
        RECT page{};
        GetWindowRect(tabs, &page);
        for (HWND item = GetWindow(dialog.generalPane->window, GW_CHILD); item != nullptr;
             item = GetWindow(item, GW_HWNDNEXT)) {
            if (!IsWindowVisible(item)) continue;
            ++shown;
            RECT box{};
            GetWindowRect(item, &box);
            EXPECT_LE(box.bottom, page.bottom) << "item " << GetDlgCtrlID(item);
            EXPECT_LE(box.right, page.right) << "item " << GetDlgCtrlID(item);
        }
        SendMessageW(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
    });
    dialog.RunModal(nullptr);
    headless::SetModalHandler(nullptr);
    EXPECT_GT(shown, 10);
}

}  // namespace cut_settings_dialog_test
