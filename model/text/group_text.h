#pragma once
// A text: a group of glyph objects laid out in lines.
#include "model/group/group.h"

class CQZ_MivoObjectGroupText : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectGroupText() { type = OBJECT_TYPE_TEXT; }
};
