// The knife tool.
#include "tools/edit/knife_tool.h"

#include "matview/view/mat_view.h"
#include "shapeops/knife.h"

// Cuts along the finished drag by handing EditAlongLine a callback that loads the leaves of the
// given objects into one knife; without a drag nothing happens.
void CQZ_MivoToolUI_Cut::FinishCut(std::uint32_t) {
    if (drag == nullptr) return;
    const double x0 = drag->startX, y0 = drag->startY, x1 = drag->lastX, y1 = drag->lastY;
    EditAlongLine("Knife", [&](const std::vector<CQZ_MivoObject*>& objects) {
        CQZ_MivoObjectUtilsKnife knife;
        for (CQZ_MivoObject* object : objects) knife.AddObject(object, LEAVES_ALL);
        return knife.Cut(x0, y0, x1, y1);
    });
}
