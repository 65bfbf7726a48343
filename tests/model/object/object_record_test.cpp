#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/document/root.h"
#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/group/hilite_box.h"
#include "model/group/weed_box.h"
#include "model/kinds/freehand.h"
#include "model/kinds/image.h"
#include "model/kinds/livarot_object.h"
#include "model/kinds/path_object.h"
#include "model/kinds/pattern.h"
#include "model/kinds/pierce.h"
#include "model/kinds/rhinestone.h"
#include "model/object/dash_object.h"
#include "model/object/lattice_settings.h"
#include "model/object/object_counters.h"
#include "model/render/gradient.h"
#include "model/text/glyph.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "tests/model/object/appearance_fakes.h"
#include "ui/draw/draw_surface.h"

namespace {

bool IsIdentity(const MATRIX_3X3& m) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (m.m[r][c] != (r == c ? 1.0 : 0.0)) return false;
        }
    }
    return true;
}

void ExpectRgbGrey(const CQZ_Color& c, double value) {
    EXPECT_EQ(c.model, COLOR_MODEL_RGB);
    EXPECT_DOUBLE_EQ(c.red, value);
    EXPECT_DOUBLE_EQ(c.green, value);
    EXPECT_DOUBLE_EQ(c.blue, value);
    EXPECT_EQ(c.cyan + c.magenta + c.yellow + c.black, 0.0);
    EXPECT_EQ(c.alpha, 1.0);
}

// Links without the tree operations, so the record is tested on its own.
void Adopt(CQZ_MivoObject& parent, CQZ_MivoObject* child) {
    parent.children.push_back(child);
    child->parent = &parent;
}

}  // namespace

TEST(ObjectRecord, FreshObjectHasTheDefaults) {
    CQZ_MivoObject object;
    EXPECT_EQ(object.type, OBJECT_TYPE_BASE);
    EXPECT_EQ(object.fillType, 1);
    EXPECT_EQ(object.strokeType, 1);
    ExpectRgbGrey(object.FillColor(), 136.0 / 255.0);
    ExpectRgbGrey(object.StrokeColor(), 136.0 / 255.0);
    ExpectRgbGrey(object.LayerColor(), 0.0);
    EXPECT_EQ(object.strokeWidth, 1.0);
    EXPECT_EQ(object.strokeMiter, 10.0);
    EXPECT_EQ(object.Rare().presetWidth, 3.0);
    EXPECT_EQ(object.Rare().presetHeight, 3.0);
    EXPECT_EQ(object.shadowType, 1);
    EXPECT_EQ(object.Rare().styleAmount, 1.0);
    EXPECT_EQ(object.GlyphFields().emWidth, 1.0);
    EXPECT_EQ(object.GlyphFields().emHeight, 1.0);
    EXPECT_EQ(object.GlyphFields().emScale, 1.0);
    EXPECT_TRUE(object.visible);
    EXPECT_FALSE(object.selected || object.locked || object.weld || object.expanded);
    EXPECT_TRUE(object.thumbnailDirty);
    EXPECT_TRUE(IsIdentity(object.transform));
    EXPECT_TRUE(IsIdentity(object.Rare().savedTransform));
    for (const MATRIX_3X3& m : object.workMatrices) EXPECT_TRUE(IsIdentity(m));
    EXPECT_TRUE(object.outline.paths.empty());
    EXPECT_EQ(object.outline.owner, &object);
    EXPECT_EQ(object.bounds.x0 + object.bounds.x1 + object.bounds.y0 + object.bounds.y1, 0.0);
    EXPECT_TRUE(object.name.IsEmpty());
    EXPECT_TRUE(object.Rare().sourcePath.IsEmpty());
    EXPECT_EQ(object.parent, nullptr);
    EXPECT_EQ(object.page, nullptr);
    EXPECT_FALSE(object.Rare().pierceSettings.has_value());
}

// The work matrices read as identities until one is written; resetting one
// or all gives identities back, and a write leaves the others alone.
TEST(ObjectRecord, WorkMatricesAreIdentitiesUntilWritten) {
    CQZ_WorkMatrices work;
    const CQZ_WorkMatrices& shown = work;
    for (int i = 0; i < CQZ_WorkMatrices::kCount; ++i) EXPECT_TRUE(IsIdentity(shown[i]));
    work.SetIdentity(2);  // nothing held: stays as it is
    EXPECT_TRUE(IsIdentity(shown[2]));

    work[1].m[2][0] = 5.0;
    EXPECT_EQ(shown[1].m[2][0], 5.0);
    EXPECT_TRUE(IsIdentity(shown[0]) && IsIdentity(shown[2]) && IsIdentity(shown[3]));
    work[3].m[0][1] = 1.0;
    work.SetIdentity(1);
    EXPECT_TRUE(IsIdentity(shown[1]));
    EXPECT_EQ(shown[3].m[0][1], 1.0);
    work.Reset();
    for (const MATRIX_3X3& m : shown) EXPECT_TRUE(IsIdentity(m));
}

