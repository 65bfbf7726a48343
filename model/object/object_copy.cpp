// Copies of objects and of their properties, outline objects, baking an
// attached outline into the own one, and the transfer of style records.
#include "foundation/prefs/rhinestone_settings.h"
#include "model/group/canvas_group.h"
#include "model/kinds/pattern.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/render/gradient.h"

namespace {

// The fill half and the stroke half of an appearance as an object's getters
// report them (a group answers for its children).
struct APPEARANCE_VALUES {
    // The starting values stand for whatever a getter leaves unwritten.
    int fillType = FILL_TYPE_NONE;
    CQZ_Color fillColor{};
    // Like pen, a plain pointer that this struct never frees, so the values should be applied
    // while the source still holds its gradient and pen.
    CQZ_MivoGradient* gradient = nullptr;
    double fillAlpha = 1.0;
    int strokeType = STROKE_TYPE_NONE;
    CQZ_Color strokeColor{};
    CQZ_PenRecord* pen = nullptr;
    double strokeWidth = 1.0;
    double strokeAlpha = 1.0;
    int strokeCap = STROKE_CAP_BUTT;
    int strokeJoin = STROKE_JOIN_MITER;
    double strokeMiter = 10.0;
    // Neither ApplyFill nor ApplyStroke passes this on; whoever uses the struct sets it on the
    // target separately.
    int cutDrawType = CUT_DRAW_TYPE_CUT;

    explicit APPEARANCE_VALUES(CQZ_MivoObject& object) {
        object.GetFillType(fillType);
        object.GetFillColor(fillColor);
        object.GetGradient(gradient);
        object.GetFillAlpha(fillAlpha);
        object.GetStrokeType(strokeType);
        object.GetStrokeColor(strokeColor);
        object.GetPen(pen);
        object.GetStrokeWidth(strokeWidth);
        object.GetStrokeAlpha(strokeAlpha);
        object.GetStrokeCap(strokeCap);
        object.GetStrokeJoin(strokeJoin);
        object.GetStrokeMiter(strokeMiter);
        object.GetCutDrawType(cutDrawType);
    }

    void ApplyFill(CQZ_MivoObject& target) const {
        target.SetFillType(fillType);
        target.SetFillColor(fillColor);
        target.SetGradient(gradient, nullptr);
        target.SetFillAlpha(fillAlpha);
    }

    void ApplyStroke(CQZ_MivoObject& target) const {
        target.SetStrokeType(strokeType);
        target.SetStrokeColor(strokeColor);
        target.SetPen(pen);
        target.SetStrokeWidth(strokeWidth);
        target.SetStrokeAlpha(strokeAlpha);
        target.SetStrokeCap(strokeCap);
        target.SetStrokeJoin(strokeJoin);
        target.SetStrokeMiter(strokeMiter);
    }
};

// The pattern fill of the object's pattern object, or null.
const CQZ_PatternFillRecord* PatternFillOf(CQZ_MivoObject& object) {
    // Starts as null so that an object whose query writes nothing reports no pattern.
    CQZ_PatternFillRecord* fill = nullptr;
    object.QueryPatternFill(fill);
    return fill;
}

// The attachment settings that the flags name, each through its setter.
void CopyAttachmentSettings(CQZ_MivoObject& source, CQZ_MivoObject& target, COPY_FLAGS flags) {
    // A setting whose flag is missing is not touched, so the target keeps its own.
    if ((flags & COPY_RHINESTONE) != 0) {
        target.SetRhinestoneSettings(source.GetRhinestoneSettings(), true);
    }
    if ((flags & COPY_LATTICE) != 0) target.SetLatticeSettings(source.GetLatticeSettings(), true);
    if ((flags & COPY_LINE_FILL) != 0) {
        target.SetLineFillSettings(source.GetLineFillSettings(), true, nullptr);
    }
    if ((flags & COPY_PIERCE) != 0) target.SetPierceSettings(source.GetPierceSettings(), true);
}

void CopyNames(const CQZ_MivoObject& source, CQZ_MivoObject& target) {
    target.StoreAltName(source.GlyphFields().altName);
    target.name = source.name;
}

// The paths leave the attached list without being deleted and become the
// own outline's.
void MovePaths(CQZ_MivoPathList& from, CQZ_MivoPathList& to) {
    // Drops the earlier paths of the receiving list. The two lists must differ, or this would
    // clear the paths about to be moved.
    to.Clear();
    std::vector<BEZIER_PATH*> paths;
    // The swap leaves the source list empty before the paths get their new owner, so destroying
    // the attached object afterwards cannot take them along.
    paths.swap(from.paths);
    for (BEZIER_PATH* path : paths) to.AddPath(path);
    to.RefreshBounds();
}

}  // namespace

