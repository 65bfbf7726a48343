#pragma once
// Path data of SVG elements: parsed into a list of absolute operations, kept
// in fixed chunks (recording never moves what was recorded), and replayed
// through the client's geometry callbacks.
#include <memory>
#include <string_view>
#include <vector>

struct SVG_RENDER_CALLBACKS;

// Recorded operation codes (the absolute forms only).
enum SVG_PATH_OPERATION : int {
    SVG_PATH_MOVE_TO = 0,
    SVG_PATH_LINE_TO = 2,
    SVG_PATH_CURVE_TO = 8,
    SVG_PATH_QUADRATIC_TO = 12,
    SVG_PATH_ARC_TO = 16,
    SVG_PATH_CLOSE = 18,
};

inline constexpr int kSvgPathChunkSize = 64;

struct SVG_PATH_OPERATION_CHUNK {
    int count = 0;
    int codes[kSvgPathChunkSize];
};

struct SVG_PATH_ARGUMENT_CHUNK {
    int count = 0;
    double values[kSvgPathChunkSize];
};

struct SVG_PATH {
    double startX = 0.0, startY = 0.0;  // the last move-to
    double currentX = 0.0, currentY = 0.0;
    int lastOperation = -1;  // none yet
    double curveReflectX = 0.0, curveReflectY = 0.0;
    double quadReflectX = 0.0, quadReflectY = 0.0;
    std::vector<std::unique_ptr<SVG_PATH_OPERATION_CHUNK>> operations;
    std::vector<std::unique_ptr<SVG_PATH_ARGUMENT_CHUNK>> arguments;

    bool IsEmpty() const { return operations.empty(); }
};

// Records one absolute operation with its arguments (as many as the code
// takes) and moves the current point; 1 when out of memory.
int PushSvgPathOperation(SVG_PATH& path, int code, const double* values);
// Status 6 at the first character that is no command, keeping what was
// recorded; an argument group the text cuts short is dropped.
int ParseSvgPathData(SVG_PATH& path, std::string_view text);
int CopySvgPath(SVG_PATH& destination, const SVG_PATH& source);
void FreeSvgPath(SVG_PATH& path);

// Calls the operations in order, each with its arguments.
template <typename Visitor>
void ForEachSvgPathOperation(const SVG_PATH& path, Visitor&& visit);

// MoveTo, LineTo, ... ClosePath through the callbacks (without RenderPath).
void ReplaySvgPath(const SVG_PATH& path, const SVG_RENDER_CALLBACKS& callbacks, void* clientData);

// The operations, then RenderPath.
int RenderSvgPath(const SVG_PATH& path, const SVG_RENDER_CALLBACKS& callbacks, void* clientData);

int SvgPathArgumentCount(int code);

template <typename Visitor>
void ForEachSvgPathOperation(const SVG_PATH& path, Visitor&& visit) {
    std::size_t argumentChunk = 0;
    int argumentIndex = 0;
    for (const auto& chunk : path.operations) {
        for (int i = 0; i < chunk->count; ++i) {
            const int code = chunk->codes[i];
            const int count = SvgPathArgumentCount(code);
            if (count > 0 && (argumentChunk >= path.arguments.size() ||
                              argumentIndex + count > path.arguments[argumentChunk]->count)) {
                ++argumentChunk;
                argumentIndex = 0;
            }
            const double* values = nullptr;
            if (count > 0 && argumentChunk < path.arguments.size()) {
                values = path.arguments[argumentChunk]->values + argumentIndex;
                argumentIndex += count;
            }
            if (count > 0 && values == nullptr) return;
            visit(code, values);
        }
    }
}
