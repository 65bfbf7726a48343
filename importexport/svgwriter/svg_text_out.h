#pragma once
// How the SVG writer turns values into text: numbers as a "C"-locale output
// stream writes them (six significant digits, "1e-05", "1.23457e+06"),
// UTF-16 text as UTF-8, and attribute values escaped for XML.
#include <string>
#include <string_view>

namespace svgtk {

// General notation with six significant digits, trailing zeros dropped.
void AppendSvgNumber(std::string& out, double value);
std::string SvgNumber(double value);
void AppendSvgInt(std::string& out, long long value);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view text);

// Attribute escaping: the five XML specials, line feed and carriage return
// as references, a code unit with bit 7 set as "&#x%02x;" of the unit, a
// surrogate pair as one reference to its code point (a lone half, which XML
// cannot carry, as U+FFFD); everything else as UTF-8.
void AppendEscaped(std::string& out, std::u16string_view text);

}  // namespace svgtk
