// Font, text and font-cache operators, and three small system queries. The
// interpreter has no fonts: these operators only keep the operand stack in
// the shape a file expects. A font that a file looks up is a dictionary of
// the entries every font has (the font set-ups of typesetters copy it and
// walk its encoding); the current font is null. Shown text paints nothing.
#include <cstdint>
#include <string>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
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

}  // namespace

// "key findfont font": a font dictionary named after the key, with a
// Type 1 font's entries: its type, its matrix of 1/1000 of the size, an
// empty box and a full 256-entry encoding.
bool PsFindFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!PsIsoLatin1Encoding(context)) return false;
    PsHeld encoding = PopPsOperand(context);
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

// "font matrix makefont" and "font scale scalefont": the same font (no
// glyph is drawn at any size); null for anything else where a font was.
bool PsMakeFont(POSTSCRIPT_INTERPRETER* context) {
    if (!DiscardPsOperands(context, 1)) return false;
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (font->typeCode != PS_TYPE_DICT) return PushPsNull(context);
    context->operandStack.Push(font.release());
    return true;
}

// "key font definefont font": the font itself, which the file goes on to
// copy, scale and set.
bool PsDefineFont(POSTSCRIPT_INTERPRETER* context) {
    PsHeld font = PopPsOperand(context);
    if (!font) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!DiscardPsOperands(context, 1)) return false;
    if (font->typeCode != PS_TYPE_DICT) return PushPsNull(context);
    context->operandStack.Push(font.release());
    return true;
}

// "null" and "currentfont".
bool PsNull(POSTSCRIPT_INTERPRETER* context) {
    return PushPsNull(context);
}

// "string stringwidth wx wy": text is never drawn, so it advances by
// nothing; the two numbers keep the stack as the programs that centre or
// right-align their labels expect.
bool PsStringWidth(POSTSCRIPT_INTERPRETER* context) {
    if (!DiscardPsOperands(context, 1)) return false;
    PushPsReal(context, 0.0);
    PushPsReal(context, 0.0);
    return true;
}

// The ISO Latin-1 encoding vector, which programs copy into the encodings
// of the fonts they re-encode.
bool PsIsoLatin1Encoding(POSTSCRIPT_INTERPRETER* context) {
    static const char* const kNames[256] = {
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
    auto* vector = new CQZ_PostscriptVM_Object_Array;
    for (const char* name : kNames) {
        vector->Append(new CQZ_PostscriptVM_Object_Name(name ? name : ".notdef", 0));
    }
    context->operandStack.Push(vector);
    return true;
}

bool PsAShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 3);
}

// "awidthshow" and "setcachedevice".
bool PsAWidthShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 6);
}

bool PsSetCacheDevice2(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 10);
}

// "xshow", "yshow" and "xyshow".
bool PsXYShow(POSTSCRIPT_INTERPRETER* context) {
    return DiscardPsOperands(context, 2);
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
