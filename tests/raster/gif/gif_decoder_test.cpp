/*
 * Feeds GIFs to the decoder from files and from memory and holds the pixels against netpbm,
 * ImageMagick or bytes worked out by hand. The inputs come either from shell commands writing into
 * a temporary folder or from a small builder that packs one 2 x 1 image bit by bit, which the
 * failure cases then damage. Two helpers set up a decoder, run it once and check that it has let
 * go of its input on success and failure alike. Failures are told apart by the decoder's error
 * number, and a failed decode must leave the caller's picture alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/kinds/gif_library.h"
#include "model/kinds/picture_codec.h"
#include "raster/gif/gif_decoder.h"
#include "raster/media/media_importers.h"
#include "raster/raster_tool_support.h"
#include "support/missing_library.h"

namespace {

using namespace raster_test;
using testing_support::PathOf;

class GifDecoder : public ::testing::Test {
protected:
    testing_support::TempDir temp;
};

bool DecodeBytes(const std::string& bytes, CQZ_Image& image, int* error = nullptr) {
    GIF_DECODER decoder;
    // The decoder gets a pointer into `bytes`, not a copy, so the string must outlive the call.
    // `block` and `cursor` both begin at its first byte.
    decoder.block = reinterpret_cast<const std::uint8_t*>(bytes.data());
    decoder.cursor = decoder.block;
    decoder.blockSize = std::uint32_t(bytes.size());
    const bool ok = DecodeGif(&decoder, &image);
    if (error != nullptr) *error = decoder.error;
    EXPECT_EQ(decoder.block, nullptr);  // the input is forgotten either way
    return ok;
}

bool DecodeFile(const std::filesystem::path& path, CQZ_Image& image) {
    GIF_DECODER decoder;
    // There is no fclose here: DecodeGif takes over the handle and must have cleared the field by
    // the time it returns, whether it succeeded or not.
    decoder.file = std::fopen(path.string().c_str(), "rb");
    const bool ok = DecodeGif(&decoder, &image);
    EXPECT_EQ(decoder.file, nullptr);
    return ok;
}

// giftopnm's picture (and its transparency mask) of a one-frame file.
void ExpectMatchesNetpbm(const std::filesystem::path& file, const CQZ_Image& image,
                         bool checkAlpha) {
    std::string pam;
    ASSERT_TRUE(RunTool("giftopnm " + Q(file) + " 2>/dev/null", &pam));
    TOOL_PICTURE colour;
    ASSERT_TRUE(ParseNetpbm(pam, colour));
    ASSERT_EQ(int(image.width), colour.width);
    ASSERT_EQ(int(image.height), colour.height);
    // The decoder gives 4 bytes per pixel and the tool 3, hence 4 * i beside 3 * i below. A failed
    // ASSERT leaves this helper only, so the caller's loop goes on to its next case.
    ASSERT_EQ(image.bitsPerPixel, 32);
    for (std::size_t i = 0; i < std::size_t(colour.width) * colour.height; ++i)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(int(image.pixels[4 * i + c]), colour.samples[3 * i + c]) << "pixel " << i;
    if (!checkAlpha) return;
    ASSERT_TRUE(RunTool("giftopnm -alphaout=" + Q(file.string() + ".alpha") + " " + Q(file) +
                        " >/dev/null 2>&1"));
    std::string alphaPgm;
    // The mask may have a maximum other than 255; pnmdepth brings it to 255, and then any nonzero
    // sample means opaque.
    ASSERT_TRUE(RunTool("pnmdepth 255 " + Q(file.string() + ".alpha"), &alphaPgm));
    TOOL_PICTURE alpha;
    ASSERT_TRUE(ParseNetpbm(alphaPgm, alpha));
    for (std::size_t i = 0; i < alpha.samples.size(); ++i)
        ASSERT_EQ(int(image.pixels[4 * i + 3]), alpha.samples[i] ? 255 : 0) << "pixel " << i;
}

TEST_F(GifDecoder, DecodedPixelsMatchNetpbm) {
    struct Case {
        const char* name;
        const char* make;  // shell commands writing $F
        bool alpha;
    };
    // `$$` is the shell's process number, which keeps the intermediate files of parallel runs
    // apart. In the last case the command after `||` writes a plain copy if gifsicle fails to
    // change the colour table, so there is still a picture to compare.
    const Case cases[] = {
        {"plain.gif", "convert -size 13x9 plasma:fractal -seed 3 -colors 60 $F", false},
        {"interlaced.gif",
         "convert -size 11x21 plasma:fractal -seed 4 -colors 40 /tmp/$$.gif && "
         "gifsicle --interlace /tmp/$$.gif > $F; rm -f /tmp/$$.gif",
         false},
        {"transparent.gif",
         "convert -size 8x6 xc:red -fill blue -draw 'rectangle 2,2 5,4' -transparent blue $F",
         true},
        {"local_table.gif",
         "convert -size 7x7 plasma:fractal -seed 9 -colors 8 /tmp/$$.gif && "
         "gifsicle --change-color 0 '#123456' --local-colormap /tmp/$$.gif > $F 2>/dev/null "
         "|| gifsicle /tmp/$$.gif > $F; rm -f /tmp/$$.gif",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / c.name;
        ASSERT_TRUE(RunTool("F=" + Q(file) + "; " + c.make));
        CQZ_Image image;
        ASSERT_TRUE(DecodeFile(file, image));
        ExpectMatchesNetpbm(file, image, c.alpha);
    }
}

TEST_F(GifDecoder, InterlacedEqualsItsPlainTwinAndAnimationsShowTheLastFrameOnTop) {
    const auto plain = temp / "p.gif", interlaced = temp / "i.gif";
    // gifsicle changes the order of the rows and not the pixels, so the two must be equal byte for
    // byte. With 19 rows each of the four interlace passes has work: 3, 2, 5 and 9 rows.
    ASSERT_TRUE(RunTool("convert -size 9x19 plasma:fractal -seed 6 -colors 50 " + Q(plain) +
                        " && gifsicle --interlace " + Q(plain) + " > " + Q(interlaced)));
    CQZ_Image a, b;
    ASSERT_TRUE(DecodeFile(plain, a));
    ASSERT_TRUE(DecodeFile(interlaced, b));
    EXPECT_EQ(a.pixels, b.pixels);

    // Frame 2 covers only the middle: the first frame's pixels stay around it.
    const auto f1 = temp / "f1.gif", f2 = temp / "f2.gif", anim = temp / "anim.gif";
    ASSERT_TRUE(RunTool("convert -size 6x6 xc:red " + Q(f1) + " && convert -size 2x2 xc:lime " +
                        Q(f2) + " && gifsicle " + Q(f1) + " --position 2,2 " + Q(f2) + " > " +
                        Q(anim)));
    CQZ_Image image;
    ASSERT_TRUE(DecodeFile(anim, image));
    ASSERT_EQ(image.width, 6u);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &image.pixels[(std::size_t(y) * 6 + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255}));
    // Frame 2 covers columns and rows 2 and 3, so (4, 4) is the first pixel past its corner.
    EXPECT_EQ(at(2, 2), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(at(3, 3), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(at(4, 4), (std::vector<int>{255, 0, 0, 255}));
}

// Animations and frames smaller than their screen beside ImageMagick's
// reading of the whole screen after the last frame (-coalesce): the same
// alpha everywhere and the same colour where a pixel shows. Outside the
// frames lies the screen's background, or transparency when the frames are
// transparent or a frame's disposal clears its area; each frame keeps its
// own colour table.
TEST_F(GifDecoder, FramesComposeOnTheScreenAsTheirDisposalSays) {
    struct Case {
        const char* name;
        const char* make;  // shell commands writing $F, with frames in $T
    };
    // In the "disposal to previous" case the lime square is undone before the blue one is drawn in
    // the corner: its area goes back to red and no lime remains in the final picture.
    const Case cases[] = {
        {"small frame",
         "convert -size 4x4 xc:red -fill blue -draw 'point 0 0' $T/a.gif && "
         "gifsicle --logical-screen 8x6 --position 2,1 $T/a.gif > $F"},
        {"small transparent frame",
         "convert -size 4x4 xc:red -fill blue -draw 'point 0 0' $T/a.gif && "
         "gifsicle --logical-screen 8x6 --position 2,1 --transparent '#0000ff' $T/a.gif > $F"},
        {"second frame with its own table",
         "convert -size 6x6 xc:red -fill yellow -draw 'point 1 1' $T/a.gif && "
         "convert -size 2x2 xc:lime -fill navy -draw 'point 0 0' $T/b.gif && "
         "gifsicle $T/a.gif --position 3,2 $T/b.gif > $F"},
        {"disposal to background",
         "convert -size 6x6 xc:red $T/a.gif && convert -size 2x2 xc:lime $T/b.gif && "
         "convert -size 2x2 xc:blue $T/c.gif && gifsicle --disposal background $T/a.gif "
         "--position 2,2 $T/b.gif --position 0,0 $T/c.gif > $F"},
        {"disposal to previous",
         "convert -size 6x6 xc:red $T/a.gif && convert -size 2x2 xc:lime $T/b.gif && "
         "convert -size 2x2 xc:blue $T/c.gif && gifsicle $T/a.gif --disposal previous "
         "--position 2,2 $T/b.gif --disposal none --position 0,0 $T/c.gif > $F"},
        {"last frame smaller with black in its own table",
         "convert -size 6x6 xc:white -fill red -draw 'point 5 5' $T/a.gif && "
         "convert -size 2x2 xc:black -fill lime -draw 'point 1 1' $T/b.gif && "
         "gifsicle $T/a.gif --position 1,1 $T/b.gif > $F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp / "anim.gif";
        ASSERT_TRUE(RunTool("T=" + Q(temp.path()) + "; F=" + Q(file) + "; " + c.make +
                            " 2>/dev/null"));
        std::string raw;
        // The first convert turns each frame into a full screen, the second keeps the last one,
        // `[-1]`, quoted so that the shell does not read it as a pattern. `rgba:-` has no header,
        // so the output is 4 bytes per pixel and its length can be compared with ours directly.
        ASSERT_TRUE(RunTool(std::string(kConvert) + " " + Q(file) + " -coalesce MIFF:- | " +
                                kConvert + " 'MIFF:-[-1]' -depth 8 rgba:-",
                            &raw));
        CQZ_Image image;
        ASSERT_TRUE(DecodeFile(file, image));
        ASSERT_EQ(raw.size(), image.pixels.size());
        int apart = 0;
        for (std::size_t i = 0; i < raw.size(); i += 4) {
            const auto* reference = reinterpret_cast<const std::uint8_t*>(raw.data() + i);
            bool differs = image.pixels[i + 3] != reference[3];
            for (int k = 0; k < 3 && reference[3] != 0; ++k)
                differs = differs || image.pixels[i + k] != reference[k];
            apart += differs ? 1 : 0;
        }
        EXPECT_EQ(apart, 0);
    }
}

// A GIF made byte by byte: a 2 x 1 screen, a global table of `tableBits`
// (entries 0..), one 2 x 1 image of indices 0 and `second`.
std::string MakeGif(int screenWidth, int screenHeight, int second, bool globalTable = true) {
    std::string s = "GIF89a";
    s += char(screenWidth & 0xff), s += char(screenWidth >> 8);
    s += char(screenHeight & 0xff), s += char(screenHeight >> 8);
    s += char(globalTable ? 0x80 : 0x00);  // a table of 2 entries
    s += char(0), s += char(0);
    // The lengths here and below are given because the literals hold zero bytes, at which a plain
    // C string would end.
    if (globalTable) s += std::string("\xff\x00\x00\x00\x00\xff", 6);
    s += std::string("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
    // LZW, minimum code size 8 (so index `second` fits): clear, 0, second, end
    // in 9-bit codes.
    const unsigned codes[] = {256, 0, unsigned(second), 257};
    std::string data;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned code : codes) {
        acc |= code << bits;
        bits += 9;
        while (bits >= 8) {
            data += char(acc & 0xff);
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) data += char(acc & 0xff);
    s += char(8);
    // One length byte is enough for the 5 data bytes. The zero after them ends the chain of data
    // blocks, and the semicolon ends the file.
    s += char(data.size());
    s += data;
    s += char(0);
    s += ';';
    return s;
}

TEST_F(GifDecoder, IndicesWithoutTableEntriesAreBlack) {
    CQZ_Image image;
    ASSERT_TRUE(DecodeBytes(MakeGif(2, 1, 200), image));
    EXPECT_EQ(std::vector<int>(image.pixels.begin(), image.pixels.end()),
              (std::vector<int>{255, 0, 0, 255, 0, 0, 0, 255}));
}

TEST_F(GifDecoder, BadInputFailsWithItsKind) {
    const std::string good = MakeGif(2, 1, 1);
    std::string wrongRecord = good;
    // Offset 19 is just past the 6-byte signature, the 7-byte screen description and the 6-byte
    // table, where the image's record byte stands; the inserted zero is read in its place.
    wrongRecord.insert(6 + 7 + 6, 1, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        int error;
    };
    // 2 means that the input ended too early, 3 that its contents are not valid, 5 that the screen
    // is too large. Cutting 5 bytes takes the two closing bytes and 3 of the 5 data bytes, so the
    // block is shorter than its length byte says.
    const Case cases[] = {
        {"five bytes", "GIF89", 2},
        {"GIX", "GIX" + good.substr(3), 3},
        {"huge screen", std::string("GIF89a\xff\xff\xff\xff\x00\x00\x00;", 14), 5},
        // Within the pixel cap, but no data could fill it.
        {"screen beyond data", MakeGif(16000, 16000, 1), 5},
        {"image outside screen", MakeGif(1, 1, 1), 3},
        {"no colour table", MakeGif(2, 1, 1, false), 3},
        {"record byte 0", wrongRecord, 3},
        {"truncated data", good.substr(0, good.size() - 5), 2},
        {"no trailer", good.substr(0, good.size() - 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Image image;
        // A mark: a failed decode must not touch the caller's picture, so the 5 has to survive.
        image.width = 5;
        int error = 0;
        EXPECT_FALSE(DecodeBytes(c.bytes, image, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(image.width, 5u);
    }
    CQZ_Image image;
    EXPECT_TRUE(DecodeBytes("GIF12x" + good.substr(6), image));  // any version
}

TEST_F(GifDecoder, ProbeChecksSignatureAndScreen) {
    const auto good = temp.write("g.gif", MakeGif(2, 1, 1));
    const auto bad = temp.write("b.gif", "GIF8");
    // One decoder serves all three probes, so a probe has to leave it fit for the next. The error
    // checked at the end is the last probe's: 1, for a file that cannot be opened.
    GIF_DECODER decoder;
    EXPECT_TRUE(ProbeGifFile(&decoder, PathOf(good)));
    EXPECT_EQ(decoder.file, nullptr);
    EXPECT_FALSE(ProbeGifFile(&decoder, PathOf(bad)));
    EXPECT_FALSE(ProbeGifFile(&decoder, PathOf(temp / "missing.gif")));
    EXPECT_EQ(decoder.error, 1);
}

// giflib is loaded on first use: without it no reader of GIFs makes a
// picture, each fails as the decoder's kind 6 (closing its input), and the
// library says which file it missed; with it back, the same file decodes.
TEST_F(GifDecoder, WithoutTheGifLibraryEveryReaderFailsAndSaysWhy) {
    const std::string bytes = MakeGif(2, 1, 1);
    const auto file = temp.write("g.gif", bytes);
    // Swaps the library's name through its setter until Restore is called. Up to there each reader
    // must fail; the same inputs must succeed afterwards.
    testing_support::MissingLibrary missing(SetGifLibraryName);
    std::string why;
    EXPECT_EQ(GetGifLibrary(&why), nullptr);
    EXPECT_NE(why.find("The GIF library could not be loaded"), std::string::npos) << why;
    EXPECT_NE(why.find(testing_support::kMissingLibrary), std::string::npos) << why;

    CQZ_Image image;
    image.width = 5;
    int error = 0;
    EXPECT_FALSE(DecodeBytes(bytes, image, &error));
    EXPECT_EQ(error, 6);
    EXPECT_FALSE(DecodeFile(file, image));
    EXPECT_EQ(image.width, 5u);
    GIF_DECODER probe;
    EXPECT_FALSE(ProbeGifFile(&probe, PathOf(file)));
    EXPECT_EQ(probe.error, 6);
    EXPECT_EQ(probe.file, nullptr);
    CQZ_MediaImporterGif importer;
    EXPECT_FALSE(importer.CanOpen(PathOf(file)));
    EXPECT_FALSE(importer.Open(PathOf(file)));
    EXPECT_EQ(importer.decoder.error, 6);
    EXPECT_TRUE(importer.pixels.empty());
    const std::vector<std::uint8_t> held(bytes.begin(), bytes.end());
    CQZ_Image picture;
    EXPECT_FALSE(DecodePicture(held, picture));
    EXPECT_FALSE(picture.HasPixels());

    // The same importer and the same bytes are used again below: a failed load must not be
    // remembered for good, nor leave the importer unusable.
    missing.Restore();
    ASSERT_TRUE(DecodeBytes(bytes, image, &error));
    EXPECT_EQ(image.width, 2u);
    EXPECT_TRUE(importer.Open(PathOf(file)));
    EXPECT_TRUE(DecodePicture(held, picture));
    EXPECT_EQ(picture.width, 2u);
}

}  // namespace
