// The font dialogs through the main window: Font Preview picks one font for
// the selected text, Missing Font chooses the font that replaces one a
// project names but the system lacks, Font Size sets the text size; and the
// checks every dialog passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "appcontrols/fonts/font_preview_grid.h"
#include "dialogs/fonts/font_missing_dialog.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "projectfile/choice/mesk_choice.h"
#include "resources/resource_ids.h"
#include "support/file_path_of.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "ui/color/color_control_class.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

// Drives the font dialogs through the window commands, the dialog factory and the opening of a
// project. Font Preview is worked by clicks on its grid, which ClickFont computes from the grid's
// own layout, and its effect is read from the fonts of the text's glyphs. Missing Font is tested
// alone through AskReplacement and then as part of OpenProjectFile, and Font Size through the
// default glyph attributes. Font indices refer to the window's font list, so tests look names up
// or check the list's size first.
class FontDialogsTest : public DialogsTest {
protected:
    const FONT_LIST& Fonts() { return window_->FontCache().allFonts; }
    // The tests treat a negative result as a font that is not installed.
    int IndexOf(const char16_t* name) { return IndexOfFontName(Fonts(), name); }
    // A new text typed through the window, selected alone.
    CQZ_MivoObjectGroupText* TypeText(const std::u16string& characters) {
        // With the old selection cleared, the inserted text is the single one selected, which
        // GetSingleText relies on.
        Page().ClearSelection();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // Callers check the pointer themselves where they need it.
        EXPECT_TRUE(window_->InsertClipboardText(CQZ_String(characters.c_str())));
        return Selection().GetSingleText();
    }
    static std::u16string FontOf(CQZ_MivoObjectGroupText* text) {
        // A null text or one without glyphs gives an empty name, so callers can compare without a
        // check of their own.
        return text != nullptr && text->GlyphCount() > 0 ? text->GlyphAt(0)->font.name.ToWString()
                                                         : u"";
    }
    static CQZ_MivoControlFontPreview* GridOf(DialogDriver& dialog) {
        return PickerControlOf<CQZ_MivoControlFontPreview>(dialog.Item(res::IDC_FONT_PREVIEW_GRID));
    }
    // Clicks the middle of the font's cell (scrolling the grid to it first).
    static void ClickFont(DialogDriver& dialog, int font) {
        // The cell is computed from the font's index, so the grid must be showing the full list.
        // With selection only on, the cells no longer match the indices.
        CQZ_MivoControlFontPreview* grid = GridOf(dialog);
        ASSERT_NE(grid, nullptr);
        const FONT_PREVIEW_LAYOUT& layout = grid->layout;
        // Cells fill row by row: with 3 columns, font 7 lies in column 7 % 3 = 1 and row 7 / 3 =
        // 2.
        const int column = font % grid->columns, row = font / grid->columns;
        // A position in the content, before scrolling. It is turned into a window position further
        // down.
        const int top = layout.marginTop + row * (layout.cellHeight + layout.gapY);
        grid->ScrollContentTo(0, top - layout.marginTop);
        // The offset is read back instead of assumed, because a row near the end may not be able
        // to scroll up to the top edge.
        int x = 0, y = 0;
        grid->GetScrollOffset(x, y);
        const int clickX =
            layout.marginLeft + column * (layout.cellWidth + layout.gapX) + layout.cellWidth / 2;
        // Subtracting the real offset turns the content position into one inside the window, and
        // half a cell more puts it in the middle.
        const int clickY = top - y + layout.cellHeight / 2;
        // Press and release at the same point make a click and not a drag.
        SendMessageW(dialog.Item(res::IDC_FONT_PREVIEW_GRID), WM_LBUTTONDOWN, MK_LBUTTON,
                     MAKELPARAM(clickX, clickY));
        SendMessageW(dialog.Item(res::IDC_FONT_PREVIEW_GRID), WM_LBUTTONUP, 0,
                     MAKELPARAM(clickX, clickY));
    }
    bool AskReplacement(const char16_t* missing, CQZ_String& chosen,
                        const std::function<void(DialogDriver&)>& script) {
        // The answer is given inside the run callback, so it is kept here until the dialog has
        // ended.
        bool answer = false;
        RunDialog(
            [&] {
                answer = WorkspaceDialogFactory()->AskFontReplacement(*window_, CQZ_String(missing),
                                                                      chosen);
            },
            script);
        return answer;
    }
};

