// Arched, vertical and path texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/object_counters.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "text_test_support.h"

using namespace text_tests;

namespace {

constexpr double kPi = 3.14159265358979323846;

double Distance(const PATH_NODE* node, double x, double y) {
    return std::hypot(node->x - x, node->y - y);
}

// --- Arched text ------------------------------------------------------------------------

using ArchedTextTest = TextTest;

// Whole turns are dropped but the sign is kept: -725 plus two turns is stored as -5, not as 355.
TEST_F(ArchedTextTest, AnglesAreBroughtIntoOneTurn) {
    CQZ_MivoObjectGroupTextArch arch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    const struct {
        double given, stored;
    } cases[] = {{360, 0}, {-725, -5}, {359.5, 359.5}, {-360, 0}, {720.25, 0.25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_TRUE(arch.SetArchAngle(c.given, false));
        EXPECT_DOUBLE_EQ(arch.archAngle, c.stored);
    }
}

TEST_F(ArchedTextTest, RadiusMustBeAboveZero) {
    CQZ_MivoObjectGroupTextArch arch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    // NaN is listed because it compares false with everything, so a plain test for radius <= 0
    // would let it through. A refused radius must leave the old one in place.
    for (double radius : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(arch.SetArchRadius(radius, true)) << radius;
        EXPECT_EQ(arch.archRadius, 2.0);
    }
    EXPECT_TRUE(arch.SetArchRadius(3.0, true));
    EXPECT_EQ(arch.archRadius, 3.0);
}

// Identical glyphs a distance s apart on the line differ in angle by s / R,
// over the circle (type 0) and under it (type 1), for any radius.
TEST_F(ArchedTextTest, AngleDifferencesAreArcLengthOverRadius) {
    for (int type : {TEXT_ARCH_OUTER_BOTTOM, TEXT_ARCH_INNER_BOTTOM}) {
        for (double radius : {1.5, 4.0}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " radius " << radius);
            CQZ_MivoObjectGroupTextArch arch(radius, type);
            Type(arch, u"oxo");
            // The first and last glyphs are the same letter, so an offset that depends on a
            // glyph's own width cancels in the difference. What remains is the two advances
            // between them.
            const double s = arch.GlyphAt(0)->advance + arch.GlyphAt(1)->advance;
            const double difference =
                arch.GlyphAt(2)->GlyphFields().angle - arch.GlyphAt(0)->GlyphFields().angle;
            // Angles fall along the text over the circle and rise under it. Since s / radius is in
            // radians, the difference is converted from degrees: an s of 1.5 at radius 1.5 is one
            // radian, about 57.3 degrees.
            const double sign = type == TEXT_ARCH_OUTER_BOTTOM ? -1.0 : 1.0;
            EXPECT_NEAR(difference * kPi / 180.0, sign * s / radius, 1e-12);
            // The glyph's own horizontal translation stays 0: the turn places it.
            EXPECT_EQ(GlyphX(*arch.GlyphAt(2)), 0.0);
        }
    }
}

// Over the circle every glyph turns about one centre R below the baseline:
// each corner of its cell keeps its distance to that centre.
TEST_F(ArchedTextTest, GlyphsTurnAboutTheCentreBelowTheLine) {
    const double radius = 2.5;
    CQZ_MivoObjectGroupTextArch arch(radius, TEXT_ARCH_OUTER_BOTTOM);
    Type(arch, u"arch");
    // With y growing downwards and the baseline at 0, a centre below the line has a positive y.
    // The radius counts in the same units as ascent and advance, hence the factor kUnits.
    const double cx = 0.0, cy = radius * kUnits;
    for (int i = 0; i < arch.GlyphCount(); ++i) {
        SCOPED_TRACE(i);
        const CQZ_MivoObjectGlyph& glyph = *arch.GlyphAt(i);
        const double middle = InkMiddle(glyph) * kUnits;
        const CQZ_MivoObjectHiliteBox& box = *glyph.highlightBox;
        // Unturned, the cell's left edge lies `middle` left of the centre's
        // vertical, from an ascent above the baseline to a descent below.
        const double ascent = glyph.ascent * kUnits, descent = glyph.descent * kUnits;
        // Turning about the centre keeps distances, so the unturned corner gives the expected
        // value. The top left corner is at (-middle, -ascent), which is cy + ascent above the
        // centre; the bottom one is at +descent, so only cy - descent away.
        EXPECT_NEAR(Distance(box.topLeft, cx, cy), std::hypot(middle, cy + ascent), 1e-6);
        EXPECT_NEAR(Distance(box.bottomLeft, cx, cy), std::hypot(middle, cy - descent), 1e-6);
    }
}

// Changing the justification must add one common turn to the glyphs, with no sideways shift in
// their justification offset, or the spacing along the arc would change.
TEST_F(ArchedTextTest, JustificationTurnsTheWholeArch) {
    CQZ_MivoObjectGroupTextArch arch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    Type(arch, u"abc");
    arch.SetJustification(TEXT_JUSTIFY_LEFT);
    std::vector<double> left;
    for (int i = 0; i < 3; ++i) left.push_back(arch.GlyphAt(i)->GlyphFields().angle);
    arch.SetJustification(TEXT_JUSTIFY_RIGHT);
    const double turn = arch.GlyphAt(0)->GlyphFields().angle - left[0];
    EXPECT_GT(turn, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(arch.GlyphAt(i)->GlyphFields().angle - left[i], turn, 1e-9) << i;
        EXPECT_EQ(arch.GlyphAt(i)->justification.x, 0) << i;
    }
    // A larger arch angle lowers the glyph angles by the same amount: left[0] + turn is the first
    // glyph's angle before the call, and it has to drop by 30.
    arch.SetArchAngle(30, true);
    EXPECT_NEAR(left[0] + turn - arch.GlyphAt(0)->GlyphFields().angle, 30, 1e-9);
}

TEST_F(ArchedTextTest, DeletingLaysTheRestOutAgain) {
    CQZ_MivoObjectGroupTextArch arch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    arch.SetJustification(TEXT_JUSTIFY_LEFT);
    Type(arch, u"xab");
    CQZ_MivoObjectGroupTextArch reference(2.0, TEXT_ARCH_OUTER_BOTTOM);
    reference.SetJustification(TEXT_JUSTIFY_LEFT);
    Type(reference, u"ab");
    // Backspace at 1 removes the x before the cursor. The remaining glyphs must match a text typed
    // as "ab" from the start, so their angles may keep no trace of the deleted advance.
    arch.SetCursor(1);
    EXPECT_EQ(arch.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr), 1);
    ASSERT_EQ(arch.GlyphCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(arch.GlyphAt(i)->GlyphFields().angle, reference.GlyphAt(i)->GlyphFields().angle,
                    1e-9)
            << i;
    }
    EXPECT_EQ(arch.cursorStart, 0);
}

