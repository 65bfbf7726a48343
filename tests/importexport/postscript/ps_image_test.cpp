// Pictures inside PostScript files: image dictionaries whose data follow as
// ASCII85 text (alone or with run-length coding) and "%%BeginBinary:"
// sections arrive with the pixels ghostscript paints of the same files at
// one pixel per sample; CMYK samples with the system's CMYK conversion;
// pictures in a coding the interpreter does not read arrive as no picture
// and a count, never as noise.
#include <gtest/gtest.h>
#include <zlib.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/color.h"
#include "importexport/postscript/ps_image.h"
#include "model/kinds/picture.h"
#include "ps_lzw_codes.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// Codes four bytes at a time as one big-endian number written in base 85, and ends the text with
// the "~>" mark that the decode filter stops at.
std::string Ascii85(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += 4) {
        const size_t count = std::min<size_t>(4, bytes.size() - at);
        uint32_t value = 0;
        // Bytes missing from the last group count as zeros, so a cut group goes through the same
        // arithmetic as a full one: {0x12} becomes 0x12000000.
        for (size_t i = 0; i < 4; ++i) value = value * 256u + (i < count ? bytes[at + i] : 0u);
        // The short form 'z' stands for four real zero bytes. A cut group of zeros must take the
        // long way, since 'z' would decode to four bytes whatever the count was.
        if (value == 0 && count == 4) {
            text += 'z';
            continue;
        }
        char group[5];
        // The remainders come out lowest digit first, so the group is filled from its end.
        for (int i = 4; i >= 0; --i) {
            group[i] = static_cast<char>('!' + value % 85u);
            value /= 85u;
        }
        // A group of n bytes keeps n + 1 characters, which tells the decoder how many bytes to
        // give back. The single byte 0x12 has the leading digits 5 and 66 and is written as "&c".
        text.append(group, count + 1);
        // Full groups add five characters, so the length passes through a remainder of 0 to 4 once
        // per 72 and the line breaks there. The 'z' groups skip this check. A short first group
        // also breaks, as in "&c", newline, "~>"; the filter skips white space, so no break
        // changes the data.
        if (text.size() % 72 < 5) text += '\n';
    }
    return text + "~>";
}

// Runs of three or more equal bytes repeat, the rest are copied.
std::vector<uint8_t> RunLength(const std::vector<uint8_t>& bytes) {
    // Worked on the first ten bytes that Samples makes, 200 200 200 131 168 205 242 200 200 200,
    // the result is 254 200, then 3 131 168 205 242, then 254 200, then the end mark 128.
    std::vector<uint8_t> coded;
    size_t at = 0;
    while (at < bytes.size()) {
        // Runs stop at 128 bytes because the length byte is 257 minus the run: 3 gives 254 and 128
        // gives 129, the lowest repeat code. One more would collide with the end mark 128.
        size_t same = 1;
        while (at + same < bytes.size() && bytes[at + same] == bytes[at] && same < 128) ++same;
        if (same >= 3) {
            coded.push_back(static_cast<uint8_t>(257 - same));
            coded.push_back(bytes[at]);
            at += same;
            continue;
        }
        // The copied stretch ends just before three equal bytes, so that the next pass of the
        // outer loop can code them as a run. The bound on the third byte keeps the look-ahead
        // inside the data; the last two bytes are copied without it.
        size_t literal = 0;
        while (at + literal < bytes.size() && literal < 128) {
            if (at + literal + 2 < bytes.size() && bytes[at + literal] == bytes[at + literal + 1] &&
                bytes[at + literal] == bytes[at + literal + 2]) {
                break;
            }
            ++literal;
        }
        // The length byte is the count less one, 0 to 127. It cannot wrap: three equal bytes at
        // this position would have been taken as a run above, so at least one byte is copied.
        coded.push_back(static_cast<uint8_t>(literal - 1));
        coded.insert(coded.end(), bytes.begin() + at, bytes.begin() + at + literal);
        at += literal;
    }
    // The end mark is written for empty input too, where it is the whole result.
    coded.push_back(128);
    return coded;
}

// One picture and the way its data are written into the file. The flags are not combined:
// ImageFile looks at lzwProcedure first, then binarySection, and runLength counts only when both
// are off.
struct Fixture {
    const char* name;
    // Colour space name without its slash; components has to be the number of samples per pixel
    // that this space takes.
    const char* space;
    int components;
    int width;
    int height;
    bool runLength;
    bool binarySection;
    // Operands and a procedure that reads an ASCII85 and LZW filter over
    // the program's input, a row at a time.
    bool lzwProcedure = false;
};

