// The welcome page of the running program, on an X server of the test's own
// and with real input: shown whole below the quick bar once the last project
// is closed; a saved project's cell shows its preview picture; after the
// program was killed with a project open, Recovered Projects... lists the
// recovered project with its preview.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/kinds/picture.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// Cells of the project grids: 100 x 100, the first one's corner at (16, 16);
// the picture area lies inside the cell's outline.
constexpr int kMargin = 16, kCellSide = 100;
constexpr int kPictureLeft = kMargin + 2, kPictureTop = kMargin + 2, kPictureWidth = 96,
              kPictureHeight = 96;
// The welcome page's template, in dialog units: the strip and the
// Recovered Projects... button.
constexpr double kStripX = 12, kStripY = 90, kStripWidth = 398, kStripHeight = 153;
constexpr double kRecoveredX = 56 + 45, kRecoveredY = 43 + 7;

struct BOX {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

bool White(unsigned long pixel) {
    return pixel == 0xFFFFFF;
}

// The topmost all-white rectangle at least `minWidth` x `minHeight`: a
// strip of project cells (nothing else on those pages is that large and
// white). Its height is measured down its right edge, which the cells of a
// short list leave white. Empty when there is none.
BOX WhiteArea(const Screenshot& shot, int minWidth, int minHeight) {
    for (int y = 0; y < shot.height; ++y) {
        int x = 0;
        while (x < shot.width) {
            if (!White(shot.At(x, y))) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < shot.width && White(shot.At(x, y))) ++x;
            if (x - start < minWidth) continue;
            // A row that starts the area: the row above is not white there.
            if (y > 0 && White(shot.At(start + (x - start) / 2, y - 1))) continue;
            int bottom = y;
            while (bottom < shot.height && White(shot.At(x - 2, bottom))) ++bottom;
            if (bottom - y >= minHeight) return {start, y, x, bottom};
        }
    }
    return {};
}

// Pixels in the box that are clearly not white.
int NonWhite(const Screenshot& shot, const BOX& box) {
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(shot.height, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(shot.width, box.right); ++x)
            if (Screenshot::Brightness(shot.At(x, y)) < 235) ++count;
    return count;
}

// The picture area of the first cell of a strip whose corner is there.
BOX FirstPicture(const BOX& strip) {
    return {strip.left + kPictureLeft, strip.top + kPictureTop,
            strip.left + kPictureLeft + kPictureWidth, strip.top + kPictureTop + kPictureHeight};
}

// Whether the first cell of the grid is there: its outline's top edge runs
// across the cell.
bool FirstCellFramed(const Screenshot& shot, const BOX& strip) {
    const BOX edge{strip.left + kMargin, strip.top + kMargin, strip.left + kMargin + kCellSide,
                   strip.top + kMargin + 1};
    return NonWhite(shot, edge) > kCellSide * 9 / 10;
}

// The bounds of the welcome picture's orange ring (232, 160, 60).
BOX OrangeRing(const Screenshot& shot) {
    BOX box{shot.width, shot.height, 0, 0};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = shot.At(x, y);
            if (std::abs(Screenshot::Red(p) - 232) < 24 &&
                std::abs(Screenshot::Green(p) - 160) < 24 &&
                std::abs(Screenshot::Blue(p) - 60) < 24) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    return box;
}

// A closed rectangle, inches.
CQZ_MivoObjectShape* Rectangle(double x0, double y0, double x1, double y1) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// A project of two rectangles, written by this process without a preview.
bool WriteTwoRectangles(const fs::path& file) {
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    document.currentPage->AddObject(Rectangle(0.5, 0.5, 1.5, 1.5), ADD_OBJECT_NONE, nullptr);
    document.currentPage->AddObject(Rectangle(2, 0.5, 3, 1.5), ADD_OBJECT_NONE, nullptr);
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

bool HasPreview(const fs::path& file) {
    CQZ_Image picture;
    return CQZ_MivoMeskReader().ReadPreview(testing_support::PathOf(file), picture) &&
           picture.HasPixels();
}

// More pixels than the frame of an empty cell and its name leave in the
// picture area: a preview was drawn.
constexpr int kDrawnPreview = 200;

class WelcomePageProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fs::create_directories(Work());
        InstallMeskV456Factory();
    }
    void TearDown() override { SetMeskVersionFactory(nullptr); }

    // Starts the program and waits for its main window; 0 when none showed.
    Window Start(const std::vector<std::string>& arguments = {}) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, Home(), Work(), server_.Name())) return 0;
        return input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    }
    fs::path Home() const { return temp_.path() / "home"; }
    fs::path Work() const { return temp_.path() / "work"; }

    // Ctrl+W closes the only project: the welcome page comes. Its strip of
    // recent projects once it is drawn whole; empty when it never was.
    BOX CloseToWelcomePage(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+w");
        BOX strip;
        WaitUntil(
            [&] {
                strip = WhiteArea(Screen(), 300, 150);
                return !strip.Empty();
            },
            kEffectSeconds);
        shot_ = StillScreen();
        strip = WhiteArea(shot_, 300, 150);
        return strip;
    }

    void Quit() {
        const Window main =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kEffectSeconds);
        if (main == 0) return;
        input_->Focus(main);
        input_->Key("ctrl+q");
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
    Screenshot shot_;
};

