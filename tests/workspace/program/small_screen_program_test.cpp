// The program on the small screens users have, under a window manager that
// places and decorates windows as a desktop does: 1024 x 600 at one device
// pixel a point, and 1366 x 768 at two. A window larger than the screen
// still lies wholly on it and its buttons can be pressed with the mouse: the
// Cut Settings' Cut, the file chooser's Cancel. Every quick bar command,
// every palette tool and every side bar section can be reached: on the bar
// or under its More button, by scrolling the palette and the section strip.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "side_bar_session.h"
#include "window_manager.h"

namespace {

using namespace program_driver;

struct SMALL_SCREEN {
    const char* name;
    int width, height, scale;
};

const SMALL_SCREEN kSmallScreens[] = {
    {"netbook", 1024, 600, 1},
    {"laptop_at_scale_two", 1366, 768, 2},
};

// The quick bar's buttons in their order, and those a test clicks.
constexpr int kQuickBarButtons = 13;
constexpr int kLibraryButton = 10, kPreviewButton = 11, kPrintButton = 12;
// The quick bar's grey.
constexpr unsigned long kQuickBarGrey = 0x999999;
// A palette button's face while its tool is current (the mouse away).
constexpr unsigned long kCurrentToolFace = 0x8E8E8E;
// The Layers section's list.
constexpr unsigned long kLayerListColour = 0x323232;
// The Layers icon on the section strip: before Hints, the last.
constexpr int kLayersFromLastIcon = 1;
// The arrow bands at the ends of a palette and a section strip that scroll,
// in points, and their arrows' colours: the palette's where it ends, the
// strip's where it goes on.
constexpr int kPaletteArrowBand = 12, kStripArrowBand = 12;
// The section strip's width, in points.
constexpr int kStripWidth = 38;
constexpr unsigned long kFaintPaletteArrow = 0xA8A8A8, kStripArrowColour = 0x404040;

struct RUN {
    int begin = 0, end = 0;
    int Middle() const { return (begin + end) / 2; }
};

// The runs of [from, to) where `hit` holds, one run across gaps of up to
// `gap` misses.
std::vector<RUN> Runs(int from, int to, int gap, const std::function<bool(int)>& hit) {
    std::vector<RUN> runs;
    for (int i = from; i < to; ++i) {
        if (!hit(i)) continue;
        if (!runs.empty() && i - runs.back().end - 1 <= gap) runs.back().end = i;
        else runs.push_back({i, i});
    }
    return runs;
}

// The quick bar's icons' blue (not the title bar's light blue).
bool Blue(unsigned long p) {
    return Screenshot::Blue(p) > 140 && Screenshot::Red(p) < 100;
}

// Where the chooser's Cancel lies from its frame's bottom right corner, in
// points: beside Open or Save, the last button of the row along its bottom.
constexpr int kChooserCancelFromRight = 130, kChooserButtonsFromBottom = 24;

class SmallScreenTest : public ProgramTest, public ::testing::WithParamInterface<SMALL_SCREEN> {
protected:
    SmallScreenTest() {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
    }

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!manager_.Start(server_, 30)) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no window manager (openbox is needed)";
            GTEST_SKIP() << "no openbox";
        }
        program_.SetEnvironment({"GDK_SCALE=" + std::to_string(GetParam().scale)});
        ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home",
                                   temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
    }

    std::string Shot(const std::string& step) const {
        return std::string("-") + GetParam().name + "-" + step;
    }

    // The window's frame lies wholly on the screen.
    void ExpectOnScreen(Window window, const std::string& what) const {
        SCOPED_TRACE(what);
        const WINDOW_BOX frame = FrameOf(server_.display(), window);
        EXPECT_GT(frame.width, 0);
        EXPECT_GE(frame.x, 0);
        EXPECT_GE(frame.y, 0);
        EXPECT_LE(frame.x + frame.width, screenWidth_);
        EXPECT_LE(frame.y + frame.height, screenHeight_);
    }

    // Waits until the window's frame lies wholly on the screen and has kept
    // its place and size for half a second: the program may fit it after it
    // first showed, and the window may grow again as it fills before the
    // program fits it once more.
    bool WaitUntilOnScreen(Window window) const {
        WINDOW_BOX last{};
        auto since = std::chrono::steady_clock::now();
        return WaitUntil(
            [&] {
                const WINDOW_BOX frame = FrameOf(server_.display(), window);
                const bool on = frame.width > 0 && frame.x >= 0 && frame.y >= 0 &&
                                frame.x + frame.width <= screenWidth_ &&
                                frame.y + frame.height <= screenHeight_;
                const bool same = frame.x == last.x && frame.y == last.y &&
                                  frame.width == last.width && frame.height == last.height;
                const auto now = std::chrono::steady_clock::now();
                if (!on || !same) since = now;
                last = frame;
                return on && now - since >= std::chrono::milliseconds(500);
            },
            kEffectSeconds);
    }

    // Whether most of the box shows a picture of its own: neither what the
    // screen showed `before` nor black, which is what a window shows on the
    // screen until it is first drawn.
    static bool DrawnAnew(const Screenshot& shot, const Screenshot& before, const WINDOW_BOX& box) {
        int pixels = 0, anew = 0;
        for (int y = box.y; y < box.y + box.height; y += 2) {
            for (int x = box.x; x < box.x + box.width; x += 2) {
                if (!shot.Contains(x, y) || !before.Contains(x, y)) continue;
                ++pixels;
                const unsigned long p = shot.At(x, y);
                if (p != before.At(x, y) && p != 0) ++anew;
            }
        }
        return pixels > 0 && anew > pixels / 2;
    }

    // Turns the mouse wheel over the point `times` notches with `button`
    // (4 up, 5 down, 6 left, 7 right).
    void Wheel(int x, int y, int button, int times) const {
        input_->MoveTo(x, y);
        input_->Run("click --repeat " + std::to_string(times) + " --delay 20 " +
                    std::to_string(button));
    }

    // The palette on the screen: its columns, and its rows from its top to
    // the status bar. False when none showed.
    bool FindPaletteStrip(RUN& columns, RUN& rows) const {
        return WaitUntil(
            [&] {
                const Screenshot shot = Screen();
                const WINDOW_BOX frame = FrameOf(server_.display(), main_);
                std::vector<RUN> found =
                    Runs(frame.x, frame.x + frame.width / 4, 0, [&](int x) {
                        int grey = 0;
                        for (int y = frame.y; y < frame.y + frame.height; ++y)
                            if (shot.Contains(x, y) && shot.At(x, y) == kPaletteGrey) ++grey;
                        return grey > frame.height / 4;
                    });
                if (found.empty()) return false;
                columns = found.front();
                const int edge = columns.begin + 1;
                found = Runs(frame.y, frame.y + frame.height, 4 * GetParam().scale,
                             [&](int y) { return shot.Contains(edge, y) && shot.At(edge, y) == kPaletteGrey; });
                if (found.empty()) return false;
                rows = found.front();
                return rows.end - rows.begin > 100;
            },
            kStartSeconds);
    }

    // The palette's buttons from the top: runs of rows with dark pixels.
    std::vector<RUN> PaletteButtons(const Screenshot& shot, const RUN& columns,
                                    const RUN& rows) const {
        return Runs(rows.begin, rows.end, 8 * GetParam().scale, [&](int y) {
            for (int x = columns.begin; x <= columns.end; ++x)
                if (Screenshot::Brightness(shot.At(x, y)) < 150) return true;
            return false;
        });
    }

    // Pixels of the current tool's face in the rows.
    int CurrentFaceIn(const Screenshot& shot, const RUN& columns, const RUN& rows) const {
        return ColourIn(shot, kCurrentToolFace, columns.begin, rows.begin, columns.end + 1,
                        rows.end + 1);
    }

    // Clicks the palette button in `rows` and moves the pointer away (its
    // hover face is not the current one); true once the button shows as the
    // current tool.
    bool ClickMakesCurrent(const RUN& columns, const RUN& rows) {
        input_->Click(columns.Middle(), rows.Middle());
        const WINDOW_BOX frame = FrameOf(server_.display(), main_);
        input_->MoveTo(frame.x + frame.width / 2, frame.y + frame.height / 2);
        return WaitUntil([&] { return CurrentFaceIn(Screen(), columns, rows) > 50; },
                         kEffectSeconds);
    }

    // Clicks the quick bar's button `index` where it shows, or picks it from
    // the More button's list when the bar has no room for it.
    bool ClickQuickBarButton(int index) {
        RUN paletteColumns, paletteRows;
        if (!FindPaletteStrip(paletteColumns, paletteRows)) return false;
        const Screenshot shot = StillScreen();
        const WINDOW_BOX frame = FrameOf(server_.display(), main_);
        // The bar: the rows of its grey above the palette.
        const int edge = paletteColumns.begin + 2;
        const std::vector<RUN> bars = Runs(frame.y, paletteRows.begin, 0, [&](int y) {
            return shot.At(edge, y) == kQuickBarGrey;
        });
        EXPECT_FALSE(bars.empty()) << "no quick bar above the palette";
        if (bars.empty()) return false;
        const int top = bars.back().begin, bottom = bars.back().end + 1;
        // The icons: runs of columns holding blue above the palette.
        const std::vector<RUN> icons =
            Runs(frame.x, frame.x + frame.width, 4 * GetParam().scale, [&](int x) {
                for (int y = top; y < bottom; ++y)
                    if (shot.Contains(x, y) && Blue(shot.At(x, y))) return true;
                return false;
            });
        const int shown = static_cast<int>(icons.size());
        if (index < shown) {
            const RUN rows = Runs(top, bottom, 4, [&](int y) {
                                 return Blue(shot.At(icons[index].Middle(), y));
                             }).front();
            input_->Click(icons[index].Middle(), rows.Middle());
            return true;
        }
        EXPECT_LT(shown, kQuickBarButtons) << "the bar shows every button but not " << index;
        if (icons.empty() || shown >= kQuickBarButtons) return false;
        // The More button: the light face right of the last icon.
        const std::vector<RUN> faces =
            Runs(icons.back().end + 1, frame.x + frame.width, 0, [&](int x) {
                int light = 0;
                for (int y = top; y < bottom; ++y)
                    if (shot.Contains(x, y) && Screenshot::Brightness(shot.At(x, y)) > 235) ++light;
                return light > 10 * GetParam().scale;
            });
        EXPECT_FALSE(faces.empty()) << "no More button on a bar without room for every button";
        if (faces.empty()) return false;
        // Its rows, across its label.
        const RUN rows = Runs(top, bottom, 8 * GetParam().scale, [&](int y) {
                             return Screenshot::Brightness(shot.At(faces.front().Middle(), y)) > 235;
                         }).front();
        input_->Click(faces.front().Middle(), rows.Middle());
        // The list: a window without a name, below the button.
        WINDOW_BOX box;
        const bool dropped = WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_.pid(), "^$")) {
                    box = input_->Geometry(w);
                    if (box.width > 8 && box.height > 8 && box.y >= rows.end) return true;
                }
                return false;
            },
            kEffectSeconds);
        StillScreen(5);
        DumpScreenshot(Screen(), Shot("more-list"));
        EXPECT_TRUE(dropped) << "the More button dropped no list";
        if (!dropped) return false;
        // Its items: the buttons off the bar, in their order, rows alike.
        const int items = kQuickBarButtons - shown;
        const int item = index - shown;
        input_->Click(box.x + box.width / 2, box.y + (2 * item + 1) * box.height / (2 * items));
        return true;
    }

    // The side bar's section strip once the main window shows it.
    bool WaitForSectionStrip(SCREEN_BOX& strip) const {
        return WaitUntil(
            [&] {
                strip = FindSectionStrip(Screen(), input_->Geometry(main_));
                return strip.Found();
            },
            kStartSeconds);
    }

    WindowManager manager_;
    testing_support::TempDir temp_;
    ProgramProcess program_;
    Window main_ = 0;
};

