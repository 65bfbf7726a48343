#pragma once
// STYLE_RECORD: one fill half and one stroke half of an appearance, kept
// apart from any object: the side bar's new-object style (the process-wide
// default style that the drawing tools give to what they draw) and the
// records of style copies.
#include <cstdint>
#include <memory>

#include "foundation/system/color.h"
#include "model/object/pattern_fill_record.h"
#include "model/object/pen_record.h"
#include "model/render/gradient.h"

class CQZ_MivoObject;

struct STYLE_RECORD {
    int32_t reserved[3] = {0, 0, 0};  // not read by the object model
    // The fill half.
    int32_t fillType = 0;
    CQZ_Color fillColor{};
    double fillAlpha = 0.0;
    CQZ_PatternFillPtr patternFill;  // only while its picture file exists
    std::unique_ptr<CQZ_MivoGradient> gradient;
    // The stroke half.
    int32_t strokeType = 0;
    CQZ_Color strokeColor{};
    double strokeAlpha = 0.0;
    std::unique_ptr<CQZ_PenRecord> pen;
    double strokeWidth = 0.0;
    int32_t strokeCap = 0;
    int32_t strokeJoin = 0;
    double strokeMiter = 0.0;

    // Gives the object this fill (colour, type, alpha; the pattern fill, or
    // the gradient fitted to the object's bounds, by the fill type).
    void ApplyFillTo(CQZ_MivoObject* object) const;
    // Gives the object this stroke (colour, type, alpha, width, cap, join,
    // miter; the pen when the stroke is a pen).
    void ApplyStrokeTo(CQZ_MivoObject* object) const;
    // Takes the object's fill or stroke through its getters, so a group
    // gives what its first child has (the pattern fill only while its
    // picture file exists).
    void StoreFillFrom(CQZ_MivoObject* object);
    void StoreStrokeFrom(CQZ_MivoObject* object);
    // Keeps a copy of the fill when its thumbnail file exists; null drops it.
    void SetPatternFill(const CQZ_PatternFillRecord* fill);
    // Keeps a copy of the pen; null drops it.
    void SetPen(const CQZ_PenRecord* source);
};

// The default style: black fill and stroke, width 1, miter 10, a black to
// white gradient. Made at start-up (again from scratch when called again).
STYLE_RECORD* InitDefaultStyle();
// At exit.
void FreeDefaultStyle();
// Null before InitDefaultStyle and after FreeDefaultStyle.
STYLE_RECORD* GetDefaultStyle();
