// The container file: write and read back, the header's statuses, the tag
// table, the load flags, and writes that fail.
#include <gtest/gtest.h>

#include <cstdio>

#include "container_test_support.h"
#include "library/container/container_parameters.h"
#include "library/container/tag_instructions.h"
#include "library/container/tag_preview.h"
#include "support/temp_dir.h"

namespace {

using namespace container_test;
using testing_support::PathOf;
using testing_support::TempDir;

// A design container with a header, instructions, contents, two sets and a
// preview.
void FillSample(CQZ_MivoDigiFile& file, const TempDir& dir) {
    // The tags are made with new and handed to the file, so nothing deletes them here. The
    // instructions tag is given only the path of index.html, so the temporary folder has to last
    // until the container has been written.
    CQZ_MivoDigiFile_TagHeader* header = NewHeader("Spring Set");
    header->description = CQZ_String::FromUtf8("Two lines\r\nof text");
    header->keywords.push_back(CQZ_String::FromUtf8("spring"));
    header->keywords.push_back(CQZ_String::FromUtf8("flower"));
    file.SetHeaderTag(header);
    auto* instructions = new CQZ_MivoDigiFile_TagInstructions;
    instructions->files.push_back(PathOf(dir.write("index.html", "<p>Cut</p>")));
    file.SetInstructionsTag(instructions);
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    file.SetContentsTag(contents);
    for (const char* setName : {"Extras A", "Extras B"}) {
        auto* set = new CQZ_MivoDigiFile_TagContentsExtra;
        set->name = CQZ_String::FromUtf8(setName);
        // Both sets hold designs of the same two names, so a check has to go by the set's name
        // first and then by the position inside it.
        set->AddDesign(NewTwoShapeDesign("first"));
        set->AddDesign(NewTwoShapeDesign("second"));
        file.AddExtraContentsTag(set);
    }
    auto* preview = new CQZ_MivoDigiFile_TagPreview;
    auto item = std::make_unique<DIGI_PREVIEW_ITEM>();
    item->kind = DIGI_PREVIEW_VIDEO;
    item->mediaText = CQZ_String::FromUtf8("https://example.org/v");
    item->videoWidth = 640;
    item->videoHeight = 360;
    preview->items.push_back(std::move(item));
    file.SetPreviewTag(preview);
    // Three different values, so fields swapped between writer and reader would show.
    file.contentId = 4711;
    file.groupCode = 9;
    file.price = 199;
}

TEST(ContainerFile, WrittenContainerReadsBackTagForTagInTheSameOrder) {
    TempDir dir;
    CQZ_MivoDigiFile written;
    FillSample(written, dir);
    const Bytes bytes = ToBytes(written);
    const auto path = WriteBytes(dir / "sample.mivo", bytes);

    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(path), 20, nullptr));
    EXPECT_EQ(read.Status(), DIGI_STATUS_OK);
    EXPECT_EQ(read.contentId, 4711u);
    EXPECT_EQ(read.groupCode, 9u);
    EXPECT_EQ(read.price, 199);
    EXPECT_EQ(read.protectionFlags & DIGI_PROTECT_CHECK_VALUE, DIGI_PROTECT_CHECK_VALUE);

    // The table: header, instructions, contents, both sets, then the preview.
    std::vector<int> types;
    for (const DIGI_TAG_ENTRY& entry : read.TagTable()) types.push_back(entry.type);
    // The types do not rise through the table: the preview has type 3 but comes last, behind the
    // sets of type 6. Code that looks for a tag has to go by its type, not by its place.
    EXPECT_EQ(types, (std::vector<int>{1, 4, 5, 6, 6, 3}));
    EXPECT_EQ(bytes[29], 2) << "the count of set tags";
    // Offsets run on from 0 without gaps, and the last payload ends the file.
    std::uint32_t expected = 0;
    for (const DIGI_TAG_ENTRY& entry : read.TagTable()) {
        // Offsets count from the start of the data area behind the table, not from the start of
        // the file. Each one is the sum of the lengths before it.
        EXPECT_EQ(entry.offset, expected);
        expected += entry.length;
    }
    EXPECT_EQ(DataAreaAt(bytes, TableAt()) + expected, bytes.size());

    const CQZ_MivoDigiFile_TagHeader* header = read.HeaderTag();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title.ToUtf8String(), "Spring Set");
    EXPECT_EQ(header->artist.ToUtf8String(), "Ann Artist");
    EXPECT_EQ(header->category.ToUtf8String(), "Flowers");
    // The CR LF given in the sample comes back as a lone CR, so line ends in a description do not
    // survive byte for byte.
    EXPECT_EQ(header->description.ToUtf8String(), "Two lines\rof text");
    ASSERT_EQ(header->keywords.size(), 2u);
    EXPECT_EQ(header->keywords[1].ToUtf8String(), "flower");
    // The design data depends on this parameter, and the header tag is what carries it from writer
    // to reader.
    EXPECT_EQ(header->objectStreamParameter, written.HeaderTag()->objectStreamParameter);

    // Flags 20 load the content tags; the others are there, unread.
    ASSERT_NE(read.GetInstructionsTag(), nullptr);
    EXPECT_EQ(read.GetInstructionsTag()->loaded, 0);
    CQZ_MivoDigiFile all;
    // 20 is 16 + 4. With 4 alone the instructions and the preview are read as well; with 16 added
    // the instructions are listed but stay unread.
    ASSERT_TRUE(all.LoadFromFile(PathOf(path), 4, nullptr));
    EXPECT_EQ(all.GetInstructionsTag()->fileCount, 1u);
    ASSERT_NE(all.PreviewTag(), nullptr);
    ASSERT_EQ(all.PreviewTag()->items.size(), 1u);
    EXPECT_EQ(all.PreviewTag()->items[0]->mediaText.ToUtf8String(), "https://example.org/v");
    EXPECT_EQ(all.PreviewTag()->items[0]->videoHeight, 360);
    ASSERT_EQ(all.ExtraContentsTags().size(), 2u);
    EXPECT_EQ(all.ExtraContentsTags()[1]->name.ToUtf8String(), "Extras B");
    ASSERT_EQ(all.ExtraContentsTags()[1]->items.size(), 2u);
    EXPECT_EQ(all.ExtraContentsTags()[1]->items[1]->name.ToUtf8String(), "second");
    EXPECT_EQ(all.ExtraContentsTags()[1]->items[1]->design->children.size(), 2u);

    // The design reads back, and written again with the same parameter it
    // gives the very bytes the file holds.
    CQZ_MivoDigiFile_TagContents* contents = read.GetContentsTag();
    // ASSERT, since a null tag or design would be followed by the checks below and end the whole
    // test program.
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(contents->design, nullptr);
    EXPECT_EQ(contents->design->name.ToUtf8String(), "Two Squares");
    EXPECT_EQ(contents->design->children.size(), 2u);
    // The design carries the container's contentId as its id.
    EXPECT_EQ(contents->design->ZIds(), std::vector<std::uint32_t>{4711});

    // Each payload, read alone by a fresh tag of its type, ends exactly where
    // the table says: reader and writer agree field for field.
    for (const ENTRY& entry : TableOf(bytes, TableAt())) {
        SCOPED_TRACE(int(entry.type));
        Bytes payload(
            bytes.begin() + static_cast<long>(DataAreaAt(bytes, TableAt()) + entry.offset),
            bytes.begin() +
                static_cast<long>(DataAreaAt(bytes, TableAt()) + entry.offset + entry.length));
        CQZ_BitReaderLittleEndian reader;
        // The reader only borrows the bytes, so payload has to outlive it. Positions count from
        // the start of the payload, which lets them be compared with the entry's length.
        reader.OpenMemory(payload.data(), static_cast<std::uint32_t>(payload.size()),
                          BIT_READER_BORROWED);
        CQZ_MivoDigiFile scratch;
        // A tag read alone has no header tag before it to supply the parameter, so it is passed on
        // by hand; the contents could not be decoded without it.
        scratch.Context().objectStreamParameter = header->objectStreamParameter;
        std::unique_ptr<CQZ_MivoDigiFile_Tag> tag;
        // A type without a case leaves the pointer null and fails the check below, so a new tag
        // type in the sample needs a case here.
        switch (entry.type) {
        case DIGI_TAG_HEADER: tag = std::make_unique<CQZ_MivoDigiFile_TagHeader>(); break;
        case DIGI_TAG_CONTENTS: tag = std::make_unique<CQZ_MivoDigiFile_TagContents>(); break;
        case DIGI_TAG_CONTENTS_EXTRA:
            tag = std::make_unique<CQZ_MivoDigiFile_TagContentsExtra>();
            break;
        case DIGI_TAG_PREVIEW: tag = std::make_unique<CQZ_MivoDigiFile_TagPreview>(); break;
        case DIGI_TAG_INSTRUCTIONS:
            tag = std::make_unique<CQZ_MivoDigiFile_TagInstructions>();
            break;
        }
        ASSERT_NE(tag, nullptr);
        ASSERT_TRUE(tag->Read(reader, scratch.Context()));
        std::uint32_t reached = reader.Position();
        // The instruction files are not read, only found.
        if (auto* instructions = dynamic_cast<CQZ_MivoDigiFile_TagInstructions*>(tag.get())) {
            // Reading stops in front of the files' data, so the end is worked out from where the
            // block starts and how long it is.
            reached = instructions->blockPosition + instructions->blockLength;
        } else if (auto* contentsTag = dynamic_cast<CQZ_MivoDigiFile_TagContents*>(tag.get())) {
            EXPECT_NE(contentsTag->design, nullptr);
        }
        EXPECT_EQ(reached, entry.length);
    }
}

