#include "foundation/files/file_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/files/cloud_drive_file_data.h"
#include "platform/text/utf.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

std::u16string W(const std::string& s) { return platform::Utf8ToUtf16(s); }
std::string N(const std::u16string& s) { return platform::Utf16ToUtf8(s); }
CQZ_FilePath P(const fs::path& p) { return CQZ_FilePath(W(p.string())); }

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
        {"/a/b/", "b", "b", "", "/a", "/a/"},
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
    for (const auto& e : fs::directory_iterator(dir / "sub")) left.push_back(e.path().filename().string());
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
