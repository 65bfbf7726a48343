// The object lists of versions 2 and 3: object-page lists that skip what
// cannot be read, layer lists and their names, layer folders, the page
// groups of version 2, and files whose member ids make a group its own
// member.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::TestMesk;

// Feeds short hand-written lists to the list readers and checks the object tree that results,
// mostly as the child ids this helper collects in order. Two things outlive a single read: the set
// of member ids gathered from layer folders, and the context's table of pending owners, which says
// which group an object read later belongs to. A folder therefore has to be read before the layer
// whose objects its groups claim, as the last test does. Page groups work the other way round:
// their objects already hang on the root and are moved.
std::vector<std::uint32_t> IdsOf(const CQZ_MivoObject& parent) {
    std::vector<std::uint32_t> ids;
    for (const CQZ_MivoObject* child : parent.children) ids.push_back(child->id);
    return ids;
}

TEST(MeskV23Lists, ObjectListSkipsWhatCannotBeRead) {
    TestMesk mesk(MESK_V23_FORM{3, true});
    // Registered before the object exists. The read has to fill in the pointer when an object with
    // id 3 arrives.
    mesk.context.AddPendingSelection(3);
    auto parsed = Parse(
        "<objects><shape id=\"1\"/><group_text id=\"2\"/><shape id=\"3\"/>"
        "</objects>");
    CQZ_MivoObjectGroup parent;
    // The group text cannot be read, yet the list goes on and the result is still true.
    // ReadLayerObjects, below, stops at the same element and returns false.
    EXPECT_TRUE(ReadObjectList3(mesk, mesk.form, &parent, parsed->element));
    EXPECT_EQ(IdsOf(parent), (std::vector<std::uint32_t>{1, 3}));
    ASSERT_EQ(mesk.context.pendingSelection.size(), 1u);
    // The object with id 3 sits at index 1, since the failed element left no child behind.
    EXPECT_EQ(mesk.context.pendingSelection.front().object, parent.children[1]);
}

// The rows separate two ways a layer's list can end early: a group path ends it with true, a
// failed object with false. Objects read before that point stay in the layer in both cases.
TEST(MeskV23Lists, LayerObjects) {
    struct Case {
        const char* name;
        int version;
        std::string objects;
        bool result;
        std::vector<std::uint32_t> ids;
        int firstType;
    } cases[] = {
        {"a group path ends the list",
         2,
         "<shape id=\"1\"/><group_path id=\"2\"/><shape id=\"3\"/>",
         true,
         {1},
         OBJECT_TYPE_SHAPE},
        {"a group element makes a plain object",
         3,
         "<group id=\"4\"><obj id=\"9\"/></group>",
         true,
         {4},
         OBJECT_TYPE_BASE},
        {"shape_svg reads as a shape", 2, "<shape_svg id=\"5\"/>", true, {5}, OBJECT_TYPE_SHAPE},
        {"an object that fails ends the list",
         3,
         "<shape id=\"6\"/><group_text id=\"7\"/><shape id=\"8\"/>",
         false,
         {6},
         OBJECT_TYPE_SHAPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{c.version, false});
        LAYER_SETTINGS settings;
        settings.name.Assign(u"Layer A");
        settings.colour = MeskColorFromNumber(0x0000FF);
        // Hidden and locked, with a name and a colour, so that settings passed on can be told from
        // those an object has by itself.
        settings.visible = false;
        settings.locked = true;
        auto parsed = Parse("<objects>" + c.objects + "</objects>");
        CQZ_MivoObjectGroup parent;  // the layer, which has the colour too
        parent.StoreLayerColor(settings.colour);
        EXPECT_EQ(ReadLayerObjects(mesk, mesk.form, &parent, parsed->element, settings), c.result);
        // In the group row the list holds 4 alone: the referenced id 9 does not become a child.
        EXPECT_EQ(IdsOf(parent), c.ids);
        ASSERT_FALSE(parent.children.empty());
        const CQZ_MivoObject& first = *parent.children[0];
        EXPECT_EQ(first.type, c.firstType);
        EXPECT_EQ(first.name.ToWString(), u"Layer A");
        EXPECT_FALSE(first.visible);
        EXPECT_TRUE(first.locked);
        EXPECT_EQ(MeskColorNumber(first.LayerColor()), 0x0000FFu);
    }
}

// Reads one text in both versions, since they treat it differently: version 2 returns a folder
// with three children, version 3 a group that takes its members from "obj" references.
TEST(MeskV23Lists, LayerFolders) {
    const std::string objects =
        "<objects><shape id=\"1\"/><group id=\"2\"><obj id=\"5\"/><obj_group id=\"6\"/></group>"
        "<group_path start_length=\"1.5\"><obj id=\"7\"/></group_path><other/></objects>";
    {
        TestMesk mesk(MESK_V23_FORM{2, false});
        MESK_MEMBER_IDS ids;
        auto parsed = Parse(objects);
        // The reader returns a raw pointer that the caller owns, so it is wrapped at once.
        std::unique_ptr<CQZ_MivoObject> folder(
            ReadLayerFolderObjects(mesk, mesk.form, ids, parsed->element));
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        ASSERT_EQ(folder->children.size(), 3u);
        EXPECT_EQ(folder->children[1]->id, 2u);
        EXPECT_EQ(folder->children[2]->type, OBJECT_TYPE_GROUP_PATH);
        // References are gathered from the group and from the group path, "obj" and "obj_group"
        // alike, and the shape's own id 1 is not among them.
        EXPECT_EQ(ids, (MESK_MEMBER_IDS{5, 6, 7}));
        // Only the group announces its members.
        EXPECT_EQ(mesk.context.pendingOwners.size(), 2u);
        // The pending entries are 5 and 6, both for the group with id 2. Id 7, named by the group
        // path, has no entry.
        EXPECT_EQ(mesk.context.pendingOwners[5], folder->children[1]);
    }
    {
        TestMesk mesk(MESK_V23_FORM{3, false});
        MESK_MEMBER_IDS ids;
        auto parsed = Parse(objects);
        std::unique_ptr<CQZ_MivoObject> group(
            ReadLayerFolderObjects(mesk, mesk.form, ids, parsed->element));
        EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(ids, (MESK_MEMBER_IDS{5}));  // only "obj" references
        EXPECT_TRUE(mesk.context.pendingOwners.empty());
        auto empty = Parse("<objects><shape id=\"1\"/></objects>");
        std::unique_ptr<CQZ_MivoObject> folder(
            ReadLayerFolderObjects(mesk, mesk.form, ids, empty->element));
        // With no group in the list version 3 gives a folder instead, and the shape does not
        // become its child.
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        EXPECT_TRUE(folder->children.empty());
    }
}