TEST(ContainerFile, ContainerWithoutTagsHasAnEmptyTable) {
    CQZ_MivoDigiFile file;
    const Bytes bytes = ToBytes(file);
    // An empty table still takes four bytes: a 16-bit field holding 2, then the 16-bit entry count
    // of 0.
    ASSERT_EQ(bytes.size(), TableAt() + 4);
    EXPECT_EQ(Get16(bytes, TableAt()), 2);
    EXPECT_EQ(Get16(bytes, TableAt() + 2), 0);
}

TEST(ContainerFile, BlockCodeGivesTheRandomBlockSize) {
    TempDir dir;
    // Codes 1 to 3 give 32 shifted left by the code: 64, 128, 256. Code 4 does not go on to 512
    // but gives no block, just like code 0.
    const struct {
        std::uint8_t code;
        std::size_t bytes;
    } cases[] = {{0, 0}, {1, 64}, {2, 128}, {3, 256}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        CQZ_MivoDigiFile file;
        file.Context().blockCode = c.code;
        file.SetHeaderTag(NewHeader("Blocks"));
        const Bytes bytes = ToBytes(file);
        EXPECT_EQ(bytes[kBlockCodeAt], c.code);
        // The table lies behind the random block, so its place moves with the size. A block of the
        // wrong length would make this read something other than one entry.
        EXPECT_EQ(TableOf(bytes, TableAt(c.bytes)).size(), 1u);
        CQZ_MivoDigiFile read;
        ASSERT_TRUE(read.LoadFromFile(PathOf(WriteBytes(dir / "b.mivo", bytes)), 3, nullptr));
        EXPECT_EQ(read.Context().randomBlock.size(), c.bytes);
        EXPECT_EQ(read.HeaderTag()->title.ToUtf8String(), "Blocks");
    }
}

