// The mat and material sizes, orientation, units and display switches of the
// main window, and the check marks of their menus.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "support/user_locale.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;
using selection_test::InchBounds;
using selection_test::Rect;

namespace mat_sizes_test {

// The recording window whose custom size dialogs give scripted answers.
class SizedWorkspace : public workspace_test::RecordingWorkspace {
public:
    // Answers Cancel without opening a window, so a preset test sees only that the dialog was
    // asked for. Tests of the dialog itself call the base version by its qualified name.
    int RunCustomMatSizeDialog() override {
        Record("RunCustomMatSizeDialog");
        return IDCANCEL;
    }
    // Records the sizes it is offered before it changes them. On Cancel both references stay
    // untouched, as the caller's current material size.
    int RunCustomMaterialSizeDialog(std::int32_t& width, std::int32_t& height) override {
        Record("RunCustomMaterialSizeDialog", Arg(width), Arg(height));
        if (!materialAnswer) return IDCANCEL;
        width = materialWidth;
        height = materialHeight;
        return IDOK;
    }
    // Off by default, so the dialog is cancelled unless a test sets this together with the two
    // sizes.
    bool materialAnswer = false;
    std::int32_t materialWidth = 0, materialHeight = 0;
};

// The item must be in the menu: for an absent one GetMenuState returns -1, whose bits are all set,
// and this would answer true.
bool Greyed(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

class MatSizesTest : public WorkspaceTest {
protected:
    // Replaces the window of the base fixture with a SizedWorkspace. The first window is dropped
    // before the second is created, so the two never exist together. The recorded calls are
    // cleared last, so that those made while the window is created don't show up in a test's first
    // Take.
    void SetUp() override {
        WorkspaceTest::SetUp();
        window.reset();
        auto sized = std::make_unique<SizedWorkspace>();
        sized->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(sized->GetHwnd(), nullptr);
        // Taken before the move, because window then owns the object and knows it only by its base
        // type.
        workspace = sized.get();
        window = std::move(sized);
        // The limits are set through free functions and outlast the window, so the old ones are
        // kept for TearDown. Sizes are in thousandths of an inch: 72000 is 72 inches.
        GetMaxMatSize(maxWidth_, maxHeight_);
        SetMaxMatSize(72000, 72000);
        // A free entry is used again before a new one is added; TearDown empties the entry but
        // does not remove it.
        store = FindFreeMatSizeEntry();
        if (store == nullptr) store = AddMatSizeEntry();
        ClearCustomMatSizes(store);
        window->calls.clear();
    }
    void TearDown() override {
        ClearCustomMatSizes(store);
        SetMaxMatSize(maxWidth_, maxHeight_);
        ResetPreferences(CQZ_Preferences::Global());
        WorkspaceTest::TearDown();
    }
    // A current document of one page with the objects, its mat and material
    // the size given.
    PROJECT_DOCUMENT* Document(std::int32_t width, std::int32_t height,
                               const std::vector<CQZ_MivoObject*>& objects = {}) {
        NewDocument(1, objects, {});
        PROJECT_DOCUMENT* document = window->GetCurrentDocument();
        document->matWidth = document->materialWidth = width;
        document->matHeight = document->materialHeight = height;
        return document;
    }
    // Appends straight to the store without rebuilding any menu. The position decides the menu
    // command: the first entry is 6900, the next 6901. Width comes before height here, the reverse
    // of SetMatSize.
    void AddNamedSize(const char16_t* name, std::int32_t width, std::int32_t height) {
        auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
        InitCustomMatSize(*entry);
        entry->name.Assign(name);
        entry->width = width;
        entry->height = height;
        store->entries.push_back(std::move(entry));
    }

    // The same object as window, typed so that tests can set the scripted answers; it owns
    // nothing.
    SizedWorkspace* workspace = nullptr;
    CUSTOM_MAT_SIZE_STORE* store = nullptr;
    std::int32_t maxWidth_ = 0, maxHeight_ = 0;
};

// The window's own form runs the Custom Page Size dialog: a size typed there
// and confirmed becomes the mat's (height first), and a cancelled dialog
// changes nothing.
TEST_F(MatSizesTest, TheCustomSizeDialogSetsTheSizeTypedIn) {
    PROJECT_DOCUMENT* document = Document(12000, 12000);
    document->matName.Assign(u"Named");
    // Cancel goes first, while the mat still has its name and size, so anything a cancelled dialog
    // applied would appear as a recorded call.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        headless::SetModalHandler([confirm](HWND shown) {
            SetWindowTextW(GetDlgItem(shown, res::IDC_MAT_SIZE_WIDTH), u"20");
            SetWindowTextW(GetDlgItem(shown, res::IDC_MAT_SIZE_HEIGHT), u"10");
            SendMessageW(GetDlgItem(shown, confirm ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
        });
        window->calls.clear();
        // The base dialog code runs, but the SetMatSize it calls lands in the recorder. A width of
        // 20 and a height of 10 inches therefore appear as 10000,20000.
        EXPECT_EQ(workspace->CQZ_MivoWorkspaceUI::RunCustomMatSizeDialog(), confirm ? IDOK : IDCANCEL);
        headless::SetModalHandler(nullptr);
        EXPECT_EQ(window->Take(), confirm ? "SetMatSize(10000,20000)" : "");
    }
    // A size confirmed without a preset name belongs to no named entry, so the old name has to go.
    EXPECT_TRUE(document->matName.IsEqual(u"", true));
}

// A size saved under a name in the dialog joins the Page Size list at once,
// also when the dialog is then cancelled; without a change the list stays.
TEST_F(MatSizesTest, ASizeSavedInTheCustomSizeDialogJoinsThePageSizeList) {
    Document(12000, 12000);
    // The window gets the test's own store, so a preset saved in the dialog lands where TearDown
    // clears it.
    workspace->customMatSizes = store;
    HMENU menu = workspace->cutterPageSizeMenu.menu;
    ASSERT_NE(menu, nullptr);
    // The count below is taken after a rebuild from the empty store, so later differences come
    // from saved sizes alone.
    workspace->CQZ_MivoWorkspaceUI::RebuildMatSizeMenu();
    const int before = GetMenuItemCount(menu);
    const struct {
        const char* name;
        bool save;
        bool confirm;
        // Counted against the start, not the case before: the third case saves nothing and still
        // expects 1, because Banner stays in the list.
        int added;
    } cases[] = {
        {"cancelled, nothing saved", false, false, 0},
        {"saved and confirmed", true, true, 1},
        {"confirmed, nothing saved", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::SetModalHandler([&c](HWND shown) {
            SetWindowTextW(GetDlgItem(shown, res::IDC_MAT_SIZE_WIDTH), u"20");
            SetWindowTextW(GetDlgItem(shown, res::IDC_MAT_SIZE_HEIGHT), u"10");
            if (c.save) {
                HWND box = GetDlgItem(shown, res::IDC_MAT_SIZE_SAVE_PRESET);
                // BM_SETCHECK sets the box without sending the dialog a click notification.
                SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
                SetWindowTextW(GetDlgItem(shown, res::IDC_MAT_SIZE_PRESET_NAME), u"Banner");
            }
            SendMessageW(GetDlgItem(shown, c.confirm ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
        });
        workspace->CQZ_MivoWorkspaceUI::RunCustomMatSizeDialog();
        headless::SetModalHandler(nullptr);
        EXPECT_EQ(GetMenuItemCount(menu), before + c.added);
    }
    char16_t text[128] = {};
    GetMenuStringW(menu, 6900, text, 128, MF_BYCOMMAND);
    // The item text gives the width first, in inches with two decimals, although the calls pass
    // the height first.
    EXPECT_EQ(std::u16string(text), u"Banner (20.00 x 10.00\")");
    // The custom size item stays last, so a named size is inserted before it and not appended.
    EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1), 33200u);
}

TEST_F(MatSizesTest, MatPresetsGiveTheMatTheirSizeHeightFirst) {
    // Sizes are in thousandths of an inch with the height first, so 33444 gives 11.69 high by
    // 16.54 wide. 33200 has no size of its own and asks the dialog. 33246 is a units command and
    // must record nothing.
    const struct {
        std::uint32_t command;
        const char* expected;
    } cases[] = {
        {32795, "SetMatSize(6000,12000)"},
        {32797, "SetMatSize(12000,24000)"},
        {33199, "SetMatSize(8500,11000)"},
        {33444, "SetMatSize(11690,16540)"},
        {33445, "SetMatSize(8270,11690)"},
        {33645, "SetMatSize(4250,1000)"},
        {33652, "SetMatSize(4250,4000)"},
        {33651, "SetMatSize(4250,12000)"},
        {33653, "SetMatSize(24000,24000)"},
        {33658, "SetMatSize(8000,10000)"},
        {33659, "SetMatSize(7500,10500)"},
        {33200, "RunCustomMatSizeDialog"},
        {33246, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The qualified call runs the real preset step, while the SetMatSize or dialog call it
        // makes is virtual and ends in the recorder. The mat itself stays as it was from case to
        // case.
        window->CQZ_MivoWorkspaceUI::SetMatPresetCommand(c.command);
        EXPECT_EQ(window->Take(), c.expected);
    }
}

TEST_F(MatSizesTest, ANewMatSizeFitsTheZoomOnlyWhenTheSizeChanges) {
    PROJECT_DOCUMENT* document = Document(12000, 12000);
    // A zoom chosen by hand: setting the size the mat already has must not throw it away.
    document->viewZoom = 3.0;
    window->CQZ_MivoWorkspaceUI::SetMatSize(12000, 12000);
    EXPECT_DOUBLE_EQ(document->viewZoom, 3.0);

    // Height first: 6000 high and 24000 wide. The material takes the mat's new size too.
    window->CQZ_MivoWorkspaceUI::SetMatSize(6000, 24000);
    EXPECT_EQ(document->matWidth, 24000);
    EXPECT_EQ(document->matHeight, 6000);
    EXPECT_EQ(document->materialWidth, 24000);
    EXPECT_EQ(document->materialHeight, 6000);
    // The view works in inches, so 24000 becomes 24.0.
    EXPECT_DOUBLE_EQ(window->matView.matWidth, 24.0);
    EXPECT_DOUBLE_EQ(window->matView.cutAreaWidth, 24.0);
    // The fit is computed from the view's own mat size, so the view must have the new size before
    // the zoom is set.
    EXPECT_DOUBLE_EQ(document->viewZoom, window->matView.GetFitZoom(1.0));
    // Rules out that the fitted zoom happens to equal the old one, which would make the line above
    // prove nothing.
    EXPECT_NE(document->viewZoom, 3.0);
}

TEST_F(MatSizesTest, AMatSizeOutsideTheLimitsChangesNothing) {
    const struct {
        // 999 is one below the smallest side of 1000, tried for height and for width, and 72001 is
        // one above the maximum from SetUp.
        std::int32_t height, width;
    } cases[] = {{999, 12000}, {12000, 999}, {12000, 72001}, {-5, 12000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " x " << c.width);
        PROJECT_DOCUMENT* document = Document(12000, 6000);
        // Differs from the mat's width of 12000, so a refused size that still reset the material
        // to the mat would be noticed.
        document->materialWidth = 8000;
        window->CQZ_MivoWorkspaceUI::SetMatSize(c.height, c.width);
        EXPECT_EQ(document->matWidth, 12000);
        EXPECT_EQ(document->matHeight, 6000);
        EXPECT_EQ(document->materialWidth, 8000);
    }
}

TEST_F(MatSizesTest, MaterialPresetsAreLimitedToTheMatAndChecked) {
    ASSERT_NE(window->matView.materialSizeMenu.menu, nullptr);
    // Each side is limited to the mat by itself, and the mark follows the resulting size, not the
    // command. 33236 asks for 24000 by 12000; a mat 12000 wide cuts that to 12000 by 12000, which
    // is the size of 33231, so that item is marked. On the mat 800 wide the material keeps the
    // size Document gave it.
    const struct {
        std::int32_t matWidth, matHeight;
        std::uint32_t command;
        std::int32_t width, height;  // the material afterwards
        UINT checked;
    } cases[] = {
        {12000, 12000, 33235, 11690, 8270, 33235},   // A4
        {12000, 12000, 33236, 12000, 12000, 33231},  // 12 x 24 limited to the mat
        {24000, 12000, 33236, 24000, 12000, 33236}, {12000, 12000, 33233, 8000, 8000, 33233},
        {10000, 7000, 33232, 10000, 7000, 33237},  // 8.5 x 11 limited: no preset matches
        {800, 12000, 33234, 800, 12000, 33237},    // less than an inch left: ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        PROJECT_DOCUMENT* document = Document(c.matWidth, c.matHeight);
        window->CQZ_MivoWorkspaceUI::SetMaterialPresetCommand(c.command);
        EXPECT_EQ(document->materialWidth, c.width);
        EXPECT_EQ(document->materialHeight, c.height);
        // With a null menu the marks go to the window's own material size menu, which is read
        // next.
        window->CQZ_MivoWorkspaceUI::UpdateMaterialSizeChecks(nullptr);
        EXPECT_EQ(CheckedItems(window->matView.materialSizeMenu.menu),
                  std::vector<UINT>{c.checked});
    }
}

TEST_F(MatSizesTest, CustomMaterialSizeIsTakenOnlyOnOk) {
    PROJECT_DOCUMENT* document = Document(12000, 12000);
    document->materialWidth = 6000;
    document->materialHeight = 5000;
    window->CQZ_MivoWorkspaceUI::SetMaterialPresetCommand(33237);
    // The dialog is offered the current material size, not the mat's.
    EXPECT_EQ(window->Take(), "RunCustomMaterialSizeDialog(6000,5000)");
    EXPECT_EQ(document->materialWidth, 6000);
    EXPECT_EQ(document->materialHeight, 5000);

    workspace->materialAnswer = true;
    workspace->materialWidth = 9000;
    // Taller than the mat: 15000 is cut to the mat's 12000, while the width of 9000 fits and is
    // kept. The view then shows 9.0 by 12.0 inches.
    workspace->materialHeight = 15000;
    window->CQZ_MivoWorkspaceUI::SetMaterialPresetCommand(33237);
    EXPECT_EQ(document->materialWidth, 9000);
    EXPECT_EQ(document->materialHeight, 12000);
    EXPECT_DOUBLE_EQ(window->matView.cutAreaWidth, 9.0);
    EXPECT_DOUBLE_EQ(window->matView.cutAreaHeight, 12.0);
}

TEST_F(MatSizesTest, MatSizeChecksMarkOneItem) {
    AddNamedSize(u"Strip", 1000, 4250);
    AddNamedSize(u"Vinyl", 12000, 24000);
    AddNamedSize(u"Sheet", 12000, 12000);
    // A mat 4250 high is matched against the fixed presets first, so 1000 by 4250 marks 33645 even
    // under the name Strip. Otherwise name and size must both fit one entry, whatever the case of
    // the name. Sheet is 12000 square, so a mat 12000 by 24000 under that name falls back to
    // 33200.
    const struct {
        const char* name;
        std::int32_t width, height;
        const char16_t* matName;
        UINT checked;
    } cases[] = {
        {"a 4.25 preset before a named size", 1000, 4250, u"Strip", 33645},
        {"another 4.25 preset", 12000, 4250, u"", 33651},
        {"4.25 high, no preset", 5000, 4250, u"", 33200},
        {"named size, any case", 12000, 24000, u"vINYL", 6901},
        {"size of an entry, other name", 12000, 24000, u"Sheet", 33200},
        {"a fixed preset's size", 12000, 12000, u"", 33200},
        {"named fixed size", 12000, 12000, u"Sheet", 6902},
    };
    HMENU menu = CreatePopupMenu();
    // A small menu made for the test and passed in explicitly. The commands 6900 to 6902 stand for
    // Strip, Vinyl and Sheet in the order they were added.
    for (UINT id : {33645u, 33651u, 32796u, 6900u, 6901u, 6902u, 33200u})
        AppendMenuW(menu, MF_STRING, id, u"item");
    CQZ_Menu sizes(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = Document(c.width, c.height);
        document->matName.Assign(c.matName);
        window->CQZ_MivoWorkspaceUI::UpdateMatSizeChecks(&sizes);
        EXPECT_EQ(CheckedItems(menu), std::vector<UINT>{c.checked});
    }
    // Without a document the mark of the last case must be cleared, not left standing.
    window->documents->currentDocument = nullptr;
    window->CQZ_MivoWorkspaceUI::UpdateMatSizeChecks(&sizes);
    EXPECT_TRUE(CheckedItems(menu).empty());
    DestroyMenu(menu);
}

TEST_F(MatSizesTest, ANamedSizeFromTheListIsCheckedAfterItIsChosen) {
    AddNamedSize(u"Card", 7000, 5000);
    PROJECT_DOCUMENT* document = Document(12000, 12000);
    // The recorder stands in for SetMatSize; the size is set as it would.
    ASSERT_TRUE(window->HandleMatSizeCommand(6900));
    EXPECT_EQ(window->Take(), "SetMatSize(5000,7000)");
    document->matWidth = 7000;
    document->matHeight = 5000;
    // Choosing a named size stores the name twice: in the preferences as the last one used and in
    // the document, where the check marks look for it.
    EXPECT_EQ(Arg(CQZ_Preferences::Global().last_mat_custom), "Card");
    EXPECT_EQ(Arg(document->matName), "Card");
    // A fixed preset of the same size is not the named one.
    window->CQZ_MivoWorkspaceUI::SetMatPresetCommand(32796);
    EXPECT_EQ(Arg(document->matName), "");
}

TEST_F(MatSizesTest, UnitsCommandsStoreTheUnitAndCheckItsItem) {
    ASSERT_NE(window->rulerUnitsMenu.menu, nullptr);
    // The last row is an orientation command and must be ignored. It expects 0 because the row
    // before it set that unit, so the order of the rows matters.
    const struct {
        std::uint32_t command;
        std::int32_t units;
    } cases[] = {{33245, 2}, {33246, 1}, {33244, 0}, {33195, 0}};
    PROJECT_DOCUMENT* document = Document(12000, 12000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window->CQZ_MivoWorkspaceUI::SetUnitsCommand(c.command);
        EXPECT_EQ(document->displayUnits, c.units);
        EXPECT_EQ(window->Take(),
                  c.command != 33195 ? "UpdateUnitChecks(null) UpdateSnapChecks" : "");
        // The update made by the command went to the recorder, so the real one is called here
        // before the marks are read.
        window->CQZ_MivoWorkspaceUI::UpdateUnitChecks(nullptr);
        // The items don't follow the order of the unit values: 0 is 33244, 1 is 33246 and 2 is
        // 33245.
        const UINT item = c.units == 0 ? 33244 : c.units == 2 ? 33245 : 33246;
        EXPECT_EQ(CheckedItems(window->rulerUnitsMenu.menu), std::vector<UINT>{item});
    }
}

TEST_F(MatSizesTest, SnapChecksFollowThePreferencesAndGreyTheObjectRefinements) {
    HMENU snap = window->snapMenu.menu;
    ASSERT_NE(snap, nullptr);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.snap_grid = true;
    prefs.snap_obj = false;
    prefs.snap_objc = true;
    prefs.snap_objl = true;
    window->CQZ_MivoWorkspaceUI::UpdateSnapChecks();
    // The expected commands stand in menu order. The two object refinements keep their marks while
    // snapping to objects is off; they are only greyed, so the choice comes back when it is
    // switched on again.
    EXPECT_EQ(CheckedItems(snap), (std::vector<UINT>{33456, 33454, 33455}));
    EXPECT_TRUE(Greyed(snap, 33454));
    EXPECT_TRUE(Greyed(snap, 33455));
    prefs.snap_obj = true;
    prefs.snap_grid = false;
    window->CQZ_MivoWorkspaceUI::UpdateSnapChecks();
    EXPECT_EQ(CheckedItems(snap), (std::vector<UINT>{33453, 33454, 33455}));
    EXPECT_FALSE(Greyed(snap, 33454));
    EXPECT_FALSE(Greyed(snap, 33455));
}

TEST_F(MatSizesTest, DisplaySwitchesInvertTheirPreferenceCheckAndRedraw) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const struct {
        const char* name;
        // A pointer to the member lets one loop read the preference that the row's toggle is meant
        // to change.
        bool CQZ_Preferences::*preference;
        // Null for the switches whose menu mark is not checked here.
        HMENU menu;
        UINT item;
        void (*toggle)(CQZ_MivoWorkspaceUI&);
        const char* redraw;
    } cases[] = {
        {"outlines", &CQZ_Preferences::outlines_only, window->viewMenu.menu, 32981,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::ToggleOutlinesOnly(); },
         "RedrawMat(0)"},
        {"grid", &CQZ_Preferences::show_grid, window->viewMenu.menu, 33124,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::ToggleGrid(); }, "RedrawMat(1)"},
        {"cake circles", &CQZ_Preferences::show_mat_cake_circles, nullptr, 0,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::ToggleMatCakeCircles(); },
         "RedrawMat(1)"},
        {"rulers", &CQZ_Preferences::show_rulers, nullptr, 0,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::ToggleRulers(); }, "RedrawMat(0)"},
        {"print outlines", &CQZ_Preferences::print_outlines_only, nullptr, 0,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::TogglePrintOutlinesOnly(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rounds cover both directions and leave the preference as it was.
        for (int round = 0; round < 2; ++round) {
            const bool before = prefs.*c.preference;
            c.toggle(*window);
            EXPECT_EQ(prefs.*c.preference, !before);
            if (c.menu != nullptr) {
                EXPECT_EQ((GetMenuState(c.menu, c.item, MF_BYCOMMAND) & MF_CHECKED) != 0, !before);
            }
            EXPECT_EQ(window->Take(), c.redraw);
        }
    }
    // The running copies follow.
    prefs.outlines_only = false;
    // The loop ran the CQZ_MivoWorkspaceUI versions; this is the one of CQZ_MivoWorkspaceDialog,
    // which must turn the window's own flag on when the preference goes from false to true.
    window->CQZ_MivoWorkspaceDialog::ToggleOutlinesOnly();
    EXPECT_TRUE(window->outlinesOnly);
    prefs.show_rulers = true;
    window->CQZ_MivoWorkspaceUI::ToggleRulers();
    EXPECT_FALSE(window->matView.showRulers);
}

