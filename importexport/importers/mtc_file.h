#pragma once
// Design containers ("*.mtc", magic "MTC"): a header, embedded files and up
// to 100 designs, each a list of objects whose outlines are point lists with
// one type byte a point. The reader walks the whole container, writes the
// embedded files and pattern pictures into the folder it is given, and
// reports the outlines of one chosen design through callbacks. Coordinates
// are inches with y upward, passed on unchanged.
#include <cstdint>
#include <string>

#include "foundation/codecs/bit_reader.h"
#include "foundation/files/file_path.h"

inline constexpr std::int32_t kMtcMaxDesigns = 100;
// More dash lengths than this are not a dash pattern of the format.
inline constexpr std::uint32_t kMtcMaxDashLengths = 49;

enum : std::int32_t {
    MTC_STATUS_OK = 0,
    MTC_STATUS_UNREADABLE = 2,  // the file cannot be read
    MTC_STATUS_DAMAGED = 5,     // counts or sizes beyond the data
};

// A picture pattern of a path.
struct MTC_TEXTURE {
    CQZ_FilePath picture;
    double rotation = 0.0;
    double scale = 1.0;
    double offsetX = 0.0;  // offsets already times the scale
    double offsetY = 0.0;
};

struct MTC_FILE_READER {
    void* user = nullptr;
    void (*OnObjectStart)(void* user) = nullptr;
    void (*OnObjectFinish)(void* user) = nullptr;
    void (*OnBeginNamedPath)(const std::u16string& name, void* user) = nullptr;
    void (*OnPathEnd)(bool close, void* user) = nullptr;
    void (*OnObjectSize)(double width, double height, void* user) = nullptr;
    void (*OnObjectPosition)(double x, double y, void* user) = nullptr;
    void (*OnObjectRotation)(double angle, void* user) = nullptr;
    void (*OnMoveTo)(double x, double y, void* user) = nullptr;
    void (*OnLineTo)(double x, double y, void* user) = nullptr;
    void (*OnCurveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                      void* user) = nullptr;
    void (*OnCircle)(double radius, double cx, double cy, void* user) = nullptr;
    void (*OnPathFill)(std::int32_t unused, std::uint32_t color, void* user) = nullptr;
    void (*OnDashPattern)(const double* lengths, std::uint32_t count, void* user) = nullptr;
    void (*OnTexture)(const MTC_TEXTURE& texture, void* user) = nullptr;

    std::int32_t version = 0;
    std::int32_t designIndex = 0;  // the design being read
    std::int32_t wantedDesign = 0;
    CQZ_BitReaderLittleEndian reader;
    std::int32_t status = MTC_STATUS_OK;
    // Where embedded files and pattern pictures go: a folder of this read
    // alone. Empty: nothing is written (counting designs).
    std::string extractFolder;
    // Numbers the pattern pictures "texture<n>.png" of this reader.
    std::int32_t textureCounter = 1;
};

// The number of designs (0 to 100) from the header at the reader's
// position; embedded files are written as the header names them. 0 for a
// container without the magic or with a damaged header.
std::int32_t ReadMtcHeader(MTC_FILE_READER& file);
// The header and every design from a reader the caller opened; only the
// wanted design reports paths. False for a damaged container (what was
// reported before stays reported).
bool ReadMtcData(MTC_FILE_READER& file, std::int32_t designIndex);
// The same from a file read through the outside-file guard; status 2 and
// false when it cannot be read.
bool ReadMtcFile(MTC_FILE_READER& file, const CQZ_FilePath& path, std::int32_t designIndex);

// The part of an embedded file's name that names no folder ("../a/b.png"
// gives "b.png"); empty when nothing usable is left.
std::u16string MtcEmbeddedBaseName(std::u16string_view name);
