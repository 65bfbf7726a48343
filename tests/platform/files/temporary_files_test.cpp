/*
 * Checks how temporary files of whole-file writes are named and which of them a later sweep
 * removes. A name carries the target's name, the writer's process id and start time, and a random
 * part. RemoveStaleTemporaryFiles uses these together with the file's age to tell leftovers from
 * live writes. The tests build such names for ended, live and reused process ids, set the files'
 * ages by hand and compare what is left.
 */
#include "platform/files/temporary_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/file_system.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;
using testing_support::TempDir;

// A process that has ended, with the start time it had.
struct GONE {
    std::int64_t pid = 0;
    std::uint64_t start = 0;
};

// Forks a child that ends at once and notes its start time, trying up to 1000 times about a
// millisecond apart. If the fork fails, the pid is -1, which a caller can detect by asking for a
// pid above 0.
GONE EndedProcess() {
    GONE gone;
    const pid_t child = ::fork();
    // _exit ends the child without running the exit handlers or flushing the output buffers it
    // shares in copy with the test process.
    if (child == 0) _exit(0);
    gone.pid = child;
    // The ended child keeps its record until it is waited for.
    for (int i = 0; i < 1000 && !ProcessStartTime(child, gone.start); ++i) ::usleep(1000);
    // Waiting removes the child's process record, so it must come after the start time has been
    // read.
    int status = 0;
    ::waitpid(child, &status, 0);
    return gone;
}

void Age(const fs::path& path, std::chrono::seconds age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

TEST(TemporaryFiles, AWriteNamesItsProcessInItsTemporaryFile) {
    TempDir dir;
    const std::string target = (dir / "design.mesk5").string();
    AtomicFile file;
    ASSERT_EQ(file.Open(target), 0);
    std::uint64_t start = 0;
    ASSERT_TRUE(ProcessStartTime(::getpid(), start));
    const std::string name = fs::path(file.TemporaryPath()).filename().string();
    // The random part given here is a placeholder of the right length; the real one differs with
    // each write.
    const std::string expected = TemporaryNameFor("design.mesk5", ::getpid(), start, "abcdefgh");
    // Everything but the random part.
    EXPECT_EQ(name.size(), expected.size());
    // The last 12 characters are left out: eight random ones and the four of ".tmp".
    EXPECT_EQ(name.substr(0, expected.size() - 12), expected.substr(0, expected.size() - 12));
    EXPECT_EQ(fs::path(file.TemporaryPath()).parent_path(), dir.path());
    EXPECT_EQ(RemoveStaleTemporaryFiles(target), 0) << "a live write is never stale";
    EXPECT_TRUE(fs::exists(file.TemporaryPath()));
    file.Discard();
}

TEST(TemporaryFiles, OnlyStaleFilesOfTheTargetGo) {
    using std::chrono::hours;
    using std::chrono::minutes;
    const GONE gone = EndedProcess();
    ASSERT_GT(gone.pid, 0);
    std::uint64_t ownStart = 0;
    ASSERT_TRUE(ProcessStartTime(::getpid(), ownStart));
    std::uint64_t parentStart = 0;
    // The parent serves as a live process other than this one, since it outlasts the test.
    ASSERT_TRUE(ProcessStartTime(::getppid(), parentStart));
    const std::string target = "design.mesk5";
    struct Case {
        const char* name;
        std::string file;
        std::chrono::seconds age;
        bool removed;
    };
    // Both the writer and the age count. A gone writer's file goes after an hour but not after a
    // minute, while a live writer's file stays even after five hours. A process id can be reused,
    // so a start time off by one marks the writer as gone. Names without a process id give no such
    // proof: one hour is too young for them, 48 hours is old enough.
    const Case cases[] = {
        {"a writer that is gone, long ago",
         TemporaryNameFor(target, gone.pid, gone.start, "aaaaaaaa"), hours(1), true},
        {"a writer that is gone, just now",
         TemporaryNameFor(target, gone.pid, gone.start, "bbbbbbbb"), minutes(1), false},
        {"a live writer", TemporaryNameFor(target, ::getppid(), parentStart, "cccccccc"), hours(5),
         false},
        {"this process", TemporaryNameFor(target, ::getpid(), ownStart, "dddddddd"), hours(5),
         false},
        {"a live id with another start time",
         TemporaryNameFor(target, ::getppid(), parentStart + 1, "eeeeeeee"), hours(1), true},
        {"an older run's name, days old", ".design.mesk5.ffffffff.tmp", hours(48), true},
        {"an older run's name, an hour old", ".design.mesk5.gggggggg.tmp", hours(1), false},
        {"another file's", TemporaryNameFor("other.mesk5", gone.pid, gone.start, "hhhhhhhh"),
         hours(48), false},
        {"a name that only looks alike", ".design.mesk5.iii.tmp", hours(48), false},
        {"another program's", ".design.mesk5.jjjjjjjj.swp", hours(48), false},
        {"the target itself", target, hours(48), false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const fs::path path = dir.write(c.file, "x");
        // Writing sets the modification time to now, so the age has to be set afterwards.
        Age(path, c.age);
    }
    // A folder of the pattern is never taken for a file.
    const fs::path folder = dir / TemporaryNameFor(target, gone.pid, gone.start, "kkkkkkkk");
    fs::create_directory(folder);
    // Old enough and named after a gone writer, so that nothing but being a folder keeps it.
    Age(folder, hours(48));

    int wanted = 0;
    for (const Case& c : cases) wanted += c.removed ? 1 : 0;
    // Three of the cases are marked as removed, and the count must match that; the folder must not
    // add to it.
    EXPECT_EQ(RemoveStaleTemporaryFiles((dir / target).string()), wanted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(dir / c.file), !c.removed);
    }
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(TemporaryFiles, ALinkedTargetIsSweptWhereItsFileLies) {
    const GONE gone = EndedProcess();
    TempDir dir;
    fs::create_directory(dir / "real");
    dir.write("real/design.mesk5", "x");
    fs::create_symlink(dir / "real" / "design.mesk5", dir / "link.mesk5");
    // The leftover carries the name of the real file and lies in its folder, not beside the link.
    // The sweep has to resolve the link to find either.
    const fs::path stale = dir.write(
        "real/" + TemporaryNameFor("design.mesk5", gone.pid, gone.start, "aaaaaaaa"), "x");
    Age(stale, std::chrono::hours(1));
    EXPECT_EQ(RemoveStaleTemporaryFiles((dir / "link.mesk5").string()), 1);
    EXPECT_FALSE(fs::exists(stale));
}

}  // namespace
