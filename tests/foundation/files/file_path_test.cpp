#include "foundation/files/file_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/files/cloud_drive_file_data.h"
#include "platform/text/utf.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

std::u16string W(const std::string& s) {
    return platform::Utf8ToUtf16(s);
}
std::string N(const std::u16string& s) {
    return platform::Utf16ToUtf8(s);
}
CQZ_FilePath P(const fs::path& p) {
    return CQZ_FilePath(W(p.string()));
}

std::vector<std::string> Names(const CQZ_FilePathList& list) {
    std::vector<std::string> names;
    for (const CQZ_FilePath* p : list) names.push_back(N(p->GetFileName()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(FilePathText, NameExtensionAndFolder) {
    struct Case {
        const char* path;
        const char* name;
        const char* stem;
        const char* ext;
        const char* folder;
        const char* folderSlash;
    };
    const Case cases[] = {
        {"/a/b.tar.gz", "b.tar.gz", "b.tar", "gz", "/a", "/a/"},
        {"/a.b/c", "c", "c", "", "/a.b", "/a.b/"},
        {"/a/.hidden", ".hidden", ".hidden", "", "/a", "/a/"},
        {"/x", "x", "x", "", "/", "/"},
        {"b.txt", "b.txt", "b", "txt", "", ""},
        {"/a/b/", "b", "b", "", "/a/b", "/a/b/"},  // only the trailing separator goes
        {"", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CQZ_FilePath p(W(c.path));
        EXPECT_EQ(N(p.GetFileName()), c.name);
        EXPECT_EQ(N(p.GetFileName(FILE_NAME_NO_EXTENSION)), c.stem);
        EXPECT_EQ(N(p.GetExtension()), c.ext);
        EXPECT_EQ(N(p.GetFolder()), c.folder);
        EXPECT_EQ(N(p.GetFolder(FOLDER_TRAILING_SEPARATOR)), c.folderSlash);
        CQZ_String ext;
        EXPECT_EQ(p.GetExtensionString(ext), *c.ext != 0);
        EXPECT_EQ(ext.ToUtf8String(), c.ext);
    }
}

TEST(FilePathText, SetFileNameAndExtension) {
    CQZ_FilePath p(u"/data/old.txt");
    p.SetFileName(u"new.svg");
    EXPECT_EQ(p.GetPath(), u"/data/new.svg");
    p.SetExtension(u"png");
    EXPECT_EQ(p.GetPath(), u"/data/new.png");
    p.SetExtension(u".pdf");
    EXPECT_EQ(p.GetPath(), u"/data/new.pdf");

    // A folder path with a trailing separator takes the name inside it.
    CQZ_FilePath folder(u"/data/folder/");
    folder.SetFileName(u"x.txt");
    EXPECT_EQ(folder.GetPath(), u"/data/folder/x.txt");
    CQZ_FilePath top(u"/x");
    top.SetFileName(u"y");
    EXPECT_EQ(top.GetPath(), u"/y");

    CQZ_FilePath empty;
    empty.SetExtension(u"svg");
    EXPECT_TRUE(empty.GetPath().empty());
    empty.SetFileName(u"name.txt");
    EXPECT_EQ(empty.GetPath(), u"name.txt");
    empty.SetPath(static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(FilePathText, SamePathAndSorting) {
    EXPECT_TRUE(IsSamePath(CQZ_FilePath(u"/data/"), CQZ_FilePath(u"/data")));
    // Names differing by case are different files on Linux.
    EXPECT_TRUE(IsDifferentPath(CQZ_FilePath(u"/Data"), CQZ_FilePath(u"/data")));

    CQZ_FilePathList list;
    AddToFilePathList(list, CQZ_FilePath(u"/z/b.txt"));
    AddToFilePathList(list, CQZ_FilePath(u"/a/C.txt"));
    AddToFilePathList(list, CQZ_FilePath(u"/y/a.txt"));
    EXPECT_FALSE(AddUniqueToFilePathList(list, CQZ_FilePath(u"/y/a.txt")));
    EXPECT_TRUE(AddUniqueToFilePathList(list, CQZ_FilePath(u"/y/A.txt")));
    SortFilePathsByName(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(platform::WideCompareNoCase(list[0]->GetFileName(), u"a.txt"), 0);
    EXPECT_EQ(list[2]->GetPath(), u"/z/b.txt");
    EXPECT_EQ(list[3]->GetPath(), u"/a/C.txt");
    ClearFilePathList(list);
    EXPECT_TRUE(list.empty());
    DeleteFilePathList(list);
}

TEST(FilePathKinds, KindPrecedenceAndAssign) {
    CQZ_FilePath p(u"/cloud/doc.svg");
    EXPECT_EQ(p.GetLocationKind(), FILE_LOCATION_LOCAL);
    p.SetCloudKind(FILE_LOCATION_DROPBOX, u"/local/copy.svg");
    p.dropBox->SetId(u"id:1");
    EXPECT_EQ(p.GetLocationKind(), FILE_LOCATION_DROPBOX);
    EXPECT_EQ(p.GetFileName(FILE_NAME_LOCAL_COPY), u"copy.svg");
    EXPECT_EQ(p.GetFileName(), u"doc.svg");
    const std::uint8_t bytes[] = {1, 2, 3};
    p.SetMemoryData(bytes, 3);
    EXPECT_EQ(p.GetLocationKind(), FILE_LOCATION_MEMORY);
    EXPECT_TRUE(p.HasMemoryData());

    // A copy owns its own parts.
    CQZ_FilePath copy(p);
    ASSERT_NE(copy.memoryData, nullptr);
    EXPECT_NE(copy.memoryData->bytes, p.memoryData->bytes);
    EXPECT_EQ(std::memcmp(copy.memoryData->bytes, bytes, 3), 0);
    ASSERT_NE(copy.dropBox, nullptr);
    EXPECT_EQ(copy.dropBox->GetId()->view(), u"id:1");
    EXPECT_EQ(copy.localCopy->GetPath(), u"/local/copy.svg");

    // Assigning a plain reference keeps the destination's Google Drive data.
    CQZ_FilePath drive(u"/g/x");
    drive.SetCloudKind(FILE_LOCATION_GOOGLE_DRIVE, nullptr);
    drive.Assign(CQZ_FilePath(u"/plain"));
    EXPECT_EQ(drive.GetLocationKind(), FILE_LOCATION_GOOGLE_DRIVE);
    EXPECT_EQ(drive.GetPath(), u"/plain");
    // Assigning DropBox data drops the other cloud kinds.
    drive.Assign(copy);
    EXPECT_EQ(drive.googleDrive, nullptr);
    EXPECT_NE(drive.dropBox, nullptr);
    drive.Assign(drive);
    EXPECT_EQ(drive.GetPath(), u"/cloud/doc.svg");

    drive.SetCloudKind(0, u"/ignored");
    EXPECT_EQ(drive.dropBox, nullptr);
    EXPECT_EQ(drive.localCopy, nullptr);
}

TEST(FilePathFiles, CreateWriteReadDelete) {
    TempDir dir;
    const CQZ_FilePath folder = P(dir / "sub");
    EXPECT_FALSE(folder.Exists());
    EXPECT_TRUE(folder.CreateFolder());
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_TRUE(folder.CreateFolder());  // already there

    const CQZ_FilePath missingParent = P(dir / "no" / "such");
    LastFileError = 0;
    EXPECT_FALSE(missingParent.CreateFolder());
    EXPECT_EQ(LastFileError, ENOENT);

    const CQZ_FilePath file = P(dir / "sub" / "data.bin");
    const char payload[] = "hello\0world";
    EXPECT_TRUE(file.WriteData(payload, sizeof payload, false));
    std::uint32_t size = 0;
    std::uint8_t* read = file.ReadData(size);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(size, sizeof payload);
    EXPECT_EQ(std::memcmp(read, payload, size), 0);
    delete[] read;

    // No replace: the old file stays.
    EXPECT_FALSE(file.WriteData("x", 1, false));
    EXPECT_EQ(dir.read("sub/data.bin"), std::string(payload, sizeof payload));
    EXPECT_TRUE(file.WriteData("x", 1, true));
    EXPECT_EQ(dir.read("sub/data.bin"), "x");
    EXPECT_FALSE(folder.WriteData("x", 1, true));  // a folder is never written

    // Only the target remains: no temporary file left beside it.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir / "sub"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"data.bin"});

    EXPECT_TRUE(file.DeleteFile());
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(file.DeleteFile());  // nothing to delete
    EXPECT_TRUE(CQZ_FilePath().DeleteFile());
    EXPECT_TRUE(folder.RemoveFolder());
}

TEST(FilePathFiles, ReadDataEdgeCases) {
    TempDir dir;
    dir.write("empty", "");
    std::uint32_t size = 7;
    EXPECT_EQ(P(dir / "empty").ReadData(size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(P(dir / "missing").ReadData(size), nullptr);
    EXPECT_EQ(CQZ_FilePath().ReadData(size), nullptr);
    EXPECT_EQ(P(dir.path()).ReadData(size), nullptr);

    // A pipe or a device named by a damaged file neither blocks nor runs on.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const fs::path& special : {dir / "pipe", fs::path("/dev/zero")}) {
        SCOPED_TRACE(special.string());
        EXPECT_EQ(P(special).ReadData(size), nullptr);
        EXPECT_EQ(size, 0u);
    }
}

TEST(FilePathFiles, PrepareWrite) {
    TempDir dir;
    dir.write("keep.txt", "precious");
    const CQZ_FilePath keep = P(dir / "keep.txt");
    EXPECT_FALSE(keep.PrepareWrite(nullptr, false));
    EXPECT_EQ(dir.read("keep.txt"), "precious");
    CQZ_FileWriterOptions options;
    options.grantAccess = 1;
    EXPECT_TRUE(keep.PrepareWrite(&options, true));
    EXPECT_TRUE(keep.Exists());
    EXPECT_EQ(dir.read("keep.txt"), "");
    // No access is granted to others beyond the user's default.
    struct stat st;
    ASSERT_EQ(::stat((dir / "keep.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0002, 0u);
    EXPECT_FALSE(P(dir.path()).PrepareWrite(nullptr, true));
    EXPECT_FALSE(CQZ_FilePath().PrepareWrite(nullptr, true));
}

TEST(FilePathFiles, ListFolderSkipsDotNamesAndFollowsShortcuts) {
    TempDir dir;
    dir.write("tree/.hidden", "h");
    dir.write("tree/a.txt", "a");
    fs::create_directories(dir / "tree" / "sub");
    const CQZ_FilePath tree = P(dir / "tree");

    CQZ_FilePathList entries;
    ASSERT_TRUE(tree.ListFolder(entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"a.txt", "sub"}));
    for (const CQZ_FilePath* e : entries) EXPECT_EQ(e->GetFolder(), tree.GetPath());
    ClearFilePathList(entries);

    // A shortcut to the folder lists the folder's own entries.
    CQZ_FilePath link = P(dir / "tree-link");
    ASSERT_TRUE(CreateShortcutFile(tree, link));
    EXPECT_EQ(N(link.GetFileName()), "tree-link.lnk");
    EXPECT_TRUE(link.IsShortcut());
    EXPECT_FALSE(tree.IsShortcut());
    CQZ_FilePath resolved;
    ASSERT_TRUE(link.ResolveShortcut(resolved));
    EXPECT_TRUE(IsSamePath(resolved, tree));
    ASSERT_TRUE(link.ListFolder(entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->GetFolder(), tree.GetPath());
    ClearFilePathList(entries);
    EXPECT_FALSE(tree.ResolveShortcut(resolved));  // not a shortcut

    // A link made elsewhere with a relative target resolves beside the link,
    // whatever the working folder is.
    fs::create_directory_symlink("tree", dir / "relative-link");
    ASSERT_TRUE(P(dir / "relative-link").ResolveShortcut(resolved));
    EXPECT_EQ(resolved.GetPath(), tree.GetPath());
    ASSERT_TRUE(P(dir / "relative-link").ListFolder(entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"a.txt", "sub"}));
    ClearFilePathList(entries);

    // Making it again replaces the old shortcut.
    CQZ_FilePath again = P(dir / "tree-link");
    EXPECT_TRUE(CreateShortcutFile(P(dir / "tree" / "sub"), again));
    ASSERT_TRUE(again.ResolveShortcut(resolved));
    EXPECT_EQ(N(resolved.GetFileName()), "sub");

    // A loop of links fails instead of running forever.
    fs::create_symlink(dir / "loop2", dir / "loop1");
    fs::create_symlink(dir / "loop1", dir / "loop2");
    EXPECT_FALSE(P(dir / "loop1").ListFolder(entries));
    EXPECT_FALSE(P(dir / "missing").ListFolder(entries));
    EXPECT_FALSE(CQZ_FilePath().ListFolder(entries));
    EXPECT_TRUE(entries.empty());
}

TEST(FilePathFiles, DeleteFolderFilesKeepsFoldersAndLinkTargets) {
    TempDir dir;
    dir.write("t/a.txt", "a");
    dir.write("t/sub/b.txt", "b");
    dir.write("outside/keep.txt", "k");
    fs::create_directory_symlink(dir / "outside", dir / "t" / "sub" / "link");
    const CQZ_FilePath tree = P(dir / "t");

    EXPECT_TRUE(tree.DeleteFolderFiles(false));
    EXPECT_FALSE(fs::exists(dir / "t" / "a.txt"));
    EXPECT_TRUE(fs::exists(dir / "t" / "sub" / "b.txt"));

    EXPECT_TRUE(tree.DeleteFolderFiles(true));
    EXPECT_FALSE(fs::exists(dir / "t" / "sub" / "b.txt"));
    EXPECT_TRUE(fs::is_directory(dir / "t" / "sub"));
    EXPECT_FALSE(fs::is_symlink(dir / "t" / "sub" / "link"));
    EXPECT_TRUE(fs::exists(dir / "outside" / "keep.txt"));  // the link was not followed

    EXPECT_FALSE(P(dir / "outside" / "keep.txt").DeleteFolderFiles(true));
    // A shortcut to a folder is not a folder: its target keeps its files.
    fs::create_directory_symlink(dir / "outside", dir / "outside-link");
    EXPECT_FALSE(P(dir / "outside-link").DeleteFolderFiles(true));
    EXPECT_TRUE(fs::exists(dir / "outside" / "keep.txt"));

    CQZ_FilePathList list;
    AddToFilePathList(list, P(dir / "t" / "sub"));
    AddToFilePathList(list, P(dir / "outside" / "keep.txt"));
    DeletePathsInList(list);
    EXPECT_FALSE(fs::exists(dir / "t" / "sub"));
    EXPECT_FALSE(fs::exists(dir / "outside" / "keep.txt"));
    DeleteFilePathList(list);
}

TEST(FilePathFiles, MoveRenameAndCopy) {
    TempDir dir;
    dir.write("a.txt", "A");
    dir.write("b.txt", "B");
    fs::create_directory(dir / "folder");

    CQZ_FilePath a = P(dir / "a.txt");
    EXPECT_FALSE(a.MoveTo(P(dir / "b.txt"), false));  // the target exists
    EXPECT_EQ(dir.read("b.txt"), "B");
    EXPECT_TRUE(a.MoveTo(P(dir / "folder"), false));  // into the folder
    EXPECT_EQ(a.GetPath(), W((dir / "folder" / "a.txt").string()));
    EXPECT_EQ(dir.read("folder/a.txt"), "A");
    EXPECT_TRUE(a.MoveTo(P(dir / "b.txt"), true));
    EXPECT_EQ(dir.read("b.txt"), "A");
    EXPECT_FALSE(fs::exists(dir / "folder" / "a.txt"));

    CQZ_FilePath b = P(dir / "b.txt");
    dir.write("c.txt", "C");
    EXPECT_FALSE(b.Rename(u"c.txt"));  // never replaces
    EXPECT_EQ(dir.read("c.txt"), "C");
    EXPECT_TRUE(b.Rename(u"d.txt"));
    EXPECT_EQ(b.GetPath(), W((dir / "d.txt").string()));

    CQZ_FilePath result;
    EXPECT_TRUE(CopyFileToFolder(b, P(dir / "folder"), nullptr, false, &result));
    EXPECT_EQ(result.GetPath(), W((dir / "folder" / "d.txt").string()));
    EXPECT_EQ(dir.read("folder/d.txt"), "A");
    EXPECT_FALSE(CopyFileToFolder(P(dir / "c.txt"), P(dir / "folder"), u"d.txt", false, nullptr));
    EXPECT_EQ(dir.read("folder/d.txt"), "A");
    EXPECT_TRUE(CopyFileToFolder(P(dir / "c.txt"), P(dir / "folder"), u"d.txt", true, nullptr));
    EXPECT_EQ(dir.read("folder/d.txt"), "C");
    EXPECT_TRUE(CopyFileToFolder(P(dir / "c.txt"), P(dir / "e.txt"), nullptr, false, nullptr));
    EXPECT_EQ(dir.read("e.txt"), "C");
    EXPECT_FALSE(CopyFileToFolder(P(dir / "missing"), P(dir / "folder"), nullptr, true, nullptr));

    // A folder named with a trailing separator is renamed beside itself.
    CQZ_FilePath folder(P(dir / "folder").GetPath() + u"/");
    EXPECT_TRUE(folder.Rename(u"renamed"));
    EXPECT_EQ(folder.GetPath(), W((dir / "renamed").string()));
    EXPECT_EQ(dir.read("renamed/d.txt"), "C");
}

TEST(FilePathFiles, MoveAcrossFileSystemsCopies) {
    // /dev/shm is a separate file system on most machines.
    const fs::path other = "/dev/shm";
    TempDir dir;
    struct stat a, b;
    if (::stat(other.c_str(), &a) != 0 || ::stat(dir.path().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev || ::access(other.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system";
    }
    dir.write("moved.bin", "payload");
    const fs::path target = other / ("zvtest-move-" + std::to_string(::getpid()));
    CQZ_FilePath file = P(dir / "moved.bin");
    ASSERT_TRUE(file.MoveTo(P(target), false));
    EXPECT_FALSE(fs::exists(dir / "moved.bin"));
    CQZ_FilePath back = P(target);
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes(back.ReadData(size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.get()), size), "payload");
    EXPECT_TRUE(back.DeleteFile());
}

TEST(FilePathFiles, TrashKeepsTheFileWithItsRecord) {
    TempDir dir;
    const std::string dataHome = (dir / "data").string();
    testing_support::EnvGuard env;
    env.Set("XDG_DATA_HOME", dataHome);

    dir.write("docs/my file.svg", "one");
    EXPECT_TRUE(DeleteToRecycleBin(P(dir / "docs" / "my file.svg")));
    dir.write("docs/my file.svg", "two");
    EXPECT_TRUE(DeleteToRecycleBin(P(dir / "docs" / "my file.svg")));
    fs::create_directories(dir / "docs" / "folder" / "inner");
    EXPECT_TRUE(DeleteToRecycleBin(P(dir / "docs" / "folder")));
    EXPECT_FALSE(DeleteToRecycleBin(P(dir / "docs" / "missing")));

    const fs::path trash = dir / "data" / "Trash";
    EXPECT_FALSE(fs::exists(dir / "docs" / "my file.svg"));
    EXPECT_EQ(dir.read("data/Trash/files/my file.svg"), "one");
    EXPECT_EQ(dir.read("data/Trash/files/my file.svg.2"), "two");
    EXPECT_TRUE(fs::is_directory(trash / "files" / "folder" / "inner"));
    const std::string info = dir.read("data/Trash/info/my file.svg.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
    EXPECT_NE(info.find("/docs/my%20file.svg\n"), std::string::npos);
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);
    EXPECT_TRUE(fs::exists(trash / "info" / "my file.svg.2.trashinfo"));
}

TEST(FilePathFiles, LongNamesCanBeWrittenAndTrashed) {
    TempDir dir;
    const std::string name(250, 'n');
    const CQZ_FilePath file = P(dir / name);
    ASSERT_TRUE(file.WriteData("x", 1, false));
    ASSERT_TRUE(file.WriteData("y", 1, true));
    EXPECT_EQ(dir.read(name), "y");

    testing_support::EnvGuard env;
    env.Set("XDG_DATA_HOME", (dir / "data").string());
    EXPECT_TRUE(DeleteToRecycleBin(file));
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(dir.read("data/Trash/files/" + name.substr(0, 200)), "y");
}

TEST(FilePathFiles, WriteThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    dir.write("real.txt", "old");
    fs::create_symlink(dir / "real.txt", dir / "alias.txt");
    EXPECT_TRUE(P(dir / "alias.txt").WriteData("new", 3, true));
    EXPECT_TRUE(fs::is_symlink(dir / "alias.txt"));
    EXPECT_EQ(dir.read("real.txt"), "new");
}
