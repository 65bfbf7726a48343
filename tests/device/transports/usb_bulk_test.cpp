// The transports that talk to a USB device's bulk endpoints, on a stand-in
// libusb loaded from the test tree (and on a library file that is missing).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "device/transports/ch375_library.h"
#include "device/transports/usb_brantle.h"
#include "device/transports/usb_bulk_transports.h"
#include "device/transports/usb_summa.h"
#include "platform/usb/usb_library.h"

namespace {

class Dispatcher : public CQZ_MivoUsb_Brantle {};

// The stand-in's controls, found in the same loaded library the transports use.
struct FakeUsb {
    // Loading a file that is already loaded gives the same copy with its use count raised, so a
    // device added through these pointers is one the transports see. If the load fails, every
    // pointer stays null; the fixture's SetUp asserts on `handle` before a test can call one.
    FakeUsb() {
        handle = dlopen(ZV_FAKE_LIBUSB, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "fake_usb_reset"));
        addDevice = reinterpret_cast<decltype(addDevice)>(dlsym(handle, "fake_usb_add_device"));
        lastEndpoint = reinterpret_cast<int (*)()>(dlsym(handle, "fake_usb_last_endpoint"));
        detached = reinterpret_cast<int (*)()>(dlsym(handle, "fake_usb_detached"));
        attached = reinterpret_cast<int (*)()>(dlsym(handle, "fake_usb_attached"));
        claimed = reinterpret_cast<int (*)()>(dlsym(handle, "fake_usb_claimed"));
        openHandles = reinterpret_cast<int (*)()>(dlsym(handle, "fake_usb_open_handles"));
        written = reinterpret_cast<int (*)(unsigned char*, int)>(dlsym(handle, "fake_usb_written"));
        // The library may stay loaded between tests, so devices, counters and written bytes of an
        // earlier test are cleared here.
        reset();
    }
    ~FakeUsb() {
        if (handle) dlclose(handle);
    }
    // The 4096 bytes are ample: the largest check below reads back 3 writes of 6 bytes, 18 in all.
    std::string Written() const {
        unsigned char bytes[4096];
        const int length = written(bytes, sizeof bytes);
        return std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length));
    }

    void* handle = nullptr;
    void (*reset)() = nullptr;
    // The arguments are vendor, product, bus, address, the endpoint addresses, how many of them
    // count, and whether a kernel driver holds the interface.
    void (*addDevice)(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t,
                      const unsigned char*, int, int) = nullptr;
    int (*lastEndpoint)() = nullptr;
    int (*detached)() = nullptr;
    int (*attached)() = nullptr;
    int (*claimed)() = nullptr;
    int (*openHandles)() = nullptr;
    int (*written)(unsigned char*, int) = nullptr;
};

class UsbBulkTransport : public testing::Test {
protected:
    // `fake` is a member, so it was built and reset before this runs; the name set here makes the
    // transports load the same file.
    void SetUp() override {
        platform::SetUsbLibraryName(ZV_FAKE_LIBUSB);
        ASSERT_NE(fake.handle, nullptr) << dlerror();
    }
    // Names a missing file rather than passing null, because null selects the system's libusb and
    // later tests could then reach devices of the machine.
    void TearDown() override { platform::SetUsbLibraryName(kMissingLibrary); }

    static constexpr const char* kMissingLibrary = "/nonexistent/libusb-1.0.so.0";
    FakeUsb fake;
};

// A pipe of 0 states no preference.
PORT_SETTINGS PipeSettings(std::int32_t inPipe, std::int32_t outPipe) {
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    settings.usbInPipe = inPipe;
    settings.usbOutPipe = outPipe;
    return settings;
}

}  // namespace

