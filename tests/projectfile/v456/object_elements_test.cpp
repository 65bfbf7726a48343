// The object elements of versions 4 to 6: the object each element word
// makes, shapes with their transform, outline and attachments through a
// whole file, the generic element, groups, folders, group paths and canvas
// groups, the version 6 rhinestone shape, the matrix rule and the nesting
// limit of hostile files.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "geometry/math/matrix.h"
#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/group/group_path.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/pattern.h"
#include "model/kinds/shape.h"
#include "model/object/lattice_settings.h"
#include "model/object/object_types.h"
#include "model/render/gradient.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "projectfile/v456/object_elements.h"
#include "tests/model/services/stone_library_fake.h"
#include "tests/projectfile/v456/attribute_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

using namespace object_test;

// Makes a shape with one square outline from (x, 0) to (x + size, size). The result is a plain
// pointer that nothing owns yet: each caller has to hand it to AddChild or to LayerDocument::Add,
// and the square it holds was likewise given away to the outline.
CQZ_MivoObjectShape* NewSquareShape(double x, double size) {
    auto* shape = new CQZ_MivoObjectShape();
    shape->outline.AddPath(Square(x, 0.0, size));
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Goes through the word table by calling CreateObjectForElement directly, so nothing but the
// choice of object is tested. The version is part of each row because the same word can give
// different objects: group_canvas makes a canvas in version 5 and a shape in version 4. The match
// is exact in case, so "Group" is not a group but falls to the shape, like the generic words.
TEST(MeskV456Objects, ElementWordsMakeTheirObjects) {
    struct Case {
        const char* word;
        int version;
        std::int32_t type;
        std::int32_t textKind;  // -1 for no text
    };
    const Case cases[] = {
        {"shape", 5, OBJECT_TYPE_SHAPE, -1},
        {"object", 5, OBJECT_TYPE_SHAPE, -1},
        {"object_group", 4, OBJECT_TYPE_SHAPE, -1},
        {"glyph", 6, OBJECT_TYPE_SHAPE, -1},
        {"Group", 5, OBJECT_TYPE_SHAPE, -1},
        {"group", 4, OBJECT_TYPE_GROUP, -1},
        {"group_folder", 5, OBJECT_TYPE_FOLDER, -1},
        {"group_path", 6, OBJECT_TYPE_GROUP_PATH, -1},
        {"group_canvas", 5, OBJECT_TYPE_CANVAS, -1},
        {"group_canvas", 4, OBJECT_TYPE_SHAPE, -1},
        {"shape_rhinestone", 4, OBJECT_TYPE_RHINESTONE, -1},
        {"image", 5, OBJECT_TYPE_IMAGE, -1},
        {"group_text_path", 5, OBJECT_TYPE_TEXT, TEXT_KIND_PATH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " in version " + std::to_string(c.version));
        auto mesk = MakeVersion(c.version);
        OneElement element("<" + std::string(c.word) + " id=\"7\"/>");
        ASSERT_TRUE(element.ok);
        // The object comes back as a plain pointer, and the unique_ptr frees it at the end of each
        // case, also when the assertion below leaves the test early.
        std::unique_ptr<CQZ_MivoObject> object(
            mesk->CreateObjectForElement(CQZ_String::FromUtf8(c.word), element.element));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, c.type);
        // textKind belongs to the text class, so the static cast is reached only by rows that
        // expect a text; the -1 of the other rows keeps them out.
        if (c.textKind >= 0) {
            EXPECT_EQ(static_cast<CQZ_MivoObjectGroupText*>(object.get())->textKind, c.textKind);
        }
    }
    // An arch text is made with a radius of 2 and the first arch type.
    CQZ_MivoMeskV5 mesk;
    // The element carries no attributes, so the radius and type checked below are the values the
    // object was made with and not something read from the text.
    OneElement arch("<group_text_arch><glyph/></group_text_arch>");
    std::unique_ptr<CQZ_MivoObject> made(
        mesk.CreateObjectForElement(CQZ_String(u"group_text_arch"), arch.element));
    // The dynamic cast checks the concrete class as well as reaching its members: an object of
    // another class gives null and stops the test before archRadius is read.
    auto* text = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(made.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->archRadius, 2.0);
    EXPECT_EQ(text->archType, 0);
}

