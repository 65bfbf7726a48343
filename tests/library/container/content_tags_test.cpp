// The content tags: designs and their sets, the block padding, fonts with
// their face-name checksum, patterns, and lengths the file declares.
#include <gtest/gtest.h>

#include <cmath>

#include "container_test_support.h"
#include "library/container/container_parameters.h"
#include "library/container/content_block.h"
#include "library/container/content_font_service.h"
#include "library/container/content_pictures.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "library/container/tag_content_pattern.h"
#include "model/kinds/picture_codec.h"
#include "model/text/font_info.h"
#include "support/installed_fonts.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"

namespace {

using namespace container_test;
using testing_support::PathOf;
using testing_support::TempDir;

std::filesystem::path WriteDesignContainer(const TempDir& dir, const char* name,
                                           CQZ_MivoObject* design, std::uint32_t contentId = 0,
                                           std::uint32_t groupCode = 0) {
    CQZ_MivoDigiFile file;
    file.SetHeaderTag(NewHeader("Design"));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(design);
    file.SetContentsTag(contents);
    file.contentId = contentId;
    file.groupCode = groupCode;
    return WriteBytes(dir / name, ToBytes(file));
}

TEST(ContentBlock, PaddingEndsOnThirtyTwoBytesAndAddsTheExtraWords) {
    const struct {
        std::uint32_t size, declared, markers;
    } cases[] = {{100, 176, 7}, {64, 144, 8}, {0, 80, 8}, {31, 80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        CQZ_BitStreamLittleEndian block;
        for (std::uint32_t i = 0; i < c.size; ++i) block.WriteByte(0x11);
        digi::PadContentBlock(block, digi::kPadExtra);
        ASSERT_EQ(block.ByteCount(), c.declared);
        const Bytes& bytes = block.Data();
        std::uint32_t markers = 0;
        for (std::uint32_t at = c.size; at + 4 <= c.size + (32 - c.size % 32); at += 4)
            markers += Get32(bytes, at) == digi::kBlockMarker;
        EXPECT_EQ(markers, c.markers);
    }
}

TEST(ContentsTag, GroupOfOneShapeLoadsAsThatShapeWithTheGroupsPlacement) {
    TempDir dir;
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String::FromUtf8("Lonely");
    group->AddChild(object_test::NewRectShape(0, 0, 96, 48));
    group->transform.Translate(192, 96);
    const auto path = WriteDesignContainer(dir, "one.mivo", group, 0);

    CQZ_MivoDigiFile_TagContents tag;
    std::unique_ptr<CQZ_MivoObject> design(tag.LoadDesign(PathOf(path), nullptr));
    ASSERT_NE(design, nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoObjectShape*>(design.get()), nullptr);
    EXPECT_EQ(design->name.ToUtf8String(), "Lonely");
    EXPECT_TRUE(design->ZIds().empty()) << "content id 0 is no id";
    object_test::ExpectBox(design->GetBounds(), 192, 96, 288, 144, 1e-6);
}

TEST(ContentsTag, ContentGroupCodeHidesPieceLayersOnlyWhenLoadedByPath) {
    TempDir dir;
    auto* design = new CQZ_MivoObjectGroup;
    for (const char* name : {"Pieces", "Embellishment", "Cut"}) {
        auto* layer = new CQZ_MivoObjectGroup;
        layer->name = CQZ_String::FromUtf8(name);
        layer->AddChild(object_test::NewRectShape(0, 0, 10, 10));
        design->AddChild(layer);
    }
    const auto path = WriteDesignContainer(dir, "pieces.mivo", design, 5, 23);
    CQZ_MivoDigiFile_TagContents tag;
    std::unique_ptr<CQZ_MivoObject> byPath(tag.LoadDesign(PathOf(path), nullptr));
    ASSERT_NE(byPath, nullptr);
    ASSERT_EQ(byPath->children.size(), 3u);
    EXPECT_FALSE(byPath->children[0]->IsVisible());
    EXPECT_FALSE(byPath->children[1]->IsVisible());
    EXPECT_TRUE(byPath->children[2]->IsVisible());
    std::unique_ptr<CQZ_MivoObject> atOffset(tag.LoadDesignAt(
        PathOf(path), 0, static_cast<std::uint32_t>(std::filesystem::file_size(path)), nullptr));
    ASSERT_NE(atOffset, nullptr);
    EXPECT_TRUE(atOffset->children[0]->IsVisible());
    EXPECT_EQ(atOffset->ZIds(), std::vector<std::uint32_t>{5});
}

TEST(ContentsTag, ThumbnailIsAHundredPixelPngReadByPosition) {
    TempDir dir;
    const auto path = WriteDesignContainer(dir, "thumb.mivo", NewTwoShapeDesign());
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(path), 3, nullptr));
    CQZ_MivoDigiFile_TagContents* tag = read.GetContentsTag();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->design, nullptr) << "no design decoded without load flag 4";
    std::unique_ptr<CQZ_Image> thumbnail = tag->LoadThumbnail(PathOf(path));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->width, 100u);
    EXPECT_EQ(thumbnail->height, 100u);

    CQZ_MivoDigiFile_TagContents empty;
    EXPECT_EQ(empty.LoadThumbnail(PathOf(path)), nullptr) << "no object data";
}

