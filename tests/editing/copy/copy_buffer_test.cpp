// The copy buffer: copies in page coordinates, repeated pastes with their
// offsets, names and selection, pastes in place, and the fill of an area.
#include "editing/copy/copy_buffer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/text/wide_string.h"
#include "model/group/group_folder.h"
#include "model/object/object_counters.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/model/services/document_service_fakes.h"

namespace {

using namespace selection_test;
using service_fakes::RecordingUndoAction;

// Returns the name as a UTF-16 string, so that a test can compare it directly with a u"..."
// literal.
std::u16string NameOf(CQZ_MivoObject* object) {
    return object->name.ToWString();
}

// Adds a copy buffer and square shapes to the page and selection that SelectionTest provides. The
// tests rely on a paste appending to the root's children: the newest copy or fill folder is read
// from the back of that list.
class CopyBufferTest : public SelectionTest {
public:
    // A named 1 by 1 rectangle at (left, top) on the page.
    CQZ_MivoObject* Square(double left, double top, const char16_t* name) {
        // Coordinates are in inches, as InchBounds reports them. The square is not on the page
        // yet; a test passes it to AddLayers, or to Contain for a group.
        CQZ_MivoObject* square = Rect(left, top, left + 1.0, top + 1.0);
        square->name = CQZ_String(name);
        return square;
    }
    // The page's top-level objects after the first `skip`.
    Objects LayersFrom(size_t skip) {
        // The pointers are copied into a list of their own, so a later paste does not change the
        // result. `skip` must not exceed the number of layers, or the start would lie past the
        // end.
        const auto& layers = Root()->children;
        return Objects(layers.begin() + static_cast<long>(skip), layers.end());
    }

    // Shared by the steps of one test, because the offsets and the paste number carry over from
    // one paste to the next.
    COPY_BUFFER buffer;
};

// One copy followed by three pastes: both the offset and the number in the name must build up in
// the buffer between the calls.
TEST_F(CopyBufferTest, RepeatedPastesShiftByAQuarterAndCarryTheirNumber) {
    CQZ_MivoObject* source = Square(1.0, 2.0, u"Star");
    AddLayers(source);
    Select({source});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    ASSERT_EQ(buffer.objects.size(), 1u);

    RecordingUndoAction action;
    for (int paste = 1; paste <= 3; ++paste) {
        SCOPED_TRACE(paste);
        ASSERT_TRUE(buffer.Paste(page.get(), true, &action, nullptr));
        CQZ_MivoObject* copy = Root()->children.back();
        // The shift is measured from the source, not from the previous copy: paste 3 is moved by
        // 0.75, so the box from (1, 2) to (2, 3) lands at (1.75, 2.75) to (2.75, 3.75).
        const double shift = 0.25 * paste;
        ExpectBox(InchBounds(copy), BOX_2D{1.0 + shift, 2.0 + shift, 2.0 + shift, 3.0 + shift});
        // The number is built as a single digit, which holds only up to 9 pastes.
        EXPECT_EQ(NameOf(copy), u"Star (" + std::u16string(1, char16_t(u'0' + paste)) + u")");
        // The new copy alone is selected, and the action holds its layer.
        ASSERT_EQ(Selection().objects.size(), 1u);
        EXPECT_EQ(Selection().objects[0], copy);
        EXPECT_EQ(action.items.back(), "add layer " + std::to_string(copy->id));
        ExpectInvariants(Selection(), Root());
    }
    // The source and its three copies; each paste also left exactly one entry in the action.
    EXPECT_EQ(Root()->children.size(), 4u);
    EXPECT_EQ(action.items.size(), 3u);
    ExpectBox(InchBounds(source), BOX_2D{1.0, 2.0, 2.0, 3.0});  // the source stays
    EXPECT_EQ(NameOf(source), u"Star");
}

// Two series run side by side: each paste raises the number in the name, but only a paste with the
// offset switched on moves the next position.
TEST_F(CopyBufferTest, PasteInPlaceCountsButKeepsTheOffsetSeries) {
    CQZ_MivoObject* source = Square(0.0, 0.0, u"A");
    AddLayers(source);
    Select({source});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));

    ASSERT_TRUE(buffer.Paste(page.get(), false, nullptr, nullptr));
    CQZ_MivoObject* inPlace = Root()->children.back();
    ExpectBox(InchBounds(inPlace), BOX_2D{0.0, 0.0, 1.0, 1.0});
    EXPECT_EQ(NameOf(inPlace), u"A (1)");

    ASSERT_TRUE(buffer.Paste(page.get(), true, nullptr, nullptr));
    CQZ_MivoObject* shifted = Root()->children.back();
    // This is the second paste but the first shifted one, so it sits at 0.25 and not 0.5, while
    // its name already carries 2.
    ExpectBox(InchBounds(shifted), BOX_2D{0.25, 0.25, 1.25, 1.25});
    EXPECT_EQ(NameOf(shifted), u"A (2)");

    // A new copy starts the series again.
    Reselect({source});
    // The source had to be selected again first, because the last paste left its own copy
    // selected. Copying restarts the number as well as the offset: the next name is "A (1)"
    // although the page already holds an object of that name.
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    EXPECT_EQ(buffer.offsetX, 0.0);
    ASSERT_TRUE(buffer.Paste(page.get(), true, nullptr, nullptr));
    ExpectBox(InchBounds(Root()->children.back()), BOX_2D{0.25, 0.25, 1.25, 1.25});
    EXPECT_EQ(NameOf(Root()->children.back()), u"A (1)");
}

