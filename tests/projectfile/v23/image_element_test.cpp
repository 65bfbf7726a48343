// The image element of versions 2 and 3: embedded JPEG and PNG pictures that
// come back unchanged, the reference form, the older raw-pixel form with its
// checked sizes, and picture paths outside the program's own asset folder,
// which are neither read, kept, embedded nor deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/codecs/base64.h"
#include "foundation/files/app_folders.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "support/run_command.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using v23_test::Parse;
using v23_test::PathOf;
using v23_test::RoundTrip;
using v23_test::TestMesk;

// A 24 x 16 picture with a pattern of colours.
CQZ_Image Pattern() {
    CQZ_Image picture;
    picture.width = 24;
    picture.height = 16;
    picture.bitsPerPixel = 32;
    // Four bytes to a pixel and no padding between rows: 24 x 16 x 4 = 1536 bytes.
    picture.pixels.resize(std::size_t(24) * 16 * 4);
    for (std::size_t k = 0; k < picture.pixels.size(); k += 4) {
        // Bytes run blue, green, red, alpha. Blue wraps at 251, which is no multiple of the
        // 96-byte row, so rows differ from one another and a shifted or flipped picture does not
        // compare equal.
        picture.pixels[k] = static_cast<std::uint8_t>(k % 251);
        picture.pixels[k + 1] = static_cast<std::uint8_t>(k / 7 % 256);
        picture.pixels[k + 2] = 90;
        picture.pixels[k + 3] = 255;
    }
    return picture;
}

bool SameFile(const std::string& a, const std::string& b) {
    // Compares bytes, not pixels. cmp exits with 0 only for identical files, so a missing or
    // unreadable file also counts as different.
    return runCommand("cmp -s " + shellQuote(a) + " " + shellQuote(b)).exitCode == 0;
}

// Both helpers lean on the base fixture's temporary folder; the tests below treat its assets
// subfolder as the program's own and anything beside it as foreign.
class MeskV23Image : public image_test::AssetFolderTest {
protected:
    // A JPEG made by cjpeg from the pattern, outside the asset folder.
    std::filesystem::path MakeJpeg() {
        const CQZ_Image picture = Pattern();
        // The newline after 255 is the single white space that ends a binary PPM header; the pixel
        // bytes must follow it at once.
        std::string ppm = "P6 24 16 255\n";
        for (std::size_t k = 0; k < picture.pixels.size(); k += 4) {
            // PPM wants red, green, blue, so the three colour bytes are taken in reverse and alpha
            // is dropped.
            ppm += static_cast<char>(picture.pixels[k + 2]);
            ppm += static_cast<char>(picture.pixels[k + 1]);
            ppm += static_cast<char>(picture.pixels[k]);
        }
        temp.write("pattern.ppm", ppm);
        const std::filesystem::path jpeg = temp / "pattern.jpg";
        // Needs the cjpeg tool on the machine. A fatal assertion cannot be used in a function that
        // returns a value, so a failed run is reported here and the caller still gets the path.
        EXPECT_EQ(runCommand("cjpeg -quality 85 " + shellQuote((temp / "pattern.ppm").string()) +
                             " > " + shellQuote(jpeg.string()))
                      .exitCode,
                  0);
        return jpeg;
    }

    std::unique_ptr<v23_test::WrittenElement> Write(TestMesk& mesk, CQZ_MivoObjectImage& image) {
        // Writes under the form held by the mesk, so a test picks version and page style once,
        // when it builds the mesk, and reads back with the same form.
        return RoundTrip(
            [&](CQZ_XmlWriter& writer) { WriteImageV23(mesk, mesk.form, &image, writer); });
    }
};

