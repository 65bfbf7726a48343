// Break apart: one shape per path in a folder "<name> <break>" in the
// object's place, holes of a blackout shape and of text glyphs making no
// piece, and never an empty shape left in the document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/style_types.h"
#include "model/text/group_text.h"
#include "shapeops/object_break_apart.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// The cast removes const only so that ToUtf8String can be called on the name. It lets callers pass
// a const pointer, and the UTF-8 result compares directly with plain string literals and prints
// readably in a trace.
std::string BreakNameOf(const CQZ_MivoObject* object) {
    return const_cast<CQZ_MivoObject*>(object)->name.ToUtf8String();
}

// Every childless object below the folder, in order.
void BreakLeavesOf(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    // A childless object counts as its own leaf, so a lone piece gives a list of one. A folder
    // left without members would also land in the list, where the checks on its outline would
    // catch it.
    if (object->children.empty()) {
        out.push_back(object);
        return;
    }
    for (CQZ_MivoObject* child : object->children) BreakLeavesOf(child, out);
}

class ObjectBreakApartTest : public text_tests::TextTest {
protected:
    CQZ_MivoObjectGroupFolder layer;
};

TEST_F(ObjectBreakApartTest, ACompoundShapeBecomesAFolderOfNumberedPiecesInItsPlace) {
    // This shape is only a neighbour. With the compound inserted before it and the single shape
    // added after it, the folder has to turn up at index 0 and not at the end.
    layer.AddChild(NewShape({RectanglePath(100, 0, 110, 10)}));
    CQZ_MivoObjectShape* compound = NewShape(
        {RectanglePath(0, 0, 10, 10), RectanglePath(20, 0, 30, 10), PolygonPath(50, 5, 5, 12)});
    compound->name = CQZ_String(u"A");
    // The red fill marks the source, so the pieces can be seen to inherit its colour.
    compound->EditFillColor()->SetRgb(1, 0, 0);
    layer.InsertChild(compound, 0);
    CQZ_MivoObject* single = NewShape({RectanglePath(200, 0, 210, 10)});
    layer.AddChild(single);

    CQZ_MivoObjectUtilsBreakApart operation;
    // Both objects go into one run, which has to split the first and pass over the second. The
    // layer therefore still holds three children: the folder, the neighbour and the single shape.
    operation.AddObjects({compound, single}, LEAVES_ALL);
    operation.Run();

    ASSERT_EQ(layer.children.size(), 3u);
    CQZ_MivoObject* folder = layer.children[0];
    EXPECT_EQ(BreakNameOf(folder), "A <break>");
    ASSERT_EQ(folder->children.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CQZ_MivoObject* piece = folder->children[i];
        // Numbers start at 1 and follow the order of the paths, so index 0 is "A (1)" and index 2
        // is "A (3)".
        EXPECT_EQ(BreakNameOf(piece), "A (" + std::to_string(i + 1) + ")");
        EXPECT_EQ(piece->outline.paths.size(), 1u);
        // Equal colours alone would also hold if each piece had fallen back to the same default,
        // so the next check pins the red value itself.
        EXPECT_TRUE(piece->FillColor().IsEqual(folder->children[0]->FillColor()));
        EXPECT_DOUBLE_EQ(piece->FillColor().red, 1.0);
    }
    EXPECT_EQ(layer.children[2], single) << "a shape of one path stays as it is";
}

TEST_F(ObjectBreakApartTest, ABlackoutShapesHoleMakesNoPieceButTheFolderIsMade) {
    // The second square lies wholly within the first, which makes it a hole once the shape has the
    // blackout style. The compound shape of the test above is given no such style, and each of its
    // paths becomes a piece.
    CQZ_MivoObjectShape* ring =
        NewShape({RectanglePath(0, 0, 30, 30), RectanglePath(10, 10, 20, 20)});
    ring->name = CQZ_String(u"Ring");
    ring->SetStyle(STYLE_BLACKOUT, true);
    layer.AddChild(ring);
    CQZ_MivoObjectUtilsBreakApart operation;
    operation.AddObject(ring, LEAVES_ALL);
    operation.Run();
    ASSERT_EQ(layer.children.size(), 1u);
    CQZ_MivoObject* folder = layer.children[0];
    EXPECT_EQ(BreakNameOf(folder), "Ring <break>");
    // One piece is left, yet it stays in a folder. The folder follows from the two paths of the
    // source, not from the number of pieces that come out.
    ASSERT_EQ(folder->children.size(), 1u);
    EXPECT_EQ(BreakNameOf(folder->children[0]), "Ring (1)");
    EXPECT_EQ(folder->children[0]->outline.paths.size(), 1u);
}