// Samples with some runs in them, never 0, line feed or return (a binary
// section's line reading would see them).
std::vector<uint8_t> Samples(const Fixture& f) {
    std::vector<uint8_t> samples;
    const int count = f.width * f.height * f.components;
    // Three of every seven bytes are 200, the others lie between 20 and 249. The pattern counts
    // bytes, not pixels, so in RGB pictures the runs start at changing components and a mixed-up
    // channel order shows.
    for (int i = 0; i < count; ++i) {
        const int value = (i % 7 < 3) ? 200 : 20 + (i * 37) % 230;
        samples.push_back(static_cast<uint8_t>(value));
    }
    return samples;
}

// Writes a whole EPS file around the samples. The image dictionary in the common text is left
// open, because each way of giving the data adds its own DataSource and the closing ">>".
std::string ImageFile(const Fixture& f, const std::vector<uint8_t>& samples) {
    const std::string w = std::to_string(f.width), h = std::to_string(f.height);
    std::string decode;
    // One "0 1" pair per component, so DeviceRGB gets "[ 0 1 0 1 0 1 ]", which leaves the samples
    // as they are.
    for (int i = 0; i < f.components; ++i) decode += " 0 1";
    // The scale makes the picture w by h points, and the matrix [w 0 0 -h 0 h] puts the first row
    // of samples at the top. At 72 dots per inch one sample then covers exactly one pixel.
    std::string text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + w + " " + h +
                       "\n%%EndComments\n/" + f.space + " setcolorspace\n" + w + " " + h +
                       " scale\n<< /ImageType 1 /Width " + w + " /Height " + h +
                       " /BitsPerComponent 8 /Decode [" + decode + " ] /ImageMatrix [" + w +
                       " 0 0 -" + h + " 0 " + h + "]\n";
    // This form passes operands to "colorimage" instead of a dictionary, so it drops the text
    // built so far. The filter is made once and kept in /data; making it inside the procedure
    // would start the decoding afresh for each row. The 40 x 30 RGB picture takes 30 reads of 120
    // bytes.
    if (f.lzwProcedure) {
        const std::string row = std::to_string(f.width * f.components);
        return "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + w + " " + h +
               "\n%%EndComments\n/data currentfile /ASCII85Decode filter /LZWDecode filter def\n"
               "/row " +
               row + " string def\n/" + f.space + " setcolorspace\n" + w + " " + h + " scale\n" +
               w + " " + h + " 8 [" + w + " 0 0 -" + h + " 0 " + h +
               "] { data row readstring pop } false " + std::to_string(f.components) +
               " colorimage\n" + Ascii85(ps_test::Lzw(samples)) + "\nshowpage\n%%EOF\n";
    }
    // The definitions have to stand before the dictionary that uses them, so the text is cut at
    // the colour space and put together again under a new header. The buffer holds all the
    // samples, so one call of the procedure reads them. The announced length counts the four bytes
    // of "img" and its line feed: 27 samples give 31.
    if (f.binarySection) {
        // ghostscript runs "img" as "image"; the procedure reads the bytes
        // after it.
        text = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + w + " " + h +
               "\n%%EndComments\n/img { image } def\n/buf " + std::to_string(samples.size()) +
               " string def\n" + text.substr(text.find("/" + std::string(f.space))) +
               " /DataSource { currentfile buf readstring pop } >>\n%%BeginBinary: " +
               std::to_string(samples.size() + 4) + "\nimg\n" +
               std::string(samples.begin(), samples.end()) + "\n%%EndBinary\n";
    } else {
        text += " /DataSource currentfile /ASCII85Decode filter";
        text += f.runLength ? " /RunLengthDecode filter >>\nimage\n" : " >>\nimage\n";
        // Coding runs in the opposite order to the filters: the reader undoes ASCII85 first and
        // run length second, so run length is applied first here.
        text += Ascii85(f.runLength ? RunLength(samples) : samples) + "\n";
    }
    return text + "showpage\n%%EOF\n";
}

