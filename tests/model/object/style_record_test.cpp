/*
 * Runs a style record through its life as a carrier of appearance: values are stored from one
 * object, held as the record's own copies, then applied to another object. Fill and stroke travel
 * through separate store and apply calls, so either half can be used alone. The shared default
 * style is checked from creation to release. Pens and pattern fills are told apart from their
 * copies by pointer, id or a shared reference count.
 */
#include "model/object/style_record.h"

#include <gtest/gtest.h>

#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "support/temp_dir.h"
#include "support/file_path_of.h"
#include "tests/model/object/appearance_fakes.h"
#include "tests/model/object/attachment_fakes.h"
#include "tests/model/services/pattern_fill_fake.h"

namespace {

using appearance_fakes::FakePen;
using appearance_fakes::Rgb;
using service_fakes::FakePatternFill;

TEST(StyleRecord, DefaultStyleIsBlackWithABlackToWhiteGradient) {
    STYLE_RECORD* style = InitDefaultStyle();
    // An assertion, because the checks below read through this pointer; it stays usable only until
    // FreeDefaultStyle.
    ASSERT_EQ(style, GetDefaultStyle());
    EXPECT_EQ(style->reserved[1], 2);
    EXPECT_EQ(style->fillType, FILL_TYPE_COLOR);
    EXPECT_EQ(style->fillColor.ToColorRef(), 0u);
    EXPECT_EQ(style->fillColor.model, COLOR_MODEL_RGB);
    EXPECT_EQ(style->fillColor.alpha, 1.0);
    EXPECT_EQ(style->fillAlpha, 1.0);
    EXPECT_EQ(style->patternFill, nullptr);
    ASSERT_NE(style->gradient, nullptr);
    EXPECT_TRUE(style->gradient->Equals(CQZ_MivoGradient()));
    EXPECT_EQ(style->strokeType, STROKE_TYPE_COLOR);
    EXPECT_EQ(style->strokeColor.ToColorRef(), 0u);
    EXPECT_EQ(style->pen, nullptr);
    EXPECT_EQ(style->strokeWidth, 1.0);
    EXPECT_EQ(style->strokeMiter, 10.0);
    EXPECT_EQ(style->strokeCap, 0);
    EXPECT_EQ(style->strokeJoin, 0);
    FreeDefaultStyle();
    EXPECT_EQ(GetDefaultStyle(), nullptr);
}

TEST(StyleRecord, StoredHalvesApplyToAnotherObject) {
    const FakePen pen(9, Rgb(0, 0.5, 0));
    CQZ_MivoObject source;
    source.SetFillColor(Rgb(1, 0, 0));
    source.SetFillType(FILL_TYPE_GRADIENT);
    source.SetFillAlpha(0.25);
    CQZ_MivoGradient ramp;
    ramp.type = GRADIENT_RADIAL;
    source.SetGradient(&ramp, nullptr);
    source.SetStrokeType(STROKE_TYPE_PEN);
    source.SetPen(&pen);
    source.SetStrokeAlpha(0.75);
    // Width, cap, join and miter differ from the default style's 1.0, 0, 0 and 10.0, so a field
    // that was not carried over would show.
    source.SetStrokeWidth(3.0);
    source.SetStrokeCap(STROKE_CAP_ROUND);
    source.SetStrokeJoin(STROKE_JOIN_BEVEL);
    source.SetStrokeMiter(4.0);

    STYLE_RECORD record;
    record.StoreFillFrom(&source);
    record.StoreStrokeFrom(&source);
    EXPECT_EQ(record.strokeColor.green, 0.5);  // the pen's colour
    ASSERT_NE(record.pen, nullptr);
    // The record holds its own copy, so the two pointers differ while the id, 9, survives the trip
    // to the target.
    EXPECT_NE(record.pen.get(), source.Rare().pen.get());

    CQZ_MivoObject target;
    // The bounds must be set before the fill is applied, since the gradient is fitted to them: a
    // width of 101 puts the start at 50.0, not 50.5.
    target.bounds = BOX_2D{0, 0, 101, 51};
    record.ApplyStrokeTo(&target);
    record.ApplyFillTo(&target);
    EXPECT_EQ(target.fillType, FILL_TYPE_GRADIENT);
    // The plain colour travels even though the fill type is gradient.
    EXPECT_EQ(target.FillColor().red, 1.0);
    EXPECT_EQ(target.fillAlpha, 0.25);
    ASSERT_NE(target.Rare().gradient, nullptr);
    EXPECT_EQ(target.Rare().gradient->type, GRADIENT_RADIAL);
    EXPECT_EQ(target.Rare().gradient->geometry.base.start.x, 50.0);  // fitted to the bounds
    EXPECT_EQ(target.strokeType, STROKE_TYPE_PEN);
    ASSERT_NE(target.Rare().pen, nullptr);
    EXPECT_EQ(target.Rare().pen->GetUniqueId(), 9);
    EXPECT_EQ(target.strokeAlpha, 0.75);
    EXPECT_EQ(target.strokeWidth, 3.0);
    EXPECT_EQ(target.strokeCap, STROKE_CAP_ROUND);
    EXPECT_EQ(target.strokeJoin, STROKE_JOIN_BEVEL);
    EXPECT_EQ(target.strokeMiter, 4.0);

    // A colour fill keeps the record's gradient away from the object.
    record.fillType = FILL_TYPE_COLOR;
    CQZ_MivoObject plain;
    record.ApplyFillTo(&plain);
    EXPECT_EQ(plain.Rare().gradient, nullptr);
    record.SetPen(nullptr);
    EXPECT_EQ(record.pen, nullptr);
}

TEST(StyleRecord, PatternFillIsKeptOnlyWhileItsPictureExists) {
    testing_support::TempDir dir;
    // Declared outside the block because the fakes keep its address and it is read after they are
    // gone.
    int references = 0;
    {
        const FakePatternFill missing(1, testing_support::PathOf(dir / "gone.png"), &references);
        dir.write("tile.png", "png");
        const FakePatternFill present(2, testing_support::PathOf(dir / "tile.png"), &references);
        STYLE_RECORD record;
        record.SetPatternFill(&missing);
        EXPECT_EQ(record.patternFill, nullptr);
        record.SetPatternFill(&present);
        ASSERT_NE(record.patternFill, nullptr);
        // One for each original plus the record's copy; the missing picture added none.
        EXPECT_EQ(references, 3);
        // Releasing the old fill before copying the new one would read a destroyed object here.
        record.SetPatternFill(record.patternFill.get());  // its own fill again
        EXPECT_EQ(references, 3);
        record.SetPatternFill(nullptr);
        EXPECT_EQ(record.patternFill, nullptr);
        EXPECT_EQ(references, 2);

        // A pattern-filled object hands its fill over through the record.
        CQZ_MivoObject source;
        source.SetPatternFill(&present);
        source.SetFillType(FILL_TYPE_PATTERN);
        record.StoreFillFrom(&source);
        ASSERT_NE(record.patternFill, nullptr);
        EXPECT_FALSE(record.patternFill->IsDifferent(present));
        CQZ_MivoObject target;
        record.ApplyFillTo(&target);
        EXPECT_EQ(target.fillType, FILL_TYPE_PATTERN);
        CQZ_PatternFillRecord* given = nullptr;
        EXPECT_EQ(target.QueryPatternFill(given), QUERY_UNIFORM);
        ASSERT_NE(given, nullptr);
        EXPECT_NE(given, record.patternFill.get());
        // Two originals plus one copy each in source, record and target.
        EXPECT_EQ(references, 5);
    }
    EXPECT_EQ(references, 2);  // the two originals' own: every copy was released
}

}  // namespace
