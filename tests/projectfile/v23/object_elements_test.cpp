// Shapes, generic objects, groups, folders and group paths of versions 2
// and 3 in their three layouts: what each layout writes, and what reads
// back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/object/lattice_settings.h"
#include "model/render/gradient.h"
#include "model/text/group_text.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::RoundTrip;
using v23_test::SameBits;
using v23_test::TestMesk;

struct Layout {
    const char* name;
    MESK_V23_FORM form;
};
const Layout kLayouts[] = {{"version 2", MESK_V23_FORM{2, false}},
                           {"version 3 layered pages", MESK_V23_FORM{3, false}},
                           {"version 3 object pages", MESK_V23_FORM{3, true}}};

// A shape with a square outline, a matrix, a lattice and a gradient.
CQZ_MivoObjectShape* NewShape(std::uint32_t id) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->id = id;
    shape->outline.AddRectangle(BOX_2D{0.0, 0.0, 9.6, 19.2});
    shape->transform.Edit().m[2][0] = 10.5;
    shape->transform.Edit().m[2][1] = -3.25;
    shape->SetTransform(shape->transform, TRANSFORM_NONE);
    return shape;
}

TEST(MeskV23Objects, ShapesInEachLayout) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TestMesk mesk(layout.form);
        std::unique_ptr<CQZ_MivoObjectShape> shape(NewShape(31));
        shape->EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
        shape->Rare().latticeSettings->gap = 0.45;
        shape->EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
        auto file = RoundTrip(
            [&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, layout.form, shape.get(), writer); });
        EXPECT_NE(file->text.find("<shape  id=\"31\""), std::string::npos) << file->text;
        EXPECT_NE(file->text.find(layout.form.UsesPathList3() ? "<path_list" : "<outlines"),
                  std::string::npos);
        EXPECT_EQ(file->text.find("<gradient_fill") != std::string::npos, layout.form.IsVersion3());

        CQZ_MivoObjectShape read;
        EXPECT_TRUE(ReadObjectByTypeV23(mesk, layout.form, &read, file->element));
        EXPECT_EQ(read.id, 31u);
        ASSERT_EQ(read.outline.paths.size(), 1u);
        ASSERT_EQ(read.outline.paths[0]->nodes.size(), shape->outline.paths[0]->nodes.size());
        EXPECT_TRUE(SameBits(read.outline.paths[0]->nodes[2]->storedX, 9.6));
        EXPECT_TRUE(SameBits(read.transform.Get().m[2][0], 10.5));
        ASSERT_NE(read.Rare().latticeSettings, nullptr);
        EXPECT_EQ(read.Rare().latticeSettings->gap, 0.45);
        // Layered pages write a shape's gradient but do not read it back.
        EXPECT_EQ(read.Rare().gradient != nullptr, layout.form.UsesPathList3());
        // The matrix is handed to the outline outside object pages.
        if (!layout.form.UsesPathList3()) {
            EXPECT_DOUBLE_EQ(read.GetBounds().x0, shape->GetBounds().x0);
        }
    }
}

TEST(MeskV23Objects, ShapeReaderSkipsTheOtherOutlineForm) {
    TestMesk mesk(MESK_V23_FORM{3, true});
    auto parsed = Parse(
        "<shape id=\"1\"><outlines emw=\"1\" emh=\"1\"><path i=\"1\" t=\"e\" s=\"0\">"
        "<pt x=\"1\" y=\"1\"/><pt x=\"5\" y=\"1\"/></path></outlines>"
        "<transform g=\"1\"/><transform g=\"2\"/></shape>");
    CQZ_MivoObjectShape read;
    EXPECT_TRUE(ReadObjectShapeV23(mesk, mesk.form, &read, parsed->element));
    EXPECT_TRUE(read.outline.paths.empty());
    EXPECT_EQ(read.transform.Get().m[2][0], 2.0);  // the second matrix wins
}

