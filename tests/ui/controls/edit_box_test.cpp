/*
 * Drives CQZ_ControlEditBox through the headless window system: keys, characters and clicks are
 * injected, the message queue is pumped, and then the window's text, its selection, the beeps or
 * the messages recorded by the dialog are compared. Most tests get their box from the fixture's
 * Make, which leaves it focused, with a known mode, text and selection and an empty record of
 * posted messages. What a test then finds in that record comes from its own input. The last test
 * wraps an edit window that already exists, to check that it is handed back as it was.
 */
#include "ui/controls/edit_box.h"

#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/winsys/clipboard.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/user_locale.h"
#include "ui/controls/control_text.h"

using namespace platform;
using controls_test::FakeDialog;

namespace {

constexpr RECT kBox{10, 10, 130, 32};

// Reads the window itself and not a getter of the box, so a fault in the box's own reading can't
// hide a wrong text.
std::u16string TextOf(CQZ_ControlEditBox& box) {
    return ReadWholeWindowText(box.window);
}

// The held key goes down before the press and comes up after it. Without the release it would
// still count as held for the keys a test presses next.
void PressWith(UINT held, UINT key) {
    headless::KeyDown(held);
    headless::PressKey(key);
    headless::KeyUp(held);
    headless::PumpMessages();
}

// The dialog is a member while the boxes are locals of the test bodies, so each box is gone before
// the dialog's window is destroyed.
class EditBoxTest : public ::testing::Test {
protected:
    // A focused box of the mode with the text and the selection.
    std::unique_ptr<CQZ_ControlEditBox> Make(std::uint32_t mode, const char16_t* text = u"",
                                             int selStart = -1, int selEnd = -1) {
        auto box = std::make_unique<CQZ_ControlEditBox>();
        EXPECT_TRUE(box->Create(dialog.dialog(), 100, kBox, nullptr));
        box->ownerDialog = dialog.dialog();
        box->SetFilterMode(mode);
        box->SetText(text, false);
        // Has to come before EM_SETSEL: taking the focus selects the whole text and would
        // overwrite a selection made earlier.
        SetFocus(box->window);  // selects everything
        // A start of -1 drops the selection, and the cases then count on the caret standing at the
        // end: pasting into "12" appends to it.
        if (selStart >= 0)
            SendMessageW(box->window, EM_SETSEL, static_cast<WPARAM>(selStart), selEnd);
        else
            SendMessageW(box->window, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        headless::PumpMessages();
        // Cleared last, after the pump, so that messages from creating and focusing the box don't
        // count. Tests can then ask for exactly one posted message.
        dialog.posted.clear();
        return box;
    }
    FakeDialog dialog;
};

// The letters-only mode knows letters by Unicode's rules, also when the user's
// locale is the plain "C" one, which knows ASCII letters only.
TEST_F(EditBoxTest, LettersAreLettersWhateverTheUsersLocale) {
    // The locale object lives for one pass of this loop, so the box is made, typed into, read and
    // destroyed while that locale is in force.
    for (const char* name : {"C", testing_support::kDottedCapitalILocaleName}) {
        const testing_support::UserLocale locale(name);
        // An accented Latin letter, the dotless i and a Cyrillic letter. All three lie above
        // U+007F, so a test for ASCII letters would refuse them.
        for (char16_t typed : {u'\u00e9', u'\u0131', u'\u0416'}) {
            SCOPED_TRACE(testing::Message() << name << " U+" << std::hex << static_cast<int>(typed));
            auto box = Make(2, u"", -1, -1);
            headless::TypeText(std::u16string(1, typed));
            headless::PumpMessages();
            EXPECT_EQ(TextOf(*box), std::u16string(1, typed));
        }
    }
}

TEST_F(EditBoxTest, TypedCharactersPassTheFilterOfEveryMode) {
    // One character typed into a prepared box. The selection is part of the case because typing
    // replaces it: the filter has to judge the text that stays, not the whole text shown.
    struct Case {
        std::uint32_t mode;
        const char16_t* text;
        int selStart, selEnd;  // -1: caret at the end
        char16_t typed;
        bool accepted;
    };
    // For mode 6 and "1.5": with 0 to 3 selected the old point goes away, so a new one is
    // accepted. With 2 to 3 selected only the 5 goes and the point stays, so a second is refused.
    // With 0 to 2 selected "5" stays and the point is accepted again. Mode 7 refuses a digit that
    // would come first: at the front of "ab", or in place of its "a", but not after "ab".
    const Case cases[] = {
        // 0 and unknown modes take everything.
        {0, u"", -1, -1, u'$', true},
        {0, u"", -1, -1, u'a', true},
        {1, u"", -1, -1, u'$', true},
        {99, u"", -1, -1, u'.', true},
        // 2: letters.
        {2, u"", -1, -1, u'a', true},
        {2, u"", -1, -1, u'Z', true},
        {2, u"", -1, -1, u'\u00e9', true},
        {2, u"", -1, -1, u'1', false},
        {2, u"", -1, -1, u'_', false},
        // 3: digits and one minus sign anywhere.
        {3, u"12", -1, -1, u'7', true},
        {3, u"12", 0, 0, u'-', true},
        {3, u"-12", -1, -1, u'-', false},
        {3, u"1-2", 0, 0, u'-', false},
        {3, u"12", -1, -1, u'.', false},
        {3, u"12", -1, -1, u'a', false},
        // 4: digits only.
        {4, u"12", -1, -1, u'0', true},
        {4, u"", -1, -1, u'-', false},
        {4, u"", -1, -1, u'$', false},
        // 5: digits, one point in the text that stays, minus signs.
        {5, u"1", -1, -1, u'.', true},
        {5, u"1.5", -1, -1, u'.', false},
        {5, u"1.5", 0, 3, u'.', true},
        {5, u"-1", 0, 0, u'-', true},
        {5, u"1", -1, -1, u'e', false},
        // 6: as 5 without minus signs.
        {6, u"1.5", 0, 3, u'.', true},
        {6, u"1.5", 2, 3, u'.', false},
        {6, u"1.5", 0, 2, u'.', true},
        {6, u"", -1, -1, u'-', false},
        {6, u"", -1, -1, u'9', true},
        // 7: identifiers.
        {7, u"", -1, -1, u'1', false},
        {7, u"ab", 0, 0, u'1', false},
        {7, u"ab", 0, 1, u'1', false},
        {7, u"ab", -1, -1, u'1', true},
        {7, u"", -1, -1, u'_', true},
        {7, u"", -1, -1, u'x', true},
        {7, u"ab", -1, -1, u'-', false},
    };
    // A new box for each row, so neither the text nor the mode of one row can influence the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " typing U+" << std::hex << static_cast<int>(c.typed)
                     << " into \"" << NarrowFromWide(c.text) << "\"");
        auto box = Make(c.mode, c.text, c.selStart, c.selEnd);
        const std::u16string before = TextOf(*box);
        // The count is taken as a difference, since beeps of earlier rows are still in it.
        const int beeps = headless::BeepCount();
        headless::TypeText(std::u16string(1, c.typed));
        headless::PumpMessages();
        // A changed text stands for an accepted character. That works because no row replaces a
        // selection with the same text; a new row must keep to this.
        EXPECT_EQ(TextOf(*box) != before, c.accepted);
        // A refused character costs exactly one beep, an accepted one none.
        EXPECT_EQ(headless::BeepCount() - beeps, c.accepted ? 0 : 1);
    }
}

