#include "cutter/presets/cut_material_preset_manager.h"

#include <algorithm>

#include "cutter/files/cutter_xml.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/utf.h"

namespace {

constexpr char16_t kCustomCutName[] = u"< Custom Cut Preset >";
constexpr char16_t kCustomDrawName[] = u"< Custom Draw Preset >";
constexpr std::uint32_t kCustomMask = 0x182AF;
// A user file with more presets than this is damaged; the rest is ignored.
constexpr std::size_t kMaxUserPresets = 10000;
// Names made unique get at most this many stars.
constexpr int kMaxStars = 64;

void MakeCustom(CQZ_MivoCutMaterialPreset& preset, const char16_t* name, std::int32_t type) {
    preset.name.Assign(name);
    preset.type = type;
    preset.custom = true;
    preset.valueMask = kCustomMask;
}

}  // namespace

bool MaterialPresetMatches(const CQZ_MivoCutMaterialPreset& candidate,
                           const CQZ_MivoCutMaterialPreset& query, bool compareHolder) {
    if (candidate.type != query.type) return false;
    const auto differs = [&](std::uint32_t bit, std::int32_t CQZ_MivoCutMaterialPreset::*field) {
        return query.HasBits(bit) && candidate.*field != query.*field;
    };
    if (differs(MATERIAL_SPEED, &CQZ_MivoCutMaterialPreset::speed)) return false;
    if (differs(MATERIAL_PRESSURE, &CQZ_MivoCutMaterialPreset::pressure)) return false;
    if (query.HasBits(MATERIAL_BLADE_OFFSET)) {
        if (candidate.bladeOffset != query.bladeOffset) return false;
    } else if (differs(MATERIAL_BLADE_OFFSET_CHOICE,
                       &CQZ_MivoCutMaterialPreset::bladeOffsetChoice)) {
        return false;
    }
    if (query.HasBits(MATERIAL_OVERCUT)) {
        if (candidate.overcut != query.overcut) return false;
    } else if (differs(MATERIAL_OVERCUT_CHOICE, &CQZ_MivoCutMaterialPreset::overcutChoice)) {
        return false;
    }
    if (differs(MATERIAL_MULTI_CUT, &CQZ_MivoCutMaterialPreset::multiCut)) return false;
    if (differs(MATERIAL_QUALITY, &CQZ_MivoCutMaterialPreset::quality)) return false;
    return !(compareHolder && query.HasBits(MATERIAL_HOLDER) &&
             !candidate.holder.IsEqual(query.holder.c_str(), true));
}

CQZ_MivoCutMaterialPresetManager::CQZ_MivoCutMaterialPresetManager() {
    MakeCustom(customCut, kCustomCutName, PRESET_TYPE_CUT);
    MakeCustom(customDraw, kCustomDrawName, PRESET_TYPE_DRAW);
}

CQZ_MivoCutMaterialPresetManager::~CQZ_MivoCutMaterialPresetManager() = default;

void CQZ_MivoCutMaterialPresetManager::ReadPresetSet(const CQZ_XmlElement& set) {
    ReadTextAttribute(set, "name", name);
    ForEachChildElement(set, [&](const CQZ_XmlElement& child, const std::string& element) {
        if (element != "preset" || allUser.size() >= kMaxUserPresets) return;
        auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>();
        if (!preset->ReadXml(&child)) return;
        preset->locked = false;
        AddUserPreset(std::move(preset), MATERIAL_OPTION_FROM_FILE);
    });
}

bool CQZ_MivoCutMaterialPresetManager::LoadFromFile(const CQZ_FilePath& file, bool clearFirst) {
    if (file.GetPath().empty() || !file.Exists()) return false;
    if (clearFirst) ClearAll();
    return ReadRootChildren(file, "cut_material_presets",
                            [&](const CQZ_XmlElement& set) { ReadPresetSet(set); });
}

void CQZ_MivoCutMaterialPresetManager::ClearAll() {
    current = &customCut;
    lastCut = &customCut;
    lastDraw = &customDraw;
    lastAdded = nullptr;
    visibleStandard.clear();
    visibleUser.clear();
    allStandard.clear();
    allUser.clear();
}

bool CQZ_MivoCutMaterialPresetManager::SaveToFile(const CQZ_FilePath& file, bool force) {
    if (!force && !modified) return true;
    CQZ_XmlWriter writer;
    if (!BeginCutterXmlFile(writer, file)) return false;
    writer << "<cut_material_presets name=\"";
    writer.WriteEscapedString(name);
    writer << "\" >\n";
    for (const auto& preset : allUser) preset->WriteXml(writer);
    writer << "</cut_material_presets>";
    return EndCutterXmlFile(writer);
}

