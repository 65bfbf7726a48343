#pragma once
// A path object: the single path of another object as a polyline, along which texts are laid.
#include "model/kinds/shape.h"

class CQZ_MivoObjectPath : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectPath() { type = OBJECT_TYPE_PATH; }
};
