/*
 * Checks how the foundation code builds paths, picks temporary and special folders, and converts
 * between absolute and relative paths, against real folders on disk. The folder tests point HOME
 * and the XDG variables into a fresh temporary directory, then block one candidate after another
 * to walk the fallback chain. Steps inside a test build on each other: a mode changed or a
 * variable set early still holds further down. Blocking is done with a regular file where a parent
 * folder would have to be, so that nothing can be created beneath it.
 */
#include "foundation/files/program_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text/utf.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::EnvGuard;
using testing_support::TempDir;

namespace {

std::u16string W(const std::string& s) {
    return platform::Utf8ToUtf16(s);
}
std::string N(const std::u16string& s) {
    return platform::Utf16ToUtf8(s);
}

// lstat looks at the entry itself, so a symbolic link is not mistaken for the folder it points to.
// A missing path gives 0, which fails any comparison with 0700.
mode_t Mode(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST(ProgramFolders, BuildingPaths) {
    std::u16string text = u"/x";
    // The return value says whether a separator was added: "/x" becomes "/x/" and gives true, and
    // the second call finds it there and gives false.
    EXPECT_TRUE(AddTrailingBackslash(text));
    EXPECT_FALSE(AddTrailingBackslash(text));
    EXPECT_EQ(text, u"/x/");

    CQZ_FilePath a, b;
    BuildFilePath(a, u"f.svg", u"/x");
    BuildFilePath(b, u"f.svg", u"/x/");
    EXPECT_EQ(a.GetPath(), u"/x/f.svg");
    EXPECT_EQ(b.GetPath(), a.GetPath());
    BuildFilePathInFolder(b, u"g.svg", CQZ_FilePath(u"/y"));
    EXPECT_EQ(b.GetPath(), u"/y/g.svg");

    CQZ_FilePath folder, file;
    GetProgramFolder(folder);
    EXPECT_EQ(N(folder.GetPath()), fs::read_symlink("/proc/self/exe").parent_path().string());
    GetProgramFilePath(file, u"Installer.xml");
    EXPECT_EQ(file.GetPath(), folder.GetPath() + u"/Installer.xml");
}

// One test, because the program's sub-folder name is process-wide and is set
// once, as at start-up.
TEST(ProgramFolders, PrivateTemporaryFolders) {
    TempDir dir;
    EnvGuard env;
    const fs::path runtime = dir / "runtime";
    // The mode given by create_directory depends on the umask, so it is set outright afterwards.
    // The folder must be closed to group and others to be accepted as the temporary folder.
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    env.Set("XDG_RUNTIME_DIR", runtime.string());

    CQZ_FilePath temp, plain, flagged;
    ASSERT_TRUE(GetTempFolder(temp));
    EXPECT_EQ(N(temp.GetPath()), runtime.string());
    MakeTempFilePath(plain, u"x.png", false);
    // The rest of the test relies on this: once the name is set, the flagged call below would
    // already give the sub-folder path.
    ASSERT_TRUE(ProgramTempFolderName().empty());
    MakeTempFilePath(flagged, u"x.png", true);  // not set yet: no sub-folder
    EXPECT_EQ(N(plain.GetPath()), (runtime / "x.png").string());
    EXPECT_EQ(flagged.GetPath(), plain.GetPath());

    ASSERT_TRUE(CreateProgramTempFolder());
    EXPECT_TRUE(fs::is_directory(runtime / "_zevadezode"));
    EXPECT_EQ(Mode(runtime / "_zevadezode"), 0700u);
    MakeTempFilePath(flagged, u"x.png", true);
    EXPECT_EQ(N(flagged.GetPath()), (runtime / "_zevadezode" / "x.png").string());
    EXPECT_TRUE(CreateProgramTempFolder());  // already there

    // A runtime folder others can enter is not used: the cache folder is.
    ::chmod(runtime.c_str(), 0755);
    env.Set("XDG_CACHE_HOME", (dir / "cache").string());
    // With the runtime folder at 0755 the same call now answers differently, so the choice is made
    // again on each call.
    ASSERT_TRUE(GetTempFolder(temp));
    EXPECT_EQ(N(temp.GetPath()), (dir / "cache" / "zevadezode-tmp").string());
    EXPECT_EQ(Mode(dir / "cache" / "zevadezode-tmp"), 0700u);
    EXPECT_EQ(N(temp.GetPath()).rfind("/tmp/zevadezode", 0), std::string::npos);

    // Someone else's thing under the sub-folder's name is refused.
    const fs::path cacheTemp = dir / "cache" / "zevadezode-tmp";
    // The link leads to a real, usable directory, so a check that followed links would accept it.
    // EEXIST shows that the entry itself is judged.
    fs::create_symlink(dir.path(), cacheTemp / "_zevadezode");
    LastFileError = 0;
    EXPECT_FALSE(CreateProgramTempFolder());
    EXPECT_EQ(LastFileError, EEXIST);

    // No private folder can be made at all: failure, and no shared fallback.
    dir.write("blocker", "a file");
    // "blocker" is a regular file, so no cache folder can be made under it, and the runtime folder
    // is still at 0755 from above. Both candidates are therefore out.
    env.Set("XDG_CACHE_HOME", (dir / "blocker" / "cache").string());
    LastFileError = 0;
    EXPECT_FALSE(CreateProgramTempFolder());
    EXPECT_NE(LastFileError, 0);
    EXPECT_FALSE(GetTempFolder(temp));
    // temp still held the cache path from the earlier call, so an empty path here means that
    // failure clears the output.
    EXPECT_TRUE(temp.GetPath().empty());
}

TEST(ProgramFolders, SpecialFolders) {
    TempDir dir;
    EnvGuard env;
    env.Set("HOME", (dir / "home").string());
    env.Set("XDG_DATA_HOME", (dir / "data").string());
    env.Set("XDG_CONFIG_HOME", (dir / "config").string());
    const fs::path runtime = dir / "runtime";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    env.Set("XDG_RUNTIME_DIR", runtime.string());
    dir.write("config/user-dirs.dirs",
              "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"" +
                  dir.path().string() + "/docs/\"\nXDG_MUSIC_DIR=\"relative/ignored\"\n");

    CQZ_FilePath path;
    GetDesktopFilePath(path, u"a.txt");
    EXPECT_EQ(N(path.GetPath()), (dir / "home" / "Schreibtisch" / "a.txt").string());
    EXPECT_TRUE(fs::is_directory(dir / "home" / "Schreibtisch"));  // made when missing

    // The entry in user-dirs.dirs ends in a slash, "/docs/", and the result must still have a
    // single separator before "Lumeza".
    GetSpecialFolderFilePath(path, u"Lumeza", platform::CSIDL_PERSONAL, 2);
    EXPECT_EQ(N(path.GetPath()), dir.path().string() + "/docs/Lumeza");
    GetSpecialFolderFilePath(path, u"m", platform::CSIDL_MYMUSIC,
                             2);  // an invalid entry: the usual place
    EXPECT_EQ(N(path.GetPath()), (dir / "home" / "Music" / "m").string());
    GetSpecialFolderFilePath(path, u"Tornwell", platform::CSIDL_COMMON_APPDATA, 2);
    EXPECT_EQ(N(path.GetPath()), (dir / "data" / "Tornwell").string());
    GetSpecialFolderFilePath(path, u"x", 0x7777, 1);  // unknown: the temporary folder
    EXPECT_EQ(N(path.GetPath()), (runtime / "x").string());

    GetMakerAppDataFolder(path);
    EXPECT_EQ(N(path.GetPath()), (dir / "data" / "Tornwell").string());
    EXPECT_FALSE(fs::exists(dir / "data" / "Tornwell"));  // not created

    // No data folder can be made: the documents folder, then the program's.
    dir.write("data-file", "x");
    // "data-file" is a regular file, so the data folder below it cannot be created and the next
    // candidate must be taken.
    env.Set("XDG_DATA_HOME", (dir / "data-file" / "data").string());
    GetMakerAppDataFolder(path);
    EXPECT_EQ(N(path.GetPath()), dir.path().string() + "/docs/Tornwell");
    dir.write("config/user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"" + (dir / "data-file" / "Docs").string() + "\"\n");
    // HOME is blocked too, so that the usual documents place under it cannot step in for the
    // blocked entry. Only the program's own folder is left.
    env.Set("HOME", (dir / "data-file" / "home").string());
    GetMakerAppDataFolder(path);
    CQZ_FilePath program;
    GetProgramFilePath(program, u"Tornwell");
    EXPECT_EQ(path.GetPath(), program.GetPath());
    // Home is usable again, so in the next step the desktop entry alone is what fails.
    env.Set("HOME", (dir / "home").string());

    // A desktop that cannot be made falls back to the temporary folder.
    dir.write("home-file", "x");
    dir.write("config/user-dirs.dirs",
              "XDG_DESKTOP_DIR=\"" + (dir / "home-file" / "Desk").string() + "\"\n");
    GetDesktopFolder(path);
    EXPECT_EQ(N(path.GetPath()), runtime.string());
}

TEST(ProgramFolders, RelativePaths) {
    TempDir dir;
    dir.write("a/doc.xml", "<xml/>");
    dir.write("a/img/p.png", "png");
    fs::create_directories(dir / "a" / "b");
    const std::string root = dir.path().string();
    const CQZ_FilePath docFile(W(root + "/a/doc.xml"));  // a file: its folder counts
    const CQZ_FilePath folderB(W(root + "/a/b"));        // an existing folder

    struct Case {
        const CQZ_FilePath* base;
        std::string target;
        std::string relative;  // empty: only the round trip is checked
    };
    // From a/doc.xml the base is "a", so a/img/p.png gives "./img/p.png". From the folder a/b one
    // step up is needed, giving "../img/p.png". For "/elsewhere/x.svg" the number of "../" steps
    // depends on how deep the temporary directory lies, so no text is given.
    const Case cases[] = {
        {&docFile, root + "/a/img/p.png", "./img/p.png"},
        {&folderB, root + "/a/img/p.png", "../img/p.png"},
        {&docFile, root + "/a/doc.xml", "./doc.xml"},
        {&folderB, "/elsewhere/x.svg", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const CQZ_FilePath target(W(c.target));
        const std::u16string relative = GetRelativePath(*c.base, target);
        if (!c.relative.empty()) {
            EXPECT_EQ(N(relative), c.relative);
        }
        EXPECT_NE(relative.front(), u'/');
        // Resolving against the same base must give back the exact absolute path, whatever the
        // relative text looks like.
        EXPECT_EQ(N(ResolveRelativePath(CQZ_FilePath(relative), *c.base)), c.target);
    }
    // A relative target or an empty base has no relative form.
    EXPECT_EQ(GetRelativePath(docFile, CQZ_FilePath(u"img/p.png")), u"img/p.png");
    EXPECT_EQ(GetRelativePath(CQZ_FilePath(), CQZ_FilePath(u"/x")), u"/x");

    struct Resolve {
        std::string stored;
        const CQZ_FilePath* base;
        std::string result;
    };
    // Backslashes count as separators in relative paths and doubled slashes collapse. A path with
    // a drive letter is absolute and keeps its backslashes, and an empty path stays empty instead
    // of turning into the base folder.
    const Resolve resolves[] = {
        {"..\\img\\p.png", &folderB, root + "/a/img/p.png"},  // written by older versions
        {".\\img\\p.png", &docFile, root + "/a/img/p.png"},
        {"./img//p.png", &docFile, root + "/a/img/p.png"},
        {"/abs/p.png", &folderB, "/abs/p.png"},
        {"C:\\abs\\p.png", &folderB, "C:\\abs\\p.png"},
        {"", &folderB, ""},
    };
    for (const Resolve& r : resolves) {
        SCOPED_TRACE(r.stored);
        EXPECT_EQ(N(ResolveRelativePath(CQZ_FilePath(W(r.stored)), *r.base)), r.result);
    }
    // ".." never climbs above the root.
    std::string up;
    // Forty steps are meant to exceed the depth of the base folder; the surplus ones are dropped
    // at the root, which leaves "/x".
    for (int i = 0; i < 40; ++i) up += "../";
    EXPECT_EQ(ResolveRelativePath(CQZ_FilePath(W(up + "x")), folderB), u"/x");
}
