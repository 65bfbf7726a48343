#pragma once
// A pattern object: the tiled picture of an object's pattern fill. It
// belongs to the object it fills (its owner) and holds its own copy of the
// fill record.
#include "model/object/object.h"
#include "model/services/pattern_fill_record.h"

class CQZ_MivoObjectPattern : public CQZ_MivoObject {
public:
    CQZ_MivoObjectPattern() { type = OBJECT_TYPE_IMAGE; }

    // Keeps a copy of the fill (with its own reference on the cached files)
    // and the object it fills. True.
    bool SetFill(const CQZ_PatternFillRecord& record, CQZ_MivoObject* filled) {
        fill.reset(record.Clone());
        owner = filled;
        return true;
    }

    CQZ_PatternFillPtr fill;
};
