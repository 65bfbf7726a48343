// The CP210x bridge on a pseudo-terminal listed as its COM port, and the
// CH375 chip through a chip library of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "device/transports/ch375_library.h"
#include "device/transports/chip_wrappers.h"
#include "device/transports/usb_brantle.h"
#include "fake_tty_lister.h"
#include "pty_cutter.h"

namespace {

using device_test::PtyCutter;
using device_test::TtyDevice;
using device_test::TtyListerScope;

class Dispatcher : public CQZ_MivoUsb_Brantle {};

TEST(Cp210Transport, FoundByItsCapitalisedDescriptionOrItsDriverAndWritten) {
    PtyCutter cutter(5);
    ASSERT_TRUE(cutter.ok);
    {
        const TtyListerScope ports({
            TtyDevice(u"COM", u"USB\\VID_10C4&PID_EA60\\0", u"CP210x USB to UART Bridge", ""),
            TtyDevice(u"COM3", u"USB\\VID_0403&PID_6001\\1", u"FT232R USB UART", "ftdi_sio"),
            TtyDevice(u"COM5", u"USB\\VID_10C4&PID_EA60\\2",
                      u"Silicon Labs CP210X USB To UART Bridge", ""),
        });
        Dispatcher dispatcher;
        ASSERT_TRUE(dispatcher.TryCP210Device(nullptr, 0, 0, u""));
        auto* wrapper = static_cast<CQZ_MivoDevice_GenericSiliconLabsCP210*>(
            dispatcher.GetTransport(PLACE_CP210));
        const DEVICE_PORT& found = wrapper->GetChip().GetDevicePort();
        EXPECT_EQ(found.number, 5);
        EXPECT_EQ(found.name.ToWString(), u"Silicon Labs CP210X USB To UART Bridge");
        PORT_SETTINGS settings;
        InitPortSettings(settings);
        settings.baudRate = 19200;
        ASSERT_TRUE(dispatcher.OpenTransport(settings));
        EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(cutter.Line())), B19200);
        settings.readTotalTimeoutConstant = 20;
        EXPECT_TRUE(dispatcher.SetSerialTimeouts(settings));
        std::uint32_t written = 0;
        ASSERT_TRUE(dispatcher.Write("IN;SP1;", 7, written));
        EXPECT_EQ(cutter.Receive(7), "IN;SP1;");
        dispatcher.CloseAll();
        EXPECT_FALSE(dispatcher.SetSerialTimeouts(settings));
    }
    {
        // On this system the kernel driver names the chip; the product text
        // is the chip's own.
        const TtyListerScope ports({
            TtyDevice(u"COM5", u"USB\\VID_10C4&PID_EA60\\2", u"CP2102N USB Bridge", "cp210x"),
        });
        CQZ_MivoDevice_GenericSiliconLabsCP210 transport(nullptr);
        ASSERT_TRUE(transport.FindDevice(0, 0, u""));
        EXPECT_EQ(transport.GetChip().GetDevicePort().number, 5);
    }
    const TtyListerScope none({
        TtyDevice(u"COM3", u"USB\\VID_0403&PID_6001\\1", u"FT232R USB UART", "ftdi_sio"),
    });
    Dispatcher dispatcher;
    EXPECT_FALSE(dispatcher.TryCP210Device(nullptr, 0, 0, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_CP210), nullptr);
}

// A chip library with a row of devices and a cutter that answers each packet.
class FakeCh375Library : public CQZ_Ch375Library {
public:
    struct Log {
        std::vector<std::uint32_t> opened;
        std::vector<std::string> packets;
        std::vector<std::uint8_t> replies;  // the first reply byte, one per read
        std::uint32_t writeTimeout = 0;
    };

    FakeCh375Library(std::vector<std::uint32_t> ids, Log& log) : ids(std::move(ids)), log(log) {}

    bool Load() override { return true; }
    bool OpenDevice(std::uint32_t index) override {
        if (index >= ids.size()) return false;
        log.opened.push_back(index);
        return true;
    }
    void CloseDevice(std::uint32_t) override {}
    std::uint32_t GetUsbId(std::uint32_t index) override { return ids[index]; }
    bool SetTimeout(std::uint32_t, std::uint32_t writeMs, std::uint32_t) override {
        log.writeTimeout = writeMs;
        return true;
    }
    bool WriteData(std::uint32_t index, const void* buffer, std::uint32_t& ioLength) override {
        log.packets.push_back(std::to_string(index) + ":" +
                              std::string(static_cast<const char*>(buffer), ioLength));
        return true;
    }
    bool ReadData(std::uint32_t, void* buffer, std::uint32_t& ioLength) override {
        if (log.replies.empty()) {
            ioLength = 0;
            return true;
        }
        static_cast<std::uint8_t*>(buffer)[0] = log.replies.front();
        log.replies.erase(log.replies.begin());
        ioLength = 1;
        return true;
    }

private:
    std::vector<std::uint32_t> ids;
    Log& log;
};

