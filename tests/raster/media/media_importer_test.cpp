/*
 * Runs the picture importers on files that command-line tools such as ImageMagick, exiftool and
 * netpbm write into a temporary folder, and compares sizes, pixels, resolutions and refusals with
 * known values or with another tool's reading. The fixture installs an importer registry before a
 * test and destroys it afterwards, since lookups by file go through shared state. A picture is
 * followed from finding or constructing an importer, through Open, to its fields or a copy made by
 * ReadImage. Where DecodePicture reads the same bytes, it has to agree with the importer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/codecs/exif_library.h"
#include "foundation/codecs/exif_orientation.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/tiff_library.h"
#include "raster/media/media_importer_registry.h"
#include "raster/media/media_importers.h"
#include "raster/raster_tool_support.h"
#include "raster/tiff/tiff_write.h"
#include "support/missing_library.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

class MediaImporters : public ::testing::Test {
protected:
    // Clears whatever registry is left before installing, because InstallMediaImporters fails
    // while one is in place. The assertion stops the test there, so registry is not looked up
    // after a failed installation.
    void SetUp() override {
        DestroyMediaImporterRegistries();
        ASSERT_TRUE(InstallMediaImporters());
        registry = FindMediaImporterRegistry();
    }
    void TearDown() override {
        // The finder is reset before the registries go, so that no lookup can be routed to them
        // while they are destroyed.
        SetMediaImporterFinder(nullptr);
        DestroyMediaImporterRegistries();
    }

    // Has ImageMagick write a picture into the temporary folder and returns its path. A failed
    // command is only recorded (EXPECT, not ASSERT), so the path comes back even when no file was
    // written. args must not be empty, because its last character is read.
    std::filesystem::path Make(const std::string& name, const std::string& args) {
        const auto file = temp / name;
        // A format prefix ("BMP3:") runs into the name.
        const std::string gap = args.back() == ':' ? "" : " ";
        EXPECT_TRUE(RunTool(std::string(kConvert) + " " + args + gap + Q(file)));
        return file;
    }

    testing_support::TempDir temp;
    // Borrowed from the global lookup and not deleted by the fixture itself; TearDown destroys the
    // registries.
    MEDIA_IMPORTER_REGISTRY* registry = nullptr;
};

TEST_F(MediaImporters, RegistryFindsTheReaderByNameThenByContent) {
    const auto jpg = Make("PHOTO.JPG", "-size 8x6 plasma:fractal -seed 1");
    const auto png = Make("tmp.png", "-size 8x6 xc:red");
    const auto bmp = Make("tmp.bmp", "-size 8x6 xc:blue -type truecolor BMP3:");
    const auto gif = Make("g.gif", "-size 8x6 xc:lime");
    const auto tif = Make("t.tif", "-size 8x6 xc:navy -compress none");
    // From here names and contents disagree on purpose: PNG data called .jpg, BMP data with an
    // unknown extension or none, and an extension in mixed case. The expected format follows the
    // content, so picture.jpg has to give 7, as a real PNG does.
    std::filesystem::copy_file(png, temp / "picture.jpg");
    std::filesystem::copy_file(bmp, temp / "picture.dat");
    std::filesystem::copy_file(bmp, temp / "picture");
    std::filesystem::copy_file(png, temp / "LOUD.PnG");
    temp.write("empty.png", "");
    temp.write("garbage.bmp", "BMnonsense, not a bitmap at all");
    // Separates two kinds of failure: format 0 means that no importer is found, while a format
    // with opens false means that one is found and then fails on the data.
    struct Case {
        std::filesystem::path file;
        int format;  // 0: no importer
        bool opens;
    };
    const Case cases[] = {
        {jpg, 6, true},
        {temp / "picture.jpg", 7, true},
        {temp / "picture.dat", 8, true},
        {temp / "picture", 8, true},
        {temp / "LOUD.PnG", 7, true},
        {gif, 9, true},
        {tif, 11, true},
        {temp / "empty.png", 0, false},
        {temp / "missing.png", 0, false},
        {temp / "garbage.bmp", 8, false},  // the content check only reads "BM"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        std::unique_ptr<CQZ_MediaImporter> importer = FindMediaImporterForFile(PathOf(c.file));
        if (c.format == 0) {
            EXPECT_EQ(importer, nullptr);
            continue;
        }
        ASSERT_NE(importer, nullptr);
        EXPECT_EQ(importer->formatCode, c.format);
        EXPECT_EQ(importer->Open(PathOf(c.file)), c.opens);
        // After a failed Open there is no size to compare; garbage.bmp ends here.
        if (!c.opens) continue;
        int w = 0, h = 0;
        importer->GetSize(&w, &h);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 6);
    }
    // The extension lookup alone does not find a file by content.
    EXPECT_EQ(FindMediaImporterByExtension(registry, PathOf(temp / "picture.dat")), nullptr);
    // Only the extension counts in this lookup: picture.jpg gets an importer although it holds PNG
    // data.
    EXPECT_NE(FindMediaImporterByExtension(registry, PathOf(temp / "picture.jpg")), nullptr);
    // The file dialog's finder is the registry.
    EXPECT_NE(FindMediaImporterForFile(PathOf(temp / "picture")), nullptr);
}

TEST_F(MediaImporters, OneRegistryAtATime) {
    // SetUp's registry is still in place, so neither a bare registry nor a full installation can
    // be added.
    EXPECT_EQ(CreateMediaImporterRegistry(), nullptr);
    EXPECT_FALSE(InstallMediaImporters());
    // A busy registry is passed over by the lookup, which leaves file searches without importers
    // and makes room for a second registry.
    registry->busy = 1;
    EXPECT_EQ(FindMediaImporterRegistry(), nullptr);
    EXPECT_EQ(FindMediaImporterForFile(PathOf(temp / "x.bmp")), nullptr);
    MEDIA_IMPORTER_REGISTRY* second = CreateMediaImporterRegistry();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindMediaImporterRegistry(), second);
    // Kinds other than 0 and 1 register nothing.
    FILE_TYPE_FILTER filter;
    AddFileTypeFilterPattern(filter, u"bmp");
    CQZ_MediaImporterBmp bmp;
    // The call reports success even though kind 2 is stored in neither list. That matters for bmp,
    // a local that is gone before TearDown: no association may keep its address.
    EXPECT_TRUE(RegisterMediaImporter(second, filter, &bmp, 2));
    EXPECT_TRUE(second->associations[0].empty());
    EXPECT_TRUE(second->associations[1].empty());
}

TEST_F(MediaImporters, RegionsCopyAtEitherDepth) {
    // Colour changes down the rows and alpha across the columns, so a region copied from the wrong
    // row or the wrong column shows up in the samples.
    const auto file = Make("r.png", "-size 200x100 gradient:red-blue -alpha set -channel A "
                                    "-fx 'i/w' +channel PNG32:");
    auto importer = FindMediaImporterForFile(PathOf(file));
    ASSERT_NE(importer, nullptr);
    ASSERT_TRUE(importer->Open(PathOf(file)));
    ASSERT_EQ(importer->bitsPerPixel, 32);
    // Left, top, right, bottom, with right and bottom exclusive: 110 - 10 gives 100 columns and 70
    // - 20 gives 50 rows.
    const platform::RECT region{10, 20, 110, 70};
    CQZ_Image image;
    ASSERT_TRUE(importer->ReadImage(0, &image, &region, 32));
    EXPECT_EQ(image.width, 100u);
    EXPECT_EQ(image.height, 50u);
    EXPECT_EQ(image.tag, 1);  // PNG with transparency
    // First sample of the region inside the whole picture: row 20 of 200 pixels plus column 10 is
    // pixel 4010, at 4 bytes each byte 16040.
    const std::uint8_t* source = &importer->pixels[(std::size_t(20) * 200 + 10) * 4];
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.begin() + 4),
              std::vector<int>(source, source + 4));
    // At 24 bits the alpha byte is dropped and the colour kept as it is: 100 x 50 x 3 = 15000
    // bytes, with no padding between rows.
    CQZ_Image opaque;
    ASSERT_TRUE(importer->ReadImage(0, &opaque, &region, 24));
    EXPECT_EQ(opaque.pixels.size(), 100u * 50 * 3);
    EXPECT_EQ(std::vector<int>(opaque.pixels.begin(), opaque.pixels.begin() + 3),
              std::vector<int>(source, source + 3));
    // Regions outside the picture, empty ones and other depths are refused.
    for (const platform::RECT bad : {platform::RECT{150, 0, 250, 10}, platform::RECT{-1, 0, 5, 5},
                                     platform::RECT{5, 5, 5, 9}}) {
        // A new image for each refusal, so that a width of 0 proves the call failed before it set
        // the size.
        CQZ_Image untouched;
        EXPECT_FALSE(importer->ReadImage(0, &untouched, &bad, 32));
        EXPECT_EQ(untouched.width, 0u);
    }
    // A null region stands for the whole picture, so here the depth of 16 is the only ground for
    // refusal.
    EXPECT_FALSE(importer->ReadImage(0, &image, nullptr, 16));
    MEDIA_DESCRIPTION description;
    ASSERT_TRUE(importer->Describe(&description));
    EXPECT_EQ(description.values[1], 200);
    EXPECT_FALSE(CQZ_MediaImporterGif().Describe(&description));
}

TEST_F(MediaImporters, JpegResolutionFromJfifOrExif) {
    // x and y are expected even where known is false: GetResolution then returns false but still
    // fills in 72 x 72. Unequal values for the two axes reveal an exchange of x and y.
    struct Case {
        const char* name;
        const char* make;  // after the picture is written to $F
        bool known;
        int x, y;
    };
    const Case cases[] = {
        {"inch.jpg", "convert -size 4x4 xc:gray -units PixelsPerInch -density 300x150 $F", true,
         300, 150},
        // 118 dots per centimetre: 299.72 dots per inch.
        {"cm.jpg", "convert -size 4x4 xc:gray -units PixelsPerCentimeter -density 118 $F", true,
         300, 300},
        {"none.jpg", "convert -size 4x4 xc:gray -strip -units Undefined $F", false, 72, 72},
        {"exif.jpg",
         "convert -size 4x4 xc:gray -strip $F && exiftool -q -overwrite_original "
         "-JFIF:ResolutionUnit=none -EXIF:XResolution=200 -EXIF:YResolution=240 "
         "-EXIF:ResolutionUnit=inches $F",
         true, 200, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        // The shell variable F carries the path into the command. The commands use $F without
        // quotes, so the path must not contain blanks.
        ASSERT_TRUE(RunTool("F=" + Q(file) + "; " + c.make));
        CQZ_MediaImporterJpg importer;
        ASSERT_TRUE(importer.CanOpen(PathOf(file)));
        ASSERT_TRUE(importer.Open(PathOf(file)));
        int x = 0, y = 0;
        EXPECT_EQ(importer.GetResolution(&x, &y), c.known);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        CQZ_Image image;
        ASSERT_TRUE(importer.ReadImage(0, &image, nullptr, 24));
        // The copied image takes over the same value, including the fallback of 72 for none.jpg.
        EXPECT_EQ(image.resolutionX, c.x);
    }
}

// Every EXIF orientation turns the picture as ImageMagick's -auto-orient
// does; 5 and 7 (mirrored quarter turns) exchange width and height as 6 and 8
// do. The stored 24 x 16 picture has no symmetry: red top left, green top
// right, blue below, each on whole 8 x 8 blocks so that JPEG keeps its edges.
TEST_F(MediaImporters, ExifOrientationsComeOutUprightAsImageMagickTurnsThem) {
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const auto file = temp / ("turned" + std::to_string(orientation) + ".jpg");
        // Sampling 1x1 stores colour at full resolution; otherwise the colour edges would blur
        // across the 8 x 8 blocks. The # in -Orientation#= makes exiftool take the raw number
        // instead of a description.
        ASSERT_TRUE(
            RunTool("convert -size 24x16 xc:blue -fill red -draw 'rectangle 0,0 7,7' "
                    "-fill lime -draw 'rectangle 8,0 23,7' -sampling-factor 1x1 "
                    "-quality 100 " +
                    Q(file) + " && exiftool -q -overwrite_original -Orientation#=" +
                    std::to_string(orientation) + " " + Q(file)));
        const auto upright = temp / "upright.ppm";
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) + " -auto-orient " + Q(upright)));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(testing_support::readFile(upright), expected));
        // Orientations 5 to 8 contain a quarter turn, so 24 x 16 becomes 16 x 24.
        const bool turned = orientation >= 5;
        ASSERT_EQ(expected.width, turned ? 16 : 24);
        auto importer = FindMediaImporterForFile(PathOf(file));
        ASSERT_NE(importer, nullptr);
        ASSERT_TRUE(importer->Open(PathOf(file)));
        ASSERT_EQ(importer->width, expected.width);
        ASSERT_EQ(importer->height, expected.height);
        // Counts samples more than 12 levels apart. JPEG decoders may round differently, so small
        // differences pass, while a wrong turn puts red, green or blue in each other's place and
        // goes far beyond 12.
        int far = 0;
        // The importer holds 3 bytes a pixel here, as the PPM does, so one index serves both.
        for (std::size_t i = 0; i < expected.samples.size(); ++i)
            far += std::abs(importer->pixels[i] - expected.samples[i]) > 12 ? 1 : 0;
        EXPECT_EQ(far, 0);
        // The image object's decoder turns it the same way.
        CQZ_Image picture;
        ASSERT_TRUE(DecodePicture(ReadBytes(file), picture));
        ASSERT_EQ(int(picture.width), expected.width);
        far = 0;
        // The decoder holds 4 bytes a pixel, so the index has to step over alpha: sample 7, the
        // green of pixel 2, is at 7 / 3 * 4 + 7 % 3 = 9.
        for (std::size_t i = 0; i < expected.samples.size(); ++i)
            far += std::abs(picture.pixels[i / 3 * 4 + i % 3] - expected.samples[i]) > 12 ? 1 : 0;
        EXPECT_EQ(far, 0);
    }
}

// libexif is loaded on first use: without it a photograph is read as it
// was stored (no turn, no EXIF resolution), and the library says which file
// it missed; with it back, the same photograph comes out upright.
TEST_F(MediaImporters, WithoutTheExifLibraryPhotographsAreReadAsStored) {
    const auto file = temp / "turned.jpg";
    ASSERT_TRUE(RunTool("convert -size 6x4 xc:blue -quality 100 -units Undefined " + Q(file) +
                        " && exiftool -q -overwrite_original -Orientation#=6 "
                        "-JFIF:ResolutionUnit=none -EXIF:XResolution=200 -EXIF:YResolution=240 "
                        "-EXIF:ResolutionUnit=inches " +
                        Q(file)));
    const std::string text = testing_support::readFile(file);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The library stays missing from here until Restore(), so everything between the two runs
    // without it.
    testing_support::MissingLibrary missing(SetExifLibraryName);
    std::string why;
    EXPECT_EQ(GetExifLibrary(&why), nullptr);
    EXPECT_NE(why.find("The EXIF library could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;
    EXIF_INFO exif;
    EXPECT_FALSE(LoadExifData(exif, PathOf(file)));
    EXPECT_EQ(exif.data, nullptr);
    EXPECT_EQ(exif.bytes, nullptr);
    // 0 lies outside the EXIF orientations 1 to 8 and means that none could be read.
    EXPECT_EQ(ExifOrientationOfBytes(bytes.data(), bytes.size()), 0);

    CQZ_MediaImporterJpg importer;
    ASSERT_TRUE(importer.Open(PathOf(file)));
    EXPECT_EQ(importer.width, 6);
    EXPECT_EQ(importer.height, 4);
    int x = 0, y = 0;
    EXPECT_FALSE(importer.GetResolution(&x, &y));
    CQZ_Image picture;
    ASSERT_TRUE(DecodePicture(bytes, picture));
    EXPECT_EQ(picture.width, 6u);

    missing.Restore();
    // The same importer is opened again, so the second reading has to replace the size and
    // resolution of the first.
    ASSERT_TRUE(importer.Open(PathOf(file)));
    EXPECT_EQ(importer.width, 4);
    EXPECT_EQ(importer.height, 6);
    EXPECT_TRUE(importer.GetResolution(&x, &y));
    // The quarter turn exchanges width and height, but the two resolutions come back in the order
    // in which the file stores them.
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 240);
    ASSERT_TRUE(DecodePicture(bytes, picture));
    EXPECT_EQ(picture.width, 4u);
}

// libtiff is loaded on first use: without it a TIFF is neither read (by the
// importer or the picture decoder) nor written (the target stays as it
// was), and the library says which file it missed; with it back, both work.
TEST_F(MediaImporters, WithoutTheTiffLibraryTiffsAreNeitherReadNorWritten) {
    const auto file = Make("p.tif", "-size 5x3 xc:red -compress none");
    const std::string text = testing_support::readFile(file);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto target = temp.write("kept.tif", "earlier");
    // 5 x 3 pixels of 3 bytes, 45 in all, with rows directly after one another.
    const std::vector<std::uint8_t> pixels(5 * 3 * 3, 0x80);
    testing_support::MissingLibrary missing(SetTiffLibraryName);
    std::string why;
    EXPECT_EQ(GetTiffLibrary(&why), nullptr);
    EXPECT_NE(why.find("The TIFF library could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;

    CQZ_MediaImporterTiff importer;
    EXPECT_TRUE(importer.CanOpen(PathOf(file)));  // the signature alone
    EXPECT_FALSE(importer.Open(PathOf(file)));
    // A failed Open leaves the importer empty, with neither pixels nor a size.
    EXPECT_TRUE(importer.pixels.empty());
    EXPECT_EQ(importer.width, 0);
    CQZ_Image picture;
    EXPECT_FALSE(DecodePicture(bytes, picture));
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_FALSE(WriteTiffFile(5, 3, 24, 300, pixels.data(), PathOf(target)));
    EXPECT_EQ(testing_support::readFile(target), "earlier");

    missing.Restore();
    ASSERT_TRUE(importer.Open(PathOf(file)));
    EXPECT_EQ(importer.width, 5);
    ASSERT_TRUE(DecodePicture(bytes, picture));
    EXPECT_EQ(picture.height, 3u);
    EXPECT_TRUE(WriteTiffFile(5, 3, 24, 300, pixels.data(), PathOf(target)));
    ASSERT_TRUE(importer.Open(PathOf(target)));
    EXPECT_EQ(importer.pixels[0], 0x80);
}

TEST_F(MediaImporters, TiffPixelsMatchNetpbmAndUndecodableFilesFail) {
    struct Case {
        const char* name;
        const char* args;
    };
    const Case cases[] = {
        {"rgb.tif", "-size 7x5 plasma:fractal -seed 2 -compress none -units PixelsPerInch "
                    "-density 300"},
        {"lzw.tif", "-size 9x4 plasma:fractal -seed 3 -compress lzw"},
        {"grey.tif", "-size 5x5 gradient:black-white -type grayscale -compress zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Make(c.name, c.args);
        std::string pnm;
        // tifftopnm is a second reader to compare with; its messages are discarded so that pnm
        // holds nothing but the picture.
        ASSERT_TRUE(RunTool("tifftopnm " + Q(file) + " 2>/dev/null", &pnm));
        TOOL_PICTURE expected;
        ASSERT_TRUE(ParseNetpbm(pnm, expected));
        CQZ_MediaImporterTiff importer;
        ASSERT_TRUE(importer.Open(PathOf(file)));
        ASSERT_EQ(importer.width, expected.width);
        ASSERT_EQ(importer.bitsPerPixel, 32);
        // The importer has 4 bytes a pixel even for grey files, while the reference has 3 samples
        // or 1. For pixel 3 and k = 2, byte 14 is compared with sample 11 in colour; in grey,
        // bytes 12 to 14 are all compared with sample 3. Alpha is not compared.
        for (std::size_t i = 0; i < std::size_t(expected.width) * expected.height; ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(int(importer.pixels[4 * i + k]),
                          expected.samples[i * expected.depth + (expected.depth == 1 ? 0 : k)]);
    }
    int x = 0, y = 0;
    CQZ_MediaImporterTiff withDpi;
    // Reads the file that the first case of the loop left in the folder, written at 300 dots per
    // inch.
    ASSERT_TRUE(withDpi.Open(PathOf(temp / "rgb.tif")));
    EXPECT_TRUE(withDpi.GetResolution(&x, &y));
    EXPECT_EQ(x, 300);
    // Damaged LZW data: the header opens, the pixels do not decode.
    std::string damaged = testing_support::readFile(temp / "lzw.tif");
    // The first 8 bytes are the TIFF header and stay intact, so CanOpen still accepts the file;
    // the 32 bytes after them are overwritten.
    damaged.replace(8, 32, 32, '\xff');
    const auto broken = temp.write("broken.tif", damaged);
    CQZ_MediaImporterTiff importer;
    EXPECT_TRUE(importer.CanOpen(PathOf(broken)));
    EXPECT_FALSE(importer.Open(PathOf(broken)));
    EXPECT_TRUE(importer.pixels.empty());
    // 1 x 100000 strips of one row, cut short.
    const auto strips = temp / "strips.tif";
    ASSERT_TRUE(RunTool("ppmmake red 1 100000 | pnmtotiff -rowsperstrip=1 > " + Q(strips) +
                        " 2>/dev/null"));
    const std::string stripBytes = testing_support::readFile(strips);
    // With one strip to a row the file needs 100000 strip offsets of at least 2 bytes each, far
    // more than the 4000 bytes kept, so Open has to fail on the missing data.
    const auto truncated = temp.write("strips_cut.tif", stripBytes.substr(0, 4000));
    EXPECT_FALSE(importer.Open(PathOf(truncated)));
}

TEST_F(MediaImporters, GifAndBmpImportersKeepTheirRules) {
    const auto gif = Make("t.gif", "-size 4x2 xc:red -fill blue -draw 'point 1,1' -transparent blue");
    CQZ_MediaImporterGif importer;
    ASSERT_TRUE(importer.CanOpen(PathOf(gif)));
    ASSERT_TRUE(importer.Open(PathOf(gif)));
    CQZ_Image image;
    // Marker values that the GIF importer would not produce by chance; finding them unchanged
    // shows that ReadImage did not write these fields.
    image.tag = 7;
    image.resolutionX = 123;
    ASSERT_TRUE(importer.ReadImage(0, &image, nullptr, 24));
    EXPECT_EQ(image.tag, 7);  // the GIF importer leaves tag and resolution
    EXPECT_EQ(image.resolutionX, 123);
    EXPECT_EQ(image.pixels.size(), 4u * 2 * 3);
    CQZ_Image rgba;
    ASSERT_TRUE(importer.ReadImage(0, &rgba, nullptr, 32));
    // Row 1, column 1 in a picture 4 wide is pixel 5, whose alpha is byte 23. The blue point was
    // drawn there and made transparent.
    EXPECT_EQ(rgba.pixels[(4 + 1) * 4 + 3], 0);
    EXPECT_FALSE(importer.CanOpen(PathOf(temp / "missing.gif")));

    const auto bmp = Make("r.bmp", "-size 3x2 xc:red -type truecolor -units PixelsPerInch "
                                   "-density 96 BMP3:");
    CQZ_MediaImporterBmp bmpImporter;
    ASSERT_TRUE(bmpImporter.Open(PathOf(bmp)));
    CQZ_Image picture;
    ASSERT_TRUE(bmpImporter.ReadImage(0, &picture, nullptr, 32));
    // BMP stores pixels per metre, about 3780 for 96 dots per inch, so the conversion back has to
    // land on 96 and not just below it.
    EXPECT_EQ(picture.resolutionX, 96);
    // The file has no alpha, so a 32-bit copy is filled up with opaque pixels.
    EXPECT_EQ(picture.pixels[3], 255);
}

}  // namespace
