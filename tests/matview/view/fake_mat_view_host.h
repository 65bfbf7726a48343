#pragma once
// A main window stand-in for the mat view's tests: it records the zoom and
// scroll calls and stores scroll positions into the view as the main
// window does.
#include <cstdint>
#include <string>
#include <vector>

#include "matview/view/mat_view.h"
#include "matview/view/mat_view_host.h"

class FakeMatViewHost : public CQZ_MatViewHost {
public:
    PROJECT_DOCUMENT* GetCurrentDocument() override { return document; }
    CQZ_MivoControlMatUI* GetMatView() override { return view; }
    void ZoomIn() override { calls.push_back("ZoomIn"); }
    void ZoomOut() override { calls.push_back("ZoomOut"); }
    void SetScrollRanges(std::int32_t x, std::int32_t y) override {
        calls.push_back("SetScrollRanges " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetScrollPosition(std::int32_t x, std::int32_t y) override {
        calls.push_back("SetScrollPosition " + std::to_string(x) + " " + std::to_string(y));
        if (view == nullptr) return;
        view->scrollX = x < 0 ? 0 : x;
        view->scrollY = y < 0 ? 0 : y;
        view->OnScroll();
    }

    PROJECT_DOCUMENT* document = nullptr;
    CQZ_MivoControlMatUI* view = nullptr;
    std::vector<std::string> calls;
};
