// The Tiling and Weeding dialogs on a real page: their boxes in the
// document's unit, the clamped counts, the previews' mouse editing, Make
// Pages and the single undo step of Weeding; both through the common dialog
// checks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cutter/tiling/tiling_data.h"
#include "dialogs/install/import_export_dialogs_install.h"
#include "dialogs/tiling/tiling_dialog.h"
#include "dialogs/weeding/weed_dialog.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/group/weed_box.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "resources/resource_ids.h"
#include "shapeops/shape_operation_services.h"
#include "support/fake_web_browser.h"
#include "support/temp_dir.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "workspace/window/export_options_record.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/import_routing.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Command sends the id in the low word of wParam, so it has to fit in 16 bits; 33419 does, the
// limit being 65535.
constexpr std::uint32_t kTilingCommand = 33419;
constexpr std::uint32_t kWeedingCommand = res::ID_EFFECT_WEEDING;

// OpenTiling and OpenWeeding send the menu command, find the dialog object behind the window and
// pass both to the test's script. Scripts can therefore act as a user through the driver and still
// read the dialog's fields. What must outlast the dialog is checked afterwards on the page, the
// document or the preferences.
class TilingWeedingTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        InstallShapeOperationServices();
        // The weeding offset is a global preference that the dialog writes as soon as it is typed.
        // Without a fixed start, the "0.200 in" readings would depend on which test ran before.
        CQZ_Preferences::Global().weed_bo = 0.2;
    }
    void TearDown() override {
        // Puts the offset back after a test that typed another, so that 0.5 does not reach tests
        // outside this fixture.
        CQZ_Preferences::Global().weed_bo = 0.2;
        DialogsTest::TearDown();
    }
    // Gets from the window to the C++ dialog through the preview control, whose pointer lies in
    // its window's user data. The pointer is first read as the base class CQZ_Control, and
    // dynamic_cast then checks that it is a tile preview. Empty user data or another kind of
    // control gives nullptr, which OpenTiling reports.
    static CQZ_MivoTilingDialog* TilingOf(DialogDriver& dialog) {
        auto* control = reinterpret_cast<CQZ_Control*>(
            GetWindowLongPtrW(dialog.Item(res::IDC_TILING_PREVIEW), GWLP_USERDATA));
        auto* preview = dynamic_cast<CQZ_MivoControlTilePreview*>(control);
        return preview != nullptr ? preview->dialog : nullptr;
    }
    // Goes the same way as TilingOf, through the weeding preview.
    static CQZ_MivoWeedDialog* WeedingOf(DialogDriver& dialog) {
        auto* control = reinterpret_cast<CQZ_Control*>(
            GetWindowLongPtrW(dialog.Item(res::IDC_WEEDING_PREVIEW), GWLP_USERDATA));
        auto* preview = dynamic_cast<CQZ_MivoControlWeedPreview*>(control);
        return preview != nullptr ? preview->dialog : nullptr;
    }
    // The command as the Effects menu would send it.
    void Command(std::uint32_t id) {
        // A high word of 0 and an lParam of 0 mark a WM_COMMAND as coming from a menu.
        // SendMessageW returns only once the command is handled, so the dialog's whole life lies
        // within this call; that is why the script is handed to RunDialog beforehand.
        SendMessageW(window_->GetHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    }
    static void Mouse(HWND window, UINT message, int x, int y) {
        // Only the press carries MK_LBUTTON. Moves are sent without it even in the middle of a
        // drag, so the previews have to know from their own state that the button is held.
        const WPARAM keys = message == WM_LBUTTONDOWN ? static_cast<WPARAM>(MK_LBUTTON) : 0u;
        SendMessageW(window, message, keys,
                     MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // A client pixel of a design point (inches) in a fitted preview.
    static POINT PixelOf(const PREVIEW_CONTENT& fit, double x, double y) {
        // The offset is added before scaling, so it is in internal units, not pixels. If offsetX
        // amounts to -1 inch, a point at x = 2.0 lands one inch of units times the scale from the
        // left edge. Rounding moves the result by up to half a pixel, so a place read back from a
        // click can differ a little from the one asked for.
        return {static_cast<int>(std::lround((x * INTERNAL_UNITS_PER_INCH + fit.offsetX) * fit.scale)),
                static_cast<int>(std::lround((y * INTERNAL_UNITS_PER_INCH + fit.offsetY) * fit.scale))};
    }
    void OpenTiling(const std::function<void(DialogDriver&, CQZ_MivoTilingDialog&)>& script) {
        const dialog_harness::DIALOG_RUN run =
            RunDialog([&] { Command(kTilingCommand); }, [&](DialogDriver& dialog) {
                CQZ_MivoTilingDialog* tiling = TilingOf(dialog);
                // Inside a lambda ASSERT leaves only the lambda: the script is skipped, but the
                // code after RunDialog still runs.
                ASSERT_NE(tiling, nullptr);
                script(dialog, *tiling);
            });
        // If the command opened nothing, the script and all its checks would never run; the count
        // turns that into a failure.
        EXPECT_EQ(run.dialogs, 1);
    }
    void OpenWeeding(const std::function<void(DialogDriver&, CQZ_MivoWeedDialog&)>& script) {
        const dialog_harness::DIALOG_RUN run =
            RunDialog([&] { Command(kWeedingCommand); }, [&](DialogDriver& dialog) {
                CQZ_MivoWeedDialog* weeding = WeedingOf(dialog);
                // Stops before the reference below would be made from a null pointer.
                ASSERT_NE(weeding, nullptr);
                script(dialog, *weeding);
            });
        EXPECT_EQ(run.dialogs, 1);
    }
    std::vector<std::string> PageNames() {
        std::vector<std::string> names;
        for (const auto& page : document_->pages) {
            std::string name;
            // Keeps the low byte of each character, which is enough for plain ASCII names such as
            // "Tile 1".
            for (char16_t c : page->name.view()) name += static_cast<char>(c);
            names.push_back(name);
        }
        return names;
    }
    using TILE_CORNERS = std::array<std::int32_t, 4>;
    // Copies the corners by value, so a list taken before an edit can be compared with one taken
    // after it. The order is left, top, right, bottom, in internal units, and the mouse test
    // relies on it when it takes 0 and 2 for the sides and 1 and 3 for top and bottom.
    static std::vector<TILE_CORNERS> Tiles(const CQZ_MivoTilingData& tiling) {
        std::vector<TILE_CORNERS> boxes;
        for (const auto& tile : tiling.tiles)
            boxes.push_back({tile->left, tile->top, tile->right, tile->bottom});
        return boxes;
    }
};

TEST_F(TilingWeedingTest, TilingAndWeedingPassTheDialogChecks) {
    // Declared first, so it is destroyed after every dialog the test opens.
    FakeWebBrowserScope browsers;
    struct CASE {
        const char* name;
        // The handlers are called directly on the window here, not through WM_COMMAND as in the
        // other tests.
        void (CQZ_MivoWorkspaceUI::*command)();
        std::uint32_t box;
        std::u16string typed;
    };
    const CASE cases[] = {
        {"tiling", &CQZ_MivoWorkspaceUI::OnEffectTiling, res::IDC_TILING_COLUMN_VALUE, u"3"},
        {"weeding", &CQZ_MivoWorkspaceUI::RunWeeding, res::IDC_WEEDING_BORDER_OFFSET, u"0.4"},
    };
    for (const CASE& c : cases) {
        // Dropped before the objects are deleted, so the selection does not go on naming them.
        Page().ClearSelection();
        // Empties the page of what the previous case left. The loop ends only because DeleteObject
        // takes the last child out of the list each time.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 3, 2), undo_test::Rect(4, 1, 5, 3)});
        dialog_harness::DialogChecks(
            {c.name, [&] { (window_.get()->*c.command)(); }, [&] { return State(); }, c.box,
             c.typed});
    }
}

TEST_F(TilingWeedingTest, TilingBoxesFollowTheUnitAndKeepTheirRanges) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 9, 5)});
    document_->displayUnits = UNITS_MILLIMETRES;
    // This is the page's own record, set before the dialog opens, so the boxes start from it. The
    // same pointer is read after Cancel.
    CQZ_MivoTilingData* page = GetPageTilingData(&Page());
    page->columnType = TILE_LAYOUT_FIXED;
    page->columnWidth = 1.0;
    OpenTiling([&](DialogDriver& dialog, CQZ_MivoTilingDialog& tiling) {
        EXPECT_EQ(dialog.Text(res::IDC_TILING_COLUMN_VALUE), u"25.400 mm");
        // Limits and steps count in the unit shown, here millimetres.
        EXPECT_EQ(tiling.columnOverlapBox.decimalMaximum, 5000.0);
        EXPECT_EQ(tiling.columnOverlapBox.decimalStep, 1.0);
        EXPECT_EQ(FakeWebBrowser::LastMade()->ShownFileName(), u"tiles.html");
        // A width of 0 is brought up to the smallest width.
        dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"0");
        // The smallest width is 0.1 mm, while the record is in inches: 0.1 / 25.4 is about
        // 0.00394.
        EXPECT_NEAR(tiling.tiling.columnWidth, 0.1 / 25.4, 1e-9);
        // Evenly spaced: a typed 0 stays 1, 900 stays 500.
        dialog.Select(res::IDC_TILING_ROW_MODE, TILE_LAYOUT_EVEN);
        // The last pair is within the range and must come through unchanged. Each value is checked
        // in the record and in the box, since a corrected number has to be shown as well as
        // stored.
        for (const auto& [typed, kept] :
             {std::pair{u"0", 1}, std::pair{u"900", 500}, std::pair{u"3", 3}}) {
            dialog.Type(res::IDC_TILING_ROW_VALUE, typed);
            EXPECT_EQ(tiling.tiling.rowCount, kept);
            EXPECT_EQ(dialog.Text(res::IDC_TILING_ROW_VALUE),
                      std::u16string(kept == 1 ? u"1" : kept == 500 ? u"500" : u"3"));
        }
        // Custom hides the value box.
        dialog.Select(res::IDC_TILING_COLUMN_MODE, TILE_LAYOUT_CUSTOM);
        EXPECT_FALSE(dialog.Visible(res::IDC_TILING_COLUMN_VALUE));
        dialog.Click(IDCANCEL);
    });
    // Cancel: the page's tiling is as it was.
    EXPECT_EQ(page->columnType, TILE_LAYOUT_FIXED);
    // The dialog was left with 3 rows, custom columns and a width of 0.1 mm, so each of these
    // checks would fail if Cancel let its edits through.
    EXPECT_EQ(page->rowCount, 1);
    EXPECT_DOUBLE_EQ(page->columnWidth, 1.0);
    EXPECT_EQ(ClampTileCount(-3.5), 1);
    // NaN compares false with every number, so it can slip past a simple range check, and
    // converting it to an integer is undefined in C++. It has to come out as 1.
    EXPECT_EQ(ClampTileCount(std::nan("")), 1);
}