// Writes two shapes with each version, reads them back with the same version and compares them
// with the source objects, which stay alive in the LayerDocument for the whole pass. The lattice
// and the pierce sit on separate shapes because setting both on one would leave only one of them
// to check.
TEST(MeskV456Objects, ShapeRoundTripsWithItsAttachments) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        attribute_test::FakeAttributeServices services;
        TempDir dir;
        LayerDocument source;
        // An object holds one of its stroke attachments at a time.
        CQZ_MivoObjectShape* latticed = NewSquareShape(0.1, 1.0 / 3.0);
        latticed->id = 41;
        latticed->transform.Edit().m[0][0] = 0.5;
        // 1/7, like the 0.1 and 1/3 of the outline, has no finite binary or decimal form. The
        // exact comparisons after the read therefore hold only if numbers are written with enough
        // digits to give back the same double; a value such as 0.5 would survive a short format
        // too.
        latticed->transform.Edit().m[2][0] = 1.0 / 7.0;
        LATTICE_SETTINGS lattice;
        lattice.gap = 0.625;
        lattice.directions = LATTICE_VERTICAL;
        latticed->SetLatticeSettings(&lattice, false);
        CQZ_MivoGradient gradient;
        gradient.AddStop(0.25f, CQZ_Color{}, 0.5f);
        latticed->SetGradient(&gradient, nullptr);
        latticed->EditRare().cutMaterialPreset = std::make_unique<attribute_test::FakePreset>(
            MESK_CUT_PRESET{1, CQZ_String(u"Felt"), false});
        source.Add(latticed);
        CQZ_MivoObjectShape* pierced = NewSquareShape(3.0, 0.5);
        const double pierce = 0.3;
        pierced->SetPierceSettings(&pierce, false);
        source.Add(pierced);

        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(version, source.document, read, dir);
        // The vector holds borrowed pointers into the document just read, in the order the shapes
        // were added: the latticed one at 0 and the pierced one at 1. The document has to outlive
        // it.
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 2u);
        CQZ_MivoObject* back = members[0];
        EXPECT_EQ(back->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(back->id, 41u);
        EXPECT_EQ(back->transform.Get().m[0][0], 0.5);
        EXPECT_EQ(back->transform.Get().m[2][0], 1.0 / 7.0);
        // StoredNodes puts a separator after each path, so this compares the division into paths
        // as well as the coordinates, all without tolerance.
        EXPECT_EQ(StoredNodes(*back), StoredNodes(*latticed));
        ASSERT_NE(back->Rare().latticeSettings, nullptr) << text;
        EXPECT_EQ(*back->Rare().latticeSettings, lattice);
        ASSERT_NE(back->Rare().gradient, nullptr);
        // Compares the number of stops with the local gradient instead of a fixed count, so the
        // check does not depend on how many stops a new gradient starts with. The stops' colours
        // and positions are not compared.
        EXPECT_EQ(back->Rare().gradient->stops.size(), gradient.stops.size());
        // The cut material preset is an attachment of versions 5 and 6 only.
        EXPECT_EQ(back->Rare().cutMaterialPreset != nullptr, version >= 5);
        EXPECT_EQ(text.find("<cmpreset") != std::string::npos, version >= 5);
        EXPECT_EQ(StoredNodes(*members[1]), StoredNodes(*pierced));
        ASSERT_TRUE(members[1]->Rare().pierceSettings.has_value());
        EXPECT_EQ(*members[1]->Rare().pierceSettings, 0.3);
    }
}

