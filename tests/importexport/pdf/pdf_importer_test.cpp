// The PDF importer: placement, clips and masks, paints, shadings, images,
// text and the rendered page.

#include <gtest/gtest.h>

#include <dirent.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "importexport/framework/import_flags.h"
#include "importexport/importers/pdf_font_program.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf_module/pdf_module_entries.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/services/model_services.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "platform/files/known_folders.h"
#include "tests/importexport/pdf/pdf_test_files.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/user_stroke_set_fake.h"
#include "tests/support/temp_dir.h"

namespace {

using pdf_test::OnePagePdf;
using pdf_test::PdfFileWriter;
using pdf_test::PdfPageDescription;

// Builds small PDFs in memory from content streams, imports them and checks the object tree that
// comes back. ImportContent fills in a page description, Import turns it into bytes and imports
// page 0 with guardInChild off, and Collect or Texts find objects of one kind in the tree.
// Expected positions follow from two rules: the painted content is moved so that its top left
// corner is at (0, 0) with y pointing down, and a point is 96/72 units. The font tests also build
// TrueType programs with their own character maps and read the remapped results back through
// FreeType.
std::unique_ptr<CQZ_MivoObject> Import(const PdfPageDescription& page, std::uint32_t flags = 0) {
    const std::string pdf = OnePagePdf(page);
    CQZ_MivoObjectImporterPdf importer;
    importer.guardInChild = false;
    return std::unique_ptr<CQZ_MivoObject>(importer.ImportBytesPage(
        std::vector<std::uint8_t>(pdf.begin(), pdf.end()), 0, flags, CQZ_String(u"drawing")));
}

// The entries of objects become PDF objects numbered from 5 on, in their order. A resource
// therefore names the first as 5 0 R and the second as 6 0 R, and reordering the list means
// renumbering the references.
std::unique_ptr<CQZ_MivoObject> ImportContent(const std::string& content,
                                              const std::string& resources = "<< >>",
                                              std::vector<std::string> objects = {},
                                              std::uint32_t flags = 0) {
    PdfPageDescription page;
    page.content = content;
    page.resources = resources;
    page.objects = std::move(objects);
    return Import(page, flags);
}

std::u16string Name(const CQZ_MivoObject* object) {
    return std::u16string(object->name.c_str());
}

// The four sides are checked without stopping at the first miss, so a failure shows the whole box.
void ExpectBounds(CQZ_MivoObject* object, double x0, double y0, double x1, double y1) {
    const BOX_2D b = object->GetBounds();
    EXPECT_NEAR(b.x0, x0, 0.01);
    EXPECT_NEAR(b.y0, y0, 0.01);
    EXPECT_NEAR(b.x1, x1, 0.01);
    EXPECT_NEAR(b.y1, y1, 0.01);
}

// Appends without clearing out, so a vector used twice must be emptied in between. Folders are
// entered too, which means that a search for shapes also finds those of clip paths.
void Collect(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out, int type) {
    if (object->type == type) out.push_back(object);
    for (CQZ_MivoObject* child : object->children) Collect(child, out, type);
}

TEST(PdfImporter, PlacesThePageAtTheOriginInInternalUnits) {
    const auto result = ImportContent("100 100 72 72 re f");
    ASSERT_EQ(result->children.size(), 1u);
    CQZ_MivoObject* shape = result->children[0];
    EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
    // The square's place at (100, 100) is gone and its 72 points are 96 units.
    ExpectBounds(shape, 0, 0, 96, 96);
    EXPECT_EQ(Name(result.get()), u"drawing");
}

TEST(PdfImporter, UpIsUpAndRotatedRectanglesTurn) {
    // A tall bar left of a wide bar, with the tall bar's top above the wide one.
    const auto result = ImportContent("0 0 10 100 re f 20 0 100 10 re f");
    ASSERT_EQ(result->children.size(), 2u);
    ExpectBounds(result->children[0], 0, 0, 10 * 96.0 / 72, 100 * 96.0 / 72);
    // The y axis turns over: the wide bar's top is at 10 of 100 points from below, so it lies 90
    // points from above. That makes y run from 120 to 133.33 and x from 26.67 to 160.
    ExpectBounds(result->children[1], 20 * 96.0 / 72, 90 * 96.0 / 72, 120 * 96.0 / 72,
                 100 * 96.0 / 72);
    // A square turned by 45 degrees spans its diagonal both ways.
    const auto turned = ImportContent("0.7071068 0.7071068 -0.7071068 0.7071068 0 0 cm 0 0 72 72 re f");
    // The diagonal of 72 points is 101.82 points or 135.76 units. The turned square reaches left
    // of x = 0 on the page, so this also checks the move to the origin.
    const double d = 72 * std::sqrt(2.0) * 96 / 72;
    ExpectBounds(turned.get(), 0, 0, d, d);
}

TEST(PdfImporter, PageRotationTurnsTheResult) {
    PdfPageDescription page;
    page.content = "0 0 72 36 re f";
    page.pageExtra = "/Rotate 90";
    const auto result = Import(page);
    // A rectangle of 72 by 36 points, turned a quarter, is 36 wide and 72 high: 48 by 96 units.
    ExpectBounds(result.get(), 0, 0, 48, 96);
}

TEST(PdfImporter, EmptyAndUnreadablePagesGiveAnEmptyNamedGroup) {
    // The second content builds a path and ends it with "n", which paints nothing, so it must give
    // the same empty group as no content at all.
    for (const std::string& content : {std::string(""), std::string("0 0 m 10 10 l n")}) {
        const auto result = ImportContent(content);
        EXPECT_TRUE(result->children.empty());
        EXPECT_EQ(Name(result.get()), u"drawing");
    }
    CQZ_MivoObjectImporterPdf importer;
    importer.guardInChild = false;
    std::unique_ptr<CQZ_MivoObject> junk(
        importer.ImportBytesPage({'n', 'o', 't'}, 0, 0, CQZ_String(u"junk")));
    ASSERT_NE(junk, nullptr);
    EXPECT_TRUE(junk->children.empty());
}

TEST(PdfImporter, ClipGroupsHoldTheirClipPathLast) {
    // The last square is painted after Q has ended the clip, so it stands beside the clip group
    // and not in it.
    const auto result = ImportContent("q 0 0 50 50 re W n 10 10 100 100 re f Q 200 200 5 5 re f");
    ASSERT_EQ(result->children.size(), 2u);
    CQZ_MivoObject* clip = result->children[0];
    EXPECT_EQ(Name(clip), u"<clipped 1>");
    EXPECT_EQ(clip->clipMode, CLIP_MODE_PATH);
    ASSERT_EQ(clip->children.size(), 2u);
    EXPECT_EQ(clip->children[0]->type, OBJECT_TYPE_SHAPE);
    CQZ_MivoObject* folder = clip->children[1];
    EXPECT_EQ(Name(folder), u"<ClipPath>");
    ASSERT_EQ(folder->children.size(), 1u);
    CQZ_MivoObject* path = folder->children[0];
    EXPECT_EQ(Name(path), u"clippath");
    // The clip path carries a solid fill and no stroke, although the PDF gave it no paint of its
    // own.
    EXPECT_EQ(path->fillType, FILL_TYPE_COLOR);
    EXPECT_EQ(path->strokeType, STROKE_TYPE_NONE);
    EXPECT_DOUBLE_EQ(path->FillColor().red, 1.0);
}

TEST(PdfImporter, SecondClipNestsAndThePageFrameClipGoes) {
    const auto nested = ImportContent("q 0 0 50 50 re W n 5 5 40 40 re W n 10 10 10 10 re f Q "
                                      "300 300 5 5 re f");
    CQZ_MivoObject* outer = nested->children[0];
    ASSERT_GE(outer->children.size(), 2u);
    // The second clip's group sits inside the first one's, ahead of the first one's own clip path.
    EXPECT_EQ(Name(outer->children[0]), u"<clipped 2>");
    EXPECT_EQ(outer->children[0]->clipMode, CLIP_MODE_PATH);
    // A clip of the whole content's extent clips nothing and is dropped.
    const auto frame = ImportContent("q 0 0 100 100 re W n 0 0 100 100 re f 10 10 5 5 re f Q");
    ASSERT_EQ(frame->children.size(), 1u);
    CQZ_MivoObject* group = frame->children[0];
    // The group remains but has no clip mode, and its two children are the two squares: no clip
    // path folder is left behind.
    EXPECT_EQ(group->clipMode, CLIP_MODE_NONE);
    EXPECT_EQ(group->children.size(), 2u);
}

TEST(PdfImporter, PaintsSetFillRulesColoursAlphasAndDashes) {
    // Dashes end up as custom strokes, for which a user stroke set is installed as a service. The
    // fake is declared before the scope that installs it, so it is destroyed after the scope has
    // ended.
    service_fakes::FakeUserStrokeSet strokes;
    ScopedModelServices installed(&MODEL_SERVICES::userStrokeSet, &strokes);
    const char* resources = "<< /ExtGState << /G1 << /CA 0.5 >> >> >>";
    // The first shape is filled with "f*" and the second with "f", to tell the fill rules apart.
    // G1 is applied twice before the two dashed lines.
    const auto result = ImportContent(
        "1 0 0 rg 0 0 10 10 re f* 0 0 1 rg 20 0 10 10 re f "
        "/G1 gs /G1 gs 0 1 0 RG 2 w [3 2] 0 d 0 20 m 50 20 l S [5] 0 d 0 30 m 50 30 l S",
        resources);
    ASSERT_EQ(result->children.size(), 4u);
    CQZ_MivoObject* evenOdd = result->children[0];
    // Rule 0 is even-odd, from "f*"; the plain "f" of the next shape gives rule 1.
    EXPECT_EQ(evenOdd->fillRule, 0);
    EXPECT_DOUBLE_EQ(evenOdd->FillColor().red, 1.0);
    EXPECT_EQ(evenOdd->strokeType, STROKE_TYPE_NONE);
    EXPECT_EQ(result->children[1]->fillRule, 1);
    EXPECT_DOUBLE_EQ(result->children[1]->FillColor().blue, 1.0);
    CQZ_MivoObject* stroked = result->children[2];
    EXPECT_EQ(stroked->fillType, FILL_TYPE_NONE);
    EXPECT_EQ(stroked->strokeType, STROKE_TYPE_COLOR);
    // The test expects the alphas of the two "gs" to multiply: 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(stroked->strokeAlpha, 0.25);
    EXPECT_NEAR(stroked->strokeWidth, 2 * 96.0 / 72, 1e-9);
    ASSERT_NE(stroked->Rare().customStroke, nullptr);
    // The count is the number of entries in the dash array as written: [3 2] gives 2, and [5]
    // below gives 1 without being doubled.
    EXPECT_EQ(stroked->Rare().customStroke->count, 2);
    ASSERT_NE(result->children[3]->Rare().customStroke, nullptr);
    EXPECT_EQ(result->children[3]->Rare().customStroke->count, 1);
}

// A fill closes every open subpath, as PDF paints it (a triangle written
// without "h" is a triangle); a stroke leaves its paths as they are.
TEST(PdfImporter, FillsCloseTheirOpenSubpathsAndStrokesDoNot) {
    // The fifth case has two open triangles in one fill. They become one shape with two paths
    // spanning x from 10 to 80 and y from 10 to 40, hence 70 by 30. The last case is the stroke,
    // which must stay open.
    const struct {
        const char* content;
        bool closed;
        double width, height;  // points
    } cases[] = {
        {"0 g 10 10 m 82 10 l 46 82 l f", true, 72, 72},
        {"0 g 10 10 m 82 10 l 46 82 l f*", true, 72, 72},
        {"0 g 0 G 10 10 m 82 10 l 46 82 l B", true, 72, 72},
        {"0 g 0 G 10 10 m 82 10 l 46 82 l b", true, 72, 72},
        {"0 g 10 10 m 40 10 l 25 40 l 50 10 m 80 10 l 65 40 l f", true, 70, 30},
        {"0 G 10 10 m 82 10 l 46 82 l S", false, 72, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto result = ImportContent(c.content);
        // "B" and "b" fill and stroke at once, and still give a single object.
        ASSERT_EQ(result->children.size(), 1u);
        CQZ_MivoObject* shape = result->children[0];
        ASSERT_FALSE(shape->outline.paths.empty());
        for (const BEZIER_PATH* path : shape->outline.paths) EXPECT_EQ(path->closed != 0, c.closed);
        // Closed where it began: the corners stay where they were.
        const BOX_2D box = shape->GetBounds();
        // The sizes are those of the corners: the stroked cases expect 72 points as well, so the
        // line's width is not part of these bounds.
        EXPECT_NEAR(box.x1 - box.x0, c.width * 96 / 72, 0.01);
        EXPECT_NEAR(box.y1 - box.y0, c.height * 96 / 72, 0.01);
    }
}

TEST(PdfImporter, ShadingsFillTheirClipOnly) {
    const std::string shading =
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>";
    const char* resources = "<< /Shading << /Sh1 5 0 R >> >>";
    // Without a clip the shading has no outline to fill, and nothing is imported.
    EXPECT_TRUE(ImportContent("/Sh1 sh", resources, {shading})->children.empty());
    const auto clipped =
        ImportContent("q 0 0 100 50 re W n /Sh1 sh Q 200 200 5 5 re f", resources, {shading});
    CQZ_MivoObject* group = clipped->children[0];
    // A clip around a shading becomes a mask group, where the clips around plain fills above gave
    // a path group. The gradient shape is its first child.
    EXPECT_EQ(group->clipMode, CLIP_MODE_MASK);
    ASSERT_GE(group->children.size(), 2u);
    CQZ_MivoObject* filled = group->children[0];
    EXPECT_EQ(filled->fillType, FILL_TYPE_GRADIENT);
    // The page content ends at 205 points, the top of the small square. The clip's top at 50
    // points is thus 155 points down, so y runs from 206.67 to 273.33.
    ExpectBounds(filled, 0, 200 * 96.0 / 72 + 5 * 96.0 / 72 - 50 * 96.0 / 72,
                 100 * 96.0 / 72, 205 * 96.0 / 72);
}

// Adds nothing to the base fixture; it gives the tests that import or render pictures a group of
// their own.
class PdfImporterPictures : public image_test::AssetFolderTest {};

TEST_F(PdfImporterPictures, ImagesCoverTheirMatrixAndCanBeLeftOut) {
    // Three bytes for each of 100 by 50 pixels, 15000 in all, which has to agree with the width,
    // height and colour space stated for the stream.
    std::string samples(100 * 50 * 3, '\x80');
    const std::string image = PdfFileWriter::Stream(
        "/Type /XObject /Subtype /Image /Width 100 /Height 50 /ColorSpace /DeviceRGB "
        "/BitsPerComponent 8",
        samples);
    const char* resources = "<< /XObject << /Im1 5 0 R >> >>";
    // An image fills the unit square, so the matrix alone decides its size and place: 100 by 50
    // points with its lower left corner at (10, 20).
    const char* content = "q 100 0 0 50 10 20 cm /Im1 Do Q 0 0 5 5 re f";
    const auto result = ImportContent(content, resources, {image});
    std::vector<CQZ_MivoObject*> images;
    Collect(result.get(), images, OBJECT_TYPE_IMAGE);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(Name(images[0]), u"img");
    // Points (10, 20)-(110, 70) with the square at (0, 0)-(5, 5): the page's
    // top is the image's top at 70 points.
    const double k = 96.0 / 72;
    ExpectBounds(images[0], 10 * k, 0, 110 * k, 50 * k);
    const auto dropped = ImportContent(content, resources, {image}, IMPORT_PDF_DROP_IMAGES);
    // Collect appends, so the image found before has to go first; otherwise the check for none
    // would fail on an old pointer.
    images.clear();
    Collect(dropped.get(), images, OBJECT_TYPE_IMAGE);
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(dropped->children.size(), 1u);
}

// Each page of a file of several imports on its own: page i holds i + 1
// squares, and importing it brings those and no other page's.
TEST(PdfImporter, EachPageImportsOnItsOwn) {
    // Objects are numbered in the order they are added: the catalogue is 1 and the page tree 2,
    // then page i is 3 + 2 * i and its content 4 + 2 * i. Kids and Contents rely on this, so an
    // object added in between would shift them.
    PdfFileWriter writer;
    writer.Add("<< /Type /Catalog /Pages 2 0 R >>");
    writer.Add("<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>");
    for (int i = 0; i < 3; ++i) {
        writer.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents " +
                   std::to_string(4 + 2 * i) + " 0 R >>");
        std::string squares;
        // Page 0 has a square at x = 0, page 1 adds one at 20 and page 2 another at 40, so the
        // number of shapes tells which page was read.
        for (int k = 0; k <= i; ++k) squares += std::to_string(20 * k) + " 0 10 10 re f ";
        writer.Add(PdfFileWriter::Stream("", squares));
    }
    const std::string pdf = writer.Build();
    const std::vector<std::uint8_t> bytes(pdf.begin(), pdf.end());
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        CQZ_MivoObjectImporterPdf importer;
        importer.guardInChild = false;
        const std::unique_ptr<CQZ_MivoObject> result(
            importer.ImportBytesPage(bytes, page, 0, CQZ_String(u"pages")));
        std::vector<CQZ_MivoObject*> shapes;
        Collect(result.get(), shapes, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(shapes.size(), std::size_t(page + 1));
    }
}

// Installs a cache of the system's fonts as the global one for the length of a test, because text
// import has to find fonts there. TearDown puts the old pointer back before fonts_ is destroyed.
class PdfImporterText : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        saved_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override { g_currentFontCache = saved_; }

