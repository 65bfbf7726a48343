/*
 * Works out the numbers and texts behind the side bar's fields without touching a window or
 * keeping state, so calls may come in any order. One constant table holds a row per unit, and the
 * lookups, the unit factor and the custom size text draw on it. The reference point functions work
 * in pairs: ReferenceX and ReferenceY turn bounds into shown values, LeftForX and TopForY turn
 * typed values back into edges, and both directions use the same split of the point into column
 * and row.
 */
#include "panels/sidebar/prop_measures.h"

#include <algorithm>
#include <cmath>

#include "matview/matsizes/custom_mat_sizes.h"
#include "platform/text/wide_format.h"
#include "ui/controls/measure_units.h"

namespace {

// Millimetres step by 254 (ten inches) up to 800: the grid box's arrows
// keep the steps of whole inches the other units have.
constexpr SIDE_BAR_UNIT kUnits[3] = {
    {0, 1.0, u"in", static_cast<int>(MEASURE_UNIT::Inch), CUSTOM_MAT_INCHES, 20.0, 1.0},
    {1, 25.4, u"mm", static_cast<int>(MEASURE_UNIT::Millimetre), CUSTOM_MAT_MILLIMETRES, 800.0,
     254.0},
    {2, 2.54, u"cm", static_cast<int>(MEASURE_UNIT::Centimetre), CUSTOM_MAT_CENTIMETRES, 40.0,
     2.54},
};

// Widths of the label sizes in thousandths, by key.
constexpr std::int32_t kLabelWidths[kLabelSizeCount] = {1000, 2000, 3000, 4000,
                                                        6000, 8000, 12000};
// Thousandths of an inch, the 4.25 inches that the label texts show; the widths above use the same
// scale.
constexpr std::int32_t kLabelHeight = 4250;
// Indexed by the same key as the widths and texts, so the three tables must keep one order. The
// numbers do not run in step with the key (key 3 is 33652, key 4 is 33649), so a command cannot be
// had by adding to the first.
constexpr std::uint32_t kLabelCommands[kLabelSizeCount] = {33645, 33646, 33647, 33652,
                                                           33649, 33650, 33651};
constexpr const char16_t* kLabelTexts[kLabelSizeCount] = {
    u"4.25\" x 1\"", u"4.25\" x 2\"", u"4.25\" x 3\"", u"4.25\" x 4\"",
    u"4.25\" x 6\"", u"4.25\" x 8\"", u"4.25\" x 12\"",
};

}  // namespace

const SIDE_BAR_UNIT* SideBarUnitOf(std::int32_t documentUnits) {
    for (const SIDE_BAR_UNIT& unit : kUnits)
        if (unit.documentUnits == documentUnits) return &unit;
    return nullptr;
}

// The mat size codes are not the document codes: 1 finds the centimetre row here but the
// millimetre row in SideBarUnitOf.
const SIDE_BAR_UNIT* SideBarUnitOfMatSize(std::int32_t matSizeUnit) {
    for (const SIDE_BAR_UNIT& unit : kUnits)
        if (unit.matSizeUnit == matSizeUnit) return &unit;
    return nullptr;
}

double UnitFactorOf(std::int32_t documentUnits, double unchanged) {
    const SIDE_BAR_UNIT* unit = SideBarUnitOf(documentUnits);
    return unit != nullptr ? unit->perInch : unchanged;
}

int ReferenceColumn(int point) {
    return point >= 0 && point <= 8 ? point % 3 : 0;
}

int ReferenceRow(int point) {
    return point >= 0 && point <= 8 ? point / 3 : 0;
}

// For bounds from 2 to 6, point 3 (column 0) gives 2, point 4 gives 4 and point 5 gives 6.
double ReferenceX(const INCH_BOUNDS& b, int point) {
    switch (ReferenceColumn(point)) {
    case 1: return b.left + (b.right - b.left) * 0.5;
    case 2: return b.right;
    default: return b.left;
    }
}

