#pragma once
// The builders of the shape operations (subsystem 18) that make the objects
// standing in for an object: lattices, line fills (hatching) and pierce
// marks. Each result has its owner set to the object it was built for. The
// builder is installed at start-up; without one nothing is built, and the
// settings are still kept.
#include <memory>

#include "model/object/lattice_settings.h"
#include "model/object/line_fill_settings_record.h"

class CQZ_MivoObject;

class CQZ_AttachmentBuilder {
public:
    virtual ~CQZ_AttachmentBuilder() = default;
    virtual std::unique_ptr<CQZ_MivoObject> BuildLattice(const LATTICE_SETTINGS& settings,
                                                         CQZ_MivoObject* object) = 0;
    // The extra argument is the caller's and passed on unchanged.
    virtual std::unique_ptr<CQZ_MivoObject> BuildLineFill(
        const CQZ_LineFillSettingsRecord& settings, CQZ_MivoObject* object, void* extra) = 0;
    // Pierce marks every interval (inches) along the object's outline; null
    // when none can be placed.
    virtual std::unique_ptr<CQZ_MivoObject> BuildPierceMarks(double interval,
                                                             CQZ_MivoObject* object) = 0;
};

// The caller keeps ownership; null removes the builder.