TEST_F(CopyBufferTest, TheBufferHoldsTheSelectionInReverseAndPastesAllOfIt) {
    CQZ_MivoObject* first = Square(0.0, 0.0, u"first");
    CQZ_MivoObject* second = Square(3.0, 0.0, u"second");
    AddLayers(first, second);
    Select({first, second});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    ASSERT_EQ(buffer.objects.size(), 2u);
    EXPECT_EQ(NameOf(buffer.objects[0]), u"second");
    EXPECT_EQ(NameOf(buffer.objects[1]), u"first");
    // The buffer's objects are detached from the page, with no parent.
    EXPECT_EQ(buffer.objects[0]->parent, nullptr);

    ASSERT_TRUE(buffer.Paste(page.get(), true, nullptr, nullptr));
    // Skips the two sources, which leaves the pasted layers in page order. That is the buffer's
    // order, so the reversal shows on the page too.
    const Objects pasted = LayersFrom(2);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(NameOf(pasted[0]), u"second (1)");
    EXPECT_EQ(NameOf(pasted[1]), u"first (1)");
    EXPECT_EQ(Selection().objects, pasted);
    // A copy gets an id of its own instead of keeping that of its source.
    EXPECT_NE(pasted[0]->id, second->id);
}

TEST_F(CopyBufferTest, ACopyFromInsideAGroupKeepsItsPlaceOnThePage) {
    CQZ_MivoObject* inner = Square(1.0, 1.0, u"inner");
    CQZ_MivoObject* group = Contain({inner});
    AddLayers(group);
    MATRIX_3X3 shift = MATRIX_3X3::Identity();
    // The matrix works in page units, so the distances in inches are multiplied by kUnits.
    shift.Translate(3.0 * kUnits, 0.5 * kUnits);
    group->transform = shift;
    MATRIX_3X3 onPage = MATRIX_3X3::Identity();
    inner->GetPageTransform(onPage);
    // Guards the setup: without a translation that reaches the leaf, the test would pass even if
    // the copy ignored the group. The sum covers both matrix elements that could hold the
    // horizontal shift.
    ASSERT_NE(onPage.m[2][0] + onPage.m[0][2], 0.0) << "the group's matrix reaches the leaf";

    Selection().Add(inner, false, true);
    ASSERT_EQ(Selection().objects.size(), 1u);
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    ASSERT_TRUE(buffer.Paste(page.get(), false, nullptr, nullptr));
    CQZ_MivoObject* copy = Root()->children.back();
    // The last layer must be a new one; otherwise the box below would be measured on the group
    // itself.
    ASSERT_NE(copy, group);
    // The leaf's own corner (1, 1) plus the group's shift of (3, 0.5) gives (4, 1.5). The copy is
    // a top-level layer, so it must carry the group's shift itself.
    ExpectBox(InchBounds(copy), BOX_2D{4.0, 1.5, 5.0, 2.5}, 1e-6);
}

TEST_F(CopyBufferTest, LockedOrHiddenCopiesArePastedButNotSelected) {
    struct Case {
        const char* name;
        bool locked;
        bool hidden;
    };
    for (const Case& c : {Case{"locked", true, false}, Case{"hidden", false, true}}) {
        SCOPED_TRACE(c.name);
        // A buffer for each case, so that no flags, offsets or numbers carry over from the case
        // before.
        COPY_BUFFER local;
        CQZ_MivoObject* source = Square(0.0, 0.0, u"s");
        AddLayers(source);
        Reselect({source});
        ASSERT_TRUE(local.CopySelection(&Selection()));
        // The flags are set on the buffer's object after the copy, so the source is selected and
        // copied as an ordinary object.
        local.objects[0]->locked = c.locked;
        local.objects[0]->visible = !c.hidden;
        // Layers of the earlier case are still on the page, so the growth is checked and not a
        // fixed count.
        const size_t before = Root()->children.size();
        ASSERT_TRUE(local.Paste(page.get(), true, nullptr, nullptr));
        EXPECT_EQ(Root()->children.size(), before + 1);
        // The source was selected before the paste, so an empty selection shows that the paste
        // drops the old selection even when it has nothing to select in its place.
        EXPECT_TRUE(Selection().objects.empty());
        EXPECT_FALSE(Root()->children.back()->selected);
    }
}

