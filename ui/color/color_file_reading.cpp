#include "ui/color/color_file_reading.h"

#include <cctype>
#include <vector>

#include "platform/files/file_system.h"

namespace ui_color {

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
           c == ':';
}

// Where the second attribute "m" of the start tag [begin, end) is named, or
// npos when the tag has no second one.
size_t FindRepeatedMagenta(const std::string& xml, size_t begin, size_t end) {
    int seen = 0;
    char quote = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = xml[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (c != 'm' || !std::isspace(static_cast<unsigned char>(xml[i - 1]))) continue;
        size_t after = i + 1;
        while (after < end && std::isspace(static_cast<unsigned char>(xml[after]))) ++after;
        if (after >= end || xml[after] != '=' || IsNameChar(xml[i + 1])) continue;
        if (++seen == 2) return i;
    }
    return std::string::npos;
}

}  // namespace

// One pass: the text up to each renamed attribute is copied once, so files
// with many colours take time in proportion to their size.
void RenameRepeatedMagenta(std::string& xml) {
    std::string repaired;
    size_t copied = 0;  // xml[0, copied) is in `repaired`
    size_t at = 0;
    while ((at = xml.find("<c", at)) != std::string::npos) {
        const size_t nameEnd = at + 2;
        if (nameEnd >= xml.size() || !std::isspace(static_cast<unsigned char>(xml[nameEnd]))) {
            at = nameEnd;
            continue;
        }
        size_t end = nameEnd;
        char quote = 0;
        while (end < xml.size() && (quote != 0 || xml[end] != '>')) {
            if (quote != 0 && xml[end] == quote) {
                quote = 0;
            } else if (quote == 0 && (xml[end] == '"' || xml[end] == '\'')) {
                quote = xml[end];
            }
            ++end;
        }
        const size_t magenta = FindRepeatedMagenta(xml, nameEnd, end);
        if (magenta != std::string::npos) {
            if (repaired.empty()) repaired.reserve(xml.size() + xml.size() / 8);
            repaired.append(xml, copied, magenta - copied);
            repaired += kMagentaAttribute;
            copied = magenta + 1;
        }
        at = end;
    }
    if (copied == 0) return;
    repaired.append(xml, copied, std::string::npos);
    xml.swap(repaired);
}

bool ParseColorFile(const CQZ_FilePath& path, std::uint64_t maxSize, CQZ_XmlReader& reader,
                    CQZ_XmlElement& root) {
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path.GetPathUtf8(), bytes, maxSize) != 0) return false;
    std::string xml(bytes.begin(), bytes.end());
    RenameRepeatedMagenta(xml);
    return reader.OpenMemory(xml.data(), xml.size()) && reader.GetRootElement(root);
}

bool ElementNameIs(const CQZ_XmlElement& element, const char* name) {
    CQZ_String text;
    element.GetName(text);
    return text.IsEqualAnsi(name);
}

}  // namespace ui_color
