// The auto-save snapshot files, the reading of hostile index files, the
// search for abandoned snapshots with the instance locks, and the recovery
// of a killed child process's work.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "editing/autosave/auto_save.h"
#include "editing/autosave/process_identity.h"
#include "editing/undo/undo_folders.h"
#include "projectfile/choice/mesk_choice.h"
#include "model/object/object_counters.h"
#include "model/text/font_cache.h"
#include "model/text/font_list.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/installed_fonts.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/text/current_fonts.h"
#include "tests/model/text/glyph_test_support.h"

namespace undo_test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

CQZ_FilePath PathOf(const fs::path& path) {
    CQZ_FilePath result;
    result.SetPathUtf8(path.string());
    return result;
}

fs::path UndoRoot() {
    CQZ_FilePath root;
    EXPECT_TRUE(GetUndoRoot(root));
    return root.GetPathUtf8();
}

// The id of a process that has ended and been reaped.
pid_t DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

std::vector<std::string> Paths(const CQZ_FilePathList& list) {
    std::vector<std::string> out;
    for (const CQZ_FilePath* path : list) out.push_back(path->GetPathUtf8());
    std::sort(out.begin(), out.end());
    return out;
}

class AutoSaveTest : public UndoTest {
protected:
    AutoSaveTest() {
        InstallMeskV456Factory();
        recovery = temp.path() / "Recovery";
        fs::create_directory(recovery);
    }
    ~AutoSaveTest() override { SetUndoAutoSaveWriter(nullptr); }

    PAGE_DATA* AddPage() {
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        return document->pages.back().get();
    }

    // A private instance folder of a process that is gone, with one
    // document folder holding the given files.
    fs::path DeadInstance(pid_t id, const std::vector<std::string>& files) {
        const fs::path folder = UndoRoot() / std::to_string(id) / "1";
        fs::create_directories(folder);
        fs::permissions(folder.parent_path(), fs::perms::owner_all);
        fs::permissions(folder, fs::perms::owner_all);
        for (const std::string& name : files) WriteText(folder / name, "x");
        return folder.parent_path();
    }

    AUTO_SAVE Record() {
        AUTO_SAVE record;
        record.recoveryFolder = PathOf(recovery);
        return record;
    }

    // The recovered projects, read back.
    std::vector<std::vector<std::string>> ReadRecovered() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(recovery)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::vector<std::vector<std::string>> models;
        for (const fs::path& file : files) {
            EXPECT_EQ(file.extension(), ".mesk5");
            PROJECT_DOCUMENT read;
            CQZ_MivoMeskReader reader;
            EXPECT_TRUE(reader.Read(PathOf(file), &read, MESK_READ_NONE)) << file;
            models.push_back(Describe(read));
        }
        return models;
    }

    fs::path recovery;
};

TEST_F(AutoSaveTest, ThreePagesGiveAnIndexAndOnePageFileEach) {
    AddPage();
    PAGE_DATA* third = AddPage();
    document->currentPage = document->pages[1].get();
    third->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);

    std::vector<std::string> expected{"_mivoauto_0"};
    for (const auto& page : document->pages) {
        expected.push_back("_sa_" + std::to_string(page->id) + "_0");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(), expected);

    const std::string index = ReadText(Folder() / "_mivoauto_0");
    EXPECT_NE(index.find("<mivo_auto p=\"3\" p1=\"0\" >"), std::string::npos) << index;
    const std::string current =
        "<page f=\"_sa_" + std::to_string(document->pages[1]->id) + "_0\" current=\"true\" />";
    EXPECT_NE(index.find(current), std::string::npos) << index;
    const std::string page = ReadText(Folder() / expected[3]);
    EXPECT_NE(page.find("<mivo_auto_page p=\"2\" >"), std::string::npos) << page;

    // The current page only: the others stay as they were.
    for (const std::string& name : expected) {
        if (name != "_mivoauto_0") fs::remove(Folder() / name);
    }
    fs::remove(Folder() / "_mivoauto_0");
    AutoSaveDocument(document.get(), AUTO_SAVE_CURRENT_PAGE);
    EXPECT_EQ(FileNames(),
              (std::vector<std::string>{"_sa_" + std::to_string(document->pages[1]->id) + "_0"}));

    // A new page count rewrites the index.
    AddPage();
    AutoSaveDocument(document.get(), AUTO_SAVE_CURRENT_PAGE);
    EXPECT_NE(ReadText(Folder() / "_mivoauto_0").find("p=\"4\""), std::string::npos);
}

