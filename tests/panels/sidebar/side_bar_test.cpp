// The properties side bar on the headless display: the strip and the view
// side by side in a host window, with stand-in sections of the sections'
// own heights. Layouts, splits and merges, height limits, strip and header
// clicks, floating windows, saved layouts and the automatic switching.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/prefs/workspace_layout.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_sections.h"
#include "panels/sidebar/prop_side_bar.h"
#include "panels/sidebar/prop_view.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/gtk/gtk_theme.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "support/plain_window.h"

namespace {

using namespace platform;

constexpr int kStripHeight = 700;
constexpr int kViewWidth = 260;
constexpr int kStripWidth = 40;

class SideBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = testing_support::CreatePlainWindow(u"SideBarTestHost", 100, 50,
                                                  kViewWidth + kStripWidth, kStripHeight);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        strip = std::make_unique<CQZ_MivoPropSideBarUI>(nullptr);
        view = std::make_unique<CQZ_MivoPropertiesParentView>(nullptr, &strip->dockedColumn);
        strip->mainView = view.get();
        strip->dockedColumn.view = view.get();
        sections = std::make_unique<CQZ_MivoPropertiesUI4>(nullptr, strip.get());
        ASSERT_TRUE(view->CreateIn(host, res::IDC_WORKSPACE_PROP_VIEW,
                                   RECT{0, 0, kViewWidth, kStripHeight}));
        ASSERT_TRUE(strip->CreateIn(host, res::IDC_WORKSPACE_PROP_SIDE_BAR,
                                    RECT{kViewWidth, 0, kViewWidth + kStripWidth, kStripHeight}));
        ASSERT_TRUE(sections->CreateSectionWindows(&hostDialog));
        // As the main window's size handling does: the last group reaches
        // the strip's bottom.
        strip->OnResize(kStripHeight);
        headless::PumpMessages();
    }

    void TearDown() override {
        sections.reset();
        strip.reset();
        view.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
    }

    CQZ_MivoPropSideBarUI_Entry* Entry(int type) { return strip->EntryOfType(type); }
    std::vector<std::unique_ptr<PROP_GROUP>>& Groups() { return strip->dockedColumn.groups; }
    PROP_GROUP* Group(std::size_t i) { return Groups().at(i).get(); }
    std::vector<int> Types(std::size_t group) {
        std::vector<int> types;
        for (CQZ_MivoPropSideBarUI_Entry* e : Group(group)->entries) types.push_back(e->type);
        return types;
    }
    // The stack invariant: first y 0, no gaps.
    void ExpectStacked() {
        int top = 0;
        for (const auto& g : Groups()) {
            EXPECT_EQ(g->y, top);
            EXPECT_GE(g->height, g->minimumHeight);
            top += g->height;
        }
    }
    // A press and release on the strip at (x, y), a second apart from the last.
    void ClickStrip(int x, int y) {
        clock += 1000;
        headless::Click(strip->window, x, y, headless::Button::Left, clock);
        headless::PumpMessages();
    }
    void DoubleClick(HWND w, int x, int y) {
        clock += 1000;
        POINT p{x, y};
        ClientToScreen(w, &p);
        headless::MouseMove(p, clock);
        headless::MouseButton(headless::Button::Left, true, p, clock);
        headless::MouseButton(headless::Button::Left, false, p, clock + 10);
        headless::MouseButton(headless::Button::Left, true, p, clock + 20);
        headless::MouseButton(headless::Button::Left, false, p, clock + 30);
        headless::PumpMessages();
    }
    HWND FloatingWindowOf(int type) {
        return sections->SectionOfType(type)->floatingWindow->GetHwnd();
    }

    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<CQZ_MivoPropSideBarUI> strip;
    std::unique_ptr<CQZ_MivoPropertiesParentView> view;
    std::unique_ptr<CQZ_MivoPropertiesUI4> sections;
    DWORD clock = 10000;
};