// The rare fields read as their defaults until one object writes them; what
// it writes stays its own, and a save and restore of the transform still
// brings the saved matrix and stroke width back.
TEST(ObjectRecord, RareFieldsAreDefaultsUntilWrittenAndStayPerObject) {
    CQZ_MivoObjectShape edited, untouched;
    const OBJECT_RARE_FIELDS& defaults = untouched.Rare();
    EXPECT_TRUE(IsIdentity(defaults.savedTransform));
    EXPECT_EQ(defaults.savedStrokeWidth, 0.0);
    EXPECT_EQ(defaults.platformWidths[0] + defaults.platformWidths[1], 0.0);
    EXPECT_EQ(defaults.emOrigin.x + defaults.emOrigin.y, 0.0);
    EXPECT_EQ(defaults.extraBounds[0], 99999999.0);
    EXPECT_EQ(defaults.extraBounds[1], -99999999.0);
    EXPECT_TRUE(defaults.cutSubstitutes.empty());
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    untouched.GetExtraBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 99999999.0);
    EXPECT_EQ(maxY, -99999999.0);

    MATRIX_3X3 moved = MATRIX_3X3::Identity();
    moved.m[2][0] = 7.0;
    edited.SetTransform(moved, TRANSFORM_COMMIT);
    edited.strokeWidth = 3.0;
    edited.SaveTransformState();
    edited.SetEmOriginX(2.5);
    edited.strokeWidth = 9.0;
    MATRIX_3X3 later = MATRIX_3X3::Identity();
    later.m[2][1] = -4.0;
    edited.SetTransform(later, TRANSFORM_COMMIT);
    EXPECT_EQ(edited.Rare().savedTransform.m[2][0], 7.0);
    EXPECT_EQ(edited.Rare().emOrigin.x, 2.5);
    edited.RestoreTransformState();
    EXPECT_EQ(edited.transform.Get().m[2][0], 7.0);
    EXPECT_EQ(edited.transform.Get().m[2][1], 0.0);
    EXPECT_EQ(edited.strokeWidth, 3.0);

    EXPECT_TRUE(IsIdentity(untouched.Rare().savedTransform));
    EXPECT_EQ(untouched.Rare().emOrigin.x, 0.0);
    EXPECT_EQ(CQZ_MivoObjectShape().Rare().savedStrokeWidth, 0.0);
}

// The stroke colour reads as the default grey until one is stored; a colour
// that differs from the default only in its model is kept as it is, and the
// colour number of a stored CMYK master refreshes its RGB form in place as
// writing a CQZ_Color's number does.
TEST(ObjectRecord, StrokeColourIsTheDefaultUntilStoredAndKeepsWhatIsStored) {
    CQZ_MivoObjectShape plain, grey, cmyk;
    const CQZ_Color defaultGrey = plain.StrokeColor();
    grey.StoreStrokeColor(defaultGrey);
    EXPECT_FALSE(grey.StrokeColor().IsDifferent(defaultGrey));
    EXPECT_EQ(grey.StrokeColorRef(), 0x888888u);

    CQZ_Color otherModel = defaultGrey;
    otherModel.model = COLOR_MODEL_GREY;
    grey.StoreStrokeColor(otherModel);
    EXPECT_EQ(grey.StrokeColor().model, COLOR_MODEL_GREY);
    EXPECT_EQ(plain.StrokeColor().model, COLOR_MODEL_RGB);

    CQZ_Color cyan{};
    cyan.SetCmyk(1.0, 0.0, 0.0, 0.0);
    cyan.model = COLOR_MODEL_CMYK;
    cyan.red = cyan.green = cyan.blue = 0.5;  // a stale RGB form
    cmyk.StoreStrokeColor(cyan);
    CQZ_Color written = cyan;
    const uint32_t number = written.ToColorRef();
    ASSERT_NE(written.blue, 0.5);
    EXPECT_EQ(cmyk.StrokeColorRef(), number);
    EXPECT_EQ(cmyk.StrokeColor().red, written.red);  // refreshed where it is stored
    EXPECT_EQ(cmyk.StrokeColor().blue, written.blue);

    cmyk.EditStrokeColor()->SetRgb(1.0, 0.0, 0.0);
    EXPECT_EQ(cmyk.StrokeColor().red, 1.0);
    std::unique_ptr<CQZ_MivoObject> copy(cmyk.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->StrokeColor().IsDifferent(cmyk.StrokeColor()));
    EXPECT_FALSE(plain.StrokeColor().IsDifferent(defaultGrey));
}

