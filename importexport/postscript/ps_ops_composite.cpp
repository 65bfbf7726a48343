// Arrays, strings and dictionaries as containers. Every element is an object
// of its own, so a length is checked against the context's object budget
// before anything is made: a hostile "2147483647 array" fails at once
// instead of taking the machine's memory.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_operand_helpers.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace {

// Whether a container of `count` elements (and the container itself) fits
// the budget; nothing is reserved, so a refused request leaves the run going.
bool PsContainerFits(const POSTSCRIPT_INTERPRETER* context, int64_t count) {
    // The strict comparison leaves room for the container itself: with a limit of 100 and 90 live
    // objects, 9 elements fit and 10 do not. A context without an account has no limit.
    const CQZ_PostscriptVM_Account* account = context->account;
    return !account || count < account->liveLimit - account->liveObjects;
}

bool IsPsArrayOrString(const CQZ_PostscriptVM_Object* object) {
    return object->typeCode == PS_TYPE_ARRAY || object->typeCode == PS_TYPE_STRING;
}

// A character as PostScript reads it, 0 to 255, whether the cell holds a
// byte of the source text or a signed byte stored by "put".
int32_t PsCharacterAt(const CQZ_PostscriptVM_Object_Array* string, int32_t index) {
    // The mask brings a signed byte back into range: a stored -1 reads as 255.
    return string->GetElementInt(index) & 0xFF;
}

// Element `index` of an array or a string as a new reference.
CQZ_PostscriptVM_Object* PsElementValue(CQZ_PostscriptVM_Object_Array* container, int32_t index) {
    // A string has no element objects to hand out as they are: "A" gives a new integer 65. The
    // caller owns the result in this case as in the array case.
    if (container->typeCode == PS_TYPE_STRING) {
        return new CQZ_PostscriptVM_Object_Int(PsCharacterAt(container, index));
    }
    CQZ_PostscriptVM_Object* element = container->ElementAt(index);
    // An array cell that was never filled reads as a null object, so callers need not test for a
    // null pointer.
    return element ? element->Clone() : new CQZ_PostscriptVM_Object_Null;
}

// Stores the value (its reference moves) into an array or a string.
void PsStoreElement(CQZ_PostscriptVM_Object_Array* container, int32_t index,
                    CQZ_PostscriptVM_Object* value) {
    // A string cell takes just the character number, so the value object has done its work and is
    // released here. An array keeps the object itself, and it is released here only if SetElement
    // refuses it. In either case the caller must not use the value afterwards.
    if (container->typeCode == PS_TYPE_STRING) {
        static_cast<CQZ_PostscriptVM_Object_String*>(container)->SetElementChar(index,
                                                                                value->GetInt());
        ReleaseObject(value);
    } else if (!container->SetElement(index, value)) {
        ReleaseObject(value);
    }
}

// The length is passed explicitly, so a zero byte inside the text does not end it. The caller owns
// the new object and normally pushes it straight on the operand stack.
CQZ_PostscriptVM_Object* NewPsString(const std::string& text) {
    return new CQZ_PostscriptVM_Object_String(reinterpret_cast<const uint8_t*>(text.data()),
                                              text.size());
}

bool PsForAllArray(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_Array* array,
                   CQZ_PostscriptVM_Object* proc) {
    // The number of passes is fixed at the start, so a container that grows meanwhile does not
    // prolong the loop.
    const int32_t passes = array->GetLength();
    const bool isString = array->typeCode == PS_TYPE_STRING;
    // An exit request left over from before would end the loop after its first pass. The flag is
    // cleared again after the loop, so that an exit meant for this loop does not also end an
    // enclosing one.
    context->exitRequested = 0;
    for (int32_t i = 0; i < passes; ++i) {
        // Each pass is counted even if the procedure is empty, so a long container cannot loop
        // without using up the run's allowance.
        if (!CountPostscriptOperation(context)) return false;
        // The procedure may shorten the container: read each cell afresh.
        if (i >= array->GetLength()) break;
        CQZ_PostscriptVM_Object* element = array->ElementAt(i);
        if (isString) {
            PushPsInt(context, PsCharacterAt(array, i));
        } else if (element) {
            context->operandStack.Push(element->Clone());
        } else {
            // An empty cell is skipped altogether: nothing is pushed and the procedure does not
            // run for it.
            continue;
        }
        proc->Execute(context);
        // The result of Execute is not looked at; whether the run goes on is asked of the context.
        // A stopped run is a failure, while an exit request just ends the loop and counts as
        // success.
        if (!PsRunGoesOn(context)) return false;
        if (context->exitRequested) break;
    }
    context->exitRequested = 0;
    return true;
}

