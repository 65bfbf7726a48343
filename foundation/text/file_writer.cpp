/*
 * Text output goes through one owned stream: the writer opens it as a replacing UTF-8 stream, and
 * the HTML writer converts and escapes text before handing it to that same stream.
 */
#include "foundation/text/file_writer.h"

#include <cstdio>

#include "foundation/files/file_path.h"
#include "platform/text/utf.h"

// A virtual call in a destructor reaches this class's own Close. Its result is lost here, so a
// caller that must know whether the file was put in place calls Close first.
CQZ_FileWriter::~CQZ_FileWriter() {
    Close();
}

bool CQZ_FileWriter::Open(const CQZ_FilePath& file, const CQZ_FileWriterOptions*, bool replace) {
    return stream_.OpenReplacing(file, replace, std::ios::out, 65001);
}

bool CQZ_FileWriter::Close() {
    return stream_.Close();
}

std::string EscapeHtmlUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        switch (b) {
        case '\n':
        case '\r': out += "<br>"; break;
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (b >= 0x80) {
                // The longest reference, "&#xff;", takes six characters and a terminator, so eight
                // are enough.
                char reference[8];
                std::snprintf(reference, sizeof reference, "&#x%02x;", b);
                out += reference;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

void CQZ_HtmlWriter::WriteEscaped(const char16_t* text) {
    if (!text || !*text) return;
    const std::string escaped = EscapeHtmlUtf8(platform::Utf16ToUtf8(text));
    stream_.write(escaped.data(), static_cast<std::streamsize>(escaped.size()));
}
