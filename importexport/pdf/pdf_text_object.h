#pragma once
// The text object opened by `BT`: what the text operators set while it is
// open, and the decoding of shown strings into UTF-16 text. Device colours
// set between `BT` and `ET` go here, not to the colour callbacks. The reader
// computes no glyph positions: the caller lays the text out from the font,
// the matrices, offsets and spacings, and adds the width of what it showed to
// the line advance.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_font.h"

namespace PoDoFo {
class PdfVariant;
}

// Marks a shown code as a further letter of the ligature before it (codes
// themselves stay below 2^31).
inline constexpr uint32_t kPdfLigatureLetter = 0x80000000u;

struct PDF_TEXT_OBJECT {
    std::shared_ptr<PDF_FONT> font;  // shared with the page's other text objects
    std::u16string text;   // the decoded text of the last show operator
    std::u16string codes;  // the codes read through a Unicode map, over the object's life
    // The character code of each unit of `text` as the string gave it (for
    // widths), one per unit; the letters after the first of a ligature carry
    // kPdfLigatureLetter as well, so that they share its width.
    std::vector<uint32_t> shownCodes;
    double lineOffsetX = 0, lineOffsetY = 0;  // `Td`/`TD` since the last `Tm`
    double textMatrix[6] = {1, 0, 0, 1, 0, 0};  // a b c d e f
    bool hasStrokeColor = false;
    double strokeColor[3] = {0, 0, 0};  // red, green, blue, 0..1
    bool hasFillColor = false;
    double fillColor[3] = {0, 0, 0};
    int32_t renderMode = 0;
    // Shown inside hidden optional content: it takes its room on the line
    // and draws nothing.
    bool hidden = false;
    double fontSize = 1.0;
    double horizontalScale = 1.0;
    double leading = 0;
    int32_t lineCount = 0;  // `T*` since the last `Tm` or `Td`
    double characterSpacing = 0;
    double wordSpacing = 0;
    double rise = 0;
    double lineAdvance = 0;  // the caller adds the width of each shown text, text space
    // `TJ` adjustments, thousandths of the size, before each unit of `text`
    // (one entry per unit; the positioning the string's numbers ask for).
    std::vector<double> adjustments;
};

// The text state that outlives a text object (it belongs to the graphics
// state): `Tf`, `Tc`, `Tw`, `Tz`, `TL`, `Tr` and `Ts` outside or inside `BT`.
struct PDF_TEXT_STATE {
    double fontSize = 1.0;
    double characterSpacing = 0;
    double wordSpacing = 0;
    double horizontalScale = 1.0;
    double leading = 0;
    int32_t renderMode = 0;
    double rise = 0;
};

// The number of hexadecimal digits a code of the font takes: 2 for a simple
// font (one byte a code); for a Type0 font its Unicode map's code width when
// the map has entries, else 4.
int32_t PdfCodeWidth(const PDF_TEXT_OBJECT& text);

// Decodes the bytes of a hexadecimal string's digits (already as bytes, two
// digits a byte) into UTF-16 units: groups of the code width, mapped
// through the Unicode map; codes of 0 are dropped. Appends the units and
// their codes.
void DecodePdfCodes(PDF_TEXT_OBJECT& text, const std::string& bytes, std::u16string& units,
                    std::vector<uint32_t>& codes);

// `Tj` with its string operand, `TJ` with its array: the decoded text goes
// to the text object; false when there was nothing to show.
bool DecodeShowString(PDF_TEXT_OBJECT& text, const PoDoFo::PdfVariant& operand);
bool DecodeShowArray(PDF_TEXT_OBJECT& text, const PoDoFo::PdfVariant& operand);

// The text becomes the given units; a simple font's bytes become the text
// its ToUnicode map, its "Differences" glyph names or its encoding give.
void StoreShownText(PDF_TEXT_OBJECT& text, const std::u16string& units,
                    const std::vector<uint32_t>& codes, const std::vector<double>& adjustments);

// The text one byte of a simple font shows: its ToUnicode value, else the
// glyph name of its "Differences", else the byte in the font's encoding.
std::u16string PdfSimpleCodeText(const PDF_FONT* font, uint32_t byte);

// The low 8 bits of each unit of the text.
std::vector<uint16_t> GetShownTextCodes(const PDF_TEXT_OBJECT& text);