void CQZ_MivoCutMaterialPresetManager::AddStandardPreset(
    std::unique_ptr<CQZ_MivoCutMaterialPreset> preset, bool select) {
    if (!preset) return;
    preset->locked = true;
    CQZ_MivoCutMaterialPreset* added = preset.get();
    allStandard.push_back(std::move(preset));
    if (!select) return;
    current = added;
    CQZ_MivoCutMaterialPreset& custom = added->type == PRESET_TYPE_DRAW ? customDraw : customCut;
    custom.speed = added->speed;
    custom.pressure = added->pressure;
    custom.upSpeed = added->speed;
    custom.valueMask |= MATERIAL_SPEED | MATERIAL_PRESSURE | MATERIAL_UP_SPEED;
}

bool CQZ_MivoCutMaterialPresetManager::MakeNameUnique(CQZ_MivoCutMaterialPreset& preset) const {
    if (preset.name.IsEqual(customCut.name.c_str(), true) ||
        preset.name.IsEqual(customDraw.name.c_str(), true)) {
        return false;
    }
    const std::int32_t where = MATERIAL_FIND_STANDARD | MATERIAL_FIND_USER;
    if (!FindByName(preset.name.c_str(), where)) return true;
    preset.name.Append(u" ");
    for (int stars = 0; stars < kMaxStars; ++stars) {
        preset.name.Append(u"*");
        if (!FindByName(preset.name.c_str(), where)) return true;
    }
    return false;
}

bool CQZ_MivoCutMaterialPresetManager::AddUserPreset(
    std::unique_ptr<CQZ_MivoCutMaterialPreset> preset, std::int32_t options) {
    if (!preset) return false;
    if ((options & MATERIAL_OPTION_FROM_FILE) && !MakeNameUnique(*preset)) return false;
    preset->locked = false;
    const auto before = std::find_if(allUser.begin(), allUser.end(), [&](const auto& p) {
        return platform::WideCompareNoCase(p->name.view(), preset->name.view()) > 0;
    });
    lastAdded = preset.get();
    allUser.insert(before, std::move(preset));
    if (options & MATERIAL_OPTION_MARK_MODIFIED) modified = true;
    return true;
}

void CQZ_MivoCutMaterialPresetManager::ForgetPreset(const CQZ_MivoCutMaterialPreset* preset) {
    if (current == preset) current = preset->type == PRESET_TYPE_DRAW ? &customDraw : &customCut;
    if (lastCut == preset) lastCut = &customCut;
    if (lastDraw == preset) lastDraw = &customDraw;
    if (lastAdded == preset) lastAdded = nullptr;
    std::erase(visibleStandard, preset);
    std::erase(visibleUser, preset);
}