class Ch375Transport : public testing::Test {
protected:
    void Install(std::vector<std::uint32_t> ids) {
        SetCh375Library(std::make_unique<FakeCh375Library>(std::move(ids), log));
    }
    void TearDown() override { SetCh375Library(nullptr); }

    static std::uint32_t Id(std::uint16_t vendor, std::uint16_t product) {
        return vendor | (std::uint32_t{product} << 16);
    }

    FakeCh375Library::Log log;
};

}  // namespace

TEST_F(Ch375Transport, TheSecondDevicesIndexIsKeptAndUsed) {
    Install({Id(0x4348, 0x5537), Id(0x1234, 0x5678)});
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.TryCh375Device(nullptr, 0x1234, 0x5678, u""));
    auto* wrapper = static_cast<CQZ_MivoDevice_GenericCh375*>(dispatcher.GetTransport(PLACE_CH375));
    EXPECT_EQ(wrapper->GetChip()->GetDeviceIndex(), 1u);
    ASSERT_TRUE(dispatcher.OpenTransport(PORT_SETTINGS{}));
    EXPECT_EQ(log.writeTimeout, 1000u);
    log.replies = {0x11};
    std::uint32_t written = 0;
    EXPECT_TRUE(dispatcher.Write("IN;", 3, written));
    EXPECT_EQ(written, 3u);
    EXPECT_EQ(log.packets, (std::vector<std::string>{"1:IN;"}));
    EXPECT_EQ(log.opened, (std::vector<std::uint32_t>{0, 1, 1}));
}

TEST_F(Ch375Transport, NoDeviceEndsTheScanAtOnce) {
    Install({});
    Dispatcher dispatcher;
    EXPECT_FALSE(dispatcher.TryCh375Device(nullptr, 0x4348, 0x5537, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_CH375), nullptr);
    Install({Id(0x4348, 0x5537)});
    EXPECT_FALSE(dispatcher.TryCh375Device(nullptr, 0x4348, 0x5538, u""));
}

TEST_F(Ch375Transport, EachPacketWaitsForItsAcknowledgement) {
    Install({Id(0x4348, 0x5537)});
    CQZ_MivoDevice_GenericCh375 wrapper(nullptr);
    ASSERT_TRUE(wrapper.FindDevice(0x4348, 0x5537, u""));
    ASSERT_TRUE(wrapper.Open(PORT_SETTINGS{}));
    std::uint32_t written = 9;
    EXPECT_FALSE(wrapper.Write("", 0, written));
    EXPECT_EQ(written, 0u);

    // 0x13 is no acknowledgement: five reads, then the write fails.
    log.replies = {0x13, 0x13, 0x13, 0x13, 0x13, 0x11};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(wrapper.Write("PU0,0;", 6, written));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(log.replies.size(), 1u);

    // 200 bytes leave as four packets, each acknowledged before the next.
    std::string text;
    for (int i = 0; text.size() < 200; ++i) text += "PD" + std::to_string(i) + ",0;";
    text.resize(200);
    log.packets.clear();
    log.replies = {0x11, 0x00, 0x11, 0x11, 0x11};
    EXPECT_TRUE(wrapper.Write(text.data(), 200, written));
    EXPECT_EQ(written, 200u);
    ASSERT_EQ(log.packets.size(), 4u);
    EXPECT_EQ(log.packets[0], "0:" + text.substr(0, 64));
    EXPECT_EQ(log.packets[3], "0:" + text.substr(192));
    EXPECT_EQ(wrapper.GetChip()->GetAcknowledgedCount(), 4u);

    // A packet the cutter never acknowledges stops the write there.
    log.packets.clear();
    log.replies = {0x11};
    EXPECT_FALSE(wrapper.Write(text.data(), 200, written));
    EXPECT_EQ(written, 64u);
    EXPECT_EQ(log.packets.size(), 2u);

    EXPECT_TRUE(wrapper.Close());
    EXPECT_FALSE(wrapper.IsAttached());
    EXPECT_TRUE(wrapper.Close());
    EXPECT_FALSE(wrapper.Write("IN;", 3, written));
}
