// The mat view's window on the headless display: attaching, the wheel with
// Shift and Alt, the horizontal wheel, focus on every button press, and
// painting from the screen surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fake_mat_view_host.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

std::vector<UINT> g_parentWheels;

LRESULT ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) g_parentWheels.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Records what the window procedure hands on, and who had the focus then.
class RecordingMatView : public CQZ_MivoControlMatUI {
public:
    using CQZ_MivoControlMatUI::CQZ_MivoControlMatUI;
    bool OnLButtonDown(std::int32_t x, std::int32_t y, std::uint32_t) override {
        Note("LButtonDown", x, y);
        if (onButtonDown) onButtonDown();
        return true;
    }
    bool OnLButtonUp(std::int32_t x, std::int32_t y, std::uint32_t) override {
        Note("LButtonUp", x, y);
        if (onButtonUp) onButtonUp();
        return true;
    }
    bool OnRButtonUp(std::int32_t x, std::int32_t y, std::uint32_t, std::int32_t) override {
        return Note("RButtonUp", x, y);
    }
    bool OnKeyDown(UINT key) override { return Note("KeyDown", static_cast<int>(key), 0); }
    bool OnKeyUp(UINT key) override { return Note("KeyUp", static_cast<int>(key), 0); }
    bool OnChar(const MSG& message) override {
        return Note("Char", static_cast<int>(message.wParam), 0);
    }

    std::vector<std::string> events;
    std::vector<HWND> focusAtEvent;
    // What the handlers do after noting the event.
    std::function<void()> onButtonDown, onButtonUp;

private:
    bool Note(const char* what, int a, int b) {
        events.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b));
        focusAtEvent.push_back(GetFocus());
        return true;
    }
};

struct MatWindowFixture : ::testing::Test {
    MatWindowFixture() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"MatViewTestParent";
        RegisterClassExW(&wc);
        EXPECT_TRUE(RegisterMatViewClass());
        parent = CreateWindowExW(0, u"MatViewTestParent", u"Mat", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 100, 100, 700, 500, nullptr, nullptr, nullptr, nullptr);
        other = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent,
                                nullptr, nullptr, nullptr);
        matWindow = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 30, 600,
                                    400, parent, nullptr, nullptr, nullptr);
        host.view = &view;
        view.AttachWindow(matWindow);
        headless::PumpMessages();
        g_parentWheels.clear();
    }
    ~MatWindowFixture() override {
        DestroyWindow(parent);
        headless::PumpMessages();
    }
    POINT OnView(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(matWindow, &p);
        return p;
    }

    FakeMatViewHost host;
    RecordingMatView view{&host};
    HWND parent = nullptr, other = nullptr, matWindow = nullptr;
};

