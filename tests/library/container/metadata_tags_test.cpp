// The metadata tags: the header's texts and temporary folder, the preview
// pictures, and the instruction files written back out.
#include <gtest/gtest.h>

#include "container_test_support.h"
#include "foundation/files/program_folders.h"
#include "library/container/content_pictures.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_preview.h"
#include "model/kinds/picture_codec.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using namespace container_test;
using testing_support::PathOf;
using testing_support::TempDir;

std::filesystem::path WritePicture(const TempDir& dir, const char* name, std::uint32_t w,
                                   std::uint32_t h, std::uint8_t value) {
    CQZ_Image picture;
    picture.width = w;
    picture.height = h;
    picture.bitsPerPixel = 32;
    picture.pixels.assign(std::size_t(w) * h * 4, value);
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    Bytes png;
    EXPECT_TRUE(EncodePng(picture, png));
    return WriteBytes(dir / name, png);
}

TEST(HeaderTag, TemporaryFolderNameKeepsOneFolder) {
    const struct {
        const char16_t* title;
        const char16_t* name;
    } cases[] = {
        {u"My Caf\u00e9!", u"My_Caf_!"},
        {u"a(b)-c.d,e", u"a(b)-c.d,e"},
        {u"../../etc", u".._.._etc"},
        {u"a\\b/c", u"a_b_c"},
        {u"..", u"_"},
        {u".", u"_"},
        {u"", u"_"},
        {u"tab\there", u"tab_here"},
    };
    for (const auto& c : cases) {
        CQZ_String title;
        title.Assign(c.title);
        SCOPED_TRACE(title.ToUtf8String());
        EXPECT_EQ(TemporaryFolderNameForTitle(title), c.name);
    }
}

TEST(HeaderTag, ReadNamesTheTemporaryFolderInsideTheProgramFolder) {
    TempDir dir;
    CQZ_MivoDigiFile file;
    file.SetHeaderTag(NewHeader("../Up and out"));
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(WriteBytes(dir / "h.mivo", ToBytes(file))), 3, nullptr));
    CQZ_FilePath expected;
    MakeTempFilePath(expected, u".._Up_and_out", true);
    EXPECT_EQ(read.Context().temporaryFolder.GetPath(), expected.GetPath());
}

// Pictures are made in memory; checked with an outside PNG reader.
TEST(PreviewTag, PicturesAreShrunkToFitAndMissingOnesStoredEmpty) {
    TempDir dir;
    auto* preview = new CQZ_MivoDigiFile_TagPreview;
    const auto add = [&](const std::filesystem::path& source, std::uint8_t kind) {
        auto item = std::make_unique<DIGI_PREVIEW_ITEM>();
        item->picture = PathOf(source);
        item->kind = kind;
        if (kind == DIGI_PREVIEW_VIDEO)
            item->mediaText = CQZ_String::FromUtf8("https://v.example/1");
        preview->items.push_back(std::move(item));
    };
    add(WritePicture(dir, "wide.png", 1000, 500, 240), DIGI_PREVIEW_PICTURE);
    add(dir / "gone.png", DIGI_PREVIEW_PICTURE);
    add(WritePicture(dir, "small.png", 300, 200, 240), DIGI_PREVIEW_PICTURE);
    add(WritePicture(dir, "video.png", 400, 400, 250), DIGI_PREVIEW_VIDEO);
    CQZ_MivoDigiFile file;
    file.SetPreviewTag(preview);
    const auto path = WriteBytes(dir / "p.mivo", ToBytes(file));

    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(path), 3, nullptr));
    ASSERT_NE(read.PreviewTag(), nullptr);
    const auto& items = read.PreviewTag()->items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->pictureLength, 0u);
    EXPECT_EQ(items[3]->mediaText.ToUtf8String(), "https://v.example/1");
    const Bytes bytes = ReadBytes(path);
    const auto stored = [&](std::size_t i) {
        return Bytes(bytes.begin() + items[i]->picturePosition,
                     bytes.begin() + items[i]->picturePosition + items[i]->pictureLength);
    };
    const struct {
        std::size_t item;
        std::uint32_t width, height;
    } sizes[] = {{0, 480, 240}, {2, 300, 200}, {3, 400, 400}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.item);
        const auto png = WriteBytes(dir / "stored.png", stored(s.item));
        const auto result = testing_support::runCommand(
            "pngtopam " + testing_support::shellQuote(png.string()) + " | head -c 20 | sed -n 2p");
        ASSERT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, std::to_string(s.width) + " " + std::to_string(s.height) + "\n");
    }
    // The video picture is darkened, and the play button lights its centre.
    CQZ_Image video;
    ASSERT_TRUE(DecodePng(stored(3), video));
    const auto pixelAt = [&](std::uint32_t x, std::uint32_t y) {
        return video.pixels[(std::size_t(y) * video.width + x) * 4 + 1];
    };
    EXPECT_LT(pixelAt(5, 5), 40) << "250 darkened by 230";
    EXPECT_GT(pixelAt(200, 200), 200) << "the white triangle of the button";
}

