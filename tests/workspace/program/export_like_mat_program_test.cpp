// Every export shows what the mat shows: a design of the kinds a user makes
// (a rectangle and a circle welded into one, a circle of the shape tools
// with a shadow layer behind it, a traced picture) exported as PNG, PDF and
// SVG, the PDF drawn by pdftoppm and the SVG by rsvg-convert at the PNG's
// size; each picture holds each object where the mat shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "file_chooser.h"
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;
using testing_support::runCommand;
using testing_support::shellQuote;

// The welded pair and the shadowed circle, in inches on the 3 x 4 inch mat
// of a new project; the shadow layer reaches a quarter inch past the
// circle. The traced picture's square lands at half an inch, an inch wide.
constexpr INCHES kWeldRectFrom{0.25, 2.5}, kWeldRectTo{1.25, 3.25};
constexpr INCHES kWeldCircleFrom{1.0, 2.5}, kWeldCircleTo{1.75, 3.25};
constexpr INCHES kCircleFrom{2.0, 1.75}, kCircleTo{2.5, 2.25};
constexpr double kShadow = 0.25;

struct MARK {
    const char* what;
    INCHES at;
};

// Points on each object's outline: the mat draws every object there.
const MARK kMarks[] = {
    {"the weld's rectangle end", {kWeldRectFrom.x, 2.875}},
    {"the weld's circle end", {kWeldCircleTo.x, 2.875}},
    {"the traced square's left edge", {0.5, 1.0}},
    {"the traced square's right edge", {1.5, 1.0}},
    {"the shadow layer's left edge", {kCircleFrom.x - kShadow + 0.02, 2.0}},
    {"the shadow layer's right edge", {kCircleTo.x + kShadow - 0.02, 2.0}},
};
// Where nothing is.
const MARK kBlanks[] = {
    {"right of the traced square", {2.5, 0.75}},
    {"right of the weld", {2.5, 3.25}},
};

// A picture read from a PPM file (P6, 8 bits).
struct PICTURE {
    int width = 0, height = 0;
    std::string rgb;
    bool InkNear(int x, int y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const std::size_t at = (static_cast<std::size_t>(py) * width + px) * 3;
                const auto channel = [&](std::size_t i) {
                    return static_cast<unsigned char>(rgb[at + i]);
                };
                if (std::min({channel(0), channel(1), channel(2)}) < 180) return true;
            }
        return false;
    }
};

// Converts any picture to PPM with ImageMagick and reads it; false when
// the file is no picture.
bool ReadPicture(const fs::path& file, const fs::path& ppm, PICTURE& picture) {
    if (runCommand("convert " + shellQuote(file.string()) + " -background white -flatten " +
                   "-depth 8 " + shellQuote("ppm:" + ppm.string()))
            .exitCode != 0)
        return false;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) return false;
    picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, '\0');
    in.read(picture.rgb.data(), static_cast<std::streamsize>(picture.rgb.size()));
    return in.gcount() == static_cast<std::streamsize>(picture.rgb.size());
}

class ExportLikeMatProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        for (const char* tool : {"pdftoppm", "rsvg-convert", "convert"})
            ASSERT_EQ(runCommand(std::string("command -v ") + tool).exitCode, 0)
                << tool << " is needed (scripts/packages-test.txt)";
        out_ = temp_.path() / "out";
        fs::create_directories(out_);
    }

    pid_t Pid() const { return program_.pid(); }

    void Drag(INCHES from, INCHES to) {
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
    }

    SETTLE Settle() const {
        return [this] { StillScreen(5); };
    }

    // Opens the menu of the menu bar with `alt` and chooses its first item.
    bool ChooseFirstMenuItem(const std::string& alt) {
        return input_->ChooseFromMenuBar(Pid(), main_, alt, {}, kEffectSeconds);
    }

    // Trace Image: the picture chosen in its dialog, OK.
    bool Trace(const fs::path& picture) {
        input_->Focus(main_);
        input_->Key("ctrl+shift+t");
        const Window trace = input_->WaitForWindow(Pid(), "^Trace Image$", kEffectSeconds);
        if (trace == 0) return false;
        input_->Focus(trace);
        input_->Key("Return");  // "Choose an image..." holds the focus first
        const Window chooser = NewWindow(*input_, Pid(), {main_, trace});
        if (chooser == 0 || !AnswerChooser(*input_, Pid(), chooser, picture.string(), Settle()))
            return false;
        StillScreen();
        input_->Focus(trace);
        input_->Key("shift+Tab");  // round to OK
        input_->Key("Return");
        return input_->WaitForNoWindow(Pid(), "^Trace Image$", kEffectSeconds);
    }

    // Right click at the point > Appearance > Shadow Layer, the size typed, OK.
    bool AddShadowLayer(int x, int y, double size) {
        const std::size_t before = input_->Windows(Pid(), "^$").size();
        input_->MoveTo(x, y);
        input_->Run("click 3");
        if (!WaitUntil([&] { return input_->Windows(Pid(), "^$").size() > before; },
                       kEffectSeconds))
            return false;
        for (int i = 0; i < 3; ++i) input_->Key("Down");
        const std::size_t menus = input_->Windows(Pid(), "^$").size();
        input_->Key("Right");
        if (!WaitUntil([&] { return input_->Windows(Pid(), "^$").size() > menus; }, kEffectSeconds))
            return false;
        input_->Key("Return");
        const Window dialog = input_->WaitForWindow(Pid(), "^Shadow Layer$", kEffectSeconds);
        if (dialog == 0) return false;
        input_->Focus(dialog);
        // The focus starts on Type; the size box is two items on; back from
        // the miter box over size, slider, Type and Cancel lies OK.
        input_->Key("Tab");
        input_->Key("Tab");
        input_->Key("ctrl+a");
        input_->Type(std::to_string(size).substr(0, 4));
        input_->Key("Tab");
        for (int i = 0; i < 5; ++i) input_->Key("shift+Tab");
        input_->Key("space");
        return input_->WaitForNoWindow(Pid(), "^Shadow Layer$", kEffectSeconds);
    }

    // Waits until the mat shows an outline at every mark.
    bool MarksShown(Screenshot& shot) {
        return WaitUntil(
            [&] {
                shot = Screen();
                return std::all_of(std::begin(kMarks), std::end(kMarks), [&](const MARK& m) {
                    return DarkNear(shot, mat_.X(m.at.x), mat_.Y(m.at.y));
                });
            },
            kEffectSeconds);
    }

    bool Export(const fs::path& file, int downs) {
        return ChooseThroughChooser(*input_, Pid(), main_, "ctrl+shift+e", file, Settle()) &&
               AcceptExportOptions(*input_, Pid(), downs) && WaitForWholeFile(file);
    }

    testing_support::TempDir temp_;
    fs::path out_;
    ProgramProcess program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(ExportLikeMatProgramTest, PngPdfAndSvgExportsHoldWhatTheMatShows) {
    // A black inch square half an inch into a white picture of two inches.
    const fs::path picture = temp_.path() / "raster" / "square.png";
    fs::create_directories(picture.parent_path());
    ASSERT_EQ(
        runCommand("convert -size 192x192 xc:white -fill black -draw 'rectangle 48,48 143,143' "
                   "-units PixelsPerInch -density 96 " +
                   shellQuote(picture.string()))
            .exitCode,
        0);
    ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                               server_.Name()));
    main_ = input_->WaitForWindow(Pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main_, 0u) << "no main window";
    input_->Focus(main_);
    ASSERT_TRUE(WaitForMatAndPalette(mat_, palette_)) << "no mat and palette";
    input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));

    // The weld: a rectangle and an overlapping circle, both selected, the
    // Path menu's first item.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    Drag(kWeldRectFrom, kWeldRectTo);
    ASSERT_TRUE(PickCircle(*input_, Pid(), main_, palette_, kEffectSeconds))
        << "the shapes button's list did not show";
    Drag(kWeldCircleFrom, kWeldCircleTo);
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");
    ASSERT_TRUE(ChooseFirstMenuItem("alt+p")) << "no Path menu";

    // A circle (the shapes button keeps the shape last picked), left
    // selected by its tool, with a shadow layer.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    Drag(kCircleFrom, kCircleTo);
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    ASSERT_TRUE(AddShadowLayer(mat_.X((kCircleFrom.x + kCircleTo.x) / 2),
                               mat_.Y((kCircleFrom.y + kCircleTo.y) / 2), kShadow))
        << "no shadow layer";

    // The traced picture.
    ASSERT_TRUE(Trace(picture)) << "the Trace Image dialog did not trace";
    input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
    Screenshot shot;
    const bool shown = MarksShown(shot);
    DumpScreenshot(shot, "-design");
    ASSERT_TRUE(shown) << "the mat does not show every object of the design";

    // The exports; the PDF and the SVG drawn at the PNG's size.
    const fs::path png = out_ / "page.png", pdf = out_ / "page.pdf", svg = out_ / "page.svg";
    ASSERT_TRUE(Export(png, 2)) << "no PNG written";  // 72, 90, 96 dots per inch
    ASSERT_TRUE(Export(pdf, 0)) << "no PDF written";
    ASSERT_TRUE(Export(svg, 0)) << "no SVG written";
    PICTURE exported;
    ASSERT_TRUE(ReadPicture(png, out_ / "png.ppm", exported)) << "the PNG cannot be read";
    const std::string size = std::to_string(exported.width) + " " + std::to_string(exported.height);
    const fs::path pdfDrawn = out_ / "pdf-drawn", svgDrawn = out_ / "svg-drawn.png";
    ASSERT_EQ(runCommand("pdftoppm -png -singlefile -scale-to-x " + std::to_string(exported.width) +
                         " -scale-to-y " + std::to_string(exported.height) + " " +
                         shellQuote(pdf.string()) + " " + shellQuote(pdfDrawn.string()))
                  .exitCode,
              0);
    ASSERT_EQ(runCommand("rsvg-convert -w " + std::to_string(exported.width) + " -h " +
                         std::to_string(exported.height) + " -b white -o " +
                         shellQuote(svgDrawn.string()) + " " + shellQuote(svg.string()))
                  .exitCode,
              0);
    PICTURE fromPdf, fromSvg;
    ASSERT_TRUE(ReadPicture(pdfDrawn.string() + ".png", out_ / "pdf.ppm", fromPdf));
    ASSERT_TRUE(ReadPicture(svgDrawn, out_ / "svg.ppm", fromSvg));

    // The page is the mat: an inch is 96 pixels of each picture.
    const struct {
        const char* name;
        const PICTURE& picture;
    } pictures[] = {{"PNG", exported}, {"PDF", fromPdf}, {"SVG", fromSvg}};
    for (const auto& [name, drawn] : pictures) {
        SCOPED_TRACE(std::string(name) + " of " + size);
        const auto pixel = [](double inches) { return static_cast<int>(inches * 96 + 0.5); };
        for (const MARK& mark : kMarks)
            EXPECT_TRUE(drawn.InkNear(pixel(mark.at.x), pixel(mark.at.y), 4))
                << mark.what << " is missing";
        for (const MARK& blank : kBlanks)
            EXPECT_FALSE(drawn.InkNear(pixel(blank.at.x), pixel(blank.at.y), 4))
                << "ink " << blank.what;
    }
    QuitWithoutSaving(program_, main_);
}

