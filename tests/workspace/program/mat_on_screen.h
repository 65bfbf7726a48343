#pragma once
// Where the program shows its mat and its tool palette in a picture of the
// screen, for the tests of the running program that point at the design.
#include <sys/types.h>

#include <cmath>
#include <vector>

#include "program_driver.h"

namespace program_driver {

// A point of the design, in inches from the mat's top left corner.
struct INCHES {
    double x, y;
};

// Where the mat's inches lie on the screen: its top left corner and the
// size of an inch, measured on the mat's grid of one-inch lines.
struct MAT_ON_SCREEN {
    int left = 0, top = 0;
    double inch = 0;
    int width = 0, height = 0;  // of the white cutting area in sight
    int X(double inches) const { return left + static_cast<int>(std::lround(inches * inch)); }
    int Y(double inches) const { return top + static_cast<int>(std::lround(inches * inch)); }
};

// Finds the mat's white cutting area and its grid in a picture of the
// screen; false when the picture shows no such mat.
bool FindMat(const Screenshot& shot, MAT_ON_SCREEN& mat);

// The grey or black pixels of the mat's area in sight (the blue grid lines
// not counted).
int DarkOnMat(const Screenshot& shot, const MAT_ON_SCREEN& mat);

// Whether an outline passes within two pixels of the point: a pixel there
// darker than the mat's white and its light grid lines.
bool DarkNear(const Screenshot& shot, int x, int y);

// Whether an outline passes near every one of the design's points (with
// `dark` false: near none of them).
bool DarkNearAll(const Screenshot& shot, const MAT_ON_SCREEN& mat,
                 const std::vector<INCHES>& points, bool dark = true);

// The pixels of exactly that colour inside the box from (x0, y0) to
// (x1, y1), the far edges left out.
int ColourIn(const Screenshot& shot, unsigned long colour, int x0, int y0, int x1, int y1);

// The centre of what shows the colour inside the box (a design's thumbnail
// in a library window); false when it is not at least ten pixels wide.
bool FindColourPatch(const Screenshot& shot, const WINDOW_BOX& box, unsigned long colour, int& x,
                     int& y);

// The tool palette along the window's left edge: a strip of its own grey
// with one icon per button, the buttons from the top in a fixed order.
struct PALETTE_ON_SCREEN {
    int x = 0;                 // the buttons' centre line
    std::vector<int> buttons;  // each button's centre row, from the top
};

inline constexpr unsigned long kPaletteGrey = 0xCCCCCC;
inline constexpr int kPaletteButtons = 15;  // the buttons shown
inline constexpr int kSelectButton = 0, kTextButton = 3, kFreehandButton = 5, kShapesButton = 8;

// The palette of the picture, found left of the mat; false unless it has
// all its buttons. `scale`: the display pixels a point of the picture.
bool FindPalette(const Screenshot& shot, const MAT_ON_SCREEN& mat, PALETTE_ON_SCREEN& palette,
                 int scale = 1);

// Picks the circle from the shapes button's pop-out list (a right click
// opens it; its third row is the circle); false when no list showed within
// `seconds`.
bool PickCircle(const Input& input, pid_t pid, Window main, const PALETTE_ON_SCREEN& palette,
                int seconds);

}  // namespace program_driver