TEST_F(SideBarTest, BasicAndAdvancedLayouts) {
    strip->ResetToSingleGroup();
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Types(0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Group(0)->height, kStripHeight);
    EXPECT_EQ(Group(0)->minimumHeight, 30 + 7 * 42);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_DOCUMENT));

    strip->ApplyAdvancedLayout();
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Types(1), (std::vector<int>{PROP_ENTRY_LAYERS, PROP_ENTRY_HINTS}));
    // The tallest section of the first group is Fill and stroke (its
    // template's 323 pixels).
    EXPECT_EQ(Group(0)->height, 323 + 30);
    EXPECT_EQ(Group(1)->y + Group(1)->height, kStripHeight);
    EXPECT_EQ(Group(1)->current, Entry(PROP_ENTRY_LAYERS));
    ExpectStacked();

    // Back to Basic: one group again, as tall as the strip.
    strip->ResetToSingleGroup();
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Group(0)->height, kStripHeight);
}

TEST_F(SideBarTest, SplitAndMerge) {
    strip->ResetToSingleGroup();
    auto& column = strip->dockedColumn;
    EXPECT_FALSE(column.SplitBefore(Entry(PROP_ENTRY_DOCUMENT)));  // the first entry
    EXPECT_EQ(Groups().size(), 1u);

    ASSERT_TRUE(column.SplitBefore(Entry(PROP_ENTRY_STYLE)));
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Types(0), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Types(1), (std::vector<int>{5, 6, 7, 8}));
    // The upper part keeps its minimum height, the lower the rest.
    EXPECT_EQ(Group(0)->height, 30 + 3 * 42);
    EXPECT_EQ(Group(1)->height, kStripHeight - (30 + 3 * 42));
    EXPECT_EQ(Group(1)->current, Entry(PROP_ENTRY_STYLE));
    ExpectStacked();

    const int together = Group(0)->height + Group(1)->height;
    EXPECT_FALSE(column.MergeWithNext(&Group(1)->resizeHandle));  // the last group
    ASSERT_TRUE(column.MergeWithNext(&Group(0)->resizeHandle));
    ASSERT_EQ(Groups().size(), 1u);
    EXPECT_EQ(Group(0)->height, together);
    EXPECT_EQ(Types(0), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_DOCUMENT));
}

TEST_F(SideBarTest, SetGroupHeightLimits) {
    strip->ApplyAdvancedLayout();
    auto& column = strip->dockedColumn;
    const int lowerMinimum = 30 + 2 * 42;
    struct CASE {
        int asked, upper, lower;
    };
    const CASE cases[] = {
        {500, 500, 200},                                          // the group below gives
        {650, kStripHeight - lowerMinimum, lowerMinimum},         // never below its minimum
        {100, 30 + 5 * 42, kStripHeight - (30 + 5 * 42)},         // shrinks to its own minimum
        {350, 350, 350},
    };
    for (const CASE& c : cases) {
        column.SetGroupHeight(Group(0), c.asked);
        EXPECT_EQ(Group(0)->height, c.upper) << c.asked;
        EXPECT_EQ(Group(1)->height, c.lower) << c.asked;
        ExpectStacked();
    }
    // The last group never reaches past the strip.
    column.SetGroupHeight(Group(1), 2000);
    EXPECT_EQ(Group(1)->y + Group(1)->height, kStripHeight);
    // A group that is not in the column changes nothing.
    PROP_GROUP stranger(nullptr);
    column.SetGroupHeight(&stranger, 400);
    EXPECT_EQ(Group(0)->height, 350);
}

