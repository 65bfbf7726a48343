// The Cut Order dialog on the headless display, on a job list built
// directly: one job of five squares down a diagonal. The script works the
// dialog's items as the user would and reads the rows, the slider and the
// document's settings.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutui/order/cut_order_dialog.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "resources/resource_ids.h"
#include "tests/cutui/cut_lists_fixture.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace cut_order_dialog_test {

using dialog_harness::DialogDriver;
using namespace platform;

// Each test hands Run a script that works a live dialog while its modal loop is running. The
// readers ask the controls through their own window messages, so a test sees what the controls
// hold and not what the dialog stores. Scripts copy their readings into locals of the test,
// because the window exists only during the run, and the checks follow once Run has returned.
// Settings are checked in the fixture's document, which the dialog works on through a pointer.
int SliderPosition(const DialogDriver& driver) {
    return static_cast<int>(SendMessageW(driver.Item(res::IDC_CUT_ORDER_SLIDER), TBM_GETPOS, 0, 0));
}
int SliderMaximum(const DialogDriver& driver) {
    return static_cast<int>(
        SendMessageW(driver.Item(res::IDC_CUT_ORDER_SLIDER), TBM_GETRANGEMAX, 0, 0));
}

// The chosen row of a drop list.
std::u16string ChosenText(const DialogDriver& driver, std::uint32_t id) {
    HWND box = driver.Item(id);
    const auto chosen = SendMessageW(box, CB_GETCURSEL, 0, 0);
    // CB_GETLBTEXT takes no buffer size, so a row must fit in 255 characters and its terminator.
    char16_t text[256] = {};
    // CB_GETCURSEL gives -1 when no row is chosen; the buffer then stays zeroed and the answer is
    // an empty string.
    if (chosen >= 0)
        SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(chosen),
                     reinterpret_cast<LPARAM>(text));
    return text;
}

// Reads the rows from top to bottom as the list shows them, each as number, space and name, such
// as "1 P1".
std::vector<std::u16string> RowTexts(const DialogDriver& driver) {
    HWND list = driver.Item(res::IDC_CUT_ORDER_PATHS);
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::u16string> texts;
    for (int i = 0; i < count; ++i) {
        char16_t text[128] = {};
        LVITEMW item;
        // The row travels in wParam; from the item the message needs just the sub-item, the buffer
        // and its length.
        item.iSubItem = 0;
        item.pszText = text;
        // One less than the buffer, so its last element stays zero and ends the text.
        item.cchTextMax = 127;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}

class CutOrderDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->name.Assign(u"Vinyl");
        const char16_t* names[] = {u"P1", u"P2", u"P3", u"P4", u"P5"};
        // P1 has its corner at (96, 96) and P5 at (864, 864): the distance from the origin grows
        // with the number, so nearest first means P1 to P5.
        for (int i = 0; i < 5; ++i)
            job->objects.push_back(shapes.Rectangle(96 + 192 * i, 96 + 192 * i, 48, 48, names[i]));
        jobs.jobs.push_back(std::move(job));
    }
    // The handler is held by the headless display and not by the fixture, so it is cleared here
    // too, in case an exception left Run before its own reset.
    void TearDown() override { headless::SetModalHandler(nullptr); }

    // Runs the dialog with the script; answers its result.
    INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
        CQZ_MivoCutPathSorterDialog dialog(&document, &jobs);
        // The handler refers to the script by reference, so it must not outlive this call; hence
        // the reset after RunModal.
        headless::SetModalHandler([&](HWND shown) {
            DialogDriver driver(shown);
            script(driver);
            // A script that only reads leaves the dialog open, and this Cancel ends it. After a
            // script's own OK or Cancel the window is gone or hidden, and no second click is sent.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.RunModal(nullptr);
        headless::SetModalHandler(nullptr);
        return result;
    }

    // Declared ahead of the jobs, so it is destroyed after the job list that refers to its shapes.
    cut_lists_test::ShapeStore shapes;
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobs;
};

TEST_F(CutOrderDialogTest, ShowsTheJobItsRowsAndTheSettings) {
    std::u16string job, order, threshold;
    std::vector<std::u16string> rows;
    bool thresholdEnabled = false;
    Run([&](DialogDriver& driver) {
        job = ChosenText(driver, res::IDC_CUT_ORDER_JOB);
        order = ChosenText(driver, res::IDC_CUT_ORDER_TYPE);
        threshold = driver.Text(res::IDC_CUT_ORDER_THRESHOLD);
        thresholdEnabled = driver.Enabled(res::IDC_CUT_ORDER_THRESHOLD);
        rows = RowTexts(driver);
    });
    EXPECT_EQ(job, u"1.Vinyl");
    EXPECT_EQ(order, u"Start closest to origin");
    // Only the number is compared; what follows it in the field is left open.
    EXPECT_EQ(threshold.substr(0, 5), u"3.000");
    EXPECT_TRUE(thresholdEnabled);
    ASSERT_EQ(rows.size(), 5u);
    // The space counts: a row numbered 10 would not match "1 ".
    EXPECT_EQ(rows[0].substr(0, 2), u"1 ");
    EXPECT_EQ(rows[4].substr(0, 2), u"5 ");
}

