/*
 * Runs the serial and parallel transports against a real kernel terminal instead of a mock.
 * PtyCutter opens a pseudo-terminal pair and registers the slave's path under a port number; the
 * transport opens that path through the port map, while the test drives the master or inspects the
 * slave. A test therefore builds its cutter first, checks `ok`, hands the port to the transport
 * and only then calls Open. The cutter is declared ahead of the transports so that it outlives
 * them, because its destructor closes both ends and drops the port map.
 */
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <atomic>
#include <string>
#include <thread>

#include "device/transports/com_io.h"
#include "device/transports/lpt_io.h"
#include "pty_cutter.h"

namespace {

using device_test::PtyCutter;

constexpr std::int32_t kCom = 7;

// InitDevicePort comes first so that the fields not named here hold defined values. The parallel
// test reuses this and then overwrites `kind`.
DEVICE_PORT ComPort(std::int32_t number) {
    DEVICE_PORT port;
    InitDevicePort(port);
    port.kind = DEVICE_PORT_SERIAL;
    port.number = number;
    return port;
}

// Bit 0x4 of the flags asks for XON/XOFF. A `writeLimitMs` of 0 sets no limit here and leaves the
// transport's own in force.
PORT_SETTINGS Settings(std::uint32_t flags, std::uint32_t writeLimitMs = 0) {
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    settings.flags = flags;
    settings.baudRate = 9600;
    settings.writeTotalTimeoutConstant = writeLimitMs;
    return settings;
}

// The step of 7 alone would repeat every 256 bytes; adding i / 251 breaks that, so a lost or
// doubled block shows: byte 0 is 0, byte 256 is (1792 + 1) & 0xFF = 1. The control values occur
// too: byte 38 is a line feed, byte 39 is 0x11 and byte 149 is 0x13, so the line has to carry them
// as plain data.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace

TEST(SerialTransport, OpenSetsARawLineWithTheFlowOfTheFlags) {
    struct Case {
        std::uint32_t flags;
        bool xonXoff;
    };
    // 0x5 and 0x2 show that the neighbouring low bits neither switch the flow control off nor on.
    for (const Case c : {Case{0x4, true}, Case{0x0, false}, Case{0x5, true}, Case{0x2, false}}) {
        SCOPED_TRACE(c.flags);
        PtyCutter cutter(kCom);
        ASSERT_TRUE(cutter.ok);
        CQZ_MivoDevice_GenericComIO transport(nullptr);
        const DEVICE_PORT port = ComPort(kCom);
        transport.SetDevicePort(&port);
        ASSERT_TRUE(transport.Open(Settings(c.flags)));

        // Line settings belong to the terminal, not to a descriptor, so the test's own slave
        // descriptor shows what the transport set through its own.
        const termios tio = cutter.Line();
        EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
        EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB), 0u);
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(tio.c_oflag & OPOST, 0u);
        // ICRNL would turn a received carriage return into a line feed, and IXANY would let any
        // byte release a held line, not just XON.
        EXPECT_EQ(tio.c_iflag & (ICRNL | INLCR | ISTRIP | IXANY), 0u);
        EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B9600));
        EXPECT_EQ((tio.c_iflag & IXON) != 0, c.xonXoff);
        EXPECT_EQ((tio.c_iflag & IXOFF) != 0, c.xonXoff);
        if (c.xonXoff) {
            EXPECT_EQ(tio.c_cc[VSTART], 0x11);
            EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
        }
        EXPECT_TRUE(transport.Close());
        EXPECT_FALSE(transport.IsPortOpen());
    }
}

TEST(SerialTransport, TheCutterReceivesTheBytesInOrder) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort(kCom);
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings(0)));

    // More than the pseudo-terminal holds, so writes wait for the reader.
    const std::string sent = Pattern(200000);
    std::string received;
    // Only the thread touches `received` until the join, so the comparison below needs no lock.
    std::thread reader([&] { received = cutter.Receive(sent.size()); });
    std::uint32_t written = 0;
    for (std::size_t at = 0; at < sent.size(); at += 64) {
        const std::uint32_t piece =
            static_cast<std::uint32_t>(std::min<std::size_t>(64, sent.size() - at));
        ASSERT_TRUE(transport.Write(sent.data() + at, piece, written));
        ASSERT_EQ(written, piece);
    }
    reader.join();
    // Compared as a bool so that a failure prints a size and not 200000 raw bytes.
    EXPECT_TRUE(received == sent) << "received " << received.size() << " bytes";
}

TEST(SerialTransport, XoffHoldsWritesUntilXonAndAHeldLineFails) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort(kCom);
    transport.SetDevicePort(&port);
    // A write fails when nothing goes out for 300 ms.
    ASSERT_TRUE(transport.Open(Settings(0x4, 300)));

    cutter.Send(0x13);
    // The XOFF takes effect in the kernel on its own time; a write made before that could still go
    // out and succeed.
    ASSERT_TRUE(cutter.WaitOutputHeld(true));
    // Starts at 99 so that the 0 below proves that a failed Write sets the count itself.
    std::uint32_t written = 99;
    EXPECT_FALSE(transport.Write("PU0,0;", 6, written));
    EXPECT_EQ(written, 0u);

    cutter.Send(0x11);
    ASSERT_TRUE(cutter.WaitOutputHeld(false));
    EXPECT_TRUE(transport.Write("PD10,10;", 8, written));
    EXPECT_EQ(written, 8u);
    // Getting exactly these 8 bytes also shows that the refused "PU0,0;" was not left queued to
    // come out after the XON.
    EXPECT_EQ(cutter.Receive(8), "PD10,10;");
}

