#pragma once
// Objects kept in a PDF's object streams, read when the page first asks for
// them. PoDoFo parses every object stream of a document while loading it
// (a large manual: thousands of objects, several times the cost of drawing
// its page). When the file's cross-reference chain is plain and the file is
// not encrypted, the bytes given to PoDoFo end with one more update that
// marks the object streams free, so that PoDoFo passes over them, and that
// writes out plainly the few objects PoDoFo reads while loading (the
// catalogue, its page tree and the document information). After the load,
// each object of an object stream enters the document as a placeholder that
// reads itself from its stream when first used.
//
// Object streams are outside input: the stream's /N and /First and its
// table of numbers and offsets are checked against its decoded bytes, its
// decoded size is capped, and a stream that is itself a compressed object,
// or whose reading asks for an object of a stream being read, is refused;
// an object that cannot be read is null.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace PoDoFo {
class PdfMemDocument;
class PdfRefCountedInputDevice;
class PdfVariant;
class PdfVecObjects;
}  // namespace PoDoFo

class PdfObjectStreams;

// Decoded object streams larger than this are refused.
constexpr std::size_t kMaxPdfObjectStreamBytes = std::size_t(64) << 20;
// All decoded object streams of a document together.
constexpr std::size_t kMaxPdfObjectStreamTotal = std::size_t(256) << 20;

// Null when the file is to be given to PoDoFo as it is (no object streams,
// encrypted, or a chain that is not plain). `bytes` must outlive the result.
std::shared_ptr<PdfObjectStreams> PlanLazyObjectStreams(const std::vector<std::uint8_t>& bytes);

// The file with the added update, read from where it lies.
PoDoFo::PdfRefCountedInputDevice PdfLazyLoadDevice(const PdfObjectStreams& streams);

// After PoDoFo loaded that device: the placeholders of the objects in object
// streams enter the document, which must not outlive `streams`.
void EnterLazyObjects(PdfObjectStreams& streams, PoDoFo::PdfMemDocument& document);

// How many objects of object streams have been read so far (the tests).
std::size_t PdfObjectStreamMembersRead(const PdfObjectStreams& streams);

// An object stream's table: where each object starts and ends in the
// decoded bytes, by object number (a number given twice: the later one, as
// PoDoFo reads it).
struct PdfObjectStreamTable {
    struct Member {
        int number;
        std::size_t start, end;
    };
    std::vector<Member> members;  // by number
};

// The table of an object stream whose decoded bytes are `data`, with its /N
// and /First: false when they do not hold up against the bytes.
bool ReadPdfObjectStreamTable(const std::vector<char>& data, std::int64_t count, std::int64_t first,
                              PdfObjectStreamTable& table);
// False when the object is not in the table or cannot be read.
bool ReadPdfObjectStreamMember(const std::vector<char>& data, const PdfObjectStreamTable& table,
                               int number, PoDoFo::PdfVariant& value);
