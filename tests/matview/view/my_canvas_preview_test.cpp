// The window procedure of the mat template picker's preview control: the
// default procedure before the control attached itself, no background
// erase, all keys wanted, a paint that lays out again only after a resize,
// and a press that keeps its point and captures the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matview/view/my_canvas_preview.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

// Records the layouts and renders, and paints its picture in one colour.
class RecordingPreview : public CQZ_MivoControlMyCanvasPreview {
public:
    void Relayout(std::int32_t width, std::int32_t height) override {
        calls.push_back("Relayout " + std::to_string(width) + " " + std::to_string(height));
    }
    void RenderPicture(DRAW_SURFACE* target, std::uint32_t flags) override {
        calls.push_back("Render " + std::to_string(flags));
        FillDrawSurface(target, RGB(20, 160, 90));
    }
    std::vector<std::string> calls;
};

struct MyCanvasPreviewFixture : ::testing::Test {
    MyCanvasPreviewFixture() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"MyCanvasPreviewTestParent";
        RegisterClassExW(&wc);
        EXPECT_TRUE(RegisterMyCanvasPreviewClass());
        parent = CreateWindowExW(0, u"MyCanvasPreviewTestParent", u"Picker",
                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        child = CreateWindowExW(0, kMyCanvasPreviewClassName, u"", WS_CHILD | WS_VISIBLE, 0, 0,
                                200, 120, parent, nullptr, nullptr, nullptr);
        headless::PumpMessages();
    }
    ~MyCanvasPreviewFixture() override {
        ReleaseCapture();
        DestroyWindow(parent);
        headless::PumpMessages();
    }
    void Attach() {
        control.window = child;
        SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    }

    RecordingPreview control;
    HWND parent = nullptr, child = nullptr;
};

TEST_F(MyCanvasPreviewFixture, MessagesBeforeAttachingGoToTheDefaultProcedure) {
    // The default procedure erases nothing of its own here and wants no
    // keys; the control's answers would be 1 and DLGC_WANTALLKEYS.
    EXPECT_EQ(SendMessageW(child, WM_GETDLGCODE, 0, 0), 0);
    SendMessageW(child, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 6));
    EXPECT_TRUE(control.calls.empty());
    EXPECT_EQ(control.pressX, 0);
}

TEST_F(MyCanvasPreviewFixture, AttachedControlAnswersItsMessages) {
    Attach();
    struct Case {
        UINT message;
        LRESULT result;
    } cases[] = {{WM_ERASEBKGND, 1}, {WM_GETDLGCODE, DLGC_WANTALLKEYS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(SendMessageW(child, c.message, 0, 0), c.result);
    }
    // A press keeps its point (signed halves) and captures the mouse.
    SendMessageW(child, WM_LBUTTONDOWN, 0, MAKELPARAM(-3, 17));
    EXPECT_EQ(control.pressX, -3);
    EXPECT_EQ(control.pressY, 17);
    EXPECT_EQ(GetCapture(), child);
    EXPECT_EQ(GetFocus(), child);
}

TEST_F(MyCanvasPreviewFixture, PaintLaysOutOnlyAfterTheSizeChanged) {
    Attach();
    const auto paint = [&] {
        InvalidateRect(child, nullptr, 0);
        headless::PumpMessages();
    };
    paint();
    paint();
    SetWindowPos(child, nullptr, 0, 0, 150, 90, SWP_NOZORDER | SWP_NOMOVE);
    paint();
    EXPECT_EQ(control.calls, (std::vector<std::string>{"Relayout 200 120", "Render 0", "Render 0",
                                                       "Relayout 150 90", "Render 0"}));
    cairo_surface_t* shot = headless::CaptureWindow(parent);
    ASSERT_NE(shot, nullptr);
    POINT inside{75, 45};
    MapWindowPoints(child, parent, &inside, 1);
    RECT frame{};
    GetWindowRect(parent, &frame);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    EXPECT_EQ(testing_support::RgbAt(shot, inside.x + origin.x - frame.left,
                                     inside.y + origin.y - frame.top),
              (testing_support::Rgb{20, 160, 90}));
    cairo_surface_destroy(shot);
}

}  // namespace