TEST_F(MatWindowFixture, AttachedWithoutDocumentShowsAHorizontalTwelveBySixMat) {
    EXPECT_EQ(view.GetHwnd(), matWindow);
    EXPECT_EQ(view.clientWidth, 600);
    EXPECT_EQ(view.clientHeight, 400);
    EXPECT_TRUE(view.landscape);
    EXPECT_EQ(view.matInchesX, 12);
    EXPECT_EQ(view.matInchesY, 6);
    EXPECT_DOUBLE_EQ(view.cutAreaWidth, 12.0);
    EXPECT_NE(GetClassLongPtrW(matWindow, GCL_STYLE) & CS_DBLCLKS, 0u);
    EXPECT_EQ(SendMessageW(matWindow, WM_GETDLGCODE, 0, 0), DLGC_WANTALLKEYS);
    EXPECT_EQ(SendMessageW(matWindow, WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(MatWindowFixture, WheelWithShiftDoesNothingAndAltZooms) {
    struct Case {
        UINT key;
        int delta;
        std::vector<std::string> calls;
        size_t parentWheels;
    } cases[] = {
        {VK_SHIFT, 120, {}, 0},
        {VK_MENU, 120, {"ZoomIn"}, 0},
        {VK_MENU, -120, {"ZoomOut"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.delta);
        host.calls.clear();
        g_parentWheels.clear();
        headless::MouseMove(OnView(200, 200));
        headless::KeyDown(c.key);
        headless::MouseWheel(c.delta, OnView(200, 200));
        headless::PumpMessages();
        headless::KeyUp(c.key);
        headless::PumpMessages();
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(g_parentWheels.size(), c.parentWheels);
    }
}

TEST_F(MatWindowFixture, PlainWheelGoesToDefaultProcessing) {
    headless::MouseMove(OnView(200, 200));
    headless::MouseWheel(120, OnView(200, 200));
    headless::PumpMessages();
    EXPECT_TRUE(host.calls.empty());
    // The default procedure hands the wheel on to the parent.
    EXPECT_EQ(g_parentWheels.size(), 1u);
}

// Tilting the wheel (or a sideways swipe) moves the mat 10 pixels per notch
// through the main window, with or without Shift, and goes no further.
TEST_F(MatWindowFixture, HorizontalWheelScrollsTheMatSideways) {
    struct Case {
        UINT key;  // held during the notch; 0 none
        int delta;
        std::int32_t fromX;
        std::vector<std::string> calls;
    } cases[] = {
        {0, 120, 40, {"SetScrollPosition 50 7"}},
        {0, -120, 40, {"SetScrollPosition 30 7"}},
        {0, 30, 40, {"SetScrollPosition 50 7"}},
        {VK_SHIFT, -120, 40, {"SetScrollPosition 30 7"}},
        // The main window keeps the position at 0 or more.
        {0, -120, 5, {"SetScrollPosition -5 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.delta << " " << c.fromX);
        view.scrollX = c.fromX;
        view.scrollY = 7;
        host.calls.clear();
        g_parentWheels.clear();
        headless::MouseMove(OnView(200, 200));
        if (c.key != 0) headless::KeyDown(c.key);
        headless::MouseHWheel(c.delta, OnView(200, 200));
        headless::PumpMessages();
        if (c.key != 0) headless::KeyUp(c.key);
        headless::PumpMessages();
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_TRUE(g_parentWheels.empty());
    }
    EXPECT_EQ(view.scrollX, 0);
}

TEST_F(MatWindowFixture, EveryButtonPressGivesTheViewTheFocus) {
    for (headless::Button button : {headless::Button::Left, headless::Button::Right}) {
        SCOPED_TRACE(button == headless::Button::Left ? "left" : "right");
        SetFocus(other);
        ASSERT_EQ(GetFocus(), other);
        headless::Click(matWindow, 150, 150, button);
        headless::PumpMessages();
        EXPECT_EQ(GetFocus(), matWindow);
    }
}

TEST_F(MatWindowFixture, ButtonsReachTheViewWithTheFocusAlreadyOnIt) {
    SetFocus(other);
    headless::Click(matWindow, 120, 80);
    headless::Click(matWindow, 30, 40, headless::Button::Right);
    headless::PumpMessages();
    EXPECT_EQ(view.events, (std::vector<std::string>{"LButtonDown 120 80", "LButtonUp 120 80",
                                                     "RButtonUp 30 40"}));
    for (HWND focus : view.focusAtEvent) EXPECT_EQ(focus, matWindow);
}

// A box run from inside the view's handler (a drawing tool's release that
// warns about the page): the view's hold on the mouse goes to the box, and
// input that comes while the box's loop runs is not handed to the view,
// whose handler is still running; after the box the view takes input again.
TEST_F(MatWindowFixture, InputDuringABoxRunFromTheViewsHandlerIsNotHandedToTheView) {
    view.onButtonDown = [&] { SetCapture(matWindow); };
    HWND captureDuringBox = matWindow;
    int boxes = 0;
    view.onButtonUp = [&] {
        // One box, also when a release comes to the handler again meanwhile.
        if (++boxes > 1) return;
        MessageBoxW(parent, u"Cutting is only allowed on small pages.", u"Warning", MB_OK);
    };
    headless::SetModalHandler([&](HWND box) {
        captureDuringBox = GetCapture();
        // The press and release of a click, a key, a move: the loop's input.
        SendMessageW(matWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 60));
        SendMessageW(matWindow, WM_LBUTTONUP, 0, MAKELPARAM(60, 60));
        SendMessageW(matWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        SendMessageW(matWindow, WM_MOUSEMOVE, 0, MAKELPARAM(70, 70));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    headless::Click(matWindow, 120, 80);
    headless::PumpMessages();
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(captureDuringBox, nullptr) << "the view kept the mouse from the box";
    EXPECT_EQ(view.events, (std::vector<std::string>{"LButtonDown 120 80", "LButtonUp 120 80"}));
    view.onButtonUp = nullptr;
    ReleaseCapture();
    headless::Click(matWindow, 30, 40);
    headless::PumpMessages();
    EXPECT_EQ(view.events.back(), "LButtonUp 30 40");
}

TEST_F(MatWindowFixture, KeysAndCharactersReachTheFocusedView) {
    SetFocus(matWindow);
    headless::PumpMessages();
    for (UINT key : {UINT{VK_LEFT}, UINT{VK_TAB}, UINT{VK_RETURN}}) headless::PressKey(key);
    headless::TypeText(u"a");
    headless::PumpMessages();
    std::vector<std::string> expected;
    for (UINT key : {UINT{VK_LEFT}, UINT{VK_TAB}, UINT{VK_RETURN}}) {
        expected.push_back("KeyDown " + std::to_string(key) + " 0");
        expected.push_back("KeyUp " + std::to_string(key) + " 0");
    }
    std::vector<std::string> keys;
    for (const std::string& e : view.events) {
        if (e.rfind("Key", 0) == 0) keys.push_back(e);
    }
    EXPECT_EQ(keys, expected);
    EXPECT_NE(std::find(view.events.begin(), view.events.end(), "Char 97 0"), view.events.end());
}

TEST_F(MatWindowFixture, PaintCopiesTheScreenSurface) {
    FillDrawSurface(&view.screenSurface, platform::RGB(200, 30, 40));
    InvalidateRect(matWindow, nullptr, 0);
    headless::PumpMessages();
    cairo_surface_t* shot = headless::CaptureWindow(parent);
    ASSERT_NE(shot, nullptr);
    POINT inside{300, 230};
    MapWindowPoints(matWindow, parent, &inside, 1);
    RECT frame{};
    GetWindowRect(parent, &frame);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    const int x = inside.x + origin.x - frame.left;
    const int y = inside.y + origin.y - frame.top;
    EXPECT_EQ(testing_support::RgbAt(shot, x, y), (testing_support::Rgb{200, 30, 40}));
    cairo_surface_destroy(shot);
}

// On a window shown at two display pixels a point the surfaces are made
// again at that density when it paints, so a half-point line drawn on the
// screen surface is one dark display pixel between white ones; back at one
// pixel a point they are made at one again.
TEST_F(MatWindowFixture, SurfacesFollowTheWindowsDisplayScale) {
    headless::SetWindowScale(parent, 2);
    headless::PumpMessages();
    for (DRAW_SURFACE* s : {&view.matSurface, &view.pageSurface, &view.screenSurface,
                            &view.editSurface, &view.hRulerSurface}) {
        EXPECT_EQ(s->pixelScale, 2);
        EXPECT_EQ(cairo_image_surface_get_width(s->surface), 2 * 600);
    }
    FillDrawSurface(&view.screenSurface, platform::RGB(255, 255, 255));
    cairo_t* cr = view.screenSurface.context;
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 300, 0, 0.5, 400);
    cairo_fill(cr);
    InvalidateRect(matWindow, nullptr, 0);
    headless::PumpMessages();
    cairo_surface_t* shot = headless::CaptureWindow(parent);
    ASSERT_NE(shot, nullptr);
    POINT line{300, 200};
    MapWindowPoints(matWindow, nullptr, &line, 1);
    RECT frame{};
    GetWindowRect(parent, &frame);
    const int x = 2 * (line.x - frame.left), y = 2 * (line.y - frame.top);
    EXPECT_EQ(testing_support::RgbAt(shot, x - 1, y), (testing_support::Rgb{255, 255, 255}));
    EXPECT_EQ(testing_support::RgbAt(shot, x, y), (testing_support::Rgb{0, 0, 0}));
    EXPECT_EQ(testing_support::RgbAt(shot, x + 1, y), (testing_support::Rgb{255, 255, 255}));
    cairo_surface_destroy(shot);
    headless::SetWindowScale(parent, 1);
    headless::PumpMessages();
    EXPECT_EQ(view.screenSurface.pixelScale, 1);
    EXPECT_EQ(cairo_image_surface_get_width(view.screenSurface.surface), 600);
}

TEST_F(MatWindowFixture, PointerAndPlacementQueries) {
    view.SetMatSize(12, 12, MAT_SIZE_LANDSCAPE);
    headless::MouseMove(OnView(68 + 96, 68 + 48));
    headless::PumpMessages();
    double x = 0, y = 0;
    view.GetCursorClientPos(x, y);
    EXPECT_DOUBLE_EQ(x, 68 + 96);
    EXPECT_DOUBLE_EQ(y, 68 + 48);
    view.GetCursorDocPoint(x, y);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.5);
    // ScreenToDocument takes screen coordinates.
    const POINT far = OnView(68 + 12 * 96, 68);
    EXPECT_TRUE(view.ScreenToDocument(far.x, far.y, x, y));
    EXPECT_FALSE(view.ScreenToDocument(far.x + 1, far.y, x, y));
    RECT placed{};
    view.GetWindowRectInParent(placed);
    RECT own{}, outer{};
    GetWindowRect(matWindow, &own);
    GetWindowRect(parent, &outer);
    EXPECT_EQ(placed.left, own.left - outer.left);
    EXPECT_EQ(placed.right - placed.left, 600);
    EXPECT_EQ(placed.bottom - placed.top, 400);
}

TEST_F(MatWindowFixture, BoundAsADialogItemThroughTheControlBase) {
    constexpr int kItem = 4321;
    HWND item = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD | WS_VISIBLE, 10, 10, 500, 300,
                                parent, reinterpret_cast<HMENU>(kItem), nullptr, nullptr);
    FakeMatViewHost otherHost;
    CQZ_MivoControlMatUI bound(&otherHost);
    CQZ_Control& control = bound;
    EXPECT_FALSE(control.AttachToDlgItem(kItem + 1, parent, 7));
    EXPECT_EQ(bound.GetHwnd(), nullptr);
    ASSERT_TRUE(control.AttachToDlgItem(kItem, parent, 7));
    EXPECT_EQ(bound.GetHwnd(), item);
    EXPECT_EQ(control.parent, parent);
    EXPECT_FALSE(control.ownsWindow);
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&bound));
    EXPECT_EQ(bound.clientWidth, 500);
    EXPECT_EQ(bound.clientHeight, 300);
    EXPECT_EQ(bound.matInchesX, 12);
    EXPECT_EQ(bound.matInchesY, 6);
    // The control's content size is the mat block with its margins.
    int width = 0, height = 0;
    control.GetContentSize(width, height);
    std::int32_t matWidth = 0, matHeight = 0;
    bound.GetMatContentSize(matWidth, matHeight);
    EXPECT_EQ(width, matWidth);
    EXPECT_EQ(height, matHeight);
    EXPECT_EQ(width, bound.matRect.right - bound.matRect.left + 2 * bound.marginLeft);
    // The window stays with its dialog when the view goes.
    bound.DetachWindow();
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_USERDATA), 0);
    EXPECT_TRUE(IsWindow(item));
}

// The surface's pixels, read through an image of their own.
std::vector<std::uint32_t> PixelsOf(const DRAW_SURFACE& surface) {
    const int width = surface.right, height = surface.bottom;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface.surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    std::vector<std::uint32_t> pixels;
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
    }
    cairo_surface_destroy(image);
    return pixels;
}

