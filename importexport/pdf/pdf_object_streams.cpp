#include "importexport/pdf/pdf_object_streams.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>

#include "importexport/pdf/pdf_bytes_device.h"
#include "importexport/pdf/pdf_file_scan.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "importexport/pdf/pdf_xref_chain.h"

namespace {

constexpr std::size_t kStreamTokenBufferBytes = 4096;  // PoDoFo's own tokenizer buffer
// More objects in one stream than this are refused.
constexpr std::int64_t kMaxMembersPerStream = std::int64_t(1) << 20;
// Reading a stream may ask for objects of other streams (an indirect
// /Length); deeper than this it is refused.
constexpr int kMaxNestedStreamReads = 4;

bool IsStreamTableSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// A non-negative decimal number of `data` from `at` up to `end`.
bool ReadNumber(const std::vector<char>& data, std::size_t& at, std::size_t end,
                std::int64_t& value) {
    while (at < end && IsStreamTableSpace(data[at])) ++at;
    value = 0;
    int digits = 0;
    while (at < end && data[at] >= '0' && data[at] <= '9' && digits < 18) {
        value = value * 10 + (data[at] - '0');
        ++at;
        ++digits;
    }
    return digits > 0 && (at >= end || IsStreamTableSpace(data[at]));
}

}  // namespace

bool ReadPdfObjectStreamTable(const std::vector<char>& data, std::int64_t count, std::int64_t first,
                              PdfObjectStreamTable& table) {
    table.members.clear();
    if (count < 0 || count > kMaxMembersPerStream || first < 0 ||
        static_cast<std::uint64_t>(first) > data.size())
        return false;
    // Each pair of the table takes four bytes at least ("1 0 ").
    if (count > (first + 1) / 4) return false;
    const std::size_t tableEnd = static_cast<std::size_t>(first);
    std::vector<PdfObjectStreamTable::Member> members;
    members.reserve(static_cast<std::size_t>(count));
    std::size_t at = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        std::int64_t number = 0, offset = 0;
        if (!ReadNumber(data, at, tableEnd, number) || !ReadNumber(data, at, tableEnd, offset))
            return false;
        if (number <= 0 || number > INT_MAX ||
            static_cast<std::uint64_t>(offset) >= data.size() - tableEnd)
            return false;
        members.push_back(
            {static_cast<int>(number), tableEnd + static_cast<std::size_t>(offset), data.size()});
    }
    // Each object ends where the next one in the bytes begins.
    std::vector<std::size_t> starts;
    starts.reserve(members.size());
    for (const auto& member : members) starts.push_back(member.start);
    std::sort(starts.begin(), starts.end());
    for (auto& member : members) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), member.start);
        if (next != starts.end()) member.end = *next;
    }
    // By number; of a number given twice the later one counts.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i + 1 < members.size() && members[i + 1].number == members[i].number) continue;
        table.members.push_back(members[i]);
    }
    return true;
}

bool ReadPdfObjectStreamMember(const std::vector<char>& data, const PdfObjectStreamTable& table,
                               int number, PoDoFo::PdfVariant& value) {
    const auto found = std::lower_bound(
        table.members.begin(), table.members.end(), number,
        [](const PdfObjectStreamTable::Member& member, int n) { return member.number < n; });
    if (found == table.members.end() || found->number != number) return false;
    if (found->start >= found->end || found->end > data.size()) return false;
    const char* text = data.data() + found->start;
    const std::size_t length = found->end - found->start;
    // PoDoFo's parser recurses once per nesting level.
    if (!PdfContentNestingWithin(text, length)) return false;
    try {
        PoDoFo::PdfTokenizer tokenizer(text, length);
        tokenizer.GetNextVariant(value, nullptr);
        return true;
    } catch (const PoDoFo::PdfError&) {
        value = PoDoFo::PdfVariant();
        return false;
    }
}

