/*
 * Ends the page by swapping the context's callbacks. At the first showpage outside an embedded
 * document, PsShowPage saves the receiver's callbacks and user data in heldReceiver and installs
 * replacements that set morePages when something is painted. RestorePostscriptReceiver puts the
 * saved set back, and firstPageShown tells both whether a swap is in force.
 */
#include "importexport/postscript/ps_page.h"

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_gradient.h"

namespace {

POSTSCRIPT_INTERPRETER* Context(void* userData) {
    return static_cast<POSTSCRIPT_INTERPRETER*>(userData);
}

// What a later page paints only tells that there is one.
void NotePaintedPage(void* userData) {
    Context(userData)->morePages = 1;
}

}  // namespace

bool PsShowPage(POSTSCRIPT_INTERPRETER* context) {
    // A second swap would save the replacements over the receiver's own callbacks, which could
    // then not be restored.
    if (context->embeddedDocuments > 0 || context->firstPageShown) return true;
    context->firstPageShown = 1;
    POSTSCRIPT_INTERPRETER::HELD_RECEIVER& held = context->heldReceiver;
    held.userData = context->userData;
    held.OnSetPaintGradient = context->OnSetPaintGradient;
    held.OnShadingFill = context->OnShadingFill;
    held.OnSetColor = context->OnSetColor;
    held.OnStrokePath = context->OnStrokePath;
    held.OnFillPath = context->OnFillPath;
    held.OnClipPath = context->OnClipPath;
    held.OnImage = context->OnImage;
    // The gradients passed are the receiver's to free.
    context->userData = context;
    context->OnSetPaintGradient = [](CQZ_PostscriptParser_Gradient* gradient, void*) {
        delete gradient;
    };
    context->OnShadingFill = [](CQZ_PostscriptParser_Gradient* gradient, void* user) {
        delete gradient;
        NotePaintedPage(user);
    };
    // Setting a colour or a clip marks nothing on the page, so neither sets morePages.
    context->OnSetColor = nullptr;
    context->OnStrokePath = [](POSTSCRIPT_PATH*, void* user) { NotePaintedPage(user); };
    context->OnFillPath = [](POSTSCRIPT_PATH*, void* user) { NotePaintedPage(user); };
    context->OnClipPath = nullptr;
    context->OnImage = [](CQZ_PostscriptParser_Image*, void* user) { NotePaintedPage(user); };
    return true;
}

void RestorePostscriptReceiver(POSTSCRIPT_INTERPRETER* context) {
    // Without a swap heldReceiver holds no saved callbacks, and copying it back would overwrite
    // the live ones.
    if (!context->firstPageShown) return;
    context->firstPageShown = 0;
    const POSTSCRIPT_INTERPRETER::HELD_RECEIVER& held = context->heldReceiver;
    context->userData = held.userData;
    context->OnSetPaintGradient = held.OnSetPaintGradient;
    context->OnShadingFill = held.OnShadingFill;
    context->OnSetColor = held.OnSetColor;
    context->OnStrokePath = held.OnStrokePath;
    context->OnFillPath = held.OnFillPath;
    context->OnClipPath = held.OnClipPath;
    context->OnImage = held.OnImage;
    context->heldReceiver = {};
}
