// Effects > QR Code in the running program, on an X server of the test's
// own with real input events: a web address typed into the dialog and OK
// place the code on the page; the page exported as a PNG picture at 300
// dots per inch is read back by a barcode scanner as that address.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

constexpr char kAddress[] = "https://example.org/qr";

class QrCodeProgramTest : public ProgramTest {
protected:
    testing_support::TempDir temp_;
};

TEST_F(QrCodeProgramTest, AWebAddressPlacedAndExportedScansAsThatAddress) {
    if (testing_support::runCommand("command -v zbarimg >/dev/null").exitCode != 0)
        GTEST_SKIP() << "no zbarimg (zbar-tools)";
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);

    // Effects > QR Code: five steps up from the menu's first item (the last
    // item is Wave; Title Crawl, Symmetrical Mirror and Shadow Layer lie
    // between).
    const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
    ASSERT_TRUE(input_->Key("alt+c"));
    ASSERT_TRUE(WaitUntil([&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; },
                          kEffectSeconds))
        << "alt+c opened no Effects menu";
    for (int i = 0; i < 5; ++i) input_->Key("Up");
    const Window dialog =
        input_->ChooseMenuItem(program.pid(), {"Return"}, "^QR Code$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-qr-dialog");
    ASSERT_NE(dialog, 0u) << "Effects > QR Code opened no QR Code dialog";
    input_->Focus(dialog);
    // The focus starts on the Data Type list (URL); Width, Height, then the
    // URL box.
    for (int i = 0; i < 3; ++i) input_->Key("Tab");
    input_->Type(kAddress);
    input_->Key("Return");
    if (!input_->WaitForNoWindow(program.pid(), "^QR Code$", kEffectSeconds))
        DumpScreenshot(Screen(), "-qr-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^QR Code$", 1))
        << "OK did not close the QR Code dialog";

    // File > Export... as PNG at 300 dots per inch (the sixth resolution).
    const fs::path png = temp_.path() / "out" / "page.png";
    fs::create_directories(png.parent_path());
    input_->Focus(main);
    const std::vector<Window> before = input_->Windows(program.pid(), ".");
    input_->Key("ctrl+shift+e");
    Window chooser = 0;
    WaitUntil(
        [&] {
            for (Window w : input_->Windows(program.pid(), "."))
                if (std::find(before.begin(), before.end(), w) == before.end()) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds);
    ASSERT_NE(chooser, 0u) << "no export chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type(png.string());
    input_->Key("Return");
    const Window options = input_->WaitForWindow(program.pid(), "^Export Options$", kEffectSeconds);
    ASSERT_NE(options, 0u) << "no Export Options";
    input_->Focus(options);
    for (int i = 0; i < 5; ++i) input_->Key("Down");  // 72, 90, 96, 150, 172, 300
    input_->Key("Return");
    std::uintmax_t last = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            const std::uintmax_t size = fs::file_size(png, error);
            const bool still = !error && size > 0 && size == last;
            last = error ? 0 : size;
            return still;
        },
        kEffectSeconds))
        << "no exported picture";
    const testing_support::CommandResult scanned = testing_support::runCommand(
        "zbarimg -q --raw -Sbinary " + testing_support::shellQuote(png.string()) + " 2>/dev/null");
    EXPECT_EQ(scanned.output, kAddress);

    // The code made the project changed: closing asks, and No ends the program.
    SendCloseMessage(server_.display(), main);
    const Window question = input_->WaitForWindow(program.pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u) << "closing asked nothing";
    input_->Focus(question);
    input_->Key("n");
    EXPECT_EQ(program.WaitForExit(kStartSeconds), 0);
}

}  // namespace
