/*
 * Checks how a loaded glyph's metrics, matrices, outline and highlight cell change together when
 * its layout is edited. Typically a test loads a character through the fixture, calls a setter and
 * compares the result with values saved before the call. Metrics such as ascent and advance are in
 * inches, while outlines, cells and matrix translations use 96 units to the inch, so many
 * expectations convert between the two. An edit may land in the transform, in a work matrix or in
 * the stored nodes, and a glyph's bounds can lag behind its transform until ApplyTransform runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "glyph_test_support.h"
#include "model/group/group.h"
#include "model/object/clone_flags.h"
#include "model/object/color_values.h"
#include "model/object/copy_flags.h"
#include "model/object/object_counters.h"
#include "model/object/object_matrix.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "support/installed_fonts.h"

using namespace glyph_tests;

namespace {

// Units per inch: an advance of 0.5 makes a cell 48 units wide.
constexpr double kUnits = 96.0;

// Treats the point as a row vector, so the translation sits in the third row and m[0][1] is what x
// adds to y. A translation by (100, 0) takes (1, 2) to (101, 2). The third column is ignored,
// which is right for affine matrices only.
POINT_2D Map(const MATRIX_3X3& m, POINT_2D p) {
    return POINT_2D{p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[2][0],
                    p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[2][1]};
}

// Collects x and y, the positions with the transform applied, rather than storedX and storedY.
// Control points are included, and the order is path by path, so lists taken before and after an
// edit can be compared index by index.
std::vector<POINT_2D> CurrentPoints(const CQZ_MivoObject& object) {
    std::vector<POINT_2D> points;
    for (const BEZIER_PATH* path : object.outline.paths) {
        for (const PATH_NODE* node : path->nodes) points.push_back(POINT_2D{node->x, node->y});
    }
    return points;
}

class GlyphLayoutTest : public GlyphTest {
protected:
    // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. A failed
    // load is therefore reported here, but the test carries on with a null pointer.
    std::unique_ptr<CQZ_MivoObjectGlyph> Load(char16_t code, GLYPH_LOAD_REQUEST request = {}) {
        auto glyph = LoadGlyph(*font, code, request);
        EXPECT_NE(glyph, nullptr);
        return glyph;
    }
    // Built anew for each test, since gtest constructs a fresh fixture object every time.
    std::unique_ptr<FONT_INFO> font = FontFile(testing_support::kDejaVuSans);
};

TEST_F(GlyphLayoutTest, SetFontSizeGrowsFromTheOriginKeepingTheBaseline) {
    auto glyph = Load(u'H');
    const std::vector<POINT_2D> before = CurrentPoints(*glyph);
    const double ascent = glyph->ascent, descent = glyph->descent, advance = glyph->advance;
    // The cell's top plus the ascent gives the baseline in units. It has to be taken while the
    // ascent still has its value for size one.
    const double baseline = glyph->highlightBox->bounds.y0 + ascent * kUnits;

    ASSERT_TRUE(glyph->SetFontSize(3, false, GLYPH_SIZE_NONE));
    EXPECT_EQ(glyph->fontSize, 3);
    EXPECT_DOUBLE_EQ(glyph->ascent, 3 * ascent);
    EXPECT_DOUBLE_EQ(glyph->descent, 3 * descent);
    EXPECT_DOUBLE_EQ(glyph->advance, 3 * advance);
    // Every point moves away from the origin of the baseline, three times as far.
    const std::vector<POINT_2D> after = CurrentPoints(*glyph);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].x, 3 * before[i].x, 1e-9);
        // The baseline lies at y = ascent * 96 with the old ascent. A point 10 units above it ends
        // 30 units above it, and a point on it stays put.
        EXPECT_NEAR(after[i].y, 3 * (before[i].y - ascent * kUnits) + ascent * kUnits, 1e-9);
    }
    const BOX_2D& cell = glyph->highlightBox->bounds;
    // The ascent read here is already tripled, so the cell's top must have risen by two old
    // ascents for the sum to give the same baseline.
    EXPECT_NEAR(cell.y0 + glyph->ascent * kUnits, baseline, 1e-9);
    EXPECT_NEAR(cell.x1 - cell.x0, glyph->advance * kUnits, 1e-9);
    EXPECT_DOUBLE_EQ(glyph->glyphOriginTransform.m[0][0], 3);
}

// Covers the shortcut for an unchanged size, the force flag that bypasses it, and the mode that
// scales from one instead of from the stored size.
TEST_F(GlyphLayoutTest, SetFontSizeOfTheStoredSizeNeedsForce) {
    auto glyph = Load(u'H');
    ASSERT_TRUE(glyph->SetFontSize(2, false, GLYPH_SIZE_NONE));
    const MATRIX_3X3 transform = glyph->transform;
    // The counter tells a call that did nothing from one that redid the work with an equal result;
    // the return value is true in both cases.
    const auto changes = GetChangeCounter();
    EXPECT_TRUE(glyph->SetFontSize(2, false, GLYPH_SIZE_NONE));
    EXPECT_EQ(GetChangeCounter(), changes);
    // Forcing the same size scales by 2 / 2 = 1, so the work is counted as a change while the
    // transform must come out the same.
    EXPECT_TRUE(glyph->SetFontSize(2, true, GLYPH_SIZE_NONE));
    EXPECT_GT(GetChangeCounter(), changes);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(glyph->transform.Get().m[i][j], transform.m[i][j]);
    }

    // From one: the whole new size multiplies the metrics once more.
    const double ascent = glyph->ascent;
    // Going from 2 to 3 would normally scale by 1.5. From one it scales by 3, so an ascent that
    // was twice the loaded one becomes six times it, although the stored size says 3.
    ASSERT_TRUE(glyph->SetFontSize(3, false, GLYPH_SIZE_FROM_ONE));
    EXPECT_EQ(glyph->fontSize, 3);
    EXPECT_DOUBLE_EQ(glyph->ascent, 3 * ascent);
}

TEST_F(GlyphLayoutTest, UnusableValuesAreRefused) {
    auto glyph = Load(u'H');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Force is on, so the shortcut for an unchanged size cannot decide the answer; the value
    // itself has to be rejected.
    for (double size : {0.0, -1.0, nan, inf}) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(glyph->SetFontSize(size, true, GLYPH_SIZE_NONE));
        EXPECT_FALSE(glyph->SetFontVOffset(nan));
        EXPECT_FALSE(glyph->SetFontRotate(inf));
    }
    // Zero is refused for these two because they are factors, whereas 0 is the normal resting
    // value of the offset and the rotation.
    EXPECT_FALSE(glyph->SetFontWidth(0, true));
    EXPECT_FALSE(glyph->SetFontTracking(0));
    EXPECT_EQ(glyph->fontSize, 1);
    EXPECT_EQ(glyph->width, 1);
    EXPECT_EQ(glyph->tracking, 1);
    EXPECT_EQ(glyph->vOffset, 0);
    EXPECT_EQ(glyph->rotate, 0);
    // A refused NaN or infinity must not leave a trace in the matrix either, as it would spread to
    // every point mapped later.
    EXPECT_TRUE(std::isfinite(glyph->transform.Get().m[0][0]));
}

// HitSide takes inches and answers -1 for the leading half of the cell, 1 for the trailing half,
// and 0 outside the cell or for an unknown type.
TEST_F(GlyphLayoutTest, HitSideByGlyphTypeAndAngle) {
    CQZ_MivoObjectGlyph glyph;
    glyph.highlightBox->SetBoxSize(96, 48);  // one inch by half an inch
    // Horizontal cells are split by x and vertical ones by y, at 0.25 for this height. Arch and
    // path glyphs split by x too, but the halves swap when the angle, reduced to one turn, lies
    // from 90 to 270 inclusive. So 750 counts as 30 and -60 as 300, both upright, while 90 and 270
    // are swapped.
    const struct {
        int type;
        double angle, x, y;
        int expected;
    } cases[] = {
        {GLYPH_TYPE_HORIZONTAL, 0, 0.25, 0.25, -1},
        {GLYPH_TYPE_HORIZONTAL, 0, 0.75, 0.25, 1},
        {GLYPH_TYPE_HORIZONTAL, 0, 1.5, 0.25, 0},  // outside the cell
        {GLYPH_TYPE_VERTICAL, 0, 0.75, 0.1, -1},
        {GLYPH_TYPE_VERTICAL, 0, 0.25, 0.4, 1},
        {GLYPH_TYPE_ARCH, 0, 0.25, 0.25, -1},
        {GLYPH_TYPE_ARCH, 180, 0.25, 0.25, 1},
        {GLYPH_TYPE_ARCH, 180, 0.75, 0.25, -1},
        {GLYPH_TYPE_ARCH, -60, 0.25, 0.25, -1},
        {GLYPH_TYPE_ARCH, -60, 0.75, 0.25, 1},
        {GLYPH_TYPE_PATH, 270, 0.25, 0.25, 1},  // exactly 270 is not upright
        {GLYPH_TYPE_PATH, 90, 0.75, 0.25, -1},
        {GLYPH_TYPE_PATH, 750, 0.25, 0.25, -1},
        {GLYPH_TYPE_PATH, 90, 3, 0.25, 0},
        {7, 0, 0.25, 0.25, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " angle " << c.angle << " x " << c.x);
        glyph.glyphType = c.type;
        glyph.EditGlyphFields().angle = c.angle;
        EXPECT_EQ(glyph.HitSide(c.x, c.y), c.expected);
    }
}

// The rotation is kept in workMatrices[1]. Rotate type 1 leaves the skew at 0; type 0 lets the
// skew take the rotation's value, which gives a true turn.
TEST_F(GlyphLayoutTest, RotateTurnsAboutTheCellCentreAndSkewFollowsByRotateType) {
    for (int rotateType : {0, 1}) {
        SCOPED_TRACE(rotateType);
        GLYPH_LOAD_REQUEST request;
        request.rotateType = rotateType;
        auto glyph = Load(u'H', request);
        ASSERT_TRUE(glyph->SetFontRotate(90));
        EXPECT_EQ(glyph->rotate, 90);
        EXPECT_EQ(glyph->skew, rotateType == 1 ? 0 : 90);
        // The turn is about the middle of the em box, not of the highlight cell, so that is the
        // point which must not move.
        const POINT_2D centre{(glyph->emBox.xMin + glyph->emBox.xMax) / 2,
                              (glyph->emBox.yMin + glyph->emBox.yMax) / 2};
        const MATRIX_3X3& turn = glyph->workMatrices[1];
        const POINT_2D fixed = Map(turn, centre);
        EXPECT_NEAR(fixed.x, centre.x, 1e-9);
        EXPECT_NEAR(fixed.y, centre.y, 1e-9);
        // A quarter turn clockwise on the mat: below the centre goes left of
        // it, and with the skew following, right of it goes below.
        const POINT_2D below = Map(turn, POINT_2D{centre.x, centre.y + 1});
        EXPECT_NEAR(below.x, centre.x - 1, 1e-9);
        EXPECT_NEAR(below.y, centre.y + (rotateType == 1 ? 1 : 0), 1e-9);
        // With the skew left at 0, the point one unit to the right falls onto the centre itself:
        // its x offset is turned away and nothing is added to y.
        const POINT_2D right = Map(turn, POINT_2D{centre.x + 1, centre.y});
        EXPECT_NEAR(right.x, centre.x, 1e-9);
        EXPECT_NEAR(right.y, centre.y + (rotateType == 1 ? 0 : 1), 1e-9);
        // The cell must hold the very same matrix, hence the exact comparison; otherwise the
        // highlight would drift from the glyph it marks.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                EXPECT_EQ(glyph->highlightBox->workMatrices[1].m[i][j], turn.m[i][j]);
            }
        }
    }
    auto glyph = Load(u'H');
    // The link runs one way: a rotation may set the skew, but setting the skew leaves the rotation
    // alone.
    ASSERT_TRUE(glyph->SetFontSkew(20));
    EXPECT_EQ(glyph->rotate, 0);
    EXPECT_EQ(glyph->skew, 20);
}

// The path angle has its own matrix, workMatrices[2], apart from the rotation in workMatrices[1].
// The second half checks that ResetPlacement drops it.
TEST_F(GlyphLayoutTest, PathAngleTurnsAboutTheBaselineStart) {
    GLYPH_LOAD_REQUEST request;
    request.glyphType = GLYPH_TYPE_ARCH;
    auto glyph = Load(u'H', request);
    ASSERT_TRUE(glyph->SetPathAngle(45));
    EXPECT_EQ(glyph->GlyphFields().angle, 45);
    EXPECT_DOUBLE_EQ(glyph->GlyphFields().pivot.y, glyph->ascent * kUnits);
    // The ascent grows with the font size, so dividing by the size brings the baseline back to the
    // coordinates of the unscaled em, where the work matrices apply.
    const POINT_2D centre{glyph->emBox.xMin, glyph->em * glyph->ascent / glyph->fontSize};
    const POINT_2D fixed = Map(glyph->workMatrices[2], centre);
    EXPECT_NEAR(fixed.x, centre.x, 1e-9);
    EXPECT_NEAR(fixed.y, centre.y, 1e-9);
    EXPECT_EQ(glyph->highlightBox->workMatrices[2].m[0][1], glyph->workMatrices[2].m[0][1]);
    MATRIX_3X3 copied;
    glyph->CopyMatrix(MATRIX_3X3::Identity(), copied);
    EXPECT_EQ(copied.m[1][0], glyph->workMatrices[2].m[1][0]);

    // These fields are written directly, past the setters, so the matrices are out of step with
    // them until ResetPlacement runs.
    glyph->transform = TranslationMatrix(50, 60);
    glyph->width = 2;
    glyph->vOffset = 0.25;
    glyph->ResetPlacement();
    EXPECT_TRUE(IsIdentityMatrix(glyph->workMatrices[2]));
    EXPECT_EQ(glyph->transform.Get().m[2][0], glyph->glyphOriginTransform.m[2][0]);
    // ResetPlacement rebuilds workMatrices[0] from width and offset: x is doubled, and y moves up
    // by a quarter em, 24 units for an em of 96.
    const POINT_2D placed = Map(glyph->workMatrices[0], POINT_2D{1, 0});
    EXPECT_DOUBLE_EQ(placed.x, 2);
    EXPECT_DOUBLE_EQ(placed.y, -glyph->em * 0.25);
    EXPECT_EQ(glyph->highlightBox->workMatrices[0].m[0][0], 2);
}

TEST_F(GlyphLayoutTest, WidthStretchesAHorizontalGlyphAboutItsLeftEdge) {
    auto glyph = Load(u'H');
    // Moves the glyph off the origin first. Stretching about x = 0 would then shift the left edge
    // and fail the test.
    glyph->ApplyTransform(TranslationMatrix(30, 0), TRANSFORM_COMMIT);
    const double left = glyph->bounds.x0, width = glyph->GetWidth();
    ASSERT_TRUE(glyph->SetFontWidth(2, true));
    EXPECT_EQ(glyph->width, 2);
    // Horizontal glyphs change their transform; the text shows it.
    glyph->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    EXPECT_NEAR(glyph->bounds.x0, left, 1e-9);
    EXPECT_NEAR(glyph->GetWidth(), 2 * width, 1e-9);

    // With false the new width is kept in the field but the shape is not touched, so the glyph
    // still measures twice its first width, not three times.
    ASSERT_TRUE(glyph->SetFontWidth(3, false));  // stored only
    glyph->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    EXPECT_NEAR(glyph->GetWidth(), 2 * width, 1e-9);
}

TEST_F(GlyphLayoutTest, VerticalOffsetMovesUpOrSideways) {
    auto glyph = Load(u'H');
    const double shift = glyph->transform.Get().m[2][1];
    ASSERT_TRUE(glyph->SetFontVOffset(0.5));
    // Page y runs downward, so a positive offset of half an inch subtracts 48 units.
    EXPECT_DOUBLE_EQ(glyph->transform.Get().m[2][1], shift - 0.5 * kUnits);

    GLYPH_LOAD_REQUEST request;
    request.glyphType = GLYPH_TYPE_VERTICAL;
    auto vertical = Load(u'H', request);
    const double left = vertical->bounds.x0;
    ASSERT_TRUE(vertical->SetFontVOffset(0.25));
    // For a vertical glyph the offset goes to the right instead, by 24 units here, and the bounds
    // show it without a further ApplyTransform.
    EXPECT_NEAR(vertical->bounds.x0, left + 0.25 * kUnits, 1e-9);
    EXPECT_NEAR(vertical->highlightBox->bounds.x0, 0.25 * kUnits, 1e-9);
}

TEST_F(GlyphLayoutTest, TrackingScalesTheAdvance) {
    auto glyph = Load(u'H');
    const double advance = glyph->advance;
    ASSERT_TRUE(glyph->SetFontTracking(2));
    // The second value replaces the first: the advance ends at 1.5 times the loaded one, not 2 *
    // 1.5 = 3 times.
    ASSERT_TRUE(glyph->SetFontTracking(1.5));
    EXPECT_DOUBLE_EQ(glyph->advance, 1.5 * advance);
}

// These offsets are written into the stored nodes of the outline and the cell, before the
// transform, so the x offset is divided by the font size.
TEST_F(GlyphLayoutTest, JustificationAndDistributionMoveTheOutlinesDirectly) {
    auto glyph = Load(u'H');
    ASSERT_TRUE(glyph->SetFontSize(2, false, GLYPH_SIZE_NONE));
    const MATRIX_3X3 transform = glyph->transform;
    const double left = glyph->outline.paths[0]->nodes[0]->storedX;
    const double boxLeft = glyph->highlightBox->outline.paths[0]->nodes[0]->storedX;

    glyph->SetJustificationOffset(0.5, 0.25);
    // 96 * 0.5 / 2 = 24 stored units, which the size of 2 shows as 48, the half inch asked for.
    EXPECT_DOUBLE_EQ(glyph->justification.x, kUnits * 0.5 / 2);
    EXPECT_DOUBLE_EQ(glyph->justification.y, kUnits * 0.25);
    EXPECT_DOUBLE_EQ(glyph->outline.paths[0]->nodes[0]->storedX, left + 24);
    EXPECT_DOUBLE_EQ(glyph->highlightBox->outline.paths[0]->nodes[0]->storedX, boxLeft + 24);
    EXPECT_EQ(glyph->transform.Get().m[2][1], transform.m[2][1]);

    glyph->SetDistributionOffset(0.1, 0);
    EXPECT_DOUBLE_EQ(glyph->distribution.x, kUnits * 0.1 / 2);
    // The two offsets add up: 24 from the justification and 96 * 0.1 / 2 = 4.8 from the
    // distribution.
    EXPECT_NEAR(glyph->outline.paths[0]->nodes[0]->storedX, left + 28.8, 1e-9);
    // Justifying again takes the distribution back.
    glyph->SetJustificationOffset(0.5, 0.25);
    // A new justification first undoes what was applied before, so the nodes end at 24 again and
    // not at 48 or 52.8.
    EXPECT_EQ(glyph->distribution.x, 0);
    EXPECT_NEAR(glyph->outline.paths[0]->nodes[0]->storedX, left + 24, 1e-9);
}

TEST_F(GlyphLayoutTest, CloneCarriesTheGlyphAndItsCell) {
    GLYPH_LOAD_REQUEST request;
    request.fixedSizeMode = GLYPH_FIXED_SIZE_STRETCH;
    auto glyph = Load(u'g', request);
    ASSERT_TRUE(glyph->SetFontSize(2, false, GLYPH_SIZE_NONE));
    ASSERT_TRUE(glyph->SetFontRotate(10));
    glyph->line = 3;
    glyph->justification.x = 5;

    // Clone returns a raw pointer that the caller owns.
    std::unique_ptr<CQZ_MivoObjectGlyph> copy(
        glyph->Clone(CLONE_OUTLINE | CLONE_KEEP_ID, COPY_NONE));
    EXPECT_EQ(copy->id, glyph->id);
    EXPECT_EQ(copy->code, u'g');
    EXPECT_EQ(copy->line, 3);
    EXPECT_EQ(copy->fontSize, 2);
    EXPECT_EQ(copy->rotate, 10);
    EXPECT_EQ(copy->fixedSizeMode, GLYPH_FIXED_SIZE_STRETCH);
    EXPECT_EQ(copy->fixedSizeScale.y, glyph->fixedSizeScale.y);
    EXPECT_EQ(copy->ascent, glyph->ascent);
    EXPECT_EQ(copy->font.filePath.GetPathUtf8(), testing_support::kDejaVuSans);
    EXPECT_EQ(copy->name.ToUtf8String(), "g");
    EXPECT_EQ(copy->outline.paths.size(), glyph->outline.paths.size());
    EXPECT_EQ(copy->bounds.y1, glyph->bounds.y1);
    EXPECT_EQ(copy->transform.Get().m[1][1], glyph->transform.Get().m[1][1]);
    // The copy's cell is compared with the source glyph's own matrix, which also shows that cell
    // and glyph still agree after cloning.
    EXPECT_EQ(copy->highlightBox->workMatrices[1].m[0][1], glyph->workMatrices[1].m[0][1]);
    EXPECT_NE(copy->highlightBox.get(), glyph->highlightBox.get());
    EXPECT_EQ(copy->highlightBox->bounds.x1, glyph->highlightBox->bounds.x1);
    // Offsets of the layout are not carried.
    EXPECT_EQ(copy->justification.x, 0);

    // A bare clone gets a new id, no paths and an identity transform, yet it keeps the bounds, so
    // they cannot be recomputed from its outline.
    std::unique_ptr<CQZ_MivoObjectGlyph> bare(glyph->Clone(CLONE_BARE, COPY_NONE));
    EXPECT_NE(bare->id, glyph->id);
    EXPECT_TRUE(bare->outline.paths.empty());
    EXPECT_TRUE(IsIdentityMatrix(bare->transform));
    EXPECT_EQ(bare->bounds.y1, glyph->bounds.y1);
}

TEST_F(GlyphLayoutTest, CloneCarriesTheAskedPropertiesOnly) {
    auto glyph = Load(u'g');
    const CQZ_Color red = MakeRgbColor(1, 0, 0);
    glyph->SetFillColor(red);
    glyph->SetStrokeWidth(4);
    // A property not asked for must keep the value of a newly made glyph, so that value is read
    // from one.
    const CQZ_Color defaultFill = CQZ_MivoObjectGlyph().FillColor();

    struct Case {
        COPY_FLAGS propertyFlags;
        bool fillCopied;
        bool strokeCopied;
    };
    for (const Case& c :
         {Case{COPY_NONE, false, false}, Case{COPY_FILL, true, false},
          Case{COPY_STROKE, false, true}, Case{COPY_FILL | COPY_STROKE, true, true}}) {
        SCOPED_TRACE(c.propertyFlags);
        std::unique_ptr<CQZ_MivoObjectGlyph> copy(glyph->Clone(CLONE_BARE, c.propertyFlags));
        EXPECT_EQ(copy->FillColor().IsEqual(red), c.fillCopied);
        // Checks the default as well as red, so a third colour would fail too.
        EXPECT_EQ(copy->FillColor().IsEqual(defaultFill), !c.fillCopied);
        EXPECT_EQ(copy->strokeWidth == 4, c.strokeCopied);
    }
}

TEST_F(GlyphLayoutTest, TransformsReachTheCell) {
    auto glyph = Load(u'H');
    glyph->SetPivot(1, 2);
    EXPECT_EQ(glyph->highlightBox->GlyphFields().pivot.y, 2);
    const double boxRight = glyph->highlightBox->bounds.x1;
    glyph->Scale(2, 2, TRANSFORM_NONE);
    // The edge doubles as measured from x = 0, so the pivot set above does not act as the centre
    // of the scaling.
    EXPECT_NEAR(glyph->highlightBox->bounds.x1, 2 * boxRight, 1e-9);
    EXPECT_EQ(glyph->GlyphFields().pivot.x, 0);
    // Translate takes inches, so 1 moves the cell by 96 units; the matrix given to Transform below
    // is in units.
    glyph->Translate(1, 0, TRANSFORM_COMMIT);
    EXPECT_NEAR(glyph->highlightBox->bounds.x1, 2 * boxRight + kUnits, 1e-9);

    // Transform composes the matrix alone.
    const double x0 = glyph->bounds.x0;
    glyph->Transform(TranslationMatrix(10, 0), TRANSFORM_NONE);
    EXPECT_EQ(glyph->bounds.x0, x0);
    glyph->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    EXPECT_NEAR(glyph->bounds.x0, x0 + 10, 1e-9);
}

TEST_F(GlyphLayoutTest, SaveNodePositionsBakesWhereThePageShowsTheGlyph) {
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    // Released because the group takes the child over; two owners would delete it twice.
    auto* glyph = Load(u'H').release();
    group->AddChild(glyph);
    glyph->SetFontSize(2, false, GLYPH_SIZE_NONE);
    group->transform = TranslationMatrix(100, 0);
    MATRIX_3X3 page;
    glyph->GetPageTransform(page);
    const PATH_NODE* node = glyph->outline.paths[0]->nodes[1];
    // Taken before the save, which overwrites the stored positions and clears the transform this
    // depends on.
    const POINT_2D shown = Map(page, POINT_2D{node->storedX, node->storedY});

    glyph->SaveNodePositions();
    EXPECT_TRUE(IsIdentityMatrix(glyph->transform));
    EXPECT_TRUE(IsIdentityMatrix(glyph->highlightBox->transform));
    EXPECT_NEAR(node->storedX, shown.x, 1e-9);
    EXPECT_NEAR(node->storedY, shown.y, 1e-9);
    EXPECT_NEAR(node->x, shown.x, 1e-9);
    // The cell's left edge is at 0, which the size leaves in place, so the group's shift of 100 is
    // all that remains.
    EXPECT_NEAR(glyph->highlightBox->topLeft->storedX, 100, 1e-9);
}

TEST_F(GlyphLayoutTest, ShadowSizeShrinksAsTheGlyphGrows) {
    auto glyph = Load(u'H');
    glyph->shadowSize = 0.1;
    // 0.1 inch is 9.6 units. At size 4 the result is 2.4, which the glyph's own scale brings back
    // to 9.6, so the shadow looks equally wide at both sizes.
    EXPECT_NEAR(glyph->GetShadowSizeInternal(), 9.6, 1e-9);
    ASSERT_TRUE(glyph->SetFontSize(4, false, GLYPH_SIZE_NONE));
    EXPECT_NEAR(glyph->GetShadowSizeInternal(), 2.4, 1e-9);
    CQZ_MivoObjectGlyph empty;
    empty.shadowSize = 0.1;
    EXPECT_NEAR(empty.GetShadowSizeInternal(), 9.6, 1e-9);
}

TEST_F(GlyphLayoutTest, FontCacheLearnsTheGlyphsFont) {
    auto glyph = Load(u'H');
    FONT_CACHE cache;
    glyph->NotifyChildren(&cache, true);
    ASSERT_EQ(cache.documentFonts.size(), 1u);
    EXPECT_EQ(cache.documentFonts[0]->name.ToUtf8String(), glyph->font.name.ToUtf8String());
    // A null cache must be accepted and must leave the earlier entry alone.
    glyph->NotifyChildren(nullptr, true);
    EXPECT_EQ(cache.documentFonts.size(), 1u);

    std::unique_ptr<CQZ_MivoObject> made(glyph->CreateInstance());
    EXPECT_EQ(made->type, OBJECT_TYPE_GLYPH);
    EXPECT_EQ(glyph->UpdateEmScale(), 1.0);
    glyph->em = 1024;
    // The scale is 96 divided by the em, here 0.09375; the 1.0 before it comes from an em of 96.
    EXPECT_DOUBLE_EQ(glyph->UpdateEmScale(), 96.0 / 1024);
}

}  // namespace
