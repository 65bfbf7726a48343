// The main window's initialisation on the headless display: the init log
// asked for by the marker file or a held key, and the update framework's
// save-changes question asked on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "matview/matsizes/custom_mat_sizes.h"
#include "matview/view/mat_view.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::TempDir;

namespace {

class WorkspaceInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace_test::PrepareStartUpHome(env_, temp_);
        // Every message box of the start-up is answered with its default.
        headless::SetModalHandler([&](HWND) {
            ++boxes_;
            headless::PressKey(VK_RETURN);
        });
    }
    void TearDown() override { headless::SetModalHandler(nullptr); }

    std::unique_ptr<CQZ_MivoWorkspaceDialog5> Create() {
        auto window = std::make_unique<CQZ_MivoWorkspaceDialog5>();
        window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        return window;
    }

    testing_support::EnvGuard env_;
    TempDir temp_;
    std::filesystem::path desktop_ = temp_ / "Desktop";
    int boxes_ = 0;
};

TEST_F(WorkspaceInitTest, MarkerFileOrHeldKeyWritesTheInitLogWithTheSteps) {
    struct Case {
        const char* name;
        bool marker;
        UINT heldKey;
        bool expectLog;
    };
    const std::vector<Case> cases = {
        {"the marker file", true, 0, true},
        {"L held", false, 'L', true},
        {"F7 held", false, VK_F7, true},
        {"nothing asked", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(desktop_ / "MIVOLog.txt");
        if (c.marker) temp_.write("Desktop/DoMivoLog.txt", "");
        if (c.heldKey != 0) headless::KeyDown(c.heldKey);
        boxes_ = 0;
        auto window = Create();
        if (c.heldKey != 0) headless::KeyUp(c.heldKey);
        ASSERT_NE(window->GetHwnd(), nullptr);
        EXPECT_FALSE(std::filesystem::exists(desktop_ / "DoMivoLog.txt"));
        EXPECT_EQ(std::filesystem::exists(desktop_ / "MIVOLog.txt"), c.expectLog);
        EXPECT_EQ(boxes_, c.expectLog ? 1 : 0);
        if (!c.expectLog) continue;
        const std::string log = testing_support::readFile(desktop_ / "MIVOLog.txt");
        std::size_t at = 0;
        for (const char* step : {"MIVO 1;31", "User: ", "---------------------", "Set Title",
                                 "Get Menus", "Prop init", "Spark", "Printer", "InitDone",
                                 "Init Done"}) {
            SCOPED_TRACE(step);
            const std::size_t found = log.find(step, at);
            ASSERT_NE(found, std::string::npos) << log;
            at = found;
        }
        // The log is active only while the window initialises.
        EXPECT_EQ(ActiveInitLog(), nullptr);
    }
}

TEST_F(WorkspaceInitTest, ResetMarkerAsksOnceAndIsGoneWhateverTheAnswer) {
    temp_.write("Desktop/DoMivoReset.txt", "");
    auto window = Create();
    EXPECT_EQ(boxes_, 1);
    EXPECT_FALSE(std::filesystem::exists(desktop_ / "DoMivoReset.txt"));
}

TEST_F(WorkspaceInitTest, UpdateQuestionIsAskedOnTheMainThreadAndNeverWaitsForEver) {
    auto window = Create();
    ASSERT_EQ(MainWorkspace, window.get());
    // The main thread answers while it pumps its messages.
    auto answered = std::async(std::launch::async, [] { return CanShutdownWithin(10000); });
    EXPECT_TRUE(headless::PumpUntil(
        [&] { return answered.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_TRUE(answered.get());
    // The question's action (5, nothing to do) ran and was cleared.
    EXPECT_EQ(window->actionOutcome.load(), kActionProceed);
    EXPECT_EQ(window->pendingAction, PENDING_NONE);
    // A main thread that does not answer: the framework's thread gives up.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(std::async(std::launch::async, [] { return CanShutdownWithin(200); }).get());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    headless::PumpMessages();
}

TEST_F(WorkspaceInitTest, FeedFollowsTheBundle) {
    EXPECT_NE(std::string(UpdateFeedAddress(1)).find("/download/appcast_brantle_win.xml"),
              std::string::npos);
    for (int bundle : {0, 2, 7}) {
        SCOPED_TRACE(bundle);
        EXPECT_NE(std::string(UpdateFeedAddress(bundle))
                      .find("/downloads/Updates/Lumeza/appcast_lumezapro_win64.xml"),
                  std::string::npos);
    }
}

}  // namespace

namespace {

TEST_F(WorkspaceInitTest, MenuBarAndItsSubMenusAreCaptured) {
    auto window = Create();
    ASSERT_NE(GetMenu(window->GetHwnd()), nullptr);
    EXPECT_EQ(window->fileMenu.menu, GetSubMenu(GetMenu(window->GetHwnd()), 0));
    // The "Page" menu has left the bar, so Help is its eleventh menu.
    EXPECT_EQ(window->helpMenu.menu, GetSubMenu(GetMenu(window->GetHwnd()), 10));
    // "Arrange" is the Object menu's second entry: Bring To Front first.
    ASSERT_NE(window->arrangeMenu.menu, nullptr);
    EXPECT_EQ(GetMenuItemID(window->arrangeMenu.menu, 0), 32969u);
    EXPECT_TRUE(window->undoText.IsEqual(u"Undo", true));
    EXPECT_TRUE(window->redoText.IsEqual(u"Redo", true));
    // The title names the product (and the document once there is one).
    char16_t title[64] = {};
    GetWindowTextW(window->GetHwnd(), title, 64);
    EXPECT_EQ(std::u16string(title), u"Lumeza Pro: ");
}

}  // namespace

namespace {

// The named mat sizes kept from an earlier run are in the Page Size list
// from the start, before "Custom Size...".
TEST_F(WorkspaceInitTest, ThePageSizeListOffersTheStoredSizesFromTheStart) {
    CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry();
    if (store == nullptr) store = AddMatSizeEntry();
    ASSERT_NE(store, nullptr);
    ClearCustomMatSizes(store);
    auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
    InitCustomMatSize(*entry);
    entry->name.Assign(u"Poster");
    entry->width = 18000;
    entry->height = 24000;
    store->entries.push_back(std::move(entry));
    auto window = Create();
    ASSERT_NE(window->GetHwnd(), nullptr);
    HMENU menu = window->cutterPageSizeMenu.menu;
    ASSERT_NE(menu, nullptr);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 2), 6900u);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), 33200u);
    char16_t text[128] = {};
    GetMenuStringW(menu, 6900, text, 128, MF_BYCOMMAND);
    EXPECT_EQ(std::u16string(text), u"Poster (18.00 x 24.00\")");
    // Closing the window clears the store.
}

}  // namespace
