#pragma once
// The cut-file format of the FCM cutters: a header with a name and a 1-bit
// BMP thumbnail, then pieces of paths in hundredths of a millimetre relative
// to each piece's centre. The writer serialises pieces the exporter built;
// the reader reports geometry through callbacks. Every number little-endian.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/text/wide_string.h"

class CQZ_BitStreamLittleEndian;

// Path flags.
enum : std::uint32_t {
    FCM_PATH_OPEN = 0x01,
    FCM_PATH_CUT = 2,
    FCM_PATH_DRAW = 4,
    FCM_PATH_PRINT_CUT = 6,
    FCM_PATH_DOT = 0x10,
};

// Run kinds.
enum : std::uint32_t { FCM_RUN_LINES = 0, FCM_RUN_CUBICS = 1 };

// The longest name the one-byte length can count.
inline constexpr std::uint32_t kFcmMaxNameUnits = 255;
// The size the format's thumbnail has.
inline constexpr int kFcmThumbnailWidth = 92;
inline constexpr int kFcmThumbnailHeight = 100;

struct FCM_PATH;
struct FCM_PIECE;

struct FCM_RUN {
    std::vector<std::pair<std::int32_t, std::int32_t>> points;
    std::uint32_t kind = FCM_RUN_LINES;  // cubic runs hold control, control, end per segment
    FCM_PATH* path = nullptr;
};

struct FCM_PATH {
    std::uint32_t flags = FCM_PATH_CUT;
    std::int32_t startX = 0, startY = 0;
    std::int32_t radius = 0;                        // dot paths only
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // millimetres
    std::vector<std::unique_ptr<FCM_RUN>> runs;
    FCM_PIECE* piece = nullptr;

    // The run that takes the next point of the kind: the last one when it is
    // of that kind, else a new one.
    FCM_RUN& RunOfKind(std::uint32_t kind);
};

struct FCM_PIECE {
    std::vector<std::unique_ptr<FCM_PATH>> paths;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // millimetres

    FCM_PATH& AddPath();
};

struct FCM_FILE {
    CQZ_String name;  // the design name, written in the header
    void* user = nullptr;
    void (*beginPiece)(void* user) = nullptr;
    void (*endPiece)(void* user) = nullptr;
    void (*moveTo)(double x, double y, void* user) = nullptr;
    void (*lineTo)(double x, double y, void* user) = nullptr;
    void (*curveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                    void* user) = nullptr;
    void (*circle)(double radius, double cx, double cy, void* user) = nullptr;

    // Writer.
    std::vector<std::uint8_t> thumbnail;  // a whole BMP file
    CQZ_String writerName;
    std::vector<std::unique_ptr<FCM_PIECE>> pieces;
    std::uint32_t nextPiece = 0;

    // Reader, opened by the caller on the whole file.
    CQZ_BitReaderLittleEndian reader{10240};

    FCM_PIECE& AddPiece();
};

// The three-character id of the piece numbered `number` (from 1): A01..A99,
// B00, ...
void FcmPieceId(std::uint32_t number, char id[3]);

// Serialises the record's pieces onto `out`. Without a usable thumbnail only
// the first 12 bytes are written and the answer is false. A name longer than
// the length byte counts is cut to 255 units.
bool WriteFcm(FCM_FILE& file, CQZ_BitStreamLittleEndian& out);

// Parses the file the record's reader holds, reporting geometry through the
// callbacks. False when the file is not FCM or a piece is malformed; the
// pieces before it have been reported. Counts that promise more than the data
// holds end the read.
bool ReadFcm(FCM_FILE& file);

// A 1-bit BMP of a 32-bit image (bytes B, G, R, A per pixel, rows top to
// bottom, `stride` bytes apart): a pixel is white when one of its colour
// bytes is above 179. The file-size field is left 0 for the writer.
std::vector<std::uint8_t> MakeFcmThumbnailBmp(const std::uint8_t* pixels, int width, int height,
                                              int stride);
