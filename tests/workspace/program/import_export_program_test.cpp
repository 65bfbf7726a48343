// Import and Export as the user meets them in the running program: an SVG
// file chosen through Import shows its shape on the mat, and Export...
// writes the page as PNG, SVG and PDF files that other tools read.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/winsys/copy_data_socket.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "file_chooser.h"
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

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

    // Starts the program and finds its mat, with the pointer parked in its
    // corner and the dark pixels it shows before anything is added; 0 when
    // no window or no mat showed.
    Window StartOnMat(MAT_ON_SCREEN& mat, int& darkBefore) {
        const Window main = Start();
        if (main == 0) return 0;
        if (!WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) return 0;
        input_->MoveTo(mat.left + 2, mat.top + 2);
        darkBefore = DarkOnMat(StillScreen(), mat);
        return main;
    }

    bool ChooseThroughChooser(const std::string& keys, Window main, const fs::path& file) {
        return program_driver::ChooseThroughChooser(*input_, program_->pid(), main, keys, file);
    }
    bool AcceptExportOptions(int downs) {
        return program_driver::AcceptExportOptions(*input_, program_->pid(), downs);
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
    MAT_ON_SCREEN mat;
    Screenshot shot;
    int darkBefore = 0;
    const Window main = StartOnMat(mat, darkBefore);
    ASSERT_NE(main, 0u) << "no main window or no mat";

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
        ASSERT_TRUE(AcceptExportOptions(0)) << "no Export Options";
        const bool written = WaitForWholeFile(file);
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


TEST_F(ImportExportProgramTest, DxfThroughItsDialogThenPictureAndPlotExports) {
    const fs::path drawing = temp_.path() / "frame.dxf";
    const std::string script =
        "import ezdxf, sys\n"
        "doc = ezdxf.new('R2010'); doc.header['$INSUNITS'] = 1\n"
        "doc.modelspace().add_lwpolyline([(1, 1), (3, 1), (3, 3), (1, 3)], close=True)\n"
        "doc.saveas(sys.argv[1])\n";
    const fs::path writer = temp_.path() / "frame.py";
    std::ofstream(writer) << script;
    ASSERT_EQ(testing_support::runCommand("/usr/bin/python3 '" + writer.string() + "' '" +
                                          drawing.string() + "'")
                  .exitCode,
              0);
    MAT_ON_SCREEN mat;
    Screenshot shot;
    int darkBefore = 0;
    const Window main = StartOnMat(mat, darkBefore);
    ASSERT_NE(main, 0u) << "no main window or no mat";

    // Import: the DXF dialog, Enter for its stored units and scale.
    ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+i", main, drawing)) << "no import chooser";
    const Window dxf = input_->WaitForWindow(program_->pid(), "^Import DXF$", kEffectSeconds);
    ASSERT_NE(dxf, 0u) << "no Import DXF dialog";
    input_->Focus(dxf);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Import DXF$", kEffectSeconds));
    const bool shown = WaitUntil(
        [&] { return DarkOnMat(shot = Screen(), mat) > darkBefore + 100; }, kEffectSeconds);
    DumpScreenshot(shot, "-dxf");
    ASSERT_TRUE(shown) << "the drawing is not on the mat";

    // The page as PDF (its size in points) and as PNG at 300 dots per inch.
    const fs::path pdf = temp_.path() / "out" / "page.pdf";
    const fs::path png = temp_.path() / "out" / "page.png";
    fs::create_directories(pdf.parent_path());
    ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+e", main, pdf));
    ASSERT_TRUE(AcceptExportOptions(0));
    ASSERT_TRUE(WaitForWholeFile(pdf));
    ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+e", main, png));
    ASSERT_TRUE(AcceptExportOptions(5));  // 72, 90, 96, 150, 172, 300
    ASSERT_TRUE(WaitForWholeFile(png));
    const std::string info = testing_support::runCommand("pdfinfo '" + pdf.string() + "'").output;
    const std::string size =
        testing_support::runCommand("identify -format '%w %h' '" + png.string() + "'").output;
    double pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    const std::size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &pointsWide, &pointsHigh), 2);
    ASSERT_EQ(std::sscanf(size.c_str(), "%lf %lf", &pixelsWide, &pixelsHigh), 2) << size;
    EXPECT_NEAR(pixelsWide, pointsWide / 72 * 300, 2);
    EXPECT_NEAR(pixelsHigh, pointsHigh / 72 * 300, 2);

    // A plot file with the plot options as they stand.
    const fs::path plot = temp_.path() / "out" / "page.plt";
    ASSERT_TRUE(ChooseThroughChooser("ctrl+shift+e", main, plot));
    ASSERT_TRUE(AcceptExportOptions(0));
    ASSERT_TRUE(WaitForWholeFile(plot));
    std::ifstream in(plot, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.rfind("IN;VS32,1;PW0.350,1;", 0), 0u) << text.substr(0, 40);
    const fs::path drawn = temp_.path() / "plot.pbm";
    ASSERT_EQ(testing_support::runCommand("hp2xx -q -m pbm -f '" + drawn.string() + "' '" +
                                          plot.string() + "'")
                  .exitCode,
              0);
    EXPECT_GT(fs::file_size(drawn), 0u);
}

// Another program of the user hands an SVG file over through the socket
// (1012: import it): its shape shows on the mat.
TEST_F(ImportExportProgramTest, AnSvgHandedOverByAnotherProcessAppears) {
    const fs::path design = temp_.path() / "handed.svg";
    {
        std::ofstream out(design);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3in\" height=\"3in\" "
               "viewBox=\"0 0 216 216\">"
               "<rect x=\"36\" y=\"36\" width=\"144\" height=\"144\" fill=\"#000000\"/>"
               "</svg>\n";
    }
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(shot = Screen(), mat); }, kStartSeconds))
        << "no mat";
    input_->MoveTo(mat.left + 2, mat.top + 2);
    const int darkBefore = DarkOnMat(StillScreen(), mat);

    // The program's private folder: its runtime folder when that is private,
    // else the one in its cache folder.
    const fs::path home = temp_.path() / "home";
    const fs::path candidates[] = {home / "runtime" / "zevadezode-hand-over",
                                   home / "cache" / "zevadezode-tmp" / "zevadezode-hand-over"};
    fs::path socket;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const fs::path& candidate : candidates)
                if (fs::is_socket(candidate)) socket = candidate;
            return !socket.empty();
        },
        kStartSeconds))
        << "the program listens on no hand-over socket";
    const std::string path = design.string();
    std::vector<std::uint8_t> data;
    for (const char c : path) {
        data.push_back(static_cast<std::uint8_t>(c));
        data.push_back(0);
    }
    const pid_t sender = fork();
    if (sender == 0)
        _exit(platform::SendCopyData(socket.string(), 1012, data.data(), data.size()) ? 0 : 1);
    int status = 0;
    waitpid(sender, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the hand-over was not taken";
    const bool shown = WaitUntil(
        [&] { return DarkOnMat(shot = Screen(), mat) > darkBefore + 1000; }, kEffectSeconds);
    DumpScreenshot(shot, "-handed-over");
    EXPECT_TRUE(shown) << "the handed-over square is not on the mat";
}

}  // namespace