// A held view of a 12 x 12 inch mat in a hidden parent window, which Show()
// shows and paints.
struct HELD_MAT_VIEW {
    PROJECT_DOCUMENT document;
    FakeMatViewHost host;
    HWND parent = nullptr;
    HWND window = nullptr;
    CQZ_MivoControlMatUI view{&host};

    HELD_MAT_VIEW(int width, int height) {
        document.matWidth = 12000;
        document.matHeight = 12000;
        host.document = &document;
        host.view = &view;
        parent = CreateWindowExW(0, u"MatViewTestParent", u"Hidden", WS_OVERLAPPEDWINDOW, 100,
                                 100, 900, 700, nullptr, nullptr, nullptr, nullptr);
        window = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD, 0, 30, width, height,
                                 parent, nullptr, nullptr, nullptr);
        view.HoldSurfaces();
    }
    ~HELD_MAT_VIEW() {
        DestroyWindow(parent);
        headless::PumpMessages();
    }
    void Show() {
        ShowWindow(parent, SW_SHOW);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        headless::PumpMessages();
    }
};

std::vector<std::pair<int, int>> SurfaceSizes(const CQZ_MivoControlMatUI& view) {
    std::vector<std::pair<int, int>> sizes;
    for (const DRAW_SURFACE* s : {&view.matSurface, &view.pageSurface, &view.screenSurface,
                                  &view.previewSurface, &view.editSurface, &view.hRulerSurface,
                                  &view.vRulerSurface}) {
        sizes.emplace_back(s->surface != nullptr ? s->right : 0,
                           s->surface != nullptr ? s->bottom : 0);
    }
    return sizes;
}

