#pragma once
// Colour files of older writers name two attributes of one "c" element "m":
// the model word and the CMYK magenta. That is not well-formed XML, so such a
// file would be refused whole. Before parsing, the second "m" of a "c" start
// tag is renamed "mg", the name the program writes magenta under today.
#include <string>

namespace ui_color {

// The attribute that carries magenta in the program's colour files.
inline constexpr const char* kMagentaAttribute = "mg";

void RenameRepeatedMagenta(std::string& xml);

}  // namespace ui_color