TEST(SerialTransport, ACancelEndsAWriteThatWaitsForAHeldLine) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort(kCom);
    transport.SetDevicePort(&port);
    // No write limit of the settings: the transport's own long one holds.
    ASSERT_TRUE(transport.Open(Settings(0x4, 0)));
    std::atomic<int> asked{0};
    // Says yes from the third question on, so a final count of 3 means that Write stopped at the
    // first yes.
    transport.SetCancelQuery([&] { return ++asked >= 3; });

    cutter.Send(0x13);
    ASSERT_TRUE(cutter.WaitOutputHeld(true));
    std::uint32_t written = 0;
    EXPECT_FALSE(transport.Write("IN;", 3, written));
    EXPECT_EQ(asked.load(), 3);
}

TEST(SerialTransport, AHungUpLineFailsTheNextWriteAtOnce) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    const DEVICE_PORT port = ComPort(kCom);
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings(0x4, 0)));
    std::uint32_t written = 0;
    ASSERT_TRUE(transport.Write("IN;", 3, written));
    EXPECT_EQ(cutter.Receive(3), "IN;");

    // Waiting for a vanished port would take the transport's whole minute.
    int asked = 0;
    // Gives up after 50 questions, so a transport that does wait ends early; the expected count of
    // 0 means that Write failed before it waited at all.
    transport.SetCancelQuery([&] { return ++asked > 50; });
    cutter.CloseMaster();
    EXPECT_FALSE(transport.Write("PU;", 3, written));
    EXPECT_EQ(asked, 0);
    char buffer[8];
    std::uint32_t read = 0;
    EXPECT_FALSE(transport.Read(buffer, sizeof buffer, read));
}

TEST(SerialTransport, AnOpenPortIsExclusive) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    const DEVICE_PORT port = ComPort(kCom);
    CQZ_MivoDevice_GenericComIO first(nullptr);
    CQZ_MivoDevice_GenericComIO second(nullptr);
    first.SetDevicePort(&port);
    second.SetDevicePort(&port);
    // The value stays -1 if the ioctl fails, which matches neither expected state.
    const auto exclusive = [&] {
        int value = -1;
        ::ioctl(cutter.slave, TIOCGEXCL, &value);
        return value;
    };
    EXPECT_EQ(exclusive(), 0);
    ASSERT_TRUE(first.Open(Settings(0)));
    EXPECT_EQ(exclusive(), 1);
    // Root may open an exclusive terminal all the same.
    if (::geteuid() != 0) {
        EXPECT_FALSE(second.Open(Settings(0)));
    }
    // The test's own slave descriptor keeps the terminal alive, so the exclusive flag does not
    // lapse with the transport's descriptor: Close has to clear it.
    first.Close();
    EXPECT_EQ(exclusive(), 0);
    EXPECT_TRUE(second.Open(Settings(0)));
}

TEST(SerialTransport, ReadsWhatTheCutterSendsAndAnUnknownPortFails) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    CQZ_MivoDevice_GenericComIO transport(nullptr);
    DEVICE_PORT port = ComPort(kCom);
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings(0)));
    (void)!::write(cutter.master, "OK\r", 3);
    char buffer[16];
    std::uint32_t read = 0;
    std::string got;
    // The three bytes may arrive split over several reads.
    while (got.size() < 3) {
        ASSERT_TRUE(transport.Read(buffer, sizeof buffer, read));
        ASSERT_GT(read, 0u);  // within the 500 ms read timeout
        got.append(buffer, read);
    }
    EXPECT_EQ(got, "OK\r");

    CQZ_MivoDevice_GenericComIO other(nullptr);
    // Nothing registers number 8. The Write below then runs on a port that never opened and must
    // still set its count to 0.
    port.number = kCom + 1;
    other.SetDevicePort(&port);
    EXPECT_FALSE(other.Open(Settings(0)));
    std::uint32_t written = 5;
    EXPECT_FALSE(other.Write("x", 1, written));
    EXPECT_EQ(written, 0u);
}

TEST(ParallelTransport, WritesToARegisteredLptPortAndFindsWithoutSearching) {
    PtyCutter cutter(kCom);
    ASSERT_TRUE(cutter.ok);
    ASSERT_TRUE(platform::GetPortMap().Register(platform::PortFamily::Lpt, 2, cutter.slavePath));
    // An LPT number without an entry falls back to the kernel's name, which counts from 0: port 3
    // is lp2.
    EXPECT_EQ(platform::GetPortMap().DevicePath(platform::PortFamily::Lpt, 3), "/dev/lp2");
    CQZ_MivoDevice_GenericLptIO transport(nullptr);
    // Answers true although no device with these ids exists, since a parallel port is not searched
    // for.
    EXPECT_TRUE(transport.FindDevice(1, 2, u""));
    DEVICE_PORT port = ComPort(2);
    port.kind = DEVICE_PORT_PARALLEL;
    transport.SetDevicePort(&port);
    ASSERT_TRUE(transport.Open(Settings(0x4)));
    EXPECT_EQ(cutter.Line().c_cc[VSTOP], 0x13);
    std::uint32_t written = 0;
    EXPECT_TRUE(transport.Write("IN;PA;", 6, written));
    EXPECT_EQ(cutter.Receive(6), "IN;PA;");
}
