/*
 * Turns the text of structured comments into codes and reads the comments at the head of a
 * document into a DSC_HEADER. ReadDscHeader checks how the stream opens, then pulls tokens from
 * the context's reader and offers each structured comment to the two header readers. It stops at
 * the end-of-comments code or at the first token that is no comment; that token waits in the
 * reader's pendingObject, so the run still gets it. ClassifyStructuredComment keeps no state and
 * answers through its result and two reference parameters.
 */
#include "importexport/postscript/ps_dsc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_trace.h"
#include "importexport/postscript/ps_values.h"

namespace {

struct PsDscKeyword {
    const char* keyword;
    int32_t code;
};

// Compared whole, in this order.
constexpr PsDscKeyword kPsDscExactKeywords[] = {
    {"%%BeginProlog", PS_DSC_BEGIN_PROLOG},
    {"%%EndProlog", PS_DSC_END_PROLOG},
    {"%%EndResource", PS_DSC_END_RESOURCE},
    {"%%BeginSetup", PS_DSC_BEGIN_SETUP},
    {"%%EndSetup", PS_DSC_END_SETUP},
    {"%%PageTrailer", PS_DSC_PAGE_TRAILER},
    {"%%BeginPageSetup", PS_DSC_BEGIN_PAGE_SETUP},
    {"%%EndPageSetup", PS_DSC_END_PAGE_SETUP},
    {"%%Trailer", PS_DSC_TRAILER},
    {"%%BeginDefaults", PS_DSC_BEGIN_DEFAULTS},
    {"%%EndDefaults", PS_DSC_END_DEFAULTS},
    {"%%IncludeResource:", PS_DSC_INCLUDE_RESOURCE},
    {"%%EOF", PS_DSC_EOF},
};

// Compared whole with the text after the version's underscore, so trailing dashes count:
// "%AI5_EndLayer--" matches, "%AI5_EndLayer" does not.
constexpr PsDscKeyword kPsIllustratorKeywords[] = {
    {"BeginLayer", PS_DSC_AI_BEGIN_LAYER},
    {"EndLayer--", PS_DSC_AI_END_LAYER},
    {"Note", PS_DSC_AI_NOTE},
    {"File", PS_DSC_AI_FILE},
    {"BeginRaster", PS_DSC_AI_BEGIN_RASTER},
    {"EndRaster", PS_DSC_AI_END_RASTER},
    {"Begin_NonPrinting", PS_DSC_AI_BEGIN_NON_PRINTING},
    {"End_NonPrinting--", PS_DSC_AI_END_NON_PRINTING},
    {"BeginPalette", PS_DSC_AI_BEGIN_PALETTE},
    {"EndPalette", PS_DSC_AI_END_PALETTE},
};

// A keyword shorter than the prefix compares unequal, because compare cuts its range at the end of
// the string.
bool PsKeywordHasPrefix(const std::string& keyword, const char* prefix) {
    return keyword.compare(0, std::strlen(prefix), prefix) == 0;
}

bool IsPsDscDigit(char c) {
    return c >= '0' && c <= '9';
}

void ReadPsLanguageLevel(DSC_HEADER* header, CQZ_PostscriptVM_Object_CommentStructured* comment) {
    if (comment->text != "%%LanguageLevel:" || comment->arguments.size() != 1) return;
    CQZ_PostscriptVM_Object* argument = comment->arguments[0];
    if (argument->typeCode == PS_TYPE_INTEGER || argument->typeCode == PS_TYPE_REAL) {
        header->languageLevel = argument->GetInt();
    }
}

// The numbers gather in a local box first, so a bad argument leaves the header's earlier box and
// flag untouched. A later valid comment replaces an earlier one.
void ReadPsBoundingBox(DSC_HEADER* header, CQZ_PostscriptVM_Object_CommentStructured* comment) {
    if (comment->text != "%%BoundingBox:" || comment->arguments.size() != 4) return;
    double box[4];
    for (int i = 0; i < 4; ++i) {
        CQZ_PostscriptVM_Object* argument = comment->arguments[i];
        if (argument->typeCode != PS_TYPE_INTEGER && argument->typeCode != PS_TYPE_REAL) return;
        box[i] = argument->GetReal();
        if (!std::isfinite(box[i])) return;
    }
    // Empty or reversed boxes are refused: "0 0 0 792" fails because x1 is not greater than x0.
    if (!(box[2] > box[0]) || !(box[3] > box[1])) return;
    std::copy(box, box + 4, header->boundingBox);
    header->hasBoundingBox = true;
}

}  // namespace

