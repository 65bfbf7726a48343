// The text buffer leaving through a recording connection: chunk sizes, the
// pause between chunks, cancel, and failures that must fail the cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/devices/chunked_flush.h"

namespace {

// Records every write and pause; takes at most `accept` bytes per write and
// fails from the `failAt`-th write on.
struct RecordingConnection {
    std::string received;
    std::vector<std::uint32_t> writes;
    std::vector<std::uint32_t> pauses;
    std::vector<std::string> log;
    // Far above any chunk used here, so writes are taken whole unless a test lowers it.
    std::uint32_t accept = 1u << 30;
    // Counts from zero: 0 refuses the first write, 1 lets one through, and -1 never fails.
    int failAt = -1;
    bool cancel = false;
    bool cancelOnFailure = false;

    // The callbacks hold a pointer to this object, so it must outlive the port. They read the
    // fields at call time, which lets a write change what the next cancel check sees.
    CHUNKED_FLUSH_PORT Port() {
        CHUNKED_FLUSH_PORT port;
        port.write = [this](const void* bytes, std::uint32_t length, std::uint32_t& written) {
            // Recorded before the failure check, so refused attempts count as writes too.
            writes.push_back(length);
            if (failAt >= 0 && static_cast<int>(writes.size()) > failAt) {
                written = 0;
                if (cancelOnFailure) cancel = true;
                return false;
            }
            // A short write still returns true; only the written count tells the flush that bytes
            // are left over.
            written = std::min(length, accept);
            received.append(static_cast<const char*>(bytes), written);
            return true;
        };
        port.cancelled = [this] { return cancel; };
        port.sleep = [this](std::uint32_t ms) { pauses.push_back(ms); };
        port.log = [this](const std::string& text) { log.push_back(text); };
        return port;
    }
};

// The alphabet repeats every 26 letters, which does not divide the 64-byte chunk, so a lost,
// repeated or swapped full chunk changes the text.
std::string Text(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}

TEST(ChunkedFlushTest, ChunksLeaveWithAPauseBetweenThem) {
    struct CASE {
        bool final;
        FLUSH_RESULT result;
        std::vector<std::uint32_t> writes;
        std::size_t left;
    };
    // 200 bytes are three chunks of 64 and a tail of 8. A final flush sends the tail; otherwise it
    // stays in the buffer to be joined by later text.
    const CASE cases[] = {
        {true, FLUSH_SENT, {64, 64, 64, 8}, 0},
        {false, FLUSH_KEPT, {64, 64, 64}, 8},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.final);
        RecordingConnection connection;
        std::string buffer = Text(200);
        EXPECT_EQ(FlushInChunks(buffer, c.final, 64, 10, connection.Port()), c.result);
        EXPECT_EQ(connection.writes, c.writes);
        // No pause follows the last write of a final flush, giving three pauses for four writes.
        // When a tail is kept, each of the three writes is followed by one.
        EXPECT_EQ(connection.pauses,
                  std::vector<std::uint32_t>(c.writes.size() - (c.final ? 1 : 0), 10));
        EXPECT_EQ(buffer.size(), c.left);
        EXPECT_EQ(connection.received + buffer, Text(200));
    }
}

TEST(ChunkedFlushTest, CancelLeavesTheBufferForNobody) {
    RecordingConnection connection;
    // Set before the flush starts, so cancel has to be checked ahead of the first write.
    connection.cancel = true;
    std::string buffer = Text(100);
    EXPECT_EQ(FlushInChunks(buffer, true, 64, 10, connection.Port()), FLUSH_CANCELLED);
    EXPECT_TRUE(connection.writes.empty());
    EXPECT_EQ(buffer, Text(100));
}

// A lost connection used to count as sent: now the flush fails and keeps
// what did not go out.
TEST(ChunkedFlushTest, AFailedOrStalledConnectionFailsTheFlush) {
    {
        SCOPED_TRACE("write fails");
        RecordingConnection connection;
        // The first 64 bytes go out and the second write is refused, which leaves 200 - 64 = 136
        // in the buffer.
        connection.failAt = 1;
        std::string buffer = Text(200);
        EXPECT_EQ(FlushInChunks(buffer, true, 64, 10, connection.Port()), FLUSH_FAILED);
        EXPECT_EQ(connection.received, Text(64));
        EXPECT_EQ(buffer.size(), 136u);
        ASSERT_FALSE(connection.log.empty());
        EXPECT_EQ(connection.log.back(), "Write Err: 64 -> 0");
    }
    {
        SCOPED_TRACE("nothing taken");
        RecordingConnection connection;
        // Each write succeeds but takes nothing. Without a limit on such writes the flush would
        // loop for ever, so it gives up after kMaxShortWrites of them.
        connection.accept = 0;
        std::string buffer = Text(200);
        EXPECT_EQ(FlushInChunks(buffer, true, 64, 10, connection.Port()), FLUSH_FAILED);
        EXPECT_EQ(connection.writes.size(), static_cast<std::size_t>(kMaxShortWrites));
        EXPECT_EQ(buffer, Text(200));
    }
    {
        SCOPED_TRACE("a line cut by cancel stays a cancel");
        RecordingConnection connection;
        connection.failAt = 0;
        // Cancel is raised inside the failing write, so the flush must ask about it again after
        // the failure to report a cancel and not an error.
        connection.cancelOnFailure = true;
        std::string buffer = Text(10);
        EXPECT_EQ(FlushInChunks(buffer, true, 64, 10, connection.Port()), FLUSH_CANCELLED);
    }
}

TEST(ChunkedFlushTest, PartialWritesGoOnWithTheRest) {
    RecordingConnection connection;
    // The first write offers 64 bytes and 40 are taken, so the next must start at the 41st. The
    // short write is logged, yet the flush still ends as sent.
    connection.accept = 40;
    std::string buffer = Text(130);
    EXPECT_EQ(FlushInChunks(buffer, true, 64, 10, connection.Port()), FLUSH_SENT);
    EXPECT_EQ(connection.received, Text(130));
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(connection.log.front(), "Write Err: 64 -> 40");
}

}  // namespace
