/*
 * Reads bytes, hexadecimal digits or lines from a source in memory and decodes what was read
 * through a chain of filters. The cursor stands readCount bytes into the source, and each reader
 * must move both together. ReadBytes and ReadLine also append to consumed, which is DecodeAll's
 * input; ReadHexBytes does not. When the source runs short, the byte and hexadecimal readers can
 * extend it through Pull from the program's own input. The filters share one Decode contract and
 * differ in how they bound their output.
 */
#include "importexport/postscript/ps_file.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_string.h"

CQZ_PostscriptVM_Object_File::~CQZ_PostscriptVM_Object_File() {
    for (CQZ_PostscriptVM_Object_FileFilter* filter : filters) ReleaseObject(filter);
}

// Appends the new digits to the text pulled so far and makes that text the source. The string may
// move as it grows, so both pointers are rebuilt from readCount: after 8 digits pulled and read, 8
// more give a length of 16 and a cursor at offset 8.
bool CQZ_PostscriptVM_Object_File::Pull(int64_t digits) {
    if (!pullFrom || pullDigits <= 0 || digits <= 0) return false;
    // Within what a 32-bit source can hold.
    const int64_t room = std::numeric_limits<int32_t>::max() - static_cast<int64_t>(pulled.size());
    const std::string more = pullFrom->TakeHexWords(std::min({digits, pullDigits, room / 2}));
    if (more.empty()) {
        // Forgetting the reader makes later calls fail at once instead of asking it again.
        pullFrom = nullptr;
        return false;
    }
    pullDigits -= static_cast<int64_t>(more.size());
    pulled += more;
    source = reinterpret_cast<const uint8_t*>(pulled.data());
    sourceLength = static_cast<int32_t>(pulled.size());
    cursor = source + readCount;
    return true;
}

std::vector<uint8_t> CQZ_PostscriptVM_Object_File::ReadBytes(int32_t count) {
    std::vector<uint8_t> bytes;
    if (count <= 0) return bytes;
    // Asks only for the shortage: 10 wanted with 4 left pulls 6. The result is ignored, because a
    // short read is a valid answer.
    if (sourceLength - readCount < count) Pull(count - (sourceLength - readCount));
    if (!cursor) return bytes;
    const int32_t left = std::max(sourceLength - readCount, 0);
    const int32_t take = std::min(count, left);
    bytes.assign(cursor, cursor + take);
    cursor += take;
    readCount += take;
    consumed.insert(consumed.end(), bytes.begin(), bytes.end());
    return bytes;
}

std::vector<uint8_t> CQZ_PostscriptVM_Object_File::ReadHexBytes(int32_t count) {
    PS_HEX_BYTES hex;
    if (count <= 0) return hex.bytes;
    // Pulls only once the source is used up, two digits for each missing byte: 10 wanted with 4
    // done asks for 12.
    const auto more = [&] {
        return readCount < sourceLength ||
               Pull(2 * (static_cast<int64_t>(count) - static_cast<int64_t>(hex.bytes.size())));
    };
    while (static_cast<int32_t>(hex.bytes.size()) < count && more()) {
        hex.Add(*cursor++);
        ++readCount;
    }
    hex.Finish();
    return hex.bytes;
}