class PdfObjectStreams {
public:
    explicit PdfObjectStreams(const std::vector<std::uint8_t>& bytes)
        : bytes_(bytes),
          device_(PdfBytesDevice(bytes.data(), bytes.size())),
          buffer_(kStreamTokenBufferBytes) {}

    // The object's value from its stream; false (the value null) when it
    // cannot be read.
    bool ReadMember(int number, PoDoFo::PdfVariant& value) {
        value = PoDoFo::PdfVariant();
        if (!IsMember(number)) return false;
        const Stream* stream = Open(static_cast<int>(chain_.entries[number].lGeneration));
        if (!stream) return false;
        if (!ReadPdfObjectStreamMember(stream->data, stream->table, number, value)) return false;
        ++membersRead_;
        return true;
    }

    bool IsMember(int number) const {
        if (number <= 0 || static_cast<std::size_t>(number) >= chain_.entries.size()) return false;
        const auto& entry = chain_.entries[number];
        return entry.bParsed && entry.cUsed == 's';
    }

    // A plain object of the file, as a stream PoDoFo would read must be.
    bool IsPlainObject(long number) const {
        if (number <= 0 || static_cast<std::size_t>(number) >= chain_.entries.size()) return false;
        const auto& entry = chain_.entries[number];
        return entry.bParsed && entry.cUsed == 'n' && entry.lOffset > 0 &&
               static_cast<std::size_t>(entry.lOffset) < bytes_.size();
    }

    // Whether a plain object of the file begins as an object stream: PoDoFo
    // reads whatever object an entry names as its stream, and fails the whole
    // file when that is something else.
    bool BeginsAsObjectStream(int number) const {
        constexpr std::size_t kMaxHeadBytes = 4096;
        const std::size_t at = static_cast<std::size_t>(chain_.entries[number].lOffset);
        try {
            PoDoFo::PdfTokenizer tokenizer(reinterpret_cast<const char*>(bytes_.data()) + at,
                                           std::min(kMaxHeadBytes, bytes_.size() - at));
            if (tokenizer.GetNextNumber() != number || tokenizer.GetNextNumber() != 0 ||
                !tokenizer.IsNextToken("obj"))
                return false;
            PoDoFo::PdfVariant head;
            tokenizer.GetNextVariant(head, nullptr);
            if (!head.IsDictionary()) return false;
            const PoDoFo::PdfObject* type = head.GetDictionary().GetKey("Type");
            return type && type->IsName() && type->GetName() == PoDoFo::PdfName("ObjStm");
        } catch (const PoDoFo::PdfError&) {
            return false;
        }
    }

    // A plain object of the file read whole (the catalogue, when its page
    // tree lies in a stream); false when it cannot be.
    bool ReadPlain(int number, PoDoFo::PdfVariant& value) {
        if (!IsPlainObject(number)) return false;
        try {
            PoDoFo::PdfParserObject object(owner_, device_, buffer_,
                                           chain_.entries[number].lOffset);
            object.SetLoadOnDemand(false);
            object.ParseFile(nullptr);
            value = object;
            return true;
        } catch (const PoDoFo::PdfError&) {
            return false;
        }
    }

    PdfXrefChain chain_;
    const std::vector<std::uint8_t>& bytes_;
    PoDoFo::PdfRefCountedInputDevice device_;
    PoDoFo::PdfRefCountedBuffer buffer_;
    // Streams read before the document exists resolve nothing indirect.
    PoDoFo::PdfVecObjects loose_;
    PoDoFo::PdfVecObjects* owner_ = &loose_;
    std::set<int> writtenOut;  // objects the added update holds plainly
    std::string update;        // read after the file's bytes
    std::size_t membersRead_ = 0;

private:
    struct Stream {
        enum class State { Unread, Reading, Read, Refused } state = State::Unread;
        std::vector<char> data;
        PdfObjectStreamTable table;
    };

