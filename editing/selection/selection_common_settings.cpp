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

// The common settings of the leaves of the listed subtrees: the first leaf
// with settings is copied into out (`copy`), each later one compared with
// out (`differ`); the first difference sets isMixed and ends the visit.
template <typename Settings, typename Copy, typename Differ>
void CommonLeafSettings(const std::vector<CQZ_MivoObject*>& objects,
                        Settings* (CQZ_MivoObject::*get)(), Copy copy, Differ differ,
                        bool& isMixed) {
    bool found = false;
    for (CQZ_MivoObject* object : objects) {
        const bool goOn = VisitLeaves(object, [&](CQZ_MivoObject* leaf) {
            const Settings* settings = (leaf->*get)();
            if (settings == nullptr) return true;
            if (!found) {
                copy(*settings);
                found = true;
                return true;
            }
            if (!differ(*settings)) return true;
            isMixed = true;
            return false;
        });
        if (!goOn) return;
    }
}

}  // namespace

void SELECTION_SET::GetCommonRhinestone(RHINESTONE_SETTINGS& out, bool& isMixed) {
    CommonLeafSettings<RHINESTONE_SETTINGS>(
        objects, &CQZ_MivoObject::GetRhinestoneSettings,
        [&](const RHINESTONE_SETTINGS& first) { out = first; },
        [&](const RHINESTONE_SETTINGS& later) { return !(later == out); }, isMixed);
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
    CommonLeafSettings<CQZ_LineFillSettingsRecord>(
        objects, &CQZ_MivoObject::GetLineFillSettings,
        [&](const CQZ_LineFillSettingsRecord& first) { out.reset(first.Clone()); },
        [&](const CQZ_LineFillSettingsRecord& later) { return LineFillsDiffer(later, *out); },
        isMixed);
}
