#pragma once
// The list of graphics states that "gsave" and "grestore" work on. The last
// state of the list is the current one; while the list is empty (after a
// run) the base state stands in.
#include <vector>

class CQZ_PostscriptVM_Object_GState;
class CQZ_PostscriptVM_Object_Proc;

enum : int {
    PS_TRANSFER_RED = 0,
    PS_TRANSFER_GREEN = 1,
    PS_TRANSFER_BLUE = 2,
    PS_TRANSFER_GRAY = 3,
    PS_TRANSFER_COUNT = 4,
};

struct POSTSCRIPT_GRAPHICS_STATES {
    std::vector<CQZ_PostscriptVM_Object_GState*> graphicsStateStack;  // owned references
    CQZ_PostscriptVM_Object_GState* baseGraphicsState = nullptr;      // owned
    CQZ_PostscriptVM_Object_Proc* transfer[PS_TRANSFER_COUNT] = {};   // owned references
    // What the transfer operators read and replace; the four above at first.
    CQZ_PostscriptVM_Object_Proc* currentTransfer[PS_TRANSFER_COUNT] = {};
};

// An empty list, the base state, one state in the list, four empty transfer
// procedures that are also the current ones.
void InitGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states);
// Releases the transfer procedures and every state, and the base state.
void FreeGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states);
// The last state of the list, else the base state.
CQZ_PostscriptVM_Object_GState* CurrentGraphicsState(POSTSCRIPT_GRAPHICS_STATES& states);
// Appends a copy of the current state.
void PushGraphicsStateCopy(POSTSCRIPT_GRAPHICS_STATES& states);
// Drops the last state; false, changing nothing, while the list holds
// fewer than two.
bool PopGraphicsState(POSTSCRIPT_GRAPHICS_STATES& states);
// Releases every state of the list and empties it.
void ReleaseGraphicsStates(POSTSCRIPT_GRAPHICS_STATES& states);
