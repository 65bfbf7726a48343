/*
 * Sets up and tears down an interpreter context and reads values from its current graphics state.
 * Initialisation copies the limits, creates the account that live objects are charged to and then
 * builds the graphics states under it; release runs under the same account and lets go of it last.
 * The query functions fall back to a neutral value when there is no context or no current state.
 */
#include "importexport/postscript/postscript_interpreter.h"

#include <cmath>

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_cycles.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_image.h"
#include "importexport/postscript/ps_resources.h"

namespace {

// The depths are copied, so a later change to `limits` does not reach the stacks unless this runs
// again.
void ApplyPsStackLimits(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.maxSize = context->limits.operandStackDepth;
    context->dictStack.maxSize = context->limits.dictStackDepth;
    context->fileStack.maxSize = context->limits.fileStackDepth;
}

}  // namespace

// `limits` must be filled in beforehand, since both the account and the stack depths are taken
// from it. Old pointers are overwritten, not freed, so a used context goes through
// FreePostscriptInterpreter first.
POSTSCRIPT_INTERPRETER* InitPostscriptInterpreter(POSTSCRIPT_INTERPRETER* context) {
    context->userData = nullptr;
    context->OnSetPaintGradient = nullptr;
    context->OnShadingFill = nullptr;
    context->OnSetColor = nullptr;
    context->OnStrokePath = nullptr;
    context->OnFillPath = nullptr;
    context->OnSpare = nullptr;
    context->OnEndCompoundPath = nullptr;
    context->OnClipPath = nullptr;
    context->OnImage = nullptr;
    context->cacheLimit = 13003;
    // The reader points back at the context, so the context must keep its address from here on.
    context->reader.interpreter = context;
    context->tokenSource = nullptr;
    context->dscHeader = nullptr;
    context->globalMode = context->packingMode = 0;
    context->running = context->stopRequested = context->exitRequested = 0;
    context->errorCode = PS_ERROR_NONE;
    context->executionDepth = 0;
    context->operationCount = 0;
    context->cancelRequested = false;
    context->limitExceeded = 0;
    context->binaryImageDecoder = DefaultPostscriptImageDecoder();
    context->glyphSource = nullptr;
    context->undecodedImages = 0;
    context->account = new CQZ_PostscriptVM_Account(context->limits.liveObjects);
    ApplyPsStackLimits(context);
    // Must come before InitGraphicsStates, so that the objects created there are charged to this
    // context's account.
    CQZ_PostscriptAccountScope scope(context->account);
    InitGraphicsStates(context->graphicsStates);
    return context;
}

void FreePostscriptInterpreter(POSTSCRIPT_INTERPRETER* context) {
    {
        // The inner block ends the scope before the account is abandoned below; the releases
        // inside it still need the account.
        CQZ_PostscriptAccountScope scope(context->account);
        ReleaseResourceCategories(context->resourceStore);
        for (auto& [key, font] : context->fontDirectory) ReleaseObject(font);
        context->fontDirectory.clear();
        context->fontPrograms.clear();
        context->fontProgramBytes = 0;
        context->halftoneStack.ReleaseAll();
        FreeGraphicsStates(context->graphicsStates);
        context->dictStack.ReleaseAll();
        context->fileStack.ReleaseAll();
        ReleaseObject(context->programFile);
        context->programFile = nullptr;
        context->operandStack.ReleaseAll();
        context->reader.Free();
        // Comes after the context's own references are dropped, when objects that refer to each
        // other are what can still be alive.
        BreakPostscriptCycles(context->account);
    }
    delete context->dscHeader;
    context->dscHeader = nullptr;
    if (context->account) context->account->Abandon();
    context->account = nullptr;
}

// The slots belong to the current graphics state, so ask again after the program saves or restores
// one.
void** PostscriptReceiverSlots(POSTSCRIPT_INTERPRETER* context) {
    if (!context) return nullptr;
    CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context->graphicsStates);
    return state ? state->receiverSlots : nullptr;
}

MATRIX_3X3 PostscriptCurrentMatrix(POSTSCRIPT_INTERPRETER* context) {
    if (!context) return MATRIX_3X3::Identity();
    CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context->graphicsStates);
    return state ? state->ctm : MATRIX_3X3::Identity();
}

POSTSCRIPT_STROKE PostscriptCurrentStroke(POSTSCRIPT_INTERPRETER* context) {
    POSTSCRIPT_STROKE stroke;
    CQZ_PostscriptVM_Object_GState* state =
        context ? CurrentGraphicsState(context->graphicsStates) : nullptr;
    if (!state) return stroke;
    const MATRIX_3X3& m = state->ctm;
    // The square root of the determinant's size gives one factor for uneven scaling: axes scaled
    // by 2 and 8 give 4, so a width of 3 becomes 12. Taking the absolute value lets a mirrored
    // matrix work.
    const double scale = std::sqrt(std::fabs(m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0]));
    const auto device = [scale](double length) {
        const double value = length * scale;
        return std::isfinite(value) ? value : 0.0;
    };
    stroke.width = device(state->lineWidth);
    stroke.cap = state->lineCap;
    stroke.join = state->lineJoin;
    // A ratio, not a length, so it is not scaled.
    stroke.miterLimit = state->miterLimit;
    for (double length : state->dashLengths) stroke.dashes.push_back(device(length));
    return stroke;
}
