// Copies of shapes and of the shape kinds without their own copy stay of
// their kind: a pasted or duplicated shape is still a shape.
#include "model/kinds/shape.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/kinds/livarot_object.h"

namespace {

TEST(ShapeCopy, CloneKeepsTheShapeKindAndOutline) {
    struct Case {
        const char* name;
        std::unique_ptr<CQZ_MivoObject> source;
    };
    Case cases[] = {
        {"shape", std::make_unique<CQZ_MivoObjectShape>()},
        {"livarot object", std::make_unique<CQZ_MivoObjectLivarot>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.source->outline.AddRectangle(BOX_2D{0, 0, 96, 48});
        c.source->ApplyIdentityPathTransform(TRANSFORM_NONE);
        std::unique_ptr<CQZ_MivoObject> copy(c.source->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(dynamic_cast<CQZ_MivoObjectShape*>(copy.get()), nullptr);
        EXPECT_EQ(copy->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(copy->GetBounds().x1, 96);
        EXPECT_EQ(copy->GetBounds().y1, 48);
    }
}

}  // namespace