TEST(PropGroupTest, EntriesChangeTheMinimumBy42) {
    // The entries outlive the column, as the side bar's own do.
    CQZ_MivoPropSideBarUI_Entry a(PROP_ENTRY_DOCUMENT), b(PROP_ENTRY_STYLE);
    PROP_GROUP_COLUMN column;
    PROP_GROUP* group = column.InsertGroup(0);
    EXPECT_EQ(group->height, 30);
    ASSERT_TRUE(group->AddEntry(&a, false));
    EXPECT_EQ(group->height, 72);
    ASSERT_TRUE(group->AddEntry(&b, false));
    EXPECT_EQ(group->minimumHeight, 114);
    EXPECT_EQ(group->height, 114);
    EXPECT_EQ(a.dockedGroup, group);
    ASSERT_TRUE(group->RemoveEntry(&b));
    EXPECT_EQ(group->minimumHeight, 72);
    EXPECT_EQ(group->height, 114);  // the height stays
    EXPECT_EQ(b.dockedGroup, nullptr);
    EXPECT_FALSE(group->RemoveEntry(&b));
    EXPECT_FALSE(group->AddEntry(nullptr, false));
    // Cells: 22 below the top, 42 apart; the last 7 pixel rows are the handle.
    EXPECT_EQ(group->EntryAt(22), &a);
    EXPECT_EQ(group->EntryAt(53), &a);
    EXPECT_EQ(group->EntryAt(54), nullptr);
    EXPECT_EQ(group->EntryAt(114 - 8), nullptr);
    EXPECT_EQ(group->EntryAt(114 - 7), &group->resizeHandle);
    EXPECT_EQ(group->EntryAt(113), &group->resizeHandle);
}

TEST_F(SideBarTest, ScrollBarOnlyForScrollingSections) {
    strip->ApplyAdvancedLayout();
    auto& column = strip->dockedColumn;
    // Document (220 high, or its template's height when the dialog font
    // makes that taller) in a container of 240 - 30: what passes 210 scrolls.
    column.SetGroupHeight(Group(0), 240);
    Group(0)->Select(Entry(PROP_ENTRY_DOCUMENT), PROP_SELECT_CLICK);
    RECT bar{};
    GetWindowRect(Group(0)->scrollBar.window, &bar);
    EXPECT_EQ(bar.right - bar.left, kPropScrollWidth);
    EXPECT_TRUE(IsWindowVisible(Group(0)->scrollBar.window));
    RECT document{};
    GetWindowRect(Entry(PROP_ENTRY_DOCUMENT)->SectionWindow(), &document);
    EXPECT_GE(document.bottom - document.top, 220);
    // Its lowest control shown lies inside it.
    RECT outlines{};
    GetWindowRect(GetDlgItem(Entry(PROP_ENTRY_DOCUMENT)->SectionWindow(), res::IDC_DOC_OUTLINES_ONLY),
                  &outlines);
    EXPECT_LE(outlines.bottom, document.bottom);
    int low = -1, high = -1;
    GetScrollRange(Group(0)->scrollBar.window, SB_CTL, &low, &high);
    EXPECT_EQ(high, document.bottom - document.top - 210);
    // Layers fills its container and has no scroll bar.
    EXPECT_FALSE(IsWindowVisible(Group(1)->scrollBar.window));
    RECT container{}, section{};
    GetClientRect(Group(1)->container, &container);
    GetClientRect(Entry(PROP_ENTRY_LAYERS)->SectionWindow(), &section);
    EXPECT_EQ(container.right, kViewWidth);
    EXPECT_EQ(section.right, container.right);
    EXPECT_EQ(section.bottom, container.bottom);
}

// A group taller than its section: the container's room below the section
// has the sections' face, as the section itself, and is no black box.
TEST_F(SideBarTest, TheRoomBelowAShortSectionIsPaintedLikeTheSection) {
    strip->ApplyAdvancedLayout();
    auto& column = strip->dockedColumn;
    Group(0)->Select(Entry(PROP_ENTRY_DOCUMENT), PROP_SELECT_CLICK);
    RECT document{};
    GetWindowRect(Entry(PROP_ENTRY_DOCUMENT)->SectionWindow(), &document);
    column.SetGroupHeight(Group(0), kPropHeaderHeight + (document.bottom - document.top) + 80);
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    RECT container{}, hostBox{};
    GetWindowRect(Group(0)->container, &container);
    GetWindowRect(Entry(PROP_ENTRY_DOCUMENT)->SectionWindow(), &document);
    GetWindowRect(host, &hostBox);
    ASSERT_GT(container.bottom, document.bottom + 40) << "no room below the section";
    cairo_surface_t* picture = headless::CaptureWindow(host);
    ASSERT_NE(picture, nullptr);
    const platform::COLORREF face = GetSysColor(COLOR_BTNFACE);
    const testing_support::Rgb expected{GetRValue(face), GetGValue(face), GetBValue(face)};
    // The frame's own offset inside the capture: the host is a plain popup.
    const int x = (document.left + document.right) / 2 - hostBox.left;
    for (const int y : {document.bottom + 10, container.bottom - 10}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(testing_support::RgbAt(picture, x, y - hostBox.top), expected);
    }
    cairo_surface_destroy(picture);
}