// The dialog is made larger than the screen: it shows at the size that
// fits, and the wheel scrolls its button row, Cut at its right end, into
// view. A click there is the Cut: Cancel would close it with nothing after.
TEST_P(SmallScreenTest, CutSettingsFitAndTheirCutButtonTakesAClick) {
    input_->Key("ctrl+shift+c");
    const Window settings = input_->WaitForWindow(program_.pid(), "^Cut Settings$", kEffectSeconds);
    ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
    DumpScreenshot(StillScreen(), Shot("cut-settings"));
    ExpectOnScreen(settings, "Cut Settings");
    const WINDOW_BOX box = FrameOf(server_.display(), settings);
    const int scale = GetParam().scale;
    // To the ends: down, and right where the width does not fit either.
    Wheel(box.x + box.width / 2, box.y + box.height / 2, 5, 60);
    Wheel(box.x + box.width / 2, box.y + box.height / 2, 7, 60);
    DumpScreenshot(StillScreen(), Shot("cut-settings-scrolled"));
    // The Cut button's middle: 5 and 6 dialog units (some 10 and 12 points)
    // inside the items' bottom right corner, past the frame and the bars.
    const int cutX = box.x + box.width - scale * (4 + 17 + 10 + 27);
    const int cutY = box.y + box.height - scale * (4 + 17 + 12 + 7);
    const std::vector<Window> before = input_->Windows(program_.pid(), ".");
    input_->Click(cutX, cutY);
    // Cut with nothing on the mat or no cutter says so in a window of its own.
    const Window answer = input_->WaitForNewWindow(program_.pid(), before, kEffectSeconds);
    DumpScreenshot(StillScreen(), Shot("after-cut"));
    EXPECT_NE(answer, 0u) << "the click at the Cut button's place started no cut";
    if (answer != 0) {
        ExpectOnScreen(answer, "the cut's answer");
        input_->Focus(answer);
        input_->Key("Escape");
    }
}