TEST_F(MeskV23Image, EmbeddedPicturesComeBackUnchanged) {
    const std::filesystem::path jpeg = MakeJpeg();
    for (int version : {2, 3}) {
        for (bool objectPages : {false, true}) {
            SCOPED_TRACE(testing::Message() << version << (objectPages ? " object pages" : ""));
            TestMesk mesk(MESK_V23_FORM{version, objectPages});
            CQZ_MivoObjectImage written;
            ASSERT_TRUE(written.LoadFromFile(PathOf(jpeg), nullptr));
            // A chosen number, so the check after reading shows the id came from the file.
            written.id = 12;
            auto file = Write(mesk, written);
            EXPECT_NE(file->text.find("img_data_type=\"jpg\""), std::string::npos);
            // Only version 3 with object pages uses path_list; the other three combinations write
            // outlines.
            EXPECT_NE(file->text.find(objectPages && version == 3 ? "<path_list" : "<outlines"),
                      std::string::npos);

            CQZ_MivoObjectImage read;
            EXPECT_TRUE(ReadImageV23(mesk, mesk.form, &read, file->element));
            EXPECT_EQ(read.pictureFormat, PICTURE_FORMAT_JPEG);
            // Comparing with the original JPEG byte for byte proves that the data was embedded as
            // it stood: decoding and compressing again would change the file even if the picture
            // looked the same.
            EXPECT_TRUE(SameFile(read.picturePath.GetPathUtf8(), jpeg.string()));
            EXPECT_TRUE(SameFile(read.importPath.GetPathUtf8(), jpeg.string()));
            // Fresh numbers, fresh files.
            EXPECT_NE(read.picturePath.GetPathUtf8(), written.picturePath.GetPathUtf8());
            EXPECT_TRUE(std::filesystem::exists(read.displayPath.GetPathUtf8()));
            EXPECT_EQ(read.id, 12u);
            EXPECT_EQ(read.pictureWidth, 24);
            const BOX_2D& box = read.GetOutlineBounds();
            const BOX_2D& expected = written.GetOutlineBounds();
            // Only the size of the outline is compared, not its place. The tolerance of a few
            // units in the last digit allows for subtracting coordinates that went through text.
            EXPECT_DOUBLE_EQ(box.x1 - box.x0, expected.x1 - expected.x0);
            EXPECT_DOUBLE_EQ(box.y1 - box.y0, expected.y1 - expected.y0);
        }
    }

    TestMesk mesk(MESK_V23_FORM{3, false});
    CQZ_MivoObjectImage png;
    // This picture comes from pixels and not from a file, and is expected to be kept as PNG.
    ASSERT_TRUE(png.SetPicture(Pattern(), SET_PICTURE_STORE));
    auto file = Write(mesk, png);
    EXPECT_NE(file->text.find("img_data_type=\"png\""), std::string::npos);
    CQZ_MivoObjectImage read;
    ReadImageV23(mesk, mesk.form, &read, file->element);
    EXPECT_EQ(read.pictureFormat, PICTURE_FORMAT_PNG);
    EXPECT_TRUE(SameFile(read.picturePath.GetPathUtf8(), png.picturePath.GetPathUtf8()));
    CQZ_Image decoded;
    ASSERT_TRUE(read.LoadImage(decoded));
    // PNG is lossless, so the decoded pixels must equal the pattern exactly, which could not be
    // asked of the JPEG above.
    EXPECT_EQ(decoded.pixels, Pattern().pixels);
}

TEST_F(MeskV23Image, ReferenceModeNamesFilesAndNumbers) {
    TestMesk mesk(MESK_V23_FORM{2, false});
    // Set before writing, since it turns the writer from embedding the bytes to naming the files.
    mesk.context.writeFlags = MESK_CONTEXT_WRITE_REFERENCES;
    CQZ_MivoObjectImage written;
    ASSERT_TRUE(written.SetPicture(Pattern(), SET_PICTURE_STORE));
    auto file = Write(mesk, written);
    const std::string& text = file->text;
    // The first img_data found must be the start of img_data_id, so no attribute holding the bytes
    // or their type may come before it. Were both searches to find nothing they would also agree,
    // which the next check rules out.
    EXPECT_EQ(text.find("img_data"), text.find("img_data_id=\"")) << text;
    EXPECT_NE(text.find("img_data_id=\"" + std::to_string(written.fileSerial) +
                        "\" img_data_id2=\"" + std::to_string(written.fileNumber) + "\""),
              std::string::npos);
    EXPECT_NE(text.find("img_src_tmp=\"" + written.picturePath.GetPathUtf8() + "\""),
              std::string::npos);
    EXPECT_NE(text.find("img_th_w=\"24\" img_th_h=\"16\""), std::string::npos) << text;

    // Read back, the working copy of our own is used as it is.
    CQZ_MivoObjectImage read;
    // The written image is still alive here, so its working file exists when the reader takes it
    // over. Path and serial are the same as before, unlike the embedded form, where reading makes
    // a new file.
    ReadImageV23(mesk, mesk.form, &read, file->element);
    EXPECT_EQ(read.picturePath.GetPathUtf8(), written.picturePath.GetPathUtf8());
    EXPECT_EQ(read.fileSerial, written.fileSerial);
}

