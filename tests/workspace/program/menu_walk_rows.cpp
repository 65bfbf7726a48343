// The rows of the menu walk, one table per menu, in the order the running
// program shows its items (the menu resources less the items the main
// window takes out as it starts: the Page menu, which the page bar shows,
// the store, Send to, My Cutter, the image filters and the effects not
// offered). A row whose item does nothing or cannot be chosen says why; an
// item another window builds later gets its row changed when that window
// comes, and a table is marked checked once it has been walked green.
#include "menu_walk.h"

namespace program_driver {

namespace {

// Lists, as plain data, what choosing each menu item or bar button is expected to bring about.
// BuildTables fills one table after another, and MenuTables, the only way in from outside, builds
// them at its first call and hands out the same list from then on. The rows are not independent: a
// row works on the page, selection, clipboard and settings that the rows above it in its table
// left behind, and the keys in its last field prepare them for the next one. Moving, adding or
// dropping a row can therefore break the rows below it.
std::vector<MENU_TABLE> BuildTables() {
    using enum MENU_OUTCOME;
    // A row gives a name, zero-based places, an outcome, a text and keys. What the text means
    // hangs on the outcome: a pattern for the title with kWindow, kQuestion, kMessage and kPanel,
    // a path with kFile, the reason in words with kNothing and kGreyed, and empty with the others.
    // Text and keys are neighbouring strings filled in by position, so swapping them still
    // compiles. Rows stand in the order they are walked, which need not be the order of their
    // places: in the document menu Hide All, place 7, comes before Show All, place 6.
    std::vector<MENU_TABLE> tables;
    // The letter is the one that opens the menu together with Alt, and the flag after it is the
    // checked mark. Places lead down through submenus: {13, 0} is the fourteenth item of File,
    // then the first entry of the list it opens. The two close rows expect to be asked about
    // unsaved changes, so they stand above Save Project, while there are still changes to ask
    // about. Exit has to stay last, because it ends the program and a row below it would have
    // nothing left to work on.
    tables.push_back({"File", MENU_OPENER::kMenuBar, "f", true,
        {
         {"File > New Project", {0}, kWindow, "^New Project$", ""},
         {"File > Open Project...", {1}, kWindow, "^Open$", ""},
         {"File > Close Project", {2}, kWindow, "^Save Changes$", ""},
         {"File > Close All Projects", {3}, kWindow, "^Save Changes$", ""},
         {"File > Save Project", {4}, kFile, "../work/walk.mesk5", ""},
         {"File > Save Project As...", {5}, kWindow, "^Save As$", ""},
         {"File > Revert", {6}, kQuestion, "^Project already open$", ""},
         {"File > Import", {7}, kWindow, "^Open$", ""},
         {"File > Export...", {8}, kWindow, "^Save As$", ""},
         {"File > Trace Image...", {9}, kWindow, "^Trace Image$", ""},
         {"File > Preview", {10}, kPanel, "^Preview Options$", ""},
         {"File > Print Setup...", {11}, kWindow, "^Print Setup$", ""},
         {"File > Print", {12}, kWindow, "^Print$", ""},
         {"File > Recent Projects > walk.mesk5", {13, 0}, kQuestion, "^Project already open$", ""},
         {"File > Exit", {14}, kEnds, "", ""},
        }});
    // Undo stands above Redo so that Redo has a step to bring back. Cut and the first two pastes
    // end with ctrl+z, which takes their change back, and ctrl+a, which selects both rectangles
    // again. Paste (Auto Fill) ends with ctrl+shift+a instead, which clears the selection: Select
    // All then has something to change. It leaves both rectangles selected, which is what Deselect
    // All needs, and that row's ctrl+a restores the selection. With ctrl+a after Auto Fill, Select
    // All would find everything selected and show no change.
    tables.push_back({"Edit", MENU_OPENER::kMenuBar, "e", true,
        {
         {"Edit > Undo", {0}, kChange, "", ""},
         {"Edit > Redo", {1}, kChange, "", ""},
         {"Edit > Cut", {2}, kChange, "", "ctrl+z ctrl+a"},
         {"Edit > Copy", {3}, kNothing, "puts the selection on the clipboard, which the Paste rows below take", ""},
         {"Edit > Paste", {4}, kChange, "", "ctrl+z ctrl+a"},
         {"Edit > Paste in Place", {5}, kChange, "", "ctrl+z ctrl+a"},
         {"Edit > Paste (Auto Fill)", {6}, kChange, "", "ctrl+z ctrl+shift+a"},
         {"Edit > Select All", {7}, kChange, "", ""},
         {"Edit > Deselect All", {8}, kChange, "", "ctrl+a"},
         {"Edit > Preferences...", {9}, kWindow, "^Preferences$", ""},
        }});
    // Arrange keeps count of undo steps: Bring Forward leaves its step standing, Send Backward
    // adds one and takes it back with ctrl+z, and Send To Back adds a second, so it needs ctrl+z
    // twice to reach the starting order. The target chosen last holds, so the aligns work against
    // the selection, not the page. Show All and Unlock All sit at places 13 and 15 here, and the
    // object menu's Hide and Lock rows reach them with alt+o and 13 or 15 Downs: an item added
    // above them changes those key counts too.
    tables.push_back({"Object", MENU_OPENER::kMenuBar, "o", true,
        {
         {"Object > Transform > Move...", {0, 0}, kWindow, "^Move$", ""},
         {"Object > Transform > Rotate...", {0, 1}, kWindow, "^Rotate$", ""},
         {"Object > Transform > Scale...", {0, 2}, kWindow, "^Scale$", ""},
         {"Object > Transform > Flip Horizontal (Mirror)", {0, 3}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Transform > Flip Vertical", {0, 4}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Transform > Auto Fit", {0, 5}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Arrange > Bring To Front", {1, 0}, kRestack, "", "ctrl+z ctrl+a"},
         {"Object > Arrange > Bring Forward", {1, 1}, kRestack, "", ""},
         {"Object > Arrange > Send Backward", {1, 2}, kRestack, "", "ctrl+z"},
         {"Object > Arrange > Send To Back", {1, 3}, kRestack, "", "ctrl+z ctrl+z ctrl+a"},
         {"Object > Alignment > Align to Page", {2, 0}, kNothing, "chooses what the aligns below align to: only the menu's mark shows it", ""},
         {"Object > Alignment > Align to Selection", {2, 1}, kNothing, "chooses what the aligns below align to: only the menu's mark shows it", ""},
         {"Object > Alignment > Align Left", {2, 2}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Right", {2, 3}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Top", {2, 4}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Bottom", {2, 5}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Centers", {2, 6}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Horizontal Center", {2, 7}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Alignment > Align Vertical Center", {2, 8}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Distribute > Distribute to Page", {3, 0}, kNothing, "chooses what the distributes below spread over: only the menu's mark shows it", ""},
         {"Object > Distribute > Distribute to Selection", {3, 1}, kNothing, "chooses what the distributes below spread over: only the menu's mark shows it", ""},
         {"Object > Distribute > Distribute to Selection Below", {3, 2}, kNothing, "chooses what the distributes below spread over: only the menu's mark shows it", ""},
         {"Object > Distribute > Distribute Left", {3, 3}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Center Horizontally", {3, 4}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Right", {3, 5}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Space Horizontally", {3, 6}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Top", {3, 7}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Center Vertically", {3, 8}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Bottom", {3, 9}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Distribute > Distribute Space Vertically", {3, 10}, kNothing, "spreads three or more objects; two have nothing between them", ""},
         {"Object > Group", {4}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Ungroup", {5}, kGreyed, "no group is selected", ""},
         {"Object > Break Apart", {6}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Merge", {7}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Clip Path > Set Clip Path", {8, 0}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Clip Path > Release Clip Path", {8, 1}, kGreyed, "nothing is clipped", ""},
         {"Object > Clip Mask > Set Mask", {9, 0}, kChange, "", "ctrl+z ctrl+a"},
         {"Object > Clip Mask > Release Mask", {9, 1}, kGreyed, "nothing is masked", ""},
         {"Object > Duplicate...", {10}, kWindow, "^Duplicate$", ""},
         {"Object > Duplicate Rotated...", {11}, kWindow, "^Rotated Duplicate$", ""},
         {"Object > Hide", {12}, kChange, "", ""},
         {"Object > Show All", {13}, kChange, "", "ctrl+a"},
         {"Object > Lock", {14}, kChange, "", ""},
         {"Object > Unlock All", {15}, kChange, "", "ctrl+a"},
         {"Object > Remove Effects", {16}, kGreyed, "the rectangles carry no effects", ""},
        }});
    // The five combining rows each undo their result, so the next one again finds two separate
    // rectangles. Object to Path ends with ctrl+a alone: its result is kept, and the rows from
    // Close Path down work on paths instead of the rectangles as first drawn. The pattern for
    // Offset Path is a single dot, which matches a title of at least one character, so that row
    // shows only that some titled window came up and not which one. Split Path is expected to
    // answer with an error message, so it needs no undo.
    tables.push_back({"Path", MENU_OPENER::kMenuBar, "p", true,
        {
         {"Path > Union", {0}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Intersection", {1}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Exclude", {2}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Front Minus Back", {3}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Back Minus Front", {4}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Simplify...", {5}, kWindow, "^Simplify$", ""},
         {"Path > Split Path", {6}, kMessage, "^Error$", ""},
         {"Path > Reverse Path", {7}, kNothing, "turns the outlines' direction, which the picture does not show (the cut follows it)", ""},
         {"Path > Object to Path", {8}, kChange, "", "ctrl+a"},
         {"Path > Close Path", {9}, kNothing, "joins the ends of open outlines, and the rectangles are closed already", ""},
         {"Path > Join Paths", {10}, kChange, "", "ctrl+z ctrl+a"},
         {"Path > Offset Path...", {11}, kWindow, ".", ""},
         {"Path > Stroke to Path", {12}, kChange, "", "ctrl+z ctrl+a"},
        }});
    // The rows put the two rectangles back and select them afresh after
    // each change, so that every row starts from the same page. A stacking
    // item moves each selected rectangle in turn: with both selected the
    // grey one passes the blue one (or the blue one the grey), which shows
    // where they overlap.
    tables.push_back({"Layer", MENU_OPENER::kMenuBar, "l", true,
        {
         {"Layer > Layer Properties...", {6}, kWindow, "^Layer Properties$", ""},
         {"Layer > Add Layer Folder", {0}, kChange, "", "ctrl+z ctrl+a"},
         {"Layer > Duplicate Current Layer", {1}, kChange, "", "ctrl+z ctrl+a"},
         {"Layer > Delete Current Layer", {2}, kChange, "", "ctrl+z ctrl+a"},
         {"Layer > Arrange > Layer to Top", {3, 2}, kRestack, "", "ctrl+z ctrl+a"},
         {"Layer > Arrange > Raise Layer", {3, 0}, kRestack, "", ""},
         {"Layer > Arrange > Lower Layer", {3, 1}, kRestack, "", "ctrl+z"},
         {"Layer > Arrange > Layer to Bottom", {3, 3}, kRestack, "", "ctrl+z ctrl+z ctrl+a"},
         {"Layer > Show/Hide > Show All Layers", {4, 0}, kNothing, "every layer shows already", ""},
         {"Layer > Show/Hide > Hide All Layers", {4, 1}, kChange, "", ""},
         {"Layer > Show/Hide > Toggle All Layers", {4, 2}, kChange, "", ""},
         {"Layer > Lock/Unlock > Lock All Layers", {5, 0}, kChange, "", ""},
         {"Layer > Lock/Unlock > Unlock All Layers", {5, 1}, kChange, "", ""},
         {"Layer > Lock/Unlock > Toggle All Layers", {5, 2}, kChange, "", ""},
        }});
    // Edit already has the letter e, so this menu opens with c. The places run from 0 to 14
    // without a gap over the effects that are listed, so they depend on which effects the menu
    // holds: if Bulge at 5 went away, Canned would move to 5 and the rest would follow, down to
    // Wave at 13. The patterns are anchored at both ends because titles share words: a bare Shadow
    // would match both Drop Shadow and Shadow Layer. The rows carry no keys, since opening a
    // window and closing it again leaves the page as it was.
    tables.push_back({"Effects", MENU_OPENER::kMenuBar, "c", true,
        {
         {"Effects > 3D Extrude", {0}, kWindow, "^3D Extrude$", ""},
         {"Effects > 3D Rotate", {1}, kWindow, "^3D Rotate$", ""},
         {"Effects > Barcode", {2}, kWindow, "^Barcode$", ""},
         {"Effects > Barrel Distortion", {3}, kWindow, "^Barrel Distortion$", ""},
         {"Effects > Bridge Warp", {4}, kWindow, "^Bridge Warp$", ""},
         {"Effects > Bulge", {5}, kWindow, "^Bulge$", ""},
         {"Effects > Canned", {6}, kWindow, "^Canned$", ""},
         {"Effects > Drop Shadow", {7}, kWindow, "^Drop Shadow$", ""},
         {"Effects > Knockout", {8}, kWindow, "^Knockout$", ""},
         {"Effects > Object On Path", {9}, kWindow, "^Object On Path$", ""},
         {"Effects > QR Code", {10}, kWindow, "^QR Code$", ""},
         {"Effects > Shadow Layer (Contour Cut)", {11}, kWindow, "^Shadow Layer$", ""},
         {"Effects > Symmetrical Mirror", {12}, kWindow, "^Symmetrical Mirror$", ""},
         {"Effects > Title Crawl", {13}, kWindow, "^Title Crawl$", ""},
         {"Effects > Wave", {14}, kWindow, "^Wave$", ""},
        }});
    // kNothing and kGreyed differ here: an item marked kNothing can be chosen but leaves the
    // picture alone, while a greyed one cannot be chosen at all. Both hold only while the
    // selection has no text in it; a text object added to the page and selected would make many of
    // these rows wrong. Other... takes place 0 of the size list, which is why size 1 is at {1, 1}
    // and size 10 at {1, 10}. The font row goes by place and names no font, so it does not depend
    // on which font heads the list.
    tables.push_back({"Text", MENU_OPENER::kMenuBar, "t", true,
        {
         {"Text > Font > first font", {0, 0}, kNothing, "sets the font of selected texts; the rectangles have none", ""},
         {"Text > Size > Other...", {1, 0}, kWindow, "^Font Size$", ""},
         {"Text > Size > 1", {1, 1}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 2", {1, 2}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 3", {1, 3}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 4", {1, 4}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 5", {1, 5}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 6", {1, 6}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 7", {1, 7}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 8", {1, 8}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 9", {1, 9}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Size > 10", {1, 10}, kNothing, "sets the size of texts to come and of selected ones; the rectangles are none", ""},
         {"Text > Convert Text to Outlines", {2}, kGreyed, "no text is selected", ""},
         {"Text > Load Font File...", {3}, kWindow, "^Open$", ""},
         {"Text > Font Preview", {4}, kGreyed, "no text is selected", ""},
        }});
    // With no keys to put things back, each change stays in force for the rows below. The order
    // matters most for the ruler units: Inches does nothing only because the rulers still show
    // inches, then Centimeters and Millimeters each change them, and placed after Millimeters the
    // Inches row would be a change as well. The zoom rows likewise need each view to differ from
    // the one before, or a kChange row would see none. Edit Guidelines answers with a message
    // although the other guideline rows do nothing, as there is no guideline to edit.
    tables.push_back({"View", MENU_OPENER::kMenuBar, "v", true,
        {
         {"View > Show Outlines Only", {0}, kChange, "", ""},
         {"View > Zoom In", {1}, kChange, "", ""},
         {"View > Zoom Out", {2}, kChange, "", ""},
         {"View > Zoom Selection", {3}, kChange, "", ""},
         {"View > Fit To Window", {4}, kChange, "", ""},
         {"View > Actual Size", {5}, kChange, "", ""},
         {"View > Snap To > Grid", {6, 0}, kNothing, "turns a snap on or off: only the menu's check mark shows it until a drag", ""},
         {"View > Snap To > Guidelines", {6, 1}, kNothing, "turns a snap on or off: only the menu's check mark shows it until a drag", ""},
         {"View > Snap To > Objects (Bounds)", {6, 2}, kNothing, "turns a snap on or off: only the menu's check mark shows it until a drag", ""},
         {"View > Snap To > Objects (Center)", {6, 3}, kNothing, "turns a snap on or off: only the menu's check mark shows it until a drag", ""},
         {"View > Snap To > Objects (Sub Layers)", {6, 4}, kNothing, "turns a snap on or off: only the menu's check mark shows it until a drag", ""},
         {"View > Show Grid", {7}, kChange, "", ""},
         {"View > Ruler Units > Inches (inch)", {8, 0}, kNothing, "the rulers show inches already", ""},
         {"View > Ruler Units > Centimeters (cm)", {8, 1}, kChange, "", ""},
         {"View > Ruler Units > Millimeters (mm)", {8, 2}, kChange, "", ""},
         {"View > Guidelines > Show Guidelines", {9, 0}, kNothing, "the project has no guidelines to show, hide, lock or clear", ""},
         {"View > Guidelines > Hide Guidelines", {9, 1}, kNothing, "the project has no guidelines to show, hide, lock or clear", ""},
         {"View > Guidelines > Lock Guidelines", {9, 2}, kNothing, "the project has no guidelines to show, hide, lock or clear", ""},
         {"View > Guidelines > Unlock Guidelines", {9, 3}, kNothing, "the project has no guidelines to show, hide, lock or clear", ""},
         {"View > Guidelines > Clear Guidelines", {9, 4}, kNothing, "the project has no guidelines to show, hide, lock or clear", ""},
         {"View > Guidelines > Edit Guidelines...", {9, 5}, kMessage, "^Guidelines$", ""},
         {"View > Hide Toolbar", {10}, kChange, "", ""},
         {"View > Hide Status Bar", {11}, kChange, "", ""},
        }});
    // Each page size must differ from the one before it for its row to count as a change. The
    // heights 1, 2, 3, 4, 6, 8 and 12 see to that, provided the walk does not start on the first
    // of them. They also stay within the limit of 12 x 5.1 inches that the document menu's rows
    // mention: 4.25 x 12 fits when turned, while A4 is refused there because its short side, 21 /
    // 2.54 = 8.3 inches, is over 5.1. In the orientation patterns the question mark stands in
    // brackets so that it is matched as a character.
    tables.push_back({"Cutter", MENU_OPENER::kMenuBar, "r", true,
        {
         {"Cutter > Page Size > 4.25 in x 1 in", {0, 0}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 2 in", {0, 1}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 3 in", {0, 2}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 4 in", {0, 3}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 6 in", {0, 4}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 8 in", {0, 5}, kChange, "", ""},
         {"Cutter > Page Size > 4.25 in x 12 in", {0, 6}, kChange, "", ""},
         {"Cutter > Page Size > Custom...", {0, 7}, kWindow, "^Custom Page Size$", ""},
         // No turns the mat (Cancel, Escape, would keep it upright), so the
         // Vertical row finds it turned and asks again; Escape leaves it so.
         {"Cutter > Orientation > Horizontal (Landscape)", {1, 0}, kQuestion, "^Rotate Objects[?]$", ""},
         {"Cutter > Orientation > Vertical (Portrait)", {1, 1}, kWindow, "^Rotate Objects[?]$", ""},
         {"Cutter > Cutter Settings..", {2}, kWindow, "^Cutter Settings$", ""},
         {"Cutter > Tablet Server...", {3}, kWindow, "^Tablet Server$", ""},
        }});
    // The library window closes as every window does: Escape only hides it.
    tables.push_back({"Window", MENU_OPENER::kMenuBar, "w", true,
        {
         {"Window > Library", {0}, kWindow, "^Library$", ""},
         {"Window > Workspace > Basic", {1, 0}, kChange, "", ""},
         {"Window > Workspace > Advanced", {1, 1}, kChange, "", ""},
         {"Window > Workspace > Save Workspace...", {1, 2}, kWindow, "^Save Workspace$", ""},
         {"Window > Workspace > Manage Workspaces...", {1, 3}, kWindow, "^Manage Workspaces$", ""},
        }});
    // Only English is built in: a language without its texts beside the
    // program is not loaded, and the program says nothing and keeps its
    // language. The walk's locale names no language of the menu: its
    // default unloads the texts in use, as English does.
    tables.push_back({"HelpLanguage", MENU_OPENER::kMenuBar, "h", true,
        {
         {"Help > Language > Default", {4, 0}, kMessage, "^Restart Required$", ""},
         {"Help > Language > English", {4, 1}, kMessage, "^Restart Required$", ""},
         {"Help > Language > Chinese", {4, 2}, kNothing, "no Chinese texts are installed beside the program", ""},
         {"Help > Language > Dutch", {4, 3}, kNothing, "no Dutch texts are installed beside the program", ""},
         {"Help > Language > French", {4, 4}, kNothing, "no French texts are installed beside the program", ""},
         {"Help > Language > German", {4, 5}, kNothing, "no German texts are installed beside the program", ""},
         {"Help > Language > Italian", {4, 6}, kNothing, "no Italian texts are installed beside the program", ""},
         {"Help > Language > Japanese", {4, 7}, kNothing, "no Japanese texts are installed beside the program", ""},
         {"Help > Language > Portuguese", {4, 8}, kNothing, "no Portuguese texts are installed beside the program", ""},
         {"Help > Language > Spanish", {4, 9}, kNothing, "no Spanish texts are installed beside the program", ""},
        }});
    // The same menu as in the table before, opened with the same letter, but under a name of its
    // own so that the two can be told apart. Together they cover places 0 to 4: the language list
    // is the item at 4, so an item added or removed above it changes the first number in all rows
    // of the language table. The About pattern has no closing anchor, so the title may go on after
    // the words given, whereas the other two titles must match in full. The kAddress rows name no
    // address, so nothing here says which one is expected.
    tables.push_back({"Help", MENU_OPENER::kMenuBar, "h", true,
        {
         {"Help > About Lumeza...", {0}, kMessage, "^About Lumeza Pro", ""},
         {"Help > Help", {1}, kAddress, "", ""},
         {"Help > Support > Technical Support...", {2, 0}, kAddress, "", ""},
         {"Help > Support > System Information...", {2, 1}, kMessage, "^Support: System Information$", ""},
         {"Help > Check for Updates", {3}, kMessage, "^Check for Updates$", ""},
        }});
    // The object menu: the rows undo what they changed and select both
    // rectangles again. Hide and Lock take the selection away with the
    // objects (no undo step): the main menu's Show All and Unlock All bring
    // them back.
    tables.push_back({"ObjectContext", MENU_OPENER::kObjectContext, "", true,
        {
         {"ObjectContext > Transform > Move...", {0, 0}, kWindow, "^Move$", ""},
         {"ObjectContext > Transform > Rotate...", {0, 1}, kWindow, "^Rotate$", ""},
         {"ObjectContext > Transform > Scale...", {0, 2}, kWindow, "^Scale$", ""},
         {"ObjectContext > Transform > Flip Horizontal (Mirror)", {0, 3}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Transform > Flip Vertical", {0, 4}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Arrange > Bring To Front", {1, 0}, kRestack, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Arrange > Bring Forward", {1, 1}, kRestack, "", ""},
         {"ObjectContext > Arrange > Send Backward", {1, 2}, kRestack, "", "ctrl+z"},
         {"ObjectContext > Arrange > Send To Back", {1, 3}, kRestack, "", "ctrl+z ctrl+z ctrl+a"},
         {"ObjectContext > Appearance > Shadow Layer (Contour Cut)", {2, 0}, kWindow, "^Shadow Layer$", ""},
         {"ObjectContext > Path > Union", {3, 0}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Path > Intersection", {3, 1}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Path > Front Minus Back", {3, 2}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Path > Back Minus Front", {3, 3}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Path > Exclude", {3, 4}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Path > Reverse Path", {3, 5}, kChange, "", ""},
         {"ObjectContext > Path > Split Path", {3, 6}, kMessage, "^Error$", ""},
         {"ObjectContext > Path > Object to Path", {3, 7}, kChange, "", "ctrl+a"},
         {"ObjectContext > Path > Simplify...", {3, 8}, kWindow, "^Simplify$", ""},
         {"ObjectContext > Path > Path Details...", {3, 9}, kWindow, "^Path Details$", ""},
         {"ObjectContext > Cut", {4}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Copy", {5}, kChange, "", ""},
         {"ObjectContext > Paste", {6}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Paste in Place", {7}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Delete", {8}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Select All", {9}, kChange, "", ""},
         {"ObjectContext > Deselect All", {10}, kChange, "", "ctrl+a"},
         {"ObjectContext > Group", {11}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Ungroup", {12}, kGreyed, "no group is selected", ""},
         {"ObjectContext > Break Apart", {13}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Merge", {14}, kChange, "", "ctrl+z ctrl+a"},
         {"ObjectContext > Hide", {15}, kChange, "", "alt+o Down Down Down Down Down Down Down Down Down Down Down Down Down Return ctrl+a"},
         {"ObjectContext > Show All", {16}, kNothing, "nothing is hidden while something is selected (Hide takes the selection away); the document menu's Show All row shows it", ""},
         {"ObjectContext > Lock", {17}, kChange, "", "alt+o Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return ctrl+a"},
         {"ObjectContext > Unlock All", {18}, kNothing, "nothing is locked while something is selected (Lock takes the selection away); the document menu's Unlock All row shows it", ""},
        }});
    // The document menu, opened with nothing selected. The mat size rows
    // change the mat each time; the copy after the orientation rows gives
    // the Paste rows something to paste.
    tables.push_back({"MatContext", MENU_OPENER::kMatContext, "", true,
        {
         {"MatContext > Label Size > 12 x 12 in", {0, 0}, kNothing, "the mat may be at most 12 x 5.1 inches in this edition: a larger size is refused", ""},
         {"MatContext > Label Size > 12 x 24 in", {0, 1}, kNothing, "the mat may be at most 12 x 5.1 inches in this edition: a larger size is refused", ""},
         {"MatContext > Label Size > A3 (29.7x42 cm)", {0, 2}, kNothing, "the mat may be at most 12 x 5.1 inches in this edition: a larger size is refused", ""},
         {"MatContext > Label Size > A4 (21x29.7 cm)", {0, 3}, kNothing, "the mat may be at most 12 x 5.1 inches in this edition: a larger size is refused", ""},
         {"MatContext > Label Size > Custom...", {0, 4}, kWindow, "^Custom Page Size$", ""},
         {"MatContext > Mat Orientation > Horizontal (Landscape)", {1, 0}, kQuestion, "^Rotate Objects[?]$", ""},
         {"MatContext > Mat Orientation > Vertical (Portrait)", {1, 1}, kWindow, "^Rotate Objects[?]$", "ctrl+a ctrl+c ctrl+shift+a"},
         {"MatContext > Paste", {2}, kChange, "", "ctrl+z ctrl+shift+a"},
         {"MatContext > Paste in Place", {3}, kChange, "", "ctrl+z ctrl+shift+a"},
         {"MatContext > Select All", {4}, kChange, "", "ctrl+shift+a"},
         {"MatContext > Deselect All", {5}, kNothing, "nothing is selected", ""},
         {"MatContext > Hide All", {7}, kChange, "", ""},
         {"MatContext > Show All", {6}, kChange, "", ""},
         {"MatContext > Lock All", {8}, kChange, "", ""},
         {"MatContext > Unlock All", {9}, kChange, "", ""},
         {"MatContext > Zoom In", {10}, kChange, "", ""},
         {"MatContext > Fit To Window", {12}, kChange, "", ""},
         {"MatContext > Zoom Out", {11}, kChange, "", ""},
         {"MatContext > Show Rulers (off)", {13}, kChange, "", ""},
         {"MatContext > Show Rulers (on)", {13}, kChange, "", ""},
         {"MatContext > Ruler Units > Inches (inch)", {14, 0}, kNothing, "the rulers show inches already", ""},
         {"MatContext > Ruler Units > Centimeters (cm)", {14, 1}, kChange, "", ""},
         {"MatContext > Ruler Units > Millimeters (mm)", {14, 2}, kChange, "", ""},
        }});
    // The quick bar's buttons and the tool palette's fifteen, clicked at
    // their places in the main window on a 1024 x 600 screen; the palette's
    // own Selection tool, current at the start, comes last. Copy shows in
    // the quick bar's Paste button, which the clipboard's content wakes.
    tables.push_back({"Bars", MENU_OPENER::kClick, "", true,
        {
         {"Quick bar > New", {33, 80}, kWindow, "^New Project$", ""},
         {"Quick bar > Open", {86, 80}, kWindow, "^Open$", ""},
         {"Quick bar > Save", {139, 80}, kFile, "../work/walk.mesk5", ""},
         {"Quick bar > Cut", {203, 80}, kChange, "", "ctrl+z ctrl+a"},
         {"Quick bar > Copy", {254, 80}, kChange, "", ""},
         {"Quick bar > Paste", {306, 80}, kChange, "", "ctrl+z ctrl+a"},
         {"Quick bar > Undo", {373, 80}, kChange, "", ""},
         {"Quick bar > Redo", {425, 80}, kChange, "", ""},
         {"Quick bar > Import", {488, 80}, kWindow, "^Open$", ""},
         {"Quick bar > Trace", {540, 80}, kWindow, "^Trace Image$", ""},
         {"Quick bar > Library", {593, 80}, kWindow, "^Library$", ""},
         {"Quick bar > Preview", {654, 80}, kPanel, "^Preview Options$", ""},
         {"Quick bar > Print", {706, 80}, kWindow, "^Print$", ""},
         {"Tool palette > Selection (lasso)", {24, 164}, kChange, "", ""},
         {"Tool palette > Shape", {24, 193}, kChange, "", ""},
         {"Tool palette > Type", {24, 220}, kChange, "", ""},
         {"Tool palette > Draw", {24, 252}, kChange, "", ""},
         {"Tool palette > Freehand", {24, 280}, kChange, "", ""},
         {"Tool palette > Brush", {24, 308}, kChange, "", ""},
         {"Tool palette > Eraser", {24, 336}, kChange, "", ""},
         {"Tool palette > Rectangle", {24, 364}, kChange, "", ""},
         {"Tool palette > Dropper", {24, 397}, kChange, "", ""},
         {"Tool palette > Gradient", {24, 423}, kChange, "", ""},
         {"Tool palette > Distort", {24, 457}, kChange, "", ""},
         {"Tool palette > Zoom In", {24, 484}, kChange, "", ""},
         {"Tool palette > Ruler", {24, 511}, kChange, "", ""},
         {"Tool palette > Hand", {24, 539}, kChange, "", ""},
         {"Tool palette > Selection", {24, 138}, kChange, "", ""},
        }});
    // In the last table the two numbers of a row are not places in a menu but the x and y of a
    // click: the quick bar's buttons share y 80, and the palette's tools share x 24, from 138 down
    // to 539. They hold for one layout only, so a moved button or another screen size means
    // measuring them again. Each palette row needs a different tool to be current before it.
    // Selection at 138 is current at the start, so clicked first it would change nothing; after
    // Hand it does.
    return tables;
}

}  // namespace

// Callers get read access to the one shared list and no copy of it. BuildTables sits in the
// unnamed namespace, so other source files cannot call it and build a second list. As the result
// is const, a row cannot be adjusted while the walk runs: a different expectation has to be
// written into the tables above.
const std::vector<MENU_TABLE>& MenuTables() {
    // A static local is built when control first reaches it and not at program start, so it does
    // not depend on the order in which globals of other source files are set up. The language lets
    // one thread build it while others wait. If building throws, for example for lack of memory,
    // the list counts as not built and the next call tries again.
    static const std::vector<MENU_TABLE> tables = BuildTables();
    // The reference stays good until the statics are destroyed at program exit. The vector is
    // const and cannot grow or shrink, so pointers and iterators to its tables and rows also stay
    // valid between calls, and a caller may hold on to a row while it works through the rest.
    return tables;
}

}  // namespace program_driver
