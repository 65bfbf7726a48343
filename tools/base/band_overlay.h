#pragma once
// The rubber band the selection and zoom tools draw during a drag: the area
// of the band drawn before is restored from the mat view's object image,
// the new band drawn dashed in blue into the window buffer, and both areas
// presented.
#include <cstdint>

class CQZ_MivoControlMatUI;
struct DRAG_STATE;

// The band's moving corner (the drag's last point) to (x, y) inches; with
// moveWhole the start follows by the same offset, so the band moves whole.
void FollowBand(DRAG_STATE& drag, double x, double y, bool moveWhole);
// The drag's start and last points in view pixels (x0, y0, x1, y1).
void BandCorners(const CQZ_MivoControlMatUI& view, const DRAG_STATE& drag, double corners[4]);

// Draws the band between the two view points and stores its rectangle in
// `band` (left, top, right, bottom), which held the previous one (all 0:
// none).
void DrawBandOverlay(CQZ_MivoControlMatUI& view, double band[4], double x0, double y0, double x1,
                     double y1);
// Restores the band's area (2 pixels larger on every side) from the object
// image and presents it.
void EraseBandOverlay(CQZ_MivoControlMatUI& view, const double band[4]);
