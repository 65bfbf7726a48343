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
#include "platform/files/outside_file.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/projectfile/v456/object_test_support.h"

namespace {

namespace fs = std::filesystem;

// Every image object at or below `object`.
void CollectImages(CQZ_MivoObject* object, std::vector<CQZ_MivoObjectImage*>& out) {
    // A null object adds nothing and ends the descent.
    if (object == nullptr) return;
    // An image is listed before its children and siblings follow in child order. The test of
    // repeated pictures relies on this to pair images with their sources by index. The pointers
    // are borrowed from the tree and last only as long as it does.
    if (auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object)) out.push_back(image);
    for (CQZ_MivoObject* child : object->children.ToVector()) CollectImages(child, out);
}

// Counts the regular files directly in the folder, not those in subfolders. The folder must exist,
// since the iterator throws otherwise.
std::size_t FilesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

// A fatal assertion cannot be used in a function that returns a value, so a failed load is
// recorded and the test goes on with whatever the picture holds.
CQZ_Image Pixels(CQZ_MivoObjectImage& image) {
    CQZ_Image picture;
    EXPECT_TRUE(image.LoadImage(picture));
    return picture;
}

class SvgPicturesSaved : public image_test::AssetFolderTest {};

TEST_F(SvgPicturesSaved, ImportWritesNothingAndTheSavedProjectReopensWithThePixels) {
    // Opaque, and every pixel another colour, so that any change shows.
    CQZ_Image source = image_test::Picture(9, 5, 72);
    // The mask keeps the sum within 24 bits of colour: at (8, 4) it is 17887356, past 0xFFFFFF,
    // and wraps to 1110140.
    for (std::uint32_t y = 0; y < source.height; ++y)
        for (std::uint32_t x = 0; x < source.width; ++x)
            image_test::SetPixel(source, x, y, (x * 0x1F3A07u + y * 0x05C811u) & 0xFFFFFF);
    std::vector<std::uint8_t> png;
    // PNG loses nothing, which is what allows the exact comparisons of pixels further down.
    ASSERT_TRUE(EncodePng(source, png));
    CQZ_ByteVector base64;
    ASSERT_TRUE(Base64Encode(png.data(), png.size(), base64));
    const fs::path svg = temp / "picture.svg";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the importer opens it.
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
    // The pixels can be loaded while the picture is still pending and the assets folder is empty.
    const CQZ_Image imported = Pixels(*images[0]);
    ASSERT_EQ(imported.width, source.width);
    ASSERT_EQ(imported.height, source.height);
    EXPECT_TRUE(imported.pixels == source.pixels);

    // Saving writes the picture's files.
    object_test::LayerDocument document;
    // `design` gives up the tree here. `images[0]` still points into it and is read inside the
    // loop, so the tree has to live on in the document.
    document.Add(design.release());
    // The two rounds start from different states: the first save finds the picture pending, the
    // second finds it already stored by the first.
    for (int version : {5, 6}) {
        SCOPED_TRACE(version);
        PROJECT_DOCUMENT read;
        object_test::RoundTrip(version, document.document, read, temp);
        std::vector<CQZ_MivoObjectImage*> back;
        for (CQZ_MivoObject* member : object_test::LayerMembers(read)) CollectImages(member, back);
        // This asks the image that was saved, not the one read back: saving itself must end the
        // pending state.
        EXPECT_FALSE(images[0]->HasPendingPicture());
        ASSERT_EQ(back.size(), 1u);
        const CQZ_Image reopened = Pixels(*back[0]);
        EXPECT_EQ(reopened.width, source.width);
        EXPECT_TRUE(reopened.pixels == imported.pixels);
    }
}

// A picture whose every pixel differs from its neighbours, `seed` apart.
CQZ_Image PatternedPicture(std::uint32_t width, std::uint32_t height, std::uint32_t seed) {
    CQZ_Image picture = image_test::Picture(width, height, 72);
    // The seed shifts each colour, so two seeds give pictures that differ at each pixel. Alpha
    // stays between 128 and 255, so no pixel is fully transparent: with seed 0x30507 the first
    // pixel gets 128 + 7 = 135.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            image_test::SetPixel(picture, x, y, (x * 0x1F3A07u + y * 0x05C811u + seed) & 0xFFFFFF,
                                 static_cast<std::uint8_t>(128 + (x + y + seed) % 128));
    return picture;
}

