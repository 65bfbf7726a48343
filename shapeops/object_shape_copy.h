#pragma once
// CQZ_MivoObjectUtilsShapeCopy: the sources copied as plain shapes (outline
// and appearance only), glyph by glyph for texts, optionally flattened into
// polylines and with a folder per group met. Object on path copies the
// objects it repeats this way, the stencil bridges the glyphs a bridge does
// not touch.
#include <vector>

#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectGroup;

// What the caller asks of a copy.
struct SHAPE_COPY_SETTINGS {
    double flattenStep = 5.0;
    double flattenFactor = 1.0;  // coordinates multiplied by it when flattened
    bool subdivideLines = true;  // flattening also splits straight segments
    bool flatten = false;
    bool folderPerGroup = false;
    bool keepSingleGroup = false;  // a single copy stays in its group
};

class CQZ_MivoObjectUtilsShapeCopy : public CQZ_MivoObjectUtilsBase {
public:
    // The group of copies, the single copy, or null when nothing was copied.
    CQZ_MivoObject* Run(const SHAPE_COPY_SETTINGS& settings);
    // The object's copies appended to the target; true when something was
    // copied (an image counts, though it gives nothing). A text on a path is
    // replaced in the document by its text's shapes instead.
    bool CopyObjectAsShapes(CQZ_MivoObject* object, CQZ_MivoObject* target);
    // A new shape of the object's effective outline, or null without one.
    CQZ_MivoObjectShape* CopyShapeObject(CQZ_MivoObject* object);
    // A new group of one shape per glyph, all with the text's look.
    static CQZ_MivoObjectGroup* CopyTextAsShapes(CQZ_MivoObject* text);

    std::vector<CQZ_MivoObject*> replacedObjects;  // made in place of texts on a path
    CQZ_MivoObjectGroup* resultGroup = nullptr;
    SHAPE_COPY_SETTINGS settings;
};