TEST_F(MatSizesTest, ScrollPositionsStayInTheBarsRangesAndTheViewFollows) {
    Document(24000, 24000);
    window->CQZ_MivoWorkspaceUI::ApplyMatSize(24.0, 24.0, 1);
    std::int32_t rangeX = 0, rangeY = 0;
    window->matView.GetScrollRange(rangeX, rangeY);
    // With a range of zero each expected y would be 0, and the limiting would not be tested.
    ASSERT_GT(rangeY, 0);
    const struct {
        // A position below zero becomes 0 and one past the end becomes the end of the range. The
        // minimum in the first row allows for a range shorter than 7.
        std::int32_t x, y, expectedX, expectedY;
    } cases[] = {
        {-5, 7, 0, std::min(7, rangeY)},
        {rangeX + 50, rangeY + 50, rangeX, rangeY},
        {0, rangeY / 2, 0, rangeY / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        window->CQZ_MivoWorkspaceUI::SetScrollPositions(c.x, c.y);
        // -1 is outside the range, so a getter that wrote nothing would be caught.
        std::int32_t x = -1, y = -1;
        window->CQZ_MivoWorkspaceUI::GetScrollPositions(x, y);
        EXPECT_EQ(x, c.expectedX);
        EXPECT_EQ(y, c.expectedY);
        // The view keeps its own copy of the positions, which must match the limited values, not
        // the ones asked for.
        EXPECT_EQ(window->matView.scrollX, c.expectedX);
        EXPECT_EQ(window->matView.scrollY, c.expectedY);
    }
    // A new mat takes both bars back to the start.
    window->CQZ_MivoWorkspaceUI::ApplyMatSize(24.0, 24.0, 0);
    std::int32_t x = -1, y = -1;
    window->CQZ_MivoWorkspaceUI::GetScrollPositions(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(MatSizesTest, GridOptionsAndPrintSetupRedrawTheMat) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid);
        prefs.show_grid = grid;
        // Grid options have something to redraw only while the grid is shown.
        window->ShowGridOptions();
        EXPECT_EQ(window->Take(), grid ? "RedrawMat(1)" : "");
    }
    // The loop left the grid off, so this redraw does not depend on it.
    window->CQZ_MivoWorkspaceUI::PrintSetupCommand();
    EXPECT_EQ(window->Take(), "RedrawMat(1)");
}

