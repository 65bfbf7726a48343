// The main road with everything, as a user walks it in the running program
// on an X server of the test's own with real input events: two shapes drawn
// and welded, a real SVG of the system's desktop artwork and a PDF page
// imported, a PNG traced and bent with an effect, the page exported as PDF,
// PNG and plot file, a cut sent to a cutter on a serial line, and the project
// saved, reopened and found the same through the program's reader. Every
// step is saved and read back before the next one starts. Nesting is not on
// the road: the main window takes Nest out of the Effects menu, and no other
// item, key or button reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/box_2d.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "file_chooser.h"
#include "mat_on_screen.h"
#include "plot_reading.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"
#include "serial_cut.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;
using testing_support::runCommand;
using testing_support::shellQuote;

// A logo the system's desktop artwork package installs: 128 user units
// square, white shapes at 71 % opacity inside groups, editor metadata.
const char* const kSystemSvg = "/usr/share/desktop-base/debian-logos/logo.svg";

// The two shapes welded into one, in inches on the mat: a rectangle and a
// circle that overlaps its right end.
constexpr INCHES kRectFrom{0.25, 2.5}, kRectTo{1.25, 3.25};
constexpr INCHES kCircleFrom{1.0, 2.5}, kCircleTo{1.75, 3.25};

// Points on the welded outline: the rectangle's left edge, the circle's
// rightmost point.
std::vector<INCHES> WeldedOutlinePoints() {
    return {{kRectFrom.x, (kRectFrom.y + kRectTo.y) / 2},
            {kCircleTo.x, (kCircleFrom.y + kCircleTo.y) / 2}};
}

bool Near(const BOX_2D& box, double x0, double y0, double x1, double y1, double tolerance) {
    return std::abs(box.x0 - x0) < tolerance && std::abs(box.y0 - y0) < tolerance &&
           std::abs(box.x1 - x1) < tolerance && std::abs(box.y1 - y1) < tolerance;
}

// The items of `after` that `before` does not hold, told apart by their
// kinds and bounds: what a step added to the page.
std::vector<DESIGN_ITEM> Added(const std::vector<DESIGN_ITEM>& before,
                               const std::vector<DESIGN_ITEM>& after) {
    std::vector<DESIGN_ITEM> added;
    for (const DESIGN_ITEM& item : after) {
        const bool known = std::any_of(before.begin(), before.end(), [&](const DESIGN_ITEM& b) {
            return b.type == item.type &&
                   Near(b.bounds, item.bounds.x0, item.bounds.y0, item.bounds.x1, item.bounds.y1,
                        1e-6);
        });
        if (!known) added.push_back(item);
    }
    return added;
}

// The items' kinds and bounds, for a failure's message.
std::string Listed(const std::vector<DESIGN_ITEM>& items) {
    std::string text;
    char line[160];
    for (const DESIGN_ITEM& item : items) {
        std::snprintf(line, sizeof line, "\n  kind %d: %.3f, %.3f .. %.3f, %.3f", item.type,
                      item.bounds.x0, item.bounds.y0, item.bounds.x1, item.bounds.y1);
        text += line;
    }
    return text;
}

double Width(const BOX_2D& box) { return box.x1 - box.x0; }
double Height(const BOX_2D& box) { return box.y1 - box.y0; }

// The page size pdfinfo reports, in points.
bool PdfPageSize(const std::string& info, double& width, double& height) {
    const std::size_t at = info.find("Page size:");
    return at != std::string::npos &&
           std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height) == 2;
}

class FullRoadProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        for (const char* tool : {"hp2xx", "ps2pdf", "pdfinfo", "pdftoppm", "convert", "identify"})
            ASSERT_EQ(runCommand(std::string("command -v ") + tool).exitCode, 0)
                << tool << " is needed (scripts/packages-test.txt)";
        ASSERT_TRUE(fs::exists(kSystemSvg)) << "desktop-base is needed (scripts/packages-test.txt)";
        home_ = temp_.path() / "home";
        documents_ = home_ / "Documents";
        out_ = temp_.path() / "out";
        fs::create_directories(out_);
        ASSERT_TRUE(cutter_.Open()) << "no pseudo-terminal";
        ASSERT_TRUE(RegisterCutterPort(home_, cutter_.DevicePath()));
    }

    // Starts the program with `arguments`, waits for its main window, its
    // mat and its palette; the main window, 0 when any of them did not show.
    Window Start(const std::vector<std::string>& arguments) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, home_, temp_.path() / "work",
                             server_.Name()))
            return 0;
        main_ = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main_ == 0) return 0;
        input_->Focus(main_);
        if (!WaitForMatAndPalette(mat_, palette_)) return 0;
        // The pointer rests on the mat, away from the design.
        input_->MoveTo(mat_.X(2.75), mat_.Y(3.75));
        return main_;
    }

    pid_t Pid() const { return program_->pid(); }

    // A still screen before each Return in a file chooser.
    SETTLE Settle() const {
        return [this] { StillScreen(5); };
    }

    // Opens a file chooser with the keys and answers it with the file.
    bool Choose(const std::string& keys, const fs::path& file) {
        return ChooseThroughChooser(*input_, Pid(), main_, keys, file, Settle());
    }

    void Drag(INCHES from, INCHES to) {
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
    }

    // Waits until the screen shows outlines at all the points.
    bool OutlinesShown(const std::vector<INCHES>& points, const std::string& step) {
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNearAll(shot, mat_, points);
            },
            kEffectSeconds);
        DumpScreenshot(shot, "-" + step);
        return shown;
    }

    // Opens the menu of the menu bar with `alt`, its first item lit, and
    // chooses an item with the keys (Up wraps round to the last); false
    // when no menu opened.
    bool ChooseMenuItem(const std::string& alt, const std::vector<std::string>& keys) {
        return input_->ChooseFromMenuBar(Pid(), main_, alt, keys, kEffectSeconds);
    }

    // Saves with Ctrl+S (once a second, as an import finishes on its own
    // thread) until the saved project, read back, holds what `expected`
    // asks; the design read, empty when it never did.
    std::vector<DESIGN_ITEM> SaveUntil(
        const std::function<bool(const std::vector<DESIGN_ITEM>&)>& expected,
        const std::string& step) {
        std::vector<DESIGN_ITEM> design;
        int polls = 0;
        const bool seen = WaitUntil(
            [&] {
                if (polls++ % 20 == 0) {
                    input_->Focus(main_);
                    input_->Key("ctrl+s");
                }
                design.clear();
                return ReadDesign(saved_, design) && expected(design);
            },
            kEffectSeconds);
        DumpScreenshot(Screen(), "-" + step);
        if (!seen) design.clear();
        // The last save's please-wait window gone, the keys of the next step
        // reach the main window.
        EXPECT_TRUE(input_->WaitForNoWindow(Pid(), "^Please Wait", kEffectSeconds));
        return design;
    }

    // Exports the page through Export... into `file`, `downs` rows down the
    // resolution list; false when no file was written.
    bool Export(const fs::path& file, int downs) {
        return Choose("ctrl+shift+e", file) &&
               AcceptExportOptions(*input_, Pid(), downs) && WaitForWholeFile(file);
    }

    // hp2xx plots the file: it accepts it, reports a range and draws into a
    // picture.
    void ExpectHp2xxPlots(const fs::path& plt, const std::string& name) {
        SCOPED_TRACE(name);
        const fs::path png = out_ / (name + "-hp2xx.png");
        const auto plot = runCommand("cd " + shellQuote(out_.string()) + " && hp2xx -t -m png -f " +
                                     shellQuote(png.string()) + " " + shellQuote(plt.string()) +
                                     " 2>&1");
        ASSERT_EQ(plot.exitCode, 0) << plot.output;
        BOUNDS range;
        ASSERT_TRUE(ReportedRange(plot.output, range)) << plot.output;
        EXPECT_GT(range.x1 - range.x0, 100) << plot.output;
        EXPECT_GT(range.y1 - range.y0, 100) << plot.output;
        int left, top, right, bottom, width, height;
        EXPECT_TRUE(DrawnPixels(png.string(), left, top, right, bottom, width, height))
            << "hp2xx drew nothing";
    }

    testing_support::TempDir temp_;
    fs::path home_, documents_, out_;
    fs::path saved_;  // the project file, once saved
    FakeSerialCutter cutter_;
    std::unique_ptr<ProgramProcess> program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(FullRoadProgramTest, ImportWeldTraceBendExportCutSaveAndReopen) {
    // The outside files: a one-page PDF with a triangle on a page an inch
    // and a half square, and a PNG of a black inch square at half an inch.
    // Each in a folder of its own, whose name starts with no other's: the
    // chooser completes a typed name to another file that shares its
    // beginning.
    const fs::path ps = temp_.path() / "source" / "triangle.ps";
    const fs::path pdf = temp_.path() / "document" / "triangle.pdf";
    fs::create_directories(ps.parent_path());
    fs::create_directories(pdf.parent_path());
    std::ofstream(ps) << "%!PS\nnewpath 18 18 moveto 90 18 lineto 54 90 lineto closepath\n"
                         "0 setgray fill showpage\n";
    ASSERT_EQ(runCommand("ps2pdf -dDEVICEWIDTHPOINTS=108 -dDEVICEHEIGHTPOINTS=108 -dFIXEDMEDIA " +
                         shellQuote(ps.string()) + " " + shellQuote(pdf.string()))
                  .exitCode,
              0);
    const fs::path picture = temp_.path() / "raster" / "square.png";
    fs::create_directories(picture.parent_path());
    ASSERT_EQ(runCommand("convert -size 192x192 xc:white -fill black -draw 'rectangle 48,48 143,143' "
                         "-units PixelsPerInch -density 96 " +
                         shellQuote(picture.string()))
                  .exitCode,
              0);

    ASSERT_NE(Start({}), 0u) << "no main window, mat or palette";

    // Weld: a rectangle and an overlapping circle, both selected, Path >
    // Union; the project saved under its name, with one shape over both.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    Drag(kRectFrom, kRectTo);
    ASSERT_TRUE(PickCircle(*input_, Pid(), main_, palette_, kEffectSeconds))
        << "the shapes button's list did not show";
    Drag(kCircleFrom, kCircleTo);
    ASSERT_TRUE(OutlinesShown(WeldedOutlinePoints(), "drawn")) << "no rectangle and circle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");
    ASSERT_TRUE(ChooseMenuItem("alt+p", {})) << "no Path menu";
    saved_ = documents_ / "road.mesk5";
    ASSERT_TRUE(Choose("ctrl+s", saved_))
        << "no save chooser";
    ASSERT_NE(input_->WaitForWindow(Pid(), "^road\\.mesk5$", kEffectSeconds), 0u)
        << "the project was not saved";
    std::vector<DESIGN_ITEM> design =
        SaveUntil([](const auto& d) { return d.size() == 1; }, "welded");
    ASSERT_EQ(design.size(), 1u) << "the two shapes were not welded into one";
    EXPECT_TRUE(Near(design[0].bounds, kRectFrom.x, kRectFrom.y, kCircleTo.x, kCircleTo.y, 0.05))
        << design[0].bounds.x0 << ", " << design[0].bounds.y0 << " .. " << design[0].bounds.x1
        << ", " << design[0].bounds.y1;

    // Import: the system's SVG logo, then the PDF page; each adds to the
    // page at its own size.
    ASSERT_TRUE(Choose("ctrl+shift+i", kSystemSvg))
        << "no import chooser";
    std::vector<DESIGN_ITEM> before = design;
    design = SaveUntil([&](const auto& d) { return d.size() > before.size(); }, "svg");
    const std::vector<DESIGN_ITEM> logo = Added(before, design);
    ASSERT_FALSE(logo.empty()) << "the SVG was not imported";
    // 128 user units square, at the 72 to the inch the preferences start with.
    for (const DESIGN_ITEM& item : logo) {
        EXPECT_LE(Width(item.bounds), 128.0 / 72 + 0.01) << Listed(logo);
        EXPECT_LE(Height(item.bounds), 128.0 / 72 + 0.01) << Listed(logo);
    }
    ASSERT_TRUE(Choose("ctrl+shift+i", pdf))
        << "no import chooser";
    before = design;
    design = SaveUntil([&](const auto& d) { return d.size() > before.size(); }, "pdf");
    const std::vector<DESIGN_ITEM> page = Added(before, design);
    ASSERT_EQ(page.size(), 1u) << "the PDF page was not imported as one group; before:"
                               << Listed(before) << "\nafter:" << Listed(design);
    // The triangle: an inch wide, as high as its apex stands above its base.
    EXPECT_NEAR(Width(page[0].bounds), 1.0, 0.02);
    EXPECT_NEAR(Height(page[0].bounds), 1.0, 0.02);

    // Trace Image: the PNG chosen in its dialog, OK; its square's outline
    // lands on the page at the picture's size.
    input_->Focus(main_);
    input_->Key("ctrl+shift+t");
    const Window trace = input_->WaitForWindow(Pid(), "^Trace Image$", kEffectSeconds);
    ASSERT_NE(trace, 0u) << "no Trace Image dialog";
    input_->Focus(trace);
    input_->Key("Return");  // "Choose an image..." holds the focus first
    const Window chooser = NewWindow(*input_, Pid(), {main_, trace});
    ASSERT_NE(chooser, 0u) << "no file chooser for the picture";
    ASSERT_TRUE(AnswerChooser(*input_, Pid(), chooser, picture.string(), Settle()));
    // The dialog reads the picture and draws its preview before it takes
    // keys again.
    StillScreen();
    input_->Focus(trace);
    input_->Key("shift+Tab");  // round to OK
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(Pid(), "^Trace Image$", kEffectSeconds))
        << "the Trace Image dialog did not close on OK";
    before = design;
    design = SaveUntil([&](const auto& d) { return d.size() > before.size(); }, "traced");
    const std::vector<DESIGN_ITEM> traced = Added(before, design);
    ASSERT_EQ(traced.size(), 1u) << "nothing traced; before:" << Listed(before) << "\nafter:"
                                 << Listed(design);
    EXPECT_TRUE(Near(traced[0].bounds, 0.5, 0.5, 1.5, 1.5, 0.02));

    // Effects > Wave (the menu's last item) on the traced square, which the
    // trace left selected: its straight edges bend, so it grows higher in
    // place of the square.
    ASSERT_TRUE(ChooseMenuItem("alt+c", {"Up"})) << "no Effects menu";
    const Window wave = input_->WaitForWindow(Pid(), "^Wave$", kEffectSeconds);
    ASSERT_NE(wave, 0u) << "Effects > Wave opened no Wave dialog";
    input_->Focus(wave);
    // From Cycles over Amplitude, Auto Preview and Update Preview to OK.
    for (int i = 0; i < 4; ++i) input_->Key("Tab");
    input_->Key("space");
    ASSERT_TRUE(input_->WaitForNoWindow(Pid(), "^Wave$", kEffectSeconds))
        << "OK did not close the Wave dialog";
    before = design;
    const auto bent = [&](const std::vector<DESIGN_ITEM>& d) {
        const std::vector<DESIGN_ITEM> changed = Added(before, d);
        return d.size() == before.size() && changed.size() == 1 &&
               Height(changed[0].bounds) > 1.03 && std::abs(changed[0].bounds.x0 - 0.5) < 0.02;
    };
    design = SaveUntil(bent, "waved");
    ASSERT_TRUE(bent(design)) << "the wave did not bend the traced square alone; before:"
                              << Listed(before) << "\nafter:" << Listed(design);
    const std::vector<DESIGN_ITEM> made = design;

    // Export...: the page as PDF, and as PNG at 96 dots per inch.
    const fs::path pagePdf = out_ / "page.pdf", pagePng = out_ / "page.png";
    ASSERT_TRUE(Export(pagePdf, 0)) << "no PDF written";
    ASSERT_TRUE(Export(pagePng, 2)) << "no PNG written";  // 72, 90, 96
    const std::string info = runCommand("pdfinfo " + shellQuote(pagePdf.string())).output;
    EXPECT_NE(info.find("\nPages:           1\n"), std::string::npos) << info;
    double pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    ASSERT_TRUE(PdfPageSize(info, pointsWide, pointsHigh)) << info;
    const std::string size =
        runCommand("identify -format '%w %h' " + shellQuote(pagePng.string())).output;
    ASSERT_EQ(std::sscanf(size.c_str(), "%lf %lf", &pixelsWide, &pixelsHigh), 2) << size;
    EXPECT_NEAR(pixelsWide, pointsWide / 72 * 96, 2);
    EXPECT_NEAR(pixelsHigh, pointsHigh / 72 * 96, 2);
    int left, top, right, bottom, width, height;
    EXPECT_TRUE(DrawnPixels(pagePng.string(), left, top, right, bottom, width, height))
        << "the exported PNG is blank";
    // The PDF drawn again by another reader is not blank either.
    const fs::path rendered = out_ / "rendered";
    ASSERT_EQ(runCommand("pdftoppm -r 36 -png -singlefile " + shellQuote(pagePdf.string()) + " " +
                         shellQuote(rendered.string()))
                  .exitCode,
              0);
    EXPECT_TRUE(
        DrawnPixels(rendered.string() + ".png", left, top, right, bottom, width, height))
        << "the exported PDF is blank";

    // The page as a plot file that hp2xx draws.
    const fs::path plot = out_ / "page.plt";
    ASSERT_TRUE(Export(plot, 0)) << "no plot file written";
    ExpectHp2xxPlots(plot, "export");

    // Cut with...: the serial cutter receives a whole job that hp2xx draws.
    const Window settings = OpenCutSettings(*input_, Pid(), main_);
    ASSERT_NE(settings, 0u) << "no Cut Settings";
    ASSERT_TRUE(ChooseSerialPort(*input_, Pid(), settings)) << "no connection or port list";
    ASSERT_TRUE(PressCut(*input_, Pid(), settings)) << "Cut did not close the Cut Settings";
    ASSERT_TRUE(WaitForWholeJob(cutter_))
        << "the cutter received " << cutter_.ReceivedSize() << " bytes and no job end";
    EXPECT_TRUE(input_->WaitForNoWindow(Pid(), "^Cutting With Cutter", kEffectSeconds))
        << "the progress window stayed";
    std::string text;
    ASSERT_TRUE(PlotTextOfJob(cutter_.Received(), text));
    const fs::path job = out_ / "job.plt";
    std::ofstream(job, std::ios::binary) << text;
    ExpectHp2xxPlots(job, "cut");

    // Quit: the project was saved, so nothing is asked.
    QuitProgram(*program_, main_);

    // Started again with the file: the welded outline on the mat, and the
    // design written back by Save As the same as the reader saw it.
    ASSERT_NE(Start({saved_.string()}), 0u) << "no main window after the restart";
    EXPECT_NE(input_->WaitForWindow(Pid(), "^road\\.mesk5$", kEffectSeconds), 0u);
    EXPECT_TRUE(OutlinesShown(WeldedOutlinePoints(), "reopened")) << "the design is not shown";
    const fs::path again = documents_ / "again.mesk5";
    ASSERT_TRUE(Choose("ctrl+shift+s", again))
        << "no Save As chooser";
    ASSERT_TRUE(WaitForWholeFile(again));
    std::vector<DESIGN_ITEM> reread;
    ASSERT_TRUE(WaitUntil(
        [&] {
            reread.clear();
            return ReadDesign(again, reread) && reread.size() == made.size();
        },
        kEffectSeconds));
    ExpectSameDesign(made, reread);
    QuitProgram(*program_, main_);
}

}  // namespace
