// The LZW decoding filter of PostScript pictures.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "importexport/postscript/ps_file.h"

namespace {

// Unpacks LZW data into bytes, working through a bit reader, a table of byte strings and an output
// vector. Each code read appends its string, and from the second code after a clear on it also
// adds one table entry, so reader width and table size advance together. Damaged or truncated
// input ends the loop, and what was decoded until then is kept.
constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFreeCode = 258;
constexpr int kTableSize = 4096;

// Codes read high bit first.
class CodeReader {
public:
    CodeReader(const uint8_t* data, size_t length) : data_(data), length_(length) {}
    // -1 at the end of the data.
    int Next(int bits) {
        // With widths of 9 to 12 bits at most 19 bits are held, so 32 suffice. From 0x80 0x0B the
        // first 9-bit code is 256, and 7 bits stay for the next.
        while (held_ < bits) {
            if (at_ >= length_) return -1;
            buffer_ = (buffer_ << 8) | data_[at_++];
            held_ += 8;
        }
        held_ -= bits;
        return static_cast<int>((buffer_ >> held_) & ((1u << bits) - 1));
    }

private:
    const uint8_t* data_;
    size_t length_;
    size_t at_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
};

}  // namespace

bool CQZ_PostscriptVM_Object_FileFilter_Lzw::Decode(const uint8_t* data, size_t length,
                                                    size_t& count, std::vector<uint8_t>& decoded) {
    decoded.clear();
    const size_t room = UnpackRoom();
    // Each entry is an earlier entry and one byte more.
    std::array<int, kTableSize> prefix{};
    std::array<uint8_t, kTableSize> last{};
    std::array<uint8_t, kTableSize> first{};
    std::array<int, kTableSize> size{};
    for (int code = 0; code < 256; ++code) {
        prefix[code] = -1;
        last[code] = first[code] = static_cast<uint8_t>(code);
        size[code] = 1;
    }
    std::vector<uint8_t> entry;
    const auto append = [&](int code) {
        entry.resize(static_cast<size_t>(size[code]));
        // The prefix chain yields the string backwards, hence the filling from the end; -1 ends it
        // at a single byte.
        for (int at = code, i = size[code] - 1; at >= 0; at = prefix[at], --i)
            entry[static_cast<size_t>(i)] = last[at];
        decoded.insert(decoded.end(), entry.begin(), entry.end());
    };
    CodeReader reader(data, length);
    int bits = 9, next = kFirstFreeCode, previous = -1;
    while (decoded.size() < room) {
        const int code = reader.Next(bits);
        if (code < 0 || code == kEndCode) break;
        if (code == kClearCode) {
            bits = 9, next = kFirstFreeCode, previous = -1;
            continue;
        }
        // After a clear there is no string to extend, so the first code must be a plain byte.
        if (previous < 0) {
            if (code > 255) break;
            append(code);
            previous = code;
            continue;
        }
        if (code > next || (code == next && next >= kTableSize)) break;
        if (next < kTableSize) {
            // The new entry is the previous one and the first byte of this
            // one (of itself, for the code that is being made).
            prefix[next] = previous;
            first[next] = first[previous];
            last[next] = code == next ? first[previous] : first[code];
            size[next] = size[previous] + 1;
            ++next;
            // Widths grow one code early: when next reaches 511, reading goes on with 10 bits.
            if (next + 1 >= (1 << bits) && bits < 12) ++bits;
        }
        // Appending follows the table update because code may be the entry just made: 65 then 258
        // gives AA for 258.
        append(code);
        previous = code;
    }
    // The last string may overshoot the room.
    if (decoded.size() > room) decoded.resize(room);
    count = decoded.size();
    return !decoded.empty();
}
