// Every item of the main window's menus, of the mat's context menus and of
// the bars, chosen with real keys and clicks in the running program on an X
// server of the test's own with a 1024 x 600 screen: each shows its
// behaviour (a window that lies on the screen, answers Tab and closes with
// Escape; a changed picture of the main window; an address handed to the
// desktop; a file written; the program's end) or is listed in
// menu_walk_rows.cpp as doing nothing or as greyed, with the reason. One
// program start per table: the rows put the design back as they go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "menu_walk.h"
#include "program_driver.h"
#include "program_test.h"

#include <X11/Xatom.h>

namespace menu_walk_test {

namespace fs = std::filesystem;
using namespace program_driver;

// The work area every window must fit: a small laptop's screen.
constexpr int kSmallScreenWidth = 1024, kSmallScreenHeight = 600;
// How long an item that should do nothing is watched for a window or a
// change: the longest a dialog takes to show in the release build.
constexpr int kQuietSeconds = 1;

// The two overlapping rectangles every walk starts with, in inches: the
// first in the program's own grey, the second, above it, in blue, so that
// a change of their order shows where they overlap.
constexpr INCHES kFirstFrom{0.5, 0.5}, kFirstTo{1.5, 1.25};
constexpr INCHES kSecondFrom{1.0, 0.75}, kSecondTo{2.0, 1.5};

// A saved project of one page with the two rectangles.
bool WriteProject(const fs::path& file) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    for (const auto& [from, to] : {std::pair{kFirstFrom, kFirstTo}, std::pair{kSecondFrom, kSecondTo}}) {
        auto* shape = new CQZ_MivoObjectShape;
        shape->outline.AddRectangle(
            BOX_2D{from.x * kUnits, from.y * kUnits, to.x * kUnits, to.y * kUnits});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        if (from.x == kSecondFrom.x) shape->StoreFillColor(MakeRgbColor(0.15, 0.3, 0.85));
        document.pages[0]->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    }
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// A row's path as a part of a file name.
std::string FileSuffix(const std::string& prefix, const char* path) {
    std::string suffix = prefix;
    for (const char* c = path; *c != '\0'; ++c)
        suffix += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '-';
    return suffix;
}

// Where the walk right-clicks: on the design (the first rectangle's grey
// fill) and on the empty mat below it; where the design lies; false when
// the picture shows no design.
struct DESIGN_ON_SCREEN {
    int objectX = 0, objectY = 0;
    int emptyX = 0, emptyY = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// `scale` device pixels a point.
bool FindDesign(const Screenshot& shot, int scale, DESIGN_ON_SCREEN& design) {
    auto filled = [&](int x, int y) {
        const unsigned long p = shot.At(x, y);
        const int r = Screenshot::Red(p), g = Screenshot::Green(p), b = Screenshot::Blue(p);
        const bool grey = r == g && r == b && r >= 100 && r <= 160;
        const bool blue = b > r + 100 && b > g + 60;
        return grey || blue;
    };
    // The mat lies right of the tool palette, below the bars and the tabs.
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = shot.height * 2 / 5; y < shot.height * 9 / 10; ++y)
        for (int x = 80 * scale; x < shot.width * 2 / 3; ++x)
            if (filled(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right - left < 20 * scale || bottom - top < 20 * scale) return false;
    design.left = left;
    design.top = top;
    design.right = right;
    design.bottom = bottom;
    // Inside the first rectangle, left of where the second overlaps it.
    design.objectX = left + (right - left) / 6;
    design.objectY = top + (bottom - top) / 4;
    design.emptyX = (left + right) / 2;
    for (int y = bottom + 20 * scale; y < shot.height * 9 / 10; ++y)
        if (Screenshot::Brightness(shot.At(design.emptyX, y)) >= 250) {
            design.emptyY = y + 10 * scale;
            return true;
        }
    return false;
}

// Whether the two pictures differ where the design lies (a margin around
// it for what moves a little), not only in the bars.
bool DesignDiffers(const Screenshot& a, const Screenshot& b, const DESIGN_ON_SCREEN& design,
                   int scale) {
    if (a.width != b.width || a.height != b.height) return true;
    const int margin = 10 * scale;
    for (int y = std::max(0, design.top - margin); y < std::min(a.height, design.bottom + margin);
         ++y)
        for (int x = std::max(0, design.left - margin);
             x < std::min(a.width, design.right + margin); ++x)
            if (a.At(x, y) != b.At(x, y)) return true;
    return false;
}

const char* OutcomeName(MENU_OUTCOME outcome) {
    switch (outcome) {
    case MENU_OUTCOME::kWindow: return "window";
    case MENU_OUTCOME::kMessage: return "message";
    case MENU_OUTCOME::kPanel: return "panel";
    case MENU_OUTCOME::kQuestion: return "question";
    case MENU_OUTCOME::kChange: return "change";
    case MENU_OUTCOME::kRestack: return "change of the design";
    case MENU_OUTCOME::kAddress: return "address";
    case MENU_OUTCOME::kFile: return "file";
    case MENU_OUTCOME::kEnds: return "ends";
    case MENU_OUTCOME::kGreyed: return "greyed";
    case MENU_OUTCOME::kNothing: return "nothing";
    }
    return "?";
}

class MenuWalkProgramTest : public ProgramTest,
                            public ::testing::WithParamInterface<std::size_t> {
protected:
    // The walk runs on the small screen itself: windows that size
    // themselves by the screen show there as users see them.
    MenuWalkProgramTest() {
        screenWidth_ = kSmallScreenWidth;
        screenHeight_ = kSmallScreenHeight;
    }

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        home_ = temp_.path() / "home";
        addresses_ = temp_.path() / "addresses.txt";
        InstallAddressHandler();
    }