bool PsForAllDict(POSTSCRIPT_INTERPRETER* context, CQZ_PostscriptVM_Object_Dict* dict,
                  CQZ_PostscriptVM_Object* proc) {
    // The procedure may change the dictionary: the passes go over the
    // entries as they stood at the start.
    std::vector<std::pair<std::string, CQZ_PostscriptVM_Object*>> entries;
    entries.reserve(dict->entries.size());
    // Each value gets a reference of its own, because the procedure may replace or remove the
    // entry and the dictionary would then drop its own reference. The keys are copied as text for
    // the same reason.
    for (const auto& [key, value] : dict->entries) entries.emplace_back(key, RetainObject(value));
    bool goesOn = true;
    context->exitRequested = 0;
    for (const auto& [key, value] : entries) {
        if (context->exitRequested) continue;  // the passes after an exit
        // There is no early return in this loop: the references taken above must reach the release
        // below. Once goesOn is false the remaining entries are passed over without running the
        // procedure.
        if (!goesOn || !CountPostscriptOperation(context)) {
            goesOn = false;
            continue;
        }
        // The key goes below the value, so the procedure finds the value on top.
        context->operandStack.Push(new CQZ_PostscriptVM_Object_Name(key, 0));
        context->operandStack.Push(value->Clone());
        proc->Execute(context);
        goesOn = PsRunGoesOn(context);
    }
    context->exitRequested = 0;
    // Gives back the references taken before the loop, for the entries that were visited and for
    // those passed over.
    for (auto& entry : entries) ReleaseObject(entry.second);
    return goesOn;
}

// Pops the text that is looked for, then the text that is searched, and
// counts the work of going through both.
bool PopPsSearchOperands(POSTSCRIPT_INTERPRETER* context, PsHeld& searched, PsHeld& sought) {
    sought = PopPsOperand(context);
    if (!sought) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    searched = PopPsOperand(context);
    if (!searched) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // One length is widened to 64 bits before the addition, so two very long texts cannot overflow
    // the sum. The charge comes before the callers copy or compare anything.
    return CountPostscriptOperations(
        context, static_cast<int64_t>(searched->GetLength()) + sought->GetLength());
}

// The first occurrence, in time linear in both lengths whatever the texts
// (a hostile pattern cannot make the search quadratic).
size_t FindPsText(const std::string& text, const std::string& seek) {
    // An empty text is found at position 0, so PsSearch then answers an empty part before it and
    // the whole text after it.
    if (seek.empty()) return 0;
    // memmem works from explicit lengths, so zero bytes in either text are compared like any other
    // byte.
    const void* found = memmem(text.data(), text.size(), seek.data(), seek.size());
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data())
                 : std::string::npos;
}

}  // namespace

bool PsArray(POSTSCRIPT_INTERPRETER* context) {
    PsHeld n = PopPsOperand(context);
    if (!n) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // An operand that is not a number counts as 0 here and yields an empty array; PsString refuses
    // such an operand instead.
    const int32_t count = IsPsNumber(n.get()) ? n->GetInt() : 0;
    // The size is checked first, then charged as work, and only then is the array made, so a
    // refused request allocates no elements.
    if (!PsContainerFits(context, count)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    if (!CountPostscriptOperations(context, count)) return false;
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Array(count));
    return true;
}

bool PsString(POSTSCRIPT_INTERPRETER* context) {
    PsHeld n = PopPsOperand(context);
    if (!n) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // A real is refused even if its value is whole: 3.0 is a type error here, though PsArray
    // accepts it.
    if (n->typeCode != PS_TYPE_INTEGER) return FailPs(context, PS_ERROR_TYPE_CHECK);
    const int32_t count = n->GetInt();
    if (!PsContainerFits(context, count)) return FailPs(context, PS_ERROR_RANGE_CHECK);
    if (!CountPostscriptOperations(context, count)) return false;
    context->operandStack.Push(new CQZ_PostscriptVM_Object_String(count));
    return true;
}

bool PsLength(POSTSCRIPT_INTERPRETER* context) {
    PsHeld object = PopPsOperand(context);
    if (!object) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    // The object answers for its own length; no type is refused here.
    PushPsInt(context, object->GetLength());
    return true;
}

