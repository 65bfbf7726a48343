#pragma once
// Parsed pattern, shading and shading function dictionaries. "makepattern"
// and "shfill" read a program's dictionaries into these native records; the
// gradient conversion reads the records. The parsed values live in fields,
// not in dictionary entries: looking a key up in a made pattern finds
// nothing.
//
// Parsing never fails the operator: a record keeps what was read before a
// missing or mistyped entry, and the gradient conversion decides what is
// usable. Integer entries ("Coords", "Domain", "BBox"...) keep the truncated
// value of a real.
#include <cstdint>
#include <vector>

#include "geometry/math/matrix.h"
#include "importexport/postscript/ps_dict.h"

struct POSTSCRIPT_INTERPRETER;

class CQZ_PostscriptVM_Object_DictShadingFunction : public CQZ_PostscriptVM_Object_Dict {
public:
    CQZ_PostscriptVM_Object_DictShadingFunction() : CQZ_PostscriptVM_Object_Dict("") {}
    // Releases the sub-functions.
    ~CQZ_PostscriptVM_Object_DictShadingFunction() override;
    bool InstallEntries() override;

    int32_t functionType = -1;  // 0 sampled, 2 exponential, 3 stitching
    int32_t bitsPerSample = 8;
    int32_t order = 1;
    double n = 0.0;  // exponent
    std::vector<int32_t> domain;
    std::vector<int32_t> range;
    std::vector<double> c0;
    std::vector<double> c1;
    std::vector<double> bounds;
    std::vector<int32_t> encode;
    std::vector<int32_t> decode;
    std::vector<int32_t> size;
    std::vector<uint8_t> samples;
    std::vector<CQZ_PostscriptVM_Object_DictShadingFunction*> functions;  // owned
};

class CQZ_PostscriptVM_Object_DictShading : public CQZ_PostscriptVM_Object_Dict {
public:
    CQZ_PostscriptVM_Object_DictShading() : CQZ_PostscriptVM_Object_Dict("") {}
    ~CQZ_PostscriptVM_Object_DictShading() override;
    bool InstallEntries() override;

    int32_t shadingType = -1;
    std::vector<double> background;
    std::vector<int32_t> coords;
    std::vector<int32_t> domain;
    std::vector<bool> extend;
    std::vector<int32_t> bBox;
    int32_t antiAlias = 0;
    CQZ_PostscriptVM_Object* colorSpace = nullptr;  // counted reference: a name or an array
    CQZ_PostscriptVM_Object_DictShadingFunction* function = nullptr;  // owned
    std::vector<CQZ_PostscriptVM_Object_DictShadingFunction*> functions;  // owned
};

class CQZ_PostscriptVM_Object_DictPattern : public CQZ_PostscriptVM_Object_Dict {
public:
    CQZ_PostscriptVM_Object_DictPattern() : CQZ_PostscriptVM_Object_Dict("") {}
    ~CQZ_PostscriptVM_Object_DictPattern() override;

    int32_t patternType = -1;  // 1 tiling, 2 shading
    CQZ_PostscriptVM_Object_DictShading* shading = nullptr;  // owned
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    int32_t paintType = 0;
    int32_t tilingType = 0;
    double xStep = 0.0;
    double yStep = 0.0;
    std::vector<int32_t> bBox;
    // The "PaintProc" object, held without a reference of its own: only
    // whether there is one matters.
    CQZ_PostscriptVM_Object* paintProc = nullptr;
};

// Each reads the program's dictionary into the record. The context counts
// the work (a "Functions" array may list the same dictionary many times, or
// a dictionary itself): past the budget or a nesting of sub-functions deeper
// than kMaxShadingFunctionNesting the parse stops.
void ParsePattern(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_DictPattern* pattern,
                  CQZ_PostscriptVM_Object_Dict* dict);
bool ParseShading(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_DictShading* shading,
                  CQZ_PostscriptVM_Object_Dict* dict);
bool ParseFunction(POSTSCRIPT_INTERPRETER* context,
                   CQZ_PostscriptVM_Object_DictShadingFunction* function,
                   CQZ_PostscriptVM_Object_Dict* dict, int32_t nesting = 0);

inline constexpr int32_t kMaxShadingFunctionNesting = 16;
