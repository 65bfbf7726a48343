/*
 * Turns path data into absolute operations and plays them back. The parser splits the text into
 * argument groups, ExecutePathCommand makes each group absolute, and PushSvgPathOperation stores
 * it and updates the current point, the subpath start and the reflected control points that the
 * next group depends on. Groups must therefore be executed strictly in text order. Copying and
 * replaying both walk the stored chunks through ForEachSvgPathOperation.
 */
#include "importexport/svg/svg_path.h"

#include <cmath>
#include <new>

#include "importexport/svg/svg_callbacks.h"
#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_status.h"

// Storing and walking both take their step from this count, so a wrong number for one code would
// shift the arguments of every operation after it.
int SvgPathArgumentCount(int code) {
    switch (code) {
    case SVG_PATH_MOVE_TO:
    case SVG_PATH_LINE_TO: return 2;
    case SVG_PATH_CURVE_TO: return 6;
    case SVG_PATH_QUADRATIC_TO: return 4;
    case SVG_PATH_ARC_TO: return 7;
    default: return 0;
    }
}

int PushSvgPathOperation(SVG_PATH& path, int code, const double* values) {
    const int count = SvgPathArgumentCount(code);
    try {
        // Both allocations come before any value is written, so running out of memory never leaves
        // a code stored without its arguments.
        if (path.operations.empty() || path.operations.back()->count == kSvgPathChunkSize) {
            path.operations.push_back(std::make_unique<SVG_PATH_OPERATION_CHUNK>());
        }
        // A group is never split over two chunks, which lets visitors get one plain pointer to it.
        // With 60 values stored, a curve's 6 would make 66, above 64, so a new chunk starts and 4
        // slots stay unused; the walk finds this out from the chunk's count.
        if (count > 0 &&
            (path.arguments.empty() || path.arguments.back()->count + count > kSvgPathChunkSize)) {
            path.arguments.push_back(std::make_unique<SVG_PATH_ARGUMENT_CHUNK>());
        }
    } catch (const std::bad_alloc&) {
        return SVG_OUT_OF_MEMORY;
    }
    SVG_PATH_OPERATION_CHUNK& operations = *path.operations.back();
    operations.codes[operations.count++] = code;
    if (count > 0) {
        SVG_PATH_ARGUMENT_CHUNK& arguments = *path.arguments.back();
        for (int i = 0; i < count; ++i) arguments.values[arguments.count++] = values[i];
        // The end point is the last pair for every code that takes arguments.
        path.currentX = values[count - 2];
        path.currentY = values[count - 1];
    }
    switch (code) {
    case SVG_PATH_MOVE_TO:
        path.startX = values[0];
        path.startY = values[1];
        break;
    case SVG_PATH_CURVE_TO:
        // Mirrors the second control point through the end point, for a smooth curve that may
        // follow: control (8, 0) and end (10, 5) give (12, 10).
        path.curveReflectX = 2 * values[4] - values[2];
        path.curveReflectY = 2 * values[5] - values[3];
        break;
    case SVG_PATH_QUADRATIC_TO:
        path.quadReflectX = 2 * values[2] - values[0];
        path.quadReflectY = 2 * values[3] - values[1];
        break;
    // Closing goes back to the subpath's start, so a relative command after it counts from there.
    case SVG_PATH_CLOSE:
        path.currentX = path.startX;
        path.currentY = path.startY;
        break;
    default: break;
    }
    path.lastOperation = code;
    return SVG_OK;
}