// --- Vertical text ----------------------------------------------------------------------

using VerticalTextTest = TextTest;

GLYPH_LOAD_REQUEST Vertical() {
    GLYPH_LOAD_REQUEST request;
    request.glyphType = GLYPH_TYPE_VERTICAL;
    return request;
}

double CentreX(const CQZ_MivoObjectGlyph& glyph) {
    return (glyph.bounds.x0 + glyph.bounds.x1) / 2;
}

// The tops are one apart at the default font size, whatever the letter. A, i and W differ in
// width, so a centre at 0 shows that each glyph is centred on the column rather than aligned at
// its left edge.
TEST_F(VerticalTextTest, GlyphsStackDownTheColumn) {
    CQZ_MivoObjectGroupTextVertical text;
    Type(text, u"AiW", nullptr, Vertical());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Top(*text.GlyphAt(i)), i, 1e-9);
        EXPECT_NEAR(CentreX(*text.GlyphAt(i)), 0, 1e-6);
        EXPECT_EQ(text.GlyphAt(i)->line, 1);
    }
}

TEST_F(VerticalTextTest, ReplacingWithALargerGlyphMovesTheRestByTheDifference) {
    CQZ_MivoObjectGroupTextVertical text;
    Type(text, u"abc", nullptr, Vertical());
    const double lastTop = Top(*text.GlyphAt(2));
    CQZ_MivoObjectGlyph* big = NewGlyph(u'X', Vertical());
    big->SetFontSize(2, false, GLYPH_SIZE_NONE);
    // The range 1 to 2 selects just the b. Its replacement is size 2 instead of 1, so the c below
    // moves from 2 to 3.
    text.SetCursorRange(1, 2);
    ASSERT_TRUE(text.InsertTypedGlyph(big, nullptr, 0));
    EXPECT_NEAR(Top(*text.GlyphAt(2)), lastTop + 1, 1e-9);
}

