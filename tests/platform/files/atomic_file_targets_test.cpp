// A whole-file write to a target that is no regular file: a cutter's device
// node, a FIFO or a socket is written in place or refused, never replaced by
// a file; a symbolic link is written through and stays a link.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/file_system.h"
#include "support/special_targets.h"
#include "support/temp_dir.h"

namespace {

using platform::AtomicFile;

TEST(AtomicFileTargets, SpecialNodesAreWrittenInPlaceOrRefusedAndLinksStay) {
    std::vector<int> failures;
    testing_support::ExpectWritesKeepSpecialTargets([&](const std::string& path, const std::string& bytes) {
        AtomicFile file;
        int err = file.Open(path);
        if (err == 0) err = file.Write(bytes.data(), bytes.size());
        if (err == 0) err = file.Commit(true);
        if (err != 0) failures.push_back(err);
        return err == 0;
    });
    // The FIFO without a reader and the socket, each directly and through a
    // link: no one there to take the bytes.
    EXPECT_EQ(failures, std::vector<int>(4, ENXIO));
}

TEST(AtomicFileTargets, AnAbandonedWriteInPlaceLeavesTheNode) {
    testing_support::TempDir dir;
    const std::string fifo = (dir / "cutter.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    {
        AtomicFile file;
        ASSERT_EQ(file.Open(fifo), 0);
        EXPECT_TRUE(file.InPlace());
        EXPECT_EQ(file.TemporaryPath(), fifo);
        EXPECT_EQ(file.Write("x", 1), 0);
        file.Discard();
        ASSERT_EQ(file.Open(fifo), 0);
        // Destroyed without Commit.
    }
    struct stat info;
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ::close(reader);
}

}  // namespace
