/*
 * Compares glyphs loaded from font files and installed fonts with what FreeType reports for the
 * same character. The reference face holds one current glyph, so a test loads a character into it
 * before reading metrics or contours, and a placement function carries font units to the glyph's
 * units. File fonts and platform fonts place the baseline differently and round differently, hence
 * their separate placements and tolerances. Further tests cover values taken from the load
 * request, single-line fonts, characters or files that cannot be used, and ReplaceFont on a glyph
 * that already has a layout.
 */
#include "model/text/glyph_loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "glyph_test_support.h"
#include "model/object/object_matrix.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/model/services/outline_offset_fake.h"
#include "tests/model/services/scoped_model_services.h"

using namespace glyph_tests;
namespace t = testing_support;

namespace {

// Height of the em square in internal units at size 1. Metrics on the glyph are fractions of it,
// so they are multiplied by this before being compared with outlines or cells.
constexpr double kEm = 96.0;

// Where a font file's glyph shows at size 1: the em square's top at 0, y
// downward, the baseline one descent above the em's bottom.
MapFontUnits FileFontPlacement(const ReferenceFace& face) {
    // With 1000 units to the em and a descender of -200, the scale is 0.096 and the descent 19.2,
    // so the baseline, y = 0 in the font, lands at 96 - 19.2 = 76.8.
    const double scale = kEm / face.unitsPerEm();
    const double descent = std::fabs(face.face()->descender) * scale;
    const double units = face.unitsPerEm();
    // Captures plain numbers by value, so the function stays valid without the face. Subtracting y
    // from the em turns FreeType's upward axis into the downward one used here.
    return [=](double x, double y) { return POINT_2D{x * scale, (units - y) * scale - descent}; };
}

// The tolerance of outline comparisons, internal units. A quadratic becomes
// its exact cubic, so the reference points lie on the loaded curve; what is
// left is the chord error of the polyline (48 chords a segment) they are
// measured against: r (1 - cos(a / 96)) for an arc of radius r and angle a, below
// 0.01 for the quarter circles of an em of 96 (r < 60). Platform outlines
// add the rounding of 16.16 fixed points at 1024 pixels, under 1e-6.
constexpr double kOutlineTolerance = 0.02;

class GlyphLoadingTest : public GlyphTest {};

TEST_F(GlyphLoadingTest, FontFileOutlinesMatchFreeTypesContours) {
    // DejaVu has quadratic outlines, TeX Gyre Heros cubic (CFF) ones.
    for (const std::string& file : {t::kDejaVuSans, t::kTexGyreHeros}) {
        const auto font = FontFile(file);
        ReferenceFace reference(file);
        ASSERT_NE(reference.face(), nullptr);
        // The set mixes letters with several contours, such as the 8 and the ampersand, with an
        // accented letter whose accent is a contour of its own.
        for (char16_t code : std::u16string(u"aOg&@%8S\u00e9")) {
            SCOPED_TRACE(file + " code " + std::to_string(code));
            const auto glyph = LoadGlyph(*font, code);
            ASSERT_NE(glyph, nullptr);
            // Has to come before the comparison and the metrics below, which read whatever glyph
            // the reference face loaded last.
            ASSERT_TRUE(reference.LoadChar(code));
            ExpectOutlineMatches(glyph->outline, reference, FileFontPlacement(reference),
                                 kOutlineTolerance);
            for (const BEZIER_PATH* path : glyph->outline.paths) EXPECT_TRUE(path->closed);
            const double advance = reference.face()->glyph->metrics.horiAdvance;
            // The tolerance of 1e-12 leaves room for floating point error alone: a file font's
            // advance must not be rounded to pixels.
            EXPECT_NEAR(glyph->advance, advance / reference.unitsPerEm(), 1e-12);
            EXPECT_NEAR(glyph->leftBearing,
                        reference.face()->glyph->metrics.horiBearingX / reference.unitsPerEm(),
                        1e-12);
            EXPECT_EQ(glyph->fillType, 1);
        }
    }
}

// A quadratic with ends p, r and control q equals the cubic whose handles lie two thirds of the
// way from each end to q. Going back by 1.5 from either end must therefore meet at one q.
TEST_F(GlyphLoadingTest, QuadraticCurvesBecomeExactCubics) {
    const auto font = FontFile(t::kDejaVuSans);
    const auto glyph = LoadGlyph(*font, u'O');
    ASSERT_NE(glyph, nullptr);
    int curves = 0;
    for (const BEZIER_PATH* path : glyph->outline.paths) {
        const auto& n = path->nodes;
        // The bound is written as i + 3 < size because the index is unsigned: size - 3 would wrap
        // round for a path with fewer than three nodes.
        for (std::size_t i = 0; i + 3 < n.size(); ++i) {
            // A curve starts at an on-curve node followed by a control node; the other nodes are
            // handles or the starts of straight lines.
            if (n[i]->IsControl() || !n[i + 1]->IsControl()) continue;
            // A raised quadratic: both handles point at the same control point.
            const double qx1 = n[i]->x + 1.5 * (n[i + 1]->x - n[i]->x);
            const double qy1 = n[i]->y + 1.5 * (n[i + 1]->y - n[i]->y);
            const double qx2 = n[i + 3]->x + 1.5 * (n[i + 2]->x - n[i + 3]->x);
            const double qy2 = n[i + 3]->y + 1.5 * (n[i + 2]->y - n[i + 3]->y);
            EXPECT_NEAR(qx1, qx2, 1e-9);
            EXPECT_NEAR(qy1, qy2, 1e-9);
            ++curves;
        }
    }
    // Without this the test would pass if no curve had been found at all.
    EXPECT_GT(curves, 4);
}

TEST_F(GlyphLoadingTest, CellMetricsAndPlacementAtSizeOne) {
    const auto font = FontFile(t::kDejaVuSans);
    ReferenceFace reference(t::kDejaVuSans);
    const auto glyph = LoadGlyph(*font, u'H');
    ASSERT_NE(glyph, nullptr);
    const double units = reference.unitsPerEm();
    EXPECT_NEAR(glyph->ascent, reference.face()->ascender / units, 1e-12);
    // FreeType's descender is negative below the baseline; the glyph keeps the descent as a
    // positive distance.
    EXPECT_NEAR(glyph->descent, -reference.face()->descender / units, 1e-12);
    EXPECT_EQ(glyph->code, u'H');
    EXPECT_EQ(glyph->name.ToUtf8String(), "H");
    // The name joins the face's family and style.
    EXPECT_EQ(glyph->GlyphFields().altName.ToUtf8String(), "DejaVu Sans Book");
    EXPECT_EQ(glyph->fontSize, 1);
    EXPECT_EQ(glyph->width, 1);
    EXPECT_EQ(glyph->tracking, 1);
    EXPECT_EQ(glyph->font.kind, FONT_KIND_FILE);
    EXPECT_EQ(glyph->unitsPerEm, reference.face()->units_per_EM);
    // For a face of 2048 units to the em this would be 96 / 2048 = 0.046875.
    EXPECT_DOUBLE_EQ(glyph->outlineScale, kEm / units);
    // The cell: advance wide, ascent + descent high, inches times 96.
    const BOX_2D& cell = glyph->highlightBox->bounds;
    EXPECT_NEAR(cell.x1 - cell.x0, glyph->advance * kEm, 1e-9);
    EXPECT_NEAR(cell.y1 - cell.y0, (glyph->ascent + glyph->descent) * kEm, 1e-9);
    EXPECT_EQ(glyph->loadedBounds.y1, glyph->bounds.y1);
    EXPECT_DOUBLE_EQ(glyph->GlyphFields().emWidth, glyph->advance);
    // When there is an outline, the em box is the box around it, not the cell; a space, tested
    // next, has to take it from the metrics.
    EXPECT_EQ(glyph->emBox.xMin, glyph->outline.bounds.x0);
    EXPECT_EQ(glyph->emBox.yMax, glyph->outline.bounds.y1);
}

TEST_F(GlyphLoadingTest, SpaceFromAFontFileHasNoOutlineButAnAdvance) {
    const auto font = FontFile(t::kDejaVuSans);
    ReferenceFace reference(t::kDejaVuSans);
    ASSERT_TRUE(reference.LoadChar(u' '));
    const auto glyph = LoadGlyph(*font, u' ');
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->outline.paths.empty());
    // The advance in internal units, used as it stands for the em box and divided by 96 for the
    // glyph's own metric.
    const double advanceEm =
        reference.face()->glyph->metrics.horiAdvance * kEm / reference.unitsPerEm();
    EXPECT_NEAR(glyph->advance, advanceEm / kEm, 1e-12);
    EXPECT_EQ(glyph->emBox.xMin, 0);
    EXPECT_EQ(glyph->emBox.yMin, 0);
    // With no outline to enclose, the em box runs from 0 to the advance and from 0 down to the
    // ascent, so it still has an area to rotate about.
    EXPECT_NEAR(glyph->emBox.xMax, advanceEm, 1e-9);
    EXPECT_NEAR(glyph->emBox.yMax, glyph->ascent * kEm, 1e-9);
}

