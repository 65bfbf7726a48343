// Font and font-cache operators, and three small system queries. A font that
// a file looks up is a dictionary of the entries every font has (the font
// set-ups of typesetters copy it and walk its encoding), or the font the
// file defined under that name; the text operators are in ps_ops_text.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_glyph_source.h"
#include "importexport/postscript/ps_matrix.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

bool DiscardPsOperands(POSTSCRIPT_INTERPRETER* context, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    return true;
}

bool PushPsNull(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Null);
    return true;
}

// A copy of the font whose FontMatrix is followed by `matrix`.
CQZ_PostscriptVM_Object* TransformedFont(CQZ_PostscriptVM_Object_Dict* font,
                                          const MATRIX_3X3& matrix) {
    auto* copy = new CQZ_PostscriptVM_Object_Dict;
    font->CopyInto(copy);
    MATRIX_3X3 fontMatrix{{{0.001, 0, 0}, {0, 0.001, 0}, {0, 0, 1}}};
    CQZ_PostscriptVM_Object* given = font->Lookup("FontMatrix");
    if (given && (given->typeCode == PS_TYPE_ARRAY || given->typeCode == PS_TYPE_PACKED_ARRAY) &&
        given->GetLength() == 6) {
        ReadMatrixArray(static_cast<CQZ_PostscriptVM_Object_Array*>(given), fontMatrix);
    }
    fontMatrix.Multiply(matrix);
    auto* array = new CQZ_PostscriptVM_Object_Array;
    for (int i = 0; i < 6; ++i) array->Append(new CQZ_PostscriptVM_Object_Real(0.0));
    WriteMatrixArray(fontMatrix, array);
    copy->Put("FontMatrix", array);
    return copy;
}

}  // namespace

// "key findfont font": the font "definefont" defined under the key, else a
// font dictionary named after the key, with a Type 1 font's entries: its
// type, its matrix of 1/1000 of the size, an empty box and a full 256-entry
// encoding, ISO Latin-1 or a symbol face's own (the glyph source finds its
// glyphs by the name).
bool PsFindFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    const auto defined = context->fontDirectory.find(key->GetText());
    if (defined != context->fontDirectory.end()) {
        context->operandStack.Push(RetainObject(defined->second));
        return true;
    }
    if (!PsIsoLatin1Encoding(context)) return false;
    PsHeld encoding = PopPsOperand(context);
    // A symbol font keeps its own encoding: its codes name symbols, which
    // the Latin-1 names would miss or take for letters.
    std::vector<std::string> symbols;
    if (context->glyphSource && context->glyphSource->FindSymbolEncoding(key->GetText(), symbols)) {
        auto* own = new CQZ_PostscriptVM_Object_Array;
        for (int code = 0; code < 256; ++code) {
            const std::string& name = code < static_cast<int>(symbols.size()) ? symbols[code] : "";
            own->Append(new CQZ_PostscriptVM_Object_Name(name.empty() ? ".notdef" : name.c_str(), 0));
        }
        encoding.reset(own);
    }
    auto* font = new CQZ_PostscriptVM_Object_Dict;
    font->Put("FontName", new CQZ_PostscriptVM_Object_Name(key->GetText(), 0));
    font->Put("FontType", new CQZ_PostscriptVM_Object_Int(1));
    auto* matrix = new CQZ_PostscriptVM_Object_Array;
    for (const double value : {0.001, 0.0, 0.0, 0.001, 0.0, 0.0})
        matrix->Append(new CQZ_PostscriptVM_Object_Real(value));
    font->Put("FontMatrix", matrix);
    auto* box = new CQZ_PostscriptVM_Object_Array;
    for (int i = 0; i < 4; ++i) box->Append(new CQZ_PostscriptVM_Object_Int(0));
    font->Put("FontBBox", box);
    font->Put("Encoding", encoding.release());
    context->operandStack.Push(font);
    return true;
}

// "font matrix makefont": a copy of the font drawn through the matrix; null
// for anything else where a font was.
bool PsMakeFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld matrix = PopPsOperand(context);
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (font->typeCode != PS_TYPE_DICT) return PushPsNull(context);
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    if ((matrix->typeCode == PS_TYPE_ARRAY || matrix->typeCode == PS_TYPE_PACKED_ARRAY) &&
        matrix->GetLength() == 6) {
        ReadMatrixArray(static_cast<CQZ_PostscriptVM_Object_Array*>(matrix.get()), m);
    }
    context->operandStack.Push(
        TransformedFont(static_cast<CQZ_PostscriptVM_Object_Dict*>(font.get()), m));
    return true;
}

// "font scale scalefont": the font at that size.
bool PsScaleFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld scale = PopPsOperand(context);
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (font->typeCode != PS_TYPE_DICT) return PushPsNull(context);
    const double s = IsPsNumber(scale.get()) ? scale->GetReal() : 1.0;
    const MATRIX_3X3 m{{{s, 0, 0}, {0, s, 0}, {0, 0, 1}}};
    context->operandStack.Push(
        TransformedFont(static_cast<CQZ_PostscriptVM_Object_Dict*>(font.get()), m));
    return true;
}

