// The FTDI transports: the chip through a stand-in libftdi1 loaded from the
// test tree, and its COM port on a pseudo-terminal.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "device/transports/chip_wrappers.h"
#include "device/transports/ftdi_dll.h"
#include "device/transports/usb_brantle.h"
#include "fake_tty_lister.h"
#include "pty_cutter.h"

namespace {

using device_test::PtyCutter;
using device_test::TtyDevice;
using device_test::TtyListerScope;

// Adds nothing to its base, so what these tests see is the behaviour of CQZ_MivoUsb_Brantle
// itself.
class Dispatcher : public CQZ_MivoUsb_Brantle {};

struct FakeFtdi {
    explicit FakeFtdi(const char* path) {
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        // A failed load leaves handle and the hooks null and the library name unchanged. Tests
        // therefore assert handle before they touch a hook.
        if (!handle) return;
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "fake_ftdi_reset"));
        addDevice = reinterpret_cast<void (*)(int, int, const char*)>(
            dlsym(handle, "fake_ftdi_add_device"));
        calls = reinterpret_cast<const char* (*)()>(dlsym(handle, "fake_ftdi_calls"));
        opened = reinterpret_cast<int (*)()>(dlsym(handle, "fake_ftdi_opened"));
        bytesWritten = reinterpret_cast<int (*)()>(dlsym(handle, "fake_ftdi_bytes_written"));
        timeouts = reinterpret_cast<void (*)(int*, int*)>(dlsym(handle, "fake_ftdi_timeouts"));
        reset();
        CQZ_FtdiDll::SetLibraryName(path);
    }
    ~FakeFtdi() {
        CQZ_FtdiDll::SetLibraryName("/nonexistent/libftdi1.so.2");
        if (handle) dlclose(handle);
    }

    void* handle = nullptr;
    void (*reset)() = nullptr;
    void (*addDevice)(int, int, const char*) = nullptr;
    const char* (*calls)() = nullptr;
    int (*opened)() = nullptr;
    int (*bytesWritten)() = nullptr;
    void (*timeouts)(int*, int*) = nullptr;
};

// Starts from the defaults, so that flags and baud rate are the only fields a test varies.
PORT_SETTINGS SettingsWithFlags(std::uint32_t flags, std::uint32_t baud) {
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    settings.flags = flags;
    settings.baudRate = baud;
    return settings;
}

}  // namespace

TEST(FtdiLibrary, TheChipFoundThroughTheLibraryIsSetUpFromTheWrappersFlags) {
    // With no serial ports listed, the search can succeed through the library only.
    const TtyListerScope noPorts({});
    FakeFtdi fake(ZV_FAKE_LIBFTDI);
    ASSERT_NE(fake.handle, nullptr) << dlerror();
    fake.addDevice(0x0403, 0x6001, "Cutter");
    struct Case {
        std::uint32_t wrapperFlags;
        const char* calls;
    };
    // The expected text is the exact order of calls. Two flow flags give two flow calls, and no
    // flags give none after the line setup.
    for (const Case& c : {
             Case{PORT_FLAG_XON_XOFF, "open 0;baud 57600;line 8 0 0;xonxoff 0x11 0x13;"},
             Case{PORT_FLAG_RTS_CTS | PORT_FLAG_DTR_DSR,
                  "open 0;baud 57600;line 8 0 0;flow 0x200;flow 0x100;"},
             Case{0, "open 0;baud 57600;line 8 0 0;"},
         }) {
        // Empties the call record, which would otherwise carry the calls of the case before into
        // this comparison.
        fake.reset();
        fake.addDevice(0x0403, 0x6001, "Cutter");
        Dispatcher dispatcher;
        ASSERT_TRUE(dispatcher.TryFtdiDevice(nullptr, 0x0403, 0x6001, u""));
        auto* ftdi = static_cast<CQZ_MivoDevice_GenericFtdi*>(dispatcher.GetTransport(PLACE_FTDI));
        ASSERT_TRUE(ftdi->IsLibraryDevice());
        // The wrapper's own flags count, not those given to the open.
        ftdi->SetPortSettings(SettingsWithFlags(c.wrapperFlags, 9600));
        // Flags and baud rate differ on purpose between the two settings. The record shows 57600
        // from this call, not 9600, while the flow calls follow wrapperFlags: the last case passes
        // 7 here and still gets no flow call.
        ASSERT_TRUE(dispatcher.OpenTransport(SettingsWithFlags(7, 57600)));
        EXPECT_EQ(std::string(fake.calls()), c.calls);
        int readMs = 0;
        int writeMs = 0;
        fake.timeouts(&readMs, &writeMs);
        EXPECT_EQ(readMs, 200);
        EXPECT_EQ(writeMs, 200);
        std::uint32_t written = 0;
        EXPECT_TRUE(dispatcher.Write("IN;", 3, written));
        EXPECT_EQ(written, 3u);
        dispatcher.CloseAll();
        EXPECT_EQ(fake.opened(), -1);
    }
}