TEST_F(FontDialogsTest, ChangeFontIsEnabledByOneFontAndSetsItAsOneStep) {
    ASSERT_GE(Fonts().size(), 3u);
    const int serif = IndexOf(u"DejaVu Serif");
    ASSERT_GE(serif, 0);
    // Some font other than the serif one: index 1 when the serif is first in the list, otherwise
    // 0.
    const int other = serif == 0 ? 1 : 0;
    CQZ_MivoObjectGroupText* text = TypeText(u"Abc");
    ASSERT_NE(text, nullptr);
    // The text must start in another font, or the change checked later would prove nothing.
    ASSERT_NE(FontOf(text), u"DejaVu Serif");
    const int steps = Actions();
    const dialog_harness::DIALOG_RUN run =
        RunDialog([&] { window_->OnTextFontPreview(); },
                  [&](DialogDriver& d) {
                      EXPECT_EQ(d.Caption(), u"Font Preview");
                      EXPECT_FALSE(d.Enabled(res::IDC_FONT_PREVIEW_CHANGE_FONT));
                      ClickFont(d, serif);
                      EXPECT_TRUE(d.Enabled(res::IDC_FONT_PREVIEW_CHANGE_FONT));
                      // A click adds to the selection instead of replacing it, so two fonts are
                      // now selected and the button goes off.
                      ClickFont(d, other);
                      EXPECT_FALSE(d.Enabled(res::IDC_FONT_PREVIEW_CHANGE_FONT));
                      // With two fonts "Change font" does nothing, even when pressed.
                      SendMessageW(d.window, WM_COMMAND, res::IDC_FONT_PREVIEW_CHANGE_FONT, 0);
                      EXPECT_TRUE(IsWindowVisible(d.window));
                      // A second click on a selected font takes it out again and leaves the serif
                      // alone.
                      ClickFont(d, other);
                      EXPECT_EQ(GridOf(d)->selectedFonts, std::vector<int>{serif});
                      EXPECT_TRUE(d.Enabled(res::IDC_FONT_PREVIEW_CHANGE_FONT));
                      d.Click(res::IDC_FONT_PREVIEW_CHANGE_FONT);
                  });
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_EQ(FontOf(text), u"DejaVu Serif");
    // Fonts are kept per glyph, so the first one alone would not show that the whole text changed.
    for (int i = 0; i < text->GlyphCount(); ++i)
        EXPECT_EQ(text->GlyphAt(i)->font.name.ToWString(), u"DejaVu Serif");
    // Three glyphs change, yet one step is recorded, so one Undo takes the font back.
    EXPECT_EQ(Actions(), steps + 1);
    Undo();
    // The text is fetched again through the selection, so the check does not depend on Undo
    // keeping the same object.
    EXPECT_NE(FontOf(Selection().GetSingleText()), u"DejaVu Serif");
}

