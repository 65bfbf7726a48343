#pragma once
// File values: a memory-backed file over the data string of an image, with
// the decoding filters that "filter" stacks on it.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_FileFilter;
struct POSTSCRIPT_READER;

class CQZ_PostscriptVM_Object_File : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_File() : CQZ_PostscriptVM_Object(PS_TYPE_FILE) {}
    // Releases the filters.
    ~CQZ_PostscriptVM_Object_File() override;
    CQZ_PostscriptVM_Object* Copy() override { return new CQZ_PostscriptVM_Object_File; }

    // Up to `count` bytes from the cursor, fewer at the end of the source;
    // they are also kept in `consumed`.
    std::vector<uint8_t> ReadBytes(int32_t count);
    // Up to `count` bytes written as hexadecimal digits from the cursor
    // (other characters skipped; an odd last digit stands for its high
    // half), fewer at the end of the source.
    std::vector<uint8_t> ReadHexBytes(int32_t count);
    // The bytes from the cursor up to the next line end, which is passed
    // over (a carriage return with its line feed as one); false when the
    // source ended first.
    bool ReadLine(std::string& line);
    // The consumed bytes through every filter in order.
    std::vector<uint8_t> DecodeAll();
    // Makes the file read `bytes` (kept by the file) from their start.
    void ReadFrom(std::vector<uint8_t> bytes);

    std::vector<CQZ_PostscriptVM_Object_FileFilter*> filters;  // owned, in order of use
    std::vector<uint8_t> consumed;
    const uint8_t* source = nullptr;  // not owned: the image's data string
    int32_t sourceLength = 0;
    const uint8_t* cursor = nullptr;
    int32_t readCount = 0;
    // Where the bytes and hexadecimal bytes come from once the source is
    // read: the program's own input (the data after an image operator whose
    // procedure reads "currentfile"), whole hexadecimal words taken only as
    // they are asked for, so that a procedure that never reads leaves the
    // program's next tokens alone; up to `pullDigits` digits. Not owned.
    POSTSCRIPT_READER* pullFrom = nullptr;
    int64_t pullDigits = 0;

private:
    std::vector<uint8_t> owned;  // what ReadFrom gave
    // Takes up to `digits` more digits into `pulled`; false when none came.
    bool Pull(int64_t digits);
    std::string pulled;
};

// A filter by name ("ASCII85Decode", "RunLengthDecode").
class CQZ_PostscriptVM_Object_FileFilter : public CQZ_PostscriptVM_Object_File {
public:
    explicit CQZ_PostscriptVM_Object_FileFilter(const char* name = nullptr);
    // A plain filter of the same name.
    CQZ_PostscriptVM_Object* Copy() override;
    // The decoded data, or false when the filter gives none. `count` is the
    // expected size on entry (0 when unknown) and the decoded size on return.
    virtual bool Decode(const uint8_t* data, size_t length, size_t& count,
                        std::vector<uint8_t>& decoded);

    // The most bytes a decoding may give (0: no limit); the reader of the
    // data sets it to the room its picture can take.
    size_t outputLimit = 0;

protected:
    // What a filter that unpacks may give: `outputLimit`, and without one
    // where the largest picture would end, so that a few kilobytes of input
    // cannot unpack into gigabytes.
    size_t UnpackRoom() const;
};

class CQZ_PostscriptVM_Object_FileFilter_Ascii85 : public CQZ_PostscriptVM_Object_FileFilter {
public:
    CQZ_PostscriptVM_Object_FileFilter_Ascii85()
        : CQZ_PostscriptVM_Object_FileFilter("ASCII85Decode") {}
    // False when nothing decodes; `count` then stays.
    bool Decode(const uint8_t* data, size_t length, size_t& count,
                std::vector<uint8_t>& decoded) override;
};

class CQZ_PostscriptVM_Object_FileFilter_Lzw : public CQZ_PostscriptVM_Object_FileFilter {
public:
    CQZ_PostscriptVM_Object_FileFilter_Lzw() : CQZ_PostscriptVM_Object_FileFilter("LZWDecode") {}
    // Codes of 9 to 12 bits, high bit first, widened one code early, as
    // PostScript's default parameters have them. The output stops at
    // `outputLimit` bytes when that is not 0 (and at 256 MB in any case); a
    // code that cannot be ends the data there. False only when nothing
    // decoded.
    bool Decode(const uint8_t* data, size_t length, size_t& count,
                std::vector<uint8_t>& decoded) override;
};

class CQZ_PostscriptVM_Object_FileFilter_AsciiHex : public CQZ_PostscriptVM_Object_FileFilter {
public:
    CQZ_PostscriptVM_Object_FileFilter_AsciiHex()
        : CQZ_PostscriptVM_Object_FileFilter("ASCIIHexDecode") {}
    // Pairs of hexadecimal digits up to ">" (other characters skipped; an
    // odd last digit stands for its high half). Always true.
    bool Decode(const uint8_t* data, size_t length, size_t& count,
                std::vector<uint8_t>& decoded) override;
};

class CQZ_PostscriptVM_Object_FileFilter_RunLength : public CQZ_PostscriptVM_Object_FileFilter {
public:
    CQZ_PostscriptVM_Object_FileFilter_RunLength()
        : CQZ_PostscriptVM_Object_FileFilter("RunLengthDecode") {}
    // Runs of a length byte L: 0..127 copy L + 1 bytes, 129..255 repeat the
    // next byte 257 - L times, 128 ends the data. A run cut short by the end
    // of the input ends the data there; the output stops at `outputLimit`
    // bytes when that is not 0. Always true.
    bool Decode(const uint8_t* data, size_t length, size_t& count,
                std::vector<uint8_t>& decoded) override;
};

class CQZ_PostscriptVM_Object_FileFilter_Flate : public CQZ_PostscriptVM_Object_FileFilter {
public:
    CQZ_PostscriptVM_Object_FileFilter_Flate()
        : CQZ_PostscriptVM_Object_FileFilter("FlateDecode") {}
    // A zlib stream. The output stops at `outputLimit` bytes when that is
    // not 0 (and at 256 MB in any case), so a small stream cannot inflate past the picture it
    // feeds; a damaged or cut stream keeps what inflated before the fault. False only when nothing
    // at all inflated.
    bool Decode(const uint8_t* data, size_t length, size_t& count,
                std::vector<uint8_t>& decoded) override;
};
