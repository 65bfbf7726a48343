#include "foundation/files/app_folders.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/program_folders.h"
#include "foundation/files/program_process.h"

APP_FOLDERS* CurrentAppFolders = nullptr;

namespace {

// Tables live until the process ends.
std::vector<std::unique_ptr<APP_FOLDERS>>& Registry() {
    static auto* registry = new std::vector<std::unique_ptr<APP_FOLDERS>>;
    return *registry;
}

// The process id named by an asset folder: only the plain decimal form
// counts, so that no other name is taken for an instance's folder.
std::uint32_t ProcessIdFromName(const std::u16string& name) {
    if (name.empty() || name.size() > 10 || name[0] == u'0') return 0;
    std::uint64_t value = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9') return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    }
    return value <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace

APP_FOLDERS* FindAppFolders(std::int32_t key) {
    for (const auto& table : Registry()) {
        if (table->key == key) return table.get();
    }
    if (key == 0 && !Registry().empty()) return Registry().front().get();
    return nullptr;
}

APP_FOLDERS& GetAppFolders() {
    if (APP_FOLDERS* found = FindAppFolders(1)) {
        CurrentAppFolders = found;
        return *found;
    }
    auto table = std::make_unique<APP_FOLDERS>();
    table->key = 1;
    MakeTempFilePath(table->folders[APP_FOLDER_ASSETS], u"Assets", true);
    MakeTempFilePath(table->folders[APP_FOLDER_TEST], u"dtest", true);
    Registry().push_back(std::move(table));
    CurrentAppFolders = Registry().back().get();
    return *CurrentAppFolders;
}

bool APP_FOLDERS::CreateFolders() {
    // Hold the instance lock before any folder named after this process
    // exists, so that no other instance ever takes it for an ended one's.
    RegisterProgramInstance();

    // The asset folder lies in the program's temporary folder once that is
    // in use; it is made again where the temporary base now is (the
    // environment can name another one).
    if (!ProgramTempFolderName().empty()) CreateProgramTempFolder();
    CQZ_FilePath assets;
    folders[APP_FOLDER_ASSETS].GetFolderPath(assets);
    bool result = assets.CreateFolder();
    for (int index : {APP_FOLDER_ASSETS, APP_FOLDER_TEST}) {
        if (!folders[index].CreateFolder()) result = false;
    }
    folders[APP_FOLDER_PERSONAL].CreateFolder();
    BuildFilePath(folders[APP_FOLDER_LOGS], u"Logs", folders[APP_FOLDER_PERSONAL].GetPath());

    // Parents before the folders inside them.
    static constexpr int kCounted[] = {APP_FOLDER_LOGS,
                                       APP_FOLDER_MY_PROJECTS,
                                       APP_FOLDER_MY_DESIGNS,
                                       APP_FOLDER_MY_FONTS,
                                       APP_FOLDER_MY_PATTERNS,
                                       APP_FOLDER_MY_MATS,
                                       APP_FOLDER_DESIGN_DOWNLOADS,
                                       APP_FOLDER_PATTERN_DOWNLOADS,
                                       APP_FOLDER_FONT_DOWNLOADS,
                                       APP_FOLDER_PROJECT_DOWNLOADS,
                                       APP_FOLDER_DATA,
                                       APP_FOLDER_FAVORITES,
                                       APP_FOLDER_PRODUCT_DATA,
                                       APP_FOLDER_PREFS,
                                       APP_FOLDER_RECOVERY,
                                       APP_FOLDER_PENS,
                                       APP_FOLDER_GRADIENTS,
                                       APP_FOLDER_LINE_STYLES,
                                       APP_FOLDER_PRESETS};
    for (int index : kCounted) {
        if (!folders[index].CreateFolder()) result = false;
    }
    folders[APP_FOLDER_CUT_PLUGINS].CreateFolder();
    folders[APP_FOLDER_SPOOL].CreateFolder();
    return result;
}

void APP_FOLDERS::RemoveStaleAssetFolders() {
    // Our own folder must look alive to every other instance, too.
    RegisterProgramInstance();

    CQZ_FilePath assets;
    folders[APP_FOLDER_ASSETS].GetFolderPath(assets);
    CQZ_FilePathList entries;
    assets.ListFolder(entries);
    for (const CQZ_FilePath* entry : entries) {
        const std::uint32_t processId = ProcessIdFromName(entry->GetFileName());
        if (processId == 0 || !entry->IsFolder() || entry->IsShortcut()) continue;
        // Only an owner known to have ended loses its folder; the claim keeps
        // a new instance with the same id waiting meanwhile.
        platform::InstanceClaim claim;
        if (IdentifyProgramProcess(processId, kProgramProductCode, claim) != 0 || !claim.IsHeld())
            continue;
        entry->DeleteFolderFiles(false);
        entry->RemoveFolder();  // stays when it holds sub-folders
    }
    DeleteFilePathList(entries);
}

MODULE_HOLDER& GetAppModuleHolder() {
    static auto* holder = new MODULE_HOLDER{&platform::ProgramModule()};
    return *holder;
}
