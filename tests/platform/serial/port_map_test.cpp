/*
 * Checks how PortMap pairs port numbers with device paths, both ways: NumberOf gives a path its
 * number and DevicePath gives the path back. Register sets a pairing by hand and takes only
 * character devices, which is why Pty opens a pseudo-terminal. Most tests keep the map in memory,
 * and the last one stores it in a registry file and reads it back through a second map.
 */
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <string>

#include "platform/registry/registry.h"
#include "platform/serial/port_map.h"
#include "support/temp_dir.h"

namespace {

using platform::PortFamily;
using platform::PortMap;
using testing_support::TempDir;

// A pseudo-terminal slave: a character device the test may register.
struct Pty {
    // On failure ok stays false, so tests assert it before they use the path.
    Pty() {
        char name[128] = {};
        ok = ::openpty(&master, &slave, name, nullptr, nullptr) == 0;
        path = name;
    }
    // The slave's path exists only while the master is open, so a Pty has to outlive the calls
    // that are given its path.
    ~Pty() {
        if (ok) {
            ::close(master);
            ::close(slave);
        }
    }
    bool ok = false;
    int master = -1, slave = -1;
    std::string path;
};

}  // namespace

TEST(PortMap, NumbersStayWithTheirDevicesAndTakeTheLowestFreeOne) {
    PortMap map(platform::MakeMemoryPortMapStore());
    // NumberOf numbers these paths without needing the devices to exist, unlike Register.
    EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-A"), 1);
    EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-B"), 2);
    EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-A"), 1);
    EXPECT_EQ(map.NumberOf(PortFamily::Com, ""), 0);
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 2), "/dev/serial/by-id/usb-B");
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 3), "");
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 0), "");
    EXPECT_EQ(map.DevicePath(PortFamily::Com, -1), "");

    Pty pty;
    ASSERT_TRUE(pty.ok);
    ASSERT_TRUE(map.Register(PortFamily::Com, 4, pty.path));
    // With 1, 2 and 4 taken, usb-C fills the gap at 3 and usb-D skips to 5.
    EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-C"), 3);
    EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-D"), 5);
}

TEST(PortMap, OnlyCharacterDevicesMayBeRegistered) {
    const TempDir dir;
    PortMap map(platform::MakeMemoryPortMapStore());
    const std::string file = dir.write("plain", "x").string();
    struct Case {
        std::int32_t number;
        std::string path;
        bool taken;
    };
    Pty pty;
    ASSERT_TRUE(pty.ok);
    // The refusals come first, several of them for number 1. That /dev/null then gets number 1
    // shows that a refused call leaves the number free.
    const Case cases[] = {
        {1, file, false},
        {1, dir.path().string(), false},
        {1, "/dev/nonexistent-tty", false},
        {0, pty.path, false},
        {-2, pty.path, false},
        {1, "", false},
        {1, "/dev/null", true},
        {2, pty.path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " as " + std::to_string(c.number));
        EXPECT_EQ(map.Register(PortFamily::Com, c.number, c.path), c.taken);
    }
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 1), "/dev/null");
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 2), pty.path);
}

TEST(PortMap, ParallelPortsDefaultToTheLineDevices) {
    PortMap map(platform::MakeMemoryPortMapStore());
    // An unregistered parallel port n stands for /dev/lp(n-1), so 12 gives lp11 and 0 gives
    // nothing. A registration replaces that default.
    EXPECT_EQ(map.DevicePath(PortFamily::Lpt, 1), "/dev/lp0");
    EXPECT_EQ(map.DevicePath(PortFamily::Lpt, 12), "/dev/lp11");
    EXPECT_EQ(map.DevicePath(PortFamily::Lpt, 0), "");
    ASSERT_TRUE(map.Register(PortFamily::Lpt, 1, "/dev/null"));
    EXPECT_EQ(map.DevicePath(PortFamily::Lpt, 1), "/dev/null");
    // The families keep numbers of their own.
    EXPECT_EQ(map.DevicePath(PortFamily::Com, 1), "");
}

TEST(PortMap, ThePreferencesKeepTheMapAndIgnoreWhatIsNotOurs) {
    const TempDir dir;
    // Points the registry at a file in the temporary directory, so the user's own preferences are
    // neither read nor changed.
    platform::RegistrySetStoreFile(dir / "registry.dat");
    {
        // The first map ends with this block, so the second one has to find the pairings in the
        // store.
        PortMap map(platform::MakePreferencesPortMapStore());
        EXPECT_EQ(map.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-A"), 1);
        ASSERT_TRUE(map.Register(PortFamily::Lpt, 3, "/dev/null"));
    }
    // Values that do not name a port of ours.
    platform::HKEY key = nullptr;
    ASSERT_EQ(
        platform::RegCreateKeyExW(platform::HKEY_CURRENT_USER, u"Ports", platform::KEY_WRITE, &key),
        platform::REG_STATUS_SUCCESS);
    const std::u16string value = u"/dev/ttyS9";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(value.c_str());
    // The registry counts bytes including the terminator: 10 characters give (10 + 1) * 2 = 22.
    const auto size = static_cast<std::uint32_t>((value.size() + 1) * 2);
    // No number, zero, negative, nothing after the family, an unknown family, and a number too
    // large for 32 bits.
    for (const char16_t* name : {u"COMX", u"COM0", u"COM-1", u"COM", u"AUX1", u"COM99999999999"}) {
        platform::RegSetValueExW(key, name, platform::REG_SZ, bytes, size);
    }
    // COM7 is a proper port name, but its value is a number where a path string belongs, so port 7
    // must stay without a device.
    const std::uint32_t number = 7;
    platform::RegSetValueExW(key, u"COM7", platform::REG_DWORD,
                             reinterpret_cast<const std::uint8_t*>(&number), sizeof number);
    platform::RegCloseKey(key);

    PortMap again(platform::MakePreferencesPortMapStore());
    EXPECT_EQ(again.DevicePath(PortFamily::Com, 1), "/dev/serial/by-id/usb-A");
    EXPECT_EQ(again.DevicePath(PortFamily::Lpt, 3), "/dev/null");
    EXPECT_EQ(again.DevicePath(PortFamily::Com, 7), "");
    // Only number 1 is in use, so usb-B gets 2: the stray values take up no numbers.
    EXPECT_EQ(again.NumberOf(PortFamily::Com, "/dev/serial/by-id/usb-B"), 2);
    // The store file is set for the whole process, so later tests need the default back.
    platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
}