// A window laid out while hidden goes through several sizes: a held view
// keeps one-pixel surfaces through them and makes them once at the last
// size, drawing then what a view sized there from the start draws.
TEST_F(MatWindowFixture, HeldSurfacesAreMadeOnceAtTheLastSize) {
    HWND hiddenParent = CreateWindowExW(0, u"MatViewTestParent", u"Hidden", WS_OVERLAPPEDWINDOW,
                                        100, 100, 900, 700, nullptr, nullptr, nullptr, nullptr);
    HWND heldWindow = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300,
                                      200, hiddenParent, nullptr, nullptr, nullptr);
    FakeMatViewHost heldHost;
    CQZ_MivoControlMatUI held(&heldHost);
    held.HoldSurfaces();
    ASSERT_TRUE(held.AttachWindow(heldWindow));
    const std::vector<std::pair<int, int>> onePixel(7, {1, 1});
    for (const auto& [w, h] : {std::pair{400, 250}, std::pair{500, 300}, std::pair{600, 400}}) {
        MoveWindow(heldWindow, 0, 30, w, h, true);
        headless::PumpMessages();
        held.SetMatSize(12, 6, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
        EXPECT_EQ(SurfaceSizes(held), onePixel) << w;
    }
    EXPECT_EQ(held.clientWidth, 600);
    EXPECT_EQ(held.clientHeight, 400);

    held.MakeHeldSurfaces();
    EXPECT_FALSE(held.SurfacesHeld());
    const int ruler = held.GetRulerSize();
    EXPECT_EQ(SurfaceSizes(held), (std::vector<std::pair<int, int>>{
                                      {600, 400}, {600, 400}, {600, 400}, {600, 400}, {600, 400},
                                      {600, ruler}, {ruler, 400}}));
    // The fixture's view was sized 600 by 400 from the start.
    view.SetMatSize(12, 6, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
    held.RedrawView(MAT_REDRAW_BACKGROUND);
    view.RedrawView(MAT_REDRAW_BACKGROUND);
    EXPECT_TRUE(PixelsOf(held.screenSurface) == PixelsOf(view.screenSurface));
    EXPECT_TRUE(PixelsOf(held.matSurface) == PixelsOf(view.matSurface));

    // Shown and painted while still held, the view makes and draws them itself.
    FakeMatViewHost lateHost;
    CQZ_MivoControlMatUI late(&lateHost);
    HWND lateWindow = CreateWindowExW(0, kMatViewClassName, u"", WS_CHILD, 0, 30, 600, 400,
                                      hiddenParent, nullptr, nullptr, nullptr);
    late.HoldSurfaces();
    ASSERT_TRUE(late.AttachWindow(lateWindow));
    ShowWindow(hiddenParent, SW_SHOW);
    ShowWindow(lateWindow, SW_SHOW);
    UpdateWindow(lateWindow);
    headless::PumpMessages();
    EXPECT_FALSE(late.SurfacesHeld());
    EXPECT_TRUE(PixelsOf(late.screenSurface) == PixelsOf(view.screenSurface));
    DestroyWindow(hiddenParent);
    headless::PumpMessages();
}

// The surfaces a held view makes at its first paint carry the rulers of its
// document, not blank strips that wait for the next zoom.
TEST_F(MatWindowFixture, HeldSurfacesMadeAtTheFirstPaintShowTheRulers) {
    HELD_MAT_VIEW held(600, 400);
    ASSERT_TRUE(held.view.AttachWindow(held.window));
    held.view.SetMatSize(12, 12, MAT_SIZE_PORTRAIT | MAT_SIZE_REDRAW);
    held.Show();
    ASSERT_FALSE(held.view.SurfacesHeld());
    const std::vector<std::uint32_t> across = PixelsOf(held.view.hRulerSurface);
    const std::vector<std::uint32_t> down = PixelsOf(held.view.vRulerSurface);
    held.view.RefreshRulers(MAT_SIZE_NONE);
    EXPECT_TRUE(across == PixelsOf(held.view.hRulerSurface)) << "the top ruler was not drawn";
    EXPECT_TRUE(down == PixelsOf(held.view.vRulerSurface)) << "the left ruler was not drawn";
}

// Until its first paint a held view's surfaces are one-pixel stand-ins that
// the paint makes again and draws whole: the resizes, scrolls and mat sizes
// of the window's layout draw no mat onto them meanwhile.
TEST_F(MatWindowFixture, HeldViewDrawsNoMatUntilItsFirstPaint) {
    HELD_MAT_VIEW held(300, 200);
    CQZ_MivoControlMatUI& view = held.view;
    ASSERT_TRUE(view.AttachWindow(held.window));
    const std::vector<std::uint32_t> unpainted = PixelsOf(view.matSurface);
    ASSERT_EQ(unpainted.size(), 1u);
    struct STEP {
        const char* name;
        std::function<void()> run;
    };
    const STEP steps[] = {
        {"resize", [&] { MoveWindow(held.window, 0, 30, 600, 400, true); }},
        {"mat size", [&] { view.SetMatSize(12, 12, MAT_SIZE_PORTRAIT | MAT_SIZE_REDRAW); }},
        {"cut area", [&] { view.SetCutArea(11, 11, MAT_SIZE_REDRAW); }},
        {"scroll",
         [&] {
             view.scrollX = 40;
             view.scrollY = 30;
             view.OnScroll();
         }},
        {"redraw", [&] { view.RedrawView(MAT_REDRAW_BACKGROUND); }},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        headless::PumpMessages();
        ASSERT_TRUE(view.SurfacesHeld());
        EXPECT_TRUE(PixelsOf(view.matSurface) == unpainted) << "the stand-in was drawn on";
    }
    // The first paint draws the mat the layout left: the same as a redraw
    // of the made surfaces draws.
    held.Show();
    ASSERT_FALSE(view.SurfacesHeld());
    const std::vector<std::uint32_t> painted = PixelsOf(view.screenSurface);
    EXPECT_EQ(view.scrollX, 40);
    view.RedrawView(MAT_REDRAW_BACKGROUND);
    EXPECT_TRUE(painted == PixelsOf(view.screenSurface));
}

TEST_F(MatWindowFixture, DestroyingTheWindowDetachesTheView) {
    DestroyWindow(matWindow);
    headless::PumpMessages();
    EXPECT_EQ(view.GetHwnd(), nullptr);
}

}  // namespace
