// The Bluetooth transports on pseudo-terminals registered as the COM ports
// of serial links, and their wrappers with link devices of the test's own.
// No Bluetooth adapter is used.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "device/transports/bluetooth_discovery.h"
#include "device/transports/bluetooth_library.h"
#include "device/transports/bluetooth_socket.h"
#include "device/transports/chip_wrappers.h"
#include "device/transports/usb_brantle.h"
#include "fake_tty_lister.h"
#include "foundation/text/log_file.h"
#include "platform/serial/port_map.h"
#include "pty_cutter.h"
#include "support/file_path_of.h"
#include "support/missing_library.h"
#include "support/temp_dir.h"

namespace {

using device_test::PtyCutter;
using device_test::TtyDevice;
using device_test::TtyListerScope;
using Clock = std::chrono::steady_clock;

class Dispatcher : public CQZ_MivoUsb_Brantle {};

// A second pseudo-terminal in the same port map as a PtyCutter's.
struct ExtraPty {
    explicit ExtraPty(std::int32_t number) {
        char name[128] = {};
        // The name openpty fills in is that of the slave side, which the port number then stands
        // for. The mark is set only if both steps succeed, and registration is not tried without a
        // terminal.
        ok = ::openpty(&master, &slave, name, nullptr, nullptr) == 0 &&
             platform::GetPortMap().Register(platform::PortFamily::Com, number, name);
    }
    ~ExtraPty() {
        ::close(master);
        ::close(slave);
    }
    bool ok = false;
    int master = -1;
    int slave = -1;
};

// A link device that records what it is asked to write and refuses writes
// after a given number of them.
class RecordingLink : public CQZ_BluetoothDevice {
public:
    // The list is held by reference, so that the test can read it while a wrapper owns the link.
    // The second argument fixes the answer of every search.
    RecordingLink(std::vector<std::pair<std::uint32_t, Clock::time_point>>& pieces, bool finds)
        : pieces(pieces), finds(finds) {}
    bool FindDevice(std::uint16_t, std::uint16_t, const char16_t*) override { return finds; }
    bool Open(const PORT_SETTINGS&) override { return true; }
    bool IsOpen() const override { return true; }
    // Each chunk is accepted whole and stored with its time, so a test can check both the sizes
    // and the gaps between pieces.
    bool WriteChunk(const void*, std::uint32_t length, std::uint32_t& written) override {
        pieces.emplace_back(length, Clock::now());
        written = length;
        return true;
    }

    std::vector<std::pair<std::uint32_t, Clock::time_point>>& pieces;
    bool finds;
};

class TestBluetoothLE : public CQZ_MivoDevice_GenericBluetoothLE {
public:
    using CQZ_MivoDevice_GenericBluetoothLE::CQZ_MivoDevice_GenericBluetoothLE;
    std::vector<std::pair<std::uint32_t, Clock::time_point>> pieces;

protected:
    // The link gets a reference to a member of this class, so this may be called only once the
    // wrapper is fully built. The link finds nothing by search; the test gives it a port instead.
    std::unique_ptr<CQZ_BluetoothDevice> MakeLinkDevice() override {
        return std::make_unique<RecordingLink>(pieces, false);
    }
};

class TestBluetooth : public CQZ_MivoDevice_GenericBluetooth {
public:
    using CQZ_MivoDevice_GenericBluetooth::CQZ_MivoDevice_GenericBluetooth;
    std::vector<std::pair<std::uint32_t, Clock::time_point>> pieces;
    // A plain pointer for comparison only; the link belongs to whoever received it from
    // MakeSocketDevice.
    const CQZ_BluetoothDevice* socketDevice = nullptr;

protected:
    std::unique_ptr<CQZ_BluetoothDevice> MakeSocketDevice() override {
        auto device = std::make_unique<RecordingLink>(pieces, true);
        // The address is noted before ownership passes to the caller.
        socketDevice = device.get();
        return device;
    }
};

// A link whose every chunk write fails.
class FailingLink : public CQZ_BluetoothDevice {
public:
    bool IsOpen() const override { return true; }
    bool WriteChunk(const void*, std::uint32_t, std::uint32_t& written) override {
        ++attempts;
        written = 0;
        // The first attempt returns false and the second returns true with nothing written, so a
        // caller must treat both as failed.
        return attempts % 2 == 0;  // alternately failing and writing nothing
    }
    int attempts = 0;
};

}  // namespace

