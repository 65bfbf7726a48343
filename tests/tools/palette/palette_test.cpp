// The tool palette on a real mat view: the pressed button follows the
// workspace's tool, a held or right-clicked group button opens its pop-out,
// a pick in the pop-out makes its tool current, and the strip's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "tests/tools/host_frame.h"
#include "tests/tools/tool_fixture.h"
#include "tools/palette/tools_extras_dialog.h"
#include "tools/palette/tools_palette.h"

namespace {

using namespace platform;
using tools_test::ToolFixture;

// The workspace tells the palette which tool is current, as the main window does.
struct PaletteWorkspace : tools_test::RecordingWorkspace {
    void SetTool(std::int32_t id, bool flag) override {
        RecordingWorkspace::SetTool(id, flag);
        if (palette != nullptr && document != nullptr) palette->SelectTool(id);
    }
    CQZ_MivoToolsUI* palette = nullptr;
};

struct PaletteFixture : ToolFixture {
    PaletteFixture() {
        paletteWorkspace.document = document.get();
        paletteWorkspace.view = &view;
        paletteWorkspace.host = &host;
        paletteWorkspace.palette = &palette;
        tools_test::MakeHostFrame(frame, 120, 420);
        EXPECT_TRUE(palette.Create(&frame, 0));
        MoveWindow(palette.GetHwnd(), 0, 0, 40, 400, true);
        headless::PumpMessages();
        paletteWorkspace.SetTool(0, false);
    }
    ~PaletteFixture() override { headless::SetModalHandler(nullptr); }

    CQZ_MivoToolsButton* Button(int member) { return palette.GetButton(member); }
    void Hold(CQZ_MivoToolsButton* button) {
        POINT p{5, 5};
        ClientToScreen(button->window, &p);
        headless::MouseMove(p);
        headless::MouseButton(headless::Button::Left, true, p, clock += 1000);
    }
    bool PopoutShown(CQZ_MivoToolsButton* button) {
        return button->extras != nullptr && IsWindowVisible(button->extras->GetHwnd());
    }
    int PressedCount() {
        int count = 0;
        for (int member = 0; member < kToolPaletteButtonCount; ++member)
            if (Button(member)->IsPressed()) ++count;
        return count;
    }

