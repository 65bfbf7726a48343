#pragma once
// The design library's resource libraries as the main window loads them at
// start-up and again on a reload of the user's data: line styles,
// rhinestones, pens, palettes and gradients.
#include <memory>
#include <vector>

#include "workspace/window/later_subsystems.h"

class CQZ_StoneImporter;
struct LIBRARY_MANAGER_SET;

using StoneImporterMaker = std::unique_ptr<CQZ_StoneImporter> (*)();

class CQZ_MivoStartupLibraries : public CQZ_StartupLibraries {
public:
    // The maker reads the stones; null takes the registered SVG importer.
    explicit CQZ_MivoStartupLibraries(StoneImporterMaker makeImporter = nullptr);
    ~CQZ_MivoStartupLibraries() override;
    void Load(STARTUP_LIBRARY library, const APP_FOLDERS& folders) override;
    void PutOffDatabases() override;
    void LoadPutOff() override;

private:
    // The library managers, made at the first of their steps.
    LIBRARY_MANAGER_SET& Managers();

    StoneImporterMaker makeImporter_;
    std::unique_ptr<LIBRARY_MANAGER_SET> managers_;
    bool puttingOff_ = false;
    std::vector<STARTUP_LIBRARY> putOff_;
    const APP_FOLDERS* putOffFolders_ = nullptr;
};

// Registers the libraries with the main window and installs the object
// model's stroke set, stone and glyph preview services (the pen library
// follows once it is loaded).
void InstallStartupLibraries();
