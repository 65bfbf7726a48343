#pragma once
// Builders and fakes shared by the object model's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/services/selection_set.h"

namespace object_test {

// A shape whose outline is the closed rectangle (internal units).
inline CQZ_MivoObjectShape* NewRectShape(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    return shape;
}

inline void ExpectBox(const BOX_2D& box, double x0, double y0, double x1, double y1,
                      double tolerance = 1e-9) {
    EXPECT_NEAR(box.x0, x0, tolerance);
    EXPECT_NEAR(box.y0, y0, tolerance);
    EXPECT_NEAR(box.x1, x1, tolerance);
    EXPECT_NEAR(box.y1, y1, tolerance);
}

// A selection that records what the pickers ask of it.
class RecordingSelection : public CQZ_SelectionSet {
public:
    struct AddCall {
        CQZ_MivoObject* object;
        bool toggle;
        bool force;
    };

    explicit RecordingSelection(bool scratchSet = false) : scratch(scratchSet) {}

    void Add(CQZ_MivoObject* object, bool toggle, bool force) override {
        adds.push_back(AddCall{object, toggle, force});
    }
    void RemoveDescendants(CQZ_MivoObject* object) override { pruned.push_back(object); }
    bool Remove(CQZ_MivoObject* object) override {
        const auto it = std::find(objects.begin(), objects.end(), object);
        if (it == objects.end()) return false;
        objects.erase(it);
        return true;
    }
    void Clear() override { objects.clear(); }
    bool IsScratch() const override { return scratch; }
    std::vector<CQZ_MivoObject*>& GetObjects() override { return objects; }

    bool scratch;
    std::vector<AddCall> adds;
    std::vector<CQZ_MivoObject*> pruned;
    std::vector<CQZ_MivoObject*> objects;
};

}  // namespace object_test
