// Import and Export as the user meets them in the running program: an SVG
// file chosen through Import shows its shape on the mat, and Export...
// writes the page as PNG, SVG and PDF files that other tools read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// Grey or black pixels of the mat's area (the blue grid lines not counted).
int DarkOnMat(const Screenshot& shot, const MAT_ON_SCREEN& mat) {
    int count = 0;
    for (int y = std::max(0, mat.top); y < std::min(shot.height, mat.top + mat.height); ++y)
        for (int x = std::max(0, mat.left); x < std::min(shot.width, mat.left + mat.width); ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Brightness(p) < 170 &&
                std::abs(Screenshot::Blue(p) - Screenshot::Red(p)) < 40)
                ++count;
        }
    return count;
}

class ImportExportProgramTest : public ProgramTest {
protected:
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                             server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // Opens the chooser with the keys and types the whole path of the file
    // into its name field; false when no chooser showed.
    bool ChooseThroughChooser(const std::string& keys, Window main, const fs::path& file) {
        input_->Focus(main);
        const std::vector<Window> before = input_->Windows(program_->pid(), ".");
        input_->Key(keys);
        Window chooser = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (std::find(before.begin(), before.end(), w) == before.end()) chooser = w;
                return chooser != 0;
            },
            kEffectSeconds);
        if (chooser == 0) return false;
        input_->Focus(chooser);
        input_->Key("ctrl+a");
        input_->Type(file.string());
        input_->Key("Return");
        return WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (w == chooser) return false;
                return true;
            },
            kEffectSeconds);
    }

    // Waits for a file that is whole (its size no longer grows).
    bool WaitForFile(const fs::path& file) {
        std::uintmax_t last = 0;
        return WaitUntil(
            [&] {
                std::error_code error;
                const std::uintmax_t size = fs::file_size(file, error);
                const bool still = !error && size > 0 && size == last;
                last = error ? 0 : size;
                return still;
            },
            kEffectSeconds);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(ImportExportProgramTest, ImportAnSvgThenExportThePageAsPngSvgAndPdf) {
    const fs::path design = temp_.path() / "square.svg";
    {
        std::ofstream out(design);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3in\" height=\"3in\" "
               "viewBox=\"0 0 216 216\">"
               "<rect x=\"36\" y=\"36\" width=\"144\" height=\"144\" fill=\"#000000\" "
               "stroke=\"#000000\" stroke-width=\"4\"/></svg>\n";
    }
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(shot = Screen(), mat); }, kStartSeconds))
        << "no mat";
    input_->MoveTo(mat.left + 2, mat.top + 2);
    const int darkBefore = DarkOnMat(StillScreen(), mat);

    // Import: the square shows on the mat.
    ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+i", main, design)) << "no import chooser";
    const bool shown = WaitUntil(
        [&] { return DarkOnMat(shot = Screen(), mat) > darkBefore + 1000; }, kEffectSeconds);
    DumpScreenshot(shot, "-imported");
    ASSERT_TRUE(shown) << "the imported square is not on the mat";

    // Export...: each file where it was asked for, read by other tools.
    const struct {
        const char* name;
        const char* check;  // a command that reads the file; "%s" is its path
    } exports[] = {
        {"page.png", "pngtopam '%s' > /dev/null"},
        {"page.svg", "rsvg-convert '%s' > /dev/null"},
        {"page.pdf", "pdfinfo '%s' | grep -q '^Pages: *1$'"},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        const fs::path file = temp_.path() / "out" / e.name;
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+e", main, file)) << "no export chooser";
        const bool written = WaitForFile(file);
        DumpScreenshot(Screen(), std::string("-") + e.name);
        ASSERT_TRUE(written) << "nothing written";
        std::string command = e.check;
        command.replace(command.find("%s"), 2, file.string());
        EXPECT_EQ(testing_support::runCommand(command).exitCode, 0) << command;
    }
    // The PNG is not blank: the square is in it.
    const fs::path pam = temp_.path() / "page.pam";
    ASSERT_EQ(testing_support::runCommand("pngtopam '" + (temp_.path() / "out/page.png").string() +
                                          "' > '" + pam.string() + "'")
                  .exitCode,
              0);
    std::ifstream picture(pam, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(picture)), {});
    EXPECT_NE(bytes.find(std::string(12, '\0')), std::string::npos) << "no black in the PNG";
}

}  // namespace
