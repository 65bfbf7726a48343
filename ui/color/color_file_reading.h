#pragma once
// Reading the program's colour files (custom colours, palettes). Colour files
// of older writers name two attributes of one "c" element "m":
// the model word and the CMYK magenta. That is not well-formed XML, so such a
// file would be refused whole. Before parsing, the second "m" of a "c" start
// tag is renamed "mg", the name the program writes magenta under today.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/xml/xml_reader.h"

namespace ui_color {

// The attribute that carries magenta in the program's colour files.
inline constexpr const char* kMagentaAttribute = "mg";

void RenameRepeatedMagenta(std::string& xml);

// Reads the file (at most `maxSize` bytes), mends a repeated magenta and
// parses it; false when it is missing, too large, not well-formed or has no
// root element.
bool ParseColorFile(const CQZ_FilePath& path, std::uint64_t maxSize, CQZ_XmlReader& reader,
                    CQZ_XmlElement& root);
bool ElementNameIs(const CQZ_XmlElement& element, const char* name);

}  // namespace ui_color
