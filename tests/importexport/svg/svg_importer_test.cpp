// The SVG importer: documents in memory and on disk become design objects of
// the right kind, size and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../image_export/export_page.h"
#include "cutter/jobs/cut_job_list.h"
#include "cutter/jobs/job_fixture.h"
#include "cutter/sort/cut_object_sorter.h"
#include "foundation/files/file_path.h"
#include "foundation/prefs/preferences.h"
#include "geometry/path/bezier_path.h"
#include "importexport/framework/import_job.h"
#include "importexport/svg/svg_importer.h"
#include "importexport/svg/svg_status.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/services/user_stroke_set.h"
#include "model/text/font_cache.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "../../model/services/scoped_model_services.h"
#include "support/file_path_of.h"
#include "svg_stroke_set.h"

namespace {

constexpr double kMm = 1.0 / 25.4;  // inches

// Parses the text from memory. A caller that wants to read the importer's state afterwards passes
// its own; otherwise a local one serves and is gone on return, so only the object, now owned by
// the returned pointer, remains.
std::unique_ptr<CQZ_MivoObject> ImportText(const std::string& text, std::uint32_t flags,
                                           CQZ_MivoObjectImporterSvg* importer = nullptr) {
    CQZ_MivoObjectImporterSvg local;
    CQZ_MivoObjectImporterSvg& used = importer != nullptr ? *importer : local;
    return std::unique_ptr<CQZ_MivoObject>(
        used.ImportMemory(text.c_str(), static_cast<int>(text.size()), flags));
}

// The attributes and body go in unescaped. With empty attributes the document states neither size
// nor view box, so the scale of a user unit comes from the flags or the preference alone.
std::string Svg(const std::string& attributes, const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">" + body + "</svg>";
}

// The first object (depth first) whose name is the text.
CQZ_MivoObject* FindNamed(CQZ_MivoObject* object, const std::u16string& name) {
    // The object is tested before its children, so an outer object wins over an inner one of the
    // same name. The match is on the whole name, suffixes such as "<clipped>" included; null means
    // no object has it.
    if (std::u16string_view(object->name.c_str()) == name) return object;
    for (CQZ_MivoObject* child : object->children)
        if (CQZ_MivoObject* found = FindNamed(child, name)) return found;
    return nullptr;
}

void CollectLeaves(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    // An object without children is its own leaf, the root included, so the list gains at least
    // one entry. Leaves come out in document order.
    if (object->children.empty()) out.push_back(object);
    for (CQZ_MivoObject* child : object->children) CollectLeaves(child, out);
}

// Holds the global SVG resolution at the given choice for one scope. The destructor puts the old
// value back even when a failed ASSERT leaves the test early, so later tests don't inherit it.
class PreferenceResolution {
public:
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit PreferenceResolution(int choice) : saved_(CQZ_Preferences::Global().svg_dpi) {
        CQZ_Preferences::Global().svg_dpi = choice;
    }
    ~PreferenceResolution() { CQZ_Preferences::Global().svg_dpi = saved_; }

private:
    int saved_;
};

using svg_test::StrokeSet;

// What stopped the reader stays with the importer: a file cut short keeps
// the part read and says why, one that reads nothing says so too.
TEST(SvgImporter, StatusSaysWhatStoppedTheReading) {
    const std::string whole = Svg("", "<rect width='10' height='10'/><rect x='20' width='5' "
                                      "height='5'/>");
    struct Case {
        const char* name;
        std::string text;
        int status;
        bool result;
        IMPORT_STOP stoppedBy;
    };
    // Deeper than the reader goes: what came before is read.
    std::string nested;
    // The groups are never closed, so the text is malformed as well. The expected limit status
    // means the depth stops the reader before it meets the closing svg tag that doesn't match.
    for (int i = 0; i < 1000; ++i) nested += "<g>";
    const std::string deep = Svg("", "<rect width='10' height='10'/>" + nested);
    // The "cut short" text ends after the 8 characters "<rect x=", inside the second rectangle's
    // tag, so only the first rectangle is complete. In the "no XML" row the status holds the error
    // while stoppedBy stays at none: a null result has to be explained from the status.
    const Case cases[] = {
        {"whole", whole, SVG_OK, true, IMPORT_STOP_NONE},
        {"cut short", whole.substr(0, whole.find("<rect x='20'") + 8), SVG_PARSE_ERROR, true,
         IMPORT_STOP_FAULT},
        {"too deep", deep, SVG_LIMIT_REACHED, true, IMPORT_STOP_LIMIT},
        {"no XML", "not a drawing", SVG_PARSE_ERROR, false, IMPORT_STOP_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new importer for each case, since status and stoppedBy are read from it after the
        // import and must not carry over from the row before.
        CQZ_MivoObjectImporterSvg importer;
        std::unique_ptr<CQZ_MivoObject> result(
            importer.ImportMemory(c.text.data(), static_cast<int>(c.text.size()), 0x48));
        EXPECT_EQ(importer.status, c.status);
        EXPECT_EQ(result != nullptr, c.result);
        EXPECT_EQ(importer.stoppedBy, c.stoppedBy);
    }
    // A file that can't be found has a status of its own, apart from the parse error, and gives no
    // object.
    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> missing(
        importer.ImportFile(testing_support::PathOf("/nonexistent/drawing.svg"), 0));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(importer.status, SVG_FILE_NOT_FOUND);
}

TEST(SvgImporter, DocumentUnitsGiveTheRightSize) {
    struct Case {
        const char* name;
        int preference;
        std::uint32_t flags;
        std::string svg;
        // The width serves as the expected height too, because the rectangle is a square; left is
        // 0 where the position isn't kept.
        double width, left;  // inches
    };
    const std::string rect = "<rect x='20' y='30' width='10' height='10'/>";
    // Flag 0x08 keeps the position, 0x20 sets 72 units to the inch and 0x40 sets 96, so 0x28 and
    // 0x48 are pairs of these. The inch view box spreads 2 inches over 200 units, 0.01 inch each:
    // width 10 gives 0.1 and x 20 gives 0.2. In the group the scale acts before the shift, so x is
    // 20 * 2 + 5 = 45; the other order would give 50.
    const Case cases[] = {
        {"millimetre view box", 0, 0,
         Svg("width='210mm' height='297mm' viewBox='0 0 210 297'", rect), 10 * kMm, 0},
        {"millimetre view box, position kept", 0, 0x08,
         Svg("width='210mm' height='297mm' viewBox='0 0 210 297'", rect), 10 * kMm, 20 * kMm},
        {"px at 72", 0, 0x08, Svg("width='100px' height='100px'", rect), 10.0 / 72, 20.0 / 72},
        {"px at the preference's 96", 2, 0x08, Svg("width='100' height='100'", rect), 10.0 / 96,
         20.0 / 96},
        {"flag 0x20 beats the preference", 2, 0x28, Svg("", rect), 10.0 / 72, 20.0 / 72},
        {"flag 0x40 gives 96", 0, 0x48, Svg("", rect), 10.0 / 96, 20.0 / 96},
        {"inch view box", 0, 0x08, Svg("width='2in' height='1in' viewBox='0 0 200 100'", rect), 0.1,
         0.2},
        {"transform of a group", 0, 0x48,
         Svg("", "<g transform='translate(5 0) scale(2)'>" + rect + "</g>"), 20.0 / 96, 45.0 / 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must be set before the import reads it, and lasts for this row only.
        PreferenceResolution preference(c.preference);
        auto result = ImportText(c.svg, c.flags);
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->GetWidth(), c.width, 1e-9);
        EXPECT_NEAR(result->GetHeight(), c.width, 1e-9);
        EXPECT_NEAR(result->GetLeft(), c.left, 1e-9);
    }
}

TEST(SvgImporter, SpecialNamesCarryCutSettings) {
    // The dashes need a stroke set in place during the import; without one the names still set the
    // cut type but GetCustomStroke stays null, as the next test shows.
    StrokeSet strokes;
    struct Case {
        const char* id;
        const char16_t* name;
        int cutDraw;
        double dash, gap;  // 0: no custom stroke
    };
    // The suffix from the dot on is cut from the name and turned into settings. PERF.12.6 asks for
    // 12 and 6 and comes back as 16 and 8, a factor of 4/3. PERF.0.5 gets the same 4 and 4 as a
    // PERF without numbers. A suffix for scoring or perforating leaves the cut type at plain cut
    // and changes the stroke only.
    const Case cases[] = {
        {"path12.DRAW", u"path12", CUT_DRAW_TYPE_DRAW, 0, 0},
        {"a.SCORE", u"a", CUT_DRAW_TYPE_CUT, 4, 4},
        {"cut1.PERF.12.6", u"cut1", CUT_DRAW_TYPE_CUT, 16, 8},
        {"z.PERF.0.5", u"z", CUT_DRAW_TYPE_CUT, 4, 4},
        {"z.PERF", u"z", CUT_DRAW_TYPE_CUT, 4, 4},
        {"p.P2CP", u"p", CUT_DRAW_TYPE_PRINTCUT_PRINT, 0, 0},
        {"c.P2CC", u"c", CUT_DRAW_TYPE_PRINTCUT_CUT, 0, 0},
        {"plain", u"plain", CUT_DRAW_TYPE_CUT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto result =
            ImportText(Svg("", std::string("<path id='") + c.id + "' d='M0 0 L10 0 L10 10'/>"), 0);
        ASSERT_NE(result, nullptr);
        // Searching by the shortened name also proves that the suffix was removed.
        CQZ_MivoObject* shape = FindNamed(result.get(), c.name);
        ASSERT_NE(shape, nullptr);
        // Starts at -1 so that a getter which leaves the variable alone fails the comparison.
        int cutDraw = -1;
        shape->GetCutDrawType(cutDraw);
        EXPECT_EQ(cutDraw, c.cutDraw);
        DASH_PATTERN* dash = shape->GetCustomStroke();
        if (c.dash == 0) {
            EXPECT_EQ(dash, nullptr);
        } else {
            ASSERT_NE(dash, nullptr);
            // One dash and one gap make up the whole pattern.
            EXPECT_EQ(dash->count, 2);
            EXPECT_EQ(dash->lengths[0], c.dash);
            EXPECT_EQ(dash->lengths[1], c.gap);
        }
    }
}

// No stroke set is in scope here. The name is still shortened to "a" and the import succeeds; only
// the custom stroke is left out.
TEST(SvgImporter, SpecialNamesWithoutAStrokeSetLeaveAPlainStroke) {
    auto result = ImportText(Svg("", "<path id='a.SCORE' d='M0 0 L10 0'/>"), 0);
    ASSERT_NE(result, nullptr);
    CQZ_MivoObject* shape = FindNamed(result.get(), u"a");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetCustomStroke(), nullptr);
}

TEST(SvgImporter, RegistrationMarksAreTakenOut) {
    struct Case {
        const char* name;
        std::string body;
        std::uint32_t flags;
        bool offered;
    };
    const std::string art = "<rect x='10' y='10' width='5' height='5'/>";
    // The marks are recognised by the REGMARKS suffix on a single shape as well as on a group.
    // Flag 0x200 makes the importer discard them instead of offering them; they leave the design
    // either way.
    const Case cases[] = {
        {"element", art + "<rect id='m.REGMARKS' x='0' y='0' width='30' height='30'/>", 0, true},
        {"element, dropped", art + "<rect id='m.REGMARKS' x='0' y='0' width='30' height='30'/>",
         0x200, false},
        {"group", art + "<g id='MIVO.REGMARKS'><rect width='30' height='30'/></g>", 0, true},
        {"group, dropped", art + "<g id='MIVO.REGMARKS'><rect width='30' height='30'/></g>", 0x200,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectImporterSvg importer;
        // The added 0x48 keeps the position at 96 units to the inch. Had the marks stayed in, the
        // design would be 30 units wide from x 0, not 5 units wide from x 10.
        auto result = ImportText(Svg("", c.body), c.flags | 0x48, &importer);
        ASSERT_NE(result, nullptr);
        // Only the art is left, at its own place.
        EXPECT_NEAR(result->GetWidth(), 5.0 / 96, 1e-9);
        EXPECT_NEAR(result->GetLeft(), 10.0 / 96, 1e-9);
        if (c.offered) {
            ASSERT_NE(importer.RegistrationMarks(), nullptr);
            // The marks are no child of the result: they hang in a tree of their own and are
            // reached through the importer only.
            EXPECT_EQ(importer.RegistrationMarks()->parent, nullptr);
            EXPECT_NEAR(importer.RegistrationMarks()->GetWidth(), 30.0 / 96, 1e-9);
        } else {
            EXPECT_EQ(importer.RegistrationMarks(), nullptr);
        }
    }
}

TEST(SvgImporter, ClipPathGivesAClipGroupWithTheClipLast) {
    auto result =
        ImportText(Svg("",
                       "<clipPath id='c'><rect width='5' height='5'/></clipPath>"
                       "<g id='a' clip-path='url(#c)'><rect width='10' height='10'/></g>"),
                   0x48);
    ASSERT_NE(result, nullptr);
    // The wrapper takes the element's id with "<clipped>" added, while the clip shape's own name
    // has a space before "<clipping>". Both searches need the exact spelling.
    CQZ_MivoObject* clipped = FindNamed(result.get(), u"a<clipped>");
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->clipMode, CLIP_MODE_PATH);
    // The content comes first and the clip last. The order carries meaning, since the last child
    // is the one that is looked up as the clip.
    ASSERT_EQ(clipped->children.size(), 2u);
    EXPECT_EQ(std::u16string_view(clipped->children.back()->name.c_str()), u"<ClipPath>");
    EXPECT_NE(FindNamed(clipped->children.back(), u"c <clipping>"), nullptr);
}

TEST(SvgImporter, MaskedElementsKeepTheTransformsOfWhatFollows) {
    // A masked element once unbalanced the matrix stack: the next element
    // lost its own transform.
    auto result =
        ImportText(Svg("",
                       "<mask id='m'><rect width='5' height='5' fill='white'/></mask>"
                       "<rect id='masked' mask='url(#m)' width='10' height='10'/>"
                       "<rect id='after' transform='translate(100 0)' width='10' height='10'/>"),
                   0x48);
    ASSERT_NE(result, nullptr);
    CQZ_MivoObject* after = FindNamed(result.get(), u"after");
    ASSERT_NE(after, nullptr);
    // The position is kept, so 100 / 96 comes out only if this rectangle's own shift is applied,
    // and applied once.
    EXPECT_NEAR(after->GetLeft(), 100.0 / 96, 1e-9);
    CQZ_MivoObject* masked = FindNamed(result.get(), u"masked<masked>");
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->clipMode, CLIP_MODE_MASK);
    // Same layout as a clip group: the masked content in front, the mask at the back. Only the
    // mode and the names differ.
    ASSERT_EQ(masked->children.size(), 2u);
    EXPECT_EQ(std::u16string_view(masked->children.back()->name.c_str()), u"<Mask>");
    EXPECT_EQ(std::u16string_view(masked->children.front()->name.c_str()), u"masked");
}

TEST(SvgImporter, PatternFillIsBuiltOncePerElement) {
    auto result =
        ImportText(Svg("",
                       "<defs><pattern id='p' width='4' height='4' patternUnits='userSpaceOnUse'>"
                       "<rect width='2' height='2'/></pattern></defs>"
                       "<path id='two' fill='url(#p)' d='M0 0 H10 V10 Z M20 0 H30 V10 Z'/>"
                       "<rect id='after' transform='translate(100 0)' width='10' height='10'/>"),
                   0x48);
    ASSERT_NE(result, nullptr);
    CQZ_MivoObject* shape = FindNamed(result.get(), u"two");
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->parent, nullptr);
    // The pattern is shown through the shape: the holder has the pattern's content as one child
    // and the shape itself as the last, which is its clip.
    CQZ_MivoObject* holder = shape->parent;
    EXPECT_EQ(holder->clipMode, CLIP_MODE_PATH);
    ASSERT_EQ(holder->children.size(), 2u);
    EXPECT_EQ(holder->children.back(), shape);
    // Both subpaths of the d attribute stay in one outline, so one holder serves the whole
    // element; building per subpath would give two.
    EXPECT_EQ(shape->outline.paths.size(), 2u);
    // No stray wrapper: the root holds the pattern holder and the next rect.
    EXPECT_EQ(result->children.size(), 2u);
    CQZ_MivoObject* after = FindNamed(result.get(), u"after");
    ASSERT_NE(after, nullptr);
    // The transform of the element after the pattern fill is intact, so building the pattern left
    // the matrix as it found it.
    EXPECT_NEAR(after->GetLeft(), 100.0 / 96, 1e-9);
}