    // Returns the text objects with parents before children, so strings of one content stream can
    // be told apart by index. The pointers belong to the tree, which must stay alive while they
    // are used.
    static std::vector<CQZ_MivoObjectGroupText*> Texts(CQZ_MivoObject* object) {
        std::vector<CQZ_MivoObjectGroupText*> out;
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) out.push_back(text);
        for (CQZ_MivoObject* child : object->children)
            for (auto* text : Texts(child)) out.push_back(text);
        return out;
    }

    FONT_CACHE fonts_;
    FONT_CACHE* saved_ = nullptr;
};

// Both the subset programs and the reference outlines come from this one file, which is what makes
// glyph numbers taken from one valid in the other.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// No font descriptor and no embedded program, so the import has to settle on an installed font by
// the name alone.
const char* kArialBold =
    "<< /Type /Font /Subtype /TrueType /BaseFont /Arial-Bold /FirstChar 32 /LastChar 126 >>";

TEST_F(PdfImporterText, TextsSitOnTheirBaselineAtTheirSize) {
    // The square at the page's corner marks the point (0, 0) in the result: the bottom of the
    // whole import is the page's bottom and its left edge the page's left edge.
    const auto result = ImportContent("0 0 1 1 re f BT /F1 72 Tf 100 100 Td (H) Tj ET",
                                      "<< /Font << /F1 5 0 R >> >>", {kArialBold});
    const auto texts = Texts(result.get());
    ASSERT_EQ(texts.size(), 1u);
    CQZ_MivoObjectGroupText* text = texts[0];
    ASSERT_EQ(text->GlyphCount(), 1);
    // The H of a 72 point font stands on the baseline 100 points above the
    // square's bottom, a cap height (about 0.72 em) tall.
    const BOX_2D b = text->GetBounds();
    const BOX_2D page = result->GetBounds();
    const double baseline = page.y1 - 100 * 96.0 / 72;
    EXPECT_NEAR(b.y1, baseline, 1.0);
    // At 72 points an em is 96 units, so the H is about 69 units tall, give or take the
    // differences between look-alike fonts.
    EXPECT_NEAR(baseline - b.y0, 0.72 * 96, 6.0);
    EXPECT_NEAR(b.x0, 100 * 96.0 / 72, 10.0);
    // Arial-Bold resolves to the installed look-alike, in bold.
    EXPECT_EQ(text->GlyphAt(0)->font.bold, 1);
}

