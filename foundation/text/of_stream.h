#pragma once
// CQZ_OFStream: a narrow output file stream opened on a wide path and tagged
// with a code page (always 65001, UTF-8: callers convert text before writing).
//
// The stream formats numbers in the "C" locale whatever the user's locale.
// Text mode (no std::ios::binary) writes each line feed as CR LF, as the
// program's text files have always been written; binary mode writes bytes
// unchanged.
//
// OpenReplacing writes to a temporary file beside the target; Close then
// checks the stream, flushes the file to disk and renames it over the target,
// so a failed write never leaves a half-written file in place of a good one.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <streambuf>

class CQZ_FilePath;
class CQZ_SafeFileWrite;

class CQZ_OFStream : public std::ofstream {
public:
    explicit CQZ_OFStream(std::int32_t codePage = 65001);
    ~CQZ_OFStream() override;
    CQZ_OFStream(const CQZ_OFStream&) = delete;
    CQZ_OFStream& operator=(const CQZ_OFStream&) = delete;

    // Opens the file itself (mode | out). On failure the fail state is set.
    bool Open(const char16_t* path, std::ios::openmode mode, std::int32_t codePage);
    // Opens a temporary file beside the target, which is replaced at Close.
    // False for a folder, and for an existing file unless `replace`.
    bool OpenReplacing(const CQZ_FilePath& target, bool replace, std::ios::openmode mode,
                       std::int32_t codePage);
    // Closes the file. For a replacing stream, renames it over the target
    // when everything was written; otherwise removes it, sets the fail state
    // and returns false.
    bool Close();
    // Drops a replacing stream's temporary file; the target stays as it was.
    void Abandon();

    std::int32_t CodePage() const { return codePage_; }

private:
    // Turns each line feed into CR LF on its way to the file.
    class CrLfBuffer : public std::streambuf {
    public:
        void SetTarget(std::streambuf* target) { target_ = target; }

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        std::streambuf* target_ = nullptr;
    };

    bool OpenPath(const std::string& path, std::ios::openmode mode);

    std::int32_t codePage_;
    CrLfBuffer crlf_;
    std::unique_ptr<CQZ_SafeFileWrite> replacing_;  // set while replacing a file
};
