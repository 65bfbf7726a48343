// The pairing gate: unpaired and replayed cut jobs are refused, a paired one
// goes to the receiver with its sender.
#include <gtest/gtest.h>

#include "cutter/models/cutter.h"
#include "device/localnet/tablet_pairing.h"

namespace {

// Drives the pairing gate directly, without sockets: blocks of bytes go into OnData under a
// connection number, and the outcome shows in the callbacks set in SetUp. An accepted job leaves
// its sender in `received` and a refusal leaves its reason in `refusals`, so a test sends frames
// and compares the two lists. The callbacks run before OnData returns, which lets the tests check
// right after a send. Pairings and half-read frames belong to one connection, while spent pairing
// codes are remembered across connections.
class GateCutter : public CQZ_MivoCutter {
public:
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

// The length counts the payload's bytes only: FrameOf("auth", "123") gives "cmd:auth;3;123".
std::string FrameOf(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

// The code stands in decimal directly before the digest, with no separator. The digest covers the
// same code, so a given code and password make the same frame again, which the replay test relies
// on.
std::string Pairing(std::uint32_t code, const char16_t* password) {
    return FrameOf("auth", std::to_string(code) + PairingDigest(code, password));
}

// The company must be the one findCutter knows, and the receiver in SetUp expects the data element
// to arrive decoded as "ABC".
const std::string kJob = FrameOf(
    "cutjob",
    "<xml><mivo_cut_session><cutter company=\"Acme\"/><data c=\"QUJD\"/></mivo_cut_session></xml>");

class TabletPairingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reads the member at the time of the call, so a test can change or clear `password` after
        // SetUp.
        gate.passCode = [this] { return password; };
        // The sender is recorded before the checks, as a failed ASSERT leaves only this lambda and
        // the test runs on.
        gate.receivedCutJob = [this](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                                     const std::u16string& sender) {
            received.push_back(sender);
            ASSERT_EQ(job->dataBlocks.size(), 1u);
            EXPECT_EQ(job->dataBlocks[0], "ABC");
        };
        gate.refused = [this](TABLET_REFUSAL why, const std::u16string&) { refusals.push_back(why); };
        gate.findCutter = [this](const std::u16string& c) -> CQZ_MivoCutter* {
            return c == u"Acme" ? &cutter : nullptr;
        };
    }
    // Connections are numbered as the server numbers them.
    void Connect(const std::u16string& sender) { gate.OnConnected(++connection, sender); }
    void Send(const std::string& frame) { SendOn(connection, frame); }
    void SendOn(std::uint64_t on, const std::string& bytes) { gate.OnData(on, bytes.data(), bytes.size()); }

    // Also the number of the latest connection, the one Send writes to; the first Connect makes it
    // 1.
    std::uint64_t connection = 0;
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
    EXPECT_FALSE(gate.IsPaired(connection));
    Send(kJob);
    EXPECT_TRUE(received.empty());

