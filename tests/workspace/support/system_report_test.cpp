// The system information report: its sections in order, the machine's facts
// from files the test writes, the FTDI section over a stand-in library, a
// private message bus without the Bluetooth service, and the file replaced
// whole.
#include <dlfcn.h>
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutter/models/cutter_list.h"
#include "cutter/models/cutter_startup.h"
#include "cutter/models/primary_cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/transports/ftdi_dll.h"
#include "model/document/project_document.h"
#include "model/services/model_services.h"
#include "foundation/files/file_path.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "workspace/support/system_report.h"

namespace {

// The machine's services stay out of the report's tests: CUPS answers from
// a socket that does not exist and the system bus is a private one where
// nothing offers the Bluetooth service.
class ReportEnvironment : public ::testing::Environment {
public:
    // GoogleTest calls this once, before the first test. GIO keeps a shared bus connection after
    // its first use, so the address must be set before any report asks for the system bus.
    void SetUp() override {
        bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", g_test_dbus_get_bus_address(bus), 1);
        // CUPS takes a value that starts with a slash as the path of a local socket. Nothing
        // listens at this one, so printers set up on the machine cannot get into the report.
        setenv("CUPS_SERVER", (dir.path() / "no-cups.sock").c_str(), 1);
    }
    void TearDown() override {
        g_test_dbus_down(bus);
        g_object_unref(bus);
    }
    testing_support::TempDir dir;
    GTestDBus* bus = nullptr;
};
// The variable exists only so that its initialiser runs before main, since an environment has to
// be added before the tests are started.
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ReportEnvironment);  // owned by GoogleTest

class SystemReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sources are a setting of the process. Each test gets fresh files with known content,
        // and TearDown puts the defaults back for whatever runs next.
        SYSTEM_REPORT_SOURCES sources;
        // MemFree and MemAvailable differ on purpose: 1024 MB against 2048 MB, so a report that
        // used the wrong one would show.
        sources.meminfo = dir.write("meminfo",
                                    "MemTotal:        8388608 kB\n"
                                    "MemFree:         1048576 kB\n"
                                    "MemAvailable:    2097152 kB\n"
                                    "SwapTotal:       1048576 kB\n"
                                    "SwapFree:         524288 kB\n"
                                    "CommitLimit:     5242880 kB\n"
                                    "Committed_AS:    3145728 kB\n")
                              .string();
        // The comments include a switched-off entry, and the tab in the first real entry must come
        // through unchanged.
        sources.hosts = dir.write("hosts",
                                  "# static table\n127.0.0.1\tlocalhost\n#::1 off\n"
                                  "192.168.1.20 cutter.local\n")
                            .string();
        const std::string root = dir.path().string();
        // Two of the five lines become volumes. proc and tmpfs have no device behind them, /again
        // repeats /dev/sda1, and \040 is the way a mounts file writes a space.
        sources.mounts = dir.write("mounts",
                                   "proc /proc proc rw 0 0\n"
                                   "/dev/sda1 " + root + " ext4 rw 0 0\n"
                                   "tmpfs /run tmpfs rw 0 0\n"
                                   "/dev/sda1 /again ext4 rw 0 0\n"
                                   "/dev/sdb2 /media/My\\040Disk vfat rw 0 0\n")
                             .string();
        SetSystemReportSources(sources);
        // A library that cannot be loaded gives the FTDI section the same text on every machine,
        // whether or not the real library is installed.
        CQZ_FtdiDll::SetLibraryName("/nonexistent/libftdi1.so.2");
    }
    void TearDown() override {
        SetSystemReportSources(SYSTEM_REPORT_SOURCES{});
        CQZ_FtdiDll::SetLibraryName("");
    }
    // The text between a section's name line and the next section.
    static std::string Section(const std::string& report, const std::string& name) {
        // The line ends on both sides match a section's name only when it stands alone on its
        // line. Entries such as [App], with their value on the same line, are not found this way.
        const std::string head = "\n[" + name + "]\n";
        const std::size_t start = report.find(head);
        // A missing section must not look like an empty one, because some tests expect an empty
        // text.
        if (start == std::string::npos) return "<missing>";
        const std::size_t body = start + head.size();
        // The blank line before the next name belongs to that next section. From
        // "\n[HOST]\na\n\n[SCREEN]\n" the result is "a\n", and an empty section ends where it
        // starts.
        const std::size_t end = report.find("\n[", body);
        return report.substr(body, end == std::string::npos ? std::string::npos : end - body);
    }
    testing_support::TempDir dir;
};

