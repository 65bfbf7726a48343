// Grouping, ungrouping and clip groups on object trees: the names and trees
// each operation leaves, texts broken into one-letter texts or outlines, and
// objects that keep their places on the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/kinds/shape.h"
#include "model/object/object_matrix.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "shapeops/group_operations.h"
#include "tests/model/text/text_test_support.h"

namespace {

std::string NameOf(const CQZ_MivoObject* object) {
    return const_cast<CQZ_MivoObject*>(object)->name.ToUtf8String();
}

// The shape comes back as a raw pointer, and each caller adds it to a parent.
CQZ_MivoObjectShape* Rect(double x0, double y0, double x1, double y1, const char16_t* name) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->name.Assign(std::u16string_view(name));
    return shape;
}

std::vector<std::string> ChildNames(CQZ_MivoObject& parent) {
    std::vector<std::string> names;
    for (CQZ_MivoObject* child : parent.children) names.push_back(NameOf(child));
    return names;
}

class GroupOperationsTest : public text_tests::TextTest {
protected:
    // A layer holding A, B, C (back to front), each 10 units wide.
    void SetUp() override {
        for (const char16_t* name : {u"A", u"B", u"C"}) {
            // Counting the children already present spaces the shapes out: A covers x from 0 to
            // 10, B from 20 to 30 and C from 40 to 50.
            const double x = 20.0 * static_cast<double>(layer.children.size());
            shapes.push_back(Rect(x, 0, x + 10, 10, name));
            layer.AddChild(shapes.back());
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Paint orders 1, 2 and 3 follow the order of the children, back to front.
            shapes[i]->paintOrder = static_cast<int>(i) + 1;
        }
    }

    CQZ_MivoObjectGroupFolder layer;
    // Borrowed pointers, with A at index 0. They let a test reach a shape after an operation has
    // moved it out of the layer.
    std::vector<CQZ_MivoObject*> shapes;
};

