#pragma once
// The cut shape operations on the Livarot sweep engine: every outline is
// swept into a clean even-odd area first, so a union keeps the area any source
// covers and a crop keeps the area inside the rectangle (closed outlines give
// closed pieces, which cut apart along the rectangle's edge).
#include "cutter/paths/cut_shape_operations.h"

class CQZ_LivarotCutShapeOperations : public CQZ_CutShapeOperations {
public:
    std::unique_ptr<CQZ_MivoObject> UnionObjects(const std::vector<CQZ_MivoObject*>& objects,
                                                 bool simplify) override;
    std::unique_ptr<CQZ_MivoObject> CropToRect(CQZ_MivoObject* object, const CUT_RECT& rect,
                                               CUT_CROP_FLAGS flags) override;
};
