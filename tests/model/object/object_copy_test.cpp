// Copies of objects and of their properties, style records applied and
// stored, outline objects and baked attachments.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/dash_pattern.h"
#include "model/object/style_record.h"
#include "model/render/gradient.h"
#include "model/text/group_text.h"
#include "tests/model/object/appearance_fakes.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/object/object_test_support.h"
#include "tests/model/services/attachment_builder_fake.h"
#include "tests/model/services/outline_offset_fake.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using appearance_fakes::FakePen;
using appearance_fakes::Rgb;
using service_fakes::FakeBuilder;
using service_fakes::FakeOffset;
using attachment_fakes::FakePreset;
using attachment_fakes::PresetOf;
using object_test::ExpectBox;

// A source leaf whose every property differs from a new object's.
struct Source {
    // The object keeps a plain pointer to the stroke beside it, so a Source has to stay in place
    // while the object or a copy that took the stroke is in use.
    CQZ_MivoObjectShape object;
    DASH_PATTERN stroke;
    LATTICE_SETTINGS lattice;
    FakePreset preset{1, "Pen", 4};

    Source() {
        object.outline.AddRectangle(BOX_2D{0, 0, 10, 20});
        // One inch becomes 96 in the translation row of the matrix. Tests below look for that 96
        // to see whether the transform was copied.
        object.Translate(1.0, 0.0, TRANSFORM_COMMIT);
        object.SetFillColor(Rgb(1, 0, 0));
        object.SetFillAlpha(0.5);
        object.SetStrokeWidth(3.0);
        object.SetStrokeColor(Rgb(0, 0, 1));
        object.name.Assign(u"name");
        // The rarer fields are written through the Edit calls and read through GlyphFields and
        // Rare.
        object.EditGlyphFields().altName.Assign(u"alt");
        object.locked = true;
        object.shadowSize = 0.2;
        object.style = STYLE_BLACKOUT;
        object.weld = true;
        object.cutDrawType = CUT_DRAW_TYPE_SCORE;
        object.clipMode = CLIP_MODE_PATH;
        object.fillRule = 1;
        object.EditRare().blendMode = 3;
        object.toolIndex = 2;
        object.EditRare().tag = 77;
        object.EditRare().sourcePath.SetPath(u"/tmp/source.svg");
        stroke.lengths[0] = 3;
        object.EditRare().customStroke = &stroke;
        lattice.gap = 0.9;
        // The object gets a lattice record of its own, unlike the stroke above, which it merely
        // points to.
        object.EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>(lattice);
        // Stored directly in the field, so the draw type set above stays at score even though the
        // preset is a draw one.
        object.EditRare().cutMaterialPreset = std::make_unique<FakePreset>(preset);
    }
};

}  // namespace

TEST(ObjectCopy, CloneCopiesOutlineAndIdOnlyWhenAsked) {
    Source source;
    // A bare clone has a new id, no outline and zero bounds. Of the properties, the fill alone was
    // asked for, so the stroke width remains at the default 1 and not the source's 3.
    std::unique_ptr<CQZ_MivoObject> bare(source.object.Clone(CLONE_BARE, COPY_FILL));
    EXPECT_NE(bare->id, source.object.id);
    EXPECT_TRUE(bare->outline.paths.empty());
    ExpectBox(bare->GetBounds(), 0, 0, 0, 0);
    EXPECT_EQ(bare->FillColor().red, 1.0);
    EXPECT_EQ(bare->strokeWidth, 1.0);  // the stroke was not asked for

    std::unique_ptr<CQZ_MivoObject> full(
        source.object.Clone(CLONE_OUTLINE | CLONE_KEEP_ID, COPY_ALL_PROPERTIES));
    EXPECT_EQ(full->id, source.object.id);
    ASSERT_EQ(full->outline.paths.size(), 1u);
    // The path must be a copy at a different address, so that the two objects do not share an
    // outline.
    EXPECT_NE(full->outline.paths[0], source.object.outline.paths[0]);
    EXPECT_EQ(full->transform.Get().m[2][0], 96.0);
    // The outline spans x = 0 to 10, and the copied transform shifts it by 96, giving 96 to 106.
    ExpectBox(full->GetBounds(), 96, 0, 106, 20);
    EXPECT_EQ(full->style, STYLE_BLACKOUT);
    ASSERT_NE(full->Rare().latticeSettings, nullptr);
    EXPECT_EQ(full->Rare().latticeSettings->gap, 0.9);
}

