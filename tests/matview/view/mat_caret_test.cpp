// The text caret and the node edits of the mat view: two blink steps leave
// the window as it was (also for a caret drawn upwards), the caret line
// comes from the one selected text, and deleting or moving nodes.
#include <cairo.h>

#include <cstring>
#include <filesystem>

#include "mat_input_fixture.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/text/group_text.h"
#include "support/env_guard.h"
#include "support/image_compare.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

// Scales the tests' small numbers to document units: RectShape(1, 1, 2, 2) spans 96 to 192 both
// ways.
constexpr double kUnits = 96.0;

// Hands back a bare pointer from new; the tests pass it on at once to AddObject or AddChild, and
// do not delete it themselves.
CQZ_MivoObjectShape* RectShape(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct CaretFixture : MatInputFixture {
    CaretFixture() {
        // The XDG convention asks that the runtime directory be open to its owner alone (mode
        // 0700). The call replaces the directory's permissions instead of adding to them.
        std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
        env.Set("XDG_RUNTIME_DIR", temp.path().string());
        // The delete test reads its undo step from this manager, so it has to be in place before a
        // test edits anything.
        document.undoManager = std::make_unique<CQZ_UndoManager_Mivo>(&document, 0);
    }
    ~CaretFixture() override {
        // An Undo may have replaced the page.
        PAGE_DATA* current = document.currentPage;
        if (current != nullptr && current->selection != nullptr) current->selection->Clear();
    }
    // Goes through page as it was at setup. After an Undo the delete test reads
    // document.currentPage instead, because page may then be out of date.
    SELECTION_SET& Selection() { return *static_cast<SELECTION_SET*>(page->selection.get()); }
    // The constructor stored exactly this type, so the cast succeeds; put another manager in the
    // document and the dereference would be of a null pointer.
    CQZ_UndoManager_Mivo& Manager() {
        return *dynamic_cast<CQZ_UndoManager_Mivo*>(document.undoManager.get());
    }
    // The window's pixels as the user sees them.
    cairo_surface_t* Shot() {
        // Waiting messages run first so that a pending repaint is in the capture. The caller owns
        // the surface and destroys it.
        headless::PumpMessages();
        return headless::CaptureWindow(parent);
    }
    // Where a view pixel lies in a capture of the parent window.
    POINT InShot(int x, int y) {
        // The capture starts at the window's frame, not at its client area, so the client offset
        // is added. With a client area 8 pixels right of and 30 below the frame's corner, a pixel
        // at (100, 50) in the parent's client area lies at (108, 80) in the capture.
        POINT p{x, y};
        MapWindowPoints(matWindow, parent, &p, 1);
        RECT frame{};
        GetWindowRect(parent, &frame);
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        return POINT{p.x + origin.x - frame.left, p.y + origin.y - frame.top};
    }
    static bool SameImage(cairo_surface_t* a, cairo_surface_t* b) {
        // Height and stride are compared first, so that memcmp reads the same number of bytes from
        // both buffers.
        const int h = cairo_image_surface_get_height(a);
        const int stride = cairo_image_surface_get_stride(a);
        return h == cairo_image_surface_get_height(b) &&
               stride == cairo_image_surface_get_stride(b) &&
               std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                           static_cast<std::size_t>(h) * stride) == 0;
    }

    // Members are destroyed in reverse order: env goes first, while the directory its variable
    // names still exists.
    testing_support::TempDir temp;
    testing_support::EnvGuard env;
};

