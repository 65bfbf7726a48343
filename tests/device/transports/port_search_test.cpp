/*
 * Feeds a made-up list of serial devices to the port search and checks which one it picks, then
 * which transports the dispatcher keeps. The list sits in a global slot, so a ListerScope has to
 * live for as long as a test searches. A search matches vendor and product against the instance id
 * and leaves its result in the transport's port record, which the tests read back. The last test
 * needs no list: it covers the text helpers and the rules for handing a port record to a
 * transport.
 */
#include <gtest/gtest.h>

#include <cstring>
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
    // The name in the initializer means the parameter, not the member, so the list is moved in.
    explicit FakeLister(std::vector<platform::TTY_DEVICE_INFO> devices)
        : devices(std::move(devices)) {}
    // Returns a copy, so repeated searches within one test see the same devices.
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

// Empty on purpose: the searches under test are those of the base class.
class Dispatcher : public CQZ_MivoUsb_Brantle {};

}  // namespace

TEST(SerialPortSearch, MatchesVendorAndProductInTheInstanceId) {
    // The first three entries have the right ids but no usable port: COMX and COM lack a number,
    // and LPT4 is not a COM port. The search for 0403:6001 must pass them and reach com12, whose
    // lower case does not matter. The other entries vary the separator, plus instead of ampersand,
    // and the case of the ids.
    const ListerScope lister({
        {u"COMX", u"USB\\VID_0403&PID_6001\\NOTNUMBERED", "/dev/a", u"", ""},
        {u"COM", u"USB\\VID_0403&PID_6001\\SHORT", "/dev/b", u"", ""},
        {u"LPT4", u"USB\\VID_0403&PID_6001\\PARALLEL", "/dev/c", u"", ""},
        {u"COM3", u"USB\\VID_067B&PID_2303\\OTHER", "/dev/d", u"", ""},
        {u"com12", u"USB\\VID_0403&PID_6001\\A900FTDI", "/dev/e", u"", ""},
        {u"COM4", u"FTDIBUS\\VID_0403+PID_6015+DK0AB\\0000", "/dev/f", u"", ""},
        {u"COM5", u"usb\\vid_1a86&pid_5523\\5&1", "/dev/g", u"", ""},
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
        // Filled with leftovers, so that a search that did not reset the record would show 9 or
        // "stale". After the failing search for 0x6010 the number must be 0 and the name empty.
        DEVICE_PORT stale;
        InitDevicePort(stale);
        stale.number = 9;
        stale.name.Assign(u"stale");
        stale.bluetoothAddress = 1;
        transport.SetDevicePort(&stale);
        // No device bears this description, yet the ids alone decide.
        EXPECT_EQ(transport.FindDevice(c.vendor, c.product, u"ignored"), c.found);
        EXPECT_EQ(transport.GetDevicePort().number, c.number);
        // The name becomes the instance id as listed, with its case unchanged.
        EXPECT_EQ(transport.GetDevicePort().name.ToWString(), std::u16string(c.name));
        EXPECT_EQ(transport.GetDevicePort().bluetoothAddress, 0u);
    }
}

TEST(SerialPortSearch, TheDispatcherKeepsWhatItFindsAndDropsAFailedSearch) {
    const ListerScope lister({{u"COM2", u"USB\\VID_1A86&PID_5523\\CH340", "/dev/ch", u"", ""}});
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
    // A second place is filled by hand, to show that failing searches for other kinds of device
    // leave it alone.
    ASSERT_TRUE(dispatcher.CreateParallelTransport(port));
    // The search finds nothing, and the CH340 transport found above is dropped with it: the place
    // never keeps an outdated result.
    EXPECT_FALSE(dispatcher.TrySerialDevice(nullptr, 0x0403, 0x6001, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_SERIAL), nullptr);
    EXPECT_NE(dispatcher.GetTransport(PLACE_PARALLEL), nullptr);
    EXPECT_FALSE(dispatcher.TryMimakiDevice(nullptr, 1, 2, u""));
    EXPECT_NE(dispatcher.GetTransport(PLACE_PARALLEL), nullptr);
    DEVICE_PORT_LIST list;
    EXPECT_FALSE(dispatcher.ListUsbPrinterDevices(nullptr, list, 1, 2));
    // Listing has not created a transport as a side effect.
    EXPECT_EQ(dispatcher.GetTransport(PLACE_USB_PRINTER), nullptr);
}

TEST(TransportBase, TextTestsAndPortHandOver) {
    CQZ_MivoDevice_GenericComIO serial(nullptr);
    const CQZ_Device& base = serial;
    struct Digits {
        const char* text;
        bool allowColon;
        bool digits;
    };
    // The test goes character by character and does not ask for a sensible number: a lone colon
    // passes when colons are allowed. An empty text fails, and so does a leading blank.
    const Digits cases[] = {
        {"0123", false, true}, {"", false, false},   {"12:30", false, false}, {"12:30", true, true},
        {"1a", true, false},   {" 1", false, false}, {":", true, true},
    };
    for (const Digits& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.allowColon ? " with colon" : ""));
        EXPECT_EQ(base.IsDigitsA(c.text, c.allowColon), c.digits);
        const std::u16string wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(base.IsDigitsW(wide.c_str(), c.allowColon), c.digits);
    }
    EXPECT_FALSE(base.IsDigitsW(nullptr, true));
    EXPECT_FALSE(base.IsDigitsW(u"\u0661", false));  // digits of other scripts do not count
    // Only the letters A to Z are lowered; the accented capital at the end stays as it is.
    EXPECT_EQ(serial.ToLowerCopy(u"USB\\VID_1A86&PID_5523\u00c9"), u"usb\\vid_1a86&pid_5523\u00c9");
    EXPECT_EQ(serial.ToLowerCopy(nullptr), u"");

    DEVICE_PORT port;
    InitDevicePort(port);
    port.kind = DEVICE_PORT_TCP;
    port.number = 9100;
    port.path.Assign(u"10.0.0.2");
    port.name.Assign(u"Plotter");
    port.bluetoothAddress = 5;
    serial.SetDevicePort(&port);
    EXPECT_EQ(serial.GetDevicePort().kind, DEVICE_PORT_TCP);
    EXPECT_EQ(serial.GetDevicePort().path.ToWString(), u"10.0.0.2");
    // The address was 5 in the record handed over: the other fields are taken, but this one is
    // cleared.
    EXPECT_EQ(serial.GetDevicePort().bluetoothAddress, 0u);
    // A transport handed its own record keeps it as it is.
    serial.SetDevicePort(&serial.GetDevicePort());
    EXPECT_EQ(serial.GetDevicePort().name.ToWString(), u"Plotter");
    // Null empties number, path and name but leaves the kind, so the transport still counts as TCP
    // afterwards.
    serial.SetDevicePort(nullptr);
    EXPECT_EQ(serial.GetDevicePort().kind, DEVICE_PORT_TCP);
    EXPECT_EQ(serial.GetDevicePort().number, 0);
    EXPECT_TRUE(serial.GetDevicePort().path.IsEmpty());
    EXPECT_TRUE(serial.GetDevicePort().name.IsEmpty());
    // Without an open port Control reports failure, while Reset succeeds.
    EXPECT_FALSE(serial.Control(1, nullptr, 0));
    EXPECT_TRUE(serial.Reset());
}
