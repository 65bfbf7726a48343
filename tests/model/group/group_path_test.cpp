/*
 * Checks that a text and the one object giving its path stay tied to each other while the pair is
 * attached, transformed, edited and cloned. The link runs both ways: the shape owns a path object
 * that names the text and the shape, and the text points back at that path object. Attaching makes
 * the link, so the checks on editing and on copying a tied pair attach first. A recording text
 * counts layouts and adoptions, which shows when the group has told it to follow the path. The
 * clone checks use small kinds that copy themselves or refuse to.
 */
#include "model/group/group_path.h"

#include <gtest/gtest.h>

#include "model/group/path_text.h"
#include "model/kinds/path_object.h"
#include "model/kinds/path_text_fake.h"
#include "model/object/object_matrix.h"
#include "model/object/object_test_support.h"

using object_test::ExpectBox;
using object_test::NewRectShape;

namespace {

using kinds_test::RecordingPathText;

// A test has to call Build before it uses the group: until then shape is null and the text is not
// in the group.
struct GroupPathTest : ::testing::Test {
    // The text first, as a reader may append it.
    void Build(CQZ_MivoObject* pathGiving) {
        shape = pathGiving;
        group.AddChild(text);
        group.AddChild(shape);
    }
    CQZ_MivoObjectGroupPath group;
    RecordingPathText* text = new RecordingPathText;
    CQZ_MivoObject* shape = nullptr;
};

TEST_F(GroupPathTest, AttachTiesTheTextToThePathBothWays) {
    Build(NewRectShape(0, 0, 200, 100));
    // The flag is already 1 once the children are added, before anything is attached.
    EXPECT_EQ(group.Rare().typeFlag, 1);
    ASSERT_TRUE(group.AttachTextToPath(25.0));
    ASSERT_NE(shape->Rare().pathObject, nullptr);
    // The shape's rare data owns the path object and the text holds only a plain pointer to it, so
    // the path object must not be replaced without telling the text.
    EXPECT_EQ(text->Rare().pathPartner, shape->Rare().pathObject.get());
    EXPECT_EQ(shape->Rare().pathObject->textObject, text);
    EXPECT_EQ(shape->Rare().pathObject->sourceObject, shape);
    EXPECT_EQ(text->startLengths, std::vector<double>{25.0});
    EXPECT_EQ(text->adoptions, 1);

    // Attaching again keeps the path object.
    CQZ_MivoObjectPath* first = shape->Rare().pathObject.get();
    ASSERT_TRUE(group.AttachTextToPath(30.0));
    // Keeping the same object means that pointers taken at the first attach, such as the text's
    // partner, still hold after the second.
    EXPECT_EQ(shape->Rare().pathObject.get(), first);
}

TEST_F(GroupPathTest, AnObjectOfTwoPathsGivesNoPath) {
    CQZ_MivoObject* twoPaths = NewRectShape(0, 0, 200, 100);
    twoPaths->outline.AddRectangle(BOX_2D{20, 20, 40, 40});
    Build(twoPaths);
    // The answer is true although nothing was tied: the children are of the right kinds, but two
    // paths give no single line to follow. Whoever needs the link must look at the path object and
    // not at this answer.
    EXPECT_TRUE(group.AttachTextToPath(25.0));
    EXPECT_EQ(shape->Rare().pathObject, nullptr);
    EXPECT_EQ(text->Rare().pathPartner, nullptr);
}

TEST(GroupPath, AttachNeedsOneTextAndOneOtherChild) {
    struct Case {
        const char* name;
        int texts;
        int others;
    };
    // Each row breaks the rule in another way. The last has a text and a path, and fails only
    // because of the extra shape.
    const Case cases[] = {
        {"empty", 0, 0}, {"two shapes", 0, 2}, {"two texts", 2, 0}, {"a third child", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroupPath group;
        for (int i = 0; i < c.texts; ++i) group.AddChild(new RecordingPathText);
        for (int i = 0; i < c.others; ++i) group.AddChild(NewRectShape(0, 0, 10, 10));
        EXPECT_FALSE(group.AttachTextToPath(1.0));
        // A refused attach must leave no half of the link behind on any child.
        for (CQZ_MivoObject* child : group.children) {
            EXPECT_EQ(child->Rare().pathObject, nullptr);
            EXPECT_EQ(child->Rare().pathPartner, nullptr);
        }
    }
}

TEST_F(GroupPathTest, TransformMovesThePathAndLetsTheTextStartAfresh) {
    Build(NewRectShape(0, 0, 200, 100));
    // Gives the text a move of its own, so the identity found at the end shows that Transform
    // cleared it.
    text->transform = TranslationMatrix(3.0, 3.0);
    group.transform = TranslationMatrix(10.0, 0.0);
    group.Transform(TranslationMatrix(0.0, 5.0), TRANSFORM_COMMIT);
    EXPECT_TRUE(IsIdentityMatrix(group.transform));
    // The group's own move of 10 in x and the passed move of 5 in y both end up in the shape's
    // geometry, so 0 to 200 becomes 10 to 210 and 0 to 100 becomes 5 to 105. The group's transform
    // can then be identity without losing the move.
    ExpectBox(shape->GetBounds(), 10, 5, 210, 105);
    EXPECT_TRUE(IsIdentityMatrix(text->transform));
}

TEST_F(GroupPathTest, EditingThePathLaysTheTextOutAgain) {
    Build(NewRectShape(0, 0, 200, 100));
    ASSERT_TRUE(group.AttachTextToPath(0.0));
    // Read after attaching, so layouts made by the attach itself are not mistaken for one caused
    // by the edit.
    const int before = text->relayouts;
    shape->outline.paths.front()->nodes[1]->x = 400.0;
    shape->outline.paths.front()->RefreshBounds();  // tells the object, which tells the group path
    EXPECT_GT(text->relayouts, before);
    // The path object has an outline of its own, which must follow the shape's: its right side
    // goes from 200 to 400 with the edited node.
    EXPECT_EQ(shape->Rare().pathObject->outline.bounds.x1, 400.0);
}

}  // namespace

namespace {

// Kinds that can be copied, until every kind copies itself.
class CopyableShape : public CQZ_MivoObjectShape {
public:
    // Copies the outline and the name whatever the flags say, so differences caused by the flags
    // can come only from the group.
    CQZ_MivoObject* Clone(CLONE_FLAGS /*flags*/, COPY_FLAGS /*propertyFlags*/) override {
        auto* copy = new CopyableShape;
        copy->outline.CopyFrom(&outline, CLONE_NONE);
        copy->name.AssignString(name);
        return copy;
    }
};

// A kind whose copies cannot be made.
class UncopyableShape : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObject* Clone(CLONE_FLAGS /*flags*/, COPY_FLAGS /*propertyFlags*/) override {
        return nullptr;
    }
};

// The copy takes the name but no link to a path, so a partner found on it later was set by the
// group's Clone.
class CopyablePathText : public RecordingPathText {
public:
    CQZ_MivoObject* Clone(CLONE_FLAGS /*flags*/, COPY_FLAGS /*propertyFlags*/) override {
        auto* copy = new CopyablePathText;
        copy->name.AssignString(name);
        return copy;
    }
};

TEST(GroupPathClone, CopiesThePairPathFirstAndTiesItAgain) {
    CQZ_MivoObjectGroupPath group;
    group.name.Assign(u"pair");
    auto* text = new CopyablePathText;
    auto* shape = new CopyableShape;
    shape->outline.AddRectangle(BOX_2D{0, 0, 200, 100});
    group.AddChild(text);  // the text first
    group.AddChild(shape);
    ASSERT_TRUE(group.AttachTextToPath(0.0));
    // Differs from the 0.0 passed to the attach, so 42 on the copy shows that the length was
    // carried over from the source path object.
    shape->Rare().pathObject->startLength = 42.0;

    std::unique_ptr<CQZ_MivoObject> copy(group.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type, OBJECT_TYPE_GROUP_PATH);
    EXPECT_TRUE(copy->name.IsEqual(u"pair", true));
    ASSERT_EQ(copy->children.size(), 2u);
    // The source holds the text first and the shape second; the copy holds them the other way
    // round. Code that matches source and copy by index would pair the wrong children.
    CQZ_MivoObject* pathCopy = copy->children[0];
    auto* textCopy = dynamic_cast<CopyablePathText*>(copy->children[1]);
    ASSERT_NE(textCopy, nullptr);
    EXPECT_NE(pathCopy, shape);
    ASSERT_NE(pathCopy->Rare().pathObject, nullptr);
    EXPECT_NE(pathCopy->Rare().pathObject.get(), shape->Rare().pathObject.get());
    EXPECT_EQ(pathCopy->Rare().pathObject->startLength, 42.0);
    // Both directions must stay inside the copy. A link still naming the source text or path
    // object would tie the two pairs together.
    EXPECT_EQ(pathCopy->Rare().pathObject->textObject, textCopy);
    EXPECT_EQ(textCopy->Rare().pathPartner, pathCopy->Rare().pathObject.get());
    EXPECT_GE(textCopy->relayouts, 1);
    // The source pair is left as it was.
    EXPECT_EQ(shape->Rare().pathObject->textObject, text);
    EXPECT_EQ(text->Rare().pathPartner, shape->Rare().pathObject.get());
}

TEST(GroupPathClone, RefusesAnythingButATextOnAPathAndOneObject) {
    CQZ_MivoObjectGroupPath plain;
    // Two shapes without a text: each could be copied, but they are no pair, so Clone refuses.
    plain.AddChild(new CopyableShape);
    plain.AddChild(new CopyableShape);
    EXPECT_EQ(plain.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES), nullptr);