TEST_F(AutoSaveTest, AnAllPagesSnapshotWritesItsIndexAfreshWhateverThePageCount) {
    AddPage();
    AddPage();
    for (std::size_t i = 0; i < document->pages.size(); ++i) {
        for (std::size_t n = 0; n <= i; ++n)
            document->pages[i]->AddObject(Rect(1.0 + n, 1, 1.5 + n, 2), ADD_OBJECT_NONE, nullptr);
    }
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    // The objects of each page of the snapshot, in its order.
    auto snapshot = [&] {
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        std::vector<std::size_t> counts;
        if (!record.LoadSnapshot(&read, PathOf(Folder() / "_mivoauto_0"))) return counts;
        for (const auto& page : read.pages) counts.push_back(page->root->children.size());
        return counts;
    };
    auto pages = [&] {
        std::vector<std::size_t> counts;
        for (const auto& page : document->pages) counts.push_back(page->root->children.size());
        return counts;
    };
    ASSERT_EQ(snapshot(), (std::vector<std::size_t>{1, 2, 3}));

    // A read into the document deletes the snapshot files first; the same
    // number of pages follows.
    Manager().DeleteUndoFiles(false);
    ASSERT_EQ(FileNames(), std::vector<std::string>{});
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    EXPECT_EQ(snapshot(), pages());

    // Moved pages: each page file is named after its page again.
    ASSERT_TRUE(document->MovePage(0, 3));
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    EXPECT_EQ(snapshot(), (std::vector<std::size_t>{2, 3, 1}));
    const std::string index = ReadText(Folder() / "_mivoauto_0");
    std::size_t at = 0;
    for (const auto& page : document->pages) {
        at = index.find("_sa_" + std::to_string(page->id) + "_0", at);
        EXPECT_NE(at, std::string::npos) << index;
    }
}

TEST_F(AutoSaveTest, PagesThatRepeatAnIdKeepFilesOfTheirOwn) {
    // An import can bring in pages under ids the document has already.
    PAGE_DATA* second = AddPage();
    PAGE_DATA* third = AddPage();
    second->id = Page()->id;
    third->id = Page()->id;
    second->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    for (int i = 0; i < 2; ++i) third->AddObject(Rect(i, 3, i + 1, 4), ADD_OBJECT_NONE, nullptr);
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const std::string id = std::to_string(Page()->id);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"_mivoauto_0", "_sa_" + id + "_0",
                                                     "_sa_" + id + "_1", "_sa_" + id + "_2"}));
    PROJECT_DOCUMENT read;
    AUTO_SAVE record;
    ASSERT_TRUE(record.LoadSnapshot(&read, PathOf(Folder() / "_mivoauto_0")));
    ASSERT_EQ(read.pages.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.pages[i]->root->children.size(), i) << i;
}

TEST_F(AutoSaveTest, TheUndoManagerWritesTheFirstActionAndThenEverySixteenth) {
    InstallAutoSaveWriter();
    UndoAutoSaveCounter() = 0;
    const fs::path pageFile = Folder() / ("_sa_" + std::to_string(Page()->id) + "_0");
    for (int i = 1; i <= 17; ++i) {
        SCOPED_TRACE(i);
        Edit("Add", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
            Page()->AddObject(Rect(i, 1, i + 1, 2), ADD_OBJECT_NONE, nullptr);
        });
        EXPECT_EQ(fs::exists(pageFile), i == 1 || i == 17);
        fs::remove(pageFile);
    }
}

