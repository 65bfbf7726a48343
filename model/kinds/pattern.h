#pragma once
// A pattern object: the tiled picture of an object's pattern fill.
#include "model/object/object.h"

class CQZ_MivoObjectPattern : public CQZ_MivoObject {
public:
    CQZ_MivoObjectPattern() { type = OBJECT_TYPE_IMAGE; }
};
