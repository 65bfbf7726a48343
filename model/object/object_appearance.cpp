// The appearance of a single object: fill, stroke, pen, gradient and what the
// machine does with the outline. Each setter has its own rule for when it
// counts as a change and which attached objects follow it; the rules are
// those the project files, the side bar and undo were built on, so they are
// kept exactly, not made uniform.
#include <initializer_list>

#include "model/kinds/pattern.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/render/gradient.h"
#include "model/services/model_services.h"
#include "model/services/pen_library.h"

bool ColoursDiffer(const CQZ_Color& a, const CQZ_Color& b) {
    return a.model != b.model || a.IsDifferent(b);
}

namespace {

// Calls the operation on each attached object that exists, in the given order.
template <typename Operation>
void ForEachFollower(std::initializer_list<CQZ_MivoObject*> followers, Operation operation) {
    for (CQZ_MivoObject* follower : followers) {
        if (follower != nullptr) operation(follower);
    }
}

// "0 and above": a negative value, and one that is not a number, is not.
bool IsNonNegative(double value) {
    return value >= 0.0;
}

}  // namespace

void CQZ_MivoObject::SwapFillAndStroke() {
    const CQZ_Color oldFill = FillColor();
    const CQZ_Color oldStroke = StrokeColor();
    const int oldStrokeType = strokeType;
    if (fillType != FILL_TYPE_NONE) {
        SetStrokeType(STROKE_TYPE_COLOR);
        SetStrokeColor(oldFill);
    } else {
        SetStrokeType(STROKE_TYPE_NONE);
    }
    if (oldStrokeType != STROKE_TYPE_NONE) {
        SetFillType(FILL_TYPE_COLOR);
        SetFillColor(oldStroke);
    } else {
        SetFillType(FILL_TYPE_NONE);
    }
}

