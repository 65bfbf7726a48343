// The mat view's input on the headless display: pointer events reach the
// current tool with the cursor's hot-spot offset, keys reach their tool
// operations, one-letter shortcuts choose tools, the space bar pushes the
// hand tool until a key is released, and the drag protocol's capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/user_locale.h"
#include "mat_input_fixture.h"
#include "model/services/undo_action.h"
#include "platform/winsys/gdi/gdi_icons.h"

using namespace platform;

namespace {

using Calls = std::vector<std::string>;

// With the pen the press at 200, 150 arrives as "Down 206 151 1", while the release at 220, 170
// arrives unchanged as "Up 220 170 0". A new row needs the offset that the tool's cursor kind
// sets.
TEST_F(MatInputFixture, PressAndDoubleClickCarryTheHotSpotOffsetOthersTheRawPosition) {
    struct Case {
        std::int32_t tool;
        int hotX, hotY;
    } cases[] = {
        {TOOL_TYPE_ARROW, 0, 0},
        {TOOL_TYPE_DRAW_BEZIER, 6, 1},  // the pen's nib
        {TOOL_TYPE_TEXT, 8, 8},
        {TOOL_TYPE_DROPPER, -16, 4},  // the dropper's tip lies left of the pointer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        commands.SelectTool(c.tool);
        // Choosing a tool may itself be logged; the pen tool, for one, gets "Chosen". Those
        // entries must go before the pointer calls are compared.
        ClearCalls();
        RecordingTool* tool = Tool(c.tool);
        Press(200, 150);
        Move(210, 160);
        Release(220, 170);
        const std::string down = "Down " + std::to_string(200 + c.hotX) + " " +
                                 std::to_string(150 + c.hotY) + " " + std::to_string(MK_LBUTTON);
        Calls buttons;
        // Moves are kept out of the exact comparison, since a press can bring a move of its own
        // ahead of it. The one move that matters is looked for separately below.
        for (const std::string& call : tool->calls) {
            if (call.rfind("Move", 0) != 0) buttons.push_back(call);
        }
        EXPECT_EQ(buttons, (Calls{down, "Up 220 170 0"}));
        EXPECT_NE(std::find(tool->calls.begin(), tool->calls.end(), "Move 210 160 1"),
                  tool->calls.end());
        // The corrected position is the document point under the cursor's tip.
        double dx = 0, dy = 0;
        // The expected values contain neither zoom nor scroll, so they hold only at the fixture's
        // zoom of 1 with nothing scrolled. For the dropper the x is 200 - 16 = 184, less the
        // origin, over 96.
        view.ViewToDocument(200 + c.hotX, 150 + c.hotY, dx, dy);
        EXPECT_NEAR(dx, (200 + c.hotX - view.matOriginX) / 96.0, 1e-9);
        EXPECT_NEAR(dy, (150 + c.hotY - view.matOriginY) / 96.0, 1e-9);

        tool->calls.clear();
        // Called directly on the view with flags 0, so the entry ends in 0 and no move comes with
        // it. The pen gets 106, 101.
        EXPECT_TRUE(view.OnLButtonDblClk(100, 100, 0));
        EXPECT_EQ(tool->calls, (Calls{"DoubleClick " + std::to_string(100 + c.hotX) + " " +
                                      std::to_string(100 + c.hotY) + " 0"}));
    }
}

// The right and bottom edges count as inside, one pixel more than is usual for a RECT. The
// fixture's arrow tool has a zero offset, so the raw coordinates are what is tested.
TEST_F(MatInputFixture, DoubleClickOutsideTheMatBlockIsIgnored) {
    const RECT mat = view.GetMatRect();
    struct Case {
        int x, y;
        bool reaches;
    } cases[] = {
        {10, 10, true},
        {mat.right, mat.bottom, true},
        {mat.right + 1, 10, false},
        {10, mat.bottom + 1, false},
        {-1, 10, false},
        {10, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        ClearCalls();
        EXPECT_EQ(view.OnLButtonDblClk(c.x, c.y, 0), c.reaches);
        // The size is checked as well as the answer, so a refused double click that still reached
        // the tool would be noticed.
        EXPECT_EQ(Tool(0)->calls.size(), c.reaches ? 1u : 0u);
    }
}

TEST_F(MatInputFixture, NoToolSeesPointerEventsWithoutPageOrInPreviewMode) {
    struct Case {
        const char* what;
        // Each change has its reverse, and the loop runs it at the end of the row; without it the
        // next row would start with two conditions in force.
        std::function<void()> set, undo;
    } cases[] = {
        {"preview mode", [&] { view.previewMode = true; }, [&] { view.previewMode = false; }},
        {"no page", [&] { document.currentPage = nullptr; }, [&] { document.currentPage = page; }},
        {"no document", [&] { host.document = nullptr; }, [&] { host.document = &document; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        ClearCalls();
        // A marker that shows whether the press touched the status text. In preview mode it is
        // emptied although the press itself is refused.
        commands.status = u"old";
        EXPECT_FALSE(view.OnLButtonDown(200, 150, 0));
        // Only a press with a page clears the status text.
        EXPECT_EQ(commands.status, std::string(c.what) == "preview mode" ? u"" : u"old");
        EXPECT_FALSE(view.OnMouseMove(200, 150, 0));
        EXPECT_FALSE(view.OnLButtonDblClk(200, 150, 0));
        // The release is tried in preview mode only. For a missing page or document this test says
        // nothing about its answer.
        if (view.previewMode) {
            EXPECT_FALSE(view.OnLButtonUp(200, 150, 0));
        }
        EXPECT_TRUE(Tool(0)->calls.empty());
        c.undo();
    }
}

// The numbers follow the user's locale (a decimal comma under de_DE); the
// table is written for the C locale.
TEST_F(MatInputFixture, PointerPositionShowsInTheStatusBarInTheDocumentsUnit) {
    const testing_support::UserLocale plain("C");
    // Without this locale the decimal point in the table could not be relied on, so the test stops
    // here instead of failing row by row.
    ASSERT_TRUE(plain.adopted());
    struct Case {
        std::int32_t units;
        std::u16string expected;
    } cases[] = {
        {UNITS_INCHES, u" 1.00, 0.50"},
        {UNITS_CENTIMETRES, u" 2.54, 1.27"},
        {UNITS_MILLIMETRES, u" 25.40, 12.70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        // Set before the move, because the move is what writes the text.
        document.displayUnits = c.units;
        // At zoom 1 these are 96 and 48 pixels from the origin, so no fraction is lost and two
        // decimals can be compared exactly. In centimetres 1 inch reads 2.54 and half an inch
        // 1.27.
        Move(ViewX(1.0), ViewY(0.5));
        EXPECT_EQ(commands.status, c.expected);
    }
}

// A strip takes the press even when guidelines are hidden: the view answers true and the tool sees
// nothing. What differs is whether a drag begins, and the corner begins one too.
TEST_F(MatInputFixture, PressesInTheRulerStripsNeverReachTheTool) {
    const int strip = view.GetRulerSize();
    struct Case {
        const char* what;
        int x, y;
        bool guides;
    } cases[] = {
        {"top strip", 200, strip / 2, true},
        {"left strip", strip / 2, 200, true},
        {"corner", 1, 1, true},
        {"strip edge (inclusive)", 200, strip, true},
        {"top strip, guidelines hidden", 200, strip / 2, false},
        {"left strip, guidelines hidden", strip / 2, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->guides = c.guides;
        ClearCalls();
        EXPECT_TRUE(view.OnLButtonDown(c.x, c.y, MK_LBUTTON));
        EXPECT_TRUE(Tool(0)->calls.empty());
        // True on both sides or false on both: a drag mode is set exactly when the page shows its
        // guidelines.
        EXPECT_EQ(view.dragMode != 0, c.guides);
        // Drops the drag that the press may have begun, so its mode and capture do not carry over
        // into the next row.
        view.EndDrag(false);
    }
    // Just below the strip the tool has it.
    ClearCalls();
    // The strip includes the pixel at its own size, so strip + 1 is the first one that belongs to
    // the tool.
    EXPECT_TRUE(view.OnLButtonDown(200, strip + 1, 0));
    EXPECT_EQ(Tool(0)->calls, (Calls{"Down 200 " + std::to_string(strip + 1) + " 0"}));
}

// Shift gives "Modifiers 0" because the flags come from the keys held down at that moment, not
// from the key passed in, and here none is held. Keys without an operation answer false and leave
// no entry.
TEST_F(MatInputFixture, KeysReachTheirToolOperations) {
    struct Case {
        UINT key;
        const char* call;  // null: nothing
        bool result;
    } cases[] = {
        {VK_BACK, "Backspace", true},      {VK_TAB, "Tab", true},
        {VK_RETURN, "Enter", true},        {VK_SHIFT, "Modifiers 0", true},
        {VK_ESCAPE, "CancelDrag", true},   {VK_LEFT, "ArrowLeft", true},
        {VK_RIGHT, "ArrowRight", true},    {VK_UP, "ArrowUp", true},
        {VK_DOWN, "ArrowDown", true},      {0x2B, "Execute", true},
        {VK_DELETE, "Delete", true},       {'Q', nullptr, false},
        {VK_F1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClearCalls();
        EXPECT_EQ(view.HandleKey(c.key), c.result);
        EXPECT_EQ(Tool(0)->calls, c.call != nullptr ? Calls{c.call} : Calls{});
    }
    // Tab answers what the tool answers.
    Tool(0)->handles = false;
    EXPECT_FALSE(view.HandleKey(VK_TAB));
    // Without a tool nothing happens, and keys still answer as before.
    view.currentTool = nullptr;
    EXPECT_TRUE(view.HandleKey(VK_DELETE));
}

// The flags are logged in decimal, so 0x1004 appears as "Modifiers 4100". Shift and Ctrl together
// give 4 + 8 = 12.
TEST_F(MatInputFixture, ModifierKeysReachTheToolWithTheirFlags) {
    struct Case {
        std::vector<UINT> held;
        std::uint32_t flags;
    } cases[] = {
        {{VK_SHIFT}, 4},
        {{VK_CONTROL}, 8},
        {{VK_MENU}, 0x1004},
        {{VK_SHIFT, VK_CONTROL}, 12},
        // Alt already holds the Shift bit; the two together must not read as Ctrl.
        {{VK_SHIFT, VK_MENU}, 0x1004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        for (UINT key : c.held) headless::KeyDown(key);
        headless::PumpMessages();
        // The bits must be joined with "or". Adding Shift's 4 to Alt's 0x1004 would give 0x1008,
        // which contains the Ctrl bit 8 and has lost the Shift bit.
        EXPECT_EQ(CQZ_MivoControlMatUI::CurrentModifierFlags(), c.flags);
        ClearCalls();
        // HandleKey gets only the last key of the row; the flags still cover all that are held.
        EXPECT_TRUE(view.HandleKey(c.held.back()));
        EXPECT_EQ(Tool(0)->calls, (Calls{"Modifiers " + std::to_string(c.flags)}));
        // Released again, since a key left down would add its bit to the next row. The check after
        // the loop confirms that none remains.
        for (UINT key : c.held) headless::KeyUp(key);
        headless::PumpMessages();
    }
    EXPECT_EQ(CQZ_MivoControlMatUI::CurrentModifierFlags(), 0u);
}

// Capital letters and letters without a tool choose nothing. While one of the text tools in the
// table is current, even a valid letter is left alone, so that it can be typed.
TEST_F(MatInputFixture, LowerCaseLettersChooseToolsUnlessATextToolIsCurrent) {
    struct Case {
        std::int32_t current;
        char16_t letter;
        std::int32_t chosen;  // -1: none
    } cases[] = {
        {TOOL_TYPE_ARROW, u'a', TOOL_TYPE_ARROW_NODE},
        {TOOL_TYPE_ARROW, u'h', TOOL_TYPE_HAND},
        {TOOL_TYPE_ARROW, u'p', TOOL_TYPE_DRAW_BEZIER},
        {TOOL_TYPE_ARROW, u't', TOOL_TYPE_TEXT},
        {TOOL_TYPE_HAND, u'v', TOOL_TYPE_ARROW},
        {TOOL_TYPE_ARROW, u'z', TOOL_TYPE_ZOOM},
        {TOOL_TYPE_ARROW, u'T', -1},
        {TOOL_TYPE_ARROW, u'x', -1},
        {TOOL_TYPE_TEXT, u't', -1},
        {TOOL_TYPE_TEXT_ARCH, u'v', -1},
        {TOOL_TYPE_TEXT_PATH, u'h', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " " << static_cast<char>(c.letter));
        commands.SelectTool(c.current);
        ClearCalls();
        // Typed text goes to the window with the focus, so the mat window needs it before
        // TypeText.
        SetFocus(matWindow);
        headless::TypeText(std::u16string(1, c.letter));
        headless::PumpMessages();
        EXPECT_EQ(commands.calls, c.chosen >= 0 ? Calls{"SelectTool " + std::to_string(c.chosen)}
                                                : Calls{});
        // When no tool is chosen, the document must still hold the id set at the start of the row.
        EXPECT_EQ(document.toolData.toolType, c.chosen >= 0 ? c.chosen : c.current);
    }
    // A tool that consumes the character keeps it from the shortcuts.
    commands.SelectTool(TOOL_TYPE_ARROW);
    Tool(0)->consumesChars = true;
    ClearCalls();
    // Built by hand and passed straight to the view, because the answer of OnChar itself is
    // checked and typing through the window would not return it.
    MSG message{matWindow, WM_CHAR, 'h', 0, 0, {}};
    EXPECT_TRUE(view.OnChar(message));
    EXPECT_TRUE(commands.calls.empty());
}

// The push works only over the arrow, node and the two zoom tools in this table. Over the pen and
// text tools the stack keeps its single entry, and the key release then changes nothing.
TEST_F(MatInputFixture, SpacePushesTheHandToolAndAKeyReleasePopsBack) {
    struct Case {
        std::int32_t base;
        bool pushes;
    } cases[] = {
        {TOOL_TYPE_ARROW, true},       {TOOL_TYPE_ARROW_NODE, true},
        {TOOL_TYPE_ZOOM, true},        {TOOL_TYPE_ZOOM_OUT, true},
        {TOOL_TYPE_DRAW_BEZIER, false}, {TOOL_TYPE_TEXT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Starts the row with a fresh stack that holds just the base tool.
        commands.SelectTool(c.base);
        ClearCalls();
        SetFocus(matWindow);
        headless::KeyDown(VK_SPACE);
        headless::PumpMessages();
        headless::KeyDown(VK_SPACE);  // auto-repeat pushes nothing more
        headless::PumpMessages();
        if (c.pushes) {
            EXPECT_EQ(view.currentTool, view.handTool);
            EXPECT_EQ(document.toolData.toolType, TOOL_TYPE_HAND);
            // The base lies at the bottom and the hand tool on top. A repeat that pushed again
            // would show here as a third entry.
            EXPECT_EQ(view.toolStack, (std::vector<std::int32_t>{c.base, TOOL_TYPE_HAND}));
            EXPECT_EQ(view.cursorKind, 12);
            // The pushed tool is referenced once while it is on the stack, and the count must be
            // back at 0 after the pop.
            EXPECT_EQ(Tool(TOOL_TYPE_HAND)->GetReferenceCount(), 1);
        } else {
            EXPECT_EQ(view.currentTool, view.GetToolByType(c.base));
            EXPECT_EQ(view.toolStack.size(), 1u);
        }
        headless::KeyUp(VK_SPACE);
        headless::PumpMessages();
        EXPECT_EQ(view.currentTool, view.GetToolByType(c.base));
        EXPECT_EQ(document.toolData.toolType, c.base);
        EXPECT_EQ(view.toolStack, (std::vector<std::int32_t>{c.base}));
        EXPECT_EQ(Tool(TOOL_TYPE_HAND)->GetReferenceCount(), 0);
        if (c.pushes) {
            // The typed space reaches the tool too; it does not consume it.
            const Calls& base = Tool(c.base)->calls;
            // Searched for instead of compared as a whole list, because key and character entries
            // may stand beside it. "Resume" on the other hand must be the very last entry, since
            // nothing follows the return to the base tool.
            EXPECT_NE(std::find(base.begin(), base.end(), "Suspend"), base.end());
            EXPECT_EQ(base.back(), "Resume");
            const Calls& hand = Tool(TOOL_TYPE_HAND)->calls;
            EXPECT_NE(std::find(hand.begin(), hand.end(), "ResetState"), hand.end());
        }
    }
}

// The release counts as handled because the recorder answers true by default. It goes to the hand
// tool first, and only then does the view return to the arrow.
TEST_F(MatInputFixture, AHandledButtonReleaseReturnsToTheBaseTool) {
    commands.SelectTool(TOOL_TYPE_ARROW);
    ASSERT_TRUE(view.OnSpace());
    ASSERT_EQ(view.currentTool, view.handTool);
    EXPECT_TRUE(view.OnLButtonUp(100, 100, 0));
    EXPECT_EQ(view.currentTool, view.arrowTool);
    EXPECT_EQ(document.toolData.toolType, TOOL_TYPE_ARROW);
    // With only the base tool nothing changes.
    ClearCalls();
    EXPECT_TRUE(view.OnLButtonUp(100, 100, 0));
    EXPECT_EQ(view.currentTool, view.arrowTool);
    EXPECT_EQ(Tool(0)->calls, (Calls{"Up 100 100 0"}));
}

// In the table the base tool stands alone on the stack. Shortcut A leads from text, dropper and
// hand to the arrow but leaves the cut tool alone; shortcut B leaves a lone zoom tool alone.
TEST_F(MatInputFixture, ToolShortcutsPushTheirTools) {
    struct Case {
        std::int32_t base;
        std::function<void()> shortcut;
        std::int32_t expected;  // the current tool's id afterwards
    } cases[] = {
        {TOOL_TYPE_TEXT, [&] { view.OnToolShortcutA(); }, TOOL_TYPE_ARROW},
        {TOOL_TYPE_DROPPER, [&] { view.OnToolShortcutA(); }, TOOL_TYPE_ARROW},
        {TOOL_TYPE_HAND, [&] { view.OnToolShortcutA(); }, TOOL_TYPE_ARROW},
        {TOOL_TYPE_CUT, [&] { view.OnToolShortcutA(); }, TOOL_TYPE_CUT},
        {TOOL_TYPE_ZOOM, [&] { view.OnToolShortcutB(); }, TOOL_TYPE_ZOOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        commands.SelectTool(c.base);
        c.shortcut();
        EXPECT_EQ(view.currentTool, view.GetToolByType(c.expected));
    }
    // The hand tool over a base tool switches on to zoom; zoom over a base
    // tool to zoom out.
    commands.SelectTool(TOOL_TYPE_ARROW);
    // Pushed over the arrow, the hand tool makes shortcut A lead to zoom, whereas as a base tool
    // it led to the arrow.
    view.PushHandTool();
    view.OnToolShortcutA();
    EXPECT_EQ(view.currentTool, view.zoomTool);
    view.OnToolShortcutB();
    EXPECT_EQ(view.currentTool, view.zoomOutTool);
    // Returns to the arrow in one step, however many shortcuts were used on the way.
    view.RestoreBaseTool();
    EXPECT_EQ(view.currentTool, view.arrowTool);
}

// The borrowed tool replaces the current one, and the tool it displaced is kept in previousTool,
// which is null again after the wheel ends.
TEST_F(MatInputFixture, WheelZoomBorrowsTheZoomToolUntilTheWheelEnds) {
    commands.SelectTool(TOOL_TYPE_TEXT);
    EXPECT_TRUE(view.BeginWheelZoom(5, 6, 0));
    EXPECT_EQ(view.currentTool, view.zoomTool);
    EXPECT_EQ(view.previousTool, view.textTool);
    // Compared as a whole list: borrowing the tool adds no entry such as "ResetState", unlike
    // pushing the hand tool.
    EXPECT_EQ(Tool(TOOL_TYPE_ZOOM)->calls, (Calls{"Wheel 5 6 0"}));
    EXPECT_TRUE(view.OnScrollWheelEnd(7, 8, 0));
    EXPECT_EQ(view.currentTool, view.textTool);
    EXPECT_EQ(view.previousTool, nullptr);
    // The end of the wheel also stores its position as the last event's.
    EXPECT_EQ(view.lastEventX, 7);
    EXPECT_EQ(Tool(TOOL_TYPE_ZOOM)->calls.back(), "WheelEnd 7 8 0");
}

TEST_F(MatInputFixture, GenericPointerEntriesStoreKeysAndPosition) {
    ClearCalls();
    // The left button's 1 and Shift's 4 give the 5 seen in the logged press.
    EXPECT_TRUE(view.OnPointerDown(300, 200, MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(document.toolData.keyFlags, static_cast<std::uint32_t>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(view.lastEventX, 300);
    EXPECT_EQ(view.lastEventY, 200);
    ASSERT_EQ(Tool(0)->calls.size(), 2u);  // a move, then the press
    EXPECT_EQ(Tool(0)->calls[1], "Down 300 200 5");
    // Without a current tool both entries answer false instead of calling through a null pointer.
    view.currentTool = nullptr;
    EXPECT_FALSE(view.OnPointerDown(1, 2, 0));
    EXPECT_FALSE(view.OnRotate(1, 2, 0));
}

// Makes the destruction of an action visible by raising the test's counter. The counter is held by
// reference and must outlive the action; the recording functions do nothing.
class CountedAction : public CQZ_UndoAction {
public:
    explicit CountedAction(int& deleted) : deleted_(deleted) {}
    ~CountedAction() override { ++deleted_; }
    void RecordAddPage(PAGE_DATA*) override {}
    void RecordDeletePage(std::unique_ptr<PAGE_DATA>, int32_t) override {}
    void RecordAddLayer(CQZ_MivoObject*) override {}
    void RecordDeleteLayer(CQZ_MivoObject*) override {}
    void RecordAddGlyph(CQZ_MivoObject*) override {}
    void RecordDeleteGlyph(CQZ_MivoObject*) override {}

private:
    int& deleted_;
};

TEST_F(MatInputFixture, DragsCaptureThePointerAndAnUnfinishedDragDropsItsAction) {
    int deleted = 0;
    // Ownership of the action passes to the view here. The count stays 0 as long as the drag
    // lasts, and it rises by one each time the view drops an action.
    view.BeginToolDrag(10, 20, 15, std::make_unique<CountedAction>(deleted));
    EXPECT_EQ(view.dragMode, 15);
    EXPECT_EQ(view.captureMode, 15);
    EXPECT_EQ(GetCapture(), matWindow);
    EXPECT_NE(view.dragDC, nullptr);
    EXPECT_EQ(view.dragStartX, 10);
    EXPECT_EQ(view.dragLastY, 20);
    EXPECT_EQ(deleted, 0);
    // A new drag replaces the unfinished one's action.
    view.BeginDrag(2, 30, 40);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(view.dragFeedback, nullptr);
    view.BeginToolDrag(1, 1, 15, std::make_unique<CountedAction>(deleted));
    // Ending the drag with false destroys the pending action, which brings the count to 2. No
    // action is left after this, which matters because the view outlives the local counter.
    view.EndDrag(false);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(view.dragMode, 0);
    EXPECT_EQ(view.captureMode, 0);
    EXPECT_EQ(view.dragDC, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // Ending again only resets.
    view.EndDrag(true);
    EXPECT_EQ(view.dragMode, 0);
}

// The three checks in each row belong together: the offset later added to presses, the cursor set
// on the window class, and the view's own record for that kind, which must hold the same handle.
TEST_F(MatInputFixture, CursorKindsSetTheHotSpotAndTheClassCursor) {
    struct Case {
        std::int32_t kind;
        int hotX, hotY;
        int standard;  // IDC_* for the desktop's own cursors, 0 for ours
    } cases[] = {
        {0, 0, 0, IDC_ARROW},   {1, 0, 0, 0},         {5, 0, 0, IDC_CROSS},
        {6, 6, 1, 0},           {11, 6, 1, 0},        {14, 0, 0, IDC_SIZEALL},
        {17, 0, 0, IDC_SIZENWSE}, {21, 8, 8, IDC_IBEAM}, {23, 8, 8, 0},
        {27, -16, 4, 0},        {35, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        view.SetCursorKind(c.kind, false);
        EXPECT_EQ(view.hotspotX, c.hotX);
        EXPECT_EQ(view.hotspotY, c.hotY);
        const auto cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(matWindow, GCLP_HCURSOR));
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(cursor, view.cursors[c.kind].cursor);
        EXPECT_EQ(StandardCursorId(cursor), c.standard);
    }
    // Kind 24 (the arched text tool) empties the class cursor, so the
    // pointer keeps the shape it had; its offset is still set.
    view.SetCursorKind(24, false);
    EXPECT_EQ(GetClassLongPtrW(matWindow, GCLP_HCURSOR), 0u);
    EXPECT_EQ(view.hotspotX, 8);
    EXPECT_EQ(view.hotspotY, 8);
    // Kinds outside the table show the select arrow.
    view.SetCursorKind(99, false);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(matWindow, GCLP_HCURSOR)),
              view.cursors[1].cursor);
    // The same kind again without force leaves the offset alone.
    view.SetCursorKind(27, false);
    // A value that no kind in the table uses. If it survives, the repeated call did nothing; with
    // force the offset is set afresh to -16.
    view.hotspotX = 3;
    view.SetCursorKind(27, false);
    EXPECT_EQ(view.hotspotX, 3);
    view.SetCursorKind(27, true);
    EXPECT_EQ(view.hotspotX, -16);
    // A cursor is made when its kind is first shown, the tools' own when asked for.
    EXPECT_FALSE(view.cursors[13].loaded);
    view.SetCursorKind(13, false);
    EXPECT_TRUE(view.cursors[13].loaded);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(matWindow, GCLP_HCURSOR)),
              view.cursors[13].cursor);
    for (int record : {kMatToolCursorA, kMatToolCursorB}) {
        EXPECT_EQ(view.cursors[record].cursor, nullptr);
        EXPECT_TRUE(view.LoadCursorRecord(record));
        EXPECT_NE(view.cursors[record].cursor, nullptr);
    }
    // A record without a cursor still counts as loaded, while an index past the last record is
    // refused with false.
    EXPECT_TRUE(view.LoadCursorRecord(24));  // none of its own, and none missing
    EXPECT_FALSE(view.LoadCursorRecord(kMatToolCursorB + 1));
}

// The old tool gets "Deactivate" only on a real change; choosing the current tool again must leave
// its edit untouched.
TEST_F(MatInputFixture, SetToolFinishesEditsOnlyWhenTheToolChanges) {
    commands.SelectTool(TOOL_TYPE_TEXT);
    ClearCalls();
    view.SetTool(TOOL_TYPE_TEXT, false);
    EXPECT_TRUE(Tool(TOOL_TYPE_TEXT)->calls.empty());
    view.SetTool(TOOL_TYPE_ARROW, false);
    EXPECT_EQ(Tool(TOOL_TYPE_TEXT)->calls, (Calls{"Deactivate"}));
    EXPECT_EQ(view.textMode, 0);
    // Choosing the node and pen tools starts them afresh.
    view.SetTool(TOOL_TYPE_ARROW_NODE, false);
    EXPECT_EQ(Tool(TOOL_TYPE_ARROW_NODE)->calls, (Calls{"Chosen"}));
    view.SetTool(TOOL_TYPE_DRAW_BEZIER, false);
    EXPECT_EQ(view.textMode, 3);
    // 5 and 12 keep the tool object; 12 shows the select arrow.
    view.SetTool(5, false);
    EXPECT_EQ(view.currentTool, view.penTool);
    EXPECT_EQ(view.cursorKind, 11);
    view.SetTool(12, false);
    EXPECT_EQ(view.currentTool, view.penTool);
    EXPECT_EQ(view.cursorKind, 1);
    // Ids without an object, beyond the range or negative all give null, so callers must check the
    // result.
    EXPECT_EQ(view.GetToolByType(5), nullptr);
    EXPECT_EQ(view.GetToolByType(12), nullptr);
    EXPECT_EQ(view.GetToolByType(31), nullptr);
    EXPECT_EQ(view.GetToolByType(-1), nullptr);
    // In preview mode choosing a tool ends the preview.
    view.previewMode = true;
    // The view leaves preview mode by itself, as the recorder's ClosePreview only notes the call.
    // The list is exact because the direct SetTool calls above do not pass through the commands.
    commands.SelectTool(TOOL_TYPE_ARROW);
    EXPECT_FALSE(view.previewMode);
    EXPECT_EQ(commands.calls, (Calls{"SelectTool 0", "ClosePreview"}));
}

// During a wheel zoom two tools are open: zoom as the current one and text as the one to return
// to. Both must be told to finish, each once.
TEST_F(MatInputFixture, EndToolOperationFinishesTheCurrentAndTheBorrowedTool) {
    commands.SelectTool(TOOL_TYPE_TEXT);
    view.BeginWheelZoom(0, 0, 0);
    // Removes the wheel entry that borrowing the zoom tool left behind.
    ClearCalls();
    view.EndToolOperation();
    EXPECT_EQ(Tool(TOOL_TYPE_TEXT)->calls, (Calls{"Deactivate"}));
    EXPECT_EQ(Tool(TOOL_TYPE_ZOOM)->calls, (Calls{"Deactivate"}));
}

// Starting twice must not hide the caret or stop it, and one stop is enough after two starts.
TEST_F(MatInputFixture, CaretTimerRunsWhileTheCaretIsActive) {
    view.SetCaretActive(true);
    EXPECT_TRUE(view.caretShown);
    EXPECT_TRUE(view.caretActive);
    view.SetCaretActive(true);  // already running
    EXPECT_TRUE(view.caretShown);
    view.SetCaretActive(false);
    EXPECT_FALSE(view.caretShown);
    EXPECT_FALSE(view.caretActive);
    // The four values are stored in the order given, so index 2 holds the third one.
    view.SetCaretLine(1, 2, 3, 4);
    EXPECT_EQ(view.caretLine[2], 3);
}

}  // namespace