// The choosers size themselves by their font: each must still fit, be drawn
// over the main window, with its Cancel beside Open or Save at its bottom
// right, and Cancel must take a click. At scale 2 on the laptop's screen
// Open goes without its frame to fit, and Save, its name row above the
// folders, is taller than the screen even so.
TEST_P(SmallScreenTest, FileChoosersFitAndTheirCancelTakesAClick) {
    struct CHOOSER {
        const char* keys;
        const char* title;
        const char* name;
    };
    const CHOOSER choosers[] = {
        {"ctrl+o", "^Open$", "open"},
        {"ctrl+s", "^Save As$", "save"},
    };
    const int scale = GetParam().scale;
    for (const CHOOSER& shown : choosers) {
        SCOPED_TRACE(shown.name);
        input_->Focus(main_);
        const Screenshot before = StillScreen();
        input_->Key(shown.keys);
        const Window chooser = input_->WaitForWindow(program_.pid(), shown.title, kEffectSeconds);
        ASSERT_NE(chooser, 0u) << shown.keys << " opened no chooser";
        EXPECT_TRUE(WaitUntilOnScreen(chooser)) << "the chooser reaches past the screen";
        ExpectOnScreen(chooser, "the chooser");
        const WINDOW_BOX box = FrameOf(server_.display(), chooser);
        EXPECT_TRUE(WaitUntil([&] { return DrawnAnew(Screen(), before, box); }, kEffectSeconds))
            << "the chooser is not drawn over the main window";
        DumpScreenshot(StillScreen(), Shot(std::string(shown.name) + "-chooser"));
        input_->Click(box.x + box.width - scale * kChooserCancelFromRight,
                      box.y + box.height - scale * kChooserButtonsFromBottom);
        const bool closed = input_->WaitForNoWindow(program_.pid(), shown.title, kEffectSeconds);
        DumpScreenshot(StillScreen(), Shot(std::string(shown.name) + "-chooser-cancelled"));
        ASSERT_TRUE(closed) << "the click at Cancel left the chooser open";
    }
}