TEST_F(WelcomePageProgramTest, TheWelcomePageShowsWholeBelowTheQuickBar) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    const BOX strip = CloseToWelcomePage(main);
    DumpScreenshot(shot_, "");
    ASSERT_FALSE(strip.Empty()) << "no strip of recent projects";
    // The picture at the top of the page is whole: the ring is as tall as it
    // is wide, and it lies above the strip.
    const BOX ring = OrangeRing(shot_);
    ASSERT_FALSE(ring.Empty()) << "the welcome picture is not shown";
    EXPECT_GT(ring.Width(), 20);
    EXPECT_NEAR(ring.Height(), ring.Width(), 3) << "the picture's top is cut off";
    EXPECT_LT(ring.bottom, strip.top);
    Quit();
}

TEST_F(WelcomePageProgramTest, ASavedProjectShowsItsPreviewOnTheWelcomePage) {
    // Written here without a preview; the program's own save adds one.
    const fs::path project = Work() / "two.mesk5";
    ASSERT_TRUE(WriteTwoRectangles(project));
    const Window main = Start({project.string()});
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);
    input_->Key("ctrl+a");
    input_->Key("ctrl+g");
    input_->Key("ctrl+s");
    ASSERT_TRUE(WaitUntil([&] { return HasPreview(project); }, kEffectSeconds))
        << "the save wrote no preview";
    // The save's please-wait window gone (the file is written before it
    // closes), Ctrl+W reaches the main window.
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Please Wait", kEffectSeconds));

    const BOX strip = CloseToWelcomePage(main);
    ASSERT_FALSE(strip.Empty()) << "no strip of recent projects";
    // The one recent project's cell shows its picture, not a blank.
    int drawn = 0;
    const bool shown = WaitUntil(
        [&] {
            const Screenshot shot = Screen();
            drawn = NonWhite(shot, FirstPicture(strip));
            return FirstCellFramed(shot, strip) && drawn > kDrawnPreview;
        },
        kEffectSeconds);
    DumpScreenshot(Screen(), "");
    EXPECT_TRUE(shown) << "the recent project's cell is blank (" << drawn << " pixels drawn)";
    Quit();
}

TEST_F(WelcomePageProgramTest, RecoveredProjectsListsTheProjectOfAKilledInstance) {
    // A project of two rectangles, opened and edited once, then killed.
    const fs::path project = Work() / "two.mesk5";
    ASSERT_TRUE(WriteTwoRectangles(project));
    Window main = Start({project.string()});
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);
    input_->Key("ctrl+a");
    input_->Key("ctrl+g");
    auto snapshots = [&] {
        int count = 0;
        std::error_code error;
        for (fs::recursive_directory_iterator it(Home() / "runtime", error), end;
             !error && it != end; it.increment(error))
            count += it->path().filename() == "_mivoauto_0" ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return snapshots() > 0; }, kEffectSeconds)) << "no snapshot";
    ::kill(program_->pid(), SIGKILL);
    ASSERT_EQ(program_->WaitForExit(kStartSeconds), 128 + SIGKILL);

    // Started again: "Yes" to the question; the list shown at once is closed.
    program_ = std::make_unique<ProgramProcess>();
    ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, {}, Home(), Work(), server_.Name()));
    const Window question =
        input_->WaitForWindow(program_->pid(), "^Recover Last Project$", kStartSeconds);
    ASSERT_NE(question, 0u) << "the restart asked nothing";
    input_->Focus(question);
    input_->Key("y");
    const Window first =
        input_->WaitForWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
    ASSERT_NE(first, 0u);
    input_->Focus(first);
    input_->Key("Escape");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds));
    main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window after the recovery";

    // On the welcome page, Recovered Projects... (placed by the template,
    // scaled as the strip is).
    const BOX strip = CloseToWelcomePage(main);
    ASSERT_FALSE(strip.Empty()) << "no welcome page";
    const double unitX = strip.Width() / kStripWidth, unitY = strip.Height() / kStripHeight;
    input_->Click(static_cast<int>(strip.left + (kRecoveredX - kStripX) * unitX),
                  static_cast<int>(strip.top + (kRecoveredY - kStripY) * unitY));
    const Window dialog =
        input_->WaitForWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
    ASSERT_NE(dialog, 0u) << "Recovered Projects... showed nothing";

    // The list holds the project: its cell shows the recovered picture.
    bool listed = false;
    int drawn = 0;
    const bool shown = WaitUntil(
        [&] {
            const Screenshot shot = Screen();
            const BOX list = WhiteArea(shot, 300, 150);
            if (list.Empty()) return false;
            listed = FirstCellFramed(shot, list);
            drawn = NonWhite(shot, FirstPicture(list));
            return listed && drawn > kDrawnPreview;
        },
        kEffectSeconds);
    DumpScreenshot(Screen(), "");
    EXPECT_TRUE(listed) << "the recovered project is not in the list";
    EXPECT_TRUE(shown) << "the recovered project's cell is blank (" << drawn << " pixels drawn)";
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds));
    Quit();
}

}  // namespace
