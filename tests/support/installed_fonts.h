#pragma once
// Font files that the set-up script installs (scripts/packages.txt), one per
// outline format, and what ftdump (freetype2-demos) reports of a font file:
// an independent reading of the same tables.
#include <map>
#include <string>

namespace testing_support {

// TrueType outlines (fonts-liberation2, fonts-dejavu-core).
inline const std::string kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// CFF outlines with cubic curves (fonts-texgyre).
inline const std::string kTexGyreHeros =
    "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyreheros-regular.otf";
// Type 1, without sfnt tables (fonts-urw-base35).
inline const std::string kNimbusSansType1 =
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1";

// The "key: value" lines of ftdump's report on face 0 ("family", "style",
// "postscript", "EM size", "ascender", "descender", "height",
// "max_advance_height", ...); empty when ftdump fails.
std::map<std::string, std::string> ftdumpFields(const std::string& fontFile);

// DejaVu Sans under another family name ("DejaVu" becomes `first` + "ejaVu"
// in every name record), for a font no machine has installed.
std::string RenamedFontBytes(char first);

}  // namespace testing_support
