/*
 * Builds the rhinestone library from a folder of SVG files and answers the object model's
 * questions about its stones. LoadFolder passes each SVG file to an importer, reduces the result
 * to one object and puts it in a holder that the library owns. The libraries sit in a static list,
 * where the default one is found by its kind being 0. Callers get raw pointers, which end when the
 * library is cleared or freed.
 */
#include "library/resources/rhinestones.h"

#include "foundation/text/log_file.h"
#include "importexport/framework/import_job.h"
#include "importexport/framework/importer.h"
#include "model/object/object.h"
#include "model/services/model_services.h"

namespace {

std::vector<std::unique_ptr<RHINESTONE_LIBRARY>>& RhinestoneLibraries() {
    static std::vector<std::unique_ptr<RHINESTONE_LIBRARY>> libraries;
    return libraries;
}

// Compares the extension without regard to case, so "Star.SVG" is accepted. A folder is refused
// even if its name ends in ".svg".
bool IsSvgEntry(const CQZ_FilePath& entry) {
    if (entry.IsFolder()) return false;
    std::u16string extension = entry.GetExtension();
    for (char16_t& c : extension) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return extension == u"svg";
}

// Fits the program's general object importer to the small interface LoadFolder needs, and owns
// that importer.
class RegisteredSvgStoneImporter : public CQZ_StoneImporter {
public:
    explicit RegisteredSvgStoneImporter(std::unique_ptr<CQZ_MivoObjectImporter> importer)
        : importer_(std::move(importer)) {}
    std::unique_ptr<CQZ_MivoObject> ImportSvg(const CQZ_FilePath& file) override {
        // ImportFile returns a raw pointer; wrapping it at once makes the caller its owner, and
        // null stays null.
        return std::unique_ptr<CQZ_MivoObject>(importer_->ImportFile(file, 0));
    }

private:
    std::unique_ptr<CQZ_MivoObjectImporter> importer_;
};

// Keeps no library pointer but looks the default one up when asked for the stones. It can
// therefore be installed before the library exists, and then returns an empty list.
class StoneLibraryService : public CQZ_StoneLibraryService {
public:
    CQZ_MivoObject* GetStoneObject(const RHINESTONE_LIBRARY_ENTRY* stone) override {
        return stone != nullptr ? stone->object.get() : nullptr;
    }
    std::u16string GetStoneName(const RHINESTONE_LIBRARY_ENTRY* stone) override {
        // A null stone, a holder without an object and an unset name all give an empty string.
        if (stone == nullptr || !stone->object || stone->object->name.text == nullptr) return {};
        return stone->object->name.text;
    }
    std::vector<const RHINESTONE_LIBRARY_ENTRY*> GetDefaultStones() override {
        std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones;
        if (RHINESTONE_LIBRARY* library = FindDefaultRhinestoneLibrary()) {
            for (const auto& stone : library->stones) stones.push_back(stone.get());
        }
        return stones;
    }
};

}  // namespace

// Defined here because the header only declares CQZ_MivoObject, and deleting the owned object
// needs the full type.
RHINESTONE_LIBRARY_ENTRY::~RHINESTONE_LIBRARY_ENTRY() = default;

std::unique_ptr<CQZ_StoneImporter> MakeSvgStoneImporter() {
    std::unique_ptr<CQZ_MivoObjectImporter> importer = MakeImporter(IMPORTER_SVG);
    if (!importer) return nullptr;
    return std::make_unique<RegisteredSvgStoneImporter>(std::move(importer));
}

bool RHINESTONE_LIBRARY::AddStone(std::unique_ptr<RHINESTONE_LIBRARY_ENTRY> stone) {
    if (!stone) return false;
    // The pointer is taken before the move below, which leaves stone empty.
    if (stones.empty()) defaultStone = stone.get();
    stones.push_back(std::move(stone));
    return true;
}

// Adds to the stones already present and returns true even when no file yielded one.
bool RHINESTONE_LIBRARY::LoadFolder(const CQZ_FilePath& folder, CQZ_StoneImporter& importer) {
    TraceDebugMessage("Loading RHINESTONES: %s\n", folder.GetPathUtf8().c_str());
    CQZ_FilePathList entries;
    // The list holds raw path pointers that DeleteFilePathList frees after the loop, so the loop
    // must not return early.
    folder.ListFolder(entries);
    for (CQZ_FilePath* entry : entries) {
        if (!IsSvgEntry(*entry)) continue;
        TraceDebugMessage("FOUND: %s\n", entry->GetPathUtf8().c_str());
        std::unique_ptr<CQZ_MivoObject> group = importer.ImportSvg(*entry);
        if (!group) continue;
        const std::u16string fileName = entry->GetFileName();
        std::unique_ptr<CQZ_MivoObject> stone;
        if (group->children.size() == 1) {
            // A lone shape is the stone itself, where the group placed it.
            CQZ_MivoObject* child = group->GetChild(0);
            // The child is detached before stone takes it over. Otherwise the group, destroyed at
            // the end of this pass, would delete it as well.
            group->RemoveChild(child, false, nullptr);
            stone.reset(child);
        } else {
            stone = std::move(group);
        }
        // Named only now because a lone child does not carry the file's name, which the group had.
        stone->name.Assign(std::u16string_view(fileName));
        auto holder = std::make_unique<RHINESTONE_LIBRARY_ENTRY>();
        holder->object = std::move(stone);
        RHINESTONE_LIBRARY_ENTRY* added = holder.get();
        AddStone(std::move(holder));
        // Replaces the first stone that AddStone made the default. This comparison is
        // case-sensitive, unlike the one for the extension.
        if (fileName == u"Stone Round.svg") defaultStone = added;
    }
    DeleteFilePathList(entries);
    return true;
}

void RHINESTONE_LIBRARY::Clear() {
    // Reset along with the list, since it points into it.
    defaultStone = nullptr;
    stones.clear();
}

RHINESTONE_LIBRARY* CreateRhinestoneLibrary() {
    if (FindDefaultRhinestoneLibrary() != nullptr) return nullptr;
    // The new library has kind 0 by default, so the next lookup finds it.
    RhinestoneLibraries().push_back(std::make_unique<RHINESTONE_LIBRARY>());
    return RhinestoneLibraries().back().get();
}

RHINESTONE_LIBRARY* FindDefaultRhinestoneLibrary() {
    for (const auto& library : RhinestoneLibraries()) {
        if (library->kind == 0) return library.get();
    }
    return nullptr;
}

void FreeRhinestoneLibraries() {
    RhinestoneLibraries().clear();
}

void InstallStoneLibraryService() {
    static StoneLibraryService service;
    InstallModelService(&MODEL_SERVICES::stoneLibrary, &service);
}
