#pragma once
// Glyph names as text, the way PDF readers turn an encoding's glyph names
// into characters: the standard names ("zdotaccent", "quoteright",
// "afii10017"), "uniXXXX" (one or more groups of four hexadecimal digits),
// "uXXXX" to "uXXXXXX", a suffix after the first period dropped
// ("a.sc", "parenleft.case"), and names joined by underscores read one by
// one. Letters that make a Latin ligature ("f_i", "fi", "ffl") become that
// ligature's own character.
#include <string>
#include <string_view>

// Appends the name's text; false (nothing appended) for a name that is no
// standard name and has no character form, or ".notdef".
bool PdfGlyphNameText(std::string_view name, std::u16string& out);

// A run of letters that is one of the Latin ligatures (ff, fi, fl, ffi, ffl,
// st) becomes that ligature's character; other texts stay as they are.
void ComposePdfLigature(std::u16string& text);

