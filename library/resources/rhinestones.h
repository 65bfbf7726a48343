#pragma once
// The rhinestone library: one stone (a design object) per SVG file of the
// program's "Rhinestones" folder, in listing order, with a default stone.
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/services/stone_library.h"

class CQZ_MivoObject;

// A holder owns its stone's object, named after its file ("Stone Round.svg").
struct RHINESTONE_LIBRARY_ENTRY {
    std::unique_ptr<CQZ_MivoObject> object;
    ~RHINESTONE_LIBRARY_ENTRY();
};

// Reads one SVG file into a group named after the file; null when the file
// does not import.
class CQZ_StoneImporter {
public:
    virtual ~CQZ_StoneImporter() = default;
    virtual std::unique_ptr<CQZ_MivoObject> ImportSvg(const CQZ_FilePath& file) = 0;
};

// The importer registered for SVG files; null while none is registered.
std::unique_ptr<CQZ_StoneImporter> MakeSvgStoneImporter();

struct RHINESTONE_LIBRARY {
    RHINESTONE_LIBRARY_ENTRY* defaultStone = nullptr;
    std::vector<std::unique_ptr<RHINESTONE_LIBRARY_ENTRY>> stones;
    int kind = 0;

    // Every ".svg" file of the folder (any case); a file that does not import
    // is skipped. "Stone Round.svg" becomes the default stone, else the first.
    bool LoadFolder(const CQZ_FilePath& folder, CQZ_StoneImporter& importer);
    // False for null; the first stone becomes the default one.
    bool AddStone(std::unique_ptr<RHINESTONE_LIBRARY_ENTRY> stone);
    void Clear();
};

RHINESTONE_LIBRARY* CreateRhinestoneLibrary();  // null when one exists
RHINESTONE_LIBRARY* FindDefaultRhinestoneLibrary();
void FreeRhinestoneLibraries();

// Installs the object model's stone service over the default library.
void InstallStoneLibraryService();
