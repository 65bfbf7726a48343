#pragma once
// A glyph object: one character of a text with its outline from a font.
#include "model/object/object.h"
#include "model/text/font_info.h"

class CQZ_MivoObjectGlyph : public CQZ_MivoObject {
public:
    CQZ_MivoObjectGlyph() { type = OBJECT_TYPE_GLYPH; }

    FONT_INFO font;  // the glyph's own copy of its font
};