// Stones, line fills and pattern fills need the services of later libraries.
TEST(MeskV456Objects, ShapesCarryStonesLineFillsAndPatternFills) {
    // The library lives outside the version loop, so writing and reading in all three passes see
    // the same two entries. That is what lets the test compare the stone read back by its address.
    service_fakes::FakeStoneLibrary stoneNames;
    attribute_test::FakeAttributeServices services;
    const RHINESTONE_LIBRARY_ENTRY* heart = stoneNames.Add(u"Heart.svg", new CQZ_MivoObject);
    // The heart is second in the list, so a reader that simply took the first stone would fail the
    // comparison below.
    services.stones = {stoneNames.Add(u"Round.svg", new CQZ_MivoObject), heart};
    // A single pixel of 32 bits takes 1 x 1 x 32 / 8 = 4 bytes, which is the length of the pixel
    // list. Size, depth and list have to be changed together.
    services.cachedImage.width = 1;
    services.cachedImage.height = 1;
    services.cachedImage.bitsPerPixel = 32;
    services.cachedImage.pixels = {1, 2, 3, 255};
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        TempDir dir;
        LayerDocument source;
        CQZ_MivoObjectShape* stones = NewSquareShape(0.0, 1.0);
        RHINESTONE_SETTINGS settings;
        // Init runs before the stone and its size are set, so nothing it assigns can replace the
        // two values the test looks for later.
        settings.Init();
        settings.stone = heart;
        settings.stoneSize = 4.5;
        stones->SetRhinestoneSettings(&settings, false);
        source.Add(stones);
        CQZ_MivoObjectShape* filled = NewSquareShape(2.0, 1.0);
        MESK_LINE_FILL lines = NewMeskLineFill();
        lines.spacing = 0.25;
        lines.angle = 30.0;
        ASSERT_TRUE(GiveLineFillToObject(lines, *filled));
        source.Add(filled);
        CQZ_MivoObjectShape* patterned = NewSquareShape(4.0, 1.0);
        MESK_PATTERN_FILL pattern = NewMeskPatternFill();
        // The test makes no file at this path. The only picture data it supplies is the one-pixel
        // image set on the fake services above.
        pattern.cache = CQZ_FilePath(u"/tmp/pat_9_9.png");
        pattern.tileWidth = 0.75;
        ASSERT_TRUE(GivePatternFillToObject(pattern, *patterned));
        source.Add(patterned);

        PROJECT_DOCUMENT read;
        RoundTrip(version, source.document, read, dir);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 3u);
        ASSERT_NE(members[0]->Rare().rhinestoneSettings, nullptr);
        EXPECT_EQ(members[0]->Rare().rhinestoneSettings->stone, heart);
        EXPECT_EQ(members[0]->Rare().rhinestoneSettings->stoneSize, 4.5);
        ASSERT_NE(members[1]->Rare().lineFillSettings, nullptr);
        MESK_LINE_FILL linesBack;
        // The shape keeps its line fill in the services' own form, so the fake has to turn it back
        // into a MESK_LINE_FILL before spacing and angle can be compared.
        ASSERT_TRUE(services.DescribeLineFill(*members[1]->Rare().lineFillSettings, linesBack));
        EXPECT_EQ(linesBack.spacing, 0.25);
        EXPECT_EQ(linesBack.angle, 30.0);
        // The out pointer starts as null so that an object without a pattern fill is caught by the
        // assertion instead of being read through an unset pointer.
        CQZ_PatternFillRecord* patternBack = nullptr;
        members[2]->QueryPatternFill(patternBack);
        ASSERT_NE(patternBack, nullptr);
        // This static cast holds only while the fake services make the pattern records; records of
        // another class would need another way to get at the tile width.
        EXPECT_EQ(static_cast<attribute_test::FakePatternRecord*>(patternBack)->fill.tileWidth,
                  0.75);
    }
}

// Each row makes an object, looks for the element word in the written text and then checks the
// type that word gives on reading. The two differ for several rows: a version 5 rhinestone object
// goes out as a generic object element and comes back as a plain shape.
TEST(MeskV456Objects, GenericElementAndTheKindsVersionsWriteWithIt) {
    struct Case {
        const char* name;
        int version;
        // A function and not a ready object, so that a new object is made when the row runs. Its
        // ownership passes straight to the layer through Add.
        std::function<CQZ_MivoObject*()> make;
        // The trailing space is part of the search text. Without it "<object" would also be found
        // in "<objects>" and "<object_group", and the check would pass for the wrong element.
        const char* word;
        std::int32_t readType;
    };
    const Case cases[] = {
        {"an object of no kind", 5, [] { return new CQZ_MivoObject(); }, "<object ",
         OBJECT_TYPE_SHAPE},
        {"a version 4 canvas with members", 4,
         [] {
             auto* canvas = new CQZ_MivoObjectCanvas();
             // The member is what gives the later check for empty children its meaning: a canvas
             // without one would pass it even if members were kept.
             canvas->AddChild(NewSquareShape(0.0, 1.0));
             return canvas;
         },
         "<object_group ", OBJECT_TYPE_SHAPE},
        {"a version 5 rhinestone object", 5,
         [] {
             auto* stones = new CQZ_MivoObjectRhinestone();
             stones->outline.AddPath(Square(0.0, 0.0, 0.5));
             return stones;
         },
         "<object ", OBJECT_TYPE_SHAPE},
        {"a version 5 canvas", 5, [] { return new CQZ_MivoObjectCanvas(); }, "<group_canvas ",
         OBJECT_TYPE_CANVAS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        LayerDocument source;
        CQZ_MivoObject* object = source.Add(c.make());
        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(c.version, source.document, read, dir);
        EXPECT_NE(text.find(c.word), std::string::npos) << text;
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0]->type, c.readType);
        // An element read as a shape keeps the outline and drops the members.
        if (c.readType == OBJECT_TYPE_SHAPE) {
            // Only the number of stored values is compared, not the positions. The rhinestone row
            // is the one that adds a path; the other rows read as shapes add none, so they check
            // that no outline appears from nowhere.
            EXPECT_EQ(StoredNodes(*members[0]).size(), StoredNodes(*object).size());
            EXPECT_TRUE(members[0]->children.empty());
        }
    }
}

