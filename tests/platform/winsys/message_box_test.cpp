/*
 * Checks message boxes from the outside: their buttons, default and answers, their effect on other
 * windows, their place on the screen and their looks. MessageBoxW blocks until it is answered, so
 * a test first installs a modal handler, which inspects the waiting box and then answers it. What
 * the handler sees goes into local variables and is compared after the call returns, when the box
 * no longer exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/message_box.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

std::u16string TextOf(HWND window) {
    char16_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

// The buttons of the box in tab order, as "id:text".
std::vector<std::string> Buttons(HWND box) {
    std::vector<std::string> found;
    // Walks the direct children from the first to the last sibling, which is also the tab order.
    // Other children, such as the message text, are skipped by class name.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char16_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (std::u16string(name) != u"BUTTON") continue;
        const std::u16string text = TextOf(child);
        // Characters are narrowed one by one, which is enough for the ASCII labels here. A Yes
        // button gives "6:&Yes", with the mnemonic mark kept.
        found.push_back(std::to_string(GetDlgCtrlID(child)) + ":" +
                        std::string(text.begin(), text.end()));
    }
    return found;
}

class MessageBoxTest : public ::testing::Test {
protected:
    // Handlers capture locals of the test by reference, so none may stay installed after it ends.
    void TearDown() override { headless::SetModalHandler(nullptr); }
};

}  // namespace

TEST_F(MessageBoxTest, EachKindHasItsButtonsDefaultAndKeyAnswers) {
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        int focused;   // the default button has the focus
        int onEnter;   // Enter presses the focused default
        int onEscape;  // 0: Escape does nothing (the box then gets Enter)
    };
    // With MB_YESNO there is no Cancel button and Escape has no effect, hence the 0. A box with
    // just OK takes Escape as OK. MB_DEFBUTTON2 moves both the focus and the answer to Enter to
    // the second button: No for MB_YESNO, Cancel for MB_OKCANCEL.
    const Case cases[] = {
        {MB_OK, {"1:OK"}, IDOK, IDOK, IDOK},
        {MB_OKCANCEL, {"1:OK", "2:Cancel"}, IDOK, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {"1:OK", "2:Cancel"}, IDCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNO, {"6:&Yes", "7:&No"}, IDYES, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON2, {"6:&Yes", "7:&No"}, IDNO, IDNO, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {"6:&Yes", "7:&No", "2:Cancel"}, IDNO, IDNO, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3,
         {"6:&Yes", "7:&No", "2:Cancel"},
         IDCANCEL,
         IDCANCEL,
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (const bool escape : {false, true}) {
            std::vector<std::string> buttons;
            int focused = 0;
            headless::SetModalHandler([&](HWND box) {
                buttons = Buttons(box);
                focused = GetDlgCtrlID(GetFocus());
                if (escape) headless::PressKey(VK_ESCAPE);
                // Escape either answered, or did nothing and Enter answers.
                headless::PressKey(VK_RETURN);
            });
            const int answer = MessageBoxW(nullptr, u"Question?", u"Box", c.type);
            EXPECT_EQ(buttons, c.buttons);
            EXPECT_EQ(focused, c.focused);
            // For MB_YESNO the Escape run still expects IDYES, since the Enter that follows gives
            // the answer. Where Escape has answered, the later Enter must not change the result.
            EXPECT_EQ(answer, escape && c.onEscape != 0 ? c.onEscape : c.onEnter);
        }
    }
}

TEST_F(MessageBoxTest, AnswersFromScriptsByClickAndByButtonMessage) {
    headless::SetModalHandler([](HWND box) {
        HWND no = GetDlgItem(box, IDNO);
        RECT rect;
        GetClientRect(no, &rect);
        headless::Click(no, rect.right / 2, rect.bottom / 2);
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Box", MB_YESNOCANCEL), IDNO);
    headless::SetModalHandler(
        [](HWND box) { SendMessageW(GetDlgItem(box, IDCANCEL), BM_CLICK, 0, 0); });
    EXPECT_EQ(MessageBoxW(nullptr, u"Save?", u"Box", MB_YESNOCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, CbtHookRenamesButtonsOnActivation) {
    // A hook procedure is a plain function pointer, so the lambda cannot capture anything and
    // shares these as statics.
    static HHOOK hook = nullptr;
    static int activations = 0;
    auto rename = [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // For this code wParam is the window about to be activated. Returning 0 lets the
        // activation go on, and other codes are passed down the hook chain.
        if (code == HCBT_ACTIVATE) {
            ++activations;
            HWND box = reinterpret_cast<HWND>(wParam);
            SetWindowTextW(GetDlgItem(box, IDYES), u"Continue");
            SetWindowTextW(GetDlgItem(box, IDCANCEL), u"Repeat Cut");
            return 0;
        }
        return CallNextHookEx(hook, code, wParam, lParam);
    };
    // A static keeps its value when the test is repeated in one process.
    activations = 0;
    hook = SetWindowsHookExW(WH_CBT, rename, nullptr, GetCurrentThreadId());
    std::vector<std::string> buttons;
    bool topmost = false;
    headless::SetModalHandler([&](HWND box) {
        buttons = Buttons(box);
        topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        SendMessageW(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(
        MessageBoxW(nullptr, u"Please load the mat.", u"Load Mat", MB_YESNOCANCEL | MB_TOPMOST),
        IDYES);
    // Removed before the checks so that later boxes on this thread keep their own labels.
    UnhookWindowsHookEx(hook);
    EXPECT_GE(activations, 1);
    EXPECT_EQ(buttons, (std::vector<std::string>{"6:Continue", "7:&No", "2:Repeat Cut"}));
    EXPECT_TRUE(topmost);
}

TEST_F(MessageBoxTest, OwnerAndTaskWindowsComeBackInTheirOwnState) {
    auto frame = winsys_test::MakeFrame;
    HWND main = frame(u"Main");
    HWND tool = frame(u"Tool");
    HWND off = frame(u"Off");
    EnableWindow(off, false);
    struct Case {
        UINT type;
        HWND owner;
        bool mainDuring, toolDuring;
    };
    // An ordinary box disables its owner alone, so Tool stays usable. MB_TASKMODAL disables both
    // frames, with or without an owner.
    const Case cases[] = {
        {MB_OK, main, false, true},
        {MB_OK | MB_TASKMODAL, nullptr, false, false},
        {MB_OK | MB_TASKMODAL, main, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        bool mainDuring = true, toolDuring = true;
        headless::SetModalHandler([&](HWND) {
            // The state has to be read while the box is open, because it is restored by the time
            // MessageBoxW returns.
            mainDuring = IsWindowEnabled(main);
            toolDuring = IsWindowEnabled(tool);
            headless::PressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxW(c.owner, u"Done", u"Box", c.type), IDOK);
        EXPECT_EQ(mainDuring, c.mainDuring);
        EXPECT_EQ(toolDuring, c.toolDuring);
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_TRUE(IsWindowEnabled(tool));
        EXPECT_FALSE(IsWindowEnabled(off));  // disabled before, disabled after
    }
    DestroyWindow(off);
    DestroyWindow(tool);
    DestroyWindow(main);
}

TEST_F(MessageBoxTest, ShowsWholeOverAnOwnerAtTheScreensEdge) {
    // The default monitor: 1920 x 1080, its work area 40 pixels short.
    struct Case {
        const char* what;
        RECT owner;
    } const cases[] = {
        {"bottom-right corner", RECT{1850, 1000, 1950, 1100}},
        {"top-left corner, partly off", RECT{-80, -60, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = CreateWindowExW(0, WC_DIALOG, u"Owner", WS_POPUP | WS_VISIBLE, c.owner.left,
                                     c.owner.top, RectWidth(c.owner), RectHeight(c.owner),
                                     nullptr, nullptr, nullptr, nullptr);
        RECT shown{};
        headless::SetModalHandler([&](HWND box) {
            GetWindowRect(box, &shown);
            headless::PressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxW(owner, u"A question near the edge of the screen", u"Box", MB_YESNO),
                  IDYES);
        // An empty rectangle would pass the four edge checks below, so the width shows that a real
        // box was measured.
        EXPECT_GT(RectWidth(shown), 100);
        EXPECT_GE(shown.left, 0);
        EXPECT_GE(shown.top, 0);
        EXPECT_LE(shown.right, 1920);
        EXPECT_LE(shown.bottom, 1040);
        DestroyWindow(owner);
    }
}

TEST_F(MessageBoxTest, RendersTextIconAndButtons) {
    cairo_surface_t* picture = nullptr;
    headless::SetModalHandler([&](HWND box) {
        // Lets the box paint before its picture is taken.
        headless::PumpMessages();
        picture = headless::CaptureWindow(box);
        headless::PressKey(VK_ESCAPE);
    });
    MessageBoxW(nullptr, u"The file could not be saved.\nDo you want to try again?", u"Save",
                MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON2);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "controls/message_box.png"));
    // The surface from CaptureWindow belongs to the test.
    cairo_surface_destroy(picture);
}
