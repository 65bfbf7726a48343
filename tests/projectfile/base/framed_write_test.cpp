// The whole-file write the version classes share: the frame in its order,
// the flags that leave parts out, and saves that fail half way (a full file
// system, a read-only folder) reporting failure and leaving the previous
// file byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "model/document/project_document.h"
#include "platform/files/file_system.h"
#include "projectfile/notes/project_notes.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/projectfile/mesk_test_support.h"

namespace {

namespace fs = std::filesystem;
using mesk_test::FramedMesk;
using testing_support::PathOf;
using testing_support::TempDir;

std::size_t CountEntries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A document that carries notes (the frame writes them only then).
struct NotedDocument {
    NotedDocument() { document.notes = std::make_unique<PROJECT_NOTES>(); }
    PROJECT_DOCUMENT document;
};

TEST(FramedWrite, WritesTheFrameInOrder) {
    TempDir dir;
    NotedDocument noted;
    FramedMesk mesk;
    ASSERT_TRUE(mesk.Write(PathOf(dir / "p.mesk3"), &noted.document, MESK_WRITE_NO_PREVIEW));
    EXPECT_EQ(mesk.errorCode, MESK_ERROR_NONE);
    EXPECT_EQ(dir.read("p.mesk3"),
              "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
              "<vandrel version_major=\"1\" version_minor=\"31\" product=\"zevadezode\">\n"
              "<project_notes />\n"
              "<project_help />\n"
              "<test_data v=\"0.1\">" +
                  std::string(16, 'x') +
                  "</test_data>\n"
                  "</vandrel>\n"
                  "\n</xml>\n");
    EXPECT_EQ(mesk.calls, (std::vector<std::string>{"notes", "help", "data"}));
}

TEST(FramedWrite, FlagsLeavePartsOut) {
    struct Case {
        const char* name;
        MESK_WRITE_FLAGS flags;
        bool notes;
        bool spool;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"no notes and help", MESK_WRITE_NO_NOTES | MESK_WRITE_NO_PREVIEW, true, false, {"data"}},
        {"document without notes", MESK_WRITE_NO_PREVIEW, false, false, {"data"}},
        {"spool data first", MESK_WRITE_NO_PREVIEW, true, true, {"notes", "help", "data"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        if (c.notes) document.notes = std::make_unique<PROJECT_NOTES>();
        FramedMesk mesk;
        mesk.withSpoolData = c.spool;
        ASSERT_TRUE(mesk.Write(PathOf(dir / "f.mesk5"), &document, c.flags));
        EXPECT_EQ(mesk.calls, c.calls);
        const std::string text = dir.read("f.mesk5");
        EXPECT_EQ(text.find("<preview"), std::string::npos);
        const std::size_t spool = text.find("<spool_data");
        EXPECT_EQ(spool != std::string::npos, c.spool);
        if (c.spool) {
            EXPECT_LT(spool, text.find("<test_data"));
        }
    }
}

// The file system fills up part way: writes beyond the file size limit fail
// as they would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(FramedWrite, FullFileSystemKeepsThePreviousFile) {
    TempDir dir;
    const std::string previous = "<xml>the previous project, byte for byte\r\n\x01\xff</xml>";
    dir.write("full.mesk3", previous);
    NotedDocument noted;
    FramedMesk mesk;
    mesk.bodyBytes = 256 * 1024;
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(
            mesk.Write(PathOf(dir / "full.mesk3"), &noted.document, MESK_WRITE_NO_PREVIEW));
    }
    EXPECT_EQ(mesk.errorCode, MESK_ERROR_WRITE_FAILED);
    EXPECT_EQ(dir.read("full.mesk3"), previous);
    EXPECT_EQ(CountEntries(dir.path()), 1u);  // no temporary file left behind

    // With room again the same save succeeds.
    EXPECT_TRUE(mesk.Write(PathOf(dir / "full.mesk3"), &noted.document, MESK_WRITE_NO_PREVIEW));
    const std::string written = dir.read("full.mesk3");
    EXPECT_GT(written.size(), 256u * 1024u);
    EXPECT_EQ(written.substr(written.size() - 19), "</vandrel>\n\n</xml>\n");
}

TEST(FramedWrite, ReadOnlyFolderKeepsThePreviousFile) {
    TempDir dir;
    const std::string previous = "<xml>read-only</xml>\n";
    const fs::path folder = dir / "locked";
    dir.write("locked/p.mesk3", previous);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((folder / "p.mesk3").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The save runs as a user who may write the file but not the folder:
    // no temporary file can be made beside it, so nothing is written.
    const int code = mesk_test::RunUnprivileged([&] {
        NotedDocument noted;
        FramedMesk mesk;
        const bool written =
            mesk.Write(PathOf(folder / "p.mesk3"), &noted.document, MESK_WRITE_NO_PREVIEW);
        return written ? 1 : mesk.errorCode;
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(code, MESK_ERROR_OPEN_OUTPUT);
    EXPECT_EQ(dir.read("locked/p.mesk3"), previous);
    EXPECT_EQ(CountEntries(folder), 1u);
}

TEST(FramedWrite, ASaveRemovesWhatAKilledSaveOfTheFileLeft) {
    TempDir dir;
    const fs::path target = dir / "a.mesk5";
    // A save killed midway: its process is gone, its temporary file stays.
    const pid_t killed = fork();
    if (killed == 0) {
        platform::AtomicFile file;
        if (file.Open(target.string()) != 0) _exit(1);
        file.Write("<xml>", 5);
        ::raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(CountEntries(dir.path()), 1u) << "the killed save's temporary file";
    const fs::path left = fs::directory_iterator(dir.path())->path();
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // A write of the same file under way in this process is not touched.
    platform::AtomicFile live;
    ASSERT_EQ(live.Open(target.string()), 0);

    NotedDocument noted;
    FramedMesk mesk;
    ASSERT_TRUE(mesk.Write(PathOf(target), &noted.document, MESK_WRITE_NO_PREVIEW));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live.TemporaryPath()));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(CountEntries(dir.path()), 2u);
    live.Discard();
}

TEST(FramedWrite, BaseWritesNothing) {
    TempDir dir;
    CQZ_MivoMesk base;
    EXPECT_EQ(base.generation, -1);
    EXPECT_TRUE(base.Write(PathOf(dir / "b.mesk3"), nullptr, MESK_WRITE_NONE));
    EXPECT_FALSE(fs::exists(dir / "b.mesk3"));
    PROJECT_DOCUMENT document;
    EXPECT_FALSE(base.Read(PathOf(dir / "b.mesk3"), &document, MESK_READ_NONE));
}

}  // namespace
