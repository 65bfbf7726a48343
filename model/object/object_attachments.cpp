// The objects made from an object's outline that stand in for it when it is
// drawn and cut (rhinestones, lattice, line fill, pierce marks, pattern,
// dashes), and the substitutes the cut model keeps for it.
#include <utility>

#include "model/kinds/pattern.h"
#include "model/kinds/rhinestone.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_object.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/services/attachment_builder.h"
#include "model/object/cut_substitute_key.h"
#include "model/object/dash_pattern.h"
#include "model/services/model_services.h"

namespace {

bool HasDashes(const DASH_PATTERN* pattern) {
    return pattern != nullptr && pattern->lengths[0] != 0.0;
}

std::unique_ptr<CQZ_MivoObjectDash> NewDashFor(CQZ_MivoObject* source) {
    auto dash = std::make_unique<CQZ_MivoObjectDash>();
    BuildDashSegments(dash.get(), source);
    return dash;
}

// CreatePierceObject: no marks for no source.
std::unique_ptr<CQZ_MivoObject> CreatePierceObject(double interval, CQZ_MivoObject* source) {
    CQZ_AttachmentBuilder* builder = ModelServices().attachmentBuilder;
    if (source == nullptr || builder == nullptr) return nullptr;
    return builder->BuildPierceMarks(interval, source);
}

// Deletes the attached object, counting the change when there was one.
void DropAttached(CQZ_MivoObject& object, std::unique_ptr<CQZ_MivoObject>& attached) {
    if (attached) {
        attached.reset();
        object.MarkModified();
    }
}

}  // namespace

DASH_PATTERN* CQZ_MivoObject::GetCustomStroke() {
    return Rare().customStroke;
}

void CQZ_MivoObject::SetCustomStroke(DASH_PATTERN* pattern, bool build) {
    if (pattern != Rare().customStroke) {
        EditRare().customStroke = pattern;
        MarkModified();
    }
    if (pattern == nullptr) return;
    if (!HasDashes(pattern)) {
        if (rare_) rare_->dashObject.reset();
    } else if (build) {
        EditRare().dashObject = NewDashFor(this);
    }
}

bool CQZ_MivoObject::HasCustomStroke() {
    return HasDashes(Rare().customStroke);
}

bool CQZ_MivoObject::BuildDashObjects(std::vector<CQZ_MivoObject*>* separate) {
    if (weld || outsideArea || !HasDashes(Rare().customStroke)) {
        if (rare_) rare_->dashObject.reset();
        return false;
    }
    std::unique_ptr<CQZ_MivoObjectDash> dash = NewDashFor(this);
    if (separate != nullptr) separate->push_back(NewDashFor(this).release());
    EditRare().dashObject = std::move(dash);
    return true;
}

CQZ_MivoObjectDash* CQZ_MivoObject::TakeDashObject(bool detach) {
    if (!rare_) return nullptr;
    return detach ? rare_->dashObject.release() : rare_->dashObject.get();
}

bool CQZ_MivoObject::HasRhinestoneObject() {
    if (Rare().rhinestoneObject) return true;
    for (CQZ_MivoObject* child : children) {
        if (child->HasRhinestoneObject()) return true;
    }
    return false;
}

bool CQZ_MivoObject::SetRhinestoneSettings(const RHINESTONE_SETTINGS* settings, bool build) {
    if (Rare().pathObject) return true;
    if (settings == nullptr) {
        if (rare_) rare_->rhinestoneSettings.reset();
        if (rare_) rare_->rhinestoneObject.reset();
        return true;
    }
    // Copied first: the settings may be this object's own.
    auto copy = std::make_unique<RHINESTONE_SETTINGS>(*settings);
    RemoveAttachments(REMOVE_ALL_BUT_RHINESTONE);
    EditRare().rhinestoneSettings = std::move(copy);
    if (!build) return true;
    if (rare_) rare_->rhinestoneObject.reset();
    auto stones = std::make_unique<CQZ_MivoObjectRhinestone>();
    if (!stones->Build(this, Rare().rhinestoneSettings.get())) return false;
    EditRare().rhinestoneObject = std::move(stones);
    return true;
}

RHINESTONE_SETTINGS* CQZ_MivoObject::GetRhinestoneSettings() {
    return Rare().rhinestoneSettings.get();
}

void CQZ_MivoObject::RebuildRhinestones(REBUILD_FLAGS flags) {
    if (Rare().rhinestoneSettings && !Rare().rhinestoneObject) {
        EditRare().rhinestoneObject = std::make_unique<CQZ_MivoObjectRhinestone>();
    }
    // The rhinestone object lays its stones out again itself.
    if (Rare().rhinestoneObject) Rare().rhinestoneObject->RebuildRhinestones(flags);
}

