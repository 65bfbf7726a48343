#pragma once
// A text: a group of glyph objects laid out in lines.
#include "model/group/group.h"

class CQZ_MivoObjectGroupText : public CQZ_MivoObjectGroup {
public:
    CQZ_MivoObjectGroupText() { type = OBJECT_TYPE_TEXT; }

    int32_t justification = 0;  // "justify": 0 "l", 1 "c", 2 "r"
    double lineSpacing = 0;     // "lspace"
};
