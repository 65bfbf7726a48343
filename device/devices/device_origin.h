#pragma once
// Where a cut job lands on the cutter: the origin shift by cut mode and the
// copies grid. Pure arithmetic in device units; the device feeds it the job
// rectangle and the cutter's mirroring.
#include <cstdint>
#include <functional>

// Left, top, right, bottom in device units.
struct DEVICE_RECT {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct DEVICE_POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const DEVICE_POINT&) const = default;
};

// The cutter's mirroring of a device point (its machine orientation).
using DEVICE_MIRROR = std::function<void(double& x, double& y)>;

// Cut modes of the cutter settings.
enum : std::int32_t { CUT_MODE_WYSIWYG = 0, CUT_MODE_ORIGIN = 1, CUT_MODE_CENTER = 2 };

// Rounds half away from zero into ±INT32_MAX (negatable).
std::int32_t RoundDeviceUnit(double value);

// The job corner that goes onto the cutter origin for the cutter's axis mode
// (0 to 3) and the document orientation. False for any other axis mode.
bool PickOriginCorner(std::int32_t axisMode, std::int32_t orientation, const DEVICE_RECT& job,
                      double& x, double& y);

struct CUT_ORIGIN_REQUEST {
    std::int32_t cutMode = CUT_MODE_WYSIWYG;
    std::int32_t axisMode = 0;
    std::int32_t orientation = 0;
    bool hasJob = true;
    DEVICE_RECT job;
    DEVICE_MIRROR mirror;  // empty: no mirroring
};

// The origin shift before the settings' own origin offset is added. Wysiwyg
// leaves the job where it lies on the mat (0, 0).
DEVICE_POINT ComputeCutOrigin(const CUT_ORIGIN_REQUEST& request);

struct COPIES_LAYOUT {
    std::int32_t across = 1;
    std::int32_t down = 1;
    DEVICE_POINT step;
};

// The copies grid of a job: one copy and no step while copies are off.
// Spacings are already in device units; the across spacing pads the step
// along y and the down spacing the step along x, as the cutter expects.
COPIES_LAYOUT LayoutCopies(bool copiesOn, std::int32_t across, std::int32_t down,
                           double spacingAcross, double spacingDown, const DEVICE_RECT& job,
                           const DEVICE_MIRROR& mirror);
