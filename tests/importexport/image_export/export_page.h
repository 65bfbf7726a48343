#pragma once
// A document with a 12 x 12 inch mat and one current page, and filled
// rectangles (inches) on it, for the page exports' tests.
#include <gtest/gtest.h>

#include <memory>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"

namespace export_test {

inline CQZ_Color Rgb255(int red, int green, int blue) {
    return MakeRgbColor(red / 255.0, green / 255.0, blue / 255.0);
}

// A closed rectangle in inches, filled, without stroke.
inline std::unique_ptr<CQZ_MivoObjectShape> InchRect(double x0, double y0, double x1, double y1,
                                                     CQZ_Color fill) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
    shape->StoreFillColor(fill);
    shape->strokeType = 0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct ExportPage {
    explicit ExportPage(int orientation = MAT_VERTICAL) {
        document.orientation = orientation;
        document.matWidth = document.matHeight = 12000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
    }
    CQZ_MivoObject* Add(std::unique_ptr<CQZ_MivoObject> object) {
        CQZ_MivoObject* raw = object.get();
        EXPECT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
        return raw;
    }
    CQZ_MivoObject* AddRect(double x0, double y0, double x1, double y1, CQZ_Color fill) {
        return Add(InchRect(x0, y0, x1, y1, fill));
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

}  // namespace export_test
