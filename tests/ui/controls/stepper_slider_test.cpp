/*
 * Drives a stepper and a slider through control windows of the headless window system. The stepper
 * case puts an up-down control on a fake dialog, attaches the stepper by id, and sends the
 * dialog's WM_NOTIFY on to the stepper, so an arrow click runs the whole path. If the dialog can
 * be reached, the step arrives there as an id and a direction; otherwise the stepper fires its own
 * event. The slider case makes a trackbar and steps it past its lower end.
 */
#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/controls/updown_messages.h"
#include "platform/winsys/headless/headless.h"
#include "ui/controls/slider.h"
#include "ui/controls/stepper.h"

using namespace platform;
using controls_test::FakeDialog;

namespace {

HWND MakeArrows(HWND parent, int id) {
    return CreateWindowExW(0, u"msctls_updown32", u"", WS_CHILD | WS_VISIBLE, 10, 10, 16, 30,
                           parent, reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)),
                           nullptr, nullptr);
}

// Clicks an arrow and hands the up-down's notification to the stepper, as
// the dialog's notification path does.
void ClickArrow(CQZ_ControlStepper& stepper, bool up) {
    // The control is 30 high, so y 3 falls on the upper arrow and y 27 on the lower.
    headless::Click(stepper.window, 8, up ? 3 : 27);
    headless::PumpMessages();
}

class StepperTest : public ::testing::TestWithParam<bool> {};

TEST_P(StepperTest, ArrowsStepTheDialogOrFireTheEvent) {
    const bool reachable = GetParam();
    FakeDialog dialog(reachable);
    HWND arrows = MakeArrows(dialog.window, 31);
    CQZ_ControlStepper stepper;
    ASSERT_TRUE(stepper.AttachToDlgItem(31, dialog.window, 2117));
    // UDM_GETRANGE answers the upper limit in the low word and the lower limit in the high word,
    // so here they are 0 and 1.
    EXPECT_EQ(SendMessageW(arrows, UDM_GETRANGE, 0, 0), MAKELRESULT(0, 1));
    // Route the up-down's notifications to the stepper.
    static CQZ_ControlStepper* routed = nullptr;
    // A window procedure cannot capture, so it reaches the stepper through this static, which is
    // set anew for each parameter.
    routed = &stepper;
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        dialog.window, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_NOTIFY)
                return LRESULT{routed->OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam))};
            return DefWindowProcW(hwnd, message, wParam, lParam);
        })));
    std::vector<int> fired;
    static std::vector<int>* sink = nullptr;
    sink = &fired;
    stepper.stepEvent.AddHandler(+[](CQZ_ControlStepper* s) { sink->push_back(s->lastDirection); });
    ClickArrow(stepper, true);
    ClickArrow(stepper, false);
    ClickArrow(stepper, true);
    if (reachable) {
        EXPECT_EQ(dialog.steps,
                  (std::vector<std::pair<std::uint32_t, int>>{{31, 1}, {31, -1}, {31, 1}}));
        EXPECT_TRUE(fired.empty());
    } else {
        EXPECT_TRUE(dialog.steps.empty());
        EXPECT_EQ(fired, (std::vector<int>{1, -1, 1}));
    }
    // The stepper is destroyed before the dialog, so a later WM_NOTIFY must no longer find
    // `routed`.
    SetWindowLongPtrW(dialog.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDialog, StepperTest, ::testing::Bool());

TEST(StepperTest, StepAnswersWhatTheDialogAnswers) {
    FakeDialog dialog(true);
    MakeArrows(dialog.window, 32);
    CQZ_ControlStepper stepper;
    ASSERT_TRUE(stepper.AttachToDlgItem(32, dialog.window, 1));
    dialog.stepAnswer = false;
    EXPECT_FALSE(stepper.Step(1));
    dialog.stepAnswer = true;
    EXPECT_TRUE(stepper.Step(-1));
}

TEST(SliderTest, MakesATrackBarAndStepsIt) {
    FakeDialog dialog;
    CQZ_ControlSlider slider;
    ASSERT_TRUE(slider.Create(dialog.dialog(), 40, RECT{10, 10, 200, 40}, nullptr));
    EXPECT_TRUE(slider.ownsWindow);
    char16_t name[40] = {};
    GetClassNameW(slider.window, name, 40);
    EXPECT_EQ(std::u16string(name), u"msctls_trackbar32");
    EXPECT_FALSE(slider.Create(dialog.dialog(), 41, RECT{0, 0, 5, 5}, nullptr));
    SendMessageW(slider.window, TBM_SETPOS, true, 30);
    slider.StepBy(15);
    EXPECT_EQ(SendMessageW(slider.window, TBM_GETPOS, 0, 0), 45);
    // 45 - 100 would be -55; the position stops at 0.
    slider.StepBy(-100);
    EXPECT_EQ(SendMessageW(slider.window, TBM_GETPOS, 0, 0), 0);
}

}  // namespace