    Send(Pairing(4321, u"secret"));
    EXPECT_TRUE(gate.IsPaired(connection));
    Send(kJob);
    // One entry for three jobs sent: the two refused earlier were dropped, not kept until the
    // pairing.
    EXPECT_EQ(received, std::vector<std::u16string>{u"10.0.0.1"});
}

TEST_F(TabletPairingTest, APairingCannotBeReplayedOnAnotherConnection) {
    Connect(u"first");
    Send(Pairing(5555, u"secret"));
    ASSERT_TRUE(gate.IsPaired(connection));

    // The recorded frame played again from elsewhere pairs nothing.
    Connect(u"eavesdropper");
    EXPECT_FALSE(gate.IsPaired(connection));
    Send(Pairing(5555, u"secret"));
    EXPECT_FALSE(gate.IsPaired(connection));
    Send(kJob);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(refusals,
              (std::vector<TABLET_REFUSAL>{TABLET_REFUSED_REPLAYED, TABLET_REFUSED_UNPAIRED}));

    // A fresh code pairs again.
    Send(Pairing(5556, u"secret"));
    EXPECT_TRUE(gate.IsPaired(connection));
}

TEST_F(TabletPairingTest, WithoutAPassCodeJobsGoToTheReceiverAndUnknownCuttersAreRefused) {
    // An empty pass code turns the pairing requirement off.
    password.clear();
    Connect(u"tablet");
    Send(kJob);
    EXPECT_EQ(received, std::vector<std::u16string>{u"tablet"});
    Send(FrameOf("cutjob", "<x><mivo_cut_session><cutter company=\"Nobody\"/></mivo_cut_session></x>"));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(refusals, std::vector<TABLET_REFUSAL>{TABLET_REFUSED_NO_CUTTER});
}

TEST_F(TabletPairingTest, APairingBelongsToItsConnection) {
    // A client that never paired, connected before the tablet pairs.
    Connect(u"intruder");
    const std::uint64_t intruder = connection;
    Connect(u"tablet");
    Send(Pairing(2222, u"secret"));
    ASSERT_TRUE(gate.IsPaired(connection));
    EXPECT_FALSE(gate.IsPaired(intruder));

    SendOn(intruder, kJob);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(refusals, std::vector<TABLET_REFUSAL>{TABLET_REFUSED_UNPAIRED});
    Send(kJob);
    EXPECT_EQ(received, std::vector<std::u16string>{u"tablet"});

    // A new connection leaves the others as they were.
    Connect(u"late");
    // `connection` is now 3, so connection - 1 is the paired tablet, number 2.
    EXPECT_TRUE(gate.IsPaired(connection - 1));
    EXPECT_EQ(gate.ConnectionCount(), 3u);
    gate.OnClosed(connection - 1);
    EXPECT_FALSE(gate.IsPaired(connection - 1));
    EXPECT_EQ(gate.ConnectionCount(), 2u);
}

TEST_F(TabletPairingTest, FramesAreReadPerConnectionWhereverTheyAreSplit) {
    struct Case {
        const char* what;
        // (connection 1 or 2, bytes) in arrival order
        std::vector<std::pair<int, std::string>> blocks;
        // The expected senders, in the order in which their jobs become complete.
        std::vector<std::u16string> received;
    };
    // Every pairing with a fresh code: a spent one would be refused.
    std::uint32_t code = 3000;
    auto pair = [&] { return Pairing(++code, u"secret"); };
    const std::size_t half = kJob.size() / 2;
    // The cuts fall at awkward places: substr(0, 9) ends in "cmd:cutjo", inside the name, and the
    // marker case arrives as "cm", "d:c" and "utjob;...". In the interleaved case A's last piece
    // comes before B's, hence A first.
    const std::vector<Case> cases = {
        {"a pairing and a job in one block both count", {{1, pair() + kJob}}, {u"A"}},
        {"two tablets' halves interleaved",
         {{1, pair()}, {2, pair()}, {1, kJob.substr(0, half)}, {2, kJob.substr(0, 9)},
          {1, kJob.substr(half)}, {2, kJob.substr(9)}},
         {u"A", u"B"}},
        {"a job split inside its marker after a pairing",
         {{1, pair() + kJob.substr(0, 2)}, {1, kJob.substr(2, 3)}, {1, kJob.substr(5)}}, {u"A"}},
        {"noise between frames is skipped", {{1, "\r\nhello " + pair() + "\n" + kJob + "cm"}}, {u"A"}},
        {"a pairing on one connection pairs nothing on the other",
         {{1, pair()}, {2, kJob}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        received.clear();
        // The cases share one gate and reuse numbers 1 and 2. Were connection 2 still paired from
        // the second case, the last case's job would be let through.
        gate.CloseAll();
        gate.OnConnected(1, u"A");
        gate.OnConnected(2, u"B");
        for (const auto& [on, bytes] : c.blocks) SendOn(static_cast<std::uint64_t>(on), bytes);
        EXPECT_EQ(received, c.received);
    }
}

TEST_F(TabletPairingTest, OneQuestionAtATimeAndNothingFromAClosedConnection) {
    password.clear();
    Connect(u"flooder");
    // `depth` counts receiver calls now running inside one another, `deepest` its peak and `asked`
    // all calls.
    int depth = 0, deepest = 0, asked = 0;
    std::string flood;
    for (int i = 0; i < 50; ++i) flood += kJob;
    gate.receivedCutJob = [&](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob>,
                              const std::u16string&) {
        ++asked;
        deepest = std::max(deepest, ++depth);
        // While the user is asked, the box's message loop reads on.
        EXPECT_TRUE(gate.IsAsking());
        // Enters OnData again from a callback that OnData itself is running. The 50 jobs must be
        // refused as busy at once, neither nested nor queued for later.
        Send(flood);
        --depth;
    };
    Send(kJob);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(refusals.size(), 50u);
    for (TABLET_REFUSAL why : refusals) EXPECT_EQ(why, TABLET_REFUSED_BUSY);
    EXPECT_FALSE(gate.IsAsking());
    // Once answered, the next job is asked about again.
    Send(kJob);
    EXPECT_EQ(asked, 2);

    // The connection closes while the user is asked about its first job:
    // the job it sent after it in the same block is not acted on.
    gate.receivedCutJob = [&](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob>,
                              const std::u16string&) {
        ++asked;
        // Removes the connection while the outer OnData is still working through its block, so the
        // gate must not go on using that connection's state after the callback.
        gate.OnClosed(connection);
    };
    // Two jobs in one block, yet `asked` rises only from 2 to 3.
    Send(kJob + kJob);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(gate.ConnectionCount(), 0u);
}

}  // namespace