// A new line has no shape of its own, so its advance and bearing depend on what was loaded from
// the font just before. The order of loads is part of the result.
TEST_F(GlyphLoadingTest, NewLineTakesTheMetricsOfTheGlyphLoadedBefore) {
    const auto font = FontFile(t::kDejaVuSans);
    // One wide and one narrow letter, so a fixed width for new lines could not pass for both.
    for (char16_t before : {u'W', u'i'}) {
        SCOPED_TRACE(static_cast<int>(before));
        const auto previous = LoadGlyph(*font, before);
        // Must follow the load of the letter directly; another load in between would change the
        // metrics it takes.
        const auto newLine = LoadGlyph(*font, GLYPH_CODE_NEW_LINE);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(newLine, nullptr);
        EXPECT_TRUE(newLine->outline.paths.empty());
        EXPECT_EQ(newLine->advance, previous->advance);
        EXPECT_EQ(newLine->leftBearing, previous->leftBearing);
        EXPECT_EQ(newLine->code, GLYPH_CODE_NEW_LINE);
    }
}

TEST_F(GlyphLoadingTest, UnmappedCharacterGivesTheMissingGlyph) {
    const auto font = FontFile(t::kDejaVuSans);
    ReferenceFace reference(t::kDejaVuSans);
    const char16_t unmapped = 0x0378;  // unassigned in Greek
    // Confirms the premise: index 0 means the face has no mapping for the character. A font that
    // gained one would stop the test here.
    ASSERT_EQ(FT_Get_Char_Index(reference.face(), unmapped), 0u);
    const auto glyph = LoadGlyph(*font, unmapped);
    ASSERT_NE(glyph, nullptr);
    // Glyph 0 is the font's own missing glyph, and it is loaded by index since no character leads
    // to it.
    ASSERT_TRUE(reference.LoadIndex(0));
    ASSERT_FALSE(glyph->outline.paths.empty());
    ExpectOutlineMatches(glyph->outline, reference, FileFontPlacement(reference),
                         kOutlineTolerance);
    EXPECT_NEAR(glyph->advance,
                reference.face()->glyph->metrics.horiAdvance / reference.unitsPerEm(), 1e-12);
}