    // A path-giving object that cannot be copied: no half-built copy comes back.
    CQZ_MivoObjectGroupPath uncopyable;
    uncopyable.AddChild(new CopyablePathText);
    uncopyable.AddChild(new UncopyableShape);
    EXPECT_EQ(uncopyable.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES), nullptr);
}

TEST(GroupClone, CopiesTheChildrenInOrderWithNamesAndTransform) {
    CQZ_MivoObjectGroup group;
    group.name.Assign(u"g");
    group.pcGroup = true;
    group.transform = TranslationMatrix(5.0, 0.0);
    for (const char16_t* name : {u"a", u"b"}) {
        auto* shape = new CopyableShape;
        shape->name.Assign(name);
        group.AddChild(shape);
    }
    std::unique_ptr<CQZ_MivoObject> copy(group.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    ASSERT_NE(copy, nullptr);
    auto* groupCopy = dynamic_cast<CQZ_MivoObjectGroup*>(copy.get());
    ASSERT_NE(groupCopy, nullptr);
    EXPECT_TRUE(groupCopy->name.IsEqual(u"g", true));
    EXPECT_TRUE(groupCopy->IsPcGroup());
    // The third row holds the move, so this is the 5 in x set above.
    EXPECT_EQ(groupCopy->transform.Get().m[2][0], 5.0);
    ASSERT_EQ(groupCopy->children.size(), 2u);
    EXPECT_TRUE(groupCopy->children[0]->name.IsEqual(u"a", true));
    EXPECT_TRUE(groupCopy->children[1]->name.IsEqual(u"b", true));

    // With the bare flags the group still comes back, but its name and transform stay at their
    // defaults.
    std::unique_ptr<CQZ_MivoObject> bare(group.Clone(CLONE_BARE, COPY_NONE));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->name.IsEmpty());
    EXPECT_TRUE(IsIdentityMatrix(bare->transform));

    // One child that cannot be copied makes the whole clone null, even though the two before it
    // can. The caller gets a complete copy or none.
    group.AddChild(new UncopyableShape);
    EXPECT_EQ(group.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES), nullptr);
}

}  // namespace