TEST(ObjectCopy, PropertyFlagsOfALeaf) {
    // Every flag is tested from both sides: with all the other flags set the property must stay
    // behind, and with that flag alone it must arrive. The first catches a property copied under
    // the wrong flag.
    struct Case {
        const char* what;
        COPY_FLAGS flag;
        std::function<bool(const CQZ_MivoObject&)> copied;
    } cases[] = {
        {"fill", COPY_FILL,
         [](const CQZ_MivoObject& t) { return t.FillColor().red == 1.0 && t.fillAlpha == 0.5; }},
        {"stroke", COPY_STROKE,
         [](const CQZ_MivoObject& t) {
             return t.strokeWidth == 3.0 && t.StrokeColor().blue == 1.0 &&
                    t.Rare().customStroke != nullptr;
         }},
        {"names", COPY_NAMES,
         [](const CQZ_MivoObject& t) {
             return t.name.view() == u"name" && t.GlyphFields().altName.view() == u"alt";
         }},
        {"visibility", COPY_VISIBILITY, [](const CQZ_MivoObject& t) { return t.locked; }},
        {"shadow", COPY_SHADOW, [](const CQZ_MivoObject& t) { return t.shadowSize == 0.2; }},
        {"style", COPY_STYLE, [](const CQZ_MivoObject& t) { return t.style == STYLE_BLACKOUT; }},
        {"lattice", COPY_LATTICE,
         [](const CQZ_MivoObject& t) {
             // The pointer is tested first, because this also runs on the target that was given no
             // lattice.
             return t.Rare().latticeSettings && t.Rare().latticeSettings->gap == 0.9;
         }},
        {"cut preset", COPY_CUT_PRESET,
         [](const CQZ_MivoObject& t) {
             // The draw type is copied as score whatever the flags, so finding draw here shows
             // that taking over the preset changes it afterwards.
             return t.Rare().cutMaterialPreset && PresetOf(t).speed == 4 &&
                    t.cutDrawType == CUT_DRAW_TYPE_DRAW;  // a draw preset makes a draw object
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Source source;
        CQZ_MivoObjectShape without;
        source.object.CopyPropertiesTo(&without, WithoutFlags(COPY_ALL_PROPERTIES, c.flag));
        EXPECT_FALSE(c.copied(without));
        CQZ_MivoObjectShape with;
        // The return value is the source's tag, 77, whichever flag was given.
        EXPECT_EQ(source.object.CopyPropertiesTo(&with, c.flag), 77);
        EXPECT_TRUE(c.copied(with));
    }
}

TEST(ObjectCopy, PropertiesCopiedWhateverTheFlags) {
    Source source;
    CQZ_MivoObjectShape target;
    // No flag is set, so whatever arrives here is copied unconditionally. A new property that
    // needs no flag belongs in this list.
    source.object.CopyPropertiesTo(&target, COPY_NONE);
    EXPECT_TRUE(target.weld);
    EXPECT_EQ(target.cutDrawType, CUT_DRAW_TYPE_SCORE);
    EXPECT_EQ(target.clipMode, CLIP_MODE_PATH);
    EXPECT_EQ(target.fillRule, 1);
    EXPECT_EQ(target.Rare().blendMode, 3);
    EXPECT_EQ(target.toolIndex, 2);
    EXPECT_EQ(target.Rare().tag, 77);
    EXPECT_TRUE(target.Rare().sourcePath.GetPath() == u"/tmp/source.svg");
    // The source has red 1 in its fill and 0 in its stroke, so equal reds show that the pair was
    // not taken over.
    EXPECT_EQ(target.FillColor().red, target.StrokeColor().red);  // the appearance stays
    EXPECT_FALSE(target.locked);
}

TEST(ObjectCopy, ContainersCopyThroughTheirGettersAndTheirFirstChild) {
    // Declared before the group, so it outlives the child that points to it.
    DASH_PATTERN stroke;
    stroke.lengths[0] = 2;
    CQZ_MivoObjectGroup group;
    for (int i = 0; i < 2; ++i) {
        auto* child = new CQZ_MivoObjectShape;
        child->SetFillColor(Rgb(0, 1, 0));
        child->shadowSize = 0.3;
        group.AddChild(child);
    }
    // The custom stroke is set on the first child alone, which makes that child the one the
    // container's copy has to read it from.
    group.children[0]->EditRare().customStroke = &stroke;
    group.expanded = true;

    CQZ_MivoObjectGroupText text;
    // Set to true first, so that the false below can come only from the copy.
    text.expanded = true;
    group.CopyPropertiesTo(&text, COPY_VISIBILITY | COPY_FILL | COPY_STROKE | COPY_SHADOW);
    EXPECT_FALSE(text.expanded);  // texts are shown closed
    CQZ_MivoObjectShape leaf;
    group.CopyPropertiesTo(&leaf, COPY_VISIBILITY | COPY_FILL | COPY_STROKE | COPY_SHADOW);
    EXPECT_TRUE(leaf.expanded);
    EXPECT_EQ(leaf.FillColor().green, 1.0);
    EXPECT_EQ(leaf.Rare().customStroke, &stroke);
    EXPECT_NE(leaf.shadowSize, 0.3);  // no shadow from a container
}

TEST(ObjectCopy, CreateCopyAndAppearance) {
    Source source;
    // Without the transform the copy starts at the origin. In both forms it is a way to get the
    // look of the fill, not the shape: the outline is empty and the stroke keeps its default.
    std::unique_ptr<CQZ_MivoObject> plain(source.object.CreateCopy(false));
    EXPECT_EQ(plain->transform.Get().m[2][0], 0.0);
    EXPECT_TRUE(plain->outline.paths.empty());
    EXPECT_EQ(plain->FillColor().red, 1.0);
    EXPECT_EQ(plain->strokeWidth, 1.0);
    std::unique_ptr<CQZ_MivoObject> moved(source.object.CreateCopy(true));
    EXPECT_EQ(moved->transform.Get().m[2][0], 96.0);

    CQZ_MivoObjectShape target;
    // The stroke pattern is passed on as the same pointer, so source and target share it.
    source.object.CopyAppearanceTo(&target);
    EXPECT_EQ(target.strokeWidth, 3.0);
    EXPECT_EQ(target.cutDrawType, CUT_DRAW_TYPE_SCORE);
    EXPECT_EQ(target.Rare().customStroke, &source.stroke);
    EXPECT_EQ(target.fillAlpha, 1.0);  // alphas are not given

    CQZ_MivoObjectShape receiver;
    source.object.CopyToolAndPresetTo(&receiver);
    EXPECT_EQ(receiver.toolIndex, 2);
    EXPECT_EQ(PresetOf(receiver).name, "Pen");
}

TEST(ObjectCopy, StyleRecordAppliesFillAndStrokeHalves) {
    STYLE_RECORD record;
    record.fillType = FILL_TYPE_GRADIENT;
    record.fillColor = Rgb(0, 1, 0);
    record.fillAlpha = 0.1;
    record.gradient = std::make_unique<CQZ_MivoGradient>();
    record.strokeType = STROKE_TYPE_PEN;
    const FakePen pen(9, Rgb(1, 1, 0));
    // The pen is set although the first call asks for the fill half. It must not reach that
    // object, which is why its pen is checked to be null.
    record.SetPen(&pen);

    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 40, 10});
    object.ApplyStyleRecord(&record, STYLE_RECORD_FILL);
    EXPECT_EQ(object.fillType, FILL_TYPE_GRADIENT);
    ASSERT_NE(object.Rare().gradient, nullptr);
    // The shape is 40 units wide, so the gradient's end point lands at x = 40. The outline
    // therefore has to be in place before the record is applied.
    EXPECT_EQ(object.Rare().gradient->geometry.base.end.x, 40.0);  // fitted to the bounds
    EXPECT_EQ(object.fillAlpha, 1.0);
    EXPECT_EQ(object.Rare().pen, nullptr);

    // The record still holds its gradient, but its type now says colour. The type decides, so the
    // second object gets no gradient.
    record.fillType = FILL_TYPE_COLOR;
    CQZ_MivoObjectShape colour;
    colour.ApplyStyleRecord(&record, STYLE_RECORD_FILL | STYLE_RECORD_STROKE);
    EXPECT_EQ(colour.Rare().gradient, nullptr);
    ASSERT_NE(colour.Rare().pen, nullptr);
    EXPECT_EQ(colour.Rare().pen->GetUniqueId(), 9);

    STYLE_RECORD stored;
    colour.StoreStyleRecord(&stored, STYLE_RECORD_STROKE);
    EXPECT_EQ(stored.strokeType, STROKE_TYPE_PEN);
    EXPECT_EQ(stored.fillType, 0);  // the fill half was not asked for
}

