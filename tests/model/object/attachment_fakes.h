#pragma once
// Fakes of the records an object owns: cut material presets and line-fill
// settings (the pattern fill's is in tests/model/services/pattern_fill_fake.h).
#include <memory>
#include <string>
#include <vector>

#include "model/object/cut_material_preset_record.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/object.h"

namespace attachment_fakes {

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
    return static_cast<const FakePreset&>(*object.Rare().cutMaterialPreset);
}

class FakeLineFill : public CQZ_LineFillSettingsRecord {
public:
    explicit FakeLineFill(uint8_t keep) : keep(keep) {}
    CQZ_LineFillSettingsRecord* Clone() const override { return new FakeLineFill(keep); }
    uint8_t GetKeepFlag() const override { return keep; }
    uint8_t keep;
};

}  // namespace attachment_fakes
