// Faults of the SVG import, each shown by a small document: files without an
// svg root, clip paths of transformed elements, patterns outside defs,
// compact arc flags, absolute units, open filled paths, opacity, gradient
// geometry, type selectors and rotations about a centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "geometry/path/bezier_path.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

// Flags: positions kept, one user unit 1/96 inch.
constexpr std::uint32_t kKeep96 = 0x48;

// Imports from memory and hands the caller ownership of the object tree, or null when the importer
// refuses the text. The tree outlives the importer that made it, which is gone on return. The
// length passed is the string's byte count, without its terminating zero.
std::unique_ptr<CQZ_MivoObject> Import(const std::string& text) {
    // A new importer for each call, so ids, gradients and style rules of one case cannot reach the
    // next.
    CQZ_MivoObjectImporterSvg importer;
    return std::unique_ptr<CQZ_MivoObject>(
        importer.ImportMemory(text.c_str(), static_cast<int>(text.size()), kKeep96));
}

// Wraps a body in a root of 400 by 400 without a view box, so the body's numbers are user units as
// they stand and expected boxes can be read straight off the attributes. Cases that test the
// root's own size or view box write their own root.
std::string Svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='400'>" + body + "</svg>";
}

// Searches depth first, the object before its children and the children in order, so of several
// objects with one name the first met is returned. The caller must pass a real object; null comes
// back only when nothing in the tree has the name.
CQZ_MivoObject* FindNamed(CQZ_MivoObject* object, const std::u16string& name) {
    // The whole name has to match. A search for an element's id therefore passes by the group that
    // carries the same id with a suffix for clipped or masked, and finds the shape inside it.
    if (std::u16string_view(object->name.c_str()) == name) return object;
    for (CQZ_MivoObject* child : object->children)
        if (CQZ_MivoObject* found = FindNamed(child, name)) return found;
    return nullptr;
}

// An object's box in user units (pixels at 96 dpi).
struct Box {
    // Filled by position in the cases: the last two are sizes, not the right and bottom edges.
    double left, top, width, height;
};

// The getters answer in inches and kKeep96 makes a user unit 1/96 inch, hence the factor: a shape
// one inch wide gives 96, the same number as width='96' in the file.
Box BoxOf(CQZ_MivoObject* object) {
    return {object->GetLeft() * 96, object->GetTop() * 96, object->GetWidth() * 96,
            object->GetHeight() * 96};
}

// A missing object is reported here, so callers may pass a search result unchecked. The assertion
// leaves only this helper, which must return void for it, and the calling test goes on. The
// default tolerance is a hundredth of a user unit.
void ExpectBox(CQZ_MivoObject* object, Box expected, double tolerance = 0.01) {
    ASSERT_NE(object, nullptr);
    const Box box = BoxOf(object);
    EXPECT_NEAR(box.left, expected.left, tolerance);
    EXPECT_NEAR(box.top, expected.top, tolerance);
    EXPECT_NEAR(box.width, expected.width, tolerance);
    EXPECT_NEAR(box.height, expected.height, tolerance);
}

