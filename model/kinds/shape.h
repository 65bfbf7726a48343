#pragma once
// A shape: the everyday object for drawn and imported outlines, whose
// appearance, outline and drawing are entirely the object base's.
#include "model/object/object.h"

class CQZ_MivoObjectShape : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShape() { type = OBJECT_TYPE_SHAPE; }

    CQZ_FilePath fileReference;  // empty; kept for the project files
};
