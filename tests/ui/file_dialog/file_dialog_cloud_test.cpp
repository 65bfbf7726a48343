// The file dialog's cloud drives: which session set and session it takes,
// which request events reach its hooks, and the sign-in.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/fake_online_session.h"
#include "ui/file_dialog/file_dialog.h"

namespace {

using testing_support::FakeOnlineSession;

// Records the hooks it reaches.
class RecordingFileDialog : public CQZ_FileOpenDialog {
public:
    RecordingFileDialog() : CQZ_FileOpenDialog(FILE_DIALOG_OPEN) {}
    void OnGoogleDriveSignedIn() override { signedIn.push_back("google"); }
    void OnSkyDriveSignedIn() override { signedIn.push_back("sky"); }
    void OnCloudRequest(int kind, void* data) override { requests.emplace_back(kind, data); }
    std::vector<const char*> signedIn;
    std::vector<std::pair<int, void*>> requests;
};

class FileDialogCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) set_.sessions[i] = &sessions_[i];
        CloudSessionSets().push_back(&set_);
    }
    void TearDown() override { CloudSessionSets().clear(); }
    FakeOnlineSession& google() { return sessions_[CLOUD_SESSION_GOOGLE_DRIVE]; }
    FakeOnlineSession& sky() { return sessions_[CLOUD_SESSION_SKYDRIVE]; }

    FakeOnlineSession sessions_[4];
    CLOUD_SESSION_SET set_;
};

TEST_F(FileDialogCloudTest, WithoutASessionTheDrivesAnswerAsTheyStand) {
    CloudSessionSets().clear();
    // Outlives the dialog, whose end still walks the listed sets.
    CLOUD_SESSION_SET empty;
    RecordingFileDialog dialog;
    EXPECT_FALSE(dialog.BrowseGoogleDrive());
    EXPECT_TRUE(dialog.BrowseSkyDrive());
    CloudSessionSets().push_back(&empty);
    EXPECT_FALSE(dialog.BrowseGoogleDrive());
    EXPECT_TRUE(dialog.BrowseSkyDrive());
}

TEST_F(FileDialogCloudTest, ASignedInDriveReportsItsRequestsToTheHooks) {
    // Handlers of earlier requests on the second to eighth events go; the
    // first, ninth and tenth events keep theirs.
    int requestData = 0;
    sessions_[CLOUD_SESSION_DROPBOX].events[4].AddHandler(+[](void*) {});
    google().events[0].AddHandler(+[](void*) {});
    google().ready = true;
    {
        RecordingFileDialog dialog;
        EXPECT_TRUE(dialog.BrowseGoogleDrive());
        EXPECT_TRUE(google().begun.empty());
        EXPECT_EQ(sessions_[CLOUD_SESSION_DROPBOX].events[4].HandlerCount(), 0u);
        EXPECT_EQ(google().events[0].HandlerCount(), 1u);
        for (int i = 0; i < 10; ++i) google().events[i].Fire(&requestData);
        ASSERT_EQ(dialog.requests.size(), 7u);
        for (int kind = 0; kind < 7; ++kind) {
            EXPECT_EQ(dialog.requests[kind].first, kind);
            EXPECT_EQ(dialog.requests[kind].second, &requestData);
        }
    }
    // The dialog is gone: its handlers went with it.
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(google().events[i].HandlerCount(), 0u) << i;
    EXPECT_EQ(google().events[0].HandlerCount(), 1u);
}

TEST_F(FileDialogCloudTest, ADriveNotSignedInStartsTheSignIn) {
    RecordingFileDialog dialog;
    EXPECT_FALSE(dialog.BrowseGoogleDrive());
    EXPECT_EQ(google().begun, std::vector<int>{1});
    ASSERT_EQ(google().startedBy, std::vector<CQZ_Dialog*>{&dialog});
    google().finish();
    EXPECT_TRUE(dialog.BrowseSkyDrive());
    sky().finish();
    EXPECT_EQ(dialog.signedIn, (std::vector<const char*>{"google", "sky"}));
}

TEST_F(FileDialogCloudTest, TheCurrentSetIsTheFirstNotInUse) {
    FakeOnlineSession other;
    CLOUD_SESSION_SET second;
    second.sessions[CLOUD_SESSION_GOOGLE_DRIVE] = &other;
    CloudSessionSets().push_back(&second);
    set_.inUse = true;
    EXPECT_EQ(CurrentCloudSessionSet(), &second);
    RecordingFileDialog dialog;
    dialog.BrowseGoogleDrive();
    EXPECT_EQ(other.begun.size(), 1u);
    EXPECT_TRUE(google().begun.empty());
    second.inUse = true;  // all in use: the first
    EXPECT_EQ(CurrentCloudSessionSet(), &set_);
}

}  // namespace