// The same text can be put into several hrefs, which is how one embedded picture comes to be drawn
// more than once.
std::string PngDataUri(const CQZ_Image& picture) {
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(EncodePng(picture, png));
    CQZ_ByteVector base64;
    EXPECT_TRUE(Base64Encode(png.data(), png.size(), base64));
    return "data:image/png;base64," + std::string(base64.begin(), base64.end());
}

CQZ_Image DecodedFile(const CQZ_FilePath& path) {
    std::vector<std::uint8_t> bytes;
    CQZ_Image picture;
    // 0 is the status of a successful read. Both checks are non-fatal, so after a failure the
    // caller compares an empty or partial picture and fails there as well.
    EXPECT_EQ(platform::ReadWholeFile(path.GetPathUtf8(), bytes, 1u << 26), 0);
    EXPECT_TRUE(DecodePng(bytes, picture));
    return picture;
}

// Images drawn again from one embedded picture, beside another picture:
// saved, each writes its own picture and its own display file, with the
// pixels it was drawn from and the display copy reduced from them.
TEST_F(SvgPicturesSaved, RepeatedPicturesSaveTheirOwnPixelsAndDisplayFiles) {
    struct Case {
        const char* name;
        std::uint32_t width, height;  // over ten inches at 72 dpi: a reduced display copy
    };
    // At 72 dpi, 9 pixels are an eighth of an inch and 800 are about 11.1 inches, so only the
    // second case passes the ten inch limit.
    const Case cases[] = {{"kept whole", 9, 5}, {"reduced", 800, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_Image first = PatternedPicture(c.width, c.height, 0);
        const CQZ_Image second = PatternedPicture(c.width, c.height, 0x30507);
        const std::string a = PngDataUri(first), b = PngDataUri(second);
        // Both cases use this name; opening the stream for writing replaces the document of the
        // case before.
        const fs::path svg = temp / "repeated.svg";
        std::ofstream(svg) << "<svg xmlns='http://www.w3.org/2000/svg' "
                              "xmlns:xlink='http://www.w3.org/1999/xlink' width='900' "
                              "height='90'><image y='0' xlink:href='"
                           << a << "'/><image y='20' xlink:href='" << b
                           << "'/><image y='40' xlink:href='" << a << "'/><image y='60' xlink:href='"
                           << a << "'/></svg>";
        CQZ_MivoObjectImporterSvg importer;
        std::unique_ptr<CQZ_MivoObject> design(
            importer.ImportFile(testing_support::PathOf(svg), 0x48));
        ASSERT_NE(design, nullptr);
        std::vector<CQZ_MivoObjectImage*> images;
        CollectImages(design.get(), images);
        ASSERT_EQ(images.size(), 4u);
        // The order follows the hrefs in the document: a, b, a, a. A mix-up between the repeated
        // picture and the one beside it would show at index 1 or 2.
        const CQZ_Image* sources[] = {&first, &second, &first, &first};
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(i);
            CQZ_MivoObjectImage& image = *images[i];
            const CQZ_Image& source = *sources[i];
            ASSERT_TRUE(image.HasPendingPicture());
            // Storing is called on the image directly, with no project saved. It has to fill both
            // paths that are read back below.
            ASSERT_TRUE(image.StorePendingPicture());
            const CQZ_Image stored = DecodedFile(image.picturePath);
            EXPECT_TRUE(stored.pixels == source.pixels);
            const CQZ_Image shown = DecodedFile(image.displayPath);
            // 720 pixels are ten inches at 72 dpi. The height is multiplied before it is divided:
            // 12 * 720 / 800 gives 10, whereas 720 / 800 first would give 0. A smaller picture is
            // expected unchanged.
            const CQZ_Image expected =
                c.width > 720 ? ResamplePicture(source, 720, c.height * 720 / c.width) : source;
            EXPECT_EQ(shown.width, expected.width);
            EXPECT_EQ(shown.height, expected.height);
            EXPECT_TRUE(shown.pixels == expected.pixels);
            // The copy held in memory has to match the display file just written.
            EXPECT_TRUE(image.displayCopy.pixels == expected.pixels);
            // Each image is compared with those before it, so each pair is met once. Images 0, 2
            // and 3 share their pixels and must still have separate files.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(images[j]->picturePath.GetPathUtf8(), image.picturePath.GetPathUtf8());
        }
    }
}

}  // namespace
