#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "device/transports/com_io.h"
#include "device/transports/file_transport.h"
#include "device/transports/lpt_io.h"
#include "device/transports/usb_brantle.h"
#include "foundation/text/log_file.h"
#include "pty_cutter.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::EnvGuard;
using testing_support::TempDir;

// A transport that records what reaches it.
class RecordingTransport : public CQZ_MivoDevice_GenericBase {
public:
    RecordingTransport(std::string tag, std::vector<std::string>& calls)
        : CQZ_MivoDevice_GenericBase(nullptr), tag(std::move(tag)), calls(calls) {}
    ~RecordingTransport() override { calls.push_back(tag + " deleted"); }

    bool FindDevice(std::uint16_t, std::uint16_t, const char16_t*) override { return false; }
    bool Open(const PORT_SETTINGS&) override {
        calls.push_back(tag + " open" + (GetLog() ? " with log" : ""));
        return true;
    }
    bool Close() override {
        calls.push_back(tag + " close");
        return true;
    }
    bool Write(const void*, std::uint32_t length, std::uint32_t& written) override {
        calls.push_back(tag + " write");
        written = length;
        return true;
    }
    bool Read(void*, std::uint32_t, std::uint32_t& read) override {
        calls.push_back(tag + " read");
        read = 0;
        return true;
    }

    std::string tag;
    std::vector<std::string>& calls;
};

class Dispatcher : public CQZ_MivoUsb_Brantle {};

}  // namespace

TEST(ConnectionDispatcher, ForwardsToTheFirstKeptPlace) {
    std::vector<std::string> calls;
    Dispatcher dispatcher;
    // The parallel place comes after the TCP place, the serial one before both.
    dispatcher.KeepTransport(PLACE_PARALLEL, std::make_unique<RecordingTransport>("lpt", calls));
    dispatcher.KeepTransport(PLACE_SERIAL, std::make_unique<RecordingTransport>("com", calls));
    EXPECT_TRUE(dispatcher.IsOpen());  // kept, never opened

    CQZ_LogFile log;
    dispatcher.SetLog(&log);
    PORT_SETTINGS settings;
    std::uint32_t count = 0;
    char buffer[4];
    EXPECT_TRUE(dispatcher.OpenTransport(settings));
    EXPECT_TRUE(dispatcher.Write("IN;", 3, count));
    EXPECT_EQ(count, 3u);
    EXPECT_TRUE(dispatcher.Read(buffer, 4, count));
    EXPECT_FALSE(dispatcher.TransportControl(1, nullptr, 0));
    EXPECT_TRUE(dispatcher.ApplyPortSettings(settings));  // no spooler kept
    EXPECT_TRUE(dispatcher.CloseAll());
    EXPECT_EQ(calls, (std::vector<std::string>{"com open with log", "com write", "com read",
                                               "com close", "com deleted"}));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_SERIAL), nullptr);
    ASSERT_NE(dispatcher.GetTransport(PLACE_PARALLEL), nullptr);

    calls.clear();
    EXPECT_TRUE(dispatcher.Write("PU;", 3, count));
    EXPECT_TRUE(dispatcher.CloseAll());
    EXPECT_EQ(calls, (std::vector<std::string>{"lpt write", "lpt close", "lpt deleted"}));
    EXPECT_FALSE(dispatcher.IsOpen());
}

TEST(ConnectionDispatcher, WithNothingKept) {
    Dispatcher dispatcher;
    PORT_SETTINGS settings;
    std::uint32_t count = 7;
    char buffer[4];
    EXPECT_FALSE(dispatcher.IsOpen());
    EXPECT_FALSE(dispatcher.OpenTransport(settings));
    EXPECT_FALSE(dispatcher.Write("IN;", 3, count));
    EXPECT_FALSE(dispatcher.Read(buffer, 4, count));
    EXPECT_FALSE(dispatcher.TransportControl(0, nullptr, 0));
    EXPECT_TRUE(dispatcher.CloseAll());
    EXPECT_EQ(dispatcher.GetNetworkTransport(), nullptr);
    EXPECT_FALSE(dispatcher.IsBluetoothOpen());
    EXPECT_FALSE(dispatcher.SetSerialTimeouts(settings));
}

TEST(ConnectionDispatcher, KindUsbWithAPortKeepsASerialTransportThatOpensIt) {
    device_test::PtyCutter pty(3);
    ASSERT_TRUE(pty.ok);
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoCutterSettings& settings = *cutter.GetSettings();
    settings.connectionKind = CONNECTION_USB;
    settings.PortRecord(PORT_RECORD_USB).number = 3;

    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.OpenDevice(&cutter));
    auto* serial =
        dynamic_cast<CQZ_MivoDevice_GenericComIO*>(dispatcher.GetTransport(PLACE_SERIAL));
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->GetDevicePort().number, 3);
    EXPECT_EQ(serial->GetOwner(), &cutter);
    EXPECT_FALSE(serial->IsPortOpen());  // only OpenTransport opens

    PORT_SETTINGS line;
    InitPortSettings(line);
    ASSERT_TRUE(dispatcher.OpenTransport(line));
    EXPECT_TRUE(serial->IsPortOpen());
    std::uint32_t written = 0;
    ASSERT_TRUE(dispatcher.Write("IN;SP1;", 7, written));
    EXPECT_EQ(pty.Receive(7), "IN;SP1;");
    EXPECT_TRUE(dispatcher.CloseAll());
    EXPECT_FALSE(dispatcher.IsOpen());
}

