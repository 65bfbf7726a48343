/*
 * Copies fill and stroke settings between objects and free-standing records, and holds the
 * process-wide default style. Storing reads an object's getters into the record; applying pushes
 * the record back through the setters. The record owns its gradient, pen and pattern fill as
 * copies, so it doesn't depend on the object they came from. The default style lives in a single
 * slot that InitDefaultStyle fills and FreeDefaultStyle empties.
 */
#include "model/object/style_record.h"

#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/object.h"

namespace {

std::unique_ptr<STYLE_RECORD>& DefaultStyleSlot() {
    static std::unique_ptr<STYLE_RECORD> style;
    return style;
}

const CQZ_Color kBlack = MakeRgbColor(0.0, 0.0, 0.0);

}  // namespace

void STYLE_RECORD::ApplyFillTo(CQZ_MivoObject* object) const {
    object->SetFillColor(fillColor);
    object->SetFillType(fillType);
    object->SetFillAlpha(fillAlpha);
    // A pattern fill is handed over by SetPatternFill, which pattern objects
    // bring; until then a pattern style leaves the object's fill as it is.
    if (fillType == FILL_TYPE_GRADIENT && gradient) {
        const BOX_2D bounds = object->GetBounds();
        object->SetGradient(gradient.get(), &bounds);
    }
}

void STYLE_RECORD::ApplyStrokeTo(CQZ_MivoObject* object) const {
    object->SetStrokeColor(strokeColor);
    object->SetStrokeType(strokeType);
    object->SetStrokeAlpha(strokeAlpha);
    object->SetStrokeWidth(strokeWidth);
    object->SetStrokeCap(strokeCap);
    object->SetStrokeJoin(strokeJoin);
    object->SetStrokeMiter(strokeMiter);
    if (strokeType == STROKE_TYPE_PEN && pen) object->SetPen(pen.get());
}

void STYLE_RECORD::StoreFillFrom(CQZ_MivoObject* object) {
    int type = 0;
    object->GetFillType(type);
    fillType = type;
    object->GetFillColor(fillColor);
    object->GetFillAlpha(fillAlpha);
    // For other fill types an earlier gradient stays in the record; ApplyFillTo ignores it because
    // it checks the type first.
    if (fillType != FILL_TYPE_GRADIENT) return;
    CQZ_MivoGradient* source = nullptr;
    object->GetGradient(source);
    if (source == nullptr) return;
    // An existing gradient is overwritten in place, so pointers to it stay valid.
    if (!gradient) gradient = std::make_unique<CQZ_MivoGradient>();
    gradient->CopyFrom(*source);
}

void STYLE_RECORD::StoreStrokeFrom(CQZ_MivoObject* object) {
    int type = 0;
    object->GetStrokeType(type);
    strokeType = type;
    object->GetStrokeColor(strokeColor);
    object->GetStrokeAlpha(strokeAlpha);
    object->GetStrokeWidth(strokeWidth);
    int value = 0;
    object->GetStrokeCap(value);
    strokeCap = value;
    object->GetStrokeJoin(value);
    strokeJoin = value;
    object->GetStrokeMiter(strokeMiter);
    if (strokeType == STROKE_TYPE_PEN) {
        CQZ_PenRecord* source = nullptr;
        object->GetPen(source);
        SetPen(source);
    }
}

void STYLE_RECORD::SetPatternFill(const CQZ_PatternFillRecord* fill) {
    // Copy first: the fill may be this record's own.
    CQZ_PatternFillPtr copy;
    if (fill != nullptr && fill->GetThumbnailFile().Exists()) copy.reset(fill->Clone());
    // The old fill is freed here through its deleter, which also drops its reference on the cached
    // files.
    patternFill = std::move(copy);
}

void STYLE_RECORD::SetPen(const CQZ_PenRecord* source) {
    // The clone is made before reset frees the old pen, so source may be this record's own pen.
    pen.reset(source != nullptr ? source->Clone() : nullptr);
}

// The record is complete before it enters the slot. A second call destroys the previous one, so
// pointers from earlier calls must not be used afterwards. The slot keeps ownership of what is
// returned.
STYLE_RECORD* InitDefaultStyle() {
    auto style = std::make_unique<STYLE_RECORD>();
    style->reserved[1] = 2;
    style->gradient = std::make_unique<CQZ_MivoGradient>();
    style->fillType = FILL_TYPE_COLOR;
    style->fillColor = kBlack;
    style->fillAlpha = 1.0;
    style->strokeType = STROKE_TYPE_COLOR;
    style->strokeColor = kBlack;
    style->strokeAlpha = 1.0;
    style->strokeWidth = 1.0;
    style->strokeCap = STROKE_CAP_BUTT;
    style->strokeJoin = STROKE_JOIN_MITER;
    style->strokeMiter = 10.0;
    DefaultStyleSlot() = std::move(style);
    return DefaultStyleSlot().get();
}

void FreeDefaultStyle() {
    DefaultStyleSlot().reset();
}

STYLE_RECORD* GetDefaultStyle() {
    return DefaultStyleSlot().get();
}
