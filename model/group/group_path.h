#pragma once
// A group path: a text and the object whose path the text is laid along.
#include "model/group/group.h"

class CQZ_MivoObjectGroupPath : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectGroupPath() {
        type = OBJECT_TYPE_GROUP_PATH;
        typeFlag = 1;
    }
};
