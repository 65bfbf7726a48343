// The shape operations' services for the object model and the selection.
#include "shapeops/shape_operation_services.h"

#include "model/kinds/pierce.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/services/model_services.h"
#include "shapeops/lattice.h"
#include "shapeops/line_fill.h"
#include "shapeops/counters/rhinestone_counter.h"
#include "shapeops/object_offset.h"
#include "shapeops/remove_double_lines.h"

std::unique_ptr<CQZ_MivoObject> CQZ_ClipperOutlineOffset::OffsetObject(
    CQZ_MivoObject* object, const OUTLINE_OFFSET_REQUEST& request) {
    // Only these three values come from the request; whatever else the settings hold stays as
    // constructed.
    OFFSET_SETTINGS settings;
    settings.joinType = request.corner;
    settings.distance = request.distance;
    settings.miterLimit = request.miterLimit;
    CQZ_MivoObjectUtilsOffset offset;
    // The raw result passes straight into the unique_ptr, which makes the caller its owner; a null
    // result becomes an empty pointer.
    return std::unique_ptr<CQZ_MivoObject>(offset.OffsetObjectOutline(object, settings));
}

std::unique_ptr<CQZ_MivoObject> CQZ_ShapeAttachmentBuilder::BuildLattice(
    const LATTICE_SETTINGS& settings, CQZ_MivoObject* object) {
    return std::unique_ptr<CQZ_MivoObject>(BuildLatticeObject(settings, object));
}

std::unique_ptr<CQZ_MivoObject> CQZ_ShapeAttachmentBuilder::BuildLineFill(
    const CQZ_LineFillSettingsRecord& record, CQZ_MivoObject* object, void* extra) {
    LINE_FILL_SETTINGS settings;
    // A record that cannot be read ends here with null, before anything is built.
    if (!LineFillSettingsOf(record, settings)) return nullptr;
    // The leading :: is needed because this method's own name hides the free function. The cast
    // from void* checks nothing: extra must have been a CQZ_MivoObject pointer when it was passed,
    // and null stays null.
    return std::unique_ptr<CQZ_MivoObject>(
        ::BuildLineFill(settings, object, static_cast<CQZ_MivoObject*>(extra)));
}

std::unique_ptr<CQZ_MivoObject> CQZ_ShapeAttachmentBuilder::BuildPierceMarks(
    double interval, CQZ_MivoObject* object) {
    // The address is that of this call's own copy of interval, so it is valid only until the
    // return.
    return std::unique_ptr<CQZ_MivoObject>(CreatePierceObject(&interval, object));
}

bool CQZ_ShapeSelectionServices::CompareLineFillSettings(const CQZ_LineFillSettingsRecord& first,
                                                         const CQZ_LineFillSettingsRecord& second) {
    LINE_FILL_SETTINGS a, b;
    // True means the settings differ, and one unreadable record is enough for that. If the first
    // fails, b is left unfilled but is not used either.
    if (!LineFillSettingsOf(first, a) || !LineFillSettingsOf(second, b)) return true;
    return ::CompareLineFillSettings(a, b);
}

int CQZ_ShapeSelectionServices::CountStones(const std::vector<CQZ_MivoObject*>& objects) {
    CQZ_MivoObjectUtilsRhinestoneCounter counter;
    counter.sources = objects;
    int first = 0, second = 0;
    counter.CountStones(first, second);
    // The counter fills two numbers; the second is dropped.
    return first;
}

void InstallShapeOperationServices() {
    // Static because the installed pointers are used after this function returns. A repeated call
    // installs the same instances again.
    static CQZ_ClipperOutlineOffset outlineOffset;
    static CQZ_ShapeAttachmentBuilder attachmentBuilder;
    static CQZ_ShapeSelectionServices selectionServices;
    static CQZ_ShapeDoubleLineRemover doubleLineRemover;
    InstallModelService(&MODEL_SERVICES::outlineOffset, &outlineOffset);
    InstallModelService(&MODEL_SERVICES::attachmentBuilder, &attachmentBuilder);
    SetSelectionShapeServices(&selectionServices);
    InstallDoubleLineRemover(&doubleLineRemover);
}
