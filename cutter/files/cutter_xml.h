#pragma once
// Reading and writing the cutter model's XML files (settings file, blade and
// material preset files). Files are outside input: a file above
// kCutterXmlMaxFileSize is refused before parsing, integers are strict
// decimal text within 32 bits (anything else reads as 0), and texts are cut
// at a fixed length. Files are written beside their target and put in place
// only when every byte was written, with the XML declaration followed by the
// program's root element.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"

// No settings or preset file comes near this size.
constexpr std::uintmax_t kCutterXmlMaxFileSize = 4u * 1024 * 1024;
// Names and other texts of these files are cut to this many characters.
constexpr std::uint32_t kCutterXmlMaxText = 256;

// False for an empty path, a missing, oversized or malformed file.
bool OpenCutterXmlFile(CQZ_XmlReader& reader, const CQZ_FilePath& file);
// Calls `visit` with each element child of `parent` and its name.
void ForEachChildElement(
    const CQZ_XmlElement& parent,
    const std::function<void(const CQZ_XmlElement&, const std::string&)>& visit);
// Opens the file and calls `visit` with each child of its root named
// `setName`; false when the file cannot be read or has no such child.
bool ReadRootChildren(const CQZ_FilePath& file, const char* setName,
                      const std::function<void(const CQZ_XmlElement&)>& visit);

// Creates or replaces the file and writes the declaration and the root's start tag.
bool BeginCutterXmlFile(CQZ_XmlWriter& writer, const CQZ_FilePath& file);
// Writes the root's end tag and puts the file in place; false when any write failed.
bool EndCutterXmlFile(CQZ_XmlWriter& writer);

// Strict decimal text ("-12", "+7"); false for anything else or a value
// outside 32 bits.
bool ParseDecimalInt32(std::u16string_view text, std::int32_t& value);

// Attribute readers: false when the attribute is missing (the target keeps
// its value). A present integer that is not a decimal number reads as 0.
bool ReadIntAttribute(const CQZ_XmlElement& element, const char* name, std::int32_t& value);
bool ReadUIntAttribute(const CQZ_XmlElement& element, const char* name, std::uint32_t& value);
// Finite doubles only; anything else reads as 0.
bool ReadDoubleAttribute(const CQZ_XmlElement& element, const char* name, double& value);
// True only for "true" in any letter case.
bool ReadBoolAttribute(const CQZ_XmlElement& element, const char* name, bool& value);
// The text, cut at kCutterXmlMaxText characters (an empty attribute gives an empty text).
bool ReadTextAttribute(const CQZ_XmlElement& element, const char* name, CQZ_String& value);

// Writers of one attribute: a space, the name, '=' and the value in quotes.
void WriteIntAttribute(CQZ_XmlWriter& writer, const char* name, std::int32_t value);
void WriteUIntAttribute(CQZ_XmlWriter& writer, const char* name, std::uint32_t value);
void WriteDoubleAttribute(CQZ_XmlWriter& writer, const char* name, double value);
void WriteBoolAttribute(CQZ_XmlWriter& writer, const char* name, bool value);
void WriteTextAttribute(CQZ_XmlWriter& writer, const char* name, const CQZ_String& value);
// An unescaped word (the fixed words of the file formats; null writes an empty value).
void WriteWordAttribute(CQZ_XmlWriter& writer, const char* name, const char* word);