TEST(ObjectCopy, OutlineObjectsAndPathLists) {
    FakeBuilder builder;
    // The fake stands in for the service until the end of the test. It has to be in place before
    // SetLatticeSettings, which has the lattice's outline built.
    ScopedModelServices scoped(&MODEL_SERVICES::attachmentBuilder, &builder);
    CQZ_MivoObjectShape object;
    object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    LATTICE_SETTINGS lattice;
    object.SetLatticeSettings(&lattice, true);

    std::unique_ptr<CQZ_MivoObject> shape(object.CreateOutlineObject(OUTLINE_OBJECT_NONE));
    EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
    ASSERT_EQ(shape->outline.paths.size(), 1u);
    ExpectBox(shape->outline.paths[0]->bounds, -2, -2, 12, 12);  // the lattice's outline
    std::unique_ptr<CQZ_MivoObject> canvas(object.CreateOutlineObject(OUTLINE_OBJECT_CANVAS));
    EXPECT_EQ(canvas->type, OBJECT_TYPE_CANVAS);

    // Taken before the path list changes, to show that SetPathList replaces the paths but leaves
    // the stored bounds alone: the path grows to -2 to 12 while the bounds keep their old values.
    // A null list is ignored and does not clear the outline.
    const BOX_2D before = object.GetBounds();
    object.SetPathList(nullptr, CLONE_NONE);
    EXPECT_EQ(object.outline.paths.size(), 1u);
    object.SetPathList(&object.outline, CLONE_NONE);  // its own list: kept
    EXPECT_EQ(object.outline.paths.size(), 1u);
    object.SetPathList(&shape->outline, CLONE_NONE);
    ExpectBox(object.outline.paths[0]->bounds, -2, -2, 12, 12);
    ExpectBox(object.GetBounds(), before.x0, before.y0, before.x1, before.y1);  // not updated
}

