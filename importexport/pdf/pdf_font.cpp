/*
 * Fills a PDF_FONT record from a font dictionary. LoadFont picks a loader by "Subtype", and the
 * loaders share small readers that fetch entries through Entry and mostly leave a field at its
 * default when an entry is missing or of the wrong type. CMaps, whether embedded in the document
 * or read from the system folder, end in ParseCMapText, which fills a PDF_CMAP. The record has to
 * start fresh from InitPdfFont, since the readers add to its tables without clearing them.
 * PdfFontIsSymbolic and PdfFontCodeWidth answer questions from the filled record.
 */
#include "importexport/pdf/pdf_font.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "platform/files/outside_file.h"

namespace {

// A ToUnicode CMap or a predefined CMap file larger than this is not read.
constexpr std::size_t kMaxPdfCMapBytes = std::size_t(8) << 20;
// Widths of a font ("Widths" entries, "W" codes) beyond this are not read.
constexpr std::size_t kMaxPdfFontWidths = 0x10000;

// Null stands for every failure, a null or non-dictionary parent included, so callers can nest
// lookups and test only the last result.
const PoDoFo::PdfObject* Entry(const PoDoFo::PdfObject* dictionary, const char* key,
                               PoDoFo::PdfMemDocument* document) {
    if (!dictionary || !dictionary->IsDictionary()) return nullptr;
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

std::string NameOf(const PoDoFo::PdfObject* object) {
    return object && object->IsName() ? object->GetName().GetName() : std::string();
}

std::string TextOf(const PoDoFo::PdfObject* object) {
    if (!object) return {};
    if (object->IsString() || object->IsHexString()) return object->GetString().GetStringUtf8();
    return NameOf(object);
}

// Takes integers and reals alike; a missing or non-numeric object, an infinity or a NaN gives the
// fallback, so callers store the result without checking.
double NumberOf(const PoDoFo::PdfObject* object, double fallback = 0) {
    if (!object || !(object->IsReal() || object->IsNumber())) return fallback;
    const double value = object->GetReal();
    return std::isfinite(value) ? value : fallback;
}

// The decoded bytes of a stream object, within the cap; empty otherwise.
std::vector<uint8_t> StreamBytes(const PoDoFo::PdfObject* object, std::size_t cap) {
    std::vector<char> data;
    if (!object || !object->HasStream() || !AppendDecodedStream(object, data, cap)) return {};
    return std::vector<uint8_t>(data.begin(), data.end());
}

// "Differences" [code /name /name ... code /name ...]: each number starts a
// new run; names are stored without their slash.
void ReadDifferences(PDF_FONT& font, const PoDoFo::PdfObject* encoding,
                     PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* differences = Entry(encoding, "Differences", document);
    if (!differences || !differences->IsArray()) return;
    int code = 0;
    for (const PoDoFo::PdfObject& element : differences->GetArray()) {
        if (element.IsNumber()) {
            // Kept to one byte, so a written 256 starts the run at code 0.
            code = static_cast<int>(element.GetNumber() & 0xff);
            continue;
        }
        if (!element.IsName()) continue;
        const std::string name = element.GetName().GetName();
        // The key is a signed byte: [65 /A /B 200 /x] stores A at 65, B at 66 and x at -56. A
        // lookup has to cast its code the same way, or names from 128 up are not found.
        font.differences[static_cast<int8_t>(code & 0xff)] = name;
        code = (code + 1) & 0xff;
    }
}

void ReadEncoding(PDF_FONT& font, const PoDoFo::PdfObject* dictionary,
                  PoDoFo::PdfMemDocument* document, bool readDifferences) {
    const PoDoFo::PdfObject* encoding = Entry(dictionary, "Encoding", document);
    if (!encoding) return;
    if (encoding->IsName()) {
        font.encodingName = encoding->GetName().GetName();
    } else if (encoding->IsDictionary() && readDifferences) {
        // Without a "BaseEncoding" the name becomes empty and the differences stand alone.
        font.encodingName = NameOf(Entry(encoding, "BaseEncoding", document));
        ReadDifferences(font, encoding, document);
    }
}

// "ToUnicode": the Unicode map of every kind of font (a simple font's
// codes are otherwise read as glyph names or in its encoding).
void ReadToUnicode(PDF_FONT& font, const PoDoFo::PdfObject* dictionary,
                   PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* toUnicode = Entry(dictionary, "ToUnicode", document);
    if (!toUnicode) return;
    // Set for any entry, even a name or a stream that fails to load, so a true flag does not
    // promise a unicodeMap.
    font.hasToUnicode = true;
    if (!toUnicode->HasStream()) return;
    font.unicodeMap = std::make_unique<PDF_CMAP>();
    // A map that could not be read is dropped, so that a null pointer, not an empty map, stands
    // for the failure.
    if (!LoadCMapFromStream(font.unicodeMap.get(), toUnicode)) font.unicodeMap.reset();
}

void ReadBaseFont(PDF_FONT& font, const PoDoFo::PdfObject* dictionary,
                  PoDoFo::PdfMemDocument* document) {
    font.baseFont = NameOf(Entry(dictionary, "BaseFont", document));
    font.baseName = PdfStripSubsetPrefix(font.baseFont);
}

void ReadDescriptor(PDF_FONT& font, const PoDoFo::PdfObject* dictionary,
                    PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* descriptor = Entry(dictionary, "FontDescriptor", document);
    if (!descriptor || !descriptor->IsDictionary()) return;
    // Stays null when the font has no descriptor dictionary; readers such as PdfFontIsSymbolic
    // test for that.
    font.descriptor = std::make_unique<PDF_FONT_DESCRIPTOR>();
    LoadFontDescriptor(font.descriptor.get(), descriptor, document);
}

// The simple fonts' "Name", "BaseFont", "FirstChar", "LastChar", "Widths"
// and "FontDescriptor".
void ReadSimpleFont(PDF_FONT& font, PoDoFo::PdfMemDocument* document,
                    const PoDoFo::PdfObject* dictionary) {
    font.name = NameOf(Entry(dictionary, "Name", document));
    ReadBaseFont(font, dictionary, document);
    font.firstChar = static_cast<int32_t>(NumberOf(Entry(dictionary, "FirstChar", document)));
    font.lastChar = static_cast<int32_t>(NumberOf(Entry(dictionary, "LastChar", document)));
    if (const PoDoFo::PdfObject* widths = Entry(dictionary, "Widths", document);
        widths && widths->IsArray()) {
        for (const PoDoFo::PdfObject& element : widths->GetArray()) {
            if (font.widths.size() >= kMaxPdfFontWidths) break;
            // An element that is no number is stored as 0, not skipped, because a width is found
            // by its position: code minus firstChar.
            font.widths.push_back(NumberOf(ResolvePdfObject(&element, document)));
        }
    }
    ReadDescriptor(font, dictionary, document);
}

// A descendant's "W": c [w1 w2 ...] and c_first c_last w.
void ReadCidWidths(PDF_FONT& font, const PoDoFo::PdfObject* descendant,
                   PoDoFo::PdfMemDocument* document) {
    font.defaultWidth = NumberOf(Entry(descendant, "DW", document), 1000);
    const PoDoFo::PdfObject* w = Entry(descendant, "W", document);
    if (!w || !w->IsArray()) return;
    const PoDoFo::PdfArray& array = w->GetArray();
    // The step depends on the form met, two elements or three. [1 [500 600] 10 12 700] gives code
    // 1 the width 500, code 2 the width 600 and codes 10 to 12 the width 700.
    for (std::size_t i = 0; i < array.size() && font.cidWidths.size() < kMaxPdfFontWidths;) {
        const PoDoFo::PdfObject* first = ResolvePdfObject(&array[i], document);
        // From a malformed entry on, the grouping of the rest is unknown, so reading stops and the
        // widths found so far are kept.
        if (!first || !first->IsNumber() || first->GetNumber() < 0) return;
        uint32_t code = static_cast<uint32_t>(first->GetNumber());
        if (i + 1 >= array.size()) return;
        const PoDoFo::PdfObject* second = ResolvePdfObject(&array[i + 1], document);
        if (second && second->IsArray()) {
            for (const PoDoFo::PdfObject& width : second->GetArray()) {
                if (font.cidWidths.size() >= kMaxPdfFontWidths) return;
                font.cidWidths[code++] = NumberOf(ResolvePdfObject(&width, document));
            }
            i += 2;
            continue;
        }
        if (i + 2 >= array.size() || !second || !second->IsNumber()) return;
        const int64_t last = second->GetNumber();
        const double width = NumberOf(ResolvePdfObject(&array[i + 2], document));
        // The counter has 64 bits so that it can pass a last code of 0xFFFFFFFF; with 32 it would
        // wrap to 0 and never exceed it. A last code below the first stores nothing.
        for (int64_t c = code; c <= last && font.cidWidths.size() < kMaxPdfFontWidths; ++c)
            font.cidWidths[static_cast<uint32_t>(c)] = width;
        i += 3;
    }
}

// The hexadecimal value of "<...>" tokens (more than two characters), or
// of bare digits.
bool HexToken(const char* begin, const char* end, uint32_t& value, int32_t& digits,
              bool bare = false) {
    // More than two characters means at least one digit between the brackets, so "<>" is refused.
    // "<0041>" gives the value 0x41 and 4 digits.
    if (!bare && (end - begin <= 2 || *begin != '<' || end[-1] != '>')) return false;
    value = 0;
    digits = 0;
    const int skip = bare ? 0 : 1;
    for (const char* p = begin + skip; p < end - skip; ++p) {
        const char c = *p;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Older digits are shifted out beyond eight: "<006600660069>" leaves 0x00660069 with a
        // count of 12. The count is how a caller notices that the value is not the whole token.
        value = (value << 4) | static_cast<uint32_t>(d);
        ++digits;
    }
    return digits > 0;
}

bool TokenIs(const char* begin, const char* end, const char* word) {
    // The token is not null-terminated, so the lengths are compared first; that also keeps a mere
    // prefix from matching.
    const std::size_t n = std::strlen(word);
    return static_cast<std::size_t>(end - begin) == n && std::memcmp(begin, word, n) == 0;
}

}  // namespace

std::string PdfStripSubsetPrefix(const std::string& name) {
    // Cuts at the first plus sign whatever stands before it: "ABCDEF+Arial" becomes "Arial", and a
    // name without a plus is returned unchanged.
    const std::size_t plus = name.find('+');
    return plus == std::string::npos ? name : name.substr(plus + 1);
}

// Has to run before LoadFont: simple fonts append to widths, so a record used twice without this
// reset would keep the former font's widths in front and shift the new ones.
PDF_FONT* InitPdfFont(PDF_FONT* font, PDF_PAGE_READER* reader) {
    *font = PDF_FONT{};
    font->reader = reader;
    return font;
}

// Fails only for an object that is no dictionary or lacks "Type" or "Subtype". An unknown subtype
// still returns true, with the kind PDF_FONT_OTHER and nothing further loaded.
bool LoadFont(PDF_FONT* font, const PoDoFo::PdfObject* object, PoDoFo::PdfMemDocument* document) {
    if (!object || !object->IsDictionary()) return false;
    const PoDoFo::PdfObject* type = Entry(object, "Type", document);
    const PoDoFo::PdfObject* subtype = Entry(object, "Subtype", document);
    if (!type || !subtype) return false;
    // Only recorded: a "Type" with another value does not stop the loading.
    font->isFont = NameOf(type) == "Font";
    // The order is tied to the PDF_FONT_ constants, as the kind is the index plus one: "Type0"
    // gives 1 and "TrueType", at index 4, gives 5. A new name also needs the loop bound of 7
    // raised.
    static const char* const kKinds[] = {"Type0",    "Type1",        "MMType1",     "Type3",
                                         "TrueType", "CIDFontType0", "CIDFontType2"};
    const std::string kind = NameOf(subtype);
    font->kind = PDF_FONT_OTHER;
    for (int i = 0; i < 7; ++i)
        if (kind == kKinds[i]) font->kind = i + 1;
    switch (font->kind) {
    case PDF_FONT_TYPE0: LoadType0Font(font, document, object); break;
    case PDF_FONT_TYPE1:
    case PDF_FONT_MMTYPE1: LoadType1Font(font, document, object); break;
    case PDF_FONT_TRUETYPE: LoadTrueTypeFont(font, document, object); break;
    case PDF_FONT_TYPE3: LoadType3Font(font, document, object); break;
    // The two CIDFont kinds end here too; such fonts are read as descendants by LoadType0Font.
    default: break;
    }
    return true;
}

bool LoadType0Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary) {
    // Must come before the descendants, which load a predefined map only when this one is missing
    // or empty.
    ReadToUnicode(*font, dictionary, document);
    ReadEncoding(*font, dictionary, document, true);
    if (const PoDoFo::PdfObject* descendants = Entry(dictionary, "DescendantFonts", document);
        descendants && descendants->IsArray()) {
        for (const PoDoFo::PdfObject& element : descendants->GetArray()) {
            const PoDoFo::PdfObject* descendant = ResolvePdfObject(&element, document);
            if (!descendant || !descendant->IsDictionary()) continue;
            if (const PoDoFo::PdfObject* info = Entry(descendant, "CIDSystemInfo", document);
                info && info->IsDictionary()) {
                // Ordering and registry must be stored before LoadPredefinedUnicodeCMap, which
                // takes both from the font.
                font->ordering = TextOf(Entry(info, "Ordering", document));
                font->registry = TextOf(Entry(info, "Registry", document));
                font->supplement =
                    static_cast<int32_t>(NumberOf(Entry(info, "Supplement", document)));
                // A ToUnicode map says more than the collection's generic one.
                if (!font->unicodeMap || font->unicodeMap->map.empty())
                    LoadPredefinedUnicodeCMap(font);
            }
            // Descriptor and widths are taken from the descendant, while the base font name below
            // comes from the Type0 dictionary.
            ReadDescriptor(*font, descendant, document);
            ReadCidWidths(*font, descendant, document);
            if (const PoDoFo::PdfObject* map = Entry(descendant, "CIDToGIDMap", document)) {
                // The entry is either the name "Identity" or a stream with two bytes for each CID,
                // hence the cap of 2 * 65536 = 131072 bytes. For a name, cidToGid comes out empty.
                font->cidToGidIdentity = NameOf(map) == "Identity";
                font->cidToGid = StreamBytes(map, 2 * kMaxPdfFontWidths);
            } else {
                // With no map given, a CIDFontType2 font uses its CIDs as glyph indices.
                font->cidToGidIdentity = NameOf(Entry(descendant, "Subtype", document)) == "CIDFontType2";
            }
            break;  // a Type0 font has exactly one descendant
        }
    }
    ReadBaseFont(*font, dictionary, document);
    return true;
}

