#pragma once
// The rubber band the selection and zoom tools draw during a drag: the area
// of the band drawn before is restored from the mat view's object image,
// the new band drawn dashed in blue into the window buffer, and both areas
// presented.
#include <cstdint>

class CQZ_MivoControlMatUI;

// Draws the band between the two view points and stores its rectangle in
// `band` (left, top, right, bottom), which held the previous one (all 0:
// none).
void DrawBandOverlay(CQZ_MivoControlMatUI& view, double band[4], double x0, double y0, double x1,
                     double y1);
// Restores the band's area (2 pixels larger on every side) from the object
// image and presents it.
void EraseBandOverlay(CQZ_MivoControlMatUI& view, const double band[4]);
