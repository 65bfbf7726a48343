#pragma once
// CQZ_MivoCutterSettingsToolDataManager: the cut and draw tool data of every
// tool holder of one machine model, the holder kinds and the current holder.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/settings/tool_data.h"

class CQZ_MivoCutterSettingsToolDataManager {
public:
    explicit CQZ_MivoCutterSettingsToolDataManager(CQZ_MivoCutterSettings* settings);
    virtual ~CQZ_MivoCutterSettingsToolDataManager();
    CQZ_MivoCutterSettingsToolDataManager(const CQZ_MivoCutterSettingsToolDataManager&) = delete;
    CQZ_MivoCutterSettingsToolDataManager& operator=(const CQZ_MivoCutterSettingsToolDataManager&) =
        delete;

    // Calls Visit for each cut, then each draw tool data, positions counted per list.
    virtual void VisitAll(void* a, void* b);
    virtual void Visit(void* a, void* b, CQZ_MivoCutterSettingsToolData* toolData,
                       std::int32_t position);
    virtual void AfterVisit() {}

    // Makes the cut and draw tool data of every holder anew (earlier ones are
    // dropped, so building twice gives the same lists). With more than one
    // holder, holder 1 is a pen holder.
    bool BuildToolData();
    // Null outside the holder kinds; the draw tool data for a pen holder.
    CQZ_MivoCutterSettingsToolData* GetToolDataByIndex(std::int32_t holder) const;
    // The first entry for an index outside the list; null for an empty list.
    CQZ_MivoCutterSettingsToolData* GetCutToolData(std::int32_t holder) const;
    CQZ_MivoCutterSettingsToolData* GetDrawToolData(std::int32_t holder) const;

    std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> cutToolData;
    std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> drawToolData;
    std::vector<std::int32_t> holderKinds;
    std::int32_t currentHolder = 0;
    CQZ_MivoCutterSettings* settings;
};
