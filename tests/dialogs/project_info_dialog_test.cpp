// Project Info: the notes written back on OK (cut to what the project
// keeps), and the colour, font and stone counts per page and merged for
// all pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/group.h"
#include "model/kinds/rhinestone.h"
#include "model/object/appearance_types.h"
#include "model/text/glyph.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "projectfile/notes/project_notes.h"
#include "resources/resource_ids.h"
#include "tests/dialogs/dialogs_fixture.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// The values are used as tab indexes by Pane, so their order has to stay the order of the dialog's
// tabs.
enum PANE { NOTES_PANE, COLORS_PANE, FONTS_PANE, STONES_PANE };

// The page window of the tab.
HWND Pane(DialogDriver& dialog, PANE pane) {
    TCITEMW item;
    // Only the item's parameter is asked for, because the dialog keeps the page's window handle
    // there. It is set to 0 first, so an index without a tab comes back as a null window and not
    // as a stray value.
    item.mask = TCIF_PARAM;
    item.lParam = 0;
    SendMessageW(dialog.Item(res::IDC_PROJECT_INFO_TABS), TCM_GETITEMW, static_cast<WPARAM>(pane),
                 reinterpret_cast<LPARAM>(&item));
    return reinterpret_cast<HWND>(item.lParam);
}

std::u16string ItemText(HWND pane, std::uint32_t id) {
    // 1100 characters leave room for the longest text these tests expect the project to keep,
    // 1023, and its terminator. The buffer starts zeroed, so a control that is not there reads as
    // empty text.
    char16_t text[1100] = {};
    GetDlgItemTextW(pane, static_cast<int>(id), text, 1100);
    return text;
}

// Every row of the list, its cells joined by " | ".
std::vector<std::u16string> Rows(HWND pane, std::uint32_t listId, int columns) {
    HWND list = GetDlgItem(pane, static_cast<int>(listId));
    std::vector<std::u16string> rows;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::u16string row;
        for (int c = 0; c < columns; ++c) {
            char16_t buffer[128] = {};
            // LVM_GETITEMTEXTW takes the row from wParam and needs only these three fields: the
            // column, the buffer and its size. A cell longer than 127 characters would be cut. The
            // buffer is new for each cell, so an empty cell cannot repeat the one before.
            LVITEMW item;
            item.iSubItem = c;
            item.pszText = buffer;
            item.cchTextMax = 128;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&item));
            // The separator goes before each cell but the first: the cells "FF 00 00" and "4" give
            // "FF 00 00 | 4".
            row += (c > 0 ? u" | " : u"") + std::u16string(buffer);
        }
        rows.push_back(row);
    }
    return rows;
}

