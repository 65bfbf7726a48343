#pragma once
// A folder: groups layers of a page; searched as if its children were the page's own.
#include "model/group/group_base.h"

class CQZ_MivoObjectGroupFolder : public CQZ_MivoObjectGroup_Base {
public:
    CQZ_MivoObjectGroupFolder() { type = OBJECT_TYPE_FOLDER; }
};
