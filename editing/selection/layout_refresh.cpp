// Bounds of many changed objects and of their ancestors, each once.
#include "editing/selection/layout_refresh.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/object/object.h"

void RefreshLayouts(const std::vector<CQZ_MivoObject*>& objects) {
    // Each ancestor with its depth below the top of its tree, found by one
    // climb per object that stops at the first ancestor met before.
    std::unordered_map<CQZ_MivoObject*, int> depthOf;
    std::vector<CQZ_MivoObject*> chain;
    for (CQZ_MivoObject* object : objects) {
        object->RefreshBoundsFromChildren();
        chain.clear();
        CQZ_MivoObject* up = object->parent;
        while (up != nullptr && depthOf.find(up) == depthOf.end()) {
            chain.push_back(up);
            up = up->parent;
        }
        int depth = up == nullptr ? 0 : depthOf[up] + 1;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            depthOf.emplace(*it, depth++);
        }
    }
    std::vector<std::pair<int, CQZ_MivoObject*>> ancestors;
    ancestors.reserve(depthOf.size());
    for (const auto& [ancestor, depth] : depthOf) {
        ancestors.emplace_back(depth, ancestor);
    }
    // Deepest first, so each takes its children's final bounds.
    std::sort(ancestors.begin(), ancestors.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& entry : ancestors) {
        entry.second->TakeBoundsFromChildren();
    }
}