namespace {

// A call that stores a default, named for the trace.
struct QUIET_STORE {
    const char* name;
    std::function<void(CQZ_MivoObject&)> storeDefault;
};

// After each call, a shape and its full copy still read the shared record of
// defaults: the call made no record of its own.
template <typename RecordOf, typename Record, std::size_t N>
void ExpectQuietStoresMakeNoRecord(const QUIET_STORE (&quiet)[N], RecordOf recordOf,
                                   const Record* defaults) {
    for (const QUIET_STORE& c : quiet) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectShape object;
        object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
        c.storeDefault(object);
        EXPECT_EQ(recordOf(object), defaults);
        std::unique_ptr<CQZ_MivoObject> copy(object.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(recordOf(*copy), defaults);
    }
}

}  // namespace

// The attachments, preset, links and the seldom set numbers live in the side
// record: an object that never wrote one reads the defaults and holds no
// record (it answers with the one record of defaults every such object
// shares), the everyday calls that store a default leave it so, and a
// written value stays with its object through a copy and a reset.
TEST(ObjectRecord, SideRecordFieldsReadDefaultsAndAreMadeOnlyByAWrite) {
    CQZ_MivoObjectShape plain;
    const OBJECT_RARE_FIELDS* const defaults = &plain.Rare();
    EXPECT_EQ(defaults->styleObject, nullptr);
    EXPECT_EQ(defaults->pathObject, nullptr);
    EXPECT_EQ(defaults->rhinestoneSettings, nullptr);
    EXPECT_EQ(defaults->rhinestoneObject, nullptr);
    EXPECT_EQ(defaults->patternObject, nullptr);
    EXPECT_EQ(defaults->cutMaterialPreset, nullptr);
    EXPECT_EQ(defaults->customStroke, nullptr);
    EXPECT_EQ(defaults->pathPartner, nullptr);
    EXPECT_EQ(defaults->weldResult, nullptr);
    EXPECT_EQ(defaults->styleAmount, 1.0);
    EXPECT_EQ(defaults->tag, 0);
    EXPECT_EQ(defaults->typeFlag, 0);
    EXPECT_EQ(defaults->blendMode, 0);

    const QUIET_STORE quiet[] = {
        {"no blend mode", [](CQZ_MivoObject& o) { o.SetBlendMode(0); }},
        {"no custom stroke", [](CQZ_MivoObject& o) { o.SetCustomStroke(nullptr, false); }},
        {"no pattern fill", [](CQZ_MivoObject& o) { o.SetPatternFill(nullptr); }},
        {"no rhinestones", [](CQZ_MivoObject& o) { o.SetRhinestoneSettings(nullptr, true); }},
        {"no cut preset", [](CQZ_MivoObject& o) { o.SetCutMaterialPreset(nullptr); }},
        {"no fill", [](CQZ_MivoObject& o) { o.SetFillType(0); }},
        {"attachments removed",
         [](CQZ_MivoObject& o) { o.RemoveAttachments(REMOVE_ALL_ATTACHMENTS); }},
        {"a reset", [](CQZ_MivoObject& o) { o.Reset(); }},
        {"the default layer colour", [](CQZ_MivoObject& o) { o.SetLayerColor(o.LayerColor()); }},
    };
    ExpectQuietStoresMakeNoRecord(
        quiet, [](const CQZ_MivoObject& o) { return &o.Rare(); }, defaults);
    // A group path is the one kind that marks itself.
    EXPECT_EQ(CQZ_MivoObjectGroupPath().Rare().typeFlag, 1);

    CQZ_MivoObjectShape edited;
    edited.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    edited.SetBlendMode(5);
    edited.EditRare().tag = 12;
    ASSERT_TRUE(edited.SetStyleAmount(0.25));
    RHINESTONE_SETTINGS stones{};
    stones.stoneSize = 3.0;
    stones.spacing = 1.0;
    edited.SetRhinestoneSettings(&stones, false);
    EXPECT_NE(&edited.Rare(), defaults);
    EXPECT_EQ(&plain.Rare(), defaults);
    std::unique_ptr<CQZ_MivoObject> copy(edited.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Rare().blendMode, 5);
    EXPECT_EQ(copy->Rare().tag, 12);
    ASSERT_NE(copy->Rare().rhinestoneSettings, nullptr);
    EXPECT_EQ(copy->Rare().rhinestoneSettings->stoneSize, 3.0);
    double amount = 0.0;
    edited.GetStyleAmount(amount);
    EXPECT_EQ(amount, 0.25);
    // A reset frees the attachments; the numbers stay, as every flag does.
    edited.Reset();
    EXPECT_EQ(edited.Rare().rhinestoneSettings, nullptr);
    EXPECT_EQ(edited.Rare().blendMode, 5);
    EXPECT_EQ(edited.Rare().tag, 12);
}

