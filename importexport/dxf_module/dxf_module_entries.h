#pragma once
// The entry of the DXF module (modules/dxf): dxflib parses the drawing, and
// loading it costs every start its mapping and symbol look-ups, so the
// program loads the module on the first DXF import instead
// (importexport/dxf_module/dxf_module.h). The module only forwards what
// dxflib reports, in dxflib's order, as plain records through C callbacks;
// the importer's reader works out the rest (importexport/importers/
// dxf_reader.cpp). The same entry is linked directly into the tests,
// benchmarks and fuzzers.
#include <cstddef>
#include <cstdint>

extern "C" {

// A text as dxflib read it (not NUL-terminated).
struct ZV_DXF_TEXT {
    const char* bytes;
    std::size_t length;
};

// Angles in degrees. `mirrored`: the entity is seen from below (its
// extrusion points towards -z).
struct ZV_DXF_ARC {
    double cx, cy, radius;
    double angle1, angle2;
    bool mirrored;
};

struct ZV_DXF_CIRCLE {
    double cx, cy, radius;
    bool mirrored;
};

// The major axis (mx, my) runs from the centre; the parameters in radians.
struct ZV_DXF_ELLIPSE {
    double cx, cy;
    double mx, my;
    double ratio;
    double angle1, angle2;
    bool mirrored;
};

// The tangents at the ends of a spline through fit points; (0, 0) where the
// drawing gives none.
struct ZV_DXF_SPLINE {
    std::uint32_t degree;
    std::int32_t flags;
    double startTangentX, startTangentY;
    double endTangentX, endTangentY;
};

struct ZV_DXF_INSERT {
    ZV_DXF_TEXT name;
    double ipx, ipy;
    double sx, sy;
    double angle;  // degrees
    std::int32_t cols, rows;
    double colSp, rowSp;
};

// What dxflib reports while it reads, each slot as its creation interface
// calls it. Every slot must be set.
struct ZV_DXF_EVENTS {
    // Every group of the file: its code and value.
    void (*Group)(std::uint32_t code, ZV_DXF_TEXT value, void* user);
    void (*VariableInt)(ZV_DXF_TEXT key, std::int32_t value, void* user);
    void (*VariableDouble)(ZV_DXF_TEXT key, double value, void* user);
    void (*VariableString)(ZV_DXF_TEXT key, ZV_DXF_TEXT value, void* user);
    void (*Block)(ZV_DXF_TEXT name, double baseX, double baseY, void* user);
    void (*BlockEnd)(void* user);
    void (*Line)(double x1, double y1, double x2, double y2, void* user);
    void (*Arc)(const ZV_DXF_ARC* arc, void* user);
    void (*Circle)(const ZV_DXF_CIRCLE* circle, void* user);
    void (*Ellipse)(const ZV_DXF_ELLIPSE* ellipse, void* user);
    // A polyline (lightweight or old-style) and its vertices.
    void (*Polyline)(std::int32_t flags, bool mirrored, void* user);
    void (*Vertex)(double x, double y, double bulge, void* user);
    void (*SequenceEnd)(void* user);
    // A spline, then its control points (with their weights), knots and
    // fit points.
    void (*Spline)(const ZV_DXF_SPLINE* spline, void* user);
    void (*ControlPoint)(double x, double y, double weight, void* user);
    void (*Knot)(double knot, void* user);
    void (*FitPoint)(double x, double y, void* user);
    void (*Insert)(const ZV_DXF_INSERT* insert, void* user);
    void (*Text)(void* user);
    void (*MultiLineText)(void* user);
    void (*Leader)(std::int32_t arrowHeadFlag, void* user);
    void (*LeaderVertex)(double x, double y, void* user);
    void (*EntityEnd)(void* user);
};

// Reads the ASCII DXF drawing in `text` (`length` bytes) through dxflib,
// reporting to `events`. dxflib reads numbers through the C library and the
// global C++ locale: the caller runs the read under "C" for both. 1 when
// dxflib read on until the end or a group it could not read; 0 when it gave
// up by throwing (a damaged group, no memory) or the text could not be
// opened; 2 when an entity declared more vertices, knots or points than the
// rest of the text can hold (refused before dxflib reserves room for them).
// What was reported before stands either way.
__attribute__((visibility("default"))) std::int32_t ZvDxfRead(const char* text, std::size_t length,
                                                              const ZV_DXF_EVENTS* events,
                                                              void* user);
}

// The module's file name, beside the program.
inline constexpr const char16_t* kDxfModuleName = u"zevadezode-dxf.so";
