// The properties side bar of the running program, on an X server of the
// test's own and with real input: the strip shows the seven section icons;
// Window > Workspace > Basic makes one group of them and Advanced splits
// it in two; a double click on a section's header takes it out into a
// window of its own; the chosen layout is there again after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

// The strip's background and the last line of each group's bottom band.
bool StripBackground(unsigned long p) {
    return Screenshot::Red(p) == 0xBF && Screenshot::Green(p) == 0xBA && Screenshot::Blue(p) == 0xA5;
}
bool GroupEndLine(unsigned long p) {
    return Screenshot::Red(p) == 0x69 && Screenshot::Green(p) == 0x69 && Screenshot::Blue(p) == 0x69;
}
bool Grey(unsigned long p) {
    return Screenshot::Red(p) == Screenshot::Green(p) && Screenshot::Green(p) == Screenshot::Blue(p);
}

struct STRIP {
    int left = -1, right = -1, top = 0, bottom = 0;
    bool Found() const { return left >= 0; }
};

// The strip: the rightmost columns of the window that are mostly its
// background colour.
STRIP FindStrip(const Screenshot& shot, const WINDOW_BOX& box) {
    STRIP strip;
    strip.top = box.y;
    strip.bottom = box.y + box.height;
    for (int x = box.x + box.width - 1; x >= box.x; --x) {
        int count = 0;
        for (int y = strip.top; y < strip.bottom; ++y)
            if (shot.Contains(x, y) && StripBackground(shot.At(x, y))) ++count;
        const bool column = count > box.height / 3;
        if (column && strip.right < 0) strip.right = x;
        if (!column && strip.right >= 0) {
            strip.left = x + 1;
            break;
        }
    }
    if (!strip.Found()) return strip;
    // Its rows: from the first of its background at its right to the last
    // band's two lines below its last.
    int first = -1, last = -1;
    for (int y = box.y; y < box.y + box.height; ++y) {
        if (!shot.Contains(strip.right, y) || !StripBackground(shot.At(strip.right, y))) continue;
        if (first < 0) first = y;
        last = y;
    }
    strip.top = first;
    strip.bottom = last + 3;
    return strip;
}

// Groups: the dark last line of each bottom band, down the strip's middle.
int CountGroups(const Screenshot& shot, const STRIP& strip) {
    const int x = (strip.left + strip.right) / 2;
    int count = 0;
    for (int y = strip.top; y < strip.bottom; ++y)
        if (GroupEndLine(shot.At(x, y))) ++count;
    return count;
}

// Icons: runs of rows with coloured pixels across the strip; rows inside
// one icon lie less than 7 rows apart, icons (42 pixels apart, drawn with
// margins) further.
int CountIcons(const Screenshot& shot, const STRIP& strip) {
    int runs = 0;
    int blankRows = 1000;
    for (int y = strip.top; y < strip.bottom; ++y) {
        bool coloured = false;
        for (int x = strip.left + 1; x < strip.right - 1 && !coloured; ++x) {
            const unsigned long p = shot.At(x, y);
            coloured = !StripBackground(p) && !Grey(p);
        }
        if (coloured && blankRows >= 7) ++runs;
        blankRows = coloured ? 0 : blankRows + 1;
    }
    return runs;
}