TEST_F(CutOrderDialogTest, StartingFarthestFromTheOriginReordersTheRowsAndResetsTheSlider) {
    std::vector<std::u16string> before, after;
    int position = -1;
    // Without the roller bands the order is a plain sweep.
    document.cutOrder.minimizeRollerMovement = 0;
    Run([&](DialogDriver& driver) {
        before = RowTexts(driver);
        // The slider starts at 0, so it is moved away first; otherwise the final 0 would not prove
        // a reset.
        SendMessageW(driver.Item(res::IDC_CUT_ORDER_SLIDER), TBM_SETPOS, true, 3);
        driver.Select(res::IDC_CUT_ORDER_TYPE, CUT_ORDER_FARTHEST_FROM_ORIGIN);
        after = RowTexts(driver);
        position = SliderPosition(driver);
    });
    EXPECT_EQ(before, (std::vector<std::u16string>{u"1 P1", u"2 P2", u"3 P3", u"4 P4", u"5 P5"}));
    // The same paths, numbered anew in another order (the sorter's sweep
    // from the far side decides which).
    ASSERT_EQ(after.size(), 5u);
    EXPECT_NE(after, before);
    std::vector<std::u16string> names, numbers;
    // Splitting after two characters works because the numbers have one digit: "4 P2" gives "4 "
    // and "P2". The names are sorted before the check, the numbers are not, so these must run 1 to
    // 5 down the rows.
    for (std::size_t i = 0; i < after.size(); ++i) {
        numbers.push_back(after[i].substr(0, 2));
        names.push_back(after[i].substr(2));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"P1", u"P2", u"P3", u"P4", u"P5"}));
    EXPECT_EQ(numbers, (std::vector<std::u16string>{u"1 ", u"2 ", u"3 ", u"4 ", u"5 "}));
    EXPECT_EQ(position, 0);
}

TEST_F(CutOrderDialogTest, FivePathsGiveTwoOrFourStepsEach) {
    // No slider position is -1, so a script that never ran cannot pass.
    int without = -1, with = -1, position = -1;
    Run([&](DialogDriver& driver) {
        without = SliderMaximum(driver);
        driver.Click(res::IDC_CUT_ORDER_SHOW_MOVES);
        with = SliderMaximum(driver);
        position = SliderPosition(driver);
    });
    // Five paths of two steps make 10; with the moves shown, five of four make 20.
    EXPECT_EQ(without, 10);
    EXPECT_EQ(with, 20);
    EXPECT_EQ(position, 0);
}