// Returns the single path of a result that has just one leaf. The reference points into the
// result, which the caller must keep alive while using it. The checks are EXPECT because ASSERT
// can't be used in a function that returns a value.
const BEZIER_PATH& OnlyPath(CQZ_MivoObject* result) {
    std::vector<CQZ_MivoObject*> leaves;
    CollectLeaves(result, leaves);
    EXPECT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0]->outline.paths.size(), 1u);
    return *leaves[0]->outline.paths[0];
}

TEST(SvgImporter, CircleControlOffsets) {
    auto result = ImportText(Svg("", "<circle cx='0' cy='0' r='10'/>"), 0x48);
    ASSERT_NE(result, nullptr);
    const BEZIER_PATH& path = OnlyPath(result.get());
    // Four cubic segments, one to a quarter: a start node and then three nodes for each, 1 + 4 * 3
    // = 13. The last node repeats the first.
    ASSERT_EQ(path.nodes.size(), 13u);
    // The usual control distance for a quarter circle, 4/3 * (sqrt(2) - 1) = 0.5522847 times the
    // radius of 10.
    const double k = 5.522847498308;
    // The path starts at the left and goes through the top, as y points down. The nodes stay in
    // user units, radius 10 and not 10 / 96, even though the object's width is given in inches.
    const double expected[][2] = {{-10, 0}, {-10, -k}, {-k, -10}, {0, -10}, {k, -10},
                                  {10, -k}, {10, 0},   {10, k},   {k, 10},  {0, 10},
                                  {-k, 10}, {-10, k},  {-10, 0}};
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(path.nodes[i]->x, expected[i][0], 1e-9);
        EXPECT_NEAR(path.nodes[i]->y, expected[i][1], 1e-9);
    }
    // Closed is a flag of its own; the repeated end node doesn't stand in for it.
    EXPECT_TRUE(path.closed);
}

