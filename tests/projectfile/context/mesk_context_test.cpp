// The load context: groups waiting for members, selections named before
// their objects, missing fonts and pictures.
#include "projectfile/context/mesk_context.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "tests/model/services/selection_fake.h"

namespace {

using service_fakes::FakeSelection;

// Drives MESK_CONTEXT through the bookkeeping of a project load, using a few shapes and groups in
// place of a real file. ClaimObject looks an object's id up in pendingOwners and moves the object
// into the group waiting there. ResolvePendingSelection fills the saved selection entries by id as
// objects arrive, and ReselectSavedObjects then turns them into a live selection. The context
// holds raw pointers, so each test keeps the objects alive for as long as the context refers to
// them.
std::unique_ptr<CQZ_MivoObjectShape> ShapeWithId(std::uint32_t id) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->id = id;
    return shape;
}

TEST(MeskContext, InitAndFreeEmptyEverything) {
    MESK_CONTEXT context;
    EXPECT_TRUE(context.scoreConversion);
    EXPECT_EQ(context.error, 0);
    EXPECT_EQ(context.document, nullptr);
    // Each container checked below gets an entry and both plain fields leave their defaults. Free
    // is checked on the containers only; the plain fields are checked after Init.
    context.AddPendingSelection(3);
    context.AddMissingFontName(CQZ_String(u"Font"));
    context.pendingOwners[4] = nullptr;
    context.scoreConversion = false;
    context.error = 5;
    context.Free();
    EXPECT_TRUE(context.pendingSelection.empty());
    EXPECT_TRUE(context.unresolvedIds.empty());
    EXPECT_TRUE(context.missingFonts.empty());
    EXPECT_TRUE(context.pendingOwners.empty());
    context.Init();
    EXPECT_TRUE(context.scoreConversion);
    EXPECT_EQ(context.error, 0);
}

TEST(MeskContext, ClaimObjectPutsMembersIntoTheirGroups) {
    MESK_CONTEXT context;
    CQZ_MivoObjectGroup group;
    CQZ_MivoObjectGroup other;
    auto member = ShapeWithId(10);
    auto stranger = ShapeWithId(11);
    auto ownerless = ShapeWithId(12);
    context.pendingOwners[10] = &group;
    // An id can be listed without a group. Claiming it must then fail and leave the object's
    // parent null, just as for id 11, which is not listed at all.
    context.pendingOwners[12] = nullptr;

    EXPECT_TRUE(context.ClaimObject(member.get()));
    EXPECT_EQ(member->parent, &group);
    member.release();  // the group owns it now
    // A successful claim uses up the entry, so the same id cannot be claimed twice.
    EXPECT_EQ(context.pendingOwners.count(10), 0u);
    EXPECT_FALSE(context.ClaimObject(stranger.get()));
    EXPECT_FALSE(context.ClaimObject(ownerless.get()));
    EXPECT_EQ(ownerless->parent, nullptr);
    EXPECT_FALSE(context.ClaimObject(nullptr));

    // A folder that is not awaited hands its awaited first child over.
    CQZ_MivoObjectGroupFolder folder;
    folder.id = 20;
    // Released at once because the folder, and later the claiming group, takes over the raw
    // pointer.
    CQZ_MivoObject* first = ShapeWithId(21).release();
    CQZ_MivoObject* second = ShapeWithId(22).release();
    folder.AddChild(first);
    folder.AddChild(second);
    context.pendingOwners[21] = &other;
    // Never by its own id, which the reader made afresh.
    context.pendingOwners[20] = &group;
    // True means here that a child was handed on, not that the folder found a parent. The first
    // child, id 21, moves to `other`; the folder keeps id 22 and stays without a parent itself.
    EXPECT_TRUE(context.ClaimObject(&folder));
    EXPECT_EQ(folder.parent, nullptr);
    EXPECT_EQ(first->parent, &other);
    EXPECT_EQ(folder.children, std::vector<CQZ_MivoObject*>{second});
    EXPECT_EQ(other.children, std::vector<CQZ_MivoObject*>{first});
    // The folder's next first child is not awaited.
    EXPECT_FALSE(context.ClaimObject(&folder));
}

