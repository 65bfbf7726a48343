#pragma once
// A canvas group: the outline objects of a canvas.
#include "model/group/group.h"

class CQZ_MivoObjectCanvas : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectCanvas() { type = OBJECT_TYPE_CANVAS; }
};