    const Stream* Open(int number) {
        Stream& stream = streams_[number];
        switch (stream.state) {
        case Stream::State::Read: return &stream;
        case Stream::State::Reading:  // a stream asking for its own objects
        case Stream::State::Refused: return nullptr;
        case Stream::State::Unread: break;
        }
        if (!IsPlainObject(number)) {
            stream.state = Stream::State::Refused;
            return nullptr;
        }
        if (nested_ >= kMaxNestedStreamReads) return nullptr;
        stream.state = Stream::State::Reading;
        ++nested_;
        const bool read = Decode(number, stream);
        --nested_;
        stream.state = read ? Stream::State::Read : Stream::State::Refused;
        if (!read) {
            stream.data = {};
            stream.table = {};
            return nullptr;
        }
        decodedTotal_ += stream.data.size();
        return &stream;
    }

    bool Decode(int number, Stream& stream) {
        try {
            PoDoFo::PdfParserObject object(owner_, device_, buffer_,
                                           chain_.entries[number].lOffset);
            object.SetLoadOnDemand(false);
            object.ParseFile(nullptr);
            // PoDoFo looks the stream up as "number 0 R".
            if (object.Reference().ObjectNumber() != static_cast<std::uint32_t>(number) ||
                object.Reference().GenerationNumber() != 0 || !object.IsDictionary() ||
                !object.HasStream())
                return false;
            const std::int64_t count = object.GetIndirectKeyAsLong("N", 0);
            const std::int64_t first = object.GetIndirectKeyAsLong("First", 0);
            const std::size_t room = kMaxPdfObjectStreamTotal - decodedTotal_;
            if (!AppendDecodedStream(&object, stream.data,
                                     std::min(kMaxPdfObjectStreamBytes, room)))
                return false;
            return ReadPdfObjectStreamTable(stream.data, count, first, stream.table);
        } catch (const PoDoFo::PdfError&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::map<int, Stream> streams_;
    std::size_t decodedTotal_ = 0;
    int nested_ = 0;
};

namespace {

// An object of an object stream that reads itself when first used.
class PdfStreamMember final : public PoDoFo::PdfObject {
public:
    PdfStreamMember(int number, PoDoFo::PdfVecObjects* owner, PdfObjectStreams* streams)
        : PoDoFo::PdfObject(PoDoFo::PdfReference(static_cast<std::uint32_t>(number), 0),
                            PoDoFo::PdfVariant()),
          streams_(streams) {
        // Owned already, so that entering it reads nothing.
        m_pOwner = owner;
        EnableDelayedLoading();
    }

protected:
    void DelayedLoadImpl() override {
        PoDoFo::PdfVariant value;
        try {
            if (!streams_->ReadMember(static_cast<int>(m_reference.ObjectNumber()), value)) return;
            static_cast<PoDoFo::PdfVariant&>(*this) = value;
        } catch (...) {
            // Left null, as an object that cannot be read.
        }
    }

private:
    PdfObjectStreams* streams_;
};

std::string ObjectText(int number, const std::string& value) {
    return std::to_string(number) + " 0 obj\n" + value + "\nendobj\n";
}

// The value of a compressed object PoDoFo reads while loading, kept to be
// written out; false when it cannot be read. Objects not in streams need
// nothing.
bool WriteOut(PdfObjectStreams& streams, const PoDoFo::PdfReference& reference,
              std::map<int, std::string>& plain, PoDoFo::PdfVariant* value = nullptr) {
    const int number = static_cast<int>(reference.ObjectNumber());
    if (!streams.IsMember(number)) return true;
    if (reference.GenerationNumber() != 0) return false;
    PoDoFo::PdfVariant read;
    if (!streams.ReadMember(number, read)) return false;
    std::string text;
    read.ToString(text);
    plain[number] = text;
    if (value) *value = read;
    return true;
}

}  // namespace

std::shared_ptr<PdfObjectStreams> PlanLazyObjectStreams(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    auto streams = std::make_shared<PdfObjectStreams>(bytes);
    PdfXrefChain& chain = streams->chain_;
    if (!ReadPdfXrefChain(bytes.data(), bytes.size(), streams->device_, chain)) return nullptr;
    // The objects of an encrypted file's streams are decrypted with the stream.
    if (chain.encrypted) return nullptr;
    std::set<int> streamNumbers;
    for (const auto& entry : chain.entries)
        if (entry.bParsed && entry.cUsed == 's')
            streamNumbers.insert(static_cast<int>(entry.lGeneration));
    if (streamNumbers.empty()) return nullptr;
    for (int number : streamNumbers)
        if (streams->IsPlainObject(number) && !streams->BeginsAsObjectStream(number))
            return nullptr;

    // PoDoFo reads the catalogue, its page tree and the document information
    // while loading: those in streams are written out.
    std::map<int, std::string> plain;
    PoDoFo::PdfVariant root;
    if (!WriteOut(*streams, chain.root, plain, &root)) return nullptr;
    if (!streams->IsMember(static_cast<int>(chain.root.ObjectNumber())) &&
        !streams->ReadPlain(static_cast<int>(chain.root.ObjectNumber()), root))
        return nullptr;
    if (!root.IsDictionary()) return nullptr;
    const PoDoFo::PdfObject* pages = root.GetDictionary().GetKey("Pages");
    if (pages && pages->IsReference() && !WriteOut(*streams, pages->GetReference(), plain))
        return nullptr;
    if (!WriteOut(*streams, chain.info, plain)) return nullptr;
    for (const auto& [number, text] : plain)
        if (streamNumbers.count(number)) return nullptr;

    std::string update = "\n";
    std::map<int, std::size_t> offsets;
    for (const auto& [number, text] : plain) {
        offsets[number] = bytes.size() + update.size();
        update += ObjectText(number, text);
    }
    const std::size_t xref = bytes.size() + update.size();
    update += "xref\n";
    std::set<int> numbers(streamNumbers);
    for (const auto& [number, offset] : offsets) numbers.insert(number);
    for (int number : numbers) {
        char line[48];
        const auto found = offsets.find(number);
        if (found != offsets.end())
            std::snprintf(line, sizeof line, "%d 1\n%010zu 00000 n \n", number, found->second);
        else
            std::snprintf(line, sizeof line, "%d 1\n0000000000 65535 f \n", number);
        update += line;
    }
    update += "trailer\n<< /Size " + std::to_string(chain.size) + " /Prev " +
              std::to_string(chain.newestSection) + " >>\nstartxref\n" + std::to_string(xref) +
              "\n%%EOF\n";
    for (const auto& [number, text] : plain) streams->writtenOut.insert(number);

    streams->update = std::move(update);
    return streams;
}

PoDoFo::PdfRefCountedInputDevice PdfLazyLoadDevice(const PdfObjectStreams& streams) {
    return PdfBytesDevice(streams.bytes_.data(), streams.bytes_.size(), &streams.update);
}

void EnterLazyObjects(PdfObjectStreams& streams, PoDoFo::PdfMemDocument& document) {
    PoDoFo::PdfVecObjects* objects = &document.GetObjects();
    streams.owner_ = objects;
    const auto& entries = streams.chain_.entries;
    // In rising numbers, so that each enters at the end of its run.
    for (std::size_t number = 1; number < entries.size(); ++number) {
        const int n = static_cast<int>(number);
        if (!streams.IsMember(n) || streams.writtenOut.count(n)) continue;
        // PoDoFo leaves out the objects of a stream it cannot find.
        if (!streams.IsPlainObject(entries[number].lGeneration)) continue;
        if (objects->GetObject(PoDoFo::PdfReference(static_cast<std::uint32_t>(n), 0))) continue;
        objects->push_back(new PdfStreamMember(n, objects, &streams));
    }
}

std::size_t PdfObjectStreamMembersRead(const PdfObjectStreams& streams) {
    return streams.membersRead_;
}
