#pragma once
// CQZ_XmlWriter writes the program's own XML files. It builds no tree: the
// caller writes the markup as raw text and the values through typed
// operations that format or escape them, chained: raw text, value, raw text.
// Numbers are written in the "C" locale in the files' stream form (see
// foundation/text/stream_number.h).
//
// The file is written beside its target and put in place by Close only when
// every byte was written, so a failed save leaves the old file whole and is
// reported by Close.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/of_stream.h"
#include "foundation/text/wide_string.h"

struct CQZ_Color;

struct XML_WRITE_OPTIONS {
    std::uint32_t reserved = 0;
    std::uint32_t fileKind =
        0;  // four-character code naming the kind of file; not used by the writer
    float version = 1.0f;
    std::uint8_t relativePaths = 0;  // write file references relative to the document
    std::uint8_t declaration = 0;    // an XML declaration instead of the root wrapper element
    std::uint8_t header = 1;         // write a header at all
};

class CQZ_XmlWriter {
public:
    CQZ_XmlWriter();
    virtual ~CQZ_XmlWriter();
    CQZ_XmlWriter(const CQZ_XmlWriter&) = delete;
    CQZ_XmlWriter& operator=(const CQZ_XmlWriter&) = delete;

    // False for a folder, for an existing file unless `replace`, or when the
    // file cannot be created; nothing is written then. Null options count as
    // the defaults (root wrapper element, absolute paths).
    virtual bool Open(const CQZ_FilePath& file, const XML_WRITE_OPTIONS* options, bool replace);
    // Writes the closing text and puts the file in place. False when the
    // Open failed or any write failed; the old file, if any, is then
    // unchanged. True when already closed.
    virtual bool Close();
    // Drops everything written; the old file, if any, stays as it was.
    void Discard();

    // "<" name " ", and with `selfClosing` also "/>" and a line feed.
    virtual CQZ_XmlWriter& BeginTag(const char16_t* name, bool selfClosing);
    virtual CQZ_XmlWriter& AddPath(const CQZ_FilePath& file);
    virtual CQZ_XmlWriter& AddBool(bool value);
    virtual CQZ_XmlWriter& AddInt64(std::int64_t value);
    virtual CQZ_XmlWriter& AddUInt32(std::uint32_t value);
    virtual CQZ_XmlWriter& AddDouble(double value);
    virtual CQZ_XmlWriter& AddFloat(float value);
    virtual CQZ_XmlWriter& AddInt32(std::int32_t value);
    virtual CQZ_XmlWriter& AddUnsigned(std::uint32_t value);
    virtual CQZ_XmlWriter& AddInt16(std::int16_t value);
    virtual CQZ_XmlWriter& AddUInt16(std::uint16_t value);
    virtual CQZ_XmlWriter& AddChar(char value);  // unescaped
    virtual CQZ_XmlWriter& AddByte(std::uint8_t value);
    virtual CQZ_XmlWriter& AddWideText(const char16_t* text);  // UTF-8, unescaped
    virtual CQZ_XmlWriter& AddText(const char* text);          // unescaped
    // Convenience for raw markup.
    CQZ_XmlWriter& operator<<(const char* text) { return AddText(text); }

    virtual void WritePath(const CQZ_FilePath& file);
    virtual void WriteDouble(double value);
    virtual void WriteFloat(float value);
    virtual void WriteInt32(std::int32_t value);
    virtual void WriteUInt32(std::uint32_t value);
    virtual void WriteInt16(std::int16_t value);
    virtual void WriteUInt16(std::uint16_t value);
    virtual void WriteChar(char value);
    virtual void WriteByte(std::uint8_t value);
    virtual void WriteWideChar(char16_t value);  // the code as a decimal number
    virtual void WriteEscapedWide(const char16_t* text);
    // Escapes markup characters, line breaks and tabs and drops other control
    // bytes. Bytes from 0x80 up pass unchanged in UTF-8 mode; otherwise each
    // becomes a character reference (the byte taken as Latin-1).
    virtual void WriteEscaped(const char* text, bool utf8);
    virtual void WriteEscapedString(const CQZ_String& text);
    // The text's UTF-16LE bytes as Base64.
    virtual void WriteWideAsBase64(const char16_t* text);
    // Returns the number of characters written; 0 for a null block.
    virtual std::uint32_t WriteBase64(const void* bytes, std::uint32_t length);
    // "rgb;%.4f;%.4f;%.4f" or, for a CMYK master, "cmyk;%.4f;%.4f;%.4f;%.4f".
    virtual void WriteColor(const CQZ_Color& color);

    bool IsOpen() const { return stream_.is_open(); }
    CQZ_OFStream& Stream() { return stream_; }

private:
    void Put(const std::string& bytes);

    CQZ_OFStream stream_{65001};
    CQZ_FilePath file_;
    bool relativePaths_ = false;
    bool declaration_ = false;
    bool header_ = false;
    bool openFailed_ = false;
};

// The escaped form WriteEscaped writes.
std::string EscapeXmlText(const char* text, bool utf8);