TEST_F(TilingWeedingTest, ResetKeepsTheOverlapsAndOkWritesTheTilingBack) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 9, 5)});
    OpenTiling([&](DialogDriver& dialog, CQZ_MivoTilingDialog& tiling) {
        dialog.Check(res::IDC_TILING_OVERLAP_COLUMNS, true);
        EXPECT_TRUE(dialog.Visible(res::IDC_TILING_COLUMN_OVERLAP));
        dialog.Type(res::IDC_TILING_COLUMN_OVERLAP, u"0.5");
        // Four columns in a single row make 4 x 1 tiles.
        dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"4");
        EXPECT_EQ(tiling.tiling.tiles.size(), 4u);
        // Reset goes back to one column and so one tile, but both the overlap switch and its value
        // stay.
        dialog.Click(res::IDC_TILING_RESET);
        EXPECT_EQ(tiling.tiling.columnCount, 1);
        EXPECT_EQ(tiling.tiling.tiles.size(), 1u);
        EXPECT_TRUE(tiling.tiling.columnOverlapOn);
        EXPECT_DOUBLE_EQ(tiling.tiling.columnOverlap, 0.5);
        EXPECT_EQ(dialog.Text(res::IDC_TILING_COLUMN_OVERLAP), u"0.500 in");
        // A count other than the 4 typed before Reset, so the 2 found on the page can only come
        // from this entry.
        dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"2");
        dialog.Click(IDOK);
    });
    const CQZ_MivoTilingData* page = GetPageTilingData(&Page());
    EXPECT_EQ(page->columnCount, 2);
    EXPECT_EQ(page->tiles.size(), 2u);
    EXPECT_TRUE(page->columnOverlapOn);
}

