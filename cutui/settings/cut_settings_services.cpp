/*
 * Keeps one replaceable pointer to the main window's services and falls back to a static
 * do-nothing object when none is installed.
 */
#include "cutui/settings/cut_settings_services.h"

namespace {
CQZ_MivoCutSettingsServices defaultServices;
CQZ_MivoCutSettingsServices* installed = nullptr;
}  // namespace

void SetCutSettingsServices(CQZ_MivoCutSettingsServices* services) { installed = services; }

CQZ_MivoCutSettingsServices& GetCutSettingsServices() {
    // The pointer is not owned here, so an installer must keep its object alive or install null
    // before destroying it.
    return installed != nullptr ? *installed : defaultServices;
}