// Runs PostScript text through the context of the base class and keeps what it delivers: the
// pictures, the widths reported with them and the operands left over.
class PsImageTest : public ps_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        context.userData = this;
        // The lambda captures nothing; it finds the test object again through the userData pointer
        // set above.
        context.OnImage = [](CQZ_PostscriptParser_Image* image, void* self) {
            auto* test = static_cast<PsImageTest*>(self);
            // The unique_ptr takes over the raster here, and the field is cleared below so that
            // the picture record no longer points at something the test will delete.
            test->images.emplace_back(image->raster);
            test->widths.push_back(image->width);
            image->raster = nullptr;
        };
    }

    // One context serves several runs in a test, so the results of the last run are cleared first.
    // Complete files run with flags 0, bare fragments without a header with 1. The error code is
    // not touched here: cases that expect 0 after a failing one rely on RunPostscriptFile to reset
    // it.
    bool RunText(const std::string& text, int32_t flags = 0) {
        images.clear();
        widths.clear();
        context.undecodedImages = 0;
        ps_reader_test::MemoryStream stream(text);
        const bool ok = RunPostscriptFile(&context, stream.get(), flags);
        // The stack has to be described before it is released; the release keeps leftovers of one
        // program from becoming operands of the next.
        stack = ps_test::Describe(context.operandStack);
        context.operandStack.ReleaseAll();
        return ok;
    }

    // Operands left by the last run, bottom first and separated by spaces.
    std::string stack;
    std::vector<std::unique_ptr<CQZ_Image>> images;
    // Width from the picture record, kept apart from the raster's own width so that a test can
    // check both.
    std::vector<int32_t> widths;
};

// Pixel (x, y) of a 32-bit picture as 0xAARRGGBB.
uint32_t PixelOf(const CQZ_Image& image, int x, int y) {
    // Rows follow each other without padding, and each pixel lies in memory as blue, green, red,
    // alpha.
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

TEST_F(PsImageTest, PicturesArriveWithThePixelsGhostscriptPaints) {
    // A machine without ghostscript fails here rather than passing with nothing compared.
    ASSERT_EQ(runCommand("command -v gs").exitCode, 0)
        << "gs is needed (scripts/packages-test.txt)";
    const Fixture fixtures[] = {
        {"RGB, ASCII85", "DeviceRGB", 3, 5, 3, false, false},
        {"gray, ASCII85", "DeviceGray", 1, 7, 2, false, false},
        {"RGB, ASCII85 and run length", "DeviceRGB", 3, 6, 4, true, false},
        {"gray, ASCII85 and run length", "DeviceGray", 1, 9, 3, true, false},
        {"gray, binary section", "DeviceGray", 1, 9, 3, false, true},
        {"RGB, ASCII85 and LZW read by a procedure", "DeviceRGB", 3, 40, 30, false, false, true},
        {"gray, ASCII85 and LZW read by a procedure", "DeviceGray", 1, 70, 70, false, false, true},
    };
    TempDir dir;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string text = ImageFile(f, Samples(f));
        const std::string eps = (dir / "image.eps").string();
        const std::string png = (dir / "image.png").string();
        {
            FILE* out = std::fopen(eps.c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
        // With -r72 and -dEPSCrop the page is cut to the bounding box at one pixel per point,
        // which makes its size equal to the sample counts.
        ASSERT_EQ(runCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dEPSCrop "
                             "-sOutputFile=" +
                             shellQuote(png) + " " + shellQuote(eps))
                      .exitCode,
                  0);
        EXPECT_TRUE(RunText(text));
        EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
        EXPECT_EQ(context.undecodedImages, 0);
        ASSERT_EQ(images.size(), 1u);
        const CQZ_Image& image = *images[0];
        ASSERT_EQ(image.width, static_cast<uint32_t>(f.width));
        ASSERT_EQ(image.height, static_cast<uint32_t>(f.height));
        ASSERT_EQ(image.bitsPerPixel, 32);

        cairo_surface_t* painted = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(painted), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(painted), f.width);
        ASSERT_EQ(cairo_image_surface_get_height(painted), f.height);
        const unsigned char* data = cairo_image_surface_get_data(painted);
        // Cairo's rows may be padded, so they are stepped by this stride in bytes and not by the
        // width.
        const int stride = cairo_image_surface_get_stride(painted);
        // Differences are counted and checked once, so a wrong picture gives one failure instead
        // of thousands.
        int differing = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                // The PNG has no alpha, and cairo leaves the top byte of such pixels undefined; it
                // is set to opaque before comparing with the interpreter's pixels.
                const uint32_t expected =
                    *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) | 0xFF000000u;
                if (PixelOf(image, x, y) != expected) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
        cairo_surface_destroy(painted);
    }
}

