// The references kept between runs: found again for the same input bytes,
// command, version and language, drawn afresh when any of them changes or the kept
// entry is damaged, whole for writers side by side, and the folder bounded.
#include "support/reference_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/env_guard.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MakeReference;
using testing_support::readFile;
using testing_support::REFERENCE_JOB;

// Tells a found reference from a drawn one by counting runs: each drawing appends a line to a log,
// so an unchanged count means the cache answered. Each test has its own folder and an empty cache
// inside it, so counts start from nothing. Members are destroyed in reverse order, so env goes
// before the folder its variable names.
class ReferenceCache : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(cache());
        env.Set("ZV_REFERENCE_CACHE", cache().string());
    }
    fs::path cache() const { return temp / "cache"; }
    // Each run leaves a line in "runs"; the picture is the input twice.
    REFERENCE_JOB Job(const fs::path& input, const std::string& version = "echo 1") const {
        // The version is itself a shell command, so a test can change its output or make it fail.
        // The log lies beside the cache folder, not in it, and so never counts among the cached
        // files.
        return {version, {input},
                "echo run >> " + testing_support::shellQuote((temp / "runs").string()) +
                    " && cat @IN@ @IN@ > @OUT@",
                {}};
    }
    std::size_t Runs() const {
        const std::string runs = readFile(temp / "runs");
        return std::size_t(std::count(runs.begin(), runs.end(), '\n'));
    }
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        // Only the last suffix counts: "x.ref.part1-0" has the extension ".part1-0" and is left
        // out, while a folder named like an entry is counted. The order is whatever the file
        // system gives.
        for (const auto& file : fs::directory_iterator(cache()))
            if (file.path().extension() == ".ref") entries.push_back(file.path());
        return entries;
    }
    testing_support::TempDir temp;
    testing_support::EnvGuard env;
};