TEST(MeskV23Objects, GenericObjectsAndNesting) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TestMesk mesk(layout.form);
        CQZ_MivoObject plain;
        plain.id = 3;
        auto alone = RoundTrip(
            [&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, layout.form, &plain, writer); });
        EXPECT_NE(alone->text.find("<object  id=\"3\""), std::string::npos) << alone->text;

        CQZ_MivoObject outer;
        outer.id = 4;
        auto* inner = new CQZ_MivoObject;
        inner->id = 5;
        inner->AddChild(NewShape(6));
        outer.AddChild(inner);
        auto file = RoundTrip(
            [&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, layout.form, &outer, writer); });
        EXPECT_NE(file->text.find("<object_group  id=\"4\""), std::string::npos);
        EXPECT_NE(file->text.find("<object_group  id=\"5\""), std::string::npos);
        CQZ_MivoObject read;
        EXPECT_TRUE(ReadObjectByTypeV23(mesk, layout.form, &read, file->element));
        ASSERT_EQ(read.children.size(), 1u);
        // The nested "object_group" becomes a group, read by the group
        // reader, which takes the "shape" inside it.
        EXPECT_EQ(read.children[0]->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(read.children[0]->id, 5u);
        ASSERT_EQ(read.children[0]->children.size(), 1u);
        EXPECT_EQ(read.children[0]->children[0]->id, 6u);
    }
}

TEST(MeskV23Objects, GroupMembersByLayout) {
    struct Case {
        const char* name;
        MESK_V23_FORM form;
        bool fullMembers;
        const char* expected;
        const char* absent;
    } cases[] = {
        {"version 2 names its members",
         {2, false},
         false,
         "<obj id=\"7\" />\n<obj_group id=\"8\" />",
         "<shape "},
        {"version 2 with full members", {2, false}, true, "<shape  id=\"7\"", "<obj "},
        {"layered pages of version 3 write none", {3, false}, false, "<transform a=", "<obj"},
        {"object pages list them", {3, true}, false, "<objects>\n<shape  id=\"7\"", "<obj "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(c.form);
        if (c.fullMembers) mesk.context.writeFlags = MESK_CONTEXT_WRITE_FULL_MEMBERS;
        CQZ_MivoObjectGroup group;
        group.id = 2;
        group.AddChild(NewShape(7));
        auto* text = new CQZ_MivoObjectGroupText;
        text->id = 8;
        group.AddChild(text);
        auto file =
            RoundTrip([&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, c.form, &group, writer); });
        EXPECT_NE(file->text.find(c.expected), std::string::npos) << file->text;
        EXPECT_EQ(file->text.find(c.absent), std::string::npos) << file->text;
        CQZ_MivoObjectGroup read;
        EXPECT_TRUE(ReadObjectByTypeV23(mesk, c.form, &read, file->element));
        const bool shapeBack = c.fullMembers || c.form.UsesPathList3();
        ASSERT_EQ(read.children.size(), shapeBack ? 1u : 0u);  // texts are not read here
        if (shapeBack) {
            EXPECT_EQ(read.children[0]->id, 7u);
        }
    }
}

TEST(MeskV23Objects, FoldersAndGroupPathsOfObjectPages) {
    const MESK_V23_FORM form{3, true};
    TestMesk mesk(form);
    CQZ_MivoObjectGroupFolder folder;
    folder.id = 20;
    auto* group = new CQZ_MivoObjectGroup;
    group->id = 21;
    group->AddChild(NewShape(22));
    folder.AddChild(group);
    folder.AddChild(NewShape(23));
    auto file =
        RoundTrip([&](CQZ_XmlWriter& writer) { WriteObjectV23(mesk, form, &folder, writer); });
    EXPECT_EQ(file->text.find("<group_folder  id=\"20\""), file->text.find('\n') + 1);
    std::unique_ptr<CQZ_MivoObject> read(
        CreateObjectForElementV23(mesk, form, u"group_folder", file->element));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->type, OBJECT_TYPE_FOLDER);
    ASSERT_EQ(read->children.size(), 2u);
    EXPECT_EQ(read->children[0]->type, OBJECT_TYPE_GROUP);
    ASSERT_EQ(read->children[0]->children.size(), 1u);
    EXPECT_EQ(read->children[0]->children[0]->id, 22u);
    EXPECT_EQ(read->children[1]->id, 23u);

    // A group path whose list yields only a path attaches nothing; one whose
    // member cannot be read is refused.
    struct Case {
        const char* name;
        std::string objects;
        bool read;
    } cases[] = {
        {"only a path", "<shape id=\"1\"/><object id=\"2\"/>", true},
        {"a member that fails", "<shape id=\"1\"/><group_text id=\"2\"/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed =
            Parse("<group_path id=\"9\" start_length=\"2.5\"><transform g=\"4\"/><objects>" +
                  c.objects + "</objects></group_path>");
        CQZ_MivoObjectGroupPath groupPath;
        EXPECT_EQ(ReadObjectByTypeV23(mesk, form, &groupPath, parsed->element), c.read);
        EXPECT_TRUE(groupPath.children.empty());
        if (c.read) {
            EXPECT_EQ(groupPath.transform.Get().m[2][0], 4.0);
        }
    }
}

