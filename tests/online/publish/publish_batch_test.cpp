#include "online/publish/publish_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/object/object.h"
#include "publish_test_support.h"
#include "support/installed_fonts.h"

namespace {

using publish_test::PathOf;

class PublishBatchTest : public publish_test::PublishTest {
protected:
    PUBLISH_ITEM& AddItem(PUBLISH_BATCH& batch, const char* title, const char* category,
                          int contentKind = PUBLISH_CONTENT_DESIGN) {
        auto item = std::make_unique<PUBLISH_ITEM>();
        item->Init(1, &batch);
        item->title = CQZ_String::FromUtf8(title);
        item->category = CQZ_String::FromUtf8(category);
        item->contentKind = contentKind;
        batch.items.push_back(std::move(item));
        return *batch.items.back();
    }
};

TEST_F(PublishBatchTest, ValidateGivesTheFirstFailuresCode) {
    const std::string title31(31, 'x');
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> items;  // title, category
        int contentKind;
        int price;
        bool valid;
        int code;
    };
    const Case cases[] = {
        {"empty title and category", {{"", ""}}, PUBLISH_CONTENT_DESIGN, 0, false, 1},
        {"31 characters, design", {{title31, "Flowers"}}, PUBLISH_CONTENT_DESIGN, 0, false, 2},
        {"31 characters, mat template", {{title31, "Flowers"}}, PUBLISH_CONTENT_MAT_TEMPLATE, 0,
         true, 0},
        {"30 characters, design", {{std::string(30, 'x'), "Flowers"}}, PUBLISH_CONTENT_DESIGN, 0,
         true, 0},
        {"no category", {{"Rose", ""}}, PUBLISH_CONTENT_DESIGN, 0, false, 3},
        {"negative price", {{"Rose", "Flowers"}}, PUBLISH_CONTENT_DESIGN, -1, false, 4},
        {"titles equal but for case", {{"Rose", "Flowers"}, {"rOSE", "Flowers"}},
         PUBLISH_CONTENT_DESIGN, 0, false, 5},
        {"titles differing in one letter", {{"Rose", "Flowers"}, {"Rosa", "Flowers"}},
         PUBLISH_CONTENT_DESIGN, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PUBLISH_BATCH batch;
        for (const auto& [title, category] : c.items) {
            PUBLISH_ITEM& item = AddItem(batch, title.c_str(), category.c_str(), c.contentKind);
            item.price = c.price;
        }
        EXPECT_EQ(batch.Validate(), c.valid);
        EXPECT_EQ(batch.resultCode, c.code);
    }
}

TEST_F(PublishBatchTest, CheckNormalisesTheContentKindAndNamesTheDesign) {
    PUBLISH_BATCH batch;
    ASSERT_NE(batch.AddFile(PathOf(WriteSvg("heart.svg"))), nullptr);
    PUBLISH_ITEM& design = *batch.items[0];
    design.contentKind = PUBLISH_CONTENT_PATTERN;  // a design cannot be a pattern
    design.category = CQZ_String::FromUtf8("Hearts");
    design.title = CQZ_String::FromUtf8("Big Heart");
    ASSERT_TRUE(design.Check());
    EXPECT_EQ(design.contentKind, PUBLISH_CONTENT_DESIGN);
    EXPECT_EQ(design.design->name.ToUtf8String(), "Big Heart");
}

TEST_F(PublishBatchTest, FilesBecomeItemsByTheirKind) {
    const auto font = temp_ / "Sans Sample.TTF";
    std::filesystem::copy_file(testing_support::kDejaVuSans, font);
    struct Case {
        std::filesystem::path file;
        int sourceKind, contentKind;
        const char* title;
    };
    const Case cases[] = {
        {WritePng("tiles.png", 40, 20), PUBLISH_SOURCE_PICTURE, PUBLISH_CONTENT_PATTERN, "tiles"},
        {WriteSvg("heart.svg"), PUBLISH_SOURCE_SVG, PUBLISH_CONTENT_DESIGN, "heart"},
        {font, PUBLISH_SOURCE_FONT, PUBLISH_CONTENT_FONT, "Sans Sample"},
    };
    PUBLISH_BATCH batch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        PUBLISH_ITEM* item = batch.AddFile(PathOf(c.file));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->sourceKind, c.sourceKind);
        EXPECT_EQ(item->contentKind, c.contentKind);
        EXPECT_EQ(item->title.ToUtf8String(), c.title);
        EXPECT_EQ(item->sourceFile.GetPathUtf8(), c.file.string());
        ASSERT_NE(item->RequiredPreview(), nullptr);
        EXPECT_EQ(item->RequiredPreview()->caption.ToUtf8String(), "<Required>");
        EXPECT_TRUE(std::filesystem::exists(item->previewPath.GetPathUtf8()));
    }
    // Each item numbers its own preview file.
    EXPECT_EQ(batch.items[0]->previewPath.GetFileName(), u"pubpreview_1.png");
    EXPECT_EQ(batch.items[2]->previewPath.GetFileName(), u"pubpreview_3.png");
    EXPECT_EQ(batch.items[0]->previewPath.GetFolder(), PathOf(temp_ / "_ex").GetPath());

    // A file no reader opens is not added.
    EXPECT_EQ(batch.AddFile(PathOf(temp_.write("notes.txt", "not a picture"))), nullptr);
    EXPECT_EQ(batch.items.size(), 3u);
}

