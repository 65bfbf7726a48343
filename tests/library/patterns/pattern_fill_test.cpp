/*
 * Checks the life of a PATTERN_FILL: it takes a picture from a PNG file or a pattern container,
 * keeps it with a thumbnail in cache files, passes through a binary record and paints its tiles.
 * The cache files are shared and counted, so a clone adds a reference and the last release deletes
 * them. The fixture points the cache at a temporary folder and writes the source pictures there.
 * The tests give their references back themselves, through ReleaseCacheRef for fills on the stack
 * and CQZ_PatternFillDeleter for those on the heap.
 */
#include "library/patterns/pattern_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/library/entries/entry_fixtures.h"
#include "ui/draw/draw_surface.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

class PatternFillTest : public ::testing::Test {
protected:
    void SetUp() override { SetPatternCacheFolder(PathOf(dir / "cache")); }
    void TearDown() override { SetPatternCacheFolder(CQZ_FilePath()); }

    // A PNG picture of w x h pixels at the resolution, in the test folder.
    CQZ_FilePath WritePng(const std::string& name, int w, int h, int dpi = 72) {
        CQZ_Image picture;
        picture.width = w;
        picture.height = h;
        picture.bitsPerPixel = 32;
        picture.resolutionX = picture.resolutionY = dpi;
        // Each byte is 200, alpha included, so the picture is partly transparent; the RenderTiles
        // test looks for that alpha in the painted surface.
        picture.pixels.assign(std::size_t(w) * h * 4, 200);
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(EncodePng(picture, png));
        // Building the string from a range keeps the zero bytes of the PNG, where a C string would
        // end at the first one.
        return PathOf(dir.write(name, std::string(png.begin(), png.end())));
    }
    TempDir dir;
};

}  // namespace

TEST_F(PatternFillTest, CopiesShareTheFilesAndTheLastReleaseDeletesThem) {
    auto fill = std::make_unique<PATTERN_FILL>();
    ASSERT_TRUE(fill->SetFromFile(WritePng("tile.png", 30, 20)));
    const CQZ_FilePath cache = fill->cachePath, thumbnail = fill->thumbnailPath;
    ASSERT_TRUE(cache.Exists());
    ASSERT_TRUE(thumbnail.Exists());
    EXPECT_EQ(fill->imageWidth, 30.0);
    EXPECT_EQ(PatternCacheReferences(cache), 1);
    // The same source again, in any case, changes nothing.
    for (const CQZ_FilePath& again : {fill->sourcePath, PathOf(dir / "TILE.PNG")}) {
        // A second reference for the same source would keep the files alive after the last
        // release. The upper-case name has to be recognised by comparing paths, since on a
        // case-sensitive file system no such file exists.
        EXPECT_TRUE(fill->SetFromFile(again));
        EXPECT_EQ(fill->cachePath.GetPath(), cache.GetPath());
        EXPECT_EQ(PatternCacheReferences(cache), 1);
    }

    // The clone names the same cache file and raises its count to 2; no second file is made.
    CQZ_PatternFillPtr copy(fill->Clone());
    EXPECT_EQ(PatternCacheReferences(cache), 2);
    EXPECT_FALSE(copy->IsDifferent(*fill));
    // The deleter gives back the reference along with the object. The count falls from 2 to 1, so
    // the files must stay until the copy goes too.
    CQZ_PatternFillDeleter()(fill.release());
    EXPECT_TRUE(cache.Exists());
    copy.reset();
    EXPECT_FALSE(cache.Exists());
    EXPECT_FALSE(thumbnail.Exists());
    EXPECT_EQ(PatternCacheReferences(cache), 0);
    // Releasing a file that has no entry changes nothing.
    PATTERN_FILL empty;
    empty.ReleaseCacheRef();
}

TEST_F(PatternFillTest, SettingsDecideEquality) {
    PATTERN_FILL a, b;
    EXPECT_TRUE(a.IsEqual(b));
    b.offset = 0.5;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.IsDifferent(b));
    // Put back first, so that the rotation alone decides the next comparison. NaN is unequal even
    // to itself, hence two fills that both hold it never count as equal.
    b.offset = a.offset;
    b.rotation = NAN;
    a.rotation = NAN;
    EXPECT_FALSE(a.IsEqual(b));
}

TEST_F(PatternFillTest, LargeSourcesGetAThumbnailWithinTenInches) {
    PATTERN_FILL large, small;
    ASSERT_TRUE(large.SetFromFile(WritePng("large.png", 1440, 360)));  // 20 inches wide
    EXPECT_LE(large.thumbnailWidth, 720u);
    EXPECT_LE(large.thumbnailHeight, 720u);
    // Ten inches at 72 dots per inch are 720 pixels, so the 1440 pixel width is halved; the lower
    // bound leaves one pixel for rounding.
    EXPECT_GE(large.thumbnailWidth, 719u);
    ASSERT_TRUE(small.SetFromFile(WritePng("small.png", 360, 100)));
    // 360 pixels are 5 inches, within the limit, so the thumbnail keeps the full width.
    EXPECT_EQ(small.thumbnailWidth, 360u);
    // A failed load also lets go of the picture held before: the cache path ends up empty, which
    // is why only `large` is released below.
    EXPECT_FALSE(small.SetFromFile(PathOf(dir / "missing.png")));
    EXPECT_TRUE(small.cachePath.IsEmpty());
    large.ReleaseCacheRef();
}

