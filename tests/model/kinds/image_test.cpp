// Image objects: sizes, stored files, names that never collide, and the
// binary record.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "foundation/files/app_folders.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/image_file_cache.h"
#include "model/kinds/picture_codec.h"
#include "image_test_support.h"
#include "support/image_canvas.h"
#include "support/image_compare.h"
#include "support/special_files.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

using image_test::PathOf;
using image_test::Picture;

// Python writes a 40 x 30 RGB PNG of 32 colours (few enough for GIF) at 300 dpi and the same
// picture as PPM, which cjpeg turns into a JPEG.
const char* kFixtureScript = R"(
import struct, sys, zlib
folder = sys.argv[1]
w, h = 40, 30
pixels = [bytes(v for x in range(w) for v in (x % 8 * 6, y % 4 * 8, 90)) for y in range(h)]
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
png += chunk(b'pHYs', struct.pack('>IIB', 11811, 11811, 1))
png += chunk(b'IDAT', zlib.compress(b''.join(b'\0' + row for row in pixels))) + chunk(b'IEND', b'')
open(folder + '/pic.png', 'wb').write(png)
open(folder + '/pic.ppm', 'wb').write(b'P6 %d %d 255\n' % (w, h) + b''.join(pixels))
)";

// Making the fixture files is a separate step, not part of SetUp, so tests that build their
// pictures in memory need no outside tools.
class ImageTest : public image_test::AssetFolderTest {
protected:
    // Needs python3 and cjpeg on the path. The return type is void because gtest's ASSERT macros
    // require it, and a failed one leaves this method but not the test that called it.
    void MakeFixtures() {
        temp.write("make.py", kFixtureScript);
        ASSERT_EQ(runCommand("python3 " + shellQuote((temp / "make.py").string()) + " " +
                             shellQuote(temp.path().string()))
                      .exitCode,
                  0);
        // Must follow the script, which writes the PPM read here. The JPEG is lossy, so tests
        // compare its colours within a tolerance.
        ASSERT_EQ(runCommand("cjpeg -quality 90 " + shellQuote((temp / "pic.ppm").string()) +
                             " > " + shellQuote((temp / "pic.jpg").string()))
                      .exitCode,
                  0);
    }
};

