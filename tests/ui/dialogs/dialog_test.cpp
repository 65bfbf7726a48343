/*
 * Checks how a dialog turns window messages into overridable operations, and the state it keeps
 * around them. A recording subclass notes each operation with its arguments and returns a preset
 * answer, so a test can call the dialog procedure directly and compare both the route and the
 * result. Modal cases install a headless handler that plays the user from inside the modal loop
 * and has to bring the run to an end. The remaining cases look at window enabling, the active
 * dialog pair, embedding, placement and dropped files, with real windows built from templates the
 * fixture loads as language resources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <map>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "platform/winsys/dialog_test_support.h"
#include "platform/winsys/headless/headless.h"
#include "ui/controls/active_dialog.h"
#include "ui/controls/control.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/scroll_message_target.h"
#include "ui/dialogs/message_box.h"
#include "ui_dialog_test_support.h"

using namespace platform;

namespace {

// Dialog 300 is a popup that serves as the ordinary dialog; 301 is a WS_CHILD pane for hidden
// creation and embedding. The tests look up controls 1, 100 and 101 by number, so those ids must
// stay in 300.
const char* const kTemplates =
    "<dialog id='300' caption='Move' width='160' height='80'"
    " style='WS_POPUP|WS_CAPTION|WS_SYSMENU|WS_VISIBLE'>"
    "<label id='100' text='Distance' x='7' y='7' width='60'/>"
    "<control id='101' class='SCROLLBAR' x='7' y='20' width='100' height='10'/>"
    "<defbutton id='1' text='OK' x='40' y='60'/><button id='2' text='Cancel' x='100' y='60'/>"
    "</dialog>"
    "<dialog id='301' caption='' width='100' height='50' style='WS_CHILD'>"
    "<label id='100' text='Pane' x='7' y='7' width='60'/></dialog>";

// Records every operation the procedure reaches, with its arguments, and
// answers `answer` from each.
class RecordingDialog : public CQZ_Dialog {
public:
    std::vector<std::string> calls;
    bool answer = false;
    // Returned by PreTranslateMessage; while true, messages stop there and no other operation is
    // noted.
    bool claimAll = false;
    // When set, its result replaces `answer` for commands, which lets a test act from inside a
    // running dialog.
    std::function<bool(std::uint32_t)> onCommand;
    std::vector<std::u16string> dropped;

    void Note(const std::string& call) { calls.push_back(call); }
    bool PreTranslateMessage(DIALOG_MESSAGE&) override { return claimAll; }
    bool OnInitDialog() override { return Noted("OnInitDialog"); }
    bool OnDestroy() override { return Noted("OnDestroy"); }
    bool OnClose() override {
        Note("OnClose");
        // The base does the real closing, so this operation ignores `answer`; the tests that close
        // windows depend on it.
        return CQZ_Dialog::OnClose();
    }
    bool OnPaint(DIALOG_MESSAGE&) override { return Noted("OnPaint"); }
    bool OnEraseBkgnd(HDC) override { return Noted("OnEraseBkgnd"); }
    bool OnMove(int x, int y) override { return Noted("OnMove " + Pair(x, y)); }
    bool OnSize(int w, int h) override { return Noted("OnSize " + Pair(w, h)); }
    bool OnActivate(bool active) override {
        return Noted(std::string("OnActivate ") + (active ? "1" : "0"));
    }
    bool OnFocus(bool gained) override {
        return Noted(std::string("OnFocus ") + (gained ? "1" : "0"));
    }
    bool OnShowWindow(bool shown) override {
        return Noted(std::string("OnShowWindow ") + (shown ? "1" : "0"));
    }
    bool OnDrawItem(WPARAM id, DRAWITEMSTRUCT*) override {
        return Noted("OnDrawItem " + std::to_string(id));
    }
    bool OnNotify(WPARAM id, NMHDR*) override { return Noted("OnNotify " + std::to_string(id)); }
    bool OnKeyDown(DIALOG_MESSAGE& m) override {
        return Noted("OnKeyDown " + std::to_string(m.wParam));
    }
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE&) override {
        // Noted before the callback runs, because the callback may open a box or end the dialog.
        Note("OnCommand " + std::to_string(id));
        return onCommand ? onCommand(id) : answer;
    }
    bool OnHScroll(WPARAM w, HWND) override { return Noted("OnHScroll " + std::to_string(w)); }
    bool OnVScroll(WPARAM w, HWND) override { return Noted("OnVScroll " + std::to_string(w)); }
    HBRUSH OnCtlColorBtn(HDC, HWND) override {
        Note("OnCtlColorBtn");
        // Colour messages return a brush handle, so `answer` chooses between a brush and null
        // instead of being returned itself.
        return answer ? GetSysColorBrush(COLOR_WINDOW) : nullptr;
    }
    HBRUSH OnCtlColorStatic(HDC, HWND) override {
        Note("OnCtlColorStatic");
        return answer ? GetSysColorBrush(COLOR_WINDOW) : nullptr;
    }
    bool OnMouseMove(int x, int y, WPARAM) override { return Noted("OnMouseMove " + Pair(x, y)); }
    bool OnLButtonDown(int x, int y, WPARAM) override {
        return Noted("OnLButtonDown " + Pair(x, y));
    }
    bool OnLButtonUp(int x, int y, WPARAM) override { return Noted("OnLButtonUp " + Pair(x, y)); }
    bool OnLButtonDblClk(int x, int y, WPARAM) override {
        return Noted("OnLButtonDblClk " + Pair(x, y));
    }
    bool OnRButtonDown(int x, int y, WPARAM) override {
        return Noted("OnRButtonDown " + Pair(x, y));
    }
    bool OnRButtonUp(int x, int y, WPARAM) override { return Noted("OnRButtonUp " + Pair(x, y)); }
    bool OnMouseWheel(int delta, DIALOG_MESSAGE&) override {
        return Noted("OnMouseWheel " + std::to_string(delta));
    }
    bool OnMoving(RECT*, WPARAM edge) override { return Noted("OnMoving " + std::to_string(edge)); }
    bool OnHotKey(DIALOG_MESSAGE& m) override {
        return Noted("OnHotKey " + std::to_string(m.wParam));
    }
    bool OnControlNotify(WPARAM code, LPARAM) override {
        return Noted("OnControlNotify " + std::to_string(code));
    }
    void OnGetMinMaxInfo(MINMAXINFO* info) override {
        Note("OnGetMinMaxInfo");
        // The base applies minimumWidth and minimumHeight to `info`; there is no flag to answer.
        CQZ_Dialog::OnGetMinMaxInfo(info);
    }
    void OnDropFile(const CQZ_FilePath& path, int x, int y) override {
        // Adds the tens digit of x to the name: a drop at x 30 gives '0' + 3, so "A.svg@3". Only x
        // from 0 to 99 yields a digit.
        dropped.push_back(path.GetFileName() + u"@" + std::u16string(1, char16_t(u'0' + x / 10)));
        (void)y;
    }

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    bool Noted(const std::string& call) {
        Note(call);
        return answer;
    }
};

class ToolkitDialogTest : public ::testing::Test {
protected:
    // The handlers capture locals of the test by reference, so none may stay installed once the
    // test has returned.
    void TearDown() override { headless::SetModalHandler(nullptr); }
    // A member, so templates 300 and 301 can be found for the whole length of each test.
    ui_test::LanguageResources resources{kTemplates};
};

// Packs two coordinates as a message carries them, 16 bits each: -3 becomes 65533 in the low word,
// and the receiver decides whether to read it back as signed.
LPARAM Point(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

}  // namespace

TEST_F(ToolkitDialogTest, EachMessageReachesItsOperationWithItsReturnRule) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 2117));
    HWND window = dialog.GetHwnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialog.dialogNumber, 2117u);
    // The window's user data holds the address as a CQZ_Dialog pointer, the link from a bare
    // window handle back to its object.
    EXPECT_EQ(reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(window, GWLP_USERDATA)), &dialog);
    // Creation may bring further messages, so only the first call is fixed: no other operation may
    // run before OnInitDialog.
    EXPECT_EQ(dialog.calls.front(), "OnInitDialog");
    MINMAXINFO info;
    NMHDR header;
    DRAWITEMSTRUCT item;
    RECT moving{};
    struct Row {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string call;
        // What the procedure answers when the operation answers false, and true.
        INT_PTR whenFalse, whenTrue;
    };
    // Equal answers in both columns mark operations whose result is not passed on: OnSize and
    // OnControlNotify give 0, OnGetMinMaxInfo gives 1. WM_MOVE reads its coordinates as unsigned,
    // so 65535 stays 65535, while mouse messages read them as signed, so -3 comes back as -3.
    // WM_ACTIVATE with 2, activation by click, counts as active, but WM_SHOWWINDOW with 2 counts
    // as not shown, so being non-zero is not enough there.
    const Row rows[] = {
        {WM_MOVE, 0, Point(65535, 7), "OnMove 65535,7", 0, 1},
        {WM_SIZE, 0, Point(300, 200), "OnSize 300,200", 0, 0},
        {WM_ACTIVATE, 2, 0, "OnActivate 1", 0, 1},
        {WM_ACTIVATE, 0, 0, "OnActivate 0", 0, 1},
        {WM_SETFOCUS, 0, 0, "OnFocus 1", 0, 1},
        {WM_KILLFOCUS, 0, 0, "OnFocus 0", 0, 1},
        {WM_PAINT, 0, 0, "OnPaint", 0, 1},
        {WM_SHOWWINDOW, 1, 0, "OnShowWindow 1", 0, 1},
        {WM_SHOWWINDOW, 2, 0, "OnShowWindow 0", 0, 1},
        {WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), "OnGetMinMaxInfo", 1, 1},
        {WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&item), "OnDrawItem 5", 0, 1},
        {WM_NOTIFY, 6, reinterpret_cast<LPARAM>(&header), "OnNotify 6", 0, 1},
        {WM_KEYDOWN, VK_F2, 0, "OnKeyDown 113", 0, 1},
        {WM_COMMAND, MAKEWPARAM(9, BN_CLICKED), 0, "OnCommand 9", 0, 1},
        {WM_HSCROLL, SB_LINEDOWN, 0, "OnHScroll 1", 0, 1},
        {WM_VSCROLL, SB_PAGEUP, 0, "OnVScroll 2", 0, 1},
        {WM_MOUSEMOVE, 0, Point(-3, 4), "OnMouseMove -3,4", 0, 1},
        {WM_LBUTTONDOWN, 0, Point(1, 2), "OnLButtonDown 1,2", 0, 1},
        {WM_LBUTTONUP, 0, Point(1, 2), "OnLButtonUp 1,2", 0, 1},
        {WM_LBUTTONDBLCLK, 0, Point(1, 2), "OnLButtonDblClk 1,2", 0, 1},
        {WM_RBUTTONDOWN, 0, Point(1, 2), "OnRButtonDown 1,2", 0, 1},
        {WM_RBUTTONUP, 0, Point(1, 2), "OnRButtonUp 1,2", 0, 1},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0, "OnMouseWheel -120", 0, 1},
        {WM_MOVING, 3, reinterpret_cast<LPARAM>(&moving), "OnMoving 3", 0, 1},
        {WM_HOTKEY, 4, 0, "OnHotKey 4", 0, 1},
        {WM_CONTROL_NOTIFY, 7, 0, "OnControlNotify 7", 0, 0},
        {WM_DESTROY + 0x300, 0, 0, "", 0, 0},  // a message the table does not name
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        for (const bool answer : {false, true}) {
            dialog.answer = answer;
            // Starting from an empty list lets the comparison below prove that the message reached
            // exactly one operation, or none for the unnamed message.
            dialog.calls.clear();
            // Called directly because a dialog window's own procedure stands between SendMessageW
            // and this one and may turn the answer into another result.
            const INT_PTR result =
                CQZ_Dialog::DialogProc(window, row.message, row.wParam, row.lParam);
            EXPECT_EQ(result, answer ? row.whenTrue : row.whenFalse);
            EXPECT_EQ(dialog.calls, row.call.empty() ? std::vector<std::string>{}
                                                     : std::vector<std::string>{row.call});
        }
    }
    // The colour messages answer the brush itself; the dialog's own background brush.
    dialog.answer = true;
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_CTLCOLORBTN, 0, 0),
              reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW)));
    dialog.answer = false;
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_CTLCOLORSTATIC, 0, 0), 0);
    // With no backgroundBrush set the answer is 0, which leaves the colour to the default
    // handling.
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_CTLCOLORDLG, 0, 0), 0);
    dialog.backgroundBrush = GetSysColorBrush(COLOR_HIGHLIGHT);
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_CTLCOLORDLG, 0, 0),
              reinterpret_cast<INT_PTR>(dialog.backgroundBrush));
}

TEST_F(ToolkitDialogTest, SpecialRoutes) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 1));
    HWND window = dialog.GetHwnd();
    // Erasing falls through to painting when the erase handler declines.
    dialog.calls.clear();
    dialog.answer = false;
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_ERASEBKGND, 0, 0), 0);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"OnEraseBkgnd", "OnPaint"}));
    // A lost edit focus reaches OnControlNotify with the new focus, then OnCommand.
    HWND label = GetDlgItem(window, 100);
    // The notification carries no new focus, so the procedure has to ask for the current one.
    // Label 100 is therefore both the control the command names and the window reported to
    // OnControlNotify.
    SetFocus(label);
    dialog.calls.clear();
    CQZ_Dialog::DialogProc(window, WM_COMMAND, MAKEWPARAM(100, EN_KILLFOCUS), 0);
    EXPECT_EQ(dialog.calls,
              (std::vector<std::string>{
                  "OnControlNotify " + std::to_string(reinterpret_cast<WPARAM>(label)),
                  "OnCommand 100"}));
    // A claimed message never reaches the routing.
    dialog.claimAll = true;
    dialog.calls.clear();
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_PAINT, 0, 0), 1);
    // WM_INITDIALOG brings the dialog's address in lParam, yet it too is offered to
    // PreTranslateMessage first, so OnInitDialog is not noted a second time.
    EXPECT_EQ(CQZ_Dialog::DialogProc(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog)),
              1);
    EXPECT_TRUE(dialog.calls.empty());
    dialog.claimAll = false;
    // Minimum tracking size: a width of 0 leaves it alone.
    dialog.minimumWidth = 0;
    // Width and height are judged separately: x keeps its 11 while y goes from 12 to 150.
    dialog.minimumHeight = 150;
    MINMAXINFO info;
    info.ptMinTrackSize = POINT{11, 12};
    dialog.OnGetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMinTrackSize.x, 11);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);
}

TEST_F(ToolkitDialogTest, ScrollMessagesFromToolkitControlsGoToTheControl) {
    // User data holds the CQZ_Control part of such an object, and the procedure has to get from
    // there to the CQZ_ScrollMessageTarget part to deliver the message.
    struct ScrollControl : CQZ_Control, CQZ_ScrollMessageTarget {
        std::vector<WPARAM> seen;
        void OnScrollMessage(UINT, WPARAM wParam, LPARAM) override { seen.push_back(wParam); }
    };
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 1));
    HWND window = dialog.GetHwnd();
    // A label and a button stand in for scroll bars here, since the route depends on the object
    // behind the sending window and not on its window class.
    HWND toolkitBar = GetDlgItem(window, 100);
    HWND plainBar = GetDlgItem(window, 1);
    ScrollControl control;
    // The cast to CQZ_Control* must come before the integer cast. With two bases their addresses
    // can differ, and user data is read back as a CQZ_Control pointer.
    SetWindowLongPtrW(toolkitBar, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(&control)));
    dialog.calls.clear();
    EXPECT_EQ(
        CQZ_Dialog::DialogProc(window, WM_HSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(toolkitBar)),
        1);
    EXPECT_EQ(control.seen, std::vector<WPARAM>{SB_LINEUP});
    EXPECT_TRUE(dialog.calls.empty());
    // No toolkit control stands behind this sender, so the message goes to the dialog's own
    // OnHScroll; SB_LINEUP is 0.
    CQZ_Dialog::DialogProc(window, WM_HSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(plainBar));
    EXPECT_EQ(dialog.calls, std::vector<std::string>{"OnHScroll 0"});
    // `control` is destroyed before the dialog, so the window must not keep its address.
    SetWindowLongPtrW(toolkitBar, GWLP_USERDATA, 0);

    // A toolkit scroll bar moves and tells its listeners.
    CQZ_ControlScrollBar bar;
    ASSERT_TRUE(bar.AttachToDlgItem(101, window, 1));
    // Gives the bar room to move: one line down takes it to 1, and the listener hears that
    // position once.
    bar.SetMaximum(10);
    std::vector<long> positions;
    struct Listener {
        std::vector<long>* positions;
        void OnPosition(long position) { positions->push_back(position); }
    } listener{&positions};
    bar.positionEvent.AddHandler(&listener, &Listener::OnPosition);
    dialog.calls.clear();
    CQZ_Dialog::DialogProc(window, WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar.window));
    EXPECT_EQ(bar.GetPosition(), 1);
    EXPECT_EQ(positions, std::vector<long>{1});
    EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(ToolkitDialogTest, ModalRunGivesEveryWindowBackItsOwnState) {
    auto frame = winsys_test::MakeFrame;
    HWND main = frame(u"Main");
    HWND palette = frame(u"Palette");
    HWND off = frame(u"Off");
    // Disabled before the run starts, to tell restoring each window's earlier state from simply
    // enabling them all.
    EnableWindow(off, false);
    RecordingDialog dialog;
    std::map<std::string, bool> seen;
    int boxAnswer = 0;
    dialog.onCommand = [&](std::uint32_t id) {
        // No control in the template has id 50; the modal handler posts it to get code running
        // inside the dialog's loop.
        if (id == 50) {
            // A message box inside the running dialog; closing it must not
            // re-enable the main window under the dialog.
            ShowMessageText(
                InitMessageBox(new MESSAGE_BOX, dialog.GetHwnd(), MB_OK, nullptr, &boxAnswer),
                u"Note", u"Inside");
            // The box has closed by now. It enabled its owner, the dialog, again, but the main
            // window was disabled by the outer run and has to wait for that to end.
            seen["main after box"] = IsWindowEnabled(main);
            seen["dialog after box"] = IsWindowEnabled(dialog.GetHwnd());
            // Fires the closed event and makes DoModal return IDOK.
            dialog.EndModal(IDOK);
        }
        return true;
    };
    int idle = 0;
    // The first pass belongs to the dialog's loop and the next to the loop of the box opened by
    // command 50, so the counter tells them apart. The command is posted, which lets this handler
    // return before the box opens; Enter then presses OK in the box.
    headless::SetModalHandler([&](HWND shown) {
        if (++idle == 1) {
            seen["main during"] = IsWindowEnabled(main);
            seen["palette during"] = IsWindowEnabled(palette);
            PostMessageW(shown, WM_COMMAND, 50, 0);
        } else {
            seen["main under box"] = IsWindowEnabled(main);
            seen["dialog under box"] = IsWindowEnabled(dialog.GetHwnd());
            headless::PressKey(VK_RETURN);
        }
    });
    std::vector<CQZ_Dialog*> closed;
    auto* handler = new EVENT_HANDLER;
    handler->receiver = &closed;
    // The event passes the address of a dialog pointer, hence the extra dereference. The invoker
    // is a plain function, so the list reaches it through `receiver`.
    handler->invoker = [](EVENT_HANDLER* self, void* argument) {
        static_cast<std::vector<CQZ_Dialog*>*>(self->receiver)
            ->push_back(*static_cast<CQZ_Dialog**>(argument));
    };
    EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(300), main, 2117, handler), IDOK);
    EXPECT_EQ(closed, std::vector<CQZ_Dialog*>{&dialog});  // fired by EndModal
    // The handler was given for this one run only and is no longer registered after it.
    EXPECT_EQ(dialog.closedEvent.HandlerCount(), 0u);
    EXPECT_EQ(boxAnswer, IDOK);
    // The dialog after its box is the one enabled entry: at every other noted moment the window in
    // question lies beneath something modal.
    const std::map<std::string, bool> expected{
        {"main during", false},      {"palette during", false}, {"main under box", false},
        {"dialog under box", false}, {"main after box", false}, {"dialog after box", true}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(palette));
    // It was disabled before DoModal, so the end of the run must leave it so.
    EXPECT_FALSE(IsWindowEnabled(off));
    EXPECT_FALSE(dialog.runningModally);
    EXPECT_TRUE(dialog.ended);
    EXPECT_EQ(dialog.modalResult, IDOK);
    // No dialog owns these frames, so the test destroys them itself; otherwise later modal runs
    // would meet them as well.
    DestroyWindow(off);
    DestroyWindow(palette);
    DestroyWindow(main);
}

TEST_F(ToolkitDialogTest, LanguageModuleWithoutTheTemplateFallsBackToTheProgramsOwn) {
    DialogTemplate own;
    own.caption = u"Program's own";
    own.style = WS_POPUP | WS_CAPTION;
    own.width = 100;
    own.height = 40;
    // The fixture's language resource holds only 300 and 301, so 64999 can be found in the
    // program's module alone.
    ProgramModule().AddDialog(64999, own);
    RecordingDialog dialog;
    std::u16string caption;
    headless::SetModalHandler([&](HWND shown) {
        char16_t text[32] = {};
        GetWindowTextW(shown, text, 32);
        caption = text;
        // Ends the window system's dialog directly, without EndModal; DoModal still passes the 5
        // on.
        EndDialog(shown, 5);
    });
    EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(64999), nullptr, 1, nullptr), 5);
    EXPECT_EQ(caption, u"Program's own");
    // Neither module has 64998: a modal run reports this as -1, a modeless creation as false.
    EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(64998), nullptr, 1, nullptr), -1);
    RecordingDialog modeless;
    EXPECT_FALSE(modeless.CreateModeless(MAKEINTRESOURCEW(64998), nullptr, 1));
}

TEST_F(ToolkitDialogTest, ActivationKeepsTheActiveDialogPair) {
    // The pair is shared by all dialogs and may hold windows from earlier tests, so the test
    // starts from an empty one and leaves an empty one behind.
    ActiveDialog() = ACTIVE_DIALOG{};
    RecordingDialog plain;
    ASSERT_TRUE(plain.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 1));
    RecordingDialog pane;
    ASSERT_TRUE(pane.CreateHidden(MAKEINTRESOURCEW(301), 2));
    const HWND plainWindow = plain.GetHwnd();
    const HWND paneWindow = pane.GetHwnd();
    // CreateHidden makes an embeddable dialog, so activating the pane sets both halves of the pair
    // to it.
    CQZ_Dialog::DialogProc(paneWindow, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(ActiveDialog().window, paneWindow);
    EXPECT_EQ(ActiveDialog().parent, paneWindow);
    // A dialog that cannot be embedded leaves the last embeddable one alone.
    CQZ_Dialog::DialogProc(plainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(ActiveDialog().window, plainWindow);
    EXPECT_EQ(ActiveDialog().parent, paneWindow);
    // Closing another dialog keeps it; deactivating or closing it forgets it.
    CQZ_Dialog::DialogProc(paneWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ActiveDialog().window, plainWindow);
    CQZ_Dialog::DialogProc(plainWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(ActiveDialog().window, nullptr);
    // Activated again so that the close below is what clears `window`, not the deactivation before
    // it.
    CQZ_Dialog::DialogProc(plainWindow, WM_ACTIVATE, WA_ACTIVE, 0);
    CQZ_Dialog::DialogProc(plainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ActiveDialog().window, nullptr);
    // Only `window` is forgotten; `parent` still names the pane, through both the deactivation and
    // the close.
    EXPECT_EQ(ActiveDialog().parent, paneWindow);
    ActiveDialog() = ACTIVE_DIALOG{};
}

TEST_F(ToolkitDialogTest, HiddenPanesEmbedAndUnembed) {
    RecordingDialog host;
    ASSERT_TRUE(host.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 1));
    RecordingDialog pane;
    ASSERT_TRUE(pane.CreateHidden(MAKEINTRESOURCEW(301), 2));
    EXPECT_TRUE(pane.embeddable);
    EXPECT_FALSE(IsWindowVisible(pane.GetHwnd()));
    // In client coordinates of the host: 100 wide and 50 high, starting at 10, 20.
    const RECT place{10, 20, 110, 70};
    ASSERT_TRUE(host.EmbedChild(&pane, &place));
    EXPECT_EQ(GetParent(pane.GetHwnd()), host.GetHwnd());
    EXPECT_TRUE(IsWindowVisible(pane.GetHwnd()));
    RECT rect;
    GetWindowRect(pane.GetHwnd(), &rect);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings it
    // back to the host's client area, where it can be compared with `place`.
    MapWindowPoints(nullptr, host.GetHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(RectWidth(rect), 100);
    ASSERT_TRUE(pane.Unembed());
    EXPECT_FALSE(IsWindowVisible(pane.GetHwnd()));
    // A child made in place stays in its parent.
    RecordingDialog child;
    // Unlike the pane, this child gets its parent when it is created and needs no EmbedChild.
    ASSERT_TRUE(child.CreateChild(MAKEINTRESOURCEW(301), &place, &host, 3, true));
    EXPECT_EQ(GetParent(child.GetHwnd()), host.GetHwnd());
    // Closing a modeless dialog destroys its window and forgets it.
    HWND hostWindow = host.GetHwnd();
    SendMessageW(hostWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hostWindow));
    EXPECT_EQ(host.GetHwnd(), nullptr);
}

TEST_F(ToolkitDialogTest, PlacementCentringAndDroppedFiles) {
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(MAKEINTRESOURCEW(300), nullptr, 1));
    HWND window = dialog.GetHwnd();
    MoveWindow(window, 0, 0, 400, 300, false);
    dialog.CenterInParent(nullptr);  // the 1920 x 1080 screen
    RECT rect;
    GetWindowRect(window, &rect);
    // (1920 - 400) / 2 is 760 and (1080 - 300) / 2 is 390. The whole screen counts here, not the
    // work area, which would give a top of 370.
    EXPECT_EQ(rect.left, 760);
    EXPECT_EQ(rect.top, 390);

    struct Case {
        WINDOW_PLACEMENT_RECORD in;
        std::uint32_t flags;
        WINDOW_PLACEMENT_RECORD out;
    };
    // With flag 1 a record outside the work area is moved back in and keeps its size: 3000 to 3500
    // is 500 wide, so it ends at 1920 and starts at 1420. With flag 0 the same record is left as
    // it is.
    const Case cases[] = {
        {{3000, 100, 3500, 400}, 1, {1420, 100, 1920, 400}},
        {{-900, 100, -400, 400}, 1, {0, 100, 500, 400}},
        {{100, 2000, 600, 2300}, 1, {100, 740, 600, 1040}},  // work area 40 pixels short
        {{3000, 100, 3500, 400}, 0, {3000, 100, 3500, 400}},
        {{100, 100, 600, 400}, 1, {100, 100, 600, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.left);
        // RestorePlacement corrects the record in place, so each row is copied first.
        WINDOW_PLACEMENT_RECORD record = c.in;
        dialog.RestorePlacement(record, c.flags);
        EXPECT_EQ(record.left, c.out.left);
        EXPECT_EQ(record.top, c.out.top);
        EXPECT_EQ(record.right, c.out.right);
        EXPECT_EQ(record.bottom, c.out.bottom);
        WINDOW_PLACEMENT_RECORD saved;
        // Reads the placement back from the dialog, to show that the window itself moved and not
        // just the record.
        dialog.SavePlacement(saved);
        EXPECT_EQ(saved.left, c.out.left);
        EXPECT_EQ(saved.bottom, c.out.bottom);
    }

    MoveWindow(window, 100, 100, 400, 300, true);
    ASSERT_TRUE(dialog.EnableFileDrop());
    ASSERT_TRUE(headless::DropFiles(window, 30, 40, {u"/tmp/b.svg", u"/tmp/A.svg", u"/tmp/c.svg"}));
    headless::PumpMessages();
    // Each file comes in a call of its own, ordered by name and not in the order of the drop,
    // which was b, A, c.
    EXPECT_EQ(dialog.dropped, (std::vector<std::u16string>{u"A.svg@3", u"b.svg@3", u"c.svg@3"}));
}

TEST_F(ToolkitDialogTest, EndModalFromAWorkerThreadEndsTheRun) {
    RecordingDialog dialog;
    headless::SetModalHandler(
        [&](HWND) { std::thread([&dialog] { dialog.EndModal(77); }).join(); });
    EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(300), nullptr, 1, nullptr), 77);
    // The run destroys the window and the dialog forgets its handle, even when the end was asked
    // for on another thread.
    EXPECT_EQ(dialog.GetHwnd(), nullptr);
}
