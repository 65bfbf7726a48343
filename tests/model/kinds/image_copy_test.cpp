// Image objects: copies that share their files, replaced pictures, the
// placement operations and the setters that images ignore.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "foundation/prefs/rhinestone_settings.h"
#include "image_test_support.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/image_file_cache.h"
#include "model/kinds/picture_codec.h"
#include "model/object/copy_flags.h"
#include "model/object/dash_pattern.h"
#include "model/object/lattice_settings.h"
#include "model/object/object_matrix.h"
#include "model/object/object_test_support.h"

namespace {

using image_test::PathOf;
using image_test::Picture;

// Drives CQZ_MivoObjectImage through cloning, picture replacement, ignored setters and matrix
// operations, with pictures made in memory or written as PNG files to the fixture's temp folder.
// Where files are shared or replaced, the object's state is checked together with
// IMAGE_FILE_CACHE::CountOf, which is keyed by the picture's file name and tells how many holders
// a file has. Translate counts in units of 96 box units, so Translate(1, 1) moves a box by 96 each
// way.
class ImageCopyTest : public image_test::AssetFolderTest {
protected:
    // A PNG file of a grey picture.
    CQZ_FilePath PngFile(const char* name, std::uint32_t width, std::uint32_t height, int dpi) {
        std::vector<std::uint8_t> png;
        // ASSERT_TRUE cannot stand in a function that returns a value, so a failed encoding is
        // only recorded and the file is still written.
        EXPECT_TRUE(EncodePng(Picture(width, height, dpi), png));
        const auto path = temp.write(name, std::string(png.begin(), png.end()));
        return PathOf(path);
    }
};

TEST_F(ImageCopyTest, ACloneSharesTheFilesAndDrawsFromThem) {
    // Held by pointer so that the source can be destroyed halfway through, while its clone lives
    // on.
    auto source = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(source->SetPicture(Picture(8, 4, 96), SET_PICTURE_STORE | SET_PICTURE_SIZE));
    const std::array<int32_t, 4> crop = {1, 2, 3, 4};
    source->SetCropRect(&crop);
    source->name.Assign(u"photo");
    source->Translate(1, 1, TRANSFORM_COMMIT);
    // Kept as a copy of its own, because the count is asked for again after the source is gone.
    const std::u16string key = source->picturePath.GetFileName();
    ASSERT_EQ(IMAGE_FILE_CACHE::CountOf(key), 1);

    std::unique_ptr<CQZ_MivoObject> copy(source->Clone(CLONE_OUTLINE | CLONE_KEEP_ID, COPY_FILL));
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(copy.get());
    ASSERT_NE(image, nullptr);
    // CLONE_KEEP_ID makes the ids equal; the bare clone further down is made without it and gets
    // another id.
    EXPECT_EQ(image->id, source->id);
    EXPECT_EQ(image->picturePath.GetPathUtf8(), source->picturePath.GetPathUtf8());
    EXPECT_EQ(image->displayPath.GetPathUtf8(), source->displayPath.GetPathUtf8());
    EXPECT_EQ(image->fileSerial, source->fileSerial);
    EXPECT_EQ(image->fileNumber, source->fileNumber);
    EXPECT_EQ(image->pictureWidth, 8);
    ASSERT_NE(image->cropRect, nullptr);
    EXPECT_EQ(*image->cropRect, crop);
    EXPECT_TRUE(image->name.IsEqual(u"photo", true));
    EXPECT_EQ(image->imageMatrix.m[2][0], source->imageMatrix.m[2][0]);
    // 8 x 4 pixels at 96 dpi give a box of 8 x 4, moved by 1 * 96: 96 + 8 = 104 and 96 + 4 = 100.
    object_test::ExpectBox(image->GetBounds(), 96, 96, 104, 100);
    // The display copy goes along and is read from the shared file once more.
    EXPECT_EQ(image->displayCopy.width, 8u);
    // A count of 1 marks the copied pixels as due for one more read from the display file.
    EXPECT_EQ(image->reloadCount, 1);
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 2);

    const std::string file = source->picturePath.GetPathUtf8();
    // Destroying the source drops the count from 2 to 1. The file must outlive it, since the clone
    // still reads its picture from there.
    source.reset();
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(image->EnsureDisplaySurface());

    std::unique_ptr<CQZ_MivoObject> bare(image->Clone(CLONE_BARE, COPY_NONE));
    EXPECT_NE(bare->id, image->id);
    EXPECT_TRUE(bare->outline.paths.empty());
    EXPECT_TRUE(IsIdentityMatrix(bare->transform));
    // A preview picture has no display file: its clone keeps the copy.
    CQZ_MivoObjectImage preview;
    ASSERT_TRUE(preview.SetPicture(Picture(5, 3, 96), SET_PICTURE_DISPLAY));
    std::unique_ptr<CQZ_MivoObject> previewCopy(preview.Clone(CLONE_OUTLINE, COPY_NONE));
    auto* previewImage = static_cast<CQZ_MivoObjectImage*>(previewCopy.get());
    EXPECT_EQ(previewImage->displayCopy.width, 5u);
    // No read is pending here, so the copied pixels alone must satisfy EnsureDisplaySurface.
    EXPECT_EQ(previewImage->reloadCount, 0);
    EXPECT_TRUE(previewImage->EnsureDisplaySurface());