TEST_F(PatternFillTest, BinaryRecordRoundTripsAndRefusesALengthPastTheData) {
    PATTERN_FILL fill;
    ASSERT_TRUE(fill.SetFromFile(WritePng("tile.png", 12, 10)));
    fill.originX = 0.25;
    fill.tileWidth = 2.5;
    fill.offsetType = PATTERN_OFFSET_COLUMN;
    fill.offset = 0.75;
    fill.rotation = 30;
    fill.mirrorV = true;
    CQZ_BitStreamLittleEndian stream;
    fill.WriteBinary(stream);
    std::vector<std::uint8_t> bytes = stream.Data();

    CQZ_BitReaderLittleEndian reader;
    // The reader borrows the bytes, so the vector must stay alive and unchanged while it reads.
    reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), BIT_READER_BORROWED);
    PATTERN_FILL read;
    ASSERT_TRUE(read.ReadBinary(reader));
    EXPECT_TRUE(read.IsEqual(fill));
    // Reading has to stop exactly at the record's end, or whatever follows it in a longer stream
    // would be read from the wrong place.
    EXPECT_EQ(reader.Position(), bytes.size());
    CQZ_Image picture;
    ASSERT_TRUE(read.LoadCachedImage(picture));
    EXPECT_EQ(picture.width, 12u);
    EXPECT_TRUE(read.thumbnailPath.Exists());
    // The picture read back gets a cache file of its own instead of sharing the writer's, so both
    // fills have a reference to release at the end.
    EXPECT_NE(read.cachePath.GetPath(), fill.cachePath.GetPath());

    // A record whose length claims more bytes than follow.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 5);
    CQZ_BitReaderLittleEndian cutReader;
    cutReader.OpenMemory(cut.data(), static_cast<std::uint32_t>(cut.size()), BIT_READER_BORROWED);
    PATTERN_FILL broken;
    EXPECT_FALSE(broken.ReadBinary(cutReader));
    EXPECT_TRUE(broken.cachePath.IsEmpty());
    // After the first 41 bytes, the four bytes FF FF FF 7F read in little-endian order as
    // 2147483647, while only three bytes follow. The reader must refuse this instead of reserving
    // or reading that much.
    std::vector<std::uint8_t> huge(bytes.begin(), bytes.begin() + 41);
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
    CQZ_BitReaderLittleEndian hugeReader;
    hugeReader.OpenMemory(huge.data(), static_cast<std::uint32_t>(huge.size()),
                          BIT_READER_BORROWED);
    EXPECT_FALSE(broken.ReadBinary(hugeReader));
    fill.ReleaseCacheRef();
    read.ReleaseCacheRef();
}

TEST_F(PatternFillTest, RenderTilesPaintsTheThumbnailOrNothing) {
    PATTERN_FILL fill;
    DRAW_SURFACE surface;
    InitDrawSurface(&surface);
    ASSERT_TRUE(SetupDrawSurface(&surface, 40, 40, DRAW_SURFACE_IMAGE));
    fill.RenderTiles(surface, 40 / 96.0, 40 / 96.0, 96, 96, PATTERN_TILE_NONE);  // no picture
    // Cairo may hold drawing back, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(surface.surface);
    EXPECT_EQ(cairo_image_surface_get_data(surface.surface)[3], 0);
    ASSERT_TRUE(fill.SetFromFile(WritePng("tile.png", 8, 8)));
    // At 96 dots per inch a tile of 0.1 inch is 9.6 pixels, so several tiles are needed to reach
    // the far corner of the 40 pixel surface.
    fill.tileWidth = fill.tileHeight = 0.1;
    fill.RenderTiles(surface, 40 / 96.0, 40 / 96.0, 96, 96, PATTERN_TILE_FULL_PICTURE);
    cairo_surface_flush(surface.surface);
    const unsigned char* data = cairo_image_surface_get_data(surface.surface);
    const int stride = cairo_image_surface_get_stride(surface.surface);
    // Alpha of the last pixel, (39, 39): rows lie `stride` bytes apart, a pixel takes four bytes
    // and alpha is the fourth on a little-endian machine. The 200 is the value WritePng gave it.
    EXPECT_EQ(data[39 * stride + 39 * 4 + 3], 200);
    FreeDrawSurface(&surface);
    fill.ReleaseCacheRef();
}

