#pragma once
// The walk over every item of the program's menus: each row says how the
// item is reached and what shows that it works. The rows live in
// menu_walk_rows.cpp, one table per menu; the test in
// menu_walk_program_test.cpp chooses them one after another with the keys.
#include <string>
#include <vector>

namespace program_driver {

// What choosing an item shows.
enum class MENU_OUTCOME {
    kWindow,   // a window titled `detail` (a regular expression) opens
    kMessage,  // the same, a message with one button (Tab has nowhere to go)
    kPanel,    // the same, a window that stays beside the mat while its mode
               // lasts: Return (its Done) closes it, as Escape does
    kQuestion,  // the same, a question that `n` answers No (Escape gives
                // no answer, or Cancel where the question offers one)
    kChange,   // the main window's picture changes (document or view)
    kRestack,  // the design itself changes on the mat, not only the bars
               // (the rectangles' order shows where they overlap)
    kAddress,  // the desktop's web handler is asked for an address
    kFile,     // the file `detail`, under the program's home, is written
    kEnds,     // the program ends (a table's last row)
    kGreyed,   // the item cannot be chosen now; `detail` says why
    kNothing,  // the item does nothing; `detail` says why
};

struct MENU_ROW {
    const char* path;        // as the user reads it, for messages
    std::vector<int> steps;  // the item's place in each menu level, from 0,
                             // separators not counted
    MENU_OUTCOME outcome;
    const char* detail;  // see MENU_OUTCOME
    const char* after;   // keys in the main window that put the design back
                         // for the next row ("" when nothing is needed)
};

// How a menu is opened.
enum class MENU_OPENER {
    kMenuBar,        // Alt and the menu's letter
    kObjectContext,  // a right click on the selected design
    kMatContext,     // a right click on the empty mat
    kClick,          // no menu: the row's steps are the point {x, y} in the
                     // main window that a click chooses (a bar's button)
};

struct MENU_TABLE {
    const char* name;
    MENU_OPENER opener;
    const char* letter;  // for kMenuBar ("f" for File)
    // Whether the rows were checked against the running program; a table
    // not yet checked (its rows are the menu resource's items with guessed
    // outcomes) is listed and skipped.
    bool checked;
    std::vector<MENU_ROW> rows;
};

// Every table the walk goes through.
const std::vector<MENU_TABLE>& MenuTables();

}  // namespace program_driver