// Empty hook that CreateCopy calls on the fresh instance, before it sets transform and colours;
// Clone does not call it.
void CQZ_MivoObject::CopyClassData(CQZ_MivoObject* /*copy*/) {}

void CQZ_MivoObject::AfterCopy() {}

// Beyond what CopyClassData adds, only the types and colours of fill and stroke go over, plus the
// transform on request. The new object belongs to the caller.
CQZ_MivoObject* CQZ_MivoObject::CreateCopy(bool withTransform) {
    CQZ_MivoObject* copy = CreateInstance();
    CopyClassData(copy);
    if (withTransform) copy->SetTransform(transform, TRANSFORM_COMMIT);
    copy->SetFillType(fillType);
    copy->SetFillColor(FillColor());
    copy->SetStrokeType(strokeType);
    copy->SetStrokeColor(StrokeColor());
    return copy;
}

// Without CLONE_KEEP_ID the copy keeps the id its construction took; with it, source and copy
// share one id. Children are not cloned here, and the caller owns the result.
CQZ_MivoObject* CQZ_MivoObject::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    CQZ_MivoObject* copy = CreateInstance();
    if ((flags & CLONE_KEEP_ID) != 0) copy->id = id;
    if ((flags & CLONE_OUTLINE) != 0) {
        // Outline, transform and both bounds go together, since the bounds describe that outline
        // under that transform. The fields are assigned directly, so SetTransform does not run.
        copy->outline.CopyFrom(&outline, CLONE_NONE);
        copy->transform = transform;
        copy->outlineBounds = outlineBounds;
        copy->bounds = bounds;
    }
    CopyPropertiesTo(copy, propertyFlags);
    return copy;
}

// A leaf passes on its own fields; an object with children answers through its getters and, for
// attachments, through its first child. The source's tag is returned even when target is null and
// nothing is copied.
int CQZ_MivoObject::CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags) {
    if (target == nullptr) return Rare().tag;
    // Written only when either side has one, so a plain copy makes no side record.
    if (!Rare().sourcePath.IsEmpty() || !target->Rare().sourcePath.IsEmpty()) {
        target->EditRare().sourcePath = Rare().sourcePath;
    }
    if (children.empty()) {
        if ((flags & COPY_FILL) != 0) {
            target->SetFillType(fillType);
            target->SetFillColor(FillColor());
            target->SetGradient(Rare().gradient.get(), nullptr);
            target->SetFillAlpha(fillAlpha);
        }
        if ((flags & COPY_STROKE) != 0) {
            target->SetStrokeType(strokeType);
            target->SetStrokeColor(StrokeColor());
            target->SetPen(Rare().pen.get());
            target->SetStrokeWidth(strokeWidth);
            target->SetStrokeAlpha(strokeAlpha);
            target->SetStrokeCap(strokeCap);
            target->SetStrokeJoin(strokeJoin);
            target->SetStrokeMiter(strokeMiter);
        }
        if ((flags & COPY_NAMES) != 0) CopyNames(*this, *target);
        if ((flags & COPY_VISIBILITY) != 0) {
            target->SetVisible(visible);
            target->SetLocked(locked);
            target->SetLayerColor(LayerColor());
        }
        if ((flags & COPY_SHADOW) != 0) {
            target->SetShadowSize(shadowSize);
            target->SetShadowType(shadowType, true);
        }
        if ((flags & COPY_STYLE) != 0) target->SetStyle(style, true);
        // This run of setters stands outside the flags: even with flags of 0 a leaf passes on
        // weld, cut draw type, clip mode, fill rule, blend mode and tool index.
        target->SetWeld(weld ? 1 : 0);
        target->SetCutDrawType(cutDrawType);
        target->SetClipMode(clipMode);
        target->SetFillRule(fillRule);
        target->SetBlendMode(Rare().blendMode);
        target->SetStrokeOnPixels(Rare().strokeOnPixels);
        target->SetToolIndex(toolIndex);
        if ((flags & COPY_STROKE) != 0) target->SetCustomStroke(Rare().customStroke, false);
        CopyAttachmentSettings(*this, *target, flags);
        // A leaf without a pattern object makes no call here, whereas the branch for containers
        // hands on the query's result even if it is null.
        if ((flags & COPY_FILL) != 0 && Rare().patternObject)
            target->SetPatternFill(PatternFillOf(*this));
        if ((flags & COPY_CUT_PRESET) != 0)
            target->SetCutMaterialPreset(Rare().cutMaterialPreset.get());
    } else {
        // Reads the whole appearance before the first setter runs on the target. Unlike a leaf, a
        // container passes on no shadow, style, fill rule, blend mode or cut preset here.
        const APPEARANCE_VALUES values(*this);
        if ((flags & COPY_FILL) != 0) values.ApplyFill(*target);
        if ((flags & COPY_STROKE) != 0) values.ApplyStroke(*target);
        if ((flags & COPY_NAMES) != 0) CopyNames(*this, *target);
        if ((flags & COPY_VISIBILITY) != 0) {
            target->SetVisible(visible);
            target->SetLocked(locked);
            target->SetLayerColor(LayerColor());
            // A text target is always left collapsed, whatever the source's state.
            target->expanded = target->type == OBJECT_TYPE_TEXT ? false : expanded;
        }
        target->SetCutDrawType(values.cutDrawType);
        target->SetWeld(weld ? 1 : 0);
        target->SetToolIndex(toolIndex);
        // Seeded with the own field, which therefore stands if GetClipMode writes nothing.
        int mode = clipMode;
        GetClipMode(mode);
        target->SetClipMode(mode);
        // front() is valid because this branch has at least one child. The first child speaks for
        // all: with three children of differing lattice settings, the target gets those of the
        // first.
        CQZ_MivoObject& first = *children.front();
        if ((flags & COPY_STROKE) != 0) target->SetCustomStroke(first.GetCustomStroke(), false);
        CopyAttachmentSettings(first, *target, flags);
        if ((flags & COPY_FILL) != 0) target->SetPatternFill(PatternFillOf(first));
    }
    // Compared first so that equal tags do not call EditRare() on the target for nothing.
    if (Rare().tag != target->Rare().tag) target->EditRare().tag = Rare().tag;
    return Rare().tag;
}

