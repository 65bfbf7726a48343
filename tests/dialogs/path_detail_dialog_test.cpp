// The Path Details dialog: the rows of a group's rectangles in turn, the
// row texts in inches in the C locale, a picked row marked in the preview
// from the kept picture, and the layout that never shrinks below the
// opening size.
#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>
#include <memory>

#include "appcontrols/preview/path_preview.h"
#include "dialogs/paths/path_detail_dialog.h"
#include "editing/selection/selection_set.h"
#include "geometry/path/path_commands.h"
#include "model/group/group.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/image_compare.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// Opens the Path Details dialog from the main window and reads it back through window messages:
// row texts from the list, pixels from the preview, sizes from the window rectangles. RunDialog
// takes the command that opens the dialog and a callback that works on it while it is open, so
// whatever a test checks afterwards is copied into captured locals. Clicks and resizes are
// followed by PumpDialog before anything is measured or captured. One test needs no window and
// formats path commands directly.
std::vector<std::u16string> Rows(const DialogDriver& dialog) {
    HWND list = dialog.Item(res::IDC_PATH_DETAILS_COMMANDS);
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::u16string> rows;
    for (int i = 0; i < count; ++i) {
        char16_t text[256] = {};
        LVITEMW item;
        item.pszText = text;
        // One less than the buffer, which starts zeroed on each pass, so the last element stays a
        // terminator even under a text of full length.
        item.cchTextMax = 255;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        rows.push_back(text);
    }
    return rows;
}

// Picks the row with a mouse click at its centre instead of setting the selection by message. The
// ASSERT leaves this helper alone on failure; the calling test carries on.
void ClickRow(const DialogDriver& dialog, int index) {
    HWND list = dialog.Item(res::IDC_PATH_DETAILS_COMMANDS);
    RECT row{};
    // LVM_GETITEMRECT reads the wanted part of the row from `left` before it overwrites the
    // rectangle, so this must be set before the send.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&row)));
    headless::Click(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
    // Lets the dialog handle the click, so that a capture taken next shows the new mark.
    dialog_harness::PumpDialog(dialog.window);
}

// The callers own the returned surface and release it with cairo_surface_destroy.
cairo_surface_t* CapturePreview(const DialogDriver& dialog) {
    return headless::CaptureWindow(dialog.Item(res::IDC_PATH_DETAILS_PREVIEW));
}

class PathDetailDialogTest : public DialogsTest {
protected:
    // A group of two rectangles, selected.
    void AddGroupOfTwo() {
        auto* group = new CQZ_MivoObjectGroup;
        group->AddChild(undo_test::Rect(1, 1, 2, 2));
        // Starts at x 2.5 where the first rectangle starts at 1, so the two opening move rows
        // differ and their order can be checked.
        group->AddChild(undo_test::Rect(2.5, 1, 3, 1.5));
        Add({group});
    }
};

TEST(PathCommandRows, FourDecimalsInInchesWhateverTheLocale) {
    for (const char* name : {"C", "de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(name);
        // The rows read the same under a locale with a decimal comma.
        locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
        // newlocale gives null for a locale the machine does not have; that name is then skipped.
        if (locale == nullptr) continue;
        // Switches the calling thread's locale and keeps the old one for the restore below.
        const locale_t previous = uselocale(locale);
        CQZ_MivoPathCommandMove move({96.0, 48.0});
        // The start point is not part of the row: the text holds the end point, -9.6 / 96 = -0.1
        // and 192 / 96 = 2.
        CQZ_MivoPathCommandLine line({0, 0}, {-9.6, 192.0});
        // Both control points and the end are listed, for example 12 / 96 = 0.125 and 36 / 96 =
        // 0.375.
        CQZ_MivoPathCommandCubic cubic({0, 0}, {12, 24}, {36, 48}, {96, 96});
        // The second argument is the number of units to the inch. These checks are EXPECT, not
        // ASSERT, so a failure still reaches the locale's restore.
        EXPECT_EQ(FormatPathCommandRow(&move, 96.0), u"M (1.0000, 0.5000)");
        EXPECT_EQ(FormatPathCommandRow(&line, 96.0), u"L (-0.1000, 2.0000)");
        EXPECT_EQ(FormatPathCommandRow(&cubic, 96.0),
                  u"C (0.1250, 0.2500), (0.3750, 0.5000), (1.0000, 1.0000)");
        // With one unit to the inch the coordinates come out undivided.
        EXPECT_EQ(FormatPathCommandRow(&move, 1.0), u"M (96.0000, 48.0000)");
        EXPECT_EQ(FormatPathCommandRow(nullptr, 96.0), u"Unknown");
        // The old locale goes back first, because a locale still in use by the thread must not be
        // freed.
        uselocale(previous);
        freelocale(locale);
    }
}

TEST_F(PathDetailDialogTest, AGroupOfTwoRectanglesListsEachInTurnEndingInClose) {
    AddGroupOfTwo();
    std::vector<std::u16string> rows;
    const auto run = RunDialog([&] { window_->ShowPathDetails(); },
                               [&](DialogDriver& dialog) { rows = Rows(dialog); });
    ASSERT_EQ(run.captions, std::vector<std::u16string>{u"Path Details"});
    // Stops here on an empty list, since front() and back() below need a row.
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), u"M (1.0000, 1.0000)");
    int moves = 0, closes = 0;
    // Zero doubles as "not found": a second move cannot be row 0. The ASSERT_GT below relies on
    // this and also keeps `secondMove - 1` from wrapping.
    size_t secondMove = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Searching backwards from position 0 can match nowhere but at the start, so this is a
        // prefix test.
        if (rows[i].rfind(u"M ", 0) == 0) {
            ++moves;
            if (moves == 2) secondMove = i;
        }
        // The suffix " close" has six characters; the length test comes first because size() - 6
        // would wrap on a shorter row.
        if (rows[i].size() > 6 && rows[i].substr(rows[i].size() - 6) == u" close") ++closes;
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(closes, 2);
    ASSERT_GT(secondMove, 0u);
    // Each rectangle's last row closes it; the second starts at its corner.
    EXPECT_EQ(rows[secondMove - 1].substr(rows[secondMove - 1].size() - 6), u" close");
    EXPECT_EQ(rows[secondMove], u"M (2.5000, 1.0000)");
    EXPECT_EQ(rows.back().substr(rows.back().size() - 6), u" close");
}

