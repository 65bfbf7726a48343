/*
 * Writes FCM_FILE structures as a little-endian FCM stream, reads such a stream back through
 * callbacks, and packs the one-bit BMP thumbnail that the format carries. WriteFcm puts out the
 * header, the picture, a table of piece ends and an index list, then the pieces; parts whose
 * length is stored ahead of them are first built in streams of their own. ReadFcm walks the same
 * layout in order and reports outlines to the file's callbacks instead of filling its pieces.
 * Writer and reader must therefore change together, field by field.
 */
#include "importexport/fcm/fcm_file.h"

#include <cstring>

#include "foundation/codecs/bit_stream.h"

// Neighbouring segments of one kind share a run, and a change of kind starts a new one: line,
// line, cubic, line gives three runs. The result may be a run that already holds points, so
// callers append to it.
FCM_RUN& FCM_PATH::RunOfKind(std::uint32_t kind) {
    if (runs.empty() || runs.back()->kind != kind) {
        runs.push_back(std::make_unique<FCM_RUN>());
        runs.back()->kind = kind;
        runs.back()->path = this;
    }
    return *runs.back();
}

// Paths are held by pointer, so the reference and the runs' back pointers survive later additions.
FCM_PATH& FCM_PIECE::AddPath() {
    paths.push_back(std::make_unique<FCM_PATH>());
    paths.back()->piece = this;
    return *paths.back();
}

FCM_PIECE& FCM_FILE::AddPiece() {
    pieces.push_back(std::make_unique<FCM_PIECE>());
    return *pieces.back();
}

// The letter counts hundreds and the digits the rest: 7 gives A07, 123 gives B23. Letters start
// again at 2600, which gives A00. Exactly three characters are filled, with no terminating zero.
void FcmPieceId(std::uint32_t number, char id[3]) {
    id[0] = static_cast<char>('A' + (number / 100) % 26);
    const std::uint32_t rest = number % 100;
    id[1] = static_cast<char>('0' + rest / 10);
    id[2] = static_cast<char>('0' + rest % 10);
}

namespace {

void WriteFcmPath(const FCM_PATH& path, CQZ_BitStreamLittleEndian& out) {
    out.WriteUInt32(4);
    out.WriteUInt32(path.flags);
    // A dot has no runs: after the flags come a zero, a point count of one, the radius and the
    // centre. ReadFcmPath chooses its branch by the same flag.
    if (path.flags & FCM_PATH_DOT) {
        out.WriteUInt32(0);
        out.WriteUInt32(1);
        out.WriteUInt32(static_cast<std::uint32_t>(path.radius));
        out.WriteInt32(path.startX);
        out.WriteInt32(path.startY);
        return;
    }
    out.WriteUInt32(static_cast<std::uint32_t>(path.runs.size()));
    out.WriteUInt32(0);
    // These four bytes take the place of one 32-bit value, which is how the reader passes over
    // them.
    out.WriteByte(0);
    out.WriteByte(0);
    out.WriteByte(0);
    out.WriteByte((path.flags & FCM_PATH_OPEN) ? 0 : 0x3F);
    out.WriteInt32(path.startX);
    out.WriteInt32(path.startY);
    for (const auto& run : path.runs) {
        out.WriteUInt32(run->kind);
        const auto count = static_cast<std::uint32_t>(run->points.size());
        // Cubics are counted in segments, not points: six points are stored as a count of 2,
        // though all six follow. The points must come in threes, as BuildPieces adds them.
        out.WriteUInt32(run->kind == FCM_RUN_CUBICS ? count / 3 : count);
        for (const auto& [x, y] : run->points) {
            out.WriteInt32(x);
            out.WriteInt32(y);
        }
    }
}

void WriteFcmPiece(const FCM_PIECE& piece, std::uint32_t number, CQZ_BitStreamLittleEndian& out) {
    const double width = piece.x1 - piece.x0;
    const double height = piece.y1 - piece.y0;
    out.WriteUInt32(0);
    out.WriteUInt32(0);
    // Sizes are in hundredths of a millimetre with the fraction cut off. Going through a signed
    // 64-bit value keeps the conversion defined for a negative number, which a direct cast to
    // unsigned would not be.
    out.WriteUInt32(static_cast<std::uint32_t>(static_cast<std::int64_t>(width * 100.0)));
    out.WriteUInt32(static_cast<std::uint32_t>(static_cast<std::int64_t>(height * 100.0)));
    out.WriteUInt32(1);
    const double cx = piece.x0 + width / 2.0;
    const double cy = piece.y0 + height / 2.0;
    // No scaling or turning, just a move to the piece's centre. A centre at 20 mm gives 2000, and
    // a point stored as -800 lands at 1200, which is 12 mm. The centre must be the one BuildPieces
    // subtracted.
    const float matrix[6] = {
        1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(cx * 100.0), static_cast<float>(cy * 100.0)};
    for (float value : matrix) out.WriteFloat(value);
    for (std::uint32_t value : {0u, 0u, 4u, 4u}) out.WriteUInt32(value);
    // This byte and the three id characters fill 32 bits, so the reader can skip them as one value
    // after the four above.
    out.WriteByte(1);
    char id[3];
    FcmPieceId(number, id);
    out.WriteData(id, 3);
    out.WriteUInt32(static_cast<std::uint32_t>(piece.paths.size()));
    for (const auto& path : piece.paths) {
        // The length goes ahead of the record, so the record is finished first; its own four
        // length bytes are not counted.
        CQZ_BitStreamLittleEndian record;
        WriteFcmPath(*path, record);
        record.Flush();
        out.WriteUInt32(record.ByteCount());
        out.AppendStream(record);
    }
}

}  // namespace