    std::unique_ptr<CQZ_MivoObject> fresh(image->CreateInstance());
    EXPECT_EQ(fresh->type, OBJECT_TYPE_IMAGE);
}

TEST_F(ImageCopyTest, ReplacePictureKeepsCropAndPlacement) {
    CQZ_MivoObjectGroup group;
    auto* image = new CQZ_MivoObjectImage;
    group.AddChild(image);
    ASSERT_TRUE(image->LoadFromFile(PngFile("small.png", 40, 30, 96), nullptr));
    image->Translate(2, 1, TRANSFORM_COMMIT);
    const MATRIX_3X3 placement = image->transform;
    const BOX_2D before = image->GetBounds();
    // The size is measured, not assumed, so the test fixes only the corner, 2 * 96 = 192 and 1 *
    // 96 = 96, and later the ratio between old and new size.
    const double width = before.x1 - before.x0;
    const double height = before.y1 - before.y0;
    object_test::ExpectBox(group.GetBounds(), 192, 96, 192 + width, 96 + height);

    // Twice the pixels: twice the size in the same place, the group too.
    ASSERT_TRUE(image->ReplacePicture(PngFile("large.png", 80, 60, 300)));
    // Compared byte by byte: the growth must come from the outline, with the transform left
    // exactly as it was. The new file's 300 dpi does not count either, as 80 pixels against 40
    // give just twice the width.
    EXPECT_EQ(std::memcmp(&image->transform.Get(), &placement, sizeof placement), 0);
    EXPECT_EQ(image->pictureWidth, 80);
    object_test::ExpectBox(image->GetBounds(), 192, 96, 192 + 2 * width, 96 + 2 * height);
    // The group's box was already read at the old size, so this shows that the replacement reaches
    // the parent as well.
    object_test::ExpectBox(group.GetBounds(), 192, 96, 192 + 2 * width, 96 + 2 * height);
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(image->picturePath.GetFileName()), 1);

    // The crop outlives the next replacement: the new file has 80 x 60 pixels, yet the object then
    // reports the cropped 20 x 10 as its picture size.
    const std::array<int32_t, 4> crop = {0, 0, 20, 10};
    image->SetCropRect(&crop);
    ASSERT_TRUE(image->ReplacePicture(PngFile("again.png", 80, 60, 300)));
    EXPECT_EQ(image->pictureWidth, 20);
    EXPECT_EQ(image->pictureHeight, 10);

    // A file that cannot be read leaves the picture as it was.
    const std::string kept = image->picturePath.GetPathUtf8();
    EXPECT_FALSE(image->ReplacePicture(PathOf(temp / "missing.png")));
    EXPECT_EQ(image->picturePath.GetPathUtf8(), kept);
    EXPECT_EQ(image->pictureWidth, 20);
    // Still one holder: the failed attempt neither released the kept file nor counted it twice.
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(image->picturePath.GetFileName()), 1);
}

TEST_F(ImageCopyTest, TheSettersOfOutlinesAndAttachmentsChangeNothing) {
    CQZ_MivoObjectImage image;
    ASSERT_TRUE(image.SetPicture(Picture(10, 10, 96), SET_PICTURE_DISPLAY));
    RHINESTONE_SETTINGS stones;
    stones.Init();
    LATTICE_SETTINGS lattice{};
    DASH_PATTERN dashes;
    dashes.lengths[0] = 4;
    dashes.lengths[1] = 2;
    dashes.count = 2;

    image.SetStyle(1, true);
    image.SetShadowType(0, true);
    image.SetCustomStroke(&dashes, true);
    // True does not mean that a value was stored: the checks below find the shadow size not taken
    // over and both settings still null.
    EXPECT_TRUE(image.SetShadowSize(5.0));
    EXPECT_TRUE(image.SetRhinestoneSettings(&stones, true));
    EXPECT_TRUE(image.SetLatticeSettings(&lattice, true));
    EXPECT_TRUE(image.SetPatternFill(nullptr));
    // Set directly, past the setter, so that the check below can show SetWeld(1) leaving the flag
    // false even when it was true before.
    image.weld = true;
    image.SetWeld(1);
    std::vector<CQZ_MivoObject*> outside;
    // The area is far smaller than the 10 x 10 picture, so an object that took part in this check
    // would be reported. The image is neither listed nor flagged.
    image.CheckOutsideArea(0, 0.01, 0, 0.01, outside);

    EXPECT_EQ(image.style, 0);
    EXPECT_EQ(image.Rare().styleObject, nullptr);
    EXPECT_EQ(image.Rare().customStroke, nullptr);
    EXPECT_EQ(image.Rare().dashObject, nullptr);
    EXPECT_NE(image.shadowSize, 5.0);
    EXPECT_EQ(image.Rare().rhinestoneSettings, nullptr);
    EXPECT_EQ(image.Rare().latticeSettings, nullptr);
    EXPECT_FALSE(image.weld);
    EXPECT_TRUE(outside.empty());
    EXPECT_FALSE(image.outsideArea);

    CQZ_ImageDefaultParams params;
    // Comparing addresses shows that the caller's own object is filled in and handed back, not a
    // copy.
    EXPECT_EQ(&image.GetDefaultParams(params), &params);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(params.values[i], 0.0);
    EXPECT_EQ(params.values[7], 1.0);
    EXPECT_EQ(params.flag, 1);
}

