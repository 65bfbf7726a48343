/*
 * Finds the containers of an account that are kept alive only by each other, and empties them so
 * that their reference counts can reach zero. It works by trial subtraction: references held by
 * containers are taken off each count, whatever still has a positive count is a root, and
 * everything reachable from the roots is kept. ForEachHeld serves both the subtraction and the
 * walk from the roots.
 */
#include "importexport/postscript/ps_cycles.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"

namespace {

using PsContainerRefs = std::unordered_map<CQZ_PostscriptVM_Object*, int64_t>;

// Calls `visit` with every object the container holds a reference to; a
// cell that several arrays share holds one reference, so each cell counts
// once over the whole walk.
template <typename Visit>
void ForEachHeld(CQZ_PostscriptVM_Object* container, std::unordered_set<PS_ELEMENT_CELL*>& cells,
                 Visit visit) {
    if (auto* dict = dynamic_cast<CQZ_PostscriptVM_Object_Dict*>(container)) {
        for (auto& entry : dict->entries) visit(entry.second);
        return;
    }
    if (auto* array = dynamic_cast<CQZ_PostscriptVM_Object_Array*>(container)) {
        for (PS_ELEMENT_CELL* cell : array->elements) {
            if (cell && cells.insert(cell).second) visit(cell->object);
        }
    }
}

}  // namespace

void BreakPostscriptCycles(CQZ_PostscriptVM_Account* account) {
    if (!account || account->containers.empty()) return;
    // References from outside the containers.
    PsContainerRefs outside;
    // For a dictionary that holds itself and nothing else does, the count is 1, its own entry
    // takes off 1, and 0 remains: no outside holder.
    for (CQZ_PostscriptVM_Object* container : account->containers)
        outside[container] = container->refCount;
    std::unordered_set<PS_ELEMENT_CELL*> cells;
    for (CQZ_PostscriptVM_Object* container : account->containers) {
        ForEachHeld(container, cells, [&](CQZ_PostscriptVM_Object* held) {
            auto found = outside.find(held);
            if (found != outside.end()) --found->second;
        });
    }
    // What a holder outside reaches stays.
    std::unordered_set<CQZ_PostscriptVM_Object*> kept;
    std::vector<CQZ_PostscriptVM_Object*> pending;
    for (const auto& [container, count] : outside) {
        if (count > 0 && kept.insert(container).second) pending.push_back(container);
    }
    // The walk needs a fresh set: the first one already contains every cell seen, so with it no
    // array would show its elements again.
    std::unordered_set<PS_ELEMENT_CELL*> keptCells;
    // An explicit list replaces recursion, so deeply nested containers do not use up the call
    // stack.
    while (!pending.empty()) {
        CQZ_PostscriptVM_Object* container = pending.back();
        pending.pop_back();
        ForEachHeld(container, keptCells, [&](CQZ_PostscriptVM_Object* held) {
            if (outside.count(held) && kept.insert(held).second) pending.push_back(held);
        });
    }
    std::vector<CQZ_PostscriptVM_Object*> garbage;
    for (const auto& entry : outside) {
        if (!kept.count(entry.first)) garbage.push_back(RetainObject(entry.first));
    }
    // Held here while they are emptied, so none goes half-way through.
    for (CQZ_PostscriptVM_Object* container : garbage) {
        if (auto* dict = dynamic_cast<CQZ_PostscriptVM_Object_Dict*>(container)) {
            dict->Clear();
        } else if (auto* array = dynamic_cast<CQZ_PostscriptVM_Object_Array*>(container)) {
            array->ReleaseElements();
        }
    }
    // These releases may destroy containers, whose destructors erase them from the account's set;
    // the loop runs over its own list and is not disturbed.
    for (CQZ_PostscriptVM_Object* container : garbage) ReleaseObject(container);
}