// The cadence leaves the edits between two snapshots out; once the document
// has been left alone for the quiet time, every page is written with them,
// and an undo is caught up on the same way.
TEST_F(AutoSaveTest, AQuietMomentCatchesTheSnapshotUpOnWhatTheCadenceLeftOut) {
    InstallAutoSaveWriter();
    UndoAutoSaveCounter() = 0;
    AddPage();
    const auto snapshotObjects = [&] {
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        EXPECT_TRUE(record.LoadSnapshot(&read, PathOf(Folder() / "_mivoauto_0")));
        std::vector<std::size_t> objects;
        for (const auto& page : read.pages) objects.push_back(page->root->children.size());
        return objects;
    };
    for (int i = 1; i <= 6; ++i) {
        Edit("Add", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
            Page()->AddObject(Rect(i, 1, i + 1, 2), ADD_OBJECT_NONE, nullptr);
        });
    }
    ASSERT_EQ(Page()->root->children.size(), 6u);
    const std::vector<PROJECT_DOCUMENT*> open = {document.get()};
    // Only the first edit reached the snapshot, and only its page.
    EXPECT_EQ(snapshotObjects(), (std::vector<std::size_t>{1}));
    // Not quiet long enough: nothing written, the wait until it is.
    const auto wait = WriteQuietSnapshots(open, std::chrono::hours(1));
    ASSERT_TRUE(wait.has_value());
    EXPECT_GT(*wait, std::chrono::minutes(59));
    EXPECT_EQ(snapshotObjects(), (std::vector<std::size_t>{1}));
    // Quiet: every page with all six.
    EXPECT_FALSE(WriteQuietSnapshots(open, std::chrono::seconds(0)).has_value());
    EXPECT_EQ(snapshotObjects(), (std::vector<std::size_t>{6, 0}));
    EXPECT_FALSE(WriteQuietSnapshots(open, std::chrono::seconds(0)).has_value());
    ASSERT_TRUE(Manager().Undo());
    EXPECT_TRUE(WriteQuietSnapshots(open, std::chrono::hours(1)).has_value());
    WriteQuietSnapshots(open, std::chrono::seconds(0));
    EXPECT_EQ(snapshotObjects(), (std::vector<std::size_t>{5, 0}));
}

TEST_F(AutoSaveTest, IndexNamesOutsideTheSnapshotFolderAreNeverRead) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const std::string pageName = "_sa_" + std::to_string(Page()->id) + "_0";
    const fs::path snapshot = temp.path() / "snapshot";
    fs::create_directories(snapshot / "inner");
    // A readable page file outside the snapshot folder and one beside it.
    fs::copy_file(Folder() / pageName, snapshot / "outside");
    fs::copy_file(Folder() / pageName, snapshot / "inner" / "good");
    fs::create_symlink(snapshot / "outside", snapshot / "inner" / "link");
    WriteText(snapshot / "inner" / "cut", ReadText(Folder() / pageName).substr(0, 60));

    struct Case {
        const char* name;
        std::size_t pages;
    };
    const Case cases[] = {
        {"good", 1}, {"../outside", 0}, {"..", 0},      {".", 0},          {"", 0},
        {"link", 0}, {"cut", 0},        {"missing", 0}, {"inner/good", 0},
    };
    const fs::path outsideAbsolute = snapshot / "outside";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(snapshot / "inner" / "_mivoauto_0",
                  std::string("<xml><mivo_auto p=\"1\" p1=\"0\" ><page f=\"") + c.name +
                      "\" /></mivo_auto></xml>");
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        EXPECT_TRUE(record.LoadSnapshot(&read, PathOf(snapshot / "inner" / "_mivoauto_0")));
        EXPECT_EQ(read.pages.size(), c.pages);
    }
    EXPECT_FALSE(IsPlainFileName(CQZ_String::FromUtf8(outsideAbsolute.string()).ToWString()));

    // An index that is truncated, a link, or without "mivo_auto" reads nothing.
    const std::string index = ReadText(Folder() / "_mivoauto_0");
    const std::pair<const char*, std::string> broken[] = {
        {"truncated", index.substr(0, index.size() / 2)},
        {"other root", "<xml><other/></xml>"},
        {"empty", ""},
    };
    for (const auto& [name, text] : broken) {
        SCOPED_TRACE(name);
        WriteText(snapshot / "bad", text);
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        EXPECT_FALSE(record.LoadSnapshot(&read, PathOf(snapshot / "bad")));
    }
    fs::create_symlink(Folder() / "_mivoauto_0", snapshot / "index_link");
    PROJECT_DOCUMENT read;
    AUTO_SAVE record;
    EXPECT_FALSE(record.LoadSnapshot(&read, PathOf(snapshot / "index_link")));
}

