// The mat view of the running program under real input: a landscape project
// given on the command line is shown landscape at once; zoomed in, the mat's
// scroll bar shows a thumb as long as the part of the mat in sight; the
// tilted wheel moves the mat sideways, while Shift with the wheel over the
// mat does nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

constexpr int kMatInchesX = 8, kMatInchesY = 4;
// About the height of the main window's scroll bars (the arrows are square).
constexpr int kBarHeight = 15;

// An empty project of one page on a landscape mat of 8 x 4 inches.
bool WriteProject(const fs::path& file) {
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    document.matWidth = kMatInchesX * 1000;
    document.matHeight = kMatInchesY * 1000;
    document.orientation = MAT_HORIZONTAL;
    document.UpdateCutArea();
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// A horizontal scroll bar in a picture: its shaft (between the arrows) and
// its thumb, along the screen's x.
struct BAR_ON_SCREEN {
    int y = 0;
    int shaftBegin = 0, shaftEnd = 0;
    int thumbBegin = 0, thumbEnd = 0;
};

// The bar below `below`: rows (at least 8 of them alike) in which a long run
// of one colour (the thumb) lies between two long runs of another (the
// shaft, on both sides of a thumb away from the bar's ends), apart from them
// by its edges only.
bool FindHorizontalBar(const Screenshot& shot, int below, BAR_ON_SCREEN& bar) {
    struct RUN {
        int begin, end;
        unsigned long colour;
    };
    auto longRuns = [&](int y) {
        std::vector<RUN> runs;
        for (int x = 0; x < shot.width;) {
            int end = x;
            while (end < shot.width && shot.At(end, y) == shot.At(x, y)) ++end;
            if (end - x >= 8) runs.push_back({x, end, shot.At(x, y)});
            x = end;
        }
        return runs;
    };
    auto barIn = [&](int y, BAR_ON_SCREEN& found) {
        const std::vector<RUN> runs = longRuns(y);
        for (std::size_t i = 0; i + 2 < runs.size(); ++i) {
            const RUN &before = runs[i], &thumb = runs[i + 1], &after = runs[i + 2];
            if (before.colour != after.colour || before.colour == thumb.colour) continue;
            // Not an arrow (shorter) with the shaft and the thumb.
            if (before.end - before.begin < 20 || after.end - after.begin < 20) continue;
            if (thumb.begin - before.end > 4 || after.begin - thumb.end > 4) continue;
            if (after.end - before.begin < 300) continue;
            found = {y, before.begin, after.end, before.end, after.begin};
            return true;
        }
        return false;
    };
    int alike = 0;
    BAR_ON_SCREEN previous;
    for (int y = std::max(below, 0); y < shot.height; ++y) {
        BAR_ON_SCREEN found;
        const bool shape = barIn(y, found);
        if (shape && alike > 0 && found.shaftBegin == previous.shaftBegin &&
            found.shaftEnd == previous.shaftEnd && found.thumbBegin == previous.thumbBegin &&
            found.thumbEnd == previous.thumbEnd) {
            if (++alike >= 8) {
                bar = found;
                return true;
            }
        } else {
            alike = shape ? 1 : 0;
        }
        previous = found;
    }
    return false;
}

class MatViewProgramTest : public ProgramTest {
protected:
    Window Start(const fs::path& project) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {project.string()}, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), "\\.mesk5$", kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // The mat once the screen is still and shows what `expected` asks of it
    // (the keys and wheel notches just sent may not all be taken yet); fails
    // the test when no such mat shows in time. `settled`: still for half a
    // second, for a step whose outcome cannot be told from the picture alone.
    void FindMatNow(
        const char* step, MAT_ON_SCREEN& mat,
        const std::function<bool(const Screenshot&, const MAT_ON_SCREEN&)>& expected = nullptr,
        bool settled = false) {
        Screenshot shot;
        const bool found = WaitUntil(
            [&] {
                shot = settled ? SettledScreen() : StillScreen();
                return FindMat(shot, mat) && (!expected || expected(shot, mat));
            },
            kEffectSeconds);
        DumpScreenshot(shot, std::string("-") + step);
        ASSERT_TRUE(found) << "no mat with its grid as expected (" << step << ")";
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(MatViewProgramTest, LandscapeMatAtOnceAThumbForTheShownPartAndTheTiltedWheel) {
    const fs::path project = temp_.path() / "work" / "wide.mesk5";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(WriteProject(project));
    const Window main = Start(project);
    ASSERT_NE(main, 0u) << "the project was not shown";

    // The landscape mat as it opens: twice as wide as tall, no Fit to Window
    // needed.
    MAT_ON_SCREEN mat;
    ASSERT_NO_FATAL_FAILURE(FindMatNow("opened", mat));
    EXPECT_GT(mat.width, mat.height * 3 / 2) << mat.width << " x " << mat.height;

    // Zoomed in about the mat's middle: wider than the view, the thumb in
    // the middle of its bar, as long against its shaft as the view against
    // the mat with its bands and margins.
    input_->MoveTo(mat.X(kMatInchesX / 2.0), mat.Y(kMatInchesY / 2.0));
    for (int i = 0; i < 3; ++i) input_->Key("ctrl+KP_Add");
    MAT_ON_SCREEN big;
    BAR_ON_SCREEN bar;
    // Each step adds a tenth to the zoom: more than a fifth more is all three.
    // The bar lies below the mat (its left edge is out of sight: only its top
    // is sure).
    const auto zoomedIn = [&](const Screenshot& shot, const MAT_ON_SCREEN& found) {
        return found.inch > mat.inch * 1.2 && FindHorizontalBar(shot, found.Y(kMatInchesY), bar);
    };
    ASSERT_NO_FATAL_FAILURE(FindMatNow("zoomed", big, zoomedIn))
        << "the mat did not grow by three zoom steps with its thumb in sight";
    const int shaft = bar.shaftEnd - bar.shaftBegin, thumb = bar.thumbEnd - bar.thumbBegin;
    const double zoom = big.inch / 96.0;
    const double content =
        kMatInchesX * big.inch + 2 * (std::floor(40 * zoom) + std::floor(12 * zoom)) + 2 * 16;
    // The view is as wide as its bar: the shaft and two square arrows of
    // about the bar's height.
    const double view = shaft + 2.0 * kBarHeight;
    EXPECT_GT(thumb, 40) << "a thumb of the arrow's size, not of the shown part";
    EXPECT_LT(thumb, shaft);
    EXPECT_NEAR(static_cast<double>(thumb) / shaft, view / content, 0.05)
        << thumb << " of " << shaft << " for content " << content;

    // Tilted left until the mat's start, then three notches right: the mat
    // moves 10 pixels to the left per notch.
    input_->Run("click --repeat 40 --delay 10 6");
    MAT_ON_SCREEN start, moved, shifted;
    // Far more notches than the start needs: the mat stays where the first
    // ones that reached it left it.
    ASSERT_NO_FATAL_FAILURE(FindMatNow("start", start, nullptr, true));
    input_->Run("click --repeat 3 --delay 10 7");
    const auto movedLeft = [&](const Screenshot&, const MAT_ON_SCREEN& found) {
        return std::abs(start.left - found.left - 30) <= 1;
    };
    ASSERT_NO_FATAL_FAILURE(FindMatNow("right", moved, movedLeft))
        << "the mat did not move 30 pixels left: from " << start.left << " to " << moved.left;
    // And stays there once every notch is taken.
    ASSERT_NO_FATAL_FAILURE(FindMatNow("right-settled", moved, nullptr, true));
    EXPECT_NEAR(start.left - moved.left, 30, 1);
    EXPECT_EQ(moved.top, start.top);

    // Shift with the wheel over the mat is taken and does nothing.
    input_->Run("keydown shift click 5 click 5 keyup shift");
    ASSERT_NO_FATAL_FAILURE(FindMatNow("shift", shifted, nullptr, true));
    EXPECT_EQ(shifted.left, moved.left);
    EXPECT_EQ(shifted.top, moved.top);
    QuitProgram(*program_, main);
}

}  // namespace
