#pragma once
// What the cut settings dialog needs of the main window above this library:
// the flag that the cut settings changed, the style section's preset
// display, the cutter-not-found advice, the Tiling dialog and the preset
// editor. The main window installs its own; the default does nothing.
#include <cstdint>

#include "platform/winsys/winsys.h"

class CQZ_MivoCutter;
class CQZ_MivoTilingData;
struct CUT_MATERIAL_GROUP;
struct PROJECT_DOCUMENT;

// What the preset editor reports.
struct CUT_PRESET_EDIT_RESULT {
    bool ran = false;
    bool presetsChanged = false;
    std::int32_t endCode = 0;
};

class CQZ_MivoCutSettingsServices {
public:
    virtual ~CQZ_MivoCutSettingsServices() = default;
    virtual void MarkCutSettingsChanged() {}
    virtual void RefreshStylePresetDisplay() {}
    // The advice for the cutter's model kind, owned by `owner`.
    virtual void ShowCutterNotFound(std::int32_t /*modelKind*/, platform::HWND /*owner*/) {}
    // The Tiling dialog on the tiling data; false when there is none.
    virtual bool EditTiles(CQZ_MivoTilingData& /*tiling*/) { return false; }
    // The Edit Presets dialog for the layer group (may be null).
    virtual CUT_PRESET_EDIT_RESULT EditMaterialPreset(PROJECT_DOCUMENT* /*document*/,
                                                      CQZ_MivoCutter& /*cutter*/,
                                                      CUT_MATERIAL_GROUP* /*group*/) {
        return {};
    }
};

// The installed services; null puts back the default.
void SetCutSettingsServices(CQZ_MivoCutSettingsServices* services);
// Never null.
CQZ_MivoCutSettingsServices& GetCutSettingsServices();
