// Colour and material groups: how objects are filed, key objects, regrouping,
// reordering, and re-filing a node under another preset.
#include <gtest/gtest.h>

#include <string>

#include "cutter/jobs/color_groups.h"
#include "cutter/jobs/material_groups.h"
#include "cutter/paths/shapes.h"
#include "model/object/appearance_types.h"

namespace {

using CQZ_MivoCutByColor::CUT_COLOR_GROUPS;
using CQZ_MivoCutByMaterialPreset::CUT_MATERIAL_PRESET_GROUPS;

// Sets both types outright, so a test does not lean on what MakeShape gives by default. Colours
// are left to the caller.
std::unique_ptr<CQZ_MivoObjectShape> Filled(int fillType, int strokeType) {
    auto shape = MakeShape(1, 1, 2, 2, false);
    shape->SetFillType(fillType);
    shape->SetStrokeType(strokeType);
    return shape;
}

// Writes the top groups in their order as name/tool:children, each followed by a space: two Card
// objects on tool 0 give "Card/0:2 ". The trailing space is part of the expected strings.
std::string Names(const CUT_MATERIAL_PRESET_GROUPS& groups) {
    std::string text;
    for (const auto& group : groups.groups) {
        text += group->name.ToUtf8String() + "/" + std::to_string(group->toolNumber) + ":" +
                std::to_string(group->children.size()) + " ";
    }
    return text;
}

// The two numbers are the same for every preset made here, so presets differ only by name and
// type.
CQZ_MivoCutMaterialPreset Preset(const char16_t* name, int type = PRESET_TYPE_CUT) {
    return CQZ_MivoCutMaterialPreset(name, 1, 1, type);
}

}  // namespace

TEST(ColourGroups, TheSameRedInTwoColourModelsMakesTwoGroups) {
    auto rgb = Filled(FILL_TYPE_COLOR, STROKE_TYPE_NONE);
    auto cmyk = Filled(FILL_TYPE_COLOR, STROKE_TYPE_NONE);
    auto rgbToo = Filled(FILL_TYPE_COLOR, STROKE_TYPE_NONE);
    CQZ_Color red{};
    red.SetRgb(1, 0, 0);
    red.alpha = 1.0;
    red.model = COLOR_MODEL_RGB;
    rgb->SetFillColor(red);
    rgbToo->SetFillColor(red);
    // Only the model field changes and the red set above stays, so the colour model alone must be
    // enough to keep the groups apart.
    red.model = COLOR_MODEL_CMYK;
    cmyk->SetFillColor(red);
    CUT_COLOR_GROUPS groups;
    for (CQZ_MivoObject* object : {rgb.get(), cmyk.get(), rgbToo.get()}) {
        EXPECT_TRUE(groups.AddObject(object, CUT_GROUP_BY_FILL));
    }
    ASSERT_EQ(groups.groups.size(), 2u);
    // Groups appear in the order of their first object and keep their objects in the order added,
    // so the third shape joins the first group behind the first shape.
    EXPECT_EQ(groups.groups[0]->objects, (std::vector<CQZ_MivoObject*>{rgb.get(), rgbToo.get()}));
    EXPECT_EQ(groups.groups[1]->objects, std::vector<CQZ_MivoObject*>{cmyk.get()});
}