TEST_F(TilingWeedingTest, CutSettingsEditTheirOwnTilingThroughTheFactory) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 9, 5)});
    // A tiling that belongs to the caller, as opposed to the page's. RunTilingDialog edits it in
    // place and returns true after OK.
    CQZ_MivoTilingData tiling;
    ASSERT_TRUE(tiling.BuildTiles(&Page()));
    const dialog_harness::DIALOG_RUN run = RunDialog(
        [&] { EXPECT_TRUE(WorkspaceDialogFactory()->RunTilingDialog(*window_, tiling)); },
        [&](DialogDriver& dialog) {
            dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"2");
            dialog.Click(IDOK);
        });
    // Compares the whole list, so it checks the title and also that no second dialog came up.
    EXPECT_EQ(run.captions, std::vector<std::u16string>{u"Tiling"});
    EXPECT_EQ(tiling.columnCount, 2);
    EXPECT_EQ(tiling.tiles.size(), 2u);
    // The page's own tiling is not the one edited.
    EXPECT_EQ(GetPageTilingData(&Page())->columnCount, 1);
}

TEST_F(TilingWeedingTest, ExportWritesOneSvgFilePerTile) {
    FakeWebBrowserScope browsers;
    InstallImportExportDialogs();
    // The options last used are global, so the ones an earlier export left would otherwise show up
    // in this one.
    LastUsedExportOptions() = {};
    testing_support::TempDir dir;
    const std::filesystem::path target = dir / "tiles.svg";
    // Answers the file dialog in the user's place. Only one path is chosen; the second file's name
    // is the whole first name with "_T02.svg" added, hence "tiles.svg_T02.svg".
    headless::SetFileDialogHandler([&](const FILE_CHOOSER_REQUEST&) {
        FILE_CHOOSER_RESULT result;
        result.paths = {target.u16string()};
        result.filterIndex = EXPORT_TYPE_SVG;
        return std::optional<FILE_CHOOSER_RESULT>(result);
    });
    // The design is 9 inches wide, so two even columns meet at 4.5: the first square (0 to 2) lies
    // wholly in one tile and the second (7 to 9) in the other.
    Add({undo_test::Rect(0, 0, 2, 2), undo_test::Rect(7, 0, 9, 2)});
    OpenTiling([&](DialogDriver& dialog, CQZ_MivoTilingDialog&) {
        dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"2");
        // The export options dialog that follows is answered with OK.
        dialog.Click(res::IDC_TILING_EXPORT);
    });
    // The handler refers to the local target and must not stay installed after the test returns.
    // The import and export dialogs installed above are taken out for the same reason of not
    // reaching other tests.
    headless::SetFileDialogHandler(nullptr);
    SetImportExportDialogs(nullptr);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::exists(dir / "tiles.svg_T02.svg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "tiles.svg_T03.svg"));
    // Each file holds its own tile: the right-hand square lies in the second.
    std::ifstream first(target), second(dir / "tiles.svg_T02.svg");
    // Reads each file whole; the empty braces stand for the end-of-stream iterator.
    const std::string a((std::istreambuf_iterator<char>(first)), {}),
        b((std::istreambuf_iterator<char>(second)), {});
    EXPECT_NE(a, b);
    // The script clicked Export and never OK, yet the page has the two tiles: exporting stores the
    // tiling too.
    EXPECT_EQ(GetPageTilingData(&Page())->tiles.size(), 2u);
}