TEST_F(CopyBufferTest, MissingPageSelectionOrContent) {
    CQZ_MivoObject* source = Square(0.0, 0.0, u"s");
    AddLayers(source);
    Select({source});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    // Moves the offsets to 0.25, so that the zeros checked further down prove a reset.
    ASSERT_TRUE(buffer.Paste(page.get(), true, nullptr, nullptr));

    // No selection: false, the content stays, the offsets start again.
    EXPECT_FALSE(buffer.CopySelection(nullptr));
    EXPECT_EQ(buffer.objects.size(), 1u);
    EXPECT_EQ(buffer.offsetX, 0.0);
    EXPECT_EQ(buffer.offsetY, 0.0);
    EXPECT_FALSE(buffer.Paste(nullptr, true, nullptr, nullptr));
    EXPECT_FALSE(buffer.PasteFill(nullptr, PASTE_FILL_SETTINGS{}));

    // An empty buffer: the offsets still grow, page and selection stay.
    buffer.Clear();
    const size_t layers = Root()->children.size();
    // A copy of the list, to compare with after the paste.
    const Objects selected = Selection().objects;
    ASSERT_TRUE(buffer.Paste(page.get(), true, nullptr, nullptr));
    EXPECT_EQ(buffer.offsetX, 0.25);
    EXPECT_EQ(Root()->children.size(), layers);
    EXPECT_EQ(Selection().objects, selected);
}

TEST_F(CopyBufferTest, FillLaysOutAGridInAFolder) {
    CQZ_MivoObject* source = Square(5.0, 5.0, u"tile");
    AddLayers(source);
    Select({source});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));

    struct Case {
        const char* name;
        PASTE_FILL_SETTINGS settings;
        int columns;
        int rows;
    };
    // The settings give left, right, top, bottom and spacing. One spacing is taken off the area,
    // and the rest is divided by tile plus spacing and rounded down. The offset area has (3.0 -
    // 0.1) / 1.1 = 2.6 columns and (2.4 - 0.1) / 1.1 = 2.1 rows, so 2 by 2; the narrow one has 0.9
    // / 1.1, so no column.
    const Case cases[] = {
        {"12 by 12", {0.0, 12.0, 0.0, 12.0, 0.1}, 10, 10},  // 11.9 / 1.1 = 10.8
        {"offset area", {2.0, 5.0, 1.0, 3.4, 0.1}, 2, 2},
        {"smaller than a cell", {0.0, 1.0, 0.0, 12.0, 0.1}, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases fill the same page from the same buffer; each adds a further folder at the
        // back.
        ASSERT_TRUE(buffer.PasteFill(page.get(), c.settings));
        CQZ_MivoObject* folder = Root()->children.back();
        ASSERT_NE(dynamic_cast<CQZ_MivoObjectGroupFolder*>(folder), nullptr);
        EXPECT_EQ(NameOf(folder), u"<Fill>");
        const int cells = c.columns * c.rows;
        ASSERT_EQ(folder->children.size(), static_cast<size_t>(cells));
        // The folder is made even when no cell fits, but it has no first or last child to measure.
        if (cells == 0) continue;
        // The grid starts one spacing inside the area, wherever the source lay: the tile copied
        // from (5, 5) begins at (2.1, 1.1) in the offset area.
        const double left = c.settings.areaLeft + c.settings.spacing;
        const double top = c.settings.areaTop + c.settings.spacing;
        ExpectBox(InchBounds(folder->children.front()), BOX_2D{left, top, left + 1, top + 1}, 1e-6);
        // The step is the tile's width of 1 plus the spacing of 0.1. With 10 columns the last tile
        // starts at 0.1 + 9 * 1.1 = 10.0.
        const double lastLeft = left + (c.columns - 1) * 1.1;
        const double lastTop = top + (c.rows - 1) * 1.1;
        ExpectBox(InchBounds(folder->children.back()),
                  BOX_2D{lastLeft, lastTop, lastLeft + 1, lastTop + 1}, 1e-6);
        // Rows run inside columns: the second copy is in the first row.
        ExpectBox(InchBounds(folder->children[1]), BOX_2D{left + 1.1, top, left + 2.1, top + 1},
                  1e-6);
    }
}