// Fails without a picture that starts with "BM"; by then `out` already holds the first twelve
// bytes, so a caller must drop the stream on false. The file's writerName and nextPiece are
// changed.
bool WriteFcm(FCM_FILE& file, CQZ_BitStreamLittleEndian& out) {
    file.writerName.Assign(file.name.c_str() ? file.name.c_str() : u"");
    // Starting over at 1 gives the same ids, from A01 on, when a file is written twice.
    file.nextPiece = 1;
    out.WriteData("#FCM", 4);
    out.WriteData("0100", 4);
    out.WriteUInt32(400000001u);
    out.Flush();

    // A copy, because the size is patched in below and the file's own picture should stay as it
    // was.
    std::vector<std::uint8_t> thumbnail = file.thumbnail;
    if (thumbnail.size() < 6 || thumbnail[0] != 'B' || thumbnail[1] != 'M') return false;
    const auto thumbnailSize = static_cast<std::uint32_t>(thumbnail.size());
    // Bytes 2 to 5 of a BMP hold its size, lowest byte first: 1262 becomes EE 04 00 00.
    for (int i = 0; i < 4; ++i)
        thumbnail[2 + i] = static_cast<std::uint8_t>(thumbnailSize >> (8 * i));

    CQZ_BitStreamLittleEndian header;
    // Padded with zeros to eight bytes; a longer name fills all eight and leaves no terminator.
    char shortName[8] = {};
    if (file.writerName.c_str()) {
        const std::string utf8 = file.writerName.ToUtf8String();
        std::memcpy(shortName, utf8.data(), utf8.size() < 8 ? utf8.size() : 8);
    }
    header.WriteData(shortName, 8);
    // The length is one byte: a longer name would leave units the reader
    // cannot count, so it is cut (never inside a surrogate pair).
    std::uint32_t units = file.writerName.c_str() ? file.writerName.Length() : 0;
    if (units > kFcmMaxNameUnits) {
        units = kFcmMaxNameUnits;
        const char16_t last = file.writerName.c_str()[units - 1];
        if (last >= 0xD800 && last <= 0xDBFF) --units;
    }
    header.WriteByte(static_cast<std::uint8_t>(units));
    for (std::uint32_t i = 0; i < units; ++i) header.WriteUInt16(file.writerName.c_str()[i]);
    // ReadFcm finds the end of the name block by this: read as 16-bit values it is 0x2001, 0x0100,
    // 0x0020, 0x0303, and the reader stops at the last.
    static const std::uint8_t kMarker[8] = {0x01, 0x20, 0x00, 0x01, 0x20, 0x00, 0x03, 0x03};
    header.WriteData(kMarker, 8);
    header.WriteUInt32(thumbnailSize);
    header.Flush();

    out.WriteUInt32(header.ByteCount() + thumbnailSize + 8);
    out.AppendStream(header);
    out.WriteData(thumbnail.data(), thumbnailSize);
    out.WriteData("1WEB", 4);
    out.WriteUInt32(200);
    const auto count = static_cast<std::uint32_t>(file.pieces.size());
    for (std::uint32_t value : {16u, 0u, 29667u, 29880u, 700u, count, 0u}) out.WriteUInt32(value);

    std::vector<std::unique_ptr<CQZ_BitStreamLittleEndian>> streams;
    // Running ends, not single lengths: pieces of 100 and 150 bytes give 100 and 250. All pieces
    // are built here but appended last, since this table and the index list come before them.
    std::uint32_t total = 0;
    for (const auto& piece : file.pieces) {
        streams.push_back(std::make_unique<CQZ_BitStreamLittleEndian>());
        WriteFcmPiece(*piece, file.nextPiece++, *streams.back());
        streams.back()->Flush();
        total += streams.back()->ByteCount();
        out.WriteUInt32(total);
    }
    out.WriteUInt32(count);
    for (std::uint32_t i = 0; i < count; ++i) out.WriteUInt16(static_cast<std::uint16_t>(i));
    out.Flush();
    for (const auto& stream : streams) out.AppendStream(*stream);
    return true;
}

