#pragma once
// The rectangles the document, object tree and page benchmarks work on: four
// nodes each, side by side in rows of 100.
#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"

// One page with one layer holding `count` rectangles.
inline void FillDocument(PROJECT_DOCUMENT& document, int count) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    document.currentPage = page;
    auto* layer = new CQZ_MivoObjectGroupFolder();
    page->root->AddChild(layer);
    std::vector<std::unique_ptr<CQZ_MivoObject>> shapes;
    for (int i = 0; i < count; ++i) {
        auto* shape = new CQZ_MivoObjectShape();
        const double x = (i % 100) * 12.0 + 0.1;
        const double y = (i / 100) * 12.0 + 0.3;
        shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
        shapes.push_back(std::unique_ptr<CQZ_MivoObject>(shape));
    }
    layer->AppendChildren(std::move(shapes));
}

// `count` such rectangles not yet on any page, for the caller to add.
inline std::vector<CQZ_MivoObject*> MakeRectangles(int count) {
    std::vector<CQZ_MivoObject*> shapes;
    shapes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto* shape = new CQZ_MivoObjectShape;
        const double x = (i % 100) * 12.0;
        const double y = (i / 100) * 12.0;
        shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
        shapes.push_back(shape);
    }
    return shapes;
}