TEST_F(PdfImporterText, RenderModesChooseFillAndStroke) {
    struct Case {
        int mode;
        int fill, stroke;
    };
    // Mode 0 fills, 1 strokes, 2 does both and 3 neither. Text in mode 3 is invisible but must
    // still be imported, with both its glyphs.
    const Case cases[] = {{0, FILL_TYPE_COLOR, STROKE_TYPE_NONE},
                          {1, FILL_TYPE_NONE, STROKE_TYPE_COLOR},
                          {2, FILL_TYPE_COLOR, STROKE_TYPE_COLOR},
                          {3, FILL_TYPE_NONE, STROKE_TYPE_NONE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto result = ImportContent(
            "BT /F1 20 Tf " + std::to_string(c.mode) + " Tr 1 0 0 rg (AB) Tj ET",
            "<< /Font << /F1 5 0 R >> >>", {kArialBold});
        const auto texts = Texts(result.get());
        ASSERT_EQ(texts.size(), 1u);
        ASSERT_EQ(texts[0]->GlyphCount(), 2);
        // Looking at the second letter shows that the paint reaches the whole string and not just
        // its first glyph.
        const CQZ_MivoObjectGlyph* glyph = texts[0]->GlyphAt(1);
        EXPECT_EQ(glyph->fillType, c.fill);
        EXPECT_EQ(glyph->strokeType, c.stroke);
        if (c.fill == FILL_TYPE_COLOR) {
            EXPECT_DOUBLE_EQ(glyph->FillColor().red, 1.0);
        }
    }
}

TEST_F(PdfImporterText, StringsOfOneLineFollowEachOther) {
    const auto result = ImportContent("BT /F1 20 Tf 10 10 Td (AB) Tj (CD) Tj ET",
                                      "<< /Font << /F1 5 0 R >> >>", {kArialBold});
    const auto texts = Texts(result.get());
    ASSERT_EQ(texts.size(), 2u);
    const BOX_2D first = texts[0]->GetBounds(), second = texts[1]->GetBounds();
    // "CD" has no position of its own and starts where "AB" ended. The window from 1 unit before
    // to 5 units after leaves room for the blank margins beside the letters; a second string
    // placed back at the start would fall outside it.
    EXPECT_GT(second.x0, first.x1 - 1.0);
    EXPECT_LT(second.x0, first.x1 + 5.0);
    EXPECT_NEAR(first.y1, second.y1, 1.0);
}

TEST_F(PdfImporterText, TheLettersOfALigatureShareItsWidth) {
    // Code 1 is "fi" through the Unicode map, 1000 units wide: two of them
    // take two ems, not four.
    const std::string unicode = PdfFileWriter::Stream(
        "", "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
            "1 beginbfchar <0001> <00660069> endbfchar endcmap");
    const auto result = ImportContent(
        "BT /F1 20 Tf 10 10 Td <00010001> Tj ET", "<< /Font << /F1 5 0 R >> >>",
        {"<< /Type /Font /Subtype /Type0 /BaseFont /Sans /Encoding /Identity-H "
         "/ToUnicode 6 0 R /DescendantFonts [7 0 R] >>",
         unicode, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Sans /W [1 [1000]] >>"});
    const auto texts = Texts(result.get());
    ASSERT_EQ(texts.size(), 1u);
    // The ligature's own glyph where the font has one, else its letters.
    ASSERT_TRUE(texts[0]->GlyphCount() == 2 || texts[0]->GlyphCount() == 4);
    const BOX_2D b = texts[0]->GetBounds();
    const double em = 20 * 96.0 / 72;
    // An em is 26.67 units here, so the text must be between 37.3 and 58.7 units wide. Two full
    // widths are 53.3; if each letter had a full em, the width would come near 107.
    EXPECT_GT(b.x1 - b.x0, 1.4 * em);
    EXPECT_LT(b.x1 - b.x0, 2.2 * em);
}

TEST_F(PdfImporterText, EmbeddedFontNamesNeverNameAFile) {
    // A font program with a hostile name: it is written, if at all, only
    // under a name of the importer's own in the private folder.
    const std::string program = PdfFileWriter::Stream("", "not really a font");
    const std::string font =
        "<< /Type /Font /Subtype /TrueType /BaseFont /#2F..#2F..#2Fpdf-escape "
        "/FontDescriptor 6 0 R >>";
    const std::string descriptor =
        "<< /Type /FontDescriptor /FontName /#2F..#2F..#2Fpdf-escape /FontFile2 7 0 R >>";
    const std::string folder = platform::PrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    const auto result = ImportContent("BT /F1 20 Tf (A) Tj ET", "<< /Font << /F1 5 0 R >> >>",
                                      {font, descriptor, program});
    // The places where a file would turn up if the decoded name were joined to the private folder
    // or used as it stands. A nonzero result from access means that no such file exists.
    for (const std::string& path : {folder + "/../../pdf-escape.ttf", folder + "/../pdf-escape.ttf",
                                    std::string("/pdf-escape.ttf")}) {
        EXPECT_NE(access(path.c_str(), F_OK), 0) << path;
    }
}

// DejaVu Sans as a PDF's subset font would carry it: its own character map
// replaced by a map of the PDF's codes alone (kind "mac": a (1,0) map of
// single bytes, "symbol": a (3,0) map in the U+F000 page, "none": no map, the
// codes being the glyph numbers).
std::string SubsetProgram(const std::string& kind, const std::vector<std::pair<int, FT_UInt>>& codes) {
    const std::string font = testing_support::readFile(kDejaVuSans);
    // Shorter than the 12-byte header of a TrueType file: there is no table count to read, so the
    // result is empty.
    if (font.size() < 12) return {};
    // The step through unsigned char matters, since a plain char may be signed and a byte such as
    // 0xF0 would then spread ones over the upper bits. Numbers in the file have their high byte
    // first.
    const auto u8 = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(font[at])); };
    const auto u32 = [&](std::size_t at) { return u8(at) << 24 | u8(at + 1) << 16 | u8(at + 2) << 8 | u8(at + 3); };
    std::string cmap;
    const auto put16 = [&](std::uint32_t v) { cmap += char(v >> 8), cmap += char(v & 0xff); };
    const auto put32 = [&](std::uint32_t v) { put16(v >> 16), put16(v & 0xffff); };
    if (kind == "mac") {
        // The map begins 12 bytes in, after 4 bytes of header and one record of 8. Its length of
        // 262 is 6 bytes of its own header plus 256 glyph bytes.
        put16(0), put16(1), put16(1), put16(0), put32(12), put16(0), put16(262), put16(0);
        std::string ids(256, '\0');
        // The code is the index and the glyph number a single byte, so this kind works for codes
        // and glyphs up to 255.
        for (const auto& [code, glyph] : codes) ids[std::size_t(code)] = char(glyph);
        cmap += ids;
    } else if (kind == "symbol") {
        // One segment for each code and a closing one at 0xFFFF, which the format demands. Three
        // codes make 4 segments and a length of 16 + 4 * 8 = 48 bytes.
        const auto segments = static_cast<std::uint32_t>(codes.size() + 1);
        put16(0), put16(1), put16(3), put16(0), put32(12);
        put16(4), put16(16 + segments * 8), put16(0), put16(segments * 2), put16(2), put16(0), put16(0);
        // End codes come first, then the start codes with the same values, so a segment covers a
        // single code. The format wants segments in rising order, so the caller must pass its
        // codes sorted.
        for (const auto& entry : codes) put16(0xF000 + entry.first);
        put16(0xFFFF), put16(0);
        for (const auto& entry : codes) put16(0xF000 + entry.first);
        put16(0xFFFF);
        // The delta is added to the code modulo 65536 to give the glyph. For code 1 and glyph 36
        // it is 0x1023: 0xF001 + 0x1023 = 0x10024, which wraps to 36.
        for (const auto& [code, glyph] : codes) put16((glyph - (0xF000 + code)) & 0xffff);
        // The closing segment's delta of 1 takes 0xFFFF round to 0, the missing glyph. The zeros
        // after it say that the segments use their deltas and no glyph array.
        put16(1);
        for (std::uint32_t i = 0; i < segments; ++i) put16(0);
    }
    // The same tables without "cmap", then the new one.
    const std::uint32_t count = u8(4) << 8 | u8(5);
    std::vector<std::pair<std::string, std::string>> tables;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A table record has 16 bytes: the tag, a checksum, the offset at byte 8 and the length at
        // byte 12.
        const std::size_t record = 12 + std::size_t(i) * 16;
        const std::string tag = font.substr(record, 4);
        if (tag != "cmap") tables.emplace_back(tag, font.substr(u32(record + 8), u32(record + 12)));
    }
    // For the kind "none" the string is still empty, and the program goes out without a "cmap"
    // table.
    if (!cmap.empty()) tables.emplace_back("cmap", cmap);
    // The directory has to be in tag order, as readers may search it by halves. Sorting also moves
    // the new "cmap" to its place.
    std::sort(tables.begin(), tables.end());
    std::string out;
    const auto out16 = [&](std::uint32_t v) { out += char(v >> 8), out += char(v & 0xff); };
    const auto out32 = [&](std::uint32_t v) { out16(v >> 16), out16(v & 0xffff); };
    out32(0x00010000), out16(std::uint32_t(tables.size())), out16(0), out16(0), out16(0);
    std::size_t offset = 12 + tables.size() * 16;
    for (const auto& [tag, data] : tables) {
        out += tag;
        out32(0), out32(std::uint32_t(offset)), out32(std::uint32_t(data.size()));
        // Offsets are rounded up to a multiple of 4, so 13 bytes take 16, while the directory
        // keeps the true length. The loop that writes the data pads in the same way; if the two
        // differed, later tables would be looked for in the wrong place.
        offset += (data.size() + 3) & ~std::size_t(3);
    }
    for (const auto& table : tables) {
        out += table.second;
        out.resize((out.size() + 3) & ~std::size_t(3), '\0');
    }
    return out;
}

