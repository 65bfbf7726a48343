// Dictionary operators and the named dictionaries of the run. Entries are
// keyed by the key's text, so every number addresses the entry under the
// empty text. Page-device and parameter operators take their operands and
// change nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_values.h"

namespace {

// Returns a borrowed pointer that the caller must not release; the dictionary stack keeps its
// reference. It is null when the stack is empty or its top is no dictionary: PsDef and PsStore
// then report an underflow, while PsCurrentDict pushes a null object.
CQZ_PostscriptVM_Object_Dict* CurrentPsDict(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* top = context->dictStack.Peek(0);
    return top && top->typeCode == PS_TYPE_DICT ? static_cast<CQZ_PostscriptVM_Object_Dict*>(top)
                                                : nullptr;
}

// Pushes a named dictionary with a new reference (null while there is none,
// outside a run).
bool PushPsDict(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_Dict* dict) {
    // The operand stack drops its references as operands are consumed. Without a reference of its
    // own, popping this operand would take away the one the dictionary stack relies on.
    context->operandStack.Push(dict ? RetainObject(dict) : new CQZ_PostscriptVM_Object_Null);
    return true;
}

// Pops the value, then the key; a missing key drops the value.
bool PopPsKeyAndValue(POSTSCRIPT_INTERPRETER* context, PsHeld& key, PsHeld& value) {
    value = PopPsOperand(context);
    if (!value) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The key's text is charged before the caller reads it for the look-up. When the count fails,
    // both operands are already off the stack and the caller returns at once.
    return CountPsKeyText(context, key.get());
}

// Accepts literal names and numbers; a string or an executable name is refused. Only PsDef asks
// this, while PsStore goes straight to the key's text.
bool IsPsDefinableKey(const CQZ_PostscriptVM_Object* key) {
    return (key->typeCode == PS_TYPE_NAME && key->executable == 0) || IsPsNumber(key);
}

}  // namespace

