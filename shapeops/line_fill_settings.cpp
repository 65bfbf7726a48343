// The line-fill settings record: defaults, copies, comparison, checks.
#include "shapeops/line_fill_settings.h"

#include <cmath>

#include "foundation/prefs/preferences.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/kept_attachments.h"

// Holds the line-fill settings record: it starts from the global preferences, can be copied and
// compared, converts to and from the project file's form and is checked before use. Each function
// goes through the fields by hand, so a new field has to be added to each one it concerns. The
// bounds and gradientSteps are working data that building a fill writes; copies, comparison and
// the file form leave them out. LineFillSettingsOf accepts either this type or another record that
// can be described in the file's form.
LINE_FILL_SETTINGS::LINE_FILL_SETTINGS() {
    InitLineFillSettings(*this);
}

// The new record first takes the defaults and then the copied fields, so its bounds are zero and
// its gradient steps empty. The caller owns it.
CQZ_LineFillSettingsRecord* LINE_FILL_SETTINGS::Clone() const {
    auto* copy = new LINE_FILL_SETTINGS;
    CopyLineFillSettings(*copy, *this);
    return copy;
}

// Angle, spacing, crosshatch, alternate and keepOutline follow the preferences at the time of the
// call, so two fresh records can differ. The working data is cleared too, which makes this usable
// as a full reset.
void InitLineFillSettings(LINE_FILL_SETTINGS& settings) {
    const CQZ_Preferences& preferences = CQZ_Preferences::Global();
    settings.gradientSteps.clear();
    settings.boundsLeft = settings.boundsRight = settings.boundsTop = settings.boundsBottom = 0.0;
    settings.kind = LINE_FILL_PARALLEL;
    settings.angle = preferences.linefill_angle;
    settings.spacing = preferences.linefill_spacing;
    settings.crosshatch = preferences.linefill_crosshatch;
    settings.rayAngle = 15.0;
    settings.gradientStart = 0.05;
    settings.gradientGrowth = 30.0;
    // With a length of 0 BuildGradientSteps gives the single step 0, so gradient lines come down
    // to one line at the start.
    settings.gradientLength = 0.0;
    settings.alternate = preferences.linefill_alternate ? 1 : 0;
    settings.keepOutline = preferences.linefill_original ? 1 : 0;
    settings.adjustMode = 0;
    settings.adjustSpacing = 0;
    settings.adjustTolerance = 50;
    settings.spacingCopy = preferences.linefill_spacing;
    settings.origin = LINE_FILL_ORIGIN_TOP_LEFT;
    settings.originX = settings.originY = 0.0;
    settings.ownBounds = 0;
    settings.reverse = 0;
    settings.centered = 1;
}

// The destination keeps its own bounds and gradient steps, which may belong to another object.
void CopyLineFillSettings(LINE_FILL_SETTINGS& destination, const LINE_FILL_SETTINGS& source) {
    destination.kind = source.kind;
    destination.angle = source.angle;
    destination.spacing = source.spacing;
    destination.crosshatch = source.crosshatch;
    destination.rayAngle = source.rayAngle;
    destination.gradientStart = source.gradientStart;
    destination.gradientGrowth = source.gradientGrowth;
    destination.gradientLength = source.gradientLength;
    destination.alternate = source.alternate;
    destination.keepOutline = source.keepOutline;
    destination.adjustMode = source.adjustMode;
    destination.adjustSpacing = source.adjustSpacing;
    destination.adjustTolerance = source.adjustTolerance;
    destination.spacingCopy = source.spacingCopy;
    destination.origin = source.origin;
    destination.originX = source.originX;
    destination.originY = source.originY;
    destination.ownBounds = source.ownBounds;
    destination.reverse = source.reverse;
    destination.centered = source.centered;
}

// True means that the records differ, the reverse of an equality test. It looks at the same fields
// as the file form carries, so a change in the spacing adjustment, ownBounds, reverse or centered
// alone gives false. Numbers are compared exactly, without a tolerance.
bool CompareLineFillSettings(const LINE_FILL_SETTINGS& a, const LINE_FILL_SETTINGS& b) {
    return a.spacing != b.spacing || a.angle != b.angle || a.crosshatch != b.crosshatch ||
           a.alternate != b.alternate || a.keepOutline != b.keepOutline || a.kind != b.kind ||
           a.rayAngle != b.rayAngle || a.gradientStart != b.gradientStart ||
           a.gradientGrowth != b.gradientGrowth || a.gradientLength != b.gradientLength ||
           a.origin != b.origin || a.originX != b.originX || a.originY != b.originY;
}

