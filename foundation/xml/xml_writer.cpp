/*
 * Writes XML text piece by piece to a file stream, keeping no tree and not checking that tags
 * match, so the caller must put the pieces in a valid order. Open takes the options and writes the
 * head, the Add and Write calls send their values on at once, and Close writes the tail that fits
 * the head. The Add calls return the writer so that they can be chained. Only the escaped and path
 * calls go through EscapeXmlText.
 */
#include "foundation/xml/xml_writer.h"

#include <cstdio>

#include "foundation/codecs/base64.h"
#include "foundation/files/program_folders.h"
#include "foundation/system/color.h"
#include "foundation/text/stream_number.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace {

// This head opens an element named xml that kRootClose must end, while kDeclaration needs no end.
// Open and Close therefore choose by the same two flags.
constexpr char kRootOpen[] = "<xml version=\"1.0\" encoding=\"UTF-8\">\n";
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
constexpr char kRootClose[] = "\n</xml>\n";

}  // namespace

std::string EscapeXmlText(const char* text, bool utf8) {
    std::string out;
    if (!text) return out;
    for (const char* p = text; *p; ++p) {
        const auto b = static_cast<unsigned char>(*p);
        switch (b) {
        case '"': out += "&quot;"; continue;
        case '\'': out += "&apos;"; continue;
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        // Written as references because an XML reader turns bare line breaks and tabs in attribute
        // values into spaces.
        case '\n': out += "&#x0a;"; continue;
        case '\r': out += "&#x0d;"; continue;
        case '\t': out += "&#x09;"; continue;
        default: break;
        }
        if (b < 0x20) continue;  // no other control character is allowed in XML
        // In text not marked as UTF-8, each high byte becomes the character with the same number,
        // as in Latin-1. 0xE9 gives "&#xe9;", six characters that fit the buffer of eight with
        // their terminating zero.
        if (b >= 0x80 && !utf8) {
            char reference[8];
            std::snprintf(reference, sizeof reference, "&#x%02x;", b);
            out += reference;
            continue;
        }
        out += static_cast<char>(b);
    }
    return out;
}

CQZ_XmlWriter::CQZ_XmlWriter() = default;

CQZ_XmlWriter::~CQZ_XmlWriter() {
    // Output still open is finished as if it were complete, and the result is lost. A caller that
    // needs to know whether it worked calls Close itself.
    Close();
}

bool CQZ_XmlWriter::Open(const CQZ_FilePath& file, const XML_WRITE_OPTIONS* options, bool replace) {
    // Output left from an earlier Open is abandoned, not closed, so it gets no tail.
    Discard();
    const XML_WRITE_OPTIONS defaults;
    if (!options) options = &defaults;
    // Kept because WritePath makes paths relative to this file when the option asks for it.
    file_.Assign(file);
    relativePaths_ = options->relativePaths != 0;
    declaration_ = options->declaration != 0;
    header_ = options->header != 0;
    stream_.clear();
    openFailed_ = !stream_.OpenReplacing(file, replace, std::ios::binary, 65001);
    if (openFailed_) return false;
    if (header_) Put(declaration_ ? kDeclaration : kRootOpen);
    return true;
}

bool CQZ_XmlWriter::Close() {
    // Nothing was written after a failed Open: that is no success.
    if (!stream_.is_open()) return !openFailed_;
    // The end tag is written only if Open wrote the root's start tag; otherwise a line break ends
    // the file. This must come before the stream is closed.
    Put(header_ && !declaration_ ? kRootClose : "\n");
    return stream_.Close();
}

void CQZ_XmlWriter::Discard() {
    stream_.Abandon();
}

