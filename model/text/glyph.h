#pragma once
// A glyph object: one character of a text with its outline from a font.
#include "model/object/object.h"

class CQZ_MivoObjectGlyph : public CQZ_MivoObject {
public:
    CQZ_MivoObjectGlyph() { type = OBJECT_TYPE_GLYPH; }
};
