#pragma once
// Start and end of the cutter model for the main window: the two cutter
// lists, the build's own cutter model, and the service through which the
// preferences load and save the user's cutters.
#include <cstdint>

#include "foundation/prefs/prefs_services.h"

// Lists 0 and 100; the build's cutter in list 100 unless the installer's
// bundle value is 1, 2, 4, 5 or 8; the first cutter of kind 82 in list 0,
// whose first cutter becomes current; the preferences service installed.
// The main window then loads the preferences and reads the initial cutter
// list (CUTTER_LIST::ReadInitialCutterFile).
void StartCutterModel(std::int32_t bundle);
// Removes the service, clears the lists and frees the build's cutter.
void StopCutterModel();

// The preferences' way to list 0: "total_cutters" and the cutter values.
class CQZ_MivoCutterListPrefsService : public CQZ_CutterListService {
public:
    CQZ_MivoCutterList* FindCutterListByKey(int key) override;
    void LoadUserCutterList(CQZ_MivoCutterList* list, CQZ_PrefsManager& prefs) override;
    void SaveUserCutterList(CQZ_MivoCutterList* list, CQZ_PrefsManager& prefs) override;
};
