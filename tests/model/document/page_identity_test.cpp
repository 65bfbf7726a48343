/*
 * Checks how a page gets its name, number and colour, how it hands out layer colours and paint
 * numbers, and how its tree is searched. The first two tests build their own document, because its
 * counters and the guides setting are read as each page is constructed. The others work on the
 * page of the fixture, where the change counter shows whether a setter really changed something.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/object_counters.h"
#include "page_test_support.h"

using namespace page_test;

namespace {

// Packs the colour with red in the lowest byte and blue in the third, so #4C2B11 reads as
// 0x112B4C.
uint32_t ColorRefOf(CQZ_Color colour) {
    return colour.ToColorRef();
}

}  // namespace

TEST(PageIdentity, NewPagesOfAFreshDocumentAreNumberedAndColouredInTurn) {
    // Declared before the pages, so it is destroyed after them: each page keeps a pointer to it.
    PROJECT_DOCUMENT document;
    std::vector<std::unique_ptr<PAGE_DATA>> pages;
    // Held by pointer so that a page stays at one address while the vector grows; its root points
    // back to it.
    for (int i = 0; i < 3; ++i) pages.push_back(std::make_unique<PAGE_DATA>(&document));
    const char16_t* names[] = {u"Page 1", u"Page 2", u"Page 3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const PAGE_DATA& page = *pages[static_cast<size_t>(i)];
        EXPECT_TRUE(page.name.IsEqual(names[i], true));
        EXPECT_EQ(page.id, i + 1);
        // The document's page colour table holds white in every entry.
        EXPECT_EQ(ColorRefOf(page.color), 0xFFFFFFu);
        EXPECT_EQ(page.color.model, COLOR_MODEL_RGB);
        EXPECT_EQ(page.document, &document);
        ASSERT_TRUE(page.root);
        EXPECT_EQ(page.root->page, &page);
        EXPECT_TRUE(page.root->children.empty());
        ASSERT_TRUE(page.guidelines);
        EXPECT_TRUE(page.guidelines->horizontal.empty());
        EXPECT_EQ(page.layerColorIndex, 0);
        EXPECT_EQ(page.registrationMarkKind, REGISTRATION_MARKS_NONE);
        EXPECT_FALSE(page.canvas);
        EXPECT_EQ(page.canvasObject, nullptr);
    }
    // Ids and page numbers start at 1 and the colour index at 0, so three pages leave them at 4, 4
    // and 3.
    EXPECT_EQ(document.nextPageId, 4);
    EXPECT_EQ(document.nextPageNumber, 4);
    EXPECT_EQ(document.pageColorIndex, 3);
}

TEST(PageIdentity, GuidesFollowTheSettingAtConstruction) {
    PROJECT_DOCUMENT document;
    SetShowGuidesSetting(false);
    PAGE_DATA hidden(&document);
    SetShowGuidesSetting(true);
    PAGE_DATA shown(&document);
    // The setting is read once, in the constructor: hidden stays without guides although the
    // setting is on by now.
    EXPECT_FALSE(hidden.guides);
    EXPECT_TRUE(shown.guides);
}

TEST_F(PageTest, NameAndColourCountOnlyRealChanges) {
    SetChangeCounter(0);
    // The page already has this name, so nothing is counted.
    page->SetName(CQZ_String(u"Page 1"));
    EXPECT_EQ(GetChangeCounter(), 0u);
    page->SetName(CQZ_String(u"Front"));
    EXPECT_EQ(GetChangeCounter(), 1u);
    EXPECT_TRUE(page->name.IsEqual(u"Front", true));

    CQZ_Color same = page->color;
    page->SetColor(same);
    EXPECT_EQ(GetChangeCounter(), 1u);
    // The channels stay equal and only the model differs, which still counts as a change.
    CQZ_Color otherModel = same;
    otherModel.model = COLOR_MODEL_CMYK;
    page->SetColor(otherModel);
    EXPECT_EQ(GetChangeCounter(), 2u);
    EXPECT_EQ(page->color.model, COLOR_MODEL_CMYK);
    // Starts from the saved RGB colour, not the page's present CMYK one. White without green and
    // blue is full red, 0x0000FF.
    CQZ_Color red = same;
    red.green = red.blue = 0.0;
    page->SetColor(red);
    EXPECT_EQ(GetChangeCounter(), 3u);
    EXPECT_EQ(ColorRefOf(page->color), 0x0000FFu);
}

TEST_F(PageTest, TheEighteenthLayerTakesTheFirstLayerColourAgain) {
    const uint32_t expected[] = {0x0000DD, 0x00DD00, 0xDD0000};  // #DD0000, #00DD00, #0000DD
    std::vector<CQZ_MivoObject*> layers;
    // The table has 17 colours: i = 16 takes the last, i = 17 wraps round to entry 0, and the
    // index is left at 1.
    for (int i = 0; i < 18; ++i) {
        layers.push_back(NewRect(0, 0, 1, 1));
        ASSERT_TRUE(page->AddObject(layers.back(), ADD_OBJECT_NEXT_LAYER_COLOR, nullptr));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ColorRefOf(layers[static_cast<size_t>(i)]->LayerColor()), expected[i]);
    }
    EXPECT_EQ(ColorRefOf(layers[16]->LayerColor()), 0x112B4Cu);  // #4C2B11, the last entry
    EXPECT_EQ(ColorRefOf(layers[17]->LayerColor()), 0x0000DDu);
    EXPECT_EQ(page->layerColorIndex, 1);

    // Without the flag a layer keeps its colour and the turn does not move.
    CQZ_MivoObject* plain = NewRect(0, 0, 1, 1);
    const uint32_t before = ColorRefOf(plain->LayerColor());
    ASSERT_TRUE(page->AddObject(plain, ADD_OBJECT_NONE, nullptr));
    EXPECT_EQ(ColorRefOf(plain->LayerColor()), before);
    EXPECT_EQ(page->layerColorIndex, 1);
}

TEST_F(PageTest, RenumberingPaintsTheRootFirstAndEachObjectBeforeItsChildren) {
    CQZ_MivoObject* a = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* b = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* c = NewRect(0, 0, 1, 1);
    auto* inner = Contain<CQZ_MivoObjectGroup>({b});
    auto* group = Contain<CQZ_MivoObjectGroup>({a, inner});
    AddLayers(group, c);
    page->RenumberObjects();
    EXPECT_EQ(Root().paintOrder, 1);
    // Group takes 2, its children a and inner 3 and 4, b inside inner 5, and only then comes the
    // next layer, c, with 6.
    const CQZ_MivoObject* order[] = {group, a, inner, b, c};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(order[i]->paintOrder, i + 2);
}

TEST_F(PageTest, ClipModesAreFoundAnywhereBelow) {
    CQZ_MivoObject* mask = NewRect(0, 0, 1, 1);
    mask->clipMode = CLIP_MODE_MASK;
    auto* folder = Contain<CQZ_MivoObjectGroupFolder>({mask});
    AddLayers(folder);
    // The mask lies two levels below the root, so looking at the root's direct children would not
    // find it.
    EXPECT_TRUE(PAGE_DATA::HasClipModeM(&Root()));
    EXPECT_TRUE(PAGE_DATA::HasClipModeM(folder));
    EXPECT_FALSE(PAGE_DATA::HasClipModeP(&Root()));
    folder->clipMode = CLIP_MODE_PATH;
    EXPECT_TRUE(PAGE_DATA::HasClipModeP(&Root()));
    // Null is accepted and gives false.
    EXPECT_FALSE(PAGE_DATA::HasClipModeM(nullptr));
}

TEST_F(PageTest, FindChildByKeyTestsEachChildBeforeItsDescendants) {
    CQZ_MivoObject* deep = NewRect(0, 0, 1, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({deep});
    CQZ_MivoObject* later = NewRect(0, 0, 1, 1);
    AddLayers(group, later);
    EXPECT_EQ(FindChildByKey(&Root(), deep->id), deep);
    // Found only after the search has gone through the whole of group without a match and moved on
    // to the next layer.
    EXPECT_EQ(FindChildByKey(&Root(), later->id), later);
    EXPECT_EQ(FindChildByKey(&Root(), group->id), group);
    EXPECT_EQ(FindChildByKey(&Root(), 0), nullptr);  // the root is not its own descendant
    EXPECT_EQ(FindChildByKey(nullptr, deep->id), nullptr);
}