// Outline sizes are in units of 96 to the inch: 3000 pixels at 300 dpi are 10 inches, so 960
// units, and at 200 dpi they are 15 inches, so 1440. The display size is a separate pixel count
// that may be smaller but keeps the proportions, as 720 x 480 does for 3000 x 2000.
TEST_F(ImageTest, PictureSizesFollowTheResolution) {
    struct Case {
        std::uint32_t pixelsWide, pixelsHigh;
        int dpi;
        int displayWidth, displayHeight;
        double width, height;
    } cases[] = {{3000, 2000, 300, 3000, 2000, 960, 640},
                 {3000, 2000, 200, 720, 480, 1440, 960},
                 // Few inches, many pixels: the display copy has at most 4096 a side.
                 {6000, 3000, 1200, 4096, 2048, 480, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CQZ_MivoObjectImage image;
        ASSERT_TRUE(image.SetPicture(Picture(c.pixelsWide, c.pixelsHigh, c.dpi), SET_PICTURE_SIZE));
        EXPECT_EQ(image.displayWidth, c.displayWidth);
        EXPECT_EQ(image.displayHeight, c.displayHeight);
        // The reduced copy must really have the size the object states, not just carry the
        // numbers.
        EXPECT_EQ(image.displayCopy.width, std::uint32_t(c.displayWidth));
        const BOX_2D& box = image.GetOutlineBounds();
        EXPECT_NEAR(box.x1 - box.x0, c.width, 1e-9);
        EXPECT_NEAR(box.y1 - box.y0, c.height, 1e-9);
    }
}

TEST_F(ImageTest, JpegIsStoredUnchangedAndOtherFilesAsPng) {
    MakeFixtures();
    CQZ_MivoObjectImage jpeg;
    ASSERT_TRUE(jpeg.LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    EXPECT_EQ(jpeg.pictureFormat, PICTURE_FORMAT_JPEG);
    // cmp exits with 0 only for identical files, so this fails if the JPEG was encoded again on
    // the way in.
    EXPECT_EQ(runCommand("cmp " + shellQuote(jpeg.picturePath.GetPathUtf8()) + " " +
                         shellQuote((temp / "pic.jpg").string()))
                  .exitCode,
              0);
    EXPECT_EQ(jpeg.name.ToUtf8String(), "pic.jpg");
    EXPECT_EQ(jpeg.pictureWidth, 40);

    // The crop starts five pixels left of the picture, yet the result is the full 20 x 10. Cutting
    // it to the picture's edge would leave a width of 15.
    const std::array<int32_t, 4> crop = {-5, 0, 20, 10};
    CQZ_MivoObjectImage cropped;
    ASSERT_TRUE(cropped.LoadFromFile(PathOf(temp / "pic.jpg"), &crop));
    // A cropped picture no longer matches the source file's bytes, so it is stored as PNG even
    // when it came from a JPEG.
    EXPECT_EQ(cropped.pictureFormat, PICTURE_FORMAT_PNG);
    EXPECT_EQ(cropped.pictureWidth, 20);
    EXPECT_EQ(cropped.pictureHeight, 10);

    CQZ_MivoObjectImage png;
    ASSERT_TRUE(png.LoadFromFile(PathOf(temp / "pic.png"), nullptr));
    EXPECT_EQ(png.pictureFormat, PICTURE_FORMAT_PNG);
    // The PNG states 11811 pixels a metre, and 11811 * 0.0254 = 299.9994, which has to be rounded
    // to 300 and not cut to 299.
    EXPECT_EQ(png.resolutionX, 300);
    const BOX_2D& box = png.GetOutlineBounds();
    // 40 pixels at 300 dpi come to 12.8 units.
    EXPECT_NEAR(box.x1 - box.x0, 40 * 96.0 / 300, 1e-9);
    CQZ_Image decoded;
    ASSERT_TRUE(png.LoadImage(decoded));
    EXPECT_EQ(decoded.pixels[4 * 5], 30);  // red of pixel 5 of row 0

    CQZ_MivoObjectImage missing;
    EXPECT_FALSE(missing.LoadFromFile(PathOf(temp / "none.png"), nullptr));
    // The script exists but is no picture, so this fails on the content where the line before
    // fails on the missing file. Neither may leave a path behind.
    EXPECT_FALSE(missing.LoadFromFile(PathOf(temp / "make.py"), nullptr));
    EXPECT_TRUE(missing.picturePath.IsEmpty());
}

TEST_F(ImageTest, PicturesOfEveryFormatLoad) {
    MakeFixtures();
    const std::string ppm = shellQuote((temp / "pic.ppm").string());
    const struct {
        const char* name;
        const char* command;
    } tools[] = {{"pic.gif", "pamtogif"}, {"pic.bmp", "ppmtobmp"}, {"pic.tif", "pnmtotiff"}};
    // The remaining formats are made from the same PPM by netpbm's converters, which must be
    // installed. One set of expected values then serves for each format.
    for (const auto& tool : tools) {
        ASSERT_EQ(runCommand(std::string(tool.command) + " " + ppm + " > " +
                             shellQuote((temp / tool.name).string()) + " 2>/dev/null")
                      .exitCode,
                  0)
            << tool.command;
    }
    for (const char* name : {"pic.png", "pic.jpg", "pic.gif", "pic.bmp", "pic.tif"}) {
        SCOPED_TRACE(name);
        CQZ_MivoObjectImage image;
        ASSERT_TRUE(image.LoadFromFile(PathOf(temp / name), nullptr));
        EXPECT_EQ(image.pictureWidth, 40);
        // The size is checked before any sample is read, since the index below assumes rows of 40
        // pixels.
        EXPECT_EQ(image.pictureHeight, 30);
        CQZ_Image decoded;
        ASSERT_TRUE(image.LoadImage(decoded));
        // Pixel (5, 2): red 30, green 16, blue 90 (JPEG within its loss).
        const std::uint8_t* p = &decoded.pixels[(2 * 40 + 5) * 4];
        EXPECT_NEAR(p[0], 30, 6);
        EXPECT_NEAR(p[1], 16, 6);
        EXPECT_NEAR(p[2], 90, 6);
        // None of the source files has transparency, so decoding must fill in full alpha. This is
        // checked exactly, also for the JPEG.
        EXPECT_EQ(p[3], 255);
    }
}

// Damaged input must make LoadFromFile return false, whether the file is empty, cut short or wrong
// about its own size.
TEST_F(ImageTest, DamagedPictureFilesAreRefused) {
    MakeFixtures();
    for (const char* name : {"pic.png", "pic.jpg"}) {
        const std::string whole = temp.read(name);
        // Nothing at all, then ten bytes, which for the PNG are its 8-byte signature and two more,
        // then half the file, where the picture data breaks off.
        for (std::size_t keep : {std::size_t(0), std::size_t(10), whole.size() / 2}) {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(keep));
            temp.write("cut.bin", whole.substr(0, keep));
            CQZ_MivoObjectImage image;
            EXPECT_FALSE(image.LoadFromFile(PathOf(temp / "cut.bin"), nullptr));
        }
    }
    // A BMP header promising more pixels than the file holds.
    std::string bmp(54, '\0');
    // The fields are the offset of the pixels (54), the header size (40), then width and height of
    // 16 each. With one plane of 24 bits that promises 16 * 16 * 3 = 768 bytes, but the file ends
    // with the header.
    bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40, bmp[18] = 0x10, bmp[22] = 0x10;
    bmp[26] = 1, bmp[28] = 24;
    temp.write("big.bmp", bmp);
    CQZ_MivoObjectImage image;
    EXPECT_FALSE(image.LoadFromFile(PathOf(temp / "big.bmp"), nullptr));
    // A pipe or a device is no picture, and opening one must not wait.
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_MivoObjectImage special;
        CQZ_FilePath file;
        file.SetPathUtf8(path);
        return special.LoadFromFile(file, nullptr);
    });
}

