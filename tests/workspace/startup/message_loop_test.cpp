// The message loop's accelerators: table 128 turns key chords into the main
// window's commands, and inside an edit field only Ctrl chords other than
// the field's own select-all and clipboard keys reach it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/winsys/accelerators.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"
#include "workspace/startup/application.h"

using namespace platform;

namespace {

// The list sits in a function because a window procedure is a plain function that cannot reach the
// fixture: RecordingProc appends to it, SetUp and Chord empty it. It is shared by the whole
// process, so without that clearing a test would see the commands of an earlier one.
std::vector<UINT>& Commands() {
    static std::vector<UINT> commands;
    return commands;
}

// Serves both main_ and other_, which share one window class, so a command is recorded whichever
// of the two receives it. A recorded command still goes on to the default procedure.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Accelerators send (id, 1) without a control; edit fields notify with theirs.
    if (message == WM_COMMAND && HIWORD(wParam) == 1 && lParam == 0)
        Commands().push_back(LOWORD(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
}

class MessageLoopTest : public ::testing::Test {
protected:
    // Order matters: the class has to exist before its windows, and main_ before the two children
    // that name it as their parent.
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"WorkspaceLoopTestWindow";
        RegisterClassExW(&wc);
        main_ = CreateWindowExW(0, u"WorkspaceLoopTestWindow", u"main", WS_OVERLAPPEDWINDOW, 0, 0,
                                400, 300, nullptr, nullptr, nullptr, nullptr);
        // edit_ and other_ are siblings of different classes, so sending the same chord to each
        // shows what the edit field alone changes.
        edit_ = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, main_,
                                nullptr, nullptr, nullptr);
        other_ = CreateWindowExW(0, u"WorkspaceLoopTestWindow", u"", WS_CHILD | WS_VISIBLE, 10, 40,
                                 100, 20, main_, nullptr, nullptr, nullptr);
        ShowWindow(main_, SW_SHOW);
        MainWindowHandle = main_;
        table_ = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(res::IDR_WORKSPACE_ACCELERATORS));
        Commands().clear();
    }
    // The global handle is cleared before the window dies, so nothing finds a destroyed window
    // through it. Destroying main_ takes its children edit_ and other_ along, and the last pump
    // drains what is still queued.
    void TearDown() override {
        MainWindowHandle = nullptr;
        DestroyAcceleratorTable(table_);
        DestroyWindow(main_);
        headless::PumpMessages();
    }

    // Runs the queued messages through the loop's routing.
    void RunLoop() {
        // PeekMessageW returns at once on an empty queue, which ends the loop; a waiting
        // GetMessageW would hang the test here.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ProcessLoopMessage(message, table_);
    }

    // The commands that a chord typed into `focus` gives.
    std::vector<UINT> Chord(HWND focus, std::vector<UINT> modifiers, UINT key) {
        // Messages left over are drained first, outside RunLoop, and the list is emptied after the
        // focus change, so the result holds what this chord alone produced.
        headless::PumpMessages();
        SetFocus(focus);
        Commands().clear();
        // The modifiers go down first and are still held while the loop runs, so the key is routed
        // as part of the chord. For {VK_CONTROL, VK_SHIFT} and 'A' the order is Ctrl, Shift, A
        // down, then A, Shift, Ctrl up.
        for (UINT modifier : modifiers) headless::KeyDown(modifier);
        headless::KeyDown(key);
        RunLoop();
        headless::KeyUp(key);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) headless::KeyUp(*it);
        // The releases are routed too, so a command given by a key going up would show in the
        // result.
        RunLoop();
        return Commands();
    }

    HWND main_ = nullptr, edit_ = nullptr, other_ = nullptr;
    HACCEL table_ = nullptr;
};

TEST_F(MessageLoopTest, ChordsGiveTheirCommandsOutsideAndInsideEditFields) {
    struct Case {
        const char* name;
        bool inEdit;
        std::vector<UINT> modifiers;
        UINT key;
        // The complete list in order: {} demands that nothing was sent, {57634} that this command
        // came exactly once.
        std::vector<UINT> expected;
    };
    const std::vector<Case> cases = {
        {"Ctrl+C outside: Copy", false, {VK_CONTROL}, 'C', {57634}},
        {"Ctrl+C in an edit field stays the field's", true, {VK_CONTROL}, 'C', {}},
        {"Ctrl+A in an edit field stays the field's", true, {VK_CONTROL}, 'A', {}},
        {"Ctrl+V in an edit field stays the field's", true, {VK_CONTROL}, 'V', {}},
        {"Ctrl+X in an edit field stays the field's", true, {VK_CONTROL}, 'X', {}},
        {"Ctrl+N in an edit field: New Project", true, {VK_CONTROL}, 'N', {57600}},
        {"plain letter in an edit field", true, {}, 'N', {}},
        {"Shift+Delete outside: Cut", false, {VK_SHIFT}, VK_DELETE, {57635}},
        {"Shift+Delete in an edit field", true, {VK_SHIFT}, VK_DELETE, {}},
        {"Ctrl+Shift+A outside: Deselect All", false, {VK_CONTROL, VK_SHIFT}, 'A', {32945}},
        {"Ctrl+Shift+Z outside: Redo", false, {VK_CONTROL, VK_SHIFT}, 'Z', {57644}},
        {"Alt+Backspace outside: Undo", false, {VK_MENU}, VK_BACK, {57643}},
        {"Ctrl+Alt+Shift+V outside: Paste (Auto Fill)", false, {VK_CONTROL, VK_MENU, VK_SHIFT}, 'V', {32983}},
        {"F1 outside: Help", false, {}, VK_F1, {32783}},
        {"Shift+F6 outside", false, {VK_SHIFT}, VK_F6, {57681}},
        {"Ctrl+numeric-pad plus: Zoom In", false, {VK_CONTROL}, VK_ADD, {32875}},
        {"Ctrl+Shift+= key: Zoom Selection", false, {VK_CONTROL, VK_SHIFT}, VK_OEM_PLUS, {33407}},
        {"Ctrl+Shift+Up: Bring To Front", false, {VK_CONTROL, VK_SHIFT}, VK_UP, {32969}},
        {"Ctrl+L: 33417", false, {VK_CONTROL}, 'L', {33417}},
        {"Ctrl+Shift+L in an edit field: 33418", true, {VK_CONTROL, VK_SHIFT}, 'L', {33418}},
        {"Ctrl+Q: Exit", false, {VK_CONTROL}, 'Q', {32778}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Chord(c.inEdit ? edit_ : other_, c.modifiers, c.key), c.expected);
    }
}

// Asks ShouldTryAccelerators directly, without the queue. One message is reused and changed step
// by step, so each answer depends on the fields set before it.
TEST_F(MessageLoopTest, MessagesOfUnreadableWindowsAreNotOfferedToAccelerators) {
    MSG message{};
    message.message = WM_KEYDOWN;
    message.wParam = 'N';
    message.hwnd = nullptr;
    EXPECT_FALSE(ShouldTryAccelerators(message));
    message.hwnd = other_;
    EXPECT_TRUE(ShouldTryAccelerators(message));
    // A key release or character in an edit field never reaches the table.
    message.hwnd = edit_;
    message.message = WM_CHAR;
    EXPECT_FALSE(ShouldTryAccelerators(message));
}

}  // namespace