    // A web handler of the home's own that notes each address it is given.
    void InstallAddressHandler() {
        fs::create_directories(home_ / "data" / "applications");
        fs::create_directories(home_ / "config");
        std::ofstream(home_ / "data" / "applications" / "walk-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Walk Browser\n"
            << "Exec=sh -c 'printf \"%%s\\\\n\" \"$1\" >> " << addresses_.string() << "' sh %u\n"
            << "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
        std::ofstream(home_ / "config" / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=walk-browser.desktop\n"
            << "x-scheme-handler/https=walk-browser.desktop\n";
    }

    // Starts the program with a project of the two rectangles, both
    // selected and nudged (a changed project, so closing it asks first).
    void StartWithDesign() {
        const fs::path project = temp_.path() / "work" / "walk.mesk5";
        fs::create_directories(project.parent_path());
        ASSERT_TRUE(WriteProject(project));
        // The user's language decides what Help > Language > Default does.
        std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
        environment.insert(environment.end(), look_.begin(), look_.end());
        program_.SetEnvironment(environment);
        ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {project.string()}, home_,
                                   temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_.pid(), "walk\\.mesk5$", kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
        Screenshot shot;
        const bool found = WaitUntil(
            [&] {
                shot = Screen();
                return FindDesign(shot, scale_, design_);
            },
            kStartSeconds);
        if (!found) DumpScreenshot(shot, shotPrefix_ + "-no-mat");
        ASSERT_TRUE(found) << "no rectangles on the mat";
        Rest();
        input_->Key("ctrl+a");
        input_->Key("Right");
        DumpScreenshot(StillScreen(), shotPrefix_ + "-start");
    }

    // The pointer away from the design and the bars.
    void Rest() const { input_->MoveTo(design_.emptyX, design_.emptyY); }

    // The program's windows on the screen, asked of the server directly:
    // the walk asks after every key, faster than a search tool could.
    struct SHOWN {
        Window window;
        std::string title;
        int width, height;
    };
    std::vector<SHOWN> Shown() const {
        Display* display = server_.display();
        const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::vector<SHOWN> shown;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (!XGetWindowAttributes(display, children[i], &attributes) ||
                    attributes.map_state != IsViewable)
                    continue;
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, left = 0;
                unsigned char* data = nullptr;
                bool ours = false;
                if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL,
                                       &type, &format, &items, &left, &data) == Success &&
                    data != nullptr) {
                    ours = items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(
                                             data)) == program_.pid();
                    XFree(data);
                }
                if (!ours) continue;
                char* name = nullptr;
                std::string title;
                if (XFetchName(display, children[i], &name) && name != nullptr) {
                    title = name;
                    XFree(name);
                }
                shown.push_back({children[i], title, attributes.width, attributes.height});
            }
            if (children != nullptr) XFree(children);
        }
        XSync(display, False);
        XSetErrorHandler(previous);
        return shown;
    }

    // Menu pop-ups shown (untitled and bigger than the toolkit's helpers).
    std::size_t Popups() const {
        std::size_t count = 0;
        for (const SHOWN& w : Shown())
            if (w.title.empty() && w.width > 8 && w.height > 8) ++count;
        return count;
    }

    // The titled windows shown.
    std::set<Window> Titled() const {
        std::set<Window> titled;
        for (const SHOWN& w : Shown())
            if (!w.title.empty()) titled.insert(w.window);
        return titled;
    }

    std::string Title(Window window) const {
        for (const SHOWN& w : Shown())
            if (w.window == window) return w.title;
        return "";
    }

    // Waits for a titled window not among `before` whose title matches
    // `title`; 0 when none showed.
    Window WaitForNewWindow(const std::set<Window>& before, const std::string& title,
                            int seconds) const {
        const std::regex pattern(title);
        Window found = 0;
        WaitUntil(
            [&] {
                for (Window w : Titled())
                    if (before.count(w) == 0 && std::regex_search(Title(w), pattern)) found = w;
                return found != 0;
            },
            seconds);
        return found;
    }

    // Opens the table's menu; false when no pop-up showed.
    bool OpenMenu(const MENU_TABLE& table) const {
        const std::size_t before = Popups();
        switch (table.opener) {
        case MENU_OPENER::kMenuBar:
            input_->Focus(main_);
            input_->Key(std::string("alt+") + table.letter);
            break;
        case MENU_OPENER::kObjectContext:
            input_->MoveTo(design_.objectX, design_.objectY);
            input_->Run("click 3");
            break;
        case MENU_OPENER::kMatContext:
            input_->MoveTo(design_.emptyX, design_.emptyY);
            input_->Run("click 3");
            break;
        case MENU_OPENER::kClick: return false;  // no menu to open
        }
        return WaitUntil([&] { return Popups() > before; }, kEffectSeconds);
    }

    // Walks the row's steps in the open menu and presses Return on the item;
    // false when a sub-menu did not open.
    bool ChooseSteps(const MENU_TABLE& table, const MENU_ROW& row) const {
        for (std::size_t level = 0; level < row.steps.size(); ++level) {
            // A menu from the bar opens with its first item selected; the
            // others open with none.
            const int downs = row.steps[level] +
                              (level == 0 && table.opener != MENU_OPENER::kMenuBar ? 1 : 0);
            for (int i = 0; i < downs; ++i) input_->Key("Down");
            const std::size_t before = Popups();
            input_->Key("Return");
            if (level + 1 < row.steps.size() &&
                !WaitUntil([&] { return Popups() > before; }, kEffectSeconds))
                return false;
        }
        return true;
    }

    // Closes every menu still open.
    void CloseMenus() const {
        for (int i = 0; i < 4 && Popups() > 0; ++i) {
            input_->Key("Escape");
            WaitUntil([&] { return Popups() == 0; }, 1);
        }
    }

    // A window of the row: it fits the small screen, answers Tab and closes
    // with Escape (closed as the window manager would when it did not).
    void CheckWindow(const MENU_ROW& row, Window window) {
        WINDOW_BOX box = input_->Geometry(window);
        // The screen in device pixels: the small screen at the pass's scale.
        auto fits = [&] {
            return box.x >= 0 && box.y >= 0 && box.x + box.width <= screenWidth_ &&
                   box.y + box.height <= screenHeight_;
        };
        // A window sized by its font is fitted to the screen once it is
        // placed: wait for that.
        WaitUntil([&] { return fits() || ((box = input_->Geometry(window)), fits()); },
                  kEffectSeconds);
        EXPECT_TRUE(fits())
            << row.path << ": " << Title(window) << " leaves the screen: " << box.x << ", "
            << box.y << ", " << box.width << " x " << box.height;
        input_->Focus(window);
        const Screenshot before = StillScreen();
        DumpScreenshot(before, FileSuffix(shotPrefix_ + "-", row.path));
        if (row.outcome != MENU_OUTCOME::kMessage) {
            input_->Key("Tab");
            EXPECT_TRUE(
                WaitUntil([&] { return Screen().pixels != before.pixels; }, kEffectSeconds))
                << row.path << ": Tab moved nothing in " << Title(window);
            // Back to the control that had the focus first, then Escape.
            input_->Key("shift+Tab");
        }
        const char* closing = "Escape";
        if (row.outcome == MENU_OUTCOME::kPanel) closing = "Return";
        if (row.outcome == MENU_OUTCOME::kQuestion) closing = "n";
        input_->Key(closing);
        if (!WaitUntil([&] { return Titled().count(window) == 0; }, kEffectSeconds)) {
            ADD_FAILURE() << row.path << ": the key did not close " << Title(window);
            SendCloseMessage(server_.display(), window);
            WaitUntil([&] { return Titled().count(window) == 0; }, kEffectSeconds);
        }
    }

    // What the walk saw, for a row that showed something else.
    std::string Seen(const std::set<Window>& windowsBefore, const Screenshot& before) {
        std::ostringstream seen;
        seen << "seen:";
        for (Window w : Titled())
            if (windowsBefore.count(w) == 0) seen << " window \"" << Title(w) << "\"";
        if (Popups() > 0) seen << " menu still open";
        const Screenshot now = Screen();
        if (now.pixels != before.pixels) {
            // Where: the box of the pixels that differ, for the row's reader.
            int left = now.width, top = now.height, right = -1, bottom = -1;
            for (int y = 0; y < now.height && y < before.height; ++y)
                for (int x = 0; x < now.width && x < before.width; ++x)
                    if (now.At(x, y) != before.At(x, y)) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            seen << " picture changed in " << left << "," << top << " to " << right << ","
                 << bottom;
        }
        if (!program_.Running()) seen << " program ended";
        return seen.str();
    }

    // When the row's file was last written; the least time when it is absent.
    fs::file_time_type WriteTime(const MENU_ROW& row) const {
        std::error_code error;
        if (row.outcome != MENU_OUTCOME::kFile) return {};
        const fs::file_time_type time = fs::last_write_time(home_ / row.detail, error);
        return error ? fs::file_time_type::min() : time;
    }

    std::size_t AddressesNoted() const {
        std::ifstream in(addresses_);
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }

    // Chooses the row's item and checks what it shows.
    void Walk(const MENU_TABLE& table, const MENU_ROW& row) {
        SCOPED_TRACE(row.path);
        CloseMenus();
        input_->Focus(main_);
        // The rulers and the status bar follow the pointer over the mat: it
        // moves onto the spot the mat's menu is opened at before the picture
        // is taken, as the first row's right click would move it there.
        // Each move is waited for: a busy program draws it late, after a
        // still picture was taken.
        if (table.opener == MENU_OPENER::kMatContext) {
            for (const int step : {1, 0}) {
                const Screenshot still = StillScreen();
                input_->MoveTo(design_.emptyX + step, design_.emptyY + step);
                WaitUntil([&] { return Screen().pixels != still.pixels; }, kQuietSeconds);
            }
        }
        const std::set<Window> windowsBefore = Titled();
        const Screenshot before =
            row.outcome == MENU_OUTCOME::kNothing ? SettledScreen() : StillScreen();
        const std::size_t addressesBefore = AddressesNoted();
        const fs::file_time_type writtenBefore = WriteTime(row);
        if (table.opener == MENU_OPENER::kClick) {
            ASSERT_EQ(row.steps.size(), 2u) << row.path << ": a click needs a point";
            const WINDOW_BOX box = input_->Geometry(main_);
            input_->Click(box.x + row.steps[0] * scale_, box.y + row.steps[1] * scale_);
            Rest();
        } else {
            if (!OpenMenu(table)) {
                DumpScreenshot(Screen(), FileSuffix(shotPrefix_ + "-no-menu-", row.path));
                FAIL() << row.path << ": the menu did not open";
            }
            ASSERT_TRUE(ChooseSteps(table, row)) << row.path << ": a sub-menu did not open";
            // The rulers mark where the pointer is: back to where it was.
            if (table.opener == MENU_OPENER::kObjectContext) Rest();
        }

        bool shown = false;
        Window window = 0;
        switch (row.outcome) {
        case MENU_OUTCOME::kWindow:
        case MENU_OUTCOME::kMessage:
        case MENU_OUTCOME::kPanel:
        case MENU_OUTCOME::kQuestion:
            window = WaitForNewWindow(windowsBefore, row.detail, kEffectSeconds);
            shown = window != 0;
            break;
        case MENU_OUTCOME::kChange:
            shown = WaitUntil(
                [&] { return Popups() == 0 && Screen().pixels != before.pixels; }, kEffectSeconds);
            break;
        case MENU_OUTCOME::kRestack:
            shown = WaitUntil(
                [&] { return Popups() == 0 && DesignDiffers(Screen(), before, design_, scale_); },
                kEffectSeconds);
            break;
        case MENU_OUTCOME::kAddress:
            shown = WaitUntil([&] { return AddressesNoted() > addressesBefore; }, kEffectSeconds);
            break;
        case MENU_OUTCOME::kFile:
            shown = WaitUntil([&] { return WriteTime(row) != writtenBefore; }, kEffectSeconds);
            break;
        case MENU_OUTCOME::kEnds:
            shown = program_.WaitForExit(kStartSeconds) == 0;
            break;
        case MENU_OUTCOME::kGreyed:
            // Return on a greyed item leaves its menu open, and nothing else.
            shown = !WaitUntil([&] { return Popups() == 0; }, kQuietSeconds);
            break;
        case MENU_OUTCOME::kNothing:
            shown = WaitUntil([&] { return Popups() == 0; }, kEffectSeconds) &&
                    !WaitUntil([&] { return Titled() != windowsBefore; }, kQuietSeconds) &&
                    StillScreen().pixels == before.pixels;
            break;
        }
        EXPECT_TRUE(shown) << row.path << ": expected " << OutcomeName(row.outcome) << " "
                           << row.detail << "; " << Seen(windowsBefore, before);
        if (!shown) {
            DumpScreenshot(before, FileSuffix(shotPrefix_ + "-failed-before-", row.path));
            DumpScreenshot(Screen(), FileSuffix(shotPrefix_ + "-failed-", row.path));
        }
        CloseMenus();
        if (shown && window != 0) CheckWindow(row, window);
        // Whatever else opened is closed, so the next row starts alike.
        for (Window w : Titled())
            if (windowsBefore.count(w) == 0) {
                input_->Focus(w);
                input_->Key("Escape");
                if (!WaitUntil([&] { return Titled().count(w) == 0; }, kEffectSeconds))
                    SendCloseMessage(server_.display(), w);
            }
        if (row.outcome == MENU_OUTCOME::kEnds) return;
        ASSERT_TRUE(program_.Running()) << row.path << ": the program ended";
        input_->Focus(main_);
        if (*row.after != '\0') {
            std::istringstream keys(row.after);
            for (std::string key; keys >> key;) {
                input_->Key(key);
                StillScreen();
            }
        }
    }

    // The pass's look: device pixels a point and the program's environment
    // for it (none: the toolkit's default at scale 1), and what the pass's
    // screenshots' names begin with.
    int scale_ = 1;
    std::vector<std::string> look_;
    std::string shotPrefix_;

    // Starts the program and walks the table's rows that `chosen` takes;
    // asks the program to end after them unless the last row ended it.
    template <typename CHOSEN>
    void WalkTable(const MENU_TABLE& table, CHOSEN chosen) {
        // ZV_MENU_WALK_ALL walks the tables not checked yet too, to check them.
        if (!table.checked && std::getenv("ZV_MENU_WALK_ALL") == nullptr)
            GTEST_SKIP() << table.name << ": its rows are not checked yet";
        ASSERT_NO_FATAL_FAILURE(StartWithDesign());
        // The document menu opens only when nothing is selected.
        if (table.opener == MENU_OPENER::kMatContext) {
            input_->Key("ctrl+shift+a");
            StillScreen();
        }
        bool ended = false;
        for (const MENU_ROW& row : table.rows) {
            if (!chosen(row)) continue;
            ASSERT_NO_FATAL_FAILURE(Walk(table, row));
            ended = row.outcome == MENU_OUTCOME::kEnds;
        }
        if (ended) return;
        CloseMenus();
        // Whatever the walk changed, the program still ends when asked.
        input_->Focus(main_);
        input_->Key("ctrl+q");
        if (const Window question =
                input_->WaitForWindow(program_.pid(), "^Save Changes$", kEffectSeconds)) {
            input_->Focus(question);
            input_->Key("n");
        }
        EXPECT_EQ(program_.WaitForExit(kStartSeconds), 0);
    }

    testing_support::TempDir temp_;
    fs::path home_;
    fs::path addresses_;
    ProgramProcess program_;
    Window main_ = 0;
    DESIGN_ON_SCREEN design_;
};

