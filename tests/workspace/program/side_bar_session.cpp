/*
 * Drives the running program's side bar from its screen pictures: colour tests find the icon
 * strip, the icons and the white input fields, and the session's methods click and type at those
 * places. StartProgram has to succeed first, since it fills in the main window, mat, palette and
 * strip positions that the other methods click by. OpenSection then finds the fields of one
 * section, which TypeInto and ChooseInList take as their targets. Save writes the project and
 * remembers its path, and WaitForSaved reads that file back until a check on the document holds.
 */
#include "side_bar_session.h"

#include <cmath>

#include "model/document/project_document.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"

namespace program_driver {

namespace {

bool StripBackground(unsigned long p) {
    return Screenshot::Red(p) == 0xBF && Screenshot::Green(p) == 0xBA && Screenshot::Blue(p) == 0xA5;
}
// The strip's background has unequal channels and so isn't grey; the icon search has to rule out
// both.
bool Grey(unsigned long p) {
    return Screenshot::Red(p) == Screenshot::Green(p) && Screenshot::Green(p) == Screenshot::Blue(p);
}
bool White(unsigned long p) {
    return Screenshot::Red(p) == 0xFF && Screenshot::Green(p) == 0xFF && Screenshot::Blue(p) == 0xFF;
}

// The section's client area starts this far left of the strip, and a
// dialog unit across is this many pixels (the side bar's font at scale 1).
constexpr int kSectionLeftOfStrip = 252;
constexpr double kPixelsPerDialogUnit = 2.06;

}  // namespace

// Scans from the window's right edge leftwards; the first column that fails after a matching one
// ends the strip. Left and right are both columns of the strip, while bottom is one past its last
// background row.
SCREEN_BOX FindSectionStrip(const Screenshot& shot, const WINDOW_BOX& window) {
    SCREEN_BOX strip;
    for (int x = window.x + window.width - 1; x >= window.x; --x) {
        int count = 0;
        for (int y = window.y; y < window.y + window.height; ++y)
            if (shot.Contains(x, y) && StripBackground(shot.At(x, y))) ++count;
        // A third of the height is enough, because icons and bands interrupt the background in the
        // strip's columns.
        const bool column = count > window.height / 3;
        if (column && strip.right < 0) strip.right = x;
        if (!column && strip.right >= 0) {
            strip.left = x + 1;
            break;
        }
    }
    if (!strip.Found()) return strip;
    // Its rows: those where its background shows at its right.
    for (int y = window.y; y < window.y + window.height; ++y) {
        if (!shot.Contains(strip.right, y) || !StripBackground(shot.At(strip.right, y))) continue;
        if (strip.top < 0) strip.top = y;
        strip.bottom = y + 1;
    }
    return strip;
}

// Up to six blank rows stay within one icon: coloured rows 120 and 127 belong together, 120 and
// 128 start separate icons.
std::vector<SCREEN_BOX> StripIcons(const Screenshot& shot, const SCREEN_BOX& strip) {
    std::vector<SCREEN_BOX> icons;
    // Starts high so that the first coloured row opens an icon; icons.back() below relies on that.
    int blankRows = 1000;
    for (int y = std::max(strip.top, 0); y < strip.bottom && y < shot.height; ++y) {
        bool coloured = false;
        for (int x = strip.left + 1; x < strip.right - 1 && !coloured; ++x) {
            const unsigned long p = shot.At(x, y);
            coloured = !StripBackground(p) && !Grey(p);
        }
        if (coloured && blankRows >= 7) icons.push_back({strip.left, y, strip.right, y});
        if (coloured) icons.back().bottom = y;
        blankRows = coloured ? 0 : blankRows + 1;
    }
    return icons;
}

// Collects vertical runs of white around column x, joins those that text has split, and drops the
// short ones. The boxes have no width: left and right are both x, so a click on the middle lands
// on that column.
std::vector<SCREEN_BOX> WhiteFieldsDown(const Screenshot& shot, int x, int top, int bottom) {
    std::vector<SCREEN_BOX> runs;
    int start = -1;
    // Runs one row past the range, where white stays false, so that a run reaching the bottom is
    // closed too.
    for (int y = top; y <= bottom; ++y) {
        // A field's text leaves white between its strokes near the column.
        bool white = false;
        for (int dx = -4; dx <= 4 && y < bottom && !white; ++dx)
            white = shot.Contains(x + dx, y) && White(shot.At(x + dx, y));
        if (white && start < 0) start = y;
        if (!white && start >= 0) {
            // A run ending at row 50 and one starting at 54 become one field; a start at 55 stays
            // apart.
            if (!runs.empty() && start - runs.back().bottom <= 4) runs.back().bottom = y - 1;
            else runs.push_back({x, start, x, y - 1});
            start = -1;
        }
    }
    std::vector<SCREEN_BOX> fields;
    for (const SCREEN_BOX& run : runs)
        if (run.bottom - run.top >= 10) fields.push_back(run);
    return fields;
}

bool SideBarSessionTest::StartProgram(const std::vector<std::string>& arguments) {
    if (!program_.Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home", temp_.path() / "work",
                        server_.Name()))
        return false;
    main_ = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
    if (main_ == 0) return false;
    input_->Focus(main_);
    // Each try takes a new picture and measures everything from it, so the positions kept all come
    // from the same screen.
    return WaitUntil(
        [&] {
            const Screenshot shot = Screen();
            strip_ = FindSectionStrip(shot, input_->Geometry(main_));
            return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_) && strip_.Found();
        },
        kStartSeconds);
}