    PaletteWorkspace paletteWorkspace;
    CQZ_Dialog frame;
    CQZ_MivoToolsPanel palette{&paletteWorkspace};
};

TEST_F(PaletteFixture, SelectToolPressesTheButtonOfTheTool) {
    struct Case {
        std::int32_t tool;
        int member;
        std::int32_t buttonTool;  // the tool the button shows afterwards
    };
    const Case cases[] = {
        {26, 18, 26}, {27, 18, 26},  // no polygon item: the rounded rectangle stays
        {3, 2, 3},    {29, 2, 29},  {0, 0, 0}, {5, 0, 0}, {12, 0, 0},
        {20, 16, 20}, {11, 7, 11},  {15, 13, 15}, {28, 17, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        palette.SelectTool(c.tool);
        EXPECT_EQ(palette.pressedButton, Button(c.member));
        EXPECT_TRUE(Button(c.member)->IsPressed());
        EXPECT_EQ(PressedCount(), 1);
        EXPECT_EQ(Button(c.member)->GetToolId(), c.buttonTool);
    }
    // Crop's member has no window: no button shows pressed.
    palette.SelectTool(20);
    EXPECT_EQ(Button(16)->window, nullptr);
}

TEST_F(PaletteFixture, HoldingAGroupButtonMakesItsToolCurrentThenOpensThePopout) {
    CQZ_MivoToolsButton* text = Button(2);
    Hold(text);
    headless::PumpMessages();
    EXPECT_EQ(document->toolData.toolType, 2);  // at the press
    EXPECT_TRUE(headless::PumpUntil([&] { return PopoutShown(text); }, 3000));
    // A pick in the list: beside it, at the height of the third row.
    POINT row{-50, 2 * kToolsExtrasRowHeight + 5};
    ClientToScreen(text->extras->GetHwnd(), &row);
    headless::MouseButton(headless::Button::Left, true, row, clock += 1000);
    headless::MouseButton(headless::Button::Left, false, row, clock + 10);
    headless::PumpMessages();
    EXPECT_FALSE(PopoutShown(text));
    EXPECT_EQ(document->toolData.toolType, 4);
    EXPECT_EQ(text->GetToolId(), 4);
    EXPECT_EQ(PressedCount(), 1);
}

TEST_F(PaletteFixture, ReleasingBeforeTheHoldEndsOpensNothing) {
    CQZ_MivoToolsButton* shapes = Button(18);
    Hold(shapes);
    POINT p{5, 5};
    ClientToScreen(shapes->window, &p);
    headless::MouseButton(headless::Button::Left, false, p, clock + 10);
    headless::PumpMessages();
    // The hold timer comes after the release.
    SendMessageW(shapes->window, WM_TIMER, kToolButtonHoldTimer, 0);
    headless::PumpMessages();
    EXPECT_FALSE(PopoutShown(shapes));
    EXPECT_EQ(document->toolData.toolType, 21);
}

TEST_F(PaletteFixture, RightClicksOpenAndCloseThePopoutOfGroupButtonsOnly) {
    CQZ_MivoToolsButton* shapes = Button(18);
    headless::Click(shapes->window, 5, 5, headless::Button::Right);
    headless::PumpMessages();
    EXPECT_TRUE(PopoutShown(shapes));
    headless::Click(shapes->window, 5, 5, headless::Button::Right);
    headless::PumpMessages();
    EXPECT_FALSE(PopoutShown(shapes));
    EXPECT_EQ(document->toolData.toolType, 0);  // no pick

    CQZ_MivoToolsButton* hand = Button(5);
    EXPECT_EQ(hand->extras, nullptr);
    headless::Click(hand->window, 5, 5, headless::Button::Right);
    headless::PumpMessages();
    EXPECT_EQ(document->toolData.toolType, 0);
}

TEST_F(PaletteFixture, PickingRoundedRectangleInThePopout) {
    CQZ_MivoToolsButton* shapes = Button(18);
    shapes->Popup();
    headless::PumpMessages();
    headless::Click(shapes->extras->GetHwnd(), 20, kToolsExtrasRowHeight + 5);
    headless::PumpMessages();
    EXPECT_EQ(document->toolData.toolType, 26);
    EXPECT_EQ(shapes->currentItem->toolId, 26);
    EXPECT_EQ(palette.pressedButton, shapes);
    EXPECT_EQ(PressedCount(), 1);
}

// The pop-outs are made with the palette but draw nothing until one first
// opens; open, it shows its rows and highlights the one under the pointer.
TEST_F(PaletteFixture, APopoutDrawsItsRowsWhenItFirstOpens) {
    CQZ_MivoToolsButton* shapes = Button(18);
    ASSERT_NE(shapes->extras, nullptr);
    EXPECT_EQ(shapes->extras->composedDC, nullptr);
    shapes->Popup();
    headless::PumpMessages();
    ASSERT_NE(shapes->extras->composedDC, nullptr);
    HWND popout = shapes->extras->GetHwnd();
    POINT p{20, kToolsExtrasRowHeight + 5};
    ClientToScreen(popout, &p);
    headless::MouseMove(p);
    headless::PumpMessages();
    cairo_surface_t* shown = headless::CaptureWindow(popout);
    ASSERT_NE(shown, nullptr);
    cairo_surface_flush(shown);
    const unsigned char* data = cairo_image_surface_get_data(shown);
    const int stride = cairo_image_surface_get_stride(shown);
    auto pixel = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xFFFFFFu;
    };
    // Right of the names, inside each row.
    const int x = kToolsExtrasWidth - 4;
    EXPECT_EQ(pixel(x, kToolsExtrasRowHeight + 3), 0x787878u);
    EXPECT_NE(pixel(x, 3), 0x787878u);
    // The hovered row's name is drawn white over it.
    bool named = false;
    for (int y = kToolsExtrasRowHeight; y < 2 * kToolsExtrasRowHeight && !named; ++y)
        for (int nx = 28; nx < 120 && !named; ++nx) named = pixel(nx, y) == 0xFFFFFFu;
    EXPECT_TRUE(named);
    cairo_surface_destroy(shown);
    ShowWindow(popout, SW_HIDE);
}

TEST_F(PaletteFixture, WithoutADocumentAPressMovesOnlyThePressedState) {
    paletteWorkspace.document = nullptr;
    headless::Click(Button(5)->window, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(palette.pressedButton, Button(5));
    EXPECT_EQ(document->toolData.toolType, 0);
}

TEST_F(PaletteFixture, TheStripLooksAsExpected) {
    palette.SelectTool(26);
    InvalidateRect(palette.GetHwnd(), nullptr, true);
    headless::PumpMessages();
    cairo_surface_t* whole = headless::CaptureWindow(frame.GetHwnd());
    ASSERT_NE(whole, nullptr);
    RECT strip{};
    GetWindowRect(palette.GetHwnd(), &strip);
    RECT outer{};
    GetWindowRect(frame.GetHwnd(), &outer);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 400);
    cairo_t* cr = cairo_create(picture);
    cairo_set_source_surface(cr, whole, outer.left - strip.left, outer.top - strip.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "tool_palette_strip.png"));
    cairo_surface_destroy(picture);
    cairo_surface_destroy(whole);
}