// The .opf ending is what marks a font as single-line: the bytes are the same as in the plain
// font, so any difference between the two glyphs comes from that mark.
TEST_F(GlyphLoadingTest, SingleLineFontsKeepStrokesOpenWithoutFill) {
    t::TempDir dir;
    for (const std::string& file : {t::kDejaVuSans, t::kTexGyreHeros}) {
        SCOPED_TRACE(file);
        const std::filesystem::path extension = std::filesystem::path(file).extension();
        // The original extension stays in the name, so the two fonts get different files in the
        // shared directory when their extensions differ.
        const auto strokes = dir.write("strokes" + extension.string() + ".opf", t::readFile(file));
        const auto openFont = FontFile(strokes.string());
        const auto closedFont = FontFile(file);
        ASSERT_EQ(openFont->singleLine, 1);

        // An L is one contour of straight lines, which makes the missing closing line easy to find
        // and count.
        const auto open = LoadGlyph(*openFont, u'L');
        const auto closed = LoadGlyph(*closedFont, u'L');
        ASSERT_NE(open, nullptr);
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(open->singleLine, 1);
        EXPECT_EQ(open->fillType, 0);
        EXPECT_EQ(closed->fillType, 1);
        ASSERT_EQ(open->outline.paths.size(), 1u);
        ASSERT_EQ(closed->outline.paths.size(), 1u);
        const BEZIER_PATH& stroke = *open->outline.paths[0];
        const BEZIER_PATH& shape = *closed->outline.paths[0];
        EXPECT_FALSE(stroke.closed);
        EXPECT_TRUE(shape.closed);
        // The stroke is the contour without its closing line: it ends on the
        // contour's last point, away from its start.
        const PATH_NODE* first = stroke.nodes.front();
        const PATH_NODE* last = stroke.nodes.back();
        // The ends must be clearly apart. A path that was merely flagged open but still returned
        // to its start would give 0.
        EXPECT_GT(std::hypot(last->x - first->x, last->y - first->y), 0.5);
        EXPECT_EQ(first->x, shape.nodes.front()->x);
        EXPECT_EQ(first->y, shape.nodes.front()->y);
        // The closed shape repeats its first point as its last node, which is the step the open
        // stroke lacks.
        EXPECT_EQ(shape.nodes.back()->x, first->x);
        EXPECT_EQ(shape.nodes.back()->y, first->y);
        // One segment fewer: an L with six corners counts 6 when closed and 5 when open.
        EXPECT_EQ(open->fingerprint.segments + 1, closed->fingerprint.segments);
    }
}

