/*
 * Drives the EDIT control with simulated keys, mouse input and direct messages, then checks its
 * text, selection, notifications, clipboard use and pixels. The fixture gives each test a fresh
 * ControlHost, and Make adds a box, focuses it and clears the reports, so that later reports stem
 * from the test's own actions. Simulated keys go to the focused control, so a box has to be made,
 * or focused again, before typing. Queued input is pumped before results are read, while messages
 * sent with SendMessageW take effect at once.
 */
#include <gtest/gtest.h>

#include "control_host.h"
#include "platform/winsys/clipboard.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"
#include "support/user_locale.h"

using namespace platform;
using namespace controls_test;

namespace {

constexpr RECT kBox{10, 10, 170, 32};

// Offsets into the text, with end one past the last selected character. Equal values mean a bare
// caret: after typing "hello" it is {5, 5}.
struct Selection {
    DWORD start = 0, end = 0;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(HWND edit) {
    Selection s;
    // The offsets come back through the two pointers, because the return value has only 16 bits
    // for each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start),
                 reinterpret_cast<LPARAM>(&s.end));
    return s;
}

// Returns void because ASSERT_TRUE needs that: on failure it leaves this function only, and the
// calling test carries on.
void SetClipboardText(const std::u16string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // SetClipboardData wants a moveable block. The size is in bytes and includes the terminator,
    // so "xyz" takes 4 units, or 8 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* chars = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = 0;
    GlobalUnlock(block);
    // Once this succeeds the clipboard owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Returns "<busy>" when the clipboard cannot be opened, so that this differs from the empty string
// for a clipboard without Unicode text.
std::u16string ClipboardText() {
    if (!OpenClipboard(nullptr)) return u"<busy>";
    std::u16string text;
    // The text is copied into the string before the clipboard closes, since the block belongs to
    // the clipboard and not to the caller.
    if (HGLOBAL block = GetClipboardData(CF_UNICODETEXT))
        text = static_cast<const char16_t*>(GlobalLock(block));
    CloseClipboard();
    return text;
}

// One user action on the focused control.
struct Step {
    // The kind decides which field counts: Type uses text, while the other three use key, with
    // Shift or Ctrl held around it.
    enum Kind { Type, Key, Shift, Ctrl } kind;
    UINT key = 0;
    std::u16string text;
};
Step Typed(std::u16string text) {
    return Step{Step::Type, 0, std::move(text)};
}
Step Key(UINT key) {
    return Step{Step::Key, key, {}};
}
Step ShiftKey(UINT key) {
    return Step{Step::Shift, key, {}};
}
Step CtrlKey(UINT key) {
    return Step{Step::Ctrl, key, {}};
}

void RunSteps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Type: headless::TypeText(step.text); break;
        case Step::Key: headless::PressKey(step.key); break;
        case Step::Shift: PressWith(VK_SHIFT, step.key); break;
        case Step::Ctrl: PressWith(VK_CONTROL, step.key); break;
        }
        // Drained after every step, so that each step acts on the result of the one before it.
        headless::PumpMessages();
    }
}

class EditTest : public ::testing::Test {
protected:
    HWND Make(DWORD style = ES_AUTOHSCROLL, const char16_t* text = u"", RECT rect = kBox) {
        HWND edit = host.Add(u"EDIT", style | WS_BORDER | WS_TABSTOP, rect, text);
        SetFocus(edit);
        headless::PumpMessages();
        // Drops what the box reported while it was created and focused, such as EN_SETFOCUS, so
        // that tests can compare complete lists of codes.
        host.Clear();
        return edit;
    }
    ControlHost host;
};

