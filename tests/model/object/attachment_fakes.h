#pragma once
// Recording fakes of the services behind attachments, style outlines, cut
// presets, pattern fills and SVG export, with scoped installers.
#include <memory>
#include <string>
#include <vector>

#include "model/kinds/shape.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/object.h"
#include "model/object/pattern_fill_record.h"
#include "model/services/attachment_builder.h"
#include "model/services/outline_offset.h"

namespace attachment_fakes {

// A closed rectangle path in internal units.
inline void AddRectanglePath(CQZ_MivoPathList& list, const BOX_2D& box) {
    list.AddRectangle(box);
}

inline BOX_2D Grown(const BOX_2D& box, double by) {
    return BOX_2D{box.x0 - by, box.y0 - by, box.x1 + by, box.y1 + by};
}

// Offsets like a real outline offset on rectangles: the first path's box
// grows by the distance, every other path's box (a hole) shrinks by it.
class FakeOffset : public CQZ_OutlineOffsetService {
public:
    std::unique_ptr<CQZ_MivoObject> OffsetObject(CQZ_MivoObject* object,
                                                 const OUTLINE_OFFSET_REQUEST& request) override {
        requests.push_back(request);
        auto shadow = std::make_unique<CQZ_MivoObjectShape>();
        const std::vector<BEZIER_PATH*>& paths = object->GetPathList(PATH_LIST_STYLE)->paths;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const double by = i == 0 ? request.distance : -request.distance;
            AddRectanglePath(shadow->outline, Grown(paths[i]->bounds, by));
        }
        return shadow;
    }
    std::vector<OUTLINE_OFFSET_REQUEST> requests;
};

class ScopedOffset {
public:
    explicit ScopedOffset(CQZ_OutlineOffsetService* service) { SetOutlineOffsetService(service); }
    ~ScopedOffset() { SetOutlineOffsetService(nullptr); }
};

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
        AddRectanglePath(made->outline, Grown(object->outline.bounds, margin));
        return made;
    }

    std::vector<std::string> log;
    std::vector<double> intervals;
};

class ScopedBuilder {
public:
    explicit ScopedBuilder(CQZ_AttachmentBuilder* builder) { SetAttachmentBuilder(builder); }
    ~ScopedBuilder() { SetAttachmentBuilder(nullptr); }
};

// A material preset: equal by action and name; speed is a further setting.
class FakePreset : public CQZ_CutMaterialPresetRecord {
public:
    FakePreset(int action, std::string name, int speed = 0)
        : action(action), name(std::move(name)), speed(speed) {}
    CQZ_CutMaterialPresetRecord* CreateDefault() const override { return new FakePreset(0, ""); }
    int GetAction() const override { return action; }
    bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const override {
        const auto& o = static_cast<const FakePreset&>(other);
        return action == o.action && name == o.name;
    }
    void CopyFrom(const CQZ_CutMaterialPresetRecord& other) override {
        const auto& o = static_cast<const FakePreset&>(other);
        action = o.action;
        name = o.name;
        speed = o.speed;
    }
    void ClearName() override { name.clear(); }

    int action;
    std::string name;
    int speed;
};

inline const FakePreset& PresetOf(const CQZ_MivoObject& object) {
    return static_cast<const FakePreset&>(*object.cutMaterialPreset);
}

// A pattern fill whose settings are one number; counts the references it
// holds on the cached files.
class FakePatternFill : public CQZ_PatternFillRecord {
public:
    FakePatternFill(int setting, CQZ_FilePath thumbnail, int* references)
        : setting(setting), thumbnail(std::move(thumbnail)), references(references) {
        ++*references;
    }
    CQZ_PatternFillRecord* Clone() const override {
        return new FakePatternFill(setting, thumbnail, references);
    }
    const CQZ_FilePath& GetThumbnailFile() const override { return thumbnail; }
    void ReleaseCacheRef() override { --*references; }
    bool IsDifferent(const CQZ_PatternFillRecord& other) const override {
        return setting != static_cast<const FakePatternFill&>(other).setting;
    }

    int setting;
    CQZ_FilePath thumbnail;
    int* references;
};

class FakeLineFill : public CQZ_LineFillSettingsRecord {
public:
    explicit FakeLineFill(uint8_t keep) : keep(keep) {}
    CQZ_LineFillSettingsRecord* Clone() const override { return new FakeLineFill(keep); }
    uint8_t GetKeepFlag() const override { return keep; }
    uint8_t keep;
};

}  // namespace attachment_fakes