// The pen and the gradient live in the side record too: clearing either
// makes none, a set one goes through a copy, and a reset frees both.
TEST(ObjectRecord, PenAndGradientAreKeptInTheSideRecord) {
    CQZ_MivoObjectShape plain;
    const OBJECT_RARE_FIELDS* const defaults = &plain.Rare();
    EXPECT_EQ(defaults->pen, nullptr);
    EXPECT_EQ(defaults->gradient, nullptr);
    CQZ_MivoObjectShape cleared;
    cleared.SetPen(nullptr);
    EXPECT_FALSE(cleared.SetGradient(nullptr, nullptr));
    EXPECT_EQ(&cleared.Rare(), defaults);

    CQZ_MivoObjectShape styled;
    styled.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    const appearance_fakes::FakePen pen(42, appearance_fakes::Rgb(0.0, 0.5, 1.0));
    styled.SetStrokeType(STROKE_TYPE_PEN);
    styled.SetPen(&pen);
    CQZ_MivoGradient gradient;
    gradient.SetEndPoints(0, 0, 10, 0);
    styled.SetFillType(FILL_TYPE_GRADIENT);
    ASSERT_TRUE(styled.SetGradient(&gradient, nullptr));
    CQZ_PenRecord* heldPen = nullptr;
    styled.GetPen(heldPen);
    ASSERT_NE(heldPen, nullptr);
    EXPECT_EQ(heldPen->GetUniqueId(), 42);
    EXPECT_EQ(styled.StrokeColor().blue, 1.0);  // the pen's colour
    std::unique_ptr<CQZ_MivoObject> copy(styled.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Rare().pen, nullptr);
    EXPECT_NE(copy->Rare().pen.get(), styled.Rare().pen.get());
    EXPECT_EQ(copy->Rare().pen->GetUniqueId(), 42);
    EXPECT_NE(copy->Rare().gradient, nullptr);
    styled.Reset();
    EXPECT_EQ(styled.Rare().pen, nullptr);
    EXPECT_EQ(styled.Rare().gradient, nullptr);
    EXPECT_NE(copy->Rare().pen, nullptr);
}

// Fill and stroke colours are shared among objects as layer colours are:
// the default keeps no record, equal colours read from one record, and
// every colour reads back exactly as stored (its model too). A change in
// place is stored at the end of its statement; a CMYK master's colour number
// refreshes the stored RGB form, as writing a CQZ_Color's number does.
TEST(ObjectRecord, FillAndStrokeColoursAreSharedAndReadBackAsStored) {
    struct Side {
        const char* name;
        std::function<const CQZ_Color&(const CQZ_MivoObject&)> read;
        std::function<void(CQZ_MivoObject&, const CQZ_Color&)> store;
        std::function<CQZ_MivoObject::COLOUR_EDIT(CQZ_MivoObject&)> edit;
        std::function<uint32_t(CQZ_MivoObject&)> number;
        std::function<void(CQZ_MivoObject&, const CQZ_Color&)> set;  // with notice
    };
    const Side sides[] = {
        {"fill", [](const CQZ_MivoObject& o) -> const CQZ_Color& { return o.FillColor(); },
         [](CQZ_MivoObject& o, const CQZ_Color& c) { o.StoreFillColor(c); },
         [](CQZ_MivoObject& o) { return o.EditFillColor(); },
         [](CQZ_MivoObject& o) { return o.FillColorRef(); },
         [](CQZ_MivoObject& o, const CQZ_Color& c) { o.SetFillColor(c); }},
        {"stroke", [](const CQZ_MivoObject& o) -> const CQZ_Color& { return o.StrokeColor(); },
         [](CQZ_MivoObject& o, const CQZ_Color& c) { o.StoreStrokeColor(c); },
         [](CQZ_MivoObject& o) { return o.EditStrokeColor(); },
         [](CQZ_MivoObject& o) { return o.StrokeColorRef(); },
         [](CQZ_MivoObject& o, const CQZ_Color& c) { o.SetStrokeColor(c); }},
    };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.name);
        CQZ_MivoObjectShape plain, a, b;
        const CQZ_Color* const defaultColour = &side.read(plain);
        ExpectRgbGrey(*defaultColour, 136.0 / 255.0);
        side.store(a, *defaultColour);
        EXPECT_EQ(&side.read(a), defaultColour);

        const CQZ_Color blue = MakeRgbColor(0.0, 0.0, 1.0);
        side.set(a, blue);
        side.store(b, blue);
        EXPECT_EQ(&side.read(a), &side.read(b));
        EXPECT_EQ(side.read(a).blue, 1.0);
        EXPECT_EQ(&side.read(plain), defaultColour);

        side.edit(b)->model = COLOR_MODEL_GREY;
        EXPECT_EQ(side.read(b).model, COLOR_MODEL_GREY);
        EXPECT_EQ(side.read(a).model, COLOR_MODEL_RGB);

        CQZ_Color cyan{};
        cyan.SetCmyk(1.0, 0.0, 0.0, 0.0);
        cyan.model = COLOR_MODEL_CMYK;
        cyan.red = cyan.green = cyan.blue = 0.5;  // a stale RGB form
        side.store(b, cyan);
        CQZ_Color written = cyan;
        const uint32_t number = written.ToColorRef();
        ASSERT_NE(written.blue, 0.5);
        EXPECT_EQ(side.number(b), number);
        EXPECT_EQ(side.read(b).red, written.red);  // refreshed where it is stored
        EXPECT_EQ(side.read(b).blue, written.blue);

        std::unique_ptr<CQZ_MivoObject> copy(a.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(&side.read(*copy), &side.read(a));
        side.store(a, *defaultColour);
        EXPECT_EQ(&side.read(a), defaultColour);
        EXPECT_EQ(side.read(*copy).blue, 1.0);

        // Many distinct colours: each object keeps exactly its own.
        std::vector<std::unique_ptr<CQZ_MivoObjectShape>> many;
        for (int i = 0; i < 300; ++i) {
            many.push_back(std::make_unique<CQZ_MivoObjectShape>());
            side.edit(*many.back())->SetRgb(i / 300.0, 0.5, 0.25);
        }
        for (int i = 0; i < 300; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(side.read(*many[static_cast<size_t>(i)]).red, i / 300.0);
        }
    }
}

