// What the README says the running program does not offer, held against the
// walk over every menu: the walk chooses each item of a menu by its place,
// so a row for every item the menu holds and none for another. An item the
// README lists as taken out has no row in the walked tables, and the README
// holds the line that lists it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu_walk.h"

namespace menu_walk_left_out_test {

using namespace program_driver;

// A line of the README's "What it does not do" (a phrase that starts it, in
// the README's own wrapping collapsed to single spaces) and the items that
// line says the menus leave out, each as "Table > Item".
struct LEFT_OUT_LINE {
    const char* readme;
    std::vector<const char*> items;
};

const std::vector<LEFT_OUT_LINE> kLeftOut = {
    {"Effects: \"Lattice\", \"Line Fill\", \"Nest\", \"Pierce\", \"Puzzle Generator\",",
     {"Effects > Lattice", "Effects > Line Fill", "Effects > Nest", "Effects > Pierce",
      "Effects > Puzzle Generator", "Effects > Perspective", "Effects > Rhinestones",
      "Effects > Tiling", "Effects > Weeding", "Effects > Wrapper", "Effects > Spherical Map",
      "Effects > Random Edge", "Effects > Arch", "Effects > Bridge...", "Effects > Cast Shadow",
      "Effects > Border Wizard", "Effects > Image Filters"}},
    {"File: \"Place Image...\", \"Rure2Zur...\"",
     {"File > Place Image...", "File > Rure2Zur...", "File > FCM Batch Convert...",
      "File > Send to", "File > Publish Content...", "File > Share Project...",
      "File > Drusk Store"}},
    {"View: \"Show Mat Cake Circles\"; Window: \"Project Info...\"; Help:",
     {"View > Show Mat Cake Circles", "Window > Project Info...", "Help > Online Forums",
      "Help > Online Video Tutorials...", "Help > Install Driver..."}},
};

// The README's text with every run of blanks and line ends made one space.
std::string ReadmeText() {
    std::ifstream in(ZV_README_FILE);
    std::ostringstream words;
    std::string word;
    while (in >> word) words << word << ' ';
    return words.str();
}

std::string WithoutDots(std::string text) {
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

TEST(MenuWalkLeftOut, EveryItemTheReadmeListsAsTakenOutHasNoRowInTheWalk) {
    const std::string readme = ReadmeText();
    ASSERT_FALSE(readme.empty()) << ZV_README_FILE;
    for (const LEFT_OUT_LINE& line : kLeftOut) {
        SCOPED_TRACE(line.readme);
        EXPECT_NE(readme.find(line.readme), std::string::npos) << "the README lacks the line";
        for (const char* item : line.items) {
            const std::string wanted = item;
            const std::string table = wanted.substr(0, wanted.find(" > "));
            bool walked = false;
            for (const MENU_TABLE& walkedTable : MenuTables()) {
                if (walkedTable.name != table) continue;
                walked = true;
                EXPECT_TRUE(walkedTable.checked) << table << " is not walked";
                // "Bridge..." is not "Bridge Warp"; a row's path may end in
                // its item's dots or not.
                for (const MENU_ROW& row : walkedTable.rows) {
                    const std::string path = row.path;
                    const bool same = WithoutDots(path) == WithoutDots(wanted) ||
                                      path.rfind(WithoutDots(wanted) + " > ", 0) == 0;
                    EXPECT_FALSE(same) << row.path << " is walked, yet the README lists it";
                }
            }
            EXPECT_TRUE(walked) << "no table " << table;
        }
    }
}

}  // namespace menu_walk_left_out_test