namespace {

// Up to code 17 an even code is the absolute form and the odd one after it the relative form; both
// closing letters share 18. The absolute codes of M, L, C, Q, A and Z equal the recorded operation
// codes.
struct PathCommand {
    char letter;
    int arguments;
    int code;
};

// Letter, arguments, command code.
constexpr PathCommand SVG_PATH_COMMANDS[] = {
    {'M', 2, 0},  {'m', 2, 1},  {'L', 2, 2},  {'l', 2, 3},  {'H', 1, 4},
    {'h', 1, 5},  {'V', 1, 6},  {'v', 1, 7},  {'C', 6, 8},  {'c', 6, 9},
    {'S', 4, 10}, {'s', 4, 11}, {'Q', 4, 12}, {'q', 4, 13}, {'T', 2, 14},
    {'t', 2, 15}, {'A', 7, 16}, {'a', 7, 17}, {'Z', 0, 18}, {'z', 0, 18},
};

const PathCommand* FindPathCommand(char letter) {
    for (const PathCommand& command : SVG_PATH_COMMANDS) {
        if (command.letter == letter) return &command;
    }
    return nullptr;
}

// One complete argument group of a command, made absolute and recorded.
int ExecutePathCommand(SVG_PATH& path, int code, const double* a, bool firstGroup) {
    // Every pair of a relative group is offset from the point before the group, not from the pair
    // before it: at (10, 10), "c1 2 3 4 5 6" gives (11, 12), (13, 14) and (15, 16).
    const double cx = path.currentX;
    const double cy = path.currentY;
    double v[7];
    switch (code) {
    case 0:
    case 1:
        v[0] = a[0] + (code == 1 ? cx : 0);
        v[1] = a[1] + (code == 1 ? cy : 0);
        // Further pairs after a move are lines: "m5 5 10 0" from the origin records a move to (5,
        // 5) and a line to (15, 5).
        return PushSvgPathOperation(path, firstGroup ? SVG_PATH_MOVE_TO : SVG_PATH_LINE_TO, v);
    case 2:
    case 3:
        v[0] = a[0] + (code == 3 ? cx : 0);
        v[1] = a[1] + (code == 3 ? cy : 0);
        return PushSvgPathOperation(path, SVG_PATH_LINE_TO, v);
    case 4:
    case 5:
        v[0] = a[0] + (code == 5 ? cx : 0);
        v[1] = cy;
        return PushSvgPathOperation(path, SVG_PATH_LINE_TO, v);
    case 6:
    case 7:
        v[0] = cx;
        v[1] = a[0] + (code == 7 ? cy : 0);
        return PushSvgPathOperation(path, SVG_PATH_LINE_TO, v);
    case 8:
    case 9:
        for (int i = 0; i < 6; ++i) v[i] = a[i] + (code == 9 ? (i % 2 == 0 ? cx : cy) : 0);
        return PushSvgPathOperation(path, SVG_PATH_CURVE_TO, v);
    case 10:
    case 11: {
        // The stored reflection counts only directly after a cubic curve, as other operations
        // leave an old value in it. Otherwise the current point serves as the first control point.
        const bool reflect = path.lastOperation == SVG_PATH_CURVE_TO;
        v[0] = reflect ? path.curveReflectX : cx;
        v[1] = reflect ? path.curveReflectY : cy;
        for (int i = 0; i < 4; ++i) v[2 + i] = a[i] + (code == 11 ? (i % 2 == 0 ? cx : cy) : 0);
        return PushSvgPathOperation(path, SVG_PATH_CURVE_TO, v);
    }
    case 12:
    case 13:
        for (int i = 0; i < 4; ++i) v[i] = a[i] + (code == 13 ? (i % 2 == 0 ? cx : cy) : 0);
        return PushSvgPathOperation(path, SVG_PATH_QUADRATIC_TO, v);
    case 14:
    case 15: {
        // Recording the result renews the reflection, so these commands chain: after "M0 0Q5 5 10
        // 0" it is (15, -5), and "T20 0" uses that and leaves (25, 5).
        const bool reflect = path.lastOperation == SVG_PATH_QUADRATIC_TO;
        v[0] = reflect ? path.quadReflectX : cx;
        v[1] = reflect ? path.quadReflectY : cy;
        v[2] = a[0] + (code == 15 ? cx : 0);
        v[3] = a[1] + (code == 15 ? cy : 0);
        return PushSvgPathOperation(path, SVG_PATH_QUADRATIC_TO, v);
    }
    case 16:
    case 17:
        v[0] = a[0];
        v[1] = a[1];
        v[2] = a[2];
        // The flags are truncated to integers (a value no int can hold
        // becomes 1, so the conversion stays defined).
        for (int i = 3; i < 5; ++i) {
            v[i] = std::isfinite(a[i]) && std::fabs(a[i]) < 2e9 ? std::trunc(a[i]) : 1.0;
        }
        v[5] = a[5] + (code == 17 ? cx : 0);
        v[6] = a[6] + (code == 17 ? cy : 0);
        return PushSvgPathOperation(path, SVG_PATH_ARC_TO, v);
    // Closing has no arguments, so the null pointer is never read.
    default: return PushSvgPathOperation(path, SVG_PATH_CLOSE, nullptr);
    }
}

// The large-arc and sweep arguments of an arc.
bool IsArcFlag(int code, int argument) {
    return (code == 16 || code == 17) && (argument == 3 || argument == 4);
}

}  // namespace

