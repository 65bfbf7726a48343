#pragma once
// The font a text object shows its strings in (`Tf`): what the string
// decoding and the importer's text need of a PDF font dictionary. Its kind,
// names with and without the subset prefix, widths, the descriptor with the
// embedded font program, the encoding's "Differences" and a map from codes
// to Unicode read from a ToUnicode CMap or from a predefined CMap of the
// system's CMap data. Glyphs are not rendered here.
//
// Font dictionaries are outside input: the maps a CMap may fill, the program
// bytes and the widths are bounded, and the predefined CMap is chosen only
// among the five known character collections.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_PAGE_READER;

enum PDF_FONT_KIND : int32_t {
    PDF_FONT_OTHER = 0,
    PDF_FONT_TYPE0 = 1,
    PDF_FONT_TYPE1 = 2,
    PDF_FONT_MMTYPE1 = 3,
    PDF_FONT_TYPE3 = 4,
    PDF_FONT_TRUETYPE = 5,
    PDF_FONT_CIDTYPE0 = 6,
    PDF_FONT_CIDTYPE2 = 7,
};

// Codes to values (UTF-16 units in the low 16 bits) of a CMap.
struct PDF_CMAP {
    int32_t codeWidth = 0;  // hexadecimal digits of a code, from the code-space range
    uint32_t codeSpaceLow = 0;
    uint32_t codeSpaceHigh = 0;
    std::map<uint32_t, uint32_t> map;
    // Codes whose value is more than one UTF-16 unit (a ligature's letters).
    std::map<uint32_t, std::u16string> texts;
};

// A bfrange adds at most this many codes, a whole CMap at most kMaxPdfCMapEntries.
constexpr uint32_t kMaxPdfCMapRange = 0x10000;
constexpr std::size_t kMaxPdfCMapEntries = std::size_t(1) << 18;
// A font program larger than this is not kept.
constexpr std::size_t kMaxPdfFontProgramBytes = std::size_t(32) << 20;

struct PDF_FONT_DESCRIPTOR {
    std::string fontName;      // "FontName" without its subset prefix
    std::string fullFontName;  // "FontName" as written
    std::string family;        // "FontFamily"
    std::string stretch;       // "FontStretch"
    double weight = 0;
    int64_t flags = 0;
    double boundingBox[4] = {0, 0, 0, 0};  // bottom, right, top, left
    double italicAngle = 0, ascent = 0, descent = 0, leading = 0;
    double capHeight = 0, xHeight = 0, stemV = 0, stemH = 0;
    // 1 "Type1C", 2 "CIDFontType0C", 3 "OpenType" (FontFile3), 4 a Type 1
    // program (FontFile)
    int32_t programKind = 0;
    std::vector<uint8_t> program;  // decoded "FontFile", "FontFile2" or "FontFile3"
    std::vector<uint8_t> cidSet;
};

// A Type 3 font's glyphs are content streams ("CharProcs", by glyph name)
// drawn in glyph space, which "FontMatrix" maps into text space.
struct PDF_TYPE3_GLYPHS {
    double fontMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
    const PoDoFo::PdfObject* dictionary = nullptr;  // the font's, for its "Resources"
    const PoDoFo::PdfObject* charProcs = nullptr;
    // Each glyph's content decoded once (empty when it could not be), and
    // the bytes kept in all.
    std::map<const PoDoFo::PdfObject*, std::vector<char>> decoded;
    std::size_t decodedBytes = 0;
};

struct PDF_FONT {
    PDF_PAGE_READER* reader = nullptr;
    bool isFont = false;  // "Type" is "Font"
    int32_t kind = PDF_FONT_OTHER;
    std::string baseName;  // "BaseFont" without its subset prefix
    std::string name;      // "Name"
    std::string baseFont;  // "BaseFont" as written
    int32_t firstChar = 0, lastChar = 0;
    std::vector<double> widths;  // "Widths", from the first char, thousandths of the size
    std::unique_ptr<PDF_FONT_DESCRIPTOR> descriptor;
    std::unique_ptr<PDF_CMAP> unicodeMap;
    std::string encodingName;
    std::map<int8_t, std::string> differences;  // glyph names, without their slash
    std::string ordering, registry;
    int32_t supplement = 0;
    bool hasToUnicode = false;
    // Widths of a CID font ("DW" and "W"), thousandths of the size.
    double defaultWidth = 1000;
    std::map<uint32_t, double> cidWidths;
    // A CIDFontType2 descendant's "CIDToGIDMap": identity, or the glyph of
    // each CID (two bytes each) of its stream.
    bool cidToGidIdentity = false;
    std::vector<uint8_t> cidToGid;
    std::unique_ptr<PDF_TYPE3_GLYPHS> type3;  // a Type 3 font's
};

// The part after the first "+" (ABCDEF+Arial gives Arial), or the whole name.
std::string PdfStripSubsetPrefix(const std::string& name);

PDF_FONT* InitPdfFont(PDF_FONT* font, PDF_PAGE_READER* reader);
// False for an object that is no dictionary or lacks "Type" or "Subtype";
// the record keeps what was read.
bool LoadFont(PDF_FONT* font, const PoDoFo::PdfObject* object, PoDoFo::PdfMemDocument* document);
bool LoadType0Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary);
bool LoadType1Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary);
bool LoadTrueTypeFont(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                      const PoDoFo::PdfObject* dictionary);
// Widths, encoding and Unicode map as a Type 1 font's, and the glyphs.
bool LoadType3Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary);
bool LoadFontDescriptor(PDF_FONT_DESCRIPTOR* descriptor, const PoDoFo::PdfObject* object,
                        PoDoFo::PdfMemDocument* document);

// The code-space, bfchar and bfrange sections of a CMap's text. False for no text.
bool ParseCMapText(PDF_CMAP* map, const char* text, std::size_t length);
bool LoadCMapFromStream(PDF_CMAP* map, const PoDoFo::PdfObject* object);

// The folder of the predefined CMaps: one sub-folder per collection.
const std::string& PdfPredefinedCMapFolder();
// Replaces the font's Unicode map by the UCS2 CMap of its collection when
// the registry is "Adobe" and the ordering one of CNS1, GB1, Japan1, Korea1
// and KR; false otherwise or when the file cannot be read.
bool LoadPredefinedUnicodeCMap(PDF_FONT* font);

// The symbolic flag of the font's descriptor.
bool PdfFontIsSymbolic(const PDF_FONT& font);

// The width of a code in thousandths of the font size: "Widths" of a simple
// font, "W"/"DW" of a CID font; negative when the font gives none.
double PdfFontCodeWidth(const PDF_FONT& font, uint32_t code);
