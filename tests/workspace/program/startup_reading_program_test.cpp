// The list of built-in resources a start reads ahead, in the running program
// on an X server of the test's own: the first start in a new home writes it
// to the user's cache folder once its window is drawn; the next start reads
// it and shows the same window; a damaged list is not used and is written
// anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

constexpr char kListHeader[] = "built-in resources read at start-up, index ";

class StartupReadingProgramTest : public ProgramTest {
protected:
    // Starts the program in the test's home, waits for its mat and palette
    // and for a list of at least one element in the cache folder, and quits.
    void StartAndQuit(MAT_ON_SCREEN& mat) {
        ProgramProcess program;
        ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, home(), temp_.path() / "work",
                                  server_.Name()));
        const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main, 0u);
        PALETTE_ON_SCREEN palette;
        ASSERT_TRUE(WaitForMatAndPalette(mat, palette)) << "the main window was not drawn";
        std::string list;
        const bool kept = WaitUntil(
            [&] {
                list = ReadList();
                return list.rfind(kListHeader, 0) == 0 &&
                       list.find('\n') != std::string::npos &&
                       list.find('\n') + 1 < list.size();
            },
            kEffectSeconds);
        EXPECT_TRUE(kept) << "no list of resources in the cache folder: \"" << list << "\"";
        QuitProgram(program, main);
    }
    std::filesystem::path home() const { return temp_.path() / "home"; }
    std::filesystem::path ListPath() const {
        return home() / "cache" / "zevadezode" / "start-up-resources";
    }
    std::string ReadList() const {
        std::error_code error;
        if (!std::filesystem::is_regular_file(ListPath(), error)) return {};
        return testing_support::readFile(ListPath());
    }

    testing_support::TempDir temp_;
};

TEST_F(StartupReadingProgramTest, TheNextStartReadsTheListAndShowsTheSameWindow) {
    MAT_ON_SCREEN first, next, afterDamage;
    StartAndQuit(first);
    StartAndQuit(next);
    EXPECT_EQ(next.left, first.left);
    EXPECT_EQ(next.top, first.top);
    EXPECT_EQ(next.width, first.width);
    // Not a list: the start goes on as the first one did and writes its own.
    temp_.write("home/cache/zevadezode/start-up-resources", "damaged\n9\n");
    StartAndQuit(afterDamage);
    EXPECT_EQ(afterDamage.left, first.left);
    EXPECT_EQ(afterDamage.width, first.width);
}

}  // namespace
