#pragma once
// Cutter lists: a process-wide registry of CUTTER_LIST records keyed by an
// integer id. List 100 holds every cutter model the program offers; list 0
// the cutters the user has set up, sorted by display name, with the current
// one the cut commands use. The lists never own their cutter models.
#include <cstdint>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_MivoCutter;
class CQZ_MivoRegMarksBase;
class CQZ_PrefsManager;

constexpr std::int32_t kUserCutterListId = 0;
constexpr std::int32_t kAllCutterListId = 100;
// What an initial cutter list that cannot be read is renamed to (its name
// followed by this), so that the installation's file is kept for a look.
constexpr const char16_t* kUnreadableInitialFileSuffix = u".unreadable";

// What the preferences code knows of a cutter list (foundation/prefs/prefs_services.h).
struct CQZ_MivoCutterList {};

struct CUTTER_LIST : CQZ_MivoCutterList {
    CQZ_MivoCutter* current = nullptr;
    std::vector<CQZ_MivoCutter*> cutters;
    std::int32_t id = 0;

    // Null clears the current cutter; a cutter not in the list is refused.
    bool SetCurrentCutter(CQZ_MivoCutter* cutter);
    // Before the first cutter whose display name compares greater, letter case ignored.
    void InsertSorted(CQZ_MivoCutter* cutter);
    // False for null or a cutter already in the list.
    bool AddCutter(CQZ_MivoCutter* cutter);
    bool LoadAllPresets(const CQZ_FilePath& folder);
    // Reads the initial cutter list "Init_Cutter.xml" once: the companies it
    // names (and list 100 holds) are added and the last becomes current. A
    // file that was read is deleted; one that cannot be read is set aside
    // under its name plus kUnreadableInitialFileSuffix, logged, and false.
    bool ReadInitialCutterFile(const CQZ_FilePath& path);
    // "total_cutters", "cutter%d_company", "cutter%d_model", "cutter_current";
    // each cutter writes its settings file first.
    bool SaveToPrefs(CQZ_PrefsManager& prefs);
    // At most kMaxStoredCutters entries are read; unknown companies are skipped.
    bool LoadFromPrefs(CQZ_PrefsManager& prefs);
};

// More stored cutters than this are not read ("total_cutters" is outside input).
constexpr std::int32_t kMaxStoredCutters = 1000;

// Null when a list with the id exists already.
CUTTER_LIST* CreateCutterList(std::int32_t id);
CUTTER_LIST* FindCutterListById(std::int32_t id);
// Deletes every list (not the cutter models).
void ClearCutterLists();

// The registration marks of the current cutter of list 0: its current
// settings' set, or null.
CQZ_MivoRegMarksBase* GetCurrentRegMarks();