TEST_F(PatternFillTest, PatternContainersAreSources) {
    const CQZ_FilePath picture = WritePng("inside.png", 12, 9);
    const auto container =
        entry_test::WritePatternContainer(dir / "tile.mivopat", dir / "inside.png", "Tile");
    auto fill = std::make_unique<PATTERN_FILL>();
    ASSERT_TRUE(fill->SetFromFile(PathOf(container)));
    EXPECT_EQ(fill->imageWidth, 12.0);
    EXPECT_EQ(fill->imageHeight, 9.0);
    EXPECT_EQ(fill->sourceDataKind, 2);
    EXPECT_EQ(fill->cacheDataKind, PATTERN_DATA_PNG);
    CQZ_Image cached, original;
    ASSERT_TRUE(fill->LoadCachedImage(cached));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(picture.ReadDataVector(bytes));
    // Decoded pixels are compared, not file bytes, because the same picture can be encoded as PNG
    // in different ways.
    ASSERT_TRUE(DecodePng(bytes, original));
    EXPECT_EQ(cached.pixels, original.pixels);
    EXPECT_TRUE(fill->thumbnailPath.Exists());
    CQZ_PatternFillDeleter()(fill.release());

    // A container without a pattern, or bytes that are no container, give
    // no picture and leave the fill without files.
    CQZ_MivoDigiPattern empty;
    // The header announces a pattern but none is put in, so the load has to fail on the absent
    // content and not on the type.
    empty.contentType = DIGI_CONTENT_PATTERN;
    empty.SetHeaderTag(container_test::NewHeader("Empty"));
    const auto noPattern =
        container_test::WriteBytes(dir / "empty.mivopat", container_test::ToBytes(empty));
    for (const CQZ_FilePath& bad :
         {PathOf(noPattern), PathOf(dir.write("junk.mivopat", "not a container"))}) {
        PATTERN_FILL none;
        EXPECT_FALSE(none.SetFromFile(bad));
        EXPECT_TRUE(none.cachePath.IsEmpty());
        EXPECT_TRUE(none.sourcePath.IsEmpty());
    }
}

TEST_F(PatternFillTest, DataId3KeepsThePictureEnciphered) {
    const CQZ_FilePath png = WritePng("tile.png", 10, 6);
    std::vector<std::uint8_t> pngBytes;
    ASSERT_TRUE(png.ReadDataVector(pngBytes));
    CQZ_Image original;
    ASSERT_TRUE(DecodePng(pngBytes, original));
    auto fill = std::make_unique<PATTERN_FILL>();
    // Has to be set before SetFromFile, which picks the kind of cache file and its extension while
    // it stores the picture.
    fill->dataId3 = 7;
    ASSERT_TRUE(fill->SetFromFile(png));
    EXPECT_EQ(fill->cacheDataKind, PATTERN_DATA_PNG_ENCIPHERED);
    EXPECT_EQ(fill->cachePath.GetExtension(), u"pngx");
    std::vector<std::uint8_t> stored;
    ASSERT_TRUE(fill->cachePath.ReadDataVector(stored));
    // Bytes 1 to 3 of a PNG file are the letters PNG; finding them anywhere in the cache file
    // would mean the picture was stored plainly.
    EXPECT_EQ(std::search(stored.begin(), stored.end(), pngBytes.begin() + 1, pngBytes.begin() + 4),
              stored.end())
        << "no PNG signature in the cache file";
    CQZ_Image cached;
    ASSERT_TRUE(fill->LoadCachedImage(cached));
    EXPECT_EQ(cached.pixels, original.pixels);
    std::vector<std::uint8_t> plain;
    EXPECT_FALSE(fill->GetCachedData(plain));  // only a plain JPEG cache gives its bytes

    // Through the binary record the picture comes back, still enciphered.
    CQZ_BitStreamLittleEndian stream;
    fill->WriteBinary(stream);
    std::vector<std::uint8_t> record = stream.Data();
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(record.data(), static_cast<std::uint32_t>(record.size()),
                      BIT_READER_BORROWED);
    auto back = std::make_unique<PATTERN_FILL>();
    ASSERT_TRUE(back->ReadBinary(reader));
    EXPECT_EQ(back->cacheDataKind, PATTERN_DATA_PNG_ENCIPHERED);
    CQZ_Image again;
    ASSERT_TRUE(back->LoadCachedImage(again));
    EXPECT_EQ(again.pixels, original.pixels);

    // Altered bytes do not decipher: no picture.
    stored[stored.size() / 2] ^= 0x40;
    // The altered bytes came from the first fill's cache file but go into the second one's, so the
    // first fill's file stays as it was.
    ASSERT_TRUE(
        back->cachePath.WriteData(stored.data(), static_cast<std::uint32_t>(stored.size()), true));
    EXPECT_FALSE(back->LoadCachedImage(again));
    CQZ_PatternFillDeleter()(back.release());
    CQZ_PatternFillDeleter()(fill.release());
}
