// The fonts tab's pane: the font sets of the drop list, the jump to a
// letter, the favourites button and what a click on a font does.
#include "library/browser/font_pane.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/text/font_info.h"
#include "platform/core/library_allocations.h"
#include "platform/fonts/log_font.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Records what the pane asks for and supplies the fonts of each set. Its `pane` pointer must be
// set before the first Reload, which works on the pane directly.
struct FakeFontOwner : CQZ_MivoFontPaneOwner {
    void ShowFolder(CQZ_MivoFileEntry* family) override { shown.push_back(family); }
    void Reload() override {
        ++reloads;
        // The old rows are cleared before the list is filled for the set now chosen, so a reload
        // does not add the fonts a second time.
        pane->ClearTree();
        pane->Fill(FontsOfSet(pane->fontSet));
    }
    std::vector<FONT_INFO*> FontsOfSet(int set) override {
        // Every set other than the favourites yields the full list, which is why the project set
        // shows 30 rows in the tests.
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

// Fontconfig knows only the DejaVu fonts while it lives, so that the faces
// a picture shows do not depend on the machine's fonts.
class OnlyDejaVuFonts {
public:
    OnlyDejaVuFonts() {
        const std::filesystem::path config = folder_ / "fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << kDejaVuFolder
                              << "</dir><cachedir>" << (folder_ / "cache").string()
                              << "</cachedir></fontconfig>\n";
        env_.emplace();
        // The variable has to be set before the configuration is read again, as that is when
        // fontconfig looks at it.
        env_->Set("FONTCONFIG_FILE", config.string());
        loaded_ = ReadConfiguration();
    }
    // The machine's own configuration comes back.
    ~OnlyDejaVuFonts() {
        // The environment is restored first; otherwise the second read would load the temporary
        // configuration again. The folder itself is a member and disappears only after this body
        // has run.
        env_.reset();
        ReadConfiguration();
    }
    // Needs both a configuration that was read and the font folder it names.
    bool loaded() const { return loaded_ && std::filesystem::exists(kDejaVuFolder); }

    static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

private:
    // fontconfig's parser loses memory of its own on every read.
    static bool ReadConfiguration() {
        // Lives until the function returns, so the call below runs within its scope.
        const platform::UNCHECKED_LIBRARY_ALLOCATIONS fontconfigsOwn;
        return FcInitReinitialize() == FcTrue;
    }

    testing_support::TempDir folder_;
    std::optional<testing_support::EnvGuard> env_;
    bool loaded_ = false;
};

// Holds a pane with thirty named fonts, two of them favourites, and calls the pane's handlers
// directly in place of user input. The owner refers to the pane and the pane to the owner; the
// pane is declared last of the two and so is destroyed first.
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
            // Rows 0 to 19 are "Font a" to "Font t". Row 20 is "Mono u", since the letter goes on
            // counting, and at row 26 it wraps round to "Mono a".
            const std::u16string name = (i < 20 ? u"Font " : u"Mono ") + std::u16string(1, u'a' + i % 26);
            fonts.push_back(std::make_unique<FONT_INFO>());
            // All are created from the same family, so the tests do not need thirty installed
            // fonts; only the name differs.
            fonts.back()->CreateByName(u"DejaVu Sans");
            fonts.back()->name.Assign(name.c_str());
            fonts.back()->kind = FONT_KIND_SYSTEM;
            owner.all.push_back(fonts.back().get());
        }
        owner.favorites = {owner.all[3], owner.all[7]};
        owner.pane = &pane;
        ASSERT_TRUE(pane.CreateIn(frame));
        owner.Reload();
        // The first fill went through Reload as well. Resetting the counter lets tests count only
        // the reloads they cause.
        owner.reloads = 0;
    }
    void TearDown() override {
        DestroyWindow(frame);
    }
    int TopRow() { return static_cast<int>(SendMessageW(pane.fontList.window, LVM_GETTOPINDEX, 0, 0)); }
    int Rows() { return static_cast<int>(SendMessageW(pane.fontList.window, LVM_GETITEMCOUNT, 0, 0)); }
    void SelectRow(int row) {
        LVITEMW state{};
        // The mask limits the change to the selected bit and leaves the row's other states alone.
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
    // Three font sets followed by the letters A to Z.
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
    // One reload for each of the three choices above.
    EXPECT_EQ(owner.reloads, 3);
}

TEST_F(FontPaneTest, ALetterScrollsToItsFirstFontAndAnUnknownOneShowsAll) {
    // From the favourites, "Z" (no such font) goes back to all fonts and scrolls nothing.
    pane.OnSetChosen(FONT_SET_FAVORITES);
    // Row 28, the last letter. None of the names begins with Z.
    pane.OnSetChosen(3 + 25);
    EXPECT_EQ(pane.fontSet, FONT_SET_ALL);
    EXPECT_EQ(pane.favoriteButton.iconId, res::IDI_FONT_FAVORITE_ADD);
    EXPECT_EQ(Rows(), 30);
    EXPECT_EQ(TopRow(), 0);
    const int reloads = owner.reloads;
    // "M": the first "Mono" font becomes the top row, without a reload or a selection.
    pane.OnSetChosen(3 + (u'M' - u'A'));
    // M is at row 3 + 12 = 15 of the drop list, and the first name beginning with M is at row 20
    // of the fonts.
    EXPECT_EQ(TopRow(), 20);
    EXPECT_EQ(owner.reloads, reloads);
    EXPECT_EQ(pane.fontList.GetSelectedIndex(), -1);
}

