#pragma once
// FONT_INFO: the one record by which the program names a font. Texts,
// glyphs, the font lists, previews, project files and importers hold or pass
// one. It knows where the font comes from (an installed font described by a
// log font, a font file, or a font inside a downloaded content container),
// its display and PostScript names, its style flags and face metrics, and it
// holds the resources to draw and outline it: a FreeType face shared through
// the face cache, a GDI font handle, a character list and a preview set.
//
// Records register themselves with face cache entries by address, so they
// are neither copied nor moved: CopyFrom makes one record like another.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "model/services/font_handle_service.h"
#include "platform/fonts/log_font.h"

struct FONT_FACE_ITEM;
struct FONT_GLYPH_SET;

// Where a font comes from; project files write them as "sys", "file", "digi".
enum FONT_KIND : std::uint32_t {
    FONT_KIND_NONE = 0,
    FONT_KIND_SYSTEM = 1,
    FONT_KIND_FILE = 2,
    FONT_KIND_CONTENT = 3,
};

// The size of a font record in internal units (one inch).
constexpr std::int32_t FONT_DEFAULT_SIZE = 96;

// The characters a font provides, made for previews.
struct FONT_CHAR_LIST {
    std::vector<std::uint16_t> codes;
    CQZ_String fontName;  // the font the codes were made for
};

// In internal units at the record's size.
struct FONT_METRICS {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

// What measuring with a font needs of the screen: its resolution.
struct MEASURE_DC {
    std::int32_t pixelsPerInchX = platform::SCREEN_PIXELS_PER_INCH;
    std::int32_t pixelsPerInchY = platform::SCREEN_PIXELS_PER_INCH;
};

struct FONT_INFO {
    FONT_INFO() { Init(); }
    ~FONT_INFO() { Free(); }
    FONT_INFO(const FONT_INFO&) = delete;
    FONT_INFO& operator=(const FONT_INFO&) = delete;

    // Every field to its default and a hold on the FreeType library (none
    // when FreeType cannot start: the record then works without faces).
    void Init();
    // Releases everything the record holds; it is left empty.
    void Free();

    bool ResetSource();  // frees the preview set, empties the path, kind 0
    bool DropPreview();
    bool EnsurePreview(void* contentContext, bool fullCharacterSet);

    // Kinds must agree; files and containers compare paths, installed fonts
    // their face names ignoring case, else their display names exactly.
    bool IsSameFont(const FONT_INFO& other) const;
    bool IsDifferentFont(const FONT_INFO& other) const { return !IsSameFont(other); }

    // A copy for lists and objects, at the default size.
    FONT_INFO& CopyFrom(const FONT_INFO& other);
    // A copy at a size (below 1: the other's size); a file or content font
    // keeps this record's size.
    bool CopyFromWithSize(const FONT_INFO& other, std::int32_t newSize);

    // Installed fonts.
    bool SetFromLogFont(const platform::LOGFONTW& font);
    bool CreateByName(const char16_t* faceName);  // the other log font fields stay
    bool CreateSystemDefault();                   // "Arial" on the stock font's fields

    // Font files and content containers; false when there is no file.
    bool LoadFromFile(const CQZ_FilePath& file);
    bool SetContentFontPath(const CQZ_FilePath& file);

    // Refreshes the x and y scale from the screen resolution.
    MEASURE_DC MakeMeasureDC();
    std::int32_t GetPixelSize() const;
    bool ResetSize();
    bool ApplyStyleToLogFont();
    void DeleteGdiFont();

    // False (ascent 96, descent 0, leading 0) when the font cannot be measured.
    bool GetMetrics(FONT_METRICS& metrics, void* contentContext);
    // The face through the face cache, with this record registered as its user.
    FT_Face AttachFace() { return AttachFaceWith(nullptr); }
    FT_Face GetFace(void* contentContext);

    // Fields, in the record's order.
    FONT_CHAR_LIST* characterList = nullptr;  // owned
    std::int32_t size = FONT_DEFAULT_SIZE;
    FONT_HANDLE gdiFont = nullptr;  // owned, made by the user interface
    platform::LOGFONTW logFont{};
    double xScale = 1.0, yScale = 1.0;
    CQZ_String name;
    CQZ_String postScriptName;
    double unitsPerEm = FONT_DEFAULT_SIZE, ascender = 0, descender = 0, lineHeight = 0;
    FONT_FACE_ITEM* faceItem = nullptr;  // not owned; this record is one of its users
    CQZ_FilePath filePath;
    std::uint32_t kind = FONT_KIND_NONE;
    CQZ_String artist, category;
    std::uint8_t bold = 0, italic = 0;
    std::uint8_t singleLine = 0;           // an "opf" file: open strokes without fill
    FONT_GLYPH_SET* previewSet = nullptr;  // owned, built by the design library
    // A font file's glyphs for characters its own character map lacks (the
    // program a PDF file embeds, whose codes name glyphs by number or by
    // name): looked up before that map. Copies of the record share it.
    std::shared_ptr<const std::map<std::uint16_t, std::uint32_t>> glyphIndices;

private:
    FT_Face AttachFaceWith(void* contentContext);
    bool IsFileOrContent() const { return kind == FONT_KIND_FILE || kind == FONT_KIND_CONTENT; }
    void CopySource(const FONT_INFO& other, std::int32_t newSize, bool keepSize);
    // LoadFromFile when it may open the file; otherwise only a face the
    // cache holds open is taken and the file is not looked for (false, and
    // the record without a source, when none is open).
    bool TakeFile(const CQZ_FilePath& file, bool mayOpen);

    bool holdsFreeType_ = false;
};

// The face's glyph of the character: the record's own glyph table first,
// then the face's character map; 0 for none.
FT_UInt FontGlyphIndex(const FONT_INFO& font, FT_Face face, std::uint16_t character);

// Fills the list with the codes the record's log font maps (codes 0 to 254
// when the platform reports none); the number of codes.
int BuildCharacterList(FONT_CHAR_LIST& list, const FONT_INFO& font);