// Packs the fill as 0xRRGGBB, to be compared with the hex colour in the document. Channels are
// taken as 0 to 1; one above 1 would spill into its neighbour's bits.
std::uint32_t FillRgbOf(CQZ_MivoObject* object) {
    CQZ_Color color{};
    object->GetFillColor(color);
    // Rounds instead of cutting off: 0x33 is 51, stored as 51/255, and a product a hair below 51
    // must still give 51.
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

// Both ways in, from memory and from a file, must answer null. The texts hold each kind of element
// the importer handles here without a root around it: shapes, patterns, text, gradients, a picture
// and a style sheet.
TEST(SvgImportFaults, DocumentsWithoutAnSvgRootAreRefused) {
    // Each once crashed the import: a shape kept nowhere was used all the same.
    const char* const texts[] = {
        "<rect/>",
        "<rect width='5' height='5'/>",
        "<circle r='5'/><ellipse rx='1' ry='2'/><line x2='4'/>",
        "<polygon points='0 0 5 0 5 5'/><path d='M0 0 L5 5'/>",
        "<pattern><rect width='5' height='5'/></pattern>",
        "<g><pattern id='p'><rect/></pattern><rect fill='url(#p)'/></g>",
        "<text>x<tspan>y</tspan></text>",
        "<linearGradient><stop offset='0'/></linearGradient><image width='1' height='1'/>",
        "<style>rect{fill:red}</style><rect/>",
    };
    // Lives outside the loop, so the directory is there for each file written and is removed once
    // after the last.
    testing_support::TempDir temp;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Import(text), nullptr);
        CQZ_MivoObjectImporterSvg importer;
        // The file route gets its own importer, apart from the one the memory route used. The
        // pointer takes ownership at once, so an object returned against expectation is freed as
        // well as reported.
        std::unique_ptr<CQZ_MivoObject> fromFile(importer.ImportFile(
            testing_support::PathOf(temp.write("rootless.svg", text)), kKeep96));
        EXPECT_EQ(fromFile, nullptr);
    }
}