TEST_F(FontPaneTest, TheFavouritesButtonAndAClickOnAFont) {
    SelectRow(5);
    // With all fonts shown, the button adds the selected one.
    pane.OnFavoriteButton();
    EXPECT_EQ(owner.added, std::vector<FONT_INFO*>{owner.all[5]});
    pane.OnFontClicked();
    ASSERT_EQ(owner.applied.size(), 1u);
    EXPECT_EQ(owner.applied[0], (std::pair<FONT_INFO*, int>{owner.all[5], 5}));
    ASSERT_EQ(owner.shown.size(), 1u);
    EXPECT_EQ(owner.shown[0], pane.fontList.entries[5].get());

    // Shown favourites: the button removes the selected one.
    pane.setList.SetCurSel(FONT_SET_FAVORITES);
    // Setting the selection of a drop list from code sends no notification, so the handler is
    // called by hand.
    pane.OnSetChosen(FONT_SET_FAVORITES);
    SelectRow(1);
    pane.OnFavoriteButton();
    // Row 1 of the favourites is the second of the two set up, which is font 7 of the full list.
    EXPECT_EQ(owner.removed, std::vector<FONT_INFO*>{owner.all[7]});

    // While the content pane selects a row itself nothing is applied.
    pane.noApply = true;
    pane.OnFontClicked();
    // The count remains at 1 from the earlier click, yet the entry is still reported as shown.
    EXPECT_EQ(owner.applied.size(), 1u);
    EXPECT_EQ(owner.shown.back(), pane.fontList.entries[1].get());
}

TEST_F(FontPaneTest, PictureOfThePaneWithItsFontList) {
    // Fixed sizes, because the result is compared with a stored picture.
    SetWindowPos(pane.window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    SetWindowPos(frame, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    ShowWindow(pane.window, SW_SHOW);
    // Paints the frame and all its children at once, so the picture is complete when it is
    // captured.
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/font_pane.png"));
    cairo_surface_destroy(picture);
}

TEST_F(FontPaneTest, PictureOfTheFontListWithSamples) {
    // Declared first, so it is destroyed last: the fonts created below go before the machine's own
    // configuration returns.
    OnlyDejaVuFonts only;
    ASSERT_TRUE(only.loaded()) << "the DejaVu fonts (fonts-dejavu-core) are not installed";
    const char16_t* families[] = {u"DejaVu Sans", u"DejaVu Sans Mono", u"DejaVu Serif"};
    std::vector<std::unique_ptr<FONT_INFO>> dejaVu;
    owner.all.clear();
    for (const char16_t* family : families) {
        dejaVu.push_back(std::make_unique<FONT_INFO>());
        dejaVu.back()->CreateByName(family);
        dejaVu.back()->name.Assign(family);
        dejaVu.back()->kind = FONT_KIND_SYSTEM;
        owner.all.push_back(dejaVu.back().get());
    }
    // The names are written in the list's own font: DejaVu Sans too.
    LOGFONTW listFont{};
    listFont.lfHeight = -11;
    listFont.lfWeight = FW_NORMAL;
    SetLogFontFaceName(listFont, u"DejaVu Sans");
    HFONT font = CreateFontIndirectW(&listFont);
    // The control only borrows the font, so the handle must live as long as the list uses it. It
    // is set before the reload that creates the rows.
    SendMessageW(pane.fontList.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), false);
    owner.Reload();
    SelectRow(1);

    // Rows of the sample height, each drawn by its sample item: the name in
    // the first column, "abcdeABCDE" in the font itself in the second.
    RECT row{};
    // The message reads from `left` which part of the row is wanted and then overwrites the
    // rectangle with the answer.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(
        SendMessageW(pane.fontList.window, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    EXPECT_EQ(row.bottom - row.top, kFontSampleRowHeight);
    SetWindowPos(pane.window, nullptr, 0, 0, 400, 300, SWP_NOZORDER);
    SetWindowPos(frame, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    ShowWindow(pane.window, SW_SHOW);
    RedrawWindow(frame, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(frame);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/font_list_samples.png"));
    cairo_surface_destroy(picture);
    // The rows go before the fonts they show.
    pane.ClearTree();
    // The fonts in this list belong to a local vector that ends with the test, so the owner must
    // not keep pointers to them.
    owner.all.clear();
    // The list gives up the font before it is deleted in the next line.
    SendMessageW(pane.fontList.window, WM_SETFONT, 0, false);
    DeleteObject(font);
}

}  // namespace