// The main window lies on the screen with its frame.
TEST_P(SmallScreenTest, MainWindowLiesOnTheScreen) {
    EXPECT_TRUE(WaitUntilOnScreen(main_));
    // Drawn: the tool palette's grey shows.
    EXPECT_TRUE(WaitUntil(
        [&] { return ColourIn(Screen(), kPaletteGrey, 0, 0, screenWidth_, screenHeight_) > 100; },
        kStartSeconds))
        << "no tool palette";
    DumpScreenshot(StillScreen(), Shot("main"));
    ExpectOnScreen(main_, "the main window");
}

// Library, Preview and Print answer from the quick bar: from their buttons
// where the bar has room, else from its More button's list.
TEST_P(SmallScreenTest, QuickBarLibraryPreviewAndPrintAnswer) {
    struct COMMAND {
        int button;
        const char* window;
        const char* name;
    };
    const COMMAND commands[] = {
        {kLibraryButton, "^Library$", "library"},
        {kPreviewButton, "^Preview Options$", "preview"},
        {kPrintButton, "^Print$", "print"},
    };
    for (const COMMAND& command : commands) {
        SCOPED_TRACE(command.name);
        input_->Focus(main_);
        ASSERT_TRUE(ClickQuickBarButton(command.button));
        const Window answer = input_->WaitForWindow(program_.pid(), command.window, kEffectSeconds);
        DumpScreenshot(StillScreen(), Shot(std::string("quick-bar-") + command.name));
        EXPECT_NE(answer, 0u) << "the quick bar's " << command.name << " opened no window";
        if (answer == 0) continue;
        ExpectOnScreen(answer, command.name);
        // Out of the way of the next: the library window hides by Enter,
        // the dialogs close by Escape.
        input_->Focus(answer);
        input_->Key(command.button == kLibraryButton ? "Return" : "Escape");
        EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), command.window, kEffectSeconds))
            << command.name << " stayed open";
    }
}