// The key lies on top of the container. Arrays and strings take it as an index, dictionaries as
// text. A null container answers null for whatever key it is given.
bool PsGet(POSTSCRIPT_INTERPRETER* context) {
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld container = PopPsOperand(context);
    if (!container) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    CQZ_PostscriptVM_Object_Dict* dict = nullptr;
    switch (container->typeCode) {
    case PS_TYPE_ARRAY:
    case PS_TYPE_STRING: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(container.get());
        const int32_t index = key->GetInt();
        // Valid indexes run from 0 to the length less one: with three elements, 2 is the last and
        // 3 is out of range.
        if (index < 0 || index >= array->GetLength()) return FailPs(context, PS_ERROR_RANGE_CHECK);
        context->operandStack.Push(PsElementValue(array, index));
        return true;
    }
    case PS_TYPE_DICT: dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(container.get()); break;
    case PS_TYPE_NULL: context->operandStack.Push(new CQZ_PostscriptVM_Object_Null); return true;
    // A name may stand for a dictionary: it is looked up by its text, and the lookup of the key
    // then goes on as for a dictionary operand. An unknown name is a type error.
    case PS_TYPE_NAME:
        dict = context->dictStack.FindDictionaryByName(container->text);
        if (!dict) return FailPs(context, PS_ERROR_TYPE_CHECK);
        break;
    default: return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    // The key's text is charged for before the lookup, so long keys cost the run in proportion.
    if (!CountPsKeyText(context, key.get())) return false;
    CQZ_PostscriptVM_Object* value = dict->Lookup(key->GetText());
    // The dictionary keeps its reference, so the stack needs one of its own. The value is shared
    // here, not cloned as array elements are. A missing key answers null and raises no error.
    context->operandStack.Push(value ? RetainObject(value) : new CQZ_PostscriptVM_Object_Null);
    return true;
}

// Pops the value, the key and the container, and pushes nothing back. The change shows through
// other references to the same container.
bool PsPut(POSTSCRIPT_INTERPRETER* context) {
    PsHeld value = PopPsOperand(context);
    if (!value) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld key = PopPsOperand(context);
    if (!key) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld container = PopPsOperand(context);
    if (!container) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    switch (container->typeCode) {
    case PS_TYPE_ARRAY:
    case PS_TYPE_STRING: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(container.get());
        const int32_t index = key->GetInt();
        if (index < 0 || index >= array->GetLength()) return FailPs(context, PS_ERROR_RANGE_CHECK);
        // The release hands the value's reference to PsStoreElement, which stores or releases it.
        // It comes after the range check, so on a bad index the holder still frees the value.
        PsStoreElement(array, index, value.release());
        return true;
    }
    case PS_TYPE_DICT:
        // Charging comes before the value is released from its holder, so a run stopped here
        // neither changes the dictionary nor leaks the value.
        if (!CountPsKeyText(context, key.get())) return false;
        static_cast<CQZ_PostscriptVM_Object_Dict*>(container.get())
            ->PutObject(key.get(), value.release());
        return true;
    // A put into null is accepted and has no effect; the holders free the value and the key.
    case PS_TYPE_NULL: return true;
    default: return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
}