// Reads into a plain object through ReadObjectElement, without a document or file around it.
// Members stand directly under the element here, not in an objects list, mixed with children that
// are no members.
TEST(MeskV456Objects, GenericElementReadsItsOwnMembersAndOutlines) {
    CQZ_MivoMeskV5 mesk;
    OneElement element(
        "<object id=\"3\"><outlines/><transform a=\"2\"/>"
        "<object id=\"4\"/><object_group id=\"5\"/><path_list/><tolvik_file/></object>");
    ASSERT_TRUE(element.ok);
    CQZ_MivoObject object;
    ASSERT_TRUE(mesk.ReadObjectElement(&object, element.element));
    EXPECT_EQ(object.transform.Get().m[0][0], 2.0);
    // Six child elements give two members: outlines, transform, path_list and the unknown
    // tolvik_file add none, and none of them makes the read fail.
    ASSERT_EQ(object.children.size(), 2u);
    EXPECT_EQ(object.children[0]->type, OBJECT_TYPE_SHAPE);
    // Read as a member in version 5, object_group gives a group, while CreateObjectForElement in
    // the first test makes a shape of the same word in version 4.
    EXPECT_EQ(object.children[1]->type, OBJECT_TYPE_GROUP);
}

// Nine values of -1 stand for the identity, an element without attributes leaves the matrix as it
// was, and a partial one changes just the entries it names.
TEST(MeskV456Objects, TransformRule) {
    struct Case {
        const char* name;
        std::string attributes;
        MATRIX_3X3 expected;
    };
    // The matrix before the read differs from the identity in two places, so that leaving it alone
    // and resetting it give different results. With the identity as the start, the first two rows
    // could not be told apart.
    MATRIX_3X3 kept = MATRIX_3X3::Identity();
    kept.m[0][0] = 3.0;
    kept.m[2][1] = 0.5;
    MATRIX_3X3 partial = kept;
    // The letters a to i run along the rows. The letter e is the fifth, index 4, so it lands in
    // m[4 / 3][4 % 3] = m[1][1], and the 3.0 and 0.5 set above must survive.
    partial.m[1][1] = 4.0;
    const Case cases[] = {
        {"all minus one", R"(a="-1" b="-1" c="-1" d="-1" e="-1" f="-1" g="-1" h="-1" i="-1")",
         MATRIX_3X3::Identity()},
        {"none present", "", kept},
        {"some present", R"(e="4")", partial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OneElement element("<transform " + c.attributes + "/>");
        MATRIX_3X3 matrix = kept;
        EXPECT_TRUE(ReadMatrix(matrix, element.element));
        for (int i = 0; i < 9; ++i) EXPECT_EQ(matrix.m[i / 3][i % 3], c.expected.m[i / 3][i % 3]);
    }
}

TEST(MeskV456Objects, GroupsAndFolders) {
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        TempDir dir;
        LayerDocument source;
        auto* group = new CQZ_MivoObjectGroup();
        group->transform.Edit().m[2][0] = 2.5;
        group->AddChild(NewSquareShape(0.0, 1.0));
        auto* inner = new CQZ_MivoObjectGroup();
        inner->AddChild(NewSquareShape(2.0, 1.0));
        group->AddChild(inner);
        source.Add(group);
        // A group of another kind is left out with its members.
        auto* other = new CQZ_MivoObjectGroup();
        other->EditRare().typeFlag = 2;
        other->AddChild(NewSquareShape(5.0, 1.0));
        source.Add(other);

        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(version, source.document, read, dir);
        // The folder is written before the group it holds, so a transform of its own would be the
        // first one found after "<group_folder" and the two positions would differ. The space in
        // "<group " keeps that search from matching the folder's element.
        EXPECT_EQ(text.find("<transform", text.find("<group_folder")),
                  text.find("<transform", text.find("<group ")))
            << "a folder writes no transform";
        const auto members = LayerMembers(read);
        // Two groups were added to the layer and one comes back, the one without a typeFlag of 2.
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0]->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(members[0]->transform.Get().m[2][0], 2.5);
        ASSERT_EQ(members[0]->children.size(), 2u);
        EXPECT_EQ(members[0]->children[1]->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(members[0]->children[1]->children.size(), 1u);
    }
}

