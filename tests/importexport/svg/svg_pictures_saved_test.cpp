// The pictures of an imported drawing are encoded when the project is saved,
// not at import: importing writes no file, and the saved project reopens
// with the very pixels imported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/codecs/base64.h"
#include "importexport/svg/svg_importer.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

namespace fs = std::filesystem;

// Every image object at or below `object`.
void CollectImages(CQZ_MivoObject* object, std::vector<CQZ_MivoObjectImage*>& out) {
    if (object == nullptr) return;
    if (auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object)) out.push_back(image);
    for (CQZ_MivoObject* child : object->children.ToVector()) CollectImages(child, out);
}

std::size_t FilesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

CQZ_Image Pixels(CQZ_MivoObjectImage& image) {
    CQZ_Image picture;
    EXPECT_TRUE(image.LoadImage(picture));
    return picture;
}

class SvgPicturesSaved : public image_test::AssetFolderTest {};

TEST_F(SvgPicturesSaved, ImportWritesNothingAndTheSavedProjectReopensWithThePixels) {
    // Opaque, and every pixel another colour, so that any change shows.
    CQZ_Image source = image_test::Picture(9, 5, 72);
    for (std::uint32_t y = 0; y < source.height; ++y)
        for (std::uint32_t x = 0; x < source.width; ++x)
            image_test::SetPixel(source, x, y, (x * 0x1F3A07u + y * 0x05C811u) & 0xFFFFFF);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(source, png));
    CQZ_ByteVector base64;
    ASSERT_TRUE(Base64Encode(png.data(), png.size(), base64));
    const fs::path svg = temp / "picture.svg";
    std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' "
                          "xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='30'>"
                          "<image x='2' y='3' width='9' height='5' xlink:href='data:image/png;base64,"
                       << std::string(base64.begin(), base64.end()) << "'/></svg>";

    CQZ_MivoObjectImporterSvg importer;
    std::unique_ptr<CQZ_MivoObject> design(importer.ImportFile(testing_support::PathOf(svg), 0x48));
    ASSERT_NE(design, nullptr);
    std::vector<CQZ_MivoObjectImage*> images;
    CollectImages(design.get(), images);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0]->HasPendingPicture());
    EXPECT_EQ(FilesIn(temp / "assets"), 0u);
    const CQZ_Image imported = Pixels(*images[0]);
    ASSERT_EQ(imported.width, source.width);
    ASSERT_EQ(imported.height, source.height);
    EXPECT_TRUE(imported.pixels == source.pixels);

    // Saving writes the picture's files.
    object_test::LayerDocument document;
    document.Add(design.release());
    for (int version : {5, 6}) {
        SCOPED_TRACE(version);
        PROJECT_DOCUMENT read;
        object_test::RoundTrip(version, document.document, read, temp);
        std::vector<CQZ_MivoObjectImage*> back;
        for (CQZ_MivoObject* member : object_test::LayerMembers(read)) CollectImages(member, back);
        EXPECT_FALSE(images[0]->HasPendingPicture());
        ASSERT_EQ(back.size(), 1u);
        const CQZ_Image reopened = Pixels(*back[0]);
        EXPECT_EQ(reopened.width, source.width);
        EXPECT_TRUE(reopened.pixels == imported.pixels);
    }
}

}  // namespace