bool LoadType1Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary) {
    ReadSimpleFont(*font, document, dictionary);
    ReadToUnicode(*font, dictionary, document);
    ReadEncoding(*font, dictionary, document, true);
    return true;
}

bool LoadTrueTypeFont(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                      const PoDoFo::PdfObject* dictionary) {
    ReadSimpleFont(*font, document, dictionary);
    ReadToUnicode(*font, dictionary, document);
    ReadEncoding(*font, dictionary, document, true);
    return true;
}

bool LoadType3Font(PDF_FONT* font, PoDoFo::PdfMemDocument* document,
                   const PoDoFo::PdfObject* dictionary) {
    LoadType1Font(font, document, dictionary);
    auto glyphs = std::make_unique<PDF_TYPE3_GLYPHS>();
    // Both pointers lead into the loaded document and own nothing, so the document has to outlive
    // the font.
    glyphs->dictionary = dictionary;
    const PoDoFo::PdfObject* procs = Entry(dictionary, "CharProcs", document);
    if (procs && procs->IsDictionary()) glyphs->charProcs = procs;
    if (const PoDoFo::PdfObject* matrix = Entry(dictionary, "FontMatrix", document);
        matrix && matrix->IsArray() && matrix->GetArray().size() == 6) {
        double m[6];
        for (int i = 0; i < 6; ++i) m[i] = NumberOf(&matrix->GetArray()[i]);
        // A matrix that maps glyphs to nothing, or to no finite place, is
        // left at the default.
        const double det = m[0] * m[3] - m[1] * m[2];
        // [1 2 2 4 0 0] has the determinant 1*4 - 2*2 = 0 and is refused; [0.001 0 0 0.001 0 0]
        // has 0.000001 and is taken. Testing the determinant for finiteness also catches products
        // that overflow.
        if (std::isfinite(det) && det != 0 && std::isfinite(m[4]) && std::isfinite(m[5]))
            std::copy(m, m + 6, glyphs->fontMatrix);
    }
    // Set even when "CharProcs" or a usable matrix is missing, so a Type3 font that went through
    // here has a non-null type3.
    font->type3 = std::move(glyphs);
    return true;
}