// The layout stretches the palette with the main window: on a short screen
// the strip closes up so that every shown button lies inside the palette,
// none over the next; a tall palette keeps the template's places. (The
// buttons the template shows, as the tall palette shows them all: a palette
// that scrolls hides those that do not lie wholly in view.)
TEST_F(PaletteFixture, EveryButtonLiesInsideAShortOrTallPalette) {
    std::vector<int> shownMembers;
    auto placesAt = [&](int height) {
        MoveWindow(palette.GetHwnd(), 0, 0, 40, height, true);
        headless::PumpMessages();
        if (shownMembers.empty()) {
            for (int member = 0; member < kToolPaletteButtonCount; ++member) {
                HWND button = Button(member)->window;
                if (button != nullptr && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0)
                    shownMembers.push_back(member);
            }
        }
        std::vector<RECT> places;
        for (int member : shownMembers) {
            HWND button = Button(member)->window;
            RECT r{};
            GetWindowRect(button, &r);
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            ScreenToClient(palette.GetHwnd(), &corners[0]);
            ScreenToClient(palette.GetHwnd(), &corners[1]);
            places.push_back(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
        }
        std::sort(places.begin(), places.end(),
                  [](const RECT& a, const RECT& b) { return a.top < b.top; });
        return places;
    };
    const std::vector<RECT> tall = placesAt(1000);
    ASSERT_EQ(tall.size(), 15u);
    const int templateBottom = static_cast<int>(tall.back().bottom);
    // Room enough, a little short, and far too short (the buttons then keep
    // their pictures whole and the last ones stay below the palette's end).
    struct {
        int height;
        bool fits, templatePlaces;
    } const cases[] = {
        {templateBottom + 10, true, true},
        {templateBottom - 12, true, false},
        {200, false, false},
    };
    for (const auto& [height, fits, templatePlaces] : cases) {
        SCOPED_TRACE(height);
        const std::vector<RECT> places = placesAt(height);
        ASSERT_EQ(places.size(), 15u);
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(places[i].top, 0);
            if (fits) {
                EXPECT_LE(places[i].bottom, height);
            }
            EXPECT_GE(places[i].bottom - places[i].top, 24) << "a button smaller than its picture";
            if (i > 0) {
                EXPECT_GE(places[i].top, places[i - 1].bottom) << "buttons overlap";
            }
            if (templatePlaces) {
                EXPECT_EQ(places[i].top, tall[i].top);
            }
        }
    }
}

// The shown buttons' places in the palette, from the top.
std::vector<RECT> ShownButtonPlaces(CQZ_MivoToolsUI& palette) {
    std::vector<RECT> places;
    for (int member = 0; member < kToolPaletteButtonCount; ++member) {
        HWND button = palette.GetButton(member)->window;
        if (button == nullptr || (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) == 0) continue;
        places.push_back(ChildRectInParent(palette.GetHwnd(), button));
    }
    std::sort(places.begin(), places.end(),
              [](const RECT& a, const RECT& b) { return a.top < b.top; });
    return places;
}

