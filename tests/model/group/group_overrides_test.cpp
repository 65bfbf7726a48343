// The group base over its children for options, presets, style, keys and
// attachments.
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/text/glyph.h"
#include "model/text/group_text_path.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

using attachment_fakes::FakePreset;
using service_fakes::FakePatternFill;

// Records the transforms the group sets on itself.
class RecordingGroup : public CQZ_MivoObjectGroup {
public:
    // Counts the call and then lets the base do its work, so the group behaves as it would without
    // the recording.
    void SetTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) override {
        ++refreshes;
        CQZ_MivoObjectGroup::SetTransform(matrix, flags);
    }
    int refreshes = 0;
};

}  // namespace

TEST(GroupOverrides, ReferencesAgreeByIdentity) {
    CQZ_MivoObjectGroup group;
    group.AddChild(new CQZ_MivoObjectShape);
    group.AddChild(new CQZ_MivoObjectShape);
    // Starts as a non-null pointer so that the null read back shows the query wrote its answer.
    // Two children without a reference agree on null, which counts as uniform and not as empty.
    const void* reference = &group;
    EXPECT_EQ(group.QueryReference(reference), QUERY_UNIFORM);
    EXPECT_EQ(reference, nullptr);
    // Any non-null address would do here; only its identity is compared with the null of the first
    // child.
    group.children[1]->EditRare().reference = &group;
    EXPECT_EQ(group.QueryReference(reference), QUERY_MIXED);
}

TEST(GroupOverrides, EmptyGroupKeepsItsOwnCopiesAndAnswersEmpty) {
    CQZ_MivoObjectGroup group;
    group.SetOptionA(true);
    group.SetOptionB(true);
    group.SetWeld(1);
    // The answer is 0 because there is no child to set, yet the group still keeps the 3 for
    // itself.
    EXPECT_EQ(group.SetToolIndex(3), 0);
    EXPECT_TRUE(group.optionA);
    EXPECT_TRUE(group.optionB);
    EXPECT_TRUE(group.weld);
    EXPECT_EQ(group.toolIndex, 3);
    uint8_t weld = 0;
    EXPECT_EQ(group.GetWeld(weld), QUERY_EMPTY);
    FakePreset preset(0, "x");
    EXPECT_EQ(group.DescribeCutMaterialPreset(preset), QUERY_EMPTY);
    int references = 0;
    // Passed in as a leftover from an earlier query: an empty group must overwrite it with null
    // and not leave the caller holding it.
    FakePatternFill stale(1, CQZ_FilePath(), &references);
    CQZ_PatternFillRecord* fill = &stale;
    EXPECT_EQ(group.QueryPatternFill(fill), QUERY_EMPTY);
    EXPECT_EQ(fill, nullptr);
    // With no children there is none to contradict the flag, so the answer is true. The width
    // setter below succeeds for the same kind of reason, while the calls that look for something
    // to build or find answer false.
    EXPECT_TRUE(group.QueryAllFlag(0));
    EXPECT_TRUE(group.SetPresetWidth(0.0));
    EXPECT_FALSE(group.BuildDashObjects(nullptr));
    EXPECT_FALSE(group.HasRhinestoneObject());
    EXPECT_TRUE(group.SetLatticeSettings(nullptr, true));
    EXPECT_EQ(group.GetLatticeSettings(), nullptr);
    EXPECT_EQ(group.GetLineFillSettings(), nullptr);
    EXPECT_EQ(group.GetPierceSettings(), nullptr);
}

TEST(GroupOverrides, SettersReachEveryChild) {
    CQZ_MivoObjectGroup group;
    auto* a = new CQZ_MivoObjectShape;
    auto* b = new CQZ_MivoObjectShape;
    group.AddChild(a);
    group.AddChild(b);
    // Only a gets an outline; b stays without paths, so the calls below also run over a child that
    // has nothing to work on.
    a->outline.AddRectangle(BOX_2D{0, 0, 1, 1});
    b->cutDrawType = CUT_DRAW_TYPE_DRAW;

    EXPECT_EQ(group.SetToolIndex(-2), 0);
    EXPECT_EQ(group.toolIndex, -2);  // the group's copy as given
    EXPECT_EQ(a->toolIndex, 0);      // each child's own rule
    // A negative width is refused through the group's answer, and the 5.0 that follows is accepted
    // and reaches the children.
    EXPECT_FALSE(group.SetPresetWidth(-1.0));
    EXPECT_TRUE(group.SetPresetWidth(5.0));
    EXPECT_EQ(b->Rare().presetWidth, 5.0);
    group.SetFillRule(1);
    group.SetBlendMode(2);
    group.ChangeDrawToCut();
    EXPECT_EQ(b->fillRule, 1);
    EXPECT_EQ(b->Rare().blendMode, 2);
    EXPECT_EQ(b->cutDrawType, CUT_DRAW_TYPE_CUT);
    group.ChangeToDraw();
    EXPECT_EQ(a->cutDrawType, CUT_DRAW_TYPE_DRAW);

    const FakePreset preset(0, "Card", 2);
    EXPECT_TRUE(group.SetCutMaterialPreset(&preset));
    FakePreset described(1, "");
    EXPECT_EQ(group.DescribeCutMaterialPreset(described), QUERY_UNIFORM);
    EXPECT_EQ(described.name, "Card");
    // Mixed has two sources, both tried here: one child without a preset beside one that has it,
    // and then two children whose presets differ.
    b->SetCutMaterialPreset(nullptr);
    EXPECT_EQ(group.DescribeCutMaterialPreset(described), QUERY_MIXED);
    const FakePreset paper(0, "Paper");
    b->SetCutMaterialPreset(&paper);
    EXPECT_EQ(group.DescribeCutMaterialPreset(described), QUERY_MIXED);

    group.CloseOpenPaths();
    group.ReversePaths();
    group.RemoveInnerPaths();
    // The lone rectangle survives all three path calls, since it has no other path around it that
    // would make it an inner one.
    EXPECT_EQ(a->outline.paths.size(), 1u);

    DASH_PATTERN stroke;
    stroke.lengths[0] = 2;
    group.SetCustomStroke(&stroke, false);
    // The child holds the very pointer it was given, not a copy of the pattern.
    EXPECT_EQ(b->Rare().customStroke, &stroke);
    std::vector<CQZ_MivoObject*> separate;
    EXPECT_TRUE(group.BuildDashObjects(&separate));  // a has an outline to dash
    // Two objects come back although only a has an outline. They belong to the caller, who deletes
    // them.
    EXPECT_EQ(separate.size(), 2u);
    for (CQZ_MivoObject* dash : separate) delete dash;
    a->weld = true;
    b->weld = true;
    // Now both children weld and no list is given, and the group reports that nothing was built.
    EXPECT_FALSE(group.BuildDashObjects(nullptr));
}