// The root starts with objects 1, 2 and 3. Groups are appended behind them, and an object named by
// a group moves out of the root into it.
TEST(MeskV23Lists, PageGroups) {
    struct Case {
        const char* name;
        std::string groups;
        std::vector<std::uint32_t> rootIds;               // the root's children afterwards
        std::vector<std::vector<std::uint32_t>> members;  // of each group appended
    } cases[] = {
        {"an id listed twice",
         "<group id=\"50\"><obj id=\"1\"/><obj id=\"1\"/></group>",
         {2, 3, 50},
         {{1}}},
        {"an object named by two groups ends in the later",
         "<group id=\"50\"><obj id=\"1\"/></group><group id=\"51\"><obj id=\"1\"/></group>",
         {2, 3, 50, 51},
         {{}, {1}}},
        {"no ids give an empty group", "<group id=\"50\"/>", {1, 2, 3, 50}, {{}}},
        {"the root's own id is skipped",
         "<group id=\"50\"><obj id=\"100\"/><obj id=\"3\"/></group>",
         {1, 2, 50},
         {{3}}},
        {"a group sharing an object's id still takes that object",
         "<group id=\"2\"><obj id=\"2\"/><obj id=\"99\"/></group>",
         {1, 3, 2},
         {{2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{2, false});
        CQZ_MivoObject root;
        root.id = 100;
        for (std::uint32_t id : {1u, 2u, 3u}) {
            auto* object = new CQZ_MivoObject;
            object->id = id;
            root.AddChild(object);
        }
        auto parsed = Parse("<groups>" + c.groups + "<other/></groups>");
        EXPECT_TRUE(ReadPageGroups(mesk, &root, parsed->element));
        EXPECT_EQ(IdsOf(root), c.rootIds);
        // New groups are at the end, so the first one is found by counting back: with children 2,
        // 3, 50, 51 and two groups it is index 2.
        const std::size_t first = root.children.size() - c.members.size();
        for (std::size_t k = 0; k < c.members.size(); ++k) {
            EXPECT_EQ(root.children[first + k]->type, OBJECT_TYPE_GROUP);
            // In the last row the group and an object share id 2. The group must take the object
            // and not itself, and id 99, which nothing has, is passed over.
            EXPECT_EQ(IdsOf(*root.children[first + k]), c.members[k]);
        }
    }
}

TEST(MeskV23Lists, MemberIdCyclesAreBroken) {
    // A layer folder whose group names itself and an object of a layer.
    TestMesk mesk(MESK_V23_FORM{2, false});
    MESK_MEMBER_IDS ids;
    auto folderElement =
        Parse("<objects><group id=\"5\"><obj_group id=\"5\"/><obj id=\"7\"/></group></objects>");
    std::unique_ptr<CQZ_MivoObject> folder(
        ReadLayerFolderObjects(mesk, mesk.form, ids, folderElement->element));
    ASSERT_EQ(folder->children.size(), 1u);
    CQZ_MivoObject* group = folder->children[0];
    // An entry for 5 would name the group as its own owner, so the self-reference must leave none.
    EXPECT_EQ(mesk.context.pendingOwners.count(5), 0u);
    // The folder handed to the layer is not emptied into its own group.
    EXPECT_FALSE(mesk.context.ClaimObject(folder.get()));
    EXPECT_EQ(folder->children, std::vector<CQZ_MivoObject*>{group});

    // A later layer object with a member id joins the group; one with the
    // group's own id stays in the layer.
    auto layerElement = Parse("<objects><shape id=\"7\"/><shape id=\"5\"/></objects>");
    CQZ_MivoObjectGroup layer;
    EXPECT_TRUE(ReadLayerObjects(mesk, mesk.form, &layer, layerElement->element, LAYER_SETTINGS{}));
    // Shape 7 was announced by the group and moves into it, out of the layer being read. Shape 5
    // finds no owner and stays.
    EXPECT_EQ(IdsOf(*group), std::vector<std::uint32_t>{7});
    EXPECT_EQ(IdsOf(layer), std::vector<std::uint32_t>{5});

    // An owner inside the folder's first child (an entry no reader makes,
    // but a context may hold) is refused too, and nothing moves.
    auto* inner = new CQZ_MivoObjectGroup;
    inner->id = 8;
    group->AddChild(inner);
    // Makes the group's own child the owner for the group's id. Following that entry would hang
    // the group below its own child.
    mesk.context.pendingOwners[5] = inner;
    EXPECT_FALSE(mesk.context.ClaimObject(folder.get()));
    EXPECT_EQ(folder->children, std::vector<CQZ_MivoObject*>{group});
    EXPECT_EQ(inner->parent, group);
}

}  // namespace
