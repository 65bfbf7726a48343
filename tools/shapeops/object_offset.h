#pragma once
// CQZ_MivoObjectUtilsOffset: the Path Offset dialog's operation. Every leaf
// with an outline below the sources gets an offset outline: its area grown
// outwards (or shrunk inwards for a negative distance) with square, round
// or mitred corners. Run builds the outlines without touching the page and
// may run again with other settings; ApplyResults puts them in place.
#include <memory>
#include <vector>

#include "model/services/outline_offset.h"
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectShape;

class CQZ_MivoObjectUtilsOffset : public CQZ_MivoObjectUtilsBase {
public:
    CQZ_MivoObjectUtilsOffset();
    ~CQZ_MivoObjectUtilsOffset() override;

    // The offset outline of every outline object below the sources (texts
    // glyph by glyph); false when there is none to offset.
    bool Run(const OUTLINE_OFFSET_REQUEST& request);
    // Each outline object takes its offset outline; one whose outline
    // vanished is removed; a text becomes a group of its glyphs' offset
    // outlines in its place. The number of objects changed.
    int ApplyResults();

    struct RESULT {
        CQZ_MivoObject* object;                      // the outline object (a glyph of a text)
        CQZ_MivoObject* text;                        // the text it belongs to, or null
        std::unique_ptr<CQZ_MivoObjectShape> shape;  // null when nothing is left
    };
    std::vector<RESULT> offsetResults;
};
