#include "support/special_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "support/temp_dir.h"

namespace testing_support {

bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& read) {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool released = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // Long enough for any reader that does not wait; it never waits this
        // long unless the reader hangs. Then it is released until it returns
        // (it may open the pipe again).
        auto wait = std::chrono::milliseconds(5000);
        while (!finished.wait_for(lock, wait, [&] { return done; })) {
            released = true;
            wait = std::chrono::milliseconds(50);
            // A reader blocked in open() counts as a reader, so this open
            // succeeds; closing it again gives the reader an end of file.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    });
    read();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    return !released;
}

void ExpectRefusesSpecialFiles(const std::function<bool(const std::string& path)>& open) {
    TempDir dir;
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        SCOPED_TRACE("a named pipe without a writer");
        bool opened = true;
        EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] { opened = open(fifo); }))
            << "the reader waited on the pipe";
        EXPECT_FALSE(opened);
    }
    const std::pair<const char*, std::string> others[] = {
        {"a device that never ends", "/dev/zero"},
        {"an empty device", "/dev/null"},
        {"a folder", dir.path().string()},
    };
    for (const auto& [label, path] : others) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(open(path));
    }
}

}  // namespace testing_support