// Answers each modal box with the button in answer and counts the boxes. The handler reads answer
// when a box appears, so a test can change it between cases without installing the handler again.
class OrientationTest : public MatSizesTest {
protected:
    void SetUp() override {
        MatSizesTest::SetUp();
        headless::SetModalHandler([this](HWND box) {
            ++questions;
            if (answer == kCloseBox) {
                SendMessageW(box, WM_CLOSE, 0, 0);
                return;
            }
            SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
        });
    }
    // Not a button id: it makes the handler send WM_CLOSE, as the close box would, instead of
    // clicking a button.
    static constexpr int kCloseBox = -1;
    int answer = IDNO;
    int questions = 0;
};

TEST_F(OrientationTest, AnEmptyPageTurnsWithoutAQuestion) {
    ASSERT_NE(window->cutterOrientationMenu.menu, nullptr);
    PROJECT_DOCUMENT* document = Document(12000, 6000);
    document->orientation = MAT_HORIZONTAL;
    window->CQZ_MivoWorkspaceUI::SetOrientationCommand(33196);
    // The default answer would have closed a question unnoticed, so the count is what proves that
    // none was asked.
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(document->orientation, MAT_VERTICAL);
    EXPECT_EQ(CheckedItems(window->cutterOrientationMenu.menu), std::vector<UINT>{33196});
    EXPECT_FALSE(window->matView.landscape);
    window->CQZ_MivoWorkspaceUI::SetOrientationCommand(33195);
    EXPECT_EQ(document->orientation, MAT_HORIZONTAL);
    EXPECT_EQ(CheckedItems(window->cutterOrientationMenu.menu), std::vector<UINT>{33195});
    EXPECT_TRUE(window->matView.landscape);
    // The orientation it has already: nothing is asked.
    window->CQZ_MivoWorkspaceUI::SetOrientationCommand(33195);
    EXPECT_EQ(questions, 0);
}

