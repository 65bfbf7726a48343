// The USB printer-class search and transport over a udev tree of the test's
// own: usblp nodes (/dev/usb/lpN) under USB devices, written as files. Runs
// under umockdev-wrapper (test_device_transports_udev); a plain run skips it.
#include <gtest/gtest.h>
#include <umockdev.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/brantle_cut_stream.h"
#include "device/devices/transport_port.h"
#include "device/transports/usb_brantle.h"
#include "device/transports/ftdi_dll.h"
#include "device/transports/usb_bulk_transports.h"
#include "device/transports/usb_printer.h"
#include "platform/usb/usb_bulk_device.h"
#include "platform/usb/usb_library.h"

namespace {

class Dispatcher : public CQZ_MivoUsb_Brantle {};

bool UnderUmockdevPreload() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "libumockdev-preload");
}

class UsbPrinterUdev : public testing::Test {
protected:
    // A skip leaves `testbed` null, and TearDown runs all the same, so it checks before releasing.
    void SetUp() override {
        if (!UnderUmockdevPreload()) GTEST_SKIP() << "runs under umockdev-wrapper";
        testbed = umockdev_testbed_new();
        // Another maker's printer first, then the cutter, spelled in capitals.
        AddPrinter("1-1", "04b8", "0005", "lp0");
        AddPrinter("1-2", "1209", "8B21", "lp1");
    }
    void TearDown() override {
        if (testbed) g_object_unref(testbed);
    }

    // Builds three things that belong together: the USB device with the ids, the usblp node below
    // it, and the file behind that node. The search needs the first two, the transport's open and
    // write the third.
    void AddPrinter(const char* usbName, const char* vendor, const char* product,
                    const char* lpName) {
        gchar* usb = umockdev_testbed_add_device(testbed, "usb", usbName, nullptr, "idVendor",
                                                 vendor, "idProduct", product, "product", "Cutter",
                                                 nullptr, "DEVTYPE", "usb_device", nullptr);
        const std::string node = std::string("/dev/usb/") + lpName;
        // The node has no ids of its own; they are reached through its parent `usb`.
        g_free(umockdev_testbed_add_device(testbed, "usbmisc", lpName, usb, nullptr, "DEVNAME",
                                           node.c_str(), nullptr));
        g_free(usb);
        // The node itself, a plain file of the tree that keeps what is written.
        const std::filesystem::path file =
            std::filesystem::path(RootDir()) / ("dev/usb/" + std::string(lpName));
        // An ofstream does not create directories, so without this the node's file would silently
        // be missing.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream creates an empty file and closes it at the end of the statement.
        std::ofstream(file, std::ios::binary).flush();
    }

    // The testbed's tree (the library hands out a copy to free).
    std::string RootDir() const {
        gchar* root = umockdev_testbed_get_root_dir(testbed);
        const std::string copy = root != nullptr ? root : "";
        g_free(root);
        return copy;
    }
    // What the node received: umockdev keeps it as a file of its tree.
    std::string NodeBytes(const char* node) const {
        std::ifstream in(RootDir() + node, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    UMockdevTestbed* testbed = nullptr;
};

}  // namespace

TEST_F(UsbPrinterUdev, TheBrantleCutterWithoutAPortIsFoundAndGetsTheCutsBytes) {
    // The cutter is left as constructed, with no port chosen, so OpenDevice has to search for one
    // and pass over lp0.
    CQZ_MivoCutter_Brantle cutter;
    Dispatcher dispatcher;
    ASSERT_TRUE(dispatcher.OpenDevice(&cutter));
    CQZ_Device* transport = dispatcher.GetTransport(PLACE_USB_PRINTER);
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->GetDevicePort().name.ToUtf8String(), "/dev/usb/lp1");
    PORT_SETTINGS settings;
    InitPortSettings(settings);
    ASSERT_TRUE(dispatcher.OpenTransport(settings));

    BRANTLE_CUT_PATH path{{0, 5, 20, 90}, {}};
    // A zigzag: (0,0), (10,500), (20,0) and so on up to (490,500).
    for (int i = 0; i < 50; ++i) path.points.push_back({i * 10, (i % 2) * 500});
    const BRANTLE_HEADER header = BuildBrantleHeader(12000, 12000);
    CQZ_DeviceCutOutput output;
    output.UseConnection(TransportFlushPort(*transport, nullptr), 64, 0);
    ASSERT_TRUE(WriteBrantleCut(output, header, {path}, false, false));
    // Closes the port before the node's file is read back.
    dispatcher.CloseAll();

