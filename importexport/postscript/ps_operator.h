#pragma once
// CQZ_PostscriptVM_Object_Operator: the base of every operator. An operator
// lives in a dictionary under its name (which registration writes into its
// text) and carries its behaviour in Execute; its Clone is a fresh operator
// of the same class.
#include "importexport/postscript/ps_object.h"

class CQZ_PostscriptVM_Object_Operator : public CQZ_PostscriptVM_Object {
public:
    CQZ_PostscriptVM_Object_Operator() : CQZ_PostscriptVM_Object(PS_TYPE_OPERATOR) {
        executable = 1;
    }
    CQZ_PostscriptVM_Object* Copy() override { return Clone(); }
    // No effect; success.
    bool Execute(POSTSCRIPT_INTERPRETER*) override { return true; }
};