TEST_F(PublishBatchTest, AnItemsPreviewFileGoesWithIt) {
    std::string preview;
    {
        PUBLISH_BATCH batch;
        PUBLISH_ITEM* item = batch.AddFile(PathOf(WritePng("tiles.png", 8, 8)));
        ASSERT_NE(item, nullptr);
        preview = item->previewPath.GetPathUtf8();
        ASSERT_TRUE(std::filesystem::exists(preview));
    }
    EXPECT_FALSE(std::filesystem::exists(preview));
}

TEST_F(PublishBatchTest, RemoveItemsSkipsPositionsPastTheEndAndTheCurrentItem) {
    PUBLISH_BATCH batch;
    for (const char* title : {"a", "b", "c", "d", "e"}) AddItem(batch, title, "x");
    batch.currentItem = batch.items[3].get();
    const int positions[] = {1, 3, 9, -1, 4};
    batch.RemoveItems(5, positions);
    std::string left;
    for (const auto& item : batch.items) left += item->title.ToUtf8String();
    EXPECT_EQ(left, "acd");

    batch.RemoveAll();
    EXPECT_TRUE(batch.items.empty());
    EXPECT_EQ(batch.currentItem, nullptr);
}

TEST_F(PublishBatchTest, ArtistAndCategoryReachEveryItem) {
    PUBLISH_BATCH batch;
    AddItem(batch, "a", "");
    AddItem(batch, "b", "");
    batch.SetItemsCategory(nullptr);
    batch.SetItemsArtist(nullptr);
    const CQZ_String artist = CQZ_String::FromUtf8("Me");
    batch.SetArtist(artist);
    const CQZ_String misc = CQZ_String::FromUtf8("Miscellaneous");
    batch.SetItemsCategory(&misc);
    for (const auto& item : batch.items) {
        EXPECT_EQ(item->artist.ToUtf8String(), "Me");
        EXPECT_EQ(item->category.ToUtf8String(), "Miscellaneous");
    }
    EXPECT_EQ(batch.artist.ToUtf8String(), "Me");
}

TEST_F(PublishBatchTest, SelectionMarksTheFieldsThatDiffer) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& first = AddItem(batch, "a", "Flowers");
    PUBLISH_ITEM& second = AddItem(batch, "b", "Animals");
    PUBLISH_ITEM& third = AddItem(batch, "c", "Flowers");
    third.price = 100;
    third.keyword2 = CQZ_String::FromUtf8("red");

    PUBLISH_ITEM_SELECTION selection;
    selection.Add(nullptr);
    selection.Add(&first);
    selection.Add(&second);
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_CATEGORY], 1);
    for (int field = PUBLISH_FIELD_SHORT_TEXT; field < PUBLISH_FIELD_COUNT; ++field)
        EXPECT_EQ(selection.differs[field], 0) << field;

    selection.SetCategory(CQZ_String::FromUtf8("Plants"));
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_CATEGORY], 0);
    EXPECT_EQ(second.category.ToUtf8String(), "Plants");

    selection.Add(&third);
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_CATEGORY], 1);  // "Flowers" is not "Plants"
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_PRICE], 1);
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_KEYWORD2], 1);
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_KEYWORD1], 0);

    // Setting a keyword leaves the marks as they are.
    selection.SetKeyword2(CQZ_String::FromUtf8("blue"));
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_KEYWORD2], 1);
    EXPECT_EQ(first.keyword2.ToUtf8String(), "blue");

    selection.Clear();
    EXPECT_TRUE(selection.items.empty());
    EXPECT_EQ(selection.differs[PUBLISH_FIELD_PRICE], 0);
}

TEST_F(PublishBatchTest, ExtraGroupNamesAreUniqueIgnoringCase) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM& item = AddItem(batch, "a", "x");
    PUBLISH_EXTRA_GROUP* pieces = item.AddExtraGroup(CQZ_String::FromUtf8("Pieces"));
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(item.AddExtraGroup(CQZ_String::FromUtf8("PIECES")), nullptr);
    PUBLISH_EXTRA_PIECE* piece = pieces->AddPiece(PathOf(WriteSvg("leaf.svg")));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name.ToUtf8String(), "leaf");
    EXPECT_EQ(piece->loaded, 1);
    EXPECT_EQ(pieces->AddPiece(PathOf(temp_.write("bad.svg", "<svg"))), nullptr);
    EXPECT_EQ(pieces->pieces.size(), 1u);
}

}  // namespace