TEST(BluetoothLink, TheFirstPortThatTakesTheProbeEndsTheSearch) {
    PtyCutter cutter(12);
    ASSERT_TRUE(cutter.ok);
    ExtraPty second(13);
    ASSERT_TRUE(second.ok);
    // The first name does not contain the searched text. The other two do, if case is ignored, so
    // the result shows that the search stops at COM12.
    const TtyListerScope ports({
        TtyDevice(u"COM11", u"BLUETOOTH\\rfcomm0", u"Phone link", ""),
        TtyDevice(u"COM12", u"BLUETOOTH\\rfcomm1", u"Brantle Cutter BT", ""),
        TtyDevice(u"COM13", u"BLUETOOTH\\rfcomm2", u"brantle cutter spare", ""),
    });
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.TryBluetoothDevice(nullptr, u"brantle cutter"));
    EXPECT_TRUE(dispatcher.IsBluetoothOpen());
    auto* wrapper =
        static_cast<CQZ_MivoDevice_GenericBluetooth*>(dispatcher.GetTransport(PLACE_BLUETOOTH));
    ASSERT_NE(wrapper->GetInner(), nullptr);
    EXPECT_EQ(wrapper->GetInner()->GetDevicePort().number, 12);
    EXPECT_EQ(wrapper->GetInner()->GetDevicePort().name.ToWString(), u"Brantle Cutter BT");
    // The search closes the port after the probe but keeps its number and name. The dispatcher
    // counts as open all the same, and the actual connection is made by OpenTransport below.
    EXPECT_FALSE(wrapper->GetInner()->IsOpen());
    // Reading the probe here also takes it out of the terminal, so the later read of nine bytes
    // sees the cut alone.
    EXPECT_EQ(cutter.Receive(1), ";");
    // The second matching port was never probed.
    pollfd watch{second.master, POLLIN, 0};
    // A result of 0 means that the 100 ms passed without any byte on the second terminal.
    EXPECT_EQ(::poll(&watch, 1, 100), 0);

    // Opened again for the cut: 9600 baud whatever the settings say.
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    // The speed differs from 9600 so that the fixed rate shows, while the flow flag set next to it
    // must still take effect.
    settings.baudRate = 38400;
    settings.flags = PORT_FLAG_XON_XOFF;
    ASSERT_TRUE(dispatcher.OpenTransport(settings));
    const termios line = cutter.Line();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_TRUE(line.c_iflag & IXON);
    std::uint32_t written = 0;
    ASSERT_TRUE(dispatcher.Write("IN;PU0,0;", 9, written));
    EXPECT_EQ(cutter.Receive(9), "IN;PU0,0;");
    dispatcher.CloseAll();
}

TEST(BluetoothLink, TheFlowFlagsSetTheLinksFlowControl) {
    PtyCutter cutter(16);
    ASSERT_TRUE(cutter.ok);
    DEVICE_PORT port;
    InitDevicePort(port);
    port.number = 16;
    // With 0 all three kinds of flow control are off and with 7 all are on. The second round also
    // shows that they are set anew at each opening.
    for (const std::uint32_t flags : {0u, 7u}) {
        CQZ_BluetoothDevice device;
        device.SetDevicePort(&port);
        PORT_SETTINGS settings;
        InitPortSettings(settings);
        settings.flags = flags;
        ASSERT_TRUE(device.Open(settings));
        const termios line = cutter.Line();
        EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, flags != 0) << flags;
        EXPECT_EQ((line.c_iflag & IXON) != 0, flags != 0) << flags;
        EXPECT_EQ((line.c_iflag & IXOFF) != 0, flags != 0) << flags;
        // These are the standard XON and XOFF characters, expected even when flow control is off.
        EXPECT_EQ(line.c_cc[VSTART], 0x11);
        EXPECT_EQ(line.c_cc[VSTOP], 0x13);
        device.Close();
    }
}

TEST(BluetoothLink, AFirstOpenFailureIsTriedOnceMoreAfterTwoSeconds) {
    PtyCutter cutter(14);
    ASSERT_TRUE(cutter.ok);
    const testing_support::TempDir dir;
    const std::filesystem::path link = dir / "rfcomm-link";
    std::filesystem::create_symlink(cutter.slavePath, link);
    ASSERT_TRUE(platform::GetPortMap().Register(platform::PortFamily::Com, 15, link.string()));
    // The link is removed only after its registration, so number 15 still leads to a path, but one
    // that cannot be opened until the link is back.
    std::filesystem::remove(link);

    DEVICE_PORT port;
    InitDevicePort(port);
    port.kind = DEVICE_PORT_BLUETOOTH;
    port.number = 15;
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    {
        // The link is gone for good: two attempts, 2 s apart, then false.
        CQZ_BluetoothDevice device;
        device.SetDevicePort(&port);
        const auto start = Clock::now();
        EXPECT_FALSE(device.Open(settings));
        // Only a lower bound is checked, as a busy machine may take longer. An attempt without the
        // pause would return well before it.
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(2000));
    }
    // The link comes while the transport waits: the second attempt opens it.
    // Halfway through the 2 s wait, so that a slow first attempt still
    // finds no link and the second one, 2 s later, finds it.
    std::thread appear([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        std::filesystem::create_symlink(cutter.slavePath, link);
    });
    CQZ_MivoDevice_GenericBluetooth wrapper(nullptr);
    wrapper.SetDevicePort(&port);
    const auto start = Clock::now();
    const bool opened = wrapper.Open(settings);
    // The join comes before the checks because a thread still joinable when destroyed would end
    // the whole program.
    appear.join();
    EXPECT_TRUE(opened);
    // The link was there after about 1 s, so this shows that the transport waits its full time and
    // does not watch for the link.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(2000));
    wrapper.Close();
}

