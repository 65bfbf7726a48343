/*
 * Walks a PDF's cross-reference sections from the newest to the oldest and gathers one entry per
 * object number. FindNewestSection gets the first offset from the end of the file; ChainReader
 * then follows /Prev from section to section, parsing classic tables itself and giving streams to
 * PoDoFo. Both kinds fill the caller's PdfXrefChain, whose entries must be sized by the newest
 * /Size before one is written. Because newer sections come first, a table entry or trailer
 * reference that is already set is kept. A section that breaks the expected form ends the walk
 * with false, and the chain may then be partly filled.
 */
#include "importexport/pdf/pdf_xref_chain.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

#include "importexport/pdf/pdf_file_scan.h"

// PoDoFo marks its cross-reference stream reader deprecated; it is the one
// PoDoFo's own parser uses, so its entries are read exactly alike.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"

namespace {

// ReadTable steps over whole subsections by this size and finds entry k by multiplying, so no
// entry may be longer or shorter.
constexpr std::size_t kXrefEntryBytes = 20;          // a classic table's fixed entry
constexpr std::size_t kXrefTokenBufferBytes = 4096;  // PoDoFo's own tokenizer buffer
// Larger trailers are not plain.
constexpr std::size_t kMaxTrailerBytes = std::size_t(1) << 16;
// More objects than this are not plain: PoDoFo's table is bounded the same
// way by the reader, no file holding many more objects than it has bytes.
constexpr std::int64_t kMaxChainObjects = std::int64_t(1) << 23;
// Bounds /Size, and with it the memory for the entries, by the file's length. A 10,000 byte file
// gets the floor of 65,536, a 100,000 byte file 400,000, and a 4,000,000 byte file is cut to
// kMaxChainObjects, 8,388,608.
std::int64_t MaxObjectsOf(std::size_t fileBytes) {
    const std::uint64_t bySize = std::max<std::uint64_t>(std::uint64_t(1) << 16, fileBytes * 4ull);
    return static_cast<std::int64_t>(std::min<std::uint64_t>(bySize, kMaxChainObjects));
}

bool IsXrefSpace(std::uint8_t c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsXrefDigit(std::uint8_t c) {
    return c >= '0' && c <= '9';
}

// A read position over bytes it does not own. `at` must not exceed `size`, since Word subtracts
// the two as unsigned numbers.
struct Cursor {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at;

    void SkipSpace() {
        while (at < size && IsXrefSpace(bytes[at])) ++at;
    }
    // Matches a whole word only: it must be followed by white space or the end, so "xref" is not
    // found in "xref0". On a mismatch `at` stays put, which lets the caller try something else
    // there.
    bool Word(std::string_view word) {
        if (size - at < word.size() || std::memcmp(bytes + at, word.data(), word.size()) != 0)
            return false;
        if (at + word.size() < size && !IsXrefSpace(bytes[at + word.size()])) return false;
        at += word.size();
        return true;
    }
    // A non-negative integer of at most `digits` digits.
    bool Number(std::int64_t& value, int digits = 18) {
        // Eighteen digits fit in 64 bits, so the sum cannot overflow.
        value = 0;
        int count = 0;
        while (at < size && IsXrefDigit(bytes[at]) && count < digits) {
            value = value * 10 + (bytes[at] - '0');
            ++at;
            ++count;
        }
        // A number longer than the limit is refused, not split: with `digits` 5, "123456" stops
        // before the 6 and gives false, with `at` already moved.
        return count > 0 && (at >= size || !IsXrefDigit(bytes[at]));
    }
};

// The offset after the last "startxref", when the file ends with it, its
// number and "%%EOF" (PoDoFo looks for them in the last 512 bytes).
bool FindNewestSection(const std::uint8_t* bytes, std::size_t size, std::size_t& offset) {
    constexpr std::string_view kStart = "startxref";
    const std::size_t from = size > 512 ? size - 512 : 0;
    std::size_t found = std::string_view::npos;
    // Searches backwards so that the last "startxref" wins, as a file with appended updates holds
    // several. The decrement sits in the test, so the first position tried is size - 9 and the
    // unsigned index ends the loop at `from`.
    for (std::size_t at = size >= kStart.size() ? size - kStart.size() + 1 : 0; at-- > from;) {
        if (std::memcmp(bytes + at, kStart.data(), kStart.size()) == 0) {
            found = at;
            break;
        }
    }
    if (found == std::string_view::npos) return false;
    Cursor cursor{bytes, size, found + kStart.size()};
    cursor.SkipSpace();
    std::int64_t value = 0;
    if (!cursor.Number(value) || value <= 0 || static_cast<std::uint64_t>(value) >= size)
        return false;
    cursor.SkipSpace();
    if (size - cursor.at < 5 || std::memcmp(bytes + cursor.at, "%%EOF", 5) != 0) return false;
    cursor.at += 5;
    cursor.SkipSpace();
    // Only white space may follow the end mark; other trailing bytes make the file not plain.
    if (cursor.at != size) return false;
    offset = static_cast<std::size_t>(value);
    return true;
}

// Called once per section, newest first. Object number 0 marks a reference as not yet set, so an
// older /Root or /Info cannot replace a newer one, while /Encrypt in one section is enough to set
// the flag.
void NoteTrailerEntries(const PoDoFo::PdfDictionary& trailer, PdfXrefChain& chain) {
    if (trailer.HasKey("Encrypt")) chain.encrypted = true;
    const PoDoFo::PdfObject* root = trailer.GetKey("Root");
    if (root && root->IsReference() && chain.root.ObjectNumber() == 0)
        chain.root = root->GetReference();
    const PoDoFo::PdfObject* info = trailer.GetKey("Info");
    if (info && info->IsReference() && chain.info.ObjectNumber() == 0)
        chain.info = info->GetReference();
}

// Holds the state of one walk. It keeps references to the device and the chain and a pointer to
// the bytes, so all three must outlive it, and `visited_` makes an instance good for a single
// Read.
class ChainReader {
public:
    ChainReader(const std::uint8_t* bytes, std::size_t size,
                const PoDoFo::PdfRefCountedInputDevice& device, PdfXrefChain& chain)
        : bytes_(bytes),
          size_(size),
          maxObjects_(MaxObjectsOf(size)),
          device_(device),
          chain_(chain) {}

    bool Read(std::size_t offset) {
        for (int sections = 0; sections < kMaxPdfXrefSections; ++sections) {
            // An offset seen before means a loop in the /Prev links. Together with the section
            // limit this guarantees that the walk ends.
            if (offset >= size_ || !visited_.insert(offset).second) return false;
            Cursor cursor{bytes_, size_, offset};
            cursor.SkipSpace();
            std::int64_t previous = -1;
            // The keyword decides the kind of section; what does not begin with "xref" is tried as
            // a stream object.
            if (cursor.Word("xref")) {
                if (!ReadTable(cursor, previous)) return false;
            } else if (!ReadStream(offset, previous)) {
                return false;
            }
            // `previous` still at -1 means the section named no older one, which is the normal end
            // of the chain.
            if (previous < 0) return true;
            offset = static_cast<std::size_t>(previous);
        }
        return false;
    }

private:
    // True while only the newest section has been entered. It depends on each offset being added
    // to `visited_` before its section is read.
    bool First() const { return visited_.size() == 1; }

    void SizeEntries(std::int64_t size) {
        chain_.size = size;
        chain_.entries.resize(static_cast<std::size_t>(size));
    }

    // A classic table: its subsections, then its trailer (an /XRefStm
    // stream first, then /Prev).
    bool ReadTable(Cursor& cursor, std::int64_t& previous) {
        // Subsections are only noted on the way to the trailer, because the entries cannot be
        // filled before the trailer's /Size has sized them.
        std::vector<std::pair<std::int64_t, std::int64_t>> subsections;
        std::vector<std::size_t> starts;
        for (;;) {
            cursor.SkipSpace();
            if (cursor.Word("trailer")) break;
            std::int64_t first = 0, count = 0;
            if (!cursor.Number(first)) return false;
            cursor.SkipSpace();
            if (!cursor.Number(count)) return false;
            cursor.SkipSpace();
            // Written as a subtraction so that the sum of two numbers of up to 18 digits is not
            // formed before both are known to be small.
            if (count > kMaxChainObjects || first > kMaxChainObjects - count) return false;
            // All the entries must lie inside the file; the later loop reads them without another
            // bounds check.
            if (static_cast<std::uint64_t>(count) > (size_ - cursor.at) / kXrefEntryBytes)
                return false;
            subsections.emplace_back(first, count);
            starts.push_back(cursor.at);
            cursor.at += static_cast<std::size_t>(count) * kXrefEntryBytes;
        }
        cursor.SkipSpace();
        const std::size_t end = std::min(size_, cursor.at + kMaxTrailerBytes);
        PoDoFo::PdfVariant trailer;
        try {
            PoDoFo::PdfTokenizer tokenizer(reinterpret_cast<const char*>(bytes_ + cursor.at),
                                           end - cursor.at);
            tokenizer.GetNextVariant(trailer, nullptr);
        } catch (const PoDoFo::PdfError&) {
            return false;
        }
        if (!trailer.IsDictionary()) return false;
        const PoDoFo::PdfDictionary& dictionary = trailer.GetDictionary();
        if (!TakeSize(dictionary)) return false;
        for (std::size_t s = 0; s < subsections.size(); ++s) {
            const auto [first, count] = subsections[s];
            // PoDoFo grows its table past /Size here; such a file is not plain.
            if (first + count > chain_.size) return false;
            for (std::int64_t k = 0; k < count; ++k) {
                const std::uint8_t* entry = bytes_ + starts[s] + k * kXrefEntryBytes;
                if (!ReadTableEntry(entry, chain_.entries[static_cast<std::size_t>(first + k)]))
                    return false;
            }
        }
        NoteTrailerEntries(dictionary, chain_);
        // Read after the table's own entries. Its offset goes into `visited_` first, so First() is
        // false inside ReadStream and the stream's /Size does not resize the entries.
        if (const PoDoFo::PdfObject* stream = dictionary.GetKey("XRefStm")) {
            std::int64_t streamPrevious = -1;
            if (!stream->IsNumber() || stream->GetNumber() <= 0 ||
                static_cast<std::uint64_t>(stream->GetNumber()) >= size_)
                return false;
            const std::size_t at = static_cast<std::size_t>(stream->GetNumber());
            // PoDoFo follows such a stream's own /Prev as well: not plain.
            if (!visited_.insert(at).second || !ReadStream(at, streamPrevious) ||
                streamPrevious >= 0)
                return false;
        }
        if (const PoDoFo::PdfObject* prev = dictionary.GetKey("Prev")) {
            if (!prev->IsNumber() || prev->GetNumber() < 0) return false;
            previous = prev->GetNumber();
        }
        return true;
    }

    // The newest section's /Size sizes the entries; false when it is missing
    // or out of bounds. Older sections leave it alone.
    bool TakeSize(const PoDoFo::PdfDictionary& dictionary) {
        // Resizing for an older section could drop entries that a newer one has already filled.
        if (!First()) return true;
        const PoDoFo::PdfObject* size = dictionary.GetKey("Size");
        if (!size || !size->IsNumber() || size->GetNumber() <= 0 || size->GetNumber() > maxObjects_)
            return false;
        SizeEntries(size->GetNumber());
        return true;
    }

    // "nnnnnnnnnn ggggg n" and a two-byte end of line.
    static bool ReadTableEntry(const std::uint8_t* entry, PoDoFo::PdfParser::TXRefEntry& out) {
        // For "0000000017 00000 n" the first number must end at column 10 and the second at column
        // 16, giving offset 17 and generation 0. Shorter or shifted fields fail, even if their
        // numbers could be read.
        Cursor cursor{entry, kXrefEntryBytes, 0};
        std::int64_t offset = 0, generation = 0;
        if (!cursor.Number(offset, 10) || cursor.at != 10 || entry[10] != ' ') return false;
        cursor.at = 11;
        if (!cursor.Number(generation, 5) || cursor.at != 16 || entry[16] != ' ') return false;
        const char used = static_cast<char>(entry[17]);
        if (used != 'n' && used != 'f') return false;
        if (!IsXrefSpace(entry[18]) || !IsXrefSpace(entry[19])) return false;
        // A newer section has already given this object its entry. The test follows the format
        // checks, so a damaged older entry still makes the whole chain fail.
        if (out.bParsed) return true;
        out.bParsed = true;
        out.lOffset = static_cast<PoDoFo::pdf_long>(offset);
        out.lGeneration = static_cast<long>(generation);
        out.cUsed = used;
        return true;
    }

    // A cross-reference stream, read by PoDoFo's own reader into the entries.
    bool ReadStream(std::size_t offset, std::int64_t& previous) {
        try {
            // Declared before `stream`, which holds a pointer to it, so that it is destroyed after
            // it.
            PoDoFo::PdfVecObjects owner;
            PoDoFo::PdfRefCountedBuffer buffer(kXrefTokenBufferBytes);
            // The device is shared between sections: state left by an earlier read is cleared
            // before the seek, and its position is not put back afterwards.
            device_.Device()->Clear();
            device_.Device()->Seek(static_cast<std::streamoff>(offset));
            PoDoFo::PdfXRefStreamParserObject stream(&owner, device_, buffer, &chain_.entries);
            stream.Parse();
            const PoDoFo::PdfDictionary& dictionary = stream.GetDictionary();
            // Has to come between Parse, which makes the dictionary available, and ReadXRefTable,
            // which writes into the entries sized here.
            if (!TakeSize(dictionary)) return false;
            NoteTrailerEntries(dictionary, chain_);
            stream.ReadXRefTable();
            // A changed length means the stream described objects past /Size, which ReadTable
            // refuses too.
            if (static_cast<std::int64_t>(chain_.entries.size()) != chain_.size) return false;
            // A /Prev naming the stream itself is taken as the end of the chain, not as a loop.
            if (stream.HasPrevious() &&
                stream.GetPreviousOffset() != static_cast<PoDoFo::pdf_long>(offset))
                previous = stream.GetPreviousOffset();
            return true;
        } catch (const PoDoFo::PdfError&) {
            return false;
        } catch (const std::exception&) {
            return false;
        }
    }

    const std::uint8_t* bytes_;
    std::size_t size_;
    std::int64_t maxObjects_;
    const PoDoFo::PdfRefCountedInputDevice& device_;
    PdfXrefChain& chain_;
    std::set<std::size_t> visited_;
};

}  // namespace

// The chain is emptied first, so nothing from an earlier call remains. After false its contents
// must not be relied on.
bool ReadPdfXrefChain(const std::uint8_t* bytes, std::size_t size,
                      const PoDoFo::PdfRefCountedInputDevice& device, PdfXrefChain& chain) {
    chain = PdfXrefChain{};
    if (!bytes || size == 0 || !device.Device()) return false;
    if (!FindNewestSection(bytes, size, chain.newestSection)) return false;
    ChainReader reader(bytes, size, device, chain);
    return reader.Read(chain.newestSection) && chain.size > 0;
}

#pragma clang diagnostic pop
