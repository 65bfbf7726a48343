/*
 * Checks the helpers that connect a control's event to a dialog, clear request handlers from
 * online sessions and pick the session for a file entry. Small fakes stand in for control, dialog
 * and session, and the tests look at recorded notices, handler counts and returned pointers.
 */
#include <gtest/gtest.h>

#include "platform/winsys/gdi/win_types.h"
#include "support/fake_online_session.h"
#include "ui/events/dialog_notify_handler.h"
#include "ui/events/online_request_events.h"

namespace {

// The window value is made up and must never be used as a real window; the test only compares it.
struct FakeControl {
    platform::HWND window = reinterpret_cast<platform::HWND>(std::uintptr_t{0x1234});
};

struct FakeDialog {
    // The dialog base's form: the code and the control's window.
    std::vector<std::pair<platform::WPARAM, platform::HWND>> notices;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) {
        notices.emplace_back(code, reinterpret_cast<platform::HWND>(control));
        return false;
    }
};

TEST(DialogNotifyHandler, ReachesOnControlNotifyWithCodeZero) {
    TQZ_Event<FakeControl*> valueChanged;
    FakeDialog dialog;
    AddDialogNotifyHandler(valueChanged, &dialog);
    FakeControl control;
    valueChanged.Fire(&control);
    valueChanged.Fire(nullptr);  // nothing for a null control
    ASSERT_EQ(dialog.notices.size(), 1u);
    EXPECT_EQ(dialog.notices[0].first, 0u);
    EXPECT_EQ(dialog.notices[0].second, control.window);
    // The dialog can take its handler out again.
    EXPECT_EQ(valueChanged.RemoveHandlersOf(&dialog), 1u);
}

// A session whose every request event holds one handler.
class FakeSession : public testing_support::FakeOnlineSession {
public:
    FakeSession() {
        // The unary plus turns the lambda into a plain function pointer.
        for (auto& event : events) event.AddHandler(+[](void*) {});
    }
};

TEST(OnlineRequestEvents, ClearTheSecondToTheEighthEvent) {
    FakeSession session;
    RemoveRequestHandlers(&session);
    // Indexes count from 0, so the second to eighth events are 1 to 7; events 0, 8 and 9 keep
    // their handler.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(session.events[i].HandlerCount(), (i >= 1 && i <= 7) ? 0u : 1u) << i;
    }
    RemoveRequestHandlers(nullptr);
    FakeSession memory, box;
    CLOUD_SESSION_SET set;
    set.sessions[0] = &memory;
    set.sessions[1] = &box;
    RemoveSessionSetHandlers(&set);
    EXPECT_EQ(memory.events[3].HandlerCount(), 0u);
    EXPECT_EQ(box.events[7].HandlerCount(), 0u);
    EXPECT_EQ(box.events[8].HandlerCount(), 1u);
}

TEST(OnlineRequestEvents, TheSessionFollowsWhereTheFileLives) {
    FakeSession sessions[4];
    CLOUD_SESSION_SET set;
    for (int i = 0; i < 4; ++i) set.sessions[i] = &sessions[i];
    CQZ_FilePath local(u"/tmp/a.svg");
    EXPECT_EQ(SessionForEntry(&set, &local), nullptr);
    EXPECT_EQ(SessionForEntry(&set, nullptr), nullptr);
    CQZ_FilePath both(u"a.svg");
    both.SetMemoryData("x", 1);
    both.SetCloudKind(FILE_LOCATION_DROPBOX, u"/tmp/copy.svg");
    // The entry now has memory data as well as a Dropbox copy, and the check below shows that the
    // copy was not lost. Memory data takes precedence, so the lookup gives session 0.
    both.SetMemoryData("x", 1);
    ASSERT_NE(both.dropBox, nullptr);
    EXPECT_EQ(SessionForEntry(&set, &both), &sessions[0]);
    CQZ_FilePath drive(u"b.svg");
    drive.SetCloudKind(FILE_LOCATION_GOOGLE_DRIVE, u"/tmp/b.svg");
    EXPECT_EQ(SessionForEntry(&set, &drive), &sessions[2]);
}

}  // namespace
