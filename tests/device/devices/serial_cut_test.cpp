// A Brantle cut through the serial transport to a fake cutter on a
// pseudo-terminal registered as a COM port.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "device/devices/brantle_cut_stream.h"
#include "device/devices/transport_port.h"
#include "device/transports/com_io.h"
#include "tests/device/transports/pty_cutter.h"

namespace {

using device_test::PtyCutter;

// The fake cutter registers its pseudo-terminal under this number and ComPort asks for the same
// one; with different numbers the transport would not find it.
constexpr std::int32_t kCom = 9;

DEVICE_PORT ComPort() {
    DEVICE_PORT port;
    InitDevicePort(port);
    port.kind = DEVICE_PORT_SERIAL;
    port.number = kCom;
    return port;
}

PORT_SETTINGS Settings() {
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    settings.flags = PORT_FLAG_XON_XOFF;
    settings.baudRate = 9600;
    return settings;
}

// A long path, so that the text leaves in many chunks.
std::vector<BRANTLE_CUT_PATH> Zigzag() {
    BRANTLE_CUT_PATH path{{0, 5, 20, 90}, {}};
    // Runs from 0,0 over 10,500 and 20,0 to 1990,500. No two neighbours are equal, so no point is
    // dropped as a repeat, and the moves come to about 1,900 characters, far more than the 64
    // passed to UseConnection.
    for (int i = 0; i < 200; ++i) path.points.push_back({i * 10, (i % 2) * 500});
    return {path};
}

// Builds the text from the points by hand, so the pen-move code is not checked against itself;
// only the header comes from the shared function. It reads the first path alone, which must exist
// and have at least one point.
std::string Expected(const std::vector<BRANTLE_CUT_PATH>& paths) {
    const BRANTLE_HEADER header = BuildBrantleHeader(12000, 12000);
    std::string text(header.begin(), header.end());
    text += "IN;SP1;";
    const auto& points = paths.front().points;
    text += "PU" + std::to_string(points[0].x) + "," + std::to_string(points[0].y) + ";";
    for (std::size_t i = 1; i < points.size(); ++i)
        text += "PD" + std::to_string(points[i].x) + "," + std::to_string(points[i].y) + ";";
    return text + "PU0,0;EX;";
}

TEST(SerialCutTest, TheFakeCutterReceivesTheCutsBytes) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort();
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings()));

    const std::vector<BRANTLE_CUT_PATH> paths = Zigzag();
    const std::string expected = Expected(paths);
    std::string received;
    // The reader has to run while the cut is written: a pseudo-terminal buffers only a limited
    // amount, and a write with nobody reading could block. The received text belongs to the reader
    // until the join below and is looked at only after it.
    std::thread reader([&] { received = cutter.Receive(expected.size()); });
    CQZ_DeviceCutOutput output;
    output.UseConnection(TransportFlushPort(transport, nullptr), 64, 0);
    EXPECT_TRUE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), paths, false, false));
    reader.join();
    EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_NONE);
    // Compared as a bool so that a failure prints the two sizes instead of the whole stream.
    EXPECT_TRUE(received == expected)
        << "received " << received.size() << " of " << expected.size() << " bytes";
}

// The fake cutter hangs up: the cut fails with the lost-connection code
// instead of being reported as sent.
TEST(SerialCutTest, AHungUpLineFailsTheCut) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort();
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings()));
    // Hung up only after the port was opened, so the failure comes from the writing and not from
    // Open.
    cutter.CloseMaster();

    CQZ_DeviceCutOutput output;
    output.UseConnection(TransportFlushPort(transport, nullptr), 64, 0);
    EXPECT_FALSE(WriteBrantleCut(output, BuildBrantleHeader(12000, 12000), Zigzag(), false, false));
    EXPECT_EQ(output.ErrorCode(), DEVICE_ERROR_CONNECTION_LOST);
    // A lost line must not look like a cut the user stopped.
    EXPECT_FALSE(output.Cancelled());
}

}  // namespace
