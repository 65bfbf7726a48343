/*
 * Checks that reloading missing images gives the images waiting on a located file its picture and
 * its new path. The fixture writes real files into a temporary folder, and the map under test ties
 * each lost path to a located path and the images that wait for it.
 */
#include "model/document/missing_images.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/image_test_support.h"

namespace {

using image_test::PathOf;
using image_test::Picture;

class MissingImagesTest : public image_test::AssetFolderTest {
protected:
    CQZ_FilePath PngFile(const char* name, std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(EncodePng(Picture(width, height, 96), png));
        // Built from the whole byte range, so zero bytes inside the PNG do not cut the file short.
        return PathOf(temp.write(name, std::string(png.begin(), png.end())));
    }
};

TEST_F(MissingImagesTest, ImagesOfLocatedFilesTakeTheirPictures) {
    // Two images lost the same file, a third lost another the user did not
    // find.
    std::unique_ptr<CQZ_MivoObjectImage> images[3];
    for (auto& image : images) image = std::make_unique<CQZ_MivoObjectImage>();
    MISSING_IMAGE_MAP missing;
    // The map borrows the images, which the array declared above it owns. The null entry must be
    // passed over.
    missing[u"/old/a.png"] = {PngFile("a.png", 12, 6), {images[0].get(), images[1].get(), nullptr}};
    missing[u"/old/b.png"] = {CQZ_FilePath(), {images[2].get()}};

    EXPECT_EQ(ReloadMissingImages(missing), 1);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i]->pictureWidth, 12);
        EXPECT_EQ(images[i]->importPath.GetPathUtf8(), (temp / "a.png").string());
        EXPECT_FALSE(images[i]->picturePath.IsEmpty());
    }
    EXPECT_TRUE(images[2]->picturePath.IsEmpty());

    // A located file that is no picture is reported too.
    missing[u"/old/b.png"].locatedPath = PathOf(temp.write("b.png", "not a picture"));
    EXPECT_EQ(ReloadMissingImages(missing), 1);
    // An empty map gives 0.
    EXPECT_EQ(ReloadMissingImages(MISSING_IMAGE_MAP()), 0);
}

}  // namespace
