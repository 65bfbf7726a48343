// The copy commands: the marker a copy leaves on the clipboard, the paste
// source the clipboard decides, and each edit as one undo step that undo
// and redo walk back and forth.
#include "editing/copy/copy_commands.h"

#include <gtest/gtest.h>

#include "editing/selection/selection_set.h"
#include "foundation/system/clipboard.h"
#include "tests/editing/undo/undo_test_support.h"

namespace {

// Runs the copy, cut, paste and fill commands on one page, with the test's own COPY_BUFFER and
// clipboard. The objects travel in the buffer while the clipboard holds a marker format, so
// PasteSourceOf is given both when it chooses between text and objects. A test adds a unit square
// and selects it before copying or cutting, because those commands work on the page's selection.
// Results are read back from the page's children, from the number and names of the undo actions,
// and by comparing Describe results around undo and redo.
class CopyCommandsTest : public undo_test::UndoTest {
protected:
    CQZ_MivoObject* AddSquare(double left, double top) {
        CQZ_MivoObject* square = undo_test::Rect(left, top, left + 1, top + 1);
        square->name = CQZ_String(u"sq");
        square->type = OBJECT_TYPE_SHAPE;
        EXPECT_TRUE(Page()->AddObject(square, ADD_OBJECT_NONE, nullptr));
        return square;
    }
    SELECTION_SET& Selection() { return *GetPageSelection(Page()); }
    std::u16string ActionName(int index) {
        // The cast gives null for an action of another class; the name is then empty, so a
        // comparison fails instead of crashing.
        auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(Manager().GetAction(index));
        return action == nullptr ? u"" : action->name.ToWString();
    }

    COPY_BUFFER buffer;
    CQZ_Clipboard clipboard;
};

TEST_F(CopyCommandsTest, CopyLeavesTheMarkerAndPasteTakesTheObjects) {
    CQZ_MivoObject* square = AddSquare(1, 1);
    ASSERT_TRUE(clipboard.SetTextW(u"from elsewhere", nullptr));
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_TEXT);

    // Nothing selected: the paste commands stay off and the text stays.
    EXPECT_FALSE(CopyCommand(buffer, Page(), &clipboard));
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_TEXT);

    Selection().Add(square, false, false);
    EXPECT_TRUE(CopyCommand(buffer, Page(), &clipboard));
    platform::UINT format = 0;
    // Both kinds are asked for, so the private answer shows that the marker now stands where the
    // text was.
    ASSERT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_PRIVATE | CLIPBOARD_WANT_TEXT, format, nullptr),
              CLIPBOARD_PRIVATE);
    EXPECT_EQ(format, clipboard.FormatId(kClipboardObjectFormatName));
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_OBJECTS);
    EXPECT_EQ(Manager().GetActionCount(), 0);  // a copy changes no document

    // Text copied by another program afterwards wins over the buffer.
    ASSERT_TRUE(clipboard.SetTextW(u"later", nullptr));
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_TEXT);
}

TEST_F(CopyCommandsTest, CutAndPastesAreUndoSteps) {
    CQZ_MivoObject* square = AddSquare(1, 1);
    const auto original = undo_test::Describe(*document);
    Selection().Add(square, false, false);
    EXPECT_TRUE(CutCommand(buffer, Page(), nullptr, &clipboard));
    EXPECT_TRUE(Page()->root->children.empty());
    ASSERT_EQ(Manager().GetActionCount(), 1);
    EXPECT_EQ(ActionName(0), u"Cut");
    EXPECT_EQ(PasteSourceOf(&clipboard, buffer), PASTE_SOURCE_OBJECTS);

    // False pastes in place and true is the plain paste, as the action names below show. Both draw
    // on the one cut, so a paste does not use up the buffer.
    EXPECT_TRUE(PasteCommand(buffer, Page(), false, nullptr));
    EXPECT_TRUE(PasteCommand(buffer, Page(), true, nullptr));
    ASSERT_EQ(Page()->root->children.size(), 2u);
    const auto pasted = undo_test::Describe(*document);
    ASSERT_EQ(Manager().GetActionCount(), 3);
    EXPECT_EQ(ActionName(1), u"Paste in Place");
    EXPECT_EQ(ActionName(2), u"Paste");

    // The undos peel off one step each: two children, then one, then none, then the square back as
    // before the cut. Three redos must rebuild the state after both pastes.
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(Page()->root->children.size(), 1u);
    ASSERT_TRUE(Manager().Undo());
    EXPECT_TRUE(Page()->root->children.empty());
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(undo_test::Describe(*document), original);
    ASSERT_TRUE(Manager().Redo());
    ASSERT_TRUE(Manager().Redo());
    ASSERT_TRUE(Manager().Redo());
    EXPECT_EQ(undo_test::Describe(*document), pasted);

    // Cutting nothing makes no undo step.
    Selection().Clear();
    // The return value is left unchecked; what counts is that the total stays at the three steps
    // made above.
    CutCommand(buffer, Page(), nullptr, &clipboard);
    EXPECT_EQ(Manager().GetActionCount(), 3);
}

TEST_F(CopyCommandsTest, AutoFillCoversTheCuttingAreaAsOneSnapshotStep) {
    document->cutAreaLeft = 0.5;
    document->cutAreaRight = 4.0;
    document->cutAreaTop = 1.0;
    document->cutAreaBottom = 12.5;
    struct Case {
        int orientation;
        double left, right, top, bottom;
    };
    for (const Case& c : {Case{0, 0.5, 4.0, 1.0, 12.5}, Case{1, 1.0, 12.5, 0.5, 4.0}}) {
        SCOPED_TRACE(c.orientation);
        document->orientation = c.orientation;
        const PASTE_FILL_SETTINGS settings = AutoFillSettings(*document);
        EXPECT_EQ(settings.areaLeft, c.left);
        EXPECT_EQ(settings.areaRight, c.right);
        EXPECT_EQ(settings.areaTop, c.top);
        EXPECT_EQ(settings.areaBottom, c.bottom);
        EXPECT_EQ(settings.spacing, kAutoFillSpacing);
    }

    // The loop leaves orientation at 1, so the area to fill is 11.5 wide and 3.5 high. With a
    // pitch of 1 + 0.1, 11.4 / 1.1 gives 10 columns and 3.4 / 1.1 gives 3 rows.
    CQZ_MivoObject* square = AddSquare(0, 0);
    Selection().Add(square, false, false);
    ASSERT_TRUE(CopyCommand(buffer, Page(), nullptr));
    const auto before = undo_test::Describe(*document);
    ASSERT_TRUE(PasteFillCommand(buffer, Page()));
    // 11.5 - 0.1 across: 10 columns; 3.5 - 0.1 down: 3 rows.
    ASSERT_EQ(Page()->root->children.size(), 2u);
    // The source square stays first; the fill is a single new last child that holds the 10 * 3
    // copies.
    EXPECT_EQ(Page()->root->children.back()->children.size(), 30u);
    ASSERT_EQ(Manager().GetActionCount(), 1);
    EXPECT_EQ(ActionName(0), u"Auto fill");
    ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(undo_test::Describe(*document), before);
}

}  // namespace
