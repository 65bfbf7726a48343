/*
 * Turns the dictionaries of functions, shadings and patterns into typed objects. ParsePattern
 * chooses by PatternType; a shading pattern leads through ParseShading to ParseFunction, which
 * calls itself for stitching functions up to a nesting limit. A missing required entry ends a
 * parser with false, while a missing optional one leaves the field as it was. Results of nested
 * parses are ignored, so a partly filled object can stay in its parent. Parents own the function
 * and shading objects made for them and release them in their destructors.
 */
#include "importexport/postscript/ps_pattern.h"

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_string.h"

namespace {

bool IsArrayObject(const CQZ_PostscriptVM_Object* object) {
    return object &&
           (object->typeCode == PS_TYPE_ARRAY || object->typeCode == PS_TYPE_PACKED_ARRAY);
}

bool IsNumberObject(const CQZ_PostscriptVM_Object* object) {
    return object &&
           (object->typeCode == PS_TYPE_INTEGER || object->typeCode == PS_TYPE_REAL);
}

// The elements of an array entry, each counted as one operation; false
// (nothing read) when the entry is no array or the budget ran out.
bool ReadIntegers(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object,
                  std::vector<int32_t>& values) {
    if (!IsArrayObject(object)) return false;
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
    if (!CountPostscriptOperations(context, array->GetLength())) return false;
    // Clearing waits until both checks pass, so a missing or refused entry leaves the values the
    // caller already had. The parsers rely on this for optional entries.
    values.clear();
    for (int32_t i = 0; i < array->GetLength(); ++i) values.push_back(array->GetElementInt(i));
    return true;
}

bool ReadReals(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object,
               std::vector<double>& values) {
    if (!IsArrayObject(object)) return false;
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
    if (!CountPostscriptOperations(context, array->GetLength())) return false;
    values.clear();
    for (int32_t i = 0; i < array->GetLength(); ++i) {
        CQZ_PostscriptVM_Object* element = array->ElementAt(i);
        // A null element becomes 0.0 rather than being left out, which keeps the later numbers at
        // their own index.
        values.push_back(element ? element->GetReal() : 0.0);
    }
    return true;
}

// "C0" and "C1": an array of numbers or a single number.
void ReadColorEnd(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object* object,
                  std::vector<double>& values) {
    if (IsNumberObject(object)) {
        // One number becomes a one-component colour: 0.5 gives {0.5}. An entry that is neither
        // number nor array leaves the values as they were.
        values.assign(1, object->GetReal());
    } else {
        ReadReals(context, object, values);
    }
}

// The bytes a "DataSource" string stands for: a hexadecimal string its
// decoded bytes, others their own.
void ReadSampleBytes(CQZ_PostscriptVM_Object* object, std::vector<uint8_t>& samples) {
    samples.clear();
    if (auto* string = dynamic_cast<CQZ_PostscriptVM_Object_String*>(object)) {
        if (!string->GetBytes(samples)) samples.clear();
    }
}

CQZ_PostscriptVM_Object_Dict* AsDict(CQZ_PostscriptVM_Object* object) {
    return object && object->typeCode == PS_TYPE_DICT
               ? static_cast<CQZ_PostscriptVM_Object_Dict*>(object)
               : nullptr;
}

void ReleaseFunctions(std::vector<CQZ_PostscriptVM_Object_DictShadingFunction*>& functions) {
    std::vector<CQZ_PostscriptVM_Object_DictShadingFunction*> old;
    // The list is emptied before the first release, because a release may run destructors; the
    // member then no longer holds pointers that are being freed.
    old.swap(functions);
    for (CQZ_PostscriptVM_Object_DictShadingFunction* function : old) ReleaseObject(function);
}

// Domain, BitsPerSample, Size and DataSource are required. Order, Range, Encode and Decode may be
// missing, and the object then keeps its value for them. Fields read before a failure stay set.
bool ParseSampledFunction(POSTSCRIPT_INTERPRETER* context,
                          CQZ_PostscriptVM_Object_DictShadingFunction* function,
                          CQZ_PostscriptVM_Object_Dict* dict) {
    if (!ReadIntegers(context, dict->Lookup("Domain"), function->domain)) return false;
    CQZ_PostscriptVM_Object* bits = dict->Lookup("BitsPerSample");
    if (!IsNumberObject(bits)) return false;
    function->bitsPerSample = bits->GetInt();
    if (!ReadIntegers(context, dict->Lookup("Size"), function->size)) return false;
    CQZ_PostscriptVM_Object* source = dict->Lookup("DataSource");
    if (!source) return false;
    // Only a string supplies samples; a source of another type passes but leaves the samples as
    // they were. The string's length is charged before its bytes are copied.
    if (source->typeCode == PS_TYPE_STRING) {
        if (!CountPostscriptOperations(context, source->GetLength())) return false;
        ReadSampleBytes(source, function->samples);
    }
    CQZ_PostscriptVM_Object* order = dict->Lookup("Order");
    if (IsNumberObject(order)) function->order = order->GetInt();
    ReadIntegers(context, dict->Lookup("Range"), function->range);
    ReadIntegers(context, dict->Lookup("Encode"), function->encode);
    ReadIntegers(context, dict->Lookup("Decode"), function->decode);
    return true;
}

// Domain and a numeric N are required; C0, C1 and Range keep their former values when absent.
bool ParseExponentialFunction(POSTSCRIPT_INTERPRETER* context,
                              CQZ_PostscriptVM_Object_DictShadingFunction* function,
                              CQZ_PostscriptVM_Object_Dict* dict) {
    if (!ReadIntegers(context, dict->Lookup("Domain"), function->domain)) return false;
    CQZ_PostscriptVM_Object* exponent = dict->Lookup("N");
    if (!IsNumberObject(exponent)) return false;
    function->n = exponent->GetReal();
    ReadIntegers(context, dict->Lookup("Range"), function->range);
    ReadColorEnd(context, dict->Lookup("C0"), function->c0);
    ReadColorEnd(context, dict->Lookup("C1"), function->c1);
    return true;
}

bool ParseStitchingFunction(POSTSCRIPT_INTERPRETER* context,
                            CQZ_PostscriptVM_Object_DictShadingFunction* function,
                            CQZ_PostscriptVM_Object_Dict* dict, int32_t nesting) {
    if (!ReadIntegers(context, dict->Lookup("Domain"), function->domain)) return false;
    if (!ReadReals(context, dict->Lookup("Bounds"), function->bounds)) return false;
    if (!ReadIntegers(context, dict->Lookup("Encode"), function->encode)) return false;
    CQZ_PostscriptVM_Object* list = dict->Lookup("Functions");
    if (!IsArrayObject(list)) return false;
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(list);
    for (int32_t i = 0; i < array->GetLength(); ++i) {
        CQZ_PostscriptVM_Object_Dict* element = AsDict(array->ElementAt(i));
        if (!element) continue;
        // Charged per sub-function because nested lists multiply: three levels of ten entries each
        // make 10 + 100 + 1000 = 1110 objects.
        if (!CountPostscriptOperation(context)) return false;
        auto* sub = new CQZ_PostscriptVM_Object_DictShadingFunction;
        // The parent takes ownership before parsing starts, so a sub-function is released with it
        // wherever parsing stops.
        function->functions.push_back(sub);
        // The result is ignored: a sub-function that fails keeps its slot with what was read so
        // far.
        ParseFunction(context, sub, element, nesting + 1);
    }
    ReadIntegers(context, dict->Lookup("Range"), function->range);
    return true;
}

}  // namespace

