/*
 * Makes, runs and prints the objects of the interpreter tests. The makers take no context: what
 * they create is counted through the account scope that SetUp opens, so they belong between SetUp
 * and TearDown. Objects then reach the interpreter through a stack, through Run or through a
 * TokenList, and each of these takes over the references. Describe turns the outcome into text
 * without changing it. TearDown lets go of everything in a fixed order and checks the account
 * last.
 */
#include "ps_test_support.h"

#include <charconv>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"

namespace ps_test {

CQZ_PostscriptVM_Object* Int(int32_t value) {
    return new CQZ_PostscriptVM_Object_Int(value);
}

CQZ_PostscriptVM_Object* Real(double value) {
    return new CQZ_PostscriptVM_Object_Real(value);
}

// The second argument is the executable flag, which Describe reads back: 0 prints "/name", 1
// prints "name".
CQZ_PostscriptVM_Object* Literal(const std::string& name) {
    return new CQZ_PostscriptVM_Object_Name(name, 0);
}

CQZ_PostscriptVM_Object* Exec(const std::string& name) {
    return new CQZ_PostscriptVM_Object_Name(name, 1);
}

CQZ_PostscriptVM_Object* Mark(const std::string& text) {
    return new CQZ_PostscriptVM_Object_Mark(text);
}

CQZ_PostscriptVM_Object* Str(const std::string& bytes) {
    // The length goes along with the pointer, so zero bytes inside the string are kept.
    return new CQZ_PostscriptVM_Object_String(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size());
}

CQZ_PostscriptVM_Object* Proc(std::initializer_list<CQZ_PostscriptVM_Object*> items) {
    auto* proc = new CQZ_PostscriptVM_Object_Proc;
    for (CQZ_PostscriptVM_Object* item : items) proc->Append(item);
    return proc;
}

CQZ_PostscriptVM_Object* ExecArray(std::initializer_list<CQZ_PostscriptVM_Object*> items) {
    auto* array = new CQZ_PostscriptVM_Object_Array;
    for (CQZ_PostscriptVM_Object* item : items) array->Append(item);
    // The flag alone makes the array executable, and Describe then writes it in braces, just like
    // a procedure.
    array->executable = 1;
    return array;
}

namespace {

// The second operand is on top and comes off first. On underflow one of the two may still be a
// real object, as in "1 add", so both are released and nothing is pushed back.
bool OperatorAdd(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* b = context->operandStack.Pop();
    CQZ_PostscriptVM_Object* a = context->operandStack.Pop();
    if (!a || !b) {
        ReleaseObject(a);
        ReleaseObject(b);
        context->errorCode = PS_ERROR_STACK_UNDERFLOW;
        return false;
    }
    context->operandStack.Push(Int(a->GetInt() + b->GetInt()));
    ReleaseObject(a);
    ReleaseObject(b);
    return true;
}

// For "/a 1 def" the value comes off first, then the key. On success the dictionary keeps the
// value and only the key is released; on any failure the value is still owned here and is released
// too. The dictionary is merely peeked at, so it is never released.
bool OperatorDef(POSTSCRIPT_INTERPRETER* context) {
    CQZ_PostscriptVM_Object* value = context->operandStack.Pop();
    CQZ_PostscriptVM_Object* key = context->operandStack.Pop();
    auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(context->dictStack.Peek(0));
    const bool ok = key && value && dict && dict->PutObject(key, value);
    if (!ok) {
        ReleaseObject(value);
        context->errorCode = PS_ERROR_STACK_UNDERFLOW;
    }
    ReleaseObject(key);
    return ok;
}

// Fails without touching the operand stack, so a test can see what a failing step leaves behind.
bool OperatorFail(POSTSCRIPT_INTERPRETER* context) {
    context->errorCode = PS_ERROR_STACK_UNDERFLOW;
    return false;
}

bool OperatorNewDict(POSTSCRIPT_INTERPRETER* context) {
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Dict);
    return true;
}

}  // namespace

void InstallTestOperators(CQZ_PostscriptVM_Object_Dict* dict) {
    dict->InstallEntry("add", new FunctionOperator(OperatorAdd));
    dict->InstallEntry("def", new FunctionOperator(OperatorDef));
    dict->InstallEntry("fail", new FunctionOperator(OperatorFail));
    dict->InstallEntry("newdict", new FunctionOperator(OperatorNewDict));
}