TEST_F(AutoSaveTest, TheSearchTakesOnlyFoldersOfInstancesThatAreGone) {
    const pid_t dead = DeadProcessId();
    const fs::path root = UndoRoot();
    // Not numbers, or 0: ignored and left alone.
    for (const char* name : {"abc", "0", "12x"}) {
        fs::create_directories(root / name / "1");
        WriteText(root / name / "1" / "_mivoauto_0", "x");
    }
    // A link named after a dead process: never followed.
    const fs::path elsewhere = temp.path() / "elsewhere";
    fs::create_directories(elsewhere / "1");
    WriteText(elsewhere / "1" / "_mivoauto_0", "x");
    const pid_t deadLinked = DeadProcessId();
    fs::create_directory_symlink(elsewhere, root / std::to_string(deadLinked));
    // A dead instance open to others: not this user's private folder.
    const pid_t deadOpen = DeadProcessId();
    const fs::path open = DeadInstance(deadOpen, {"_mivoauto_0"});
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // A dead instance without a lock file, with an index and a folder without.
    const fs::path gone = DeadInstance(dead, {"_mivoauto_0", "_sa_1_0"});
    fs::create_directories(gone / "2");
    fs::permissions(gone / "2", fs::perms::owner_all);
    WriteText(gone / "2" / "_undo5", "x");
    // A dead instance with only leftovers.
    const pid_t deadEmpty = DeadProcessId();
    const fs::path empty = DeadInstance(deadEmpty, {"_undo1"});

    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    EXPECT_TRUE(record.FindSnapshots(found));
    EXPECT_EQ(record.snapshotsFound, 1);
    EXPECT_EQ(Paths(found), (std::vector<std::string>{(gone / "1" / "_mivoauto_0").string()}));
    DeleteFilePathList(found);
    EXPECT_FALSE(fs::exists(gone / "2"));
    EXPECT_TRUE(fs::exists(gone / "1" / "_sa_1_0"));
    EXPECT_FALSE(fs::exists(empty));
    for (const char* name : {"abc", "0", "12x"})
        EXPECT_TRUE(fs::exists(root / name / "1" / "_mivoauto_0"));
    EXPECT_TRUE(fs::exists(elsewhere / "1" / "_mivoauto_0"));
    EXPECT_TRUE(fs::exists(open / "1" / "_mivoauto_0"));
    // This instance's own folder stays.
    EXPECT_TRUE(fs::exists(Folder()));
}

TEST_F(AutoSaveTest, AHeldLockKeepsTheFolderAndAFreeOneGivesItUp) {
    // The id is of a process that is gone; only the lock tells.
    const pid_t reused = DeadProcessId();
    const fs::path folder = DeadInstance(reused, {"_mivoauto_0"});
    const int fd = ::open((folder / "instance.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::pause();
        ::_exit(0);
    }
    ::close(fd);  // the child holds the lock now
    EXPECT_EQ(GetInstanceState(PathOf(folder), static_cast<std::uint32_t>(reused)),
              INSTANCE_RUNNING);
    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    EXPECT_FALSE(record.FindSnapshots(found));
    EXPECT_TRUE(fs::exists(folder / "1" / "_mivoauto_0"));
    WriteText(folder / "_undo1", "x");
    PurgeUndoFolders();
    EXPECT_TRUE(fs::exists(folder / "_undo1"));
    EXPECT_TRUE(fs::exists(folder / "instance.lock"));

    ::kill(holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(GetInstanceState(PathOf(folder), static_cast<std::uint32_t>(reused)), INSTANCE_GONE);
    EXPECT_TRUE(record.FindSnapshots(found));
    DeleteFilePathList(found);

    // Process 1 always runs: under its id, a folder whose lock is free was
    // left by an earlier owner of the id and is taken over; one without a
    // lock file is kept while the id is in use.
    const fs::path reusedFolder = DeadInstance(1, {"_mivoauto_0"});
    EXPECT_EQ(GetInstanceState(PathOf(reusedFolder), 1), INSTANCE_RUNNING);
    WriteText(reusedFolder / "instance.lock", "");
    EXPECT_EQ(GetInstanceState(PathOf(reusedFolder), 1), INSTANCE_GONE);
}

TEST_F(AutoSaveTest, AnInstanceWhoseStateCannotBeToldIsLeftAlone) {
    // A lock file that is a link cannot be tested without following it.
    const fs::path folder = DeadInstance(DeadProcessId(), {"_mivoauto_0", "_undo1"});
    WriteText(temp.path() / "target", "");
    fs::create_symlink(temp.path() / "target", folder / "instance.lock");
    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    EXPECT_FALSE(record.FindSnapshots(found));
    EXPECT_TRUE(fs::exists(folder / "1" / "_mivoauto_0"));
    EXPECT_TRUE(fs::exists(folder / "1" / "_undo1"));
}

TEST_F(AutoSaveTest, TwoDocumentsRecoveredInOneSecondGiveTwoProjects) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const std::vector<std::string> model = Describe(*document);
    // The snapshot copied into two document folders of a dead instance.
    const fs::path instance = DeadInstance(DeadProcessId(), {});
    fs::create_directory(instance / "2");
    fs::permissions(instance / "2", fs::perms::owner_all);
    for (const char* name : {"1", "2"}) {
        for (const auto& entry : fs::directory_iterator(Folder())) {
            fs::copy_file(entry.path(), instance / name / entry.path().filename());
        }
    }
    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    ASSERT_TRUE(record.FindSnapshots(found));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(record.RecoverSnapshot(*found[0]));
    EXPECT_TRUE(fs::exists(instance));  // the second document folder keeps it
    EXPECT_TRUE(record.RecoverSnapshot(*found[1]));
    DeleteFilePathList(found);
    EXPECT_FALSE(fs::exists(instance));
    const auto models = ReadRecovered();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0], model);
    EXPECT_EQ(models[1], model);
}