TEST_F(PsImageTest, CmykSamplesGoThroughTheCmykConversion) {
    const Fixture f{"CMYK", "DeviceCMYK", 4, 3, 2, false, false};
    const std::vector<uint8_t> samples = Samples(f);
    EXPECT_TRUE(RunText(ImageFile(f, samples)));
    ASSERT_EQ(images.size(), 1u);
    for (int i = 0; i < f.width * f.height; ++i) {
        double r, g, b;
        ConvertCmykToRgb(samples[i * 4] / 255.0, samples[i * 4 + 1] / 255.0,
                         samples[i * 4 + 2] / 255.0, samples[i * 4 + 3] / 255.0, r, g, b);
        // The conversion to bytes cuts off the fraction, it does not round: 0.5 gives 127.
        // Rounding here would put the expected values off by one.
        const uint32_t expected = 0xFF000000u | uint32_t(r * 255.0) << 16 |
                                  uint32_t(g * 255.0) << 8 | uint32_t(b * 255.0);
        EXPECT_EQ(PixelOf(*images[0], i % f.width, i / f.width), expected) << "pixel " << i;
    }
}

TEST_F(PsImageTest, ShortDataLeavesTransparentPixelsAndExtraDataIsIgnored) {
    const std::string head =
        "/DeviceGray setcolorspace << /Width 4 /Height 2 /BitsPerComponent 8 "
        "/DataSource currentfile /ASCII85Decode filter >> image\n";
    // Five samples for a 4 x 2 picture fill the first row and one pixel of the second. The other
    // three stay 0 in all four bytes, which is transparent and so differs from an opaque black
    // sample.
    EXPECT_TRUE(RunText(head + Ascii85({0x10, 0x20, 0x30, 0x40, 0x50}) + "\n", 1));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(PixelOf(*images[0], 0, 1), 0xFF505050u);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(PixelOf(*images[0], x, 1), 0u);
    // Two gray pixels from more data than they need; the run goes on after.
    EXPECT_TRUE(
        RunText("/DeviceGray setcolorspace << /Width 2 /Height 1 /BitsPerComponent 8 "
                "/MultipleDataSources false /DataSource currentfile /ASCII85Decode "
                "filter >> image\n" +
                    Ascii85({0x80, 0xFF, 0x01, 0x02}) + "\n7",
                1));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(PixelOf(*images[0], 0, 0), 0xFF808080u);
    EXPECT_EQ(PixelOf(*images[0], 1, 0), 0xFFFFFFFFu);
    // The 7 behind the data reaches the stack, so the surplus samples were passed over up to the
    // end mark and not run as program text.
    EXPECT_EQ(stack, "7");
}

// Flate data inflate to the picture's own size at most, whatever the
// stream holds; a damaged stream keeps what inflated before the damage.
TEST_F(PsImageTest, FlateDataStopAtThePicturesSize) {
    std::vector<uint8_t> plain(8u << 20, 0x40);  // 8 MB for 2 x 2 gray samples
    // Only the first four of the 8388608 bytes belong to the picture. Marking bytes 0 and 3 shows
    // that pixels (0, 0) and (1, 1) come from the start of the stream.
    plain[0] = 0x10;
    plain[3] = 0x90;
    uLongf packedSize = compressBound(plain.size());
    std::vector<uint8_t> packed(packedSize);
    ASSERT_EQ(compress(packed.data(), &packedSize, plain.data(), plain.size()), Z_OK);
    // compress has replaced the upper bound in packedSize by the length it really wrote; without
    // the cut, unused bytes would follow the stream.
    packed.resize(packedSize);
    const std::string head =
        "/DeviceGray setcolorspace << /Width 2 /Height 2 /BitsPerComponent 8 "
        "/DataSource currentfile /ASCII85Decode filter /FlateDecode filter "
        ">> image\n";
    EXPECT_TRUE(RunText(head + Ascii85(packed) + "\n7", 1));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(PixelOf(*images[0], 0, 0), 0xFF101010u);
    EXPECT_EQ(PixelOf(*images[0], 1, 1), 0xFF909090u);
    // Inflating ends after four bytes, yet the rest of the coded text still has to be skipped for
    // this 7 to be read as a number.
    EXPECT_EQ(stack, "7");

    // Cut in the middle: the rows that inflated arrive, the rest stays clear.
    std::vector<uint8_t> rows = {0x11, 0x22, 0x33, 0x44};
    uLongf rowsSize = compressBound(rows.size());
    std::vector<uint8_t> rowsPacked(rowsSize);
    ASSERT_EQ(compress(rowsPacked.data(), &rowsSize, rows.data(), rows.size()), Z_OK);
    rowsPacked.resize(rowsSize - 4);  // the checksum and then some
    images.clear();
    EXPECT_TRUE(RunText(head + Ascii85(rowsPacked) + "\n", 1));
    // A damaged stream that gave some samples is a picture, so it must not be counted as undecoded
    // as well.
    EXPECT_EQ(context.undecodedImages, 0) << context.errorCode;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(PixelOf(*images[0], 0, 0), 0xFF111111u);
}