// Line ends go to consumed but not into the line. From "ab\r\ncd" the first call gives "ab" and
// true, the second "cd" and false, so a false answer can still carry a last line without an end.
// This reader never pulls.
bool CQZ_PostscriptVM_Object_File::ReadLine(std::string& line) {
    line.clear();
    if (!cursor) return false;
    while (readCount < sourceLength) {
        const uint8_t c = *cursor++;
        ++readCount;
        consumed.push_back(c);
        if (c == '\n') return true;
        if (c == '\r') {
            if (readCount < sourceLength && *cursor == '\n') {
                ++cursor;
                ++readCount;
                consumed.push_back('\n');
            }
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return false;
}

std::vector<uint8_t> CQZ_PostscriptVM_Object_File::DecodeAll() {
    // Works on a copy, so consumed stays whole and decoding can be repeated.
    std::vector<uint8_t> data = consumed;
    size_t count = 0;
    for (CQZ_PostscriptVM_Object_FileFilter* filter : filters) {
        std::vector<uint8_t> decoded;
        // The first filter gets a count of 0, size unknown; each later one gets the size of the
        // data it is given. A null filter counts as one that fails.
        if (!filter || !filter->Decode(data.data(), data.size(), count, decoded)) {
            // A filter that gives nothing leaves nothing for the next.
            decoded.clear();
            count = 0;
        }
        data = std::move(decoded);
        count = data.size();
    }
    return data;
}

// Replaces the source and position only; consumed, the filters and the pull settings stay. The
// pointers are taken after the move, since they must point into the buffer the file now owns.
void CQZ_PostscriptVM_Object_File::ReadFrom(std::vector<uint8_t> bytes) {
    // A 32-bit source: a longer one is cut.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        bytes.resize(static_cast<size_t>(std::numeric_limits<int32_t>::max()));
    owned = std::move(bytes);
    source = owned.data();
    sourceLength = static_cast<int32_t>(owned.size());
    cursor = source;
    readCount = 0;
}

CQZ_PostscriptVM_Object_FileFilter::CQZ_PostscriptVM_Object_FileFilter(const char* name) {
    if (name) text = name;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_FileFilter::Copy() {
    return new CQZ_PostscriptVM_Object_FileFilter(text.c_str());
}

// A plain filter decodes nothing, and DecodeAll turns this false into empty data.
bool CQZ_PostscriptVM_Object_FileFilter::Decode(const uint8_t*, size_t, size_t&,
                                                std::vector<uint8_t>&) {
    return false;
}

bool CQZ_PostscriptVM_Object_FileFilter_Ascii85::Decode(const uint8_t* data, size_t length,
                                                        size_t& count,
                                                        std::vector<uint8_t>& decoded) {
    if (!DecodeAscii85Characters(data, length, decoded)) return false;
    count = decoded.size();
    return true;
}

bool CQZ_PostscriptVM_Object_FileFilter_AsciiHex::Decode(const uint8_t* data, size_t length,
                                                        size_t& count,
                                                        std::vector<uint8_t>& decoded) {
    PS_HEX_BYTES hex;
    for (size_t i = 0; i < length && data[i] != '>'; ++i) {
        // Tested before each character: with a limit of 3, reading stops after the sixth digit.
        if (outputLimit > 0 && hex.bytes.size() >= outputLimit) break;
        hex.Add(data[i]);
    }
    hex.Finish();
    if (outputLimit > 0 && hex.bytes.size() > outputLimit) hex.bytes.resize(outputLimit);
    decoded = std::move(hex.bytes);
    count = decoded.size();
    return true;
}

// For example, the bytes 2, a, b, c, 254, x give "abcxxx": 2 copies three bytes, and 254 repeats
// the next one 257 - 254 = 3 times.
bool CQZ_PostscriptVM_Object_FileFilter_RunLength::Decode(const uint8_t* data, size_t length,
                                                          size_t& count,
                                                          std::vector<uint8_t>& decoded) {
    decoded.clear();
    // A few input bytes expand a hundredfold: the output stops at the limit.
    const size_t room = outputLimit;
    // The expected count only sizes the reservation and never ends the decoding.
    decoded.reserve(std::min(count > 0 ? count : length, room > 0 ? room : length * 2));
    size_t pos = 0;
    while (pos < length && (room == 0 || decoded.size() < room)) {
        const uint8_t run = data[pos++];
        if (run == 128) break;
        if (run < 128) {
            const size_t take = std::min<size_t>(run + 1u, length - pos);
            decoded.insert(decoded.end(), data + pos, data + pos + take);
            pos += take;
            // Fewer bytes than the run promised means the input has ended.
            if (take < run + 1u) break;
        } else {
            if (pos >= length) break;
            decoded.insert(decoded.end(), 257u - run, data[pos++]);
        }
    }
    // The limit is tested between runs, so the last run can pass it and is cut here.
    if (room > 0 && decoded.size() > room) decoded.resize(room);
    count = decoded.size();
    return true;
}

size_t CQZ_PostscriptVM_Object_FileFilter::UnpackRoom() const {
    constexpr size_t kMaxUnpacked = size_t{1} << 28;
    return outputLimit > 0 ? std::min(outputLimit, kMaxUnpacked) : kMaxUnpacked;
}

bool CQZ_PostscriptVM_Object_FileFilter_Flate::Decode(const uint8_t* data, size_t length,
                                                      size_t& count,
                                                      std::vector<uint8_t>& decoded) {
    decoded.clear();
    const size_t room = UnpackRoom();
    // Zeroed allocator fields make zlib use its own default allocation.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(data);
    // zlib counts input in a uInt, so longer data is cut to what that holds.
    stream.avail_in = static_cast<uInt>(std::min<size_t>(length, std::numeric_limits<uInt>::max()));
    uint8_t chunk[16384];
    int result = Z_OK;
    while (result == Z_OK && decoded.size() < room) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - stream.avail_out;
        // Appended before the result is looked at, so output that precedes a data error is kept.
        decoded.insert(decoded.end(), chunk, chunk + produced);
        if (result == Z_BUF_ERROR && produced == 0) break;  // the input ran out
        // zlib's buffer error is not fatal; a pass that still produced output goes round again.
        if (result == Z_BUF_ERROR) result = Z_OK;
    }
    inflateEnd(&stream);
    // Whole chunks are appended, so the last one can overshoot the room.
    if (decoded.size() > room) decoded.resize(room);
    count = decoded.size();
    // An empty result succeeds only when the stream reached its proper end, as a stream of zero
    // bytes does.
    return !decoded.empty() || result == Z_STREAM_END;
}
