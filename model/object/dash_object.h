#pragma once
// A dash object: the dashed copy of an object's outline for its custom stroke.
#include "model/kinds/shape.h"

class CQZ_MivoObjectDash : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectDash() { type = OBJECT_TYPE_DASH; }
};