TEST(BluetoothLink, TheTenthFailedChunkFailsTheWriteAfterAPause) {
    FailingLink link;
    std::uint32_t written = 7;
    // An empty write succeeds without asking the link for anything, which is why the attempts are
    // still 0 below.
    EXPECT_TRUE(link.Write("", 0, written));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(link.attempts, 0);
    const auto start = Clock::now();
    EXPECT_FALSE(link.Write("IN;", 3, written));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(100));
    // Five attempts returned false and five returned true with no bytes, so both kinds count
    // towards the same limit of ten.
    EXPECT_EQ(link.attempts, 10);

    CQZ_BluetoothDevice closed;
    // A device that was never opened refuses the write at once, with no port needed.
    EXPECT_FALSE(closed.Write("IN;", 3, written));
}

TEST(BluetoothLink, ALeWriteGoesInPiecesOfTwentyWithPauses) {
    DEVICE_PORT port;
    InitDevicePort(port);
    port.kind = DEVICE_PORT_BLUETOOTH_LE;
    port.number = 3;
    TestBluetoothLE wrapper(nullptr);
    wrapper.SetDevicePort(&port);
    ASSERT_TRUE(wrapper.Open(PORT_SETTINGS{}));
    // The 45 bytes make two full pieces of 20 and a rest of 5, so both the limit and the short
    // last piece are covered.
    const std::string text(45, 'x');
    std::uint32_t written = 0;
    ASSERT_TRUE(wrapper.Write(text.data(), 45, written));
    EXPECT_EQ(written, 45u);
    ASSERT_EQ(wrapper.pieces.size(), 3u);
    EXPECT_EQ(wrapper.pieces[0].first, 20u);
    EXPECT_EQ(wrapper.pieces[1].first, 20u);
    EXPECT_EQ(wrapper.pieces[2].first, 5u);
    // The times are taken as each chunk arrives, so the pause must lie between two chunks; one
    // after the last would not count here.
    EXPECT_GE(wrapper.pieces[1].second - wrapper.pieces[0].second, std::chrono::milliseconds(20));
    EXPECT_GE(wrapper.pieces[2].second - wrapper.pieces[1].second, std::chrono::milliseconds(20));
    EXPECT_TRUE(wrapper.Close());

    // Without Open there is no link to write to, so Write fails, while Close still reports
    // success.
    TestBluetoothLE none(nullptr);
    EXPECT_FALSE(none.Write(text.data(), 45, written));
    EXPECT_TRUE(none.Close());
}

TEST(BluetoothLink, TheSocketRouteIsKeptWhenOnlyItFindsTheDevice) {
    // The only serial link has a name that does not match, so the search among the ports fails and
    // the socket device, which finds everything, must decide.
    const TtyListerScope ports({TtyDevice(u"COM2", u"BLUETOOTH\\rfcomm0", u"Phone", "")});
    TestBluetooth wrapper(nullptr);
    ASSERT_TRUE(wrapper.SetOwnerAndFind(nullptr, u"CUTTER"));
    ASSERT_NE(wrapper.socketDevice, nullptr);
    // Comparing the addresses shows that the very device that made the find is kept, not a new one
    // of the same kind.
    EXPECT_EQ(wrapper.GetInner(), wrapper.socketDevice);
}

