// The fonts tab's pane: the font sets of the drop list, the jump to a
// letter, the favourites button and what a click on a font does.
#include "library/browser/font_pane.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/text/font_info.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

struct FakeFontOwner : CQZ_MivoFontPaneOwner {
    void ShowFolder(CQZ_MivoFileEntry* family) override { shown.push_back(family); }
    void Reload() override {
        ++reloads;
        pane->ClearTree();
        pane->Fill(FontsOfSet(pane->fontSet));
    }
    std::vector<FONT_INFO*> FontsOfSet(int set) override {
        return set == FONT_SET_FAVORITES ? favorites : all;
    }
    void AddFavoriteFont(FONT_INFO* font) override { added.push_back(font); }
    void RemoveFavoriteFont(FONT_INFO* font) override { removed.push_back(font); }
    void ApplyFontToSelection(FONT_INFO* font, int row, std::uint32_t flags) override {
        applied.push_back({font, row});
        EXPECT_EQ(flags, 12u);
    }

    CQZ_MivoMyLibraryTreeView_Fonts* pane = nullptr;
    std::vector<FONT_INFO*> all, favorites, added, removed;
    std::vector<CQZ_MivoFileEntry*> shown;
    std::vector<std::pair<FONT_INFO*, int>> applied;
    int reloads = 0;
};

class FontPaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"FontPaneTestFrame";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        frame = CreateWindowExW(0, u"FontPaneTestFrame", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 500,
                                nullptr, nullptr, nullptr, nullptr);
        // Thirty fonts, the first "M" one at row 20.
        for (int i = 0; i < 30; ++i) {
            const std::u16string name = (i < 20 ? u"Font " : u"Mono ") + std::u16string(1, u'a' + i % 26);
            fonts.push_back(std::make_unique<FONT_INFO>());
            fonts.back()->CreateByName(u"DejaVu Sans");
            fonts.back()->name.Assign(name.c_str());
            fonts.back()->kind = FONT_KIND_SYSTEM;
            owner.all.push_back(fonts.back().get());
        }
        owner.favorites = {owner.all[3], owner.all[7]};
        owner.pane = &pane;
        ASSERT_TRUE(pane.CreateIn(frame));
        owner.Reload();
        owner.reloads = 0;
    }
    void TearDown() override {
        DestroyWindow(frame);
    }
    int TopRow() { return static_cast<int>(SendMessageW(pane.fontList.window, LVM_GETTOPINDEX, 0, 0)); }
    int Rows() { return static_cast<int>(SendMessageW(pane.fontList.window, LVM_GETITEMCOUNT, 0, 0)); }
    void SelectRow(int row) {
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendMessageW(pane.fontList.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&state));
    }

    std::vector<std::unique_ptr<FONT_INFO>> fonts;
    FakeFontOwner owner;
    CQZ_MivoMyLibraryTreeView_Fonts pane{&owner};
    HWND frame = nullptr;
};

TEST_F(FontPaneTest, TheDropListChoosesTheSetAndTheButtonsIcon) {
    EXPECT_EQ(pane.setList.GetCount(), 3 + 26);
    EXPECT_EQ(Rows(), 30);
    EXPECT_EQ(pane.favoriteButton.iconId, res::IDI_FONT_FAVORITE_ADD);
    struct CASE {
        int row, set;
        std::uint32_t icon;
        int rows;
    };
    const CASE cases[] = {
        {FONT_SET_FAVORITES, FONT_SET_FAVORITES, res::IDI_FONT_FAVORITE_REMOVE, 2},
        {FONT_SET_PROJECT, FONT_SET_PROJECT, res::IDI_FONT_FAVORITE_ADD, 30},
        {FONT_SET_ALL, FONT_SET_ALL, res::IDI_FONT_FAVORITE_ADD, 30},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.row);
        pane.OnSetChosen(c.row);
        EXPECT_EQ(pane.fontSet, c.set);
        EXPECT_EQ(pane.favoriteButton.iconId, c.icon);
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_EQ(owner.reloads, 3);
}

TEST_F(FontPaneTest, ALetterScrollsToItsFirstFontAndAnUnknownOneShowsAll) {
    // From the favourites, "Z" (no such font) goes back to all fonts and scrolls nothing.
    pane.OnSetChosen(FONT_SET_FAVORITES);
    pane.OnSetChosen(3 + 25);
    EXPECT_EQ(pane.fontSet, FONT_SET_ALL);
    EXPECT_EQ(pane.favoriteButton.iconId, res::IDI_FONT_FAVORITE_ADD);
    EXPECT_EQ(Rows(), 30);
    EXPECT_EQ(TopRow(), 0);
    const int reloads = owner.reloads;
    // "M": the first "Mono" font becomes the top row, without a reload or a selection.
    pane.OnSetChosen(3 + (u'M' - u'A'));
    EXPECT_EQ(TopRow(), 20);
    EXPECT_EQ(owner.reloads, reloads);
    EXPECT_EQ(pane.fontList.GetSelectedIndex(), -1);
}

TEST_F(FontPaneTest, TheFavouritesButtonAndAClickOnAFont) {
    SelectRow(5);
    pane.OnFavoriteButton();
    EXPECT_EQ(owner.added, std::vector<FONT_INFO*>{owner.all[5]});
    pane.OnFontClicked();
    ASSERT_EQ(owner.applied.size(), 1u);
    EXPECT_EQ(owner.applied[0], (std::pair<FONT_INFO*, int>{owner.all[5], 5}));
    ASSERT_EQ(owner.shown.size(), 1u);
    EXPECT_EQ(owner.shown[0], pane.fontList.entries[5].get());

    // Shown favourites: the button removes the selected one.
    pane.setList.SetCurSel(FONT_SET_FAVORITES);
    pane.OnSetChosen(FONT_SET_FAVORITES);
    SelectRow(1);
    pane.OnFavoriteButton();
    EXPECT_EQ(owner.removed, std::vector<FONT_INFO*>{owner.all[7]});

    // While the content pane selects a row itself nothing is applied.
    pane.noApply = true;
    pane.OnFontClicked();
    EXPECT_EQ(owner.applied.size(), 1u);
    EXPECT_EQ(owner.shown.back(), pane.fontList.entries[1].get());
}

TEST_F(FontPaneTest, PictureOfThePaneWithItsFontList) {
    SetWindowPos(pane.window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    SetWindowPos(frame, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    ShowWindow(pane.window, SW_SHOW);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/font_pane.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
