#pragma once
// Document structuring comments: the codes of "%%" and Illustrator "%AI"
// comments, the header check at the start of a file, and the sections the
// run goes through one by one. A failing operator inside the prolog, the
// defaults, a resource, the setup or a page setup skips to the end of the
// next setup or page setup section instead of ending the import; raster,
// non-printing layer and palette sections are skipped whole.
#include <cstdint>
#include <string>

struct POSTSCRIPT_INTERPRETER;
class CQZ_PostscriptVM_Object_CommentStructured;

// Codes of structured comments (20 is unused).
enum : int32_t {
    PS_DSC_OTHER = 1,
    PS_DSC_END_COMMENTS = 2,
    PS_DSC_BEGIN_PROLOG = 3,
    PS_DSC_END_PROLOG = 4,
    PS_DSC_BEGIN_RESOURCE = 5,
    PS_DSC_END_RESOURCE = 6,
    PS_DSC_BEGIN_SETUP = 7,
    PS_DSC_END_SETUP = 8,
    PS_DSC_PAGE = 9,
    PS_DSC_PAGE_TRAILER = 10,
    PS_DSC_BEGIN_PAGE_SETUP = 11,
    PS_DSC_END_PAGE_SETUP = 12,
    PS_DSC_TRAILER = 13,
    PS_DSC_BEGIN_DEFAULTS = 14,
    PS_DSC_END_DEFAULTS = 15,
    PS_DSC_INCLUDE_RESOURCE = 16,
    PS_DSC_BEGIN_BINARY = 17,
    PS_DSC_END_BINARY = 18,
    PS_DSC_EOF = 19,
    PS_DSC_AI_BEGIN_LAYER = 21,
    PS_DSC_AI_END_LAYER = 22,
    PS_DSC_AI_NOTE = 23,
    PS_DSC_AI_FILE = 24,
    PS_DSC_AI_BEGIN_RASTER = 25,
    PS_DSC_AI_END_RASTER = 26,
    PS_DSC_AI_BEGIN_NON_PRINTING = 27,
    PS_DSC_AI_END_NON_PRINTING = 28,
    PS_DSC_AI_BEGIN_PALETTE = 29,
    PS_DSC_AI_END_PALETTE = 30,
    // A document embedded in a page: its own pages are not the file's.
    PS_DSC_BEGIN_DOCUMENT = 31,
    PS_DSC_END_DOCUMENT = 32,
};

// What the header comments said; zeroed when made.
struct DSC_HEADER {
    int32_t languageLevel = 0;  // 0 when the header gives none
    // "%%BoundingBox:" of the header: the page that an unclipped
    // "clippath" answers.
    bool hasBoundingBox = false;
    double boundingBox[4] = {0, 0, 0, 0};  // x0 y0 x1 y1, points
};

// The code of a keyword; for "%AI<version>_<keyword>" also the version and
// the keyword after the underscore.
int32_t ClassifyStructuredComment(const std::string& keyword, int32_t& aiVersion,
                                  std::string& aiKeyword);

// Checks that the stream is a PostScript document (errorCode 11, or 12 for
// a PDF file, when not) and reads its header comments up to
// "%%EndComments" or the first name, which is left for the run. False when
// the check fails or the input ends inside the header.
bool ReadDscHeader(DSC_HEADER* header, POSTSCRIPT_INTERPRETER* context);

// Acts on one structured comment met by the run loop or a section: runs or
// skips a section, ends the run, decodes a binary section. Takes over the
// comment's reference. False ends the run.
bool HandleStructuredComment(POSTSCRIPT_INTERPRETER* context,
                             CQZ_PostscriptVM_Object_CommentStructured* comment);