// The members whose buttons show now.
std::vector<int> ShownMembers(CQZ_MivoToolsUI& palette) {
    std::vector<int> members;
    for (int member = 0; member < kToolPaletteButtonCount; ++member) {
        HWND button = palette.GetButton(member)->window;
        if (button != nullptr && (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0)
            members.push_back(member);
    }
    return members;
}

// The members' button places in the palette, shown or hidden, from the top.
std::vector<RECT> PlacesOf(CQZ_MivoToolsUI& palette, const std::vector<int>& members) {
    std::vector<RECT> places;
    for (int member : members)
        places.push_back(ChildRectInParent(palette.GetHwnd(), palette.GetButton(member)->window));
    std::sort(places.begin(), places.end(),
              [](const RECT& a, const RECT& b) { return a.top < b.top; });
    return places;
}

// A palette too short for its closed-up strip scrolls by the wheel: down
// until the last button lies whole inside, no further, and back up to the
// first; a palette with room does not move.
TEST_F(PaletteFixture, TheWheelScrollsAPaletteTooShortForItsButtons) {
    std::vector<int> members;
    auto wheel = [&](int notches) {
        SendMessageW(palette.GetHwnd(), WM_MOUSEWHEEL,
                     MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(-120 * notches))), 0);
        headless::PumpMessages();
        return PlacesOf(palette, members);
    };
    MoveWindow(palette.GetHwnd(), 0, 0, 40, 1000, true);
    headless::PumpMessages();
    members = ShownMembers(palette);
    const std::vector<RECT> tall = ShownButtonPlaces(palette);
    ASSERT_EQ(tall.size(), 15u);
    EXPECT_EQ(wheel(5).front().top, tall.front().top) << "a palette with room scrolled";

    const int height = 200;
    MoveWindow(palette.GetHwnd(), 0, 0, 40, height, true);
    headless::PumpMessages();
    const std::vector<RECT> top = PlacesOf(palette, members);
    ASSERT_EQ(top.size(), 15u);
    ASSERT_GT(top.back().bottom, height) << "the case needs a palette too short";
    const std::vector<RECT> one = wheel(1);
    EXPECT_LT(one.front().top, top.front().top) << "a notch did not scroll";
    const std::vector<RECT> end = wheel(100);
    EXPECT_LE(end.back().bottom, height) << "the last button is not whole at the end";
    EXPECT_GT(end.back().bottom, height - 24) << "scrolled past the last button";
    // Scrolled, the buttons keep their steps.
    for (std::size_t i = 1; i < end.size(); ++i)
        EXPECT_EQ(end[i].top - end[i - 1].top, top[i].top - top[i - 1].top);
    EXPECT_EQ(wheel(-100).front().top, top.front().top) << "the wheel up did not come back";
}

// Too short still, the palette keeps a band at each end with an arrow: the
// buttons shown lie wholly between the bands (the others hidden), and a
// click on the bottom band scrolls a button down, on the top one back up,
// as far as the wheel goes. With room, the palette has no bands and a click
// at its end moves nothing.
TEST_F(PaletteFixture, ArrowBandsScrollAPaletteTooShortForItsButtons) {
    constexpr int kBand = 12;
    auto click = [&](int y, int times) {
        for (int i = 0; i < times; ++i) headless::Click(palette.GetHwnd(), 20, y);
        headless::PumpMessages();
    };
    MoveWindow(palette.GetHwnd(), 0, 0, 40, 1000, true);
    headless::PumpMessages();
    const std::vector<int> members = ShownMembers(palette);
    auto places = [&] { return PlacesOf(palette, members); };
    const std::vector<RECT> tall = places();
    click(995, 3);
    EXPECT_EQ(places().front().top, tall.front().top)
        << "a palette with room scrolled";

    const int height = 200;
    MoveWindow(palette.GetHwnd(), 0, 0, 40, height, true);
    headless::PumpMessages();
    auto expectShownBetweenTheBands = [&] {
        const std::vector<RECT> shown = ShownButtonPlaces(palette);
        EXPECT_GE(shown.size(), 3u);
        for (const RECT& r : shown) {
            EXPECT_GE(r.top, kBand);
            EXPECT_LE(r.bottom, height - kBand);
        }
        std::size_t between = 0;
        for (const RECT& r : places())
            between += r.top >= kBand && r.bottom <= height - kBand;
        EXPECT_EQ(shown.size(), between) << "a button between the bands is hidden";
        return shown;
    };
    const std::vector<RECT> top = places();
    expectShownBetweenTheBands();
    click(height - kBand / 2, 1);
    const std::vector<RECT> one = places();
    EXPECT_EQ(one.front().top, top.front().top - (top[1].top - top[0].top))
        << "a click on the bottom arrow did not scroll a button";
    click(height - kBand / 2, 40);
    const std::vector<RECT> end = places();
    const std::vector<RECT> shownAtEnd = expectShownBetweenTheBands();
    ASSERT_FALSE(shownAtEnd.empty());
    EXPECT_EQ(shownAtEnd.back().top, end.back().top) << "the last button is not shown at the end";
    EXPECT_GT(end.back().bottom, height - kBand - 24) << "scrolled past the last button";
    click(kBand / 2, 40);
    EXPECT_EQ(places().front().top, top.front().top)
        << "the top arrow did not come back";
    expectShownBetweenTheBands();
}

}  // namespace
