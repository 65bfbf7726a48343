#pragma once
// The line-fill object of an object: its area as lines a cutter or pen can
// follow, clipped to its outline (contours excepted, which are insets of
// it). The object model owns the result; its owner link is the object.
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/line_fill_settings.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;

// The line-fill object, or null for no object, settings that fail
// ValidLineFillSettings or no line. The bounds in use are written into the
// settings (the reference's, a group's, unless ownBounds is set). With a
// result the object's fill colour becomes the lines' colour and the object
// loses its fill.
CQZ_MivoObjectShape* BuildLineFill(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object,
                                   CQZ_MivoObject* reference);

// The generators, one per kind, on valid settings whose bounds are set.
CQZ_MivoObjectShape* LineFillContours(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object);
CQZ_MivoObjectShape* LineFillLinearGradient(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object);
CQZ_MivoObjectShape* LineFillCircles(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object);
CQZ_MivoObjectShape* LineFillHatch(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object);
CQZ_MivoObjectShape* LineFillRays(LINE_FILL_SETTINGS& settings, CQZ_MivoObject* object);
// Parallel lines at the angle over the bounds, clipped to the object.
CQZ_MivoObjectShape* LineFillParallelLines(const LINE_FILL_SETTINGS& settings,
                                           CQZ_MivoObject* object, double angle);
// The spacing the lines take over the height (internal units) with the
// settings' adjustment; the spacing itself without one.
double AdjustedLineFillSpacing(const LINE_FILL_SETTINGS& settings, double height, double spacing);
// One line across the direction (unit vector) at each running sum of the
// gradient steps from the start, long enough to cross the bounds.
void LineFillGradientLines(const LINE_FILL_SETTINGS& settings, CQZ_MivoObjectShape& shape,
                           const POINT_2D& start, const POINT_2D& direction);
// settings.gradientSteps: 0, then steps from gradientStart widening by the
// growth up to the length (internal units), sorted; false when the steps
// would pass the line cap.
bool BuildGradientSteps(LINE_FILL_SETTINGS& settings, double length);
