// The side bar's Fill and stroke section in the running program, on an X
// server of the test's own with real input events: a rectangle drawn and
// selected, Gradient chosen as its fill (objects without a gradient get the
// default one in the same step), the fill swatch clicked and the gradient
// reversed in the Gradient dialog, 2 mm typed as its stroke width; the
// saved project holds all three, and Ctrl+Z takes the changes back one at a
// time.
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

constexpr INCHES kFrom{1.0, 1.0}, kTo{2.0, 1.5};

// The first object of the saved project's current page, as far as this
// test looks at it.
struct SAVED_FILL {
    int fillType = -1;
    bool hasGradient = false;
    // The new gradient runs from black to white; reversed, from white.
    bool whiteFirst = false;
    double strokeWidth = 0.0;
};

bool ReadSaved(const std::filesystem::path& file, SAVED_FILL& out) {
    InstallMeskV456Factory();
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskReader reader;
    const bool read = reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE);
    SetMeskVersionFactory(nullptr);
    if (!read || document.currentPage == nullptr || document.currentPage->root == nullptr ||
        document.currentPage->root->children.empty())
        return false;
    CQZ_MivoObject* object = document.currentPage->root->children.front();
    out.fillType = object->fillType;
    out.strokeWidth = object->strokeWidth;
    CQZ_MivoGradient* gradient = nullptr;
    object->GetGradient(gradient);
    out.hasGradient = gradient != nullptr;
    out.whiteFirst = gradient != nullptr && !gradient->stops.empty() &&
                     gradient->stops.front()->color.red > 0.5;
    return true;
}

bool White(unsigned long p) {
    return Screenshot::Red(p) == 0xFF && Screenshot::Green(p) == 0xFF && Screenshot::Blue(p) == 0xFF;
}
bool StripBackground(unsigned long p) {
    return Screenshot::Red(p) == 0xBF && Screenshot::Green(p) == 0xBA && Screenshot::Blue(p) == 0xA5;
}

struct BOX {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool Found() const { return left >= 0; }
};

// The strip of section icons: the rightmost columns that are mostly its
// background.
BOX FindStrip(const Screenshot& shot, const WINDOW_BOX& box) {
    BOX strip;
    for (int x = box.x + box.width - 1; x >= box.x; --x) {
        int count = 0;
        for (int y = box.y; y < box.y + box.height; ++y)
            if (shot.Contains(x, y) && StripBackground(shot.At(x, y))) ++count;
        const bool column = count > box.height / 3;
        if (column && strip.right < 0) strip.right = x;
        if (!column && strip.right >= 0) {
            strip.left = x + 1;
            break;
        }
    }
    strip.top = box.y;
    strip.bottom = box.y + box.height;
    return strip;
}

// The first strongly red pixel down the strip: the Fill and stroke icon.
BOX FindRedIcon(const Screenshot& shot, const BOX& strip) {
    for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Red(p) > 180 && Screenshot::Green(p) < 80 && Screenshot::Blue(p) < 80)
                return {x, y, x + 1, y + 1};
        }
    return {};
}

// The white fields (lists and boxes at least 10 rows tall, white for 20
// pixels left of x near their top) down the column x, top to bottom: in the
// Fill and stroke section the fill list, the stroke list, the width box and
// the miter box. A slider's thumb is white but narrower.
std::vector<BOX> WhiteFields(const Screenshot& shot, int x, int top, int bottom) {
    // Runs of white rows; a spin arrow's border of up to 3 rows between two
    // runs keeps them one field.
    std::vector<BOX> runs;
    int start = -1;
    for (int y = top; y <= bottom; ++y) {
        const bool white = y < bottom && shot.Contains(x, y) && White(shot.At(x, y));
        if (white && start < 0) start = y;
        if (!white && start >= 0) {
            if (!runs.empty() && start - runs.back().bottom <= 4) runs.back().bottom = y - 1;
            else runs.push_back({x, start, x, y - 1});
            start = -1;
        }
    }
    std::vector<BOX> fields;
    auto wide = [&](const BOX& run) {
        for (int left = x - 20; left < x; ++left)
            if (!shot.Contains(left, run.top + 2) || !White(shot.At(left, run.top + 2)))
                return false;
        return true;
    };
    for (const BOX& run : runs)
        if (run.bottom - run.top >= 10 && wide(run)) fields.push_back(run);
    return fields;
}

