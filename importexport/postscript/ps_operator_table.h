#pragma once
// The operator classes behind the names of systemdict: one class per name,
// each running a behaviour function. Several classes may run one behaviour
// ("rand" and "rrand"); Clone makes a fresh operator of the same class with
// empty text, so a copy runs what its original runs.
#include <cstdint>

#include "importexport/postscript/ps_operator.h"

struct POSTSCRIPT_INTERPRETER;
class CQZ_PostscriptVM_Object_DictSystem;

using PsOperatorBehaviour = bool (*)(POSTSCRIPT_INTERPRETER*);

template <typename Self, PsOperatorBehaviour Behaviour>
class CQZ_PostscriptVM_Object_OperatorWith : public CQZ_PostscriptVM_Object_Operator {
public:
    CQZ_PostscriptVM_Object* Clone() override { return new Self; }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override { return Behaviour(context); }
};

// The groups of systemdict names, by the kind of work their behaviour does.
enum class PsOperatorGroup : int32_t {
    NoEffect,
    DiscardOne,
    DiscardFour,
    Constant,
    OperandStack,
    Arithmetic,
    Relational,
    Control,
    Files,
    Text,
    Composite,
    Conversion,
    VirtualMemory,
    Dictionaries,
    Resources,
    Miscellaneous,
    GraphicsState,
    Colour,
    Painting,
    Matrices,
    PathConstruction,
    Shading,
    Images,
    Patterns,
};

struct PS_OPERATOR_ENTRY {
    const char* name;
    CQZ_PostscriptVM_Object* (*make)();  // null: the languagelevel integer
    PsOperatorGroup group;
};

// The systemdict entries built so far, in registration order.
const PS_OPERATOR_ENTRY* PostscriptSystemOperators(int32_t* count);

// A fresh operator of the systemdict class behind an Illustrator name that
// runs a systemdict operator ("w" is "setlinewidth", "m" is "moveto"...).
CQZ_PostscriptVM_Object* MakeSystemPsOperator(const char* aiName);

// Registers every entry of the table in the dictionary.
void InstallSystemOperators(CQZ_PostscriptVM_Object_DictSystem* dict);