// Appends to whatever the path already holds. Each pass of the outer loop takes one command
// letter, and the inner loop repeats that command for as long as complete groups of numbers
// follow.
int ParseSvgPathData(SVG_PATH& path, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char letter = text[i];
        if (IsSvgSpace(letter)) {
            ++i;
            continue;
        }
        const PathCommand* command = FindPathCommand(letter);
        if (command == nullptr) return SVG_PARSE_ERROR;
        ++i;
        if (command->arguments == 0) {
            const int status = ExecutePathCommand(path, command->code, nullptr, true);
            if (status != SVG_OK) return status;
            continue;
        }
        bool firstGroup = true;
        for (;;) {
            double group[7];
            int read = 0;
            bool textEnded = false;
            while (read < command->arguments) {
                while (i < text.size() && (IsSvgSpace(text[i]) || text[i] == ',')) ++i;
                if (i >= text.size()) {
                    textEnded = true;
                    break;
                }
                std::size_t used = 0;
                double value = 0;
                if (IsArcFlag(command->code, read)) {
                    // One character, often written without a separator
                    // ("a7 7 0 100 14"); anything else is no flag.
                    if (text[i] != '0' && text[i] != '1') return SVG_PARSE_ERROR;
                    // In that example "100" yields the flags 1 and 0 and then the number 0,
                    // leaving 14 as the last argument.
                    value = text[i] - '0';
                    used = 1;
                } else {
                    value = SvgReadNumber(text.substr(i), &used);
                }
                // No number starts here. Values already read for this group are dropped: in "L10
                // 20 30L5 5" the 30 is lost and reading goes on at the second L.
                if (used == 0) break;
                group[read++] = value;
                i += used;
            }
            // A text ending after a complete group also leaves here, with nothing read for the
            // next one.
            if (textEnded) return SVG_OK;          // the incomplete group is dropped
            if (read < command->arguments) break;  // the next character is a command
            const int status = ExecutePathCommand(path, command->code, group, firstGroup);
            if (status != SVG_OK) return status;
            firstGroup = false;
        }
    }
    return SVG_OK;
}

// Appends by recording every operation again, which rebuilds the current point and reflections
// too. After a failure the walk continues without storing. The two paths must differ, since
// recording grows the lists being walked.
int CopySvgPath(SVG_PATH& destination, const SVG_PATH& source) {
    int status = SVG_OK;
    ForEachSvgPathOperation(source, [&](int code, const double* values) {
        if (status == SVG_OK) status = PushSvgPathOperation(destination, code, values);
    });
    return status;
}

// Resets the current point and last operation along with the chunks, so the path can be filled
// anew.
void FreeSvgPath(SVG_PATH& path) {
    path = SVG_PATH{};
}

void ReplaySvgPath(const SVG_PATH& path, const SVG_RENDER_CALLBACKS& callbacks, void* clientData) {
    ForEachSvgPathOperation(path, [&](int code, const double* v) {
        switch (code) {
        case SVG_PATH_MOVE_TO: callbacks.MoveTo(clientData, v[0], v[1]); break;
        case SVG_PATH_LINE_TO: callbacks.LineTo(clientData, v[0], v[1]); break;
        case SVG_PATH_CURVE_TO:
            callbacks.CurveTo(clientData, v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case SVG_PATH_QUADRATIC_TO:
            callbacks.QuadraticCurveTo(clientData, v[0], v[1], v[2], v[3]);
            break;
        case SVG_PATH_ARC_TO:
            // ExecutePathCommand stores the flags as whole numbers below 2e9 in size, which keeps
            // these conversions to int in range.
            callbacks.ArcTo(clientData, v[0], v[1], v[2], static_cast<int>(v[3]),
                            static_cast<int>(v[4]), v[5], v[6]);
            break;
        default: callbacks.ClosePath(clientData); break;
        }
    });
}

// RenderPath is called even when the path holds no operations.
int RenderSvgPath(const SVG_PATH& path, const SVG_RENDER_CALLBACKS& callbacks, void* clientData) {
    ReplaySvgPath(path, callbacks, clientData);
    callbacks.RenderPath(clientData);
    return SVG_OK;
}