// A subset TrueType font whose codes only its own map (or none) ties to
// glyphs draws those glyphs, not its missing glyph, and the text reads as
// its ToUnicode map says.
TEST_F(PdfImporterText, SubsetFontsDrawTheGlyphsTheirCodesName) {
    FONT_INFO reference;
    CQZ_FilePath referencePath;
    referencePath.SetPathUtf8(kDejaVuSans);
    ASSERT_TRUE(reference.LoadFromFile(referencePath));
    FT_Face face = reference.GetFace(nullptr);
    ASSERT_NE(face, nullptr);
    const std::u16string letters = u"TAS";
    // Codes 1, 2 and 3 stand for T, A and S. They say nothing about the letters, so an import that
    // took them for character codes would not find the right glyphs.
    std::vector<std::pair<int, FT_UInt>> codes;
    for (std::size_t i = 0; i < letters.size(); ++i)
        codes.emplace_back(int(i + 1), FT_Get_Char_Index(face, letters[i]));
    for (const std::string kind : {"mac", "symbol", "none"}) {
        SCOPED_TRACE(kind);
        // A fresh copy for each kind, because the kind "none" rewrites the codes.
        std::vector<std::pair<int, FT_UInt>> used = codes;
        // Without a map the codes are the glyph numbers.
        if (kind == "none")
            for (auto& entry : used) entry.first = int(entry.second);
        std::string shown = "<", unicode;
        for (std::size_t i = 0; i < used.size(); ++i) {
            char hex[64];
            // Two hex digits make one byte, so a code must stay below 256. This holds for the kind
            // "none" as well, where the glyph number 36 is written as 24.
            std::snprintf(hex, sizeof hex, "%02X", used[i].first);
            shown += hex;
            // Builds the ToUnicode entry that belongs to the code: "<01> <0054> " for T.
            std::snprintf(hex, sizeof hex, "<%02X> <%04X> ", used[i].first, unsigned(letters[i]));
            unicode += hex;
        }
        shown += ">";
        // The font name is one that no installed font should have, so the right outlines can come
        // from the embedded program alone. Flags 4 in the descriptor marks the font as symbolic.
        const std::string font =
            "<< /Type /Font /Subtype /TrueType /BaseFont /BAAAAA+ZzNoSuchSubset /FirstChar 0 "
            "/LastChar 255 /FontDescriptor 6 0 R /ToUnicode 8 0 R >>";
        const std::string descriptor =
            "<< /Type /FontDescriptor /FontName /BAAAAA+ZzNoSuchSubset /Flags 4 /FontFile2 7 0 R >>";
        const std::string program = PdfFileWriter::Stream("", SubsetProgram(kind, used));
        const std::string cmap = PdfFileWriter::Stream(
            "", "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 3 beginbfchar " +
                    unicode + "endbfchar endcmap");
        const auto result = ImportContent("BT /F1 40 Tf 10 10 Td " + shown + " Tj ET",
                                          "<< /Font << /F1 5 0 R >> >>",
                                          {font, descriptor, program, cmap});
        const auto texts = Texts(result.get());
        ASSERT_EQ(texts.size(), 1u);
        std::u16string text;
        texts[0]->GetText(text, 0, false);
        EXPECT_EQ(text, letters);
        ASSERT_EQ(texts[0]->GlyphCount(), 3);
        for (int i = 0; i < 3; ++i) {
            CQZ_MivoObjectGlyph expected;
            GLYPH_LOAD_REQUEST load;
            load.code = letters[std::size_t(i)];
            load.font = &reference;
            // The expected outline is loaded by character from the complete font, while the
            // imported glyph was reached through its code. Equal outlines show that both lead to
            // the same glyph; the missing glyph would differ.
            ASSERT_TRUE(LoadGlyphOutline(expected, load));
            EXPECT_TRUE(texts[0]->GlyphAt(i)->IsSameOutline(&expected)) << i;
        }
    }
}

