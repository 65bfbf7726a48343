#pragma once
// Helpers of the interpreter tests: a context whose every object is
// counted (the fixture checks that none outlives it), value makers, a few
// small operators, a token list standing in for the file reader, and a text
// form of a stack to compare against.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_operator.h"
#include "importexport/postscript/ps_run_loop.h"

namespace ps_test {

CQZ_PostscriptVM_Object* Int(int32_t value);
CQZ_PostscriptVM_Object* Real(double value);
CQZ_PostscriptVM_Object* Literal(const std::string& name);  // "/name"
CQZ_PostscriptVM_Object* Exec(const std::string& name);     // "name"
CQZ_PostscriptVM_Object* Mark(const std::string& text);
CQZ_PostscriptVM_Object* Str(const std::string& bytes);
// A procedure "{...}" holding the objects (their references move in).
CQZ_PostscriptVM_Object* Proc(std::initializer_list<CQZ_PostscriptVM_Object*> items);
// An executable array of the objects.
CQZ_PostscriptVM_Object* ExecArray(std::initializer_list<CQZ_PostscriptVM_Object*> items);

// An operator running a plain function.
class FunctionOperator : public CQZ_PostscriptVM_Object_Operator {
public:
    using Body = bool (*)(POSTSCRIPT_INTERPRETER*);
    explicit FunctionOperator(Body b) : body(b) {}
    CQZ_PostscriptVM_Object* Clone() override { return new FunctionOperator(body); }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override { return body(context); }

    Body body;
};

// "add" (integers), "def" (into the top dictionary), "fail" (code 3),
// "newdict" (an unnamed dictionary), "count" into userdict.
void InstallTestOperators(CQZ_PostscriptVM_Object_Dict* dict);

// Stack and values as text: 1 2.5 /lit exec [1 2] {1 add} (str) <<a:1>> --op-- mark:[
std::string Describe(CQZ_PostscriptVM_Object* object);
std::string Describe(const CQZ_PostscriptVM_Stack& stack);

// Hands out its objects one by one; `prepare` runs before the first, once
// the run has made its dictionaries.
class TokenList : public CQZ_PostscriptTokenSource {
public:
    TokenList(std::initializer_list<CQZ_PostscriptVM_Object*> items) : tokens(items) {}
    explicit TokenList(std::vector<CQZ_PostscriptVM_Object*> items) : tokens(std::move(items)) {}
    ~TokenList() override;
    CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER* context, int32_t flags) override;
    bool AtEnd() const override { return next >= tokens.size(); }

    std::vector<CQZ_PostscriptVM_Object*> tokens;
    size_t next = 0;
    std::function<void(POSTSCRIPT_INTERPRETER*)> prepare;
};

// A prepared context; objects the test makes count in its account; at the
// end the test fails unless freeing the context left no live object.
class ContextTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The run's dictionaries as RunPostscriptProgram makes them, with the
    // test operators in userdict.
    void MakeRunDictionaries();
    // Runs the objects through ExecuteObject one by one; false at the first
    // failing step.
    bool Run(std::initializer_list<CQZ_PostscriptVM_Object*> items);

    POSTSCRIPT_INTERPRETER context;
    std::unique_ptr<CQZ_PostscriptAccountScope> scope;
};

}  // namespace ps_test