// The two outputs are written only on the "%AI" path; elsewhere they keep the caller's values.
// "%AI5_BeginRaster" gives version 5, keyword "BeginRaster" and PS_DSC_AI_BEGIN_RASTER.
int32_t ClassifyStructuredComment(const std::string& keyword, int32_t& aiVersion,
                                  std::string& aiKeyword) {
    for (const PsDscKeyword& exact : kPsDscExactKeywords) {
        if (keyword == exact.keyword) return exact.code;
    }
    if (PsKeywordHasPrefix(keyword, "%%BeginResource:")) return PS_DSC_BEGIN_RESOURCE;
    if (PsKeywordHasPrefix(keyword, "%%Page:")) return PS_DSC_PAGE;
    if (keyword == "%%EndComments") return PS_DSC_END_COMMENTS;
    if (PsKeywordHasPrefix(keyword, "%%BeginBinary:")) return PS_DSC_BEGIN_BINARY;
    if (PsKeywordHasPrefix(keyword, "%%EndBinary")) return PS_DSC_END_BINARY;
    if (PsKeywordHasPrefix(keyword, "%%BeginDocument:")) return PS_DSC_BEGIN_DOCUMENT;
    if (keyword == "%%EndDocument") return PS_DSC_END_DOCUMENT;
    // Also guarantees that keyword[3] below exists.
    if (keyword.size() <= 4) return PS_DSC_OTHER;
    if (!PsKeywordHasPrefix(keyword, "%AI") || !IsPsDscDigit(keyword[3])) return PS_DSC_OTHER;
    size_t pos = 3;
    int64_t version = 0;
    while (pos < keyword.size() && IsPsDscDigit(keyword[pos])) {
        // Growth stops at the 32-bit maximum while the remaining digits are still passed over. The
        // last multiplication starts below that maximum, so 64 bits hold its result, which is then
        // clamped.
        if (version < INT32_MAX) version = version * 10 + (keyword[pos] - '0');
        ++pos;
    }
    aiVersion = static_cast<int32_t>(version < INT32_MAX ? version : INT32_MAX);
    // Without an underscore the version is already set, but aiKeyword stays as it was.
    if (pos >= keyword.size() || keyword[pos] != '_') return PS_DSC_OTHER;
    aiKeyword = keyword.substr(pos + 1);
    for (const PsDscKeyword& illustrator : kPsIllustratorKeywords) {
        if (aiKeyword == illustrator.keyword) return illustrator.code;
    }
    return PS_DSC_OTHER;
}

// Only the opening check sets errorCode here; input that ends inside the header just answers
// false.
bool ReadDscHeader(DSC_HEADER* header, POSTSCRIPT_INTERPRETER* context) {
    POSTSCRIPT_READER& reader = context->reader;
    if (!FileHasPostScriptHeader(reader.stream)) {
        context->errorCode = PS_ERROR_NOT_POSTSCRIPT;
        if (FileHasPdfHeader(reader.stream)) context->errorCode = PS_ERROR_PDF_FILE;
        return false;
    }
    reader.DropLine();
    while (true) {
        CQZ_PostscriptVM_Object* object = reader.NextToken(0);
        if (!object) return false;
        if (object->typeCode == PS_TYPE_STRUCTURED_COMMENT) {
            auto* comment = static_cast<CQZ_PostscriptVM_Object_CommentStructured*>(object);
            PS_TRACE("TAG: %s", comment->text.c_str());
            ReadPsLanguageLevel(header, comment);
            ReadPsBoundingBox(header, comment);
            // Read before the release, which may end the comment's life.
            const bool end = comment->code == PS_DSC_END_COMMENTS;
            ReleaseObject(object);
            if (end) return true;
        } else if (object->typeCode == PS_TYPE_COMMENT) {
            ReleaseObject(object);
        } else {
            // The program's first instruction, whatever its type (a file
            // without "%%EndComments" may open with "0.5 0.5 scale"): the
            // run starts with it.
            reader.pendingObject = object;
            // The token's reference goes to the reader along with it, so this branch releases
            // nothing.
            return true;
        }
    }
}