TEST_F(TilingWeedingTest, MakePagesNumbersTheTilesThatHoldSomethingAsOneStep) {
    FakeWebBrowserScope browsers;
    // Three columns; the middle one holds nothing.
    Add({undo_test::Rect(0, 0, 2, 2), undo_test::Rect(7, 0, 9, 2)});
    // Both counts are taken after Add, so they leave out the step that put the squares on the
    // page.
    const std::size_t pagesBefore = document_->pages.size();
    const int stepsBefore = Actions();
    OpenTiling([&](DialogDriver& dialog, CQZ_MivoTilingDialog& tiling) {
        // Nine inches in three columns gives 0 to 3, 3 to 6 and 6 to 9; the squares end at 2 and
        // start at 7, so nothing touches the middle one.
        dialog.Type(res::IDC_TILING_COLUMN_VALUE, u"3");
        ASSERT_EQ(tiling.tiling.tiles.size(), 3u);
        dialog.Click(res::IDC_TILING_MAKE_PAGES);
    });
    // New pages are added at the end, so the first one has the index pagesBefore. The third tile
    // becomes "Tile 2" because numbers go only to tiles that get a page.
    ASSERT_EQ(document_->pages.size(), pagesBefore + 2);
    const std::vector<std::string> names = PageNames();
    EXPECT_EQ(names[pagesBefore], "Tile 1");
    EXPECT_EQ(names[pagesBefore + 1], "Tile 2");
    // Each page holds its tile's part only.
    const BOX_2D right = document_->pages.back()->root->GetBounds();
    // The last column begins at 6 and its square at 7. A left edge beyond 6 shows that the left
    // square is not on this page, and that the part kept its place and was not moved to the page's
    // corner.
    EXPECT_GT(right.x0 / INTERNAL_UNITS_PER_INCH, 6.0);
    EXPECT_EQ(Actions(), stepsBefore + 1);
    // Both pages go with one Undo.
    Undo();
    EXPECT_EQ(document_->pages.size(), pagesBefore);
}