// A folder takes members both from its direct children and from an objects list, in the order of
// the text: ids 1, 2, then 3. The transform is ignored, which leaves the 1.0 of the identity
// instead of 5, and the image adds no member although the word makes an object elsewhere.
TEST(MeskV456Objects, DirectMembersAndIgnoredChildren) {
    CQZ_MivoMeskV5 mesk;
    OneElement folderElement(
        "<group_folder><transform a=\"5\"/><shape id=\"1\"/><group id=\"2\"/>"
        "<objects><shape id=\"3\"/></objects><image/></group_folder>");
    CQZ_MivoObjectGroupFolder folder;
    ASSERT_TRUE(mesk.ReadObjectByType(&folder, folderElement.element));
    EXPECT_EQ(folder.transform.Get().m[0][0], 1.0);
    ASSERT_EQ(folder.children.size(), 3u);
    EXPECT_EQ(folder.children[0]->id, 1u);
    EXPECT_EQ(folder.children[1]->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(folder.children[2]->id, 3u);
}

// Wraps the given members in a group path with a start length and a matrix. The result of the read
// is dropped on purpose of no check here: callers judge by the members that are left. The caller
// owns the returned object, while the reader and the element are gone by then.
CQZ_MivoObject* ReadGroupPath(const std::string& objects) {
    CQZ_MivoMeskV5 mesk;
    OneElement element("<group_path start_length=\"0.75\"><transform a=\"2\"/><objects>" + objects +
                       "</objects></group_path>");
    auto* groupPath = new CQZ_MivoObjectGroupPath();
    mesk.ReadObjectByType(groupPath, element.element);
    return groupPath;
}

// A group path needs one path and one text. It then holds the path first whatever the order in the
// file, and any other mix tried here leaves it with no members at all. The ids 10 and 11 show
// which member ended up where.
TEST(MeskV456Objects, GroupPathMembers) {
    const std::string path =
        "<shape id=\"10\"><path_list><pth pts=\"p:0,0 p:100,0 p:100,50\"/></path_list></shape>";
    const std::string text = "<group_text_path id=\"11\"/>";
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::uint32_t> ids;
    };
    const Case cases[] = {
        {"text first comes back second", text + path, {10, 11}},
        {"path first", path + text, {10, 11}},
        {"two texts", text + text, {}},
        {"only a path", path, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoObject> groupPath(ReadGroupPath(c.objects));
        std::vector<std::uint32_t> ids;
        for (CQZ_MivoObject* member : groupPath->children) ids.push_back(member->id);
        EXPECT_EQ(ids, c.ids);
        // The group path's matrix is the one read, after the layout.
        EXPECT_EQ(groupPath->transform.Get().m[0][0], 2.0);
    }
}

// Two shapes make a group path without a text, so the attribute must be missing. The element
// itself is looked for first, because a search for start_length in an empty output would also find
// nothing.
TEST(MeskV456Objects, GroupPathWritesItsStartLengthOnlyForATextAndAPath) {
    CQZ_MivoMeskV5 mesk;
    CQZ_MivoObjectGroupPath groupPath;
    groupPath.AddChild(NewSquareShape(0.0, 1.0));
    groupPath.AddChild(NewSquareShape(2.0, 1.0));
    const std::string written = attribute_test::Written(
        [&](CQZ_XmlWriter& writer) { mesk.WriteObject(&groupPath, writer); });
    EXPECT_NE(written.find("<group_path "), std::string::npos);
    EXPECT_EQ(written.find("start_length"), std::string::npos);
}

TEST(MeskV456Objects, CanvasGroupSourcePath) {
    // The empty path checks that no source stays no source; the other holds a space and an
    // ampersand, and the latter has to be escaped in an XML attribute and restored on reading.
    for (const char16_t* source : {u"", u"/lib/mats/A & B.mesk5"}) {
        TempDir dir;
        LayerDocument document;
        auto* canvas = new CQZ_MivoObjectCanvas();
        canvas->canvasPath.SetPath(source);
        canvas->AddChild(NewSquareShape(0.0, 2.0));
        document.Add(canvas);
        PROJECT_DOCUMENT read;
        RoundTrip(6, document.document, read, dir);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = dynamic_cast<CQZ_MivoObjectCanvas*>(members[0]);
        ASSERT_NE(back, nullptr);
        // The source is turned into a string so that the characters are compared; two char16_t
        // pointers would be compared by address.
        EXPECT_EQ(back->canvasPath.GetPath(), std::u16string(source));
        EXPECT_EQ(back->children.size(), 1u);
    }
}

// In version 6 a rhinestone object has its own element and comes back as its own class with
// outline and settings, unlike the version 5 row above that ends as a shape. It runs once with the
// stones filling the path and once without.
TEST(MeskV456Objects, RhinestoneShapeKeepsItsOutlineInVersionSix) {
    for (bool fill : {false, true}) {
        SCOPED_TRACE(fill);
        TempDir dir;
        LayerDocument source;
        auto* stones = new CQZ_MivoObjectRhinestone();
        stones->outline.AddPath(Square(0.0, 0.0, 48.0));
        // The second square starts at 96, clear of the first one that ends at 48. With two paths
        // of different size the comparison also notices a lost or swapped path.
        stones->outline.AddPath(Square(96.0, 0.0, 24.0));
        stones->settings.fill = fill ? 1 : 0;
        stones->settings.stoneSize = 4.5;
        stones->single = false;
        source.Add(stones);
        PROJECT_DOCUMENT read;
        const std::string text = RoundTrip(6, source.document, read, dir);
        EXPECT_NE(text.find("<shape_rhinestone "), std::string::npos);
        EXPECT_EQ(text.find("stone_path_fill=\"true\"") != std::string::npos, fill);
        EXPECT_NE(text.find("single=\"false\""), std::string::npos);
        const auto members = LayerMembers(read);
        ASSERT_EQ(members.size(), 1u);
        auto* back = dynamic_cast<CQZ_MivoObjectRhinestone*>(members[0]);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(StoredNodes(*back), StoredNodes(*stones));
        EXPECT_EQ(back->settings.fill, fill ? 1 : 0);
        // The test does not set settings.outline. After reading it is the opposite of fill: with
        // fill 1 it is 0, with fill 0 it is 1.
        EXPECT_EQ(back->settings.outline, fill ? 0 : 1);
        EXPECT_FALSE(back->single);
    }
}

TEST(MeskV456Objects, DeepNestingIsCut) {
    std::string nested;
    // Must stay above kMaxObjectNesting, or nothing would be cut and the error expected below
    // would not be set.
    constexpr int kDepth = 400;
    for (int i = 0; i < kDepth; ++i) nested += "<group><objects>";
    nested += "<shape/>";
    for (int i = 0; i < kDepth; ++i) nested += "</objects></group>";
    TempDir dir;
    const std::string file =
        "<xml><vandrel><mivo5_data><pages current=\"0\"><page id=\"1\">"
        "<objects><group_folder><objects>" +
        nested +
        "</objects></group_folder></objects></page></pages>"
        "</mivo5_data></vandrel></xml>";
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskV5 mesk;
    ASSERT_TRUE(mesk.Read(PathOf(dir.write("deep.mesk5", file)), &read, MESK_READ_NONE));
    // The read itself still returns true: too much depth is reported through the context's error,
    // and the levels above the cut are kept in the document.
    EXPECT_EQ(mesk.context.error, 1);
    int depth = 0;
    // Follows the first child down from the folder's first member, so the folder is not counted.
    // LayerMembers returns a new vector at each call, but the pointers in it belong to the
    // document and stay valid after it is gone.
    for (CQZ_MivoObject* object = LayerMembers(read).empty() ? nullptr : LayerMembers(read)[0];
         object != nullptr; object = object->children.empty() ? nullptr : object->children[0]) {
        ++depth;
    }
    EXPECT_GT(depth, 0);
    EXPECT_LT(depth, kMaxObjectNesting);
}

}  // namespace