bool LoadFontDescriptor(PDF_FONT_DESCRIPTOR* descriptor, const PoDoFo::PdfObject* object,
                        PoDoFo::PdfMemDocument* document) {
    if (!object || !object->IsDictionary()) return false;
    descriptor->fullFontName = NameOf(Entry(object, "FontName", document));
    descriptor->fontName = PdfStripSubsetPrefix(descriptor->fullFontName);
    descriptor->family = TextOf(Entry(object, "FontFamily", document));
    descriptor->stretch = NameOf(Entry(object, "FontStretch", document));
    descriptor->weight = NumberOf(Entry(object, "FontWeight", document));
    descriptor->flags = static_cast<int64_t>(NumberOf(Entry(object, "Flags", document)));
    if (const PoDoFo::PdfObject* box = Entry(object, "FontBBox", document);
        box && box->IsArray() && box->GetArray().size() == 4) {
        // Stored one place round from the file's order: [-10 -200 1000 900] becomes -200, 1000,
        // 900, -10. Code that reads boundingBox must index it accordingly.
        const PoDoFo::PdfArray& a = box->GetArray();
        descriptor->boundingBox[0] = NumberOf(&a[1]);
        descriptor->boundingBox[1] = NumberOf(&a[2]);
        descriptor->boundingBox[2] = NumberOf(&a[3]);
        descriptor->boundingBox[3] = NumberOf(&a[0]);
    }
    descriptor->italicAngle = NumberOf(Entry(object, "ItalicAngle", document));
    descriptor->ascent = NumberOf(Entry(object, "Ascent", document));
    descriptor->descent = NumberOf(Entry(object, "Descent", document));
    descriptor->leading = NumberOf(Entry(object, "Leading", document));
    descriptor->capHeight = NumberOf(Entry(object, "CapHeight", document));
    descriptor->xHeight = NumberOf(Entry(object, "XHeight", document));
    descriptor->stemV = NumberOf(Entry(object, "StemV", document));
    descriptor->stemH = NumberOf(Entry(object, "StemH", document));
    descriptor->cidSet = StreamBytes(Entry(object, "CIDSet", document), kMaxPdfFontWidths);
    // The first entry present wins, even if its stream cannot be decoded; program is then empty
    // and the other entries are not tried. This branch leaves programKind as it was.
    if (const PoDoFo::PdfObject* file2 = Entry(object, "FontFile2", document)) {
        descriptor->program = StreamBytes(file2, kMaxPdfFontProgramBytes);
    } else if (const PoDoFo::PdfObject* file3 = Entry(object, "FontFile3", document)) {
        const std::string subtype = NameOf(Entry(file3, "Subtype", document));
        // An unknown or missing "Subtype" gives 0, yet the program is still read.
        descriptor->programKind = subtype == "Type1C"          ? 1
                                  : subtype == "CIDFontType0C" ? 2
                                  : subtype == "OpenType"      ? 3
                                                               : 0;
        descriptor->program = StreamBytes(file3, kMaxPdfFontProgramBytes);
    } else if (const PoDoFo::PdfObject* file = Entry(object, "FontFile", document)) {
        // The clear part, the eexec-encrypted part and the trailer as one
        // program, as a Type 1 reader takes it.
        descriptor->programKind = 4;
        descriptor->program = StreamBytes(file, kMaxPdfFontProgramBytes);
    }
    return true;
}