// Takes no flags. A leaf passes on types, colours, gradient, pen, stroke width and pattern; a
// container also passes on the alphas, cap, join and miter through the two Apply methods.
void CQZ_MivoObject::CopyAppearanceTo(CQZ_MivoObject* target) {
    if (target == nullptr) return;
    if (children.empty()) {
        target->SetFillType(fillType);
        target->SetFillColor(FillColor());
        target->SetStrokeType(strokeType);
        target->SetStrokeColor(StrokeColor());
        target->SetGradient(Rare().gradient.get(), nullptr);
        target->SetStrokeWidth(strokeWidth);
        target->SetPen(Rare().pen.get());
        target->SetCutDrawType(cutDrawType);
        target->SetCustomStroke(Rare().customStroke, false);
        if (Rare().patternObject) target->SetPatternFill(PatternFillOf(*this));
        return;
    }
    const APPEARANCE_VALUES values(*this);
    values.ApplyFill(*target);
    values.ApplyStroke(*target);
    target->SetCutDrawType(values.cutDrawType);
    CQZ_MivoObject& first = *children.front();
    target->SetCustomStroke(first.GetCustomStroke(), false);
    target->SetPatternFill(PatternFillOf(first));
}

void CQZ_MivoObject::CopyRhinestoneAndLatticeTo(CQZ_MivoObject* target) {
    if (target == nullptr) return;
    // A container lends the settings of its first child. Only the two named flags are passed, so
    // line fill and pierce settings of the target stay.
    CQZ_MivoObject& source = children.empty() ? *this : *children.front();
    CopyAttachmentSettings(source, *target, COPY_RHINESTONE | COPY_LATTICE);
}

void CQZ_MivoObject::CopyToolAndPresetTo(CQZ_MivoObject* target) {
    if (target == nullptr) return;
    CQZ_MivoObject& source = children.empty() ? *this : *children.front();
    // Tool 0 is what the target gets if GetToolIndex writes nothing.
    int index = 0;
    source.GetToolIndex(index);
    target->SetToolIndex(index);
    target->SetCutMaterialPreset(source.GetCutMaterialPreset());
}

// A half whose flag is missing keeps what the record already held.
void CQZ_MivoObject::StoreStyleRecord(STYLE_RECORD* record, STYLE_RECORD_FLAGS flags) {
    if (record == nullptr) return;
    if ((flags & STYLE_RECORD_FILL) != 0) record->StoreFillFrom(this);
    if ((flags & STYLE_RECORD_STROKE) != 0) record->StoreStrokeFrom(this);
}

