/*
 * Owns the collections through one function-local static list, so the pointers that creation and
 * lookup hand out stay good until the list is cleared, even when it grows. Creation does a lookup
 * first and refuses a second collection of kind 0. The caller fills a new collection afterwards,
 * as it starts empty.
 */
#include "model/render/gradient_presets.h"

#include "platform/text/utf.h"

namespace {

std::vector<std::unique_ptr<GRADIENT_PRESETS>>& PresetList() {
    static std::vector<std::unique_ptr<GRADIENT_PRESETS>> list;
    return list;
}

}  // namespace

void GRADIENT_PRESETS::AddBuiltIns() {
    auto linear = std::make_unique<CQZ_MivoGradient>(true);
    linear->name.Assign(u"BW Linear");
    // Taken before the move: the unique_ptr changes hands but the gradient stays at its address,
    // so this pointer remains valid.
    selected = linear.get();
    gradients.push_back(std::move(linear));
    auto radial = std::make_unique<CQZ_MivoGradient>(true);
    radial->name.Assign(u"BW Radial");
    radial->type = GRADIENT_RADIAL;
    gradients.push_back(std::move(radial));
}

bool GRADIENT_PRESETS::LoadFolder(const CQZ_FilePath& folder) {
    CQZ_FilePathList entries;
    folder.ListFolder(entries);
    SortFilePathsByName(entries);
    for (const CQZ_FilePath* entry : entries) {
        if (platform::WideCompareNoCase(entry->GetExtension(), u"grad") != 0) continue;
        auto gradient = std::make_unique<CQZ_MivoGradient>(false);
        if (gradient->LoadFromFile(*entry)) gradients.push_back(std::move(gradient));
    }
    DeleteFilePathList(entries);
    return true;
}

GRADIENT_PRESETS* CreateGradientPresets() {
    if (FindGradientPresets() != nullptr) return nullptr;
    PresetList().push_back(std::make_unique<GRADIENT_PRESETS>());
    return PresetList().back().get();
}

GRADIENT_PRESETS* FindGradientPresets() {
    for (const auto& presets : PresetList()) {
        if (presets->kind == 0) return presets.get();
    }
    return nullptr;
}

void DestroyGradientPresets() {
    PresetList().clear();
}
