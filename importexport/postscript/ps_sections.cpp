#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_binary_image.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_token_source.h"
#include "importexport/postscript/ps_trace.h"
#include "importexport/postscript/ps_values.h"

namespace {

CQZ_PostscriptVM_Object* NextPsSectionObject(POSTSCRIPT_INTERPRETER* context) {
    if (!context->tokenSource) return nullptr;
    return context->tokenSource->NextToken(context, 0);
}

int32_t PsCommentCode(const CQZ_PostscriptVM_Object* object) {
    if (object->typeCode != PS_TYPE_STRUCTURED_COMMENT) return 0;
    return static_cast<const CQZ_PostscriptVM_Object_CommentStructured*>(object)->code;
}

std::string PsArgumentText(const CQZ_PostscriptVM_Object_CommentStructured* comment, size_t index) {
    return index < comment->arguments.size() ? comment->arguments[index]->GetText() : std::string();
}

// Sections nest through the handler: each level counts as one level of
// execution, so a file of endless section starts ends with a limit check
// rather than on the native stack.
class PsSectionDepth {
public:
    explicit PsSectionDepth(POSTSCRIPT_INTERPRETER* c) : context(c) { ++context->executionDepth; }
    ~PsSectionDepth() { --context->executionDepth; }
    PsSectionDepth(const PsSectionDepth&) = delete;
    PsSectionDepth& operator=(const PsSectionDepth&) = delete;
    bool TooDeep() const { return context->executionDepth > context->limits.executionDepth; }

private:
    POSTSCRIPT_INTERPRETER* context;
};

bool FailPsSectionDepth(POSTSCRIPT_INTERPRETER* context) {
    context->limitExceeded = 1;
    context->errorCode = PS_ERROR_LIMIT_CHECK;
    return false;
}

// Skips to the end of the next setup or page setup section, or to "%%EOF".
bool RecoverToSectionEnd(POSTSCRIPT_INTERPRETER* context) {
    while (context->running) {
        CQZ_PostscriptVM_Object* object = NextPsSectionObject(context);
        if (!object) return false;
        const int32_t code = PsCommentCode(object);
        ReleaseObject(object);
        if (code == PS_DSC_END_SETUP || code == PS_DSC_END_PAGE_SETUP || code == PS_DSC_EOF) {
            return true;
        }
    }
    return false;
}

// Whether the input ended cleanly: a section whose closing comment is
// missing (a last page without "%%PageTrailer") ends with the file.
bool PsInputEndedCleanly(POSTSCRIPT_INTERPRETER* context) {
    const CQZ_PostscriptTokenSource* source = context->tokenSource;
    return source && source->AtEnd() && source->InputFailure() == 0;
}

bool RunSection(POSTSCRIPT_INTERPRETER* context, int32_t endCode, bool recovery) {
    PsSectionDepth depth(context);
    if (depth.TooDeep()) return FailPsSectionDepth(context);
    while (context->running) {
        CQZ_PostscriptVM_Object* object = NextPsSectionObject(context);
        if (!object) return PsInputEndedCleanly(context);
        if (object->typeCode == PS_TYPE_STRUCTURED_COMMENT) {
            if (PsCommentCode(object) == endCode) {
                ReleaseObject(object);
                return true;
            }
            auto* comment = static_cast<CQZ_PostscriptVM_Object_CommentStructured*>(object);
            if (!HandleStructuredComment(context, comment)) return false;
            continue;
        }
        if (!ExecuteObject(context, object)) {
            // A budget exceeded stays exceeded: nothing to recover from.
            if (!recovery || context->limitExceeded) return false;
            return RecoverToSectionEnd(context);
        }
    }
    // The file's end ("%%EOF", "%%Trailer") or its next page ended the run
    // inside the section: the section ends with it.
    return true;
}

bool SkipSection(POSTSCRIPT_INTERPRETER* context, int32_t endCode) {
    while (context->running) {
        CQZ_PostscriptVM_Object* object = NextPsSectionObject(context);
        if (!object) return false;
        const int32_t code = PsCommentCode(object);
        ReleaseObject(object);
        if (code == endCode) return true;
    }
    return false;
}

void IncludePsProcset(POSTSCRIPT_INTERPRETER* context,
                      const CQZ_PostscriptVM_Object_CommentStructured* comment) {
    if (comment->arguments.size() < 2 || PsArgumentText(comment, 0) != "procset") return;
    const std::string name = PsArgumentText(comment, 1);
    context->dictStack.Push(new CQZ_PostscriptVM_Object_Dict(name.c_str()));
}

// A section of image data; sections of other data hold no image and are
// passed over. When the decoder gives no record at all (no image
// dictionary before the section) the run ends with an error code, so the
// import can say that it is incomplete; pictures it cannot decode it counts
// in `undecodedImages` and the run goes on.
bool ReadBinaryImage(POSTSCRIPT_INTERPRETER* context,
                     const CQZ_PostscriptVM_Object_CommentStructured* comment) {
    PS_TRACE("BeginBinary: %s", PsArgumentText(comment, 1).c_str());
    if (!context->running || !context->tokenSource) return false;
    CQZ_PostscriptVM_Object* data =
        context->tokenSource->NextToken(context, PS_TOKEN_BINARY_SECTION);
    auto* section = dynamic_cast<CQZ_PostscriptVM_Object_StringBinaryData*>(data);
    if (!section) {
        ReleaseObject(data);
        return false;
    }
    if (section->headerLine != "img" && section->headerLine != "beginimage") {
        ReleaseObject(section);
        return true;
    }
    CQZ_PostscriptBinaryImageDecoder* decoder = context->binaryImageDecoder;
    CQZ_PostscriptParser_Image* image =
        decoder ? decoder->DecodeBinaryImage(context, section) : nullptr;
    ReleaseObject(section);
    if (!image) {
        if (context->errorCode == PS_ERROR_NONE) context->errorCode = PS_ERROR_BINARY_SECTION;
        return false;
    }
    if (context->OnImage && decoder->HasBitmap(image)) context->OnImage(image, context->userData);
    decoder->Destroy(image);
    return true;
}

bool HandlePsComment(POSTSCRIPT_INTERPRETER* context,
                     const CQZ_PostscriptVM_Object_CommentStructured* comment) {
    switch (comment->code) {
    case PS_DSC_BEGIN_PROLOG: return RunSection(context, PS_DSC_END_PROLOG, true);
    case PS_DSC_BEGIN_RESOURCE:
        PS_TRACE("BeginResource: %s", PsArgumentText(comment, 1).c_str());
        return RunSection(context, PS_DSC_END_RESOURCE, true);
    case PS_DSC_BEGIN_SETUP: return RunSection(context, PS_DSC_END_SETUP, true);
    case PS_DSC_PAGE:
        if (context->embeddedDocuments == 0 && ++context->pagesSeen > 1) {
            context->morePages = 1;
            context->running = 0;
            return true;
        }
        return RunSection(context, PS_DSC_PAGE_TRAILER, false);
    case PS_DSC_BEGIN_DOCUMENT: ++context->embeddedDocuments; return true;
    case PS_DSC_END_DOCUMENT:
        if (context->embeddedDocuments > 0) --context->embeddedDocuments;
        return true;
    case PS_DSC_BEGIN_PAGE_SETUP: return RunSection(context, PS_DSC_END_PAGE_SETUP, true);
    case PS_DSC_BEGIN_DEFAULTS: return RunSection(context, PS_DSC_END_DEFAULTS, true);
    case PS_DSC_TRAILER:
    case PS_DSC_EOF:
        // An included figure's own trailer and end leave the document running.
        if (context->embeddedDocuments == 0) context->running = 0;
        return true;
    case PS_DSC_INCLUDE_RESOURCE: IncludePsProcset(context, comment); return true;
    case PS_DSC_BEGIN_BINARY: return ReadBinaryImage(context, comment);
    case PS_DSC_AI_BEGIN_LAYER: return RunSection(context, PS_DSC_AI_END_LAYER, false);
    case PS_DSC_AI_BEGIN_RASTER: return SkipSection(context, PS_DSC_AI_END_RASTER);
    case PS_DSC_AI_BEGIN_NON_PRINTING: return SkipSection(context, PS_DSC_AI_END_NON_PRINTING);
    case PS_DSC_AI_BEGIN_PALETTE: return SkipSection(context, PS_DSC_AI_END_PALETTE);
    default: PS_TRACE("UNKNOWN: %s", comment->text.c_str()); return true;
    }
}

}  // namespace

bool HandleStructuredComment(POSTSCRIPT_INTERPRETER* context,
                             CQZ_PostscriptVM_Object_CommentStructured* comment) {
    const bool result = HandlePsComment(context, comment);
    ReleaseObject(comment);
    return result;
}