void CQZ_XmlWriter::Put(const std::string& bytes) {
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tag is left open with a space after its name so that attributes can follow, and the caller
// writes the closing bracket. With `selfClosing` the tag ends here and can take no attributes.
CQZ_XmlWriter& CQZ_XmlWriter::BeginTag(const char16_t* name, bool selfClosing) {
    stream_ << '<';
    if (name) Put(platform::Utf16ToUtf8(name));
    stream_ << ' ';
    if (selfClosing) stream_ << "/>\n";
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddPath(const CQZ_FilePath& file) {
    WritePath(file);
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddBool(bool value) {
    stream_ << (value ? "true" : "false");
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddInt64(std::int64_t value) {
    stream_ << value;
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddUInt32(std::uint32_t value) {
    stream_ << value;
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddDouble(double value) {
    WriteDouble(value);
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddFloat(float value) {
    WriteDouble(value);
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddInt32(std::int32_t value) {
    stream_ << value;
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddUnsigned(std::uint32_t value) {
    return AddUInt32(value);
}

CQZ_XmlWriter& CQZ_XmlWriter::AddInt16(std::int16_t value) {
    stream_ << value;
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddUInt16(std::uint16_t value) {
    stream_ << value;
    return *this;
}

CQZ_XmlWriter& CQZ_XmlWriter::AddChar(char value) {
    stream_.put(value);
    return *this;
}

// Puts out one raw byte, not its number: 65 gives the letter A. The integer calls of 16 bits and
// more write decimal digits.
CQZ_XmlWriter& CQZ_XmlWriter::AddByte(std::uint8_t value) {
    stream_.put(static_cast<char>(value));
    return *this;
}

// The text is converted but not escaped, so it can carry markup. Values that may hold special
// characters need WriteEscapedWide.
CQZ_XmlWriter& CQZ_XmlWriter::AddWideText(const char16_t* text) {
    if (text && *text) Put(platform::Utf16ToUtf8(text));
    return *this;
}

// Bytes go out unescaped and must already be in the file's encoding.
CQZ_XmlWriter& CQZ_XmlWriter::AddText(const char* text) {
    if (text) stream_ << text;
    return *this;
}

void CQZ_XmlWriter::WritePath(const CQZ_FilePath& file) {
    std::u16string text = file.GetPath();
    if (relativePaths_) text = GetRelativePath(file_, file);
    WriteEscaped(platform::Utf16ToUtf8(text).c_str(), true);
}

void CQZ_XmlWriter::WriteDouble(double value) {
    Put(FormatStreamDouble(value));
}
void CQZ_XmlWriter::WriteFloat(float value) {
    // Widened so that both floating types share one number format.
    WriteDouble(value);
}
void CQZ_XmlWriter::WriteInt32(std::int32_t value) {
    stream_ << value;
}
void CQZ_XmlWriter::WriteUInt32(std::uint32_t value) {
    stream_ << value;
}
void CQZ_XmlWriter::WriteInt16(std::int16_t value) {
    stream_ << value;
}
void CQZ_XmlWriter::WriteUInt16(std::uint16_t value) {
    stream_ << value;
}
void CQZ_XmlWriter::WriteChar(char value) {
    stream_.put(value);
}
void CQZ_XmlWriter::WriteByte(std::uint8_t value) {
    stream_.put(static_cast<char>(value));
}
// Writes the code unit as a decimal number, so the letter A gives 65.
void CQZ_XmlWriter::WriteWideChar(char16_t value) {
    stream_ << static_cast<unsigned>(value);
}

void CQZ_XmlWriter::WriteEscapedWide(const char16_t* text) {
    if (!text) return;
    WriteEscaped(platform::Utf16ToUtf8(text).c_str(), true);
}

void CQZ_XmlWriter::WriteEscaped(const char* text, bool utf8) {
    if (!text) return;
    Put(EscapeXmlText(text, utf8));
}

void CQZ_XmlWriter::WriteEscapedString(const CQZ_String& text) {
    WriteEscaped(text.ToUtf8String().c_str(), true);
}

void CQZ_XmlWriter::WriteWideAsBase64(const char16_t* text) {
    if (!text) return;
    const std::size_t length = platform::WideLength(text);
    std::string bytes(length * 2, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        // Low byte first, whatever the machine's own order: 0x20AC gives the bytes AC 20. The
        // terminating zero isn't included.
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    WriteBase64(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Returns the number of encoded characters, not the input length, and 0 for null. It doesn't tell
// whether the stream took them.
std::uint32_t CQZ_XmlWriter::WriteBase64(const void* bytes, std::uint32_t length) {
    if (!bytes) return 0;
    CQZ_ByteVector encoded;
    Base64Encode(bytes, length, encoded);
    stream_.write(reinterpret_cast<const char*>(encoded.data()),
                  static_cast<std::streamsize>(encoded.size()));
    return static_cast<std::uint32_t>(encoded.size());
}

void CQZ_XmlWriter::WriteColor(const CQZ_Color& color) {
    // The word in front tells a reader which parts follow. Red 1, green 0.5 and blue 0 give
    // "rgb;1.0000;0.5000;0.0000".
    if (color.model == COLOR_MODEL_CMYK) {
        Put(platform::FormatC("cmyk;%.4f;%.4f;%.4f;%.4f", color.cyan, color.magenta, color.yellow,
                              color.black));
    } else {
        // HSV and grey masters keep their values in the RGB form.
        Put(platform::FormatC("rgb;%.4f;%.4f;%.4f", color.red, color.green, color.blue));
    }
}