TEST_F(ObjectBreakApartTest, TextGlyphsOfSeveralPathsBecomeSubFoldersAndHolesLeaveNoEmptyShape) {
    auto* text = new CQZ_MivoObjectGroupText;
    layer.AddChild(text);
    Type(*text, u"oil");
    text->ShowGlyphs();
    text->name = CQZ_String(u"T");
    CQZ_MivoObjectUtilsBreakApart operation;
    operation.AddObject(text, LEAVES_ALL);
    operation.Run();

    ASSERT_EQ(layer.children.size(), 1u);
    CQZ_MivoObject* folder = layer.children[0];
    EXPECT_EQ(BreakNameOf(folder), "T <break>");
    // "o" (outline and hole) and "i" (stem and dot) give sub-folders, "l" a piece.
    ASSERT_EQ(folder->children.size(), 3u);
    // A sub-folder takes the name of the whole text, so the glyphs of several paths are told apart
    // by position only.
    EXPECT_EQ(BreakNameOf(folder->children[0]), "T <break>");
    EXPECT_EQ(BreakNameOf(folder->children[1]), "T <break>");
    // The "l" is the third child but carries number 1: the two sub-folders before it use up no
    // number of this folder.
    EXPECT_EQ(BreakNameOf(folder->children[2]), "T (1)");
    EXPECT_EQ(folder->children[0]->children.size(), 1u) << "the hole of the o makes no piece";
    EXPECT_EQ(folder->children[1]->children.size(), 2u);
    // The leaves are gathered through both levels: one from the "o", two from the "i" and the "l"
    // itself.
    std::vector<CQZ_MivoObject*> pieces;
    BreakLeavesOf(folder, pieces);
    for (CQZ_MivoObject* piece : pieces) {
        SCOPED_TRACE(BreakNameOf(piece));
        EXPECT_FALSE(piece->outline.paths.empty());
        // Two nodes are the least that can span a segment, so a piece with fewer would draw
        // nothing.
        EXPECT_GE(piece->outline.CountNodes(), 2);
    }
}

// Into one folder: every path below a group of a compound shape and a
// single shape becomes a piece of the new folder; the group and its members
// go; one piece alone comes out of its folder; several sources change nothing.
TEST_F(ObjectBreakApartTest, RunIntoFolderGathersEveryPieceBelowTheOneSource) {
    auto* group = new CQZ_MivoObjectGroupFolder;
    group->name = CQZ_String(u"Code");
    CQZ_MivoObjectShape* compound =
        NewShape({RectanglePath(0, 0, 10, 10), RectanglePath(20, 0, 30, 10)});
    compound->name = CQZ_String(u"B");
    group->AddChild(compound);
    group->AddChild(NewShape({RectanglePath(40, 0, 50, 10)}));
    layer.AddChild(group);

    // The refused call comes first, on the same tree that the accepted call uses next. It has to
    // return null and leave the layer and the group as they were, even though the second source is
    // itself a member of the first.
    CQZ_MivoObjectUtilsBreakApart both;
    both.sources = {group, compound};
    EXPECT_EQ(both.RunIntoFolder(), nullptr);
    ASSERT_EQ(layer.children.size(), 1u);
    EXPECT_EQ(group->children.size(), 2u);

    CQZ_MivoObjectUtilsBreakApart operation;
    operation.sources = {group};
    // The result is handed over outside the layer, so the test owns it through the smart pointer.
    // From here on group and compound must not be used, and the checks read only the folder and
    // the layer.
    std::unique_ptr<CQZ_MivoObject> folder(operation.RunIntoFolder());
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(layer.children.empty()) << "the source and its members are gone";
    // Here the folder takes the bare name of the source, without the "<break>" ending that Run
    // adds.
    EXPECT_EQ(BreakNameOf(folder.get()), "Code");
    std::vector<CQZ_MivoObject*> pieces;
    BreakLeavesOf(folder.get(), pieces);
    // Two paths of the compound and one of the plain shape give three pieces, whatever level they
    // sit at.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(BreakNameOf(pieces[0]), "B (1)");
    EXPECT_EQ(BreakNameOf(pieces[1]), "B (2)");
    for (CQZ_MivoObject* piece : pieces) EXPECT_EQ(piece->outline.paths.size(), 1u);

    CQZ_MivoObject* alone = NewShape({RectanglePath(0, 0, 5, 5)});
    alone->name = CQZ_String(u"C");
    layer.AddChild(alone);
    CQZ_MivoObjectUtilsBreakApart one;
    one.sources = {alone};
    std::unique_ptr<CQZ_MivoObject> piece(one.RunIntoFolder());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(BreakNameOf(piece.get()), "C (1)");
    EXPECT_TRUE(piece->children.empty());
    // The piece has been taken out of its folder and belongs to the caller alone, so no link to a
    // parent may remain.
    EXPECT_EQ(piece->parent, nullptr);
    EXPECT_TRUE(layer.children.empty());
}

}  // namespace