TEST(GroupOverrides, PatternFillsMergeLikeRecords) {
    int references = 0;
    const FakePatternFill fill(1, CQZ_FilePath(), &references);
    const FakePatternFill other(2, CQZ_FilePath(), &references);
    CQZ_MivoObjectShape lone;
    CQZ_PatternFillRecord* found = nullptr;
    // A single shape without a fill answers empty, whereas a group holding just such a shape
    // answers uniform with a null record. Callers have to check the record as well as the answer.
    EXPECT_EQ(lone.QueryPatternFill(found), QUERY_EMPTY);

    CQZ_MivoObjectGroup group;
    auto* first = new CQZ_MivoObjectShape;
    auto* second = new CQZ_MivoObjectShape;
    group.AddChild(first);
    EXPECT_EQ(group.QueryPatternFill(found), QUERY_UNIFORM);  // one leaf without a fill
    EXPECT_EQ(found, nullptr);
    group.AddChild(second);
    second->SetPatternFill(&fill);
    EXPECT_EQ(group.QueryPatternFill(found), QUERY_MIXED);
    // Even when the answer is mixed, the fill that was found is handed back. It is the record the
    // second shape's pattern object holds, so the comparison is with that and not with the local
    // fill.
    EXPECT_EQ(found, second->GetPatternObject()->fill.get());
    EXPECT_TRUE(group.SetPatternFill(&fill));
    EXPECT_EQ(group.QueryPatternFill(found), QUERY_UNIFORM);
    second->SetPatternFill(&other);
    EXPECT_EQ(group.QueryPatternFill(found), QUERY_MIXED);
}

// A group of exactly one text on a path and one other object applies style and shadow type to the
// text alone. The path keeps its defaults until a third child ends the rule.
TEST(GroupOverrides, TextOnAPathTakesThePairsStyle) {
    RecordingGroup pair;
    auto* text = new CQZ_MivoObjectGroupTextPath;
    auto* glyph = new CQZ_MivoObjectGlyph;
    text->AddChild(glyph);
    auto* path = new CQZ_MivoObjectShape;
    pair.AddChild(path);
    pair.AddChild(text);

    pair.SetStyle(STYLE_BLACKOUT, false);
    EXPECT_EQ(glyph->style, STYLE_BLACKOUT);
    EXPECT_EQ(path->style, STYLE_NORMAL);
    pair.SetShadowType(SHADOW_POINTED, false);
    EXPECT_EQ(glyph->shadowType, SHADOW_POINTED);
    EXPECT_EQ(path->shadowType, SHADOW_ROUNDED);
    // The style and shadow type calls together make the group set its transform once.
    EXPECT_EQ(pair.refreshes, 1);

    EXPECT_TRUE(pair.SetShadowSize(0.3));  // not under the rule
    EXPECT_EQ(path->shadowSize, 0.3);
    EXPECT_TRUE(pair.SetStyleAmount(2.0));
    DASH_PATTERN stroke;
    pair.SetCustomStroke(&stroke, false);
    // The three calls since the last check, for size, amount and stroke, add three refreshes to
    // the first one.
    EXPECT_EQ(pair.refreshes, 4);

    // With three children the group is no longer such a pair, so the next style reaches the path,
    // the new shape and the glyph alike.
    auto* third = new CQZ_MivoObjectShape;
    pair.AddChild(third);
    pair.SetStyle(STYLE_SHADOW, false);
    EXPECT_EQ(path->style, STYLE_SHADOW);
    EXPECT_EQ(third->style, STYLE_SHADOW);
    EXPECT_EQ(glyph->style, STYLE_SHADOW);
}