TEST(ObjectCopy, BakeAttachmentTakesTheFirstOfRhinestoneLatticeAndStyle) {
    FakeBuilder builder;
    ScopedModelServices scopedBuilder(&MODEL_SERVICES::attachmentBuilder, &builder);
    FakeOffset offset;
    ScopedModelServices scopedOffset(&MODEL_SERVICES::outlineOffset, &offset);
    RHINESTONE_SETTINGS stones{};
    stones.Init();

    CQZ_MivoObjectShape both;
    both.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    // The object carries a shadow and rhinestones at once, and the rhinestones win. The shadow's
    // object is left in place, although the style goes back to normal.
    both.SetStyle(STYLE_SHADOW, true);
    both.SetRhinestoneSettings(&stones, true);
    both.Translate(1.0, 0.0, TRANSFORM_COMMIT);
    // The pointers are noted before baking so that they can be compared afterwards. The check that
    // there are some matters, since two empty lists would be equal too.
    const std::vector<BEZIER_PATH*> stonePaths = both.Rare().rhinestoneObject->outline.paths;
    ASSERT_FALSE(stonePaths.empty());
    EXPECT_TRUE(both.BakeAttachment());
    EXPECT_EQ(both.outline.paths, stonePaths);  // moved, not copied
    EXPECT_EQ(both.Rare().rhinestoneObject, nullptr);
    EXPECT_EQ(both.Rare().rhinestoneSettings, nullptr);
    EXPECT_NE(both.Rare().styleObject, nullptr);  // kept
    EXPECT_EQ(both.style, STYLE_NORMAL);
    // The object was moved by 96 above. Baking replaces its transform, so that shift is gone.
    EXPECT_EQ(both.transform.Get().m[2][0], 0.0);

    CQZ_MivoObjectShape shadowed;
    shadowed.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    shadowed.SetStyle(STYLE_SHADOW, true);
    EXPECT_TRUE(shadowed.BakeAttachment());
    EXPECT_EQ(shadowed.Rare().styleObject, nullptr);
    // With no rhinestones or lattice the shadow is baked. Its outline reaches 4.8 units, or 0.05
    // inch, past the 10 x 10 rectangle on every side.
    ExpectBox(shadowed.outline.paths[0]->bounds, -4.8, -4.8, 14.8, 14.8, 1e-9);

    CQZ_MivoObjectShape lattice;
    lattice.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    LATTICE_SETTINGS settings;
    lattice.SetLatticeSettings(&settings, true);
    // A shift put on the attachment alone turns up in the object after baking, which shows where
    // the new transform comes from.
    lattice.Rare().latticeObject->transform.Edit().m[2][1] = 5.0;
    lattice.style = STYLE_BLACKOUT;
    EXPECT_TRUE(lattice.BakeAttachment());
    EXPECT_EQ(lattice.transform.Get().m[2][1], 5.0);
    EXPECT_EQ(lattice.Rare().latticeSettings, nullptr);
    EXPECT_EQ(lattice.style, STYLE_NORMAL);

    CQZ_MivoObjectShape plain;
    // Compare the lattice case above, where baking reset the same style to normal. With no
    // attachment the call still returns true, so the result does not tell whether something was
    // baked.
    plain.style = STYLE_BLACKOUT;
    EXPECT_TRUE(plain.BakeAttachment());
    EXPECT_EQ(plain.style, STYLE_BLACKOUT);  // nothing to bake: nothing changes
}