// The palette's last tool takes a click: the wheel scrolls a palette too
// short for its buttons until the last shows.
TEST_P(SmallScreenTest, LastPaletteToolTakesAClick) {
    RUN columns, rows;
    ASSERT_TRUE(FindPaletteStrip(columns, rows)) << "no tool palette";
    const std::vector<RUN> first = PaletteButtons(StillScreen(), columns, rows);
    ASSERT_FALSE(first.empty());
    Wheel(columns.Middle(), rows.Middle(), 5, 40);
    // Far more notches than the end needs: the palette stays where the first
    // ones that reached it left it, the last tool whole (a margin of palette
    // below it). A loaded program may still be taking them.
    Screenshot scrolled;
    std::vector<RUN> buttons;
    const bool whole = WaitUntil(
        [&] {
            scrolled = SettledScreen();
            buttons = PaletteButtons(scrolled, columns, rows);
            return !buttons.empty() && buttons.back().end + 2 < rows.end;
        },
        kEffectSeconds);
    DumpScreenshot(scrolled, Shot("palette-scrolled"));
    ASSERT_FALSE(buttons.empty());
    const RUN last = buttons.back();
    EXPECT_TRUE(whole) << "the last tool is cut off at the palette's end";
    EXPECT_EQ(CurrentFaceIn(scrolled, columns, last), 0) << "the last tool is current already";
    EXPECT_TRUE(ClickMakesCurrent(columns, last)) << "the last tool did not become current";
    DumpScreenshot(StillScreen(), Shot("last-tool"));
}

// The Layers section comes forward by its icon on the strip, scrolled into
// view where the strip is too short for every icon.
TEST_P(SmallScreenTest, LayersSectionComesForwardByItsIcon) {
    SCREEN_BOX strip;
    ASSERT_TRUE(WaitForSectionStrip(strip)) << "no section strip";
    Wheel(strip.MiddleX(), strip.MiddleY(), 5, 20);
    // Once the strip stays put: a loaded program may still be taking the
    // notches, and a strip caught halfway shows other icons last.
    const Screenshot scrolled = SettledScreen();
    DumpScreenshot(scrolled, Shot("strip-scrolled"));
    const std::vector<SCREEN_BOX> icons = StripIcons(scrolled, strip);
    ASSERT_GT(icons.size(), static_cast<std::size_t>(kLayersFromLastIcon));
    const SCREEN_BOX layers = icons[icons.size() - 1 - kLayersFromLastIcon];
    const WINDOW_BOX frame = FrameOf(server_.display(), main_);
    auto listPixels = [&] {
        return ColourIn(Screen(), kLayerListColour, frame.x + frame.width / 2, frame.y, strip.left,
                        frame.y + frame.height);
    };
    input_->Click(layers.MiddleX(), layers.MiddleY());
    const int scale = GetParam().scale;
    EXPECT_TRUE(
        WaitUntil([&] { return listPixels() > 2000 * scale * scale; }, kEffectSeconds))
        << "the Layers list did not come forward";
    DumpScreenshot(StillScreen(), Shot("layers"));
}