TEST_F(MeskV23Image, PathsOutsideTheAssetFolderAreIgnored) {
    const std::filesystem::path jpeg = MakeJpeg();
    // The folder has to exist before the link and the copy are placed in it.
    std::filesystem::create_directories(temp / "assets" / "sub");
    std::filesystem::create_symlink(jpeg, temp / "assets" / "link.jpg");
    std::filesystem::copy_file(jpeg, temp / "assets" / "sub" / "inner.jpg");
    const std::string outside = jpeg.string();
    // Four ways to name a file that must be refused: plainly outside, climbing out with two dots,
    // a link that lies inside but leads outside, and a real file in a subfolder. Comparing only
    // the start of the path would let the last three through.
    const std::string paths[] = {
        outside,
        (temp / "assets" / ".." / "pattern.jpg").string(),
        (temp / "assets" / "link.jpg").string(),
        (temp / "assets" / "sub" / "inner.jpg").string(),
    };
    CQZ_ByteVector encoded;
    // The file's bytes serve twice: in Base64 form to look for them in a saved element, and raw to
    // check at the end that the file was not changed or removed.
    const std::string secret = temp.read("pattern.jpg");
    Base64Encode(secret.data(), secret.size(), encoded);
    const std::string secretText(encoded.begin(), encoded.end());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TestMesk mesk(MESK_V23_FORM{2, false});
        {
            // The same path goes into all three path attributes, so each of them is put to the
            // test at once.
            auto parsed =
                Parse("<image img_src2=\"" + path + "\" thumb_src=\"" + path + "\" img_src_tmp=\"" +
                      path + "\" img_w=\"24\" img_h=\"16\" img_data_type=\"jpg\" id=\"3\" />");
            CQZ_MivoObjectImage read;
            // A refused path does not fail the element; the image is still read, with a
            // placeholder for its picture.
            EXPECT_TRUE(ReadImageV23(mesk, mesk.form, &read, parsed->element));
            EXPECT_EQ(read.picturePath.GetPathUtf8().find(path), std::string::npos);
            EXPECT_EQ(read.importPath.GetPathUtf8().find(path), std::string::npos);
            EXPECT_EQ(read.displayPath.GetPathUtf8().find(path), std::string::npos);
            CQZ_Image placeholder;
            ASSERT_TRUE(read.LoadImage(placeholder));
            // The placeholder is one pixel wide although the element states 24, so this tells it
            // apart from the real picture, which is 24 wide.
            EXPECT_EQ(placeholder.width, 1u);
            // The next save embeds the placeholder, not the named file.
            auto file = Write(mesk, read);
            EXPECT_EQ(file->text.find(secretText), std::string::npos);
        }
        // The image is gone, and so are its references: the file stays.
        EXPECT_EQ(temp.read("pattern.jpg"), secret);
    }
}

TEST_F(MeskV23Image, NewFormReaderRules) {
    const CQZ_Image picture = Pattern();
    std::vector<std::uint8_t> png;
    // Encoded in memory so that the same valid PNG bytes can be embedded under a wrong type word.
    ASSERT_TRUE(EncodePng(picture, png));
    CQZ_ByteVector encoded;
    Base64Encode(png.data(), png.size(), encoded);
    const std::string pngText(encoded.begin(), encoded.end());
    struct Case {
        const char* name;
        std::string attributes;
        // The stored width is that of the actual pixels, while pictureWidth is the size the object
        // claims. They part when data is unusable: a stated 640.75 is cut to 640 over a stored
        // picture of width 1. With no size stated, both are the stored picture's.
        std::uint32_t width;  // of the picture stored
        int format;
        double pictureWidth;
    } cases[] = {
        // No size stated: the picture's own.
        {"a JPEG kind with PNG bytes", "img_data_type=\"jpg\" img_data=\"" + pngText + "\"", 24,
         PICTURE_FORMAT_PNG, 24.0},
        {"bytes that are no picture", "img_data=\"AAECAwQF\" img_w=\"640.75\"", 1,
         PICTURE_FORMAT_PNG, 640.0},
        {"no picture at all", "img_src2=\"/nowhere/x.jpg\" img_data_type=\"png\"", 1,
         PICTURE_FORMAT_PNG, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{3, false});
        auto parsed = Parse("<image " + c.attributes + " id=\"1\" />");
        CQZ_MivoObjectImage read;
        EXPECT_TRUE(ReadImageV23(mesk, mesk.form, &read, parsed->element));
        CQZ_Image stored;
        ASSERT_TRUE(read.LoadImage(stored));
        EXPECT_EQ(stored.width, c.width);
        // The format follows the bytes and not the type word: PNG data marked jpg is reported as
        // PNG, and the placeholder is PNG as well.
        EXPECT_EQ(read.pictureFormat, c.format);
        EXPECT_EQ(read.pictureWidth, c.pictureWidth);
    }
}