TEST_F(ReferenceCache, SameBytesAreFoundAgainAndChangedBytesDrawAfresh) {
    const fs::path input = temp.write("in/a.txt", "first");
    ASSERT_TRUE(MakeReference(Job(input), temp / "one"));
    EXPECT_EQ(readFile(temp / "one"), "firstfirst");
    EXPECT_EQ(Runs(), 1u);
    // Another clone's copy of the same bytes: found under another path.
    const fs::path copy = temp.write("elsewhere/b.txt", "first");
    ASSERT_TRUE(MakeReference(Job(copy), temp / "two"));
    EXPECT_EQ(readFile(temp / "two"), "firstfirst");
    EXPECT_EQ(Runs(), 1u);
    // The same path with new bytes: a key made from the path would wrongly find "firstfirst" here.
    temp.write("in/a.txt", "second");
    ASSERT_TRUE(MakeReference(Job(input), temp / "three"));
    EXPECT_EQ(readFile(temp / "three"), "secondsecond");
    EXPECT_EQ(Runs(), 2u);
    // The entry for the old bytes stays beside the new one.
    EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(ReferenceCache, ChangedVersionOrCommandDrawsAfresh) {
    const fs::path input = temp.write("a.txt", "bytes");
    ASSERT_TRUE(MakeReference(Job(input, "echo 1"), temp / "one"));
    ASSERT_TRUE(MakeReference(Job(input, "echo 2"), temp / "two"));
    EXPECT_EQ(Runs(), 2u);
    // Input and version match the second job, so only the longer command can cause the third run.
    REFERENCE_JOB other = Job(input, "echo 2");
    other.command += " && echo more >> @OUT@";
    ASSERT_TRUE(MakeReference(other, temp / "three"));
    EXPECT_EQ(readFile(temp / "three"), "bytesbytesmore\n");
    EXPECT_EQ(Runs(), 3u);
    // A program that cannot tell its version keeps nothing.
    ASSERT_TRUE(MakeReference(Job(input, "exit 1"), temp / "four"));
    ASSERT_TRUE(MakeReference(Job(input, "exit 1"), temp / "five"));
    EXPECT_EQ(readFile(temp / "five"), "bytesbytes");
    // Three runs from before plus one for each of the two calls with a failing version command;
    // the entries stay at three.
    EXPECT_EQ(Runs(), 5u);
    EXPECT_EQ(Entries().size(), 3u);
}

// A drawing picks the texts of the language it runs in.
TEST_F(ReferenceCache, AnotherLanguageDrawsAfresh) {
    const fs::path input = temp.write("a.txt", "bytes");
    // Both variables are set so that the machine's own language has no part in the result; LC_ALL
    // overrides LANG.
    env.Set("LANG", "C");
    env.Set("LC_ALL", "C");
    ASSERT_TRUE(MakeReference(Job(input), temp / "one"));
    env.Set("LC_ALL", "tr_TR.UTF-8");
    ASSERT_TRUE(MakeReference(Job(input), temp / "two"));
    EXPECT_EQ(Runs(), 2u);
    // Back in the first language the first entry is found, so the second was kept beside it and
    // did not replace it.
    env.Set("LC_ALL", "C");
    ASSERT_TRUE(MakeReference(Job(input), temp / "three"));
    EXPECT_EQ(Runs(), 2u);
}

TEST_F(ReferenceCache, DamagedEntryIsDrawnAgainNeverTrusted) {
    struct DAMAGE {
        const char* name;
        void (*apply)(const fs::path& entry);
    };
    const DAMAGE damages[] = {
        {"emptied", [](const fs::path& e) { fs::resize_file(e, 0); }},
        {"cut short", [](const fs::path& e) { fs::resize_file(e, fs::file_size(e) - 3); }},
        {"a byte changed",
         [](const fs::path& e) {
             std::string bytes = readFile(e);
             // Flipping one bit of the last byte keeps the length, so a check of the size alone
             // would miss this damage.
             bytes.back() ^= 1;
             std::ofstream(e, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"a byte added",
         [](const fs::path& e) { std::ofstream(e, std::ios::binary | std::ios::app) << 'x'; }},
        {"another kind of file",
         [](const fs::path& e) { std::ofstream(e, std::ios::binary | std::ios::trunc) << "PNG"; }},
        {"unreadable", [](const fs::path& e) { fs::remove(e), fs::create_directory(e); }},
    };
    const fs::path input = temp.write("a.txt", std::string(5000, 'q'));
    ASSERT_TRUE(MakeReference(Job(input), temp / "first"));
    // Starts at 1. The first five damages cost one run each, reaching 6; the folder case costs
    // two, ending at 8.
    std::size_t runs = Runs();
    for (const DAMAGE& damage : damages) {
        SCOPED_TRACE(damage.name);
        const std::vector<fs::path> entries = Entries();
        // Holds in every round because the round before ended with a good entry in place again.
        ASSERT_EQ(entries.size(), 1u);
        damage.apply(entries[0]);
        const fs::path target = temp / (std::string(damage.name) + ".out");
        ASSERT_TRUE(MakeReference(Job(input), target));
        EXPECT_EQ(readFile(target), std::string(10000, 'q'));
        EXPECT_EQ(Runs(), ++runs);
        // The picture was still delivered, but the folder occupies the entry's name. Once it is
        // removed, one more drawing is needed before an entry can be found again.
        if (fs::is_directory(entries[0])) {
            fs::remove(entries[0]);
            ASSERT_TRUE(MakeReference(Job(input), target));
            ++runs;
        }
        // Drawn again, it is kept again.
        ASSERT_TRUE(MakeReference(Job(input), temp / "again"));
        EXPECT_EQ(readFile(temp / "again"), std::string(10000, 'q'));
        EXPECT_EQ(Runs(), runs);
    }
}

TEST_F(ReferenceCache, FailedDrawingKeepsNothing) {
    const fs::path input = temp.write("a.txt", "bytes");
    REFERENCE_JOB job = Job(input);
    job.command = "echo run >> " + testing_support::shellQuote((temp / "runs").string()) +
                  " && echo half > @OUT@ && exit 3";
    std::string output;
    EXPECT_FALSE(MakeReference(job, temp / "out", &output));
    // The second call runs the command again, so a failure is not remembered either.
    EXPECT_FALSE(MakeReference(job, temp / "out", &output));
    EXPECT_EQ(Runs(), 2u);
    // The command did write "half" before it failed, yet none of it may reach the target.
    EXPECT_FALSE(fs::exists(temp / "out"));
    EXPECT_TRUE(Entries().empty());
    // A command that writes nothing has failed too.
    job.command = "true";
    EXPECT_FALSE(MakeReference(job, temp / "out"));
    EXPECT_TRUE(Entries().empty());
}

TEST_F(ReferenceCache, WritersSideBySideEachGetTheWholePicture) {
    // Large enough that a reader beside a half-written file would see it.
    std::string bytes;
    // The running numbers make each stretch of the text different, so a lost or misplaced piece
    // shows in the comparison.
    for (int i = 0; bytes.size() < (1 << 20); ++i) bytes += std::to_string(i) + ",";
    const fs::path input = temp.write("a.txt", bytes);
    constexpr int kWriters = 8;
    std::vector<std::thread> writers;
    // Each thread writes only its own element, which needs no lock. A vector of bool would pack
    // neighbours into shared bytes and make these writes race.
    std::vector<int> made(kWriters, 0);
    // The first round races on an empty cache; the second starts after all of the first have been
    // joined, and should find the entry.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i, round] {
                made[i] += MakeReference(
                    Job(input), temp / ("out" + std::to_string(round) + "-" + std::to_string(i)));
            });
        // Joining must come before the clear: destroying a thread that is still joinable ends the
        // program.
        for (std::thread& writer : writers) writer.join();
        writers.clear();
    }
    for (int i = 0; i < kWriters; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made[i], 2);
        for (int round = 0; round < 2; ++round)
            EXPECT_TRUE(readFile(temp / ("out" + std::to_string(round) + "-" + std::to_string(i))) ==
                        bytes + bytes);
    }
    // One whole entry, no writer's leftovers, and it is found again.
    ASSERT_EQ(Entries().size(), 1u);
    std::size_t files = 0;
    // Counts every regular file, so part files that Entries() passes over would show here.
    for (const auto& file : fs::directory_iterator(cache())) files += file.is_regular_file();
    EXPECT_EQ(files, 1u);
    const std::size_t runs = Runs();
    EXPECT_GE(runs, 1u);
    // Sixteen calls but at most eight runs: writers of the first round may each draw, those of the
    // second may not.
    EXPECT_LE(runs, std::size_t(kWriters));
    ASSERT_TRUE(MakeReference(Job(input), temp / "last"));
    EXPECT_EQ(Runs(), runs);
}