namespace {

std::uint32_t ReadFcmUInt32(CQZ_BitReaderLittleEndian& reader) {
    return static_cast<std::uint32_t>(reader.ReadInt32());
}

// Skips `count` items of `size` bytes; false when the data holds fewer.
bool SkipFcmItems(CQZ_BitReaderLittleEndian& reader, std::uint32_t count, std::uint32_t size) {
    // The 64-bit product keeps a huge count from wrapping: 0x40000000 items of 4 bytes would come
    // to 0 in 32 bits and pass the test.
    const std::uint64_t bytes = std::uint64_t{count} * size;
    if (bytes > reader.BytesLeft()) return false;
    return reader.Seek(reader.Position() + static_cast<std::uint32_t>(bytes));
}

// Whether `count` items of at least `size` bytes each can still follow.
bool FcmCountFits(const CQZ_BitReaderLittleEndian& reader, std::uint32_t count,
                  std::uint32_t size) {
    return std::uint64_t{count} * size <= reader.BytesLeft();
}

// Stored points are relative to the piece, so its translation is added before they are reported.
// Callbacks may be unset; the values are read all the same to keep the position right.
bool ReadFcmPath(FCM_FILE& file, double tx, double ty) {
    auto& reader = file.reader;
    // The length is not used to find the next path; that is reached by reading this one to its
    // end.
    ReadFcmUInt32(reader);  // byte length
    ReadFcmUInt32(reader);  // record kind
    const std::uint32_t flags = ReadFcmUInt32(reader);
    if (flags & FCM_PATH_DOT) {
        ReadFcmUInt32(reader);
        // WriteFcmPath stores one point, but several are accepted here, all with the same radius.
        const std::uint32_t points = ReadFcmUInt32(reader);
        const double radius = reader.ReadInt32();
        if (!FcmCountFits(reader, points, 8)) return false;
        for (std::uint32_t i = 0; i < points; ++i) {
            const double x = reader.ReadInt32();
            const double y = reader.ReadInt32();
            if (file.circle) file.circle(radius, x + tx, y + ty, file.user);
        }
        return true;
    }
    const std::uint32_t runs = ReadFcmUInt32(reader);
    ReadFcmUInt32(reader);
    ReadFcmUInt32(reader);
    const double sx = reader.ReadInt32();
    const double sy = reader.ReadInt32();
    if (file.moveTo) file.moveTo(sx + tx, sy + ty, file.user);
    // Each run needs its kind and count.
    if (!FcmCountFits(reader, runs, 8)) return false;
    for (std::uint32_t r = 0; r < runs; ++r) {
        const std::uint32_t kind = ReadFcmUInt32(reader);
        const std::uint32_t count = ReadFcmUInt32(reader);
        if (kind == FCM_RUN_LINES) {
            if (!FcmCountFits(reader, count, 8)) return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                const double x = reader.ReadInt32();
                const double y = reader.ReadInt32();
                if (file.lineTo) file.lineTo(x + tx, y + ty, file.user);
            }
        } else if (kind == FCM_RUN_CUBICS) {
            // A cubic is six 32-bit values, hence 24 bytes, where a line has two.
            if (!FcmCountFits(reader, count, 24)) return false;
            for (std::uint32_t i = 0; i < count; ++i) {
                double v[6];
                // Read into an array first, because C++ does not fix the order in which function
                // arguments are evaluated.
                for (double& value : v) value = reader.ReadInt32();
                if (file.curveTo)
                    file.curveTo(v[0] + tx, v[1] + ty, v[2] + tx, v[3] + ty, v[4] + tx, v[5] + ty,
                                 file.user);
            }
        } else {
            // Without a known kind the size of the run's points is unknown, so it cannot be
            // skipped.
            return false;
        }
    }
    return true;
}