TEST(MeskContext, PendingSelectionsFillInFileOrder) {
    MESK_CONTEXT context;
    // Id 5 is saved twice, so two objects with that id can each fill an entry of their own.
    context.AddPendingSelection(5);
    context.AddPendingSelection(7);
    context.AddPendingSelection(5);
    context.AddPendingSelection(9);  // never read
    auto five = ShapeWithId(5);
    auto fiveAgain = ShapeWithId(5);
    auto seven = ShapeWithId(7);
    auto other = ShapeWithId(8);
    context.ResolvePendingSelection(five.get());
    context.ResolvePendingSelection(other.get());
    context.ResolvePendingSelection(seven.get());
    context.ResolvePendingSelection(fiveAgain.get());
    std::vector<CQZ_MivoObject*> filled;
    for (const PENDING_SELECTION& entry : context.pendingSelection) filled.push_back(entry.object);
    // Entries keep the saved order 5, 7, 5, 9, whatever order the objects arrive in. The first
    // object with id 5 takes entry 0, the second takes entry 2, id 8 matches nothing, and the
    // entry for 9 stays null.
    EXPECT_EQ(filled,
              (std::vector<CQZ_MivoObject*>{five.get(), seven.get(), fiveAgain.get(), nullptr}));
    EXPECT_EQ(context.unresolvedIds, std::vector<std::uint32_t>{9});
    // A third object with id 5 finds no entry left.
    auto fiveThird = ShapeWithId(5);
    context.ResolvePendingSelection(fiveThird.get());
    // A filled entry is not overwritten by a later object with the same id.
    EXPECT_EQ(context.pendingSelection.front().object, five.get());
}

TEST(MeskContext, ReselectSkipsWhatCannotBeSelected) {
    MESK_CONTEXT context;
    CQZ_MivoObjectGroup layer;
    CQZ_MivoObject* shown = ShapeWithId(1).release();
    CQZ_MivoObject* locked = ShapeWithId(2).release();
    CQZ_MivoObject* hidden = ShapeWithId(3).release();
    layer.AddChild(shown);
    layer.AddChild(locked);
    layer.AddChild(hidden);
    // Locked and hidden objects still resolve like the others; they are passed over only when the
    // selection is rebuilt.
    locked->locked = true;
    hidden->visible = false;
    for (int id : {1, 2, 3, 4, 1}) context.AddPendingSelection(id);
    for (CQZ_MivoObject* object : {shown, locked, hidden}) context.ResolvePendingSelection(object);
    // The loop filled the entries for 1, 2 and 3. This call fills the fifth entry with the same
    // object, which must still end up in the selection only once.
    context.ResolvePendingSelection(shown);  // the second entry for id 1

    FakeSelection selection(false, FakeSelection::OnAdd::Select);
    auto earlier = ShapeWithId(30);
    // An object selected before the load shows that the old selection is cleared first and not
    // added to.
    selection.objects.push_back(earlier.get());
    context.ReselectSavedObjects(&selection);
    EXPECT_EQ(selection.clears, 1);
    EXPECT_EQ(selection.objects, std::vector<CQZ_MivoObject*>{shown});
    EXPECT_TRUE(shown->selected);
    EXPECT_FALSE(locked->selected);
    EXPECT_TRUE(context.pendingSelection.empty());
    // The pending entries are used up, but id 4, which no object ever had, stays listed as
    // unresolved.
    EXPECT_EQ(context.unresolvedIds, std::vector<std::uint32_t>{4});
}

TEST(MeskContext, MissingFontsAndImages) {
    MESK_CONTEXT context;
    EXPECT_FALSE(context.AddMissingFontName(CQZ_String()));
    EXPECT_TRUE(context.AddMissingFontName(CQZ_String(u"Brush Script")));
    EXPECT_FALSE(context.AddMissingFontName(CQZ_String(u"Brush Script")));
    EXPECT_TRUE(context.AddMissingFontName(CQZ_String(u"brush script")));  // letter case counts
    ASSERT_EQ(context.missingFonts.size(), 2u);
    EXPECT_EQ(context.missingFonts.begin()->second, nullptr);

    // Made-up addresses are enough because the context only stores the pointers. Any step that
    // followed one would crash the test.
    auto* a = reinterpret_cast<CQZ_MivoObjectImage*>(0x10);
    auto* b = reinterpret_cast<CQZ_MivoObjectImage*>(0x20);
    EXPECT_TRUE(context.AddMissingImage(CQZ_String(u"b.png"), a));
    EXPECT_TRUE(context.AddMissingImage(CQZ_String(u"a.png"), b));
    // A known picture name still answers true, unlike a repeated font name, because another image
    // is added to its entry.
    EXPECT_TRUE(context.AddMissingImage(CQZ_String(u"b.png"), b));
    ASSERT_EQ(context.missingImages.size(), 2u);
    // The map is sorted by name, so a.png comes first although it was added second. The images
    // below one name keep the order in which they were added.
    EXPECT_EQ(context.missingImages.begin()->first, u"a.png");
    EXPECT_EQ(context.missingImages[u"b.png"].images, (std::vector<CQZ_MivoObjectImage*>{a, b}));
    // Nothing was located: relinking touches no image.
    context.RelinkMissingImages();
}

}  // namespace