TEST_F(OrientationTest, ObjectsOnThePageTurnOnlyWhenTheAnswerIsYes) {
    // Cancel and the close box keep the mat as it was: the question can
    // always be left.
    const struct {
        // No and Yes both make the mat portrait, and only Yes turns the objects with it. Cancel
        // and the close box leave both alone.
        int answer;
        bool turned;
        std::int32_t orientation;
    } cases[] = {{IDNO, false, MAT_VERTICAL},
                 {IDYES, true, MAT_VERTICAL},
                 {IDCANCEL, false, MAT_HORIZONTAL},
                 {kCloseBox, false, MAT_HORIZONTAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case gets a new shape, because the Yes case turns the one it is given.
        CQZ_MivoObject* shape = selection_test::Rect(1, 1, 4, 2);
        PROJECT_DOCUMENT* document = Document(12000, 6000, {shape});
        document->orientation = MAT_HORIZONTAL;
        const BOX_2D before = InchBounds(shape);
        answer = c.answer;
        questions = 0;
        window->CQZ_MivoWorkspaceUI::SetOrientationCommand(33196);
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(document->orientation, c.orientation);
        // Only the widths are compared: a turn takes 3 inches to 1, a change of 2 and so above
        // 1.0, while a shape that merely moved would give 0.
        const BOX_2D after = InchBounds(shape);
        // A turned 3 x 1 inch shape is 1 x 3 inches.
        EXPECT_EQ(std::abs((after.x1 - after.x0) - (before.x1 - before.x0)) > 1.0, c.turned);
    }
}

}  // namespace mat_sizes_test
