#pragma once
// LINE_FILL_SETTINGS: how an object's area fill becomes lines a cutter or
// pen can follow (hatching, inset contours, gradient lines or circles,
// rays). The object model keeps one per object and asks the attachment
// builder for the line-fill object when it or the outline changes.
//
// The values come from project files too, so every builder checks them
// first (ValidLineFillSettings): a spacing, a first gradient step or a ray
// angle too small to draw would make lines without end. A record that
// fails builds nothing.
#include <cstdint>
#include <vector>

#include "model/object/line_fill_settings_record.h"

struct MESK_LINE_FILL;

// Kinds of line fill ("t").
enum LINE_FILL_KIND : std::int32_t {
    LINE_FILL_CONTOURS = 0,
    LINE_FILL_GRADIENT_LINES = 1,
    LINE_FILL_GRADIENT_CIRCLES = 2,
    LINE_FILL_PARALLEL = 3,
    LINE_FILL_RAYS = 4,
};

// Where rays and circles are centred ("or").
enum LINE_FILL_ORIGIN : std::int32_t {
    LINE_FILL_ORIGIN_CENTER = 0,
    LINE_FILL_ORIGIN_TOP_LEFT = 1,
    LINE_FILL_ORIGIN_TOP_RIGHT = 2,
    LINE_FILL_ORIGIN_BOTTOM_LEFT = 3,
    LINE_FILL_ORIGIN_BOTTOM_RIGHT = 4,
};

// Smallest values a line fill is built with (inches, degrees) and the most
// lines of one direction, rays, steps or contours.
inline constexpr double kLeastLineFillSpacing = 0.005;  // 0.127 mm
inline constexpr double kLeastLineFillRayAngle = 0.1;
inline constexpr std::int32_t kMostLineFillCrosshatch = 36;
inline constexpr std::int32_t kMostLineFillLines = 200000;

class LINE_FILL_SETTINGS : public CQZ_LineFillSettingsRecord {
public:
    // The defaults with the program's line-fill preferences.
    LINE_FILL_SETTINGS();
    CQZ_LineFillSettingsRecord* Clone() const override;
    std::uint8_t GetKeepFlag() const override { return keepOutline; }

    std::vector<double> gradientSteps;  // working list; never copied or compared
    double boundsLeft = 0.0, boundsRight = 0.0, boundsTop = 0.0, boundsBottom = 0.0;  // internal
    std::int32_t kind = LINE_FILL_PARALLEL;
    double angle = 0.0;    // degrees: the lines' direction, the step between rays
    double spacing = 0.0;  // inches
    std::int32_t crosshatch = 0;
    double rayAngle = 15.0;        // kept and written; no generator reads it
    double gradientStart = 0.05;   // inches, the first gradient step
    double gradientGrowth = 30.0;  // percent
    double gradientLength = 0.0;   // inches
    std::uint8_t alternate = 0;    // parallel lines as one back-and-forth polyline
    std::uint8_t keepOutline = 0;  // the object's outline goes with the lines
    std::int32_t adjustMode = 0;   // 0 either way, 1 only closer, 2 only wider
    std::uint8_t adjustSpacing = 0;
    std::int32_t adjustTolerance = 50;  // percent of the spacing
    double spacingCopy = 0.0;
    std::int32_t origin = LINE_FILL_ORIGIN_TOP_LEFT;
    double originX = 0.0, originY = 0.0;  // inches
    std::uint8_t ownBounds = 0;
    std::uint8_t reverse = 0;
    std::uint8_t centered = 1;
};

// The defaults: kind 3, the preferences' spacing, angle, cross hatch,
// alternate and keep flags, and the fixed values above.
void InitLineFillSettings(LINE_FILL_SETTINGS& settings);
// Every field from `kind` on (not the working list, not the bounds).
void CopyLineFillSettings(LINE_FILL_SETTINGS& destination, const LINE_FILL_SETTINGS& source);
// True when the two differ in a compared field (spacing, angle, cross
// hatch, alternate, keep, kind, ray angle, gradient start, growth and
// length, origin and its offset).
bool CompareLineFillSettings(const LINE_FILL_SETTINGS& a, const LINE_FILL_SETTINGS& b);
// The settings a record holds: this kind's own, or what a project file
// left (a kept record). False for a record neither describes.
bool LineFillSettingsOf(const CQZ_LineFillSettingsRecord& record, LINE_FILL_SETTINGS& out);
void LineFillSettingsFromFile(const MESK_LINE_FILL& read, LINE_FILL_SETTINGS& out);
// The values a project file carries of the settings.
void LineFillSettingsToFile(const LINE_FILL_SETTINGS& settings, MESK_LINE_FILL& out);
// The values the builders need are numbers in range: the spacing (kinds 0
// and 3), the first gradient step (1 and 2), the ray angle (4) and the
// cross hatch count.
bool ValidLineFillSettings(const LINE_FILL_SETTINGS& settings);