TEST_F(ImageTest, FilesAreNeverOverwritten) {
    const std::uint8_t first[] = {1, 2, 3};
    const std::uint8_t second[] = {4, 5, 6, 7};
    CQZ_MivoObjectImage a, b;
    // Three arbitrary bytes are accepted, so SetFromPngData stores what it is given without
    // decoding it. With true as the last argument, an import file with the same bytes is written
    // too.
    ASSERT_TRUE(a.SetFromPngData(first, sizeof first, true));
    // Same identifiers as a: b must pick other names, leaving a's files.
    b.fileSerial = a.fileSerial;
    b.fileNumber = a.fileNumber;
    ASSERT_TRUE(b.SetFromPngData(second, sizeof second, true));
    EXPECT_NE(a.picturePath.GetPath(), b.picturePath.GetPath());
    // The first object's files are read after the second has stored, which is when an overwrite
    // would show.
    EXPECT_EQ(testing_support::readFile(a.picturePath.GetPathUtf8()), std::string("\1\2\3"));
    EXPECT_EQ(testing_support::readFile(a.importPath.GetPathUtf8()), std::string("\1\2\3"));
    EXPECT_EQ(testing_support::readFile(b.picturePath.GetPathUtf8()).size(), 4u);
    // A null pointer is refused even when the stated length is not zero.
    EXPECT_FALSE(a.SetFromJpegData(nullptr, 3, false));
}

TEST_F(ImageTest, WriteErrorsAreReported) {
    // The folder does not exist, so any attempt to write a file in it fails. TearDown puts the
    // saved folder back.
    GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(temp / "no" / "such");
    CQZ_MivoObjectImage image;
    const std::uint8_t bytes[] = {1};
    EXPECT_FALSE(image.SetFromPngData(bytes, 1, false));
    // A failed write must leave the path empty, so the object does not point at a file that is not
    // there.
    EXPECT_TRUE(image.picturePath.IsEmpty());
    EXPECT_FALSE(image.SetPicture(Picture(4, 4, 72), SET_PICTURE_STORE));
    EXPECT_FALSE(image.SetPicture(Picture(4, 4, 72), SET_PICTURE_NONE));  // the display file
}

TEST_F(ImageTest, CutDrawTypeIsAlwaysPrint) {
    CQZ_MivoObjectImage image;
    int type = 0;
    // The return value 0 is separate from the type, which comes back through the argument as 4.
    EXPECT_EQ(image.GetCutDrawType(type), 0);
    EXPECT_EQ(type, 4);
    // Setting another type has no effect, and the field still holds 4 afterwards.
    image.SetCutDrawType(1);
    EXPECT_EQ(image.cutDrawType, 4);
    EXPECT_FALSE(image.CanBeCut());
}

// Puts the image into a group and returns the group's record, since an image is recorded here as a
// child. Pass a newly made image and do not use it after the call, when the group is gone.
std::vector<std::uint8_t> WriteGroupWith(CQZ_MivoObjectImage* image) {
    CQZ_MivoObjectGroup group;
    group.AddChild(image);
    CQZ_BitStreamLittleEndian stream;
    group.WriteBinary(stream, 77);
    stream.Flush();
    return stream.Data();
}

// Reads a record made by WriteGroupWith and returns whether the group accepted it. The number 77
// must match the one used for writing. The bytes are taken by value, so a test can go on damaging
// its own copy.
bool ReadGroup(std::vector<std::uint8_t> bytes, CQZ_MivoObjectGroup& group) {
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY);
    return group.ReadBinary(reader, 77);
}

