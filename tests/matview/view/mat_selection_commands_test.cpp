// The selection commands of the mat view: the nudge in four directions as
// one undo step each (none when nothing moves), parts of groups nudged with
// their group, Select Same Fill and Select Same Stroke with and without a
// selection, Select All through the current tool and Deselect All.
#include <string>

#include "editing/selection/selection_set_factory.h"
#include "mat_input_fixture.h"
#include "mat_test_objects.h"
#include "model/group/group.h"
#include "model/object/style_record.h"

using namespace platform;

namespace {

// Runs the mat view's selection commands on a page with its selection and an undo manager, while
// commands records the calls that reach the main window. A test adds shapes given in inches, sets
// the selection, calls a view command and reads back the bounds, the selected objects, the undo
// steps or the recorded calls. The nudge step and the default style are shared state outside the
// view, so they are set before the command that uses them.
constexpr double kUnits = 96.0;

CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color c{};
    c.red = r;
    c.green = g;
    c.blue = b;
    c.alpha = 1;
    c.model = COLOR_MODEL_RGB;
    return c;
}

struct SelectionCommandsFixture : MatInputFixture {
    // The nudge step is a global preference. It is read here and put back in the destructor, so
    // that a step chosen in one test does not reach the next.
    SelectionCommandsFixture() : savedStep(CQZ_Preferences::Global().arrow_key_increment) {
        InitDefaultStyle();
    }
    ~SelectionCommandsFixture() override {
        CQZ_Preferences::Global().arrow_key_increment = savedStep;
        page->selection->Clear();
        FreeDefaultStyle();
    }
    template <typename T>
    T* Add(T* object) {
        // EXPECT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(page->AddObject(object, ADD_OBJECT_NONE, nullptr));
        return object;
    }
    // The cast is unchecked, so the page's selection has to be a SELECTION_SET.
    SELECTION_SET& Selection() { return *static_cast<SELECTION_SET*>(page->selection.get()); }
    CQZ_UndoManager_Mivo& Manager() {
        return MatUndoFolder::Manager(document);
    }
    static BOX_2D Inches(CQZ_MivoObject* object) {
        // The box is returned by value: one taken before a nudge keeps the old position when the
        // object moves.
        const BOX_2D& b = object->GetBounds();
        return {b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
    }
    std::vector<CQZ_MivoObject*> Selected() { return Selection().objects; }

    MatUndoFolder undo{document};
    double savedStep;
};

TEST_F(SelectionCommandsFixture, EachNudgeIsOneUndoStep) {
    CQZ_MivoObject* shape = Add(MatRectShape(2, 2, 3, 3));
    CQZ_Preferences::Global().arrow_key_increment = 0.25;
    struct Case {
        std::int32_t direction;
        double dx, dy;
    } cases[] = {{0, -0.25, 0}, {1, 0.25, 0}, {2, 0, -0.25}, {3, 0, 0.25}};
    // Directions 0 to 3 are left, right, up and down, with y growing downwards: from 2 inches,
    // direction 0 takes x0 to 1.75 and direction 3 takes y0 to 2.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Selection().Clear();
        Selection().Add(shape, false, false);
        const BOX_2D before = Inches(shape);
        const std::int32_t index = Manager().GetCurrentIndex();
        view.NudgeSelection(c.direction);
        EXPECT_NEAR(Inches(shape).x0, before.x0 + c.dx, 1e-12);
        EXPECT_NEAR(Inches(shape).y0, before.y0 + c.dy, 1e-12);
        ASSERT_EQ(Manager().GetCurrentIndex(), index + 1);
        auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(Manager().GetUndoAction());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->name.ToUtf8String(), "Nudge Object");
        EXPECT_TRUE(action->FilesWritten());
        // Undo puts the object back where it was.
        ASSERT_TRUE(Manager().Undo());
        // Taken afresh from the page, so nothing depends on undo keeping the same object. The next
        // pass then selects this one.
        CQZ_MivoObject* back = page->root->children.front();
        EXPECT_NEAR(Inches(back).x0, before.x0, 1e-9);
        EXPECT_NEAR(Inches(back).y0, before.y0, 1e-9);
        shape = back;
    }
}

TEST_F(SelectionCommandsFixture, NudgeWithoutSelectionLeavesNoUndoStep) {
    Add(MatRectShape(2, 2, 3, 3));
    // Makes the selection empty whatever adding the shape did to it.
    Selection().Clear();
    view.NudgeSelection(1);
    EXPECT_EQ(Manager().GetActionCount(), 0);
    EXPECT_EQ(std::count(commands.calls.begin(), commands.calls.end(), "AddUndoAction"), 0);
}

TEST_F(SelectionCommandsFixture, NudgingPartOfAGroupMovesTheGroup) {
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* a = MatRectShape(1, 1, 2, 2);
    CQZ_MivoObject* b = MatRectShape(3, 1, 4, 2);
    group->AddChild(a);
    group->AddChild(b);
    Add(group);
    // Only a is selected, yet b moves down the same half inch and the group takes the place of a
    // in the selection.
    Selection().Add(a, false, false);
    CQZ_Preferences::Global().arrow_key_increment = 0.5;
    view.NudgeSelection(3);
    EXPECT_NEAR(Inches(a).y0, 1.5, 1e-12);
    EXPECT_NEAR(Inches(b).y0, 1.5, 1e-12);
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_EQ(Selected().front(), group);
    EXPECT_EQ(Manager().GetActionCount(), 1);
}