// A set of three: asking for the second decodes it and nothing after it.
TEST(ContentsSets, LoadExtraItemDecodesOnlyTheItemAsked) {
    TempDir dir;
    CQZ_MivoDigiFile file;
    file.SetHeaderTag(NewHeader("Sets"));
    auto* first = new CQZ_MivoDigiFile_TagContentsExtra;
    first->AddDesign(NewTwoShapeDesign("a0"));
    first->AddDesign(NewTwoShapeDesign("a1"));
    file.AddExtraContentsTag(first);
    auto* second = new CQZ_MivoDigiFile_TagContentsExtra;
    second->AddDesign(NewTwoShapeDesign("b0"));
    second->AddDesign(NewTwoShapeDesign("b1"));
    file.AddExtraContentsTag(second);
    const auto path = WriteBytes(dir / "sets.mivo", ToBytes(file));

    for (const auto& [index, name] :
         std::vector<std::pair<int, std::string>>{{1, "a1"}, {2, "b0"}, {3, "b1"}}) {
        SCOPED_TRACE(index);
        CQZ_MivoDigiFile container;
        std::unique_ptr<CQZ_MivoObject> design(
            container.LoadExtraItem(index, PathOf(path), 0, nullptr, false));
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->name.ToUtf8String(), name);
        EXPECT_EQ(design->children.size(), 2u);
        const auto& sets = container.ExtraContentsTags();
        for (const auto& set : sets)
            for (const auto& item : set->items) EXPECT_EQ(item->design, nullptr);
    }
    CQZ_MivoDigiFile names;
    std::unique_ptr<CQZ_MivoObject> named(names.LoadExtraItem(0, PathOf(path), 0, nullptr, true));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name.ToUtf8String(), "a0");
    EXPECT_EQ(named->children.size(), 0u);
    CQZ_MivoDigiFile beyond;
    EXPECT_EQ(beyond.LoadExtraItem(4, PathOf(path), 0, nullptr, false), nullptr);
}

// Object data lengths are checked against what is left before anything is
// allocated.
TEST(ContentsTag, DeclaredObjectLengthBeyondTheFileIsRefused) {
    TempDir dir;
    CQZ_MivoDigiFile file;
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    file.SetContentsTag(contents);
    const Bytes good = ToBytes(file);
    const std::size_t payloadAt = DataAreaAt(good, TableAt());
    const std::size_t lengthAt = payloadAt + 4 + Get32(good, payloadAt) + 9;
    for (const std::uint32_t declared :
         {0xFFFFFFF0u, digi::kMaxDataBlockBytes + 1, Get32(good, lengthAt) + 1}) {
        SCOPED_TRACE(declared);
        Bytes bytes = good;
        testing_support::Put32(bytes, lengthAt, declared);
        CQZ_MivoDigiFile read;
        EXPECT_FALSE(read.LoadFromFile(PathOf(WriteBytes(dir / "long.mivo", bytes)), 20, nullptr));
        EXPECT_EQ(read.GetContentsTag()->design, nullptr);
    }
    Bytes thumb = good;
    testing_support::Put32(thumb, payloadAt + 4 + 4 + 1 + 11 + 1 + 4, 0x7FFFFFFF);
    CQZ_MivoDigiFile read;
    EXPECT_FALSE(read.LoadFromFile(PathOf(WriteBytes(dir / "thumb.mivo", thumb)), 3, nullptr));
}

TEST(FontTag, FaceNameChecksumIsTheStandardCrc) {
    const std::string face = "DejaVu Sans";
    const auto result = testing_support::runCommand(
        "python3 -c 'import zlib,sys; print(zlib.crc32(sys.argv[1].encode(\"latin-1\")))' " +
        testing_support::shellQuote(face));
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::to_string(digi::FaceNameChecksum(CQZ_String::FromUtf8(face))) + "\n",
              result.output);
}