// The palette's arrow bands on a strip too tall for the palette: the top
// one's arrow faint while the strip is at its top, the bottom one's faint
// once it reaches its end; a click on the bottom one scrolls a button down.
// Clicked until it turns faint, the last tool shows whole and takes a click,
// no wheel turned.
TEST_P(SmallScreenTest, PaletteArrowBringsTheLastToolIntoView) {
    RUN columns, rows;
    ASSERT_TRUE(FindPaletteStrip(columns, rows)) << "no tool palette";
    const int band = kPaletteArrowBand * GetParam().scale;
    auto faintIn = [&](const Screenshot& shot, int top) {
        return ColourIn(shot, kFaintPaletteArrow, columns.begin, top, columns.end + 1, top + band);
    };
    Screenshot shot = StillScreen();
    DumpScreenshot(shot, Shot("palette-arrows"));
    if (faintIn(shot, rows.begin) == 0) {
        // No arrows: every tool shows.
        const std::vector<RUN> buttons = PaletteButtons(shot, columns, rows);
        ASSERT_FALSE(buttons.empty());
        EXPECT_LT(buttons.back().end + 2, rows.end) << "the last tool is cut off without arrows";
        return;
    }
    const int bottomBand = rows.end + 1 - band;
    EXPECT_EQ(faintIn(shot, bottomBand), 0) << "the strip shows its end before any scroll";
    int clicks = 0;
    for (; clicks < 40 && faintIn(shot, bottomBand) == 0; ++clicks) {
        const Screenshot before = shot;
        input_->Click(columns.Middle(), bottomBand + band / 2);
        const bool moved = WaitUntil([&] { return (shot = Screen()).pixels != before.pixels; },
                                     kEffectSeconds);
        if (!moved) DumpScreenshot(shot, Shot("palette-arrow-stuck"));
        ASSERT_TRUE(moved) << "a click on the arrow did not scroll the palette";
        shot = StillScreen();
    }
    DumpScreenshot(shot, Shot("palette-arrow-end"));
    EXPECT_GT(clicks, 0);
    ASSERT_GT(faintIn(shot, bottomBand), 0) << "the arrow never reached the strip's end";
    EXPECT_EQ(faintIn(shot, rows.begin), 0) << "the top arrow stays faint on a scrolled strip";
    // The buttons between the bands; the last whole above the bottom band.
    const RUN between{rows.begin + band, bottomBand - 1};
    const std::vector<RUN> buttons = PaletteButtons(shot, columns, between);
    ASSERT_FALSE(buttons.empty());
    const RUN last = buttons.back();
    EXPECT_EQ(CurrentFaceIn(shot, columns, last), 0) << "the last tool is current already";
    EXPECT_TRUE(ClickMakesCurrent(columns, last)) << "the last tool did not become current";
}

// The section strip too short for its icons shows an arrow band at its
// bottom; clicked until the band goes, the Layers icon is in view and
// brings its section forward.
TEST_P(SmallScreenTest, SectionStripArrowBringsTheLayersIconIntoView) {
    SCREEN_BOX strip;
    ASSERT_TRUE(WaitForSectionStrip(strip)) << "no section strip";
    // Where the strip lies once the window has its layout.
    Screenshot shot = StillScreen();
    strip = FindSectionStrip(shot, input_->Geometry(main_));
    ASSERT_TRUE(strip.Found()) << "no section strip on the still screen";
    DumpScreenshot(shot, Shot("strip-arrows"));
    const int band = kStripArrowBand * GetParam().scale;
    const int bottomBand = strip.bottom - band;
    // The arrow lies in the middle of the whole strip, which reaches left
    // of the columns its icons leave clear.
    const int stripWidth = kStripWidth * GetParam().scale;
    auto arrowIn = [&](const Screenshot& picture, int top) {
        return ColourIn(picture, kStripArrowColour, strip.right - stripWidth, top, strip.right,
                        top + band);
    };
    EXPECT_EQ(arrowIn(shot, strip.top), 0) << "an up arrow on a strip at its top";
    for (int clicks = 0; clicks < 40 && arrowIn(shot, bottomBand) > 0; ++clicks) {
        const Screenshot before = shot;
        input_->Click(strip.right - stripWidth / 2, bottomBand + band / 2);
        ASSERT_TRUE(WaitUntil([&] { return (shot = Screen()).pixels != before.pixels; },
                              kEffectSeconds))
            << "a click on the arrow did not scroll the strip";
        shot = StillScreen();
    }
    DumpScreenshot(shot, Shot("strip-arrow-end"));
    EXPECT_EQ(arrowIn(shot, bottomBand), 0) << "the arrow never reached the strip's end";
    const std::vector<SCREEN_BOX> icons = StripIcons(shot, strip);
    ASSERT_GT(icons.size(), static_cast<std::size_t>(kLayersFromLastIcon));
    const SCREEN_BOX layers = icons[icons.size() - 1 - kLayersFromLastIcon];
    const WINDOW_BOX frame = FrameOf(server_.display(), main_);
    input_->Click(layers.MiddleX(), layers.MiddleY());
    const int scale = GetParam().scale;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ColourIn(Screen(), kLayerListColour, frame.x + frame.width / 2, frame.y,
                            strip.left, frame.y + frame.height) > 2000 * scale * scale;
        },
        kEffectSeconds))
        << "the Layers list did not come forward";
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest, ::testing::ValuesIn(kSmallScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
