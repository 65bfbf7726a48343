// The cut preparation's weld and crop on Clipper.
#include "shapeops/clipper_cut_shape_operations.h"

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_crop.h"
#include "shapeops/object_utils_base.h"

namespace {

// A detached shape of the object's paths that are (or are not) closed.
std::unique_ptr<CQZ_MivoObjectShape> PathsOf(CQZ_MivoObject* object, bool closed) {
    // The empty shape, never null, is the answer for an object without a path list, so callers
    // test only whether the outline has paths.
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return shape;
    for (const BEZIER_PATH* path : list->paths) {
        // The flag is turned into a bool before the comparison, so any nonzero value counts as
        // closed. Paths are cloned, which leaves the object's own list as it was.
        if ((path->closed != 0) == closed) shape->outline.AddPath(path->Clone(CLONE_RESET_STORED));
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Every path below and including the object appended to the shape.
void TakePaths(CQZ_MivoObject* from, CQZ_MivoObjectShape& into) {
    // Children come before the object's own paths, so the appended order runs from the deepest
    // level upwards.
    for (CQZ_MivoObject* child : from->children) TakePaths(child, into);
    CQZ_MivoPathList* own = from->GetOwnPathList();
    if (own != nullptr && !own->paths.empty()) into.outline.CopyFrom(own, CLONE_RESET_STORED);
}

// Takes over the shape and dresses it as the source. An empty outline gives null, and the shape is
// freed with its pointer.
std::unique_ptr<CQZ_MivoObject> Finished(std::unique_ptr<CQZ_MivoObjectShape> shape,
                                         CQZ_MivoObject* source) {
    if (shape->outline.paths.empty()) return nullptr;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    source->CopyAppearanceTo(shape.get());
    source->CopyToolAndPresetTo(shape.get());
    shape->name.AssignString(source->name);
    return shape;
}

}  // namespace

// Null entries are dropped first, and the first remaining object lends the result its appearance
// and name, so the order of the list matters: {null, A, B} gives a shape that looks like A.
std::unique_ptr<CQZ_MivoObject> CQZ_ClipperCutShapeOperations::UnionObjects(
    const std::vector<CQZ_MivoObject*>& objects, bool simplify) {
    std::vector<CQZ_MivoObject*> present;
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) present.push_back(object);
    }
    if (present.empty()) return nullptr;
    std::unique_ptr<CQZ_MivoObjectShape> united;
    if (present.size() == 1) {
        // One object: its own outline normalised to the area it encloses.
        united.reset(CopyOutlineAsShape(present.front(), false));
        if (united == nullptr) return nullptr;
        OFFSET_PARAMS params;
        NormalizeOutlineWithClipper(united.get(), params);
        FreeOffsetParams(params);
    } else {
        united.reset(UnionObjectsWithClipper(present, simplify));
        // Finished reads the shape's outline without a null check, so a failed union has to leave
        // here.
        if (united == nullptr) return nullptr;
    }
    std::unique_ptr<CQZ_MivoObject> result = Finished(std::move(united), present.front());
    // Set after Finished, so that nothing its copying steps put on the shape can replace the 0.
    if (result != nullptr) result->SetWeld(0);
    return result;
}

std::unique_ptr<CQZ_MivoObject> CQZ_ClipperCutShapeOperations::CropToRect(CQZ_MivoObject* object,
                                                                          const CUT_RECT& rect,
                                                                          CUT_CROP_FLAGS) {
    // An empty or inverted rectangle, such as left 10 and right 10, has no inside to crop to.
    if (object == nullptr || rect.right <= rect.left || rect.bottom <= rect.top) return nullptr;
    auto result = std::make_unique<CQZ_MivoObjectShape>();
    CQZ_MivoObjectUtilsCrop crop;
    // Closed and open paths are cropped in separate passes because each pass takes a single mode,
    // area or lines.
    std::unique_ptr<CQZ_MivoObjectShape> closed = PathsOf(object, true);
    if (!closed->outline.paths.empty()) {
        std::unique_ptr<CQZ_MivoObject> area(
            crop.CropToRect(closed.get(), rect.left, rect.top, rect.right, rect.bottom, CROP_AREA));
        // The cropped object lives only to the end of this block; its paths are copied into the
        // result before it is freed.
        if (area != nullptr) TakePaths(area.get(), *result);
    }
    std::unique_ptr<CQZ_MivoObjectShape> open = PathsOf(object, false);
    if (!open->outline.paths.empty()) {
        std::unique_ptr<CQZ_MivoObject> lines(
            crop.CropToRect(open.get(), rect.left, rect.top, rect.right, rect.bottom, CROP_LINES));
        if (lines != nullptr) TakePaths(lines.get(), *result);
    }
    // Closed pieces come first in the outline, open lines after them. If both passes left nothing,
    // this returns null.
    return Finished(std::move(result), object);
}

void InstallClipperCutShapeOperations() {
    // The static object lasts as long as the program, which the installed pointer relies on. A
    // second call installs the same instance again.
    static CQZ_ClipperCutShapeOperations operations;
    SetCutShapeOperations(&operations);
}
