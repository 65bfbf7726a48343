// On the desktop's clipboard (X, through GTK): after a copy of design
// objects another program sees the program's object format offered, and
// text it copies afterwards is what a paste takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "editing/copy/copy_commands.h"
#include "foundation/system/clipboard.h"
#include "foundation/text/wide_string.h"
#include "platform/winsys/gtk/gtk_display.h"
#include "platform/winsys/headless/headless.h"
#include "support/run_command.h"
#include "tests/editing/selection/selection_test_support.h"

namespace {

using selection_test::Rect;

std::string Utf8FormatName() {
    return CQZ_String(kClipboardObjectFormatName).ToUtf8String();
}

// Runs another program's command while this one keeps answering the
// clipboard's requests; its output, or "(timed out)".
std::string RunBesideEventLoop(const std::string& command) {
    auto result = std::async(std::launch::async, [command] {
        return testing_support::runCommand("timeout 10 " + command + " 2>/dev/null");
    });
    const bool finished = platform::headless::PumpUntil(
        [&] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        15000);
    if (!finished) return "(timed out)";
    return result.get().output;
}

class CopyClipboardGtkTest : public selection_test::SelectionTest {
protected:
    void SetUp() override {
        selection_test::SelectionTest::SetUp();
        setenv("GDK_BACKEND", "x11", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        if (!platform::gtk::StartGtkDisplay()) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
        if (testing_support::runCommand("command -v xclip").exitCode != 0) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "xclip is missing";
            GTEST_SKIP() << "no xclip";
        }
    }
};

TEST_F(CopyClipboardGtkTest, OtherProgramsSeeTheObjectFormatAfterACopy) {
    CQZ_MivoObject* square = Rect(1, 1, 2, 2);
    AddLayers(square);
    COPY_BUFFER buffer;
    CQZ_Clipboard clipboard;

    // Before: another program's text is on the clipboard.
    ASSERT_EQ(testing_support::runCommand(
                  "printf before | timeout 10 xclip -selection clipboard >/dev/null 2>&1")
                  .exitCode,
              0);
    ASSERT_TRUE(platform::headless::PumpUntil(
        [&] { return PasteSourceOf(&clipboard, buffer) == PASTE_SOURCE_TEXT; }, 5000));

    Select({square});
    ASSERT_TRUE(CopyCommand(buffer, page.get(), &clipboard));
    platform::headless::PumpMessages();
    const std::string targets = RunBesideEventLoop("xclip -selection clipboard -o -t TARGETS");
    EXPECT_NE(targets.find(Utf8FormatName()), std::string::npos) << targets;
    EXPECT_EQ(targets.find("UTF8_STRING"), std::string::npos) << "the text was left: " << targets;
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_OBJECTS);

    // Text another program copies afterwards is what a paste takes.
    ASSERT_EQ(testing_support::runCommand(
                  "printf after | timeout 10 xclip -selection clipboard >/dev/null 2>&1")
                  .exitCode,
              0);
    EXPECT_TRUE(platform::headless::PumpUntil(
        [&] { return PasteSourceOf(&clipboard, buffer) == PASTE_SOURCE_TEXT; }, 5000));
    CQZ_String text;
    EXPECT_TRUE(clipboard.GetText(text, nullptr));
    EXPECT_EQ(text.ToUtf8String(), "after");
}

}  // namespace
