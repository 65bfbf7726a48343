// The pairing gate: unpaired and replayed cut jobs are refused, a paired one
// goes to the receiver with its sender.
#include <gtest/gtest.h>

#include "cutter/models/cutter.h"
#include "device/localnet/tablet_pairing.h"

namespace {

class GateCutter : public CQZ_MivoCutter {
public:
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

std::string FrameOf(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

std::string Pairing(std::uint32_t code, const char16_t* password) {
    return FrameOf("auth", std::to_string(code) + PairingDigest(code, password));
}

const std::string kJob = FrameOf(
    "cutjob",
    "<xml><mivo_cut_session><cutter company=\"Acme\"/><data c=\"QUJD\"/></mivo_cut_session></xml>");

class TabletPairingTest : public ::testing::Test {
protected:
    void SetUp() override {
        gate.passCode = [this] { return password; };
        gate.receivedCutJob = [this](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                                     const std::u16string& sender) {
            received.push_back(sender);
            ASSERT_EQ(job->dataBlocks.size(), 1u);
            EXPECT_EQ(job->dataBlocks[0], "ABC");
        };
        gate.refused = [this](TABLET_REFUSAL why, const std::u16string&) { refusals.push_back(why); };
        gate.Parser().findCutter = nullptr;
    }
    void Connect(const std::u16string& sender) {
        gate.OnConnected(sender);
        gate.Parser().findCutter = [this](const std::u16string& c) -> CQZ_MivoCutter* {
            return c == u"Acme" ? &cutter : nullptr;
        };
    }
    void Send(const std::string& frame) { gate.OnData(frame.data(), frame.size()); }

    CQZ_TabletPairing gate;
    GateCutter cutter;
    std::u16string password = u"secret";
    std::vector<std::u16string> received;
    std::vector<TABLET_REFUSAL> refusals;
};

TEST_F(TabletPairingTest, CutJobsNeedAPairingWithThePassCode) {
    Connect(u"10.0.0.1");
    Send(kJob);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(refusals, std::vector<TABLET_REFUSAL>{TABLET_REFUSED_UNPAIRED});

    Send(Pairing(4321, u"wrong"));
    EXPECT_FALSE(gate.IsPaired());
    Send(kJob);
    EXPECT_TRUE(received.empty());

    Send(Pairing(4321, u"secret"));
    EXPECT_TRUE(gate.IsPaired());
    Send(kJob);
    EXPECT_EQ(received, std::vector<std::u16string>{u"10.0.0.1"});
}

TEST_F(TabletPairingTest, APairingCannotBeReplayedOnAnotherConnection) {
    Connect(u"first");
    Send(Pairing(5555, u"secret"));
    ASSERT_TRUE(gate.IsPaired());

    // The recorded frame played again from elsewhere pairs nothing.
    Connect(u"eavesdropper");
    EXPECT_FALSE(gate.IsPaired());
    Send(Pairing(5555, u"secret"));
    EXPECT_FALSE(gate.IsPaired());
    Send(kJob);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(refusals,
              (std::vector<TABLET_REFUSAL>{TABLET_REFUSED_REPLAYED, TABLET_REFUSED_UNPAIRED}));

    // A fresh code pairs again.
    Send(Pairing(5556, u"secret"));
    EXPECT_TRUE(gate.IsPaired());
}

TEST_F(TabletPairingTest, WithoutAPassCodeJobsGoToTheReceiverAndUnknownCuttersAreRefused) {
    password.clear();
    Connect(u"tablet");
    Send(kJob);
    EXPECT_EQ(received, std::vector<std::u16string>{u"tablet"});
    Send(FrameOf("cutjob", "<x><mivo_cut_session><cutter company=\"Nobody\"/></mivo_cut_session></x>"));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(refusals, std::vector<TABLET_REFUSAL>{TABLET_REFUSED_NO_CUTTER});
}

}  // namespace