TEST_F(SideBarTest, StripClicksShowSectionsAndDragHeights) {
    strip->ApplyAdvancedLayout();
    // The fourth cell of the first group: Style.
    ClickStrip(20, 22 + 3 * 42 + 10);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_STYLE));
    EXPECT_TRUE(Entry(PROP_ENTRY_STYLE)->selected);
    EXPECT_FALSE(Entry(PROP_ENTRY_DOCUMENT)->selected);
    EXPECT_TRUE(IsWindowVisible(Entry(PROP_ENTRY_STYLE)->SectionWindow()));
    EXPECT_FALSE(IsWindowVisible(Entry(PROP_ENTRY_DOCUMENT)->SectionWindow()));

    // The first group's last 7 pixel rows drag its height.
    const int bottom = Group(0)->height;
    clock += 1000;
    POINT press{20, bottom - 3};
    ClientToScreen(strip->window, &press);
    headless::MouseMove(press, clock);
    headless::MouseButton(headless::Button::Left, true, press, clock);
    headless::PumpMessages();
    EXPECT_TRUE(strip->dragging);
    POINT moved{20, bottom - 3 + 40};
    ClientToScreen(strip->window, &moved);
    headless::MouseMove(moved, clock + 5);
    headless::PumpMessages();
    headless::MouseButton(headless::Button::Left, false, moved, clock + 10);
    headless::PumpMessages();
    EXPECT_FALSE(strip->dragging);
    EXPECT_EQ(Group(0)->height, bottom + 40);
    ExpectStacked();
    // A row above the handle rows is no handle.
    ClickStrip(20, Group(0)->height - 8);
    EXPECT_FALSE(strip->dragging);
}

TEST_F(SideBarTest, DoubleClicksOnTheStripSplitAndMerge) {
    strip->ResetToSingleGroup();
    DoubleClick(strip->window, 20, 22 + 2 * 42 + 5);  // Fill and stroke
    ASSERT_EQ(Groups().size(), 2u);
    EXPECT_EQ(Types(1).front(), PROP_ENTRY_APPEARANCE);
    DoubleClick(strip->window, 20, Group(0)->height - 2);  // the first group's handle
    EXPECT_EQ(Groups().size(), 1u);
}