bool PsGetInterval(POSTSCRIPT_INTERPRETER* context) {
    PsHeld count = PopPsOperand(context);
    if (!count) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld index = PopPsOperand(context);
    if (!index) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld container = PopPsOperand(context);
    if (!container) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsArrayOrString(container.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    auto* source = static_cast<CQZ_PostscriptVM_Object_Array*>(container.get());
    const int32_t from = index->GetInt();
    const int32_t length = count->GetInt();
    // The work is charged by the requested length, before the interval is built and before its
    // range is known to be good.
    if (!CountPostscriptOperations(context, length)) return false;
    CQZ_PostscriptVM_Object_Array* interval = nullptr;
    // For a source of three elements, start 3 with length 0 is answered here with a new empty
    // container, while start 4 falls through to GetInterval.
    if (length == 0 && from >= 0 && from <= source->GetLength()) {
        // An empty interval is one wherever it starts inside or at the end.
        interval = source->typeCode == PS_TYPE_STRING ? new CQZ_PostscriptVM_Object_String
                                                      : new CQZ_PostscriptVM_Object_Array;
    } else {
        interval = source->GetInterval(from, length);
    }
    // GetInterval answers null for an interval it cannot give, and that is reported as a range
    // error.
    if (!interval) return FailPs(context, PS_ERROR_RANGE_CHECK);
    context->operandStack.Push(interval);
    return true;
}

// Copies element by element; an interval that does not fit the destination
// is refused before anything is written.
bool PsPutInterval(POSTSCRIPT_INTERPRETER* context) {
    PsHeld source = PopPsOperand(context);
    if (!source) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld index = PopPsOperand(context);
    if (!index) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    PsHeld destination = PopPsOperand(context);
    if (!destination) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsArrayOrString(destination.get()) || !IsPsArrayOrString(source.get())) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    auto* target = static_cast<CQZ_PostscriptVM_Object_Array*>(destination.get());
    auto* from = static_cast<CQZ_PostscriptVM_Object_Array*>(source.get());
    // The start is held in 64 bits so that start + count cannot wrap: 2147483647 plus 1 stays
    // above the target's length and is refused.
    const int64_t start = index->GetInt();
    const int32_t count = from->GetLength();
    // The interval may end exactly at the end of the target: with five cells, two elements fit at
    // 3 (3 + 2 = 5) but three do not.
    if (start < 0 || start + count > target->GetLength()) {
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    // This is the last exit before references are collected; a return between the two loops below
    // would leak them.
    if (!CountPostscriptOperations(context, count)) return false;
    // The source may share cells with the destination (an interval of it):
    // every value is taken before the first is stored.
    std::vector<CQZ_PostscriptVM_Object*> values;
    values.reserve(static_cast<size_t>(count));
    // Take cells 1 2 3 4 and store the first three at index 1. With all values read first the
    // result is 1 1 2 3; reading and storing in turn would spread the first value and give 1 1 1
    // 1.
    for (int32_t i = 0; i < count; ++i) values.push_back(PsElementValue(from, i));
    for (int32_t i = 0; i < count; ++i) {
        // Each reference moves out of the vector into the target, so nothing is left to release
        // afterwards.
        PsStoreElement(target, static_cast<int32_t>(start + i), values[static_cast<size_t>(i)]);
    }
    return true;
}

// "copy" with a container on top.
bool PsCopyComposite(POSTSCRIPT_INTERPRETER* context, PsHeld destination) {
    // The destination was on top and the caller has already popped it, so the next operand is the
    // source. Both must be of one type: an array is not copied into a string.
    PsHeld source = PopPsOperand(context);
    if (!source) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (source->typeCode != destination->typeCode ||
        (!IsPsArrayOrString(source.get()) && source->typeCode != PS_TYPE_DICT)) {
        return FailPs(context, PS_ERROR_TYPE_CHECK);
    }
    // A destination shorter than the source has no room for its tail.
    if (source->typeCode != PS_TYPE_DICT && destination->GetLength() < source->GetLength()) {
        return FailPs(context, PS_ERROR_RANGE_CHECK);
    }
    if (!CountPostscriptOperations(context, source->GetLength())) return false;
    // The work is done by the source's own CopyInto; a null answer means it could not copy into
    // this destination.
    CQZ_PostscriptVM_Object* result = source->CopyInto(destination.get());
    if (!result) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // A dictionary answers the destination itself: that needs a reference.
    if (result == destination.get()) result = destination.release();
    context->operandStack.Push(result);
    return true;
}

// The holders keep the procedure and the container alive for the whole loop, even if the procedure
// drops the other references to them. The loops rely on this, as they work with plain pointers.
bool PsForAll(POSTSCRIPT_INTERPRETER* context) {
    PsHeld proc = PopPsOperand(context);
    if (!proc) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (!IsPsProcedure(proc.get())) return FailPs(context, PS_ERROR_TYPE_CHECK);
    PsHeld container = PopPsOperand(context);
    if (!container) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (IsPsArrayOrString(container.get())) {
        return PsForAllArray(context, static_cast<CQZ_PostscriptVM_Object_Array*>(container.get()),
                             proc.get());
    }
    if (container->typeCode == PS_TYPE_DICT) {
        return PsForAllDict(context, static_cast<CQZ_PostscriptVM_Object_Dict*>(container.get()),
                            proc.get());
    }
    // For a container of another type the two operands are consumed, the procedure does not run
    // and the operator succeeds.
    return true;
}

// Leaves the elements in order with the array above them: an array of 1 2 3 becomes 1, 2, 3,
// array. PsAStore does the reverse.
bool PsALoad(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!array) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (array->typeCode != PS_TYPE_ARRAY) return FailPs(context, PS_ERROR_TYPE_CHECK);
    auto* elements = static_cast<CQZ_PostscriptVM_Object_Array*>(array.get());
    if (!CountPostscriptOperations(context, elements->GetLength())) return false;
    for (int32_t i = 0; i < elements->GetLength(); ++i) {
        CQZ_PostscriptVM_Object* element = elements->ElementAt(i);
        // An empty cell stops the operator; the elements before it are already on the stack and
        // stay there.
        if (!element) return FailPs(context, PS_ERROR_RANGE_CHECK);
        // The stack shares the element object with the array through a further reference, where
        // PsGet pushes a clone.
        context->operandStack.Push(RetainObject(element));
    }
    context->operandStack.Push(array.release());
    return true;
}