// Reads white-space separated tokens in one pass; `section` tells which list it is in and
// `pending` how many values of the current entry are held. Any non-empty text returns true, even
// one without a mapping, so a caller that needs entries has to look at the map, as LoadType0Font
// does.
bool ParseCMapText(PDF_CMAP* map, const char* text, std::size_t length) {
    if (!text || length == 0) return false;
    enum { NONE, CODE_SPACE, BFCHAR, BFRANGE } section = NONE;
    int pending = 0;
    uint32_t values[3] = {0, 0, 0};
    const char* end = text + length;
    const auto add = [map](uint32_t code, uint32_t value, int32_t digits, const char* hex) {
        // Once the map is full nothing more is taken, not even a new value for a code it already
        // holds.
        if (map->map.size() >= kMaxPdfCMapEntries) return;
        map->map[code] = value;
        // A value of several units is a short run of letters (a ligature).
        if (digits > 4 && digits <= 32 && digits % 4 == 0) {
            // "<006600660069>" has 12 digits and gives the three units of "ffi". Up to 32 digits,
            // or eight units, are kept this way; the number in the map holds only the last two
            // units.
            std::u16string units;
            for (int32_t i = 0; i < digits; i += 4) {
                uint32_t unit = 0;
                int32_t read = 0;
                // Read as bare digits because a slice of four has no brackets. The result needs no
                // test, as the whole token has already passed HexToken.
                HexToken(hex + i, hex + i + 4, unit, read, true);
                units.push_back(static_cast<char16_t>(unit));
            }
            map->texts[code] = units;
        }
    };
    for (const char* p = text; p < end;) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
        // A bfrange destination may be an array: one value for each code.
        if (section == BFRANGE && pending == 2 && p < end && *p == '[') {
            const char* close = static_cast<const char*>(std::memchr(p, ']', end - p));
            // An array that never closes ends the parse; the entries read before it stay.
            if (!close) break;
            // Codes are handed out in order up to the high end: "<01> <03> [<0041> <0042>]" maps 1
            // to 0x41 and 2 to 0x42 and leaves 3 unmapped, while surplus values are ignored.
            uint32_t code = values[0];
            for (const char* q = p + 1; q < close && code <= values[1];) {
                const char* open = static_cast<const char*>(std::memchr(q, '<', close - q));
                if (!open) break;
                const char* shut = static_cast<const char*>(std::memchr(open, '>', close - open));
                if (!shut) break;
                uint32_t value;
                int32_t digits;
                // An unreadable element adds nothing but still uses up its code, so the values
                // after it stay on their own codes.
                if (HexToken(open, shut + 1, value, digits)) add(code, value, digits, open + 1);
                // Stepping past the largest code would wrap to 0 and start the range over.
                if (code == UINT32_MAX) break;
                ++code;
                q = shut + 1;
            }
            pending = 0;
            p = close + 1;
            continue;
        }
        const char* begin = p;
        while (p < end && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        // Space was skipped above, so an empty token means the end of the text.
        if (begin == p) break;
        if (TokenIs(begin, p, "begincodespacerange")) {
            section = CODE_SPACE;
            pending = 0;
        } else if (TokenIs(begin, p, "beginbfchar")) {
            section = BFCHAR;
            // The code space section counts pending without a limit, so this reset is what keeps
            // the index into values within its three places.
            pending = 0;
        } else if (TokenIs(begin, p, "beginbfrange")) {
            section = BFRANGE;
            pending = 0;
        } else if (TokenIs(begin, p, "endcodespacerange") || TokenIs(begin, p, "endbfchar") ||
                   TokenIs(begin, p, "endbfrange")) {
            section = NONE;
        } else if (section != NONE) {
            uint32_t value;
            int32_t digits;
            // Words and other tokens between the values are passed over without disturbing the
            // entry being collected.
            if (!HexToken(begin, p, value, digits)) continue;
            switch (section) {
            case CODE_SPACE:
                // Counted in hexadecimal digits, not bytes: "<0000> <FFFF>" gives 4. The first
                // value of a section is the low end, a later one the high end.
                map->codeWidth = digits;
                (pending++ == 0 ? map->codeSpaceLow : map->codeSpaceHigh) = value;
                break;
            case BFCHAR:
                values[pending++] = value;
                if (pending == 2) {
                    // The pointer skips the "<", as add cuts the digits into units from there.
                    add(values[0], values[1], digits, begin + 1);
                    pending = 0;
                }
                break;
            case BFRANGE:
                values[pending++] = value;
                if (pending == 3) {
                    // A range from low to high is bounded, and so is the map.
                    uint32_t target = values[2];
                    const uint32_t high = values[1];
                    // "<0003> <0005> <0041>" maps 3 to 0x41, 4 to 0x42 and 5 to 0x43. A high end
                    // below the low one maps nothing.
                    for (uint32_t code = values[0], n = 0;
                         code <= high && n < kMaxPdfCMapRange &&
                         map->map.size() < kMaxPdfCMapEntries;
                         ++code, ++n, ++target) {
                        map->map[code] = target;
                        // With a high end of 0xFFFFFFFF the loop condition alone would never turn
                        // false, since the code wraps to 0.
                        if (code == UINT32_MAX) break;
                    }
                    pending = 0;
                }
                break;
            case NONE: break;
            }
        }
    }
    return true;
}