TEST(ContainerFile, ShortTextAndNumbersOnlyWithTheirFlags) {
    TempDir dir;
    CQZ_MivoDigiFile file;
    file.headerFlags = DIGI_HEADER_SHORT_TEXT | DIGI_HEADER_NUMBERS;
    file.shortText.Assign(u"caf\u00e9");
    // The third number is set rather than the first, so numbers written or read one place off
    // would show.
    file.numbers[2] = 77;
    const Bytes bytes = ToBytes(file);
    // Byte 29 holds the text's length and the characters follow from byte 30: c, a, f, and then
    // U+00E9 at byte 33 as the single byte 0xE9.
    EXPECT_EQ(bytes[29], 4);
    EXPECT_EQ(bytes[33], 0xE9) << "the low byte of each UTF-16 unit";
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(WriteBytes(dir / "t.mivo", bytes)), 3, nullptr));
    EXPECT_EQ(read.shortText.ToWString(), u"caf\u00e9");
    EXPECT_EQ(read.numbers[2], 77);

    // Without the two flags nothing is written for text or numbers, not even a zero length, so the
    // fields behind them move up. Byte 29, the text length above, is now the set count.
    CQZ_MivoDigiFile plain;
    const Bytes plainBytes = ToBytes(plain);
    EXPECT_EQ(plainBytes[29], 0) << "the set count follows the content type";
    EXPECT_EQ(plainBytes[30], 2) << "then the block code";
}

