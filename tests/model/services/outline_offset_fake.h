#pragma once
// An outline offset that records its requests and offsets rectangles exactly.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/kinds/shape.h"
#include "model/services/outline_offset.h"
#include "tests/model/services/grown_box.h"

namespace service_fakes {

// Offsets like a real outline offset on rectangles: the first path's box
// grows by the distance, every other path's box (a hole) shrinks by it.
class FakeOffset : public CQZ_OutlineOffsetService {
public:
    std::unique_ptr<CQZ_MivoObject> OffsetObject(CQZ_MivoObject* object,
                                                 const OUTLINE_OFFSET_REQUEST& request) override {
        requests.push_back(request);
        auto shadow = std::make_unique<CQZ_MivoObjectShape>();
        const std::vector<BEZIER_PATH*>& paths = object->GetPathList(PATH_LIST_STYLE)->paths;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const double by = i == 0 ? request.distance : -request.distance;
            shadow->outline.AddRectangle(Grown(paths[i]->bounds, by));
        }
        return shadow;
    }
    std::vector<OUTLINE_OFFSET_REQUEST> requests;
};

}  // namespace service_fakes