TEST_F(EditTest, KeysEditTextAndMoveTheSelection) {
    struct Case {
        const char* name;
        const char16_t* initial;
        std::vector<Step> steps;
        std::u16string text;
        Selection selection;
    };
    // In the replace case, End and two Shift+Left presses on "abcdef" select {4, 6}; typing X
    // removes "ef" and leaves the caret at 5. The two undo cases show a single undo level: the
    // first Ctrl+Z takes back "yz" as one run, and the second brings it back.
    const std::vector<Case> cases = {
        {"typing inserts at the caret", u"", {Typed(u"hello")}, u"hello", {5, 5}},
        {"backspace deletes before the caret",
         u"hello",
         {Key(VK_END), Key(VK_BACK)},
         u"hell",
         {4, 4}},
        {"home then typing prepends", u"world", {Key(VK_HOME), Typed(u"hi ")}, u"hi world", {3, 3}},
        {"shift+left selects, typing replaces",
         u"abcdef",
         {Key(VK_END), ShiftKey(VK_LEFT), ShiftKey(VK_LEFT), Typed(u"X")},
         u"abcdX",
         {5, 5}},
        {"shift+home selects to the start",
         u"abc def",
         {Key(VK_END), ShiftKey(VK_HOME)},
         u"abc def",
         {0, 7}},
        {"delete removes the selection",
         u"abc def",
         {Key(VK_END), ShiftKey(VK_HOME), Key(VK_DELETE)},
         u"",
         {0, 0}},
        {"ctrl+a selects everything", u"some text", {CtrlKey('A')}, u"some text", {0, 9}},
        {"left collapses a selection to its start",
         u"abcd",
         {CtrlKey('A'), Key(VK_LEFT)},
         u"abcd",
         {0, 0}},
        {"ctrl+left jumps a word", u"one two", {Key(VK_END), CtrlKey(VK_LEFT)}, u"one two", {4, 4}},
        {"ctrl+right jumps a word",
         u"one two",
         {Key(VK_HOME), CtrlKey(VK_RIGHT)},
         u"one two",
         {4, 4}},
        {"delete at the end does nothing", u"ab", {Key(VK_END), Key(VK_DELETE)}, u"ab", {2, 2}},
        {"backspace at the start does nothing", u"ab", {Key(VK_HOME), Key(VK_BACK)}, u"ab", {0, 0}},
        {"ctrl+z undoes a typed run at once",
         u"x",
         {Key(VK_END), Typed(u"yz"), CtrlKey('Z')},
         u"x",
         {1, 1}},
        {"a second ctrl+z redoes",
         u"x",
         {Key(VK_END), Typed(u"yz"), CtrlKey('Z'), CtrlKey('Z')},
         u"xyz",
         {3, 3}},
        {"tab and return are not text", u"", {Typed(u"a\tb\rc")}, u"abc", {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Make(ES_AUTOHSCROLL, c.initial);
        RunSteps(c.steps);
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(SelectionOf(edit), c.selection);
        // The next case uses the same rectangle, so the old box goes before its successor is made.
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, ClipboardKeysCopyCutPasteAndUndo) {
    HWND edit = Make(ES_AUTOHSCROLL, u"alpha beta");
    SendMessageW(edit, EM_SETSEL, 0, 5);
    PressWith(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), u"alpha");
    // An end of -1 means the end of the text, so this selects 6 to 10, "beta", and leaves the
    // blank before it in place.
    SendMessageW(edit, EM_SETSEL, 6, -1);
    PressWith(VK_CONTROL, 'X');
    EXPECT_EQ(ClipboardText(), u"beta");
    EXPECT_EQ(TextOf(edit), u"alpha ");
    PressWith(VK_CONTROL, 'V');
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), u"alpha betabeta");
    // Only the second paste is taken back, so each paste is an undo step of its own, unlike a run
    // of typed characters.
    PressWith(VK_CONTROL, 'Z');
    EXPECT_EQ(TextOf(edit), u"alpha beta");
    // Only the first line of the clipboard reaches a single-line box.
    SetClipboardText(u"one\r\ntwo");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(edit), u"one");
}

