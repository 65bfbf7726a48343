#pragma once
// Values that other subsystems keep under the preferences key and read and
// write themselves, through the manager that the preferences code hands them
// already open: the mat view's custom mat sizes and the cutter model's list
// of the user's cutters. Those subsystems install their services at start-up;
// without one the step is skipped.
#include "foundation/prefs/prefs_manager.h"

struct CQZ_MatSizeGroup;    // the mat view's group of mat sizes
struct CQZ_MivoCutterList;  // a cutter list of the cutter model

class CQZ_MatSizeService {
public:
    virtual ~CQZ_MatSizeService() = default;
    // The group of the user's custom mat sizes, or null.
    virtual CQZ_MatSizeGroup* FindFreeMatSizeEntry() = 0;
    // "custom_mat_sz" and the "custom_mat_*_%d" values.
    virtual void LoadCustomMatSizes(CQZ_MatSizeGroup* group, CQZ_PrefsManager& prefs) = 0;
    virtual void SaveCustomMatSizes(CQZ_MatSizeGroup* group, CQZ_PrefsManager& prefs) = 0;
};

class CQZ_CutterListService {
public:
    virtual ~CQZ_CutterListService() = default;
    // 0 = the user's cutters, 100 = all cutter models.
    virtual CQZ_MivoCutterList* FindCutterListByKey(int key) = 0;
    // "total_cutters" and the "cutter%d_company" / "cutter%d_model" values.
    virtual void LoadUserCutterList(CQZ_MivoCutterList* list, CQZ_PrefsManager& prefs) = 0;
    virtual void SaveUserCutterList(CQZ_MivoCutterList* list, CQZ_PrefsManager& prefs) = 0;
};

void SetMatSizeService(CQZ_MatSizeService* service);
CQZ_MatSizeService* GetMatSizeService();
void SetCutterListService(CQZ_CutterListService* service);
CQZ_CutterListService* GetCutterListService();
