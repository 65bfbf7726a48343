#pragma once
// A dash offset folded into the dash lengths: the design's dash patterns all
// start at a path's start, so the pattern is turned to begin where the
// offset points. A dash split at the period's seam is joined again over a
// gap of kSvgDashSeam; a pattern that begins inside a gap begins with a
// dash of that length, which only butt caps leave unseen.
#include <vector>

// In internal units: a hundredth of a pixel at 96 dpi.
inline constexpr double kSvgDashSeam = 0.01;

// `lengths`: dash and gap in turn, an even number of positive lengths.
// The turned lengths (an even number, at most `maxCount`, the same period);
// the lengths as they were when the offset cannot be folded in (round or
// square caps over a sliver dash, too many lengths, pieces too short for a
// seam, lengths that are not positive numbers).
std::vector<double> FoldSvgDashOffset(const std::vector<double>& lengths, double offset,
                                      bool buttCaps, int maxCount);