TEST_F(ExportLikeMatProgramTest, APngLeavesOutTheObjectsOfAHiddenLayer) {
    // A project of a 3 x 4 inch mat: a square in a hidden layer, which
    // keeps the square's own flag set as a layer hidden before the square
    // came into it does, and a square of its own below it.
    constexpr INCHES kHidden{0.5, 0.5}, kShown{0.5, 2.5};
    const fs::path project = temp_.path() / "hidden-layer.mesk5";
    CQZ_MivoObjectShape* hidden = InchSquare(kHidden.x, kHidden.y);
    CQZ_MivoObjectShape* shown = InchSquare(kShown.x, kShown.y);
    for (CQZ_MivoObjectShape* square : {hidden, shown})
        square->StoreFillColor(MakeRgbColor(0, 0, 0));
    auto* layer = new CQZ_MivoObjectGroupFolder;
    layer->AddChild(hidden);
    layer->UpdateBoundsFromChildren(true);
    layer->visible = false;
    ASSERT_TRUE(WriteProject(project, 4000, 3000, true, {layer, shown}));
    ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {project.string()}, temp_.path() / "home",
                               temp_.path() / "work", server_.Name()));
    main_ = input_->WaitForWindow(Pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main_, 0u) << "no main window";
    input_->Focus(main_);
    ASSERT_TRUE(WaitForMatAndPalette(mat_, palette_)) << "no mat and palette";
    input_->MoveTo(mat_.X(2.5), mat_.Y(3.8));
    // The mat shows the one square and not the other.
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return DarkNear(shot, mat_.X(kShown.x + 0.5), mat_.Y(kShown.y + 0.5));
        },
        kEffectSeconds))
        << "the mat does not show the visible square";
    EXPECT_FALSE(DarkNear(shot, mat_.X(kHidden.x + 0.5), mat_.Y(kHidden.y + 0.5)))
        << "the mat shows the hidden layer";

    const fs::path png = out_ / "page.png";
    ASSERT_TRUE(Export(png, 2)) << "no PNG written";  // 96 dots per inch
    PICTURE exported;
    ASSERT_TRUE(ReadPicture(png, out_ / "png.ppm", exported)) << "the PNG cannot be read";
    const auto pixel = [](double inches) { return static_cast<int>(inches * 96 + 0.5); };
    EXPECT_TRUE(exported.InkNear(pixel(kShown.x + 0.5), pixel(kShown.y + 0.5), 2))
        << "the visible square is missing";
    EXPECT_FALSE(exported.InkNear(pixel(kHidden.x + 0.5), pixel(kHidden.y + 0.5), 2))
        << "the hidden layer's square is drawn";
    QuitProgram(program_, main_);
}

}  // namespace
