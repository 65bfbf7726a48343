// The device list searches without libudev (or with a library that is not
// it): each finds nothing, the reason names the file, and nothing crashes.
// The searches over a udev tree with the system's library run in the
// transports' tests (test_device_transports_udev).
#include <gtest/gtest.h>

#include <string>

#include "platform/serial/tty_devices.h"
#include "platform/serial/udev_library.h"
#include "platform/usb/usb_printer_nodes.h"
#include "support/missing_library.h"

namespace {

TEST(UdevLibrary, ALibraryThatDoesNotBindLeavesTheSearchesEmptyAndSaysWhy) {
    testing_support::MissingLibrary library(platform::SetUdevLibraryName);
    struct CASE {
        const char* file;
        const char* reason;
    };
    const CASE cases[] = {
        {"libdoesnotexist.so", "The udev library could not be loaded: libdoesnotexist.so"},
        {"libc.so.6", "The udev library libc.so.6 lacks a function"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file);
        library.Use(c.file);
        std::string why;
        EXPECT_EQ(platform::GetUdevLibrary(&why), nullptr);
        EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
        EXPECT_TRUE(platform::MakeUdevTtyLister()->ListTtyDevices().empty());
        EXPECT_TRUE(platform::ListUsbPrinterNodes().empty());
    }
    library.Restore();
    std::string why;
    EXPECT_NE(platform::GetUdevLibrary(&why), nullptr) << why;
}

}  // namespace
