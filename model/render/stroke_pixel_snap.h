#pragma once
// Thin rules laid on whole output pixels, as a PostScript device with stroke
// adjustment draws them: a hairline that falls between two rows of pixels
// comes out as one row instead of two pale ones.
#include <cairo.h>

// Moves the current path of `context` so that each of its straight runs
// across or down the page, stroked `lineWidth` wide (user units), covers
// whole device pixels as far as its width allows: its centre on a pixel's
// centre (an odd number of pixels wide) or edge (an even number). Only an
// image surface is touched, only a path of straight lines that all run
// along the device's axes, and only when the line is at most two pixels
// wide; false, leaving the path as it was, otherwise.
bool SnapRulesToPixels(cairo_t* context, double lineWidth);
