// The firmware update dialog on the headless display: a file the device
// rejects (the file itself exists), and an update attempt that must leave the cutter's port settings
// as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/firmware/hpgl_firmware_update_dialog.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"
#include "platform/text/utf.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "ui/dialogs/message_box.h"

namespace firmware_update_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

// Runs the firmware update dialog against a scripted device and checks what the user sees and what
// the device was given. Run installs a modal handler that separates message boxes from the dialog
// itself, passes the dialog to the test's script and returns the dialog's result. The file chooser
// handler from SetUp answers with a real temporary file, so the device's accept flag decides
// whether the choice is taken. UpdateFirmware reports failure, which keeps the dialog open and
// leads to the failure box.
class FirmwareDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    bool ValidateFirmwareFile(const CQZ_FilePath& file) override {
        validated.push_back(file.GetPath());
        return accept;
    }
    bool Connect(PROJECT_DOCUMENT*, CQZ_MivoProgress*) override { return true; }
    // Copies the port settings by value in the middle of the update, because by the time the test
    // can look at the live ones the dialog has put them back.
    bool UpdateFirmware() override {
        // What the transfer runs with.
        duringTransfer = GetCutter()->GetSettings()->portSettings;
        ++updates;
        return false;
    }
    bool accept = false;
    std::vector<std::u16string> validated;
    PORT_SETTINGS duringTransfer;
    int updates = 0;
};

std::u16string WindowText(HWND window) {
    // The zeroed buffer makes a null window read as an empty string.
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

class FirmwareUpdateDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path file = temp.path() / "cutter.bin";
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the dialog runs.
        std::ofstream(file) << "firmware";
        binPath = Utf8ToUtf16(file.string());
        headless::SetFileDialogHandler([this](const FILE_CHOOSER_REQUEST& request) {
            EXPECT_EQ(request.filters.front().patterns.front(), u"*.bin");
            FILE_CHOOSER_RESULT result;
            result.paths.push_back(binPath);
            return std::optional<FILE_CHOOSER_RESULT>(result);
        });
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        headless::SetFileDialogHandler(nullptr);
    }
    INT_PTR Run(const std::function<void(DialogDriver&)>& script) {
        CQZ_MivoHpglFirmwareUpdateDialog dialog(&cutter, &device, &document);
        HWND dialogWindow = nullptr;
        headless::SetModalHandler([&](HWND shown) {
            // Message boxes open while the script is still inside a click, so they are recognised
            // first. Each one is recorded and then closed with OK; left open, it would keep that
            // click from returning.
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            if (dialogWindow != nullptr) return;  // the please-wait window
            // The first window that is not a message box counts as the dialog, so the script runs
            // once per Run.
            dialogWindow = shown;
            DialogDriver driver(shown);
            script(driver);
            // A script that returns early would leave the modal loop running; this cancel lets Run
            // return.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        return dialog.Run(nullptr);
    }

    testing_support::TempDir temp;
    std::u16string binPath;
    CQZ_MivoCutter_Brantle cutter;
    FirmwareDevice device{&cutter};
    PROJECT_DOCUMENT document;
    std::vector<std::u16string> boxes;
};

TEST_F(FirmwareUpdateDialogTest, ARejectedFileShows1141AndKeepsUpdateDisabled) {
    const INT_PTR result = Run([&](DialogDriver& driver) {
        EXPECT_FALSE(IsWindowEnabled(driver.Item(IDC_FIRMWARE_UPDATE)));
        driver.Click(IDC_FIRMWARE_CHOOSE);
        EXPECT_FALSE(IsWindowEnabled(driver.Item(IDC_FIRMWARE_UPDATE)));
        EXPECT_EQ(driver.Text(IDC_FIRMWARE_FILE), u"");
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Comparing with a one-element vector checks both the path and that the file was validated
    // exactly once.
    EXPECT_EQ(device.validated, std::vector<std::u16string>{binPath});
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Invalid firmware update file"});
}

TEST_F(FirmwareUpdateDialogTest, AnUpdateLeavesThePortSettingsAsTheyWere) {
    // A reference to the live settings, so the checks after Run read what the dialog left behind.
    PORT_SETTINGS& port = cutter.GetSettings()->portSettings;
    port.flags = PORT_FLAG_XON_XOFF;
    port.readTotalTimeoutConstant = 750;
    port.value4 = 7;
    port.value5 = 9;
    device.accept = true;
    const INT_PTR result = Run([&](DialogDriver& driver) {
        driver.Click(IDC_FIRMWARE_CHOOSE);
        EXPECT_EQ(driver.Text(IDC_FIRMWARE_FILE), binPath);
        // A failing ASSERT leaves only this lambda; Run then cancels the dialog and the checks
        // below still run.
        ASSERT_TRUE(IsWindowEnabled(driver.Item(IDC_FIRMWARE_UPDATE)));
        driver.Click(IDC_FIRMWARE_UPDATE);
        EXPECT_TRUE(IsWindow(driver.window)) << "a failed update keeps the dialog open";
        driver.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(device.updates, 1);
    // The transfer sees 10 where 750 was stored, and XON/XOFF off where it was on, so the equal
    // values below prove a restore and not merely untouched settings.
    EXPECT_EQ(device.duringTransfer.readTotalTimeoutConstant, 10u);
    EXPECT_EQ(device.duringTransfer.flags & PORT_FLAG_XON_XOFF, 0u);
    EXPECT_EQ(port.flags, std::uint32_t{PORT_FLAG_XON_XOFF});
    EXPECT_EQ(port.readTotalTimeoutConstant, 750u);
    EXPECT_EQ(port.value4, 7);
    EXPECT_EQ(port.value5, 9);
    EXPECT_EQ(boxes, std::vector<std::u16string>{u"Update has failed"});
}

}  // namespace firmware_update_dialog_test