TEST_F(VerticalTextTest, TrackingAndDeletingMoveTheLaterGlyphs) {
    CQZ_MivoObjectGroupTextVertical text;
    Type(text, u"abc", nullptr, Vertical());
    text.SetCursorRange(0, 1);
    // Tracking on the first glyph lengthens only the step after it: the later tops go from 1 and 2
    // to 2 and 3, and the distance between them stays 1.
    text.SetTracking(2, false);
    EXPECT_NEAR(Top(*text.GlyphAt(1)), 2, 1e-9);
    EXPECT_NEAR(Top(*text.GlyphAt(2)), 3, 1e-9);
    text.SetCursor(3);
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr), 1);
    EXPECT_NEAR(Top(*text.GlyphAt(1)), 2, 1e-9);  // nothing else moves
    // With the cursor at 0 this removes the glyph after it. The b then goes from 2 to 1, not to 0,
    // because the tracked extra step is not taken back.
    text.SetCursor(0);
    EXPECT_EQ(text.DeleteAtCursor(TEXT_DELETE_NONE, nullptr), 1);
    EXPECT_NEAR(Top(*text.GlyphAt(0)), 1, 1e-9);  // lifted by the font size
}

// --- Text on a path ---------------------------------------------------------------------

CQZ_MivoObjectShape* LineShape(POINT_2D from, POINT_2D to) {
    // The caller owns the returned shape.
    auto* path = new BEZIER_PATH;
    path->MoveTo(from.x, from.y);
    path->LineTo(to.x, to.y);
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    return shape;
}

class PathTextTest : public TextTest {
protected:
    // A text tied to a line along which it is laid.
    void Attach(POINT_2D from, POINT_2D to) {
        shape.reset(LineShape(from, to));
        // MakePathObject has to succeed first, as the two links below go through the path object.
        // The links run both ways: the path names its text and the text names its path.
        ASSERT_TRUE(shape->MakePathObject(false));
        shape->Rare().pathObject->textObject = &text;
        text.EditRare().pathPartner = shape->Rare().pathObject.get();
    }
    // Declared before the text and therefore destroyed after it, so the path object that
    // pathPartner points to still exists while the text is torn down.
    std::unique_ptr<CQZ_MivoObjectShape> shape;
    CQZ_MivoObjectGroupTextPath text;
};

TEST_F(PathTextTest, GlyphsFollowAStraightPathAtTheirAdvances) {
    Attach({0, 0}, {2000, 0});
    Type(text, u"Path");
    double before = 0;
    for (int i = 0; i < text.GlyphCount(); ++i) {
        SCOPED_TRACE(i);
        const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        EXPECT_NEAR(glyph.GlyphFields().angle, 0, 1e-9);
        // The ink starts where the advances before it end, on the path.
        EXPECT_NEAR(glyph.bounds.x0, before * kUnits, 1e-6);
        EXPECT_NEAR(glyph.highlightBox->bounds.y0, -glyph.ascent * kUnits, 1e-6);
        before += glyph.advance;
    }
}

// The path runs from right to left, so the glyphs stand at 180 degrees and the second one lies
// further left than the first.
TEST_F(PathTextTest, ReversedPathTurnsTheGlyphsAround) {
    Attach({2000, 0}, {0, 0});
    Type(text, u"ab");
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(text.GlyphAt(i)->GlyphFields().angle, 180, 1e-9) << i;
    EXPECT_GT(text.GlyphAt(0)->bounds.x0, text.GlyphAt(1)->bounds.x0);
}

TEST_F(PathTextTest, StartLengthMovesTheTextAlong) {
    Attach({0, 0}, {2000, 0});
    Type(text, u"ab");
    const double x0 = text.GlyphAt(0)->bounds.x0;
    // Neither the refused negative length nor the unchanged one may touch the change counter. The
    // return value tells whether the length is acceptable, not whether something moved.
    const auto changes = GetChangeCounter();
    EXPECT_FALSE(text.SetStartLength(-1));
    EXPECT_TRUE(text.SetStartLength(0));  // the current value: nothing re-placed
    EXPECT_EQ(GetChangeCounter(), changes);
    EXPECT_TRUE(text.SetStartLength(100));
    EXPECT_NEAR(text.GlyphAt(0)->bounds.x0, x0 + 100, 1e-6);
    EXPECT_EQ(text.GetStartLength(), 100);
}

TEST_F(PathTextTest, GlyphsPastTheEndGatherTurnedToTheLastSegment) {
    Attach({0, 0}, {0, 30});  // far shorter than the text, running down
    Type(text, u"abc");
    // The first glyph still starts on the path, so the check begins with the second. A line
    // running down gives 90 degrees, and the bound on y1 keeps each glyph within its own advance
    // of the end at 30 instead of letting the text run on.
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(text.GlyphAt(i)->GlyphFields().angle, 90, 1e-9);
        EXPECT_LT(text.GlyphAt(i)->bounds.y1, 30 + text.GlyphAt(i)->advance * kUnits);
    }
}