TEST(SvgImporter, ArcsBecomeCubicSegments) {
    struct Case {
        const char* d;
        std::size_t nodes;
        double midX, midY;  // the anchor after the first segment
    };
    // Each segment covers at most 90 degrees here and adds three nodes to the start node: 4 for
    // one, 7 for two. In the last row a radius of 1 can't span the 10 units between the ends, so
    // it grows to 5 about the centre (5, 0); sweep 1 then passes through (5, -5).
    const Case cases[] = {
        {"M10 0 A10 10 0 0 1 0 10", 4, 0, 10},   // 90 degrees: one segment
        {"M10 0 A10 10 0 0 1 -10 0", 7, 0, 10},  // 180 degrees: two
        {"M0 0 A1 1 0 0 1 10 0", 7, 5, -5},      // radii enlarged to 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        auto result = ImportText(
            Svg("", std::string("<path fill='none' stroke='black' d='") + c.d + "'/>"), 0x48);
        ASSERT_NE(result, nullptr);
        const BEZIER_PATH& path = OnlyPath(result.get());
        ASSERT_EQ(path.nodes.size(), c.nodes);
        // Node 0 is the start and nodes 1 and 2 are control points, so node 3 is where the first
        // segment ends.
        EXPECT_NEAR(path.nodes[3]->x, c.midX, 1e-9);
        EXPECT_NEAR(path.nodes[3]->y, c.midY, 1e-9);
    }
}

