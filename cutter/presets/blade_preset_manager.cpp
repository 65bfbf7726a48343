#include "cutter/presets/blade_preset_manager.h"

#include <algorithm>

#include "cutter/files/cutter_xml.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "platform/text/utf.h"

namespace {

constexpr char16_t kCustomCutName[] = u"< Custom Cut Preset >";
constexpr char16_t kCustomDrawName[] = u"< Custom Draw Preset >";
// A user file with more presets than this is damaged; the rest is ignored.
constexpr std::size_t kMaxUserPresets = 10000;

}  // namespace

bool BladePresetMatches(const CQZ_MivoBladePreset& candidate, const CQZ_MivoBladePreset& query) {
    if (candidate.type != query.type) return false;
    if (query.HasBits(BLADE_PRESET_OFFSET)) {
        if (candidate.bladeOffset != query.bladeOffset) return false;
    } else if (query.HasBits(BLADE_PRESET_OFFSET_CHOICE)) {
        if (candidate.bladeOffsetChoice != query.bladeOffsetChoice) return false;
    }
    if (query.HasBits(BLADE_PRESET_OVERCUT)) {
        if (candidate.overcut != query.overcut) return false;
    } else if (query.HasBits(BLADE_PRESET_OVERCUT_CHOICE)) {
        if (candidate.overcutChoice != query.overcutChoice) return false;
    }
    return !query.HasBits(BLADE_PRESET_MARK) || candidate.HasBits(BLADE_PRESET_MARK);
}

CQZ_MivoBladePresetManager::CQZ_MivoBladePresetManager()
    : customCut(kCustomCutName, 0, 0, BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT, PRESET_TYPE_CUT),
      customDraw(kCustomDrawName, 0, 0, BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT,
                 PRESET_TYPE_DRAW) {}

CQZ_MivoBladePresetManager::~CQZ_MivoBladePresetManager() = default;

void CQZ_MivoBladePresetManager::SetValueMask(std::int32_t mask) {
    valueMask = mask;
    customCut.valueMask = mask;
    customDraw.valueMask = mask;
}

void CQZ_MivoBladePresetManager::ReadPresetSet(const CQZ_XmlElement& set) {
    ReadTextAttribute(set, "name", name);
    ForEachChildElement(set, [&](const CQZ_XmlElement& child, const std::string& element) {
        if (element != "preset" || userPresets.size() >= kMaxUserPresets) return;
        auto preset = std::make_unique<CQZ_MivoBladePreset>();
        preset->valueMask = 0;
        if (!preset->ReadXml(&child)) return;
        preset->locked = false;
        AddUserPreset(std::move(preset));
    });
}

bool CQZ_MivoBladePresetManager::LoadFromFile(const CQZ_FilePath& file, bool clearFirst) {
    if (file.GetPath().empty() || !file.Exists()) return false;
    if (clearFirst) ClearAll();
    return ReadRootChildren(file, "blade_presets",
                            [&](const CQZ_XmlElement& set) { ReadPresetSet(set); });
}

void CQZ_MivoBladePresetManager::ClearAll() {
    current = &customCut;
    standardCut = nullptr;
    standardDraw = nullptr;
    standardPresets.clear();
    userPresets.clear();
}

bool CQZ_MivoBladePresetManager::SaveToFile(const CQZ_FilePath& file, bool force) {
    if (!force && !modified) return true;
    CQZ_XmlWriter writer;
    if (!BeginCutterXmlFile(writer, file)) return false;
    writer << "<blade_presets name=\"";
    writer.WriteEscapedString(name);
    writer << "\" >\n";
    for (const auto& preset : userPresets) preset->WriteXml(writer);
    writer << "</blade_presets>";
    return EndCutterXmlFile(writer);
}