class SideBarProgramTest : public ProgramTest {
protected:
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                             server_.Name()))
            return 0;
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    // The first still picture that shows the strip, and the strip in it: a
    // loaded machine can show two equal pictures before the side bar paints.
    bool WaitForStrip(Window main, Screenshot& shot, STRIP& strip) {
        return WaitUntil(
            [&] {
                shot = StillScreen();
                strip = FindStrip(shot, input_->Geometry(main));
                return strip.Found();
            },
            kStartSeconds);
    }

    // Waits until the strip shows that many groups; the last count seen.
    int WaitForGroups(Window main, int wanted) {
        int groups = -1;
        WaitUntil(
            [&] {
                const Screenshot shot = Screen();
                const STRIP strip = FindStrip(shot, input_->Geometry(main));
                groups = strip.Found() ? CountGroups(shot, strip) : -1;
                return groups == wanted;
            },
            kEffectSeconds);
        return groups;
    }

    // Window > Workspace > Basic (0) or Advanced (1), by keys, after a
    // click on the strip below its icons (which does nothing there) has
    // made the main window the active one.
    bool ChooseLayout(Window main, int which) {
        const Screenshot shot = Screen();
        const STRIP strip = FindStrip(shot, input_->Geometry(main));
        if (strip.Found()) input_->Click((strip.left + strip.right) / 2, strip.bottom - 20);
        const pid_t pid = program_->pid();
        auto popups = [&] { return input_->Windows(pid, "^$").size(); };
        std::size_t before = popups();
        // A window that was just shown may take the focus back once more:
        // the menu key is given again then.
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            input_->Focus(main);
            opened = input_->Key("alt+w") && WaitUntil([&] { return popups() > before; }, 5);
        }
        if (!opened) {
            ADD_FAILURE() << "no Window menu";
            return false;
        }
        // Library comes highlighted, Workspace next (Project Info... shows
        // only with a project that carries information).
        before = popups();
        if (!input_->Key("Down") || !input_->Key("Right") ||
            !WaitUntil([&] { return popups() > before; }, kEffectSeconds)) {
            ADD_FAILURE() << "no Workspace menu";
            return false;
        }
        if (which == 1 && !input_->Key("Down")) return false;
        return input_->Key("Return");
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(SideBarProgramTest, StripLayoutsFloatingAndRestart) {
    Window main = Start();
    ASSERT_NE(main, 0u);
    Screenshot first;
    STRIP strip;
    ASSERT_TRUE(WaitForStrip(main, first, strip));
    // 40 pixels with the black outline left of the background.
    EXPECT_EQ(strip.right - strip.left + 2, 40);
    EXPECT_EQ(CountIcons(first, strip), 7);

    ASSERT_TRUE(ChooseLayout(main, 0));
    EXPECT_EQ(WaitForGroups(main, 1), 1);
    ASSERT_TRUE(ChooseLayout(main, 1));
    EXPECT_EQ(WaitForGroups(main, 2), 2);
    EXPECT_EQ(CountIcons(StillScreen(), strip), 7);

    // A double click on the first group's header, left of the strip: the
    // section comes out in a window of its own.
    const pid_t pid = program_->pid();
    auto bigUntitled = [&] {
        int count = 0;
        for (Window w : input_->Windows(pid, "^$")) {
            const WINDOW_BOX box = input_->Geometry(w);
            if (box.width > 100 && box.height > 100) ++count;
        }
        return count;
    };
    const int before = bigUntitled();
    input_->MoveTo(strip.left - 80, strip.top + 8);
    ASSERT_TRUE(input_->Run("click --repeat 2 --delay 60 1"));
    EXPECT_TRUE(WaitUntil([&] { return bigUntitled() > before; }, kEffectSeconds));

    // Basic docks it again; the choice outlives the program.
    ASSERT_TRUE(ChooseLayout(main, 0));
    EXPECT_EQ(WaitForGroups(main, 1), 1);
    EXPECT_TRUE(WaitUntil([&] { return bigUntitled() == before; }, kEffectSeconds));
    QuitProgram(*program_, main);

    main = Start();
    ASSERT_NE(main, 0u);
    EXPECT_EQ(WaitForGroups(main, 1), 1);
    EXPECT_EQ(CountIcons(StillScreen(), strip), 7);
    QuitProgram(*program_, main);
}

// The split bar between the mat and the side bar: the right side of its
// ridge (a dark grey column with a mid grey one left of it), searched
// leftwards from the strip on one row; -1 when there is none.
int FindSplitBarRight(const Screenshot& shot, const STRIP& strip, int y) {
    auto is = [&](int x, int v) {
        const unsigned long p = shot.At(x, y);
        return Screenshot::Red(p) == v && Screenshot::Green(p) == v && Screenshot::Blue(p) == v;
    };
    for (int x = strip.left - 2; x > 1; --x)
        if (is(x, 105) && is(x - 1, 160)) return x;
    return -1;
}

TEST_F(SideBarProgramTest, DraggingTheSplitBarLeftWidensTheSideBar) {
    Window main = Start();
    ASSERT_NE(main, 0u);
    Screenshot first;
    STRIP strip;
    ASSERT_TRUE(WaitForStrip(main, first, strip));
    const int y = (strip.top + strip.bottom) / 2;
    const int bar = FindSplitBarRight(first, strip, y);
    ASSERT_GT(bar, 0);
    input_->Drag(bar - 3, y, bar - 103, y);
    int moved = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            moved = FindSplitBarRight(Screen(), strip, y);
            return moved > 0 && moved <= bar - 90;
        },
        kEffectSeconds))
        << "the bar's right edge stayed at " << moved << " (was " << bar << ")";
    QuitProgram(*program_, main);
}

}  // namespace
