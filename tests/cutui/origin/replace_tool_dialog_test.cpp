// The Replace Tool wizard on the headless display with a device that offers
// tool change: OK and jogs step from "Next" to "OK" and end the wizard; the
// devices of this family do not offer it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/origin/hpgl_replace_tool_dialog.h"
#include "device/devices/brantle_device.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace replace_tool_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;
using dialog_harness::PumpDialog;

// Offers tool change and logs the wizard's commands as text without passing them to the base
// class. Connect succeeds without an entry, so a log starts with "begin".
class ToolChangeDevice : public CQZ_MivoDevice {
public:
    using CQZ_MivoDevice::CQZ_MivoDevice;
    bool HasToolChange() const override { return true; }
    bool Connect(PROJECT_DOCUMENT*, CQZ_MivoProgress*) override { return true; }
    void BeginCommands() override { calls.push_back("begin"); }
    void StartToolChange(std::int32_t holder) override {
        calls.push_back("start " + std::to_string(holder));
    }
    void ToolChangeMove(std::int32_t x, std::int32_t y) override {
        calls.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    }
    void FinishToolChange() override { calls.push_back("finish"); }
    void JogPlusY(std::int32_t) override { calls.push_back("jog"); }
    void ResetHead(std::int32_t flags) override { calls.push_back("reset " + std::to_string(flags)); }
    bool Close() override {
        calls.push_back("close");
        return true;
    }
    std::vector<std::string> calls;
};

std::u16string PageName(const CQZ_MivoHpglControllerDialogBase& dialog) {
    return dialog.GetHelpBrowser().GetShownPage().GetFileName();
}

class ReplaceToolDialogTest : public ::testing::Test {
protected:
    void SetUp() override { context.document = &document; }
    // The handler set by Run refers to that call's locals, so it must not outlive the test.
    void TearDown() override { headless::SetModalHandler(nullptr); }

    // Shows the dialog modally and answers its result. The script runs from the modal handler, so
    // the handler has to be set before dialog.Run.
    INT_PTR Run(const std::function<void(DialogDriver&, CQZ_MivoHpglReplaceToolDialog&)>& script) {
        CQZ_MivoHpglReplaceToolDialog dialog(context, &device);
        headless::SetModalHandler([&](HWND shown) {
            DialogDriver driver(shown);
            script(driver, dialog);
            // A script that leaves the dialog open would keep the modal run going; Cancel ends it,
            // so a test expecting IDOK fails.
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDCANCEL);
        });
        return dialog.Run(nullptr);
    }

    CQZ_MivoCutter_Brantle cutter;
    // Built from the address of cutter, so it must stay declared after it: members are constructed
    // in order and destroyed in reverse.
    ToolChangeDevice device{&cutter};
    PROJECT_DOCUMENT document;
    HPGL_CONTROLLER_CONTEXT context;
};

TEST_F(ReplaceToolDialogTest, OkStepsToAddToolThenEnds) {
    const INT_PTR result = Run([&](DialogDriver& driver, CQZ_MivoHpglReplaceToolDialog& dialog) {
        EXPECT_EQ(dialog.GetStep(), 0);
        EXPECT_EQ(driver.Text(IDOK), u"Next");
        EXPECT_EQ(PageName(dialog), u"intro_left.html");
        driver.Click(IDOK);
        EXPECT_EQ(dialog.GetStep(), 1);
        EXPECT_EQ(driver.Text(IDOK), u"OK");
        EXPECT_EQ(PageName(dialog), u"add_tool.html");
        driver.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Compared whole after the run, so a missing, extra or swapped call fails. The holder is 0,
    // the move goes to 2000,0 and the head is reset with flags 1 before the line closes.
    const std::vector<std::string> expected = {"begin",  "start 0", "move 2000,0",
                                               "finish", "reset 1", "close"};
    EXPECT_EQ(device.calls, expected);
}

TEST_F(ReplaceToolDialogTest, EachJogAdvancesTheWizardAsOkDoes) {
    const INT_PTR result = Run([&](DialogDriver& driver, CQZ_MivoHpglReplaceToolDialog& dialog) {
        // No OK is clicked here: the first Left takes step 0 to 1 and the second ends the wizard.
        // Each press is pumped so the dialog has handled it before the next check.
        headless::PressKey(VK_LEFT);
        PumpDialog(driver.window);
        EXPECT_EQ(dialog.GetStep(), 1);
        headless::PressKey(VK_LEFT);
        PumpDialog(driver.window);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(ReplaceToolDialogTest, TheDevicesOfThisFamilyDoNotOfferIt) {
    // A plain device is needed because the fixture's one overrides HasToolChange to true; a null
    // device counts as not offering it.
    CQZ_MivoDeviceBrantle brantle(&cutter);
    EXPECT_FALSE(CQZ_MivoHpglReplaceToolDialog::IsOffered(&brantle));
    EXPECT_FALSE(CQZ_MivoHpglReplaceToolDialog::IsOffered(nullptr));
    EXPECT_TRUE(CQZ_MivoHpglReplaceToolDialog::IsOffered(&device));
}

}  // namespace replace_tool_dialog_test
