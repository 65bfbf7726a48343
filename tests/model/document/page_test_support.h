#pragma once
// Fakes and builders shared by the page tests: a shape kind that can be
// copied, a boolean operation that records what it is asked, and a page whose
// selections are service_fakes::FakeSelection.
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
#include "tests/model/services/selection_fake.h"

namespace page_test {

using Objects = std::vector<CQZ_MivoObject*>;

// A shape that copies itself (outline, transform, bounds and name) and
// counts how many of its kind are alive.
class CopyableShape : public CQZ_MivoObjectShape {
public:
    CopyableShape() { ++alive; }
    ~CopyableShape() override { --alive; }
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS /*propertyFlags*/) override {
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
    int RebuildAllAttachments(REBUILD_FLAGS /*flags*/) override {
        ++rebuilds;
        return 0;
    }

    static inline int alive = 0;
    int rebuilds = 0;
};

// A kind whose copies cannot be made.
class UncopyableShape : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObject* Clone(CLONE_FLAGS /*flags*/, COPY_FLAGS /*propertyFlags*/) override {
        return nullptr;
    }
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

// A page of a fresh document, with selections made by FakeSelection.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override { page = std::make_unique<PAGE_DATA>(&document); }

    service_fakes::FakeSelection& Selection() {
        return static_cast<service_fakes::FakeSelection&>(*page->selection);
    }
    CQZ_MivoObjectRoot& Root() { return *page->root; }
    // Appends layers as AddObject does, without an action.
    template <typename... Objects>
    void AddLayers(Objects*... objects) {
        for (CQZ_MivoObject* object : {static_cast<CQZ_MivoObject*>(objects)...}) {
            ASSERT_TRUE(page->AddObject(object, ADD_OBJECT_NONE, nullptr));
        }
    }

    service_fakes::FakeSelectionFactory selections;
    // Tests install more services through it; all go with the fixture.
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &selections};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

}  // namespace page_test
