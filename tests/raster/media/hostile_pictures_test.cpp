// Small picture files that claim far more than they hold: a PNG text chunk of
// 2 GB, a damaged text chunk length of 1.6 GB, a GIF screen and a GIF image of
// a quarter of a billion pixels. Every reader of the program refuses them (or
// reads what they really hold) within a few megabytes; each would otherwise
// commit a gigabyte or more. They are the fuzz targets' seeds as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/kinds/picture_codec.h"
#include "raster/gif/gif_decoder.h"
#include "raster/media/media_importers.h"
#include "raster/png/image_png.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "ui/draw/draw_image.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

// Far below the gigabyte each file claims; room for the sanitizer's own
// bookkeeping. Under AddressSanitizer an allocation beyond the bound ends the
// child (libpng would take a failed allocation of a text chunk as a mere
// warning), so a reader that asks for the claimed size fails the test.
constexpr std::uint64_t kBudget = MiB(160);

std::vector<std::uint8_t> ReadSeed(const std::string& name) {
    std::ifstream in(testing_support::dataFile("../../fuzz/seeds/pic/" + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostilePictures, EveryReaderRefusesThemWithinTheBound) {
    struct Reader {
        const char* name;
        bool (*read)(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    };
    const Reader readers[] = {
        {"picture decoder",
         [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
             CQZ_Image picture;
             return DecodePicture(bytes, picture);
         }},
        {"fitted picture decoder",
         [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
             CQZ_Image picture;
             const PictureSizeChoice half = [](std::uint32_t w, std::uint32_t h, std::uint32_t& tw,
                                               std::uint32_t& th) {
                 tw = w / 2 + 1;
                 th = h / 2 + 1;
             };
             return DecodePictureFitted(bytes, SniffPictureFormat(bytes), half, picture);
         }},
        {"PNG codec",
         [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
             CQZ_ImagePng png;
             return png.DecodeMemory(bytes.data(), bytes.size());
         }},
        {"drawing services",
         [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
             DRAW_IMAGE image;
             return DrawImageServices().DecodePng(bytes.data(), bytes.size(), image);
         }},
        {"GIF decoder",
         [](const std::filesystem::path&, const std::vector<std::uint8_t>& bytes) {
             GIF_DECODER decoder;
             decoder.block = bytes.data();
             decoder.cursor = bytes.data();
             decoder.blockSize = static_cast<std::uint32_t>(bytes.size());
             CQZ_Image picture;
             return DecodeGif(&decoder, &picture);
         }},
        {"media importers",
         [](const std::filesystem::path& file, const std::vector<std::uint8_t>&) {
             CQZ_MediaImporterPng png;
             CQZ_MediaImporterGif gif;
             return png.Open(testing_support::PathOf(file)) ||
                    gif.Open(testing_support::PathOf(file));
         }},
    };
    testing_support::TempDir temp;
    for (const char* name : {"hostile_text_length.png", "hostile_text_damaged.png",
                             "hostile_screen.gif", "hostile_image.gif"}) {
        const std::vector<std::uint8_t> bytes = ReadSeed(name);
        ASSERT_GT(bytes.size(), 30u) << name;
        const auto file = temp.write(name, std::string(bytes.begin(), bytes.end()));
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(name) + " through the " + reader.name);
            EXPECT_EQ(RunBoundedChild(kBudget, [&] { return reader.read(file, bytes); }),
                      ChildOutcome::Refused);
        }
    }
}

// The GIF screen's one real pixel still reads when the screen is small: the
// guard is the data, not the shape.
TEST(HostilePictures, ASmallScreenWithTheSameImageStillReads) {
    std::vector<std::uint8_t> bytes = ReadSeed("hostile_screen.gif");
    ASSERT_GT(bytes.size(), 13u);
    bytes[6] = 3;  // screen 3 x 2
    bytes[7] = 0;
    bytes[8] = 2;
    bytes[9] = 0;
    CQZ_Image picture;
    ASSERT_TRUE(DecodePicture(bytes, picture));
    EXPECT_EQ(picture.width, 3u);
    EXPECT_EQ(picture.height, 2u);
}

}  // namespace