// Mode 4 takes only digits when they are typed, but pasted text isn't filtered: "$5" arrives whole
// behind "12". Ctrl+V and Backspace themselves must get past the filter too, though neither is a
// digit.
TEST_F(EditBoxTest, ClipboardKeysAndBackspacePassEveryFilter) {
    auto box = Make(4, u"12");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes its data as a movable global block, which has to be locked to be written
    // and unlocked before it is handed over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3 * sizeof(char16_t));
    auto* chars = static_cast<char16_t*>(GlobalLock(block));
    chars[0] = u'$';
    chars[1] = u'5';
    GlobalUnlock(block);
    // From here on the system owns the block, so the test doesn't free it.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    PressWith(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(*box), u"12$5");
    headless::PressKey(VK_BACK);
    headless::PumpMessages();
    EXPECT_EQ(TextOf(*box), u"12$");
    // The filter still holds for typing: a "$" already in the text from the paste doesn't make a
    // typed one acceptable.
    headless::TypeText(u"$");
    headless::PumpMessages();
    EXPECT_EQ(TextOf(*box), u"12$");
}

// First checks what each key posts to the dialog, then what the box answers when it is asked
// through WM_GETDLGCODE which keys it wants.
TEST_F(EditBoxTest, TabAndReturnMoveOnOrNotify) {
    struct Case {
        const char* name;
        std::uint32_t mode;
        std::uint32_t returnFlags;
        bool hook;
        UINT key;
        bool shift;
        UINT message;  // what reaches the dialog (0: nothing)
        WPARAM wParam;
    };
    // In WM_NEXTDLGCTL a wParam of 0 means the next control and 1 the previous one. In mode 4
    // Return needs the hook: with it the focus moves on, or the dialog is notified if the flag is
    // set; without it nothing is posted, even with the flag. In mode 0 Return moves on only with
    // its own flag, and Tab posts nothing.
    const Case cases[] = {
        {"tab moves on", 4, 0, false, VK_TAB, false, WM_NEXTDLGCTL, 0},
        {"shift+tab moves back", 4, 0, false, VK_TAB, true, WM_NEXTDLGCTL, 1},
        {"return with the hook moves on", 4, 0, true, VK_RETURN, false, WM_NEXTDLGCTL, 0},
        {"return notifies with flag 0x1000", 4, EDIT_RETURN_NOTIFIES, true, VK_RETURN, false,
         WM_CONTROL_NOTIFY, 0},
        {"return without the hook does nothing", 4, EDIT_RETURN_NOTIFIES, false, VK_RETURN, false,
         0, 0},
        {"mode 0: return moves on with flag 0x2", 0, EDIT_RETURN_NEXT_CONTROL, true, VK_RETURN,
         false, WM_NEXTDLGCTL, 0},
        {"mode 0: return stays without flag 0x2", 0, 0, true, VK_RETURN, false, 0, 0},
        {"mode 0: tab is left to the dialog", 0, 0, true, VK_TAB, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = Make(c.mode, u"5");
        box->returnFlags = c.returnFlags;
        // The box is its own argument to the hook, so the notification can name the box's window.
        if (c.hook) box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box.get());
        if (c.shift)
            PressWith(VK_SHIFT, c.key);
        else
            headless::PressKey(c.key);
        headless::PumpMessages();
        if (c.message == 0) {
            EXPECT_TRUE(dialog.posted.empty());
        } else {
            // Has to stop the test here on failure, because the lines below read the first entry.
            ASSERT_EQ(dialog.posted.size(), 1u);
            EXPECT_EQ(dialog.posted[0].message, c.message);
            EXPECT_EQ(dialog.posted[0].wParam, c.wParam);
            if (c.message == WM_CONTROL_NOTIFY) {
                EXPECT_EQ(dialog.posted[0].lParam, reinterpret_cast<LPARAM>(box->window));
            }
        }
        EXPECT_EQ(TextOf(*box), u"5");  // neither key is text
    }
    auto box = Make(4);
    // No message comes with this question, and a filtering box then asks for all keys. The answer
    // can carry other bits as well, hence the mask.
    EXPECT_EQ(SendMessageW(box->window, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
    // Asked about Tab, a box of mode 0 leaves it to the dialog, which moves
    // the focus on; a box that filters takes it and asks the dialog itself.
    MSG tab{};
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    EXPECT_EQ(SendMessageW(box->window, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) &
                  DLGC_WANTALLKEYS,
              DLGC_WANTALLKEYS);
    auto freeText = Make(0);
    EXPECT_EQ(SendMessageW(freeText->window, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) &
                  DLGC_WANTALLKEYS,
              0);
    MSG letter{};
    letter.message = WM_KEYDOWN;
    letter.wParam = 'A';
    // The same box of mode 0 that gave up Tab asks for a letter, so its answer depends on the key
    // in the message.
    EXPECT_EQ(SendMessageW(freeText->window, WM_GETDLGCODE, 'A', reinterpret_cast<LPARAM>(&letter)) &
                  DLGC_WANTALLKEYS,
              DLGC_WANTALLKEYS);
    freeText.reset();
    // Escape is left to the dialog, which cancels with it; Return is not.
    MSG escape{box->window, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_EQ(SendMessageW(box->window, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape)) &
                  DLGC_WANTALLKEYS,
              0);
    MSG enter{box->window, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_EQ(SendMessageW(box->window, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                  DLGC_WANTALLKEYS,
              DLGC_WANTALLKEYS);
    // Called directly, the hook reaches OnControlNotify, which records code 0 and the box's
    // window. That list is never cleared in this test, so a size of 1 also shows that no key press
    // above got there; those were posted as messages.
    box->NotifyOwnerDialog(box.get(), box.get());
    ASSERT_EQ(dialog.notifications.size(), 1u);
    EXPECT_EQ(dialog.notifications[0], std::make_pair(std::uint32_t{0}, box->window));
}

TEST_F(EditBoxTest, FocusSelectsTheText) {
    auto box = Make(4, u"1234");
    // The focus leaves and the caret is set to 2, so a full selection afterwards can only come
    // from getting the focus back.
    SetFocus(dialog.window);
    SendMessageW(box->window, EM_SETSEL, 2, 2);
    SetFocus(box->window);
    headless::PumpMessages();
    // Started at 9, a value outside the four characters, so that an unanswered EM_GETSEL shows up
    // as a failure.
    DWORD start = 9, end = 9;
    SendMessageW(box->window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
}

TEST_F(EditBoxTest, NumbersFormatAndParse) {
    auto box = Make(5);
    struct Format {
        double value;
        int width, places;
        const char16_t* text;
    };
    // The width pads on the left with spaces: 1.50 in width 6 gets two. No places together with no
    // width gives six decimals, 1.250000, while no places with a width of 4 rounds to a whole
    // number. There 2.5 becomes 2, as the tie goes to the even digit.
    const Format formats[] = {
        {1.5, 0, 2, u"1.50"},      {1.5, 6, 2, u"  1.50"},    {2.5, 4, 0, u"   2"},
        {1.25, 0, 0, u"1.250000"}, {-0.125, 0, 3, u"-0.125"},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(NarrowFromWide(f.text));
        EXPECT_TRUE(box->SetDouble(f.value, f.width, f.places, false));
        EXPECT_EQ(TextOf(*box), f.text);
    }
    box->SetInt(-42, false);
    EXPECT_EQ(TextOf(*box), u"-42");
    struct Read {
        const char16_t* text;
        bool ok;
        int integer;
        double decimal;
    };
    // Only the empty text fails to read; "abc" reads as 0 with success. Reading stops at the first
    // character that doesn't fit, so "12abc" gives 12. For "3.25e2" the integer stops at the point
    // and gives 3, while the decimal takes the exponent and gives 325. "-7.5" is cut towards zero
    // to -7.
    const Read reads[] = {
        {u"", false, 0, 0.0},       {u"12", true, 12, 12.0}, {u"  -7.5", true, -7, -7.5},
        {u"12abc", true, 12, 12.0}, {u"abc", true, 0, 0.0},  {u"3.25e2", true, 3, 325.0},
        {u"+4", true, 4, 4.0},      {u".5", true, 0, 0.5},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(NarrowFromWide(r.text));
        box->SetText(r.text, false);
        int integer = -1;
        double decimal = -1.0;
        EXPECT_EQ(box->GetInt(integer), r.ok);
        EXPECT_EQ(box->GetDouble(decimal), r.ok);
        if (r.ok) {
            EXPECT_EQ(integer, r.integer);
            EXPECT_DOUBLE_EQ(decimal, r.decimal);
        }
        // These getters have no way to report failure, so for the empty text they return 0, which
        // is what its row holds.
        EXPECT_EQ(box->GetIntValue(), r.integer);
        EXPECT_DOUBLE_EQ(box->GetRealValue(), r.decimal);
    }
}

// The whole text has to be the single mark: a trailing space or a second mark makes it ordinary
// text.
TEST_F(EditBoxTest, QuestionMarkIsTheMixedValue) {
    auto box = Make(0);
    const std::pair<const char16_t*, bool> cases[] = {
        {u"?", true}, {u"? ", false}, {u"??", false}, {u"", false}, {u"1", false}};
    for (const auto& [text, mixed] : cases) {
        SCOPED_TRACE(NarrowFromWide(text));
        box->SetText(text, false);
        EXPECT_EQ(box->IsQuestionMark(), mixed);
    }
}

TEST_F(EditBoxTest, SpinArrowsStepInsideTheRangeAndFire) {
    auto box = Make(4, u"98");
    ASSERT_TRUE(box->CreateSpinArrows(0, 100, 1.5));
    // The step of 1.5 is cut to 1 for the integer modes; the decimal modes below use it in full.
    EXPECT_EQ(box->integerStep, 1);
    RECT client, arrows;
    GetClientRect(box->window, &client);
    GetWindowRect(box->spinArrows->window, &arrows);
    // GetWindowRect answers in screen coordinates, so both corners are mapped into the box's
    // client area before the comparison.
    MapWindowPoints(nullptr, box->window, reinterpret_cast<POINT*>(&arrows), 2);
    EXPECT_EQ(arrows.right, client.right);
    EXPECT_EQ(arrows.right - arrows.left, 16);
    EXPECT_TRUE(IsWindowVisible(box->spinArrows->window));
    int fired = 0;
    // The handler is a plain function pointer and can't capture, so it reaches the local count
    // through this static pointer, which is set anew on each run.
    static int* counter = nullptr;
    counter = &fired;
    box->valueEvent.AddHandler(+[](CQZ_ControlEditBox*) { ++*counter; });
    // The arrows are 16 wide, so x = 8 is their middle. A y of 2 hits the upper arrow, and 3 above
    // the bottom edge hits the lower one.
    const auto click = [&](bool up) {
        headless::Click(box->spinArrows->window, 8, up ? 2 : client.bottom - 3);
        headless::PumpMessages();
    };
    click(true);
    click(true);
    EXPECT_EQ(TextOf(*box), u"100");
    click(true);  // at the maximum: stays, and still fires
    EXPECT_EQ(TextOf(*box), u"100");
    EXPECT_EQ(fired, 3);
    click(false);
    EXPECT_EQ(TextOf(*box), u"99");
    // Decimal modes step by the decimal step and write the box's places.
    box->SetFilterMode(6);
    box->decimalPlaces = 1;
    box->SetText(u"0.5", false);
    // 0.5 less 1.5 would be -1, which is held at the minimum and written with one place as 0.0.
    // Below, 2 plus 1.5 gives 3.5.
    click(false);
    EXPECT_EQ(TextOf(*box), u"0.0");
    box->SetText(u"2", false);
    click(true);
    EXPECT_EQ(TextOf(*box), u"3.5");
    // A text that reads nothing steps nothing but still fires.
    box->SetText(u"", false);
    click(true);
    EXPECT_EQ(TextOf(*box), u"");
    // Seven clicks, seven events: three up and one down in mode 4, then one down and two up in
    // mode 6. Setting the text in between fired none.
    EXPECT_EQ(fired, 7);
}

// Attaching replaces the window procedure of an existing item. When the box goes, the procedure
// and the user data must be as before and the window must still live, since the box didn't create
// it.
TEST_F(EditBoxTest, AttachesToAnItemAndGivesItBack) {
    HWND item =
        CreateWindowExW(0, u"EDIT", u"x", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, dialog.window,
                        reinterpret_cast<HMENU>(std::uintptr_t{7}), nullptr, nullptr);
    const LONG_PTR own = GetWindowLongPtrW(item, GWLP_WNDPROC);
    {
        // The inner block ends the box's life before the checks that follow it.
        CQZ_ControlEditBox box;
        ASSERT_TRUE(box.AttachToDlgItem(7, dialog.window, 2117));
        box.SetFilterMode(4);
        EXPECT_NE(GetWindowLongPtrW(item, GWLP_WNDPROC), own);
        // The height the item was created with.
        EXPECT_EQ(box.GetPreferredHeight(), 20);
    }
    EXPECT_TRUE(IsWindow(item));
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_WNDPROC), own);
    EXPECT_EQ(GetWindowLongPtrW(item, GWLP_USERDATA), 0);
    DestroyWindow(item);
}

}  // namespace