TEST_F(EditTest, PasswordsAreMaskedAndNeverCopied) {
    HWND edit = Make(ES_AUTOHSCROLL | ES_PASSWORD);
    // A known marker: if it is still there after Ctrl+C and Ctrl+X, neither key wrote to the
    // clipboard.
    SetClipboardText(u"before");
    headless::TypeText(u"secret");
    headless::PumpMessages();
    // The mask affects what is painted, not the text that the window returns.
    EXPECT_EQ(TextOf(edit), u"secret");
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    PressWith(VK_CONTROL, 'A');
    PressWith(VK_CONTROL, 'C');
    PressWith(VK_CONTROL, 'X');
    EXPECT_EQ(ClipboardText(), u"before");
    EXPECT_EQ(TextOf(edit), u"secret");
}

TEST_F(EditTest, LimitNumberCaseAndReadOnlyFilterInput) {
    HWND limited = Make(ES_AUTOHSCROLL);
    SendMessageW(limited, EM_LIMITTEXT, 4, 0);
    EXPECT_EQ(SendMessageW(limited, EM_GETLIMITTEXT, 0, 0), 4);
    // The limit of 4 refuses "e" and "f", and the refusal is reported as EN_MAXTEXT, the last code
    // in the list.
    headless::TypeText(u"abcdef");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(limited), u"abcd");
    EXPECT_EQ(host.Commands(limited).back(), EN_MAXTEXT);
    SetClipboardText(u"xyz");
    // Selecting "d" frees one place under the limit, so only the "x" of "xyz" fits and the result
    // is "abcx".
    SendMessageW(limited, EM_SETSEL, 3, 4);
    SendMessageW(limited, WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(limited), u"abcx");
    DestroyWindow(limited);

    HWND number = Make(ES_NUMBER);
    // The counter is a running total, so the test compares the difference. Of "1a2-3" the "a" and
    // the "-" are refused, one beep for each.
    const int beeps = headless::BeepCount();
    headless::TypeText(u"1a2-3");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(number), u"123");
    EXPECT_EQ(headless::BeepCount() - beeps, 2);
    DestroyWindow(number);

    HWND upper = Make(ES_UPPERCASE);
    headless::TypeText(u"MiXed");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(upper), u"MIXED");
    DestroyWindow(upper);

    HWND readOnly = Make(ES_READONLY, u"fixed");
    // Typing and Delete must both leave the text alone; Ctrl+A comes between them so that Delete
    // has a selection it could remove.
    headless::TypeText(u"x");
    PressWith(VK_CONTROL, 'A');
    headless::PressKey(VK_DELETE);
    headless::PumpMessages();
    EXPECT_EQ(TextOf(readOnly), u"fixed");
    PressWith(VK_CONTROL, 'C');
    EXPECT_EQ(ClipboardText(), u"fixed");  // selecting and copying still work
    SendMessageW(readOnly, EM_SETREADONLY, 0, 0);
    // The whole text is still selected from Ctrl+A, so once the box is writable "y" replaces
    // "fixed" instead of being inserted.
    headless::TypeText(u"y");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(readOnly), u"y");
}

