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
#include "document_fakes.h"
#include "model/kinds/shape.h"
#include "model/services/boolean_operation.h"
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

// Records every boolean operation made, its sources and what it ran.
class RecordingBooleanOperations : public CQZ_BooleanOperationFactory {
public:
    struct Run {
        std::vector<CQZ_MivoObject*> sources;
        std::string operation;  // "union" or "erase"
        int option = -1;
    };

    std::unique_ptr<CQZ_BooleanOperation> CreateBooleanOperation() override {
        runs.emplace_back();
        return std::make_unique<Operation>(runs.back());
    }

    std::deque<Run> runs;  // stable references for the operations in flight

private:
    class Operation : public CQZ_BooleanOperation {
    public:
        explicit Operation(Run& run) : run_(run) {}
        int CollectLeaves(CQZ_MivoObject* object) override {
            const size_t before = run_.sources.size();
            object->CollectLeaves(run_.sources, LEAVES_ALL);
            return static_cast<int>(run_.sources.size() - before);
        }
        void Union(int option) override {
            run_.operation = "union";
            run_.option = option;
        }
        void Erase(int option) override {
            run_.operation = "erase";
            run_.option = option;
        }

    private:
        Run& run_;
    };
};

}  // namespace page_test

namespace page_test {

// A page of a fresh document, with selections made by FakeSelection.
class PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetSelectionSetFactory(&selections);
        page = std::make_unique<PAGE_DATA>(&document);
    }
    void TearDown() override {
        page.reset();
        SetSelectionSetFactory(nullptr);
        SetBooleanOperationFactory(nullptr);
    }

    service_fakes::FakeSelection& Selection() {
        return static_cast<service_fakes::FakeSelection&>(*page->selection);
    }
    CQZ_MivoObjectRoot& Root() { return *page->root; }
    // Appends layers as AddObject does, without an action.
    template <typename... Objects>
    void AddLayers(Objects*... objects) {
        for (CQZ_MivoObject* object : {static_cast<CQZ_MivoObject*>(objects)...}) {
            ASSERT_TRUE(page->AddObject(object, 0, nullptr));
        }
    }

    service_fakes::FakeSelectionFactory selections;
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

}  // namespace page_test