TEST_F(UsbBulkTransport, APreferredInPipeWinsOnlyWhenTheDeviceHasIt) {
    // Bit 0x80 marks an IN endpoint, so the device has 0x81 and 0x83 for reading and 0x02 and 0x04
    // for writing.
    const unsigned char endpoints[] = {0x81, 0x02, 0x83, 0x04};
    // A device with other ids and no endpoints comes first in the list, so taking the first entry
    // would fail.
    fake.addDevice(0x0403, 0x6001, 1, 2, endpoints, 0, 0);
    fake.addDevice(0x5566, 0x0001, 3, 7, endpoints, 4, 0);
    struct Case {
        std::int32_t preferredIn;
        std::int32_t preferredOut;
        int readPipe;
        int writePipe;
    };
    // Without a preference the last endpoint of each direction is used, 0x83 and 0x04. The first
    // case asks for 0x81, which exists and wins. The third asks for 0x85, which the device lacks,
    // and falls back to 0x83, while its 0x02 exists and is taken.
    for (const Case& c :
         {Case{0x81, 0, 0x81, 0x04}, Case{0, 0, 0x83, 0x04}, Case{0x85, 0x02, 0x83, 0x02}}) {
        CQZ_MivoDevice_GenericUsb transport(nullptr);
        ASSERT_TRUE(transport.FindDevice(0x5566, 0x0001, u""));
        // Built from bus 3 and address 7, each padded to three digits.
        EXPECT_EQ(transport.GetDevicePort().name.ToUtf8String(), "/dev/bus/usb/003/007");
        ASSERT_TRUE(transport.Open(PipeSettings(c.preferredIn, c.preferredOut)));
        char buffer[8];
        std::uint32_t read = 0;
        EXPECT_TRUE(transport.Read(buffer, sizeof buffer, read));
        EXPECT_EQ(fake.lastEndpoint(), c.readPipe);
        std::uint32_t written = 0;
        EXPECT_TRUE(transport.Write("PU0,0;", 6, written));
        EXPECT_EQ(written, 6u);
        EXPECT_EQ(fake.lastEndpoint(), c.writePipe);
        EXPECT_TRUE(transport.Close());
    }
    EXPECT_EQ(fake.Written(), "PU0,0;PU0,0;PU0,0;");
    EXPECT_EQ(fake.openHandles(), 0);
    EXPECT_EQ(fake.claimed(), 0);
}

TEST_F(UsbBulkTransport, TheKernelDriverIsDetachedWhileOpenAndGivenBack) {
    const unsigned char endpoints[] = {0x82, 0x01};
    // The final 1 gives the interface a kernel driver to detach.
    fake.addDevice(0x5566, 0x0002, 1, 4, endpoints, 2, 1);
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.TryWinUsbDevice(nullptr, 0x5566, 0x0002, u""));
    ASSERT_TRUE(dispatcher.OpenTransport(PipeSettings(0, 0)));
    EXPECT_EQ(fake.detached(), 1);
    // The driver must stay away while the port is open and return only with CloseAll.
    EXPECT_EQ(fake.attached(), 0);
    dispatcher.CloseAll();
    EXPECT_EQ(fake.attached(), 1);
    EXPECT_EQ(fake.openHandles(), 0);

    // Another product, a device that is gone, an interface that has nothing.
    EXPECT_FALSE(dispatcher.TryWinUsbDevice(nullptr, 0x5566, 0x0003, u""));
    // The failed search also removes the transport that the earlier success had put in this place.
    EXPECT_EQ(dispatcher.GetTransport(PLACE_WINUSB), nullptr);
    CQZ_MivoDevice_GenericUsb gone(nullptr);
    ASSERT_TRUE(gone.FindDevice(0x5566, 0x0002, u""));
    // Empties the bus between the search and Open, as if the cable had been pulled.
    fake.reset();
    EXPECT_FALSE(gone.Open(PipeSettings(0, 0)));
}