// With several objects in the buffer, the cell is the box around all of them, and each object
// keeps its place within it.
TEST_F(CopyBufferTest, FillKeepsTheContentsLayoutAndRefusesAZeroStep) {
    CQZ_MivoObject* a = Square(0.0, 0.0, u"a");
    CQZ_MivoObject* b = Square(2.0, 1.0, u"b");
    AddLayers(a, b);
    Select({a, b});
    ASSERT_TRUE(buffer.CopySelection(&Selection()));
    // The content is 3 by 2: one cell of 3.1 by 2.1 fits twice across.
    ASSERT_TRUE(buffer.PasteFill(page.get(), PASTE_FILL_SETTINGS{0.0, 7.0, 0.0, 3.0, 0.1}));
    CQZ_MivoObject* folder = Root()->children.back();
    ASSERT_EQ(folder->children.size(), 4u);  // 2 columns x 1 row, per buffer object
    // The buffer holds b first: its copies come first, 2, 1 inside the content.
    ExpectBox(InchBounds(folder->children[0]), BOX_2D{2.1, 1.1, 3.1, 2.1}, 1e-6);
    // The second copy of b is one whole cell further, 2.1 + 3.1 = 5.2; a step by b's own width
    // would give 3.2.
    ExpectBox(InchBounds(folder->children[1]), BOX_2D{5.2, 1.1, 6.2, 2.1}, 1e-6);
    // The copies of a follow only after all those of b, and start at the content's corner, one
    // spacing inside the area.
    ExpectBox(InchBounds(folder->children[2]), BOX_2D{0.1, 0.1, 1.1, 1.1}, 1e-6);

    // An empty buffer with no spacing: every step is 0, and no copy is made
    // instead of dividing by it.
    buffer.Clear();
    ASSERT_TRUE(buffer.PasteFill(page.get(), PASTE_FILL_SETTINGS{0.0, 5.0, 0.0, 5.0, 0.0}));
    // The call still succeeds and adds its named folder, only without children.
    EXPECT_TRUE(Root()->children.back()->children.empty());
    EXPECT_EQ(NameOf(Root()->children.back()), u"<Fill>");
}

}  // namespace

namespace {

// Gathers the ids of everything below the object, at any depth, but not the object's own. A
// multiset keeps repeated ids, which is what lets the caller detect them.
void CollectIds(const CQZ_MivoObject* object, std::multiset<std::uint32_t>& ids) {
    for (const CQZ_MivoObject* child : object->children) {
        ids.insert(child->id);
        CollectIds(child, ids);
    }
}

}  // namespace

TEST_F(CopyBufferTest, PastedObjectsAndLaterOnesTakeNoIdReadFromAFile) {
    // Ids just ahead of the counter: objects made afterwards would soon
    // reach them, were the read not to keep the counter above them.
    const std::uint32_t base = PeekNextObjectId() + 20;
    // The file uses four ids, base to base + 3: a group, the two shapes in it and a shape beside
    // it.
    const auto id = [&](int offset) { return std::to_string(base + offset); };
    testing_support::TempDir dir;
    const std::string file =
        "<xml><vandrel><mivo5_data><pages current=\"0\"><page id=\"1\"><objects><group id=\"" +
        id(0) + "\"><objects><shape id=\"" + id(1) + "\"/><shape id=\"" + id(2) +
        "\"/></objects></group><shape id=\"" + id(3) +
        "\"/></objects></page></pages></mivo5_data>"
        "</vandrel></xml>";
    PROJECT_DOCUMENT read;
    CQZ_MivoMeskV5 mesk;
    ASSERT_TRUE(
        mesk.Read(testing_support::PathOf(dir.write("t.mesk5", file)), &read, MESK_READ_NONE));
    ASSERT_EQ(read.pages.size(), 1u);
    PAGE_DATA* readPage = read.pages[0].get();
    ASSERT_EQ(readPage->root->children.size(), 2u);
    // The page that was read has its own selection; the fixture's page plays no part here.
    CQZ_SelectionSet* selection = readPage->selection.get();
    ASSERT_NE(selection, nullptr);
    for (CQZ_MivoObject* layer : readPage->root->children) selection->Add(layer, false, false);
    ASSERT_TRUE(buffer.CopySelection(selection));
    ASSERT_TRUE(buffer.Paste(readPage, true, nullptr, nullptr));
    ASSERT_TRUE(buffer.Paste(readPage, true, nullptr, nullptr));

    std::multiset<std::uint32_t> ids;
    CollectIds(readPage->root.get(), ids);
    // Four objects from the file and four from each of the two pastes. The children of the pasted
    // groups count too, so they also need new ids.
    ASSERT_EQ(ids.size(), 12u);
    // The set drops repeated ids, so equal sizes mean that no id occurs twice.
    EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), ids.size())
        << "every object of the page has an id of its own";
    // A hundred objects go well past the gap of 20, so a counter left below the file's ids would
    // run into them here.
    for (int i = 0; i < 100; ++i) {
        CQZ_MivoObject made;
        EXPECT_EQ(ids.count(made.id), 0u) << made.id;
    }
}
