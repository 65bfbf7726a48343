// Collecting an outline's input points: lines and curves flattened into
// chords longer than one unit on at least one axis.
#include <cmath>

#include "cutter/settings/cutter_settings.h"
#include "device/commands/hpgl_command_list.h"
#include "device/commands/hpgl_commands.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "geometry/math/cubic_segment.h"

namespace {

// Further apart than one unit on either axis.
bool Apart(double x0, double y0, double x1, double y1) {
    return std::fabs(x1 - x0) > 1 || std::fabs(y1 - y0) > 1;
}

constexpr int kMaxCurveChords = 1000000;

// Short curves get chords no longer than this many units.
constexpr double kShortCurveLength = 300;
constexpr double kShortCurveResolution = 30;
// A curve gets at least this many chords.
constexpr int kMinCurveChords = 3;

// The resolution a curve of the given length is cut at.
double CurveResolutionFor(double length, double resolution) {
    return length < kShortCurveLength && resolution > kShortCurveResolution ? kShortCurveResolution
                                                                            : resolution;
}

// The number of chords for floor(length / resolution): a value that is not
// a number gives the fewest chords; one beyond any mat, a bounded number.
int ClampedChordCount(double chords) {
    return !(chords >= kMinCurveChords) ? kMinCurveChords
           : chords > kMaxCurveChords   ? kMaxCurveChords
                                        : static_cast<int>(chords);
}

// The chord count the sampled length gives, found from the curve's length
// bounds when they settle both the resolution and the count; 0 when only
// sampling the length can tell.
int SettledChordCount(const CUBIC_SEGMENT& curve, double resolution) {
    double lower = 0.0, upper = 0.0;
    if (!SampledCubicLengthBounds(curve, lower, upper)) return 0;
    if (!(upper < kShortCurveLength) && !(lower >= kShortCurveLength)) return 0;
    resolution = CurveResolutionFor(upper, resolution);
    if (!(resolution > 0.0)) return 0;
    const double most = std::floor(upper / resolution);
    if (most < kMinCurveChords) return kMinCurveChords;
    const double fewest = std::floor(lower / resolution);
    return fewest == most ? ClampedChordCount(fewest) : 0;
}

}  // namespace

std::int32_t CQZ_MivoHpglCommandCutPath::CurveResolution() const {
    if (owner && owner->builder && owner->builder->GetSettings())
        return owner->builder->GetSettings()->GetCurveResolutionValue();
    return 40;
}

std::ptrdiff_t CQZ_MivoHpglCommandCutPath::AddPoint(double x, double y) {
    pierce = true;
    inputPoints.push_back(CUT_POINT{x, y, 0, 0});
    return static_cast<std::ptrdiff_t>(inputPoints.size()) - 1;
}

std::ptrdiff_t CQZ_MivoHpglCommandCutPath::AddLine(double x0, double y0, double x1, double y1) {
    std::ptrdiff_t result = kNoPoint;
    if (inputPoints.empty()) {
        inputPoints.push_back(CUT_POINT{x0, y0, 0, 0});
        result = 0;
    }
    if (Apart(x0, y0, x1, y1)) {
        inputPoints.push_back(CUT_POINT{x1, y1, 0, 0});
        if (result == kNoPoint) result = static_cast<std::ptrdiff_t>(inputPoints.size()) - 1;
    }
    return result;
}

std::ptrdiff_t CQZ_MivoHpglCommandCutPath::AddCurve(double x0, double y0, double x1, double y1,
                                                    double x2, double y2, double x3, double y3) {
    std::ptrdiff_t result = kNoPoint;
    if (inputPoints.empty()) {
        inputPoints.push_back(CUT_POINT{x0, y0, 0, 0});
        result = 0;
    }
    CUBIC_SEGMENT curve{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, 0};
    const double resolution = CurveResolution();
    int n = SettledChordCount(curve, resolution);
    if (n == 0) {
        const double length = ApproximateCubicLength(curve);
        n = ClampedChordCount(std::floor(length / CurveResolutionFor(length, resolution)));
    }
    const double step = 1.0 / n;
    double t = step;
    double refX = x0;
    double refY = y0;
    for (int i = 0; i < n; ++i) {
        POINT_2D p;
        EvaluateCubicAt(curve, static_cast<float>(t), p);
        if (Apart(refX, refY, p.x, p.y)) {
            inputPoints.push_back(CUT_POINT{p.x, p.y, 0, 0});
            refX = p.x;
            refY = p.y;
            if (result == kNoPoint) result = static_cast<std::ptrdiff_t>(inputPoints.size()) - 1;
        }
        t += step;
        if (t > 1) t = 1;
    }
    return result;
}
