#pragma once
// The DXF reader adapter: dxflib parses the drawing (in the DXF code,
// importexport/dxf_module, loaded on first use); the adapter turns the
// entities the importer draws into path events (polyline begin and end, move,
// line, curve, arc, circle) and a few structural events (header, blocks,
// inserts, dimension styles, ellipses, leaders), forwarded to plain function
// pointers. Every other entity is ignored. Binary DXF drawings are read as the
// text drawing they hold (importexport/importers/dxf_binary.h); DWG drawings
// have no reader here: they are recognised and refused.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/point_2d.h"

class CQZ_FilePath;

struct DXF_HEADER {
    std::map<std::string, std::string> variables;  // "$INSUNITS" -> "4"
};

struct DXF_BLOCK {
    std::string name;
    double baseX = 0, baseY = 0;
};

struct DXF_INSERT {
    std::string blockName;
    double x = 0, y = 0;            // insertion point
    double scaleX = 1, scaleY = 1;  // a factor of 0 is read as 1
    double angleDegrees = 0;
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
};

struct DXF_DIMENSION_STYLE {
    std::string name;
    double arrowSize = 0.18;  // DIMASZ
};

struct DXF_ELLIPSE {
    double centerX = 0, centerY = 0;
    double majorX = 0, majorY = 0;  // the major axis vector from the centre
    double ratio = 1;
    double startParameter = 0, endParameter = 0;
    // The ellipse sampled along its axes from start to end parameter.
    std::vector<POINT_2D> polyline;
};

struct DXF_LEADER {
    bool arrowHead = false;
    std::string styleName;
    std::vector<POINT_2D> vertices;
};

struct DXF_READER_CALLBACKS {
    void* user = nullptr;
    void (*header)(const DXF_HEADER& header, void* user) = nullptr;
    void (*blockBegin)(const DXF_BLOCK& block, void* user) = nullptr;
    void (*blockEnd)(void* user) = nullptr;
    void (*insert)(const DXF_INSERT& insert, void* user) = nullptr;
    void (*moveTo)(double x, double y, void* user) = nullptr;
    void (*lineTo)(double x, double y, void* user) = nullptr;
    void (*curveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                    void* user) = nullptr;
    void (*arc)(double cx, double cy, double radius, double start, double end,
                bool counterClockwise, bool finish, void* user) = nullptr;
    void (*circle)(double cx, double cy, double radius, void* user) = nullptr;
    void (*ellipse)(const DXF_ELLIPSE& ellipse, void* user) = nullptr;
    void (*beginPolyline)(void* user) = nullptr;
    void (*endPolyline)(bool closed, void* user) = nullptr;
    void (*text)(void* user) = nullptr;
    void (*multiLineText)(void* user) = nullptr;
    void (*leader)(const DXF_LEADER& leader, void* user) = nullptr;
    void (*dimensionStyle)(const DXF_DIMENSION_STYLE& style, void* user) = nullptr;
    // The handle (group 5) of the entity whose events follow.
    void (*entityHandle)(const std::string& handle, void* user) = nullptr;
    // A filled entity (HATCH, SOLID, TRACE): its loops as closed polylines
    // between begin and end fill; before each loop of an associative hatch
    // the handles of the entities that draw it as well.
    void (*beginFill)(void* user) = nullptr;
    void (*loopSources)(const std::vector<std::string>& handles, void* user) = nullptr;
    void (*endFill)(void* user) = nullptr;
};

// What the reader made of the file.
enum DXF_READ_STATUS : std::int32_t {
    DXF_READ_OK = 0,
    DXF_READ_UNREADABLE = 2,     // not a regular file, too large, or not opened
    DXF_READ_BINARY_DXF = 20,    // a binary DXF (read, never a reader's final status)
    DXF_READ_DWG = 21,           // a DWG drawing, which no reader here reads
    DXF_READ_COUNT_TOO_LARGE = 22,  // declares more points than the file holds
};

class CQZ_DxfReaderAdapter;

class CQZ_DxfReader {
public:
    CQZ_DxfReader();
    ~CQZ_DxfReader();

    DXF_READER_CALLBACKS callbacks;
    DXF_READ_STATUS status = DXF_READ_OK;
    // The entities of the drawing no event stands for, by type: text,
    // dimensions, points, images and the like.
    std::map<std::string, std::size_t> leftOut;
    // Why the DXF code could not be loaded (the status is then
    // DXF_READ_UNREADABLE); empty otherwise.
    std::string error;

private:
    friend bool ReadDxfFile(CQZ_DxfReader& reader, const CQZ_FilePath& path);
    std::unique_ptr<CQZ_DxfReaderAdapter> adapter_;
};

// Reads a DXF drawing, text or binary; false (with the status) for a file
// that is not one, one whose entities declare more points than it holds, or
// when the DXF code could not be loaded (with the reason in the reader's
// `error`). A damaged drawing forwards what was read.
bool ReadDxfFile(CQZ_DxfReader& reader, const CQZ_FilePath& path);
// The status of a file's first bytes: binary DXF, DWG, or OK (maybe text).
DXF_READ_STATUS SniffDxfBytes(const std::string& head);

// Files larger than this are refused before reading.
constexpr std::uint64_t kMaxDxfFileBytes = 256u << 20;
