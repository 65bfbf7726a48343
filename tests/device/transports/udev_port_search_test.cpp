// The "Ports" search over the libudev walk, on a udev and sysfs tree of the
// test's own. It needs umockdev's preload library in the process: CTest runs
// it through umockdev-wrapper (test_device_transports_udev); a plain run of
// the test program skips it.
#include <gtest/gtest.h>
#include <umockdev.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "device/transports/usb_brantle.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_devices.h"
#include "platform/text/utf.h"

namespace {

class Dispatcher : public CQZ_MivoUsb_Brantle {};

// A substring search, because LD_PRELOAD holds whole paths and may list several libraries. An
// unset variable counts as no.
bool UnderUmockdev() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "libumockdev-preload");
}

class UdevPortSearch : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp at once, yet TearDown still runs; `testbed` is then null,
    // hence the check there.
    void SetUp() override {
        if (!UnderUmockdev()) GTEST_SKIP() << "runs under umockdev-wrapper";
        // A new map for each test, so no COM number given out by an earlier test carries over.
        // Clearing the lister brings back the default one, which walks udev.
        platform::SetPortMapStore(platform::MakeMemoryPortMapStore());
        platform::SetTtyDeviceLister(nullptr);
        testbed = umockdev_testbed_new();
        AddUsbSerial("1-1", "0403", "6001", "A900FTDI", "ttyUSB0");
        // Capital hex digits, as some trees spell them.
        AddUsbSerial("1-2", "1A86", "5523", nullptr, "ttyUSB1");
        // Every machine lists UARTs that are not there (type 0), and consoles.
        g_free(umockdev_testbed_add_device(testbed, "tty", "ttyS0", nullptr, "type", "0", nullptr,
                                           "DEVNAME", "/dev/ttyS0", nullptr));
        // A nonzero type marks a UART that is really there, so this is the one built-in port the
        // walk should list.
        g_free(umockdev_testbed_add_device(testbed, "tty", "ttyS1", nullptr, "type", "4", nullptr,
                                           "DEVNAME", "/dev/ttyS1", nullptr));
        g_free(umockdev_testbed_add_device(testbed, "tty", "tty1", nullptr, nullptr, "DEVNAME",
                                           "/dev/tty1", nullptr));
    }
    void TearDown() override {
        if (testbed) g_object_unref(testbed);
        platform::SetPortMapStore(nullptr);
    }

    // Adds a USB device and a tty below it. The ids sit on the USB parent, so the search has to
    // climb from the tty to reach them. umockdev takes sysfs attributes up to a null, then udev
    // properties up to a second null; a missing serial therefore needs a call of its own, as a
    // null in the argument list could not simply stand for it.
    void AddUsbSerial(const char* usbName, const char* vendor, const char* product,
                      const char* serial, const char* ttyName) {
        gchar* usb =
            serial ? umockdev_testbed_add_device(testbed, "usb", usbName, nullptr, "idVendor",
                                                 vendor, "idProduct", product, "serial", serial,
                                                 nullptr, "DEVTYPE", "usb_device", nullptr)
                   : umockdev_testbed_add_device(testbed, "usb", usbName, nullptr, "idVendor",
                                                 vendor, "idProduct", product, nullptr, "DEVTYPE",
                                                 "usb_device", nullptr);
        const std::string node = std::string("/dev/") + ttyName;
        // `usb` is the parent's sysfs path, needed here and so freed only afterwards.
        g_free(umockdev_testbed_add_device(testbed, "tty", ttyName, usb, nullptr, "DEVNAME",
                                           node.c_str(), nullptr));
        g_free(usb);
    }

    UMockdevTestbed* testbed = nullptr;
};

}  // namespace

TEST_F(UdevPortSearch, TheWalkListsSerialPortsWithNumbersAndInstanceIds) {
    const auto devices = platform::GetTtyDeviceLister().ListTtyDevices();
    // One line per device, sorted because the order of the walk is not part of what is tested.
    std::vector<std::string> seen;
    for (const auto& device : devices) {
        seen.push_back(device.devicePath + " " + platform::Utf16ToUtf8(device.portName) + " " +
                       platform::Utf16ToUtf8(device.instanceId));
    }
    std::sort(seen.begin(), seen.end());
    // The COM numbers are asked from the map, not fixed, since the walk assigns them. Having just
    // three entries shows that ttyS0 and tty1 were left out. An adapter with a serial number has
    // it as the last part of its id; ttyUSB1 has none and gets its tty name there.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "/dev/ttyS1 COM" +
                            std::to_string(platform::GetPortMap().NumberOf(
                                platform::PortFamily::Com, "/dev/ttyS1")) +
                            " SERIAL\\ttyS1",
                        "/dev/ttyUSB0 COM" +
                            std::to_string(platform::GetPortMap().NumberOf(
                                platform::PortFamily::Com, "/dev/ttyUSB0")) +
                            " USB\\VID_0403&PID_6001\\A900FTDI",
                        "/dev/ttyUSB1 COM" +
                            std::to_string(platform::GetPortMap().NumberOf(
                                platform::PortFamily::Com, "/dev/ttyUSB1")) +
                            " USB\\VID_1A86&PID_5523\\ttyUSB1",
                    }));
    // The numbers stay with their devices from one walk to the next.
    const auto again = platform::GetTtyDeviceLister().ListTtyDevices();
    // Stops the test here on a mismatch, since the loop indexes both lists by the same position.
    ASSERT_EQ(again.size(), devices.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].portName, devices[i].portName);
}

TEST_F(UdevPortSearch, TheDispatcherFindsBothAdapters) {
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.TrySerialDevice(nullptr, 0x0403, 0x6001, u""));
    const DEVICE_PORT& ftdi = dispatcher.GetTransport(PLACE_SERIAL)->GetDevicePort();
    EXPECT_EQ(ftdi.name.ToWString(), u"USB\\VID_0403&PID_6001\\A900FTDI");
    // Takes the number back through the map to the node, which is the way a transport opens the
    // port.
    EXPECT_EQ(platform::GetPortMap().DevicePath(platform::PortFamily::Com, ftdi.number),
              "/dev/ttyUSB0");
    dispatcher.CloseAll();

    // This search takes no ids from the caller and still has to pass over the FTDI adapter to
    // reach 1A86:5523.
    ASSERT_TRUE(dispatcher.TryCh34xSerialDevice(nullptr));
    const DEVICE_PORT& ch34x = dispatcher.GetTransport(PLACE_SERIAL)->GetDevicePort();
    EXPECT_EQ(ch34x.name.ToWString(), u"USB\\VID_1A86&PID_5523\\ttyUSB1");
    EXPECT_EQ(platform::GetPortMap().DevicePath(platform::PortFamily::Com, ch34x.number),
              "/dev/ttyUSB1");
    dispatcher.CloseAll();

    // No device of the tree has these ids. The check after it also shows that CloseAll left
    // nothing open.
    EXPECT_FALSE(dispatcher.TrySerialDevice(nullptr, 0x067B, 0x2303, u""));
    EXPECT_FALSE(dispatcher.IsOpen());
}
