// Save to USB Drive on the headless display, over a mount table and sysfs
// tree of the test's own: which mounts count as removable drives, which
// folder is proposed, what Save refuses and what reaches the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cutui/settings/removable_drives.h"
#include "cutui/settings/save_cut_dialog.h"
#include "device/devices/mivo_device.h"
#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/cutter/jobs/job_fixture.h"
#include "tests/device/devices/brantle_device_fixture.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"
#include "ui/dialogs/message_box.h"

namespace save_cut_dialog_test {

using dialog_harness::DialogDriver;
using namespace platform;
namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

// A machine with a fixed disk (8:1 on /), a removable stick (8:17 on a
// folder with a space in its name), a USB disk (8:33) and a tmpfs.
class DriveTree {
public:
    explicit DriveTree(const fs::path& base) : root(base) {
        stick = root / "media" / "my stick";
        usbDisk = root / "media" / "usbdisk";
        fs::create_directories(stick);
        fs::create_directories(usbDisk);
        const fs::path sys = root / "sys";
        // Fixed disk and its partition.
        WriteText(sys / "devices/pci/block/sda/removable", "0\n");
        fs::create_directories(sys / "devices/pci/block/sda/sda1");
        // The stick: removable disk, mounted partition.
        WriteText(sys / "devices/pci/block/sdb/removable", "1\n");
        fs::create_directories(sys / "devices/pci/block/sdb/sdb1");
        // A disk on the USB bus that does not say it is removable.
        WriteText(sys / "devices/pci/usb1/1-1/block/sdc/removable", "0\n");
        fs::create_directories(sys / "devices/pci/usb1/1-1/block/sdc/sdc1");
        fs::create_directories(sys / "dev/block");
        fs::create_symlink("../../devices/pci/block/sda/sda1", sys / "dev/block/8:1");
        fs::create_symlink("../../devices/pci/block/sdb/sdb1", sys / "dev/block/8:17");
        fs::create_symlink("../../devices/pci/usb1/1-1/block/sdc/sdc1", sys / "dev/block/8:33");
        sources.sysfsRoot = sys.string();
        sources.mountTable = (root / "mountinfo").string();
        std::string escaped = stick.string();
        escaped.replace(escaped.find(' '), 1, "\\040");
        WriteText(root / "mountinfo",
                  "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                  "25 22 0:23 / /tmp rw shared:2 - tmpfs tmpfs rw\n"
                  "31 22 8:17 / " + escaped + " rw shared:3 - vfat /dev/sdb1 rw\n" +
                  "32 22 8:33 / " + usbDisk.string() + " rw shared:4 - vfat /dev/sdc1 rw\n");
    }
    fs::path root, stick, usbDisk;
    REMOVABLE_DRIVE_SOURCES sources;
};

TEST(RemovableDrives, RemovableAndUsbMountsAreFoundInTableOrder) {
    testing_support::TempDir temp;
    DriveTree tree(temp.path());
    EXPECT_EQ(FindRemovableDriveRoots(tree.sources),
              (std::vector<std::string>{tree.stick.string(), tree.usbDisk.string()}));
    // A missing or hostile table gives no drives.
    REMOVABLE_DRIVE_SOURCES missing = tree.sources;
    missing.mountTable = (tree.root / "none").string();
    EXPECT_TRUE(FindRemovableDriveRoots(missing).empty());
    REMOVABLE_DRIVE_SOURCES folder = tree.sources;
    folder.mountTable = tree.root.string();
    EXPECT_TRUE(FindRemovableDriveRoots(folder).empty());
    WriteText(tree.root / "bad", "garbage\n\n1 2\n9 9 8:17\n");
    folder.mountTable = (tree.root / "bad").string();
    EXPECT_TRUE(FindRemovableDriveRoots(folder).empty());
}

TEST(RemovableDrives, NamesAndPathsAreCheckedAndJoined) {
    for (const char16_t* bad : {u"", u".", u"..", u"a/b", u"..\\x"})
        EXPECT_FALSE(CQZ_MivoCutterSaveCutDialog::IsValidName(bad)) << std::u16string(bad).size();
    EXPECT_TRUE(CQZ_MivoCutterSaveCutDialog::IsValidName(u"job 1"));
    EXPECT_EQ(CQZ_MivoCutterSaveCutDialog::BuildFilePath(u"/media/usb/", u"a"), u"/media/usb/a");
    EXPECT_EQ(CQZ_MivoCutterSaveCutDialog::BuildFilePath(u"/media/usb", u"a"), u"/media/usb/a");
}

class SaveCutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RememberedSaveCutFolder() = CQZ_FilePath();
        device = std::make_unique<CQZ_MivoDevice>(&cutter);
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        RememberedSaveCutFolder() = CQZ_FilePath();
    }
    INT_PTR Run(const REMOVABLE_DRIVE_SOURCES& sources,
                const std::function<void(DialogDriver&)>& script) {
        CQZ_MivoCutterSaveCutDialog dialog(device.get());
        dialog.driveSources = sources;
        HWND main = nullptr;
        headless::SetModalHandler([&](HWND shown) {
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            if (main != nullptr) return;
            main = shown;
            DialogDriver driver(shown);
            script(driver);
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        const INT_PTR result = dialog.RunModal(nullptr);
        headless::SetModalHandler(nullptr);
        return result;
    }
    JobCutter cutter{1};
    std::unique_ptr<CQZ_MivoDevice> device;
    std::vector<std::u16string> boxes;
};

TEST_F(SaveCutDialogTest, WithoutADriveOrFolderSaveAsksForAFolder) {
    testing_support::TempDir temp;
    REMOVABLE_DRIVE_SOURCES none;
    none.mountTable = (temp.path() / "empty").string();
    WriteText(temp.path() / "empty", "");
    std::u16string location = u"?";
    const INT_PTR result = Run(none, [&](DialogDriver& driver) {
        location = driver.Text(res::IDC_SAVE_CUT_LOCATION);
        driver.SetText(res::IDC_SAVE_CUT_NAME, u"job");
        driver.Click(IDOK);
    });
    EXPECT_EQ(location, u"");
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Please select a folder"});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(device->GetOutputFile(), nullptr);
}

TEST_F(SaveCutDialogTest, TheDriveIsProposedAndThePathReachesTheDevice) {
    testing_support::TempDir temp;
    DriveTree tree(temp.path());
    std::u16string location;
    const INT_PTR result = Run(tree.sources, [&](DialogDriver& driver) {
        location = driver.Text(res::IDC_SAVE_CUT_LOCATION);
        for (const char16_t* bad : {u"", u"..", u"a/b"}) {
            driver.SetText(res::IDC_SAVE_CUT_NAME, bad);
            driver.Click(IDOK);
        }
        driver.SetText(res::IDC_SAVE_CUT_NAME, u"sign");
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(location, Utf8ToUtf16(tree.stick.string()));
    EXPECT_EQ(boxes, std::vector<std::u16string>(3, u"Please enter a valid name"));
    ASSERT_NE(device->GetOutputFile(), nullptr);
    EXPECT_EQ(device->GetOutputFile()->GetPathUtf8(), (tree.stick / "sign").string());
    EXPECT_EQ(device->GetRegMarksMode(), 0);
}

TEST_F(SaveCutDialogTest, AVanishedRememberedFolderIsIgnored) {
    testing_support::TempDir temp;
    DriveTree tree(temp.path());
    CQZ_FilePath gone;
    gone.SetPathUtf8((temp.path() / "gone").string());
    RememberedSaveCutFolder() = gone;
    std::u16string location;
    Run(tree.sources, [&](DialogDriver& driver) { location = driver.Text(res::IDC_SAVE_CUT_LOCATION); });
    EXPECT_EQ(location, Utf8ToUtf16(tree.stick.string()));
    // The drive found is remembered and proposed again, even once it is no
    // longer listed.
    REMOVABLE_DRIVE_SOURCES none = tree.sources;
    WriteText(tree.root / "empty", "");
    none.mountTable = (tree.root / "empty").string();
    Run(none, [&](DialogDriver& driver) { location = driver.Text(res::IDC_SAVE_CUT_LOCATION); });
    EXPECT_EQ(location, Utf8ToUtf16(tree.stick.string()));
}

}  // namespace save_cut_dialog_test

namespace save_cut_dialog_test {

// The chosen drive and name reach the device; the cut then writes a plot
// file there that an independent reader renders.
TEST_F(SaveCutDialogTest, TheCutWritesAPlotToTheChosenDrive) {
    testing_support::TempDir temp;
    DriveTree tree(temp.path());
    brantle_test::BrantleCut cut;
    CUT_JOB& job = cut.AddJob("A");
    cut.AddSquare(job, 1, 1, 2);
    CQZ_MivoDeviceBrantle brantle(&cut.cutter);
    {
        CQZ_MivoCutterSaveCutDialog dialog(&brantle);
        dialog.driveSources = tree.sources;
        headless::SetModalHandler([&](HWND shown) {
            DialogDriver driver(shown);
            driver.SetText(res::IDC_SAVE_CUT_NAME, u"sign");
            driver.Click(IDOK);
        });
        ASSERT_EQ(dialog.RunModal(nullptr), IDOK);
        headless::SetModalHandler(nullptr);
    }
    ASSERT_TRUE(cut.Cut(brantle));
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(tree.stick)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].filename().string().substr(0, 4), "sign");
    const std::string stream = testing_support::readFile(written[0]);
    ASSERT_GT(stream.size(), 16u);
    // The plot follows the job header.
    std::ofstream(tree.root / "text.plt", std::ios::binary) << stream.substr(16);
    const auto report = testing_support::runCommand(
        "cd " + testing_support::shellQuote(tree.root.string()) +
        " && hp2xx -t -m png -f out.png text.plt 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    EXPECT_NE(report.output.find("Coordinate range"), std::string::npos) << report.output;
    EXPECT_TRUE(fs::exists(tree.root / "out.png"));
}

}  // namespace save_cut_dialog_test
