#pragma once
// A group of design objects that moves, sizes and styles as one.
#include "model/group/group_base.h"

class CQZ_MivoObjectGroup : public CQZ_MivoObjectGroup_Base {
public:
    CQZ_MivoObjectGroup() { type = OBJECT_TYPE_GROUP; }
};
