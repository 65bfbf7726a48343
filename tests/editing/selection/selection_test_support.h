#pragma once
// A page of a fresh document whose selection is the editing subsystem's
// SELECTION_SET, builders of the objects the selection tests use (sizes in
// inches), and a check of the selection's invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "tests/model/services/scoped_model_services.h"

namespace selection_test {

using Objects = std::vector<CQZ_MivoObject*>;
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// A shape that counts how often its transform is baked in (the identity
// applied through it) and its attachments rebuilt.
class CountingShape : public CQZ_MivoObjectShape {
public:
    void ApplyIdentityTransform(TRANSFORM_FLAGS flags) override {
        ++bakes;
        CQZ_MivoObjectShape::ApplyIdentityTransform(flags);
    }
    int RebuildAllAttachments(REBUILD_FLAGS flags) override {
        rebuildFlags.push_back(flags);
        return CQZ_MivoObjectShape::RebuildAllAttachments(flags);
    }
    int bakes = 0;
    std::vector<REBUILD_FLAGS> rebuildFlags;
};

// A closed rectangle from (x0, y0) to (x1, y1), inches.
inline CountingShape* Rect(double x0, double y0, double x1, double y1) {
    auto* shape = new CountingShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// A new container of the kind holding the children in order.
template <typename Container = CQZ_MivoObjectGroup>
Container* Contain(std::initializer_list<CQZ_MivoObject*> children) {
    auto* container = new Container;
    for (CQZ_MivoObject* child : children) container->AddChild(child);
    return container;
}

// The bounds of an object in inches.
inline BOX_2D InchBounds(CQZ_MivoObject* object) {
    const BOX_2D& b = object->GetBounds();
    return BOX_2D{b.x0 / kUnits, b.y0 / kUnits, b.x1 / kUnits, b.y1 / kUnits};
}

inline void ExpectBox(const BOX_2D& actual, const BOX_2D& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x0, expected.x0, tolerance);
    EXPECT_NEAR(actual.y0, expected.y0, tolerance);
    EXPECT_NEAR(actual.x1, expected.x1, tolerance);
    EXPECT_NEAR(actual.y1, expected.y1, tolerance);
}

inline void CollectTree(CQZ_MivoObject* object, Objects& out) {
    for (CQZ_MivoObject* child : object->children) {
        out.push_back(child);
        CollectTree(child, out);
    }
}

inline bool IsInside(const CQZ_MivoObject* object, const CQZ_MivoObject* ancestor) {
    for (const CQZ_MivoObject* up = object->parent; up != nullptr; up = up->parent) {
        if (up == ancestor) return true;
    }
    return false;
}

// The rules a page's set keeps: each object listed once; none inside
// another; listed objects marked with their whole subtree; a marked object
// listed or inside a listed one.
inline void ExpectInvariants(SELECTION_SET& set, CQZ_MivoObject* root) {
    const Objects& listed = set.objects;
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(std::count(listed.begin(), listed.end(), listed[i]), 1) << "listed twice";
        for (CQZ_MivoObject* other : listed) {
            EXPECT_FALSE(IsInside(listed[i], other)) << "listed inside another listed object";
        }
        Objects subtree{listed[i]};
        CollectTree(listed[i], subtree);
        for (CQZ_MivoObject* object : subtree) EXPECT_TRUE(object->selected) << "unmarked";
    }
    Objects all;
    CollectTree(root, all);
    for (CQZ_MivoObject* object : all) {
        if (!object->selected) continue;
        const bool covered = std::any_of(listed.begin(), listed.end(), [&](CQZ_MivoObject* l) {
            return l == object || IsInside(object, l);
        });
        EXPECT_TRUE(covered) << "marked but neither listed nor inside a listed object";
    }
}

// A page of a fresh document with the editing subsystem's selection.
class SelectionTest : public ::testing::Test {
public:
    void SetUp() override {
        page = std::make_unique<PAGE_DATA>(&document);
        ASSERT_NE(GetPageSelection(page.get()), nullptr);
    }

    SELECTION_SET& Selection() { return *GetPageSelection(page.get()); }
    CQZ_MivoObject* Root() { return page->root.get(); }
    template <typename... Layers>
    void AddLayers(Layers*... layers) {
        for (CQZ_MivoObject* layer : {static_cast<CQZ_MivoObject*>(layers)...}) {
            ASSERT_TRUE(page->AddObject(layer, ADD_OBJECT_NONE, nullptr));
        }
    }
    void Select(std::initializer_list<CQZ_MivoObject*> objects) {
        for (CQZ_MivoObject* object : objects) Selection().Add(object, false, false);
    }
    // Exactly these objects, added in order (hidden ones too with force).
    void Reselect(const Objects& objects, bool force = false) {
        Selection().Clear();
        for (CQZ_MivoObject* object : objects) Selection().Add(object, false, force);
    }

    SELECTION_SET_FACTORY factory;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &factory};
    PROJECT_DOCUMENT document;
    std::unique_ptr<PAGE_DATA> page;
};

}  // namespace selection_test
