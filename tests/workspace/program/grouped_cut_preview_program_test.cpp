// The Cut Settings' preview against what the cutter receives, in the running
// program with real input: a rectangle and a circle welded into one, a text
// typed and given another font while it is typed, and a star drawn with the
// pen, all three grouped. The preview and the job sent to the fake cutter on
// a pseudo-terminal hold the same shapes: the star and the weld, which the
// tools make as cut lines, and not the text, which a text is made as: the
// printed part of print-and-cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "plot_reading.h"
#include "serial_cut.h"
#include "side_bar_session.h"
#include "test_fonts.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;

constexpr int kPenButton = 4;

// The design, in inches on the mat: the star's points around its centre,
// the welded rectangle and circle, and where the text is typed (its
// baseline's start) with the box its letters take. The mat's grid lines
// catch a point near them (sixths of an inch): the shapes' corners lie on
// them, the star's highest point too, and its other points within the
// weld's width, away from them.
constexpr INCHES kStarCentre{1.0, 0.95};
// Tips no sharper than the blade's loops and overcut reach past as at a
// square corner.
constexpr double kStarOuter = 0.45, kStarInner = 0.27;
constexpr INCHES kRectFrom{2 / 6.0, 10 / 6.0}, kRectTo{8 / 6.0, 14 / 6.0};
constexpr INCHES kCircleFrom{1.0, 11 / 6.0}, kCircleTo{11 / 6.0, 16 / 6.0};
constexpr INCHES kTextAt{0.4, 3.6};
constexpr INCHES kTextFrom{0.4, 2.85}, kTextTo{1.6, 3.85};

// Where the Cut Settings window shows its preview, from the window's top
// left corner (the layout's place, rulers and scroll bars left out).
constexpr int kPreviewLeft = 452, kPreviewTop = 90, kPreviewRight = 910, kPreviewBottom = 570;

std::vector<INCHES> StarPoints() {
    std::vector<INCHES> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? kStarOuter : kStarInner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        points.push_back({kStarCentre.x + r * std::cos(a), kStarCentre.y + r * std::sin(a)});
    }
    return points;
}

// The star's box and the weld's, the design the cut is to hold.
std::vector<INCHES> CutDesignCorners() {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (INCHES p : StarPoints()) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {{std::min(x0, kRectFrom.x), std::min(y0, kRectFrom.y)},
            {std::max(x1, kCircleTo.x), std::max(y1, kCircleTo.y)}};
}

// The red of cut lines; and black, which the printed part of print-and-cut
// is drawn in.
bool Red(unsigned long p) {
    return Screenshot::Red(p) > 180 && Screenshot::Green(p) < 90 && Screenshot::Blue(p) < 90;
}
bool RedOrBlack(unsigned long p) {
    return Red(p) || Screenshot::Brightness(p) < 60;
}

// The ink of a picture inside a box, and the box it spans.
struct INK {
    int count = 0;
    BOUNDS box;
};
INK InkIn(const Screenshot& shot, int x0, int y0, int x1, int y1,
          bool (*ink)(unsigned long) = Red) {
    INK found;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x)
            if (ink(shot.At(x, y))) {
                ++found.count;
                found.box.Add(x, y);
            }
    return found;
}

class GroupedCutPreviewTest : public SideBarSessionTest {
protected:
    void SetUp() override {
        SideBarSessionTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_EQ(runCommand("command -v hp2xx").exitCode, 0)
            << "hp2xx is needed (scripts/packages-test.txt)";
        ASSERT_TRUE(std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"))
            << "DejaVu Serif is not installed";
        ASSERT_TRUE(cutter_.Open()) << "no pseudo-terminal";
        ASSERT_TRUE(RegisterCutterPort(temp_.path() / "home", cutter_.DevicePath()));
        program_.SetEnvironment({"FONTCONFIG_FILE=" + TwoFontsConfig(temp_.path() / "fontconfig")});
        ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    }

    bool Shows(const std::vector<INCHES>& points, const std::string& step) {
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNearAll(shot, mat_, points);
            },
            kEffectSeconds);
        if (!shown) DumpScreenshot(shot, "-" + step);
        return shown;
    }

    void Drag(INCHES from, INCHES to) {
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
    }

    FakeSerialCutter cutter_;
};

