// Commands of the local network service: a received cut job reaches the cut
// UI and is cut on the cutter it names.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/models/device_factory.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "device/localnet/received_cut_job.h"
#include "platform/winsys/headless/headless.h"
#include "support/wait_until.h"
#include "tests/workspace/window/recording_workspace.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_cut_host.h"

using namespace workspace_test;
using namespace platform;

namespace local_network_test {

// Sends hand-made local network commands into the window and checks whether a cut arrives at the
// device. A device factory supplies a device that copies the command found in the settings'
// cutExtra into a shared record, which the test compares with what it sent. A cut can outlast the
// call that starts it, so each case pumps messages until the cut UI is idle before it reads the
// record.
struct RECEIVED_RECORD {
    std::atomic<int> devicesMade{0};
    std::atomic<int> cuts{0};
    std::atomic<CQZ_MivoCutter*> cutter{nullptr};
    // This has no lock: it is read and cleared only while no cut is running.
    std::vector<std::string> blocks;
};
// The device factory is a lambda without captures, passed as a function pointer, so it and its
// devices reach the test's record through this pointer.
RECEIVED_RECORD* g_received = nullptr;

// Records the received job it is asked to replay instead of sending it.
class ReceivedJobDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    bool CutReceivedJob(CQZ_MivoCutterSettings* settings, CQZ_MivoProgress*) override {
        auto* command =
            settings != nullptr ? static_cast<CUT_RECEIVED_COMMAND*>(settings->cutExtra) : nullptr;
        // Missing settings or a null cutExtra still count as a cut but record nothing, so the
        // comparison of cutter and blocks fails instead of the device crashing.
        if (command != nullptr) {
            g_received->blocks = command->dataBlocks;
            g_received->cutter = command->cutter;
        }
        ++g_received->cuts;
        return true;
    }
};

TEST_F(WorkspaceTest, AReceivedCutJobIsCutOnTheCutterItNames) {
    RECEIVED_RECORD record;
    g_received = &record;
    SetCutterDeviceFactory(+[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* {
        ++g_received->devicesMade;
        return new ReceivedJobDevice(&forCutter);
    });
    // The progress window of the cut is left to its job; message boxes are
    // answered with their first button.
    int boxes = 0;
    headless::SetModalHandler([&boxes](HWND shown) {
        if (CurrentMessageBoxRequest() == nullptr) return;
        ++boxes;
        // The order matters: a box with Yes and No has no OK and is answered Yes, and Cancel is
        // pressed only where neither exists.
        for (int button : {IDOK, IDYES, IDCANCEL})
            if (HWND item = GetDlgItem(shown, button)) {
                SendMessageW(item, BM_CLICK, 0, 0);
                return;
            }
    });
    NewDocument(1, {}, {});
    CQZ_MivoCutter_Brantle cutter;

    struct CASE {
        const char* name;
        int kind;
        bool withCommand;
        bool withCutter;
        int cuts;
    };
    // The first row has all that a cut needs. Each other row changes one thing, so an unexpected
    // cut points to the check that let it through.
    const CASE cases[] = {
        {"a cut job", 1, true, true, 1},
        {"a cut job naming no cutter", 1, true, false, 0},
        {"a cut job without its command", 1, false, true, 0},
        {"an authentication request", 2, true, true, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        record.cuts = 0;
        record.devicesMade = 0;
        record.blocks.clear();
        record.cutter = nullptr;
        CUT_RECEIVED_COMMAND received;
        received.cutter = c.withCutter ? &cutter : nullptr;
        received.dataBlocks = {"IN;", "PU0,0;PD100,0;", "EX;"};
        LOCAL_NETWORK_COMMAND command;
        command.kind = c.kind;
        command.cutJob = c.withCommand ? &received : nullptr;
        // The qualified call runs the window's own implementation even if the recording class
        // overrides it.
        window->CQZ_MivoWorkspaceUI::OnLocalNetworkCommand(command);
        CQZ_MivoCutUI& ui = window->CutHost().CutUI();
        // A refused command starts no cut, so the wait ends at once; the limit keeps a stuck cut
        // from hanging the test.
        ASSERT_TRUE(headless::PumpUntil([&] { return !ui.IsCutRunning(); }, 20000));
        EXPECT_EQ(record.cuts.load(), c.cuts) << boxes << " message boxes";
        EXPECT_EQ(record.devicesMade.load(), c.cuts);
        if (c.cuts == 0) continue;
        EXPECT_EQ(record.cutter.load(), &cutter);
        EXPECT_EQ(record.blocks, received.dataBlocks);
    }
    // The factory goes before the record pointer is cleared, because it dereferences that pointer
    // for each device it makes.
    SetCutterDeviceFactory(nullptr);
    g_received = nullptr;
}

}  // namespace local_network_test