TEST(SvgImporter, FillStrokeAndDashes) {
    // Needed for the dash pattern checked below.
    StrokeSet strokes;
    auto result =
        ImportText(Svg("",
                       "<linearGradient id='g'/><rect id='r' fill='#ff0000' stroke='#0000ff' "
                       "stroke-dasharray='0.5, 2' stroke-width='5' "
                       "width='10' height='10'/>"
                       "<rect id='n' fill='none' stroke='url(#g)' stroke-width='5' width='10' "
                       "height='10'/>"),
                   0x48);
    ASSERT_NE(result, nullptr);
    CQZ_MivoObject* r = FindNamed(result.get(), u"r");
    ASSERT_NE(r, nullptr);
    CQZ_Color fill{};
    r->GetFillColor(fill);
    // Colour channels run from 0 to 1, so ff is exactly 1.0.
    EXPECT_EQ(fill.red, 1.0);
    EXPECT_EQ(fill.blue, 0.0);
    int type = -1;
    r->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_COLOR);
    DASH_PATTERN* dash = r->GetCustomStroke();
    ASSERT_NE(dash, nullptr);
    ASSERT_EQ(dash->count, 2);
    // The file's 0.5 comes back as 1 while the 2 is unchanged. The stroke width of 5 doesn't scale
    // the lengths.
    EXPECT_EQ(dash->lengths[0], 1.0);
    EXPECT_EQ(dash->lengths[1], 2.0);
    // Every stroke keeps the file's width, a colour stroke as well.
    double importedWidth = 0;
    r->GetStrokeWidth(importedWidth);
    EXPECT_EQ(importedWidth, 5.0);
    CQZ_MivoObject* n = FindNamed(result.get(), u"n");
    ASSERT_NE(n, nullptr);
    // The variable still holds the colour type from the first rectangle, so the check below passes
    // only if the getter really writes it.
    n->GetFillType(type);
    EXPECT_EQ(type, FILL_TYPE_NONE);
    double width = 0;
    n->GetStrokeWidth(width);
    EXPECT_EQ(width, 5.0);
}

