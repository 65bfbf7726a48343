#pragma once
// The lattice object of an object: its area cut into bars along one or two
// directions (the bars kept inside the object), or, inverted, the bars cut
// out of it. The object model owns the result; its owner link is the object.
//
// The settings come from project files too: a bar width that is not
// positive, a pitch (width plus gap) below kLeastLatticePitch or more bars
// than kMostLatticeBars build nothing, where they would divide by zero or
// loop without end.
#include "model/object/lattice_settings.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;

inline constexpr double kLeastLatticePitch = 0.001;  // inches
inline constexpr int kMostLatticeBars = 100000;

// The widths, gap and angles are finite numbers in range.
bool ValidLatticeSettings(const LATTICE_SETTINGS& settings);
// The bars of one direction over the area (inches), before clipping, each a
// closed rectangle; rotated by the settings about the area's centre.
CQZ_MivoObjectShape* BuildLatticeBars(const LATTICE_SETTINGS& settings, double left, double top,
                                      double width, double height, bool vertical);
// The lattice object, re-fitted with curves, with the object's fill and
// stroke; null without an object, a direction or valid settings.
CQZ_MivoObjectShape* BuildLatticeObject(const LATTICE_SETTINGS& settings, CQZ_MivoObject* object);
