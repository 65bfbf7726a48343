// The program on the desktops users have: a screen of 1600 x 1000 shown at
// one and at two device pixels a point, where the main window must lie
// wholly on the screen, and a dark theme, which the program's own bars take
// as the dialogs do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "side_bar_session.h"

namespace {

using namespace program_driver;

class ScreenAndThemeTest : public ProgramTest {
protected:
    // Starts the program with `environment` and a home of its own (nothing
    // remembered of an earlier start); its main window, 0 when none showed.
    Window Start(const std::vector<std::string>& environment, const std::string& home) {
        program_ = std::make_unique<ProgramProcess>();
        program_->SetEnvironment(environment);
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / home, temp_.path() / "work",
                             server_.Name())) {
            return 0;
        }
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    // Closes the program as a window manager's close button does.
    void Close(Window window) {
        SendCloseMessage(server_.display(), window);
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    }

    // Starts the program at `scale` with the home `home` and finds its main
    // window wholly on the screen; closes it.
    void ExpectMainWindowOnScreen(int scale, const std::string& home) {
        const Window window = Start({"GDK_SCALE=" + std::to_string(scale)}, home);
        ASSERT_NE(window, 0u) << "no main window appeared";
        const Screenshot shot = StillScreen();
        DumpScreenshot(shot, "-" + std::to_string(screenWidth_) + "x" +
                                 std::to_string(screenHeight_) + "-" + home + "-scale" +
                                 std::to_string(scale));
        const WINDOW_BOX box = input_->Geometry(window);
        EXPECT_GT(box.width, 0);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.width, screenWidth_);
        EXPECT_LE(box.y + box.height, screenHeight_);
        Close(window);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

class ScreenFitTest : public ScreenAndThemeTest {
protected:
    ScreenFitTest() {
        screenWidth_ = 1600;
        screenHeight_ = 1000;
    }
};

// The first start at scale 1 places the window by the screen and keeps its
// place; at scale 2 the same place is twice as large and must shrink to the
// work area; a fresh start at scale 2 lays the window out by the smaller
// work area.
TEST_F(ScreenFitTest, MainWindowLiesOnTheScreenAtEveryScale) {
    struct {
        int scale;
        const char* home;
    } const starts[] = {{1, "home"}, {2, "home"}, {2, "fresh-home"}};
    for (const auto& [scale, home] : starts) {
        SCOPED_TRACE("scale " + std::to_string(scale) + " in " + home);
        ExpectMainWindowOnScreen(scale, home);
    }
}

// A screen shown at two display pixels a point, as large again as one of
// 1366 x 768 shown at one: the same room in points.
class ScaledScreenFitTest : public ScreenAndThemeTest {
protected:
    ScaledScreenFitTest() {
        screenWidth_ = 2732;
        screenHeight_ = 1536;
    }
};

// A place is kept in points: a window kept at one scale comes back at the
// other as large in points (twice or half the display pixels), not as the
// same display pixels (a quarter of the screen at scale 2); a double click
// on its title fills the screen with it.
TEST_F(ScaledScreenFitTest, APlaceKeptAtOneScaleKeepsItsPointsAtTheOther) {
    // Kept at scale 1 at 1000 x 600.
    {
        const Window window = Start({"GDK_SCALE=1"}, "home");
        ASSERT_NE(window, 0u) << "no main window appeared";
        StillScreen();
        ASSERT_TRUE(input_->Run("windowsize " + std::to_string(window) + " 1000 600"));
        ASSERT_TRUE(WaitUntil(
            [&] {
                const WINDOW_BOX box = input_->Geometry(window);
                return box.width == 1000 && box.height == 600;
            },
            kEffectSeconds));
        DumpScreenshot(StillScreen(), "-kept-scale1");
        Close(window);
    }
    const Window window = Start({"GDK_SCALE=2"}, "home");
    ASSERT_NE(window, 0u) << "no main window appeared";
    DumpScreenshot(StillScreen(), "-kept-scale2");
    const WINDOW_BOX box = input_->Geometry(window);
    EXPECT_NEAR(box.width, 2000, 4);
    EXPECT_NEAR(box.height, 1200, 4);

    // The title bar, below the window's top edge, away from its buttons.
    input_->MoveTo(box.x + box.width / 3, box.y + 24);
    input_->Run("click --repeat 2 --delay 80 1");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const WINDOW_BOX now = input_->Geometry(window);
            return now.width == screenWidth_ && now.height == screenHeight_;
        },
        kEffectSeconds))
        << "a double click on the title did not fill the screen";
    Close(window);
}

