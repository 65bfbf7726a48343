// What kind of object this is for the cutter, the stroke check and editing.
#include "model/kinds/path_object.h"
#include "model/object/object.h"

namespace {

enum : int32_t {
    CUT_DRAW_PRINTCUT_CUT = 3,
    CUT_DRAW_PRINTCUT_PRINT = 4,
    CUT_DRAW_COLORLAYERKEY_CUT = 5,
};

}  // namespace

bool CQZ_MivoObject::HasChildObjects() {
    return false;
}

bool CQZ_MivoObject::HasEditableNodes() {
    return true;
}

// An object that serves as the path of a text is neither cut nor drawn.
bool CQZ_MivoObject::CanBeCut() {
    if (pathObject || !visible || cutDrawType == CUT_DRAW_PRINTCUT_PRINT) {
        return false;
    }
    for (const BEZIER_PATH* path : GetPathList(PATH_LIST_ALL)->paths) {
        if (path->nodes.size() >= 2) {
            return true;
        }
    }
    return false;
}

bool CQZ_MivoObject::IsStrokeCheckCandidate() {
    return !pathObject && visible && cutDrawType != CUT_DRAW_PRINTCUT_CUT &&
           cutDrawType != CUT_DRAW_COLORLAYERKEY_CUT;
}

bool CQZ_MivoObject::HasVisibleStroke() {
    return !pathObject && visible && !GetPathList(PATH_LIST_STYLE)->paths.empty() &&
           strokeType != 0;
}

bool CQZ_MivoObject::HasVisibleFill() {
    return !pathObject && visible && !GetPathList(PATH_LIST_STYLE)->paths.empty() && fillType != 0;
}