TEST_F(ImageCopyTest, MatrixOperationsMoveTheImageMatrix) {
    CQZ_MivoObjectImage image;
    ASSERT_TRUE(image.SetPicture(Picture(10, 10, 96), SET_PICTURE_DISPLAY));
    // A copy, not a reference, so that it still holds the old box after the operations below.
    const BOX_2D before = image.GetBounds();

    // Transform composes and leaves the outline.
    image.Transform(TranslationMatrix(5, 7), TRANSFORM_NONE);
    // Translations sit in the third row of the matrix. The 5 and 7 arrive unscaled, unlike the
    // arguments of Translate, and the image matrix follows along.
    EXPECT_EQ(image.transform.Get().m[2][0], 5);
    EXPECT_EQ(image.imageMatrix.m[2][1], 7);
    EXPECT_EQ(std::memcmp(&image.GetBounds(), &before, sizeof before), 0);

    // Given row by row: scale 2 and 3 on the diagonal, translation (1, 1) in the last row.
    // SetMatrix replaces where Transform composes, so m[2][0] becomes 1 and not 5 + 1.
    const double values[9] = {2, 0, 0, 0, 3, 0, 1, 1, 1};
    image.SetMatrix(values);
    EXPECT_EQ(image.transform.Get().m[1][1], 3);
    EXPECT_EQ(image.imageMatrix.m[0][0], 2);
    EXPECT_EQ(image.imageMatrix.m[2][0], 1);
    EXPECT_EQ(std::memcmp(&image.GetBounds(), &before, sizeof before), 0);

    // Baking shows the outline at transform x M but keeps the transform.
    image.SetMatrix(values);
    EXPECT_EQ(image.BakeTransform(TranslationMatrix(10, 0), BAKE_NONE), 0);
    EXPECT_EQ(image.transform.Get().m[2][0], 1);
    EXPECT_EQ(image.imageMatrix.m[2][0], 11);
    // The 10 x 10 outline scaled by 2 and 3 is 20 x 30, placed at 1 + 10 = 11 and 1, hence 11 to
    // 31 and 1 to 31.
    object_test::ExpectBox(image.GetBounds(), 11, 1, 31, 31);
}

TEST_F(ImageCopyTest, ImportedDrawingsPlaceImagesWhereTheirOutlinesGo) {
    // An imported group holding an image and a shape of the same rectangle:
    // shifted, and flipped within the drawing's height, both land together.
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip);
        CQZ_MivoObjectGroup group;
        auto* image = new CQZ_MivoObjectImage;
        ASSERT_TRUE(image->SetPicture(Picture(40, 20, 96), SET_PICTURE_DISPLAY));
        // Dividing by 96 cancels the factor in Translate, so the 40 x 20 picture covers 110 to 150
        // and 230 to 250, the same rectangle as the shape.
        image->Translate(110.0 / 96, 230.0 / 96, TRANSFORM_COMMIT);
        group.AddChild(image);
        group.AddChild(object_test::NewRectShape(110, 230, 150, 250));

        group.OffsetStoredOutline(100, 200, 300, flip);
        // The image was added first, so the shape is child 1.
        const BOX_2D& shape = group.children[1]->GetBounds();
        const BOX_2D& placed = image->GetBounds();
        // Compared with a tolerance, because dividing by 96 and multiplying back may leave
        // rounding errors.
        EXPECT_NEAR(placed.x0, shape.x0, 1e-9);
        EXPECT_NEAR(placed.y0, shape.y0, 1e-9);
        EXPECT_NEAR(placed.x1, shape.x1, 1e-9);
        EXPECT_NEAR(placed.y1, shape.y1, 1e-9);
        // An absolute value, so that two boxes wrong in the same way do not pass. The shift by 200
        // turns 230 to 250 into 30 to 50; flipped within 300, the edge at 50 becomes the new y0,
        // 250.
        EXPECT_NEAR(placed.y0, flip ? 300 - 50 : 30, 1e-9);
    }
}

}  // namespace
