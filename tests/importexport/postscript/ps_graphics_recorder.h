#pragma once
// A receiver of the interpreter's painting callbacks that writes down what
// it gets, as text ("fill 0.5 0.5 0.5 {M 10 10 L 20 20 Z}"), and keeps the
// paths for drawing them with cairo.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_path.h"

namespace ps_graphics_test {

struct RecordedPath {
    std::string kind;  // "fill", "stroke" or "clip"
    double color[3];
    std::vector<POSTSCRIPT_SUBPATH> subpaths;
};

class GraphicsRecorder {
public:
    // Installs the callbacks and this recorder as userData.
    void Attach(POSTSCRIPT_INTERPRETER& context);
    // The events so far, one per line; clears them.
    std::string Take();

    std::vector<std::string> events;
    std::vector<RecordedPath> paths;
    double color[3] = {0.0, 0.0, 0.0};
};

// A number as the events write it: six significant digits, -0 and tiny
// rounding leftovers as 0.
std::string ShowNumber(double value);
// A path as text: M x y, L x y, C x1 y1 x2 y2 x3 y3, and Z after a closed
// subpath.
std::string ShowPath(const POSTSCRIPT_PATH& path);

// Draws the fills in their colours onto a white-free transparent picture of
// the given size in points, scaled by `scale`, y up as in the file; writes
// a PNG when `pngPath` is not empty. Answers the alpha of every pixel.
std::vector<uint8_t> DrawFills(const std::vector<RecordedPath>& paths, int width, int height,
                               double scale, const std::string& pngPath);

}  // namespace ps_graphics_test