// Damaged headers leave their status and no tags.
TEST(ContainerFile, DamagedHeadersReportTheirStatus) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.SetHeaderTag(NewHeader("Status"));
    const Bytes good = ToBytes(source);
    // Damage is told apart by kind: a changed byte is a mismatch, while a check value cut to 10
    // bytes is short. The last case leaves 100 bytes of the random block, which has 128 with the
    // default block code of 2.
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
        int status;
    } cases[] = {
        {"pattern magic", [](Bytes& b) { b[0] = 'P'; }, DIGI_STATUS_FOREIGN},
        {"no file of ours",
         [](Bytes& b) {
             b.assign({'%', 'P', 'D', 'F', '-'});
         },
         DIGI_STATUS_FOREIGN},
        {"content id changed", [](Bytes& b) { b[kContentIdAt] ^= 1; }, DIGI_STATUS_CHECK_MISMATCH},
        {"check value changed", [](Bytes& b) { b[kCheckValueAt + 5] ^= 0x80; },
         DIGI_STATUS_CHECK_MISMATCH},
        {"check value cut", [](Bytes& b) { b.resize(kCheckValueAt + 10); },
         DIGI_STATUS_CHECK_SHORT},
        {"random block cut", [](Bytes& b) { b.resize(kRandomBlockAt + 100); },
         DIGI_STATUS_RANDOM_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damage does not add up.
        Bytes bytes = good;
        c.damage(bytes);
        CQZ_MivoDigiFile read;
        EXPECT_FALSE(read.LoadFromFile(PathOf(WriteBytes(dir / "d.mivo", bytes)), 20, nullptr));
        EXPECT_EQ(read.Status(), c.status);
        // Holds for the cut random block too, where the fields before it were sound: a failed
        // header leaves no tag behind.
        EXPECT_TRUE(read.TagTable().empty());
        EXPECT_EQ(read.HeaderTag(), nullptr);
    }
}

// A file cut anywhere in its tags is damaged, whatever the load flags ask
// for: a cut exactly at a tag's start once read as an empty tag and loaded
// as "ok" without a design.
TEST(ContainerFile, ACutInTheTagsFailsWithTheTagStatus) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.SetHeaderTag(NewHeader("Cut"));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    source.SetContentsTag(contents);
    const Bytes whole = ToBytes(source);
    const std::vector<ENTRY> table = TableOf(whole, TableAt());
    ASSERT_EQ(table.size(), 2u);
    ASSERT_EQ(table[1].type, DIGI_TAG_CONTENTS);
    const std::size_t data = DataAreaAt(whole, TableAt());
    // Table offsets are relative to the data area, so its start has to be added to get a place in
    // the file.
    const std::size_t contentsAt = data + table[1].offset;
    const struct {
        const char* what;
        std::size_t size;
    } cuts[] = {
        {"at the contents tag's start", contentsAt},
        {"inside the contents' summary", contentsAt + 6},
        {"inside the design's data", contentsAt + table[1].length - 10},
        {"one byte short", whole.size() - 1},
        {"at the header tag's start", data + table[0].offset},
    };
    for (const auto& cut : cuts) {
        // Flags that leave the contents tag unread have to find the cut as well, so the check
        // cannot rest on a tag's own reading running out of bytes.
        for (const std::uint32_t flags : {0u, 3u, 4u, 0x10u}) {
            SCOPED_TRACE(std::string(cut.what) + ", load flags " + std::to_string(flags));
            // Makes sure that the case really shortens the file; a size at or past the end would
            // not test a cut.
            ASSERT_LT(cut.size, whole.size());
            const Bytes bytes(whole.begin(), whole.begin() + static_cast<long>(cut.size));
            CQZ_MivoDigiFile read;
            EXPECT_FALSE(
                read.LoadFromFile(PathOf(WriteBytes(dir / "cut.mivo", bytes)), flags, nullptr));
            EXPECT_EQ(read.Status(), DIGI_STATUS_TAG_SHORT);
        }
    }
    // The same bytes uncut load in full, so the failures above come from the cut and not from the
    // sample.
    CQZ_MivoDigiFile read;
    EXPECT_TRUE(read.LoadFromFile(PathOf(WriteBytes(dir / "whole.mivo", whole)), 4, nullptr));
    EXPECT_EQ(read.Status(), DIGI_STATUS_OK);
    ASSERT_NE(read.GetContentsTag(), nullptr);
    EXPECT_NE(read.GetContentsTag()->design, nullptr);
}