// A null pointer gives "(none)", as distinct from "null" for the null object. Arrays and
// dictionaries describe their contents by recursion, so they must not contain themselves.
std::string Describe(CQZ_PostscriptVM_Object* object) {
    if (!object) return "(none)";
    switch (object->typeCode) {
    case PS_TYPE_INTEGER: return std::to_string(object->GetInt());
    case PS_TYPE_REAL: {
        char buffer[32];
        // std::to_chars writes the shortest text that reads back as the same value, at most 24
        // characters, whatever the locale. A whole number shows no point: 2.0 prints as "2". It
        // adds no terminating zero, hence the end pointer.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, object->GetReal()).ptr;
        return std::string(buffer, end);
    }
    case PS_TYPE_BOOLEAN: return object->GetInt() ? "true" : "false";
    case PS_TYPE_NULL: return "null";
    case PS_TYPE_NAME: return (object->executable ? "" : "/") + object->text;
    case PS_TYPE_MARK: return "mark:" + object->text;
    case PS_TYPE_OPERATOR: return "--" + object->text + "--";
    case PS_TYPE_STRING: return "(" + object->GetText() + ")";
    case PS_TYPE_ARRAY: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
        std::string text = array->executable ? "{" : "[";
        for (int32_t i = 0; i < array->GetLength(); ++i) {
            if (i) text += ' ';
            text += Describe(array->ElementAt(i));
        }
        return text + (array->executable ? "}" : "]");
    }
    case PS_TYPE_DICT: {
        auto* dict = static_cast<CQZ_PostscriptVM_Object_Dict*>(object);
        std::string text = "<<" + dict->text;
        // Every entry brings its own leading space: a dictionary with the text D holding a = 1
        // prints "<<D a:1>>".
        for (const auto& [key, value] : dict->entries) text += " " + key + ":" + Describe(value);
        return text + ">>";
    }
    default: return "type" + std::to_string(object->typeCode);
    }
}

// Runs from the bottom to the top, so the last word is the top object; an empty stack gives an
// empty string.
std::string Describe(const CQZ_PostscriptVM_Stack& stack) {
    std::string text;
    for (int32_t i = 0; i < stack.Size(); ++i) {
        if (i) text += ' ';
        text += Describe(stack.At(i));
    }
    return text;
}

TokenList::~TokenList() {
    // Objects before next were handed out and belong to whoever took them; only the rest are still
    // owned here.
    for (size_t i = next; i < tokens.size(); ++i) ReleaseObject(tokens[i]);
}

CQZ_PostscriptVM_Object* TokenList::NextToken(POSTSCRIPT_INTERPRETER* context, int32_t) {
    if (next == 0 && prepare) prepare(context);
    return next < tokens.size() ? tokens[next++] : nullptr;
}

void ContextTest::SetUp() {
    // The interpreter comes first, because this is what supplies the account the scope is opened
    // on.
    InitPostscriptInterpreter(&context);
    scope = std::make_unique<CQZ_PostscriptAccountScope>(context.account);
}

void ContextTest::TearDown() {
    // Objects keep the account they were counted in: it can be read after
    // the context let go of everything.
    CQZ_PostscriptVM_Account* account = context.account;
    // Detached so that freeing the context can't take the account along; it is read further down.
    context.account = nullptr;
    context.dictStack.ReleaseAll();
    context.halftoneStack.ReleaseAll();
    FreePostscriptInterpreter(&context);
    scope.reset();
    EXPECT_EQ(account->liveObjects, 0) << "objects outlived their context";
    // Objects still alive refer to the account, so after a failed check it is deliberately left
    // undeleted.
    if (account->liveObjects == 0) delete account;
}

void ContextTest::MakeRunDictionaries() {
    CreateStandardDictionaries(&context, 3);
    CreateHalftoneDictionaries(&context);
    // Has to come after the standard dictionaries are created, since userdict is one of them.
    InstallTestOperators(context.dictStack.userdict);
}

bool ContextTest::Run(std::initializer_list<CQZ_PostscriptVM_Object*> items) {
    bool ok = true;
    for (CQZ_PostscriptVM_Object* item : items) {
        if (ok) {
            ok = ExecuteObject(&context, item);
        } else {
            // The references were passed in with the list, so objects after a failed step are
            // released unexecuted. Those that were executed are left to ExecuteObject, the failing
            // one included.
            ReleaseObject(item);
        }
    }
    return ok;
}

}  // namespace ps_test