bool CQZ_MivoObject::SetLatticeSettings(const LATTICE_SETTINGS* settings, bool build) {
    if (Rare().pathObject) return true;
    if (settings == nullptr) {
        if (rare_) rare_->latticeObject.reset();
        if (rare_) rare_->latticeSettings.reset();
        return true;
    }
    auto copy = std::make_unique<LATTICE_SETTINGS>(*settings);
    RemoveAttachments(REMOVE_ALL_ATTACHMENTS);
    EditRare().latticeSettings = std::move(copy);
    CQZ_AttachmentBuilder* builder = ModelServices().attachmentBuilder;
    if (build && builder != nullptr)
        EditRare().latticeObject = builder->BuildLattice(*Rare().latticeSettings, this);
    return true;
}

LATTICE_SETTINGS* CQZ_MivoObject::GetLatticeSettings() {
    return Rare().latticeSettings.get();
}

void CQZ_MivoObject::RebuildLattice() {
    if (!Rare().latticeSettings) return;
    if (Rare().latticeObject) {
        if (editState == 0) return;
        if (editState == 1) {
            // Being moved: the lattice only follows.
            double left = 0.0;
            double top = 0.0;
            GetPosition(left, top);
            Rare().latticeObject->SetPosition(left, top);
            editState = 0;
            return;
        }
        if (rare_) rare_->latticeObject.reset();
    }
    CQZ_AttachmentBuilder* builder = ModelServices().attachmentBuilder;
    if (builder != nullptr)
        EditRare().latticeObject = builder->BuildLattice(*Rare().latticeSettings, this);
}

bool CQZ_MivoObject::SetLineFillSettings(const CQZ_LineFillSettingsRecord* settings, bool build,
                                         void* extra) {
    if (Rare().pathObject) return true;
    if (settings == nullptr) {
        if (rare_) rare_->lineFillObject.reset();
        if (rare_) rare_->lineFillSettings.reset();
        return true;
    }
    std::unique_ptr<CQZ_LineFillSettingsRecord> copy(settings->Clone());
    RemoveAttachments(REMOVE_ALL_ATTACHMENTS);
    EditRare().lineFillSettings = std::move(copy);
    CQZ_AttachmentBuilder* builder = ModelServices().attachmentBuilder;
    if (build && builder != nullptr) {
        EditRare().lineFillObject = builder->BuildLineFill(*Rare().lineFillSettings, this, extra);
    }
    return true;
}

CQZ_LineFillSettingsRecord* CQZ_MivoObject::GetLineFillSettings() {
    return Rare().lineFillSettings.get();
}

void CQZ_MivoObject::RebuildLineFill() {
    if (!Rare().lineFillSettings) return;
    if (rare_) rare_->lineFillObject.reset();
    CQZ_AttachmentBuilder* builder = ModelServices().attachmentBuilder;
    if (builder != nullptr)
        EditRare().lineFillObject = builder->BuildLineFill(*Rare().lineFillSettings, this, nullptr);
}

bool CQZ_MivoObject::SetPierceSettings(const double* interval, bool build) {
    if (Rare().pathObject) return true;
    if (interval == nullptr) {
        if (rare_) rare_->pierceObject.reset();
        if (rare_) rare_->pierceSettings.reset();
        return true;
    }
    const double copy = *interval;
    RemoveAttachments(REMOVE_ALL_ATTACHMENTS);
    EditRare().pierceSettings = copy;
    if (build) EditRare().pierceObject = CreatePierceObject(copy, this);
    return true;
}

const double* CQZ_MivoObject::GetPierceSettings() {
    return Rare().pierceSettings ? &*Rare().pierceSettings : nullptr;
}

void CQZ_MivoObject::RebuildPierce() {
    if (!Rare().pierceSettings) return;
    if (rare_) rare_->pierceObject.reset();
    EditRare().pierceObject = CreatePierceObject(*Rare().pierceSettings, this);
}

int CQZ_MivoObject::RebuildAllAttachments(REBUILD_FLAGS flags) {
    if (!children.empty()) {
        int answer = 0;
        for (CQZ_MivoObject* child : children) answer = child->RebuildAllAttachments(flags);
        return answer;
    }
    if (Rare().rhinestoneSettings || type == OBJECT_TYPE_RHINESTONE) RebuildRhinestones(flags);
    RebuildLattice();
    RebuildLineFill();
    RebuildPierce();
    return 0;
}

