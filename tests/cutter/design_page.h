#pragma once
// A document of a 12 x 12 inch mat with one current page, and rectangles
// (inches) added to that page as designs to cut.
#include <gtest/gtest.h>

#include <memory>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"

struct DesignPage {
    DesignPage() {
        document.orientation = MAT_HORIZONTAL;
        document.matWidth = document.matHeight = 12000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
    }
    DesignPage(double x0, double y0, double x1, double y1) : DesignPage() {
        AddRectangle(x0, y0, x1, y1);
    }
    void AddRectangle(double x0, double y0, double x1, double y1) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        EXPECT_TRUE(page->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};
