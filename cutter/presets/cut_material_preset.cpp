#include "cutter/presets/cut_material_preset.h"

#include "cutter/files/cutter_xml.h"
#include "cutter/presets/preset_prefs.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"

using P = CQZ_MivoCutMaterialPreset;

// The first seven are written before "abt", the other six after it.
const MATERIAL_INT_VALUE kMaterialIntValues[13] = {
    {MATERIAL_BLADE_DEPTH, "bd", &P::bladeDepth},
    {MATERIAL_BLADE_OFFSET, "bo", &P::bladeOffset},
    {MATERIAL_BLADE_OFFSET_CHOICE, "boi", &P::bladeOffsetChoice},
    {MATERIAL_OVERCUT, "ov", &P::overcut},
    {MATERIAL_OVERCUT_CHOICE, "ovi", &P::overcutChoice},
    {MATERIAL_QUALITY, "qi", &P::quality},
    {MATERIAL_MULTI_CUT, "mc", &P::multiCut},
    {MATERIAL_START_DEPTH, "szd", &P::startDepth},
    {MATERIAL_END_DEPTH, "ezd", &P::endDepth},
    {MATERIAL_UP_SPEED, "msp", &P::upSpeed},
    {MATERIAL_SCORE_PRESSURE, "prssc", &P::scorePressure},
    {MATERIAL_PLUNGE_SPEED, "plsp", &P::plungeSpeed},
    {MATERIAL_LIFT_SPEED, "lfsp", &P::liftSpeed},
};

namespace {

constexpr std::size_t kValuesBeforeAbt = 7;

}  // namespace

CQZ_MivoCutMaterialPreset::CQZ_MivoCutMaterialPreset() = default;

CQZ_MivoCutMaterialPreset::CQZ_MivoCutMaterialPreset(const char16_t* name_, std::int32_t speed_,
                                                     std::int32_t pressure_, std::int32_t type_)
    : type(type_),
      pressure(pressure_),
      scorePressure(static_cast<std::int32_t>(pressure_ * 0.6)),
      speed(speed_),
      upSpeed(speed_),
      plungeSpeed(speed_),
      liftSpeed(speed_),
      bladeDepth(1),
      valueMask(MATERIAL_SPEED | MATERIAL_PRESSURE | MATERIAL_UP_SPEED) {
    name.Assign(name_);
}

void CQZ_MivoCutMaterialPreset::CopyAll(const CQZ_MivoCutMaterialPreset& other) {
    name.AssignString(other.name);
    type = other.type;
    pressure = other.pressure;
    speed = other.speed;
    holder.AssignString(other.holder);
    holderLocked = other.holderLocked;
    for (const MATERIAL_INT_VALUE& value : kMaterialIntValues)
        this->*value.field = other.*value.field;
    valueMask = other.valueMask;
    offeredMask = other.offeredMask;
    crs = other.crs;
    abt = other.abt;
    locked = other.locked;
    custom = other.custom;
}

std::unique_ptr<CQZ_MivoCutMaterialPreset> CQZ_MivoCutMaterialPreset::Clone() const {
    auto copy = std::make_unique<CQZ_MivoCutMaterialPreset>();
    copy->CopyAll(*this);
    return copy;
}

void CQZ_MivoCutMaterialPreset::SetBladePreset(const CQZ_MivoBladePreset* preset) {
    if (!preset) return;
    holder.AssignString(preset->name);
    holderLocked = preset->locked;
    valueMask |= MATERIAL_HOLDER;
}

bool CQZ_MivoCutMaterialPreset::IsSame(const CQZ_MivoCutMaterialPreset& other) const {
    return type == other.type && name.IsEqual(other.name.c_str(), true);
}

bool CQZ_MivoCutMaterialPreset::EqualMaskedValues(const CQZ_MivoCutMaterialPreset& other,
                                                  std::uint32_t bits) const {
    if ((bits & MATERIAL_HOLDER) && !holder.IsEqual(other.holder.c_str(), true)) return false;
    for (const MATERIAL_INT_VALUE& value : kMaterialIntValues) {
        if (!(bits & value.bit)) continue;
        // The offset and overcut choices only count when their values do not.
        if (value.bit == MATERIAL_BLADE_OFFSET_CHOICE && (bits & MATERIAL_BLADE_OFFSET)) continue;
        if (value.bit == MATERIAL_OVERCUT_CHOICE && (bits & MATERIAL_OVERCUT)) continue;
        if (this->*value.field != other.*value.field) return false;
    }
    if ((bits & MATERIAL_ABT) && abt != other.abt) return false;
    return !(bits & MATERIAL_CRS) || crs == other.crs;
}

bool CQZ_MivoCutMaterialPreset::EqualsAll(const CQZ_MivoCutMaterialPreset& other,
                                          bool compareLocked) const {
    if (type != other.type) return false;
    if (compareLocked && locked != other.locked) return false;
    return EqualsValues(other);
}

