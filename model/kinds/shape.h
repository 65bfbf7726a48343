#pragma once
// A shape: an object that is its outline.
#include "model/object/object.h"

class CQZ_MivoObjectShape : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShape() { type = OBJECT_TYPE_SHAPE; }
};