bool CQZ_MivoCutMaterialPresetManager::DeleteUserPreset(std::int32_t index, std::int32_t options) {
    if (index < 0 || index >= CountUserPresets()) return false;
    CQZ_MivoCutMaterialPreset* preset = visibleUser[static_cast<std::size_t>(index)];
    ForgetPreset(preset);
    std::erase_if(allUser, [&](const auto& owned) { return owned.get() == preset; });
    if (options & MATERIAL_OPTION_MARK_MODIFIED) modified = true;
    return true;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetPresetAt(std::int32_t index) const {
    const std::int32_t n = CountStandardPresets();
    if (index < 0) return nullptr;
    if (index < n) return visibleStandard[static_cast<std::size_t>(index)];
    if (index == n) return const_cast<CQZ_MivoCutMaterialPreset*>(&customCut);
    if (index == n + 1) return const_cast<CQZ_MivoCutMaterialPreset*>(&customDraw);
    return GetUserPresetAt(index - n - 2);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetStandardPresetAt(
    std::int32_t index) const {
    if (index < 0 || index >= CountStandardPresets()) return nullptr;
    return visibleStandard[static_cast<std::size_t>(index)];
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetUserPresetAt(
    std::int32_t index) const {
    if (index < 0 || index >= CountUserPresets()) return nullptr;
    return visibleUser[static_cast<std::size_t>(index)];
}

std::int32_t CQZ_MivoCutMaterialPresetManager::CountStandardPresets() const {
    return static_cast<std::int32_t>(visibleStandard.size());
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetDefaultCutPreset(
    std::int32_t* index) {
    if (index) *index = CountStandardPresets();
    return &customCut;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetDefaultDrawPreset(
    std::int32_t* index) {
    if (index) *index = CountStandardPresets() + 1;
    return &customDraw;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindSpeedPressureIn(
    const ViewList& list, std::int32_t speed, std::int32_t pressure, const char16_t* text,
    bool exactName, const std::int32_t* type, std::int32_t* index) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CQZ_MivoCutMaterialPreset* preset = list[i];
        if (preset->speed != speed || preset->pressure != pressure) continue;
        if (type && preset->type != *type) continue;
        if (text && !preset->name.IsEqual(text, exactName)) continue;
        if (index) *index = static_cast<std::int32_t>(i);
        return list[i];
    }
    return nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindBySpeedPressureType(
    std::int32_t speed, std::int32_t pressure, const char16_t* text, std::int32_t type) const {
    if (auto* found =
            FindSpeedPressureIn(visibleStandard, speed, pressure, text, true, &type, nullptr))
        return found;
    return FindSpeedPressureIn(visibleUser, speed, pressure, text, true, &type, nullptr);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindBySpeedPressure(
    std::int32_t speed, std::int32_t pressure, const char16_t* text) const {
    if (auto* found =
            FindSpeedPressureIn(visibleStandard, speed, pressure, text, true, nullptr, nullptr))
        return found;
    return FindSpeedPressureIn(visibleUser, speed, pressure, text, true, nullptr, nullptr);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindStandardBySpeedPressure(
    std::int32_t speed, std::int32_t pressure, const char16_t* text, std::int32_t* index) const {
    return FindSpeedPressureIn(visibleStandard, speed, pressure, text, true, nullptr, index);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindUserBySpeedPressure(
    std::int32_t speed, std::int32_t pressure, const char16_t* text, std::int32_t* index) const {
    return FindSpeedPressureIn(visibleUser, speed, pressure, text, false, nullptr, index);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindIn(
    const ViewList& list, const CQZ_MivoCutMaterialPreset& query, std::int32_t options,
    bool compareHolder, std::int32_t base, std::int32_t* index) const {
    if ((options & MATERIAL_OPTION_EMPTY_MASK_FINDS_NOTHING) && query.valueMask == 0)
        return nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if ((options & MATERIAL_OPTION_SAME_NAME) &&
            !list[i]->name.IsEqual(query.name.c_str(), true))
            continue;
        if (!MaterialPresetMatches(*list[i], query, compareHolder)) continue;
        if (index) *index = base + static_cast<std::int32_t>(i);
        return list[i];
    }
    return nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindStandardPreset(
    const CQZ_MivoCutMaterialPreset& query, std::int32_t options, std::int32_t* index) const {
    return FindIn(visibleStandard, query, options, false, 0, index);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindUserPreset(
    const CQZ_MivoCutMaterialPreset& query, std::int32_t options, std::int32_t* index) const {
    return FindIn(visibleUser, query, options, true, CountStandardPresets() + 2, index);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindPreset(
    const CQZ_MivoCutMaterialPreset& query, std::int32_t options, std::int32_t* index) const {
    if (auto* found = FindStandardPreset(query, options, index)) return found;
    return FindUserPreset(query, options, index);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindPresetIndex(
    const CQZ_MivoCutMaterialPreset& query, std::int32_t options, std::int32_t* index) const {
    if (auto* found = FindPreset(query, options, index)) return found;
    const bool draw = query.type == PRESET_TYPE_DRAW;
    const CQZ_MivoCutMaterialPreset& custom = draw ? customDraw : customCut;
    if ((options & MATERIAL_OPTION_SAME_NAME) && !custom.name.IsEqual(query.name.c_str(), true))
        return nullptr;
    if (index) *index = CountStandardPresets() + (draw ? 1 : 0);
    return const_cast<CQZ_MivoCutMaterialPreset*>(&custom);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindByName(const char16_t* text,
                                                                        std::int32_t where) const {
    if (where & MATERIAL_FIND_STANDARD) {
        for (const auto& preset : allStandard) {
            if (preset->name.IsEqual(text, true)) return preset.get();
        }
    }
    if (where & MATERIAL_FIND_CUSTOM) {
        if (customCut.name.IsEqual(text, true))
            return const_cast<CQZ_MivoCutMaterialPreset*>(&customCut);
        if (customDraw.name.IsEqual(text, true))
            return const_cast<CQZ_MivoCutMaterialPreset*>(&customDraw);
    }
    if (where & MATERIAL_FIND_USER) {
        for (const auto& preset : allUser) {
            if (preset->name.IsEqual(text, true)) return preset.get();
        }
    }
    return nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindStandardOrCustomByName(
    const char16_t* text, std::int32_t* index) const {
    const std::int32_t n = CountStandardPresets();
    for (std::int32_t i = 0; i < n; ++i) {
        if (!visibleStandard[static_cast<std::size_t>(i)]->name.IsEqual(text, true)) continue;
        if (index) *index = i;
        return visibleStandard[static_cast<std::size_t>(i)];
    }
    if (customCut.name.IsEqual(text, true)) {
        if (index) *index = n;
        return const_cast<CQZ_MivoCutMaterialPreset*>(&customCut);
    }
    if (customDraw.name.IsEqual(text, true)) {
        if (index) *index = n + 1;
        return const_cast<CQZ_MivoCutMaterialPreset*>(&customDraw);
    }
    return nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindUserByName(
    const char16_t* text, std::int32_t* index) const {
    for (std::int32_t i = 0; i < CountUserPresets(); ++i) {
        CQZ_MivoCutMaterialPreset* preset = visibleUser[static_cast<std::size_t>(i)];
        if (!preset->name.IsEqual(text, false)) continue;
        if (index) *index = CountStandardPresets() + 2 + i;
        return preset;
    }
    return nullptr;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetFirstDrawPreset(
    std::int32_t* index) const {
    for (std::int32_t i = 0; i < CountStandardPresets(); ++i) {
        CQZ_MivoCutMaterialPreset* preset = visibleStandard[static_cast<std::size_t>(i)];
        if (preset->type != PRESET_TYPE_DRAW) continue;
        if (index) *index = i;
        return preset;
    }
    if (index) *index = CountStandardPresets() + 1;
    return const_cast<CQZ_MivoCutMaterialPreset*>(&customDraw);
}

std::int32_t CQZ_MivoCutMaterialPresetManager::IndexOfPreset(
    const CQZ_MivoCutMaterialPreset* preset) const {
    if (!preset) return -1;
    const std::int32_t n = CountStandardPresets();
    if (preset == &customCut) return n;
    if (preset == &customDraw) return n + 1;
    for (std::int32_t i = 0; i < n; ++i) {
        if (visibleStandard[static_cast<std::size_t>(i)] == preset) return i;
    }
    for (std::int32_t i = 0; i < CountUserPresets(); ++i) {
        if (visibleUser[static_cast<std::size_t>(i)] == preset) return n + 2 + i;
    }
    return -1;
}

void CQZ_MivoCutMaterialPresetManager::RememberPresetByType(CQZ_MivoCutMaterialPreset* preset) {
    if (!preset) return;
    if (preset->type == PRESET_TYPE_CUT && filter != MATERIAL_FILTER_DRAW) lastCut = preset;
    if (preset->type == PRESET_TYPE_DRAW && filter != MATERIAL_FILTER_CUT) lastDraw = preset;
}

void CQZ_MivoCutMaterialPresetManager::SetCurrentPreset(const CQZ_MivoCutMaterialPreset* preset) {
    if (IndexOfPreset(preset) >= 0) {
        current = const_cast<CQZ_MivoCutMaterialPreset*>(preset);
    } else {
        current = preset && preset->type == PRESET_TYPE_DRAW ? &customDraw : &customCut;
        return;
    }
    RememberPresetByType(current);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::SetCurrentPresetByIndex(
    std::int32_t index) {
    CQZ_MivoCutMaterialPreset* preset = GetPresetAt(index);
    current = preset ? preset : &customCut;
    RememberPresetByType(current);
    return current;
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::GetCurrentPreset(
    std::int32_t* index) const {
    const std::int32_t found = IndexOfPreset(current);
    if (found < 0) return nullptr;
    if (index) *index = found;
    return current;
}

void CQZ_MivoCutMaterialPresetManager::ApplyFilter(std::int32_t newFilter) {
    filter = newFilter;
    const auto keep = [&](const CQZ_MivoCutMaterialPreset& preset) {
        if (filter == MATERIAL_FILTER_CUT) return preset.type == PRESET_TYPE_CUT;
        if (filter == MATERIAL_FILTER_DRAW) return preset.type == PRESET_TYPE_DRAW;
        return true;
    };
    visibleStandard.clear();
    visibleUser.clear();
    for (const auto& preset : allStandard) {
        if (keep(*preset)) visibleStandard.push_back(preset.get());
    }
    for (const auto& preset : allUser) {
        if (keep(*preset)) visibleUser.push_back(preset.get());
    }
    if (filter == MATERIAL_FILTER_CUT) SetCurrentPreset(lastCut);
    if (filter == MATERIAL_FILTER_DRAW) SetCurrentPreset(lastDraw);
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutMaterialPresetManager::FindPresetById(PRESET_ID id) const {
    if (id == kNoPresetId) return nullptr;
    if (customCut.GetId() == id) return const_cast<CQZ_MivoCutMaterialPreset*>(&customCut);
    if (customDraw.GetId() == id) return const_cast<CQZ_MivoCutMaterialPreset*>(&customDraw);
    for (const OwnedList* list : {&allStandard, &allUser}) {
        for (const auto& preset : *list) {
            if (preset->GetId() == id) return preset.get();
        }
    }
    return nullptr;
}
