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
    const double length = ApproximateCubicLength(curve);
    double resolution = CurveResolution();
    // Short curves get chords no longer than 30 units.
    if (length < 300 && resolution > 30) resolution = 30;
    // A length that is not a number gives the fewest chords; a length beyond
    // any mat, a bounded number.
    const double chords = std::floor(length / resolution);
    const int n = !(chords >= 3)             ? 3
                  : chords > kMaxCurveChords ? kMaxCurveChords
                                             : static_cast<int>(chords);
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
