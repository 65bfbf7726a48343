#pragma once
// The document the project and undo benchmarks work on: one page with one
// layer holding `count` rectangles of four nodes side by side.
#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"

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