TEST(ContainerFile, EncipheredContentStaysClosedWithItsTitleReadable) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.SetHeaderTag(NewHeader("Bought Item"));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    source.SetContentsTag(contents);
    const auto path = WriteBytes(dir / "e.mivo", ToBytes(source, DIGI_WRITE_ENCIPHER));
    for (const std::uint32_t flags : {3u, 20u}) {
        SCOPED_TRACE(flags);
        CQZ_MivoDigiFile read;
        // The load answers false although the title can be read. A caller that wants to show the
        // item has to look at Status() and the header tag before giving up on it.
        EXPECT_FALSE(read.LoadFromFile(PathOf(path), flags, nullptr));
        EXPECT_EQ(read.Status(), DIGI_STATUS_ENCIPHERED);
        ASSERT_NE(read.HeaderTag(), nullptr);
        EXPECT_EQ(read.HeaderTag()->title.ToUtf8String(), "Bought Item");
        ASSERT_NE(read.GetContentsTag(), nullptr);
        // The contents tag exists but holds no design, so a tag that is not null does not mean
        // there is something to draw.
        EXPECT_EQ(read.GetContentsTag()->design, nullptr);
    }
}

TEST(ContainerFile, UnknownTagTypeIsSkippedAndTheNextEntryReads) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.SetHeaderTag(NewHeader("Unknown"));
    auto* instructions = new CQZ_MivoDigiFile_TagInstructions;
    instructions->files.push_back(PathOf(dir.write("index.html", "<p>x</p>")));
    source.SetInstructionsTag(instructions);
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    source.SetContentsTag(contents);
    Bytes bytes = ToBytes(source);
    // The + 4 skips the table's two 16-bit fields and the + 9 the header's entry. The type is the
    // first byte of an entry, so offset and length stay as they were.
    bytes[TableAt() + 4 + 9] = 14;  // the instructions entry
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.LoadFromFile(PathOf(WriteBytes(dir / "u.mivo", bytes)), 4, nullptr));
    EXPECT_EQ(read.GetInstructionsTag(), nullptr);
    ASSERT_EQ(read.TagTable().size(), 3u);
    // The skipped entry keeps its place in the table with a null tag, so code that walks the table
    // has to check the pointer.
    EXPECT_EQ(read.TagTable()[1].tag, nullptr);
    EXPECT_EQ(read.HeaderTag()->title.ToUtf8String(), "Unknown");
    // The contents lie behind the skipped payload, so reading them shows that the reader goes to
    // an entry's own offset rather than on from the last tag read.
    ASSERT_NE(read.GetContentsTag(), nullptr);
    ASSERT_NE(read.GetContentsTag()->design, nullptr);
    EXPECT_EQ(read.GetContentsTag()->design->children.size(), 2u);
}

