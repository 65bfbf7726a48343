#pragma once
// CQZ_MivoCutMaterialPreset: the settings to cut or draw one material. Each
// value is present or absent by a bit of the value mask, so a preset can set
// only some of a tool's settings. Design objects hold their own copies
// through the object model's preset record.
#include <cstdint>

#include "cutter/presets/blade_preset.h"
#include "cutter/presets/preset_id.h"
#include "foundation/text/wide_string.h"
#include "model/object/cut_material_preset_record.h"

class CQZ_PrefsManager;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

// Value mask bits of a material preset.
enum : std::uint32_t {
    MATERIAL_SPEED = 0x1,
    MATERIAL_PRESSURE = 0x2,
    MATERIAL_HOLDER = 0x4,
    MATERIAL_BLADE_OFFSET = 0x8,
    MATERIAL_BLADE_OFFSET_CHOICE = 0x10,
    MATERIAL_OVERCUT = 0x20,
    MATERIAL_OVERCUT_CHOICE = 0x40,
    MATERIAL_MULTI_CUT = 0x80,
    MATERIAL_QUALITY = 0x100,
    MATERIAL_ABT = 0x200,
    MATERIAL_START_DEPTH = 0x400,
    MATERIAL_END_DEPTH = 0x800,
    MATERIAL_UP_SPEED = 0x1000,
    MATERIAL_PLUNGE_SPEED = 0x2000,
    MATERIAL_LIFT_SPEED = 0x4000,
    MATERIAL_CRS = 0x8000,
    MATERIAL_BLADE_DEPTH = 0x10000,
    MATERIAL_SCORE_PRESSURE = 0x20000,
};

class CQZ_MivoCutMaterialPreset : public CQZ_CutMaterialPresetRecord {
public:
    // The empty preset (read from XML afterwards): empty name, type cut,
    // values 0 except multi-cut 1, empty mask.
    CQZ_MivoCutMaterialPreset();
    // The full preset: score pressure is pressure × 0.6 truncated, the up,
    // plunge and lift speeds the speed, mask speed, pressure and up speed.
    CQZ_MivoCutMaterialPreset(const char16_t* name, std::int32_t speed, std::int32_t pressure,
                              std::int32_t type);
    ~CQZ_MivoCutMaterialPreset() override = default;
    CQZ_MivoCutMaterialPreset(const CQZ_MivoCutMaterialPreset&) = delete;
    CQZ_MivoCutMaterialPreset& operator=(const CQZ_MivoCutMaterialPreset&) = delete;

    // A copy of every field whatever the mask, with an id of its own.
    std::unique_ptr<CQZ_MivoCutMaterialPreset> Clone() const;
    // Holder := the blade preset's name and locked flag, holder bit set; none changes nothing.
    void SetBladePreset(const CQZ_MivoBladePreset* preset);

    // Same type and exact name.
    virtual bool IsSame(const CQZ_MivoCutMaterialPreset& other) const;
    virtual bool EqualsAll(const CQZ_MivoCutMaterialPreset& other, bool compareLocked) const;
    // EqualsAll without the type and the locked flag.
    virtual bool EqualsValues(const CQZ_MivoCutMaterialPreset& other) const;
    // Pressure, speed, locked, name, type and mask, then the holder and the
    // values in the new mask.
    virtual void Assign(const CQZ_MivoCutMaterialPreset& other);
    // Adds the attributes present to the mask; false without an element.
    virtual bool ReadXml(const CQZ_XmlElement* element);
    virtual void WriteXml(CQZ_XmlWriter& writer) const;
    virtual void SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) const;
    virtual void LoadFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix);

    // The object model's record.
    CQZ_CutMaterialPresetRecord* CreateDefault() const override;
    int GetAction() const override { return type; }
    bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const override;
    void CopyFrom(const CQZ_CutMaterialPresetRecord& other) override;
    void ClearName() override { name.Assign(u""); }

    bool HasBits(std::uint32_t bits) const { return (valueMask & bits) != 0; }
    PRESET_ID GetId() const { return id; }

    CQZ_String name;
    std::int32_t type = PRESET_TYPE_CUT;
    std::int32_t pressure = 0;
    std::int32_t scorePressure = 0;
    std::int32_t speed = 0;
    CQZ_String holder;
    bool holderLocked = true;
    std::int32_t bladeOffset = 0;
    std::int32_t bladeOffsetChoice = 0;
    std::int32_t overcut = 0;
    std::int32_t overcutChoice = 0;
    std::int32_t multiCut = 1;
    std::int32_t quality = 0;
    std::int32_t startDepth = 0;
    std::int32_t endDepth = 0;
    std::int32_t upSpeed = 0;
    std::int32_t plungeSpeed = 0;
    std::int32_t liftSpeed = 0;
    std::int32_t bladeDepth = 0;
    std::uint32_t valueMask = 0;
    std::uint32_t offeredMask = 0;
    bool crs = false;
    bool abt = false;
    bool locked = true;
    bool custom = false;

private:
    void CopyAll(const CQZ_MivoCutMaterialPreset& other);
    // The values (not name, type, speed, pressure) of `bits` equal.
    bool EqualMaskedValues(const CQZ_MivoCutMaterialPreset& other, std::uint32_t bits) const;

    const PRESET_ID id = NewPresetId();
};

// The integer values of a material preset with their mask bits and
// attributes, in the order the preset file writes them.
struct MATERIAL_INT_VALUE {
    std::uint32_t bit;
    const char* attribute;
    std::int32_t CQZ_MivoCutMaterialPreset::*field;
};
extern const MATERIAL_INT_VALUE kMaterialIntValues[13];