void CQZ_MivoBladePresetManager::AddStandardPreset(std::unique_ptr<CQZ_MivoBladePreset> preset,
                                                   bool select) {
    if (!preset) return;
    preset->locked = true;
    CQZ_MivoBladePreset* added = preset.get();
    standardPresets.push_back(std::move(preset));
    if (select) current = added;
    if (added->type == PRESET_TYPE_CUT && (!standardCut || select)) standardCut = added;
    if (added->type == PRESET_TYPE_DRAW && (!standardDraw || select)) standardDraw = added;
}

bool CQZ_MivoBladePresetManager::AddUserPreset(std::unique_ptr<CQZ_MivoBladePreset> preset) {
    if (!preset) return false;
    preset->locked = false;
    const auto before = std::find_if(userPresets.begin(), userPresets.end(), [&](const auto& p) {
        return platform::WideCompareNoCase(p->name.view(), preset->name.view()) < 0;
    });
    userPresets.insert(before, std::move(preset));
    return true;
}

bool CQZ_MivoBladePresetManager::DeleteUserPresetAt(std::int32_t index) {
    if (index < 0 || index >= CountUserPresets()) return false;
    CQZ_MivoBladePreset* preset = userPresets[static_cast<std::size_t>(index)].get();
    if (current == preset) {
        CQZ_MivoBladePreset& custom = preset->type == PRESET_TYPE_DRAW ? customDraw : customCut;
        custom.CopyValues(*preset);
        current = &custom;
    }
    userPresets.erase(userPresets.begin() + index);
    return true;
}

