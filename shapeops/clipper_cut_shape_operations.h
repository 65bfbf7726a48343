#pragma once
// CQZ_ClipperCutShapeOperations: the cut preparation's weld and crop on the
// shape operations: the union of a cluster through UnionObjectsWithClipper,
// and the crop of an object to the cutting area or a tile, closed outlines
// by area and open lines by lines. The program installs it at start-up.
#include <memory>
#include <vector>

#include "cutter/paths/cut_shape_operations.h"

class CQZ_ClipperCutShapeOperations : public CQZ_CutShapeOperations {
public:
    std::unique_ptr<CQZ_MivoObject> UnionObjects(const std::vector<CQZ_MivoObject*>& objects,
                                                 bool simplify) override;
    std::unique_ptr<CQZ_MivoObject> CropToRect(CQZ_MivoObject* object, const CUT_RECT& rect,
                                               CUT_CROP_FLAGS flags) override;
};

// Makes one program-wide instance the installed cut shape operations.
void InstallClipperCutShapeOperations();
