/*
 * Tries a caller's write function on a terminal device, FIFOs, a socket and a regular file, each
 * named directly and through a symbolic link, and finally on a link to nothing. The targets are
 * all set up first; then, for every case, the identity of the node is recorded, the write is run,
 * and the identity is compared again. What arrived is read back from the far side of the device or
 * FIFO, or from the file. The pty and the listening socket stay open until the end, since later
 * cases still use them.
 */
#include "support/special_targets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/special_files.h"
#include "support/temp_dir.h"

namespace testing_support {
namespace {

// What a node is: its kind, and the object behind it (or a link's text).
struct NODE {
    // Stays 0 when nothing is found at the path, so two missing paths compare equal and a missing
    // one differs from any existing node.
    mode_t kind = 0;
    dev_t device = 0;
    ino_t inode = 0;
    std::string linkText;
    bool operator==(const NODE&) const = default;
};

// Uses lstat, so a symbolic link is described itself and not what it points to; that is how a link
// overwritten by a regular file shows up as a difference.
NODE NodeOf(const std::string& path) {
    NODE node;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return node;
    node.kind = info.st_mode & S_IFMT;
    // A regular file is rightly replaced by its new contents; any other node
    // must stay the very same.
    if (!S_ISREG(info.st_mode)) {
        // For a regular file these stay 0, so one replaced by a rename, with a new inode, still
        // compares equal.
        node.device = info.st_dev;
        node.inode = info.st_ino;
    }
    if (S_ISLNK(info.st_mode)) {
        char text[4096];
        // readlink adds no terminating NUL, so the text is taken by the returned length.
        const ssize_t n = ::readlink(path.c_str(), text, sizeof text);
        if (n > 0) node.linkText.assign(text, static_cast<std::size_t>(n));
    }
    return node;
}

// Reads what is waiting on `fd` until `size` bytes came or a few seconds
// passed.
std::string Drain(int fd, std::size_t size) {
    // 500 rounds of at most 10 ms each make a limit of about 5 seconds. A round without data just
    // polls again; end of file or a read error ends the loop early. The result can be shorter than
    // asked, or longer when one read brings more, and either makes the caller's comparison fail.
    std::string got;
    for (int round = 0; round < 500 && got.size() < size; ++round) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 10) != 1) continue;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// A file that cannot be opened gives an empty text, which never equals the bytes written here.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void ExpectWritesKeepSpecialTargets(
    const std::function<bool(const std::string& path, const std::string& bytes)>& write) {
    TempDir dir;
    const std::string bytes = "IN;PU0,0;PD100,0,100,100;PU;";

    // The character device: a pty in raw mode, whose other side the test reads.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // The other side of a pty can be opened only after grantpt and unlockpt.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string device = ::ptsname(master);
    // Held open so that the raw mode stays while the write opens the device.
    const int deviceSide = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(deviceSide, 0);
    termios raw{};
    ASSERT_EQ(::tcgetattr(deviceSide, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(deviceSide, TCSANOW, &raw), 0);

    const std::string fifo = (dir / "cutter.fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string lonelyFifo = (dir / "nobody.fifo").string();
    ASSERT_EQ(::mkfifo(lonelyFifo.c_str(), 0600), 0);

    const std::string socketPath = (dir / "cutter.socket").string();
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly smaller leaves room for the NUL that strcpy adds to the fixed-size array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Even with a listener, a socket's path cannot be opened like a file, so the cases below
    // expect the write to fail.
    ASSERT_EQ(::listen(listener, 1), 0);

    const std::string file = (dir / "plain.plt").string();
    std::ofstream(file) << "old";
    // Only the name is made here; the file must not exist until the write through the dangling
    // link creates it.
    const std::string missing = (dir / "made-through-link.plt").string();

    // Where the bytes should turn up; kNothing means that the write must report failure.
    enum class Reaches { kDevice, kFifo, kNothing, kFile };
    struct Case {
        const char* what;
        std::string node;  // what is written to, or what a link names
        Reaches reaches;
    };
    const std::vector<Case> cases = {
        {"a character device", device, Reaches::kDevice},
        {"a FIFO with a reader", fifo, Reaches::kFifo},
        {"a FIFO without a reader", lonelyFifo, Reaches::kNothing},
        {"a socket", socketPath, Reaches::kNothing},
        {"a regular file", file, Reaches::kFile},
    };
    // Gives each link a fresh name, because symlink fails on a name that exists.
    int linkNumber = 0;
    for (const Case& c : cases) {
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (throughLink ? " through a symbolic link" : ""));
            std::string path = c.node;
            if (throughLink) {
                path = (dir / ("link" + std::to_string(++linkNumber))).string();
                ASSERT_EQ(::symlink(c.node.c_str(), path.c_str()), 0);
            }
            // Through a link the two differ: this one is the link with its text, the next one is
            // the target. Written directly, both describe the same node.
            const NODE before = NodeOf(path);
            const NODE named = NodeOf(c.node);
            // Opened before the write so that the FIFO has a reader; O_NONBLOCK keeps this open
            // from waiting for a writer.
            const int reader = c.reaches == Reaches::kFifo
                                   ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
                                   : -1;
            if (c.reaches == Reaches::kFifo) ASSERT_GE(reader, 0);
            // Put back before each write, so the pass through the link cannot succeed on the bytes
            // the direct pass left.
            if (c.reaches == Reaches::kFile) std::ofstream(file) << "old";
            bool written = false;
            if (c.reaches == Reaches::kNothing && c.node == lonelyFifo) {
                EXPECT_TRUE(ReturnsWithoutAWriter(lonelyFifo, [&] { written = write(path, bytes); }))
                    << "the write waited for a reader";
            } else {
                written = write(path, bytes);
            }
            EXPECT_EQ(NodeOf(path), before) << "the node was replaced";
            EXPECT_EQ(NodeOf(c.node), named) << "the node the link names was replaced";
            switch (c.reaches) {
            case Reaches::kDevice:
                EXPECT_TRUE(written);
                // Reading the bytes also empties the device for the next pass.
                EXPECT_EQ(Drain(master, bytes.size()), bytes);
                break;
            case Reaches::kFifo:
                EXPECT_TRUE(written);
                EXPECT_EQ(Drain(reader, bytes.size()), bytes);
                ::close(reader);
                break;
            case Reaches::kNothing:
                EXPECT_FALSE(written) << "a write with no one to take it reported success";
                break;
            case Reaches::kFile:
                EXPECT_TRUE(written);
                EXPECT_EQ(FileText(file), bytes);
                break;
            }
        }
    }
    {
        SCOPED_TRACE("a dangling symbolic link");
        const std::string link = (dir / "dangling").string();
        ASSERT_EQ(::symlink(missing.c_str(), link.c_str()), 0);
        const NODE before = NodeOf(link);
        EXPECT_TRUE(write(link, bytes));
        EXPECT_EQ(NodeOf(link), before) << "the link was replaced by a file";
        EXPECT_EQ(FileText(missing), bytes);
    }
    // Nothing was left beside the targets but what the test made.
    std::vector<std::string> left;
    // Looks only at names that begin with a dot; rfind with position 0 tests just the start of the
    // name.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind('.', 0) == 0) left.push_back(entry.path().string());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(left.empty()) << left.front();
    ::close(listener);
    ::close(deviceSide);
    ::close(master);
}

}  // namespace testing_support