bool ReadFcmPiece(FCM_FILE& file) {
    auto& reader = file.reader;
    for (int i = 0; i < 5; ++i) ReadFcmUInt32(reader);
    // The first four matrix values are passed over; the translation alone is applied.
    for (int i = 0; i < 4; ++i) reader.ReadFloat();
    const double tx = reader.ReadFloat();
    const double ty = reader.ReadFloat();
    for (int i = 0; i < 5; ++i) ReadFcmUInt32(reader);
    // Up to here 5 * 4 + 6 * 4 + 5 * 4 + 4 = 68 bytes have been read, the least a piece takes.
    const std::uint32_t paths = ReadFcmUInt32(reader);
    // A path holds at least its length, kind and flags.
    if (!FcmCountFits(reader, paths, 12)) return false;
    // When a path fails, endPiece is not called, so the receiver may be left with a piece begun
    // and points already reported.
    if (file.beginPiece) file.beginPiece(file.user);
    for (std::uint32_t i = 0; i < paths; ++i) {
        if (!ReadFcmPath(file, tx, ty)) return false;
    }
    if (file.endPiece) file.endPiece(file.user);
    return true;
}

}  // namespace

bool ReadFcm(FCM_FILE& file) {
    auto& reader = file.reader;
    if (reader.ReadByte() != '#') return false;
    const std::uint8_t kind = reader.ReadByte();
    if (kind != 'F' && kind != 'V') return false;
    if (reader.ReadByte() != 'C' || reader.ReadByte() != 'M') return false;
    SkipFcmItems(reader, 4, 1);
    ReadFcmUInt32(reader);
    ReadFcmUInt32(reader);
    SkipFcmItems(reader, 8, 1);
    const std::uint8_t nameUnits = reader.ReadByte();
    SkipFcmItems(reader, nameUnits, 2);
    std::uint16_t value = 0;
    for (int i = 0; i < 20; ++i) {
        value = static_cast<std::uint16_t>(reader.ReadInt16());
        if (value == 0x0303 || value == 0x0403) break;
    }
    if (value == 0) return false;
    if (!SkipFcmItems(reader, ReadFcmUInt32(reader), 1)) return false;
    SkipFcmItems(reader, 4, 1);
    // Passes the 200 and the five values ahead of the piece count.
    for (int i = 0; i < 6; ++i) ReadFcmUInt32(reader);
    const std::uint32_t pieces = ReadFcmUInt32(reader);
    ReadFcmUInt32(reader);
    // The table of ends is not needed, as pieces are read one after another.
    if (!SkipFcmItems(reader, pieces, 4)) return false;
    const std::uint32_t indices = ReadFcmUInt32(reader);
    if (!SkipFcmItems(reader, indices, 2)) return false;
    // A piece record is at least 68 bytes.
    if (!FcmCountFits(reader, pieces, 68)) return false;
    for (std::uint32_t i = 0; i < pieces; ++i) {
        if (!ReadFcmPiece(file)) return false;
    }
    return true;
}

std::vector<std::uint8_t> MakeFcmThumbnailBmp(const std::uint8_t* pixels, int width, int height,
                                              int stride) {
    std::vector<std::uint8_t> bmp;
    if (!pixels || width <= 0 || height <= 0) return bmp;
    auto put32 = [&bmp](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&bmp](std::uint16_t v) {
        bmp.push_back(static_cast<std::uint8_t>(v));
        bmp.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    bmp.push_back('B');
    bmp.push_back('M');
    put32(0);  // file size: the writer sets it
    put32(0);
    // Where the pixels start: 14 bytes of file header, 40 of info header and two palette entries
    // of 4.
    put32(62);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(height));
    put16(1);
    put16(1);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    put32(2);
    put32(2);
    // Palette entry 0 is black and 1 is white, so a set bit below means a light pixel.
    put32(0x00000000u);
    put32(0xFFFFFFFFu);
    // A width of 92 gives 99 / 8 = 12 bytes, a multiple of four as BMP rows require. The last byte
    // then holds pixels 88 to 91 in its upper half and zeros below.
    const int rowBytes = (width + 7) / 8;
    // A positive height in the header means that the bottom row comes first.
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int b = 0; b < rowBytes; ++b) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                if (x >= width) break;
                const std::uint8_t* p = row + 4 * x;
                // One bright channel is enough for white, so pure red turns white and a grey of
                // 179 black. The three colour bytes are treated alike, so their order does not
                // matter, and the fourth is ignored.
                if (p[0] > 179 || p[1] > 179 || p[2] > 179)
                    byte |= static_cast<std::uint8_t>(0x80 >> bit);
            }
            bmp.push_back(byte);
        }
    }
    return bmp;
}
