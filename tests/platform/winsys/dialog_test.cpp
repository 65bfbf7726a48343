/*
 * Runs dialogs built from small XML templates through creation, keyboard use, modal runs, item
 * helpers and placement on the screen, and checks what their procedures and windows report. Most
 * tests pass a Log as the creation parameter; RecordingProc keeps its address with the dialog and
 * writes the command ids into it, so the Log must outlive the dialog. Modeless dialogs need their
 * messages pumped before focus or commands are checked. Modal ones are driven by a handler set
 * beforehand, which acts while the DialogBoxParamW call is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "dialog_test_support.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/winsys.h"
#include "support/user_locale.h"

using namespace platform;
using winsys_test::PressKeys;
using winsys_test::PumpDialog;
using winsys_test::TestResources;

namespace {

// Carries settings in and observations out: a test sets focusDefault and endOnCommand before
// creating the dialog, and RecordingProc fills in the rest.
struct Log {
    std::vector<int> commands;
    HWND firstFocusOffered = nullptr;
    LPARAM param = 0;
    BOOL focusDefault = true;
    bool endOnCommand = false;
};

// Finds its Log through DWLP_USER, which is set in WM_INITDIALOG. Messages that come before that
// find null there and are left to the default handling.
INT_PTR RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* log = reinterpret_cast<Log*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        log->firstFocusOffered = reinterpret_cast<HWND>(wParam);
        log->param = lParam;
        // True lets the dialog manager focus the control it offered in wParam; false leaves the
        // focus where the procedure put it.
        return log->focusDefault;
    }
    auto* log = reinterpret_cast<Log*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (log == nullptr || message != WM_COMMAND) return false;
    // The low word is the control's id. The notification code in the high word is dropped, so a
    // test that expects one id also proves that no second notification came.
    log->commands.push_back(LOWORD(wParam));
    // The command's id becomes the modal result, so pressing OK makes DialogBoxParamW return 1.
    if (log->endOnCommand) EndDialog(dialog, LOWORD(wParam));
    return true;
}

// Tab stops: 101, 104 (a radio group of 104, 105, hidden 106, 107), 108, 1, 2.
const char* const kKeyboardDialog =
    "<dialog id='10' caption='Keys' width='200' height='120'"
    " style='WS_POPUP|WS_CAPTION|WS_VISIBLE'>"
    "<label id='100' text='&amp;Name:' x='7' y='7' width='40' height='8'/>"
    "<check id='101' text='&amp;Mirror' x='50' y='7' width='60'/>"
    "<button id='102' text='Apply' x='120' y='7' style='WS_DISABLED'/>"
    "<label id='103' text='Speed' x='7' y='24' width='40'/>"
    "<radio id='104' text='Slow' x='7' y='36' width='60' style='WS_GROUP|WS_TABSTOP'/>"
    "<radio id='105' text='Fast' x='7' y='48' width='60'/>"
    "<radio id='106' text='Hidden' x='7' y='60' width='60' style='~WS_VISIBLE'/>"
    "<radio id='107' text='Max' x='7' y='72' width='60'/>"
    "<button id='108' text='&amp;Preview' x='80' y='36' style='WS_GROUP'/>"
    "<defbutton id='1' text='OK' x='80' y='100'/>"
    "<button id='2' text='Cancel' x='140' y='100'/>"
    "</dialog>";

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { resources.Add(kKeyboardDialog); }
    // Modal handlers here often capture a test's locals by reference, so none may stay set once
    // the test has returned.
    void TearDown() override { headless::SetModalHandler(nullptr); }

    // Creates dialog 10 and pumps its messages, so that showing and the first focus have settled
    // when it returns. The caller destroys the window while its Log is still alive.
    HWND Modeless(Log& log) {
        HWND dialog = CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(10), nullptr,
                                         RecordingProc, reinterpret_cast<LPARAM>(&log));
        PumpDialog(dialog);
        return dialog;
    }

    TestResources resources;
};

int FocusId() {
    return GetDlgCtrlID(GetFocus());
}

}  // namespace

TEST_F(DialogTest, ModelessDialogGetsItsItemsInitAndFirstFocus) {
    Log log;
    HWND dialog = Modeless(log);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ(log.param, reinterpret_cast<LPARAM>(&log));
    // Item 101 is the first tab stop; the label before it in the template takes no focus.
    EXPECT_EQ(log.firstFocusOffered, GetDlgItem(dialog, 101));
    EXPECT_EQ(FocusId(), 101);
    // Items sit where their dialog units map to, with the dialog's font.
    RECT units{50, 7, 110, 17};
    ASSERT_TRUE(MapDialogRect(dialog, &units));
    RECT placed;
    GetWindowRect(GetDlgItem(dialog, 101), &placed);
    // GetWindowRect answers in screen coordinates, while MapDialogRect works from the client
    // area's origin; both must be in the same space to be compared.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, units.left);
    EXPECT_EQ(placed.top, units.top);
    EXPECT_EQ(RectWidth(placed), RectWidth(units));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 101, WM_GETFONT, 0, 0),
              SendMessageW(dialog, WM_GETFONT, 0, 0));
    const LONG base = GetDialogBaseUnits();
    // A dialog unit is a quarter of the average character width and an eighth of its height, so 4
    // by 8 units make exactly one cell.
    RECT one{0, 0, 4, 8};
    MapDialogRect(dialog, &one);  // the default font: one character cell
    EXPECT_EQ(one.right, LOWORD(base));
    EXPECT_EQ(one.bottom, HIWORD(base));
    DestroyWindow(dialog);
}

TEST(DialogUnits, EachFontMapsByItsOwnSizeAgainAndAgain) {
    TestResources resources;
    for (const char* dialog : {"<dialog id='20' caption='Small' width='80' height='40'"
                               " font='DejaVu Sans' fontsize='8' style='WS_POPUP'/>",
                               "<dialog id='21' caption='Large' width='80' height='40'"
                               " font='DejaVu Sans' fontsize='16' style='WS_POPUP'/>"})
        resources.Add(dialog);
    // A character cell of each dialog, the small one made before and after
    // the large one: the units of one font are not taken for another's.
    auto cell = [&resources](int id) {
        // The procedure is a lambda without captures, which converts to the plain function pointer
        // the call needs. It answers 0 to everything, leaving all the work to the dialog manager.
        HWND dialog = CreateDialogParamW(
            resources.instance(), MAKEINTRESOURCEW(id), nullptr,
            [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return 0; }, 0);
        RECT one{0, 0, 4, 8};
        MapDialogRect(dialog, &one);
        DestroyWindow(dialog);
        return one;
    };
    const RECT small = cell(20);
    const RECT large = cell(21);
    // Asking for the small font again after the large one catches units that were remembered from
    // whichever dialog came last.
    const RECT smallAgain = cell(20);
    EXPECT_GT(large.right, small.right);
    EXPECT_GT(large.bottom, small.bottom);
    EXPECT_EQ(smallAgain.right, small.right);
    EXPECT_EQ(smallAgain.bottom, small.bottom);
}

TEST_F(DialogTest, KeyboardMovesFocusPressesButtonsAndFollowsMnemonics) {
    Log log;
    HWND dialog = Modeless(log);
    ASSERT_EQ(FocusId(), 101);
    struct Step {
        const char* what;
        std::vector<UINT> keys;
        std::u16string typed;
        int focus;
        std::vector<int> commands;
    };
    // The steps form one sequence: each starts from the focus and checks the previous one left.
    // The three tabs of "tab wraps", for instance, go from 108 over 1 and 2 back to 101.
    const Step steps[] = {
        {"tab skips disabled and non-tab-stop items", {VK_TAB}, u"", 104, {}},
        {"arrows stay in the group and check", {VK_DOWN}, u"", 105, {105}},
        {"hidden radio skipped", {VK_DOWN}, u"", 107, {107}},
        {"group wraps", {VK_DOWN}, u"", 104, {104}},
        {"up wraps back", {VK_UP}, u"", 107, {107}},
        {"tab leaves the group", {VK_TAB}, u"", 108, {}},
        {"enter presses the focused button", {VK_RETURN}, u"", 108, {108}},
        {"tab wraps", {VK_TAB, VK_TAB, VK_TAB}, u"", 101, {}},
        {"enter elsewhere presses the default", {VK_RETURN}, u"", 101, {1}},
        {"escape is cancel", {VK_ESCAPE}, u"", 101, {2}},
        {"label mnemonic goes to the next tab stop", {}, u"n", 101, {}},
        {"button mnemonic presses it", {}, u"P", 108, {108}},
        {"check mnemonic toggles it", {}, u"m", 101, {101}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clearing before the input leaves just this step's commands to compare, so an empty list
        // means that nothing was pressed.
        log.commands.clear();
        for (UINT key : step.keys) PressKeys(dialog, {key});
        if (!step.typed.empty()) {
            headless::TypeText(step.typed);
            PumpDialog(dialog);
        }
        EXPECT_EQ(FocusId(), step.focus);
        EXPECT_EQ(log.commands, step.commands);
    }
    // The last arrow step left 107 checked, which unchecked 104 in the same group. The typed "m"
    // toggled 101 once, from unchecked to checked.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 107), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 104), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
    // Shift+Tab goes back.
    headless::KeyDown(VK_SHIFT);
    // Focus is on 101, the first tab stop, so going back wraps round to 2, the last one.
    PressKeys(dialog, {VK_TAB});
    // Shift must be released here, or it would still count as held for the keys that follow.
    headless::KeyUp(VK_SHIFT);
    PumpDialog(dialog);
    EXPECT_EQ(FocusId(), 2);
    DestroyWindow(dialog);
}

// Mnemonics fold case as the system does, whatever the user's locale: a
// Turkish one lower-cases 'I' to U+0131, which a typed 'i' is not.
TEST_F(DialogTest, MnemonicsIgnoreTheUsersLocale) {
    // The locale object is named so that it lives until the end of the test, covering both the
    // dialog's creation and the typed keys.
    const testing_support::UserLocale turkish(testing_support::kDottedCapitalILocaleName);
    resources.Add(
        "<dialog id='11' caption='Import' width='160' height='60'"
        " style='WS_POPUP|WS_CAPTION|WS_VISIBLE'>"
        "<button id='201' text='&amp;Import' x='7' y='7'/>"
        "<button id='202' text='&amp;\u00DCbersicht' x='60' y='7'/>"
        "<button id='203' text='&amp;Quit' x='110' y='7'/>"
        "</dialog>");
    Log log;
    HWND dialog = CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(11), nullptr,
                                     RecordingProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(dialog, nullptr);
    PumpDialog(dialog);
    struct Step {
        std::u16string typed;
        int pressed;
    };
    // Each letter is typed in both cases where folding matters: U+00FC must find the button marked
    // with U+00DC, which needs more than ASCII folding.
    const Step steps[] = {
        {u"i", 201}, {u"I", 201}, {u"q", 203}, {u"\u00FC", 202}, {u"\u00DC", 202}};
    for (const Step& step : steps) {
        // The pointer difference gives the step's index, as the typed text isn't all ASCII and
        // would read badly in a trace.
        SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
        log.commands.clear();
        headless::TypeText(step.typed);
        PumpDialog(dialog);
        EXPECT_EQ(log.commands, std::vector<int>{step.pressed});
    }
    DestroyWindow(dialog);
}

TEST_F(DialogTest, DefaultButtonMovesWithSetDefId) {
    Log log;
    HWND dialog = Modeless(log);
    // The reply packs the default button's id in the low word and DC_HASDEFID in the high word.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(1, DC_HASDEFID));
    SendMessageW(dialog, DM_SETDEFID, 2, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(2, DC_HASDEFID));
    // The button type is a number in the style's low bits, not a set of flags, so it is masked out
    // and compared whole.
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, 1), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongW(GetDlgItem(dialog, 2), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // Focus is still on the check box, which Enter doesn't press, so the key goes to the default
    // button, by now Cancel.
    PressKeys(dialog, {VK_RETURN});
    EXPECT_EQ(log.commands, std::vector<int>{2});
    // A disabled default button is not pressed.
    EnableWindow(GetDlgItem(dialog, 2), false);
    log.commands.clear();
    PressKeys(dialog, {VK_RETURN});
    // Enter doesn't fall back to OK, the former default, either.
    EXPECT_TRUE(log.commands.empty());
    // Closing from the frame is Cancel (enabled again first).
    EnableWindow(GetDlgItem(dialog, 2), true);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    PumpDialog(dialog);
    EXPECT_EQ(log.commands, std::vector<int>{2});
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ModalRunEndsWithItsResultAndRestoresTheOwnersState) {
    Log log;
    log.endOnCommand = true;
    struct Case {
        const char* what;
        bool ownerEnabledBefore;
    };
    // The second case guards an owner that was already disabled: ending the run must not enable
    // it.
    for (const Case c : {Case{"enabled owner", true}, Case{"disabled owner", false}}) {
        SCOPED_TRACE(c.what);
        HWND owner = CreateWindowExW(0, WC_DIALOG, u"Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, nullptr, nullptr, nullptr);
        EnableWindow(owner, c.ownerEnabledBefore);
        bool ownerDisabledDuring = false;
        HWND shown = nullptr;
        // This runs before DialogBoxParamW returns, so the owner's state is read in the middle of
        // the run. The handle is kept to check afterwards that the window is gone.
        headless::SetModalHandler([&](HWND dialog) {
            shown = dialog;
            ownerDisabledDuring = !IsWindowEnabled(owner);
            headless::PressKey(VK_RETURN);  // the default button, OK
        });
        const INT_PTR result = DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(10), owner,
                                               RecordingProc, reinterpret_cast<LPARAM>(&log));
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(ownerDisabledDuring);
        // BOOL is only promised to be nonzero for true, so it is turned into a bool before the
        // comparison.
        EXPECT_EQ(IsWindowEnabled(owner) != 0, c.ownerEnabledBefore);
        EXPECT_FALSE(IsWindow(shown));  // the run destroys its dialog
        DestroyWindow(owner);
    }
}

// A handler that ends its modal dialog and then goes on with work of its
// own behind another modal window (a cut behind its progress window): the
// ended dialog is off the screen during that work, and the owner is active
// again once both are gone.
struct EndThenWork {
    TestResources* resources = nullptr;
    HWND owner = nullptr;
    Log nested;
};

INT_PTR EndThenWorkProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return true;
    }
    auto* work = reinterpret_cast<EndThenWork*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Only OK goes on to the nested run; the null check covers messages that arrive before
    // WM_INITDIALOG has stored the pointer.
    if (work == nullptr || message != WM_COMMAND || LOWORD(wParam) != IDOK) return false;
    // EndDialog records the result and returns here; the outer DialogBoxParamW can't return until
    // this procedure does. The nested run below thus takes place wholly inside the outer one.
    EndDialog(dialog, IDOK);
    // Makes the nested dialog close on its first command, the OK that the modal handler's Enter
    // presses.
    work->nested.endOnCommand = true;
    DialogBoxParamW(work->resources->instance(), MAKEINTRESOURCEW(10), work->owner, RecordingProc,
                    reinterpret_cast<LPARAM>(&work->nested));
    return true;
}

TEST_F(DialogTest, AnEndedModalDialogLeavesTheScreenBeforeItsHandlerGoesOn) {
    HWND owner = CreateWindowExW(0, WC_DIALOG, u"Owner", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(owner);
    EndThenWork work;
    work.resources = &resources;
    work.owner = owner;
    HWND ended = nullptr;
    // Both flags start at the failing value, so a nested run that never happens can't pass the
    // checks.
    bool endedVisible = true, nestedVisible = false;
    int runs = 0;
    headless::SetModalHandler([&](HWND dialog) {
        // The first call is for the outer dialog and the second for the nested one. The second
        // comes from within the first one's OK command, so the outer handle is already known by
        // then.
        if (++runs == 1) ended = dialog;
        if (runs == 2) {
            nestedVisible = IsWindowVisible(dialog) != 0;
            endedVisible = IsWindowVisible(ended) != 0;
        }
        headless::PressKey(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(10), owner, EndThenWorkProc,
                              reinterpret_cast<LPARAM>(&work)),
              IDOK);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(nestedVisible);
    EXPECT_EQ(work.nested.commands, std::vector<int>{IDOK});
    EXPECT_FALSE(endedVisible) << "the ended dialog stayed on the screen";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    DestroyWindow(owner);
}

TEST_F(DialogTest, EndDialogWorksFromAnotherThreadAndDuringInit) {
    Log log;
    headless::SetModalHandler(
        [](HWND dialog) { std::thread([dialog] { EndDialog(dialog, 42); }).join(); });
    EXPECT_EQ(DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(10), nullptr, RecordingProc,
                              reinterpret_cast<LPARAM>(&log)),
              42);
    // Ended inside WM_INITDIALOG: the run ends at once, without waiting.
    headless::SetModalHandler([](HWND) { FAIL() << "the dialog should not wait"; });
    auto endAtInit = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) EndDialog(dialog, 7);
        return false;
    };
    EXPECT_EQ(DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(10), nullptr, endAtInit, 0),
              7);
    // A template that does not exist.
    EXPECT_EQ(
        DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(999), nullptr, RecordingProc, 0),
        -1);
    // Read straight after the failed call, as a later call may replace the thread's last error.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
    EXPECT_EQ(
        CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(999), nullptr, RecordingProc, 0),
        nullptr);
}

TEST_F(DialogTest, InitDialogAnsweringFalseKeepsItsOwnFocus) {
    Log log;
    // RecordingProc returns this from WM_INITDIALOG. With true, the dialog manager would move the
    // focus to 101 and undo the SetFocus below.
    log.focusDefault = false;
    auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) SetFocus(GetDlgItem(dialog, 108));
        return RecordingProc(dialog, message, wParam, lParam);
    };
    HWND dialog = CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(10), nullptr, proc,
                                     reinterpret_cast<LPARAM>(&log));
    PumpDialog(dialog);
    EXPECT_EQ(FocusId(), 108);
    DestroyWindow(dialog);
}

TEST_F(DialogTest, ItemHelpersReadAndWriteTextNumbersAndChecks) {
    Log log;
    HWND dialog = Modeless(log);
    struct Case {
        std::u16string text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The limits are tested on both sides: 4294967295 is the largest unsigned value and one more
    // fails, while 2147483648 is one past the signed maximum. A minus sign is accepted only when
    // signed, and trailing letters spoil the whole number.
    const Case cases[] = {
        {u" 42 ", false, true, 42},
        {u"+7", false, true, 7},
        {u"-5", true, true, static_cast<UINT>(-5)},
        {u"-5", false, false, 0},
        {u"4294967295", false, true, 4294967295u},
        {u"4294967296", false, false, 0},
        {u"2147483648", true, false, 0},
        {u"12abc", false, false, 0},
        {u"", false, false, 0},
        {u"\u0663", false, false, 0},  // not an ASCII digit
    };
    for (const Case& c : cases) {
        // Narrowing each UTF-16 unit to a char loses anything outside ASCII, which matters little
        // as the string is only a label for failures.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        ASSERT_TRUE(SetDlgItemTextW(dialog, 103, c.text.c_str()));
        // Starts as the opposite of what is expected, so a call that leaves the flag unwritten
        // fails the check.
        BOOL translated = !c.translated;
        EXPECT_EQ(GetDlgItemInt(dialog, 103, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    SetDlgItemInt(dialog, 103, static_cast<UINT>(-12), true);
    char16_t buffer[16];
    // The count leaves out the terminating null: "-12" is three characters.
    EXPECT_EQ(GetDlgItemTextW(dialog, 103, buffer, 16), 3u);
    EXPECT_EQ(std::u16string(buffer), u"-12");
    EXPECT_EQ(GetDlgItemTextW(dialog, 555, buffer, 16), 0u);
    // The buffer still held "-12" from the call above, so this shows that asking for an item that
    // doesn't exist empties it.
    EXPECT_EQ(buffer[0], 0);

    // The range from 104 to 107 includes the hidden 106, which is unchecked like the others; only
    // 105 ends up checked.
    ASSERT_TRUE(CheckRadioButton(dialog, 104, 107, 105));
    const std::pair<int, UINT> radios[] = {
        {104, BST_UNCHECKED}, {105, BST_CHECKED}, {106, BST_UNCHECKED}, {107, BST_UNCHECKED}};
    for (const auto& [id, state] : radios) EXPECT_EQ(IsDlgButtonChecked(dialog, id), state) << id;
    CheckDlgButton(dialog, 101, BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(dialog, 101, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(CheckRadioButton(dialog, 900, 905, 901));
    DestroyWindow(dialog);
}

TEST(DialogPlacement, TopLevelDialogsStayOnTheWorkArea) {
    // One 1920 x 1080 monitor whose work area leaves 40 pixels at the bottom.
    TestResources resources;
    resources.Add(
        "<dialog id='20' caption='Centred' width='200' height='120'"
        " style='WS_POPUP|WS_CAPTION|DS_CENTER'/>"
        "<dialog id='21' caption='Placed' x='2000' y='2000' width='200' height='120'"
        " style='WS_POPUP|WS_CAPTION'/>"
        "<dialog id='22' caption='Larger than the screen' width='1400' height='900'"
        " style='WS_POPUP|WS_CAPTION|DS_CENTER'/>");
    struct Case {
        const char* what;
        int dialogId;
        RECT owner;
    } cases[] = {
        {"centred over a small owner at the top", 20, RECT{100, 0, 220, 30}},
        {"centred over a small owner in the bottom-right corner", 20, RECT{1850, 1030, 1920, 1040}},
        {"placed by its template past the screen", 21, RECT{0, 0, 300, 200}},
        // A template sized for a screen of more points (a scaled display).
        {"larger than the work area", 22, RECT{100, 100, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = CreateWindowExW(0, WC_DIALOG, u"Owner", WS_POPUP | WS_VISIBLE, c.owner.left,
                                     c.owner.top, RectWidth(c.owner), RectHeight(c.owner), nullptr,
                                     nullptr, nullptr, nullptr);
        // With no dialog procedure, the position comes from the template and the dialog manager
        // alone. The templates lack WS_VISIBLE, but a hidden window has a rectangle as well.
        HWND dialog = CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(c.dialogId), owner,
                                         nullptr, 0);
        ASSERT_NE(dialog, nullptr);
        RECT placed;
        GetWindowRect(dialog, &placed);
        EXPECT_GE(placed.left, 0);
        EXPECT_GE(placed.top, 0);
        EXPECT_LE(placed.right, 1920);
        EXPECT_LE(placed.bottom, 1040);
        DestroyWindow(dialog);
        DestroyWindow(owner);
    }
    // A centred dialog with room around it is still centred on its owner.
    HWND owner = CreateWindowExW(0, WC_DIALOG, u"Owner", WS_POPUP | WS_VISIBLE, 400, 300, 800, 600,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(20), owner, nullptr, 0);
    RECT placed;
    GetWindowRect(dialog, &placed);
    // The owner spans 400 to 1200 across and 300 to 900 down, so its centre is (800, 600). One
    // pixel of tolerance allows for halving an odd size.
    EXPECT_NEAR((placed.left + placed.right) / 2, 800, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, 600, 1);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// A dialog taller and wider than the work area: shown at the size that fits,
// its own bars scroll its items, and the keyboard's focus brings an item out
// of view (the buttons along the bottom) into it.
TEST(DialogPlacement, ADialogLargerThanTheWorkAreaScrollsItsItemsIntoView) {
    // The monitor is 400 by 300 with a work area 280 high, too small for the 300 by 260 units of
    // the first template.
    headless::SetMonitors({{RECT{0, 0, 400, 300}, RECT{0, 0, 400, 280}}});
    TestResources resources;
    resources.Add(
        "<dialog id='30' caption='Settings' width='300' height='260'"
        " style='WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_CENTER'>"
        "<check id='101' text='First' x='5' y='5' width='60' height='10' style='WS_TABSTOP'/>"
        "<button id='2' text='Cancel' x='180' y='240' width='55' height='14'/>"
        "<defbutton id='1' text='Cut' x='240' y='240' width='55' height='14'/>"
        "</dialog>"
        "<dialog id='32' caption='Lays itself out' width='300' height='260'"
        " style='WS_POPUP|WS_CAPTION|WS_THICKFRAME|DS_CENTER'/>"
        "<dialog id='31' caption='Small' width='100' height='60'"
        " style='WS_POPUP|WS_CAPTION|DS_CENTER'>"
        "<defbutton id='1' text='OK' x='40' y='40' width='55' height='14'/>"
        "</dialog>");
    HWND dialog =
        CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(30), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    RECT placed;
    GetWindowRect(dialog, &placed);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, 400);
    EXPECT_LE(placed.bottom, 280);
    const DWORD style = static_cast<DWORD>(GetWindowLongW(dialog, GWL_STYLE));
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_TRUE(style & WS_HSCROLL);

    // Where an item lies in the dialog's client area, and whether all of it shows.
    auto inClient = [dialog](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(dialog, &a);
        ScreenToClient(dialog, &b);
        return RECT{a.x, a.y, b.x, b.y};
    };
    auto shows = [&](int id) {
        RECT client;
        GetClientRect(dialog, &client);
        const RECT r = inClient(id);
        // All four edges must lie inside the client area, which leaves out the scroll bars; an
        // item that shows only in part counts as not shown.
        return r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom;
    };
    EXPECT_TRUE(shows(101));
    EXPECT_FALSE(shows(1)) << "the Cut button fits without scrolling";

    struct Step {
        const char* what;
        std::function<void()> act;
        int shownId, hiddenId;
    } const steps[] = {
        {"the focus on Cut",
         [&] {
             // A true lParam means that wParam holds the handle of the control to focus, not a
             // direction to step in.
             SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 1)),
                          true);
         },
         1, 101},
        {"the bars to their top",
         [&] {
             SendMessageW(dialog, WM_VSCROLL, SB_TOP, 0);
             // SB_TOP and SB_BOTTOM have the same values as SB_LEFT and SB_RIGHT, so they serve
             // the horizontal bar too.
             SendMessageW(dialog, WM_HSCROLL, SB_TOP, 0);
         },
         101, 1},
        {"the bars to their ends",
         [&] {
             SendMessageW(dialog, WM_VSCROLL, SB_BOTTOM, 0);
             SendMessageW(dialog, WM_HSCROLL, SB_BOTTOM, 0);
         },
         1, 101},
        {"the wheel turned up",
         [&] {
             // Starts from both ends, so forty notches are meant to be more than enough, and
             // turning past the start must do no harm. The signs differ because a positive delta
             // scrolls up on the vertical wheel but right on the horizontal one.
             for (int notch = 0; notch < 40; ++notch) {
                 SendMessageW(dialog, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
                 SendMessageW(dialog, WM_MOUSEHWHEEL,
                              MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
             }
         },
         101, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_TRUE(shows(step.shownId));
        EXPECT_FALSE(shows(step.hiddenId));
    }
    // The items keep their places among themselves while they scroll.
    const RECT cancel = inClient(2), cut = inClient(1);
    EXPECT_EQ(cut.top, cancel.top);
    // In the template Cancel ends at 180 + 55 = 235 and Cut starts at 240 on the same row. An item
    // that moved by a different amount in one of the steps would break this.
    EXPECT_GT(cut.left, cancel.right);
    DestroyWindow(dialog);

    // No bars for a dialog that fits, nor for a resizable modeless window
    // (a main window), which lays its items out at the size it is given.
    for (int id : {31, 32}) {
        SCOPED_TRACE(id);
        HWND other =
            CreateDialogParamW(resources.instance(), MAKEINTRESOURCEW(id), nullptr, nullptr, 0);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(static_cast<DWORD>(GetWindowLongW(other, GWL_STYLE)) &
                     (WS_VSCROLL | WS_HSCROLL));
        DestroyWindow(other);
    }
    // A modal one, resizable only to grow past its items, scrolls them.
    DWORD modalStyle = 0;
    headless::SetModalHandler([&](HWND shown) {
        // The style has to be read during the run, because the window is destroyed before
        // DialogBoxParamW returns.
        modalStyle = static_cast<DWORD>(GetWindowLongW(shown, GWL_STYLE));
        // The template has no items and the dialog has no procedure, so the handler ends the run
        // itself.
        EndDialog(shown, IDCANCEL);
    });
    EXPECT_EQ(DialogBoxParamW(resources.instance(), MAKEINTRESOURCEW(32), nullptr, nullptr, 0),
              IDCANCEL);
    // These tests have no fixture to clear the handler, and it refers to modalStyle, a local of
    // this test.
    headless::SetModalHandler(nullptr);
    EXPECT_TRUE(modalStyle & WS_VSCROLL);
    headless::SetMonitors({});
}