TEST_F(PathTextTest, WithoutAPathTypingIsRefusedButReadGlyphsAreKept) {
    CQZ_MivoObjectGlyph* typed = NewGlyph(u'a');
    EXPECT_FALSE(text.InsertTypedGlyph(typed, nullptr, 0));
    // A refused glyph still belongs to the caller.
    delete typed;
    EXPECT_TRUE(text.AddChild(NewGlyph(u'a')));
    EXPECT_TRUE(text.AddChild(NewGlyph(u'b')));
    ASSERT_EQ(text.GlyphCount(), 2);
    text.Relayout();
    // Laid on the line the path would start: ink after ink by the advances.
    EXPECT_NEAR(text.GlyphAt(1)->bounds.x0 - text.GlyphAt(0)->bounds.x0,
                text.GlyphAt(0)->advance * kUnits, 1e-6);
}

// A path that gives no point (an empty path object) places glyphs on the
// straight line it would start, unturned, never at a NaN angle.
TEST_F(PathTextTest, APathWithoutPointsGivesADefinedPlacement) {
    CQZ_MivoObjectPath empty;
    text.EditRare().pathPartner = &empty;
    Type(text, u"ab");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        EXPECT_EQ(glyph.GlyphFields().angle, 0);
        EXPECT_TRUE(std::isfinite(glyph.bounds.x0) && std::isfinite(glyph.bounds.y0));
    }
    EXPECT_GT(text.GlyphAt(1)->bounds.x0, text.GlyphAt(0)->bounds.x0);
    // The path object is local to this test while the text belongs to the fixture and outlives it,
    // so the link is cut before the path goes out of scope.
    text.EditRare().pathPartner = nullptr;
}

TEST_F(PathTextTest, HeldGlyphsAreAdoptedAndPlaced) {
    Attach({0, 0}, {2000, 0});
    text.heldGlyphs.push_back(NewGlyph(u'a'));
    text.heldGlyphs.push_back(NewGlyph(u'b'));
    // Adopting empties the held list, makes the glyphs children with their parent set, and lays
    // them out: the second starts one advance along the path.
    text.AdoptHeldGlyphs();
    EXPECT_TRUE(text.heldGlyphs.empty());
    ASSERT_EQ(text.GlyphCount(), 2);
    EXPECT_EQ(text.GlyphAt(1)->parent, &text);
    EXPECT_NEAR(text.GlyphAt(1)->bounds.x0, text.GlyphAt(0)->advance * kUnits, 1e-6);
}

}  // namespace

TEST_F(PathTextTest, ClosedPathWithWrapContinuesOverItsStart) {
    auto* square = new BEZIER_PATH;
    square->MoveTo(0, 0);
    square->LineTo(1000, 0);
    square->LineTo(1000, 1000);
    square->LineTo(0, 1000);
    square->Close();
    shape.reset(new CQZ_MivoObjectShape);
    shape->outline.AddPath(square);
    ASSERT_TRUE(shape->MakePathObject(false));
    shape->Rare().pathObject->textObject = &text;
    text.EditRare().pathPartner = shape->Rare().pathObject.get();
    Type(text, u"ab");
    const double firstAdvance = text.GlyphAt(0)->advance * kUnits;
    // The square is 4 x 1000 long. Starting at 3999, the second glyph begins at 3999 plus this
    // advance, which is past 4000 only if the advance exceeds 1.
    ASSERT_GT(firstAdvance, 2);
    // The first glyph starts one unit before the path closes; the second
    // begins past the end.
    ASSERT_TRUE(text.SetStartLength(4000 - 1));
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        shape->Rare().pathObject->wrap = wrap;
        // Setting the current start length again re-places nothing, so the detour over 0 is what
        // makes the new wrap value take effect.
        ASSERT_TRUE(text.SetStartLength(0));
        ASSERT_TRUE(text.SetStartLength(4000 - 1));
        const CQZ_MivoObjectGlyph& second = *text.GlyphAt(1);
        if (wrap) {
            // Wrapped, the second glyph lies at 3999 + firstAdvance - 4000 on the first side,
            // which runs right from the origin at angle 0. Without wrap it keeps the direction of
            // the closing side, like the first glyph.
            EXPECT_NEAR(second.GlyphFields().angle, 0, 1e-9);
            EXPECT_NEAR(second.bounds.x0, firstAdvance - 1, 1e-6);
        } else {
            EXPECT_NEAR(second.GlyphFields().angle, text.GlyphAt(0)->GlyphFields().angle, 1e-9);
        }
    }
}
