// Bundles of containers: the table's offsets, reading back, and which part
// files the writer deletes.
#include <gtest/gtest.h>

#include "container_test_support.h"
#include "library/container/digi_bundle.h"
#include "library/container/digi_kinds.h"
#include "support/temp_dir.h"

namespace {

using namespace container_test;
using testing_support::PathOf;
using testing_support::TempDir;

// The name serves as file name, header title and design name, so a test can tell which part it
// read back. The tags are handed to the container, which is why nothing deletes them here.
std::filesystem::path WriteTitled(const TempDir& dir, const std::string& name, std::uint8_t type) {
    CQZ_MivoDigiFile file;
    file.contentType = type;
    file.SetHeaderTag(NewHeader(name.c_str()));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign(name.c_str()));
    file.SetContentsTag(contents);
    return WriteBytes(dir / name, ToBytes(file));
}

// A part holds its container as a bare pointer that the bundle leaves to its caller. Call this
// once for a bundle that was read, after the last use of its containers; deleting a null one does
// nothing.
void DeleteContainers(CQZ_MivoDigiBundle& bundle) {
    for (const auto& part : bundle.parts) delete part->container;
}

TEST(Bundle, PartsFollowTheTableBackToBack) {
    TempDir dir;
    const auto first = WriteTitled(dir, "first.mivo", DIGI_CONTENT_CUT);
    const auto second = WriteTitled(dir, "second.mivo", DIGI_CONTENT_PRINT_TO_CUT);
    CQZ_MivoDigiBundle bundle;
    bundle.mode = 2;
    ASSERT_TRUE(bundle.AddPart(PathOf(first)));
    ASSERT_TRUE(bundle.AddPart(PathOf(second)));
    const auto path = dir / "b.mivo";
    ASSERT_TRUE(bundle.Write(PathOf(path), 0));
    const Bytes bytes = ReadBytes(path);
    const auto firstSize = std::filesystem::file_size(first);
    // The table starts at byte 30 with nine bytes a part: a type byte, a 32-bit offset and a
    // 32-bit length. The + 1 skips the type. Two parts end the table at 30 + 2 * 9 = 48, where the
    // first container begins.
    EXPECT_EQ(Get32(bytes, 30 + 1), 48u);
    EXPECT_EQ(Get32(bytes, 30 + 9 + 1), 48u + firstSize);
    EXPECT_EQ(bytes[30 + 9], DIGI_CONTENT_PRINT_TO_CUT);
    EXPECT_EQ(bytes.size(), 48 + firstSize + std::filesystem::file_size(second));
    // Parts given by path belong to the caller: they stay.
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(second));

    CQZ_MivoDigiBundle read;
    ASSERT_TRUE(read.Read(PathOf(path), 3, nullptr));
    ASSERT_EQ(read.parts.size(), 2u);
    EXPECT_EQ(read.mode, 2);
    EXPECT_EQ(read.parts[1]->offset, 48u + firstSize);
    EXPECT_EQ(read.parts[1]->container->HeaderTag()->title.ToUtf8String(), "second.mivo");
    // The second part's design and thumbnail load at its offset.
    CQZ_MivoDigiFile_TagContents* contents = read.parts[1]->container->GetContentsTag();
    // LoadDesignAt hands over the object it makes, so the unique_ptr has to own it.
    std::unique_ptr<CQZ_MivoObject> design(contents->LoadDesignAt(
        PathOf(path), read.parts[1]->offset, read.parts[1]->length, nullptr));
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->name.ToUtf8String(), "second.mivo");
    EXPECT_NE(contents->LoadThumbnailAt(PathOf(path), read.parts[1]->offset), nullptr);
    DeleteContainers(read);
}

TEST(Bundle, OnlyOwnedTemporaryPartsAreDeleted) {
    TempDir dir;
    const auto kept = WriteTitled(dir, "user.mivo", DIGI_CONTENT_CUT);
    const auto temporary = WriteTitled(dir, "temp.mivo", DIGI_CONTENT_CUT);
    CQZ_MivoDigiFile inMemory;
    inMemory.SetHeaderTag(NewHeader("memory"));
    CQZ_MivoDigiBundle bundle;
    ASSERT_TRUE(bundle.AddPart(PathOf(kept), false));
    ASSERT_TRUE(bundle.AddPart(PathOf(temporary), true));
    // This container lives on the stack and the bundle only borrows it, so DeleteContainers must
    // not be used on the writing bundle.
    bundle.AddContainerPart(&inMemory);
    ASSERT_TRUE(bundle.Write(PathOf(dir / "b.mivo"), 0));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(temporary));

    CQZ_MivoDigiBundle read;
    ASSERT_TRUE(read.Read(PathOf(dir / "b.mivo"), 3, nullptr));
    ASSERT_EQ(read.parts.size(), 3u);
    EXPECT_EQ(read.parts[2]->container->HeaderTag()->title.ToUtf8String(), "memory");
    DeleteContainers(read);
}