TEST_F(AutoSaveTest, ARecoveryThatCannotBeWrittenKeepsTheSnapshot) {
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const fs::path instance = DeadInstance(DeadProcessId(), {});
    for (const auto& entry : fs::directory_iterator(Folder())) {
        fs::copy_file(entry.path(), instance / "1" / entry.path().filename());
    }
    AUTO_SAVE record = Record();
    record.recoveryFolder = PathOf(temp.path() / "missing" / "Recovery");
    EXPECT_FALSE(record.RecoverSnapshot(PathOf(instance / "1" / "_mivoauto_0")));
    EXPECT_TRUE(fs::exists(instance / "1" / "_mivoauto_0"));
    // "No": the folders go, and the next search finds nothing.
    AUTO_SAVE::DiscardSnapshot(PathOf(instance / "1" / "_mivoauto_0"));
    EXPECT_FALSE(fs::exists(instance));
    CQZ_FilePathList found;
    EXPECT_FALSE(record.FindSnapshots(found));
}

// A child edits a document through the undo manager and reports the model
// after its last snapshot; it is killed while it waits.
class ChildEditor {
public:
    explicit ChildEditor(const std::function<std::vector<std::string>()>& work) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            std::string report;
            for (const std::string& line : work()) report += line + "\n";
            report += "END\n";
            if (::write(fds[1], report.data(), report.size()) < 0) ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        std::string text;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (text.find("END\n") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fds[0]);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line) && line != "END";) model.push_back(line);
    }
    ~ChildEditor() { Kill(); }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    pid_t Id() const { return pid_; }

    std::vector<std::string> model;

private:
    pid_t pid_ = -1;
};

TEST_F(AutoSaveTest, AKilledChildsWorkComesBackAndALiveChildIsLeftAlone) {
    Manager().SetActionLimit(50);
    InstallAutoSaveWriter();
    ChildEditor child([this] {
        // A document of the child's own, edited through the undo protocol:
        // the first action and the 17th write snapshots.
        UndoAutoSaveCounter() = 0;
        document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        Manager().SetActionLimit(50);
        for (int i = 1; i <= 17; ++i) {
            Edit("Add", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
                Page()->AddObject(Rect(0.2 * i, 1, 0.2 * i + 0.1, 2 + 0.1 * i), ADD_OBJECT_NONE,
                                  nullptr);
            });
        }
        return Describe(*document);
    });
    ASSERT_GT(child.Id(), 0);
    ASSERT_EQ(child.model.size(), 18u);  // the page and its 17 objects
    const fs::path childFolder = UndoRoot() / std::to_string(child.Id());
    ASSERT_TRUE(fs::exists(childFolder));

    // Alive: its folder is not touched.
    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    EXPECT_FALSE(record.FindSnapshots(found));
    EXPECT_TRUE(fs::exists(childFolder));

    child.Kill();
    ASSERT_TRUE(record.FindSnapshots(found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(fs::path(found[0]->GetPathUtf8()).parent_path().parent_path(), childFolder);
    EXPECT_TRUE(record.RecoverSnapshot(*found[0]));
    DeleteFilePathList(found);
    EXPECT_FALSE(fs::exists(childFolder));
    const auto models = ReadRecovered();
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0], child.model);
    // This instance's folder is still there, and nothing is found again.
    EXPECT_TRUE(fs::exists(Folder()));
    EXPECT_FALSE(record.FindSnapshots(found));
}