// 1280 x 1024 at scale 2 is narrower than the first layout's least width.
TEST_F(ScreenAndThemeTest, MainWindowLiesOnASmallScreenAtScaleTwo) {
    ExpectMainWindowOnScreen(2, "home");
}

// The program's own chrome as the default light theme shows it: the bars'
// grey (the quick bar above the mat, the status bar below it), the tool
// palette's grey, the document tab strip's upper grey above the mat, the
// side bar's tab column, and points of the two rulers (white beside the mat's band).
struct CHROME_PIXELS {
    std::vector<std::pair<int, int>> quickBar, statusBar, palette, tabStrip, sideTabs, rulers;
};
constexpr unsigned long kTabStripGrey = 0x969696;
// The side bar's column of section tabs, right of the mat.
constexpr unsigned long kSideTabsBeige = 0xBFBAA5;

bool IsMatBand(unsigned long p) {
    return Screenshot::Blue(p) > Screenshot::Red(p) + 25;
}

// Walks from inside the mat's band outwards (by `dx`, `dy`) past the band
// and the ruler's dark inner edge; the ruler's first light pixels.
void RulerPoints(const Screenshot& shot, int x, int y, int dx, int dy,
                 std::vector<std::pair<int, int>>& points) {
    while (shot.Contains(x, y) &&
           (IsMatBand(shot.At(x, y)) || Screenshot::Brightness(shot.At(x, y)) < 200)) {
        x += dx;
        y += dy;
    }
    for (int i = 0; i < 3 && shot.Contains(x, y); ++i, x += dx, y += dy) points.emplace_back(x, y);
}

CHROME_PIXELS FindChrome(const Screenshot& shot, const MAT_ON_SCREEN& mat) {
    CHROME_PIXELS chrome;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = shot.At(x, y);
            if (p == 0x999999)
                (y < mat.top ? chrome.quickBar : chrome.statusBar).emplace_back(x, y);
            if (p == kPaletteGrey && x < mat.left) chrome.palette.emplace_back(x, y);
            if (p == kTabStripGrey && y < mat.top) chrome.tabStrip.emplace_back(x, y);
            if (p == kSideTabsBeige && x > mat.left + mat.width) chrome.sideTabs.emplace_back(x, y);
        }
    // Half an inch into the cutting area, away from the grid lines; the
    // band lies between the cutting area and the rulers.
    RulerPoints(shot, mat.X(0.5), mat.top - 2, 0, -1, chrome.rulers);
    RulerPoints(shot, mat.left - 2, mat.Y(0.5), -1, 0, chrome.rulers);
    return chrome;
}

int MeanBrightness(const Screenshot& shot, const std::vector<std::pair<int, int>>& points) {
    if (points.empty()) return -1;
    long sum = 0;
    for (const auto& [x, y] : points) sum += Screenshot::Brightness(shot.At(x, y));
    return static_cast<int>(sum / static_cast<long>(points.size()));
}

class ThemeTest : public ScreenAndThemeTest {
protected:
    // Starts the program in `theme` and waits for the mat on a still screen.
    Screenshot StartAndShowMat(const std::string& theme, MAT_ON_SCREEN& mat) {
        window_ = Start({"GTK_THEME=" + theme}, "home");
        if (window_ == 0) return {};
        Screenshot shot;
        WaitUntil([&] { return FindMat(shot = StillScreen(), mat); }, kStartSeconds);
        return shot;
    }
    // The shapes button's list once it shows: the program's window other
    // than the main one at least `height` pixels tall; 0 when none showed.
    Window WaitForShapeList(int height) const {
        Window list = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), ".*"))
                    if (w != window_ && input_->Geometry(w).height >= height) list = w;
                return list != 0;
            },
            kEffectSeconds);
        return list;
    }
    // Cut Settings opened with its key, and its picture once the screen is
    // still; `settings` stays 0 (and the picture empty) when it did not open.
    Screenshot CutSettingsPicture(Window& settings) const {
        input_->Key("ctrl+shift+c");
        settings = input_->WaitForWindow(program_->pid(), "^Cut Settings$", kEffectSeconds);
        if (settings == 0) return {};
        StillScreen();
        return Capture(server_.display(), settings);
    }
    Window window_ = 0;
};