TEST(BluetoothPorts, NinetyNineNumberedPortsNamedByTheSystemsLinks) {
    // Only two of the four links fall into the numbers 1 to 99. COM150 lies beyond them and COMX
    // has no number, and neither may add an entry or disturb the others.
    const TtyListerScope ports({
        TtyDevice(u"COM2", u"BLUETOOTH\\rfcomm0", u"Cutter link", ""),
        TtyDevice(u"COM99", u"BLUETOOTH\\rfcomm1", u"Last", ""),
        TtyDevice(u"COM150", u"BLUETOOTH\\rfcomm2", u"Too far", ""),
        TtyDevice(u"COMX", u"BLUETOOTH\\rfcomm3", u"Not a number", ""),
    });
    for (const bool le : {false, true}) {
        DEVICE_PORT_LIST list;
        ASSERT_TRUE(le ? ListBluetoothLePorts(list) : ListBluetoothPorts(list));
        ASSERT_EQ(list.size(), 99u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index is always one less than the port number, so COM2 is entry 1 and COM99
            // entry 98.
            EXPECT_EQ(list[i]->number, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(list[i]->kind, le ? DEVICE_PORT_BLUETOOTH_LE : DEVICE_PORT_BLUETOOTH);
        }
        EXPECT_EQ(list[1]->name.ToWString(), u"Cutter link");
        EXPECT_EQ(list[98]->name.ToWString(), u"Last");
        // A number without a link stays in the list, with an empty name.
        EXPECT_TRUE(list[0]->name.IsEmpty());
    }
}

TEST(BluetoothPorts, DiscoveryLookupsAndTheirPorts) {
    BLUETOOTH_DISCOVERY* discovery = GetBluetoothDiscovery();
    ASSERT_NE(discovery, nullptr);
    // Both calls must return the same object, so callers share one discovery.
    EXPECT_EQ(discovery, GetBluetoothDiscovery());
    BLUETOOTH_DEVICE_LIST list;
    list.push_back(std::make_unique<BLUETOOTH_DEVICE_ENTRY>(
        BLUETOOTH_DEVICE_ENTRY{u"00:11:22:AA:BB:CC", 4, u"Cutter"}));
    // Name and address are both given in another case than in the entry, and this lookup must
    // ignore that.
    const BLUETOOTH_DEVICE_ENTRY* found =
        FindBluetoothDevice(list, u"CUTTER", u"00:11:22:aa:bb:cc");
    ASSERT_NE(found, nullptr);
    // The low-energy lookup is stricter: it goes by the name alone, and its case must match
    // exactly.
    EXPECT_EQ(FindBluetoothLeDevice(list, u"CUTTER"), nullptr);
    EXPECT_EQ(FindBluetoothLeDevice(list, u"Cutter"), found);
    // The port takes over the entry's number and name, and the address becomes its path.
    const std::unique_ptr<DEVICE_PORT> port = MakeBluetoothLeDevicePort(*found);
    EXPECT_EQ(port->kind, DEVICE_PORT_BLUETOOTH_LE);
    EXPECT_EQ(port->number, 4);
    EXPECT_EQ(port->path.ToWString(), u"00:11:22:AA:BB:CC");
    EXPECT_EQ(port->name.ToWString(), u"Cutter");
}

// Without the Bluetooth library (or with one that is not it) the socket
// transport finds no device and does not connect, and its log says why,
// naming the file. The system's library has every function it binds.
TEST(BluetoothSocket, ALibraryThatDoesNotBindFindsNothingAndIsLogged) {
    testing_support::MissingLibrary library(SetBluetoothLibraryName);
    struct CASE {
        const char* file;
        const char* reason;
    };
    // The two files fail at different steps: the first cannot be loaded, while the C library loads
    // but has none of the Bluetooth functions.
    const CASE cases[] = {
        {"libdoesnotexist.so", "The Bluetooth library could not be loaded: libdoesnotexist.so"},
        {"libc.so.6", "The Bluetooth library libc.so.6 lacks a function"},
    };
    const testing_support::TempDir dir;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        library.Use(c.file);
        std::string why;
        EXPECT_EQ(GetBluetoothLibrary(&why), nullptr);
        // Searching backwards from position 0 tests for a prefix, so the message may go on after
        // the expected words.
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;

        CQZ_LogFile log;
        log.file = testing_support::PathOf(dir / "bluetooth.log");
        ASSERT_TRUE(log.file.PrepareWrite(nullptr, true));
        CQZ_BluetoothDeviceWinSock socketDevice;
        socketDevice.SetLog(&log);
        EXPECT_FALSE(socketDevice.FindDevice(0, 0, u"CUTTER"));
        DEVICE_PORT port;
        InitDevicePort(port);
        port.kind = DEVICE_PORT_BLUETOOTH;
        // The port has an address, so Open has somewhere to connect to and its failure comes from
        // the library.
        port.bluetoothAddress = 0x0011223344AAull;
        socketDevice.SetDevicePort(&port);
        PORT_SETTINGS settings;
        InitPortSettings(settings);
        EXPECT_FALSE(socketDevice.Open(settings));
        EXPECT_FALSE(socketDevice.IsOpen());
        const std::string text = testing_support::readFile(dir / "bluetooth.log");
        // Once for the search, once for the connection.
        const std::size_t first = text.find(why);
        ASSERT_NE(first, std::string::npos) << text;
        // The second search begins behind the first hit, so one entry cannot be counted twice.
        EXPECT_NE(text.find(why, first + why.size()), std::string::npos) << text;
    }
    library.Restore();
    std::string why;
    // After the restore the same call must succeed, so a failed load is not remembered. This needs
    // the system's Bluetooth library on the machine that runs the test.
    EXPECT_NE(GetBluetoothLibrary(&why), nullptr) << why;
}
