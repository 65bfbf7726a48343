// The installed source of the snap settings.
#include "editing/snap/snap_settings.h"

namespace {
CQZ_SnapSettingsService* installed = nullptr;
}  // namespace

void SetSnapSettingsService(CQZ_SnapSettingsService* service) {
    installed = service;
}

CQZ_SnapSettingsService* GetSnapSettingsService() { return installed; }

SNAP_SETTINGS ReadSnapSettings() {
    return installed != nullptr ? installed->GetSnapSettings() : SNAP_SETTINGS{};
}