TEST(MeskV23Objects, GroupPathMembersPairUp) {
    const MESK_V23_FORM form{3, true};
    TestMesk mesk(form);
    struct Case {
        const char* name;
        std::string objects;
        std::vector<std::uint32_t> ids;  // the group path's children
    } cases[] = {
        {"the path comes first",
         "<objects><group_text_path id=\"2\"><glyph glyph_id=\"65\"/></group_text_path>"
         "<shape id=\"1\"/></objects>",
         {1, 2}},
        {"a later path replaces the earlier",
         "<objects><shape id=\"1\"/><shape id=\"3\"/><group_text_path id=\"2\"/></objects>",
         {3, 2}},
        {"each list pairs on its own",
         "<objects><shape id=\"1\"/><group_text_path id=\"2\"/></objects>"
         "<objects><group_text_path id=\"4\"/><shape id=\"3\"/></objects>",
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Parse("<group_path id=\"9\">" + c.objects + "</group_path>");
        CQZ_MivoObjectGroupPath groupPath;
        EXPECT_TRUE(ReadObjectByTypeV23(mesk, form, &groupPath, parsed->element));
        std::vector<std::uint32_t> ids;
        for (const CQZ_MivoObject* child : groupPath.children) ids.push_back(child->id);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(MeskV23Objects, ElementNamesMakeTheirKinds) {
    const MESK_V23_FORM form{3, true};
    TestMesk mesk(form);
    struct Case {
        const char16_t* name;
        int type;
    } cases[] = {
        {u"shape", OBJECT_TYPE_SHAPE},           {u"object", OBJECT_TYPE_SHAPE},
        {u"object_group", OBJECT_TYPE_SHAPE},    {u"shape_rhinestone", OBJECT_TYPE_RHINESTONE},
        {u"group", OBJECT_TYPE_GROUP},           {u"group_folder", OBJECT_TYPE_FOLDER},
        {u"group_path", OBJECT_TYPE_GROUP_PATH}, {u"whatever", OBJECT_TYPE_SHAPE}};
    auto parsed = Parse("<x id=\"5\"><object id=\"6\"/></x>");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CQZ_String(c.name).ToUtf8String());
        std::unique_ptr<CQZ_MivoObject> object(
            CreateObjectForElementV23(mesk, form, c.name, parsed->element));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type, c.type);
        EXPECT_EQ(object->id, 5u);
        // A shape reads no child objects, even from an "object_group".
        if (c.type == OBJECT_TYPE_SHAPE) {
            EXPECT_TRUE(object->children.empty());
        }
    }
    // A text without glyphs is not read here and gives nothing.
    EXPECT_EQ(CreateObjectForElementV23(mesk, form, u"group_text", parsed->element), nullptr);
}

TEST(MeskV23Objects, DeepNestingIsCut) {
    std::string text;
    const int levels = kMaxObjectDepth + 50;
    for (int k = 0; k < levels; ++k) text += "<object_group id=\"" + std::to_string(k + 1) + "\">";
    for (int k = 0; k < levels; ++k) text += "</object_group>";
    TestMesk mesk(MESK_V23_FORM{3, false});  // its group reader reads nested objects
    auto parsed = Parse(text);
    CQZ_MivoObject read;
    EXPECT_TRUE(ReadObjectByTypeV23(mesk, mesk.form, &read, parsed->element));
    int depth = 0;
    for (CQZ_MivoObject* at = &read; !at->children.empty(); at = at->children[0]) ++depth;
    EXPECT_GT(depth, 100);
    EXPECT_LT(depth, kMaxObjectDepth);
}

}  // namespace
