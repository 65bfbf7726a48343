// What every cutter device does the same way: the origin by cut mode of a
// real job, the output file path, closing what never opened, the head
// position, and the hand-off of a cut to the local-network transport.
#include <gtest/gtest.h>

#include "device/devices/chunked_flush.h"
#include "device/transports/network_transport.h"
#include "device/transports/usb_base.h"
#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/support/temp_dir.h"

namespace device_base_test_cases {

using brantle_test::BrantleCut;

// A job from (2, 3) to (4, 4) inches on a 1,000-step cutter, in each cut mode.
TEST(DeviceBaseTest, TheOriginFollowsTheCutMode) {
    // The origin is what gets added to each job point: zero, minus the job's lowest corner, or
    // minus its centre, here (3000, 3500).
    const struct {
        std::int32_t mode;
        DEVICE_POINT origin;
    } cases[] = {
        {CUT_MODE_WYSIWYG, {0, 0}},
        {CUT_MODE_ORIGIN, {-2000, -3000}},
        {CUT_MODE_CENTER, {-3000, -3500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cut mode " + std::to_string(c.mode));
        BrantleCut cut;
        CUT_JOB& job = cut.AddJob("A");
        job.flags |= CUT_JOB_COLOR;  // the job's own bounds
        cut.AddSquare(job, 2, 3, 1);
        cut.AddSquare(job, 3, 3, 1);
        // The user's shift comes on top of the mode's origin, so it must show up in all three
        // modes.
        cut.Settings().originOffsetX = 7;
        cut.Settings().originOffsetY = -4;
        CQZ_MivoDeviceBrantle device(&cut.cutter);
        // The mode has to be set before the cut, and it is written through to the cutter's shared
        // settings, as the next check shows.
        ASSERT_TRUE(device.SetCutMode(c.mode));
        EXPECT_EQ(cut.Settings().cutMode, c.mode);
        testing_support::TempDir dir;
        CQZ_FilePath out;
        out.SetPathUtf8((dir / "out.plt").string());
        device.SetOutputFile(&out);
        ASSERT_TRUE(cut.Cut(device));
        const std::string stream = testing_support::readFile(dir / "out.plt");
        // The top-left corner of the job is cut at the origin shift.
        const std::int32_t x = 2000 + c.origin.x + 7, y = 3000 + c.origin.y - 4;
        // In origin mode this is 2000 - 2000 + 7 and 3000 - 3000 - 4, so PD7,-4; coordinates below
        // zero are sent as they are. In centre mode it is PD-993,-504.
        const std::string corner = "PD" + std::to_string(x) + "," + std::to_string(y) + ";";
        EXPECT_NE(stream.find(corner), std::string::npos) << stream.substr(16);
    }
}

TEST(DeviceBaseTest, StateOperationsOfADeviceThatNeverCut) {
    BrantleCut cut;
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    EXPECT_TRUE(device.Close()) << "closing what never opened";
    // Start values other than zero prove that the call writes both outputs even though nothing was
    // ever cut.
    std::int32_t x = 5, y = 5;
    EXPECT_EQ(device.GetHeadPosition(&x, &y), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    CQZ_FilePath path;
    path.SetPathUtf8("/tmp/out.plt");
    device.SetOutputFile(&path);
    ASSERT_NE(device.GetOutputFile(), nullptr);
    EXPECT_EQ(device.GetOutputFile()->GetPathUtf8(), "/tmp/out.plt");
    // Null takes the output file away again, and the getter then returns null.
    device.SetOutputFile(nullptr);
    EXPECT_EQ(device.GetOutputFile(), nullptr);
    device.SetRegMarksMode(2);
    device.SetBlackoutMode(1);
    EXPECT_EQ(device.GetRegMarksMode(), 2);
    EXPECT_EQ(device.GetBlackoutMode(), 1);
    // The kind is changed after the device was built, so the device must look it up in the
    // settings on each call and not keep its own copy.
    cut.Settings().connectionKind = CONNECTION_LOCAL_NETWORK;
    EXPECT_TRUE(device.IsLocalNetworkConnection());
    cut.Settings().connectionKind = CONNECTION_SERIAL;
    EXPECT_FALSE(device.IsLocalNetworkConnection());
}

// Collects the cut and counts the session hand-offs.
class FakeNetworkTransport : public CQZ_MivoNetworkTransport {
public:
    // The transport is handed over to the connection, so its results go into variables of the
    // test, which can read them after the cut.
    FakeNetworkTransport(std::string& bytes, int& sessions)
        : CQZ_MivoNetworkTransport(nullptr), received(bytes), sent(sessions) {}
    bool FindDevice(std::uint16_t, std::uint16_t, const char16_t*) override { return true; }
    bool Open(const PORT_SETTINGS&) override { return true; }
    bool Close() override { return true; }
    // Takes everything at once, so no short writes arise and the received text is the whole
    // stream.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override {
        received.append(static_cast<const char*>(bytes), length);
        written = length;
        return true;
    }
    // Reports no data and fails, as a cutter that never answers.
    bool Read(void*, std::uint32_t, std::uint32_t& read) override {
        read = 0;
        return false;
    }
    // Counts the calls, so that a missing hand-off and a repeated one both show.
    bool SendSession() override {
        ++sent;
        return true;
    }

private:
    std::string& received;
    int& sent;
};

TEST(DeviceBaseTest, ACutOverTheLocalNetworkIsHandedOnAsOneSession) {
    BrantleCut cut;
    cut.AddSquare(cut.AddJob("A"), 1, 1, 1);
    CQZ_MivoDeviceBrantle device(&cut.cutter);
    std::string received;
    int sessions = 0;
    // The fake must be in the local-network place before the cut starts, since the cut sends its
    // bytes through whatever transport is kept there.
    device.GetConnection()->KeepTransport(
        PLACE_LOCAL_NETWORK, std::make_unique<FakeNetworkTransport>(received, sessions));
    ASSERT_TRUE(cut.Cut(device));
    EXPECT_EQ(sessions, 1);
    ASSERT_GT(received.size(), 16u);
    // The nine characters that end a cut: pen up to 0,0, then EX. Finding them last shows that the
    // tail of the buffer was flushed as well.
    EXPECT_EQ(received.substr(received.size() - 9), "PU0,0;EX;");
    EXPECT_FALSE(device.GetConnection()->IsOpen()) << "the cut closes its connection";
}

}  // namespace device_base_test_cases