TEST_F(SystemReportTest, SectionsComeInOrderAndTheLastLineIsEndWithoutALineEnd) {
    const std::string report = BuildSystemReport(nullptr, nullptr);
    ASSERT_EQ(report.rfind("MIVO: 1;31\n[App]: ", 0), 0u) << report.substr(0, 40);
    std::size_t last = 0;
    // Each name must be found further on than the one before, which checks presence and order
    // together. Names with a value on their line are followed by a space, the others by a line
    // end.
    for (const char* name : {"[Desktop] ", "[Documents] ", "\n\n[SYSTEM]\n", "\n[MEMORY]\n",
                             "\n[HOST]\n", "\n[SCREEN]\n", "\n[DRIVE]\n", "\n[PREFS]\n",
                             "\n[DATA]\n", "\n[FTDI]\n", "\n[COM]\n", "\n[USBPRINT]\n",
                             "\n[USB]\n", "\n[BLUETOOTH]\n"}) {
        const std::size_t at = report.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(at, last) << name;
        last = at;
    }
    EXPECT_EQ(report.substr(report.size() - 6), "\n[END]");
    // The search gives the first match, so a match at the very end means that the text occurs only
    // once.
    EXPECT_EQ(report.find("[END]"), report.size() - 5);
    // No cutter: one line and no mat.
    EXPECT_EQ(Section(report, "DATA"), "CUTTER: NA\n");
    EXPECT_EQ(Section(report, "FTDI"), "FTDI Dll not found\n");
    // A private bus without the Bluetooth service lists nothing.
    EXPECT_EQ(Section(report, "BLUETOOTH"), "");
    // Only the ruled line and its line end, 23 characters, are compared; what follows can depend
    // on the machine.
    EXPECT_EQ(Section(report, "USBPRINT").substr(0, 23), "----------------------\n");
}

TEST_F(SystemReportTest, MachineFactsComeFromTheSystemFiles) {
    const std::string report = BuildSystemReport(nullptr, nullptr);
    const std::string memory = Section(report, "MEMORY");
    // In MB, 8388608 kB is 8192, and the load is (8192 - 2048) / 8192 = 75 percent. Virtual adds
    // swap to memory: 8192 + 1024 = 9216 in total and 2048 + 512 = 2560 available. Page uses the
    // commit limit, 5120, less the 3072 committed, which leaves 2048.
    for (const char* line : {"Physical Total: 8192 MB\n", "Physical Avail: 2048 MB\n",
                             "Virtual Total: 9216 MB\n", "Virtual Avail: 2560 MB\n",
                             "Page Total: 5120 MB\n", "Page Avail: 2048 MB\n", "Load: 75\n",
                             "Temp: "}) {
        EXPECT_NE(memory.find(line), std::string::npos) << line << " in\n" << memory;
    }
    EXPECT_EQ(Section(report, "HOST"), "127.0.0.1\tlocalhost\n192.168.1.20 cutter.local\n");
    const std::string drives = Section(report, "DRIVE");
    // The first volume is a real folder whose sizes vary with the disk, so the text is checked
    // only up to the opening bracket and again from the closing one.
    EXPECT_EQ(drives.rfind("Total volumes: 2\n0: C; (", 0), 0u) << drives;
    EXPECT_NE(drives.find("), " + dir.path().string() + "\n1: D; (0.000000, 0.000000), "
                          "/media/My Disk\n"),
              std::string::npos)
        << drives;
    const std::string system = Section(report, "SYSTEM");
    // The processor's name and speed differ between machines, so only the fixed labels around them
    // are checked.
    EXPECT_NE(system.find("WIN64\nMIVO_64\nHW: "), std::string::npos) << system;
    EXPECT_NE(system.find(" Ghz\nCPU: "), std::string::npos) << system;
}

TEST_F(SystemReportTest, AHostsFileOfCommentsOrNoneGivesAnEmptySection) {
    for (const std::string& hosts :
         {dir.write("comments", "# one\n#two\n").string(), (dir / "missing").string()}) {
        // Starts from the sources SetUp installed and changes only the hosts file, so the rest of
        // the report still comes from the test's own files.
        SYSTEM_REPORT_SOURCES sources = SystemReportSources();
        sources.hosts = hosts;
        SetSystemReportSources(sources);
        EXPECT_EQ(Section(BuildSystemReport(nullptr, nullptr), "HOST"), "") << hosts;
    }
}

TEST_F(SystemReportTest, TheFileReplacesAnOlderOne) {
    const auto path = dir.write("Desktop/MIVO_SysInfo.txt", "an older report that was longer\n");
    CQZ_FilePath target;
    target.SetPathUtf8(path.string());
    ASSERT_TRUE(WriteSystemReportFile(target, nullptr, nullptr));
    const std::string written = testing_support::readFile(path);
    EXPECT_EQ(written.rfind("MIVO: 1;31\n", 0), 0u);
    // Catches a file that was appended to or only partly overwritten.
    EXPECT_EQ(written.find("older"), std::string::npos);
    EXPECT_EQ(written.substr(written.size() - 6), "\n[END]");
    CQZ_FilePath folder;
    folder.SetPathUtf8(dir.path().string());
    EXPECT_FALSE(WriteSystemReportFile(folder, nullptr, nullptr));  // a folder is no file
    EXPECT_FALSE(WriteSystemReportFile(CQZ_FilePath(), nullptr, nullptr));
}

