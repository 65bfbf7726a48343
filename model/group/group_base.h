#pragma once
// The base of every container kind: operations that reach the children and merge their answers.
#include "model/object/object.h"

class CQZ_MivoObjectGroup_Base : public CQZ_MivoObject {
public:
    bool HasChildObjects() override { return true; }
};
