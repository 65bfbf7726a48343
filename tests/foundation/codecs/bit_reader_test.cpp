#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/files/file_path.h"
#include "support/file_path_of.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct MemoryReader {
    explicit MemoryReader(Bytes bytes) : data(std::move(bytes)) {
        reader.OpenMemory(data.data(), static_cast<std::uint32_t>(data.size()),
                          BIT_READER_BORROWED);
    }
    Bytes data;
    CQZ_BitReaderLittleEndian reader;
};

}  // namespace

TEST(BitReader, ReadsTheDocumentedValues) {
    EXPECT_EQ(MemoryReader({0x02, 0x01, 0x00, 0x00}).reader.ReadInt32(), 258);

    MemoryReader bits({0xA3, 0x42});
    EXPECT_EQ(bits.reader.ReadBits(3, false), 5u);
    EXPECT_EQ(bits.reader.PeekByte(), 0x42);
    EXPECT_EQ(bits.reader.ReadByte(), 0x42);
    EXPECT_EQ(bits.reader.ReadByte(), 0);  // at the end

    MemoryReader signedBits({0xE0});
    EXPECT_EQ(static_cast<std::int32_t>(signedBits.reader.ReadBits(4, true)), -2);

    MemoryReader wide({0x80, 0x00, 0x00, 0x00, 0x01});
    EXPECT_EQ(static_cast<std::int32_t>(wide.reader.ReadBits(32, true)), INT32_MIN);
    EXPECT_EQ(wide.reader.ReadBits(8, false), 1u);
    EXPECT_EQ(wide.reader.ReadBits(8, false), 0u);  // past the data

    MemoryReader skip({0xFF, 0x0F});
    EXPECT_TRUE(skip.reader.SkipBits(12));
    EXPECT_EQ(skip.reader.ReadBits(4, false), 0xFu);
    EXPECT_FALSE(skip.reader.SkipBits(9));

    MemoryReader copied({1, 2, 3});
    CQZ_BitReaderLittleEndian copy;
    copy.OpenMemory(copied.data.data(), 3, BIT_READER_COPY);
    copied.data.assign(3, 0);
    EXPECT_EQ(copy.ReadByte(), 1);
}

TEST(BitReader, TruncatedAndDamagedInputReadsAsZeroWithoutMoving) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint32_t (*read)(CQZ_BitReaderLittleEndian&);
        std::uint32_t value;
        std::uint32_t position;  // afterwards
    };
    const Case cases[] = {
        {"int32 with 3 bytes",
         {1, 2, 3},
         [](CQZ_BitReaderLittleEndian& r) { return static_cast<std::uint32_t>(r.ReadInt32()); },
         0,
         0},
        {"int16 with 1 byte",
         {1},
         [](CQZ_BitReaderLittleEndian& r) { return static_cast<std::uint32_t>(r.ReadInt16()); },
         0,
         0},
        {"double with 7 bytes", Bytes(7, 1),
         [](CQZ_BitReaderLittleEndian& r) { return static_cast<std::uint32_t>(r.ReadDouble()); }, 0,
         0},
        {"float with nothing",
         {},
         [](CQZ_BitReaderLittleEndian& r) { return static_cast<std::uint32_t>(r.ReadFloat()); },
         0,
         0},
        // A string length that runs past the data: empty, and nothing after it is read.
        {"string longer than the data",
         {0x10, 0x00, 'a', 'b'},
         [](CQZ_BitReaderLittleEndian& r) {
             CQZ_String s;
             const auto n = r.ReadString(s);
             return n + s.Length();
         },
         0,
         4},
        {"string length 0xFFFF",
         {0xFF, 0xFF, 'a'},
         [](CQZ_BitReaderLittleEndian& r) {
             CQZ_String s;
             const auto n = r.ReadString(s);
             return n + s.Length();
         },
         0,
         3},
        {"short string past the end",
         {0x05, 'a'},
         [](CQZ_BitReaderLittleEndian& r) {
             CQZ_String s;
             const auto n = r.ReadShortString(s);
             return n + s.Length();
         },
         0,
         2},
        {"string with half a length",
         {0x01},
         [](CQZ_BitReaderLittleEndian& r) {
             CQZ_String s;
             return r.ReadString(s);
         },
         0,
         0},
        {"bytes past the end",
         {1, 2},
         [](CQZ_BitReaderLittleEndian& r) {
             std::uint32_t n;
             auto block = r.ReadBytes(1000000, n, true);
             return n + block[n];
         },
         2,
         2},
        {"seek past the end",
         {1, 2},
         [](CQZ_BitReaderLittleEndian& r) { return static_cast<std::uint32_t>(r.Seek(3)); },
         0,
         0},
        {"seek back before the start",
         {1, 2},
         [](CQZ_BitReaderLittleEndian& r) {
             return static_cast<std::uint32_t>(r.SeekRelative(-1));
         },
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReader m(c.bytes);
        EXPECT_EQ(c.read(m.reader), c.value);
        EXPECT_EQ(m.reader.Position(), c.position);
    }
}