// However the move by 100,50 is spread over element and ancestors, the clip must land in the same
// place. The clip rect starts at 60,60, so the right answer is 160,110; a transform applied twice
// would give 260,160, and one left out 60,60.
TEST(SvgImportFaults, AClipPathTakesItsElementsTransformOnce) {
    // The clip rect lies at 60,60 size 80 in the element's own user space.
    const std::string clip =
        "<clipPath id='c'><rect x='60' y='60' width='80' height='80'/>"
        "</clipPath>";
    // Attributes for the cases that clip the rect itself. The clipped group's case leaves them
    // out, because there the reference stands on the group and its rect must not be clipped again.
    const std::string shape = "width='200' height='200' clip-path='url(#c)'";
    struct Case {
        const char* name;
        std::string body;
    };
    // Each case adds up to the same translation; the last reaches it as 50+50 across and 25+25
    // down, so one pair of expected boxes serves them all.
    const Case cases[] = {
        {"transform on the element",
         clip + "<rect id='e' transform='translate(100 50)' " + shape + "/>"},
        {"transform on an outer group",
         clip + "<g transform='translate(100 50)'><rect id='e' " + shape + "/></g>"},
        {"transform on the clipped group",
         clip + "<g id='e' transform='translate(100 50)' clip-path='url(#c)'>"
                "<rect width='200' height='200'/></g>"},
        {"half on each",
         clip + "<g transform='translate(50 25)'><rect id='e' transform='translate(50 25)' " +
             shape + "/></g>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(Svg(c.body));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* clipped = FindNamed(result.get(), u"e<clipped>");
        ASSERT_NE(clipped, nullptr);
        // The group holds the element first and the clip shape last. The count is asserted before
        // front and back are read, which an empty list would not allow.
        ASSERT_EQ(clipped->children.size(), 2u);
        ExpectBox(clipped->children.back(), {160, 110, 80, 80});
        // The element keeps its full 200 by 200: clipping adds a shape beside it and does not cut
        // its outline.
        ExpectBox(clipped->children.front(), {100, 50, 200, 200});
    }
}

// A clipped element's style arrives before the element begins: it is its
// own and reaches neither its siblings nor its parent.
TEST(SvgImportFaults, AClippedElementsStyleStaysItsOwn) {
    const std::string clip = "<clipPath id='c'><rect width='50' height='50'/></clipPath>"
                             "<mask id='m'><rect width='50' height='50' fill='white'/></mask>";
    // A clip and a mask each run through the same document, since either one wraps the element in
    // a group.
    for (const char* attribute : {"clip-path='url(#c)'", "mask='url(#m)'"}) {
        SCOPED_TRACE(attribute);
        // The second rect follows the clipped one inside the same group, and the third stands
        // outside it, so a style that leaked to a sibling or up to the parent would show in one of
        // them.
        auto result = Import(Svg(clip + "<g><rect id='a' fill='#ff0000' opacity='0.5' " +
                                 attribute +
                                 " width='9' height='9'/><rect id='b' width='9' height='9'/></g>"
                                 "<rect id='c' width='9' height='9'/>"));
        ASSERT_NE(result, nullptr);
        for (const char16_t* id : {u"a", u"b", u"c"}) {
            CQZ_MivoObject* shape = FindNamed(result.get(), id);
            ASSERT_NE(shape, nullptr);
            // Only the first rect has a fill and an opacity; the others must show the defaults,
            // black and fully opaque.
            const bool own = std::u16string_view(id) == u"a";
            EXPECT_EQ(FillRgbOf(shape), own ? 0xff0000u : 0u);
            // Starts at a value no opacity can have, so a getter that leaves it untouched fails
            // the check.
            double alpha = -1;
            shape->GetFillAlpha(alpha);
            EXPECT_NEAR(alpha, own ? 0.5 : 1.0, 1e-9);
        }
    }
}

// In box units the content's numbers are fractions of the clipped element's box. That box is 200
// by 100 at 100,50, so the clip's left is 100 + 0.25 * 200 = 150, its top 50 + 0.5 * 100 = 100,
// and its size 100 by 50.
TEST(SvgImportFaults, ClipsAndMasksInBoxUnits) {
    const std::string content = "<rect x='0.25' y='0.5' width='0.5' height='0.5'/>";
    struct Case {
        const char* name;
        std::string body;
        // Clips and masks give their group different suffixes, so each case names the one it
        // expects.
        const char16_t* group;
        Box clip;
    };
    // The transformed element moves the clip by its 10 as well, to 160. The group's box is the
    // union of its two rects, again 200 by 100 at 100,50, though neither rect has that box alone.
    // The user-space case keeps the raw fractions, which shows that the scaling depends on
    // clipPathUnits.
    const Case cases[] = {
        {"clip in box units",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'>" + content +
             "</clipPath>"
             "<rect id='e' x='100' y='50' width='200' height='100' clip-path='url(#c)'/>",
         u"e<clipped>",
         {150, 100, 100, 50}},
        {"clip in box units of a transformed element",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'>" + content +
             "</clipPath>"
             "<rect id='e' transform='translate(10 0)' x='100' y='50' width='200' height='100' "
             "clip-path='url(#c)'/>",
         u"e<clipped>",
         {160, 100, 100, 50}},
        {"clip in box units of a group",
         "<clipPath id='c' clipPathUnits='objectBoundingBox'>" + content +
             "</clipPath>"
             "<g id='e' clip-path='url(#c)'><rect x='100' y='50' width='100' height='100'/>"
             "<rect x='200' y='50' width='100' height='50'/></g>",
         u"e<clipped>",
         {150, 100, 100, 50}},
        {"clip in user space stays",
         "<clipPath id='c'>" + content +
             "</clipPath>"
             "<rect id='e' x='100' y='50' width='200' height='100' clip-path='url(#c)'/>",
         u"e<clipped>",
         {0.25, 0.5, 0.5, 0.5}},
        {"mask content in box units",
         "<mask id='m' maskContentUnits='objectBoundingBox'>" + content +
             "</mask>"
             "<rect id='e' x='100' y='50' width='200' height='100' mask='url(#m)'/>",
         u"e<masked>",
         {150, 100, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(Svg(c.body));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* group = FindNamed(result.get(), c.group);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->children.size(), 2u);
        // The last child is the clip or mask shape. The tolerance is tighter than the default,
        // which would be two per cent of the half-unit box in the user-space case.
        ExpectBox(group->children.back(), c.clip, 1e-6);
    }
}

// The pattern stands among the shapes, not in defs. Its tile must not appear as a drawing of its
// own, and the end of the pattern must not upset the nesting of the elements after it.
TEST(SvgImportFaults, APatternOutsideDefsDrawsNothingAndEndsNothing) {
    auto result =
        Import(Svg("<pattern id='p' width='10' height='10' patternUnits='userSpaceOnUse'>"
                   "<rect id='tile' width='5' height='5'/></pattern>"
                   "<rect id='after' x='20' y='20' width='30' height='30' fill='url(#p)'/>"
                   "<rect id='last' x='100' y='100' width='10' height='10'/>"));
    ASSERT_NE(result, nullptr);
    CQZ_MivoObject* after = FindNamed(result.get(), u"after");
    CQZ_MivoObject* last = FindNamed(result.get(), u"last");
    ASSERT_NE(after, nullptr);
    ASSERT_NE(last, nullptr);
    // Neither sibling is inside a group named after the pattern.
    for (CQZ_MivoObject* up = last->parent; up != nullptr; up = up->parent)
        EXPECT_NE(std::u16string_view(up->name.c_str()), u"p");
    // The last rect is a direct child of the root, so the groups opened for the pattern and for
    // the filled rect were closed again before it.
    EXPECT_EQ(last->parent, result.get());
    // The only tile is the one the fill builds, clipped by the element.
    CQZ_MivoObject* tile = FindNamed(result.get(), u"tile");
    ASSERT_NE(tile, nullptr);
    bool clipped = false;
    // Any ancestor will do, since the fill may nest its tiles in groups; the walk begins above the
    // tile, so a clip mode of the tile itself does not count.
    for (CQZ_MivoObject* up = tile->parent; up != nullptr; up = up->parent)
        clipped = clipped || up->clipMode != 0;
    EXPECT_TRUE(clipped);
    ExpectBox(last, {100, 100, 10, 10});
}

// An arc flag is a single digit, so a number may follow it directly. In "100 14" the flags are 1
// and 0 and the end point is 0,14; in "0120 0" the flags are 0 and 1 and the end point is 20,0.
// Reading such a run as one number would shift every argument after it.
TEST(SvgImportFaults, ArcFlagsWithoutSeparators) {
    struct Case {
        const char* compact;
        const char* spaced;
    };
    const Case cases[] = {
        {"M50 50 a7 7 0 100 14", "M50 50 a7 7 0 1 0 0 14"},
        {"M50 50 a7 7 0 1014 0", "M50 50 a7 7 0 1 0 14 0"},
        {"M50 50 A10,10,0,0,1,70,50a10 10 0 0120 0", "M50 50 A10 10 0 0 1 70 50 a10 10 0 0 1 20 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compact);
        auto compact =
            Import(Svg(std::string("<path fill='none' stroke='black' d='") + c.compact + "'/>"));
        auto spaced =
            Import(Svg(std::string("<path fill='none' stroke='black' d='") + c.spaced + "'/>"));
        ASSERT_NE(compact, nullptr);
        ASSERT_NE(spaced, nullptr);
        // The spaced form gives the expected box, so no arc extents are worked out here; both
        // forms go through the same importer.
        const Box expected = BoxOf(spaced.get());
        // Two empty results would also agree, so the reference must first be seen to have drawn
        // something.
        EXPECT_GT(expected.width + expected.height, 10);
        ExpectBox(compact.get(), expected, 1e-9);
    }
}

// All sizes come back to 96 units to the inch: 72pt, 6pc, 2.54cm and 25.4mm are one inch each. For
// the ellipse, the centre is at 96,96 and the radii are 48 and 24, so the box starts at 48,72.
TEST(SvgImportFaults, AbsoluteUnitsInAttributes) {
    struct Case {
        const char* name;
        std::string svg;
        Box box;
    };
    // In the two root cases the view box is stretched to the root's size: 282pt is 376 units, so
    // each view box unit becomes 4/3, and 6pc is 96 units over 10, or 9.6 each. The line's box of
    // exactly 96 by 96 shows that these boxes leave the stroke's width out.
    const Case cases[] = {
        {"pt", Svg("<rect x='72pt' y='36pt' width='72pt' height='18pt'/>"), {96, 48, 96, 24}},
        {"pc", Svg("<rect x='6pc' y='0' width='3pc' height='1pc'/>"), {96, 0, 48, 16}},
        {"in", Svg("<rect x='1in' y='0.5in' width='1in' height='1in'/>"), {96, 48, 96, 96}},
        {"cm", Svg("<rect x='2.54cm' y='0' width='1.27cm' height='2.54cm'/>"), {96, 0, 48, 96}},
        {"mm", Svg("<rect x='25.4mm' y='0' width='12.7mm' height='25.4mm'/>"), {96, 0, 48, 96}},
        {"circle in pt", Svg("<circle cx='72pt' cy='72pt' r='36pt'/>"), {48, 48, 96, 96}},
        {"ellipse in mm",
         Svg("<ellipse cx='25.4mm' cy='25.4mm' rx='12.7mm' ry='6.35mm'/>"),
         {48, 72, 96, 48}},
        {"a line in pt",
         Svg("<line x1='0' y1='0' x2='72pt' y2='72pt' stroke='black'/>"),
         {0, 0, 96, 96}},
        {"root width in pt",
         "<svg xmlns='http://www.w3.org/2000/svg' width='282pt' height='141pt' "
         "viewBox='0 0 282 141'><rect width='282' height='141'/></svg>",
         {0, 0, 376, 188}},
        {"root width in pc",
         "<svg xmlns='http://www.w3.org/2000/svg' width='6pc' height='6pc' "
         "viewBox='0 0 10 10'><rect width='10' height='10'/></svg>",
         {0, 0, 96, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(c.svg);
        ASSERT_NE(result, nullptr);
        // Measures the imported root, whose box is that of its content; this works because each
        // document draws a single shape.
        ExpectBox(result.get(), c.box);
    }
}

// An outline without paths answers false, so a shape that lost its geometry cannot pass as closed.
bool AllPathsClosed(CQZ_MivoObject* object) {
    if (object->outline.paths.empty()) return false;
    for (const BEZIER_PATH* path : object->outline.paths)
        if (path->closed == 0) return false;
    return true;
}

// Not the opposite of the check above: an empty outline, or one with both open and closed paths,
// makes both answer false.
bool NoPathClosed(CQZ_MivoObject* object) {
    if (object->outline.paths.empty()) return false;
    for (const BEZIER_PATH* path : object->outline.paths)
        if (path->closed != 0) return false;
    return true;
}

// The object after this one among its siblings; null for the last.
CQZ_MivoObject* NextSibling(CQZ_MivoObject* object) {
    if (object->parent == nullptr) return nullptr;
    const CHILD_LIST& siblings = object->parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), object);
    // The end is tested first, because stepping past it would be invalid. The last child has no
    // successor and gives null, as does the root through the check on its parent.
    return at == siblings.end() || at + 1 == siblings.end() ? nullptr : *(at + 1);
}

// A fill closes open subpaths. A stroke must not gain the closing edge, so a path with both
// becomes two objects: the closed fill, and above it an open copy that carries the stroke.
TEST(SvgImportFaults, FilledOpenSubpathsComeInClosed) {
    struct Case {
        const char* name;
        const char* attributes;
        bool closed;
        bool strokeCopy;  // an open copy above the fill carries the stroke
    };
    const Case cases[] = {
        {"filled by default", "", true, false},
        {"filled in colour", "fill='#336699'", true, false},
        {"filled and stroked: the fill closes, the stroke shows the open end",
         "fill='red' stroke='black'", true, true},
        {"stroked only", "fill='none' stroke='black'", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two open subpaths of three points each, so closing only the first or the last would be
        // noticed. Together they span 10 to 190 by 10 to 90.
        auto result = Import(Svg(std::string("<path id='p' ") + c.attributes +
                                 " d='M10 10 L90 10 L90 90 M110 10 L190 10 L150 90'/>"));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* path = FindNamed(result.get(), u"p");
        ASSERT_NE(path, nullptr);
        ASSERT_EQ(path->outline.paths.size(), 2u);
        EXPECT_EQ(AllPathsClosed(path), c.closed);
        // Checked along with the line above, so that a mixture of open and closed subpaths fails
        // in either case.
        EXPECT_EQ(NoPathClosed(path), !c.closed);
        // Closing adds a straight edge between points already in the outline, so the box stays the
        // same.
        ExpectBox(path, {10, 10, 180, 80});
        CQZ_MivoObject* next = NextSibling(path);
        // The copy is known by having the path's own name and coming directly after it, which in
        // drawing order puts the stroke above the fill.
        const bool copied =
            next != nullptr && std::u16string_view(next->name.c_str()) == std::u16string_view(u"p");
        ASSERT_EQ(copied, c.strokeCopy);
        if (!copied) continue;
        // The paints are split with nothing drawn twice: the closed object gives up its stroke and
        // the copy has no fill.
        EXPECT_EQ(path->strokeType, STROKE_TYPE_NONE);
        EXPECT_EQ(next->fillType, FILL_TYPE_NONE);
        EXPECT_NE(next->strokeType, STROKE_TYPE_NONE);
        ASSERT_EQ(next->outline.paths.size(), 2u);
        EXPECT_TRUE(NoPathClosed(next));
        ExpectBox(next, {10, 10, 180, 80});
    }
    // A filled two-point line has no area: it stays as it was.
    auto line = Import(Svg("<path id='p' d='M10 10 L90 10'/>"));
    ASSERT_NE(line, nullptr);
    CQZ_MivoObject* path = FindNamed(line.get(), u"p");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(AllPathsClosed(path));
}

// Opacity of the element and of each group around it is multiplied into the shape's own fill and
// stroke alphas, so the tests read the result from the shape and never from a group.
TEST(SvgImportFaults, OpacityOfElementsAndGroups) {
    // Each rect is stroked in a plain colour: opacity reaches its fill and
    // its stroke alike, the paints' own opacities only their own.
    struct Case {
        const char* name;
        std::string body;
        double fillAlpha;
        double strokeAlpha;
    };
    // The tag is left open on purpose: each case appends its attributes and the closing of the
    // tag.
    const std::string rect = "<rect id='r' stroke='#123456' width='9' height='9' ";
    // In the nested case both groups halve the fill, 0.5 * 0.5 = 0.25, and the inherited
    // stroke-opacity halves the stroke once more to 0.125. The two sibling cases expect 1, so an
    // opacity has to end with its element, even when that is an empty group.
    const Case cases[] = {
        {"element attribute", rect + "opacity='0.05'/>", 0.05, 0.05},
        {"element style", rect + "style='opacity:0.3;fill:#fff'/>", 0.3, 0.3},
        {"element with fill-opacity", rect + "opacity='0.5' fill-opacity='0.5'/>", 0.25, 0.5},
        {"element with stroke-opacity", rect + "opacity='0.5' stroke-opacity='0.4'/>", 0.5, 0.2},
        {"group", "<g opacity='0.5'>" + rect + "/></g>", 0.5, 0.5},
        {"group and element", "<g opacity='0.5'>" + rect + "opacity='0.5'/></g>", 0.25, 0.25},
        {"group and the element's paint opacities",
         "<g opacity='0.5'>" + rect + "fill-opacity='0.5' stroke-opacity='0.8'/></g>", 0.25, 0.4},
        {"nested groups, stroke-opacity inherited",
         "<g opacity='0.5' stroke-opacity='0.5'><g opacity='0.5'>" + rect + "/></g></g>", 0.25,
         0.125},
        {"group, then a sibling", "<g opacity='0.5'/>" + rect + "/>", 1.0, 1.0},
        {"element, then a sibling",
         "<rect opacity='0.5' stroke='red' width='9' height='9'/>" + rect + "/>", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(Svg(c.body));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* found = FindNamed(result.get(), u"r");
        ASSERT_NE(found, nullptr);
        double fill = -1, stroke = -1;
        found->GetFillAlpha(fill);
        found->GetStrokeAlpha(stroke);
        EXPECT_NEAR(fill, c.fillAlpha, 1e-6);
        EXPECT_NEAR(stroke, c.strokeAlpha, 1e-6);
        // Starts as no stroke, so the check below needs the getter to report a plain colour.
        int strokeType = STROKE_TYPE_NONE;
        found->GetStrokeType(strokeType);
        EXPECT_EQ(strokeType, STROKE_TYPE_COLOR);
    }
}

// Box units map fractions onto the rect. The default radial has its centre and radius at one half,
// so the centre is 200,100 and the half-axes are 0.5 * 200 = 100 and 0.5 * 100 = 50. In user
// space, translate(100 50) scale(3) takes centre 10,10 to 130,80 and radius 10 to 30; a rotation
// leaves the radius at 40.
TEST(SvgImportFaults, GradientGeometryFollowsUnitsAndTransforms) {
    // The rect spans 100..300 by 50..150 user units.
    const std::string rect =
        "<rect id='r' x='100' y='50' width='200' height='100' fill='url(#g)'/>";
    struct Case {
        const char* name;
        std::string gradient;
        // In the radial cases start and end coincide, as the focus lies at the centre. A radius of
        // 0 marks a linear gradient and skips the radius checks.
        double startX, startY, endX, endY, radius;
        // An ellipse's other semi-axis, along y; 0 for a circle.
        double across = 0;
    };
    // The box's units stretch the circle into an ellipse of the box.
    const Case cases[] = {
        {"radial in box units by default", "<radialGradient id='g'/>", 200, 100, 200, 100, 100,
         50},
        {"radial in box fractions",
         "<radialGradient id='g' cx='0.25' cy='0.5' r='0.25' fx='0.25' fy='0.5'/>", 150, 100, 150,
         100, 50, 25},
        {"radial in user space, transformed",
         "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='10' cy='10' r='10' "
         "gradientTransform='translate(100 50) scale(3)'/>",
         130, 80, 130, 80, 30},
        {"radial in user space, rotated",
         "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='0' cy='0' r='40' "
         "gradientTransform='translate(200 100) rotate(30)'/>",
         200, 100, 200, 100, 40},
        {"linear in box units by default", "<linearGradient id='g'/>", 100, 50, 300, 50, 0},
        {"linear in box fractions, vertical",
         "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'/>", 100, 50, 100, 150, 0},
        {"linear in user space",
         "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='120' y1='60' x2='280' "
         "y2='60'/>",
         120, 60, 280, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(Svg("<defs>" + c.gradient + "</defs>" + rect));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* shape = FindNamed(result.get(), u"r");
        ASSERT_NE(shape, nullptr);
        // Borrowed, not owned: the test does not free it, and reads it only while the imported
        // tree is alive.
        CQZ_MivoGradient* gradient = nullptr;
        shape->GetGradient(gradient);
        ASSERT_NE(gradient, nullptr);
        // These points are already in user units, unlike the object boxes, so they are compared
        // without the factor of 96.
        const GRADIENT_POINTS& points = gradient->geometry.drawn;
        EXPECT_NEAR(points.start.x, c.startX, 1e-6);
        EXPECT_NEAR(points.start.y, c.startY, 1e-6);
        EXPECT_NEAR(points.end.x, c.endX, 1e-6);
        EXPECT_NEAR(points.end.y, c.endY, 1e-6);
        if (c.radius > 0) {
            // Measured as a distance from the end point, so the radius point may lie in any
            // direction, as it may after a rotation.
            EXPECT_NEAR(
                std::hypot(points.radius2.x - points.end.x, points.radius2.y - points.end.y),
                c.radius, 1e-6);
            EXPECT_EQ(gradient->elliptical, c.across > 0);
        }
        if (c.across > 0) {
            // The second half-axis is expected straight along y from the centre, at its full
            // length.
            EXPECT_NEAR(points.radius2Across.x, c.endX, 1e-6);
            EXPECT_NEAR(points.radius2Across.y, c.endY + c.across, 1e-6);
        }
    }
}


// Order of strength, weakest first: the element's own fill attribute, a type rule, a class rule,
// the style attribute. Where no rule matches, the fill is the default black, so those cases expect
// 0.
TEST(SvgImportFaults, TypeSelectorsOfStyleSheets) {
    struct Case {
        const char* name;
        std::string body;
        std::uint32_t rgb;
    };
    // Carries neither class nor fill, so any colour other than black must have come from the style
    // sheet.
    const std::string path = "<path id='p' d='M0 0 H10 V10 Z'/>";
    const Case cases[] = {
        {"type selector", "<style>path{fill:#333}</style>" + path, 0x333333},
        {"type selector in CDATA", "<style><![CDATA[ path { fill: #336699 } ]]></style>" + path,
         0x336699},
        {"a list of selectors", "<style>rect, path {fill:#00ff00}</style>" + path, 0x00ff00},
        {"the class wins",
         "<style>path{fill:#333}.c{fill:#ff0000}</style>" +
             std::string("<path id='p' class='c' d='M0 0 H10 V10 Z'/>"),
         0xff0000},
        {"the rule wins over the element's attribute",
         "<style>path{fill:#333}</style><path id='p' fill='#0000ff' d='M0 0 H10 V10 Z'/>",
         0x333333},
        {"the style attribute wins over the rule",
         "<style>path{fill:#333}</style><path id='p' style='fill:#0000ff' d='M0 0 H10 V10 Z'/>",
         0x0000ff},
        {"another type does not match", "<style>rect{fill:#333}</style>" + path, 0x000000},
        {"a class of the type's name is a class", "<style>.path{fill:#333}</style>" + path,
         0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = Import(Svg(c.body));
        ASSERT_NE(result, nullptr);
        CQZ_MivoObject* shape = FindNamed(result.get(), u"p");
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(FillRgbOf(shape), c.rgb);
    }
}

// The centre decides where the box lands. 120,110 is the rect's own middle, so a quarter turn only
// swaps its sides: 110,90 and 20 by 40. A half turn about its corner 100,100 puts it at 60,80.
// Without a centre the turn is about the origin and takes x,y to -y,x, so the left edge becomes
// -120. With a translate in front, the rotation comes first and the move of 10 after it.
TEST(SvgImportFaults, RotationAboutACentre) {
    struct Case {
        const char* transform;
        Box box;
    };
    // A 40 x 20 rect at 100,100.
    const Case cases[] = {
        {"rotate(90 120 110)", {110, 90, 20, 40}},
        {"rotate(180 100 100)", {60, 80, 40, 20}},
        {"translate(10 0) rotate(90, 120, 110)", {120, 90, 20, 40}},
        {"rotate(90)", {-120, 100, 20, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transform);
        auto result = Import(Svg(std::string("<rect id='r' x='100' y='100' width='40' "
                                             "height='20' transform='") +
                                 c.transform + "'/>"));
        ASSERT_NE(result, nullptr);
        // The search result goes in unchecked, as the helper itself reports a missing object.
        ExpectBox(FindNamed(result.get(), u"r"), c.box, 1e-6);
    }
}

}  // namespace
