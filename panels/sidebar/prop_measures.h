#pragma once
// The arithmetic of the Position and size and the Document sections, apart
// from their windows: the three unit codings that meet in the side bar
// (the document's units, the measure boxes' units and the custom mat
// sizes' units), the reference point of the X and Y fields, the page-size
// list's texts and the grid values.
#include <cstdint>
#include <string>

struct CUSTOM_MAT_SIZE;

// One row per document unit (0 inches, 1 millimetres, 2 centimetres).
struct SIDE_BAR_UNIT {
    std::int32_t documentUnits;
    double perInch;             // shown value = inches times this
    const char16_t* text;       // "in", "mm", "cm"
    int measureUnit;            // MEASURE_UNIT of the measure boxes
    std::int32_t matSizeUnit;   // CUSTOM_MAT_UNIT of the same unit
    double gridSpinMaximum;     // the grid-distance box's arrows
    double gridSpinStep;
};

// The row of the document units, or null for any other value.
const SIDE_BAR_UNIT* SideBarUnitOf(std::int32_t documentUnits);
// The row of a custom mat size's unit (0 inches, 1 cm, 2 mm), or null.
const SIDE_BAR_UNIT* SideBarUnitOfMatSize(std::int32_t matSizeUnit);
// The factor of the document units; `unchanged` for any other value.
double UnitFactorOf(std::int32_t documentUnits, double unchanged);

// Selection bounds in inches.
struct INCH_BOUNDS {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
};

// The reference point's column (point mod 3) and row (point div 3), each
// 0, 1 or 2; a point outside 0..8 counts as 0.
int ReferenceColumn(int point);
int ReferenceRow(int point);
// What X and Y show for the point, in inches.
double ReferenceX(const INCH_BOUNDS& bounds, int point);
double ReferenceY(const INCH_BOUNDS& bounds, int point);
// The new left (top) edge for a typed X (Y) in inches.
double LeftForX(double x, const INCH_BOUNDS& bounds, int point);
double TopForY(double y, const INCH_BOUNDS& bounds, int point);
// A typed width or height in inches: zero or less becomes 0.01 inch.
double TypedSizeInInches(double value);

// The reference point of a click at (x, y) in a picker of the size: a
// third of each side per cell, at least one pixel so that a tiny picker
// divides by no zero; the last column and row take the rest.
int PickerPointAt(int x, int y, int width, int height);

// The seven label sizes: 4.25 in high and 1, 2, 3, 4, 6, 8, 12 in wide.
constexpr int kLabelSizeCount = 7;
// The key (0 to 6) of a mat of that size (thousandths), or -1.
int LabelSizeKeyOf(std::int32_t matWidth, std::int32_t matHeight);
// "4.25\" x 6\"" for key 4.
std::u16string LabelSizeText(int key);
// The workspace's page-size command of a key.
std::uint32_t LabelSizeCommandOf(int key);
// "Name (1.00 x 2.00\")", "(... cm)", "(... mm)"; empty for another unit.
std::u16string CustomPageSizeText(const CUSTOM_MAT_SIZE& size);
// The document's own size: "12.0x12.0 Custom Size..." (height first).
std::u16string OwnPageSizeText(std::int32_t matWidth, std::int32_t matHeight, double unitFactor,
                               const std::u16string& customText);

// The minor grid step: distance divided by subdivisions.
double MinorGridStep(double distance, std::int32_t subdivisions);
// Whether a typed grid distance (inches) or subdivision count may be
// stored: zero, negative or not finite values are refused.
bool IsValidGridDistance(double inches);
bool IsValidGridSubdivisions(std::int32_t count);
