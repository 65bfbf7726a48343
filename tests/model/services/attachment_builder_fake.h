#pragma once
// An attachment builder that logs what it builds and makes a rectangle for
// each attachment.
#include <memory>
#include <string>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/line_fill_settings_record.h"
#include "model/services/attachment_builder.h"
#include "tests/model/services/grown_box.h"

namespace service_fakes {

// Builds each attachment as a shape holding one rectangle (the object's
// bounds grown by a kind's own margin), and logs "<kind>" per build.
class FakeBuilder : public CQZ_AttachmentBuilder {
public:
    std::unique_ptr<CQZ_MivoObject> BuildLattice(const LATTICE_SETTINGS&,
                                                 CQZ_MivoObject* object) override {
        log.push_back("lattice");
        return Made(object, 2.0);
    }
    std::unique_ptr<CQZ_MivoObject> BuildLineFill(const CQZ_LineFillSettingsRecord&,
                                                  CQZ_MivoObject* object, void* extra) override {
        log.push_back(extra != nullptr ? "linefill+extra" : "linefill");
        return Made(object, 3.0);
    }
    std::unique_ptr<CQZ_MivoObject> BuildPierceMarks(double interval,
                                                     CQZ_MivoObject* object) override {
        log.push_back("pierce");
        intervals.push_back(interval);
        return Made(object, 4.0);
    }

    static std::unique_ptr<CQZ_MivoObject> Made(CQZ_MivoObject* object, double margin) {
        auto made = std::make_unique<CQZ_MivoObjectShape>();
        made->owner = object;
        made->outline.AddRectangle(Grown(object->outline.bounds, margin));
        return made;
    }

    std::vector<std::string> log;
    std::vector<double> intervals;
};

}  // namespace service_fakes
