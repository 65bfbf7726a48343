#pragma once
// Print-and-cut design files ("GRAPHTEC PRT&CUT"): a header, then small
// tagged records of typed values. Class-4 records describe drawing objects
// one value at a time; the reader collects them per object and reports
// moves, lines, curves, ellipses, arcs, texts and pictures through callbacks
// as soon as an object's data is complete. Points are reported in
// millimetres with y turned downward against the page height.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "model/kinds/picture.h"

struct GSD_POINT {
    double x = 0.0;
    double y = 0.0;
};

// A text object: its first vertex is where it stands.
struct GSD_TEXT_RECORD {
    std::vector<GSD_POINT> vertices;
    double boxWidth = 0.0, boxHeight = 0.0;  // millimetres
    std::u16string text;
    std::u16string fontName;
};

// A picture object: its position is its lower left corner.
struct GSD_IMAGE_RECORD {
    double x = 0.0, y = 0.0;           // inches, y down
    double width = 0.0, height = 0.0;  // millimetres
    std::int32_t value49 = 0;
    CQZ_Image picture;  // 24-bit, red, green, blue
};

struct GSD_FILE_READER {
    void* user = nullptr;
    void (*OnBeginObject)(void* user) = nullptr;
    void (*OnEndPath)(void* user) = nullptr;
    void (*OnFillColor)(std::uint32_t color, void* user) = nullptr;
    void (*OnStrokeColor)(std::uint32_t color, void* user) = nullptr;
    void (*OnMoveTo)(double x, double y, void* user) = nullptr;
    void (*OnLineTo)(double x, double y, void* user) = nullptr;
    void (*OnCurveTo)(double x1, double y1, double x2, double y2, double x3, double y3,
                      void* user) = nullptr;
    void (*OnEllipse)(double cx, double cy, double rx, double ry, void* user) = nullptr;
    void (*OnArc)(double cx, double cy, double rx, double ry, double start, double end,
                  double ratio, void* user) = nullptr;
    void (*OnText)(const GSD_TEXT_RECORD& text, void* user) = nullptr;
    void (*OnImage)(const GSD_IMAGE_RECORD& image, void* user) = nullptr;
    void (*OnClosePath)(void* user) = nullptr;

    // Opened by the caller on the whole file.
    CQZ_BitReaderLittleEndian reader;
};

// False, reporting nothing, when the magic differs; otherwise reads every
// record up to the end of data or of the file. Callbacks left null are
// skipped.
bool ReadGsdFile(GSD_FILE_READER& file);