// The dialogs take the theme's colours from the desktop; the program's own
// bars, palette and rulers take them as well: light in the default theme,
// dark in a dark one, at the same places.
TEST_F(ThemeTest, ChromeFollowsALightAndADarkTheme) {
    MAT_ON_SCREEN lightMat;
    const Screenshot light = StartAndShowMat("Adwaita", lightMat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    DumpScreenshot(light, "-light");
    ASSERT_TRUE(FindMat(light, lightMat)) << "no mat in the light theme";
    PALETTE_ON_SCREEN palette;
    EXPECT_TRUE(FindPalette(light, lightMat, palette)) << "no tool palette in the light theme";
    const CHROME_PIXELS chrome = FindChrome(light, lightMat);
    Close(window_);

    MAT_ON_SCREEN darkMat;
    const Screenshot dark = StartAndShowMat("Adwaita:dark", darkMat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    DumpScreenshot(dark, "-dark");
    ASSERT_TRUE(FindMat(dark, darkMat)) << "no mat in the dark theme";
    // The same layout: the places found in the light picture hold.
    EXPECT_EQ(darkMat.left, lightMat.left);
    EXPECT_EQ(darkMat.top, lightMat.top);

    struct {
        const char* part;
        const std::vector<std::pair<int, int>>& points;
        std::size_t least;
    } const parts[] = {
        {"quick bar", chrome.quickBar, 5000},   {"status bar", chrome.statusBar, 5000},
        {"tool palette", chrome.palette, 5000}, {"document tab strip", chrome.tabStrip, 2000},
        {"rulers", chrome.rulers, 6},
    };
    for (const auto& [part, points, least] : parts) {
        SCOPED_TRACE(part);
        EXPECT_GE(points.size(), least) << "not found in the light theme";
        EXPECT_GE(MeanBrightness(light, points), 140);
        EXPECT_LT(MeanBrightness(dark, points), 80);
    }
    Close(window_);
}

// Pixels whose brightness lies more than 100 from that of the picture's
// commonest colour (its background): text and line art one can read.
int ReadablePixels(const Screenshot& shot) {
    std::map<unsigned long, int> counts;
    for (unsigned long p : shot.pixels) ++counts[p];
    unsigned long background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, background = colour;
    int readable = 0;
    for (unsigned long p : shot.pixels)
        if (std::abs(Screenshot::Brightness(p) - Screenshot::Brightness(background)) > 100)
            ++readable;
    return readable;
}

// The shapes button's list of tools: its names and icons stand out from
// its background in either theme.
TEST_F(ThemeTest, TheShapeListReadsInALightAndADarkTheme) {
    // The palette is found by its light grey; the dark theme keeps its place.
    PALETTE_ON_SCREEN palette;
    for (const char* theme : {"Adwaita", "Adwaita:dark"}) {
        SCOPED_TRACE(theme);
        MAT_ON_SCREEN mat;
        const Screenshot shot = StartAndShowMat(theme, mat);
        ASSERT_NE(window_, 0u) << "no main window appeared";
        if (palette.buttons.empty())
            ASSERT_TRUE(FindPalette(shot, mat, palette)) << "no tool palette";
        input_->MoveTo(palette.x, palette.buttons[kShapesButton]);
        input_->Run("click 3");
        const Window list = WaitForShapeList(60);
        ASSERT_NE(list, 0u) << "the shapes button's list did not show";
        StillScreen();
        const Screenshot picture = Capture(server_.display(), list);
        DumpScreenshot(picture, std::string("-shape-list-") + theme);
        // Some 8 names of a dozen letters and their icons.
        EXPECT_GT(ReadablePixels(picture), 400);
        input_->Key("Escape");
        Close(window_);
    }
}

// The part of `shot` from (x0, y0) to (x1, y1).
Screenshot Part(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    Screenshot part;
    part.width = std::max(0, std::min(x1, shot.width) - x0);
    part.height = std::max(0, std::min(y1, shot.height) - y0);
    for (int y = y0; y < y0 + part.height; ++y)
        for (int x = x0; x < x0 + part.width; ++x) part.pixels.push_back(shot.At(x, y));
    return part;
}

// Cut Settings in the dark theme: the zoom buttons' icons above the preview
// stand out from the buttons' dark face.
TEST_F(ThemeTest, CutSettingsZoomIconsReadInADarkTheme) {
    MAT_ON_SCREEN mat;
    StartAndShowMat("Adwaita:dark", mat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    Window settings = 0;
    Screenshot picture = CutSettingsPicture(settings);
    ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
    // The four zoom buttons: 212 to 290 of the dialog's 470 units across,
    // 5 to 19 of its 330 down, below the caption.
    auto zoomButtons = [](const Screenshot& dialog) {
        const int caption = dialog.height - dialog.height * 330 / 340;
        return Part(dialog, dialog.width * 212 / 470, caption + dialog.height * 5 / 340,
                    dialog.width * 290 / 470, caption + dialog.height * 22 / 340);
    };
    // Four icons of some 16 pixels square, their thin lines. A loaded
    // program may paint the buttons after the screen stood still once.
    Screenshot zoom = zoomButtons(picture);
    WaitUntil(
        [&] {
            if (ReadablePixels(zoom) > 80) return true;
            picture = Capture(server_.display(), settings);
            zoom = zoomButtons(picture);
            return false;
        },
        kEffectSeconds);
    DumpScreenshot(picture, "-cut-settings-dark");
    DumpScreenshot(zoom, "-cut-settings-zoom-dark");
    EXPECT_GT(ReadablePixels(zoom), 80);
    input_->Focus(settings);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Cut Settings$", kEffectSeconds));
    Close(window_);
}

// The side bar's section icons in the dark theme: the points of black line
// art on the light strip stand out from the dark strip, turned light.
TEST_F(ThemeTest, SideBarSectionIconsReadInADarkTheme) {
    MAT_ON_SCREEN mat;
    const Screenshot light = StartAndShowMat("Adwaita", mat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    // The strip is found by its light beige; the dark theme keeps its place.
    const SCREEN_BOX strip = FindSectionStrip(light, input_->Geometry(window_));
    ASSERT_TRUE(strip.Found()) << "no section strip";
    auto icons = [&](const Screenshot& shot) {
        return Part(shot, strip.left + 1, strip.top, strip.right, strip.bottom);
    };
    const Screenshot lightIcons = icons(light);
    DumpScreenshot(lightIcons, "-strip-light");
    Close(window_);
    const Screenshot dark = StartAndShowMat("Adwaita:dark", mat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    const Screenshot darkIcons = icons(dark);
    DumpScreenshot(darkIcons, "-strip-dark");
    // The dark strip's commonest colour is its background.
    std::map<unsigned long, int> counts;
    for (unsigned long p : darkIcons.pixels) ++counts[p];
    unsigned long background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) most = count, background = colour;
    int lineArt = 0, readable = 0;
    for (std::size_t i = 0; i < lightIcons.pixels.size() && i < darkIcons.pixels.size(); ++i) {
        if (Screenshot::Brightness(lightIcons.pixels[i]) >= 60) continue;
        ++lineArt;
        if (std::abs(Screenshot::Brightness(darkIcons.pixels[i]) -
                     Screenshot::Brightness(background)) > 100)
            ++readable;
    }
    // The outlines of the page, the box, the dashes and the T.
    EXPECT_GT(lineArt, 300);
    EXPECT_GT(readable, lineArt * 3 / 4) << readable << " of " << lineArt << " line art points";
    Close(window_);
}

// The same windows on a screen shown at two display pixels a point (the
// screen as large again, so the layout is the one of scale 1): every text
// and icon stands out from its background in the light and the dark theme
// as it does at scale 1, with four display pixels for each of its points.
class ScaledThemeTest : public ThemeTest {
protected:
    static constexpr int kScale = 2;
    ScaledThemeTest() {
        screenWidth_ = 2560;
        screenHeight_ = 2048;
    }
    // Starts the program at scale 2 in `theme` and waits for the mat on a
    // still screen. The palette is found by its light grey: in the light
    // theme, and kept for the dark one, which keeps its place.
    Screenshot StartScaled(const std::string& theme, MAT_ON_SCREEN& mat) {
        window_ = Start({"GTK_THEME=" + theme, "GDK_SCALE=" + std::to_string(kScale)}, "home");
        if (window_ == 0) return {};
        Screenshot shot;
        WaitUntil(
            [&] {
                shot = StillScreen();
                return FindMat(shot, mat) &&
                       (!palette_.buttons.empty() || FindPalette(shot, mat, palette_, kScale));
            },
            kStartSeconds);
        return shot;
    }
    PALETTE_ON_SCREEN palette_;
};

const char* const kThemes[] = {"Adwaita", "Adwaita:dark"};

// The palette's icons and the bars above the mat (menu, quick bar, tabs).
TEST_F(ScaledThemeTest, MainWindowReadsInALightAndADarkTheme) {
    int lightPalette = 0, lightBars = 0;
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        MAT_ON_SCREEN mat;
        const Screenshot shot = StartScaled(theme, mat);
        ASSERT_NE(window_, 0u) << "no main window appeared";
        DumpScreenshot(shot, std::string("-scale2-") + theme);
        ASSERT_TRUE(FindMat(shot, mat)) << "no mat";
        ASSERT_EQ(static_cast<int>(palette_.buttons.size()), kPaletteButtons)
            << "no tool palette with every button";
        const PALETTE_ON_SCREEN& palette = palette_;
        const int half = 14 * kScale;
        const Screenshot icons = Part(shot, palette.x - half, palette.buttons.front() - half,
                                      palette.x + half, palette.buttons.back() + half);
        const WINDOW_BOX box = input_->Geometry(window_);
        const Screenshot bars = Part(shot, box.x, box.y, box.x + box.width, mat.top - 40 * kScale);
        DumpScreenshot(icons, std::string("-scale2-palette-") + theme);
        DumpScreenshot(bars, std::string("-scale2-bars-") + theme);
        const int paletteReadable = ReadablePixels(icons), barsReadable = ReadablePixels(bars);
        // Fifteen icons of thin line art; the menu's names and the quick
        // bar's icons.
        EXPECT_GT(paletteReadable, 15 * 20 * kScale * kScale);
        EXPECT_GT(barsReadable, 3000 * kScale * kScale);
        if (lightPalette == 0) {
            lightPalette = paletteReadable;
            lightBars = barsReadable;
        } else {
            EXPECT_GT(paletteReadable, lightPalette * 3 / 4) << "of " << lightPalette << " light";
            EXPECT_GT(barsReadable, lightBars * 3 / 4) << "of " << lightBars << " light";
        }
        Close(window_);
    }
}

TEST_F(ScaledThemeTest, TheShapeListReadsInALightAndADarkTheme) {
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        MAT_ON_SCREEN mat;
        StartScaled(theme, mat);
        ASSERT_NE(window_, 0u) << "no main window appeared";
        ASSERT_EQ(static_cast<int>(palette_.buttons.size()), kPaletteButtons) << "no tool palette";
        const PALETTE_ON_SCREEN& palette = palette_;
        input_->MoveTo(palette.x, palette.buttons[kShapesButton]);
        input_->Run("click 3");
        const Window list = WaitForShapeList(60 * kScale);
        ASSERT_NE(list, 0u) << "the shapes button's list did not show";
        StillScreen();
        const Screenshot picture = Capture(server_.display(), list);
        DumpScreenshot(picture, std::string("-scale2-shape-list-") + theme);
        // The names and icons as at scale 1, four display pixels a point.
        EXPECT_GT(ReadablePixels(picture), 400 * kScale * kScale);
        input_->Key("Escape");
        Close(window_);
    }
}

TEST_F(ScaledThemeTest, CutSettingsReadInALightAndADarkTheme) {
    int lightWhole = 0;
    for (const char* theme : kThemes) {
        SCOPED_TRACE(theme);
        MAT_ON_SCREEN mat;
        StartScaled(theme, mat);
        ASSERT_NE(window_, 0u) << "no main window appeared";
        Window settings = 0;
        const Screenshot picture = CutSettingsPicture(settings);
        ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
        DumpScreenshot(picture, std::string("-scale2-cut-settings-") + theme);
        // The zoom buttons, found as at scale 1 by the dialog's proportions.
        const int caption = picture.height - picture.height * 330 / 340;
        const Screenshot zoom =
            Part(picture, picture.width * 212 / 470, caption + picture.height * 5 / 340,
                 picture.width * 290 / 470, caption + picture.height * 22 / 340);
        DumpScreenshot(zoom, std::string("-scale2-cut-settings-zoom-") + theme);
        EXPECT_GT(ReadablePixels(zoom), 80 * kScale * kScale);
        // Its labels, fields and buttons as a whole.
        const int whole = ReadablePixels(picture);
        if (lightWhole == 0) lightWhole = whole;
        else EXPECT_GT(whole, lightWhole * 3 / 4) << "of " << lightWhole << " light";
        input_->Focus(settings);
        input_->Key("Escape");
        EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Cut Settings$", kEffectSeconds));
        Close(window_);
    }
}

// Where neighbouring display pixels differ inside the box, counted apart
// for the steps from an even to an odd column or row and from an odd to an
// even one. A picture drawn at one pixel a point and stretched to two
// changes only from one pair of display pixels to the next: one of the two
// counts stays 0.
struct PIXEL_STEPS {
    long even = 0, odd = 0;
};
PIXEL_STEPS StepsIn(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    PIXEL_STEPS steps;
    for (int y = std::max(y0, 0); y + 1 < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x + 1 < std::min(x1, shot.width); ++x) {
            const unsigned long p = shot.At(x, y);
            if (p != shot.At(x + 1, y)) ++(x % 2 == 0 ? steps.even : steps.odd);
            if (p != shot.At(x, y + 1)) ++(y % 2 == 0 ? steps.even : steps.odd);
        }
    return steps;
}

// A circle on the mat at scale 2: its edge is smoothed at the display's own
// pixels, so steps between the two pixels of one point show as often as
// steps between points.
TEST_F(ScaledThemeTest, TheMatDrawsAtTheDisplaysPixels) {
    MAT_ON_SCREEN mat;
    StartScaled("Adwaita", mat);
    ASSERT_NE(window_, 0u) << "no main window appeared";
    ASSERT_EQ(static_cast<int>(palette_.buttons.size()), kPaletteButtons) << "no tool palette";
    const PALETTE_ON_SCREEN& palette = palette_;
    ASSERT_TRUE(PickCircle(*input_, program_->pid(), window_, palette, kEffectSeconds))
        << "the shapes button's list did not show";
    input_->Drag(mat.X(1), mat.Y(1), mat.X(3), mat.Y(3));
    input_->Click(palette.x, palette.buttons[kSelectButton]);
    input_->MoveTo(mat.X(5), mat.Y(4));
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), mat.X(2), mat.Y(1)); }, kEffectSeconds))
        << "no circle on the mat";
    const Screenshot shot = StillScreen();
    DumpScreenshot(shot, "-scale2-mat-circle");
    const PIXEL_STEPS steps =
        StepsIn(shot, mat.X(0.5), mat.Y(0.5), mat.X(3.5), mat.Y(3.5));
    // The circle's edge two inches across: some hundreds of steps each way.
    EXPECT_GT(std::min(steps.even, steps.odd), 200)
        << steps.even << " steps from even and " << steps.odd << " from odd pixels";
    EXPECT_GT(std::min(steps.even, steps.odd) * 4, std::max(steps.even, steps.odd));
    QuitWithoutSaving(*program_, window_);
}

}  // namespace
