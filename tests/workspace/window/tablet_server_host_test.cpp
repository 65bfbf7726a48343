// The main window's tablet server asks the user before a received job is
// cut, names the sender, and changes the cutter only once the user agrees.
#include <gtest/gtest.h>

#include "cutter/models/cutter.h"
#include "device/localnet/received_cut_job.h"
#include "workspace/window/tablet_server_host.h"

namespace {

// Feeds framed tablet commands straight into the host's pairing object, without a socket, and
// counts how often the host asks the user and how often it cuts. The cutter used here only
// remembers the model name it was told to select, which shows when the host first changes it. Each
// case sends a pairing frame or leaves it out, then sends one cut job and compares both counts
// with its row.
class HostCutter : public CQZ_MivoCutter {
public:
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
    bool SelectModelByName(const char16_t* name) override {
        selected = name;
        return true;
    }
    std::u16string selected;
};

// The number is the payload's length in bytes: a name "x" with the payload "abc" gives
// "cmd:x;3;abc".
std::string HostFrame(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

TEST(TabletServerHost, AskingComesBeforeCuttingAndPairingBeforeAsking) {
    struct Case {
        const char* what;
        bool pair;
        bool agree;
        int asked;
        int cut;
    };
    const std::vector<Case> cases = {
        {"unpaired: never asked", false, true, 0, 0},
        {"paired, the user says no", true, false, 1, 0},
        {"paired, the user says yes", true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostCutter cutter;
        CQZ_MivoTabletServerHost host;
        host.passCode = [] { return std::u16string(u"pw"); };
        int asked = 0, cut = 0;
        std::u16string askedSender;
        host.askToCut = [&](const std::u16string& sender, CQZ_MivoCutter* forCutter) {
            ++asked;
            askedSender = sender;
            EXPECT_EQ(forCutter, &cutter);
            // Nothing on the cutter has changed while the user decides.
            EXPECT_EQ(cutter.selected, u"");
            return c.agree;
        };
        host.cutReceivedJob = [&](CQZ_MivoCutter* forCutter, CUT_RECEIVED_COMMAND* command) {
            ++cut;
            EXPECT_EQ(forCutter, &cutter);
            // The frame carries QUJD, the Base64 form of ABC, so the block must arrive decoded.
            EXPECT_EQ(command->dataBlocks, std::vector<std::string>{"ABC"});
            // The hook is given the command to keep, so it has to free it.
            delete command;
        };
        // The address given here comes back later as the sender, and OnData uses the same client
        // number.
        host.Pairing().OnConnected(1, u"192.0.2.7:50000");
        host.Pairing().findCutter = [&](const std::u16string&) -> CQZ_MivoCutter* {
            return &cutter;
        };
        auto send = [&](const std::string& frame) {
            host.Pairing().OnData(1, frame.data(), frame.size());
        };
        // The number in clear and the one in the digest must agree, as must the pass code.
        if (c.pair) send(HostFrame("auth", "4242" + PairingDigest(4242, u"pw")));
        send(HostFrame("cutjob",
                       "<x><mivo_cut_session><cutter company=\"A\" model=\"Big\"/>"
                       "<data c=\"QUJD\"/></mivo_cut_session></x>"));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(cut, c.cut);
        if (c.asked) {
            EXPECT_EQ(askedSender, u"192.0.2.7:50000");
        }
        EXPECT_EQ(cutter.selected, c.cut ? u"Big" : u"");
    }
}

}  // namespace