// The case filters fold as the system does, whatever the user's locale: a
// Turkish one must not turn 'i' into U+0130 nor 'I' into U+0131.
TEST_F(EditTest, CaseFiltersIgnoreTheUsersLocale) {
    const testing_support::UserLocale turkish(testing_support::kDottedCapitalILocaleName);
    struct Case {
        DWORD style;
        std::u16string typed;
        std::u16string shown;
    };
    // The first two rows hold the letter i in both directions; the accented pairs, U+00E9 and
    // U+00C9, show that folding goes beyond ASCII.
    const Case cases[] = {
        {ES_UPPERCASE, u"mixed", u"MIXED"},
        {ES_LOWERCASE, u"MIXED", u"mixed"},
        {ES_UPPERCASE, u"caf\u00E9", u"CAF\u00C9"},
        {ES_LOWERCASE, u"CAF\u00C9", u"caf\u00E9"},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the case.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        HWND edit = Make(c.style);
        headless::TypeText(c.typed);
        headless::PumpMessages();
        EXPECT_EQ(TextOf(edit), c.shown);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, NotifiesItsParent) {
    HWND edit = Make();
    headless::TypeText(u"a");
    headless::PumpMessages();
    // The order matters: EN_UPDATE has to come before EN_CHANGE, and one typed character gives
    // exactly one of each.
    EXPECT_EQ(host.Commands(edit), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    host.Clear();
    SetWindowTextW(edit, u"new");
    // No pump comes before this check, because SetWindowTextW has done its work, notifications
    // included, when it returns.
    EXPECT_EQ(host.Commands(edit), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(SelectionOf(edit), (Selection{0, 0}));
    host.Clear();
    // Focus goes to the frame and back, so the loss is reported first and the gain second.
    SetFocus(host.frame());
    SetFocus(edit);
    EXPECT_EQ(host.Commands(edit), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
    // Moving the caret is no change.
    host.Clear();
    headless::PressKey(VK_END);
    headless::PumpMessages();
    EXPECT_TRUE(host.Commands(edit).empty());
    // Masked to the two flags under test, so that other bits in the answer do not matter.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_HASSETSEL),
              DLGC_WANTCHARS | DLGC_HASSETSEL);
}

TEST_F(EditTest, SetSelAndReplaceSel) {
    HWND edit = Make(ES_AUTOHSCROLL, u"0123456789");
    struct Case {
        WPARAM start;
        LPARAM end;
        Selection expected;
    };
    // The text has 10 characters. A reversed pair such as 5, 2 is put in order, -1 stands for the
    // end, and 99 is cut back to 10.
    const Case cases[] = {
        {2, 5, {2, 5}}, {5, 2, {2, 5}}, {0, -1, {0, 10}}, {3, 99, {3, 10}}, {4, 4, {4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        SendMessageW(edit, EM_SETSEL, c.start, c.end);
        EXPECT_EQ(SelectionOf(edit), c.expected);
    }
    // -1 drops the selection and keeps the caret.
    SendMessageW(edit, EM_SETSEL, 2, 6);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    // The caret was at the end of the range 2 to 6, so 6 is what remains.
    EXPECT_EQ(SelectionOf(edit), (Selection{6, 6}));
    SendMessageW(edit, EM_SETSEL, 2, 8);
    // Passing true makes the replacement undoable, which the EM_UNDO below relies on. The six
    // characters "234567" give way to two, so the caret lands at 2 + 2 = 4.
    SendMessageW(edit, EM_REPLACESEL, true, reinterpret_cast<LPARAM>(u"--"));
    EXPECT_EQ(TextOf(edit), u"01--89");
    EXPECT_EQ(SelectionOf(edit), (Selection{4, 4}));
    EXPECT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(edit), u"0123456789");
}

TEST_F(EditTest, MouseSetsTheCaretAndSelects) {
    HWND edit = Make(ES_AUTOHSCROLL, u"click here please");
    // "here" covers offsets 6 to 10, so the x positions of these two characters mark the edges of
    // the word.
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 6, 0);
    // Coordinates are signed 16-bit halves, hence the SHORT casts. Adding 4 moves the point from
    // the top edge of the line down into it.
    const int x6 = static_cast<SHORT>(LOWORD(at)), y = static_cast<SHORT>(HIWORD(at)) + 4;
    const LRESULT at10 = SendMessageW(edit, EM_POSFROMCHAR, 10, 0);
    const int x10 = static_cast<SHORT>(LOWORD(at10));
    headless::Click(edit, x6, y);
    headless::PumpMessages();
    EXPECT_EQ(SelectionOf(edit), (Selection{6, 6}));
    // Dragging selects from the press to the mouse.
    headless::MouseButton(headless::Button::Left, true, ScreenPoint(edit, x6, y));
    headless::MouseMove(ScreenPoint(edit, x10, y));
    headless::MouseButton(headless::Button::Left, false, ScreenPoint(edit, x10, y));
    headless::PumpMessages();
    EXPECT_EQ(SelectionOf(edit), (Selection{6, 10}));
    // Shift+click extends the selection.
    headless::KeyDown(VK_SHIFT);
    // An x of 2 is at the left margin, so the click hits offset 0. The anchor stays at 6 from the
    // drag, which gives {0, 6}.
    headless::Click(edit, 2, y, headless::Button::Left, 5000);
    headless::KeyUp(VK_SHIFT);
    headless::PumpMessages();
    EXPECT_EQ(SelectionOf(edit), (Selection{0, 6}));
    // A double click selects the word.
    headless::Click(edit, x6 + 3, y, headless::Button::Left, 9000);
    // Two clicks at one point, with last arguments only 10 apart, are taken as a double click. The
    // point lies just right of the start of "here".
    headless::Click(edit, x6 + 3, y, headless::Button::Left, 9010);
    headless::PumpMessages();
    EXPECT_EQ(SelectionOf(edit), (Selection{6, 10}));
}

TEST_F(EditTest, ScrollsToKeepTheCaretInView) {
    // Only 60 pixels wide, far too narrow for the 34 characters typed below.
    HWND edit = Make(ES_AUTOHSCROLL, u"", RECT{10, 10, 70, 32});
    RECT client;
    GetClientRect(edit, &client);
    headless::TypeText(u"a rather long text that cannot fit");
    headless::PumpMessages();
    // The position is relative to the client area and signed, so text scrolled out at the left
    // gives a negative x.
    const auto xOf = [edit](WPARAM index) {
        return static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0)));
    };
    // Offset 34 is the end of the text, where typing has left the caret.
    const int caretX = xOf(34);
    EXPECT_GT(caretX, 0);
    EXPECT_LE(caretX, client.right);
    EXPECT_LT(xOf(0), 0);  // the start scrolled out at the left
    headless::PressKey(VK_HOME);
    headless::PumpMessages();
    EXPECT_EQ(xOf(0), 2);  // back at the margin
}