TEST_F(PsImageTest, PicturesInAnotherCodingArriveAsNoPictureAndACount) {
    struct Case {
        const char* name;
        std::string program;
    };
    // The reasons differ: a filter that is not decoded, a sample depth the dictionary form does
    // not take, run-length data with no ASCII85 around them, and a size of 65535 x 65535, which
    // would need about 17 GB at four bytes a pixel.
    const Case cases[] = {
        {"a filter the interpreter does not decode",
         "/DeviceRGB setcolorspace << /Width 1 /Height 1 /BitsPerComponent 8 /DataSource "
         "currentfile /ASCII85Decode filter /DCTDecode filter >> image\n" +
             Ascii85({1, 2, 3}) + "\n"},
        {"samples of four bits",
         "/DeviceGray setcolorspace << /Width 2 /Height 1 /BitsPerComponent 4 /DataSource "
         "currentfile /ASCII85Decode filter >> image\n" +
             Ascii85({0x12}) + "\n"},
        {"data in binary",
         "/DeviceGray setcolorspace << /Width 2 /Height 1 /BitsPerComponent 8 /DataSource "
         "currentfile /RunLengthDecode filter >> image\n"},
        {"a picture past the size cap",
         "/DeviceGray setcolorspace << /Width 65535 /Height 65535 /BitsPerComponent 8 "
         "/DataSource currentfile /ASCII85Decode filter >> image\n" +
             Ascii85({1, 2, 3, 4}) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An undecoded picture is no error: the run succeeds and the count is the only trace of
        // it.
        EXPECT_TRUE(RunText(c.program, 1));
        EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
        EXPECT_TRUE(images.empty());
        EXPECT_EQ(context.undecodedImages, 1);
    }

    // cairo's own pictures are Flate-coded: they decode, and the run goes
    // on past the "status" its image procedure asks.
    TempDir dir;
    const std::string path = (dir / "picture.eps").string();
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), 50, 40);
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 3);
    cairo_t* pc = cairo_create(picture);
    cairo_set_source_rgb(pc, 1, 0, 0);
    cairo_paint(pc);
    cairo_destroy(pc);
    cairo_set_source_surface(cr, picture, 5, 5);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Destroying the surface finishes the EPS file, so this has to come before the file is opened
    // for reading below.
    cairo_surface_destroy(surface);
    cairo_surface_destroy(picture);
    // This run does not go through RunText, so its clearing and the release of the operand stack
    // are done by hand.
    images.clear();
    context.undecodedImages = 0;
    FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    RunPostscriptFile(&context, stream, 0);
    std::fclose(stream);
    context.operandStack.ReleaseAll();
    EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
    EXPECT_EQ(context.undecodedImages, 0);
    ASSERT_EQ(images.size(), 1u);
    ASSERT_EQ(images[0]->width, 4u);
    ASSERT_EQ(images[0]->height, 3u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(PixelOf(*images[0], i % 4, i / 4), 0xFFFF0000u);
}

