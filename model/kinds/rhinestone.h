#pragma once
// A rhinestone object: the stones placed on an object's outline or area.
#include "model/kinds/shape.h"

class CQZ_MivoObjectRhinestone : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectRhinestone() { type = OBJECT_TYPE_RHINESTONE; }
};