// The index counts only devices with the wanted ids: "First" is the second device added but has
// index 0, as the 0x6015 chip is not counted. The description is compared without regard to case,
// and only with that first device, so "cutter two" fails although such a device exists.
TEST(FtdiLibrary, TheDescriptionMustBeTheFirstDevicesOfTheIds) {
    FakeFtdi fake(ZV_FAKE_LIBFTDI);
    ASSERT_NE(fake.handle, nullptr) << dlerror();
    fake.addDevice(0x0403, 0x6015, "Other chip");
    fake.addDevice(0x0403, 0x6001, "First");
    fake.addDevice(0x0403, 0x6001, "Cutter Two");
    struct Case {
        const char16_t* description;
        std::int32_t index;
    };
    for (const Case& c :
         {Case{u"", 0}, Case{u"FIRST", 0}, Case{u"cutter two", -1}, Case{u"Other chip", -1}}) {
        // A new object per case, so that an index found before cannot pass for a result of this
        // search.
        CQZ_FtdiDll chip;
        ASSERT_TRUE(chip.LoadDriver());
        EXPECT_EQ(chip.FindDevice(0x0403, 0x6001, c.description), c.index >= 0);
        EXPECT_EQ(chip.GetDeviceIndex(), c.index);
    }
}

TEST(FtdiLibrary, RequiredAndOptionalFunctions) {
    {
        FakeFtdi fake(ZV_FAKE_LIBFTDI_NO_VERSION);
        ASSERT_NE(fake.handle, nullptr) << dlerror();
        CQZ_FtdiDll chip;
        EXPECT_FALSE(chip.LoadDriver());
        fake.addDevice(0x0403, 0x6001, "Cutter");
        const TtyListerScope noPorts({});
        Dispatcher dispatcher;
        // The matching device does not help: without a loaded driver and without a COM port to
        // fall back on, the search has nothing to find.
        EXPECT_FALSE(dispatcher.TryFtdiDevice(nullptr, 0x0403, 0x6001, u""));
    }
    {
        FakeFtdi fake(ZV_FAKE_LIBFTDI_NO_BITMODE);
        ASSERT_NE(fake.handle, nullptr) << dlerror();
        fake.addDevice(0x0403, 0x6001, "Cutter");
        CQZ_FtdiDll chip;
        // A missing bit mode function does not stop the load. It only makes SetBitMode fail, while
        // the latency timer still works.
        ASSERT_TRUE(chip.LoadDriver());
        ASSERT_TRUE(chip.FindDevice(0x0403, 0x6001, u""));
        ASSERT_TRUE(chip.Open(PORT_SETTINGS{}));
        EXPECT_FALSE(chip.SetBitMode(0xFF, 1));
        EXPECT_TRUE(chip.SetLatencyTimer(2));
    }
    {
        CQZ_FtdiDll::SetLibraryName("/nonexistent/libftdi1.so.2");
        CQZ_FtdiDll chip;
        EXPECT_FALSE(chip.LoadDriver());
        // A search after a failed load has to report failure, not call into a library that is not
        // there.
        EXPECT_FALSE(chip.FindDevice(0x0403, 0x6001, u""));
    }
}

