/*
 * Exercises message boxes with a headless modal handler in the part of the user: it reads what the
 * box shows, then clicks a button or presses a key, and the test checks where the answer went.
 * InitMessageBox fills a request with owner, style, event handler and result target; captions,
 * default button or result function are set on it afterwards, before it is shown. Further cases
 * cover formatted and translated texts, registering the default window class, and handing the
 * activation back to the owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "ui/dialogs/message_box.h"
#include "ui_dialog_test_support.h"

using namespace platform;

namespace {

// What the script saw of the box: its button captions, default, message text.
struct Seen {
    std::u16string yes, no, cancel, message;
    int focused = 0;
    bool topmost = false;
};

class ToolkitMessageBoxTest : public ::testing::Test {
protected:
    // Answers each box by pressing `button` after noting what it shows.
    void AnswerWith(int button) {
        // Stays installed until it is replaced or the fixture clears it, so one call can serve
        // several boxes in a row.
        headless::SetModalHandler([this, button](HWND box) {
            seen.yes = WindowText(GetDlgItem(box, IDYES));
            seen.no = WindowText(GetDlgItem(box, IDNO));
            seen.cancel = WindowText(GetDlgItem(box, IDCANCEL));
            seen.message = WindowText(GetDlgItem(box, 0xFFFF));
            seen.focused = GetDlgCtrlID(GetFocus());
            seen.topmost = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            // Has to come last: the click ends the box, and its controls could no longer be read.
            SendMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
        });
    }
    void TearDown() override { headless::SetModalHandler(nullptr); }
    Seen seen;
};

struct Delivery {
    std::vector<std::pair<int, std::uint64_t>> functionCalls;
    std::vector<void*> eventArguments;
};
// The result function and the event's invoker are plain functions without captures, so they find
// the test's local record through this pointer. It must be set before a box is shown.
Delivery* g_delivery = nullptr;

void RecordFunction(int answer, std::uint64_t userData) {
    g_delivery->functionCalls.emplace_back(answer, userData);
}

EVENT_HANDLER* EventRecorder() {
    auto* handler = new EVENT_HANDLER;
    handler->invoker = [](EVENT_HANDLER*, void* argument) {
        // The event passes the address of the value it carries, so one dereference gives either
        // the target's address or the answer itself.
        g_delivery->eventArguments.push_back(*static_cast<void**>(argument));
    };
    handler->receiver = g_delivery;
    return handler;
}

}  // namespace

TEST_F(ToolkitMessageBoxTest, TheAnswerArrivesThroughFunctionTargetOrEvent) {
    Delivery delivery;
    g_delivery = &delivery;
    AnswerWith(IDNO);
    int target = 0;
    // A function takes the answer alone; the event is not fired.
    MESSAGE_BOX* request =
        InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNO, EventRecorder(), &target);
    // Set after InitMessageBox, which prepares the request afresh. The function takes precedence
    // over the target as well, which is why `target` is still 0 below.
    request->resultFunction = RecordFunction;
    request->userData = 99;
    EXPECT_TRUE(ShowMessageBox(request, u"Box", u"Really?"));
    EXPECT_EQ(delivery.functionCalls, (std::vector<std::pair<int, std::uint64_t>>{{IDNO, 99}}));
    EXPECT_TRUE(delivery.eventArguments.empty());
    EXPECT_EQ(target, 0);
    // A target receives it, and the event gets the target's address.
    AnswerWith(IDYES);
    EXPECT_TRUE(
        ShowMessageBox(InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNO, EventRecorder(), &target),
                       u"Box", u"Really?"));
    EXPECT_EQ(target, IDYES);
    EXPECT_EQ(delivery.eventArguments, std::vector<void*>{&target});
    // Neither: the event carries the answer itself.
    delivery.eventArguments.clear();
    AnswerWith(IDCANCEL);
    EXPECT_TRUE(ShowMessageBox(
        InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNOCANCEL, EventRecorder(), nullptr), u"Box",
        u"Really?"));
    // With no target, the answer travels as the pointer value itself; a receiver must convert it
    // to a number and not dereference it.
    EXPECT_EQ(delivery.eventArguments,
              std::vector<void*>{reinterpret_cast<void*>(std::intptr_t{IDCANCEL})});
    g_delivery = nullptr;
}

TEST_F(ToolkitMessageBoxTest, CaptionsDefaultButtonAndWholeText) {
    struct Case {
        const char* what;
        bool yes, no, cancel;
        std::u16string expectYes, expectNo, expectCancel;
    };
    const Case cases[] = {
        {"system captions", false, false, false, u"&Yes", u"&No", u"Cancel"},
        {"only Cancel renamed", false, false, true, u"&Yes", u"&No", u"Repeat Cut"},
        {"mat question", true, true, false, u"Continue", u"Load Mat", u"Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnswerWith(IDNO);
        int answer = 0;
        MESSAGE_BOX* request =
            InitMessageBox(new MESSAGE_BOX, nullptr, MB_YESNOCANCEL, nullptr, &answer);
        request->customYes = c.yes;
        request->customNo = c.no;
        request->customCancel = c.cancel;
        // All three captions are filled in every case, so the flags alone decide which of them
        // replace the system's.
        request->yesCaption.Assign(u"Continue");
        request->noCaption.Assign(u"Load Mat");
        request->cancelCaption.Assign(u"Repeat Cut");
        ShowMessageBox(request, u"Load Mat", u"Please load the mat.");
        EXPECT_EQ(seen.yes, c.expectYes);
        EXPECT_EQ(seen.no, c.expectNo);
        EXPECT_EQ(seen.cancel, c.expectCancel);
        EXPECT_EQ(seen.focused, IDNO);  // the second button is the default
        EXPECT_TRUE(seen.topmost);
        EXPECT_EQ(answer, IDNO);
    }
    // A long text is formatted whole.
    AnswerWith(IDOK);
    // With the mark added this makes 301 characters, so a shorter fixed buffer would show up as a
    // cut text.
    const std::u16string word(300, u'w');
    EXPECT_TRUE(ShowErrorBox(nullptr, u"Error", u"%s!", word.c_str()));
    EXPECT_EQ(seen.message, word + u"!");
    // A text from outside is shown as it stands, never used as a format.
    EXPECT_TRUE(ShowMessageText(InitMessageBox(new MESSAGE_BOX, nullptr, MB_OK, nullptr, nullptr),
                                u"Open", u"C:\\designs\\100%s%n.svg"));
    EXPECT_EQ(seen.message, u"C:\\designs\\100%s%n.svg");
}

TEST_F(ToolkitMessageBoxTest, EnterTakesTheSecondButtonUnlessTheRequestKeepsTheFirst) {
    struct Case {
        const char* what;
        UINT style;
        bool firstDefault;
        int focused;
    };
    // The second button of the style is the default: No in a yes-no box, Cancel beside OK. Asking
    // for the first button moves the focus to Yes.
    const Case cases[] = {
        {"yes, no, cancel", MB_YESNOCANCEL, false, IDNO},
        {"yes, no, cancel keeping the first", MB_YESNOCANCEL, true, IDYES},
        {"yes, no keeping the first", MB_YESNO, true, IDYES},
        {"ok, cancel", MB_OKCANCEL, false, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int focused = 0;
        headless::SetModalHandler([&](HWND) {
            focused = GetDlgCtrlID(GetFocus());
            // Enter takes the button that has the focus, so the answer must equal the focused id
            // noted just before.
            headless::PressKey(VK_RETURN);
        });
        int answer = 0;
        MESSAGE_BOX* request = InitMessageBox(new MESSAGE_BOX, nullptr, c.style, nullptr, &answer);
        request->firstButtonDefault = c.firstDefault;
        ShowMessageBox(request, u"Box", u"Really?");
        EXPECT_EQ(focused, c.focused);
        EXPECT_EQ(answer, c.focused);
    }
    // A request made afresh has the second button as default again.
    MESSAGE_BOX reused;
    reused.firstButtonDefault = true;
    InitMessageBox(&reused, nullptr, MB_YESNO, nullptr, nullptr);
    EXPECT_FALSE(reused.firstButtonDefault);
}

TEST_F(ToolkitMessageBoxTest, TranslatedFormatsMustTakeTheOriginalsArguments) {
    ProgramModule().AddString(64990, u"Cut Session");
    ProgramModule().AddString(64991, u"Cutting %d of %d copies");
    // The translation of 64991 wants a text where the caller passes 2 and 5. Formatting with it
    // would read a number as a pointer, so the program's own text is used. The translation of
    // 64992 takes the same two numbers and is therefore shown.
    ui_test::LanguageResources language(
        "<stringtable><string id='64990'>Schneiden</string>"
        "<string id='64991'>%s Kopien</string>"  // asks for text where numbers are given
        "<string id='64992'>Fertig: %d von %d</string></stringtable>");
    ProgramModule().AddString(64992, u"Done: %d of %d");
    AnswerWith(IDOK);
    EXPECT_TRUE(ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, nullptr, MB_OK, nullptr, nullptr), 64990, 64991, 2, 5));
    EXPECT_EQ(seen.message, u"Cutting 2 of 5 copies");
    EXPECT_TRUE(ShowErrorBoxById(nullptr, 64990, 64992, 3, 4));
    EXPECT_EQ(seen.message, u"Fertig: 3 von 4");
    // A missing entry gives an empty text; the box still shows.
    EXPECT_TRUE(ShowErrorBoxById(nullptr, 64989, 64988));
    EXPECT_EQ(seen.message, u"");
}

TEST_F(ToolkitMessageBoxTest, DefaultWindowClassRegistersOnce) {
    // True only for the first registration in the process, so nothing that runs earlier in this
    // program may register the class.
    EXPECT_TRUE(RegisterDefaultWindowClass());
    EXPECT_EQ(ProgramInstance(), GetModuleHandleW(nullptr));
    EXPECT_FALSE(RegisterDefaultWindowClass());
    // The class stays usable after the refused second registration.
    HWND window = CreateWindowExW(0, u"VM_DEFAULT_WINDOW_CLASSNAME", u"", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window, nullptr);
    DestroyWindow(window);
}

// Escape closes the question while its owner is still disabled: the owner
// gets the activation back, so the keys that follow reach it without a click.
TEST_F(ToolkitMessageBoxTest, TheOwnerIsActiveAgainAfterEscape) {
    WNDCLASSEXW windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"MessageBoxTestOwner";
    RegisterClassExW(&windowClass);
    HWND owner = CreateWindowExW(0, u"MessageBoxTestOwner", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(owner);
    headless::PumpMessages();
    // Without this starting point, finding the owner active at the end would prove nothing.
    ASSERT_EQ(GetActiveWindow(), owner);
    for (UINT style : {UINT{MB_YESNOCANCEL}, UINT{MB_OK}}) {
        SCOPED_TRACE(style);
        headless::SetModalHandler([](HWND) {
            // Clears itself first, so Escape is pressed once for each box and the next style
            // installs a fresh handler.
            headless::SetModalHandler(nullptr);
            headless::PressKey(VK_ESCAPE);
        });
        int answer = 0;
        EXPECT_TRUE(ShowMessageBox(InitMessageBox(new MESSAGE_BOX, owner, style, nullptr, &answer),
                                   u"Save Changes", u"Save changes before closing?"));
        // A box with only OK has no Cancel to answer, so Escape counts as OK there.
        EXPECT_EQ(answer, style == MB_OK ? IDOK : IDCANCEL);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
        EXPECT_EQ(GetForegroundWindow(), owner);
    }
    DestroyWindow(owner);
}
