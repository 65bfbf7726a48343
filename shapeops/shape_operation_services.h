#pragma once
// The services the shape operations give the libraries below them: the
// object model's offset outline of shadowed objects (outlineOffset) and its
// attachment builder (lattices, line fills, pierce marks), and the
// selection's line-fill comparison and stone count, and the tracer's
// double-line removal. The program installs them once at start-up
// (InstallShapeOperationServices).
#include <memory>

#include "editing/selection/shape_operation_services.h"
#include "model/services/attachment_builder.h"
#include "model/services/outline_offset.h"

class CQZ_ClipperOutlineOffset : public CQZ_OutlineOffsetService {
public:
    // The object's untransformed outline offset with the request's corner,
    // distance and miter limit, re-fitted; null when nothing is left.
    std::unique_ptr<CQZ_MivoObject> OffsetObject(CQZ_MivoObject* object,
                                                 const OUTLINE_OFFSET_REQUEST& request) override;
};

class CQZ_ShapeAttachmentBuilder : public CQZ_AttachmentBuilder {
public:
    std::unique_ptr<CQZ_MivoObject> BuildLattice(const LATTICE_SETTINGS& settings,
                                                 CQZ_MivoObject* object) override;
    // The record may be this library's own or one a project file left; the
    // extra argument is the reference object whose bounds the lines share
    // (null for the object's own).
    std::unique_ptr<CQZ_MivoObject> BuildLineFill(const CQZ_LineFillSettingsRecord& settings,
                                                  CQZ_MivoObject* object, void* extra) override;
    std::unique_ptr<CQZ_MivoObject> BuildPierceMarks(double interval,
                                                     CQZ_MivoObject* object) override;
};

class CQZ_ShapeSelectionServices : public CQZ_SelectionShapeServices {
public:
    // Records neither side can read count as different.
    bool CompareLineFillSettings(const CQZ_LineFillSettingsRecord& first,
                                 const CQZ_LineFillSettingsRecord& second) override;
    int CountStones(const std::vector<CQZ_MivoObject*>& objects) override;
};

// Makes one program-wide instance of each the installed one.
void InstallShapeOperationServices();