TEST(ConnectionDispatcher, SettingsRouteByKind) {
    struct Case {
        std::int32_t kind;
        std::int32_t record;
        std::int32_t number;
        bool made;
        TRANSPORT_PLACE place;
    };
    const Case cases[] = {
        {CONNECTION_SERIAL, PORT_RECORD_SERIAL, 2, true, PLACE_SERIAL},
        {CONNECTION_PARALLEL, PORT_RECORD_PARALLEL, 1, true, PLACE_PARALLEL},
        {CONNECTION_SERIAL, PORT_RECORD_SERIAL, 0, false, PLACE_SERIAL},
        // The file kind takes the USB record, which is not set here.
        {CONNECTION_FILE, PORT_RECORD_USB, 0, false, PLACE_FILE},
        {CONNECTION_FILE, PORT_RECORD_USB, 1, true, PLACE_FILE},
        {CONNECTION_BLUETOOTH, PORT_RECORD_BLUETOOTH, 1, true, PLACE_BLUETOOTH},
        {CONNECTION_BLUETOOTH_LE, PORT_RECORD_BLUETOOTH_LE, 4, true, PLACE_BLUETOOTH_LE},
        {CONNECTION_BLUETOOTH, PORT_RECORD_BLUETOOTH, 0, false, PLACE_BLUETOOTH},
        {CONNECTION_LOCAL_NETWORK, PORT_RECORD_LOCAL_NETWORK, 0, false, PLACE_LOCAL_NETWORK},
        {11, PORT_RECORD_USB, 1, false, PLACE_SERIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " number " << c.number);
        CQZ_MivoCutter_Brantle cutter;
        CQZ_MivoCutterSettings& settings = *cutter.GetSettings();
        settings.connectionKind = c.kind;
        settings.PortRecord(c.record).number = c.number;
        Dispatcher dispatcher;
        EXPECT_EQ(dispatcher.OpenFromSettings(&cutter), c.made);
        EXPECT_EQ(dispatcher.GetTransport(c.place) != nullptr, c.made);
        EXPECT_EQ(dispatcher.IsOpen(), c.made);
    }
}

TEST(ConnectionDispatcher, OpenDeviceWithoutAPortFindsNothingAndSaysSo) {
    const TempDir dir;
    CQZ_LogFile log;
    log.file = testing_support::PathOf(dir / "cut.log");
    CQZ_MivoCutter_Brantle cutter;
    cutter.GetSettings()->connectionKind = CONNECTION_FILE;
    Dispatcher dispatcher;
    dispatcher.SetLog(&log);
    EXPECT_FALSE(dispatcher.OpenDevice(nullptr));
    dir.write("cut.log", "");
    EXPECT_FALSE(dispatcher.OpenDevice(&cutter));
    EXPECT_EQ(dispatcher.GetOwner(), &cutter);
    EXPECT_FALSE(dispatcher.IsOpen());
    EXPECT_NE(dir.read("cut.log").find("No devices found"), std::string::npos);
}

TEST(FileTransport, WritesOutputPltOnTheDesktopByteForByte) {
    const TempDir dir;
    EnvGuard env;
    env.Set("HOME", (dir / "home").string());
    env.Set("XDG_CONFIG_HOME", (dir / "config").string());
    dir.write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n");

    CQZ_MivoCutter_Brantle cutter;
    cutter.GetSettings()->connectionKind = CONNECTION_FILE;
    cutter.GetSettings()->PortRecord(PORT_RECORD_USB).number = 1;
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.OpenDevice(&cutter));
    ASSERT_NE(dispatcher.GetTransport(PLACE_FILE), nullptr);
    dir.write("home/Desk/output.plt", "an older, longer job that must not remain");
    PORT_SETTINGS settings;
    ASSERT_TRUE(dispatcher.OpenTransport(settings));

    // A binary header, then text with bare line feeds.
    const std::string job = std::string("\x1b\x00\x10\r\xff", 5) + "IN;\nPU0,0;\r\n";
    std::uint32_t written = 0;
    ASSERT_TRUE(dispatcher.Write(job.data(), 5, written));
    EXPECT_EQ(written, 5u);
    ASSERT_TRUE(
        dispatcher.Write(job.data() + 5, static_cast<std::uint32_t>(job.size() - 5), written));
    EXPECT_EQ(written, job.size() - 5);
    char buffer[4];
    std::uint32_t read = 9;
    EXPECT_FALSE(dispatcher.Read(buffer, 4, read));
    EXPECT_TRUE(dispatcher.CloseAll());
    EXPECT_EQ(dir.read("home/Desk/output.plt"), job);
}

TEST(FileTransport, ClosedOrUnopenedStreamsAreHandledOnce) {
    CQZ_MivoDevice_GenericFile transport(nullptr);
    std::uint32_t written = 3;
    EXPECT_FALSE(transport.Write("IN;", 3, written));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(transport.Close());
    EXPECT_TRUE(transport.Close());
    EXPECT_TRUE(transport.FindDevice(0, 0, nullptr));
}

TEST(FileTransport, ADesktopThatCannotTakeTheFileFailsTheOpen) {
    const TempDir dir;
    EnvGuard env;
    env.Set("HOME", (dir / "home").string());
    env.Set("XDG_CONFIG_HOME", (dir / "config").string());
    dir.write("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n");
    // A folder where the file should be.
    std::filesystem::create_directories(dir / "home" / "Desk" / "output.plt");
    CQZ_MivoDevice_GenericFile transport(nullptr);
    PORT_SETTINGS settings;
    EXPECT_FALSE(transport.Open(settings));
}
