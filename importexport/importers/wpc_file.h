#pragma once
// Archived design files ("*.wpc"): a document header, then drawing objects
// in the archive scheme where a class is announced once by name and schema
// and later objects refer to it by index. The reader walks the archive,
// keeps the objects in a tree and reports the drawing through callbacks.
// Coordinates are inches with y upward.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "model/kinds/picture.h"

class CQZ_FilePath;

enum : std::int32_t {
    WPC_STATUS_OK = 0,
    WPC_STATUS_UNREADABLE = 2,     // the file cannot be read
    WPC_STATUS_BAD_SEGMENT = 3,    // a path segment of unknown type
    WPC_STATUS_OUT_OF_POINTS = 4,  // a path with fewer points than its segments take
    WPC_STATUS_DAMAGED = 5,  // cut short, counts beyond the data, unknown classes, deep nesting
};

// Pictures nest no deeper than this; deeper archives are damaged.
inline constexpr int kWpcMaxPictureDepth = 64;

struct WPC_BOUNDS {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

struct WPC_TEXT_ITEM {
    std::u16string fontName;
    std::uint16_t code = 0;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the glyph box, inches
    double size = 0.0;
};

struct WPC_FILL_STOP {
    double position = 0.0;
    std::int32_t a = 0, b = 0;
};

class CQZ_FileFuntimeWpc_ETagBase;

struct WPC_DOCUMENT {
    std::u16string firstText, secondText;
    std::vector<std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase>> objects;
    WPC_DOCUMENT();
    ~WPC_DOCUMENT();
};

struct WPC_FILE_READER {
    WPC_FILE_READER();
    ~WPC_FILE_READER();

    void* user = nullptr;
    void (*OnBeginGroup)(void* user) = nullptr;
    void (*OnEndGroup)(void* user) = nullptr;
    void (*OnBeginPath)(void* user) = nullptr;
    void (*OnFinishPath)(void* user) = nullptr;
    void (*OnPen)(std::int32_t a, std::int32_t b, std::int32_t c, void* user) = nullptr;
    void (*OnBrush)(std::int32_t style, std::uint32_t color, void* user) = nullptr;
    void (*OnPictureFill)(const CQZ_Image& picture, std::int32_t value, void* user) = nullptr;
    void (*OnMoveTo)(double x, double y, void* user) = nullptr;
    void (*OnLineTo)(double x, double y, void* user) = nullptr;
    void (*OnCurveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                      void* user) = nullptr;
    void (*OnArcTo)(double cx, double cy, double direction, double unused, double ex, double ey,
                    void* user) = nullptr;
    void (*OnCircleObject)(const WPC_BOUNDS& bounds, const double reals[4], void* user) = nullptr;
    void (*OnEllipseObject)(const WPC_BOUNDS& bounds, const double reals[4], void* user) = nullptr;
    void (*OnDrillPoint)(const WPC_BOUNDS& bounds, void* user) = nullptr;
    void (*OnBitmap)(const CQZ_Image& picture, const WPC_BOUNDS& bounds, void* user) = nullptr;
    void (*OnTextLine)(const std::vector<WPC_TEXT_ITEM>& items, void* user) = nullptr;

    WPC_DOCUMENT document;
    CQZ_BitReaderLittleEndian reader;
    std::int32_t schemas[8] = {};  // by kind, 1 to 7
    std::int32_t status = WPC_STATUS_OK;
    std::vector<std::pair<std::uint32_t, int>> classMap;  // archive index, kind
    std::uint32_t objectsRead = 0;
    int pictureDepth = 0;
};

// Reads the file through the outside-file guard, then the archive. False
// with the status set on failure; what was reported before stays reported.
bool ReadWpcFile(WPC_FILE_READER& file, const CQZ_FilePath& path);
// The archive from a reader the caller opened.
bool ReadWpcData(WPC_FILE_READER& file);