int CQZ_MivoObject::GetFillColor(CQZ_Color& colour) {
    colour = FillColor();
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetFillColor(const CQZ_Color& colour) {
    if (!ColoursDiffer(FillColor(), colour)) return;
    MarkModified();
    StoreFillColor(colour);
    ForEachFollower({Rare().latticeObject.get()},
                    [&](CQZ_MivoObject* o) { o->SetFillColor(colour); });
}

int CQZ_MivoObject::GetFillType(int& result) {
    result = fillType;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetFillType(int newType) {
    if (newType == FILL_TYPE_MIXED) return;
    if (newType != fillType) {
        MarkModified();
        fillType = newType;
        ForEachFollower({Rare().latticeObject.get(), Rare().lineFillObject.get()},
                        [&](CQZ_MivoObject* o) { o->SetFillType(newType); });
    }
    if (newType == FILL_TYPE_NONE) {
        if (rare_) rare_->gradient.reset();
        if (rare_) rare_->patternObject.reset();
    }
}

int CQZ_MivoObject::GetStrokeColor(CQZ_Color& colour) {
    colour = (strokeType == STROKE_TYPE_PEN && Rare().pen) ? Rare().pen->GetColor() : StrokeColor();
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetStrokeColor(const CQZ_Color& colour) {
    if (!ColoursDiffer(StrokeColor(), colour)) return;
    MarkModified();
    StoreStrokeColor(colour);
    ForEachFollower(
        {Rare().latticeObject.get(), Rare().rhinestoneObject.get(), Rare().lineFillObject.get()},
        [&](CQZ_MivoObject* o) { o->SetStrokeColor(colour); });
}

int CQZ_MivoObject::GetStrokeType(int& result) {
    result = strokeType;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetStrokeType(int newType) {
    if (newType == STROKE_TYPE_MIXED || newType == strokeType) return;
    MarkModified();
    strokeType = newType;
    ForEachFollower(
        {Rare().latticeObject.get(), Rare().rhinestoneObject.get(), Rare().lineFillObject.get()},
        [&](CQZ_MivoObject* o) { o->SetStrokeType(newType); });
    if (newType == STROKE_TYPE_PEN) {
        if (CQZ_PenLibrary* library = ModelServices().defaultPenLibrary) {
            SetPen(library->FindNearestPen(StrokeColor()));
        }
    }
}

int CQZ_MivoObject::GetGradient(CQZ_MivoGradient*& result) {
    result = Rare().gradient.get();
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetGradient(const CQZ_MivoGradient* source, const BOX_2D* fitTo) {
    if (source == nullptr) {
        if (rare_) rare_->gradient.reset();
        return false;
    }
    std::unique_ptr<CQZ_MivoGradient>& gradient = EditRare().gradient;
    if (!gradient) gradient = std::make_unique<CQZ_MivoGradient>();
    gradient->CopyFrom(*source);
    if (fitTo != nullptr) gradient->FitToRect(*fitTo);
    MarkModified();
    return true;
}

void CQZ_MivoObject::UpdateGradient(double x0, double y0, double x1, double y1) {
    if (CQZ_MivoGradient* gradient = Rare().gradient.get()) gradient->SetEndPoints(x0, y0, x1, y1);
}

int CQZ_MivoObject::GetPen(CQZ_PenRecord*& result) {
    result = Rare().pen.get();
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetPen(const CQZ_PenRecord* source) {
    if (source == nullptr) {
        if (rare_) rare_->pen.reset();
        return;
    }
    std::unique_ptr<CQZ_PenRecord>& pen = EditRare().pen;
    if (!pen || pen->GetUniqueId() != source->GetUniqueId()) MarkModified();
    // The source may be this object's own pen: copy before the old one goes,
    // and read only the copy afterwards.
    pen.reset(source->Clone());
    StoreStrokeColor(pen->GetColor());
    ForEachFollower(
        {Rare().latticeObject.get(), Rare().rhinestoneObject.get(), Rare().lineFillObject.get()},
        [&](CQZ_MivoObject* o) { o->SetPen(pen.get()); });
}

int CQZ_MivoObject::GetStrokeWidth(double& result) {
    result = strokeWidth;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetStrokeWidth(double width) {
    if (!(width > 0.0)) return false;
    if (width == strokeWidth) return true;
    strokeWidth = width;
    ForEachFollower({Rare().lineFillObject.get()},
                    [&](CQZ_MivoObject* o) { o->SetStrokeWidth(width); });
    MarkModified();
    return true;
}

void CQZ_MivoObject::ScaleStrokeWidth(double factor) {
    const double width = strokeWidth * factor;
    if (!(width > 0.0)) return;
    if (width != strokeWidth) {
        strokeWidth = width;
        ForEachFollower({Rare().lineFillObject.get()},
                        [&](CQZ_MivoObject* o) { o->SetStrokeWidth(width); });
        MarkModified();
    }
    for (CQZ_MivoObject* child : children) child->ScaleStrokeWidth(factor);
}

int CQZ_MivoObject::GetFillAlpha(double& result) {
    result = fillAlpha;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetFillAlpha(double alpha) {
    const double stored = IsNonNegative(alpha) ? alpha : 0.0;
    if (stored != fillAlpha) {
        fillAlpha = stored;
        MarkModified();
    }
    return IsNonNegative(alpha);
}

int CQZ_MivoObject::GetStrokeAlpha(double& result) {
    result = strokeAlpha;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetStrokeAlpha(double alpha) {
    const double stored = IsNonNegative(alpha) ? alpha : 0.0;
    if (stored != strokeAlpha) {
        strokeAlpha = stored;
        MarkModified();
    }
    ForEachFollower({Rare().lineFillObject.get()},
                    [&](CQZ_MivoObject* o) { o->SetStrokeAlpha(stored); });
    return IsNonNegative(alpha);
}

int CQZ_MivoObject::GetStrokeCap(int& result) {
    result = strokeCap;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetStrokeCap(int cap) {
    if (cap == strokeCap) return;
    strokeCap = cap;
    MarkModified();
}

int CQZ_MivoObject::GetStrokeJoin(int& result) {
    result = strokeJoin;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetStrokeJoin(int join) {
    if (join == strokeJoin) return;
    strokeJoin = join;
    MarkModified();
}

int CQZ_MivoObject::GetStrokeMiter(double& result) {
    result = strokeMiter;
    return QUERY_UNIFORM;
}

bool CQZ_MivoObject::SetStrokeMiter(double miter) {
    if (!IsNonNegative(miter)) return false;
    if (miter != strokeMiter) {
        strokeMiter = miter;
        MarkModified();
    }
    return true;
}

int CQZ_MivoObject::GetCutDrawType(int& result) {
    result = cutDrawType;
    return QUERY_UNIFORM;
}

void CQZ_MivoObject::SetCutDrawType(int newType) {
    if (newType == CUT_DRAW_TYPE_MIXED) return;
    if (newType != cutDrawType) {
        // Counted for undo, but the thumbnail and the parents are left alone.
        CountChange();
        cutDrawType = newType;
    }
    ForEachFollower(
        {Rare().rhinestoneObject.get(), Rare().latticeObject.get(), Rare().lineFillObject.get()},
        [&](CQZ_MivoObject* o) { o->SetCutDrawType(newType); });
}