TEST_F(TilingWeedingTest, TilePreviewEditsWithTheMouse) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 9, 5)});
    OpenTiling([&](DialogDriver& dialog, CQZ_MivoTilingDialog& tiling) {
        CQZ_MivoControlTilePreview& preview = tiling.preview;
        const HWND control = dialog.Item(res::IDC_TILING_PREVIEW);
        // Remove mode, off every tile: a vertical guide while held, no change.
        dialog.Click(res::IDC_TILING_TOOL_REMOVE);
        EXPECT_EQ(tiling.editMode, TILE_EDIT_REMOVE);
        const std::vector<TILE_CORNERS> before = Tiles(tiling.tiling);
        Mouse(control, WM_LBUTTONDOWN, 1, 1);
        Mouse(control, WM_MOUSEMOVE, 2, 2);
        EXPECT_EQ(preview.lastGuide, TILE_GUIDE_VERTICAL);
        Mouse(control, WM_LBUTTONUP, 2, 2);
        EXPECT_EQ(Tiles(tiling.tiling), before);
        EXPECT_EQ(preview.lastGuide, TILE_GUIDE_NONE);

        // A vertical line through all tiles makes the columns custom.
        dialog.Click(res::IDC_TILING_TOOL_LINE_VERTICAL);
        // The tiling still has its single tile, so its corners are those of the whole tiled area.
        const TILE_CORNERS whole = before.front();
        const double middle = (whole[0] + whole[2]) / 2.0 / INTERNAL_UNITS_PER_INCH;
        const double centre = (whole[1] + whole[3]) / 2.0 / INTERNAL_UNITS_PER_INCH;
        const POINT split = PixelOf(preview.renderList, middle, centre);
        Mouse(control, WM_LBUTTONDOWN, split.x, split.y);
        Mouse(control, WM_LBUTTONUP, split.x, split.y);
        // One tile was split in two; the checks stop here otherwise, since the drag below needs
        // the new edge.
        ASSERT_EQ(tiling.tiling.tiles.size(), 2u);
        EXPECT_EQ(tiling.tiling.columnType, TILE_LAYOUT_CUSTOM);
        // The mode list and the value box have to follow an edit made in the preview, not just one
        // made in the list.
        EXPECT_EQ(tiling.columnModeList.GetCurSel(), TILE_LAYOUT_CUSTOM);
        EXPECT_FALSE(dialog.Visible(res::IDC_TILING_COLUMN_VALUE));

        // The new edge dragged to the right: captured while held, released after.
        const int edge = tiling.tiling.tiles.front()->right;
        // The line tool is still chosen, so this also shows that a press on an edge takes hold of
        // it and does not place another line. A vertical split leaves the tiles' vertical middle
        // alone, so centre still applies.
        const POINT onEdge = PixelOf(preview.renderList, edge / INTERNAL_UNITS_PER_INCH, centre);
        Mouse(control, WM_LBUTTONDOWN, onEdge.x, onEdge.y);
        EXPECT_EQ(preview.dragState, TILE_DRAG_EDGE);
        EXPECT_EQ(GetCapture(), control);
        Mouse(control, WM_MOUSEMOVE, onEdge.x + 20, onEdge.y);
        Mouse(control, WM_LBUTTONUP, onEdge.x + 20, onEdge.y);
        EXPECT_EQ(GetCapture(), nullptr);
        // Only the direction is checked, as the distance that 20 pixels stand for depends on the
        // preview's scale.
        EXPECT_GT(tiling.tiling.tiles.front()->right, edge);

        // The overlap switch redraws the grid without rendering the design.
        const int renders = preview.designRenders;
        dialog.Check(res::IDC_TILING_OVERLAP_ROWS, true);
        dialog.Check(res::IDC_TILING_OVERLAP_ROWS, false);
        EXPECT_EQ(preview.designRenders, renders);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(TilingWeedingTest, WeedingOffsetIsRememberedAndShownInTheUnit) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 3, 3)});
    OpenWeeding([&](DialogDriver& dialog, CQZ_MivoWeedDialog&) {
        EXPECT_EQ(dialog.Text(res::IDC_WEEDING_BORDER_OFFSET), u"0.200 in");
        EXPECT_EQ(FakeWebBrowser::LastMade()->ShownFileName(), u"weeding.html");
        dialog.Type(res::IDC_WEEDING_BORDER_OFFSET, u"0.5");
        dialog.Click(IDCANCEL);
    });
    // The dialog was cancelled, yet the offset is kept: it is a preference and not part of the
    // page.
    EXPECT_DOUBLE_EQ(CQZ_Preferences::Global().weed_bo, 0.5);
    document_->displayUnits = UNITS_MILLIMETRES;
    OpenWeeding([&](DialogDriver& dialog, CQZ_MivoWeedDialog& weeding) {
        // The remembered 0.5 inches times 25.4 is 12.700 mm.
        EXPECT_EQ(dialog.Text(res::IDC_WEEDING_BORDER_OFFSET), u"12.700 mm");
        EXPECT_EQ(weeding.borderBox.decimalStep, 1.0);
        // The box sits the offset away from the design.
        EXPECT_NEAR(weeding.weedBox->boxRect.x0, 0.5, 1e-6);
        dialog.Click(IDCANCEL);
    });
    // Cancel leaves nothing behind.
    EXPECT_EQ(Page().root->children.size(), 1u);
}

