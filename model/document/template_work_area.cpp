/*
 * The process-wide list is built on the first call and holds at most one kind 0 record made here.
 */
#include "model/document/template_work_area.h"

#include "foundation/files/program_folders.h"

std::vector<std::unique_ptr<TEMPLATE_WORK_AREA>>& TemplateWorkAreas() {
    static std::vector<std::unique_ptr<TEMPLATE_WORK_AREA>> areas;
    return areas;
}

TEMPLATE_WORK_AREA* CreateTemplateWorkArea() {
    auto& areas = TemplateWorkAreas();
    for (const auto& area : areas) {
        if (area->kind == 0) {
            return nullptr;
        }
    }
    auto area = std::make_unique<TEMPLATE_WORK_AREA>();
    MakeTempFilePath(area->folder, u"mivotemplate", true);
    areas.push_back(std::move(area));
    // The pointer stays valid when the list grows, since only the owning pointers move.
    return areas.back().get();
}