TEST(SvgImporter, FillOpacityOfElementsAndGroups) {
    struct Case {
        const char* body;
        double alpha;
    };
    // Opacity multiplies down the tree and with the fill's own: 0.5 * 0.5 = 0.25. Fill-opacity is
    // an inherited property instead, so in the last row 0.8 stands alone and the result isn't 0.4.
    const Case cases[] = {
        {"<rect id='r' width='5' height='5'/>", 1.0},
        {"<rect id='r' fill-opacity='0.5' width='5' height='5'/>", 0.5},
        {"<g opacity='0.5'><rect id='r' width='5' height='5'/></g>", 0.5},
        {"<g opacity='0.5'><rect id='r' fill-opacity='0.5' width='5' height='5'/></g>", 0.25},
        // A child's own value replaces its group's fill-opacity.
        {"<g fill-opacity='0.5'><rect id='r' fill-opacity='0.8' width='5' height='5'/></g>", 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto result = ImportText(Svg("", c.body), 0x48);
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* r = FindNamed(result.get(), u"r");
        ASSERT_NE(r, nullptr);
        double alpha = -1;
        r->GetFillAlpha(alpha);
        EXPECT_NEAR(alpha, c.alpha, 1e-9);
    }
}

TEST(SvgImporter, NothingDrawnGivesNoObject) {
    EXPECT_EQ(ImportText(Svg("", ""), 0), nullptr);
    // A move without a segment after it draws nothing, so a document holding only that counts as
    // empty.
    EXPECT_EQ(ImportText(Svg("", "<path d='M1 1'/>"), 0), nullptr);
    EXPECT_EQ(ImportText("not svg at all", 0), nullptr);
    CQZ_MivoObjectImporterSvg importer;
    // A null text gives null even with a length of 10: the pointer has to be tested before the
    // length is used.
    EXPECT_EQ(importer.ImportMemory(nullptr, 10, 0), nullptr);
}

TEST(SvgImporter, ImportJobFindsTheImporterForSvgFiles) {
    // Must come before RunImportJob, which looks up the importer by the job's filter pattern.
    InstallSvgImporter();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "svg_importer_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "drawing.svg";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the job opens it.
    std::ofstream(file) << Svg("", "<rect width='96' height='48'/>");
    IMPORT_JOB job;
    job.path = CQZ_FilePath(file.u16string());
    job.filterPattern = "*.svg";
    // At 96 units to the inch the 96 x 48 rectangle is 1 x 0.5 inches.
    job.flags = 0x40;
    std::unique_ptr<CQZ_MivoObject> result(RunImportJob(job));
    ASSERT_NE(result, nullptr);
    // The job names the result after the file, without its folder.
    EXPECT_EQ(std::u16string_view(result->name.c_str()), u"drawing.svg");
    EXPECT_NEAR(result->GetWidth(), 1.0, 1e-9);
    EXPECT_NEAR(result->GetHeight(), 0.5, 1e-9);
    std::filesystem::remove_all(dir);
}

// Gives the text tests the system's fonts through the global font cache pointer. The cache is a
// member, so the pointer must be put back in TearDown, before the fixture and its fonts are
// destroyed.
class SvgImporterText : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        saved_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override { g_currentFontCache = saved_; }

    // Depth first and null if there is none. It stops at the first text object met, so an outer
    // one is found before any inside it.
    static CQZ_MivoObjectGroupText* FirstText(CQZ_MivoObject* object) {
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) return text;
        for (CQZ_MivoObject* child : object->children)
            if (auto* text = FirstText(child)) return text;
        return nullptr;
    }

    FONT_CACHE fonts_;
    FONT_CACHE* saved_ = nullptr;
};

