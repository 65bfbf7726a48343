#pragma once
// A pierce object: the pierce marks placed along an object's outline.
#include "model/kinds/shape.h"

class CQZ_MivoObjectPierce : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectPierce() { type = OBJECT_TYPE_PIERCE; }
};