bool PsAStore(POSTSCRIPT_INTERPRETER* context) {
    PsHeld array = PopPsOperand(context);
    if (!array) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
    if (array->typeCode != PS_TYPE_ARRAY) return FailPs(context, PS_ERROR_TYPE_CHECK);
    auto* elements = static_cast<CQZ_PostscriptVM_Object_Array*>(array.get());
    if (!CountPostscriptOperations(context, elements->GetLength())) return false;
    // Filling runs from the last cell down because the top of the stack belongs to the last cell:
    // with 1, 2, 3 on the stack, 3 is popped first and goes to index 2.
    for (int32_t i = elements->GetLength() - 1; i >= 0; --i) {
        CQZ_PostscriptVM_Object* value = context->operandStack.Pop();
        // If the stack runs out midway, the values popped so far stay stored in the array and are
        // not pushed back.
        if (!value) return FailPs(context, PS_ERROR_STACK_UNDERFLOW);
        // SetElement takes over the reference when it succeeds; on refusal it is still ours and
        // must be released.
        if (!elements->SetElement(i, value)) ReleaseObject(value);
    }
    context->operandStack.Push(array.release());
    return true;
}

bool PsSearch(POSTSCRIPT_INTERPRETER* context) {
    PsHeld searched, sought;
    if (!PopPsSearchOperands(context, searched, sought)) return false;
    const std::string text = searched->GetText();
    const std::string seek = sought->GetText();
    const size_t at = FindPsText(text, seek);
    if (at == std::string::npos) {
        // On a miss the searched object itself goes back, not a copy, with false on top.
        context->operandStack.Push(searched.release());
        PushPsBool(context, false);
        return true;
    }
    // The pushing order is the part after, the match, the part before, then true. Looking for "bb"
    // in "abbc" finds it at 1 and leaves "c", "bb", "a", true, with true on top.
    context->operandStack.Push(NewPsString(text.substr(at + seek.size())));
    context->operandStack.Push(NewPsString(seek));
    context->operandStack.Push(NewPsString(text.substr(0, at)));
    PushPsBool(context, true);
    return true;
}

bool PsAnchorSearch(POSTSCRIPT_INTERPRETER* context) {
    PsHeld searched, sought;
    if (!PopPsSearchOperands(context, searched, sought)) return false;
    const std::string text = searched->GetText();
    const std::string seek = sought->GetText();
    // If the text is shorter than the one looked for, compare sees just the shorter text and
    // reports a difference, so no length test is needed. An empty text matches at once.
    if (text.compare(0, seek.size(), seek) != 0) {
        context->operandStack.Push(searched.release());
        PushPsBool(context, false);
        return true;
    }
    // The match is at the start, so there is no part before it to push: "abc" with "ab" leaves
    // "c", "ab", true.
    context->operandStack.Push(NewPsString(text.substr(seek.size())));
    context->operandStack.Push(NewPsString(seek));
    PushPsBool(context, true);
    return true;
}

bool PsCurrentPacking(POSTSCRIPT_INTERPRETER* context) {
    PushPsBool(context, context->packingMode != 0);
    return true;
}

bool PsSetPacking(POSTSCRIPT_INTERPRETER* context) {
    PsHeld flag = PopPsOperand(context);
    // With nothing on the stack the mode stays as it is and the operator succeeds, unlike the
    // other operators here that need an operand.
    if (!flag) return true;
    if (flag->typeCode != PS_TYPE_BOOLEAN) return FailPs(context, PS_ERROR_TYPE_CHECK);
    // The mode is stored as 1 or 0, and PsCurrentPacking reads it back as a boolean.
    context->packingMode = flag->GetInt() == 1 ? 1 : 0;
    return true;
}
