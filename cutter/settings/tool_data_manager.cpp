/*
 * Builds and hands out one cut and one draw tool data for each tool holder. BuildToolData fills
 * both lists and the holder kinds in step, so that one holder index fits all of them;
 * GetToolDataByIndex then lets the holder's kind pick the list. Each build destroys the earlier
 * entries, so a pointer got before it must not be used afterwards.
 */
#include "cutter/settings/tool_data_manager.h"

#include "cutter/settings/cutter_settings.h"

namespace {

using ToolList = std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>>;

CQZ_MivoCutterSettingsToolData* EntryOrFirst(const ToolList& list, std::int32_t index) {
    if (list.empty()) return nullptr;
    // With two entries, index 1 gives the second, while -1 and 2 both give the first.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return list.front().get();
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

CQZ_MivoCutterSettingsToolDataManager::CQZ_MivoCutterSettingsToolDataManager(
    CQZ_MivoCutterSettings* settings_)
    : settings(settings_) {}

CQZ_MivoCutterSettingsToolDataManager::~CQZ_MivoCutterSettingsToolDataManager() = default;

void CQZ_MivoCutterSettingsToolDataManager::VisitAll(void* a, void* b) {
    for (const ToolList* list : {&cutToolData, &drawToolData}) {
        for (std::size_t i = 0; i < list->size(); ++i)
            Visit(a, b, (*list)[i].get(), static_cast<std::int32_t>(i));
    }
}

void CQZ_MivoCutterSettingsToolDataManager::Visit(void*, void*, CQZ_MivoCutterSettingsToolData*,
                                                  std::int32_t) {}

bool CQZ_MivoCutterSettingsToolDataManager::BuildToolData() {
    cutToolData.clear();
    drawToolData.clear();
    holderKinds.clear();
    for (std::int32_t i = 0; i < settings->toolHolderCount; ++i) {
        auto cut = std::make_unique<CQZ_MivoCutterSettingsToolData>(i, TOOL_HOLDER_BLADE, settings);
        settings->InitCutToolData(*cut);
        cutToolData.push_back(std::move(cut));
        auto draw = std::make_unique<CQZ_MivoCutterSettingsToolData>(i, TOOL_HOLDER_PEN, settings);
        settings->InitDrawToolData(*draw);
        drawToolData.push_back(std::move(draw));
        holderKinds.push_back(TOOL_HOLDER_BLADE);
    }
    // Every holder was entered as a blade holder above, so two holders end up as blade, pen.
    if (holderKinds.size() > 1) holderKinds[1] = TOOL_HOLDER_PEN;
    // After a change to fewer holders the current one could lie past the end, so it falls back to
    // holder 0.
    if (currentHolder >= settings->toolHolderCount) currentHolder = 0;
    return true;
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutterSettingsToolDataManager::GetToolDataByIndex(
    std::int32_t holder) const {
    // Tested here because EntryOrFirst would answer a bad index with the first holder's data
    // instead of null.
    if (holder < 0 || static_cast<std::size_t>(holder) >= holderKinds.size()) return nullptr;
    if (holderKinds[static_cast<std::size_t>(holder)] == TOOL_HOLDER_PEN)
        return EntryOrFirst(drawToolData, holder);
    return EntryOrFirst(cutToolData, holder);
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutterSettingsToolDataManager::GetCutToolData(
    std::int32_t holder) const {
    return EntryOrFirst(cutToolData, holder);
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutterSettingsToolDataManager::GetDrawToolData(
    std::int32_t holder) const {
    return EntryOrFirst(drawToolData, holder);
}
