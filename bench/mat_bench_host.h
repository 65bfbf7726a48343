#pragma once
// The main window's side of the mat view as the mat view benchmarks give
// it: one document, no zoom or scroll commands.
#include <cstdint>

#include "matview/view/mat_view_host.h"

class MatBenchHost : public CQZ_MatViewHost {
public:
    PROJECT_DOCUMENT* GetCurrentDocument() override { return document; }
    CQZ_MivoControlMatUI* GetMatView() override { return view; }
    void ZoomIn() override {}
    void ZoomOut() override {}
    void SetScrollRanges(std::int32_t, std::int32_t) override {}
    void SetScrollPosition(std::int32_t, std::int32_t) override {}
    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoControlMatUI* view = nullptr;
};