TEST_F(FontDialogsTest, SelectionOnlyZoomAndDeselectAll) {
    ASSERT_GE(Fonts().size(), 3u);
    TypeText(u"Ab");
    RunDialog([&] { window_->OnTextFontPreview(); },
              [&](DialogDriver& d) {
                  CQZ_MivoControlFontPreview* grid = GridOf(d);
                  ASSERT_NE(grid, nullptr);
                  // The cell width at opening serves as the 100 % mark for the zoom checks.
                  const int fullWidth = grid->layout.cellWidth;
                  ASSERT_GT(fullWidth, 0);
                  ClickFont(d, 1);
                  ClickFont(d, 2);
                  // Two fonts are selected before the switch, so the filtered grid has exactly two
                  // cells.
                  d.Check(res::IDC_FONT_PREVIEW_SELECTION_ONLY, true);
                  EXPECT_TRUE(grid->selectionOnly);
                  EXPECT_EQ(grid->CellCount(), 2);
                  // The slider at 25 % and back at 100 %.
                  for (const int position : {25, 100}) {
                      // The position message does not notify the dialog, so the scroll message
                      // that a user's drag would cause is sent after it.
                      SendDlgItemMessageW(d.window, res::IDC_FONT_PREVIEW_ZOOM, TBM_SETPOS, 1,
                                          position);
                      SendMessageW(d.window, WM_HSCROLL, SB_THUMBPOSITION,
                                   reinterpret_cast<LPARAM>(d.Item(res::IDC_FONT_PREVIEW_ZOOM)));
                      // Integer arithmetic: a full width of 200 gives 200 x 25 / 100 = 50. Going
                      // back to 100 must restore the full width, so the zoom starts from the
                      // original size and not from the last one.
                      EXPECT_EQ(grid->layout.cellWidth, fullWidth * position / 100) << position;
                  }
                  // Deselecting also ends selection only. Otherwise the grid would be left
                  // filtered to an empty selection.
                  d.Click(res::IDC_FONT_PREVIEW_DESELECT_ALL);
                  EXPECT_TRUE(grid->selectedFonts.empty());
                  EXPECT_FALSE(grid->selectionOnly);
                  EXPECT_FALSE(d.Enabled(res::IDC_FONT_PREVIEW_CHANGE_FONT));
                  EXPECT_EQ(IsDlgButtonChecked(d.window, res::IDC_FONT_PREVIEW_SELECTION_ONLY),
                            static_cast<UINT>(BST_UNCHECKED));
                  EXPECT_EQ(grid->CellCount(), static_cast<int>(Fonts().size()));
              });
}

TEST_F(FontDialogsTest, MissingFontStartsAfterTheNameAndReplaceTakesTheRow) {
    ASSERT_GE(Fonts().size(), 3u);
    // The starting row is the first font sorting after the missing name: "DejaVu Sans Mono Extra"
    // leads to "DejaVu Serif". When no font follows, it falls back to row 0.
    const struct {
        const char16_t* missing;
        int row;  // the row selected at the start
    } cases[] = {
        {u"zzzz zzzz", 0},  // sorts after every font
        {u"DejaVu Sans Mono Extra", IndexOf(u"DejaVu Serif")},
        {u"\u00C0", 0},
    };
    for (const auto& c : cases) {
        CQZ_String chosen;
        const bool replaced = AskReplacement(c.missing, chosen, [&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), u"Missing Font");
            EXPECT_EQ(d.Text(res::IDC_FONT_MISSING_NAME), c.missing);
            EXPECT_EQ(SendMessageW(d.Item(res::IDC_FONT_MISSING_LIST), CB_GETCURSEL, 0, 0), c.row);
            // The list offers the full set of fonts, which lets a row number serve as an index
            // into Fonts() below.
            EXPECT_EQ(SendMessageW(d.Item(res::IDC_FONT_MISSING_LIST), CB_GETCOUNT, 0, 0),
                      static_cast<LRESULT>(Fonts().size()));
            d.Click(res::IDC_FONT_MISSING_REPLACE);
        });
        EXPECT_TRUE(replaced);
        EXPECT_EQ(chosen.ToWString(), Fonts()[static_cast<std::size_t>(c.row)]->name.ToWString());
    }
    // "Ignore" keeps the font.
    CQZ_String chosen;
    // "Ignore" is the dialog's IDCANCEL button. The answer is false and the output string stays
    // untouched.
    EXPECT_FALSE(AskReplacement(u"Gone", chosen, [](DialogDriver& d) { d.Click(IDCANCEL); }));
    EXPECT_TRUE(chosen.IsEmpty());
}

