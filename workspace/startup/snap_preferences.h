#pragma once
// The snap settings the program snaps by: the View menu's Snap To switches
// and the grid of the preferences record. They are read at every snap, so a
// switch or a new grid from the Preferences dialog acts at once, and the
// grid snapped to is the grid the mat draws.
#include "editing/snap/snap_settings.h"

class CQZ_Preferences;

// The settings one preferences record gives.
SNAP_SETTINGS SnapSettingsFromPreferences(const CQZ_Preferences& prefs);

class CQZ_PreferenceSnapSettings : public CQZ_SnapSettingsService {
public:
    // From the process-wide preferences.
    SNAP_SETTINGS GetSnapSettings() override;
};

// Makes the program's one CQZ_PreferenceSnapSettings the snap settings.
void InstallPreferenceSnapSettings();
