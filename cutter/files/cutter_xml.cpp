/*
 * Reads and writes small XML files whose data sits in attributes of the root's children. Reading
 * goes from the size check through the root to a callback for each child, which can then use the
 * typed attribute readers. Those return false only for a missing attribute; a malformed number
 * still counts as present and becomes 0. Writing must start with BeginCutterXmlFile and finish
 * with EndCutterXmlFile, with the attribute writers used in between, while an element's start tag
 * is open.
 */
#include "cutter/files/cutter_xml.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
constexpr char kRootOpen[] = "<xml version=\"1.0\" encoding=\"UTF-8\">\n";
constexpr char kRootClose[] = "\n</xml>";

bool AttributeText(const CQZ_XmlElement& element, const char* name, std::u16string& text) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value)) return false;
    text = value.GetTextString();
    return true;
}

// Leaves the value's opening quote pending, so each caller has to write the value and then the
// closing quote.
void BeginAttribute(CQZ_XmlWriter& writer, const char* name) {
    writer << " " << name << "=\"";
}

}  // namespace

bool OpenCutterXmlFile(CQZ_XmlReader& reader, const CQZ_FilePath& file) {
    if (file.GetPath().empty() || !file.Exists()) return false;
    // With an error code the size query reports failure instead of throwing, for instance when the
    // file vanishes after the Exists check.
    std::error_code error;
    const std::filesystem::path path(file.GetPathUtf8());
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kCutterXmlMaxFileSize) return false;
    return reader.OpenFile(file);
}

void ForEachChildElement(
    const CQZ_XmlElement& parent,
    const std::function<void(const CQZ_XmlElement&, const std::string&)>& visit) {
    XML_CHILD_LIST children;
    parent.GetChildList(children);
    for (std::uint32_t i = 0; i < children.count; ++i) {
        CQZ_XmlElement child;
        // A child that cannot be fetched is passed over and the walk goes on with the next.
        if (!children.GetChild(i, child)) continue;
        CQZ_String name;
        child.GetName(name);
        visit(child, name.ToUtf8String());
    }
}

bool ReadRootChildren(const CQZ_FilePath& file, const char* setName,
                      const std::function<void(const CQZ_XmlElement&)>& visit) {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!OpenCutterXmlFile(reader, file) || !reader.GetRootElement(root)) return false;
    // Every child with the name is visited, not just the first. The flag lets a readable file
    // without such a child give false as well.
    bool found = false;
    ForEachChildElement(root, [&](const CQZ_XmlElement& child, const std::string& name) {
        if (name != setName) return;
        found = true;
        visit(child);
    });
    return found;
}

// After success the root element is still open; EndCutterXmlFile writes its end tag and closes the
// writer.
bool BeginCutterXmlFile(CQZ_XmlWriter& writer, const CQZ_FilePath& file) {
    XML_WRITE_OPTIONS options;
    options.header = 0;  // both the declaration and the root element follow
    if (!writer.Open(file, &options, true)) return false;
    writer << kDeclaration << kRootOpen;
    return true;
}

bool EndCutterXmlFile(CQZ_XmlWriter& writer) {
    writer << kRootClose;
    return writer.Close();
}

// The target is written only on success. An empty text or a lone sign fails, as does any character
// other than a digit after the sign, spaces included.
bool ParseDecimalInt32(std::u16string_view text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i == text.size()) return false;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        magnitude = magnitude * 10 + (text[i] - u'0');
        // The limit is one above the largest positive value, so that "-2147483648" gets through.
        // Testing after every digit also keeps the 64-bit magnitude from overflowing on very long
        // texts.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
    }
    const std::int64_t result = negative ? -magnitude : magnitude;
    // Catches the one magnitude that is valid only with a minus sign: "2147483648" fails here.
    if (result > std::numeric_limits<std::int32_t>::max()) return false;
    value = static_cast<std::int32_t>(result);
    return true;
}

bool ReadIntAttribute(const CQZ_XmlElement& element, const char* name, std::int32_t& value) {
    std::u16string text;
    if (!AttributeText(element, name, text)) return false;
    if (!ParseDecimalInt32(text, value)) value = 0;
    return true;
}

// Uses the signed parser, so accepted values run from 0 to 2147483647, and "-5" reads as 0.
bool ReadUIntAttribute(const CQZ_XmlElement& element, const char* name, std::uint32_t& value) {
    std::u16string text;
    if (!AttributeText(element, name, text)) return false;
    std::int32_t parsed = 0;
    value = ParseDecimalInt32(text, parsed) && parsed >= 0 ? static_cast<std::uint32_t>(parsed) : 0;
    return true;
}

bool ReadDoubleAttribute(const CQZ_XmlElement& element, const char* name, double& value) {
    std::u16string text;
    if (!AttributeText(element, name, text)) return false;
    const std::string narrow = platform::Utf16ToUtf8(text);
    std::size_t end = 0;
    const double parsed = narrow.empty() ? 0.0 : platform::ParseDoubleC(narrow, &end);
    // The whole text must have been consumed: "1.5mm" stops at 3 of 5 characters and reads as 0.
    // An empty text passes with 0 because both lengths are 0.
    value = (end == narrow.size() && std::isfinite(parsed)) ? parsed : 0.0;
    return true;
}

// Any present text other than "true", such as "1" or an empty one, sets the value to false and
// still returns true.
bool ReadBoolAttribute(const CQZ_XmlElement& element, const char* name, bool& value) {
    std::u16string text;
    if (!AttributeText(element, name, text)) return false;
    value = platform::WideCompareNoCase(text, u"true") == 0;
    return true;
}

bool ReadTextAttribute(const CQZ_XmlElement& element, const char* name, CQZ_String& value) {
    std::u16string text;
    if (!AttributeText(element, name, text)) return false;
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    if (text.size() > kCutterXmlMaxText) text.resize(kCutterXmlMaxText);
    value.Assign(std::u16string_view(text));
    return true;
}

void WriteIntAttribute(CQZ_XmlWriter& writer, const char* name, std::int32_t value) {
    BeginAttribute(writer, name);
    writer.AddInt32(value) << "\"";
}

void WriteUIntAttribute(CQZ_XmlWriter& writer, const char* name, std::uint32_t value) {
    BeginAttribute(writer, name);
    writer.AddUInt32(value) << "\"";
}

void WriteDoubleAttribute(CQZ_XmlWriter& writer, const char* name, double value) {
    BeginAttribute(writer, name);
    writer.WriteDouble(value);
    writer << "\"";
}

void WriteBoolAttribute(CQZ_XmlWriter& writer, const char* name, bool value) {
    BeginAttribute(writer, name);
    writer.AddBool(value) << "\"";
}

// Goes through the escaping call, so free text with quotes or angle brackets cannot end the
// attribute early.
void WriteTextAttribute(CQZ_XmlWriter& writer, const char* name, const CQZ_String& value) {
    BeginAttribute(writer, name);
    writer.WriteEscapedString(value);
    writer << "\"";
}

// The word is written as it stands, so it must not contain quotes, ampersands or angle brackets.
void WriteWordAttribute(CQZ_XmlWriter& writer, const char* name, const char* word) {
    BeginAttribute(writer, name);
    writer << (word ? word : "") << "\"";
}
