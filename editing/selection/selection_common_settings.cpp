// The rhinestone, lattice and line-fill settings the listed objects share.
#include <functional>

#include "editing/selection/selection_set.h"
#include "editing/selection/shape_operation_services.h"
#include "foundation/prefs/rhinestone_settings.h"
#include "model/object/lattice_settings.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/object.h"

namespace {

// Visits the leaves of the object's subtree depth first, children in order;
// a container type without children is no leaf. False from the visitor
// ends the walk (and the answer is false).
bool VisitLeaves(CQZ_MivoObject* object, const std::function<bool(CQZ_MivoObject*)>& visit) {
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) {
            if (!VisitLeaves(child, visit)) return false;
        }
        return true;
    }
    if (IsGroupLikeType(object->type)) return true;
    return visit(object);
}

bool LineFillsDiffer(const CQZ_LineFillSettingsRecord& a, const CQZ_LineFillSettingsRecord& b) {
    if (&a == &b) return false;
    CQZ_SelectionShapeServices* services = GetSelectionShapeServices();
    // Only the shape operations make line-fill records; without them no
    // field can be read, and claiming the records agree could be wrong.
    return services == nullptr || services->CompareLineFillSettings(a, b);
}

}  // namespace

void SELECTION_SET::GetCommonRhinestone(RHINESTONE_SETTINGS& out, bool& isMixed) {
    bool found = false;
    for (CQZ_MivoObject* object : objects) {
        const bool goOn = VisitLeaves(object, [&](CQZ_MivoObject* leaf) {
            const RHINESTONE_SETTINGS* settings = leaf->GetRhinestoneSettings();
            if (settings == nullptr) return true;
            if (!found) {
                out = *settings;
                found = true;
                return true;
            }
            if (*settings == out) return true;
            isMixed = true;
            return false;
        });
        if (!goOn) return;
    }
}

void SELECTION_SET::GetCommonLattice(LATTICE_SETTINGS& out, bool& isMixed) {
    bool found = false;
    for (CQZ_MivoObject* object : objects) {
        const LATTICE_SETTINGS* settings = object->GetLatticeSettings();
        if (settings == nullptr) continue;
        if (!found) {
            out = *settings;
            found = true;
        } else if (!(*settings == out)) {
            isMixed = true;
            return;
        }
    }
}

void SELECTION_SET::GetCommonLineFill(std::unique_ptr<CQZ_LineFillSettingsRecord>& out,
                                      bool& isMixed) {
    bool found = false;
    for (CQZ_MivoObject* object : objects) {
        const bool goOn = VisitLeaves(object, [&](CQZ_MivoObject* leaf) {
            const CQZ_LineFillSettingsRecord* settings = leaf->GetLineFillSettings();
            if (settings == nullptr) return true;
            if (!found) {
                out.reset(settings->Clone());
                found = true;
                return true;
            }
            if (!LineFillsDiffer(*settings, *out)) return true;
            isMixed = true;
            return false;
        });
        if (!goOn) return;
    }
}