// Programs whose table directory is damaged or points outside them are
// left as they are; nothing is read beyond their bytes.
TEST(PdfFontProgram, DamagedProgramsAreLeftAlone) {
    std::vector<std::pair<int, FT_UInt>> codes = {{1, 36}};
    const std::string whole = SubsetProgram("mac", codes);
    // SubsetProgram returns an empty string when the font file is too short, and the edits below
    // index into the bytes, so the test stops here in that case.
    ASSERT_GT(whole.size(), 1000u);
    std::string manyTables = whole.substr(0, 12);
    // Byte 4 is the high byte of the table count. At 0xff it announces at least 65280 tables,
    // whose records cannot fit in 12 bytes.
    manyTables[4] = char(0xff);
    std::string outside = whole;
    // The high byte of the offset, at byte 8 of the first record. It moves the table to 0x7f000000
    // or beyond, far past the end of the file.
    outside[12 + 8] = char(0x7f);  // the first table's offset
    struct Case {
        const char* name;
        std::string bytes;
        bool remapped;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"header alone", whole.substr(0, 12), false},
        {"more tables than bytes", manyTables, false},
        {"a table outside the bytes", outside, false},
        {"cut in half", whole.substr(0, whole.size() / 2), false},
        {"not a font", std::string(4096, 'x'), false},
        {"whole", whole, true},
    };
    // The code comes without a glyph number, so the glyph must be found through the program's own
    // map, which ties code 1 to glyph 36.
    const ZV_PDF_FONT_CODE table[] = {{1, u'A', nullptr, kZvPdfNoGlyph}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZV_PDF_FONT font{};
        // The description points into the case's bytes and owns nothing, so these have to stay
        // alive until the remapping is done.
        font.program = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        font.programBytes = c.bytes.size();
        font.simple = true;
        font.symbolic = true;
        font.codes = table;
        font.codeCount = 1;
        const std::vector<std::uint8_t> remapped = RemapPdfFontProgram(font);
        // An empty result is how RemapPdfFontProgram says that it made no new program. Of these
        // cases the undamaged one alone must give one.
        EXPECT_EQ(!remapped.empty(), c.remapped);
        if (remapped.empty()) continue;
        // The result maps the character to the glyph the code named.
        FT_Library library = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        FT_Face face = nullptr;
        // FreeType reads from the given memory and makes no copy, so remapped must not change or
        // go away before FT_Done_Face.
        ASSERT_EQ(FT_New_Memory_Face(library, remapped.data(), FT_Long(remapped.size()), 0, &face), 0);
        EXPECT_EQ(FT_Get_Char_Index(face, u'A'), 36u);
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
}