double ReferenceY(const INCH_BOUNDS& b, int point) {
    switch (ReferenceRow(point)) {
    case 1: return b.top + (b.bottom - b.top) * 0.5;
    case 2: return b.bottom;
    default: return b.top;
    }
}

// Undoes ReferenceX while keeping the width. With bounds from 2 to 6 and a typed 10, the new left
// edge is 10 for column 0, 8 for column 1 and 6 for column 2.
double LeftForX(double x, const INCH_BOUNDS& b, int point) {
    const double width = b.right - b.left;
    switch (ReferenceColumn(point)) {
    case 1: return x - width * 0.5;
    case 2: return x - width;
    default: return x;
    }
}

double TopForY(double y, const INCH_BOUNDS& b, int point) {
    const double height = b.bottom - b.top;
    switch (ReferenceRow(point)) {
    case 1: return y - height * 0.5;
    case 2: return y - height;
    default: return y;
    }
}

// NaN fails the comparison with zero, so only the isfinite test catches it.
double TypedSizeInInches(double value) {
    return value <= 0.0 || !std::isfinite(value) ? 0.01 : value;
}

int PickerPointAt(int x, int y, int width, int height) {
    const int cellWidth = std::max(1, width / 3);
    const int cellHeight = std::max(1, height / 3);
    // The clamp takes up the remainder of the division: in a picker 50 wide the cells are 16, and
    // x = 49 gives 3, which becomes column 2.
    const int column = std::clamp(x / cellWidth, 0, 2);
    const int row = std::clamp(y / cellHeight, 0, 2);
    return row * 3 + column;
}

// Only an exact match counts, and the sides are not swapped: 6000 by 4250 gives key 4, 4250 by
// 6000 gives -1.
int LabelSizeKeyOf(std::int32_t matWidth, std::int32_t matHeight) {
    if (matHeight != kLabelHeight) return -1;
    for (int key = 0; key < kLabelSizeCount; ++key)
        if (kLabelWidths[key] == matWidth) return key;
    return -1;
}

std::u16string LabelSizeText(int key) {
    return key >= 0 && key < kLabelSizeCount ? kLabelTexts[key] : u"";
}

// A key out of range, including the -1 of LabelSizeKeyOf, yields the command of key 0, whereas
// LabelSizeText answers an empty text; test the key before using the command.
std::uint32_t LabelSizeCommandOf(int key) {
    return kLabelCommands[key >= 0 && key < kLabelSizeCount ? key : 0];
}

std::u16string CustomPageSizeText(const CUSTOM_MAT_SIZE& size) {
    const char16_t* format = nullptr;
    switch (size.unit) {
    case CUSTOM_MAT_INCHES: format = u"%s (%.2f x %.2f\")"; break;
    case CUSTOM_MAT_CENTIMETRES: format = u"%s (%.2f x %.2f cm)"; break;
    case CUSTOM_MAT_MILLIMETRES: format = u"%s (%.2f x %.2f mm)"; break;
    default: return {};
    }
    // The switch has let through only the three units that have a row, so the lookup cannot give
    // null. A width of 12000 in centimetres shows as 12000 * 0.00254 = 30.48.
    const double factor = SideBarUnitOfMatSize(size.unit)->perInch / 1000.0;
    return platform::FormatWide(format, size.name.c_str(), size.width * factor,
                                size.height * factor);
}

std::u16string OwnPageSizeText(std::int32_t matWidth, std::int32_t matHeight, double unitFactor,
                               const std::u16string& customText) {
    return platform::FormatWide(u"%.1fx%.1f %s", matHeight / 1000.0 * unitFactor,
                                matWidth / 1000.0 * unitFactor, customText.c_str());
}

double MinorGridStep(double distance, std::int32_t subdivisions) {
    return subdivisions > 0 ? distance / subdivisions : distance;
}

// The sign test alone would let infinity through.
bool IsValidGridDistance(double inches) {
    return std::isfinite(inches) && inches > 0.0;
}

bool IsValidGridSubdivisions(std::int32_t count) {
    return count > 0;
}