bool SameColour(unsigned long a, unsigned long b) {
    return (a & 0xFFFFFF) == (b & 0xFFFFFF);
}

// The swatch button right of a list along the row y, x inside the list's
// text: past the list's text, arrow and border (each narrower than 12
// pixels, with the section's background as at (x, backgroundY) between
// them), the first part at least 12 pixels wide, within 120 pixels.
BOX FindSwatchRightOf(const Screenshot& shot, int x, int y, int backgroundY) {
    if (!shot.Contains(x, backgroundY)) return {};
    const unsigned long background = shot.At(x, backgroundY);
    auto inside = [&](int at) { return at < x + 120 && shot.Contains(at, y); };
    auto plain = [&](int at) { return SameColour(shot.At(at, y), background); };
    int at = x;
    while (inside(at) && !plain(at)) ++at;
    while (inside(at)) {
        while (inside(at) && plain(at)) ++at;
        if (!inside(at)) break;
        BOX part{at, y, at, y};
        while (inside(part.right + 1) && !plain(part.right + 1)) ++part.right;
        if (part.right - part.left >= 12) return part;
        at = part.right + 1;
    }
    return {};
}

class FillStrokeProgramTest : public ProgramTest {
protected:
    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(FillStrokeProgramTest, GradientFillAndWidthAreSavedAndUndoneOneByOne) {
    const std::filesystem::path documents = temp_.path() / "home" / "Documents";
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
        },
        kStartSeconds))
        << "no mat and palette";

    // A rectangle (no fill, a stroke of width 1), selected.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    input_->Drag(mat_.X(kFrom.x), mat_.Y(kFrom.y), mat_.X(kTo.x), mat_.Y(kTo.y));
    const int middleX = mat_.X((kFrom.x + kTo.x) / 2);
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(kFrom.y)); },
                          kEffectSeconds))
        << "no rectangle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // The Fill and stroke section forward, its fields found down a column
    // that crosses the lists and the width box left of its spin arrows.
    const BOX strip = FindStrip(Screen(), input_->Geometry(main));
    ASSERT_TRUE(strip.Found()) << "no side bar strip";
    const BOX icon = FindRedIcon(Screen(), strip);
    ASSERT_TRUE(icon.Found()) << "no Fill and stroke icon";
    input_->Click(icon.left, icon.top + 4);
    const int column = strip.left - 120;
    std::vector<BOX> fields;
    WaitUntil(
        [&] {
            fields = WhiteFields(Screen(), column, strip.top, strip.bottom);
            return fields.size() >= 3;
        },
        kEffectSeconds);
    if (fields.size() < 3) DumpScreenshot(Screen(), "-no-fields");
    ASSERT_GE(fields.size(), 3u) << "no fill list, stroke list and width box";

    // Gradient in the fill list: None is shown, Gradient three rows on.
    const std::size_t popups = input_->Windows(program.pid(), "^$").size();
    input_->Click(column, (fields[0].top + fields[0].bottom) / 2);
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program.pid(), "^$").size() > popups; }, kEffectSeconds))
        << "the fill list did not drop";
    for (int i = 0; i < 3; ++i) input_->Key("Down");
    input_->Key("Return");
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program.pid(), "^$").size() == popups; }, kEffectSeconds));

    // The fill swatch right of the list opens the Gradient dialog.
    const int fillRow = (fields[0].top + fields[0].bottom) / 2;
    BOX swatch;
    WaitUntil(
        [&] {
            swatch = FindSwatchRightOf(Screen(), column, fillRow, fields[0].top - 6);
            return swatch.Found();
        },
        kEffectSeconds);
    if (!swatch.Found()) DumpScreenshot(Screen(), "-no-swatch");
    ASSERT_TRUE(swatch.Found()) << "no fill swatch right of the fill list from x " << column
                                << " along y " << fillRow;
    input_->Click((swatch.left + swatch.right) / 2, fillRow);
    const Window gradient = input_->WaitForWindow(program.pid(), "^Gradient$", kEffectSeconds);
    if (gradient == 0) DumpScreenshot(Screen(), "-no-gradient-dialog");
    ASSERT_NE(gradient, 0u) << "the fill swatch opened no Gradient dialog";
    // Reverse on the Settings page, then OK: each measured from the dialog's
    // bottom right corner.
    input_->Focus(gradient);
    const WINDOW_BOX dialog = input_->Geometry(gradient);
    const int right = dialog.x + dialog.width, bottom = dialog.y + dialog.height;
    input_->Click(right - 85, bottom - 91);
    input_->Click(right - 175, bottom - 24);
    if (!input_->WaitForNoWindow(program.pid(), "^Gradient$", kEffectSeconds))
        DumpScreenshot(Screen(), "-gradient-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Gradient$", kEffectSeconds))
        << "OK did not close the Gradient dialog";
    // The main window takes the keyboard back (to the swatch) before the
    // width box is clicked.
    StillScreen();

    // 2 mm as the stroke width, left with Tab.
    input_->Focus(main);
    input_->Click(column - 30, (fields[2].top + fields[2].bottom) / 2);
    input_->Key("ctrl+a");
    input_->Type("2 mm");
    input_->Key("Tab");

    input_->Focus(main);
    input_->Key("ctrl+s");
    Window chooser = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window w : input_->Windows(program.pid(), "."))
                if (w != main) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds))
        << "no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("fill");
    input_->Key("Return");
    const std::filesystem::path saved = documents / "fill.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program.pid(), "^fill\\.mesk5$", kEffectSeconds), 0u);
    const double twoMillimetres = 2.0 / 25.4 * INTERNAL_UNITS_PER_INCH;
    SAVED_FILL fill;
    ASSERT_TRUE(ReadSaved(saved, fill));
    EXPECT_EQ(fill.fillType, 3);
    EXPECT_TRUE(fill.hasGradient);
    EXPECT_TRUE(fill.whiteFirst) << "the gradient was not reversed";
    EXPECT_NEAR(fill.strokeWidth, twoMillimetres, 1e-6);

    // Ctrl+Z, one change at a time: the width, the reversal, then the
    // gradient fill.
    struct STEP {
        int fillType;
        bool hasGradient;
        bool whiteFirst;
        double width;
    };
    const STEP steps[] = {{3, true, true, 1.0}, {3, true, false, 1.0}, {0, false, false, 1.0}};
    for (const STEP& step : steps) {
        // The last save's please-wait window gone (the file is written before
        // it closes), the keys reach the main window.
        EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Please Wait", kEffectSeconds));
        input_->Focus(main);
        input_->Key("ctrl+z");
        input_->Key("ctrl+s");
        SAVED_FILL again;
        EXPECT_TRUE(WaitUntil(
            [&] {
                return ReadSaved(saved, again) && again.fillType == step.fillType &&
                       again.hasGradient == step.hasGradient &&
                       again.whiteFirst == step.whiteFirst &&
                       std::abs(again.strokeWidth - step.width) < 1e-6;
            },
            kEffectSeconds))
            << "after Ctrl+Z: fill " << again.fillType << " gradient " << again.hasGradient
            << " from white " << again.whiteFirst << " width " << again.strokeWidth;
    }
    QuitProgram(program, main);
}

}  // namespace
