// The device over bytes kept elsewhere reads, seeks and tells as if its two
// pieces were one buffer.

#include <gtest/gtest.h>

#include <podofo/podofo.h>

#include <string>
#include <vector>

#include "importexport/pdf/pdf_bytes_device.h"

namespace {

// Lays a device over a byte vector and an optional tail string, then checks reads, seeks and
// positions against literal text. ReadAt clears the stream state, seeks, reads and trims its
// buffer to the count the device reports, so one device can serve a run of cases even after a read
// that met the end. The tests then call the device directly, where they have to clear that state
// themselves.
std::string ReadAt(PoDoFo::PdfInputDevice& device, std::streamoff at, std::ios_base::seekdir from,
                   std::streamsize count) {
    device.Clear();
    device.Seek(at, from);
    std::string out(static_cast<std::size_t>(count), '\0');
    const std::streamoff read = device.Read(out.data(), count);
    out.resize(static_cast<std::size_t>(read));
    return out;
}

TEST(PdfBytesDevice, TwoPiecesReadAsOne) {
    const std::string first = "%PDF-1.7 body";  // 13 bytes
    const std::vector<std::uint8_t> bytes(first.begin(), first.end());
    const std::string tail = "\nxref tail";  // 10 bytes
    // Offsets count from the first byte of the first piece, 13 bytes long. The case at 9 takes
    // "body" from offsets 9 to 12 and its other four bytes from the tail; the one at -4 starts at
    // 23 - 4 = 19.
    struct SeekCase {
        const char* name;
        std::streamoff at;
        std::ios_base::seekdir from;
        std::streamsize count;
        const char* expected;
    } cases[] = {
        {"from the start", 0, std::ios_base::beg, 5, "%PDF-"},
        {"across the join", 9, std::ios_base::beg, 8, "body\nxre"},
        {"at the join", 13, std::ios_base::beg, 5, "\nxref"},
        {"in the tail", 18, std::ios_base::beg, 5, " tail"},
        {"past the end: what there is", 20, std::ios_base::beg, 10, "ail"},
        {"back from the end", -4, std::ios_base::end, 4, "tail"},
        {"the whole", 0, std::ios_base::beg, 40, "%PDF-1.7 body\nxref tail"},
    };
    // The device is given pointers, so the vector and the string are declared before it and
    // outlive it.
    PoDoFo::PdfRefCountedInputDevice device = PdfBytesDevice(bytes.data(), bytes.size(), &tail);
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAt(*device.Device(), c.at, c.from, c.count), c.expected);
    }
    // Positions count over both pieces.
    device.Device()->Clear();
    device.Device()->Seek(0, std::ios_base::end);
    EXPECT_EQ(device.Device()->Tell(), 23);
    device.Device()->Seek(11);
    EXPECT_EQ(device.Device()->GetChar(), 'd');
    EXPECT_EQ(device.Device()->GetChar(), 'y');
    // The two reads took offsets 11 and 12, so the peek is at the tail's first byte and must leave
    // the position at 13.
    EXPECT_EQ(device.Device()->Look(), '\n');
    EXPECT_EQ(device.Device()->Tell(), 13);
    EXPECT_EQ(device.Device()->GetChar(), '\n');
    EXPECT_EQ(device.Device()->Tell(), 14);
}

TEST(PdfBytesDevice, OnePieceAndAnEmptyTail) {
    const std::string text = "12 0 obj";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::string empty;
    // A null tail and an empty one must both act as no second piece: the end is at 8, the length
    // of the text.
    for (const std::string* tail : {static_cast<const std::string*>(nullptr), &empty}) {
        PoDoFo::PdfRefCountedInputDevice device = PdfBytesDevice(bytes.data(), bytes.size(), tail);
        EXPECT_EQ(ReadAt(*device.Device(), 3, std::ios_base::beg, 20), "0 obj");
        device.Device()->Clear();  // the short read set the stream's failure, as a file's would
        device.Device()->Seek(0, std::ios_base::end);
        EXPECT_EQ(device.Device()->Tell(), 8);
        EXPECT_EQ(device.Device()->Look(), EOF);
    }
}

}  // namespace