// A strip too short for its icons: an arrow band shows at the end with
// more icons beyond it, and a click there (or a quick second one) scrolls an
// icon that way until that end shows; the bands go with the need.
TEST_F(SideBarTest, ArrowBandsScrollAStripTooShortForItsIcons) {
    constexpr int kShort = 160, kBand = 12;
    constexpr COLORREF kArrow = RGB(0x40, 0x40, 0x40);
    auto arrowPixels = [&](int top) {
        cairo_surface_t* picture = headless::CaptureWindow(host);
        int count = 0;
        for (int y = top; y < top + kBand; ++y)
            for (int x = kViewWidth; x < kViewWidth + kStripWidth; ++x)
                count += testing_support::RgbAt(picture, x, y) ==
                         testing_support::Rgb{GetRValue(kArrow), GetGValue(kArrow), GetBValue(kArrow)};
        cairo_surface_destroy(picture);
        return count;
    };
    EXPECT_FALSE(strip->ShowsUpArrow());
    EXPECT_FALSE(strip->ShowsDownArrow()) << "arrows on a strip with room";
    MoveWindow(strip->window, kViewWidth, 0, kStripWidth, kShort, true);
    strip->OnResize(kShort);
    headless::PumpMessages();
    ASSERT_TRUE(strip->ShowsDownArrow());
    EXPECT_FALSE(strip->ShowsUpArrow());
    EXPECT_GT(arrowPixels(kShort - kBand), 0);
    EXPECT_EQ(arrowPixels(0), 0);
    ClickStrip(20, kShort - kBand / 2);
    const int step = strip->dockedColumn.scrollOffset;
    EXPECT_GT(step, 0) << "a click on the bottom arrow did not scroll";
    EXPECT_TRUE(strip->ShowsUpArrow());
    // The second of two quick clicks scrolls as well.
    DoubleClick(strip->window, 20, kShort - kBand / 2);
    EXPECT_EQ(strip->dockedColumn.scrollOffset, std::min(3 * step, strip->dockedColumn.ScrollRange()));
    for (int i = 0; i < 40 && strip->ShowsDownArrow(); ++i) ClickStrip(20, kShort - kBand / 2);
    EXPECT_FALSE(strip->ShowsDownArrow());
    EXPECT_EQ(strip->dockedColumn.scrollOffset, strip->dockedColumn.ScrollRange());
    EXPECT_EQ(arrowPixels(kShort - kBand), 0);
    EXPECT_GT(arrowPixels(0), 0);
    for (int i = 0; i < 40 && strip->ShowsUpArrow(); ++i) ClickStrip(20, kBand / 2);
    EXPECT_EQ(strip->dockedColumn.scrollOffset, 0);
    EXPECT_EQ(arrowPixels(0), 0);
}

TEST_F(SideBarTest, HeaderDoubleClickFloatsAndTheIconDocks) {
    strip->ResetToSingleGroup();
    CQZ_MivoPropSideBarUI_Entry* document = Entry(PROP_ENTRY_DOCUMENT);
    // A click left of the icon area does nothing.
    clock += 1000;
    headless::Click(view->window, kViewWidth - 30, 10, headless::Button::Left, clock);
    headless::PumpMessages();
    EXPECT_EQ(document->state, PROP_ENTRY_DOCKED);

    DoubleClick(view->window, 60, 10);
    EXPECT_EQ(document->state, PROP_ENTRY_FLOATING);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_POSITION));
    HWND floating = FloatingWindowOf(PROP_ENTRY_DOCUMENT);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_EQ(GetParent(GetParent(document->SectionWindow())),
              sections->SectionOfType(PROP_ENTRY_DOCUMENT)->floatingWindow->view.window);

    // Closing hides the window; the entry stays floating and its icon shows
    // it again.
    SendMessageW(floating, WM_CLOSE, 0, 0);
    headless::PumpMessages();
    EXPECT_FALSE(IsWindowVisible(floating));
    EXPECT_EQ(document->state, PROP_ENTRY_FLOATING);
    EXPECT_FALSE(document->selected);
    ClickStrip(20, 22 + 5);
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_TRUE(document->selected);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_POSITION));

    // The header icon of the floating window docks the section back.
    CQZ_MivoPropertiesParentView& floatingView =
        sections->SectionOfType(PROP_ENTRY_DOCUMENT)->floatingWindow->view;
    RECT client{};
    GetClientRect(floatingView.window, &client);
    clock += 1000;
    headless::Click(floatingView.window, client.right - 16, 10, headless::Button::Left, clock);
    headless::PumpMessages();
    EXPECT_EQ(document->state, PROP_ENTRY_DOCKED);
    EXPECT_FALSE(IsWindowVisible(floating));
    EXPECT_EQ(Group(0)->current, document);
    EXPECT_TRUE(IsWindowVisible(document->SectionWindow()));
}