// Fonts whose missing glyph is blank: a character they lack still shows,
// as a hollow box on the baseline within its advance; what they have, and
// their blanks, load as ever.
TEST_F(GlyphLoadingTest, ACharacterAFontLacksShowsABoxWhereItsMissingGlyphIsBlank) {
    ReferenceFace type1(t::kNimbusSansType1);
    ASSERT_TRUE(type1.LoadIndex(0));
    // The box is drawn only where the font's own missing glyph is empty, so the test means nothing
    // unless that holds for this font.
    ASSERT_EQ(type1.face()->glyph->outline.n_contours, 0) << "the missing glyph is not blank";
    const double type1Descent = std::fabs(type1.face()->descender) / type1.unitsPerEm();
    struct CASE {
        const char* name;
        std::unique_ptr<FONT_INFO> font;
        bool fromFile;
    };
    // The same behaviour is checked along both loading routes, the file read directly and the font
    // asked of the platform.
    CASE cases[] = {
        {"font file", FontFile(t::kNimbusSansType1), true},
        {"installed font", InstalledFont(u"C059"), false},
    };
    // A Chinese character, a private use code and a lone high surrogate, which is half of a pair
    // and no character by itself.
    const char16_t lacking[] = {0x6F22, 0xE000, 0xD83D};
    for (CASE& c : cases) {
        SCOPED_TRACE(c.name);
        for (char16_t code : lacking) {
            SCOPED_TRACE(static_cast<int>(code));
            const auto glyph = LoadGlyph(*c.font, code);
            ASSERT_NE(glyph, nullptr);
            // Two paths make the box hollow: the outer edge and the inner one.
            ASSERT_EQ(glyph->outline.paths.size(), 2u);
            const BOX_2D& box = glyph->outline.bounds;
            // The baseline depends on the route. A file font has it one descent above the em's
            // bottom, so at 76.8 for a descent of 0.2, while a platform font has it one ascent
            // below 0.
            const double baseline = c.fromFile ? kEm * (1 - type1Descent) : glyph->ascent * kEm;
            EXPECT_GT(box.x0, 0);
            EXPECT_LT(box.x1, glyph->advance * kEm);
            EXPECT_NEAR(box.y1, baseline, 0.5);
            EXPECT_GT(box.y1 - box.y0, kEm / 2);
        }
        // A character of the font and a blank are as the font has them.
        const auto letter = LoadGlyph(*c.font, u'H');
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->outline.paths.size(), 1u);
        const auto space = LoadGlyph(*c.font, u' ');
        ASSERT_NE(space, nullptr);
        // A space is blank by design and must not be taken for a missing character, or it would
        // show a box.
        EXPECT_TRUE(space->outline.paths.empty());
    }
}

