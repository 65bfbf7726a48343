/*
 * Manages the list of graphics states, which owns a counted reference to each entry.
 * InitGraphicsStates comes first and FreeGraphicsStates last; in between, a push clones the
 * current state and a pop releases it, so a pointer from CurrentGraphicsState may be dead after a
 * pop.
 */
#include "importexport/postscript/ps_graphics_states.h"

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_gstate.h"

void InitGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states) {
    // Clearing releases nothing, so states of an earlier run must be released before this call.
    states.graphicsStateStack.clear();
    states.baseGraphicsState = new CQZ_PostscriptVM_Object_GState;
    states.graphicsStateStack.push_back(new CQZ_PostscriptVM_Object_GState);
    for (int i = 0; i < PS_TRANSFER_COUNT; ++i) {
        states.transfer[i] = new CQZ_PostscriptVM_Object_Proc;
        states.currentTransfer[i] = states.transfer[i];
    }
}

void FreeGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states) {
    for (int i = 0; i < PS_TRANSFER_COUNT; ++i) {
        ReleaseObject(states.transfer[i]);
        states.transfer[i] = nullptr;
        // These entries hold no counted reference of their own and are only forgotten.
        states.currentTransfer[i] = nullptr;
    }
    ReleaseGraphicsStates(states);
    ReleaseObject(states.baseGraphicsState);
    states.baseGraphicsState = nullptr;
    states.graphicsStateStack.shrink_to_fit();
}

CQZ_PostscriptVM_Object_GState* CurrentGraphicsState(POSTSCRIPT_GRAPHICS_STATES& states) {
    if (states.graphicsStateStack.empty()) return states.baseGraphicsState;
    return states.graphicsStateStack.back();
}

void PushGraphicsStateCopy(POSTSCRIPT_GRAPHICS_STATES& states) {
    CQZ_PostscriptVM_Object_GState* current = CurrentGraphicsState(states);
    // Null when the list is empty and there is no base state, as after FreeGraphicsStates.
    if (!current) return;
    states.graphicsStateStack.push_back(
        static_cast<CQZ_PostscriptVM_Object_GState*>(current->Clone()));
}

bool PopGraphicsState(POSTSCRIPT_GRAPHICS_STATES& states) {
    if (states.graphicsStateStack.size() < 2) return false;
    ReleaseObject(states.graphicsStateStack.back());
    states.graphicsStateStack.pop_back();
    return true;
}

void ReleaseGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states) {
    for (CQZ_PostscriptVM_Object_GState* state : states.graphicsStateStack) ReleaseObject(state);
    states.graphicsStateStack.clear();
}
