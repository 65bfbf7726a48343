#pragma once
// A running program whose side bar sections a test edits: its mat and tool
// palette found on screen, rectangles drawn with the Shapes tool, a section
// brought forward by its icon on the strip, the section's white fields
// (lists and boxes) found down a column, and the project saved where the
// test can read it back.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "geometry/math/box_2d.h"
#include "support/temp_dir.h"

struct PROJECT_DOCUMENT;

// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace program_driver {

struct SCREEN_BOX {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool Found() const { return left >= 0; }
    int MiddleX() const { return (left + right) / 2; }
    int MiddleY() const { return (top + bottom) / 2; }
};

// The strip of section icons right of the side bar: the rightmost columns
// of the window that are mostly the strip's background.
SCREEN_BOX FindSectionStrip(const Screenshot& shot, const WINDOW_BOX& window);
// The icons on the strip, from the top: runs of rows holding coloured
// pixels (Document, Position and size, Fill and stroke, Style, Text,
// Layers, Hints).
std::vector<SCREEN_BOX> StripIcons(const Screenshot& shot, const SCREEN_BOX& strip);
// The white fields at least 10 rows tall down the column x, top to bottom:
// rows with white within 4 pixels of the column, so that a field's text
// does not break it; a spin arrow's border between two white runs keeps
// them one field.
std::vector<SCREEN_BOX> WhiteFieldsDown(const Screenshot& shot, int x, int top, int bottom);

enum SECTION_ICON : int {
    ICON_DOCUMENT = 0,
    ICON_POSITION = 1,
    ICON_FILL_STROKE = 2,
    ICON_STYLE = 3,
    ICON_TEXT = 4,
};

class SideBarSessionTest : public ProgramTest {
protected:
    // Starts the program with `arguments` and waits for its main window,
    // mat, palette and section strip.
    bool StartProgram(const std::vector<std::string>& arguments = {});
    // Draws each rectangle (inches on the mat) with the Shapes tool, then
    // takes the Select tool; false when one did not show.
    bool DrawRectangles(const std::vector<BOX_2D>& boxes);
    // Brings the section forward and waits until its column `dlu` (dialog
    // units from the section's left) crosses at least `count` white fields.
    bool OpenSection(int icon, double dlu, std::size_t count);
    // The screen x of a column of the forward section.
    int SectionX(double dlu) const;
    // Clicks into a field, replaces its text and leaves it with Tab.
    void TypeInto(const SCREEN_BOX& field, const std::string& text);
    // Drops the list, presses `key` ("Up", "Down") `times` times and Return.
    bool ChooseInList(const SCREEN_BOX& field, const std::string& key, int times);
    // Drops the list and waits until it takes keys; false when it did not drop.
    bool DropList(const SCREEN_BOX& field);
    // Ctrl+S: the first time through the chooser under `name`; the saved file.
    std::filesystem::path Save(const std::string& name);
    // Waits until the saved file read back satisfies `check`.
    bool WaitForSaved(const std::function<bool(PROJECT_DOCUMENT&)>& check);
    // Ctrl+Z, then saves again; false when the save did not start.
    bool UndoAndSave();

    testing_support::TempDir temp_;
    ProgramProcess program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
    SCREEN_BOX strip_;
    std::vector<SCREEN_BOX> fields_;
    std::filesystem::path saved_;
    int savedChecksFailed_ = 0;
};

}  // namespace program_driver