// The reference is a font file of the same face, so the platform's outlines can be held against
// the font's own contours.
TEST_F(GlyphLoadingTest, InstalledFontOutlinesMatchTheFace) {
    const auto font = InstalledFont(u"DejaVu Sans");
    ReferenceFace reference(t::kDejaVuSans);
    for (char16_t code : std::u16string(u"aO&")) {
        SCOPED_TRACE(static_cast<int>(code));
        const auto glyph = LoadGlyph(*font, code);
        ASSERT_NE(glyph, nullptr);
        ASSERT_TRUE(reference.LoadChar(code));
        EXPECT_EQ(glyph->font.kind, FONT_KIND_SYSTEM);
        // The platform is asked at 1024 pixels to the em, so its coordinates shrink by 96 / 1024 =
        // 0.09375.
        EXPECT_DOUBLE_EQ(glyph->systemOutlineScale, kEm / 1024);
        // Platform outlines have their baseline at 0 and are moved down one ascent.
        const double scale = kEm / reference.unitsPerEm();
        const double ascent = glyph->ascent * kEm;
        ExpectOutlineMatches(
            glyph->outline, reference,
            [=](double x, double y) {
                return POINT_2D{x * scale, ascent - y * scale};
            },
            kOutlineTolerance);
        // Widths come in whole pixels of a 1024 em.
        const double advance =
            reference.face()->glyph->metrics.horiAdvance / reference.unitsPerEm();
        // Rounding to whole pixels is off by at most half a pixel, and one pixel is 1 / 1024 of
        // the em.
        EXPECT_NEAR(glyph->advance, advance, 0.5 / 1024);
        EXPECT_EQ(glyph->Rare().platformWidths[0], 0);
    }
}

