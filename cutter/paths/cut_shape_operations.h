#pragma once
// The shape operations that preparing objects for cutting needs: uniting
// overlapping outlines into one, cropping an object to a rectangle, and the
// clusters of objects whose bounds overlap. The processor and the job list
// reach them through this interface; the program installs the Clipper ones
// of the shape operations at start-up, the Livarot sweep engine stays the
// default below them (cutter/paths/livarot_shape_operations.h) and tests
// install fakes.
// Results are new objects the caller owns; the sources are only read.
#include <cstdint>
#include <memory>
#include <vector>

class CQZ_MivoObject;

// A rectangle in internal units (96 per inch); left <= right, top <= bottom.
struct CUT_RECT {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Flags of CropToRect.
enum CUT_CROP_FLAGS : int {
    CUT_CROP_AREA = 0,  // the cutting area of the path processor
    CUT_CROP_TILE = 1,  // a tile of the job list
};

class CQZ_CutShapeOperations {
public:
    virtual ~CQZ_CutShapeOperations() = default;
    // One new shape whose outline is the union of the objects' outlines, with
    // the appearance and cut settings of the first; null when nothing results.
    virtual std::unique_ptr<CQZ_MivoObject> UnionObjects(const std::vector<CQZ_MivoObject*>& objects,
                                                         bool simplify) = 0;
    // A new object holding the parts of the object inside the rectangle, with
    // the object's appearance and cut settings; null when nothing is inside.
    virtual std::unique_ptr<CQZ_MivoObject> CropToRect(CQZ_MivoObject* object,
                                                       const CUT_RECT& rect,
                                                       CUT_CROP_FLAGS flags) = 0;
};

// The operations installed for the whole program: the Livarot ones unless a
// caller installed others (null puts the Livarot ones back).
CQZ_CutShapeOperations* GetCutShapeOperations();
void SetCutShapeOperations(CQZ_CutShapeOperations* operations);

// Clusters of objects whose bounds overlap directly or through other members,
// each in the order of the objects; clusters in the order of their first
// member. Null objects are skipped.
std::vector<std::vector<CQZ_MivoObject*>> GroupOverlappingObjects(
    const std::vector<CQZ_MivoObject*>& objects);