// The user picks the drop list's entry.
void PickEntry(HWND pane, std::uint32_t listId, int entry) {
    HWND list = GetDlgItem(pane, static_cast<int>(listId));
    // Setting the selection by message does not notify the parent, so the CBN_SELCHANGE that a
    // user's pick would send follows by hand. Entry 0 is all pages and entry n is page n.
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    SendMessageW(pane, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(listId), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

CQZ_MivoObject* Filled(std::uint32_t colorRef) {
    CQZ_MivoObject* shape = undo_test::Rect(1, 1, 2, 2);
    CQZ_Color colour{};
    colour.model = COLOR_MODEL_RGB;
    colour.alpha = 1.0;
    // The red byte is the lowest and the blue byte the highest of the three, each scaled to the
    // range 0 to 1. So 0x0000FF is red, listed as "FF 00 00", and 0xFF0000 is blue, listed as "00
    // 00 FF".
    colour.SetRgb((colorRef & 0xFF) / 255.0, ((colorRef >> 8) & 0xFF) / 255.0,
                  ((colorRef >> 16) & 0xFF) / 255.0);
    shape->SetFillType(FILL_TYPE_COLOR);
    shape->SetFillColor(colour);
    return shape;
}

// Builds a group with one glyph for each face named, so a face given twice counts as two letters.
// No fill is set here; the letters still turn up in the colour list with the grey 88 88 88.
CQZ_MivoObject* TextIn(const std::vector<const char16_t*>& faces) {
    auto* text = new CQZ_MivoObjectGroup;
    for (const char16_t* face : faces) {
        auto* glyph = new CQZ_MivoObjectGlyph;
        glyph->font.name = CQZ_String(face);
        text->AddChild(glyph);
    }
    return text;
}

CQZ_MivoObject* Stoned(std::uint32_t colorRef, double sizeMm, int stones) {
    CQZ_MivoObject* shape = Filled(colorRef);
    RHINESTONE_SETTINGS settings;
    settings.Init();
    settings.stoneSize = sizeMm;
    shape->SetRhinestoneSettings(&settings, false);
    auto attached = std::make_unique<CQZ_MivoObjectRhinestone>();
    // The stones are put in directly instead of being laid out over the shape, so the count the
    // dialog must show is exactly the number asked for, whatever the size of the shape or stone.
    attached->stones.resize(static_cast<std::size_t>(stones));
    shape->EditRare().rhinestoneObject = std::move(attached);
    return shape;
}

// A cast to a reference throws if the document's notes are of another class, so the test fails
// here and does not go on with a null pointer.
PROJECT_NOTES& NotesOf(PROJECT_DOCUMENT& document) {
    return dynamic_cast<PROJECT_NOTES&>(*document.notes);
}

TEST_F(DialogsTest, ProjectInfoCountsThePageAndMergesAllPages) {
    // On this page red is on two plain squares and two stoned ones, which makes 4; the three
    // letters are grey and one square is blue. The second page adds two reds and one letter, so
    // all pages together give 6, 4 and 1.
    Add({Filled(0x0000FF), Filled(0x0000FF), Filled(0xFF0000),
         TextIn({u"DejaVu Sans", u"DejaVu Sans", u"Liberation Serif"}), Stoned(0x0000FF, 3.0, 40),
         Stoned(0x0000FF, 4.0, 5)});
    PAGE_DATA* second = AddPage(u"Back");
    Add({Filled(0x0000FF), TextIn({u"Liberation Serif"}), Stoned(0x0000FF, 3.0, 60)}, second);
    // The third page has no objects, so that entry 3 of a page list can show an empty table and a
    // total of 0.
    AddPage(u"Empty");

    const auto run = RunDialog(
        [&] { window_->ShowProjectInfo(); },
        [&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Caption(), u"Project Info");
            HWND colors = Pane(dialog, COLORS_PANE);
            ASSERT_NE(colors, nullptr);
            // The current page's entry at opening. Stoned squares are red
            // squares too, and letters count with their own (grey) fill.
            EXPECT_EQ(
                SendMessageW(GetDlgItem(colors, res::IDC_PROJECT_COLORS_PAGE), CB_GETCURSEL, 0, 0),
                1);
            EXPECT_EQ(
                Rows(colors, res::IDC_PROJECT_COLORS_LIST, 2),
                (std::vector<std::u16string>{u"FF 00 00 | 4", u"88 88 88 | 3", u"00 00 FF | 1"}));
            // The total is the number of different colours, here three rows, and not the eight
            // filled objects.
            EXPECT_EQ(ItemText(colors, res::IDC_PROJECT_COLORS_TOTAL), u"3");
            PickEntry(colors, res::IDC_PROJECT_COLORS_PAGE, 0);  // All Pages
            EXPECT_EQ(
                Rows(colors, res::IDC_PROJECT_COLORS_LIST, 2),
                (std::vector<std::u16string>{u"FF 00 00 | 6", u"88 88 88 | 4", u"00 00 FF | 1"}));
            PickEntry(colors, res::IDC_PROJECT_COLORS_PAGE, 3);  // a page with nothing filled
            EXPECT_TRUE(Rows(colors, res::IDC_PROJECT_COLORS_LIST, 2).empty());
            EXPECT_EQ(ItemText(colors, res::IDC_PROJECT_COLORS_TOTAL), u"0");

            HWND fonts = Pane(dialog, FONTS_PANE);
            // Fonts are counted by letter: two and one on this page. All pages add one more
            // Liberation Serif, while the total stays at 2 because it counts different fonts.
            EXPECT_EQ(Rows(fonts, res::IDC_PROJECT_FONTS_LIST, 2),
                      (std::vector<std::u16string>{u"DejaVu Sans | 2", u"Liberation Serif | 1"}));
            PickEntry(fonts, res::IDC_PROJECT_FONTS_PAGE, 0);
            EXPECT_EQ(Rows(fonts, res::IDC_PROJECT_FONTS_LIST, 2),
                      (std::vector<std::u16string>{u"DejaVu Sans | 2", u"Liberation Serif | 2"}));
            EXPECT_EQ(ItemText(fonts, res::IDC_PROJECT_FONTS_TOTAL), u"2");

            HWND stones = Pane(dialog, STONES_PANE);
            // A row stands for one colour and size together, so equal colours with 3 mm and 4 mm
            // stones stay apart. The total here adds up the stones, unlike the other two panes: 40
            // + 5 = 45, and with the second page's 60 merged into the 3 mm row, 100 + 5 = 105.
            EXPECT_EQ(Rows(stones, res::IDC_PROJECT_STONES_LIST, 3),
                      (std::vector<std::u16string>{u"FF 00 00 | 3.00 mm | 40",
                                                   u"FF 00 00 | 4.00 mm | 5"}));
            EXPECT_EQ(ItemText(stones, res::IDC_PROJECT_STONES_TOTAL), u"45");
            PickEntry(stones, res::IDC_PROJECT_STONES_PAGE, 0);
            EXPECT_EQ(Rows(stones, res::IDC_PROJECT_STONES_LIST, 3),
                      (std::vector<std::u16string>{u"FF 00 00 | 3.00 mm | 100",
                                                   u"FF 00 00 | 4.00 mm | 5"}));
            EXPECT_EQ(ItemText(stones, res::IDC_PROJECT_STONES_TOTAL), u"105");
            dialog.Click(IDOK);
        });
    EXPECT_EQ(run.dialogs, 1);
    EXPECT_TRUE(run.messages.empty());
}

TEST_F(DialogsTest, ProjectInfoWritesTheNotesOnOkOnlyAndCutsLongTexts) {
    // Refers to the document's own notes, so the checks after each dialog read what was really
    // stored and not what the edit fields held.
    PROJECT_NOTES& notes = NotesOf(*document_);
    notes.title = CQZ_String(u"Card");
    RunDialog([&] { window_->ShowProjectInfo(); },
              [&](DialogDriver& dialog) {
                  HWND pane = Pane(dialog, NOTES_PANE);
                  EXPECT_EQ(ItemText(pane, res::IDC_PROJECT_TITLE), u"Card");
                  SetDlgItemTextW(pane, res::IDC_PROJECT_TITLE, u"Changed");
                  // Closed without OK: nothing changes.
              });
    EXPECT_EQ(std::u16string(notes.title.view()), u"Card");

    // Both texts are longer than what is kept, 511 characters of the title and 1023 of the notes,
    // and each is made of its own letter so that a mix-up of the two fields would show.
    const std::u16string longTitle(600, u'x');
    const std::u16string longNotes(1500, u'n');
    RunDialog([&] { window_->ShowProjectInfo(); },
              [&](DialogDriver& dialog) {
                  HWND pane = Pane(dialog, NOTES_PANE);
                  SetDlgItemTextW(pane, res::IDC_PROJECT_TITLE, longTitle.c_str());
                  SetDlgItemTextW(pane, res::IDC_PROJECT_AUTHOR, u"A. Maker");
                  SetDlgItemTextW(pane, res::IDC_PROJECT_EMAIL, u"maker@example.org");
                  SetDlgItemTextW(pane, res::IDC_PROJECT_WEBSITE, u"example.org");
                  SetDlgItemTextW(pane, res::IDC_PROJECT_NOTES, longNotes.c_str());
                  dialog.Click(IDOK);
              });
    // Of the 600 characters 511 are left, and of the 1500 below 1023. The short fields in between
    // must come through whole.
    EXPECT_EQ(std::u16string(notes.title.view()), longTitle.substr(0, 511));
    EXPECT_EQ(std::u16string(notes.author.view()), u"A. Maker");
    EXPECT_EQ(std::u16string(notes.email.view()), u"maker@example.org");
    EXPECT_EQ(std::u16string(notes.website.view()), u"example.org");
    EXPECT_EQ(std::u16string(notes.notes.view()), longNotes.substr(0, 1023));
}

}  // namespace