TEST_F(UsbBulkTransport, TheMimakiSearchTakesAnyProductOfTheVendor) {
    const unsigned char endpoints[] = {0x81, 0x02};
    fake.addDevice(0x0403, 0x6001, 1, 2, endpoints, 2, 0);
    fake.addDevice(0x7788, 0x0042, 1, 3, endpoints, 2, 0);
    Dispatcher dispatcher;
    // Product 0 matches any product, so 0x0042 is found, and the device of another vendor listed
    // ahead of it is passed over.
    EXPECT_TRUE(dispatcher.TryMimakiDevice(nullptr, 0x7788, 0, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_MIMAKI)->GetDevicePort().name.ToUtf8String(),
              "/dev/bus/usb/001/003");
    EXPECT_FALSE(dispatcher.TryMimakiDevice(nullptr, 0x7789, 0, u""));
    EXPECT_EQ(dispatcher.GetTransport(PLACE_MIMAKI), nullptr);
}

TEST_F(UsbBulkTransport, WithoutTheLibraryEveryLibusbSearchAnswersFalse) {
    const unsigned char endpoints[] = {0x81, 0x02};
    fake.addDevice(0x4348, 0x5537, 1, 2, endpoints, 2, 0);
    platform::SetUsbLibraryName(kMissingLibrary);
    // Clears any CH375 library set earlier. The default one goes by the current libusb name: the
    // same search fails here and succeeds below after that name alone has changed.
    SetCh375Library(nullptr);
    Dispatcher dispatcher;
    EXPECT_FALSE(dispatcher.TryWinUsbDevice(nullptr, 0x4348, 0x5537, u""));
    EXPECT_FALSE(dispatcher.TryMimakiDevice(nullptr, 0x4348, 0x5537, u""));
    EXPECT_FALSE(dispatcher.TryCh375Device(nullptr, 0x4348, 0x5537, u""));
    EXPECT_FALSE(dispatcher.IsOpen());
    CQZ_MivoDevice_GenericUsb transport(nullptr);
    EXPECT_FALSE(transport.BindWinUsb());
    EXPECT_FALSE(transport.Open(PipeSettings(0, 0)));

    // The same chip through the stand-in: found at index 0.
    platform::SetUsbLibraryName(ZV_FAKE_LIBUSB);
    EXPECT_TRUE(dispatcher.TryCh375Device(nullptr, 0x4348, 0x5537, u""));
    dispatcher.CloseAll();
}

TEST(SummaUsbTransport, AMissingLibraryOrOneWithoutItsEntryFindsNothing) {
    // Two different failures: a file that cannot be loaded, and one that loads but lacks the
    // function the transport looks for.
    for (const char* library : {"/nonexistent/summausbx64.so", ZV_FAKE_LIBUSB}) {
        CQZ_MivoDevice_GenericSummaUsb::SetLibraryPath(library);
        Dispatcher dispatcher;
        EXPECT_FALSE(dispatcher.TrySummaDevice(nullptr, 0, 0, u"")) << library;
        EXPECT_EQ(dispatcher.GetTransport(PLACE_SUMMA), nullptr);
        CQZ_MivoDevice_GenericSummaUsb transport(nullptr);
        EXPECT_FALSE(transport.Open(PORT_SETTINGS{}));
    }
    CQZ_MivoDevice_GenericSummaUsb::SetLibraryPath("");
}

TEST(IOKitTransport, FindsNothingAndListsNothing) {
    Dispatcher dispatcher;
    EXPECT_FALSE(dispatcher.TryIOKitDevice(nullptr, 0x1209, 0x8B21, u""));
    DEVICE_PORT_LIST list;
    // The result tells whether the list holds anything, not whether this call found something:
    // false for an empty list, true once an entry from elsewhere is in it, which is also left
    // alone.
    EXPECT_FALSE(dispatcher.ListIOKitDevices(nullptr, list, 0x1209, 0x8B21));
    list.push_back(std::make_unique<DEVICE_PORT>());
    EXPECT_TRUE(dispatcher.ListIOKitDevices(nullptr, list, 0x1209, 0x8B21));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(dispatcher.GetTransport(PLACE_IOKIT), nullptr);
}
