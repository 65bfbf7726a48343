#pragma once
// CQZ_PostscriptVM_Object_GState: a graphics state as a value, so that it can
// stand on the operand stack and in dictionaries. Its Clone is a new copy:
// "gsave" keeps the copy, and later changes to either leave the other alone.
#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_GState : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_GState() : CQZ_PostscriptVM_Object(PS_TYPE_GSTATE) {}
    CQZ_PostscriptVM_Object* Clone() override { return new CQZ_PostscriptVM_Object_GState; }
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
};