    std::string expected(header.begin(), header.end());
    // The pen-up move goes to the path's first point, (0,0). That is why the loop starts at index
    // 1; it adds "PD10,500;", "PD20,0;" and so on, ending with "PD490,500;".
    expected += "IN;SP1;PU0,0;";
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        expected +=
            "PD" + std::to_string(path.points[i].x) + "," + std::to_string(path.points[i].y) + ";";
    }
    expected += "PU0,0;EX;";
    EXPECT_TRUE(NodeBytes("/dev/usb/lp1") == expected);
    // The other maker's printer must not have received a single byte.
    EXPECT_EQ(NodeBytes("/dev/usb/lp0"), "");
}

TEST_F(UsbPrinterUdev, ProductZeroTakesAnyProductOfTheVendor) {
    struct Case {
        std::uint16_t vendor;
        std::uint16_t product;
        const char* node;  // null: nothing found
    };
    // The ids are compared as numbers: 0x8B21 matches the capitals of the tree and 0x04B8 its
    // small letters. The last two cases fail for different reasons, a wrong product of a known
    // vendor and a vendor that is not there, even with product 0.
    for (const Case& c : {Case{0x1209, 0, "/dev/usb/lp1"}, Case{0x1209, 0x8B21, "/dev/usb/lp1"},
                          Case{0x04B8, 0x0005, "/dev/usb/lp0"}, Case{0x1209, 0x8B22, nullptr},
                          Case{0x0403, 0, nullptr}}) {
        // A new transport for each case, so a name found earlier cannot pass for a result.
        CQZ_MivoDevice_GenericPrinter printer(nullptr);
        const bool found = printer.FindDevice(c.vendor, c.product, u"");
        EXPECT_EQ(found, c.node != nullptr) << std::hex << c.vendor << ":" << c.product;
        if (found) {
            EXPECT_EQ(printer.GetDevicePort().name.ToUtf8String(), c.node);
        }
    }
}

TEST_F(UsbPrinterUdev, TheListingHoldsOnePrinterPortAndLeavesThePlaceEmpty) {
    Dispatcher dispatcher;
    DEVICE_PORT_LIST list;
    // A leftover printer entry that the listing has to replace: the list still holds one entry
    // afterwards, now named lp1.
    auto stale = std::make_unique<DEVICE_PORT>();
    stale->kind = DEVICE_PORT_PRINTER;
    stale->number = 7;
    list.push_back(std::move(stale));
    ASSERT_TRUE(dispatcher.ListUsbPrinterDevices(nullptr, list, 0x1209, 0));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->kind, DEVICE_PORT_PRINTER);
    EXPECT_EQ(list[0]->name.ToUtf8String(), "/dev/usb/lp1");
    // Listing searches with a transport but must not leave it in the dispatcher, where it would
    // count as the chosen device.
    EXPECT_EQ(dispatcher.GetTransport(PLACE_USB_PRINTER), nullptr);

    // A search without a result still drops the old printer entry, so the list ends up empty and
    // the answer is false.
    EXPECT_FALSE(dispatcher.ListUsbPrinterDevices(nullptr, list, 0x0403, 0x6001));
    EXPECT_TRUE(list.empty());
}

// The system's libusb-1.0 and libftdi1 have every function the transports
// bind; in a tree without USB devices libusb lists none.
TEST_F(UsbPrinterUdev, TheSystemsLibrariesBindAndFindNothingInTheTree) {
    // Null selects the system's library in place of a named file.
    platform::SetUsbLibraryName(nullptr);
    EXPECT_NE(platform::GetUsbLibrary(), nullptr);
    EXPECT_TRUE(platform::ListUsbDevices().empty());
    CQZ_MivoDevice_GenericUsb transport(nullptr);
    EXPECT_FALSE(transport.FindDevice(0x1209, 0x8B21, u""));
    // The name outlives this test, so a missing file is set again to keep later tests away from
    // the machine's real devices. The libftdi1 name below is treated the same way.
    platform::SetUsbLibraryName("/nonexistent/libusb-1.0.so.0");

    CQZ_FtdiDll::SetLibraryName("");
    CQZ_FtdiDll chip;
    EXPECT_TRUE(chip.LoadDriver());
    CQZ_FtdiDll::SetLibraryName("/nonexistent/libftdi1.so.2");
}