// A whole font keeps the characters of its own Unicode map besides those
// the codes show, so that typing into the imported text still finds them.
TEST(PdfFontProgram, WholeFontsKeepTheirOtherCharacters) {
    const std::string whole = testing_support::readFile(kDejaVuSans);
    ASSERT_FALSE(whole.empty());
    // Code 1 shows "A" in the font's own glyph for "B".
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face original = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(whole.data()),
                                 FT_Long(whole.size()), 0, &original), 0);
    const FT_UInt glyphB = FT_Get_Char_Index(original, u'B');
    // U+017C is a letter that the code table does not mention, which makes it a witness for the
    // characters that should be kept.
    const FT_UInt glyphZ = FT_Get_Char_Index(original, 0x017C);
    FT_Done_Face(original);
    // Here the glyph number is given outright, and it is deliberately not the font's own glyph for
    // "A": a result that merely kept the old map would fail the check for "A".
    const ZV_PDF_FONT_CODE table[] = {{1, u'A', nullptr, glyphB}};
    ZV_PDF_FONT font{};
    font.program = reinterpret_cast<const std::uint8_t*>(whole.data());
    font.programBytes = whole.size();
    font.codes = table;
    font.codeCount = 1;
    const std::vector<std::uint8_t> remapped = RemapPdfFontProgram(font);
    ASSERT_FALSE(remapped.empty());
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, remapped.data(), FT_Long(remapped.size()), 0, &face), 0);
    EXPECT_EQ(FT_Get_Char_Index(face, u'A'), glyphB);
    EXPECT_EQ(FT_Get_Char_Index(face, 0x017C), glyphZ);
    // Glyph 0 is the missing glyph. Without this check, a font lacking the letter would pass the
    // comparison above as 0 == 0.
    EXPECT_NE(glyphZ, 0u);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Text rise lifts the text off its baseline; a ligature's code shows the