TEST_F(SvgImporterText, OneGlyphPerCharacter) {
    struct Case {
        const char* text;
        std::size_t glyphs;
    };
    // Glyphs are counted by character, not by byte: the euro sign takes three bytes in UTF-8, so
    // the last text has 4 bytes but 2 glyphs.
    const Case cases[] = {{"ABC", 3}, {"Grüße", 5}, {"\xE2\x82\xAC!", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = ImportText(
            Svg("", std::string("<text x='10' y='20' font-family='Arial' font-size='24'>") +
                        c.text + "</text>"),
            0x48);
        ASSERT_NE(result, nullptr);
        CQZ_MivoObjectGroupText* text = FirstText(result.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->children.size(), c.glyphs);
    }
}

TEST_F(SvgImporterText, MiddleAnchorCentresTheText) {
    auto result =
        ImportText(Svg("",
                       "<text x='96' y='20' text-anchor='middle' font-size='24'>ABC</text>"
                       "<rect x='0' y='0' width='1' height='1'/>"),
                   0x48);
    ASSERT_NE(result, nullptr);
    CQZ_MivoObjectGroupText* text = FirstText(result.get());
    ASSERT_NE(text, nullptr);
    // The letters' advance, not their ink, is centred on x.
    const auto* first = dynamic_cast<const CQZ_MivoObjectGlyph*>(text->children.front());
    ASSERT_NE(first, nullptr);
    // The anchor x of 96 is 1 inch. The first glyph's box starts half the total advance to its
    // left, so adding that half back gives 1.0.
    EXPECT_NEAR(first->highlightBox->GetLeft() + text->GetTotalAdvance() / 2, 1.0, 1e-6);
}

// A font size in absolute units is converted; a relative one is of the
// inherited size; a text without one takes the document's initial 10.
TEST_F(SvgImporterText, FontSizesOfEveryUnit) {
    struct Case {
        const char* group;
        const char* text;
        double size;  // user units
    };
    // Absolute sizes go by 96 units to the inch: 12pt is 12 / 72 * 96 = 16 and 0.25in is 24.
    // Percent and em multiply the group's 20, to 30 and 40. Smaller and larger are one step of
    // 1.2, so 20 becomes about 16.67 or 24. The keyword x-large is 24 whatever the group's size,
    // here 10.
    const Case cases[] = {
        {"", "", 10},
        {"", "font-size='12pt'", 16},
        {"", "font-size='0.25in'", 24},
        {"font-size='20'", "font-size='150%'", 30},
        {"font-size='20'", "font-size='2em'", 40},
        {"font-size='20'", "style='font-size: smaller'", 20 / 1.2},
        {"font-size='20'", "font-size='larger'", 24},
        {"font-size='10'", "font-size='x-large'", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.text);
        auto result = ImportText(Svg("", std::string("<g ") + c.group + "><text x='10' y='50' " +
                                             c.text + ">H</text></g>" +
                                             "<rect x='0' y='0' width='1' height='1'/>"),
                                 0x48);
        ASSERT_NE(result, nullptr);
        CQZ_MivoObjectGroupText* text = FirstText(result.get());
        ASSERT_NE(text, nullptr);
        const auto* glyph = dynamic_cast<const CQZ_MivoObjectGlyph*>(text->children.front());
        ASSERT_NE(glyph, nullptr);
        // The glyph keeps its size in inches; times 96 it is back in user units.
        EXPECT_NEAR(glyph->fontSize * 96, c.size, 1e-6);
    }
}

// Each letter of an x list stands at its own x, its anchor taken there;
// the letters after the list go on from the last.
TEST_F(SvgImporterText, LettersOfPositionListsStandAtTheirX) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> lefts;  // of each text object's advance, in user units
        bool centred;
    };
    // Every letter with an x of its own becomes a separate text object, so the number of entries
    // in lefts is also the number of texts expected. In the second row the x of the outer text
    // serves g, and the tspan's list serves h and i.
    const Case cases[] = {
        {"one letter each", "<text x='10 60 110' y='50' font-size='24'>ghi</text>", {10, 60, 110},
         false},
        {"a tspan's own list", "<text x='10' y='50' font-size='24'>g<tspan x='70 130'>hi</tspan></text>",
         {10, 70, 130}, false},
        {"centred on each x",
         "<text x='50 150' y='50' font-size='24' text-anchor='middle'>gh</text>", {50, 150},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ImportText(
            Svg("", std::string(c.text) + "<rect x='0' y='0' width='1' height='1'/>"), 0x48);
        ASSERT_NE(result, nullptr);
        std::vector<CQZ_MivoObjectGroupText*> texts;
        // The lambda takes itself as a parameter so that it can recurse. It visits parents first
        // and children in order, so the texts line up by index with the expected places.
        const auto collect = [&](auto& self, CQZ_MivoObject* object) -> void {
            if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) texts.push_back(text);
            for (CQZ_MivoObject* child : object->children) self(self, child);
        };
        collect(collect, result.get());
        ASSERT_EQ(texts.size(), c.lefts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto* first = dynamic_cast<const CQZ_MivoObjectGlyph*>(texts[i]->children.front());
            ASSERT_NE(first, nullptr);
            // A centred letter has its own half advance added, since each x is the middle of that
            // letter and not of the whole line.
            const double at = first->highlightBox->GetLeft() +
                              (c.centred ? texts[i]->GetTotalAdvance() / 2 : 0);
            EXPECT_NEAR(at * 96, c.lefts[i], 1e-6) << "letter " << i;
        }
    }
}