TEST_F(GroupedCutPreviewTest, ThePreviewHoldsWhatTheCutterReceives) {
    // The weld: a rectangle and a circle over it, Path > Union.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    Drag(kRectFrom, kRectTo);
    ASSERT_TRUE(PickCircle(*input_, program_.pid(), main_, palette_, kEffectSeconds))
        << "the shapes button's list did not show";
    Drag(kCircleFrom, kCircleTo);
    ASSERT_TRUE(Shows({{kRectFrom.x, 2.0}, {kCircleTo.x, 2.25}}, "shapes"))
        << "no rectangle and circle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");
    ASSERT_TRUE(input_->ChooseFromMenuBar(program_.pid(), main_, "alt+p", {}, kEffectSeconds))
        << "no Path menu";

    // The text, its font changed from the Text section while it is typed.
    input_->Click(palette_.x, palette_.buttons[kTextButton]);
    input_->Click(mat_.X(kTextAt.x), mat_.Y(kTextAt.y));
    input_->Type("Hi");
    ASSERT_TRUE(WaitUntil(
        [&] {
            return InkIn(Screen(), mat_.X(kTextFrom.x), mat_.Y(kTextFrom.y), mat_.X(kTextTo.x),
                         mat_.Y(kTextTo.y))
                       .count > 100;
        },
        kEffectSeconds))
        << "the text is not shown";
    ASSERT_TRUE(OpenSection(ICON_TEXT, 60, 4)) << "no Text section fields";
    ASSERT_TRUE(ChooseInList(fields_[1], "Down", 1)) << "no font chosen";

    // The star, clicked corner by corner with the pen and closed on its
    // first corner.
    input_->Click(palette_.x, palette_.buttons[kPenButton]);
    const std::vector<INCHES> star = StarPoints();
    for (INCHES p : star) input_->Click(mat_.X(p.x), mat_.Y(p.y));
    input_->Click(mat_.X(star[0].x), mat_.Y(star[0].y));
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    ASSERT_TRUE(Shows({star[0], star[4]}, "star")) << "no star";
    input_->Focus(main_);
    input_->Key("ctrl+a");
    input_->Key("ctrl+g");
    // The pointer off the design.
    input_->MoveTo(mat_.X(2.8), mat_.Y(3.8));
    StillScreen();

    const Window settings = OpenCutSettings(*input_, program_.pid(), main_);
    ASSERT_NE(settings, 0u) << "no Cut Settings";
    ASSERT_TRUE(ChooseSerialPort(*input_, program_.pid(), settings)) << "no port list";
    const WINDOW_BOX box = input_->Geometry(settings);
    const Screenshot preview = StillScreen();
    DumpScreenshot(preview, "-preview");
    const INK shown = InkIn(preview, box.x + kPreviewLeft, box.y + kPreviewTop,
                            box.x + kPreviewRight, box.y + kPreviewBottom);
    ASSERT_GT(shown.count, 0) << "the preview shows nothing";
    ASSERT_TRUE(PressCut(*input_, program_.pid(), settings)) << "Cut left the window up";
    ASSERT_TRUE(WaitForWholeJob(cutter_))
        << "the cutter received " << cutter_.ReceivedSize() << " bytes and no job end";
    const std::string job = cutter_.Received();
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds))
        << "the progress window stayed";

    // The cutter receives the star and the weld, and nothing beyond them.
    const std::vector<INCHES> design = CutDesignCorners();
    ExpectCutOfTheDesign(job, temp_.path(), design, mat_.inch);

    // The preview shows the same design at its own scale: the box of its
    // ink has the design's proportions, the star and the weld each show
    // inside it, and nothing shows where the text would lie below them.
    const double wide = design[1].x - design[0].x, high = design[1].y - design[0].y;
    const double shownWide = shown.box.x1 - shown.box.x0 + 1,
                 shownHigh = shown.box.y1 - shown.box.y0 + 1;
    EXPECT_NEAR(shownWide / shownHigh, wide / high, 0.08 * wide / high)
        << "the preview's ink spans " << shownWide << " x " << shownHigh << " pixels";
    const double scale = shownHigh / high;
    auto px = [&](double x) { return static_cast<int>(shown.box.x0 + (x - design[0].x) * scale); };
    auto py = [&](double y) { return static_cast<int>(shown.box.y0 + (y - design[0].y) * scale); };
    EXPECT_GT(InkIn(preview, px(kStarCentre.x - 0.3), py(kStarCentre.y - 0.6),
                    px(kStarCentre.x + 0.3), py(kStarCentre.y + 0.6))
                  .count,
              0)
        << "the preview leaves out the star";
    EXPECT_GT(
        InkIn(preview, px(kRectFrom.x), py(kRectFrom.y), px(kCircleTo.x), py(kCircleTo.y)).count, 0)
        << "the preview leaves out the weld";
    EXPECT_EQ(
        InkIn(preview, px(kTextFrom.x), py(kTextFrom.y), px(kTextTo.x), py(kTextTo.y), RedOrBlack)
            .count,
        0)
        << "the preview shows the text, which is not cut";
    QuitWithoutSaving(program_, main_);
}

}  // namespace