TEST(ContainerFile, FirstEntryFlagLoadsOnlyAHeaderOrASetInFront) {
    TempDir dir;
    CQZ_MivoDigiFile withHeader;
    withHeader.SetHeaderTag(NewHeader("First"));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    withHeader.SetContentsTag(contents);
    CQZ_MivoDigiFile contentsFirst;
    auto* only = new CQZ_MivoDigiFile_TagContents;
    only->SetDesign(NewTwoShapeDesign());
    contentsFirst.SetContentsTag(only);
    CQZ_MivoDigiFile empty;

    // The header is the first entry, so it is read, while the contents behind it are only listed.
    CQZ_MivoDigiFile a;
    ASSERT_TRUE(
        a.LoadFromFile(PathOf(WriteBytes(dir / "a.mivo", ToBytes(withHeader))), 0x20, nullptr));
    EXPECT_EQ(a.HeaderTag()->title.ToUtf8String(), "First");
    EXPECT_EQ(a.GetContentsTag()->loaded, 0);
    CQZ_MivoDigiFile b;
    ASSERT_TRUE(
        b.LoadFromFile(PathOf(WriteBytes(dir / "b.mivo", ToBytes(contentsFirst))), 0x20, nullptr));
    // A contents tag in front is not loaded under this flag, and the load still succeeds. Success
    // alone therefore does not mean that any tag was read.
    EXPECT_EQ(b.GetContentsTag()->loaded, 0);
    CQZ_MivoDigiFile c;
    // With an empty table there is no first entry to look at, and that is not an error either.
    EXPECT_TRUE(c.LoadFromFile(PathOf(WriteBytes(dir / "c.mivo", ToBytes(empty))), 0x20, nullptr));
}

TEST(ContainerFile, QuickHeaderReadsTheFieldsWithoutTags) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.contentType = DIGI_CONTENT_PRINT_TO_CUT;
    source.groupCode = 23;
    source.SetHeaderTag(NewHeader("Quick"));
    CQZ_MivoDigiFile read;
    ASSERT_TRUE(read.ReadQuickHeader(PathOf(WriteBytes(dir / "q.mivo", ToBytes(source)))));
    EXPECT_EQ(read.contentType, DIGI_CONTENT_PRINT_TO_CUT);
    EXPECT_EQ(read.groupCode, 23u);
    // The title lives in the header tag, which a quick read does not make, so callers after the
    // title need a real load.
    EXPECT_EQ(read.HeaderTag(), nullptr);
}

// Writes report what the disk gave them.
TEST(ContainerFile, FailedWritesAreReported) {
    CQZ_MivoDigiFile file;
    file.SetHeaderTag(NewHeader("Full"));
    // Starts at 99, so the 0 expected further down has to be stored by a failing Write and cannot
    // be left over from here.
    std::uint32_t written = 99;
    EXPECT_FALSE(file.Write(nullptr, 0, &written));
    TempDir dir;
    // A stream open for reading takes no bytes.
    const auto readOnly = dir.write("read-only.mivo", "");
    if (std::FILE* stream = std::fopen(readOnly.c_str(), "rb")) {
        EXPECT_FALSE(file.Write(stream, 0, &written));
        EXPECT_EQ(written, 0u);
        std::fclose(stream);
    }
    EXPECT_FALSE(file.WriteToFile(PathOf(dir / "missing" / "x.mivo"), 0, &written));
    // A missing folder is a failure and is not created on the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    // A good write replaces the old file whole and reports its size.
    const auto target = dir.write("kept.mivo", "old contents");
    ASSERT_TRUE(file.WriteToFile(PathOf(target), 0, &written));
    // The reported count equals the size on disk, so nothing of the old contents is left behind
    // the new ones.
    EXPECT_EQ(written, std::filesystem::file_size(target));
    CQZ_MivoDigiFile read;
    EXPECT_TRUE(read.LoadFromFile(PathOf(target), 3, nullptr));
}

// Tables and lengths beyond the data are refused before anything is made
// for them.
TEST(ContainerFile, DeclaredCountsBeyondTheFileAreRefused) {
    TempDir dir;
    CQZ_MivoDigiFile source;
    source.SetHeaderTag(NewHeader("Count"));
    Bytes bytes = ToBytes(source);
    // The count is the second 16-bit field of the table. 0xFFFF declares 65535 entries, which at
    // nine bytes each would need 589815 bytes of table.
    bytes[TableAt() + 2] = 0xFF;
    bytes[TableAt() + 3] = 0xFF;
    CQZ_MivoDigiFile read;
    EXPECT_FALSE(read.LoadFromFile(PathOf(WriteBytes(dir / "c.mivo", bytes)), 3, nullptr));
    // No entries are kept either, so a caller does not see a table filled in part.
    EXPECT_TRUE(read.TagTable().empty());
}

}  // namespace