// Writes an image and reads it back, then changes single bytes of the record to check that the
// reader refuses them.
TEST_F(ImageTest, BinaryRecordCarriesThePictureBytes) {
    MakeFixtures();
    auto* image = new CQZ_MivoObjectImage;
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    const std::string source = temp.read("pic.jpg");
    const auto bytes = WriteGroupWith(image);

    CQZ_MivoObjectGroup copy;
    ASSERT_TRUE(ReadGroup(bytes, copy));
    ASSERT_EQ(copy.children.size(), 1u);
    auto* read = dynamic_cast<CQZ_MivoObjectImage*>(copy.children[0]);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->pictureFormat, PICTURE_FORMAT_JPEG);
    // The image read back must own a stored file with the JPEG's exact bytes, which can only have
    // come from the record.
    EXPECT_EQ(testing_support::readFile(read->picturePath.GetPathUtf8()), source);
    EXPECT_EQ(read->name.ToUtf8String(), "pic.jpg");
    EXPECT_EQ(read->pictureWidth, 40);
    const BOX_2D& box = read->GetOutlineBounds();
    EXPECT_NEAR(box.x1 - box.x0, 40 * 96.0 / read->resolutionX, 1e-9);

    // The picture size field (after the group's fixed fields and the image's
    // name) stated larger than what follows.
    const std::size_t groupHeader = 140 + 1;  // the group's record and the child's type byte
    // The 7 is the length of the name "pic.jpg", so the sum holds for this fixture alone: 141 + 30
    // = 171. A change to the record's layout or to the file name moves this offset.
    const std::size_t sizeAt = groupHeader + 4 + 4 + 2 + 7 + 4 + 4 + 4 + 1;
    // Confirms the offset before anything is damaged by comparing the low 16 bits of the size, low
    // byte first. Without it, a wrong offset could make the refusals below pass for another
    // reason.
    ASSERT_EQ(bytes[sizeAt] | bytes[sizeAt + 1] << 8, int(source.size() & 0xFFFF));
    auto damaged = bytes;
    // This is the highest byte of the 4-byte size, so the record now claims at least 0x30000000
    // bytes, about 805 million, far more than follow.
    damaged[sizeAt + 3] = 0x30;
    CQZ_MivoObjectGroup refused;
    EXPECT_FALSE(ReadGroup(damaged, refused));
    damaged = bytes;
    // The format byte comes right before the size. The record is copied afresh first, so this is
    // its one fault.
    damaged[sizeAt - 1] = 9;  // an unknown picture format
    EXPECT_FALSE(ReadGroup(damaged, refused));
}

// A record refused after its picture was stored leaves no file behind in the
// asset folder.
TEST_F(ImageTest, RefusedRecordsLeaveNoPictureFiles) {
    MakeFixtures();
    auto* image = new CQZ_MivoObjectImage;
    ASSERT_TRUE(image->LoadFromFile(PathOf(temp / "pic.jpg"), nullptr));
    const auto good = WriteGroupWith(image);
    // Four bytes past the size field of the test above, where the picture's own bytes begin: 171 +
    // 4 = 175.
    const std::size_t pictureAt = 140 + 1 + 4 + 4 + 2 + 7 + 4 + 4 + 4 + 1 + 4;
    const std::size_t pictureBytes = temp.read("pic.jpg").size();
    // The two marker bytes show that the offset is right, so the fill below hits the picture and
    // not the fields around it.
    ASSERT_EQ(good[pictureAt], 0xFF);  // the start of the JPEG
    ASSERT_EQ(good[pictureAt + 1], 0xD8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto garbled = good;
    // The size field and everything after the picture stay as they were, so the record can still
    // be walked and it is the decoding that fails.
    std::fill(garbled.begin() + pictureAt, garbled.begin() + pictureAt + pictureBytes, 0x5A);
    const Case cases[] = {
        {"a picture that does not decode", garbled},
        {"a path section cut short after a good picture",
         std::vector<std::uint8_t>(good.begin(), good.end() - 3)},
    };
    // Collects the paths and not just their number, so a file swapped for another one would show
    // as well.
    auto assetFiles = [&] {
        std::set<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(temp / "assets"))
            files.insert(entry.path());
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = assetFiles();
        {
            // The inner block destroys the group before the folder is looked at, so whatever it
            // still holds is gone by then.
            CQZ_MivoObjectGroup refused;
            EXPECT_FALSE(ReadGroup(c.bytes, refused));
        }
        EXPECT_EQ(assetFiles(), before);
    }
    // The same record unharmed stores its files.
    const auto before = assetFiles();
    CQZ_MivoObjectGroup read;
    ASSERT_TRUE(ReadGroup(good, read));
    // Shows that reading does store files in this set-up. Otherwise the cases above would pass
    // even if no read ever wrote one.
    EXPECT_GT(assetFiles().size(), before.size());
}

}  // namespace