TEST_F(PathDetailDialogTest, AnEmptySelectionListsNothing) {
    // Starts with a dummy row, so the list can end up empty only if the callback ran and replaced
    // it.
    std::vector<std::u16string> rows{u"x"};
    RunDialog([&] { window_->ShowPathDetails(); },
              [&](DialogDriver& dialog) {
                  rows = Rows(dialog);
                  HWND list = dialog.Item(res::IDC_PATH_DETAILS_COMMANDS);
                  // A click where there is no row: the dialog has to get through it with nothing
                  // to mark.
                  headless::Click(list, 10, 10);
                  dialog_harness::PumpDialog(dialog.window);
              });
    EXPECT_TRUE(rows.empty());
}

TEST_F(PathDetailDialogTest, PickingARowRepaintsTheHighlightFromTheKeptPicture) {
    AddGroupOfTwo();
    RunDialog([&] { window_->ShowPathDetails(); },
              [&](DialogDriver& dialog) {
                  // Taken before any row is picked, so this picture carries no mark.
                  cairo_surface_t* plain = CapturePreview(dialog);
                  ASSERT_NE(plain, nullptr);
                  EXPECT_TRUE(testing_support::MatchesExpectedImage(
                      plain, "dialogs/path_details_preview.png"));
                  ClickRow(dialog, 1);
                  cairo_surface_t* first = CapturePreview(dialog);
                  EXPECT_TRUE(testing_support::MatchesExpectedImage(
                      first, "dialogs/path_details_preview_row1.png"));
                  // Row 7 lies beyond the first rectangle's rows, so the pick moves from one
                  // rectangle to the other within the same open dialog.
                  ClickRow(dialog, 7);
                  cairo_surface_t* second = CapturePreview(dialog);
                  // Only the second rectangle's edge is red: the first one's
                  // mark went with the repaint from the kept picture.
                  EXPECT_TRUE(testing_support::MatchesExpectedImage(
                      second, "dialogs/path_details_preview_row7.png"));
                  cairo_surface_destroy(plain);
                  cairo_surface_destroy(first);
                  cairo_surface_destroy(second);
              });
}

TEST_F(PathDetailDialogTest, ShrinkingKeepsTheOpeningSize) {
    AddGroupOfTwo();
    RunDialog([&] { window_->ShowPathDetails(); },
              [&](DialogDriver& dialog) {
                  // Gives width and height, so a control that merely moves still compares equal.
                  auto sizeOf = [&](std::uint32_t id) {
                      RECT box{};
                      GetWindowRect(dialog.Item(id), &box);
                      return std::pair<int, int>(box.right - box.left, box.bottom - box.top);
                  };
                  RECT outer{};
                  GetWindowRect(dialog.window, &outer);
                  const auto preview = sizeOf(res::IDC_PATH_DETAILS_PREVIEW);
                  const auto list = sizeOf(res::IDC_PATH_DETAILS_COMMANDS);
                  // SWP_NOMOVE and SWP_NOZORDER make the call ignore the zero position and the
                  // null window, leaving a pure resize.
                  SetWindowPos(dialog.window, nullptr, 0, 0, outer.right - outer.left + 100,
                               outer.bottom - outer.top + 40, SWP_NOMOVE | SWP_NOZORDER);
                  dialog_harness::PumpDialog(dialog.window);
                  // The preview takes up the growth in both directions, while the list below gains
                  // the 40 in height and keeps its width.
                  EXPECT_EQ(sizeOf(res::IDC_PATH_DETAILS_PREVIEW),
                            std::make_pair(preview.first + 100, preview.second + 40));
                  EXPECT_EQ(sizeOf(res::IDC_PATH_DETAILS_COMMANDS),
                            std::make_pair(list.first, list.second + 40));
                  // Half of the opening size, not of the enlarged one. The controls must give back
                  // the extra 100 and 40 and then stop at their opening sizes.
                  SetWindowPos(dialog.window, nullptr, 0, 0, (outer.right - outer.left) / 2,
                               (outer.bottom - outer.top) / 2, SWP_NOMOVE | SWP_NOZORDER);
                  dialog_harness::PumpDialog(dialog.window);
                  EXPECT_EQ(sizeOf(res::IDC_PATH_DETAILS_PREVIEW), preview);
                  EXPECT_EQ(sizeOf(res::IDC_PATH_DETAILS_COMMANDS), list);
              });
}

TEST_F(PathDetailDialogTest, PassesTheDialogChecks) {
    AddGroupOfTwo();
    // The command and State() go in as callables, so they run when the checks call them, with the
    // group already on the page.
    dialog_harness::DialogChecks(
        {"path_details", [&] { window_->ShowPathDetails(); }, [&] { return State(); }, 0, u""});
}

}  // namespace
