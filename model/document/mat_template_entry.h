#pragma once
// The design library's entry of one mat template as the object model fills
// it. The library's CQZ_MivoFileEntryMivoCanvas derives from it.
#include <vector>

#include "foundation/text/wide_string.h"

// One size a template offers for a variant.
struct MAT_SIZE {
    CQZ_String name;
    double width = 0.0;
    double height = 0.0;
};

class CQZ_MatTemplateEntry {
public:
    virtual ~CQZ_MatTemplateEntry() = default;

    CQZ_String name;                 // the key into the table "mats"
    std::vector<MAT_SIZE> matSizes;  // owned, in the database's order
};
