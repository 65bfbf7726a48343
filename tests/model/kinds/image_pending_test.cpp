// Pictures stored for later: kept decoded until a file is needed, then
// written with the very bytes storing at once writes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "image_test_support.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/image_file_cache.h"
#include "model/render/render_test_support.h"
#include "support/temp_dir.h"

namespace {

using image_test::Picture;
using image_test::SetPixel;
using render_test::Page;
using testing_support::readFile;

// Storing later is the plain store flag with one more set beside it, so tests can compare the two
// ways by changing nothing but this argument.
constexpr SET_PICTURE_FLAGS kLater = SET_PICTURE_STORE | SET_PICTURE_STORE_LATER;

// A picture of many colours and alphas, so that any change of a sample or
// of the encoding shows in the bytes.
CQZ_Image Varied(std::uint32_t width, std::uint32_t height, int dpi) {
    // Picture supplies a 32-bit buffer of the right size, which SetPixel then overwrites pixel by
    // pixel.
    CQZ_Image picture = Picture(width, height, dpi);
    // The multiplier spreads one number over the three colour bytes: pixel (1, 0) gives 37 *
    // 0x010305 = 0x256FB9, so red 37, green 111, blue 185. Its alpha is 255 - 30 = 225. Alpha runs
    // in seven steps from 255 down to 75, so no pixel is wholly transparent.
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            SetPixel(picture, x, y, (x * 37u + y * 11u) * 0x010305u & 0xFFFFFF,
                     static_cast<std::uint8_t>(255 - (x + y) % 7 * 30));
    return picture;
}

// Builds three bytes a pixel with no padding between rows. The resolution is not set here, so the
// picture keeps whatever a new CQZ_Image starts with. SetPixel must not be used on it, since that
// steps four bytes a pixel.
CQZ_Image Rgb24(std::uint32_t width, std::uint32_t height) {
    CQZ_Image picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 24;
    picture.pixels.resize(std::size_t(width) * height * 3);
    // Since 29 and 251 have no common factor, the samples repeat after 251 bytes, which is no
    // multiple of the three bytes of a pixel. Byte 9, for example, is 261 % 251 = 10.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(i * 29 % 251);
    return picture;
}

// Counts the direct entries of the folder without going into subfolders. A missing folder makes
// the iterator throw, which fails the test instead of counting as zero.
std::size_t FilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

// These are EXPECT checks, so one call reports each field that differs. The samples are compared
// through EXPECT_TRUE, which reports a mismatch without listing the buffers.
void ExpectSamePicture(const CQZ_Image& a, const CQZ_Image& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.bitsPerPixel, b.bitsPerPixel);
    EXPECT_EQ(a.resolutionX, b.resolutionX);
    EXPECT_EQ(a.resolutionY, b.resolutionY);
    EXPECT_TRUE(a.pixels == b.pixels);
}

// gtest builds a new fixture for each test, so each one starts with an empty asset folder and
// cannot see files from another test.
class ImagePendingTest : public image_test::AssetFolderTest {};