bool OpensAWindow(const MENU_ROW& row) {
    switch (row.outcome) {
    case MENU_OUTCOME::kWindow:
    case MENU_OUTCOME::kMessage:
    case MENU_OUTCOME::kPanel:
    case MENU_OUTCOME::kQuestion: return true;
    default: return false;
    }
}

TEST_P(MenuWalkProgramTest, EveryItemShowsItsBehaviour) {
    WalkTable(MenuTables()[GetParam()], [](const MENU_ROW&) { return true; });
}

// The windows once more, at two device pixels a point in a dark theme, on
// the same small screen (1024 x 600 points, 2048 x 1200 pixels): only the
// rows that open a window are chosen. The others are left out with their
// `after` keys: those put back what the left-out row changed, and no
// window row needs a change an earlier row made (the rows that open
// questions about the changed project find it changed from the start).
// File > Exit, which ends the program, is left out with them.
class MenuWalkScaledProgramTest : public MenuWalkProgramTest {
protected:
    MenuWalkScaledProgramTest() {
        scale_ = 2;
        screenWidth_ = kSmallScreenWidth * scale_;
        screenHeight_ = kSmallScreenHeight * scale_;
        look_ = {"GDK_SCALE=2", "GTK_THEME=Adwaita:dark"};
        shotPrefix_ = "-scale2-dark";
    }
};

TEST_P(MenuWalkScaledProgramTest, EveryWindowFitsAtScaleTwoInADarkTheme) {
    WalkTable(MenuTables()[GetParam()], OpensAWindow);
}

std::string TableName(const ::testing::TestParamInfo<std::size_t>& info) {
    return MenuTables()[info.param].name;
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuWalkProgramTest,
                         ::testing::Range<std::size_t>(0, MenuTables().size()), TableName);
INSTANTIATE_TEST_SUITE_P(MenusScaled, MenuWalkScaledProgramTest,
                         ::testing::Range<std::size_t>(0, MenuTables().size()), TableName);

}  // namespace menu_walk_test
