// The cut progress dialog on its own: a job that finishes ends it with OK;
// Pause switches between "Pause" and "Resume" and waits for the worker's
// acknowledgement; Pause stays off while Cancel is; Escape and the close box
// cancel only while Cancel is enabled.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "cutui/progress/cut_progress_dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/wait_until.h"

namespace cut_progress_dialog_test {

using namespace platform;

// A job that runs the given body on the worker.
class BodyJob : public CQZ_MivoProgressJob {
public:
    explicit BodyJob(std::function<void(CQZ_MivoProgress*)> body) : body(std::move(body)) {}
    void RunCutWork(CQZ_MivoProgress* progress) override { body(progress); }

private:
    std::function<void(CQZ_MivoProgress*)> body;
};

std::u16string ProgressItemText(HWND dialog, int id) {
    char16_t text[64] = {};
    GetWindowTextW(GetDlgItem(dialog, id), text, 63);
    return text;
}

class CutProgressDialogTest : public ::testing::Test {
protected:
    void TearDown() override { headless::SetModalHandler(nullptr); }
};

TEST_F(CutProgressDialogTest, AFinishedJobEndsTheDialogWithOk) {
    std::atomic<int> runs{0};
    BodyJob job([&](CQZ_MivoProgress* progress) {
        progress->SetStatusTextById(160);
        progress->SetRange(0, 10);
        progress->Advance(10);
        ++runs;
    });
    CQZ_MivoProgressDialog dialog(nullptr, &job);
    EXPECT_EQ(dialog.RunModal(nullptr), IDOK);
    dialog.WaitForWorker();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(dialog.done.load());
    EXPECT_FALSE(dialog.cancelled.load());
    EXPECT_EQ(dialog.GetPosition(), 10);
}

TEST_F(CutProgressDialogTest, PauseTogglesItsTextAndWaitsForTheWorker) {
    std::atomic<bool> cancelOn{false}, finish{false};
    BodyJob job([&](CQZ_MivoProgress* progress) {
        testing_support::WaitUntil([&] { return cancelOn.load(); }, std::chrono::seconds(20));
        progress->SetCancelEnabled(true);
        testing_support::WaitUntil([&] { return progress->pauseReenablePending.load(); },
                                   std::chrono::seconds(20));
        progress->ReenablePause();
        testing_support::WaitUntil([&] { return finish.load(); }, std::chrono::seconds(20));
    });
    CQZ_MivoProgressDialog dialog(nullptr, &job);
    std::vector<std::u16string> texts;
    std::vector<bool> enabled;
    headless::SetModalHandler([&](HWND shown) {
        HWND pause = GetDlgItem(shown, 1020);
        // Cancel is off at first: so is Pause, whatever pause enabled says.
        enabled.push_back(IsWindowEnabled(pause) != 0);
        cancelOn = true;
        EXPECT_TRUE(headless::PumpUntil([&] { return IsWindowEnabled(pause) != 0; }, 20000));
        SendMessageW(pause, BM_CLICK, 0, 0);
        texts.push_back(ProgressItemText(shown, 1020));
        enabled.push_back(IsWindowEnabled(pause) != 0);
        // The worker acknowledges: Pause comes back, now as "Resume".
        EXPECT_TRUE(headless::PumpUntil([&] { return IsWindowEnabled(pause) != 0; }, 20000));
        SendMessageW(pause, BM_CLICK, 0, 0);
        texts.push_back(ProgressItemText(shown, 1020));
        finish = true;
    });
    EXPECT_EQ(dialog.RunModal(nullptr), IDOK);
    dialog.WaitForWorker();
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Resume", u"Pause"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
    EXPECT_FALSE(dialog.paused.load());
}

TEST_F(CutProgressDialogTest, EscapeAndTheCloseBoxCancelOnlyWhileCancelIsEnabled) {
    std::atomic<bool> cancelOn{false};
    std::atomic<bool> stop{false};
    BodyJob job([&](CQZ_MivoProgress* progress) {
        testing_support::WaitUntil([&] { return cancelOn.load(); }, std::chrono::seconds(20));
        progress->SetCancelEnabled(true);
        // The cut runs on until it sees the cancel (or the test gives up).
        testing_support::WaitUntil([&] { return progress->cancelled.load() || stop.load(); },
                                   std::chrono::seconds(20));
    });
    CQZ_MivoProgressDialog dialog(nullptr, &job);
    std::vector<bool> openAfter;
    headless::SetModalHandler([&](HWND shown) {
        HWND cancel = GetDlgItem(shown, 1019);
        ASSERT_FALSE(IsWindowEnabled(cancel));
        // Escape reaches the dialog as IDCANCEL; the close box as WM_CLOSE.
        SendMessageW(shown, WM_COMMAND, IDCANCEL, 0);
        headless::PumpMessages();
        openAfter.push_back(IsWindowVisible(shown) != 0 && !dialog.cancelled.load());
        SendMessageW(shown, WM_CLOSE, 0, 0);
        headless::PumpMessages();
        openAfter.push_back(IsWindowVisible(shown) != 0 && !dialog.cancelled.load());
        cancelOn = true;
        EXPECT_TRUE(headless::PumpUntil([&] { return IsWindowEnabled(cancel) != 0; }, 20000));
        SendMessageW(shown, WM_COMMAND, IDCANCEL, 0);
        if (!dialog.cancelled.load()) stop = true;
    });
    EXPECT_EQ(dialog.RunModal(nullptr), IDCANCEL);
    dialog.WaitForWorker();
    EXPECT_EQ(openAfter, (std::vector<bool>{true, true}));
    EXPECT_TRUE(dialog.cancelled.load());
}

TEST_F(CutProgressDialogTest, StatusTextBeforeTheWindowIsIgnored) {
    BodyJob job([](CQZ_MivoProgress*) {});
    CQZ_MivoProgressDialog dialog(nullptr, &job);
    CQZ_String text;
    text.Assign(u"early");
    dialog.SetStatusText(text);
    EXPECT_TRUE(dialog.StatusText().view().empty());
}

}  // namespace cut_progress_dialog_test
