#include "foundation/files/app_folders.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/files/program_folders.h"
#include "foundation/files/program_process.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::TempDir;

// A forked process that holds an instance lock until told to end.
class LockHolder {
public:
    explicit LockHolder(std::int32_t productCode) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            const char ok = platform::HoldInstanceLock(productCode) ? 'y' : 'n';
            (void)!write(ready[1], &ok, 1);
            char byte;
            (void)!read(release[0], &byte, 1);  // the parent's word to end
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char ok = 0;
        EXPECT_EQ(read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, 'y');
        close(ready[0]);
    }
    ~LockHolder() { End(); }
    void End() {
        if (pid_ <= 0) return;
        // A byte, not end-of-file: later children inherit this pipe's write end.
        const char byte = 'x';
        (void)!write(release_, &byte, 1);
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::uint32_t pid() const { return static_cast<std::uint32_t>(pid_); }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

// A process id that has just ended (and is very unlikely to be reused at once).
std::uint32_t EndedProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

class InstanceLocks : public testing::Test {
protected:
    void SetUp() override { platform::SetInstanceLockFolder((dir / "locks").string()); }
    void TearDown() override { platform::SetInstanceLockFolder(""); }
    TempDir dir;
};

TEST_F(InstanceLocks, IdentifiesRunningInstancesByTheirLocks) {
    ASSERT_TRUE(RegisterProgramInstance());
    const std::uint32_t self = static_cast<std::uint32_t>(getpid());
    EXPECT_EQ(IdentifyProgramProcess(self, kProgramProductCode), kProgramProductCode);
    EXPECT_EQ(IdentifyProgramProcess(self, kProgramProductCode + 1), 0);  // not another product

    LockHolder instance(kProgramProductCode);
    LockHolder sibling(kProgramProductCode + 1);  // another program of the family
    EXPECT_EQ(IdentifyProgramProcess(instance.pid(), kProgramProductCode), kProgramProductCode);
    EXPECT_EQ(IdentifyProgramProcess(sibling.pid(), kProgramProductCode), 0);
    EXPECT_EQ(IdentifyProgramProcess(sibling.pid(), kProgramProductCode + 1),
              kProgramProductCode + 1);
    // A running process that holds no lock (our parent) is no instance: this
    // is what makes a reused process id harmless.
    EXPECT_EQ(IdentifyProgramProcess(static_cast<std::uint32_t>(getppid()), kProgramProductCode),
              0);
    EXPECT_EQ(IdentifyProgramProcess(0, kProgramProductCode), 0);

    const std::uint32_t ended = instance.pid();
    instance.End();
    EXPECT_EQ(IdentifyProgramProcess(ended, kProgramProductCode), 0);
    EXPECT_FALSE(
        fs::exists(dir / "locks" / (std::to_string(ended) + ".lock")));  // stale lock removed
}

TEST_F(InstanceLocks, UnreadableLocksCountAsRunning) {
    ASSERT_TRUE(RegisterProgramInstance());
    const std::uint32_t a = EndedProcessId(), b = EndedProcessId();
    fs::create_directory(dir / "locks" /
                         (std::to_string(a) + ".lock"));  // cannot be opened as a file
    fs::create_symlink(dir / "elsewhere", dir / "locks" / (std::to_string(b) + ".lock"));
    EXPECT_EQ(IdentifyProgramProcess(a, kProgramProductCode), kProgramProductCode);
    EXPECT_EQ(IdentifyProgramProcess(b, kProgramProductCode), kProgramProductCode);
    EXPECT_FALSE(fs::exists(dir / "elsewhere"));

    platform::SetInstanceLockFolder((dir / "missing").string());
    EXPECT_EQ(IdentifyProgramProcess(EndedProcessId(), kProgramProductCode), kProgramProductCode);
}

class AppFoldersTest : public InstanceLocks {
protected:
    // A table over the test folder, with this process's assets folder.
    void FillTable(APP_FOLDERS& table, const fs::path& personal) {
        fs::create_directories(dir / "tmp/_zevadezode");
        table.folders[APP_FOLDER_ASSETS] =
            PathOf(dir / "tmp/_zevadezode/Assets" / std::to_string(getpid()));
        table.folders[APP_FOLDER_TEST] = PathOf(dir / "tmp/_zevadezode/dtest");
        table.folders[APP_FOLDER_PROGRAM] = PathOf(dir / "program");
        table.folders[APP_FOLDER_PERSONAL] = PathOf(personal);
        const struct {
            int index;
            const char* name;
        } personalFolders[] = {{APP_FOLDER_MY_PROJECTS, "My Projects"},
                               {APP_FOLDER_MY_DESIGNS, "My Designs"},
                               {APP_FOLDER_MY_FONTS, "My Fonts"},
                               {APP_FOLDER_MY_PATTERNS, "My Patterns"},
                               {APP_FOLDER_MY_MATS, "My Mats"},
                               {APP_FOLDER_DESIGN_DOWNLOADS, "Design Downloads"},
                               {APP_FOLDER_PATTERN_DOWNLOADS, "Pattern Downloads"},
                               {APP_FOLDER_FONT_DOWNLOADS, "Font Downloads"},
                               {APP_FOLDER_PROJECT_DOWNLOADS, "Project Downloads"},
                               {APP_FOLDER_DATA, "Data"},
                               {APP_FOLDER_FAVORITES, "Data/Favorites"},
                               {APP_FOLDER_PRODUCT_DATA, "Data/ZEVADEZODE"},
                               {APP_FOLDER_PREFS, "Data/ZEVADEZODE/Prefs"},
                               {APP_FOLDER_RECOVERY, "Data/ZEVADEZODE/Recovery"},
                               {APP_FOLDER_PENS, "Pens"},
                               {APP_FOLDER_PALETTES, "Palettes"},
                               {APP_FOLDER_MATS, "Mats"},
                               {APP_FOLDER_GRADIENTS, "Gradients"},
                               {APP_FOLDER_LINE_STYLES, "Line Styles"},
                               {APP_FOLDER_PRESETS, "Presets"},
                               {APP_FOLDER_CUT_PLUGINS, "CutPlugins"},
                               {APP_FOLDER_SPOOL, "Data/ZEVADEZODE/Spool"}};
        for (const auto& f : personalFolders) table.folders[f.index] = PathOf(personal / f.name);
    }
};

TEST_F(AppFoldersTest, TableIsMadeOnceWithItsTemporaryEntries) {
    APP_FOLDERS& table = GetAppFolders();
    EXPECT_EQ(CurrentAppFolders, &table);
    EXPECT_EQ(table.key, 1);
    CQZ_FilePath assets, test;
    MakeTempFilePath(assets, u"Assets", true);
    MakeTempFilePath(test, u"dtest", true);
    EXPECT_EQ(table.folders[APP_FOLDER_ASSETS].GetPath(), assets.GetPath());
    EXPECT_EQ(table.folders[APP_FOLDER_TEST].GetPath(), test.GetPath());
    EXPECT_TRUE(table.folders[APP_FOLDER_PERSONAL].IsEmpty());

    table.folders[APP_FOLDER_MY_FONTS].SetPath(u"/somewhere/fonts");
    CurrentAppFolders = nullptr;
    EXPECT_EQ(&GetAppFolders(), &table);  // the same table, untouched
    EXPECT_EQ(CurrentAppFolders, &table);
    EXPECT_EQ(table.folders[APP_FOLDER_MY_FONTS].GetPath(), u"/somewhere/fonts");
    EXPECT_EQ(FindAppFolders(1), &table);
    EXPECT_EQ(FindAppFolders(0), &table);
    EXPECT_EQ(FindAppFolders(2), nullptr);
    table.folders[APP_FOLDER_MY_FONTS].SetPath(u"");

    EXPECT_EQ(GetAppModuleHolder().module, &platform::ProgramModule());
    EXPECT_EQ(&GetAppModuleHolder(), &GetAppModuleHolder());
}

TEST_F(AppFoldersTest, CreatesTheFoldersParentsFirst) {
    APP_FOLDERS table;
    const fs::path personal = dir / "docs/Lumeza";
    fs::create_directories(dir / "docs");
    FillTable(table, personal);
    EXPECT_TRUE(table.CreateFolders());
    EXPECT_EQ(table.folders[APP_FOLDER_LOGS].GetPathUtf8(), (personal / "Logs").string());
    for (int index :
         {0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 24, 27, 28, 29, 32, 36}) {
        EXPECT_TRUE(table.folders[index].IsFolder()) << index;
    }
    // Palettes and mats are never made here; the program folder neither.
    EXPECT_FALSE(fs::exists(personal / "Palettes"));
    EXPECT_FALSE(fs::exists(personal / "Mats"));
    EXPECT_FALSE(fs::exists(dir / "program"));
    EXPECT_TRUE(table.CreateFolders());  // existing folders are fine
}

TEST_F(AppFoldersTest, MissingPersonalFolderFailsOnlyItsOwnTree) {
    APP_FOLDERS table;
    FillTable(table, dir / "no-documents/Lumeza");  // its parent is missing
    EXPECT_FALSE(table.CreateFolders());
    EXPECT_TRUE(table.folders[APP_FOLDER_ASSETS].IsFolder());
    EXPECT_TRUE(table.folders[APP_FOLDER_TEST].IsFolder());
    EXPECT_FALSE(fs::exists(dir / "no-documents"));
}

TEST_F(AppFoldersTest, RemovesOnlyTheAssetFoldersOfEndedInstances) {
    APP_FOLDERS table;
    fs::create_directories(dir / "docs");
    FillTable(table, dir / "docs/Lumeza");
    ASSERT_TRUE(table.CreateFolders());
    const fs::path assets = dir / "tmp/_zevadezode/Assets";
    auto folderOf = [&](std::uint32_t pid) { return assets / std::to_string(pid); };
    auto makeFolder = [&](const fs::path& folder) {
        fs::create_directories(folder);
        dir.write(fs::relative(folder / "asset.png", dir.path()).string(), "png");
    };

    LockHolder running(kProgramProductCode);
    const std::uint32_t ended = EndedProcessId();
    const std::uint32_t endedWithSubfolder = EndedProcessId();
    const std::uint32_t parent = static_cast<std::uint32_t>(getppid());  // alive, but no instance
    makeFolder(folderOf(getpid()));
    makeFolder(folderOf(running.pid()));
    makeFolder(folderOf(ended));
    makeFolder(folderOf(endedWithSubfolder) / "sub");
    dir.write(fs::relative(folderOf(endedWithSubfolder) / "top.png", dir.path()).string(), "png");
    makeFolder(folderOf(parent));
    makeFolder(assets / "abc");
    makeFolder(assets / "0123");
    dir.write(fs::relative(assets / "4242", dir.path()).string(), "a file, not a folder");

    table.RemoveStaleAssetFolders();
    EXPECT_TRUE(fs::exists(folderOf(getpid()) / "asset.png"));
    EXPECT_TRUE(fs::exists(folderOf(running.pid()) / "asset.png"));
    EXPECT_FALSE(fs::exists(folderOf(ended)));
    EXPECT_FALSE(fs::exists(folderOf(parent)));  // a reused id is no instance
    EXPECT_TRUE(fs::exists(folderOf(endedWithSubfolder) / "sub/asset.png"));  // sub-folders stay
    EXPECT_FALSE(fs::exists(folderOf(endedWithSubfolder) / "top.png"));
    EXPECT_TRUE(fs::exists(assets / "abc/asset.png"));
    EXPECT_TRUE(fs::exists(assets / "0123/asset.png"));
    EXPECT_TRUE(fs::exists(assets / "4242"));

    // Once the other instance has ended, its folder goes too.
    const std::uint32_t wasRunning = running.pid();
    running.End();
    table.RemoveStaleAssetFolders();
    EXPECT_FALSE(fs::exists(folderOf(wasRunning)));
    EXPECT_TRUE(fs::exists(folderOf(getpid()) / "asset.png"));
}

TEST_F(AppFoldersTest, NothingIsRemovedWhenInstancesCannotBeTold) {
    APP_FOLDERS table;
    fs::create_directories(dir / "docs");
    FillTable(table, dir / "docs/Lumeza");
    ASSERT_TRUE(table.CreateFolders());
    const fs::path kept = dir / "tmp/_zevadezode/Assets" / std::to_string(EndedProcessId());
    fs::create_directories(kept);
    // The lock folder cannot exist: its parent is a file.
    dir.write("blocked", "x");
    platform::SetInstanceLockFolder((dir / "blocked/locks").string());
    table.RemoveStaleAssetFolders();
    EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