TEST_F(GlyphLoadingTest, SpaceOfAnInstalledFontTakesItsWidthsOnly) {
    const auto font = InstalledFont(u"DejaVu Sans");
    ReferenceFace reference(t::kDejaVuSans);
    ASSERT_TRUE(reference.LoadChar(u' '));
    // A new line is loaded right after the space, so it too must come out with an advance and
    // without an outline.
    for (char16_t code : {u' ', char16_t(GLYPH_CODE_NEW_LINE)}) {
        SCOPED_TRACE(static_cast<int>(code));
        const auto glyph = LoadGlyph(*font, code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_TRUE(glyph->outline.paths.empty());
        EXPECT_GT(glyph->advance, 0);
    }
    const auto space = LoadGlyph(*font, u' ');
    EXPECT_NEAR(space->advance,
                reference.face()->glyph->metrics.horiAdvance / reference.unitsPerEm(), 0.5 / 1024);
}

// A file that is no font does not make the load fail: the glyph gets an outline from the platform
// instead.
TEST_F(GlyphLoadingTest, AFontFileThatCannotBeOpenedIsAskedOfThePlatform) {
    t::TempDir dir;
    FONT_INFO damaged;
    damaged.kind = FONT_KIND_FILE;
    damaged.filePath = t::PathOf(dir.write("damaged.ttf", "not a font"));
    const auto glyph = LoadGlyph(damaged, u'A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->outline.paths.empty());
    // The glyph still records a file font, so the kind tells what was asked for and not where the
    // outline came from.
    EXPECT_EQ(glyph->font.kind, FONT_KIND_FILE);

    GLYPH_LOAD_REQUEST noFont;
    CQZ_MivoObjectGlyph empty;
    // Without a font in the request there is nothing to fall back on: the load reports false and
    // leaves the glyph without paths.
    EXPECT_FALSE(LoadGlyphOutline(empty, noFont));
    EXPECT_TRUE(empty.outline.paths.empty());
}

TEST_F(GlyphLoadingTest, RequestedLayoutValuesAreApplied) {
    const auto font = FontFile(t::kDejaVuSans);
    const auto plain = LoadGlyph(*font, u'A');
    GLYPH_LOAD_REQUEST request;
    request.tracking = 1.5;
    request.rotate = 30;
    request.rotateType = 1;
    request.size = 2.5;
    const auto tracked = LoadGlyph(*font, u'A', request);
    ASSERT_NE(tracked, nullptr);
    EXPECT_DOUBLE_EQ(tracked->advance, plain->advance * 1.5);
    EXPECT_EQ(tracked->rotate, 30);
    EXPECT_EQ(tracked->skew, 0);  // rotate type 1 turns the rotation alone
    EXPECT_EQ(tracked->rotateType, 1);
    // The requested size is only noted as pending; the glyph is loaded at size 1, and the size
    // takes effect through a separate step.
    EXPECT_EQ(tracked->pendingSize, 2.5);
    EXPECT_EQ(tracked->fontSize, 1);
    EXPECT_FALSE(IsIdentityMatrix(tracked->workMatrices[1]));

    // Starts from a fresh request so the rotation and size above do not reach the vertical glyph.
    request = GLYPH_LOAD_REQUEST{};
    request.glyphType = GLYPH_TYPE_VERTICAL;
    request.tracking = 1.5;
    const auto vertical = LoadGlyph(*font, u'A', request);
    ASSERT_NE(vertical, nullptr);
    // Vertical glyphs advance by one em whatever the character's width, so tracking alone gives
    // 1.5.
    EXPECT_DOUBLE_EQ(vertical->advance, 1.5);
}

TEST_F(GlyphLoadingTest, FixedSizeModesFitTheEmHeight) {
    const auto font = FontFile(t::kDejaVuSans);
    const auto plain = LoadGlyph(*font, u'o');
    ASSERT_NE(plain, nullptr);
    // The factor that brings the glyph's height to one em. An outline 60 units high would need 96
    // / 60 = 1.6.
    const double k = kEm / (plain->loadedBounds.y1 - plain->loadedBounds.y0);
    ASSERT_GT(k, 1.5);  // a lower-case o is well below the em

    for (std::int32_t mode : {GLYPH_FIXED_SIZE_STRETCH, GLYPH_FIXED_SIZE_PROPORTIONAL}) {
        SCOPED_TRACE(mode);
        GLYPH_LOAD_REQUEST request;
        request.fixedSizeMode = mode;
        const auto fitted = LoadGlyph(*font, u'o', request);
        ASSERT_NE(fitted, nullptr);
        // Stretching alters the height alone; the proportional mode uses the same factor for the
        // width, and the advance follows the width.
        const double sx = mode == GLYPH_FIXED_SIZE_PROPORTIONAL ? k : 1.0;
        EXPECT_NEAR(fitted->GetHeight(), 1.0, 1e-9);  // one em, one inch
        EXPECT_NEAR(fitted->GetWidth(), plain->GetWidth() * sx, 1e-9);
        EXPECT_NEAR(fitted->advance, plain->advance * sx, 1e-12);
        // The bottom-left corner stays where it was.
        EXPECT_NEAR(fitted->bounds.x0, plain->bounds.x0, 1e-9);
        EXPECT_NEAR(fitted->bounds.y1, plain->bounds.y1, 1e-9);
        EXPECT_EQ(fitted->previousFixedSizeMode, mode);

        // Back to no fit at the same size: the loaded outline and advance.
        fitted->SetFixedSizeMode(GLYPH_FIXED_SIZE_NONE);
        EXPECT_NEAR(fitted->advance, plain->advance, 1e-12);
        // Compares the right edge and then the top, the two that the fit moved; the left and
        // bottom edges were checked above.
        for (int i : {0, 1}) {
            const double a = i ? fitted->bounds.y0 : fitted->bounds.x1;
            const double b = i ? plain->bounds.y0 : plain->bounds.x1;
            EXPECT_NEAR(a, b, 1e-9);
        }
        EXPECT_EQ(fitted->fixedSizeScale.x, 1);
        EXPECT_EQ(fitted->fixedSizeScale.y, 1);
    }

    // A space has no height: the fit leaves it alone.
    GLYPH_LOAD_REQUEST request;
    // The factor divides by the outline's height, which is 0 here, so the scale has to stay at 1
    // and the advance as loaded.
    request.fixedSizeMode = GLYPH_FIXED_SIZE_PROPORTIONAL;
    const auto space = LoadGlyph(*font, u' ', request);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->fixedSizeScale.x, 1);
    EXPECT_EQ(space->advance, LoadGlyph(*font, u' ')->advance);
}

TEST_F(GlyphLoadingTest, SameCharacterOfTheSameFontHasTheSameOutline) {
    const auto font = FontFile(t::kDejaVuSans);
    const auto a = LoadGlyph(*font, u'e');
    const auto b = LoadGlyph(*font, u'e');
    const auto c = LoadGlyph(*font, u'c');
    // Two separate loads must agree, so the comparison goes by content and not by identity. A null
    // argument counts as different.
    EXPECT_TRUE(a->IsSameOutline(b.get()));
    EXPECT_FALSE(a->IsSameOutline(c.get()));
    EXPECT_FALSE(a->IsSameOutline(nullptr));
    EXPECT_GT(a->fingerprint.segments, 0);
}

// The glyph has a size and a tracking before the change, so the new metrics must be scaled by both
// and not just read from the new font.
TEST_F(GlyphLoadingTest, ReplaceFontKeepsLayoutAndBaseline) {
    const auto dejaVu = FontFile(t::kDejaVuSans);
    const auto heros = FontFile(t::kTexGyreHeros);
    GLYPH_LOAD_REQUEST request;
    request.tracking = 1.25;
    auto glyph = LoadGlyph(*dejaVu, u'A', request);
    ASSERT_NE(glyph, nullptr);
    ASSERT_TRUE(glyph->SetFontSize(2, false, GLYPH_SIZE_NONE));
    // Both values are at size 2 and must be saved now, since ReplaceFont overwrites them.
    const double oldAscent = glyph->ascent;
    const double oldShift = glyph->transform.Get().m[2][1];

    ASSERT_TRUE(glyph->ReplaceFont(heros.get(), nullptr));
    EXPECT_EQ(glyph->font.filePath.GetPathUtf8(), t::kTexGyreHeros);
    EXPECT_EQ(glyph->GlyphFields().altName.ToUtf8String(), heros->name.ToUtf8String());
    ReferenceFace reference(t::kTexGyreHeros);
    ASSERT_TRUE(reference.LoadChar(u'A'));
    const double units = reference.unitsPerEm();
    EXPECT_NEAR(glyph->ascent, 2 * reference.face()->ascender / units, 1e-12);
    // Size and tracking multiply: 2 * 1.25 = 2.5 times the new font's own advance.
    EXPECT_NEAR(glyph->advance, 2 * 1.25 * reference.face()->glyph->metrics.horiAdvance / units,
                1e-12);
    EXPECT_EQ(glyph->fontSize, 2);
    EXPECT_EQ(glyph->tracking, 1.25);
    // The new ascent differs; the glyph moves by the difference so the
    // baseline stays.
    ASSERT_NE(glyph->ascent, oldAscent);
    // Both ascents already include the size. Going from 1.8 to 2.2 would shift the glyph by (1.8 -
    // 2.2) * 96 = -38.4 units, that is, upward.
    EXPECT_NEAR(glyph->transform.Get().m[2][1] - oldShift, (oldAscent - glyph->ascent) * kEm, 1e-9);

    EXPECT_FALSE(glyph->ReplaceFont(nullptr, nullptr));

    // The request still has its tracking of 1.25, so at size 3 the vertical advance is 3.75 em in
    // either font.
    request.glyphType = GLYPH_TYPE_VERTICAL;
    auto vertical = LoadGlyph(*dejaVu, u'A', request);
    ASSERT_TRUE(vertical->SetFontSize(3, false, GLYPH_SIZE_NONE));
    ASSERT_TRUE(vertical->ReplaceFont(heros.get(), nullptr));
    EXPECT_DOUBLE_EQ(vertical->advance, 3 * 1.25);
}

TEST_F(GlyphLoadingTest, ReplaceFontRebuildsTheShadowAroundTheNewOutline) {
    // The fake records the offset requests it gets. It is declared before the scope that installs
    // it, so it is destroyed after that scope has ended.
    service_fakes::FakeOffset offset;
    ScopedModelServices scoped(&MODEL_SERVICES::outlineOffset, &offset);
    const auto dejaVu = FontFile(t::kDejaVuSans);
    const auto heros = FontFile(t::kTexGyreHeros);
    auto glyph = LoadGlyph(*dejaVu, u'W');
    ASSERT_NE(glyph, nullptr);
    glyph->SetStyle(STYLE_SHADOW, true);
    ASSERT_NE(glyph->Rare().styleObject, nullptr);
    // Setting the style has already built one shadow, so the count is taken here and a rebuild
    // shows as growth beyond it.
    const std::size_t builds = offset.requests.size();

    ASSERT_TRUE(glyph->ReplaceFont(heros.get(), nullptr));
    EXPECT_EQ(glyph->style, STYLE_SHADOW);
    ASSERT_NE(glyph->Rare().styleObject, nullptr);
    EXPECT_GT(offset.requests.size(), builds);
    // The shadow surrounds the glyph's new outline.
    const BOX_2D& shadow = glyph->Rare().styleObject->outline.bounds;
    const BOX_2D& own = glyph->outline.bounds;
    EXPECT_LT(shadow.x0, own.x0);
    EXPECT_GT(shadow.x1, own.x1);
    EXPECT_LT(shadow.y0, own.y0);
    EXPECT_GT(shadow.y1, own.y1);
}

TEST_F(GlyphLoadingTest, ReplaceFontWithASingleLineFontDropsTheFill) {
    t::TempDir dir;
    // The same font under the single-line ending, so the fill and the closing line are all that
    // should change.
    const auto strokes = dir.write("strokes.opf", t::readFile(t::kDejaVuSans));
    const auto openFont = FontFile(strokes.string());
    const auto closedFont = FontFile(t::kDejaVuSans);
    auto glyph = LoadGlyph(*closedFont, u'L');
    ASSERT_TRUE(glyph->ReplaceFont(openFont.get(), nullptr));
    EXPECT_EQ(glyph->fillType, 0);
    ASSERT_EQ(glyph->outline.paths.size(), 1u);
    EXPECT_FALSE(glyph->outline.paths[0]->closed);
    // Changing back must restore both the fill and the closed path, so neither may depend on how
    // the glyph was first loaded.
    ASSERT_TRUE(glyph->ReplaceFont(closedFont.get(), nullptr));
    EXPECT_EQ(glyph->fillType, 1);
    EXPECT_TRUE(glyph->outline.paths[0]->closed);
}

}  // namespace
