#pragma once
// A page with the editing selection and a recording source of snap settings
// that the snap tests install for their lifetime.
#include <vector>

#include "editing/snap/snap_lines.h"
#include "tests/editing/selection/selection_test_support.h"

namespace snap_test {

using namespace selection_test;

// Answers the settings a test sets and counts how often snapping asked.
class RecordingSnapSettings : public CQZ_SnapSettingsService {
public:
    SNAP_SETTINGS GetSnapSettings() override {
        ++reads;
        return settings;
    }
    SNAP_SETTINGS settings;
    int reads = 0;
};

class SnapTest : public SelectionTest {
public:
    void SetUp() override {
        SelectionTest::SetUp();
        SetSnapSettingsService(&source);
        Settings() = SNAP_SETTINGS{};
        Settings().snapToObjects = true;
    }
    void TearDown() override { SetSnapSettingsService(nullptr); }

    SNAP_SETTINGS& Settings() { return source.settings; }
    SNAP_LINES Lines() { return SnapLinesOf(*page); }
    // A guideline at the position (inches).
    void AddGuide(bool vertical, double inches) {
        auto guide = std::make_unique<CQZ_MivoGuideline>();
        guide->direction = vertical ? GUIDELINE_VERTICAL : GUIDELINE_HORIZONTAL;
        (vertical ? guide->x : guide->y) = inches;
        ASSERT_TRUE(page->guidelines->Add(guide));
    }
    // Positions of a list, in order.
    static std::vector<int32_t> Positions(const SNAP_LINES::LineList& list) {
        std::vector<int32_t> out;
        for (const auto& line : list) out.push_back(line->position);
        return out;
    }

    RecordingSnapSettings source;
};

// A rectangle in internal units.
inline BOX_2D Box(double x0, double y0, double x1, double y1) {
    return BOX_2D{x0, y0, x1, y1};
}

// A rectangle object in internal units.
inline CountingShape* UnitRect(double x0, double y0, double x1, double y1) {
    auto* shape = new CountingShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

}  // namespace snap_test