bool LoadCMapFromStream(PDF_CMAP* map, const PoDoFo::PdfObject* object) {
    std::vector<char> data;
    if (!object || !object->HasStream() || !AppendDecodedStream(object, data, kMaxPdfCMapBytes))
        return false;
    return ParseCMapText(map, data.data(), data.size());
}

const std::string& PdfPredefinedCMapFolder() {
    static const std::string folder = "/usr/share/poppler/cMap";
    return folder;
}

// For an unknown registry or ordering the font's map is left as it was. Past those tests a new map
// replaces it, and that one stays in place, empty, when the file cannot be read.
bool LoadPredefinedUnicodeCMap(PDF_FONT* font) {
    if (font->registry != "Adobe") return false;
    // Only the known collections: the names come from the file.
    static const char* const kOrderings[] = {"CNS1", "GB1", "Japan1", "Korea1", "KR"};
    const char* ordering = nullptr;
    // Keeps a pointer to the table's own string, so no text from the PDF gets into the path.
    // "Japan1" leads to "Adobe-Japan1/Adobe-Japan1-UCS2" under the folder.
    for (const char* known : kOrderings)
        if (font->ordering == known) ordering = known;
    if (!ordering) return false;
    const std::string collection = std::string("Adobe-") + ordering;
    const std::string path = PdfPredefinedCMapFolder() + "/" + collection + "/" + collection +
                             "-UCS2";
    font->unicodeMap = std::make_unique<PDF_CMAP>();
    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(path, bytes, kMaxPdfCMapBytes) != 0 || bytes.empty()) return false;
    return ParseCMapText(font->unicodeMap.get(), reinterpret_cast<const char*>(bytes.data()),
                         bytes.size());
}

bool PdfFontIsSymbolic(const PDF_FONT& font) {
    // The value 4 is the Symbolic bit of the descriptor's "Flags". A font without a descriptor
    // counts as not symbolic.
    return font.descriptor && (font.descriptor->flags & 4) != 0;
}

// A Type0 font always has an answer, as defaultWidth fills the gaps; for the other kinds -1 means
// that the font gives no width, which differs from a width of 0.
double PdfFontCodeWidth(const PDF_FONT& font, uint32_t code) {
    if (font.kind == PDF_FONT_TYPE0) {
        const auto found = font.cidWidths.find(code);
        return found != font.cidWidths.end() ? found->second : font.defaultWidth;
    }
    // Compared in 64 bits, because a negative firstChar turned into an unsigned 32-bit number
    // would exceed nearly every code.
    if (font.widths.empty() || static_cast<int64_t>(code) < font.firstChar) return -1;
    const std::size_t index = static_cast<std::size_t>(static_cast<int64_t>(code) - font.firstChar);
    // With a firstChar of 32, code 65 reads widths[33]. The length of the table sets the upper
    // limit; lastChar is not consulted.
    return index < font.widths.size() ? font.widths[index] : -1;
}
