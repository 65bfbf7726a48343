/*
 * Opens files that come from outside under a size cap and checks the error given for each kind of
 * refusal. A file can be read in one go or handed over as a stdio stream. Special files are tried
 * against OutsideFile, ReadWholeFile and CopyFile alike, each wrapped in a callback that answers
 * whether the path was accepted.
 */
#include "platform/files/outside_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;
using testing_support::TempDir;

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(OutsideFile, OpensRegularFilesWithinTheCap) {
    TempDir dir;
    const std::string path = dir.write("a.bin", "0123456789").string();
    OutsideFile file;
    // The cap is inclusive: ten bytes pass a cap of 10, while the table below expects EFBIG for
    // the same file with a cap of 9.
    ASSERT_EQ(file.Open(path, 10), 0);
    EXPECT_EQ(file.Size(), 10u);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(file.ReadAll(bytes), 0);
    EXPECT_EQ(Text(bytes), "0123456789");

    // Handed over as a stream, the file reads as usual (blocking again).
    ASSERT_EQ(file.Open(path, 10), 0);
    // The stream now belongs to the test, which has to close it itself; the OutsideFile no longer
    // counts as open.
    std::FILE* stream = file.ReleaseStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(file.IsOpen());
    // Zero-filled and one byte longer than what is read, so the three bytes form a terminated
    // string.
    char head[4] = {};
    EXPECT_EQ(std::fread(head, 1, 3, stream), 3u);
    EXPECT_STREQ(head, "012");
    std::fclose(stream);

    struct Case {
        const char* label;
        std::string path;
        std::uint64_t cap;
        int error;
    } refused[] = {
        {"over the cap", path, 9, EFBIG},
        {"missing", (dir / "missing").string(), 100, ENOENT},
        {"no name", "", 100, ENOENT},
        {"a folder", dir.path().string(), 100, EISDIR},
        {"a device", "/dev/null", 100, EINVAL},
    };
    // One object serves all the cases, so a refused Open must also leave it ready for the next.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(file.Open(c.path, c.cap), c.error);
        EXPECT_FALSE(file.IsOpen());
    }
}

TEST(OutsideFile, AFileGrowingPastTheCapWhileReadIsRefused) {
    TempDir dir;
    const auto path = dir.write("grows.bin", "0123456789");
    OutsideFile file;
    ASSERT_EQ(file.Open(path.string(), 10), 0);
    // The unnamed stream is closed at the end of this statement, so the four bytes are in the file
    // before the read. That makes 14 bytes against a cap of 10, though the file still fitted when
    // it was opened.
    std::ofstream(path, std::ios::app) << "more";
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(file.ReadAll(bytes), EFBIG);
    EXPECT_TRUE(bytes.empty());
}

TEST(OutsideFile, EveryReaderRefusesFilesThatAreNotRegularFiles) {
    {
        SCOPED_TRACE("OutsideFile");
        testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
            OutsideFile file;
            // With the largest possible cap, a refusal cannot be due to the size.
            return file.Open(path, UINT64_MAX) == 0;
        });
    }
    {
        SCOPED_TRACE("ReadWholeFile");
        testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
            std::vector<std::uint8_t> bytes;
            return ReadWholeFile(path, bytes) == 0;
        });
    }
    TempDir dir;
    {
        SCOPED_TRACE("CopyFile");
        testing_support::ExpectRefusesSpecialFiles([&dir](const std::string& path) {
            return CopyFile(path, (dir / "copy").string(), true) == 0;
        });
        // A refused copy must not leave an empty or partial destination behind.
        EXPECT_FALSE(PathExists((dir / "copy").string()));
    }
}

}  // namespace
