#pragma once
// Builders and fakes shared by the object model's tests.
#include <gtest/gtest.h>

#include "model/kinds/shape.h"
#include "model/object/object.h"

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

}  // namespace object_test
