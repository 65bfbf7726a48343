#pragma once
// The cut settings' lists laid out off screen (no window: they compose into
// their surfaces, which the tests read), with shapes for their thumbnails and
// an owner that counts the refreshes the lists ask for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutui/lists/cut_list_owner.h"
#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "ui/controls/control_scroll_view.h"

namespace cut_lists_test {

class CountingOwner : public CQZ_MivoCutListOwner {
public:
    void RefreshCutSettings(int flags) override { refreshes.push_back(flags); }
    void OnLayerGroupChosen(CUT_MATERIAL_GROUP* group) override { chosen.push_back(group); }
    std::vector<int> refreshes;
    std::vector<CUT_MATERIAL_GROUP*> chosen;
};

// A scroll host without bars that keeps the position asked for.
class KeepingScrollHost : public CQZ_ControlScrollView {
public:
    void SetScrollPosition(int x, int y) override {
        storedX = x;
        storedY = y;
    }
    void GetScrollPosition(int& x, int& y) override {
        x = storedX;
        y = storedY;
    }
};

// Shapes the tests keep alive; coordinates in internal units (96 an inch).
class ShapeStore {
public:
    CQZ_MivoObject* Rectangle(double x, double y, double w, double h, const char16_t* name = u"") {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        auto* path = new BEZIER_PATH;
        path->MoveTo(x, y);
        path->LineTo(x + w, y);
        path->LineTo(x + w, y + h);
        path->LineTo(x, y + h);
        path->Close();
        shape->outline.AddPath(path);
        shape->UpdateBounds();
        shape->name.Assign(name);
        CQZ_MivoObject* object = shape.get();
        shapes.push_back(std::move(shape));
        return object;
    }
    std::vector<std::unique_ptr<CQZ_MivoObject>> shapes;
};

}  // namespace cut_lists_test
