#include "online/publish/publish_previews.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "online/publish/publish_batch.h"
#include "publish_test_support.h"
#include "support/installed_fonts.h"

namespace {

using publish_test::PathOf;
using publish_test::ReadPng;
using publish_test::RgbPicture;

class PublishPreviewsTest : public publish_test::PublishTest {};

// Whether every one of n x n cells of `side` pixels has ink, and nothing lies
// outside them.
void ExpectInkInGrid(const RgbPicture& picture, int n, int side, int filled) {
    for (int i = 0; i < n * n; ++i) {
        const int x = (i % n) * side, y = (i / n) * side;
        EXPECT_EQ(picture.HasInk(x, y, x + side, y + side), i < filled) << "cell " << i;
    }
}

TEST_F(PublishPreviewsTest, GridCellsDropTheFractionAtEveryStep) {
    struct Case {
        int count, index;
        platform::RECT cell;
    };
    const Case cases[] = {
        {1, 0, {0, 0, 240, 240}},     {4, 3, {120, 120, 240, 240}}, {9, 4, {80, 80, 160, 160}},
        {49, 0, {0, 0, 34, 34}},      {49, 1, {34, 0, 68, 34}},     {49, 2, {68, 0, 102, 34}},
        {49, 48, {204, 204, 238, 238}}, {5, 4, {80, 80, 160, 160}}, {4, 2, {0, 120, 120, 240}},
    };
    for (const Case& c : cases) {
        const platform::RECT cell = PublishGridCell(c.count, c.index);
        EXPECT_EQ(cell.left, c.cell.left) << c.count << "/" << c.index;
        EXPECT_EQ(cell.top, c.cell.top) << c.count << "/" << c.index;
        EXPECT_EQ(cell.right, c.cell.right) << c.count << "/" << c.index;
        EXPECT_EQ(cell.bottom, c.cell.bottom) << c.count << "/" << c.index;
    }
}

TEST_F(PublishPreviewsTest, AFontShowsTheSampleLettersItHas) {
    // From "D" on: D, E, F and a to f are left of the sixteen characters.
    const auto font = temp_.write("Partial.ttf",
                                  publish_test::FontFromCharacter(testing_support::kDejaVuSans, 'D'));
    PUBLISH_BATCH batch;
    PUBLISH_ITEM* item = batch.AddFile(PathOf(font));
    ASSERT_NE(item, nullptr);
    const RgbPicture picture = ReadPng(item->previewPath.GetPathUtf8());
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 240);
    ExpectInkInGrid(picture, 3, 80, 9);

    // The whole font fills 4 x 4 cells.
    const auto whole = temp_ / "Whole.ttf";
    std::filesystem::copy_file(testing_support::kDejaVuSans, whole);
    PUBLISH_ITEM* full = batch.AddFile(PathOf(whole));
    ASSERT_NE(full, nullptr);
    ExpectInkInGrid(ReadPng(full->previewPath.GetPathUtf8()), 4, 60, 16);
}

TEST_F(PublishPreviewsTest, ADesignKeepsAWhiteBorderOfEightPixels) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM* item = batch.AddFile(PathOf(WriteSvg("square.svg", 100, 100)));
    ASSERT_NE(item, nullptr);
    const RgbPicture picture = ReadPng(item->previewPath.GetPathUtf8());
    ASSERT_EQ(picture.width, 240);
    EXPECT_FALSE(picture.HasInk(0, 0, 240, 8));
    EXPECT_FALSE(picture.HasInk(0, 232, 240, 240));
    EXPECT_FALSE(picture.HasInk(0, 0, 8, 240));
    EXPECT_FALSE(picture.HasInk(232, 0, 240, 240));
    // The square fills the inside.
    EXPECT_FALSE(picture.IsWhite(12, 12));
    EXPECT_FALSE(picture.IsWhite(228, 228));
}

TEST_F(PublishPreviewsTest, APictureIsItsOwnPreviewAtItsOwnSize) {
    PUBLISH_BATCH batch;
    PUBLISH_ITEM* item = batch.AddFile(PathOf(WritePng("wide.png", 300, 50)));
    ASSERT_NE(item, nullptr);
    const RgbPicture picture = ReadPng(item->previewPath.GetPathUtf8());
    EXPECT_EQ(picture.width, 300);
    EXPECT_EQ(picture.height, 50);
}

TEST_F(PublishPreviewsTest, ACollectionShowsTheOtherItemsInAGrid) {
    PUBLISH_BATCH batch;
    ASSERT_NE(batch.AddFile(PathOf(WriteSvg("cover.svg"))), nullptr);
    // A wide picture first: fitted to the cell's width and centred vertically.
    ASSERT_NE(batch.AddFile(PathOf(WritePng("wide.png", 240, 60))), nullptr);
    for (const char* name : {"b.svg", "c.svg", "d.svg"})
        ASSERT_NE(batch.AddFile(PathOf(WriteSvg(name))), nullptr);
    PUBLISH_ITEM& collection = *batch.items[0];
    collection.itemMode = 0;
    const auto path = temp_ / "collection.png";
    ASSERT_TRUE(collection.RenderPreview(PathOf(path)));
    const RgbPicture picture = ReadPng(path);
    ASSERT_EQ(picture.width, 240);
    ExpectInkInGrid(picture, 2, 120, 4);
    // The picture is 120 x 30 in its cell: rows 45 to 74.
    EXPECT_FALSE(picture.HasInk(0, 0, 120, 45));
    EXPECT_TRUE(picture.HasInk(0, 45, 120, 46));
    EXPECT_TRUE(picture.HasInk(0, 74, 120, 75));
    EXPECT_FALSE(picture.HasInk(0, 75, 120, 120));

    // With one other item, that item fills the picture.
    batch.items.resize(2);
    ASSERT_TRUE(collection.RenderPreview(PathOf(path)));
    const RgbPicture alone = ReadPng(path);
    EXPECT_TRUE(alone.HasInk(0, 90, 240, 91));
    EXPECT_FALSE(alone.HasInk(0, 0, 240, 90));
}

}  // namespace