TEST(FontTag, FontRoundTripsAndAChecksumMismatchRefusesTheContainer) {
    TempDir dir;
    CQZ_MivoDigiFont source;
    source.contentType = DIGI_CONTENT_FONT;
    source.SetHeaderTag(NewHeader("Sans"));
    auto* tag = new CQZ_MivoDigiFile_TagContentFont;
    ASSERT_TRUE(tag->SetFont(PathOf(testing_support::kDejaVuSans)));
    EXPECT_EQ(tag->thumbnailFormat, 3);
    EXPECT_GT(tag->thumbnailWidth, tag->thumbnailHeight);
    source.SetContentFontTag(tag);
    const Bytes bytes = ToBytes(source);
    const auto path = WriteBytes(dir / "sans.mivofont", bytes);

    CQZ_MivoDigiFont read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(path), 20, nullptr));
    CQZ_MivoDigiFile_TagContentFont* font = read.GetContentFontTag();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->faceName.ToUtf8String(), tag->faceName.ToUtf8String());
    EXPECT_EQ(font->fileName.ToUtf8String(), "DejaVuSans.ttf");
    const Bytes original = ReadBytes(testing_support::kDejaVuSans);
    ASSERT_GE(font->fontData.size(), original.size() + 48);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), font->fontData.begin()));
    std::unique_ptr<CQZ_Image> thumbnail = font->LoadThumbnail(PathOf(path));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->width, tag->thumbnailWidth);
    std::unique_ptr<FONT_INFO> info = read.TakeFontInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->artist.ToUtf8String(), "Ann Artist");
    EXPECT_EQ(info->kind, FONT_KIND_CONTENT);

    // The service hands the same data to the font layer.
    CQZ_ContainerFontService service;
    Bytes data;
    ASSERT_TRUE(service.TakeFontData(PathOf(path), nullptr, data));
    EXPECT_TRUE(std::equal(original.begin(), original.end(), data.begin()));

    // The stored checksum no longer matches the face name.
    Bytes damaged = bytes;
    const ENTRY entry = TableOf(bytes, TableAt())[1];
    ASSERT_EQ(entry.type, DIGI_TAG_CONTENT_FONT);
    const std::size_t at = DataAreaAt(bytes, TableAt()) + entry.offset;
    const std::size_t checksumAt = at + 4 + 1 + bytes[at + 4] + 1 + bytes[at + 5 + bytes[at + 4]];
    ASSERT_EQ(Get32(bytes, checksumAt), digi::FaceNameChecksum(tag->faceName));
    damaged[checksumAt] ^= 1;
    const auto damagedPath = WriteBytes(dir / "bad.mivofont", damaged);
    CQZ_MivoDigiFont refused;
    EXPECT_FALSE(refused.LoadFromFile(PathOf(damagedPath), 20, nullptr));
    EXPECT_FALSE(service.TakeFontData(PathOf(damagedPath), nullptr, data));
}

TEST(PatternTag, SourcesAreStoredByTheirKind) {
    TempDir dir;
    const auto makePicture = [&](const char* name, std::uint32_t w, std::uint32_t h) {
        CQZ_Image picture;
        picture.width = w;
        picture.height = h;
        picture.bitsPerPixel = 32;
        picture.pixels.assign(std::size_t(w) * h * 4, 200);
        Bytes png;
        EXPECT_TRUE(EncodePng(picture, png));
        return WriteBytes(dir / name, png);
    };
    const auto makeJpeg = [&](const char* name) {
        CQZ_Image picture;
        picture.width = 120;
        picture.height = 60;
        picture.bitsPerPixel = 32;
        picture.pixels.assign(std::size_t(120) * 60 * 4, 128);
        Bytes jpeg;
        EXPECT_TRUE(digi::EncodePictureJpeg(picture, 90, jpeg));
        return WriteBytes(dir / name, jpeg);
    };
    const struct {
        std::filesystem::path source;
        std::uint8_t thumbnailFormat, imageFormat;
        bool ownBytes;
    } cases[] = {
        {makePicture("small.png", 40, 30), 0, 3, true},
        {makePicture("large.png", 200, 100), 2, 3, true},
        {makeJpeg("photo.JPEG"), 2, 2, true},
        {makeJpeg("photo-named.bmp"), 2, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.filename().string());
        CQZ_MivoDigiPattern file;
        auto* tag = new CQZ_MivoDigiFile_TagContentPattern;
        ASSERT_TRUE(tag->SetImage(PathOf(c.source)));
        file.SetContentPatternTag(tag);
        const auto path = WriteBytes(dir / "p.mivopat", ToBytes(file));
        CQZ_MivoDigiPattern read;
        ASSERT_TRUE(read.LoadFromFile(PathOf(path), 20, nullptr));
        CQZ_MivoDigiFile_TagContentPattern* stored = read.GetContentPatternTag();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->thumbnailFormat, c.thumbnailFormat);
        EXPECT_EQ(stored->imageFormat, c.imageFormat);
        const Bytes own = ReadBytes(c.source);
        EXPECT_EQ(own.size() <= stored->image.size() &&
                      std::equal(own.begin(), own.end(), stored->image.begin()),
                  c.ownBytes);
        if (c.thumbnailFormat != 0) {
            std::unique_ptr<CQZ_Image> thumb = stored->LoadThumbnail(PathOf(path));
            ASSERT_NE(thumb, nullptr);
            EXPECT_EQ(std::max(thumb->width, thumb->height), 80u);
        }
        std::unique_ptr<CQZ_Image> image = LoadPatternImage(PathOf(path), nullptr);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, stored->imageWidth);
    }
    CQZ_MivoDigiFile_TagContentPattern missing;
    EXPECT_FALSE(missing.SetImage(PathOf(dir / "none.png")));
    EXPECT_TRUE(missing.source.IsEmpty());
}

}  // namespace