// Grouping takes the shapes out of their layer but does not insert the group anywhere: its parent
// is null and the test owns it. Only C, the last in the list, gets a colour, so finding that
// colour on the group shows which member it was taken from.
TEST_F(GroupOperationsTest, GroupingReversesTheListAndTakesTheLastHighlight) {
    CQZ_Color colour{};
    colour.SetRgb(0.25, 0.5, 0.75);
    shapes[2]->SetLayerColor(colour);
    std::unique_ptr<CQZ_MivoObject> group(GroupObjects(shapes));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(NameOf(group.get()), "<group>");
    EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
    EXPECT_EQ(ChildNames(*group), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_FALSE(group->LayerColor().IsDifferent(colour));
    EXPECT_TRUE(layer.children.empty());
    EXPECT_EQ(group->parent, nullptr);
    EXPECT_EQ(GroupObjects({}), nullptr);

    std::vector<CQZ_MivoObject*> copy;
    // The shapes are now children of the group but still alive. Nulls are dropped and the order of
    // the rest is kept.
    AppendNonNullPointers(copy, {nullptr, shapes[0], nullptr, shapes[1]});
    EXPECT_EQ(copy, (std::vector<CQZ_MivoObject*>{shapes[0], shapes[1]}));
}

TEST_F(GroupOperationsTest, UngroupingPutsTheChildrenOnTopWhereTheyWereShown) {
    // A moved group of two at the bottom of the layer.
    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(Rect(0, 50, 10, 60, u"inner 1"));
    group->AddChild(Rect(30, 50, 40, 60, u"inner 2"));
    // Inserted below A, so that finding its children above C afterwards shows that they moved to
    // the top and did not take the group's place.
    layer.InsertChild(group, 0);
    group->Transform(TranslationMatrix(100, 0), TRANSFORM_COMMIT);
    // Measured after the move and before ungrouping. The shift of 100 lives on the group, so inner
    // 2, drawn at x = 30, shows at 130 and must stay there once its parent is gone.
    const BOX_2D shown = group->children[1]->GetBounds();

    // A plain shape and a detached group are left alone.
    CQZ_MivoObjectGroup detached;
    detached.AddChild(Rect(0, 0, 1, 1, u"kept"));
    // One group that can be dissolved is enough for true, even beside a plain shape, a group
    // without a parent and a null entry.
    EXPECT_TRUE(UngroupObjects({group, shapes[0], &detached, nullptr}));
    EXPECT_EQ(ChildNames(layer), (std::vector<std::string>{"A", "B", "C", "inner 1", "inner 2"}));
    EXPECT_EQ(detached.children.size(), 1u);
    const BOX_2D now = layer.children[4]->GetBounds();
    EXPECT_NEAR(now.x0, shown.x0, 1e-9);
    EXPECT_NEAR(now.x1, shown.x1, 1e-9);
    EXPECT_NEAR(now.x0, 130, 1e-9);
}

// Each letter becomes a text of its own, and all of them go into a new folder on top of the layer.
// A line break yields no text: "ab\ncd" has five characters but gives four pieces.
TEST_F(GroupOperationsTest, UngroupingAStraightTextGivesOneTextPerLetterInPlace) {
    struct CASE {
        const char* name;
        std::u16string characters;
        std::vector<std::u16string> letters;
    };
    const CASE cases[] = {
        {"five letters", u"Hello", {u"H", u"e", u"l", u"l", u"o"}},
        {"two lines", u"ab\ncd", {u"a", u"b", u"c", u"d"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the layer is emptied first of the shapes from the setup
        // or of the previous case's folder.
        layer.ReleaseChildren(true);
        layer.AddChild(Rect(0, 0, 10, 10, u"before"));
        auto* text = new CQZ_MivoObjectGroupText;
        layer.InsertChild(text, 0);
        Type(*text, c.characters);
        text->Transform(TranslationMatrix(40, 25), TRANSFORM_COMMIT);
        text->ShowGlyphs();
        std::vector<BOX_2D> places;
        for (int i = 0; i < text->GlyphCount(); ++i) {
            // Skipping line breaks keeps places in step with the expected letters: in the second
            // case "c" is glyph 3 but place 2.
            if (text->GlyphAt(i)->code != GLYPH_CODE_NEW_LINE) {
                places.push_back(text->GlyphAt(i)->GetBounds());
            }
        }

        ASSERT_TRUE(UngroupObjects({text}));
        ASSERT_EQ(layer.children.size(), 2u);
        EXPECT_EQ(NameOf(layer.children[0]), "before");
        CQZ_MivoObject* folder = layer.children[1];
        EXPECT_EQ(NameOf(folder), "<Text Folder>");
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        ASSERT_EQ(folder->children.size(), c.letters.size());
        for (std::size_t i = 0; i < c.letters.size(); ++i) {
            SCOPED_TRACE(i);
            // The cast fails if a letter was turned into an outline, so this also checks that the
            // pieces are still texts.
            auto* piece = dynamic_cast<CQZ_MivoObjectGroupText*>(folder->children[i]);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(TextOf(*piece), c.letters[i]);
            const BOX_2D box = piece->GlyphAt(0)->GetBounds();
            EXPECT_NEAR(box.x0, places[i].x0, 1e-6);
            EXPECT_NEAR(box.y0, places[i].y0, 1e-6);
            EXPECT_NEAR(box.y1, places[i].y1, 1e-6);
        }
    }
}

// Unlike straight text, these texts are replaced where they stand. The arch text goes in at index
// 1 and its outlines are found at index 1, with one shape per letter and the layer still at four
// children.
TEST_F(GroupOperationsTest, UngroupingArchAndPathTextsGivesTheirOutlinesInPlace) {
    // An arch text.
    auto* arch = new CQZ_MivoObjectGroupTextArch(2.0, TEXT_ARCH_OUTER_BOTTOM);
    layer.InsertChild(arch, 1);
    arch->SetArchAngle(20.0, true);
    Type(*arch, u"ab");
    ASSERT_TRUE(UngroupObjects({arch}));
    ASSERT_EQ(layer.children.size(), 4u);
    CQZ_MivoObject* outlines = layer.children[1];
    EXPECT_NE(outlines->type, OBJECT_TYPE_TEXT);
    EXPECT_EQ(outlines->children.size(), 2u);
    for (CQZ_MivoObject* glyph : outlines->children) EXPECT_EQ(glyph->type, OBJECT_TYPE_SHAPE);

    // A text on a path: its text becomes outlines inside the pair.
    auto* line = new BEZIER_PATH;
    line->MoveTo(100, 50);
    line->LineTo(2100, 50);
    auto* path = new CQZ_MivoObjectShape;
    path->outline.AddPath(line);
    // Must succeed before the links below are made, because they read the path object that it
    // creates.
    ASSERT_TRUE(path->MakePathObject(false));
    auto* pathText = new CQZ_MivoObjectGroupTextPath;
    auto* pair = new CQZ_MivoObjectGroupPath;
    ASSERT_TRUE(pair->AddChild(path));
    ASSERT_TRUE(pair->AddChild(pathText));
    // The pair is linked in both directions, path to text and text to path, before any letters are
    // typed.
    path->Rare().pathObject->textObject = pathText;
    pathText->EditRare().pathPartner = path->Rare().pathObject.get();
    layer.AddChild(pair);
    Type(*pathText, u"xyz");
    // Only the text is listed, so the pair and its path survive, and the outlines take the text's
    // slot at index 1.
    ASSERT_TRUE(UngroupObjects({pathText}));
    ASSERT_EQ(pair->children.size(), 2u);
    EXPECT_EQ(pair->children[0], path);
    EXPECT_NE(pair->children[1]->type, OBJECT_TYPE_TEXT);
    EXPECT_EQ(pair->children[1]->children.size(), 3u);
}

// A single plain shape and an empty list are both refused with null, and the refused shape keeps
// its clip mode unchanged.
TEST_F(GroupOperationsTest, ClipGroupsAreMadeFromOneGroupOrSeveralObjects) {
    // One plain shape: nothing.
    EXPECT_EQ(MakeClipPathGroup({shapes[1]}), nullptr);
    EXPECT_EQ(MakeClipMaskGroup({}), nullptr);
    EXPECT_EQ(shapes[1]->clipMode, CLIP_MODE_NONE);

    // Three objects of one layer, listed front first: one group in the place
    // of the backmost, children back to front.
    layer.AddChild(Rect(90, 0, 95, 5, u"front"));
    CQZ_MivoObject* mask = MakeClipMaskGroup({shapes[2], shapes[1], shapes[0]});
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(NameOf(mask), "<ClipMask>");
    EXPECT_EQ(mask->clipMode, CLIP_MODE_MASK);
    EXPECT_EQ(ChildNames(layer), (std::vector<std::string>{"<ClipMask>", "front"}));
    EXPECT_EQ(ChildNames(*mask), (std::vector<std::string>{"A", "B", "C"}));

    // A group of two becomes the clip path itself.
    EXPECT_EQ(MakeClipPathGroup({mask}), mask);
    EXPECT_EQ(mask->clipMode, CLIP_MODE_PATH);
    EXPECT_EQ(NameOf(mask), "<ClipPath>");
}

TEST_F(GroupOperationsTest, ReleasingKeepsNamesTheUserChose) {
    auto* path = MakeClipPathGroup({shapes[0], shapes[1]});
    auto* other = new CQZ_MivoObjectGroup;
    other->AddChild(Rect(0, 0, 1, 1, u"x"));
    other->AddChild(Rect(2, 0, 3, 1, u"y"));
    layer.AddChild(other);
    CQZ_MivoObject* renamed = MakeClipMaskGroup({other});
    ASSERT_NE(path, nullptr);
    ASSERT_NE(renamed, nullptr);
    // Set after the clip group is made, so it replaces the automatic name. Releasing must then
    // change the mode and leave this name alone, while the untouched "<ClipPath>" turns into
    // "<Group>".
    renamed->name.Assign(std::u16string_view(u"My mask"));

    EXPECT_FALSE(ReleaseClipGroups({shapes[2]}));
    // The result is true as soon as one listed object was a clip group, so the plain shape beside
    // them does no harm. A second release finds nothing left to do and returns false.
    EXPECT_TRUE(ReleaseClipGroups({shapes[2], path, renamed}));
    EXPECT_EQ(path->clipMode, CLIP_MODE_NONE);
    EXPECT_EQ(NameOf(path), "<Group>");
    EXPECT_EQ(renamed->clipMode, CLIP_MODE_NONE);
    EXPECT_EQ(NameOf(renamed), "My mask");
    EXPECT_FALSE(ReleaseClipGroups({path, renamed}));
}

}  // namespace
