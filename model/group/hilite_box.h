#pragma once
// A highlight box: the frame drawn around a glyph or object that is being edited.
#include "model/object/object.h"

class CQZ_MivoObjectHiliteBox : public CQZ_MivoObject {
public:
    CQZ_MivoObjectHiliteBox() { type = OBJECT_TYPE_HILITE_BOX; }
};