void CQZ_MivoObject::ApplyStyleRecord(const STYLE_RECORD* record, STYLE_RECORD_FLAGS flags) {
    if (record == nullptr) return;
    if ((flags & STYLE_RECORD_FILL) != 0) {
        SetFillType(record->fillType);
        SetFillColor(record->fillColor);
        // The type is read back after the setter, and what the object now reports decides: a
        // record with a pattern type hands over its pattern only if the object then answers
        // FILL_TYPE_PATTERN. If nothing is written, neither pattern nor gradient is set.
        int type = FILL_TYPE_NONE;
        GetFillType(type);
        if (type == FILL_TYPE_PATTERN) SetPatternFill(record->patternFill.get());
        if (type == FILL_TYPE_GRADIENT) SetGradient(record->gradient.get(), &bounds);
    }
    if ((flags & STYLE_RECORD_STROKE) != 0) {
        SetStrokeType(record->strokeType);
        SetStrokeColor(record->strokeColor);
        // Read back as for the fill, so the pen goes only to an object that reports a pen stroke.
        int type = STROKE_TYPE_NONE;
        GetStrokeType(type);
        if (type == STROKE_TYPE_PEN) SetPen(record->pen.get());
    }
}

void CQZ_MivoObject::SetPathList(const CQZ_MivoPathList* list, PATH_CLONE_FLAGS copyFlags) {
    if (list == nullptr) return;
    // Copied aside first when the list is the own outline. The bounds are
    // left as they are, so the outline does not tell this object.
    CQZ_MivoPathList copy;
    if (list == &outline) {
        copy.CopyFrom(list, CLONE_NONE);
        // Without the switch to the copy, Clear() below would empty the source before CopyFrom
        // reads it.
        list = &copy;
    }
    CQZ_MivoPathListOwner* listOwner = outline.owner;
    outline.owner = nullptr;
    outline.Clear();
    outline.CopyFrom(list, copyFlags);
    // The owner must be put back on every way out, so an early return added above this line would
    // leave the outline detached.
    outline.owner = listOwner;
}

// The result carries only the paths: neither style nor transform is copied. The caller owns it.
CQZ_MivoObject* CQZ_MivoObject::CreateOutlineObject(OUTLINE_OBJECT_FLAGS flags) {
    CQZ_MivoObject* object = OnlyFlags(flags, OUTLINE_OBJECT_CANVAS) != OUTLINE_OBJECT_NONE
                                 ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectCanvas)
                                 : new CQZ_MivoObjectShape;
    object->SetPathList(GetPathList(PATH_LIST_ALL), CLONE_RESET_STORED);
    return object;
}

// The base form makes no copy, so callers must be ready for null.
CQZ_MivoObject* CQZ_MivoObject::CreatePlainCopy(PLAIN_COPY_FLAGS /*flags*/) {
    return nullptr;
}

// Containers only pass the call on and ignore what the children return. A leaf bakes at most one
// attachment per call, looking for rhinestones, then lattice, then style; with both rhinestones
// and lattice, the lattice object stays for a later call.
bool CQZ_MivoObject::BakeAttachment() {
    if (!children.empty()) {
        for (CQZ_MivoObject* child : children) child->BakeAttachment();
        return true;
    }
    if (Rare().rhinestoneObject) {
        MovePaths(Rare().rhinestoneObject->outline, outline);
        MarkModified();
        // The former transform no longer applies to the paths just moved in. The lattice branch
        // takes the attached object's transform instead, and the style branch keeps the own one.
        transform = MATRIX_3X3::Identity();
        if (rare_) rare_->rhinestoneSettings.reset();
        if (rare_) rare_->rhinestoneObject.reset();
    } else if (Rare().latticeObject) {
        OBJECT_RARE_FIELDS& rare = EditRare();
        MovePaths(rare.latticeObject->outline, outline);
        CountChange();
        // Must be read before the reset below, which destroys the lattice object.
        transform = rare.latticeObject->transform;
        rare.latticeObject.reset();
        rare.latticeSettings.reset();
    } else if (Rare().styleObject) {
        MovePaths(Rare().styleObject->outline, outline);
        MarkModified();
        if (rare_) rare_->styleObject.reset();
    } else {
        // With nothing to bake, the early return leaves the style as it was; the reset to
        // STYLE_NORMAL follows only a real bake.
        return true;
    }
    style = STYLE_NORMAL;
    return true;
}