// A project naming a font the machine lacks: the user picks the replacement
// and every page's texts take it.
TEST_F(FontDialogsTest, AMissingFontOfAnOpenedProjectIsReplacedOnEveryPage) {
    PAGE_DATA* second = AddPage(u"Second");
    CQZ_MivoObjectGroupText* first = TypeText(u"Abc");
    ASSERT_NE(first, nullptr);
    // Makes the second page current, so that the next text lands there and both pages use the
    // font.
    document_->currentPage = second;
    ASSERT_NE(TypeText(u"Def"), nullptr);
    // The name is taken from a typed glyph and not fixed here, as the default font depends on the
    // machine.
    const std::u16string used = FontOf(first);
    ASSERT_FALSE(used.empty());
    namespace fs = std::filesystem;
    const fs::path path = temp_.path() / "fonts.mesk5";
    ASSERT_EQ(SaveProjectFile(testing_support::PathOf(path), document_, MESK_WRITE_NO_PREVIEW),
              MESK_ERROR_NONE);
    // The same project naming a face no machine has.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Narrows each character to one byte, which is right for a plain ASCII font name.
    const std::string usedName(used.begin(), used.end());
    // Same length as the real name, so lengths and offsets in the file stay valid. An 11 letter
    // name becomes a Z followed by ten Qs.
    std::string missingName(usedName.size(), 'Q');
    missingName.front() = 'Z';
    std::size_t replacedCount = 0;
    // Patches each occurrence in place. The new name does not contain the old one, so the search
    // moves on and ends.
    for (std::size_t at = bytes.find(usedName); at != std::string::npos;
         at = bytes.find(usedName, at + 1)) {
        bytes.replace(at, usedName.size(), missingName);
        ++replacedCount;
    }
    // Without a single hit the project would still name an installed font, and no dialog would
    // come up.
    ASSERT_GT(replacedCount, 0u) << "the project file does not name its font as text";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const int serif = IndexOf(u"DejaVu Serif");
    ASSERT_GE(serif, 0);
    std::vector<std::u16string> asked;
    // The dialog appears in the middle of opening the project, so the user's part is installed
    // beforehand as a modal handler.
    headless::SetModalHandler([&](HWND modal) {
        DialogDriver d(modal);
        asked.push_back(d.Text(res::IDC_FONT_MISSING_NAME));
        // Setting the row by message sends no selection change to the dialog, so Replace has to
        // read the current row itself.
        SendMessageW(d.Item(res::IDC_FONT_MISSING_LIST), CB_SETCURSEL, serif, 0);
        d.Click(res::IDC_FONT_MISSING_REPLACE);
    });
    ASSERT_TRUE(window_->OpenProjectFile(testing_support::PathOf(path), 0));
    // The handler holds references to local variables, so it is removed once the project is open.
    headless::SetModalHandler(nullptr);
    // One entry although two pages use the font: the user is asked once per missing font, not once
    // per page.
    EXPECT_EQ(asked,
              std::vector<std::u16string>{std::u16string(missingName.begin(), missingName.end())});
    PROJECT_DOCUMENT* opened = window_->GetCurrentDocument();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->pages.size(), 2u);
    for (const auto& page : opened->pages) {
        ASSERT_FALSE(page->root->children.empty());
        // The cast gives null for an object that is not a text, which the next check catches.
        auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(page->root->children.front());
        ASSERT_NE(text, nullptr);
        for (int i = 0; i < text->GlyphCount(); ++i)
            EXPECT_EQ(text->GlyphAt(i)->font.name.ToWString(), u"DejaVu Serif") << i;
    }
}