TEST_F(TilingWeedingTest, WeedPreviewPicksUpLinesWithinFivePixels) {
    FakeWebBrowserScope browsers;
    Add({undo_test::Rect(1, 1, 3, 3)});
    OpenWeeding([&](DialogDriver& dialog, CQZ_MivoWeedDialog& weeding) {
        CQZ_MivoObjectWeedBox& box = *weeding.weedBox;
        CQZ_MivoControlWeedPreview& preview = weeding.preview;
        const HWND control = dialog.Item(res::IDC_WEEDING_PREVIEW);
        // The middle of the rectangle, which spans 1 to 3 both ways.
        const POINT line = PixelOf(preview.renderList, 2.0, 2.0);
        // A press 6 pixels off misses the line; its release adds another.
        Mouse(control, WM_LBUTTONDOWN, line.x, line.y);
        Mouse(control, WM_LBUTTONUP, line.x, line.y);
        ASSERT_EQ(box.horizontalLines.Lines().size(), 1u);
        // Read back instead of taken as 2.0, because the click was rounded to a whole pixel. The
        // tests at 5 and 6 pixels need the line's exact place.
        const double placed = box.horizontalLines.Lines().front()->y;
        const POINT at = PixelOf(preview.renderList, 2.0, placed);
        Mouse(control, WM_LBUTTONDOWN, at.x, at.y + 6);
        // While the button is held the count stays at 1: the press took nothing away, and a new
        // line comes only with the release.
        EXPECT_EQ(box.horizontalLines.Lines().size(), 1u);
        EXPECT_EQ(GetCapture(), control);
        Mouse(control, WM_LBUTTONUP, at.x, at.y + 6);
        EXPECT_EQ(GetCapture(), nullptr);
        ASSERT_EQ(box.horizontalLines.Lines().size(), 2u);
        // Leaves a single line, so the next press can pick up no other and an empty list means
        // that this one was taken.
        box.horizontalLines.RemoveLine(box.horizontalLines.Lines().back().get());
        // 5 pixels off picks it up; in a vertical mode it comes back vertical.
        dialog.Click(res::IDC_WEEDING_TOOL_VERTICAL_BETWEEN);
        EXPECT_EQ(weeding.weedMode, WEED_MODE_VERTICAL_BETWEEN);
        Mouse(control, WM_LBUTTONDOWN, at.x, at.y + 5);
        // A line picked up leaves its list at the press and is put into the list of the current
        // mode at the release, here the vertical one.
        EXPECT_TRUE(box.horizontalLines.Lines().empty());
        Mouse(control, WM_LBUTTONUP, at.x, at.y + 5);
        EXPECT_TRUE(box.horizontalLines.Lines().empty());
        EXPECT_EQ(box.verticalLines.Lines().size(), 1u);
        // Reset clears the lines and keeps the offset and the Border box.
        dialog.Click(res::IDC_WEEDING_RESET);
        EXPECT_TRUE(box.verticalLines.Lines().empty());
        EXPECT_EQ(dialog.Text(res::IDC_WEEDING_BORDER_OFFSET), u"0.200 in");
        EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_WEEDING_BORDER),
                  static_cast<UINT>(BST_CHECKED));
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(WeedModeLine(2).kind, 3);
    EXPECT_TRUE(WeedModeLine(7).vertical);
    EXPECT_EQ(WeedModeLine(7).kind, 2);
}

