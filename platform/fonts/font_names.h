#pragma once
// Names of an open face. The name table comes from the font file, so it is
// read only through FreeType's checked access (FT_Get_Sfnt_Name), which has
// already dropped records whose strings lie outside the table.
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

// Which name records may give the PostScript name.
enum class PostScriptNameRecords {
    WindowsOrMacintosh,  // a Windows Unicode record, else a short Macintosh Roman one
    WindowsOnly,
};

// The PostScript name (name id 6): the first Windows Unicode (3, 1) record
// wins; a Macintosh Roman (1, 0) record under 100 bytes counts until one is
// found. A face without a name table (Type 1) gives the name FreeType
// reports. Empty when the face has none.
std::u16string ReadPostScriptName(
    FT_Face face, PostScriptNameRecords records = PostScriptNameRecords::WindowsOrMacintosh);

// The face's family name, then one blank and its style name when it has one.
std::u16string FaceDisplayName(FT_Face face);

}  // namespace platform