TEST_F(PsImageTest, ImageProcedureSetSectionsDecodeThroughItsFilter) {
    // The set's filter file in userdict decodes the section; "W" wins over
    // "Width".
    const std::string head =
        "userdict /Adobe_AGM_Image 4 dict put\n"
        "Adobe_AGM_Image /AGMIMG_fl currentfile /ASCII85Decode filter put\n"
        "/DeviceGray setcolorspace\n";
    EXPECT_TRUE(RunText(head + "<< /W 3 /Width 20 /H 2 >>\n%%BeginBinary: 10\nimg\n" +
                            Ascii85({1, 2, 3, 4, 5, 6}) + "\n%%EndBinary\n",
                        1));
    ASSERT_EQ(images.size(), 1u);
    // Both the reported width and the raster have to follow "W". With a width of 3 the sixth
    // sample lands at (2, 1).
    EXPECT_EQ(widths, std::vector<int32_t>{3});
    EXPECT_EQ(images[0]->width, 3u);
    EXPECT_EQ(PixelOf(*images[0], 2, 1), 0xFF060606u);
    // A section of another kind is passed over with the stack untouched.
    EXPECT_TRUE(RunText("5 %%BeginBinary: 2\nxyz\nAB\n%%EndBinary\n", 1));
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(stack, "5");
    // A data procedure that never reads its file ends after one pass.
    EXPECT_TRUE(
        RunText("/DeviceGray setcolorspace << /Width 2 /Height 1 /DataSource { (x) } >>\n"
                "%%BeginBinary: 3\nimg\nAB\n%%EndBinary\n",
                1));
    EXPECT_TRUE(images.empty());
    // Nothing is left behind even without a picture: neither the dictionary nor the string that
    // the procedure pushed.
    EXPECT_EQ(stack, "");
}

