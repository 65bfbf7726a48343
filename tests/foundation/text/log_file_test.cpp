#include "foundation/text/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/decimal_comma_locale.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

CQZ_FilePath PathOf(const std::filesystem::path& p) {
    CQZ_FilePath file;
    file.SetPathUtf8(p.string());
    return file;
}

struct DebugLogGuard {
    ~DebugLogGuard() {
        delete g_debugLog;
        g_debugLog = nullptr;
    }
};

uint32_t g_fakeNow = 0;
uint32_t FakeTicks() {
    return g_fakeNow;
}

TEST(LogFile, WritesNothingWithoutAFile) {
    CQZ_LogFile log;
    log.Printf("nothing %d", 1);
    log.PrintLine("nothing %s", "either");
    EXPECT_TRUE(log.file.IsEmpty());
    EXPECT_TRUE(log.pendingLines.empty());
}

TEST(LogFile, MoveRequestWithoutAFileWritesNothing) {
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    CQZ_LogFile log;
    log.moveRequest = 1;
    log.Printf("nowhere");
    std::filesystem::current_path(before);
    EXPECT_TRUE(log.file.IsEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(log.moveRequest, 1);  // kept for when a file is set
}

TEST(LogFile, OpenDebugLogStartsAnEmptyFileAndAppendsLines) {
    TempDir dir;
    dir.write("debug.txt", "old content\n");
    DebugLogGuard guard;
    ASSERT_TRUE(OpenDebugLog(PathOf(dir / "debug.txt")));
    ASSERT_NE(g_debugLog, nullptr);
    EXPECT_EQ(dir.read("debug.txt"), "");
    g_debugLog->Printf("PathUSBCommands: %d", 12);
    g_debugLog->PrintLine("%s and %.2f", "text", 1.5);
    EXPECT_EQ(dir.read("debug.txt"), "PathUSBCommands: 12\ntext and 1.50\n");

    EXPECT_FALSE(OpenDebugLog(PathOf(dir / "missing" / "debug.txt")));
}

TEST(LogFile, DeferredStartCollectsLinesUntilTheFirstPrintf) {
    TempDir dir;
    dir.write("log.txt", "stale\n");
    CQZ_LogFile log;
    log.file = PathOf(dir / "log.txt");
    log.deferredStart = 1;
    log.PrintLine("first %d", 1);
    log.PrintLine("second %d", 2);
    EXPECT_EQ(dir.read("log.txt"), "stale\n");
    log.Printf("third %d", 3);
    EXPECT_EQ(dir.read("log.txt"), "first 1\nsecond 2\nthird 3\n");
    EXPECT_EQ(log.deferredStart, 0);
    EXPECT_TRUE(log.pendingLines.empty());
}

TEST(LogFile, LongLinesAreWrittenWhole) {
    TempDir dir;
    CQZ_LogFile log;
    log.file = PathOf(dir / "long.txt");
    log.file.PrepareWrite(nullptr, true);
    const std::string big(9000, 'x');
    log.Printf("%s|%s", big.c_str(), big.c_str());
    EXPECT_EQ(dir.read("long.txt"), big + "|" + big + "\n");
}

TEST(LogFile, MoveRequestMovesTheLogToATimeStampedName) {
    TempDir dir;
    CQZ_LogFile log;
    log.file = PathOf(dir / "log.txt");
    log.file.PrepareWrite(nullptr, true);
    log.Printf("before");
    log.moveRequest = 1;
    log.Printf("after");
    EXPECT_EQ(log.moved, 1);
    EXPECT_EQ(log.moveRequest, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "log.txt"));

    const std::string name = std::filesystem::path(log.file.GetPathUtf8()).filename().string();
    EXPECT_TRUE(std::regex_match(
        name, std::regex(R"(log_\d{4}-[1-9]\d?-[1-9]\d?-\d{1,2}-\d{1,2}-\d{1,2}\.txt)")))
        << name;
    EXPECT_EQ(dir.read(name), "before\nafter\n");
}

TEST(LogFile, MoveRequestWithoutAFileStartsTheStampedOne) {
    TempDir dir;
    CQZ_LogFile log;
    log.file = PathOf(dir / "connection.log");
    log.moveRequest = 1;
    log.Printf("line");
    const std::string name = std::filesystem::path(log.file.GetPathUtf8()).filename().string();
    EXPECT_EQ(name.rfind("connection_", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".log");
    EXPECT_EQ(dir.read(name), "line\n");
}

TEST(LogFile, NumbersAreWrittenInTheCLocaleWhateverTheUsers) {
    const testing_support::DecimalCommaLocale userLocale;
    TempDir dir;
    CQZ_LogFile log;
    log.file = PathOf(dir / "t.txt");
    log.file.PrepareWrite(nullptr, true);
    log.Printf("%.2f %g", 1.5, 0.25);
    log.PrintLine("%f", -2.0);
    SetLogTickSource(&FakeTicks);
    g_fakeNow = 10000;
    log.LogElapsed(true);
    SetLogTickSource(nullptr);
    EXPECT_EQ(dir.read("t.txt"), "1.50 0.25\n-2.000000\n10.000000 sec\n\n");
}

TEST(LogFile, LogElapsedWritesSecondsAndRestartsTheTimer) {
    TempDir dir;
    CQZ_LogFile log;
    log.file = PathOf(dir / "t.txt");
    log.file.PrepareWrite(nullptr, true);
    SetLogTickSource(&FakeTicks);
    g_fakeNow = 10000;
    log.LogElapsed(true);
    g_fakeNow = 11500;
    log.LogElapsed(true);
    g_fakeNow = 11750;
    log.LogElapsed(false);
    SetLogTickSource(nullptr);
    EXPECT_EQ(dir.read("t.txt"), "10.000000 sec\n\n1.500000 sec\n\n0.250000 sec\n\n");
    EXPECT_EQ(log.timerStart, 11500u);
}

}  // namespace
