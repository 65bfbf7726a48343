#pragma once
// The root object of a page: its children are the page's layers.
#include "model/object/object.h"

class CQZ_MivoObjectRoot : public CQZ_MivoObject {
public:
    CQZ_MivoObjectRoot() {
        type = OBJECT_TYPE_ROOT;
        id = 0;
    }

    bool HasChildObjects() override { return true; }
};