TEST_F(SideBarTest, FloatingEveryEntryOfAGroupLeavesItEmpty) {
    strip->ApplyAdvancedLayout();
    Entry(PROP_ENTRY_LAYERS)->SetState(PROP_ENTRY_FLOATING);
    EXPECT_EQ(Group(1)->current, Entry(PROP_ENTRY_HINTS));
    Entry(PROP_ENTRY_HINTS)->SetState(PROP_ENTRY_FLOATING);
    EXPECT_EQ(Group(1)->current, nullptr);
    // The layout commands dock them first.
    strip->ApplyPendingEntryStates();
    EXPECT_EQ(Entry(PROP_ENTRY_LAYERS)->state, PROP_ENTRY_DOCKED);
    EXPECT_EQ(Entry(PROP_ENTRY_HINTS)->state, PROP_ENTRY_DOCKED);
    EXPECT_FALSE(IsWindowVisible(FloatingWindowOf(PROP_ENTRY_HINTS)));
    EXPECT_NE(Group(1)->current, nullptr);
}

TEST_F(SideBarTest, SavedLayoutRoundTrip) {
    strip->ApplyAdvancedLayout();
    auto& column = strip->dockedColumn;
    column.SplitBefore(Entry(PROP_ENTRY_STYLE));
    column.SetGroupHeight(Group(0), 200);
    Entry(PROP_ENTRY_TEXT)->SetState(PROP_ENTRY_FLOATING);
    WORKSPACE_LAYOUT saved;
    strip->SaveLayout(saved);
    EXPECT_EQ(saved.propSplits, (std::vector<std::int32_t>{2, 5, 7}));
    ASSERT_EQ(saved.propHeights.size(), 3u);
    EXPECT_TRUE(saved.popOut[WORKSPACE_POP_TEXT]);
    std::vector<int> heights;
    for (const auto& g : Groups()) heights.push_back(g->height);

    strip->ApplyPendingEntryStates();
    strip->ResetToSingleGroup();
    strip->RestoreLayout(&saved);
    ASSERT_EQ(Groups().size(), 3u);
    EXPECT_EQ(Types(1), (std::vector<int>{5, 6}));
    std::vector<int> back;
    for (const auto& g : Groups()) back.push_back(g->height);
    EXPECT_EQ(back, heights);
    EXPECT_EQ(Entry(PROP_ENTRY_TEXT)->state, PROP_ENTRY_FLOATING);
    ExpectStacked();

    // A record whose two lists differ in length changes nothing.
    WORKSPACE_LAYOUT broken = saved;
    broken.propHeights.pop_back();
    strip->ApplyPendingEntryStates();
    strip->ResetToSingleGroup();
    strip->RestoreLayout(&broken);
    EXPECT_EQ(Groups().size(), 1u);
    // A saved type that already heads its group makes no extra group.
    WORKSPACE_LAYOUT first;
    first.propSplits = {PROP_ENTRY_DOCUMENT};
    first.propHeights = {kStripHeight};
    strip->RestoreLayout(&first);
    EXPECT_EQ(Groups().size(), 1u);
}

TEST_F(SideBarTest, FloatingWindowStaysOnTheWorkArea) {
    strip->ResetToSingleGroup();
    WORKSPACE_LAYOUT layout;
    layout.propSplits = {PROP_ENTRY_DOCUMENT};
    layout.propHeights = {kStripHeight};
    layout.popOut[WORKSPACE_POP_STYLE] = true;
    layout.popOutRect[WORKSPACE_POP_STYLE] = {50000, 40000, 300, 250};
    strip->RestoreLayout(&layout);
    HWND floating = FloatingWindowOf(PROP_ENTRY_STYLE);
    ASSERT_TRUE(IsWindowVisible(floating));
    RECT r{};
    GetWindowRect(floating, &r);
    MONITORINFO info;
    GetMonitorInfoW(MonitorFromWindow(floating, MONITOR_DEFAULTTOPRIMARY), &info);
    EXPECT_GE(r.left, info.rcWork.left);
    EXPECT_GE(r.top, info.rcWork.top);
    EXPECT_LE(r.right, info.rcWork.right);
    EXPECT_LE(r.bottom, info.rcWork.bottom);
}

