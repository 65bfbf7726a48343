#pragma once
// Fakes and builders shared by the page tests: a selection that behaves like
// the editing subsystem's, a shape kind that can be copied, and a boolean
// operation that records what it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "tests/model/services/boolean_operation_fake.h"
#include "tests/model/services/document_service_fakes.h"
#include "tests/model/services/scoped_model_services.h"

namespace page_test {

using Objects = std::vector<CQZ_MivoObject*>;

// A selection with the editing subsystem's rules: adding marks the object
// and drops its selected descendants; clearing unmarks everything.
class ListSelection : public CQZ_SelectionSet {
public:
    void Add(CQZ_MivoObject* object, bool toggle, bool /*force*/) override {
        if (object == nullptr || object->locked) return;
        if (toggle && Remove(object)) return;
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) {
            objects.push_back(object);
        }
        object->SetSelected(true, true);
        RemoveDescendants(object);
    }
    void RemoveDescendants(CQZ_MivoObject* object) override {
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](CQZ_MivoObject* o) { return object->HasChild(o); }),
                      objects.end());
    }
    bool Remove(CQZ_MivoObject* object) override {
        const auto it = std::find(objects.begin(), objects.end(), object);
        if (it == objects.end()) return false;
        objects.erase(it);
        object->SetSelected(false, false);
        return true;
    }
    void Clear() override {
        for (CQZ_MivoObject* object : objects) object->SetSelected(false, true);
        objects.clear();
        ++clears;
    }
    bool IsScratch() const override { return false; }
    std::vector<CQZ_MivoObject*>& GetObjects() override { return objects; }

    std::vector<CQZ_MivoObject*> objects;
    int clears = 0;
};

class ListSelectionFactory : public CQZ_SelectionSetFactory {
public:
    std::unique_ptr<CQZ_SelectionSet> CreateSelectionSet(PAGE_DATA* /*page*/) override {
        return std::make_unique<ListSelection>();
    }
};

// A shape that copies itself (outline, transform, bounds and name) and
// counts how many of its kind are alive.
class CopyableShape : public CQZ_MivoObjectShape {
public:
    CopyableShape() { ++alive; }
    ~CopyableShape() override { --alive; }
    CQZ_MivoObject* Clone(int flags, int /*propertyFlags*/) override {
        auto* copy = new CopyableShape;
        if ((flags & CLONE_OUTLINE) != 0) {
            copy->outline.CopyFrom(&outline, CLONE_NONE);
            copy->transform = transform;
            copy->bounds = bounds;
            copy->outlineBounds = outlineBounds;
        }
        copy->name = name;
        return copy;
    }
    int RebuildAllAttachments(int /*flags*/) override {
        ++rebuilds;
        return 0;
    }

    static inline int alive = 0;
    int rebuilds = 0;
};

// A kind whose copies cannot be made.
class UncopyableShape : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObject* Clone(int /*flags*/, int /*propertyFlags*/) override { return nullptr; }
};

// A copyable rectangle in internal units.
inline CopyableShape* NewRect(double x0, double y0, double x1, double y1) {
    auto* shape = new CopyableShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->UpdatePathBounds();
    return shape;
}

// A new container of the kind holding the children in order.
template <typename Container>
Container* Contain(std::initializer_list<CQZ_MivoObject*> children) {
    auto* container = new Container;
    for (CQZ_MivoObject* child : children) container->AddChild(child);
    return container;
}

}  // namespace page_test

namespace page_test {

// A page of a fresh document, with selections made by ListSelection.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override { page = std::make_unique<PAGE_DATA>(&document); }

    ListSelection& Selection() { return static_cast<ListSelection&>(*page->selection); }
    CQZ_MivoObjectRoot& Root() { return *page->root; }
    // Appends layers as AddObject does, without an action.
    template <typename... Objects>
    void AddLayers(Objects*... objects) {
        for (CQZ_MivoObject* object : {static_cast<CQZ_MivoObject*>(objects)...}) {
            ASSERT_TRUE(page->AddObject(object, 0, nullptr));
        }
    }

    ListSelectionFactory selections;
    // Tests install more services through it; all go with the fixture.
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &selections};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

}  // namespace page_test
