#pragma once
// CQZ_MivoBladePreset: a tool holder set-up (a blade or a pen) with its blade
// offset and overcut, each either as a value in the cutter's units or as a
// choice from the cutter's lists, as its value mask says.
#include <cstdint>

#include "cutter/presets/preset_id.h"
#include "foundation/text/wide_string.h"

class CQZ_PrefsManager;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

// Value mask bits of a blade preset.
enum : std::int32_t {
    BLADE_PRESET_OFFSET = 0x1,
    BLADE_PRESET_OVERCUT = 0x2,
    BLADE_PRESET_OFFSET_CHOICE = 0x4,
    BLADE_PRESET_OVERCUT_CHOICE = 0x8,
    BLADE_PRESET_MARK = 0x40,  // no value; a query with it only matches presets that have it
};

// Preset types, shared by blade and material presets.
enum : std::int32_t {
    PRESET_TYPE_CUT = 0,
    PRESET_TYPE_DRAW = 1,
};

// "cut", "draw" or an empty text for another type.
const char* PresetTypeWord(std::int32_t type);

class CQZ_MivoBladePreset {
public:
    // Mask 0, empty name, values 0, type cut, locked.
    CQZ_MivoBladePreset();
    // The offset goes to the choice with mask bit 0x4, else to the value; the
    // overcut likewise with bit 0x8.
    CQZ_MivoBladePreset(const char16_t* name, std::int32_t offset, std::int32_t overcut,
                        std::int32_t mask, std::int32_t type);
    virtual ~CQZ_MivoBladePreset() = default;
    // A copy is a preset of its own, with a new id.
    CQZ_MivoBladePreset(const CQZ_MivoBladePreset& other);
    CQZ_MivoBladePreset& operator=(const CQZ_MivoBladePreset&) = delete;

    // Mask, the values in it, locked, name and type.
    virtual void Assign(const CQZ_MivoBladePreset& other);
    // Every value in this preset's mask and the exact name; the type is not compared.
    virtual bool EqualValues(const CQZ_MivoBladePreset& other) const;
    // Clears the mask and reads the attributes present; false without an element.
    virtual bool ReadXml(const CQZ_XmlElement* element);
    // One "<preset ... />" line.
    virtual void WriteXml(CQZ_XmlWriter& writer) const;
    virtual void SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) const;
    virtual void LoadFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix);
    // Mask and the values in it; name, type and locked stay.
    void CopyValues(const CQZ_MivoBladePreset& other);

    bool HasBits(std::int32_t bits) const { return (valueMask & bits) != 0; }
    PRESET_ID GetId() const { return id; }

    std::int32_t valueMask = 0;
    CQZ_String name;
    std::int32_t bladeOffset = 0;
    std::int32_t bladeOffsetChoice = 0;
    std::int32_t overcut = 0;
    std::int32_t overcutChoice = 0;
    std::int32_t type = PRESET_TYPE_CUT;
    bool locked = true;

private:
    void CopyMaskedValues(const CQZ_MivoBladePreset& other);

    const PRESET_ID id = NewPresetId();
};