TEST(InstructionsTag, FilesAreExtractedReplacingOldOnes) {
    TempDir dir;
    auto* tag = new CQZ_MivoDigiFile_TagInstructions;
    tag->files.push_back(PathOf(dir.write("src/index.html", "<h1>Steps</h1>")));
    tag->files.push_back(PathOf(dir.write("src/step1.png", std::string(3000, 'x'))));
    CQZ_MivoDigiFile file;
    file.SetInstructionsTag(tag);
    const auto path = WriteBytes(dir / "i.mivo", ToBytes(file));
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(path), 3, nullptr));
    std::filesystem::create_directories(dir / "out");
    dir.write("out/index.html", "old");
    ASSERT_TRUE(read.GetInstructionsTag()->ExtractFiles(PathOf(path), PathOf(dir / "out")));
    EXPECT_EQ(dir.read("out/index.html"), "<h1>Steps</h1>");
    EXPECT_EQ(dir.read("out/step1.png"), std::string(3000, 'x'));
}

// Stored names come from the file: only plain file names are written, and
// only inside the target folder.
TEST(InstructionsTag, HostileNamesWriteNothingOutsideTheTarget) {
    TempDir dir;
    std::filesystem::create_directories(dir / "target");
    std::filesystem::create_directories(dir / "a");
    const std::string absolute = (dir / "absolute.txt").string();
    const std::string names[] = {"../x",  absolute, "a/b", "..", "a\\b", std::string("c\x01") + "d",
                                 "ok.txt"};
    // Built by hand: the writer itself stores only base names.
    CQZ_BitStreamLittleEndian block;
    for (const std::string& name : names) {
        block.WriteByte(static_cast<std::uint8_t>(name.size()));
        block.WriteData(name.data(), static_cast<std::uint32_t>(name.size()));
        block.WriteUInt32(5);
        block.WriteData("HELLO", 5);
    }
    block.Flush();
    Bytes payload;
    testing_support::Append32(payload, 0);
    payload.push_back(static_cast<std::uint8_t>(std::size(names)));
    payload.push_back(0);
    testing_support::Append32(payload, block.ByteCount());
    payload.insert(payload.end(), block.Data().begin(), block.Data().begin() + block.ByteCount());
    const auto container = WriteBytes(dir / "hostile.bin", payload);

    CQZ_MivoDigiFile_TagInstructions tag;
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(payload.data(), static_cast<std::uint32_t>(payload.size()),
                      BIT_READER_BORROWED);
    CQZ_MivoDigiFile owner;
    ASSERT_TRUE(tag.Read(reader, owner.Context()));
    EXPECT_FALSE(tag.ExtractFiles(PathOf(container), PathOf(dir / "target")));

    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (entry.is_regular_file())
            written.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"hostile.bin", "target/ok.txt"}));
}

TEST(InstructionsTag, SizesBeyondTheDataTakeWhatRemains) {
    TempDir dir;
    Bytes payload;
    testing_support::Append32(payload, 0);
    payload.push_back(2);
    payload.push_back(0);
    testing_support::Append32(payload, 0);
    payload.push_back(5);
    for (char c : std::string("a.txt")) payload.push_back(static_cast<std::uint8_t>(c));
    testing_support::Append32(payload, 0xFFFFFFF0u);
    for (char c : std::string("tail")) payload.push_back(static_cast<std::uint8_t>(c));
    const auto container = WriteBytes(dir / "short.bin", payload);
    CQZ_MivoDigiFile_TagInstructions tag;
    CQZ_BitReaderLittleEndian reader;
    reader.OpenMemory(payload.data(), static_cast<std::uint32_t>(payload.size()),
                      BIT_READER_BORROWED);
    CQZ_MivoDigiFile owner;
    ASSERT_TRUE(tag.Read(reader, owner.Context()));
    std::filesystem::create_directories(dir / "out");
    EXPECT_FALSE(tag.ExtractFiles(PathOf(container), PathOf(dir / "out")));
    EXPECT_EQ(dir.read("out/a.txt"), "tail");
}

}  // namespace
