#include "cutter/paths/cut_shape_operations.h"

#include <atomic>
#include <numeric>

#include "cutter/paths/livarot_shape_operations.h"
#include "model/object/object.h"

namespace {

CQZ_LivarotCutShapeOperations& LivarotOperations() {
    static CQZ_LivarotCutShapeOperations operations;
    return operations;
}

std::atomic<CQZ_CutShapeOperations*> g_installed{nullptr};

// The representative of an index in a disjoint-set forest.
size_t Root(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

}  // namespace

CQZ_CutShapeOperations* GetCutShapeOperations() {
    CQZ_CutShapeOperations* installed = g_installed.load();
    return installed != nullptr ? installed : &LivarotOperations();
}

void SetCutShapeOperations(CQZ_CutShapeOperations* operations) {
    g_installed.store(operations);
}

std::vector<std::vector<CQZ_MivoObject*>> GroupOverlappingObjects(
    const std::vector<CQZ_MivoObject*>& objects) {
    std::vector<CQZ_MivoObject*> present;
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) present.push_back(object);
    }
    std::vector<size_t> parent(present.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    for (size_t i = 0; i < present.size(); ++i) {
        for (size_t j = i + 1; j < present.size(); ++j) {
            if (present[i]->IntersectsBoundsOf(present[j])) {
                parent[Root(parent, j)] = Root(parent, i);
            }
        }
    }
    std::vector<std::vector<CQZ_MivoObject*>> clusters;
    std::vector<size_t> clusterOfRoot(present.size(), SIZE_MAX);
    for (size_t i = 0; i < present.size(); ++i) {
        const size_t root = Root(parent, i);
        if (clusterOfRoot[root] == SIZE_MAX) {
            clusterOfRoot[root] = clusters.size();
            clusters.emplace_back();
        }
        clusters[clusterOfRoot[root]].push_back(present[i]);
    }
    return clusters;
}
