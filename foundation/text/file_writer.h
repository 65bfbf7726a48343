#pragma once
// CQZ_FileWriter writes one text file (UTF-8, text mode) through its own
// CQZ_OFStream; CQZ_HtmlWriter adds HTML escaping. The file is written beside
// the target and replaces it only when Close finds every byte written, so a
// failed write leaves the old file whole.
#include "foundation/text/of_stream.h"

class CQZ_FilePath;
struct CQZ_FileWriterOptions;

class CQZ_FileWriter {
public:
    CQZ_FileWriter() = default;
    virtual ~CQZ_FileWriter();
    CQZ_FileWriter(const CQZ_FileWriter&) = delete;
    CQZ_FileWriter& operator=(const CQZ_FileWriter&) = delete;

    // False for a folder, for an existing file unless `replace`, and when the
    // file cannot be created. The options carry no setting that applies here.
    virtual bool Open(const CQZ_FilePath& file, const CQZ_FileWriterOptions* options, bool replace);
    // Puts the file in place; false when anything failed to be written (the
    // old file, if any, is then unchanged). True when nothing is open.
    virtual bool Close();

    CQZ_OFStream& Stream() { return stream_; }

protected:
    CQZ_OFStream stream_{65001};
};

class CQZ_HtmlWriter : public CQZ_FileWriter {
public:
    // Writes the UTF-8 form of the text with HTML escaping: line breaks become
    // "<br>", the five markup characters their entities, and every byte from
    // 0x80 up a character reference. Null writes nothing.
    void WriteEscaped(const char16_t* text);
};

// The escaped form WriteEscaped writes.
std::string EscapeHtmlUtf8(const std::string& utf8);