// One object stores at once and serves as the reference, while the other waits. They are compared
// twice, while the second has no files and after it has written them.
TEST_F(ImagePendingTest, APictureStoredLaterWritesTheFilesStoringAtOnceWrites) {
    struct Case {
        const char* name;
        CQZ_Image picture;
    } cases[] = {
        {"its own thumbnail", Varied(40, 30, 72)},
        {"a reduced thumbnail", Varied(900, 5, 72)},
        {"300 dpi", Varied(17, 9, 300)},
        {"no resolution", Varied(6, 6, 0)},
        {"24-bit samples", Rgb24(13, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectImage now, later;
        ASSERT_TRUE(now.SetPicture(c.picture, SET_PICTURE_STORE));
        // Counted after the first object has stored, so its files are part of the starting number.
        // The count is taken anew for each case, and files from earlier cases do not matter.
        const std::size_t filesBefore = FilesIn(temp / "assets");
        ASSERT_TRUE(later.SetPicture(c.picture, kLater));

        // Nothing is written yet, yet the object is as complete as the other.
        EXPECT_TRUE(later.HasPendingPicture());
        EXPECT_EQ(FilesIn(temp / "assets"), filesBefore);
        // Empty paths are the mark of a picture without files. Code that needs a path has to call
        // StorePendingPicture first.
        EXPECT_TRUE(later.picturePath.IsEmpty());
        EXPECT_TRUE(later.importPath.IsEmpty());
        EXPECT_TRUE(later.displayPath.IsEmpty());
        EXPECT_EQ(later.pictureWidth, now.pictureWidth);
        EXPECT_EQ(later.resolutionX, now.resolutionX);
        EXPECT_EQ(later.displayWidth, now.displayWidth);
        EXPECT_EQ(later.displayHeight, now.displayHeight);
        ExpectSamePicture(later.displayCopy, now.displayCopy);
        CQZ_Image fromNow, fromLater;
        ASSERT_TRUE(now.LoadImage(fromNow));
        // With no path set, this load can be served from memory alone, and it must give the
        // samples the other object reads from its file.
        ASSERT_TRUE(later.LoadImage(fromLater));
        ExpectSamePicture(fromLater, fromNow);

        ASSERT_TRUE(later.StorePendingPicture());
        EXPECT_FALSE(later.HasPendingPicture());
        // Three files are written: the picture, the import file and the display file, one for each
        // path member checked below.
        EXPECT_EQ(FilesIn(temp / "assets"), filesBefore + 3);
        for (auto path : {&CQZ_MivoObjectImage::picturePath, &CQZ_MivoObjectImage::importPath,
                          &CQZ_MivoObjectImage::displayPath}) {
            ASSERT_FALSE((later.*path).IsEmpty());
            // The names must differ although the contents are equal, because both objects live in
            // the same folder and neither may replace the files of the other.
            EXPECT_NE((later.*path).GetPathUtf8(), (now.*path).GetPathUtf8());
            EXPECT_EQ(readFile((later.*path).GetPathUtf8()), readFile((now.*path).GetPathUtf8()));
        }
        // Writing late must also register the object's reference, which could not be counted while
        // there was no file name.
        EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(later.picturePath.GetFileName()), 1);
        // Read back from its file now, the picture is the same.
        ASSERT_TRUE(later.LoadImage(fromLater));
        ExpectSamePicture(fromLater, fromNow);
        EXPECT_TRUE(later.StorePendingPicture());  // nothing left to write
    }
}

// TakePicture is measured against SetPicture with the same flags. The test above ties SetPicture's
// late files to those stored at once, so equal bytes here link the moved picture to them too.
TEST_F(ImagePendingTest, APictureTakenWaitsAndIsWrittenAsACopiedOne) {
    const CQZ_Image cases[] = {Varied(40, 30, 72), Varied(900, 5, 72), Varied(6, 6, 0),
                               Rgb24(13, 7)};
    for (const CQZ_Image& picture : cases) {
        SCOPED_TRACE(std::to_string(picture.width) + "x" + std::to_string(picture.height));
        CQZ_MivoObjectImage copied, taken;
        ASSERT_TRUE(copied.SetPicture(picture, kLater));
        // TakePicture is given its picture by move, so it gets a copy of its own and the case
        // stays whole for the trace and the other object.
        CQZ_Image given = picture;
        ASSERT_TRUE(taken.TakePicture(std::move(given), kLater));
        EXPECT_TRUE(taken.HasPendingPicture());
        EXPECT_EQ(taken.pictureWidth, copied.pictureWidth);
        EXPECT_EQ(taken.pictureHeight, copied.pictureHeight);
        EXPECT_EQ(taken.resolutionX, copied.resolutionX);
        EXPECT_EQ(taken.displayWidth, copied.displayWidth);
        EXPECT_EQ(taken.displayHeight, copied.displayHeight);
        ExpectSamePicture(taken.displayCopy, copied.displayCopy);
        // Both objects are still waiting here, so this compares the pictures held in memory before
        // either is written.
        CQZ_Image fromCopied, fromTaken;
        ASSERT_TRUE(copied.LoadImage(fromCopied));
        ASSERT_TRUE(taken.LoadImage(fromTaken));
        ExpectSamePicture(fromTaken, fromCopied);
        ASSERT_TRUE(copied.StorePendingPicture());
        ASSERT_TRUE(taken.StorePendingPicture());
        for (auto path : {&CQZ_MivoObjectImage::picturePath, &CQZ_MivoObjectImage::importPath,
                          &CQZ_MivoObjectImage::displayPath}) {
            ASSERT_FALSE((taken.*path).IsEmpty());
            EXPECT_EQ(readFile((taken.*path).GetPathUtf8()),
                      readFile((copied.*path).GetPathUtf8()));
        }
    }
}

TEST_F(ImagePendingTest, OutputDrawsAWaitingPictureAsItsFileWouldBeDrawn) {
    // Wider than the display limit: output must draw the full picture, which
    // only memory holds before the files are written.
    const CQZ_Image picture = Varied(800, 3, 72);
    CQZ_MivoObjectImage now, later;
    ASSERT_TRUE(now.SetPicture(picture, SET_PICTURE_STORE));
    ASSERT_TRUE(later.SetPicture(picture, kLater));
    // If the display copy were as wide as the picture, drawing from it would look the same and the
    // comparison below would prove nothing.
    ASSERT_LT(later.displayCopy.width, 800u);
    Page fromFile(800, 3), fromMemory(800, 3);
    EXPECT_TRUE(now.Render(&fromFile.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
    EXPECT_TRUE(
        later.Render(&fromMemory.surface, RENDER_FILL | RENDER_FOR_OUTPUT, nullptr, nullptr));
    // Drawing for output must read the waiting picture without writing it.
    EXPECT_TRUE(later.HasPendingPicture());
    // Differences are summed over the 2400 pixels, so a failure gives one number instead of a
    // message for each pixel.
    int differing = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 800; ++x) differing += fromFile.At(x, y) == fromMemory.At(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    // Two blank pages would also agree, so one pixel near the middle must be painted.
    EXPECT_FALSE(fromMemory.IsWhite(401, 1));
}

TEST_F(ImagePendingTest, CopiesAndRecordsWriteTheFilesFirst) {
    const CQZ_Image picture = Varied(20, 10, 96);
    CQZ_MivoObjectImage now;
    ASSERT_TRUE(now.SetPicture(picture, SET_PICTURE_STORE));
    // The bytes stored at once are the measure for the clone, the recorded image and the image
    // read back.
    const std::string expected = readFile(now.picturePath.GetPathUtf8());

    // A copy shares the written files and counts its reference on them.
    auto original = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(original->SetPicture(picture, kLater));
    // Clone has to write the waiting picture before it copies the paths. Otherwise the copy would
    // have neither files to share nor a reference to count.
    std::unique_ptr<CQZ_MivoObject> copied(original->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    auto* copy = dynamic_cast<CQZ_MivoObjectImage*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(original->HasPendingPicture());
    EXPECT_FALSE(copy->HasPendingPicture());
    EXPECT_EQ(copy->picturePath.GetPathUtf8(), original->picturePath.GetPathUtf8());
    EXPECT_EQ(readFile(copy->picturePath.GetPathUtf8()), expected);
    // One reference belongs to the original and one to the copy.
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(copy->picturePath.GetFileName()), 2);
    EXPECT_FALSE(copy->displayPath.IsEmpty());

    // The binary record carries the picture's bytes: the one read from it
    // stores the same.
    auto* recorded = new CQZ_MivoObjectImage;
    ASSERT_TRUE(recorded->SetPicture(picture, kLater));
    CQZ_MivoObjectGroup group;
    group.AddChild(recorded);
    CQZ_BitStreamLittleEndian stream;
    // Writing the group must make its child store the waiting picture, as the checks on recorded
    // show. The reader below is given the same number, 77.
    group.WriteBinary(stream, 77);
    stream.Flush();
    EXPECT_FALSE(recorded->HasPendingPicture());
    EXPECT_EQ(readFile(recorded->picturePath.GetPathUtf8()), expected);
    std::vector<std::uint8_t> bytes = stream.Data();
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY);
    CQZ_MivoObjectGroup read;
    ASSERT_TRUE(read.ReadBinary(reader, 77));
    ASSERT_EQ(read.children.size(), 1u);
    auto* image = dynamic_cast<CQZ_MivoObjectImage*>(read.children[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(readFile(image->picturePath.GetPathUtf8()), expected);
}

TEST_F(ImagePendingTest, AnotherPictureReplacesTheWaitingOne) {
    const CQZ_Image first = Varied(10, 10, 72), second = Varied(12, 4, 150);
    // The second picture is stored at once in one turn and left waiting in the other. Either way
    // the first must be dropped, or a later write would bring it back.
    for (const SET_PICTURE_FLAGS flags : {SET_PICTURE_STORE, kLater}) {
        SCOPED_TRACE(int(flags));
        CQZ_MivoObjectImage image;
        ASSERT_TRUE(image.SetPicture(first, kLater));
        ASSERT_TRUE(image.SetPicture(second, flags));
        EXPECT_EQ(image.HasPendingPicture(), flags == kLater);
        // Succeeds in both turns: with nothing waiting it has no work, otherwise it writes the
        // second picture.
        ASSERT_TRUE(image.StorePendingPicture());
        CQZ_Image loaded;
        ASSERT_TRUE(image.LoadImage(loaded));
        // Width 12 and 150 dpi belong to the second picture; the first would give 10 and 72.
        EXPECT_EQ(loaded.width, 12u);
        EXPECT_EQ(loaded.resolutionX, 150);
    }
    // A picture file that cannot be loaded leaves no picture waiting either.
    CQZ_MivoObjectImage failed;
    ASSERT_TRUE(failed.SetPicture(first, kLater));
    EXPECT_FALSE(failed.LoadFromFile(image_test::PathOf(temp / "gone.png"), nullptr));
    EXPECT_FALSE(failed.HasPendingPicture());
    CQZ_Image loaded;
    // The failed load dropped the waiting picture and set no file, so there is nothing left to
    // load from.
    EXPECT_FALSE(failed.LoadImage(loaded));
}

TEST_F(ImagePendingTest, AFailedWriteKeepsThePictureWaiting) {
    CQZ_MivoObjectImage image;
    ASSERT_TRUE(image.SetPicture(Varied(8, 8, 72), kLater));
    // The folder does not exist and storing does not create it, so the write fails.
    GetAppFolders().folders[APP_FOLDER_ASSETS] = image_test::PathOf(temp / "no" / "such");
    EXPECT_FALSE(image.StorePendingPicture());
    EXPECT_TRUE(image.HasPendingPicture());
    // No path may be set for a file that was not written, or the object would seem stored.
    EXPECT_TRUE(image.picturePath.IsEmpty());
    // With the folder back, the same call succeeds because the failed attempt kept the decoded
    // picture.
    GetAppFolders().folders[APP_FOLDER_ASSETS] = image_test::PathOf(temp / "assets");
    EXPECT_TRUE(image.StorePendingPicture());
    EXPECT_TRUE(image.picturePath.Exists());
}

}  // namespace
