#pragma once
// A selection for tests with the editing subsystem's rules, recording what it
// is asked. Every Add and RemoveDescendants call is logged first. Removing
// unmarks the object and clearing unmarks everything (a scratch set marks
// nothing). Adding either only logs the call (for the pickers' tests, which
// look at the calls alone) or selects as the editing subsystem does: the
// object is marked and its selected descendants are dropped.
#include <algorithm>
#include <memory>
#include <vector>

#include "model/object/object.h"
#include "model/services/selection_set.h"

namespace service_fakes {

class FakeSelection : public CQZ_SelectionSet {
public:
    struct AddCall {
        CQZ_MivoObject* object;
        bool toggle;
        bool force;
    };

    // What Add does after logging the call.
    enum class OnAdd { Record, Select };

    explicit FakeSelection(bool scratchSet = false, OnAdd onAddRule = OnAdd::Record)
        : scratch(scratchSet), onAdd(onAddRule) {}

    void Add(CQZ_MivoObject* object, bool toggle, bool force) override {
        adds.push_back(AddCall{object, toggle, force});
        if (onAdd == OnAdd::Record || object == nullptr || object->locked) return;
        if (toggle && Remove(object)) return;
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
        if (scratch) return;
        object->SetSelected(true, true);
        RemoveDescendants(object);
    }
    void RemoveDescendants(CQZ_MivoObject* object) override {
        pruned.push_back(object);
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](CQZ_MivoObject* o) { return object->HasChild(o); }),
                      objects.end());
    }
    bool Remove(CQZ_MivoObject* object) override {
        const auto it = std::find(objects.begin(), objects.end(), object);
        if (it == objects.end()) return false;
        objects.erase(it);
        if (!scratch) object->SetSelected(false, false);
        return true;
    }
    void Clear() override {
        if (!scratch) {
            for (CQZ_MivoObject* object : objects) object->SetSelected(false, true);
        }
        objects.clear();
        ++clears;
    }
    bool IsScratch() const override { return scratch; }
    std::vector<CQZ_MivoObject*>& GetObjects() override { return objects; }

    bool scratch;
    OnAdd onAdd;
    std::vector<CQZ_MivoObject*> objects;
    std::vector<AddCall> adds;
    std::vector<CQZ_MivoObject*> pruned;  // the objects whose descendants were dropped
    int clears = 0;
};

// Gives every new page a FakeSelection of its own that selects on Add.
class FakeSelectionFactory : public CQZ_SelectionSetFactory {
public:
    std::unique_ptr<CQZ_SelectionSet> CreateSelectionSet(PAGE_DATA* /*page*/) override {
        return std::make_unique<FakeSelection>(false, FakeSelection::OnAdd::Select);
    }
};

}  // namespace service_fakes