TEST_F(CaretFixture, TwoBlinkStepsLeaveTheWindowAsItWas) {
    // White under the caret makes an inverted pixel dark, which is what the test looks for.
    FillDrawSurface(&view.screenSurface, RGB(255, 255, 255));
    view.Present();
    struct Case {
        const char* name;
        // Start x and y, then end x and y; in the upward cases the second y is the smaller one.
        double line[4];  // document units
    } cases[] = {
        {"drawn downwards", {96, 48, 96, 120}},
        {"drawn upwards", {150, 140, 150, 60}},
        {"slanted upwards", {200, 140, 230, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cairo_surface_t* before = Shot();
        view.SetCaretLine(c.line[0], c.line[1], c.line[2], c.line[3]);
        view.caretShown = true;
        // BlinkCaret toggles and reports the new state: false once the line is drawn, true once it
        // has been taken off again. The checks of caretOnWindow follow the same two steps.
        EXPECT_FALSE(view.BlinkCaret());
        EXPECT_TRUE(view.caretOnWindow);
        // The middle of the line is inverted (white to black).
        const int mx = static_cast<int>(view.zoom * (c.line[0] + c.line[2]) / 2 + view.matOriginX) -
                       view.scrollX;
        const int my = static_cast<int>(view.zoom * (c.line[1] + c.line[3]) / 2 + view.matOriginY) -
                       view.scrollY;
        cairo_surface_t* drawn = Shot();
        const POINT at = InShot(mx, my);
        int dark = 0;
        // Rounding, or the slant of the third line, can put the inverted pixel one column beside
        // the computed one, so a dark pixel in any of three neighbours will do.
        for (int d = -1; d <= 1; ++d) {
            dark += testing_support::RgbAt(drawn, at.x + d, at.y).red < 128 ? 1 : 0;
        }
        EXPECT_GT(dark, 0);
        // The drawn box holds both ends whatever their order.
        const RECT& r = view.caretDrawnRect;
        EXPECT_LT(r.top, static_cast<int>(view.zoom * std::min(c.line[1], c.line[3])) +
                             view.matOriginY - view.scrollY);
        EXPECT_GT(r.bottom, static_cast<int>(view.zoom * std::max(c.line[1], c.line[3])) +
                                view.matOriginY - view.scrollY);
        // Inverting the same pixels a second time restores them, which is why the captures before
        // and after must match byte for byte. A box that missed one end of an upward line would
        // leave a trace.
        EXPECT_TRUE(view.BlinkCaret());
        EXPECT_FALSE(view.caretOnWindow);
        cairo_surface_t* after = Shot();
        EXPECT_TRUE(SameImage(before, after));
        cairo_surface_destroy(before);
        cairo_surface_destroy(drawn);
        cairo_surface_destroy(after);
        view.caretShown = false;
    }
}

TEST_F(CaretFixture, CaretLineComesFromTheSelectedText) {
    document.textInsertX = 1.5;
    document.textInsertY = 2.5;
    view.SetCaretLine(1, 2, 3, 4);
    // No text selected: the old line stays; the anchor is read all the same.
    view.UpdateCaretFromText();
    EXPECT_EQ(std::vector<double>(view.caretLine, view.caretLine + 4),
              (std::vector<double>{1, 2, 3, 4}));
    EXPECT_EQ(view.caretAnchorX, 1.5);
    EXPECT_EQ(view.caretAnchorY, 2.5);

    auto* text = new CQZ_MivoObjectGroupText;
    // Values unlike the 1, 2, 3, 4 set above show that the line was taken from this text.
    text->storedCaret = TEXT_CARET{10, 20, 10, 50};
    ASSERT_TRUE(page->AddObject(text, ADD_OBJECT_NONE, nullptr));
    Selection().Add(text, false, true);
    view.textMode = 1;
    view.BeginCaretTyping();
    // BeginCaretTyping has moved the mode on from 1, and by now the line has been refreshed from
    // the selection without a separate call to UpdateCaretFromText.
    EXPECT_EQ(view.textMode, 2);
    EXPECT_EQ(view.cursorKind, 19);
    EXPECT_EQ(std::vector<double>(view.caretLine, view.caretLine + 4),
              (std::vector<double>{10, 20, 10, 50}));
}

TEST_F(CaretFixture, DeletingEveryNodeRemovesTheShapeAndItsGroupAsOneUndoStep) {
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* shape = RectShape(1, 1, 2, 2);
    group->AddChild(shape);
    ASSERT_TRUE(page->AddObject(group, ADD_OBJECT_NONE, nullptr));
    CQZ_MivoObject* other = RectShape(3, 1, 4, 2);
    ASSERT_TRUE(page->AddObject(other, ADD_OBJECT_NONE, nullptr));
    // The shape inside the group is selected, not the group. Deleting all its nodes leaves the
    // shape with no outline and the group with no child, so both must go.
    Selection().SelectOnly(shape);
    Selection().SelectAllNodes();
    view.DeleteSelectedNodes();
    ASSERT_EQ(page->root->children.size(), 1u);
    EXPECT_EQ(page->root->children.front(), other);
    EXPECT_TRUE(Selection().objects.empty());
    // An index of 1 means that removing the shape and removing its emptied group were stored as
    // one step.
    ASSERT_EQ(Manager().GetCurrentIndex(), 1);
    auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(Manager().GetUndoAction());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->name.ToUtf8String(), "Delete nodes");
    EXPECT_NE(std::find(commands.calls.begin(), commands.calls.end(), "SelectionChanged"),
              commands.calls.end());
    // One Undo brings the group with its shape back.
    ASSERT_TRUE(Manager().Undo());
    // Read afresh from the document, since Undo may have put another page in place; the shape and
    // group pointers from before are not used past this point.
    PAGE_DATA* restored = document.currentPage;
    ASSERT_EQ(restored->root->children.size(), 2u);
    EXPECT_EQ(restored->root->children.front()->children.size(), 1u);
}

TEST_F(CaretFixture, MovingSelectedNodesMovesOnlyThem) {
    CQZ_MivoObject* shape = RectShape(1, 1, 2, 2);
    ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
    Selection().Add(shape, false, false);
    Selection().SelectAllNodes();
    // The distances are in the same scale as RectShape, 96 document units to one: the left edge
    // goes from 96 to 144 and the top from 96 to 120.
    view.MoveSelectedNodesBy(0.5, 0.25);
    const BOX_2D& b = shape->GetBounds();
    EXPECT_NEAR(b.x0 / kUnits, 1.5, 1e-9);
    EXPECT_NEAR(b.y0 / kUnits, 1.25, 1e-9);
    // The right edge has moved by the same 0.5 as the left, so the shape was shifted and not
    // stretched.
    EXPECT_NEAR(b.x1 / kUnits, 2.5, 1e-9);
    EXPECT_EQ(commands.geometryRefreshes, 1);
}

}  // namespace
