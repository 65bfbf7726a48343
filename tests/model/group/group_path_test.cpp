#include "model/group/group_path.h"

#include <gtest/gtest.h>

#include "model/kinds/path_object.h"
#include "model/object/object_matrix.h"
#include "model/object/object_test_support.h"
#include "model/services/path_text.h"

using object_test::ExpectBox;
using object_test::NewRectShape;

namespace {

// A text on a path that records what the group path asks of it.
class RecordingPathText : public CQZ_MivoObjectGroup, public CQZ_PathText {
public:
    RecordingPathText() { type = OBJECT_TYPE_TEXT; }
    void Relayout() override { ++relayouts; }
    bool SetStartLength(double length) override {
        startLengths.push_back(length);
        return true;
    }
    void AdoptHeldGlyphs() override { ++adoptions; }

    int relayouts = 0;
    int adoptions = 0;
    std::vector<double> startLengths;
};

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
    EXPECT_EQ(group.typeFlag, 1);
    ASSERT_TRUE(group.AttachTextToPath(25.0));
    ASSERT_NE(shape->pathObject, nullptr);
    EXPECT_EQ(text->pathPartner, shape->pathObject.get());
    EXPECT_EQ(shape->pathObject->textObject, text);
    EXPECT_EQ(shape->pathObject->sourceObject, shape);
    EXPECT_EQ(text->startLengths, std::vector<double>{25.0});
    EXPECT_EQ(text->adoptions, 1);

    // Attaching again keeps the path object.
    CQZ_MivoObjectPath* first = shape->pathObject.get();
    ASSERT_TRUE(group.AttachTextToPath(30.0));
    EXPECT_EQ(shape->pathObject.get(), first);
}

TEST_F(GroupPathTest, AnObjectOfTwoPathsGivesNoPath) {
    CQZ_MivoObject* twoPaths = NewRectShape(0, 0, 200, 100);
    twoPaths->outline.AddRectangle(BOX_2D{20, 20, 40, 40});
    Build(twoPaths);
    EXPECT_TRUE(group.AttachTextToPath(25.0));
    EXPECT_EQ(shape->pathObject, nullptr);
    EXPECT_EQ(text->pathPartner, nullptr);
}

TEST(GroupPath, AttachNeedsOneTextAndOneOtherChild) {
    struct Case {
        const char* name;
        int texts;
        int others;
    };
    const Case cases[] = {
        {"empty", 0, 0}, {"two shapes", 0, 2}, {"two texts", 2, 0}, {"a third child", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroupPath group;
        for (int i = 0; i < c.texts; ++i) group.AddChild(new RecordingPathText);
        for (int i = 0; i < c.others; ++i) group.AddChild(NewRectShape(0, 0, 10, 10));
        EXPECT_FALSE(group.AttachTextToPath(1.0));
        for (CQZ_MivoObject* child : group.children) {
            EXPECT_EQ(child->pathObject, nullptr);
            EXPECT_EQ(child->pathPartner, nullptr);
        }
    }
}

TEST_F(GroupPathTest, TransformMovesThePathAndLetsTheTextStartAfresh) {
    Build(NewRectShape(0, 0, 200, 100));
    text->transform = TranslationMatrix(3.0, 3.0);
    group.transform = TranslationMatrix(10.0, 0.0);
    group.Transform(TranslationMatrix(0.0, 5.0), TRANSFORM_COMMIT);
    EXPECT_TRUE(IsIdentityMatrix(group.transform));
    ExpectBox(shape->GetBounds(), 10, 5, 210, 105);
    EXPECT_TRUE(IsIdentityMatrix(text->transform));
}

TEST_F(GroupPathTest, EditingThePathLaysTheTextOutAgain) {
    Build(NewRectShape(0, 0, 200, 100));
    ASSERT_TRUE(group.AttachTextToPath(0.0));
    const int before = text->relayouts;
    shape->outline.paths.front()->nodes[1]->x = 400.0;
    shape->outline.paths.front()->RefreshBounds();  // tells the object, which tells the group path
    EXPECT_GT(text->relayouts, before);
    EXPECT_EQ(shape->pathObject->outline.bounds.x1, 400.0);
}

}  // namespace
