#pragma once
// The snap switches, grid step and tolerance that snapping reads on every
// call. The main window keeps them (its snap menu and the document section
// of the side bar) and installs a service that answers them; without one
// nothing snaps.
struct SNAP_SETTINGS {
    bool snapToObjects = false;     // "Objects (Bounds)"
    bool snapToCenters = false;     // "Objects (Center)"
    bool snapInsideGroups = false;  // "Objects (Sub Layers)"
    bool snapToGrid = false;        // "Grid"
    bool snapToGuides = false;      // "Guidelines"
    double gridStep = 0.0;          // inches: grid size over subdivisions
    int tolerance = 10;             // internal units: the largest distance that snaps
};

class CQZ_SnapSettingsService {
public:
    virtual ~CQZ_SnapSettingsService() = default;
    virtual SNAP_SETTINGS GetSnapSettings() = 0;
};

// The caller keeps ownership; null removes the service.
void SetSnapSettingsService(CQZ_SnapSettingsService* service);
// The installed service, or null.
CQZ_SnapSettingsService* GetSnapSettingsService();
// The installed service's settings, or everything off.
SNAP_SETTINGS ReadSnapSettings();