TEST_F(ReferenceCache, EntriesUnusedForAMonthAndOldLeftoversAreDropped) {
    const fs::path used = temp.write("used.txt", "used");
    const fs::path unused = temp.write("unused.txt", "unused");
    ASSERT_TRUE(MakeReference(Job(used), temp / "a"));
    ASSERT_TRUE(MakeReference(Job(unused), temp / "b"));
    const auto monthAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 31);
    // Both entries are aged alike, so only the later use of one can set them apart.
    for (const fs::path& entry : Entries()) fs::last_write_time(entry, monthAgo);
    const fs::path leftover = temp.write("cache/x.ref.part1-0", "half");
    const fs::path freshLeftover = temp.write("cache/y.ref.part2-0", "half");
    // Past a day old, this leftover goes; the other was written just now and may belong to a
    // writer still at work, so it stays.
    fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(25));
    // Found again: used now, so kept.
    ASSERT_TRUE(MakeReference(Job(used), temp / "c"));
    ASSERT_EQ(Runs(), 2u);
    testing_support::BoundReferenceCache(cache());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(freshLeftover));
    // The entry left is the used one: asking for it adds no run, while the unused one is drawn a
    // third time.
    ASSERT_EQ(Entries().size(), 1u);
    ASSERT_TRUE(MakeReference(Job(used), temp / "d"));
    EXPECT_EQ(Runs(), 2u);
    ASSERT_TRUE(MakeReference(Job(unused), temp / "e"));
    EXPECT_EQ(Runs(), 3u);
}

}  // namespace