// ligature's glyph where the font has one.
TEST_F(PdfImporterText, TextRiseLiftsAndLigaturesStayWhole) {
    const auto plain = ImportContent("0 0 1 1 re f BT /F1 20 Tf 10 100 Td (H) Tj ET",
                                     "<< /Font << /F1 5 0 R >> >>", {kArialBold});
    // The same content with "6 Ts" added, so the rise is the single difference between the two
    // imports.
    const auto raised = ImportContent("0 0 1 1 re f BT /F1 20 Tf 10 100 Td 6 Ts (H) Tj ET",
                                      "<< /Font << /F1 5 0 R >> >>", {kArialBold});
    const auto plainTexts = Texts(plain.get()), raisedTexts = Texts(raised.get());
    ASSERT_EQ(plainTexts.size(), 1u);
    ASSERT_EQ(raisedTexts.size(), 1u);
    // The page's bottom square stays put: the H stands 6 points higher.
    EXPECT_NEAR(plain->GetBounds().y1 - plainTexts[0]->GetBounds().y1,
                raised->GetBounds().y1 - raisedTexts[0]->GetBounds().y1 - 6 * 96.0 / 72, 0.5);

    // The encoding gives code 65 the glyph name f_i, so the byte "A" stands for the ligature of f
    // and i. It must come out as one glyph with the character U+FB01 and not as two letters.
    const auto ligature = ImportContent(
        "BT /F1 20 Tf 10 10 Td (A) Tj ET", "<< /Font << /F1 5 0 R >> >>",
        {"<< /Type /Font /Subtype /Type1 /BaseFont /DejaVuSans /Encoding 6 0 R >>",
         "<< /Type /Encoding /Differences [65 /f_i] >>"});
    const auto texts = Texts(ligature.get());
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0]->GlyphCount(), 1);
    EXPECT_EQ(texts[0]->GlyphAt(0)->code, 0xFB01);
}

TEST_F(PdfImporterPictures, RenderedPageIsOneImageOfThePage) {
    const auto result = ImportContent("0 0 1 rg 0 0 72 72 re f", "<< >>", {}, IMPORT_PAGE_OPTION);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->type, OBJECT_TYPE_IMAGE);
    EXPECT_EQ(Name(result.get()), u"drawing");
    auto* image = static_cast<CQZ_MivoObjectImage*>(result.get());
    CQZ_Image decoded;
    ASSERT_TRUE(image->LoadImage(decoded));
    const CQZ_Image* picture = &decoded;
    // 72 points at 300 dots per inch are 300 pixels. The bounds checked at the end are still in
    // units, 96 by 96, whatever the number of pixels.
    EXPECT_EQ(picture->width, 300u);
    EXPECT_EQ(picture->height, 300u);
    // The pixel in row 150 and column 150, at 4 bytes a pixel. Low red and high blue show both the
    // colour and the order of the channels.
    const std::uint8_t* middle = &picture->pixels[(150 * 300 + 150) * 4];
    EXPECT_LT(middle[0], 10);
    EXPECT_GT(middle[2], 245);
    ExpectBounds(result.get(), 0, 0, 96, 96);
}

}  // namespace