// The two flags are not mirror images. Grouping by fill falls back on the stroke when there is no
// fill, so that case still gets a colour group; grouping by stroke does not fall back on the fill.
TEST(ColourGroups, ObjectsWithoutTheGroupingColourGoToTheNoColourGroup) {
    const struct {
        const char* label;
        int fill, stroke;
        std::uint8_t flag;
        std::int32_t kind;
    } cases[] = {
        {"neither fill nor stroke", FILL_TYPE_NONE, STROKE_TYPE_NONE, CUT_GROUP_BY_FILL,
         CUT_COLOR_GROUP_NONE},
        {"by stroke, fill only", FILL_TYPE_COLOR, STROKE_TYPE_NONE, CUT_GROUP_BY_STROKE,
         CUT_COLOR_GROUP_NONE},
        {"no fill, a stroke", FILL_TYPE_NONE, STROKE_TYPE_COLOR, CUT_GROUP_BY_FILL,
         CUT_COLOR_GROUP_COLOR},
        {"by stroke, a stroke", FILL_TYPE_NONE, STROKE_TYPE_COLOR, CUT_GROUP_BY_STROKE,
         CUT_COLOR_GROUP_COLOR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto shape = Filled(c.fill, c.stroke);
        CUT_COLOR_GROUPS groups;
        // Having no usable colour is no failure: the object is still filed and the call returns
        // true.
        EXPECT_TRUE(groups.AddObject(shape.get(), c.flag));
        ASSERT_EQ(groups.groups.size(), 1u);
        EXPECT_EQ(groups.groups[0]->kind, c.kind);
    }
}

TEST(ColourGroups, ChangingTheGroupingFlagRegroupsOnce) {
    auto a = Filled(FILL_TYPE_COLOR, STROKE_TYPE_COLOR), b = Filled(FILL_TYPE_COLOR, STROKE_TYPE_COLOR);
    CQZ_Color red{}, blue{}, black{};
    red.SetRgb(1, 0, 0);
    blue.SetRgb(0, 0, 1);
    black.SetRgb(0, 0, 0);
    for (CQZ_Color* c : {&red, &blue, &black}) {
        c->alpha = 1.0;
        c->model = COLOR_MODEL_RGB;
    }
    a->SetFillColor(red);
    b->SetFillColor(blue);
    a->SetStrokeColor(black);
    b->SetStrokeColor(black);
    auto key = Filled(FILL_TYPE_COLOR, STROKE_TYPE_COLOR);
    key->SetCutDrawType(CUT_DRAW_TYPE_COLORLAYERKEY_CUT);
    CUT_COLOR_GROUPS groups;
    // The regrouping below works from this list, so it must be filled as well as the groups. The
    // null entry checks that gaps are passed over.
    groups.loadedObjects = {a.get(), nullptr, b.get(), key.get()};
    // Flag 0 groups like the fill flag here: red and blue make two groups. The key object makes
    // none of its own.
    for (CQZ_MivoObject* object : groups.loadedObjects) groups.AddObject(object, 0);
    // Must come after the other objects are filed, since it adds the keys to the groups that exist
    // by then.
    groups.AddKeyObjectsToAllGroups();
    ASSERT_EQ(groups.groups.size(), 2u);
    // Switched off so that the last part of the test can show that regrouping builds new groups,
    // which start enabled.
    groups.groups[1]->enabled = 0;

    EXPECT_TRUE(groups.SetGroupingFlag(CUT_GROUP_BY_STROKE));
    ASSERT_EQ(groups.groups.size(), 1u);  // both strokes are black
    // The key comes last, so regrouping must file the ordinary objects first and then add the keys
    // again.
    EXPECT_EQ(groups.groups[0]->objects,
              (std::vector<CQZ_MivoObject*>{a.get(), b.get(), key.get()}));
    // Still one: the key must not be collected a second time when the objects are filed anew.
    EXPECT_EQ(groups.keyObjects.size(), 1u);
    // Asking for the flag already in force returns false and files nothing again, so the group
    // keeps its 3 objects.
    EXPECT_FALSE(groups.SetGroupingFlag(CUT_GROUP_BY_STROKE));
    EXPECT_EQ(groups.groups[0]->objects.size(), 3u);
    EXPECT_TRUE(groups.SetGroupingFlag(CUT_GROUP_BY_FILL));
    EXPECT_EQ(groups.groups.size(), 2u);
    EXPECT_EQ(groups.groups[1]->enabled, 1) << "switches set by the user are lost";
    std::vector<CQZ_MivoObject*> all;
    groups.CollectObjects(all);
    // Red holds a and the key, blue holds b and the key. An object is collected once for each
    // group it is in, so three shapes give 4.
    EXPECT_EQ(all.size(), 4u);
}

// The target is a place in the list before the move, and the entry goes in front of what stood
// there: 0 to 2 puts a before c and gives "bacd". A target past the end means the end, so 2 to 9
// gives "abdc". A source outside the list is refused and changes nothing.
TEST(ColourGroups, ReorderingMovesOneEntry) {
    const struct {
        int from, to;
        bool result;
        std::string expected;
    } cases[] = {
        {0, 2, true, "bacd"}, {3, 0, true, "dabc"}, {1, 1, true, "abcd"},
        {4, 0, false, "abcd"}, {-1, 0, false, "abcd"}, {2, 9, true, "abdc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // A fresh list for each case, so no move builds on the one before.
        std::vector<char> list{'a', 'b', 'c', 'd'};
        EXPECT_EQ(ReorderCutGroupObject(list, c.from, c.to), c.result);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.expected);
    }
}

TEST(MaterialGroups, TopNodesSortWithoutCaseButStayApartByCase) {
    CUT_MATERIAL_PRESET_GROUPS groups;
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> shapes;
    const struct {
        const char16_t* name;
        int tool;
    } objects[] = {{u"vinyl", 0}, {u"Card", 0}, {u"Vinyl", 0}, {u"card", 1}, {u"Vinyl", 0}};
    for (const auto& o : objects) {
        shapes.push_back(MakeShape(1, 1, 2, 2, false));
        const CQZ_MivoCutMaterialPreset preset = Preset(o.name);
        shapes.back()->SetCutMaterialPreset(&preset);
        shapes.back()->SetToolIndex(o.tool);
        EXPECT_TRUE(groups.AddObject(shapes.back().get(), nullptr));
    }
    // Names that differ only by case sort as equal, and "vinyl" stays ahead of "Vinyl" as it was
    // added first. The last object matches "Vinyl" exactly and joins it, making 2.
    EXPECT_EQ(Names(groups), "Card/0:1 card/1:1 vinyl/0:1 Vinyl/0:2 ");
    // Lookup needs the exact case and the same tool number. "VINYL" matches neither spelling, and
    // "card" exists on tool 1 only, as the group on tool 0 is "Card".
    EXPECT_EQ(groups.FindGroup(Preset(u"VINYL"), 0), nullptr);
    EXPECT_EQ(groups.FindGroup(Preset(u"card"), 0), nullptr);
    ASSERT_NE(groups.FindGroup(Preset(u"card"), 1), nullptr);
}

TEST(MaterialGroups, DrawGroupsComeFirstAndKeyObjectsJoinEveryGroup) {
    CUT_MATERIAL_PRESET_GROUPS groups;
    auto cut = MakeShape(1, 1, 2, 2, false), pen = MakeShape(1, 1, 2, 2, false);
    auto key = MakeShape(1, 1, 2, 2, false);
    // The draw preset's name sorts after "Card", so it can come first only through
    // MoveDrawGroupsFirst.
    const CQZ_MivoCutMaterialPreset card = Preset(u"Card"), zpen = Preset(u"Zebra pen", PRESET_TYPE_DRAW);
    cut->SetCutMaterialPreset(&card);
    pen->SetCutMaterialPreset(&zpen);
    key->SetCutDrawType(CUT_DRAW_TYPE_COLORLAYERKEY_CUT);
    for (CQZ_MivoObject* o : {cut.get(), key.get(), pen.get()}) groups.AddObject(o, nullptr);
    groups.MoveDrawGroupsFirst();
    // Each group has one object of its own; the key brings both to 2.
    groups.AddKeyObjectsToAllGroups();
    EXPECT_EQ(Names(groups), "Zebra pen/0:2 Card/0:2 ");
    for (const auto& group : groups.groups) EXPECT_EQ(group->children.back()->object, key.get());
    groups.groups[1]->expanded = 1;
    std::vector<CUT_MATERIAL_GROUP*> rows;
    groups.FlattenGroups(rows);
    // Both top nodes give a row, and only the expanded Card group adds its two children: 2 + 2 =
    // 4.
    EXPECT_EQ(rows.size(), 4u);
    groups.groups[1]->SetEnabled(false);
    // Switching a top node off must reach its children too.
    EXPECT_EQ(groups.groups[1]->children[0]->enabled, 0);
}

TEST(MaterialGroups, AttachGroupRefilesAChildUnderItsNewPreset) {
    CUT_MATERIAL_PRESET_GROUPS groups;
    auto a = MakeShape(1, 1, 2, 2, false), b = MakeShape(1, 1, 2, 2, false);
    const CQZ_MivoCutMaterialPreset card = Preset(u"Card"), vinyl = Preset(u"Vinyl");
    a->SetCutMaterialPreset(&card);
    b->SetCutMaterialPreset(&vinyl);
    groups.AddObject(a.get(), nullptr);
    groups.AddObject(b.get(), nullptr);
    ASSERT_EQ(Names(groups), "Card/0:1 Vinyl/0:1 ");

    // Card's only child is given a new preset: a new group, inserted sorted;
    // the emptied Card group goes.
    CUT_MATERIAL_GROUP* child = groups.groups[0]->children[0].get();
    const CQZ_MivoCutMaterialPreset leather = Preset(u"Leather");
    // Changes the preset of the node and its object but leaves the node where it is. Only
    // AttachGroup moves it, so the two calls belong together.
    ApplyMaterialPresetToGroup(child, &leather);
    EXPECT_EQ(dynamic_cast<CQZ_MivoCutMaterialPreset*>(a->GetCutMaterialPreset())->name.ToUtf8String(),
              "Leather");
    CUT_MATERIAL_GROUP* made = groups.AttachGroup(child);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Names(groups), "Leather/0:1 Vinyl/0:1 ");
    // The node itself is moved, not copied: the pointer taken before the call stays good and its
    // parent is set to the new group.
    EXPECT_EQ(made->children[0].get(), child);
    EXPECT_EQ(child->parent, made);

    // Then to an existing group: it joins it, and Leather goes.
    ApplyMaterialPresetToGroup(child, &vinyl);
    // Looked up before the move, so the next check shows that AttachGroup returns the group that
    // was already there and makes no second one.
    CUT_MATERIAL_GROUP* vinylGroup = groups.FindGroup(vinyl, 0);
    EXPECT_EQ(groups.AttachGroup(child), vinylGroup);
    EXPECT_EQ(Names(groups), "Vinyl/0:2 ");
    // A top node given the preset of another group hands over its children.
    auto c = MakeShape(1, 1, 2, 2, false);
    c->SetCutMaterialPreset(&card);
    groups.AddObject(c.get(), nullptr);
    CUT_MATERIAL_GROUP* cardGroup = groups.FindGroup(card, 0);
    ASSERT_NE(cardGroup, nullptr);
    vinylGroup = groups.FindGroup(vinyl, 0);
    cardGroup->Assign(vinyl);
    // Vinyl had two children and takes over Card's one, which makes 3. The Card node is gone from
    // the list afterwards, so cardGroup must not be used again.
    EXPECT_EQ(groups.AttachGroup(cardGroup), vinylGroup);
    EXPECT_EQ(Names(groups), "Vinyl/0:3 ");
    EXPECT_EQ(groups.AttachGroup(nullptr), nullptr);
}