TEST_F(PsImageTest, ImageOperandsAreConsumed) {
    struct Case {
        const char* program;
        bool ok;
        int32_t code;
        const char* stack;
    };
    // The operators take their operands even when these make no picture: "image" removes five of
    // the six numbers and leaves "1". "colorimage" takes seven with one procedure and nine with
    // three. Failures consume as well: the type check costs the count and the non-boolean under
    // it, and "XI" with a bad matrix leaves nothing.
    const Case cases[] = {
        {"1 2 3 4 5 6 image", true, 0, "1"},
        // The operand form of "colorimage" takes seven: a count that is no
        // boolean under the components is a type check.
        {"1 2 3 4 5 6 colorimage", false, PS_ERROR_TYPE_CHECK, "1 2 3 4"},
        {"1 2 3 4 [1 0 0 1 0 0] {} false 3 colorimage", true, 0, "1"},
        {"1 2 3 4 [1 0 0 1 0 0] {} {} {} true 3 colorimage", true, 0, "1"},
        {"1 << >> imagemask", true, 0, "1"},
        {"1 2 3 4 5 6 imagemask", true, 0, "1"},
        {"1 2 3 image", false, PS_ERROR_STACK_UNDERFLOW, ""},
        {"image", false, PS_ERROR_STACK_UNDERFLOW, ""},
        {"[1 0 0 1 0 0] 1 2 3 4 5 6 7 8 9 10 11 12 XI", true, 0, ""},
        {"[1 0 0 1 0] 1 2 3 4 5 6 7 8 9 10 11 12 XI", false, PS_ERROR_RANGE_CHECK, ""},
        {"1 1 2 3 4 5 6 7 8 9 10 11 12 XI", false, PS_ERROR_TYPE_CHECK, ""},
        {"1 2 3 XI", false, PS_ERROR_STACK_UNDERFLOW, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(RunText(c.program, 1), c.ok);
        EXPECT_EQ(context.errorCode, c.code);
        EXPECT_EQ(stack, c.stack);
    }
    // The last good "XI" kept its numbers and then its matrix.
    RunText("[2 0 0 3 4 5] 1 2 3 4 5 6 7 8 9 10 11 12 XI", 1);
    // The twelve numbers fill places 0 to 11 and the matrix 12 to 17, so [2 0 0 3 4 5] puts 2 at
    // 12, 3 at 15 and 5 at 17.
    EXPECT_EQ(context.imageParams[0], 1.0);
    EXPECT_EQ(context.imageParams[11], 12.0);
    EXPECT_EQ(context.imageParams[12], 2.0);
    EXPECT_EQ(context.imageParams[15], 3.0);
    EXPECT_EQ(context.imageParams[17], 5.0);
}

// Data that procedures read from the program text with "readhexstring", as
// pnmtops and GIMP write them, and from strings: one picture each, with the
// pixels the samples say.
TEST_F(PsImageTest, ProceduresGiveThePicturesTheyRead) {
    struct Case {
        const char* name;
        std::string program;
        int width;
        std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row
    };
    // Each string holds one row of a picture two samples wide, so a procedure is called once per
    // row, or once per row and component.
    const std::string setup =
        "/picstr 2 string def /rs 2 string def /gs 2 string def "
        "/bs 2 string def\n";
    // Worked values: a5 is 10100101 in bits, and a 1 is white in DeviceGray. In planes, red ff00
    // and green 00ff with blue 0000 give a red and then a green pixel. In the last case
    // "getinterval" shares storage with its string, so the two partial reads are both visible in
    // the row that the procedure returns.
    const Case cases[] = {
        {"grey image",
         setup + "2 2 8 [2 0 0 -2 0 2] {currentfile picstr readhexstring pop} "
                 "image\n00ff\n80 40\nshowpage\n",
         2,
         {0xFF000000, 0xFFFFFFFF, 0xFF808080, 0xFF404040}},
        {"colour image, one procedure",
         setup + "2 1 8 [2 0 0 -1 0 1] {currentfile 6 string readhexstring pop} false 3 "
                 "colorimage\nff0000 00ff00\n",
         2,
         {0xFFFF0000, 0xFF00FF00}},
        // pnmtops: a procedure for each component.
        {"colour image in planes",
         setup + "2 1 8 [2 0 0 -1 0 1] {currentfile rs readhexstring pop} "
                 "{currentfile gs readhexstring pop} {currentfile bs readhexstring pop} true 3 "
                 "colorimage\nff00\n00ff\n0000\ncurrentdict /rs undef\n",
         2,
         {0xFFFF0000, 0xFF00FF00}},
        {"one bit a sample",
         "8 1 1 [8 0 0 -1 0 1] {currentfile 1 string readhexstring pop} "
         "image\na5\n",
         8,
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
          0xFFFFFFFF}},
        {"CMYK image",
         "1 1 8 [1 0 0 -1 0 1] {currentfile 4 string readhexstring pop} false 4 "
         "colorimage\n00000000\n",
         1,
         {0xFFFFFFFF}},
        {"a string source", "2 1 8 [2 0 0 -1 0 1] (AB) image", 2, {0xFF414141, 0xFF424242}},
        // Run-length readers fill a row through intervals of it.
        {"a row filled through its intervals",
         "/row 2 string def 2 1 8 [2 0 0 -1 0 1] { currentfile row 0 1 getinterval "
         "readhexstring pop pop currentfile row 1 1 getinterval readhexstring pop pop row } "
         "image\nff 40\n",
         2,
         {0xFFFFFFFF, 0xFF404040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RunText(c.program, 1));
        EXPECT_EQ(context.errorCode, 0);
        EXPECT_EQ(stack, "");
        ASSERT_EQ(images.size(), 1u);
        ASSERT_EQ(static_cast<int>(images[0]->width), c.width);
        // The expected pixels are one flat list; the remainder by the width gives the column and
        // the quotient the row.
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(
                PixelOf(*images[0], static_cast<int>(i % c.width), static_cast<int>(i / c.width)),
                c.pixels[i]);
        }
    }
    // The program goes on after the data: what follows is run, not read as
    // data ("add" then finds no operands).
    EXPECT_FALSE(
        RunText("1 1 8 [1 0 0 -1 0 1] {currentfile 1 string readhexstring pop} image\n"
                "ff\nadd 7\n",
                1));
    // The picture was delivered before the error, so it stays although the run fails at "add".
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(context.errorCode, PS_ERROR_STACK_UNDERFLOW);
    // A procedure that never reads its file leaves the program's next
    // tokens to the program, numbers and all.
    EXPECT_TRUE(RunText("2 1 8 [2 0 0 -1 0 1] {(AB)} image\n0 0 add pop\n", 1));
    // Read as hex data, the two zeros would be gone and "add" would underflow; code 0 shows that
    // they were left to the program.
    EXPECT_EQ(context.errorCode, 0);
    EXPECT_EQ(images.size(), 1u);
    // Data cut short: the rows that came, the rest left clear.
    EXPECT_TRUE(
        RunText("1 2 8 [1 0 0 -1 0 1] {currentfile 1 string readhexstring pop} image\n"
                "ff\n",
                1));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(PixelOf(*images[0], 0, 0), 0xFFFFFFFFu);
    // Only the alpha is checked: 0 there tells a row that never came from one with black samples.
    EXPECT_EQ(PixelOf(*images[0], 0, 1) >> 24, 0u);
}

}  // namespace