bool CQZ_MivoBladePresetManager::DeleteUserPreset(const CQZ_MivoBladePreset* preset) {
    for (std::size_t i = 0; i < userPresets.size(); ++i) {
        if (userPresets[i].get() == preset) return DeleteUserPresetAt(static_cast<std::int32_t>(i));
    }
    return true;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::GetPresetAt(std::int32_t index) const {
    const std::int32_t n = CountStandardPresets();
    if (index < 0) return nullptr;
    if (index < n) return standardPresets[static_cast<std::size_t>(index)].get();
    if (index == n) return const_cast<CQZ_MivoBladePreset*>(&customCut);
    return GetUserPresetAt(index - n - 1);
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::GetStandardPresetAt(std::int32_t index) const {
    if (index < 0 || index >= CountStandardPresets()) return nullptr;
    return standardPresets[static_cast<std::size_t>(index)].get();
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::GetUserPresetAt(std::int32_t index) const {
    if (index < 0 || index >= CountUserPresets()) return nullptr;
    return userPresets[static_cast<std::size_t>(index)].get();
}

std::int32_t CQZ_MivoBladePresetManager::CountStandardPresets() const {
    return static_cast<std::int32_t>(standardPresets.size());
}

std::int32_t CQZ_MivoBladePresetManager::IndexOfPreset(const CQZ_MivoBladePreset* preset) const {
    if (!preset) return -1;
    const std::int32_t n = CountStandardPresets();
    if (preset == &customCut) return n;
    for (std::int32_t i = 0; i < n; ++i) {
        if (standardPresets[static_cast<std::size_t>(i)].get() == preset) return i;
    }
    for (std::int32_t i = 0; i < CountUserPresets(); ++i) {
        if (userPresets[static_cast<std::size_t>(i)].get() == preset) return n + 1 + i;
    }
    return -1;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindIn(const PresetList& list,
                                                        const CQZ_MivoBladePreset& query,
                                                        std::int32_t base,
                                                        std::int32_t* index) const {
    if (query.valueMask == 0) return nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!BladePresetMatches(*list[i], query)) continue;
        if (index) *index = base + static_cast<std::int32_t>(i);
        return list[i].get();
    }
    return nullptr;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindStandardPreset(
    const CQZ_MivoBladePreset& query, std::int32_t* index) const {
    return FindIn(standardPresets, query, 0, index);
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindUserPreset(const CQZ_MivoBladePreset& query,
                                                                std::int32_t* index) const {
    return FindIn(userPresets, query, CountStandardPresets() + 1, index);
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindPreset(const CQZ_MivoBladePreset& query,
                                                            std::int32_t* index) const {
    if (CQZ_MivoBladePreset* found = FindStandardPreset(query, index)) return found;
    return FindUserPreset(query, index);
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindPresetWithFallback(
    const CQZ_MivoBladePreset& query, std::int32_t options, std::int32_t* index) const {
    if (CQZ_MivoBladePreset* found = FindPreset(query, index)) return found;
    const CQZ_MivoBladePreset* fallback = &customCut;
    if (query.type == PRESET_TYPE_DRAW) fallback = standardDraw ? standardDraw : &customDraw;
    if ((options & BLADE_FIND_FALLBACK_SAME_NAME) &&
        !fallback->name.IsEqual(query.name.c_str(), true))
        return nullptr;
    if (index) *index = IndexOfPreset(fallback);
    return const_cast<CQZ_MivoBladePreset*>(fallback);
}

std::int32_t CQZ_MivoBladePresetManager::IndexOfStandardCutPreset() const {
    return IndexOfPreset(standardCut);
}

std::int32_t CQZ_MivoBladePresetManager::IndexOfStandardDrawPreset() const {
    return IndexOfPreset(standardDraw);
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::GetCurrentPreset(std::int32_t* index) const {
    const std::int32_t found = IndexOfPreset(current);
    if (found < 0) return nullptr;
    if (index) *index = found;
    return current;
}

void CQZ_MivoBladePresetManager::SetCurrentPreset(const CQZ_MivoBladePreset* preset) {
    const std::int32_t index = IndexOfPreset(preset);
    if (index >= 0 && preset != &customCut) {
        current = const_cast<CQZ_MivoBladePreset*>(preset);
    } else if (preset && preset->type == PRESET_TYPE_DRAW) {
        current = standardDraw;
    } else {
        current = &customCut;
    }
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::SetCurrentPresetByIndex(std::int32_t index) {
    CQZ_MivoBladePreset* preset = GetPresetAt(index);
    current = preset ? preset : &customCut;
    return current;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindStandardOrCustomByName(
    const char16_t* text, std::int32_t* index) const {
    const std::int32_t n = CountStandardPresets();
    for (std::int32_t i = 0; i < n; ++i) {
        if (!standardPresets[static_cast<std::size_t>(i)]->name.IsEqual(text, true)) continue;
        if (index) *index = i;
        return standardPresets[static_cast<std::size_t>(i)].get();
    }
    if (customCut.name.IsEqual(text, true)) {
        if (index) *index = n;
        return const_cast<CQZ_MivoBladePreset*>(&customCut);
    }
    if (customDraw.name.IsEqual(text, true)) {
        if (index) *index = -1;
        return const_cast<CQZ_MivoBladePreset*>(&customDraw);
    }
    return nullptr;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindUserByName(const char16_t* text,
                                                                std::int32_t* index) const {
    for (std::int32_t i = 0; i < CountUserPresets(); ++i) {
        CQZ_MivoBladePreset* preset = userPresets[static_cast<std::size_t>(i)].get();
        if (!preset->name.IsEqual(text, false)) continue;
        if (index) *index = CountStandardPresets() + 1 + i;
        return preset;
    }
    return nullptr;
}

CQZ_MivoBladePreset* CQZ_MivoBladePresetManager::FindPresetById(PRESET_ID id) const {
    if (id == kNoPresetId) return nullptr;
    if (customCut.GetId() == id) return const_cast<CQZ_MivoBladePreset*>(&customCut);
    if (customDraw.GetId() == id) return const_cast<CQZ_MivoBladePreset*>(&customDraw);
    for (const PresetList* list : {&standardPresets, &userPresets}) {
        for (const auto& preset : *list) {
            if (preset->GetId() == id) return preset.get();
        }
    }
    return nullptr;
}