// "key font definefont font": the font, which "findfont" finds under the
// key from then on.
bool PsDefineFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (font->typeCode != PS_TYPE_DICT) return PushPsNull(context);
    const std::string name = key->GetText();
    if (context->fontDirectory.count(name) == 0 &&
        context->fontDirectory.size() >= kMaxPostscriptFonts) {
        return FailPs(context, PS_ERROR_LIMIT_CHECK);
    }
    CQZ_PostscriptVM_Object*& slot = context->fontDirectory[name];
    CQZ_PostscriptVM_Object* previous = slot;
    slot = RetainObject(font.get());
    ReleaseObject(previous);
    context->operandStack.Push(font.release());
    return true;
}

// "null".
bool PsNull(POSTSCRIPT_INTERPRETER* context) {
    return PushPsNull(context);
}

namespace {

// The glyph names of the ISO Latin-1 encoding by code; null for none.
const char* const kLatin1Names[256] = {
    // 0..31: unused.
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr,
    // 32..126.
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand",
    "quoteright", "parenleft", "parenright", "asterisk", "plus", "comma", "minus", "period",
    "slash", "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
    "colon", "semicolon", "less", "equal", "greater", "question", "at", "A", "B", "C", "D",
    "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum",
    "underscore", "quoteleft", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "braceleft", "bar",
    "braceright", "asciitilde",
    // 127..143: unused.
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // 144..159: the accents.
    "dotlessi", "grave", "acute", "circumflex", "tilde", "macron", "breve", "dotaccent",
    "dieresis", nullptr, "ring", "cedilla", nullptr, "hungarumlaut", "ogonek", "caron",
    // 160..255.
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen",
    "registered", "macron", "degree", "plusminus", "twosuperior", "threesuperior", "acute",
    "mu", "paragraph", "periodcentered", "cedilla", "onesuperior", "ordmasculine",
    "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown", "Agrave",
    "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla", "Egrave",
    "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn",
    "germandbls", "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae",
    "ccedilla", "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute",
    "icircumflex", "idieresis", "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde",
    "odieresis", "divide", "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute",
    "thorn", "ydieresis",
};

}  // namespace

int32_t PsLatin1CodeOfGlyphName(const std::string& name) {
    if (name == "quoteright") return 0x2019;
    if (name == "quoteleft") return 0x2018;
    for (int32_t code = 0; code < 256; ++code) {
        if (kLatin1Names[code] && name == kLatin1Names[code]) return code;
    }
    return -1;
}

// The ISO Latin-1 encoding vector, which programs copy into the encodings
// of the fonts they re-encode.
bool PsIsoLatin1Encoding(POSTSCRIPT_INTERPRETER* context) {
    // Each of its names is work: a loop of new fonts ends at the budget.
    if (!CountPostscriptOperations(context, 256)) return false;
    auto* vector = new CQZ_PostscriptVM_Object_Array;
    for (const char* name : kLatin1Names) {
        vector->Append(new CQZ_PostscriptVM_Object_Name(name ? name : ".notdef", 0));
    }
    context->operandStack.Push(vector);
    return true;
}

bool PsSetCacheDevice(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 6);
}

bool PsSetCacheDevice2(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 10);
}

bool PsCacheStatus(POSTSCRIPT_INTERPRETER* context) {
    for (int32_t value : {1000, 10000, 1101, 11001, 1202, 12002}) PushPsInt(context, value);
    PushPsInt(context, context->cacheLimit);
    return true;
}

bool PsSetCacheLimit(POSTSCRIPT_INTERPRETER* context) {
    PsHeld limit = PopPsOperand(context);
    if (!limit) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    context->cacheLimit = limit->GetInt();
    return true;
}

bool PsFontMatrixKludge(POSTSCRIPT_INTERPRETER* context) {
    auto* matrix = new CQZ_PostscriptVM_Object_Array;
    for (double value : {0.001, 0.0, 0.0, 0.001, 0.0, 0.0}) {
        matrix->Append(new CQZ_PostscriptVM_Object_Real(value));
    }
    context->operandStack.Push(matrix);
    return true;
}

bool PsUserTime(POSTSCRIPT_INTERPRETER* context) {
    PushPsInt(context, 0);
    return true;
}

bool PsVersion(POSTSCRIPT_INTERPRETER* context) {
    static const char kVersion[] = "1.0";
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(
        reinterpret_cast<const uint8_t*>(kVersion), sizeof kVersion - 1));
    return true;
}

// Names of the procedure itself are bound; nested procedures are left alone.
bool PsBind(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->operandStack.Peek(0);
    if (!top) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsProcedure(top)) return FailPs(context, PS_ERROR_TYPE_CHECK);
    static_cast<CQZ_PostscriptVM_Object_Array*>(top)->BindNames(context);
    return true;
}