TEST_F(EditTest, AlignmentPlacesShortText) {
    const RECT rect{10, 10, 170, 32};
    // The three boxes cover the same rectangle, which does no harm as only positions are queried
    // and nothing is captured.
    HWND left = Make(0, u"ab", rect);
    HWND centre = Make(ES_CENTER, u"ab", rect);
    HWND right = Make(ES_RIGHT, u"ab", rect);
    const auto xOf = [](HWND edit, WPARAM index) {
        return static_cast<SHORT>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0)));
    };
    RECT client;
    GetClientRect(left, &client);
    // The width of "ab" is measured in the left box and reused for the centred one, since all
    // three share font and size. The tolerance of 1 below absorbs rounding.
    const int width = xOf(left, 2) - xOf(left, 0);
    EXPECT_EQ(xOf(left, 0), 2);
    EXPECT_NEAR(xOf(centre, 0), (client.right - width) / 2, 1);
    EXPECT_NEAR(xOf(right, 2), client.right - 2, 1);
}

TEST_F(EditTest, ReadOnlyMultiLineWrapsAndScrolls) {
    std::u16string text;
    // Twelve words of five letters and a blank make 72 characters; the line break and "last line"
    // bring the text to 83.
    for (int i = 0; i < 12; ++i) text += u"word" + std::u16string(1, u'a' + i) + u" ";
    text += u"\r\nlast line";
    HWND edit = Make(ES_MULTILINE | ES_READONLY | WS_VSCROLL, text.c_str(), RECT{10, 10, 110, 60});
    const LRESULT lines = SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    EXPECT_GE(lines, 4);
    RECT client;
    GetClientRect(edit, &client);
    for (LRESULT line = 0; line < lines; ++line) {
        SCOPED_TRACE(line);
        const LRESULT start = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        // EM_LINELENGTH takes a character offset and not a line number, so the start found above
        // is passed on.
        const LRESULT length = SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // Every line but a trailing blank fits the width.
        std::u16string shown =
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        while (!shown.empty() && shown.back() == u' ') shown.pop_back();
        const auto end = static_cast<SHORT>(LOWORD(
            SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(start) + shown.size(), 0)));
        EXPECT_LE(end, client.right);
    }
    // The last line begins 9 characters before the end, the length of "last line": 83 - 9 = 74.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0),
              static_cast<LRESULT>(text.size() - 9));
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    SendMessageW(edit, WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
    // The furthest scroll position, kept because the wheel and caret checks below are measured
    // against it.
    const LRESULT last = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    EXPECT_GT(last, 1);
    EXPECT_LT(last, lines);  // never scrolled past the last page
    headless::MouseWheel(WHEEL_DELTA, ScreenPoint(edit, 20, 20));
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), std::max<LRESULT>(0, last - 3));
    // Keys move the caret between lines and the view follows.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    for (LRESULT i = 0; i < lines; ++i) headless::PressKey(VK_DOWN);
    headless::PumpMessages();
    // An offset of -1 asks for the line that holds the caret.
    EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), lines - 1);
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), last);
    headless::TypeText(u"x");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(edit), text);
}

