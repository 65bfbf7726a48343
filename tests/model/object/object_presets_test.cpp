// Cut material presets, tool data, the cut and stroke predicates, options
// and preset sizes, and the hiding of sub-layers.
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/kinds/path_object.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/tool_data_record.h"
#include "tests/model/object/attachment_fakes.h"

namespace {

using attachment_fakes::FakePreset;
using attachment_fakes::PresetOf;

// Tool data that keeps a count of its living instances, clones included, so a test can see when
// one is destroyed. The counter must outlive every instance, because the destructor writes to it.
class CountedToolData : public CQZ_ToolDataRecord {
public:
    explicit CountedToolData(int* alive) : alive_(alive) { ++*alive_; }
    ~CountedToolData() override { --*alive_; }
    CQZ_ToolDataRecord* Clone() const override { return new CountedToolData(alive_); }

private:
    int* alive_;
};

}  // namespace

// Action 1 turns any of the tested types into draw. Action 0 only turns draw into cut and leaves
// score alone, since a score object already uses the blade side.
TEST(ObjectPresets, PresetActionSwitchesBetweenDrawAndCut) {
    struct Case {
        const char* what;
        int cutDrawType;
        int action;
        int expected;
    } cases[] = {
        {"draw preset on a cut object", CUT_DRAW_TYPE_CUT, 1, CUT_DRAW_TYPE_DRAW},
        {"draw preset on a score object", CUT_DRAW_TYPE_SCORE, 1, CUT_DRAW_TYPE_DRAW},
        {"cut preset on a draw object", CUT_DRAW_TYPE_DRAW, 0, CUT_DRAW_TYPE_CUT},
        {"cut preset on a score object", CUT_DRAW_TYPE_SCORE, 0, CUT_DRAW_TYPE_SCORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_MivoObjectShape object;
        object.cutDrawType = c.cutDrawType;
        const FakePreset preset(c.action, "Vinyl", 3);
        EXPECT_TRUE(object.SetCutMaterialPreset(&preset));
        EXPECT_EQ(object.cutDrawType, c.expected);
        ASSERT_NE(object.GetCutMaterialPreset(), nullptr);
        // The object keeps its own copy, so the caller's preset may go away afterwards.
        EXPECT_NE(object.GetCutMaterialPreset(), &preset);
        EXPECT_EQ(PresetOf(object).speed, 3);
    }
}

// Two presets can be equal and still differ in a value such as speed. The new value is then taken
// over, but the object does not count as changed.
TEST(ObjectPresets, AnEqualPresetCopiesItsValuesWithoutAChange) {
    CQZ_MivoObjectShape object;
    const FakePreset first(0, "Vinyl", 3);
    SetChangeCounter(0);
    object.SetCutMaterialPreset(&first);
    EXPECT_NE(GetChangeCounter(), 0u);  // a new preset differs from the empty one

    const FakePreset faster(0, "Vinyl", 9);
    SetChangeCounter(0);
    object.SetCutMaterialPreset(&faster);
    EXPECT_EQ(GetChangeCounter(), 0u);
    EXPECT_EQ(PresetOf(object).speed, 9);
    // Source and target are the same preset here, so the values must survive an assignment onto
    // themselves.
    object.SetCutMaterialPreset(object.GetCutMaterialPreset());  // its own preset
    EXPECT_EQ(PresetOf(object).speed, 9);

    FakePreset described(1, "Old", 0);
    EXPECT_EQ(object.DescribeCutMaterialPreset(described), QUERY_UNIFORM);
    EXPECT_EQ(described.name, "Vinyl");

    object.SetCutMaterialPreset(nullptr);
    EXPECT_EQ(object.GetCutMaterialPreset(), nullptr);
    EXPECT_NE(GetChangeCounter(), 0u);
    EXPECT_EQ(object.DescribeCutMaterialPreset(described), QUERY_EMPTY);
    EXPECT_EQ(described.name, "");
    // The 0 was copied by the first description, which replaced the 1 that the preset was made
    // with.
    EXPECT_EQ(described.action, 0);  // only the name is emptied
}

// The object passed first supplies the preset to match. Presets equal to it below the group take
// the edited values, while "Paper" keeps its speed of 1.
TEST(ObjectPresets, EditedPresetReachesEqualPresetsBelow) {
    CQZ_MivoObjectGroup group;
    auto* same = new CQZ_MivoObjectShape;
    auto* other = new CQZ_MivoObjectShape;
    group.AddChild(same);
    group.AddChild(other);
    same->EditRare().cutMaterialPreset = std::make_unique<FakePreset>(0, "Card", 1);
    other->EditRare().cutMaterialPreset = std::make_unique<FakePreset>(0, "Paper", 1);
    const FakePreset edited(0, "Card", 5);
    group.UpdateCutMaterialPreset(nullptr, &edited);
    // Without an object to match against, nothing is updated.
    EXPECT_EQ(PresetOf(*same).speed, 1);
    group.UpdateCutMaterialPreset(same, &edited);
    EXPECT_EQ(PresetOf(*same).speed, 5);
    EXPECT_EQ(PresetOf(*other).speed, 1);
}

TEST(ObjectPresets, ToolDataIsOwnedAndClearedDownTheTree) {
    // Declared before the group, so it is still there when the objects are destroyed and their
    // tool data counts down.
    int alive = 0;
    CQZ_MivoObjectGroup group;
    auto* child = new CQZ_MivoObjectShape;
    group.AddChild(child);
    group.SetToolData(std::make_unique<CountedToolData>(&alive));
    child->SetToolData(std::make_unique<CountedToolData>(&alive));
    child->SetToolData(std::make_unique<CountedToolData>(&alive));  // replaces
    // Three were made, and the child's first one was destroyed when it was replaced.
    EXPECT_EQ(alive, 2);
    EXPECT_NE(child->GetToolData(), nullptr);
    group.ClearToolData();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(child->GetToolData(), nullptr);
}

TEST(ObjectPresets, CutAndStrokePredicates) {
    CQZ_MivoObjectShape dot;
    dot.outline.MoveTo(0, 0, END_PATH_NONE);
    dot.outline.EndCurrentPath(END_PATH_NONE);
    EXPECT_FALSE(dot.CanBeCut());  // a single node

    CQZ_MivoObjectShape square;
    square.outline.AddRectangle(BOX_2D{0, 0, 1, 1});
    EXPECT_TRUE(square.CanBeCut());
    square.cutDrawType = CUT_DRAW_TYPE_PRINTCUT_PRINT;
    EXPECT_FALSE(square.CanBeCut());
    square.cutDrawType = CUT_DRAW_TYPE_PRINTCUT_CUT;
    EXPECT_TRUE(square.CanBeCut());
    EXPECT_FALSE(square.IsStrokeCheckCandidate());
    EXPECT_TRUE(square.HasVisibleStroke());
    square.fillType = FILL_TYPE_NONE;
    EXPECT_FALSE(square.HasVisibleFill());
    // An attached path object takes away both cutting and the visible stroke, although the cut
    // type set above still allows them.
    square.EditRare().pathObject = std::make_unique<CQZ_MivoObjectPath>();
    EXPECT_FALSE(square.CanBeCut());
    EXPECT_FALSE(square.HasVisibleStroke());

    // Still true with the path object attached: the loop below changes the type alone, and that
    // alone turns the answer to false.
    EXPECT_TRUE(square.IsPathConvertible());
    for (int type : {OBJECT_TYPE_RHINESTONE, OBJECT_TYPE_IMAGE, OBJECT_TYPE_PIERCE}) {
        square.type = type;
        EXPECT_FALSE(square.IsPathConvertible()) << type;
    }
}

TEST(ObjectPresets, OptionsAndPresetSizes) {
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 192, 48});
    // Sizes of zero or less are refused and leave the preset at its initial 3.0, as the next query
    // shows.
    EXPECT_FALSE(object.SetPresetWidth(0.0));
    EXPECT_FALSE(object.SetPresetHeight(-1.0));
    double value = 0;
    object.GetPresetWidth(value);
    EXPECT_EQ(value, 3.0);
    EXPECT_TRUE(object.SetWidthMode(1));  // takes the current width
    object.GetPresetWidth(value);
    // The outline is 192 by 48 units at 96 to the inch, so the presets become 2.0 wide and,
    // further down, 0.5 high.
    EXPECT_EQ(value, 2.0);
    EXPECT_TRUE(object.SetHeightMode(1));
    object.GetPresetHeight(value);
    EXPECT_EQ(value, 0.5);
    int mode = 0;
    EXPECT_EQ(object.GetHeightMode(mode), QUERY_UNIFORM);
    EXPECT_EQ(mode, 1);

    CQZ_MivoObjectShape flat;  // zero width keeps the old preset width
    EXPECT_TRUE(flat.SetWidthMode(1));
    flat.GetPresetWidth(value);
    // The variable held 0.5 from the height query, so this 3.0 is really written by the call.
    EXPECT_EQ(value, 3.0);

    object.SetOptionA(true);
    bool flag = false;
    // The option comes back through the bool argument, while the returned reference is null for
    // this shape.
    EXPECT_EQ(object.GetReference(&flag), nullptr);
    EXPECT_TRUE(flag);
    const void* reference = &object;
    EXPECT_EQ(object.QueryReference(reference), QUERY_UNIFORM);
    EXPECT_EQ(reference, nullptr);
    object.SetTextOption(true);
    // Starts as true, so the false below must have been written by the call.
    flag = true;
    object.GetTextOption(flag);
    EXPECT_FALSE(flag);  // only texts keep it
    EXPECT_TRUE(object.QueryAllFlag(7));
    object.EditGlyphFields().emScale = 5.0;
    // A plain shape answers 1.0 whatever scale its glyph fields hold.
    EXPECT_EQ(object.UpdateEmScale(), 1.0);
}

TEST(ObjectPresets, PieceLayersAreHiddenByExactName) {
    CQZ_MivoObjectGroup design;
    const char16_t* names[] = {u"Pieces",         u"pieces",        u"Piece", u"Pieces 2",
                               u"Embellishments", u"Embellishment", u"Other"};
    // Runs parallel to the names, and the layers are added in the same order, so index i means the
    // same layer in all three. The comparison is by case and by whole name: "pieces" and "Pieces
    // 2" stay visible.
    const bool hidden[] = {true, false, true, false, true, true, false};
    for (const char16_t* name : names) {
        auto* layer = new CQZ_MivoObjectGroup;
        layer->name.Assign(name);
        layer->AddChild(new CQZ_MivoObjectShape);
        design.AddChild(layer);
    }
    // The answer is false even though four layers are hidden, so it does not tell whether anything
    // was found.
    EXPECT_FALSE(design.HidePieceLayers());
    for (std::size_t i = 0; i < design.children.size(); ++i) {
        EXPECT_EQ(design.children[i]->visible, !hidden[i]) << i;
    }
    EXPECT_FALSE(design.children[0]->children[0]->visible);  // SetVisible reaches down
}