TEST(Bundle, FailedWriteKeepsTheOldBundleAndThePartFiles) {
    TempDir dir;
    const auto temporary = WriteTitled(dir, "temp.mivo", DIGI_CONTENT_CUT);
    const auto target = dir.write("b.mivo", "old bundle");
    CQZ_MivoDigiBundle bundle;
    ASSERT_TRUE(bundle.AddPart(PathOf(temporary), true));
    // The missing part comes after the good, owned one, so a writer that deleted parts as it went
    // would lose the temporary file before it failed. Deleting has to wait for the whole bundle.
    auto missing = std::make_unique<DIGI_BUNDLE_PART>();
    missing->path = PathOf(dir / "gone.mivo");
    bundle.parts.push_back(std::move(missing));
    EXPECT_FALSE(bundle.Write(PathOf(target), 0));
    EXPECT_EQ(dir.read("b.mivo"), "old bundle");
    EXPECT_TRUE(std::filesystem::exists(temporary));
}

TEST(Bundle, EmptyAndEightPartBundles) {
    TempDir dir;
    CQZ_MivoDigiBundle empty;
    ASSERT_TRUE(empty.Write(PathOf(dir / "empty.mivo"), 0));
    EXPECT_EQ(std::filesystem::file_size(dir / "empty.mivo"), 30u);
    CQZ_MivoDigiBundle emptyRead;
    EXPECT_TRUE(emptyRead.Read(PathOf(dir / "empty.mivo"), 3, nullptr));
    EXPECT_TRUE(emptyRead.parts.empty());

    CQZ_MivoDigiBundle eight;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(
            eight.AddPart(PathOf(WriteTitled(dir, "p" + std::to_string(i), DIGI_CONTENT_CUT))));
    ASSERT_TRUE(eight.Write(PathOf(dir / "eight.mivo"), 0));
    CQZ_MivoDigiBundle read;
    ASSERT_TRUE(read.Read(PathOf(dir / "eight.mivo"), 3, nullptr));
    ASSERT_EQ(read.parts.size(), 8u);
    // Two bytes of part count and eight entries of nine: 2 + 72 = 74. The empty bundle above has
    // no entries and ends at byte 30, right behind the count.
    EXPECT_EQ(read.tableByteSize, 74);
    EXPECT_EQ(read.parts[7]->container->HeaderTag()->title.ToUtf8String(), "p7");
    DeleteContainers(read);
}

TEST(Bundle, TablesBeyondTheFileAreRefused) {
    TempDir dir;
    CQZ_MivoDigiBundle one;
    ASSERT_TRUE(one.AddPart(PathOf(WriteTitled(dir, "one.mivo", DIGI_CONTENT_CUT))));
    ASSERT_TRUE(one.Write(PathOf(dir / "b.mivo"), 0));
    const Bytes good = ReadBytes(dir / "b.mivo");
    // Positions in a one-part bundle: the count at 28, the entry at 30, its offset at 31 and its
    // length at 35. The offset 0xFFFFFF00 wraps round to a small number in 32 bits once 256 or
    // more is added, so it also tries a bounds check that adds offset and length.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"part count", 28, 0xFFFF}, {"offset", 31, 0xFFFFFF00u}, {"length", 35, 0x7FFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        // The count has only 16 bits; a 32-bit write here would also change the first entry's type
        // at 30 and the start of its offset.
        if (c.at == 28)
            bytes[28] = bytes[29] = 0xFF;
        else
            testing_support::Put32(bytes, c.at, c.value);
        CQZ_MivoDigiBundle read;
        EXPECT_FALSE(read.Read(PathOf(WriteBytes(dir / "bad.mivo", bytes)), 3, nullptr));
        DeleteContainers(read);
    }
}

TEST(Kinds, MatTemplateSlotAndSharedMagic) {
    TempDir dir;
    CQZ_MivoDigiCanvas canvas;
    auto* tag = new CQZ_MivoDigiFile_TagContentsCanvas;
    tag->SetDesign(NewTwoShapeDesign("mat"));
    canvas.SetContentsTag(tag);
    EXPECT_EQ(canvas.GetContentsTag(), tag);
    EXPECT_EQ(canvas.GetContentsCanvasTag(), tag);
    canvas.contentType = DIGI_CONTENT_MAT_TEMPLATE;
    const Bytes bytes = ToBytes(canvas);
    // The frame class below accepts the same magic, so the magic alone does not give the kind;
    // contentType does.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "MMIVO");
    const auto path = WriteBytes(dir / "m.mivomat", bytes);
    CQZ_MivoDigiMonogramFrame frame;
    EXPECT_TRUE(frame.LoadFromFile(PathOf(path), 3, nullptr));
    EXPECT_EQ(frame.contentType, DIGI_CONTENT_MAT_TEMPLATE);
    CQZ_MivoDigiFile design;
    // A design container does not accept this magic and refuses the file as foreign rather than as
    // damaged.
    EXPECT_FALSE(design.LoadFromFile(PathOf(path), 3, nullptr));
    EXPECT_EQ(design.Status(), DIGI_STATUS_FOREIGN);
}

}  // namespace