// Fields that the file form lacks, such as the adjustment, reverse and centered, keep what out
// already held; a freshly constructed record has the defaults there. Nothing is checked here, so
// ValidLineFillSettings has to judge the values before use.
void LineFillSettingsFromFile(const MESK_LINE_FILL& read, LINE_FILL_SETTINGS& out) {
    out.kind = read.kind;
    out.spacing = read.spacing;
    // The file has one spacing, and both fields take it.
    out.spacingCopy = read.spacing;
    out.angle = read.angle;
    out.crosshatch = read.crossHatch;
    out.keepOutline = read.keepOutline ? 1 : 0;
    out.alternate = read.alternate ? 1 : 0;
    out.origin = read.originCorner;
    out.originX = read.originX;
    out.originY = read.originY;
    out.rayAngle = read.ra;
    out.gradientStart = read.fds;
    out.gradientGrowth = read.fda;
    out.gradientLength = read.fdl;
}

// The mirror of LineFillSettingsFromFile: the pairs of fields must match in both, or a value
// changes its meaning between saving and loading.
void LineFillSettingsToFile(const LINE_FILL_SETTINGS& settings, MESK_LINE_FILL& out) {
    out.kind = settings.kind;
    out.spacing = settings.spacing;
    out.angle = settings.angle;
    out.crossHatch = settings.crosshatch;
    out.keepOutline = settings.keepOutline != 0;
    out.alternate = settings.alternate != 0;
    out.originCorner = settings.origin;
    out.originX = settings.originX;
    out.originY = settings.originY;
    out.ra = settings.rayAngle;
    out.fds = settings.gradientStart;
    out.fda = settings.gradientGrowth;
    out.fdl = settings.gradientLength;
}

bool LineFillSettingsOf(const CQZ_LineFillSettingsRecord& record, LINE_FILL_SETTINGS& out) {
    // A record of this type is copied directly, which keeps the fields the file form would lose.
    if (const auto* own = dynamic_cast<const LINE_FILL_SETTINGS*>(&record)) {
        CopyLineFillSettings(out, *own);
        return true;
    }
    MESK_LINE_FILL read;
    // On failure out is left as it was.
    if (!DescribeLineFillRecord(record, read)) return false;
    LineFillSettingsFromFile(read, out);
    return true;
}

bool ValidLineFillSettings(const LINE_FILL_SETTINGS& settings) {
    const bool finite = std::isfinite(settings.angle) && std::isfinite(settings.spacing) &&
                        std::isfinite(settings.gradientStart) &&
                        std::isfinite(settings.gradientGrowth) &&
                        std::isfinite(settings.gradientLength) && std::isfinite(settings.originX) &&
                        std::isfinite(settings.originY);
    // Checked for every kind, so a NaN in a field that the kind does not use still refuses the
    // settings.
    if (!finite) return false;
    switch (settings.kind) {
    case LINE_FILL_CONTOURS: return settings.spacing >= kLeastLineFillSpacing;
    case LINE_FILL_PARALLEL:
        return settings.spacing >= kLeastLineFillSpacing && settings.crosshatch >= 0 &&
               settings.crosshatch <= kMostLineFillCrosshatch;
    case LINE_FILL_GRADIENT_LINES:
    case LINE_FILL_GRADIENT_CIRCLES:
        // Growth of zero or more keeps the gradient steps from shrinking as they are added up.
        return settings.gradientStart >= kLeastLineFillSpacing && settings.gradientLength >= 0.0 &&
               settings.gradientGrowth >= 0.0;
    // The angle is the divisor for the number of rays, so its size needs a lower limit.
    case LINE_FILL_RAYS: return std::fabs(settings.angle) >= kLeastLineFillRayAngle;
    // An unknown kind, which a file could hold, is refused here before a generator is chosen.
    default: return false;
    }
}