TEST_F(SideBarTest, AutomaticSwitching) {
    // Basic: one group.
    strip->ResetToSingleGroup();
    strip->AutoSwitchEntries(false);  // shows Document: Position and size comes
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_POSITION));
    strip->AutoSwitchEntries(true);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_DOCUMENT));
    Group(0)->Select(Entry(PROP_ENTRY_STYLE), PROP_SELECT_CLICK);
    strip->AutoSwitchEntries(false);  // another section stays
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_STYLE));
    strip->AutoSwitchEntries(true);  // Layers in the same group: stays
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_STYLE));
    // Advanced: Layers elsewhere, Document comes whatever the group shows.
    strip->ApplyAdvancedLayout();
    Group(0)->Select(Entry(PROP_ENTRY_STYLE), PROP_SELECT_CLICK);
    strip->AutoSwitchEntries(true);
    EXPECT_EQ(Group(0)->current, Entry(PROP_ENTRY_DOCUMENT));
}

TEST_F(SideBarTest, DocumentIconFollowsTheNotes) {
    CQZ_MivoPropSideBarUI_Entry* document = Entry(PROP_ENTRY_DOCUMENT);
    ASSERT_EQ(document->images.size(), 2u);
    EXPECT_GT(document->images[1]->width, 0);
    strip->RefreshDocumentGroup(true);
    EXPECT_EQ(document->imageIndex, 1);
    strip->RefreshDocumentGroup(false);
    EXPECT_EQ(document->imageIndex, 0);
}

TEST_F(SideBarTest, ViewRoutesScrollMessagesOnlyFromItsBars) {
    strip->ApplyAdvancedLayout();
    // A window's own scroll bar (null lParam) goes to the default procedure.
    EXPECT_EQ(SendMessageW(view->window, WM_VSCROLL, SB_LINEDOWN, 0), 0);
    // A group's bar is served and answered 1.
    strip->dockedColumn.SetGroupHeight(Group(0), 240);
    HWND bar = Group(0)->scrollBar.window;
    EXPECT_EQ(SendMessageW(view->window, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar)),
              1);
    EXPECT_EQ(Group(0)->scrollBar.GetPosition(), 1);
    RECT section{};
    GetWindowRect(Group(0)->current->SectionWindow(), &section);
    RECT container{};
    GetWindowRect(Group(0)->container, &container);
    EXPECT_EQ(section.top, container.top - 1);
    // Before a view is attached, its class's messages go to the default
    // procedure.
    HWND bare = CreateWindowExW(0, kPropViewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                host, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(SendMessageW(bare, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar)), 0);
    EXPECT_EQ(Group(0)->scrollBar.GetPosition(), 1);
    DestroyWindow(bare);
}

// Steps between neighbouring display pixels of a row range of the strip,
// split by the parity of the left pixel's column: a strip drawn at one pixel
// a unit and doubled has steps only where one unit's pair of pixels meets the
// next's (odd columns).
struct COLUMN_STEPS {
    int even = 0, odd = 0;
};
COLUMN_STEPS StripColumnSteps(cairo_surface_t* picture, int left, int right, int top, int bottom) {
    COLUMN_STEPS steps;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x + 1 < right; ++x)
            if (testing_support::PixelAt(picture, x, y) != testing_support::PixelAt(picture, x + 1, y))
                ++(x % 2 == 0 ? steps.even : steps.odd);
    return steps;
}

