#include "importexport/framework/importer.h"

#include <cstddef>
#include <vector>

#include "model/object/object.h"
#include "model/object/object_types.h"

CQZ_MivoObject* CQZ_MivoObjectImporter::ImportFile(const CQZ_FilePath&, std::uint32_t) {
    return nullptr;
}

CQZ_MivoObject* CQZ_MivoObjectImporter::ImportFilePage(const CQZ_FilePath&, int, std::uint32_t) {
    return nullptr;
}

bool CQZ_MivoObjectImporter::Probe(const CQZ_FilePath&) {
    return false;
}

namespace {

// The paths of `inner` join the outline of `outer`.
void MergeNestedOutline(CQZ_MivoObject* outer, CQZ_MivoObject* inner) {
    CQZ_MivoPathList* target = outer->GetOwnPathList();
    const CQZ_MivoPathList* source = inner->GetOwnPathList();
    if (target != nullptr && source != nullptr) {
        target->CopyFrom(source, CLONE_NONE);
        outer->UpdatePathBounds();
    }
}

}  // namespace

// Merging never changes the bounds of the object that takes the paths (the
// other lay inside them), so a child that found no partner in one pass finds
// none after later merges either. Restarting every pass at the first child
// therefore comes to the same merges, in the same order, as going on from
// the child being scanned: one sweep instead of a pass per merge.
//
// The children are taken out of the group while they merge, so that no merge
// measures the whole group again; the group is laid out once at the end.
bool CQZ_MivoObjectImporter::FinishImport(CQZ_MivoObject* group) {
    if (group == nullptr) return false;
    CHILD_LIST taken;
    taken.swap(group->children);
    std::vector<CQZ_MivoObject*> order(taken.begin(), taken.end());
    for (CQZ_MivoObject* child : order) child->SetParent(nullptr);
    std::vector<bool> gone(order.size(), false);
    bool merged = false;
    for (std::size_t a = 0; a < order.size(); ++a) {
        if (order[a]->type == OBJECT_TYPE_IMAGE) continue;
        for (std::size_t b = a + 1; b < order.size() && !gone[a]; ++b) {
            if (gone[b] || order[b]->type == OBJECT_TYPE_IMAGE) continue;
            if (order[a]->ContainsBoundsOf(order[b])) {
                MergeNestedOutline(order[a], order[b]);
                gone[b] = true;
                merged = true;
            } else if (order[b]->ContainsBoundsOf(order[a])) {
                MergeNestedOutline(order[b], order[a]);
                gone[a] = true;
                merged = true;
            }
        }
    }
    taken.clear();
    taken.swap(group->children);  // anything added meanwhile (nothing adds) goes after
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (gone[i]) continue;
        group->children.push_back(order[i]);
        order[i]->SetParent(group);
    }
    for (CQZ_MivoObject* extra : taken) group->children.push_back(extra);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (gone[i]) delete order[i];
    }
    if (merged) {
        group->MarkModified();
        group->UpdateLayout();
    }
    return true;
}