bool PsBegin(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // "{...} begin": the procedure is to leave the dictionary.
    if (object->typeCode != PS_TYPE_DICT && object->executable == 1) {
        // The result of the run is not looked at; what counts is the object on top of the stack
        // afterwards. A dictionary marked executable does not come here, since its type is tested
        // first.
        object->Execute(context);
        object = PopPsOperand(context);
        if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    }
    if (object->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // release() hands the operand's reference to the dictionary stack, which holds it until PsEnd
    // pops the dictionary and releases it.
    context->dictStack.Push(object.release());
    return true;
}

bool PsEnd(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* dict = context->dictStack.Pop();
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    ReleaseObject(dict);
    return true;
}

bool PsDef(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key, value;
    if (!PopPsKeyAndValue(context, key, value)) return false;
    if (!IsPsDefinableKey(key.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    CQZ_PostscriptVM_Object_Dict* dict = CurrentPsDict(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // A true result means that the dictionary has taken over the value's reference, so the holder
    // must let go of it or it would be released twice. On false the holder keeps it and drops it
    // on return. The operator returns true in both cases.
    if (dict->PutObject(key.get(), value.get())) value.release();
    return true;
}

bool PsLoad(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!CountPsKeyText(context, key.get())) return false;
    CQZ_PostscriptVM_Object* value = context->dictStack.LookupName(key->GetText());
    if (!value) return FailPs(context, PS_ERROR_UNDEFINED);
    // LookupName leaves the reference with the dictionary, so the operand stack needs one of its
    // own.
    context->operandStack.Push(RetainObject(value));
    return true;
}

bool PsStore(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key, value;
    if (!PopPsKeyAndValue(context, key, value)) return false;
    const std::string text = key->GetText();
    const std::vector<CQZ_PostscriptVM_Object*>& dicts = context->dictStack.elements;
    // The search runs from the last element back and stops at the first dictionary that has the
    // key. If two dictionaries on the stack hold "x", only the one nearer the end is changed and
    // the other keeps its value.
    for (auto it = dicts.rbegin(); it != dicts.rend(); ++it) {
        if ((*it)->typeCode != PS_TYPE_DICT) continue;
        auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(*it);
        if (dict->Lookup(text)) {
            // Lookup has just shown that the entry exists, so the reference is handed over without
            // testing a result, unlike with Put below.
            dict->Replace(text, value.release());
            return true;
        }
    }
    // No dictionary on the stack has the key, so the entry is made in the current one, as "def"
    // would do. Put reports whether it took the value, and the reference is given up only then.
    CQZ_PostscriptVM_Object_Dict* dict = CurrentPsDict(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (dict->Put(text.c_str(), value.get())) value.release();
    return true;
}

bool PsKnown(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld dict = PopPsOperand(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // A null in place of the dictionary answers false before the key's text is charged or read;
    // other types that are no dictionary fail.
    if (dict->typeCode == PS_TYPE_NULL) {
        PushPsBool(context, false);
        return true;
    }
    if (dict->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);
    if (!CountPsKeyText(context, key.get())) return false;
    PushPsBool(context,
               static_cast<CQZ_PostscriptVM_Object_Dict*>(dict.get())->Lookup(key->GetText()));
    return true;
}

bool PsWhere(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!CountPsKeyText(context, key.get())) return false;
    CQZ_PostscriptVM_Object_Dict* where = nullptr;
    // LookupName also reports the dictionary that holds the entry. That pointer is borrowed, hence
    // the new reference below. The dictionary goes on the stack before the boolean, so that a
    // program can test the answer on top first; when nothing is found, false stands alone.
    if (context->dictStack.LookupName(key->GetText(), &where) && where) {
        context->operandStack.Push(RetainObject(where));
        PushPsBool(context, true);
    } else {
        PushPsBool(context, false);
    }
    return true;
}

bool PsUndef(POSTSCRIPT_INTERPRETER* context) {
    return PsDiscardTwo(context);
}

bool PsDict(POSTSCRIPT_INTERPRETER* context) {
    PsHeld size = PopPsOperand(context);
    if (!size) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsNumber(size.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // The size has to be a number but is not used further: "1 dict" and "500 dict" both give the
    // same kind of new, empty dictionary.
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Dict);
    return true;
}

// A null stands for a font ("findfont" answers null), and font set-ups ask
// for its size: it counts as an empty dictionary, as "known" treats it.
bool PsMaxLength(POSTSCRIPT_INTERPRETER* context) {
    PsHeld dict = PopPsOperand(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (dict->typeCode != PS_TYPE_DICT && dict->typeCode != PS_TYPE_NULL) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    PushPsInt(context, dict->GetLength());
    return true;
}

bool PsCurrentDict(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, CurrentPsDict(context));
}

bool PsCountDictStack(POSTSCRIPT_INTERPRETER* context) {
    PushPsInt(context, context->dictStack.Size());
    return true;
}

bool PsDictStack(POSTSCRIPT_INTERPRETER* context) {
    PsHeld operand = PopPsOperand(context);
    if (!operand) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (operand->typeCode != PS_TYPE_ARRAY) return FailPs(context, PS_ERROR_TYPE_CHECK);
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(operand.get());
    const int32_t count = context->dictStack.Size();
    // Both limits are needed: the loop must not read past the dictionary stack nor write past the
    // array. Each element gets its own reference, since the dictionaries also stay on the stack.
    for (int32_t i = 0; i < count && i < array->GetLength(); ++i) {
        array->SetElement(i, RetainObject(context->dictStack.At(i)));
    }
    if (count > 0 && array->GetLength() >= count) {
        // Only the filled part is the answer: with three dictionaries and an array of five, the
        // interval covers elements 0 to 2.
        context->operandStack.Push(array->GetInterval(0, count));
    }
    return true;
}

// The named dictionaries are handed out by reference, not as copies, so an entry that a program
// puts into the operand changes the dictionary of the run.
bool PsSystemDict(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.systemdict);
}

bool PsUserDict(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.userdict);
}

bool PsGlobalDict(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.globaldict);
}

bool PsErrorDict(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.errordict);
}

bool PsInternalDict(POSTSCRIPT_INTERPRETER* context) {
    // The operand is taken off and dropped at once; neither its type nor its value affects the
    // answer.
    if (!PopPsOperand(context)) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    return PushPsDict(context, context->dictStack.internaldict);
}

bool PsGlobalFontDirectory(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.GlobalFontDirectory);
}

bool PsCurrentPageDevice(POSTSCRIPT_INTERPRETER* context) {
    return PushPsDict(context, context->dictStack.pagedevicedict);
}

bool PsCurrentSystemParams(POSTSCRIPT_INTERPRETER* context) {
    // Every call makes a new dictionary, so entries that a program adds to it are absent from the
    // next answer. PsCurrentPageDevice differs: it hands out the one dictionary of the run.
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Dict);
    return true;
}

// "setuserparams" and "setpagedevice".
bool PsTakeParameterDict(POSTSCRIPT_INTERPRETER* context) {
    PsHeld dict = PopPsOperand(context);
    if (!dict) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The type is the only thing tested; the entries are not read, and the dictionary is dropped
    // on return.
    if (dict->typeCode != PS_TYPE_DICT) return FailPs(context, PS_ERROR_TYPE_CHECK);
    return true;
}
