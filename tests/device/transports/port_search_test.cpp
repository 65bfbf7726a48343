#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/transports/com_io.h"
#include "device/transports/usb_brantle.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_devices.h"

namespace {

class FakeLister : public platform::TtyDeviceLister {
public:
    explicit FakeLister(std::vector<platform::TTY_DEVICE_INFO> devices)
        : devices(std::move(devices)) {}
    std::vector<platform::TTY_DEVICE_INFO> ListTtyDevices() override { return devices; }
    std::vector<platform::TTY_DEVICE_INFO> devices;
};

// Installs a lister for one test and puts the real one back at the end.
struct ListerScope {
    explicit ListerScope(std::vector<platform::TTY_DEVICE_INFO> devices) {
        platform::SetTtyDeviceLister(std::make_unique<FakeLister>(std::move(devices)));
    }
    ~ListerScope() { platform::SetTtyDeviceLister(nullptr); }
};

class Dispatcher : public CQZ_MivoUsb_Brantle {};

}  // namespace

TEST(SerialPortSearch, MatchesVendorAndProductInTheInstanceId) {
    const ListerScope lister({
        {u"COMX", u"USB\\VID_0403&PID_6001\\NOTNUMBERED", "/dev/a"},
        {u"COM", u"USB\\VID_0403&PID_6001\\SHORT", "/dev/b"},
        {u"LPT4", u"USB\\VID_0403&PID_6001\\PARALLEL", "/dev/c"},
        {u"COM3", u"USB\\VID_067B&PID_2303\\OTHER", "/dev/d"},
        {u"com12", u"USB\\VID_0403&PID_6001\\A900FTDI", "/dev/e"},
        {u"COM4", u"FTDIBUS\\VID_0403+PID_6015+DK0AB\\0000", "/dev/f"},
        {u"COM5", u"usb\\vid_1a86&pid_5523\\5&1", "/dev/g"},
    });
    struct Case {
        std::uint16_t vendor;
        std::uint16_t product;
        bool found;
        std::int32_t number;
        const char16_t* name;
    };
    const Case cases[] = {
        {0x0403, 0x6001, true, 12, u"USB\\VID_0403&PID_6001\\A900FTDI"},
        {0x0403, 0x6015, true, 4, u"FTDIBUS\\VID_0403+PID_6015+DK0AB\\0000"},
        {0x1A86, 0x5523, true, 5, u"usb\\vid_1a86&pid_5523\\5&1"},
        {0x0403, 0x6010, false, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.vendor << ":" << c.product);
        CQZ_MivoDevice_GenericComIO transport(nullptr);
        DEVICE_PORT stale;
        InitDevicePort(stale);
        stale.number = 9;
        stale.name.Assign(u"stale");
        stale.bluetoothAddress = 1;
        transport.SetDevicePort(&stale);
        EXPECT_EQ(transport.FindDevice(c.vendor, c.product, u"ignored"), c.found);
        EXPECT_EQ(transport.GetDevicePort().number, c.number);
        EXPECT_EQ(transport.GetDevicePort().name.ToWString(), std::u16string(c.name));
        EXPECT_EQ(transport.GetDevicePort().bluetoothAddress, 0u);
    }
}

TEST(SerialPortSearch, TheDispatcherKeepsWhatItFindsAndDropsAFailedSearch) {
    const ListerScope lister({{u"COM2", u"USB\\VID_1A86&PID_5523\\CH340", "/dev/ch"}});
    Dispatcher dispatcher;
    std::vector<std::string> calls;
    EXPECT_TRUE(dispatcher.TryCh34xSerialDevice(nullptr));
    const CQZ_Device* found = dispatcher.GetTransport(PLACE_SERIAL);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetDevicePort().number, 2);

    // A failed search empties its own place only.
    DEVICE_PORT port;
    InitDevicePort(port);
    port.number = 1;
    ASSERT_TRUE(dispatcher.CreateParallelTransport(port));
    EXPECT_FALSE(dispatcher.TrySerialDevice(nullptr, 0x0403, 0x6001, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_SERIAL), nullptr);
    EXPECT_NE(dispatcher.GetTransport(PLACE_PARALLEL), nullptr);
    EXPECT_FALSE(dispatcher.TryMimakiDevice(nullptr, 1, 2, u""));
    EXPECT_NE(dispatcher.GetTransport(PLACE_PARALLEL), nullptr);
    DEVICE_PORT_LIST list;
    EXPECT_FALSE(dispatcher.ListUsbPrinterDevices(nullptr, list, 1, 2));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_USB_PRINTER), nullptr);
}