void CQZ_MivoObject::RemoveAttachments(REMOVE_FLAGS flags) {
    for (CQZ_MivoObject* child : children) child->RemoveAttachments(flags);
    if ((flags & REMOVE_RHINESTONE) != 0) {
        if (rare_) rare_->rhinestoneSettings.reset();
        if (rare_) DropAttached(*this, rare_->rhinestoneObject);
    }
    if ((flags & REMOVE_LATTICE) != 0) {
        if (rare_) DropAttached(*this, rare_->latticeObject);
        if (rare_) rare_->latticeSettings.reset();
    }
    if ((flags & REMOVE_LINE_FILL) != 0) {
        if (rare_) DropAttached(*this, rare_->lineFillObject);
        if (rare_) rare_->lineFillSettings.reset();
    }
    if ((flags & REMOVE_PIERCE) != 0) {
        if (rare_) DropAttached(*this, rare_->pierceObject);
        if (rare_) rare_->pierceSettings.reset();
    }
}

bool CQZ_MivoObject::HasAttachments() {
    for (CQZ_MivoObject* child : children) {
        if (child->HasAttachments()) return true;
    }
    return Rare().rhinestoneObject || Rare().latticeObject || Rare().lineFillObject ||
           Rare().pierceObject;
}

bool CQZ_MivoObject::SetPatternFill(const CQZ_PatternFillRecord* fill) {
    if (Rare().latticeObject) Rare().latticeObject->SetPatternFill(fill);
    if (fill == nullptr) {
        if (rare_) rare_->patternObject.reset();
        return true;
    }
    // Made before the old one goes: the fill may be the old one's.
    auto pattern = std::make_unique<CQZ_MivoObjectPattern>();
    pattern->SetFill(fill, this);
    EditRare().patternObject = std::move(pattern);
    return true;
}

int CQZ_MivoObject::QueryPatternFill(CQZ_PatternFillRecord*& result) {
    if (!Rare().patternObject) {
        result = nullptr;
        return QUERY_EMPTY;
    }
    result = Rare().patternObject->fill.get();
    return QUERY_UNIFORM;
}

CQZ_MivoObjectPattern* CQZ_MivoObject::GetPatternObject() {
    return Rare().patternObject.get();
}

void CQZ_MivoObject::SetCutSubstitute(std::unique_ptr<CQZ_MivoObject> substitute,
                                      const CQZ_CutSubstituteKey* key) {
    if (key == nullptr) {
        if (!Rare().cutSubstitutes.empty()) EditRare().cutSubstitutes.clear();
    } else if (substitute) {
        EditRare().cutSubstitutes[key] = std::move(substitute);
    } else if (!Rare().cutSubstitutes.empty()) {
        EditRare().cutSubstitutes.erase(key);
    }
}

CQZ_MivoObject* CQZ_MivoObject::GetCutObject(CUT_OBJECT_FLAGS flags,
                                             const CQZ_CutSubstituteKey* key) {
    const auto answer = [this](CQZ_MivoObject* object) {
        if (object != this) object->selected = selected;
        return object;
    };
    const bool detach = (flags & CUT_OBJECT_DETACH) != 0;
    if (key != nullptr) {
        const auto& cutSubstitutes = Rare().cutSubstitutes;
        auto entry = cutSubstitutes.find(key);
        if (entry == cutSubstitutes.end() && key->GetParentKey() != nullptr) {
            entry = cutSubstitutes.find(key->GetParentKey());
        }
        if (entry != cutSubstitutes.end()) return answer(entry->second.get());
    }
    if (outsideArea && Rare().clipResult != nullptr) {
        CQZ_MivoObject* dash = Rare().clipResult->TakeDashObject(detach);
        return answer(dash != nullptr ? dash : Rare().clipResult);
    }
    if (weld) {
        if (Rare().weldResult != nullptr) {
            CQZ_MivoObject* result = Rare().weldResult->Rare().clipResult != nullptr
                                         ? Rare().weldResult->Rare().clipResult
                                         : Rare().weldResult;
            CQZ_MivoObject* dash = result->TakeDashObject(false);
            return answer(dash != nullptr ? dash : result);
        }
        if (Rare().weldSubstitute != nullptr) return Rare().weldSubstitute;
    }
    if (Rare().dashObject) return answer(TakeDashObject(detach));
    if (weld || outsideArea) return nullptr;
    if ((flags & CUT_OBJECT_SKIP_PRINTCUT_PRINT) != 0 &&
        cutDrawType == CUT_DRAW_TYPE_PRINTCUT_PRINT) {
        return nullptr;
    }
    if ((flags & CUT_OBJECT_SKIP_PRINTCUT_CUT) != 0 && cutDrawType == CUT_DRAW_TYPE_PRINTCUT_CUT) {
        return nullptr;
    }
    return this;
}