TEST_F(AutoSaveTest, ObjectsMadeAfterARecoveredPageTakeNoIdItHolds) {
    // Ids just ahead of the counter: objects made afterwards would soon
    // reach them, were the read not to keep the counter above them.
    const std::uint32_t base = PeekNextObjectId() + 20;
    const auto id = [&](int offset) { return std::to_string(base + offset); };
    const fs::path file = temp.path() / "page_1";
    WriteText(file, "<xml><mivo_auto_page p=\"1\" ><page id=\"1\"><objects><group id=\"" + id(0) +
                        "\"><objects><shape id=\"" + id(1) + "\"/><shape id=\"" + id(2) +
                        "\"/></objects></group><shape id=\"" + id(3) +
                        "\"/></objects></page></mivo_auto_page></xml>");
    PROJECT_DOCUMENT recovered;
    ASSERT_TRUE(ReadAutoSavePageFile(testing_support::PathOf(file), &recovered));
    ASSERT_EQ(recovered.pages.size(), 1u);
    std::vector<std::uint32_t> ids;
    std::function<void(const CQZ_MivoObject*)> collect = [&](const CQZ_MivoObject* object) {
        for (const CQZ_MivoObject* child : object->children) {
            ids.push_back(child->id);
            collect(child);
        }
    };
    collect(recovered.pages[0]->root.get());
    ASSERT_EQ(ids, (std::vector<std::uint32_t>{base, base + 1, base + 2, base + 3}));
    for (int i = 0; i < 100; ++i) {
        CQZ_MivoObject made;
        EXPECT_GT(made.id, base + 3);
    }
}

TEST_F(AutoSaveTest, RecoveredGlyphsKeepTheFontsTheyWereMadeWith) {
    FONT_INFO face;
    ASSERT_TRUE(face.LoadFromFile(PathOf(testing_support::kDejaVuSans)));
    // The program's fonts, as the main window makes them current.
    FONT_CACHE fonts;
    fonts.allFonts.push_back(CopyOfFont(face));
    glyph_tests::ScopedCurrentFonts current(&fonts);
    for (char16_t code : {u'A', u'b'}) {
        auto glyph = glyph_tests::LoadGlyph(face, code);
        ASSERT_NE(glyph, nullptr);
        ASSERT_TRUE(Page()->AddObject(glyph.release(), ADD_OBJECT_NONE, nullptr));
    }
    AutoSaveDocument(document.get(), AUTO_SAVE_ALL_PAGES);
    const std::string named = "name=\"" + face.name.ToUtf8String() + "\"";
    const auto uses = [&](const std::string& text) {
        std::size_t count = 0;
        for (std::size_t at = text.find(named); at != std::string::npos;
             at = text.find(named, at + 1)) {
            ++count;
        }
        return count;
    };
    const std::size_t saved =
        uses(ReadText(Folder() / ("_sa_" + std::to_string(Page()->id) + "_0")));
    ASSERT_GE(saved, 2u);  // one font element per glyph
    const fs::path instance = DeadInstance(DeadProcessId(), {});
    for (const auto& entry : fs::directory_iterator(Folder())) {
        fs::copy_file(entry.path(), instance / "1" / entry.path().filename());
    }
    AUTO_SAVE record = Record();
    CQZ_FilePathList found;
    ASSERT_TRUE(record.FindSnapshots(found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(record.RecoverSnapshot(*found[0]));
    DeleteFilePathList(found);
    ASSERT_EQ(ReadRecovered().size(), 1u);
    const std::string text = ReadText(fs::directory_iterator(recovery)->path());
    EXPECT_EQ(uses(text), saved) << text;
}

TEST(ProcessIdentity, ProductCodesAndCollection) {
    EXPECT_EQ(ProductCodeFor(u"zevadezode", kProductKindSelf), kProductCodeSelf);
    EXPECT_EQ(ProductCodeFor(u"Zevadezode", kProductKindSelf), 0);
    EXPECT_EQ(ProductCodeFor(u"zevadezode", 3), 0);
    // The test program's name holds no family name.
    EXPECT_EQ(IsFamilyProcess(static_cast<std::uint32_t>(::getpid()), kProductKindSelf), 0);
    EXPECT_EQ(IsFamilyProcess(static_cast<std::uint32_t>(DeadProcessId()), kProductKindSelf), 0);
    const std::uint32_t ids[] = {0, static_cast<std::uint32_t>(::getpid()), 0};
    std::vector<CQZ_MivoProcess*> out;
    EXPECT_TRUE(CollectFamilyProcesses(out, kProductKindSelf, ids, sizeof ids - 1));
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace undo_test
