#include "cutter/models/cutter_startup.h"

#include <memory>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"

namespace {

std::unique_ptr<CQZ_MivoCutter_Brantle> g_buildCutter;
CQZ_MivoCutterListPrefsService g_prefsService;

bool BundleWithoutBuildCutter(std::int32_t bundle) {
    return bundle == 1 || bundle == 2 || bundle == 4 || bundle == 5 || bundle == 8;
}

}  // namespace

void StartCutterModel(std::int32_t bundle) {
    CUTTER_LIST* user = CreateCutterList(kUserCutterListId);
    if (!user) user = FindCutterListById(kUserCutterListId);
    CUTTER_LIST* all = CreateCutterList(kAllCutterListId);
    if (!all) all = FindCutterListById(kAllCutterListId);
    if (!BundleWithoutBuildCutter(bundle) && !g_buildCutter) {
        g_buildCutter = std::make_unique<CQZ_MivoCutter_Brantle>();
        all->InsertSorted(g_buildCutter.get());
    }
    for (CQZ_MivoCutter* cutter : all->cutters) {
        if (cutter->kind != kBrantleCutterKind) continue;
        user->AddCutter(cutter);
        break;
    }
    user->SetCurrentCutter(user->cutters.empty() ? nullptr : user->cutters.front());
    SetCutterListService(&g_prefsService);
}

void StopCutterModel() {
    if (GetCutterListService() == &g_prefsService) SetCutterListService(nullptr);
    ClearCutterLists();
    g_buildCutter.reset();
}

CQZ_MivoCutterList* CQZ_MivoCutterListPrefsService::FindCutterListByKey(int key) {
    return FindCutterListById(key);
}

void CQZ_MivoCutterListPrefsService::LoadUserCutterList(CQZ_MivoCutterList* list,
                                                        CQZ_PrefsManager& prefs) {
    if (list) static_cast<CUTTER_LIST*>(list)->LoadFromPrefs(prefs);
}

void CQZ_MivoCutterListPrefsService::SaveUserCutterList(CQZ_MivoCutterList* list,
                                                        CQZ_PrefsManager& prefs) {
    if (list) static_cast<CUTTER_LIST*>(list)->SaveToPrefs(prefs);
}
