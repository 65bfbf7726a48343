// Writes that cannot be completed: a path that is a folder, a file system
// that fills up part way, output after the close, and ids taken by many
// threads at once.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "importexport/svgwriter/svg_path.h"
#include "tests/importexport/svgwriter/svg_written.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::TempDir;

// Counts direct children without recursing, and a folder counts as one entry. The tests below use
// it to notice leftover files next to the expected one.
std::size_t CountEntries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Writes beyond the file size limit fail as they would on a full disk.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ
    // ends the process. Once it is ignored, an oversized write returns an error to the writer
    // instead. Both settings are process-wide, so keep the object's scope short.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        // Lowering the soft limit alone lets the destructor raise it again without privileges; a
        // lowered hard limit could not be undone.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undoes the constructor in reverse order: the limit goes first, so the default signal action
    // is never back while the small limit still holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

svgtk::CQZ_SvgHeader SmallHeader() {
    svgtk::CQZ_SvgHeader header;
    header.width = 100;
    header.height = 100;
    return header;
}

// Many paths: far more text than the limit lets through.
void WriteManyPaths(SVG_DOCUMENT_WRITER& writer, int count) {
    for (int i = 0; i < count; ++i) {
        svgtk::CQZ_SvgPath path;
        path.id = u"path";
        // Each line ends 100.25 to the right of its move, so it is not dropped as a repeat of that
        // point.
        path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(i, i * 0.5));
        path.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(i + 100.25, i));
        path.Write(writer);
    }
}

TEST(SvgDocumentWriterFailure, FullFileSystemKeepsThePreviousFile) {
    TempDir dir;
    // The CRLF, the control byte and the byte that is not valid UTF-8 would expose any newline
    // translation or re-encoding of the old file.
    const std::string previous = "<svg>the previous drawing, byte for byte\r\n\x01\xff</svg>";
    dir.write("full.svg", previous);
    // Limit 0 refuses the first byte, 100 falls within the text before the first path, and the
    // larger two are reached after many paths have gone out.
    for (const rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(64 * 1024), rlim_t(200 * 1024)}) {
        SCOPED_TRACE(limit);
        SVG_DOCUMENT_WRITER writer;
        svgtk::CQZ_SvgHeader header = SmallHeader();
        bool opened = false;
        bool closed = true;
        {
            // The inner scope lifts the limit before the checks, so the test's own output is not
            // cut off by it.
            FileSizeLimit full(limit);
            opened = writer.WriteFile(PathOf(dir / "full.svg"), header);
            if (opened) {
                WriteManyPaths(writer, 10000);
                closed = writer.Close();
            }
        }
        // Buffering decides whether the failure shows when the file is opened or at the close, so
        // either is accepted.
        EXPECT_FALSE(opened && closed);
        if (opened) {
            EXPECT_NE(writer.Error(), 0);
        }
        // The writer is still alive here, so the clean-up must come from the failed call itself
        // and cannot wait for the destructor.
        EXPECT_EQ(dir.read("full.svg"), previous);
        EXPECT_EQ(CountEntries(dir.path()), 1u);  // no temporary file left behind
    }

    // With room again the same file is written whole.
    SVG_DOCUMENT_WRITER writer;
    svgtk::CQZ_SvgHeader header = SmallHeader();
    ASSERT_TRUE(writer.WriteFile(PathOf(dir / "full.svg"), header));
    WriteManyPaths(writer, 10000);
    EXPECT_TRUE(writer.Destroy());
    const std::string written = dir.read("full.svg");
    // 200 * 1024 is the largest limit of the loop, so this also proves that each limit there was
    // small enough to cut the output. The shortest path takes about 40 bytes, and 10000 of them
    // give some 400000.
    EXPECT_GT(written.size(), 200u * 1024u);
    // Seven characters: the newline and the six of the end tag.
    EXPECT_EQ(written.substr(written.size() - 7), "\n</svg>");
}

TEST(SvgDocumentWriterFailure, UnwritablePathsFailWithNothingWritten) {
    TempDir dir;
    fs::create_directory(dir / "folder.svg");
    const struct {
        const char* name;
        CQZ_FilePath path;
    } cases[] = {
        {"a folder", PathOf(dir / "folder.svg")},
        {"a missing folder", PathOf(dir / "missing" / "x.svg")},
        {"no path", CQZ_FilePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SVG_DOCUMENT_WRITER writer;
        svgtk::CQZ_SvgHeader header = SmallHeader();
        EXPECT_FALSE(writer.WriteFile(c.path, header));
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_NE(writer.Error(), 0);
        // Close reports on an open file, not on the earlier failure, so it returns true although
        // Error is still set.
        EXPECT_TRUE(writer.Close());  // nothing open, nothing to report
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.svg"));
    // The one entry is folder.svg: the missing parent was not created either.
    EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(SvgDocumentWriterFailure, OutputAfterTheCloseGoesNowhere) {
    TempDir dir;
    SVG_DOCUMENT_WRITER writer;
    svgtk::CQZ_SvgHeader header = SmallHeader();
    ASSERT_TRUE(writer.WriteFile(PathOf(dir / "a.svg"), header));
    ASSERT_TRUE(writer.Close());
    const std::string closed = dir.read("a.svg");
    writer.WriteText("<late/>");
    WriteManyPaths(writer, 3);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(dir.read("a.svg"), closed);

    // A second WriteFile abandons the first file's unfinished output.
    ASSERT_TRUE(writer.WriteFile(PathOf(dir / "a.svg"), header));
    WriteManyPaths(writer, 3);
    // The writer is still open on a.svg at this point. The earlier content of a.svg has to
    // survive, and the two entries counted below leave no room for the abandoned output.
    ASSERT_TRUE(writer.WriteFile(PathOf(dir / "b.svg"), header));
    EXPECT_TRUE(writer.Destroy());
    EXPECT_EQ(dir.read("a.svg"), closed);
    EXPECT_EQ(CountEntries(dir.path()), 2u);
}

TEST(SvgDocumentWriterFailure, IdsFromManyThreadsAreUnique) {
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    // The outer vector gets its full size before the threads start and is not resized later. Each
    // thread appends to its own inner list, so no lock is needed.
    std::vector<std::vector<std::u16string>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&ids, t] {
            for (int i = 0; i < kEach; ++i) {
                ids[t].push_back(svgtk::CQZ_SvgClipPath().id);
                ids[t].push_back(svgtk::CQZ_SvgMask().id);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<std::u16string> unique;
    for (const auto& list : ids) unique.insert(list.begin(), list.end());
    // 8 * 500 * 2 = 8000 ids; a single duplicate would make the set smaller.
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kEach * 2));
}

}  // namespace
