#pragma once
// An image object: a picture placed on the mat.
#include "model/object/object.h"

class CQZ_MivoObjectImage : public CQZ_MivoObject {
public:
    CQZ_MivoObjectImage() { type = OBJECT_TYPE_IMAGE; }
};