TEST(FtdiLibrary, BytewiseWritesWaitTheDelayBeforeEachByte) {
    FakeFtdi fake(ZV_FAKE_LIBFTDI);
    ASSERT_NE(fake.handle, nullptr) << dlerror();
    fake.addDevice(0x0403, 0x6001, "Cutter");
    CQZ_FtdiDll chip;
    ASSERT_TRUE(chip.LoadDriver());
    ASSERT_TRUE(chip.FindDevice(0x0403, 0x6001, u""));
    ASSERT_TRUE(chip.Open(PORT_SETTINGS{}));
    chip.SetByteDelayMicroseconds(2000);
    const auto start = std::chrono::steady_clock::now();
    std::uint32_t written = 0;
    ASSERT_TRUE(chip.WriteBytewise("PU0,0;PD1,1;", 12, written));
    // Twelve bytes at 2000 microseconds each make at least 24 ms. There is no upper bound, since
    // the scheduler may stretch any wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(12 * 2000));
    EXPECT_EQ(written, 12u);
    EXPECT_EQ(fake.bytesWritten(), 12);
    EXPECT_TRUE(chip.WriteBytewise("", 0, written));
    // The count still held 12 from the write before, so an empty write must set it to zero itself.
    EXPECT_EQ(written, 0u);
}

TEST(FtdiComPort, AChipFoundAsAComPortGetsNoneOfTheChipCalls) {
    // Number 4 pairs this terminal with the COM4 entry below; COM3 is there to be passed over.
    PtyCutter cutter(4);
    ASSERT_TRUE(cutter.ok);
    FakeFtdi fake(ZV_FAKE_LIBFTDI);
    ASSERT_NE(fake.handle, nullptr) << dlerror();
    // The library could offer the same chip too, so the result shows that the COM port is
    // preferred over it.
    fake.addDevice(0x0403, 0x6001, "Cutter");
    const TtyListerScope ports({
        TtyDevice(u"COM3", u"USB\\VID_067B&PID_2303\\X", u"Other adapter", "pl2303"),
        TtyDevice(u"COM4", u"FTDIBUS\\VID_0403+PID_6001+A9\\0000", u"FT232R USB UART", "ftdi_sio"),
    });
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.TryFtdiDevice(nullptr, 0x0403, 0x6001, u""));
    auto* ftdi = static_cast<CQZ_MivoDevice_GenericFtdi*>(dispatcher.GetTransport(PLACE_FTDI));
    EXPECT_FALSE(ftdi->IsLibraryDevice());
    EXPECT_EQ(ftdi->GetActive()->GetDevicePort().number, 4);
    ASSERT_TRUE(dispatcher.OpenTransport(SettingsWithFlags(PORT_FLAG_XON_XOFF, 9600)));
    EXPECT_EQ(std::string(fake.calls()), "");
    std::uint32_t written = 0;
    ASSERT_TRUE(dispatcher.Write("IN;PU0,0;", 9, written));
    EXPECT_EQ(cutter.Receive(9), "IN;PU0,0;");
    EXPECT_EQ(cfgetospeed(&static_cast<const termios&>(cutter.Line())), B9600);
    dispatcher.CloseAll();
}

TEST(FtdiComPort, TheKernelDriverOrTheDescriptionNamesTheChip) {
    const TtyListerScope ports({
        TtyDevice(u"COM2", u"USB\\VID_10C4&PID_EA60\\1", u"CP2102 USB to UART", "cp210x"),
        TtyDevice(u"COM", u"USB\\VID_0403&PID_6001\\1", u"USB Serial Port", "ftdi_sio"),
        TtyDevice(u"COM6", u"USB\\VID_0403&PID_6010\\2", u"Dual RS232", "ftdi_sio"),
        TtyDevice(u"COM7", u"SERIAL\\ttyS0", u"USB Serial Port (COM7)", ""),
    });
    CQZ_FtdiDeviceIO byName;
    // COM has the driver and the text but no number, so it is skipped. COM6 is taken for its
    // ftdi_sio driver although its description differs, and it comes before COM7, which only the
    // description would match.
    ASSERT_TRUE(byName.FindDeviceByName(u"usb serial port"));
    EXPECT_EQ(byName.GetDevicePort().number, 6);
    EXPECT_EQ(byName.GetDevicePort().name.ToWString(), u"Dual RS232");
    CQZ_FtdiDeviceIO byIds;
    // The only entry with these ids is the COM without a number, so the search fails; 0x6010 finds
    // COM6.
    EXPECT_FALSE(byIds.FindDevice(0x0403, 0x6001, u""));
    EXPECT_TRUE(byIds.FindDevice(0x0403, 0x6010, u""));

    DEVICE_PORT_LIST list;
    // COM2 is listed for its ids. COM7 carries no ids and is listed as well, while COM6 with its
    // different ids stays out.
    ASSERT_TRUE(byIds.ListPorts(0x10C4, 0xEA60, u"", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->number, 2);
    EXPECT_EQ(list[1]->number, 7);
}