// The second name, pivot, path angle and em values live in a record of
// their own, which every glyph makes and other objects seldom do: an object
// that wrote none reads the defaults from the one shared record, storing a
// default makes none, and written values stay with their object and go
// with copies that take them.
TEST(ObjectRecord, GlyphFieldsReadDefaultsUntilWrittenAndGoWithCopies) {
    CQZ_MivoObjectShape plain;
    const OBJECT_GLYPH_FIELDS* const defaults = &plain.GlyphFields();
    EXPECT_TRUE(defaults->altName.IsEmpty());
    EXPECT_EQ(defaults->pivot.x + defaults->pivot.y, 0.0);
    EXPECT_EQ(defaults->angle, 0.0);

    const QUIET_STORE quiet[] = {
        {"an empty second name", [](CQZ_MivoObject& o) { o.StoreAltName(CQZ_String()); }},
        {"the default pivot", [](CQZ_MivoObject& o) { o.SetPivot(0.0, 0.0); }},
        {"the base em scale", [](CQZ_MivoObject& o) { o.UpdateEmScale(); }},
        {"the default em size read from a file",
         [](CQZ_MivoObject& o) {
             o.StoreEmWidth(1.0);
             o.StoreEmHeight(1.0);
         }},
    };
    ExpectQuietStoresMakeNoRecord(
        quiet, [](const CQZ_MivoObject& o) { return &o.GlyphFields(); }, defaults);

    CQZ_MivoObjectShape named;
    named.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    named.StoreAltName(CQZ_String(u"Library design"));
    named.SetPivot(-0.0, 0.0);  // not the default, bit for bit
    double x = 1.0, y = 1.0;
    named.GetPivot(x, y);
    EXPECT_TRUE(std::signbit(x));
    named.SetPivot(1.5, 2.5);
    named.GetPivot(x, y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(named.UpdateEmScale(), 1.0);
    named.StoreEmWidth(0.5);
    named.StoreEmHeight(2.0);
    EXPECT_EQ(named.GlyphFields().emWidth, 0.5);
    EXPECT_EQ(named.GlyphFields().emHeight, 2.0);
    CQZ_MivoObjectShape wide;
    wide.StoreEmWidth(-1.0);
    EXPECT_EQ(wide.GlyphFields().emWidth, -1.0);
    EXPECT_EQ(wide.GlyphFields().emHeight, 1.0);
    std::unique_ptr<CQZ_MivoObject> copy(named.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GlyphFields().altName.view(), u"Library design");
    named.StoreAltName(CQZ_String());
    EXPECT_TRUE(named.GlyphFields().altName.IsEmpty());
    EXPECT_EQ(copy->GlyphFields().altName.view(), u"Library design");
    EXPECT_TRUE(plain.GlyphFields().altName.IsEmpty());
    EXPECT_EQ(&plain.GlyphFields(), defaults);
}

// The transform keeps no record while it is the identity, bit for bit; any
// other matrix, a negative zero too, reads back exactly as stored, and goes
// through a copy; storing the identity again frees the record.
TEST(ObjectRecord, TransformHoldsARecordOnlyForAMatrixOtherThanTheIdentity) {
    struct Case {
        const char* name;
        std::function<void(MATRIX_3X3&)> change;
        bool held;
    };
    const Case cases[] = {
        {"the identity", [](MATRIX_3X3&) {}, false},
        {"a move", [](MATRIX_3X3& m) { m.m[2][0] = 12.5; }, true},
        {"a scale", [](MATRIX_3X3& m) { m.m[0][0] = 0.5; }, true},
        {"a negative zero", [](MATRIX_3X3& m) { m.m[1][0] = -0.0; }, true},
        {"a turn", [](MATRIX_3X3& m) { m.Rotate(30.0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MATRIX_3X3 wanted = MATRIX_3X3::Identity();
        c.change(wanted);
        CQZ_MivoObjectShape object;
        object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
        object.transform = wanted;
        EXPECT_EQ(object.transform.HoldsRecord(), c.held);
        const MATRIX_3X3& read = object.transform;
        EXPECT_EQ(std::memcmp(&read, &wanted, sizeof wanted), 0);
        std::unique_ptr<CQZ_MivoObject> copy(object.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        ASSERT_NE(copy, nullptr);
        const MATRIX_3X3& copied = copy->transform;
        EXPECT_EQ(std::memcmp(&copied, &wanted, sizeof wanted), 0);
        EXPECT_EQ(copy->transform.HoldsRecord(), c.held);
        object.transform = MATRIX_3X3::Identity();
        EXPECT_FALSE(object.transform.HoldsRecord());
        EXPECT_TRUE(IsIdentity(object.transform));
    }
    CQZ_MivoObjectShape moved;
    moved.transform.Translate(3.0, 4.0);
    EXPECT_EQ(moved.transform.Get().m[2][0], 3.0);
    moved.Reset();
    EXPECT_FALSE(moved.transform.HoldsRecord());
}

// Objects with equal layer colours share one record of it; the default
// keeps none, and every colour, past the shared ones too, reads back as it
// was stored, its model included.
TEST(ObjectRecord, LayerColoursAreSharedAndReadBackAsStored) {
    CQZ_MivoObjectShape a, b, plain;
    const CQZ_Color* const defaultColour = &plain.LayerColor();
    EXPECT_EQ(&a.LayerColor(), defaultColour);
    const CQZ_Color blue{0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    a.SetLayerColor(blue);
    b.StoreLayerColor(blue);
    EXPECT_EQ(&a.LayerColor(), &b.LayerColor());
    EXPECT_EQ(a.LayerColor().blue, 1.0);
    EXPECT_EQ(&plain.LayerColor(), defaultColour);

    CQZ_Color greyModel = blue;
    greyModel.model = COLOR_MODEL_GREY;
    b.StoreLayerColor(greyModel);
    EXPECT_EQ(b.LayerColor().model, COLOR_MODEL_GREY);
    EXPECT_EQ(a.LayerColor().model, COLOR_MODEL_RGB);
    b.StoreLayerColor(plain.LayerColor());
    EXPECT_EQ(&b.LayerColor(), defaultColour);

    std::unique_ptr<CQZ_MivoObject> copy(a.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->LayerColor(), &a.LayerColor());

    // Many distinct colours: each object keeps exactly its own.
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> many;
    for (int i = 0; i < 600; ++i) {
        many.push_back(std::make_unique<CQZ_MivoObjectShape>());
        CQZ_Color colour = blue;
        colour.red = i / 600.0;
        colour.alpha = 0.5;
        many.back()->StoreLayerColor(colour);
    }
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(many[static_cast<size_t>(i)]->LayerColor().red, i / 600.0);
        EXPECT_EQ(many[static_cast<size_t>(i)]->LayerColor().alpha, 0.5);
    }
}

// The library id lists are empty until written, are copied whole, and
// setting them empty leaves them empty; merging keeps each id once.
TEST(ObjectRecord, LibraryIdsAreEmptyUntilWrittenAndCopyWhole) {
    CQZ_MivoObjectShape source, target, plain;
    EXPECT_TRUE(plain.ZIds().empty() && plain.Z2Ids().empty());
    source.AddZId(7, true);
    source.AddZId(7, true);
    source.AddZId(0, false);  // no id
    source.AddZId(9, false);
    source.EditZ2Ids().push_back(3);
    EXPECT_EQ(source.ZIds(), (std::vector<uint32_t>{7, 9}));
    target.CopyLibraryIdsFrom(source);
    EXPECT_EQ(target.ZIds(), (std::vector<uint32_t>{7, 9}));
    EXPECT_EQ(target.Z2Ids(), std::vector<uint32_t>{3});
    target.MergeZIds(target);  // itself: nothing new
    target.AddZId(11, true);
    target.MergeZ2Ids(source);
    EXPECT_EQ(target.ZIds(), (std::vector<uint32_t>{7, 9, 11}));
    EXPECT_EQ(target.Z2Ids(), std::vector<uint32_t>{3});
    EXPECT_EQ(source.ZIds(), (std::vector<uint32_t>{7, 9}));
    source.MergeZIds(target);
    EXPECT_EQ(source.ZIds(), (std::vector<uint32_t>{7, 9, 11}));
    target.SetLibraryIds({}, {});
    EXPECT_TRUE(target.ZIds().empty() && target.Z2Ids().empty());
    target.CopyLibraryIdsFrom(plain);
    EXPECT_TRUE(target.ZIds().empty());
}

TEST(ObjectRecord, ProgramWideDefaultsApplyToLaterObjects) {
    const bool oldKeep = GetDefaultKeepAspectRatio();
    const double oldShadow = GetDefaultShadowSize();
    EXPECT_FALSE(oldKeep);
    EXPECT_EQ(oldShadow, 0.05);
    CQZ_MivoObject before;
    SetDefaultKeepAspectRatio(true);
    SetDefaultShadowSize(0.2);
    CQZ_MivoObject after;
    SetDefaultKeepAspectRatio(oldKeep);
    SetDefaultShadowSize(oldShadow);
    EXPECT_FALSE(before.keepAspectRatio);
    EXPECT_EQ(before.shadowSize, 0.05);
    EXPECT_TRUE(after.keepAspectRatio);
    EXPECT_EQ(after.shadowSize, 0.2);
}

TEST(ObjectRecord, ConstructionsTakeConsecutiveIds) {
    const uint32_t next = PeekNextObjectId();
    CQZ_MivoObject first;
    CQZ_MivoObjectGroup second;
    CQZ_MivoObjectShape third;
    EXPECT_EQ(first.id, next);
    EXPECT_EQ(second.id, next + 1);
    EXPECT_EQ(third.id, next + 2);
    EXPECT_EQ(PeekNextObjectId(), next + 3);
}

TEST(ObjectRecord, IdsFromElsewhereRaiseTheNextIdAndNeverLowerIt) {
    const uint32_t next = PeekNextObjectId();
    struct Case {
        const char* name;
        uint32_t keptAbove;
        uint32_t wanted;  // the next id afterwards
    };
    const Case cases[] = {
        {"an id below the next one changes nothing", next - 1, next},
        {"the next id itself is passed", next, next + 1},
        {"a larger id is passed", next + 500, next + 501},
        {"a smaller one later does not lower it", next + 10, next + 501},
        {"the last id cannot be passed without wrapping", UINT32_MAX, next + 501},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepNextObjectIdAbove(c.keptAbove);
        EXPECT_EQ(PeekNextObjectId(), c.wanted);
    }
    CQZ_MivoObject made;
    EXPECT_EQ(made.id, next + 501);
}

TEST(ObjectRecord, EveryKindCarriesItsTypeCode) {
    struct Case {
        const char* kind;
        std::unique_ptr<CQZ_MivoObject> object;
        int32_t type;
    };
    Case cases[] = {
        {"group", std::make_unique<CQZ_MivoObjectGroup>(), 1},
        {"folder", std::make_unique<CQZ_MivoObjectGroupFolder>(), 16},
        {"group path", std::make_unique<CQZ_MivoObjectGroupPath>(), 17},
        {"canvas", std::make_unique<CQZ_MivoObjectCanvas>(), 22},
        {"text", std::make_unique<CQZ_MivoObjectGroupText>(), 8},
        {"arched text", std::make_unique<CQZ_MivoObjectGroupTextArch>(), 8},
        {"text on a path", std::make_unique<CQZ_MivoObjectGroupTextPath>(), 8},
        {"vertical text", std::make_unique<CQZ_MivoObjectGroupTextVertical>(), 8},
        {"glyph", std::make_unique<CQZ_MivoObjectGlyph>(), 5},
        {"shape", std::make_unique<CQZ_MivoObjectShape>(), 2},
        {"livarot", std::make_unique<CQZ_MivoObjectLivarot>(), 2},
        {"freehand", std::make_unique<CQZ_MivoObjectShapeFreehand>(), 2},
        {"brush", std::make_unique<CQZ_MivoObjectShapeFreehandBrush>(), 2},
        {"erase", std::make_unique<CQZ_MivoObjectShapeFreehandErase>(), 2},
        {"lasso", std::make_unique<CQZ_MivoObjectShapeFreehandLasso>(), 2},
        {"weed box", std::make_unique<CQZ_MivoObjectWeedBox>(), 2},
        {"hilite box", std::make_unique<CQZ_MivoObjectHiliteBox>(), 6},
        {"path", std::make_unique<CQZ_MivoObjectPath>(), 10},
        {"rhinestone", std::make_unique<CQZ_MivoObjectRhinestone>(), 11},
        {"image", std::make_unique<CQZ_MivoObjectImage>(), 13},
        {"pattern", std::make_unique<CQZ_MivoObjectPattern>(), 13},
        {"root", std::make_unique<CQZ_MivoObjectRoot>(), 18},
        {"pierce", std::make_unique<CQZ_MivoObjectPierce>(), 20},
        {"dash", std::make_unique<CQZ_MivoObjectDash>(), 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.object->type, c.type);
    }
    EXPECT_EQ(cases[2].object->Rare().typeFlag, 1);  // only group paths set it
    EXPECT_EQ(cases[0].object->Rare().typeFlag, 0);
    EXPECT_EQ(cases[21].object->id, 0u);  // a page root
}

TEST(ObjectRecord, MarkModifiedClimbsToTheRoot) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    auto* group = new CQZ_MivoObjectGroup;
    auto* leaf = new CQZ_MivoObjectShape;
    Adopt(root, layer);
    Adopt(*layer, group);
    Adopt(*group, leaf);
    for (CQZ_MivoObject* o : std::initializer_list<CQZ_MivoObject*>{&root, layer, group, leaf}) {
        o->thumbnailDirty = false;
    }
    auto* sibling = new CQZ_MivoObjectShape;
    Adopt(*group, sibling);
    sibling->thumbnailDirty = false;

    SetChangeCounter(0);
    leaf->MarkModified();
    EXPECT_EQ(GetChangeCounter(), 4u);
    EXPECT_TRUE(leaf->thumbnailDirty && group->thumbnailDirty && layer->thumbnailDirty &&
                root.thumbnailDirty);
    EXPECT_FALSE(sibling->thumbnailDirty);
}

TEST(ObjectRecord, LayerColourPassesDownButNotThroughAFolder) {
    CQZ_MivoObjectGroup group;
    auto* folder = new CQZ_MivoObjectGroupFolder;
    auto* inFolder = new CQZ_MivoObjectShape;
    auto* inGroup = new CQZ_MivoObjectShape;
    Adopt(group, folder);
    Adopt(*folder, inFolder);
    Adopt(group, inGroup);
    const CQZ_Color red{1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, COLOR_MODEL_RGB};

    SetChangeCounter(0);
    group.SetLayerColor(red);
    EXPECT_EQ(GetChangeCounter(), 3u);  // group, folder, the group's shape
    EXPECT_EQ(group.LayerColor().red, 1.0);
    EXPECT_EQ(folder->LayerColor().red, 1.0);
    EXPECT_EQ(inGroup->LayerColor().red, 1.0);
    EXPECT_EQ(inFolder->LayerColor().red, 0.0);

    SetChangeCounter(0);
    group.SetLayerColor(red);
    EXPECT_EQ(GetChangeCounter(), 0u);

    CQZ_Color cmykRed = red;
    cmykRed.model = COLOR_MODEL_CMYK;  // same components, other master
    inGroup->SetLayerColor(cmykRed);
    EXPECT_EQ(GetChangeCounter(), 1u);
}

TEST(ObjectRecord, ResetFreesAttachmentsAndKeepsIdentity) {
    CQZ_MivoObject object;
    object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    object.EditRare().rhinestoneObject = std::make_unique<CQZ_MivoObjectRhinestone>();
    object.EditRare().latticeObject = std::make_unique<CQZ_MivoObjectShape>();
    object.EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
    object.EditRare().pierceSettings = 0.25;
    object.selected = true;
    object.transform.Translate(5, 5);
    object.name.Assign(u"Layer 1");
    object.EditFillColor()->red = 0.25;

    object.Reset();
    EXPECT_EQ(object.Rare().rhinestoneObject, nullptr);
    EXPECT_EQ(object.Rare().latticeObject, nullptr);
    EXPECT_EQ(object.Rare().latticeSettings, nullptr);
    EXPECT_FALSE(object.Rare().pierceSettings.has_value());
    EXPECT_TRUE(object.outline.paths.empty());
    EXPECT_TRUE(IsIdentity(object.transform));
    EXPECT_FALSE(object.selected);
    EXPECT_TRUE(object.name.IsEqual(u"Layer 1", true));
    EXPECT_EQ(object.FillColor().red, 0.25);
}

TEST(ObjectRecord, ClearOutlineEmptiesOutlineAndBounds) {
    CQZ_MivoObject object;
    object.outline.AddRectangle(BOX_2D{0, 0, 10, 10});
    object.EditRare().styleObject = std::make_unique<CQZ_MivoObjectShape>();
    object.UpdateBounds();
    EXPECT_EQ(object.bounds.x1, 10.0);
    object.ClearOutline();
    EXPECT_TRUE(object.outline.paths.empty());
    EXPECT_EQ(object.bounds.x1, 0.0);
    EXPECT_EQ(object.outlineBounds.x1, 0.0);
    EXPECT_EQ(object.Rare().styleObject, nullptr);
}

// A shape that counts its own destruction.
class CountedShape : public CQZ_MivoObjectShape {
public:
    explicit CountedShape(int& deletions) : deletions_(deletions) {}
    ~CountedShape() override { ++deletions_; }

private:
    int& deletions_;
};

// Every descendant goes with its parent, exactly once; under the sanitizers
// a double delete or a leaked thumbnail store fails the run as well.
TEST(ObjectRecord, DeletingAParentDeletesItsChildren) {
    int deletions = 0;
    auto* group = new CQZ_MivoObjectGroup;
    auto* inner = new CQZ_MivoObjectGroup;
    Adopt(*group, inner);
    Adopt(*inner, new CountedShape(deletions));
    Adopt(*group, new CountedShape(deletions));
    group->thumbnail.reset(new DRAW_SURFACE);
    InitDrawSurface(group->thumbnail.get());
    ASSERT_TRUE(SetupDrawSurface(group->thumbnail.get(), 26, 26, DRAW_SURFACE_IMAGE));
    delete group;
    EXPECT_EQ(deletions, 2);
}
