/*
 * Turns the reader's geometry callbacks into path events on this importer, so ReadFcm fills one
 * group with shapes while it parses. Afterwards the group is pruned of empty shapes, measured,
 * mirrored and put back at its measured corner. The group must exist before ReadFcm runs, as the
 * callbacks add to it.
 */
#include "importexport/fcm/fcm_importer.h"

#include "foundation/files/file_path.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "importexport/fcm/fcm_file.h"
#include "model/group/group.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"

#include <vector>

namespace {

CQZ_MivoObjectImporterFcm& FcmSink(void* user) {
    return *static_cast<CQZ_MivoObjectImporterFcm*>(user);
}

}  // namespace

CQZ_MivoObject* CQZ_MivoObjectImporterFcm::ImportFile(const CQZ_FilePath& path, std::uint32_t) {
    imageCounter = 0;
    fileStem = path.GetFileName(FILE_NAME_NO_EXTENSION);
    // Hundredths of a millimetre to 96 units per inch: 2540 in the file becomes 96.
    scale = 96.0 / 2540.0;
    FCM_FILE file;
    file.user = this;
    file.beginPiece = [](void* u) { FcmSink(u).BeginObject(); };
    file.endPiece = [](void* u) { FcmSink(u).EndObject(); };
    file.moveTo = [](double x, double y, void* u) { FcmSink(u).MoveTo(x, y); };
    file.lineTo = [](double x, double y, void* u) { FcmSink(u).LineTo(x, y); };
    file.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
        FcmSink(u).CurveTo(x1, y1, x2, y2, x3, y3);
    };
    file.circle = [](double r, double cx, double cy, void* u) { FcmSink(u).AddDot(r, cx, cy); };
    // Leaving here, before the group is made, means a failed open has nothing to free.
    if (!file.reader.OpenFile(path, BIT_READER_WHOLE)) return nullptr;
    CQZ_MivoObjectGroup* group = BeginGroup();
    ReadFcm(file);  // a damaged file keeps the pieces before the damage
    file.reader.CloseFile();
    // Ends a path still being built if the reading stopped inside a piece.
    CommitPath();
    // The loop below may remove the shape this points to. It walks a copy of the child list
    // because RemoveChild changes the list itself.
    currentObject = nullptr;
    // A piece cut short before its first path leaves a shape with nothing
    // to cut: it is no part of the design.
    for (CQZ_MivoObject* child :
         std::vector<CQZ_MivoObject*>(group->children.begin(), group->children.end())) {
        CQZ_MivoPathList* list = child->GetPathList(PATH_LIST_OWN);
        if (list == nullptr || list->paths.empty()) group->RemoveChild(child, true, nullptr);
    }
    group->ApplyIdentityPathTransform(TRANSFORM_NONE);
    group->UpdateBoundsFromChildren(true);
    // Read before the mirroring, then restored in inches: an x0 of 48 gives 0.5.
    const BOX_2D bounds = group->GetBounds();
    group->ApplyIdentityTransform(TRANSFORM_BAKE);
    if (!group->children.empty()) {
        group->Scale(1.0, -1.0, TRANSFORM_COMMIT);
        group->SetPosition(bounds.x0 / 96.0, bounds.y0 / 96.0);
    }
    group->EditRare().sourcePath.Assign(path);
    currentGroup = nullptr;
    return group;
}