// On a window shown at two display pixels a point the strip remakes its back
// buffer at that density and paints its icons there: their edges fall
// between the two pixels of a unit too. Back at one it looks as it did.
TEST_F(SideBarTest, AtADisplayScaleTheStripDrawsAtItsPixels) {
    strip->ApplyAdvancedLayout();
    Group(0)->Select(Entry(PROP_ENTRY_APPEARANCE), PROP_SELECT_CLICK);
    headless::PumpMessages();
    cairo_surface_t* before = headless::CaptureWindow(host);
    ASSERT_NE(before, nullptr);
    headless::SetWindowScale(host, 2);
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    EXPECT_EQ(strip->backBuffer.scale, 2);
    cairo_surface_t* scaled = headless::CaptureWindow(host);
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(cairo_image_surface_get_width(scaled), 2 * (kViewWidth + kStripWidth));
    // The first group's icons, the selected one's highlight among them.
    const int top = 2 * Group(0)->CellTop(0);
    const int bottom = 2 * Group(0)->CellTop(static_cast<int>(Group(0)->entries.size()) - 1);
    ASSERT_GT(bottom, top + 100);
    const COLUMN_STEPS steps =
        StripColumnSteps(scaled, 2 * kViewWidth + 2, 2 * (kViewWidth + kStripWidth), top, bottom);
    EXPECT_GT(steps.even, steps.odd / 4)
        << steps.even << " steps from even columns, " << steps.odd << " from odd ones";
    EXPECT_GT(steps.even, 100);
    // Every unit still shows what it shows at one pixel a unit: its pair of
    // pixels each way averages to about the unscaled pixel, with the icons in
    // their cells and not at a half or double of their places.
    int units = 0, astray = 0;
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = kViewWidth; x < kViewWidth + kStripWidth; ++x, ++units) {
            const std::uint32_t unit = testing_support::PixelAt(before, x, y);
            for (const int shift : {0, 8, 16}) {
                int sum = 0;
                for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
                    sum += (testing_support::PixelAt(scaled, 2 * x + dx, 2 * y + dy) >> shift) & 0xFF;
                if (std::abs(sum / 4 - static_cast<int>((unit >> shift) & 0xFF)) > 100) {
                    ++astray;
                    break;
                }
            }
        }
    EXPECT_LT(astray, units / 50) << astray << " of " << units << " units unlike their pixels";

    headless::SetWindowScale(host, 1);
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    headless::PumpMessages();
    EXPECT_EQ(strip->backBuffer.scale, 1);
    cairo_surface_t* after = headless::CaptureWindow(host);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(testing_support::CountDifferingPixels(after, before,
                                                    {kViewWidth, 0, kStripWidth, kStripHeight}),
              0);
    cairo_surface_destroy(before);
    cairo_surface_destroy(scaled);
    cairo_surface_destroy(after);
}

// The strip and a two-group view with a floating Hints section: in a light
// and a dark theme and at scale 2.
TEST_F(SideBarTest, Pictures) {
    strip->ApplyAdvancedLayout();
    Group(0)->Select(Entry(PROP_ENTRY_APPEARANCE), PROP_SELECT_CLICK);
    Entry(PROP_ENTRY_HINTS)->SetState(PROP_ENTRY_FLOATING);
    SendMessageW(FloatingWindowOf(PROP_ENTRY_HINTS), WM_CLOSE, 0, 0);
    EXPECT_EQ(Group(0)->height, 353);
    struct LOOK {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    };
    const gtk::ThemeColors light = {{0.96, 0.96, 0.95, 1}, {0.18, 0.20, 0.21, 1},
                                    {1, 1, 1, 1},          {0, 0, 0, 1},
                                    {0.21, 0.52, 0.89, 1}, {1, 1, 1, 1},
                                    {0.57, 0.58, 0.58, 1}, {0.80, 0.78, 0.77, 1}};
    const gtk::ThemeColors dark = {{0.21, 0.21, 0.21, 1}, {0.93, 0.93, 0.93, 1},
                                   {0.18, 0.18, 0.18, 1}, {1, 1, 1, 1},
                                   {0.08, 0.33, 0.60, 1}, {1, 1, 1, 1},
                                   {0.57, 0.57, 0.56, 1}, {0.11, 0.11, 0.11, 1}};
    const LOOK looks[] = {{"light", light, 1}, {"dark", dark, 1}, {"light_x2", light, 2}};
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        headless::SetWindowScale(host, look.scale);
        InvalidateRect(host, nullptr, true);
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        headless::PumpMessages();
        cairo_surface_t* picture = headless::CaptureWindow(host);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            picture, std::string("panels/side_bar_") + look.suffix + ".png"));
        cairo_surface_destroy(picture);
    }
    winsys::ResetSystemColors();
    headless::SetWindowScale(host, 1);
}

}  // namespace
