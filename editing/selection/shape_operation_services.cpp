// The installed shape-operation services of the selection.
#include "editing/selection/shape_operation_services.h"

namespace {
CQZ_SelectionShapeServices* installed = nullptr;
}  // namespace

void SetSelectionShapeServices(CQZ_SelectionShapeServices* services) {
    installed = services;
}

CQZ_SelectionShapeServices* GetSelectionShapeServices() {
    return installed;
}
