/*
 * Builds a new settings value from the global preferences on each request, so nothing is cached
 * here, and registers one static service object that outlives the installing call.
 */
#include "workspace/startup/snap_preferences.h"

#include <cmath>

#include "foundation/prefs/preferences.h"

SNAP_SETTINGS SnapSettingsFromPreferences(const CQZ_Preferences& prefs) {
    SNAP_SETTINGS settings;
    settings.snapToObjects = prefs.snap_obj;
    settings.snapToCenters = prefs.snap_objc;
    settings.snapInsideGroups = prefs.snap_objl;
    settings.snapToGrid = prefs.snap_grid;
    settings.snapToGuides = prefs.snap_guide;
    // The mat draws a line every distance / subdivisions; without
    // subdivisions only the main lines.
    const double distance = prefs.user_grid_hdistance;
    const int subdivisions = prefs.user_grid_hsubdivisions;
    const double step = subdivisions > 0 ? distance / subdivisions : distance;
    // Zero, negative, infinite and NaN steps all become 0.0. A distance of 3.937 with 5
    // subdivisions passes as about 0.787.
    settings.gridStep = std::isfinite(step) && step > 0.0 ? step : 0.0;
    return settings;
}

SNAP_SETTINGS CQZ_PreferenceSnapSettings::GetSnapSettings() {
    return SnapSettingsFromPreferences(CQZ_Preferences::Global());
}

void InstallPreferenceSnapSettings() {
    static CQZ_PreferenceSnapSettings settings;
    SetSnapSettingsService(&settings);
}
