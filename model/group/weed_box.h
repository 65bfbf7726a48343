#pragma once
// A weed box: a frame with weed lines cut around a design.
#include "model/object/object.h"

class CQZ_MivoObjectWeedBox : public CQZ_MivoObject {
public:
    CQZ_MivoObjectWeedBox() { type = OBJECT_TYPE_SHAPE; }
};
