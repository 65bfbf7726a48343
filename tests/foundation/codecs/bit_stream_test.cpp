#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

}  // namespace

TEST(BitStream, LittleEndianNumbersHaveTheirByteLayout) {
    struct Case {
        const char* name;
        void (*write)(CQZ_BitStreamLittleEndian&);
        Bytes bytes;
    };
    const Case cases[] = {
        {"uint32 258",
         [](CQZ_BitStreamLittleEndian& s) { s.WriteUInt32(258); },
         {0x02, 0x01, 0x00, 0x00}},
        {"int16 -2", [](CQZ_BitStreamLittleEndian& s) { s.WriteInt16(-2); }, {0xFE, 0xFF}},
        {"float 1",
         [](CQZ_BitStreamLittleEndian& s) { s.WriteFloat(1.0f); },
         {0x00, 0x00, 0x80, 0x3F}},
        {"double 1",
         [](CQZ_BitStreamLittleEndian& s) { s.WriteDouble(1.0); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"bit then byte",
         [](CQZ_BitStreamLittleEndian& s) {
             s.WriteBits(1, 1);
             s.WriteByte(0x7F);
         },
         {0x80, 0x7F}},
        {"bits fill a byte",
         [](CQZ_BitStreamLittleEndian& s) {
             s.WriteBits(0b101, 3);
             s.WriteBits(0b00011, 5);
             s.WriteInt8(-1);
         },
         {0xA3, 0xFF}},
        {"empty short string",
         [](CQZ_BitStreamLittleEndian& s) { s.WriteShortStringUtf8(CQZ_String()); },
         {0x00}},
        {"data keeps pending bits after it",
         [](CQZ_BitStreamLittleEndian& s) {
             s.WriteBits(1, 1);
             const std::uint8_t d[] = {0x11};
             s.WriteData(d, 1);
             s.Flush();
         },
         {0x11, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_BitStreamLittleEndian stream;
        c.write(stream);
        EXPECT_EQ(stream.Data(), c.bytes);
        EXPECT_EQ(stream.ByteCount(), c.bytes.size());
        EXPECT_EQ(stream.PendingBitCount(), 0u);
    }
}

TEST(BitStream, StringsAreCutToTheirLengthPrefix) {
    CQZ_BitStreamLittleEndian stream;
    stream.WriteStringUtf8(CQZ_String(std::u16string(70000, u'a')));
    ASSERT_EQ(stream.ByteCount(), 2u + 65535u);
    EXPECT_EQ(stream.Data()[0], 0xFF);
    EXPECT_EQ(stream.Data()[1], 0xFF);

    CQZ_BitStreamLittleEndian shortStream;
    shortStream.WriteShortStringUtf8(CQZ_String(std::u16string(300, u'b')));
    EXPECT_EQ(shortStream.ByteCount(), 256u);
    EXPECT_EQ(shortStream.Data()[0], 255);
}

// The 16-bit length holds 65,535 bytes: a text that fits is written whole;
// a longer one says so, and is cut on a character boundary.
TEST(BitStream, LongStringsSayTheyWereCut) {
    const std::u16string euro(1, u'\u20AC');  // three bytes of UTF-8
    struct Case {
        const char* what;
        std::u16string text;
        bool whole;
        std::uint32_t bytes;  // of UTF-8 written after the length
    };
    const Case cases[] = {
        {"65,535 one-byte characters", std::u16string(65535, u'a'), true, 65535},
        {"65,536 one-byte characters", std::u16string(65536, u'a'), false, 65535},
        {"21,845 three-byte characters", std::u16string(21845, euro[0]), true, 65535},
        {"21,846 three-byte characters", std::u16string(21846, euro[0]), false, 65535},
        {"a three-byte character across the limit", std::u16string(65534, u'a') + euro, false,
         65534},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQZ_BitStreamLittleEndian stream;
        EXPECT_EQ(stream.WriteStringUtf8(CQZ_String(c.text)), c.whole);
        ASSERT_EQ(stream.ByteCount(), 2u + c.bytes);
        EXPECT_EQ(stream.Data()[0] | stream.Data()[1] << 8, static_cast<int>(c.bytes));
        // What was written is whole characters of the text.
        const std::string written(stream.Data().begin() + 2, stream.Data().end());
        EXPECT_EQ(written, CQZ_String(c.text).ToUtf8String().substr(0, c.bytes));
        EXPECT_EQ(CQZ_String::FromUtf8(written).ToUtf8String(), written);
    }
}

TEST(BitStream, AppendingStreamsKeepsEveryBit) {
    CQZ_BitStreamLittleEndian twelve;
    twelve.WriteBits(0xABC, 12);
    CQZ_BitStreamLittleEndian target;
    target.AppendStream(twelve);
    EXPECT_EQ(target.ByteCount(), 1u);
    EXPECT_EQ(target.PendingBitCount(), 4u);
    target.Flush();
    EXPECT_EQ(target.Data(), (Bytes{0xAB, 0xC0}));

    // Misaligned: three bits first, then the whole of another stream.
    CQZ_BitStreamLittleEndian misaligned;
    misaligned.WriteBits(0b111, 3);
    CQZ_BitStreamLittleEndian bytes;
    bytes.WriteByte(0x00);
    bytes.WriteByte(0xFF);
    misaligned.AppendStream(bytes);
    misaligned.Flush();
    EXPECT_EQ(misaligned.Data(), (Bytes{0xE0, 0x1F, 0xE0}));

    // Aligned streams append byte for byte.
    CQZ_BitStreamLittleEndian aligned;
    aligned.WriteByte(0x42);
    aligned.AppendStream(bytes);
    EXPECT_EQ(aligned.Data(), (Bytes{0x42, 0x00, 0xFF}));
}

TEST(BitStream, EverythingWrittenReadsBack) {
    CQZ_BitStreamLittleEndian stream;
    stream.WriteBits(0b101, 3);
    stream.WriteBits(0x3FFFF, 18);
    stream.WriteInt32(-123456789);
    stream.WriteUInt16(65535);
    stream.WriteDouble(-2.5e-300);
    stream.WriteFloat(3.25f);
    const CQZ_String text(u"caf\u00e9 \u2713");
    stream.WriteStringUtf8(text);
    stream.WriteShortStringUtf8(text);
    // A string of 40,000 bytes: its length does not fit a signed 16-bit value.
    const CQZ_String longText(std::u16string(40000, u'x'));
    stream.WriteStringUtf8(longText);
    stream.WriteByte(0x5A);

    CQZ_BitReaderLittleEndian reader;
    Bytes data = stream.Data();
    ASSERT_TRUE(reader.OpenMemory(data.data(), static_cast<std::uint32_t>(data.size()),
                                  BIT_READER_BORROWED));
    EXPECT_EQ(reader.ReadBits(3, false), 0b101u);
    EXPECT_EQ(reader.ReadBits(18, false), 0x3FFFFu);
    EXPECT_EQ(reader.ReadInt32(), -123456789);
    EXPECT_EQ(static_cast<std::uint16_t>(reader.ReadInt16()), 65535);
    EXPECT_EQ(reader.ReadDouble(), -2.5e-300);
    EXPECT_EQ(reader.ReadFloat(), 3.25f);
    CQZ_String read;
    EXPECT_EQ(reader.ReadString(read), 9u);
    EXPECT_EQ(read.view(), text.view());
    EXPECT_EQ(reader.ReadShortString(read), 9u);
    EXPECT_EQ(read.view(), text.view());
    EXPECT_EQ(reader.ReadString(read), 40000u);
    EXPECT_EQ(read.view(), longText.view());
    EXPECT_EQ(reader.ReadByte(), 0x5A);
    EXPECT_EQ(reader.BytesLeft(), 0u);
}