TEST_F(SystemReportTest, TheDataSectionNamesTheCutterItsConnectionAndTheMat) {
    // The next calls replace model services that the whole process shares, so the present ones are
    // kept and put back below.
    const MODEL_SERVICES saved = ModelServices();
    InstallDocumentCutterList();
    StartCutterModel(0);
    CUTTER_LIST* user = FindCutterListById(kUserCutterListId);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->current, nullptr);
    CQZ_MivoCutter& cutter = *user->current;
    CQZ_MivoCutterSettings* settings = cutter.GetSettings();
    ASSERT_NE(settings, nullptr);
    // The connection kind decides which port record the report prints, so the record filled next
    // has to be the Bluetooth one.
    settings->connectionKind = CONNECTION_BLUETOOTH;
    DEVICE_PORT& port = settings->PortRecord(PORT_RECORD_BLUETOOTH);
    port.number = 4;
    port.name = CQZ_String::FromUtf8("Cutter BT");
    port.path = CQZ_String::FromUtf8("00:11:22:AA:BB:CC");
    settings->portSettings.baudRate = 9600;
    PROJECT_DOCUMENT document;
    // Mat sizes are in thousandths: 24500 is printed as 24.500000. In this horizontal case the
    // height comes first, followed by the letter H.
    document.matWidth = 12000;
    document.matHeight = 24500;
    document.orientation = MAT_HORIZONTAL;
    document.displayUnits = UNITS_MILLIMETRES;
    CQZ_String brand;
    CQZ_String model;
    // The names are asked from the cutter itself, so the expected text follows whichever model
    // StartCutterModel(0) selects.
    cutter.GetDisplayName(brand);
    cutter.GetCurrentModelName(model);
    std::string out;
    WritePreferencesSections(&document, &out);
    // Undone in the reverse order of the setup. The text is already in out, so the checks can come
    // afterwards.
    StopCutterModel();
    InstallModelServices(saved);
    EXPECT_NE(out.find("\n[PREFS]\nunits: mm\nwork: "), std::string::npos) << out;
    EXPECT_NE(out.find("\n[DATA]\nCUTTER: " + brand.ToUtf8String() + ", " + model.ToUtf8String() +
                       "\nBT: 4; Cutter BT; 00:11:22:AA:BB:CC\nBaud: 9600\n"
                       "MAT: 24.500000 x 12.000000, H\n"),
              std::string::npos)
        << out;
}

#ifdef ZV_FAKE_LIBFTDI
TEST_F(SystemReportTest, TheFtdiSectionListsOnlyTheAdaptersOfTheCuttersProduct) {
    // Loading the same file again gives the copy already in memory, so adapters added through this
    // handle are the ones that the code under test sees.
    void* fake = dlopen(ZV_FAKE_LIBFTDI, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(fake, nullptr) << dlerror();
    auto reset = reinterpret_cast<void (*)()>(dlsym(fake, "fake_ftdi_reset"));
    auto addDevice =
        reinterpret_cast<void (*)(int, int, const char*)>(dlsym(fake, "fake_ftdi_add_device"));
    reset();
    // This adapter differs only in its product number. It must be neither listed nor counted, so
    // the second one is reported as device 0 and the total is 1.
    addDevice(0x0403, 0x6015, "Other adapter");
    addDevice(0x0403, 0x6001, "Cutter adapter");
    CQZ_FtdiDll::SetLibraryName(ZV_FAKE_LIBFTDI);
    std::string section;
    WriteFtdiSection(&section);
    // The version appears in hexadecimal and in decimal: 0x10500 is 66816. The ID joins vendor and
    // product, 0x0403 and 0x6001, into 0x04036001, printed without its leading zero.
    EXPECT_EQ(section,
              "\n[FTDI]\nLib Version: 10500, 66816\n"
              "Device: 0\n\tDescription: Cutter adapter\n\tSerial: \n\tFlags: 0\n\tType: 5\n"
              "\tID: 4036001\n\tLocID: 0\n\tDriver Version: 0, 0\n\tCom Port: 0\n"
              "Devices Found: 1\n");
    WriteFtdiSection(nullptr);  // no text, nothing written and no crash
    dlclose(fake);
}
#endif

TEST(SystemReportText, GuidsAndFixedNumbers) {
    // The bytes are printed in the order given, without swapping, in groups of 4, 2, 2, 2 and 6:
    // 00 00 11 01 becomes 00001101. Letters come out as capitals, so 5f is 5F.
    EXPECT_EQ(FormatGuid({0x00, 0x00, 0x11, 0x01, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0x80,
                          0x5f, 0x9b, 0x34, 0xfb}),
              "00001101-0000-1000-8000-00805F9B34FB");
    EXPECT_EQ(FormatGuid({}), "00000000-0000-0000-0000-000000000000");
    // Six digits follow the point, also for a whole number, as in the sizes of the drives and the
    // mat.
    EXPECT_EQ(FixedSix(2.4), "2.400000");
    EXPECT_EQ(FixedSix(0.0), "0.000000");
    std::string out;
    AppendFormat(&out, "Load: %d\n", 75);
    // A null target is allowed and ignored, and the call leaves out as it was.
    AppendFormat(nullptr, "ignored %d", 1);
    EXPECT_EQ(out, "Load: 75\n");
}

}  // namespace
