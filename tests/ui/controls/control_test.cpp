#include "ui/controls/control.h"

#include <gtest/gtest.h>

#include "platform/winsys/headless/headless.h"

using namespace platform;

namespace {

LRESULT RecordFont(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFONT)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The least family: its own window class, created through the base's steps.
class TestControl : public CQZ_Control {
public:
    bool Create(CQZ_Dialog*, std::uint32_t id, const RECT& rect, const char16_t* text) override {
        return CreateControlWindow(parentWindow, id, rect, u"TestControlClass", text, 0, exStyle) &&
               FinishCreate(parentWindow, id);
    }
    HWND parentWindow = nullptr;
    DWORD exStyle = 0;
};

class ControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = RecordFont;
        wc.lpszClassName = u"TestControlClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        dialog = CreateWindowExW(0, u"TestControlClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(dialog); }
    HWND dialog = nullptr;
};

TEST_F(ControlTest, CreatesOnceAndDestroysWhatItOwns) {
    auto control = std::make_unique<TestControl>();
    control->parentWindow = dialog;
    ASSERT_TRUE(control->Create(nullptr, 12, RECT{10, 10, 60, 30}, u"x"));
    HWND window = control->window;
    EXPECT_TRUE(control->ownsWindow);
    EXPECT_EQ(control->parent, dialog);
    EXPECT_EQ(control->itemId, 12u);
    EXPECT_EQ(GetDlgCtrlID(window), 12);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA),
              reinterpret_cast<LONG_PTR>(GetStockObject(DEFAULT_GUI_FONT)));
    // A second creation is refused and keeps the window.
    EXPECT_FALSE(control->Create(nullptr, 13, RECT{0, 0, 5, 5}, u"y"));
    EXPECT_EQ(control->window, window);
    control.reset();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ControlTest, AttachedControlsLeaveTheWindowToTheDialog) {
    HWND item = CreateWindowExW(0, u"TestControlClass", u"", WS_CHILD, 0, 0, 10, 10, dialog,
                                reinterpret_cast<HMENU>(std::uintptr_t{40}), nullptr, nullptr);
    auto control = std::make_unique<CQZ_Control>();
    EXPECT_FALSE(control->AttachToDlgItem(41, dialog, 2117));
    EXPECT_EQ(control->window, nullptr);
    ASSERT_TRUE(control->AttachToDlgItem(40, dialog, 2117));
    EXPECT_EQ(control->window, item);
    EXPECT_EQ(control->dialogNumber, 2117u);
    EXPECT_FALSE(control->ownsWindow);
    SetWindowLongPtrW(item, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control.get()));
    control.reset();
    EXPECT_TRUE(IsWindow(item));
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_USERDATA), 0);  // no link to the dead object
}

TEST_F(ControlTest, NotifyParentPostsTheControlNotification) {
    TestControl control;
    control.parentWindow = dialog;
    ASSERT_TRUE(control.Create(nullptr, 1, RECT{0, 0, 20, 20}, u""));
    EXPECT_FALSE(control.NotifyParent(7));
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, dialog, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(control.window));
}

TEST_F(ControlTest, SizesReadTheClientAndSetTheWindow) {
    TestControl control;
    control.parentWindow = dialog;
    control.exStyle = WS_EX_CLIENTEDGE;
    ASSERT_TRUE(control.Create(nullptr, 1, RECT{20, 30, 120, 80}, u""));
    EXPECT_EQ(control.GetWidth(), 96);
    EXPECT_EQ(control.GetHeight(), 46);
    ASSERT_TRUE(control.SetWidth(150));
    RECT rect;
    control.GetWindowRect(rect);
    EXPECT_EQ(RectWidth(rect), 150);
    EXPECT_EQ(RectHeight(rect), 46);  // the old client height: the edges are lost
    EXPECT_EQ(control.GetX(), 20);
    EXPECT_EQ(control.GetY(), 30);
    control.SetPosition(5, 6);
    control.GetBoundsInParent(rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    control.SetBounds(RECT{1, 2, 41, 22});
    EXPECT_EQ(control.GetWidth(), 36);
    EXPECT_TRUE(control.IsVisible());
    EXPECT_FALSE(control.Enable(false));
    EXPECT_FALSE(control.IsEnabled());
    CQZ_Control empty;
    empty.GetBoundsInParent(rect);
    EXPECT_TRUE(IsRectEmpty(&rect) && rect.left == 0 && rect.top == 0);
    empty.SetBounds(RECT{0, 0, 5, 5});  // nothing without a window
    EXPECT_EQ(empty.GetPreferredHeight(), 16);
    EXPECT_EQ(empty.GetSpacingX(), 8);
}

}  // namespace