namespace {

// Follows the count for one picture file through storing, sharing, destroying and releasing. A
// count of zero does not by itself remove the file.
TEST_F(ImageTest, SharedPictureFilesAreCounted) {
    auto first = std::make_unique<CQZ_MivoObjectImage>();
    ASSERT_TRUE(first->SetPicture(Picture(8, 8, 72), SET_PICTURE_STORE));
    // The cache counts by file name without the folder. The name is copied out because the object
    // it comes from is destroyed below.
    const std::u16string key = first->picturePath.GetFileName();
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 1);

    // A copy shares the files and takes its own reference.
    auto copy = std::make_unique<CQZ_MivoObjectImage>();
    copy->picturePath = first->picturePath;
    copy->displayPath = first->displayPath;
    // Assigning the paths by hand counts nothing, so the reference is added explicitly, and only
    // once the paths say which file is meant.
    IMAGE_FILE_CACHE::AddRef(copy.get());
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 2);

    const std::string picture = first->picturePath.GetPathUtf8();
    // Destroying an image gives up its reference, here from 2 to 1, and the file stays for the
    // copy.
    first.reset();
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 1);
    EXPECT_TRUE(std::filesystem::exists(picture));
    IMAGE_FILE_CACHE::Release(copy.get());
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 0);
    // Releasing once too often leaves the count at 0 and does not take it below.
    IMAGE_FILE_CACHE::Release(copy.get());
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 0);
    EXPECT_TRUE(std::filesystem::exists(picture));

    // No reference for a file that is gone.
    std::filesystem::remove(picture);
    // The copy still holds the path, but the file has been removed from disk, so the count must
    // stay at 0.
    IMAGE_FILE_CACHE::AddRef(copy.get());
    EXPECT_EQ(IMAGE_FILE_CACHE::CountOf(key), 0);
}

}  // namespace

namespace {

// Whether the pixel of the surface is painted.
bool Painted(cairo_surface_t* surface, int x, int y) {
    // Any alpha other than zero counts as painted, whatever the colour, so half-covered edge
    // pixels count too.
    return testing_support::AlphaAt(surface, x, y) != 0;
}

// Printing with the page turned must place the picture elsewhere while the object itself keeps its
// transform and bounds.
TEST_F(ImageTest, PrintingATurnedPageLeavesTheObjectAlone) {
    CQZ_MivoObjectImage image;
    ASSERT_TRUE(image.SetPicture(Picture(100, 50, 96), SET_PICTURE_SIZE | SET_PICTURE_DISPLAY));
    // Translate takes inches, so 10 / 96 and 20 / 96 move the picture by 10 and 20 units. At 96
    // dpi it then covers 10 to 110 across and 20 to 70 down.
    image.Translate(10.0 / 96, 20.0 / 96, TRANSFORM_COMMIT);
    // Both are copies taken before printing. A reference would follow a change and the comparison
    // at the end could not fail.
    const MATRIX_3X3 transform = image.transform;
    const BOX_2D bounds = image.GetBounds();
    ASSERT_NEAR(bounds.x0, 10, 1e-9);
    ASSERT_NEAR(bounds.y0, 20, 1e-9);

    CQZ_ImagePrintSettings settings;  // 96 dpi, page 6 inches high
    settings.rotate = true;
    const testing_support::ImageCanvas canvas(600, 600);
    cairo_surface_t* page = canvas.surface;
    ASSERT_TRUE(image.DrawForPrint(canvas.context, settings));

    // Turned, the picture is 50 wide and 100 high at left 576 - 20 - 50, top 10.
    EXPECT_TRUE(Painted(page, 510, 15));
    EXPECT_TRUE(Painted(page, 550, 105));
    EXPECT_FALSE(Painted(page, 500, 15));
    EXPECT_FALSE(Painted(page, 510, 115));
    EXPECT_FALSE(Painted(page, 15, 25));  // the unturned place

    // Compared byte for byte, so even a rounding difference from turning the object and turning it
    // back would fail.
    EXPECT_EQ(std::memcmp(&image.transform.Get(), &transform, sizeof transform), 0);
    EXPECT_EQ(std::memcmp(&image.GetBounds(), &bounds, sizeof bounds), 0);
}

}  // namespace