CQZ_PostscriptVM_Object_DictShadingFunction::~CQZ_PostscriptVM_Object_DictShadingFunction() {
    ReleaseFunctions(functions);
}

// Resets the scalars and the samples, so an Order missing from the dictionary means 1 afterwards.
bool CQZ_PostscriptVM_Object_DictShadingFunction::InstallEntries() {
    bitsPerSample = 8;
    order = 1;
    n = 0.0;
    samples.clear();
    return true;
}

CQZ_PostscriptVM_Object_DictShading::~CQZ_PostscriptVM_Object_DictShading() {
    ReleaseObject(colorSpace);
    ReleaseObject(function);
    ReleaseFunctions(functions);
}

bool CQZ_PostscriptVM_Object_DictShading::InstallEntries() {
    ReleaseObject(colorSpace);
    colorSpace = nullptr;
    ReleaseObject(function);
    function = nullptr;
    antiAlias = 0;
    return true;
}

// Releases the shading alone, the one object the pattern holds a reference to; paintProc is
// borrowed.
CQZ_PostscriptVM_Object_DictPattern::~CQZ_PostscriptVM_Object_DictPattern() {
    ReleaseObject(shading);
}

bool ParseFunction(POSTSCRIPT_INTERPRETER* context,
                   CQZ_PostscriptVM_Object_DictShadingFunction* function,
                   CQZ_PostscriptVM_Object_Dict* dict, int32_t nesting) {
    // Checked before any lookup, so a function list that contains itself ends here instead of
    // exhausting the stack.
    if (nesting > kMaxShadingFunctionNesting) return false;
    CQZ_PostscriptVM_Object* type = dict->Lookup("FunctionType");
    if (!type || type->typeCode != PS_TYPE_INTEGER) return false;
    function->functionType = type->GetInt();
    switch (function->functionType) {
    case 0: return ParseSampledFunction(context, function, dict);
    case 2: return ParseExponentialFunction(context, function, dict);
    case 3: return ParseStitchingFunction(context, function, dict, nesting);
    default: return false;
    }
}

