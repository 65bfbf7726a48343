/*
 * Prepares the context for one file and runs it: clears the previous run's error, counters and
 * header, starts the reader on the file, then passes the header's language level to
 * RunPostscriptProgram.
 */
#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_run_loop.h"

bool RunPostscriptFile(POSTSCRIPT_INTERPRETER* context, FILE* file, int32_t flags) {
    CQZ_PostscriptAccountScope scope(context->account);
    context->errorCode = PS_ERROR_NONE;
    context->pagesSeen = context->embeddedDocuments = 0;
    context->morePages = 0;
    context->reader.StartRun(file);
    delete context->dscHeader;
    context->dscHeader = nullptr;
    // Stays 0 when bit 0 of flags skips the header; PostscriptLanguageLevel turns 0 into 3.
    int32_t languageLevel = 0;
    if ((flags & 1) == 0) {
        context->dscHeader = new DSC_HEADER;
        if (!ReadDscHeader(context->dscHeader, context)) {
            delete context->dscHeader;
            context->dscHeader = nullptr;
            return false;
        }
        languageLevel = context->dscHeader->languageLevel;
    }
    return RunPostscriptProgram(context, context->reader, languageLevel);
}