TEST_F(FontDialogsTest, FontSizeTakesTheSizeInTheDocumentUnit) {
    const struct {
        const char* name;
        std::int32_t unit;
        // The millimetre row converts both ways: 1 inch is shown as 25.4 mm, and a typed 12.7 is
        // stored as 12.7 / 25.4 = 0.5 inch.
        std::u16string shown, typed;
        double size;  // 0: the dialog stays open
    } cases[] = {
        {"inches", 0, u"1.000 in", u"2.5", 2.5},
        {"millimetres", 1, u"25.400 mm", u"12.7", 0.5},
        {"zero", 0, u"1.000 in", u"0", 0},
        {"letters", 0, u"1.000 in", u"abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is reset for each row, because an accepted row changes it (the first leaves
        // 2.5) and the dialog opens with the current value.
        DefaultGlyphAttributes().fontSize = 1.0;
        document_->displayUnits = c.unit;
        bool stayed = false;
        RunDialog([&] { window_->SetFontSizeCommand(33019); },
                  [&](DialogDriver& d) {
                      EXPECT_EQ(d.Caption(), u"Font Size");
                      EXPECT_EQ(d.Text(res::IDC_FONT_SIZE_VALUE), c.shown);
                      d.SetText(res::IDC_FONT_SIZE_VALUE, c.typed);
                      d.Click(IDOK);
                      // Read right after OK, while the script still runs, to tell a refused value
                      // from an accepted one.
                      stayed = IsWindowVisible(d.window) != 0;
                  });
        EXPECT_EQ(stayed, c.size == 0);
        // A refused entry must leave the size at the 1.0 set above.
        EXPECT_DOUBLE_EQ(DefaultGlyphAttributes().fontSize, c.size > 0 ? c.size : 1.0);
    }
}

TEST_F(FontDialogsTest, TheFontDialogsPassTheDialogChecks) {
    TypeText(u"Abc");
    dialog_harness::DialogChecks(
        {"font_preview", [&] { window_->OnTextFontPreview(); }, [&] { return State(); }, 0, u""});
    dialog_harness::DialogChecks({"font_size", [&] { window_->SetFontSizeCommand(33019); },
                                  [&] { return State(); }, res::IDC_FONT_SIZE_VALUE, u"2.5"});
    // Declared outside the callback, which writes to it by reference.
    CQZ_String chosen;
    dialog_harness::DialogChecks({"font_missing",
                                  [&] {
                                      WorkspaceDialogFactory()->AskFontReplacement(
                                          *window_, CQZ_String(u"Brush Face"), chosen);
                                  },
                                  [&] { return State(); }, 0, u""});
}

// The grid with two fonts selected, as the user sees it.
TEST_F(FontDialogsTest, ThePreviewGridWithTwoFontsSelected) {
    TypeText(u"Abc");
    const struct {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    } looks[] = {{"light", dialog_harness::LightTheme(), 1},
                 {"dark", dialog_harness::DarkTheme(), 1},
                 {"light_x2", dialog_harness::LightTheme(), 2}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.suffix);
        // The colours go in before the dialog is opened, so that it is painted with them from the
        // start.
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        RunDialog([&] { window_->OnTextFontPreview(); },
                  [&](DialogDriver& d) {
                      // Scaled before the clicks, because ClickFont works out its points from the
                      // layout as it is at that moment.
                      headless::SetWindowScale(d.window, look.scale);
                      ClickFont(d, 0);
                      ClickFont(d, 2);
                      // The clicks may have scrolled the grid, and going back to the top gives the
                      // picture a fixed position.
                      GridOf(d)->ScrollContentTo(0, 0);
                      // Marks the whole window as out of date. UpdateWindow then paints it at
                      // once, so the capture does not show an older state.
                      InvalidateRect(d.window, nullptr, TRUE);
                      UpdateWindow(d.window);
                      cairo_surface_t* picture = headless::CaptureWindow(d.window);
                      ASSERT_NE(picture, nullptr);
                      EXPECT_TRUE(testing_support::MatchesExpectedImage(
                          picture, std::string("dialogs/font_preview_two_selected_") + look.suffix +
                                       ".png"));
                      // The captured surface belongs to the caller, unlike the mat view's own
                      // surface, so it is released here.
                      cairo_surface_destroy(picture);
                  });
    }
    // The colours are not tied to a dialog and would otherwise carry over into the tests that run
    // later.
    winsys::ResetSystemColors();
}

}  // namespace