bool CQZ_MivoCutMaterialPreset::EqualsValues(const CQZ_MivoCutMaterialPreset& other) const {
    if (pressure != other.pressure || speed != other.speed) return false;
    if (!name.IsEqual(other.name.c_str(), true)) return false;
    return EqualMaskedValues(other, valueMask);
}

void CQZ_MivoCutMaterialPreset::Assign(const CQZ_MivoCutMaterialPreset& other) {
    pressure = other.pressure;
    speed = other.speed;
    locked = other.locked;
    name.AssignString(other.name);
    type = other.type;
    valueMask = other.valueMask;
    if (HasBits(MATERIAL_HOLDER)) holder.AssignString(other.holder);
    for (const MATERIAL_INT_VALUE& value : kMaterialIntValues) {
        if (HasBits(value.bit)) this->*value.field = other.*value.field;
    }
    if (HasBits(MATERIAL_ABT)) abt = other.abt;
    if (HasBits(MATERIAL_CRS)) crs = other.crs;
}

bool CQZ_MivoCutMaterialPreset::ReadXml(const CQZ_XmlElement* element) {
    if (!element) return false;
    ReadTextAttribute(*element, "name", name);
    if (ReadIntAttribute(*element, "speed", speed)) valueMask |= MATERIAL_SPEED;
    if (ReadIntAttribute(*element, "pressure", pressure)) valueMask |= MATERIAL_PRESSURE;
    ReadPresetType(*element, type);
    CQZ_String text;
    if (ReadTextAttribute(*element, "h", text) && !text.IsEmpty()) {
        holder.AssignString(text);
        valueMask |= MATERIAL_HOLDER;
    }
    for (const MATERIAL_INT_VALUE& value : kMaterialIntValues) {
        if (ReadIntAttribute(*element, value.attribute, this->*value.field)) valueMask |= value.bit;
    }
    if (ReadBoolAttribute(*element, "abt", abt)) valueMask |= MATERIAL_ABT;
    if (ReadBoolAttribute(*element, "crs", crs)) valueMask |= MATERIAL_CRS;
    return true;
}

void CQZ_MivoCutMaterialPreset::WriteXml(CQZ_XmlWriter& writer) const {
    writer << "<preset";
    WriteTextAttribute(writer, "name", name);
    if (HasBits(MATERIAL_SPEED)) WriteIntAttribute(writer, "speed", speed);
    if (HasBits(MATERIAL_PRESSURE)) WriteIntAttribute(writer, "pressure", pressure);
    WriteWordAttribute(writer, "type", PresetTypeWord(type));
    if (HasBits(MATERIAL_HOLDER)) WriteTextAttribute(writer, "h", holder);
    for (std::size_t i = 0; i < std::size(kMaterialIntValues); ++i) {
        const MATERIAL_INT_VALUE& value = kMaterialIntValues[i];
        if (i == kValuesBeforeAbt && HasBits(MATERIAL_ABT)) WriteBoolAttribute(writer, "abt", abt);
        if (HasBits(value.bit)) WriteIntAttribute(writer, value.attribute, this->*value.field);
    }
    if (HasBits(MATERIAL_CRS)) WriteBoolAttribute(writer, "crs", crs);
    writer << " />\n";
}

void CQZ_MivoCutMaterialPreset::SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) const {
    prefs.WriteString(PrefsValueName(prefix, u"_name").c_str(), name.c_str());
    prefs.WriteInt(PrefsValueName(prefix, u"_pressure").c_str(), pressure);
    prefs.WriteInt(PrefsValueName(prefix, u"_speed").c_str(), speed);
    SavePresetTypeToPrefs(prefs, prefix, type);
}

void CQZ_MivoCutMaterialPreset::LoadFromPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) {
    LoadPresetNameFromPrefs(prefs, prefix, name);
    prefs.ReadInt(PrefsValueName(prefix, u"_pressure").c_str(), pressure);
    prefs.ReadInt(PrefsValueName(prefix, u"_speed").c_str(), speed);
    LoadPresetTypeFromPrefs(prefs, prefix, type);
}

CQZ_CutMaterialPresetRecord* CQZ_MivoCutMaterialPreset::CreateDefault() const {
    return new CQZ_MivoCutMaterialPreset();
}

bool CQZ_MivoCutMaterialPreset::IsEqual(const CQZ_CutMaterialPresetRecord& other) const {
    const auto* preset = dynamic_cast<const CQZ_MivoCutMaterialPreset*>(&other);
    return preset ? IsSame(*preset) : false;
}

void CQZ_MivoCutMaterialPreset::CopyFrom(const CQZ_CutMaterialPresetRecord& other) {
    if (const auto* preset = dynamic_cast<const CQZ_MivoCutMaterialPreset*>(&other))
        CopyAll(*preset);
}