TEST_F(CutOrderDialogTest, ClickingTheThirdRowPutsTheSliderAtFour) {
    int position = -1;
    Run([&](DialogDriver& driver) {
        HWND list = driver.Item(res::IDC_CUT_ORDER_PATHS);
        RECT row{};
        // LVM_GETITEMRECT reads the wanted part of the row from left, then overwrites the whole
        // rectangle with the result.
        row.left = LVIR_BOUNDS;
        // A failed ASSERT leaves only the script; Run still cancels the dialog, and position stays
        // -1.
        ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
        headless::Click(list, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
        dialog_harness::PumpDialog(driver.window);
        position = SliderPosition(driver);
    });
    // The moves are not shown, so a path takes two steps: rows one and two cover 0 to 3, and the
    // third begins at 4.
    EXPECT_EQ(position, 4);
}

TEST_F(CutOrderDialogTest, PauseAndResumeKeepThePosition) {
    int paused = -1, afterPause = -1, resumed = -1, stopped = -1;
    Run([&](DialogDriver& driver) {
        driver.Select(res::IDC_CUT_ORDER_SPEED, CUT_ORDER_FAST);
        driver.Click(res::IDC_CUT_ORDER_PLAY);
        // Waiting for 2 makes the paused position differ from the start, so a jump back to 0 would
        // be noticed.
        ASSERT_TRUE(headless::PumpUntil([&] { return SliderPosition(driver) >= 2; }, 10000));
        driver.Click(res::IDC_CUT_ORDER_PLAY);
        paused = SliderPosition(driver);
        // Several ticks' time: the paused timer moves nothing.
        headless::PumpUntil([&] { return SliderPosition(driver) != paused; }, 1000);
        afterPause = SliderPosition(driver);
        driver.Click(res::IDC_CUT_ORDER_PLAY);
        ASSERT_TRUE(headless::PumpUntil([&] { return SliderPosition(driver) != paused; }, 10000));
        resumed = SliderPosition(driver);
        driver.Click(res::IDC_CUT_ORDER_STOP);
        stopped = SliderPosition(driver);
    });
    EXPECT_GE(paused, 2);
    EXPECT_EQ(afterPause, paused);
    // The wait ends at the first change, so resuming must give the very next step. Starting over
    // would give a lower number, since paused is at least 2.
    EXPECT_EQ(resumed, paused + 1);
    EXPECT_EQ(stopped, 0);
}

// Every setting changed: order, the three check boxes and the threshold.
void ChangeEverything(DialogDriver& driver) {
    driver.Select(res::IDC_CUT_ORDER_TYPE, CUT_ORDER_FRONT_TO_BACK);
    // A click toggles, so the outcome depends on the starting state: from the fixture's defaults
    // this box ends set, the other two cleared.
    driver.Click(res::IDC_CUT_ORDER_KEEP_COMPOUND);
    driver.Click(res::IDC_CUT_ORDER_INNER_FIRST);
    // Typed before the roller box is cleared, while the field is still enabled.
    driver.Type(res::IDC_CUT_ORDER_THRESHOLD, u"1.5");
    driver.Click(res::IDC_CUT_ORDER_MINIMIZE_ROLLER);
}

TEST_F(CutOrderDialogTest, CancelLeavesTheDocumentsSettings) {
    // A copy and not a reference, so it keeps the old values whatever the dialog does to the
    // document.
    const CUT_ORDER_SETTINGS before = document.cutOrder;
    EXPECT_EQ(Run([&](DialogDriver& driver) {
                  ChangeEverything(driver);
                  driver.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(document.cutOrder.orderType, before.orderType);
    EXPECT_EQ(document.cutOrder.rollerThreshold, before.rollerThreshold);
    EXPECT_EQ(document.cutOrder.keepCompoundPaths, before.keepCompoundPaths);
    EXPECT_EQ(document.cutOrder.innerPathsFirst, before.innerPathsFirst);
    EXPECT_EQ(document.cutOrder.minimizeRollerMovement, before.minimizeRollerMovement);
}

TEST_F(CutOrderDialogTest, OkWritesTheSettings) {
    // The script never touches this one; it shows that OK keeps a setting the test did not change.
    document.cutOrder.materialPresetsInUse = 1;
    EXPECT_EQ(Run([&](DialogDriver& driver) {
                  ChangeEverything(driver);
                  driver.Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(document.cutOrder.orderType, CUT_ORDER_FRONT_TO_BACK);
    EXPECT_DOUBLE_EQ(document.cutOrder.rollerThreshold, 1.5);
    EXPECT_EQ(document.cutOrder.keepCompoundPaths, 1);
    EXPECT_EQ(document.cutOrder.innerPathsFirst, 0);
    EXPECT_EQ(document.cutOrder.minimizeRollerMovement, 0);
    EXPECT_EQ(document.cutOrder.materialPresetsInUse, 1);
}

TEST_F(CutOrderDialogTest, AThresholdBelowAHundredthOfAnInchBecomesOne) {
    std::u16string shown;
    Run([&](DialogDriver& driver) {
        driver.Type(res::IDC_CUT_ORDER_THRESHOLD, u"0.001");
        // Read before OK, so the correction must already show in the field and not just in the
        // stored value.
        shown = driver.Text(res::IDC_CUT_ORDER_THRESHOLD);
        driver.Click(IDOK);
    });
    EXPECT_EQ(shown.substr(0, 5), u"0.010");
    EXPECT_DOUBLE_EQ(document.cutOrder.rollerThreshold, 0.01);
}

// The checks every dialog passes: its pictures in both themes and at scale
// 2, its fit on a small monitor, Tab, typing, Enter and Escape.
TEST_F(CutOrderDialogTest, PassesTheDialogChecks) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"CutOrderDialogTestOwner";
    RegisterClassExW(&wc);
    HWND owner = CreateWindowExW(0, u"CutOrderDialogTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 800, 600, nullptr, nullptr, nullptr, nullptr);
    // Catches a failed class registration too, since the window cannot be created without its
    // class.
    ASSERT_NE(owner, nullptr);
    // Flattens the settings into one text, so that any change among them shows as a different
    // string. With threshold 1.5, compound paths kept and the other two off it ends in "1.500000
    // 100".
    auto describe = [&] {
        const CUT_ORDER_SETTINGS& s = document.cutOrder;
        return std::to_string(s.orderType) + " " + std::to_string(s.rollerThreshold) + " " +
               std::to_string(s.keepCompoundPaths) + std::to_string(s.innerPathsFirst) +
               std::to_string(s.minimizeRollerMovement);
    };
    dialog_harness::DialogChecks({"cut_order",
                                  [&] {
                                      // A fresh dialog for every call, over the same document, so
                                      // settings stored by one run are what the next one opens
                                      // with.
                                      CQZ_MivoCutPathSorterDialog dialog(&document, &jobs);
                                      dialog.RunModal(owner);
                                  },
                                  describe, res::IDC_CUT_ORDER_THRESHOLD, u"1.5"});
    DestroyWindow(owner);
}

}  // namespace cut_order_dialog_test