TEST_F(SelectionCommandsFixture, SelectSameFillPicksTheCommonOrTheDefaultFill) {
    auto filled = [&](double x, const CQZ_Color& colour, int fillType) {
        CQZ_MivoObjectShape* s = Add(MatRectShape(x, 1, x + 0.5, 1.5));
        s->fillType = fillType;
        s->StoreFillColor(colour);
        return s;
    };
    CQZ_MivoObject* red1 = filled(1, Rgb(1, 0, 0), 1);
    CQZ_MivoObject* blue = filled(2, Rgb(0, 0, 1), 1);
    CQZ_MivoObject* red2 = filled(3, Rgb(1, 0, 0), 1);
    // The same red as two of the others but with fill type 0: it must not match a red fill, and it
    // is what an unfilled selection or default picks.
    CQZ_MivoObject* none = filled(4, Rgb(1, 0, 0), 0);
    struct Case {
        const char* name;
        std::vector<CQZ_MivoObject*> selected;  // before the command
        int defaultFillType;
        CQZ_Color defaultColour;
        std::vector<CQZ_MivoObject*> expect;
    } cases[] = {
        {"a red one selected", {red1}, 1, Rgb(0, 0, 1), {red1, red2}},
        {"a blue one selected", {blue}, 1, Rgb(1, 0, 0), {blue}},
        {"nothing selected: the default style's colour", {}, 1, Rgb(1, 0, 0), {red1, red2}},
        {"nothing selected: the default style without fill", {}, 0, Rgb(1, 0, 0), {none}},
        {"an unfilled one selected", {none}, 1, Rgb(1, 0, 0), {none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case the default is blue while a red shape is selected, which shows that
        // the selection goes before the default style.
        GetDefaultStyle()->fillType = c.defaultFillType;
        GetDefaultStyle()->fillColor = c.defaultColour;
        Selection().Clear();
        for (CQZ_MivoObject* o : c.selected) Selection().Add(o, false, false);
        // Drops the calls recorded so far, so that the count below covers the command alone.
        commands.calls.clear();
        view.SelectSameFill();
        std::vector<CQZ_MivoObject*> got = Selected();
        // Both lists are sorted by address, since the order of selecting does not matter. An
        // object selected twice would still make them differ.
        std::sort(got.begin(), got.end());
        std::vector<CQZ_MivoObject*> want = c.expect;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        EXPECT_EQ(std::count(commands.calls.begin(), commands.calls.end(), "SelectionChanged"), 1);
    }
}

TEST_F(SelectionCommandsFixture, SelectSameStrokeSelectsUnstrokedObjectsAndContainers) {
    // Leaves the shape out of the page, because some of these go into a group instead.
    auto stroked = [&](double x, int strokeType, const CQZ_Color& colour) {
        CQZ_MivoObjectShape* s = MatRectShape(x, 1, x + 0.5, 1.5);
        s->strokeType = strokeType;
        s->StoreStrokeColor(colour);
        return s;
    };
    CQZ_MivoObject* plain = Add(stroked(1, 0, Rgb(0, 0, 0)));
    CQZ_MivoObject* green = Add(stroked(2, 1, Rgb(0, 1, 0)));
    // A group of two unstroked shapes is taken whole; in a mixed group only
    // its unstroked member.
    auto* bare = new CQZ_MivoObjectGroup;
    bare->AddChild(stroked(3, 0, Rgb(0, 0, 0)));
    bare->AddChild(stroked(4, 0, Rgb(0, 0, 0)));
    Add(bare);
    auto* mixed = new CQZ_MivoObjectGroup;
    // Kept by name because the mixed group itself is in none of the expected lists, only the
    // member whose stroke matches.
    CQZ_MivoObject* mixedBare = stroked(5, 0, Rgb(0, 0, 0));
    CQZ_MivoObject* mixedGreen = stroked(6, 1, Rgb(0, 1, 0));
    mixed->AddChild(mixedBare);
    mixed->AddChild(mixedGreen);
    Add(mixed);
    struct Case {
        const char* name;
        std::vector<CQZ_MivoObject*> selected;
        int defaultStrokeType;
        std::vector<CQZ_MivoObject*> expect;
    } cases[] = {
        {"an unstroked one selected", {plain}, 1, {plain, bare, mixedBare}},
        {"nothing selected, default without stroke", {}, 0, {plain, bare, mixedBare}},
        {"a green one selected", {green}, 0, {green, mixedGreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetDefaultStyle()->strokeType = c.defaultStrokeType;
        Selection().Clear();
        for (CQZ_MivoObject* o : c.selected) Selection().Add(o, false, false);
        view.SelectSameStroke();
        std::vector<CQZ_MivoObject*> got = Selected();
        std::sort(got.begin(), got.end());
        std::vector<CQZ_MivoObject*> want = c.expect;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(SelectionCommandsFixture, SelectAllGoesThroughTheToolAndDeselectAllClears) {
    CQZ_MivoObject* a = Add(MatRectShape(1, 1, 2, 2));
    CQZ_MivoObject* b = Add(MatRectShape(3, 1, 4, 2));
    view.SelectAll();
    std::vector<CQZ_MivoObject*> got = Selected();
    std::sort(got.begin(), got.end());
    std::vector<CQZ_MivoObject*> want{a, b};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);

    commands.calls.clear();
    view.DeselectAll();
    EXPECT_TRUE(Selected().empty());
    // The whole list is compared, so one notice and no other call may come out of the command.
    EXPECT_EQ(commands.calls, std::vector<std::string>{"SelectionChanged"});

    // Without a current tool Select All does nothing.
    view.currentTool = nullptr;
    // The selection is still empty from the step before, so anything added here would show.
    view.SelectAll();
    EXPECT_TRUE(Selected().empty());
}

}  // namespace