TEST_F(MeskV23Image, OldFormPixels) {
    // 2 x 1 pixels of 24 bits: blue-green-red bytes.
    const std::uint8_t raw[] = {10, 20, 30, 40, 50, 60};
    CQZ_ByteVector encoded;
    Base64Encode(raw, sizeof raw, encoded);
    const std::string rawText(encoded.begin(), encoded.end());
    struct Case {
        const char* name;
        std::string attributes;
        // A size within limits but with the wrong byte count keeps its dimensions with a zero
        // first byte: 3 x 2 at 24 bits needs 18 bytes and gets 6. Sizes that are negative or too
        // large give a 1 x 1 picture instead. The extreme case matters because 2147483647 squared
        // wraps to 1 in 32 bits, so a narrow calculation would see 4 bytes and accept it.
        std::uint32_t width, height;  // of the picture stored
        std::uint8_t firstBlue;
        double frameWidth, frameHeight;
    } cases[] = {
        {"raw pixels of the stated size", "img_w=\"2\" img_h=\"1\" img_d=\"24\"", 2, 1, 10, 2, 1},
        {"a byte count that does not match", "img_w=\"3\" img_h=\"2\" img_d=\"24\"", 3, 2, 0, 3, 2},
        {"a size beyond the cap", "img_w=\"100000\" img_h=\"100000\" img_d=\"32\"", 1, 1, 0, 100000,
         100000},
        {"a size that overflows 32 bits", "img_w=\"2147483647\" img_h=\"2147483647\" img_d=\"32\"",
         1, 1, 0, 2147483647.0, 2147483647.0},
        {"a negative size", "img_w=\"-4\" img_h=\"5\" img_d=\"24\"", 1, 1, 0, -4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{2, false});
        auto parsed = Parse("<image img_src=\"/elsewhere/old.bmp\" " + c.attributes +
                            " img_rb=\"8\" img_data=\"" + rawText +
                            "\" id=\"4\"><transform g=\"96\" h=\"48\"/></image>");
        CQZ_MivoObjectImage read;
        EXPECT_TRUE(ReadImageV23(mesk, mesk.form, &read, parsed->element));
        // The old path is not kept, not even as the name of the import file.
        EXPECT_EQ(read.importPath.GetPathUtf8().find("elsewhere"), std::string::npos);
        CQZ_Image stored;
        ASSERT_TRUE(read.LoadImage(stored));
        EXPECT_EQ(stored.width, c.width);
        EXPECT_EQ(stored.height, c.height);
        // The first byte is the blue of the first pixel: 10 when the raw data was used, 0 in the
        // cases where it was rejected.
        EXPECT_EQ(stored.pixels[0], c.firstBlue);
        EXPECT_EQ(read.resolutionX, 72);
        // The frame of the stated size, placed where the read outline was.
        const BOX_2D& box = read.GetOutlineBounds();
        // The frame keeps the stated size even where the stored picture is 1 x 1, so the object
        // does not shrink with its data. A stated width of -4 gives a box 4 wide, hence the
        // absolute value.
        EXPECT_DOUBLE_EQ(box.x1 - box.x0, std::abs(c.frameWidth));
        EXPECT_DOUBLE_EQ(box.y1 - box.y0, std::abs(c.frameHeight));
    }
}

}  // namespace