// The side bar sets the whole imported design to one cut type; the cut then
// takes the text's letters as it takes the shapes beside them, in each
// grouping the cut dialog offers, down to the paths the cutter is sent.
TEST_F(SvgImporterText, ATextSetToCutIsCutWithTheShapes) {
    auto result = ImportText(
        Svg("", "<g transform='translate(5 5)'><text x='10' y='40' transform='scale(1.5)' "
                "style='font-size:24px;font-family:sans-serif;fill:#000000;stroke:none'>"
                "<tspan x='10' y='40'>AB</tspan></text></g>"
                "<rect x='10' y='60' width='20' height='20' fill='red'/>"
                "<circle cx='60' cy='70' r='10' fill='none' stroke='blue'/>"),
        0);
    ASSERT_NE(result, nullptr);
    export_test::ExportPage page;
    // The page takes over the design, and the raw pointer is valid only as long as the page is.
    // That is why the page is declared outside the loops.
    CQZ_MivoObject* design = page.Add(std::move(result));
    design->SetPosition(3, 3);
    CQZ_MivoObjectGroupText* text = FirstText(design);
    ASSERT_NE(text, nullptr);
    // The two letters are noted before any cut list is built, so each grouping is checked against
    // the same objects.
    const std::vector<CQZ_MivoObject*> letters(text->children.begin(), text->children.end());
    ASSERT_EQ(letters.size(), 2u);
    struct Grouping {
        const char* name;
        std::uint8_t by;  // fill or stroke colour
        std::int32_t colourJobs;
        bool byMaterial;
    };
    // The groupings split the same design into different jobs; what is sent in total must not
    // change with them.
    const Grouping groupings[] = {
        {"one job", CUT_GROUP_BY_FILL, CUT_JOB_MODE_SINGLE, false},
        {"a job a fill colour", CUT_GROUP_BY_FILL, CUT_JOB_MODE_MULTIPLE, false},
        {"a job a stroke colour", CUT_GROUP_BY_STROKE, CUT_JOB_MODE_MULTIPLE, false},
        {"a job a material", CUT_GROUP_BY_FILL, CUT_JOB_MODE_SINGLE, true},
    };
    JobCutter cutter(1);
    for (int type : {CUT_DRAW_TYPE_PRINTCUT_CUT, CUT_DRAW_TYPE_CUT}) {
        // Set on the design's root only, so the check below also covers that the type reaches the
        // letters inside the nested text.
        design->SetCutDrawType(type);
        for (const Grouping& g : groupings) {
            SCOPED_TRACE(std::to_string(type) + ", " + g.name);
            // A new list for each grouping keeps objects loaded for one from counting in the next.
            // The steps run in order: grouping flag, load, build jobs, collect paths.
            CQZ_MivoCutJobList list;
            list.colorGroups.groupingFlag = g.by;
            list.LoadObjects(&page.document, page.page, CUT_PATH_OPTIONS{});
            CUT_JOB_OPTIONS options;
            options.colourJobMode = g.colourJobs;
            options.byMaterial = g.byMaterial;
            list.BuildJobs(options, &cutter);
            std::vector<CQZ_MivoObject*> sent;
            // The paths of all jobs are gathered in one list, so the count below doesn't depend on
            // how many jobs the grouping made.
            for (const auto& job : list.jobs) GetCutJobPaths(*job, sent, CUT_PATHS_WITH_TOOL_DATA);
            // Two letters, the square and the circle. A count of exactly 4 also catches an object
            // sent twice by two jobs.
            EXPECT_EQ(sent.size(), 4u);
            for (CQZ_MivoObject* letter : letters)
                EXPECT_NE(std::find(sent.begin(), sent.end(), letter), sent.end());
            CUT_OBJECT_SORTER sorter;
            InitCutObjectSorter(sorter, &page.document, &cutter);
            // The objects are handed over after the sorter is initialised and before the sort,
            // which fills mainList from them.
            sorter.objects = sent;
            SortCutObjects(sorter, 0, SORT_NONE);
            // The letters' outlines (at least one each), the square and the circle.
            EXPECT_GE(sorter.mainList.Count(), 4u);
            // The checks above are EXPECT, which carry on after a failure, so the sorter is
            // released in each round.
            DestroyCutObjectSorter(sorter);
        }
    }
    // Print only leaves everything to the printer.
    design->SetCutDrawType(CUT_DRAW_TYPE_PRINTCUT_PRINT);
    // A list of its own, loaded but not built: nothing is taken in at the loading step already,
    // text and shapes alike.
    CQZ_MivoCutJobList list;
    list.LoadObjects(&page.document, page.page, CUT_PATH_OPTIONS{});
    EXPECT_TRUE(list.colorGroups.loadedObjects.empty());
}

}  // namespace