TEST(BitReader, FilesReadInChunksFetchOnlyWhatIsAsked) {
    testing_support::TempDir dir;
    std::string content(25000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
    const auto path = dir.write("chunks.bin", content);

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    {
        CQZ_BitReaderLittleEndian reader(10240);
        ASSERT_TRUE(reader.OpenStream(file, 25000, BIT_READER_NONE));
        EXPECT_EQ(reader.ValidBytes(), 10240u);
        EXPECT_TRUE(reader.Seek(20000));
        EXPECT_EQ(reader.ValidBytes(), 20000u);
        EXPECT_FALSE(reader.Seek(30000));
        EXPECT_EQ(reader.Position(), 20000u);
        EXPECT_EQ(reader.ReadByte(), static_cast<std::uint8_t>(20000 % 251));
        // Byte readers fetch the next chunk by themselves.
        std::uint32_t size = 0;
        auto rest = reader.ReadBytes(100000, size, false);
        EXPECT_EQ(size, 4999u);
        EXPECT_EQ(rest[4998], static_cast<std::uint8_t>(24999 % 251));
        EXPECT_EQ(reader.ReadByte(), 0);
    }
    std::fclose(file);  // the reader never closes a file it was given

    // A size beyond the file is capped at what the file holds.
    file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    CQZ_BitReaderLittleEndian whole;
    ASSERT_TRUE(whole.OpenStream(file, 0xFFFFFFF0u, BIT_READER_WHOLE));
    EXPECT_EQ(whole.ValidBytes(), 25000u);
    std::uint32_t size = 0;
    auto block = whole.DetachBuffer(size);
    EXPECT_EQ(size, 25000u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block.get()), size), content);
    EXPECT_EQ(whole.ValidBytes(), 0u);
    std::fclose(file);
}

TEST(BitReader, OpensFilesByReference) {
    testing_support::TempDir dir;
    const auto path = dir.write("data.bin", std::string(25000, '\x07'));
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());

    CQZ_BitReaderLittleEndian chunked(10240);
    ASSERT_TRUE(chunked.OpenFile(file, BIT_READER_NONE));
    EXPECT_EQ(chunked.ValidBytes(), 10240u);
    EXPECT_EQ(chunked.FileSize(), 25000u);
    EXPECT_TRUE(chunked.Seek(20000));
    EXPECT_EQ(chunked.ValidBytes(), 20000u);
    EXPECT_FALSE(chunked.Seek(30000));
    EXPECT_EQ(chunked.BytesLeft(), 5000u);

    CQZ_BitReaderLittleEndian whole;
    ASSERT_TRUE(whole.OpenFile(file, BIT_READER_WHOLE));
    EXPECT_EQ(whole.ValidBytes(), 25000u);
    EXPECT_EQ(whole.ReadInt32(), 0x07070707);

    CQZ_BitReaderLittleEndian failing;
    for (const std::string& bad : {std::string(), (dir / "missing.bin").string(),
                                   dir.path().string(), std::string("/dev/zero")}) {
        file.SetPathUtf8(bad);
        EXPECT_FALSE(failing.OpenFile(file, BIT_READER_NONE)) << bad;
        EXPECT_EQ(failing.ValidBytes(), 0u);
    }
}

TEST(BitReader, FilesThatAreNotRegularFilesAreRefused) {
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        CQZ_BitReaderLittleEndian reader;
        return reader.OpenFile(testing_support::PathOf(path), BIT_READER_NONE);
    });
}

TEST(BitReader, AFileThatShrinksWhileOpenEndsAStringCleanly) {
    testing_support::TempDir dir;
    std::string content = "\x60\xEA";  // a string of 60,000 bytes follows
    content.append(60000, 'a');
    const auto path = dir.write("shrinks.bin", content);
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());

    CQZ_BitReaderLittleEndian reader(16);
    ASSERT_TRUE(reader.OpenFile(file, BIT_READER_NONE));
    std::filesystem::resize_file(path, 100);
    CQZ_String text;
    EXPECT_EQ(reader.ReadString(text), 0u);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(reader.ReadByte(), 0);
}