bool ParseShading(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_DictShading* shading,
                  CQZ_PostscriptVM_Object_Dict* dict) {
    CQZ_PostscriptVM_Object* type = dict->Lookup("ShadingType");
    if (!type || type->typeCode != PS_TYPE_INTEGER) return false;
    shading->shadingType = type->GetInt();
    // A shading of type 1 counts as parsed with only its type recorded; no other field is filled.
    if (shading->shadingType == 1) return true;
    if (shading->shadingType != 2 && shading->shadingType != 3) return false;

    CQZ_PostscriptVM_Object* space = dict->Lookup("ColorSpace");
    if (!space) return false;
    ReleaseObject(shading->colorSpace);
    shading->colorSpace = RetainObject(space);

    CQZ_PostscriptVM_Object* coords = dict->Lookup("Coords");
    // Type 2 runs between two points, x and y each, so 4 numbers; type 3 runs between two circles
    // with a radius each, so 6. Another length rejects the shading.
    const int32_t coordCount = shading->shadingType == 2 ? 4 : 6;
    if (!IsArrayObject(coords) || coords->GetLength() != coordCount) return false;
    ReadIntegers(context, coords, shading->coords);

    CQZ_PostscriptVM_Object* function = dict->Lookup("Function");
    // Function may be one dictionary or an array. A single one goes to `function`, an array to
    // `functions`, and anything else fails the shading.
    if (CQZ_PostscriptVM_Object_Dict* single = AsDict(function)) {
        ReleaseObject(shading->function);
        shading->function = new CQZ_PostscriptVM_Object_DictShadingFunction;
        ParseFunction(context, shading->function, single);
    } else if (IsArrayObject(function)) {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(function);
        for (int32_t i = 0; i < array->GetLength(); ++i) {
            if (!CountPostscriptOperation(context)) return false;
            // An object is made even when the element is no dictionary, so the index in
            // `functions` matches the index in the array.
            auto* element = new CQZ_PostscriptVM_Object_DictShadingFunction;
            shading->functions.push_back(element);
            if (CQZ_PostscriptVM_Object_Dict* part = AsDict(array->ElementAt(i))) {
                ParseFunction(context, element, part);
            }
        }
    } else {
        return false;
    }

    ReadReals(context, dict->Lookup("Background"), shading->background);
    ReadIntegers(context, dict->Lookup("BBox"), shading->bBox);
    CQZ_PostscriptVM_Object* antiAlias = dict->Lookup("AntiAlias");
    if (antiAlias && antiAlias->typeCode == PS_TYPE_BOOLEAN) {
        shading->antiAlias = antiAlias->GetInt() != 0 ? 1 : 0;
    }
    ReadIntegers(context, dict->Lookup("Domain"), shading->domain);
    std::vector<int32_t> extend;
    // Read into a temporary list because the values are reduced to flags: {1, 0} becomes true,
    // false. If the read fails, the earlier flags stay.
    if (ReadIntegers(context, dict->Lookup("Extend"), extend)) {
        shading->extend.clear();
        for (int32_t value : extend) shading->extend.push_back(value != 0);
    }
    return true;
}

namespace {

void ParseTilingPattern(POSTSCRIPT_INTERPRETER* context,
                        CQZ_PostscriptVM_Object_DictPattern* pattern,
                        CQZ_PostscriptVM_Object_Dict* dict) {
    pattern->patternType = 1;
    ReadIntegers(context, dict->Lookup("BBox"), pattern->bBox);
    // Borrowed: no reference is taken, so it is usable only while something else, such as the
    // dictionary, keeps the procedure alive.
    pattern->paintProc = dict->Lookup("PaintProc");
    if (CQZ_PostscriptVM_Object* paint = dict->Lookup("PaintType"); IsNumberObject(paint)) {
        pattern->paintType = paint->GetInt();
    }
    if (CQZ_PostscriptVM_Object* tiling = dict->Lookup("TilingType"); IsNumberObject(tiling)) {
        pattern->tilingType = tiling->GetInt();
    }
    if (CQZ_PostscriptVM_Object* x = dict->Lookup("XStep"); IsNumberObject(x)) {
        pattern->xStep = x->GetReal();
    }
    if (CQZ_PostscriptVM_Object* y = dict->Lookup("YStep"); IsNumberObject(y)) {
        pattern->yStep = y->GetReal();
    }
}

void ParseShadingPattern(POSTSCRIPT_INTERPRETER* context,
                         CQZ_PostscriptVM_Object_DictPattern* pattern,
                         CQZ_PostscriptVM_Object_Dict* dict) {
    pattern->patternType = 2;
    CQZ_PostscriptVM_Object_Dict* shadingDict = AsDict(dict->Lookup("Shading"));
    // The type is already 2 here, so a pattern without a Shading dictionary still reads as a
    // shading pattern, with its shading left as it was.
    if (!shadingDict) return;
    ReleaseObject(pattern->shading);
    pattern->shading = new CQZ_PostscriptVM_Object_DictShading;
    // A failure is not reported; the shading stays attached with the fields read up to then.
    ParseShading(context, pattern->shading, shadingDict);
}

}  // namespace

void ParsePattern(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_DictPattern* pattern,
                  CQZ_PostscriptVM_Object_Dict* dict) {
    CQZ_PostscriptVM_Object* type = dict->Lookup("PatternType");
    // A missing or non-integer type, or a type other than 1 and 2, leaves the pattern untouched.
    if (!type || type->typeCode != PS_TYPE_INTEGER) return;
    if (type->GetInt() == 1) {
        ParseTilingPattern(context, pattern, dict);
    } else if (type->GetInt() == 2) {
        ParseShadingPattern(context, pattern, dict);
    }
}