TEST_F(EditTest, CaretBlinks) {
    HWND edit = Make(ES_AUTOHSCROLL, u"");
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
    // Adding 3 steps down from the top of the line, so that the sampled pixel lies on the caret.
    POINT caret{static_cast<SHORT>(LOWORD(at)), static_cast<SHORT>(HIWORD(at)) + 3};
    // The capture shows the whole frame, so the point is converted from the box's client area to
    // the frame's.
    MapWindowPoints(edit, host.frame(), &caret, 1);
    const auto caretPixel = [&] {
        cairo_surface_t* picture = host.Capture();
        const std::uint32_t pixel = PixelOf(picture, caret.x, caret.y);
        cairo_surface_destroy(picture);
        return pixel;
    };
    // Sampled soon after the box gets the focus, while the caret is in its visible phase; the two
    // waits below then need it to vanish and to return.
    const std::uint32_t shown = caretPixel();
    EXPECT_EQ(shown, 0x000000u);
    EXPECT_TRUE(headless::PumpUntil([&] { return caretPixel() != shown; }, 2000));
    EXPECT_TRUE(headless::PumpUntil([&] { return caretPixel() == shown; }, 2000));
    SetFocus(host.frame());
    // Without the focus the caret is gone whatever its blink phase, so the pixel can no longer be
    // black.
    EXPECT_NE(caretPixel(), shown);
}

TEST_F(EditTest, LooksRight) {
    // A separate frame, larger than the fixture's default 320 by 160, makes room for all the boxes
    // in one picture.
    ControlHost gallery(360, 200);
    const DWORD box = WS_BORDER;
    gallery.Add(u"EDIT", box | ES_AUTOHSCROLL, RECT{10, 10, 170, 32}, u"Plain text 12.5");
    HWND selected =
        gallery.Add(u"EDIT", box | ES_AUTOHSCROLL, RECT{180, 10, 350, 32}, u"Selected words");
    gallery.Add(u"EDIT", box | ES_PASSWORD, RECT{10, 40, 170, 62}, u"hidden");
    gallery.Add(u"EDIT", box | ES_READONLY, RECT{180, 40, 350, 62}, u"Read-only");
    HWND disabled = gallery.Add(u"EDIT", box, RECT{10, 70, 170, 92}, u"Disabled");
    EnableWindow(disabled, false);
    gallery.Add(u"EDIT", box | ES_CENTER, RECT{180, 70, 350, 92}, u"Centred");
    gallery.Add(u"EDIT", box | ES_RIGHT, RECT{10, 100, 170, 122}, u"Right");
    gallery.Add(u"EDIT", ES_MULTILINE | ES_READONLY, RECT{180, 100, 350, 190},
                u"Read-only text that wraps over several lines of the box.\r\nA second "
                u"paragraph.",
                101, WS_EX_CLIENTEDGE);
    // A box hides its selection while it lacks the focus, so this one is focused before the
    // picture is taken. Offsets 9 to 14 cover "words".
    SetFocus(selected);
    SendMessageW(selected, EM_SETSEL, 9, 14);
    cairo_surface_t* picture = gallery.Capture();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "expected/controls/edit.png"));
    // Capture hands the surface over to the caller, so it is destroyed here, after the comparison.
    cairo_surface_destroy(picture);
}

}  // namespace