// Each rectangle's top edge must show dark before the next drag begins. The select tool is chosen
// again only when all were drawn.
bool SideBarSessionTest::DrawRectangles(const std::vector<BOX_2D>& boxes) {
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    for (const BOX_2D& box : boxes) {
        input_->Drag(mat_.X(box.x0), mat_.Y(box.y0), mat_.X(box.x1), mat_.Y(box.y1));
        const int middleX = mat_.X((box.x0 + box.x1) / 2);
        if (!WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(box.y0)); },
                       kEffectSeconds))
            return false;
    }
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    return true;
}

// With dlu 100 the offset is 206 pixels, which gives the column 46 pixels left of the strip.
int SideBarSessionTest::SectionX(double dlu) const {
    return strip_.left - kSectionLeftOfStrip +
           static_cast<int>(std::lround(dlu * kPixelsPerDialogUnit));
}

// Icons count from 0 at the top. The fields found by the last try stay in fields_, even when there
// were fewer than count.
bool SideBarSessionTest::OpenSection(int icon, double dlu, std::size_t count) {
    const std::vector<SCREEN_BOX> icons = StripIcons(Screen(), strip_);
    if (icons.size() <= static_cast<std::size_t>(icon)) return false;
    input_->Click(icons[icon].MiddleX(), icons[icon].MiddleY());
    const bool found = WaitUntil(
        [&] {
            fields_ = WhiteFieldsDown(Screen(), SectionX(dlu), strip_.top, strip_.bottom);
            return fields_.size() >= count;
        },
        kEffectSeconds);
    if (!found) DumpScreenshot(Screen(), "-section-" + std::to_string(icon));
    return found;
}

void SideBarSessionTest::TypeInto(const SCREEN_BOX& field, const std::string& text) {
    input_->Click(field.MiddleX(), field.MiddleY());
    input_->Key("ctrl+a");
    input_->Type(text);
    input_->Key("Tab");
}

// Popups have no title, so an opened list shows only as one more untitled window than before the
// click.
bool SideBarSessionTest::DropList(const SCREEN_BOX& field) {
    const std::size_t popups = input_->Windows(program_.pid(), "^$").size();
    input_->Click(field.MiddleX(), field.MiddleY());
    if (!WaitUntil([&] { return input_->Windows(program_.pid(), "^$").size() > popups; },
                   kEffectSeconds)) {
        DumpScreenshot(Screen(), "-no-drop");
        return false;
    }
    // The dropped list drawn (and so taking keys) before they come.
    StillScreen(5);
    return true;
}

bool SideBarSessionTest::ChooseInList(const SCREEN_BOX& field, const std::string& key,
                                      int times) {
    // Counted before the list drops, so that the same number afterwards means it has closed again.
    const std::size_t popups = input_->Windows(program_.pid(), "^$").size();
    if (!DropList(field)) return false;
    for (int i = 0; i < times; ++i) input_->Key(key);
    input_->Key("Return");
    return WaitUntil([&] { return input_->Windows(program_.pid(), "^$").size() == popups; },
                     kEffectSeconds);
}

// Only the first save goes through the file chooser and uses the name. Later calls return the
// remembered path straight after the keys, without waiting for the file to be written, so its
// contents are to be checked with WaitForSaved. An empty path means failure.
std::filesystem::path SideBarSessionTest::Save(const std::string& name) {
    input_->Focus(main_);
    input_->Key("ctrl+s");
    if (!saved_.empty()) return saved_;
    const Window chooser = input_->WaitForWindow(program_.pid(), "^Save As$", kEffectSeconds);
    if (chooser == 0) return {};
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type(name);
    input_->Key("Return");
    const std::filesystem::path file = temp_.path() / "home" / "Documents" / (name + ".mesk5");
    if (!WaitUntil([&] { return std::filesystem::exists(file); }, kEffectSeconds)) return {};
    // The window's title changes to the file's name, so the main window is looked up again by it.
    main_ = input_->WaitForWindow(program_.pid(), "^" + name + "\\.mesk5$", kEffectSeconds);
    saved_ = file;
    return saved_;
}

// The file may still hold the previous save, so an unreadable file or a failed check is tried
// again until the time-out. The check can therefore run several times, each time on a newly read
// document.
bool SideBarSessionTest::WaitForSaved(const std::function<bool(PROJECT_DOCUMENT&)>& check) {
    const bool held = WaitUntil(
        [&] {
            PROJECT_DOCUMENT document;
            return ReadSavedProject(saved_, document) && check(document);
        },
        kEffectSeconds);
    // The running number keeps the pictures of several failed checks in one test apart.
    if (!held)
        DumpScreenshot(Screen(), std::string("-") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                     "-" + std::to_string(++savedChecksFailed_));
    return held;
}

// Needs an earlier successful Save: the empty name is ignored only once a path is remembered.
bool SideBarSessionTest::UndoAndSave() {
    // Ctrl+Z reaches the main window's undo even from a side bar box.
    input_->Focus(main_);
    input_->Key("ctrl+z");
    return !Save("").empty();
}

}  // namespace program_driver