TEST_F(TilingWeedingTest, WeedingOkIsOneStepThatOneUndoRemoves) {
    FakeWebBrowserScope browsers;
    struct CASE {
        bool border;
        std::size_t outlines;  // closed rectangle with the border, the line alone without
    };
    for (const CASE c : {CASE{true, 2}, CASE{false, 1}}) {
        SCOPED_TRACE(c.border);
        Page().ClearSelection();
        // The case before leaves its rectangle behind, as its Undo removes only the weeding shape.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({undo_test::Rect(1, 1, 3, 3)});
        const int steps = Actions();
        OpenWeeding([&](DialogDriver& dialog, CQZ_MivoWeedDialog& weeding) {
            const POINT line = PixelOf(weeding.preview.renderList, 2.0, 2.0);
            const HWND control = dialog.Item(res::IDC_WEEDING_PREVIEW);
            Mouse(control, WM_LBUTTONDOWN, line.x, line.y);
            Mouse(control, WM_LBUTTONUP, line.x, line.y);
            // Switched after the line was drawn, so the line has to survive the change of border.
            dialog.Check(res::IDC_WEEDING_BORDER, c.border);
            dialog.Click(IDOK);
        });
        // The rectangle and one shape: border and line arrive as a single object, added last.
        ASSERT_EQ(Page().root->children.size(), 2u);
        CQZ_MivoObject* shape = Page().root->children.back();
        EXPECT_EQ(shape->name.view(), u"<Weeding>");
        const BOX_2D bounds = shape->GetBounds();
        // With the border the shape spans the box; without, the line alone.
        EXPECT_EQ(std::fabs(bounds.y1 - bounds.y0) > 1.0, c.border);
        EXPECT_EQ(Actions(), steps + 1);
        Undo();
        EXPECT_EQ(Page().root->children.size(), 1u);
    }
}

}  // namespace
