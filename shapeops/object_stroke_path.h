#pragma once
// CQZ_MivoObjectUtilsStrokePath: Stroke to Path. An object's stroke becomes
// a filled outline in its place: the band between its outline offset out
// and in by half the stroke width (closed paths give a ring, open ones a
// band with butt ends), filled with the stroke colour, without stroke,
// named after the object with " (stroke)". Texts are not stroked; groups
// and folders have their children converted. A dashed stroke gives the
// band of each dash.
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectUtilsStrokePath : public CQZ_MivoObjectUtilsBase {
public:
    // False for no object or a text; true otherwise, also when the stroke
    // gave no outline and the object stays.
    bool StrokeToPath(CQZ_MivoObject* source);
};
