// The execution step and the run loop: what ExecuteObject does with each
// kind of object, procedures against executable arrays, and the budget that
// ends hostile programs (deep recursion, endless pushes, huge arrays) with
// their own error code instead of a crash. Two contexts on two threads share
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_execute.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"
#include "ps_test_support.h"
#include "support/bounded_child.h"

namespace {

using namespace ps_test;
using testing_support::ChildOutcome;
using testing_support::kSanitizedBuild;
using testing_support::MiB;
using testing_support::RunBoundedChild;

class PsExecuteTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        // Creates the dictionaries that userdict() returns from. Tests call Put on it before they
        // run anything, so this has to come first.
        MakeRunDictionaries();
    }
    CQZ_PostscriptVM_Object_Dict* userdict() { return context.dictStack.userdict; }
};

// The operator gets a null function on purpose: it can work only if its text is looked up like a
// name. With "add" and the executable flag set, the operands 1 and 2 become 3. Without the flag
// the object is pushed and shows as --add--.
CQZ_PostscriptVM_Object* OperatorNamed(const char* name, int32_t executable) {
    auto* op = new FunctionOperator(nullptr);
    op->text = name;
    op->executable = executable;
    return op;
}

TEST_F(PsExecuteTest, EachKindOfObjectByTypeAndExecutableFlag) {
    userdict()->Put("value", Int(5));
    userdict()->Put("proc", Proc({Int(1), Int(2), Exec("add")}));
    // The same kind of composite value in two forms: "proc" above runs when its name is executed,
    // whereas this array is pushed as data.
    auto* literalArray = new CQZ_PostscriptVM_Object_Array;
    literalArray->Append(Int(1));
    literalArray->Append(Int(2));
    userdict()->Put("literalArray", literalArray);

    struct Case {
        const char* name;
        std::vector<CQZ_PostscriptVM_Object*> before;
        CQZ_PostscriptVM_Object* object;
        bool ok;
        int32_t code;
        const char* stack;
    };
    // The objects are made once with the table and handed over to ExecuteObject, so a row can be
    // run a single time. A procedure met directly is pushed unrun, which is why "fail" inside it
    // does no harm, but found through its name it runs and 1 2 add leaves 3. A name that is not
    // found is pushed as it is and is no error. A closing mark without its partner uses up the
    // operands it searched, and a key without a value, such as /b, is dropped.
    const Case cases[] = {
        {"integer", {}, Int(4), true, 0, "4"},
        {"real", {}, Real(0.5), true, 0, "0.5"},
        {"string", {}, Str("s"), true, 0, "(s)"},
        {"literal name", {}, Literal("add"), true, 0, "/add"},
        {"executable name found", {Int(1), Int(2)}, Exec("add"), true, 0, "3"},
        {"executable name not found", {Int(1)}, Exec("nosuch"), true, 0, "1 nosuch"},
        {"short name runs its long form", {Int(1), Int(2)}, Exec("mo"), true, 0, ""},
        {"short name with too few operands", {Int(1)}, Exec("mo"), false, 3, ""},
        {"executable operator runs by its name",
         {Int(1), Int(2)},
         OperatorNamed("add", 1),
         true,
         0,
         "3"},
        {"literal operator", {}, OperatorNamed("add", 0), true, 0, "--add--"},
        {"value of a name", {}, Exec("value"), true, 0, "5"},
        {"procedure met as a value", {}, Proc({Exec("fail")}), true, 0, "{fail}"},
        {"executable array met as a value", {}, ExecArray({Exec("fail")}), true, 0, "{fail}"},
        {"procedure found by name", {}, Exec("proc"), true, 0, "3"},
        {"literal array found by name", {}, Exec("literalArray"), true, 0, "[1 2]"},
        {"failing operator", {Int(1)}, Exec("fail"), false, 3, "1"},
        {"open mark", {}, Mark("["), true, 0, "mark:["},
        {"array to its mark", {Int(0), Mark("["), Int(1), Int(2)}, Mark("]"), true, 0, "0 [1 2]"},
        {"] without [", {Int(1), Int(2)}, Mark("]"), false, 2, ""},
        {"] over <<", {Mark("<<"), Int(1)}, Mark("]"), false, 2, ""},
        {"dictionary to its mark",
         {Mark("<<"), Literal("a"), Int(1), Literal("b")},
         Mark(">>"),
         true,
         0,
         "<<D a:1>>"},
        {">> without <<", {Mark("["), Literal("a"), Int(1)}, Mark(">>"), false, 2, ""},
        {"nested dictionaries",
         {Mark("<<"), Literal("outer"), Mark("<<"), Literal("inner"), Int(1), Mark(">>")},
         Mark(">>"),
         true,
         0,
         "<<D outer:<<D inner:1>>>>"},
        {"comment", {Int(1)}, new CQZ_PostscriptVM_Object_Comment(" note"), true, 0, "1"},
        {"structured comment",
         {},
         new CQZ_PostscriptVM_Object_CommentStructured("%%Page:"),
         true,
         0,
         ""},
        {"nothing", {}, nullptr, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed row leaves its code and perhaps operands in the shared context, and both would
        // spoil what the next row expects.
        context.operandStack.ReleaseAll();
        context.errorCode = 0;
        // The operands are executed and not just pushed, so marks among them act. In "nested
        // dictionaries" the first ">>" has already built the inner dictionary when the object
        // under test closes the outer one.
        for (CQZ_PostscriptVM_Object* object : c.before)
            ASSERT_TRUE(ExecuteObject(&context, object));
        EXPECT_EQ(ExecuteObject(&context, c.object), c.ok);
        EXPECT_EQ(context.errorCode, c.code);
        EXPECT_EQ(Describe(context.operandStack), c.stack);
        // The depth must come back to 0 after a failure as well, or each failed step would use up
        // part of the limit for good.
        EXPECT_EQ(context.executionDepth, 0);
    }
    context.operandStack.ReleaseAll();
}

// Values found by name: simple ones are pushed as copies, composite ones
// shared; the name's value itself never moves.
TEST_F(PsExecuteTest, FoundValuesArePushedAsClones) {
    userdict()->Put("value", Int(5));
    userdict()->Put("array", new CQZ_PostscriptVM_Object_Array(1));
    ASSERT_TRUE(Run({Exec("value"), Exec("array")}));
    // The integer was pushed first and lies below the array. Its address differs from the
    // dictionary's, so changing the operand cannot change the definition.
    EXPECT_NE(context.operandStack.Peek(1), userdict()->Lookup("value"));
    EXPECT_EQ(context.operandStack.Peek(0), userdict()->Lookup("array"));
    // One hold is the dictionary's and one the operand stack's. Lookup adds none, so its result is
    // not to be released.
    EXPECT_EQ(userdict()->Lookup("array")->refCount, 2);
    context.operandStack.ReleaseAll();
}

TEST_F(PsExecuteTest, ProceduresStopAtAFailureAndExecutableArraysDoNot) {
    userdict()->Put("p", Proc({Int(1), Exec("fail"), Int(3)}));
    userdict()->Put("e", ExecArray({Int(1), Exec("fail"), Int(3)}));
    // The procedure pushes 1, fails and does not get to 3, and the failure is passed on to the
    // caller.
    EXPECT_FALSE(Run({Exec("p")}));
    EXPECT_EQ(Describe(context.operandStack), "1");
    context.operandStack.ReleaseAll();
    // The executable array goes past the failed element, pushes 3 and reports success.
    EXPECT_TRUE(Run({Exec("e")}));
    EXPECT_EQ(Describe(context.operandStack), "1 3");
    context.operandStack.ReleaseAll();
}

// A procedure that redefines its own name while it runs keeps running.
TEST_F(PsExecuteTest, AProcedureMayRedefineItsOwnName) {
    // The "def" inside replaces the dictionary's hold on the very procedure being run. The running
    // step needs a hold of its own, or the elements after "def" would be read from a freed object.
    // Here 1 2 add still gives 3, while the name already means 0.
    EXPECT_TRUE(
        Run({Literal("a"), Proc({Literal("a"), Int(0), Exec("def"), Int(1), Int(2), Exec("add")}),
             Exec("def"), Exec("a")}));
    EXPECT_EQ(Describe(context.operandStack), "3");
    EXPECT_EQ(Describe(context.dictStack.LookupName("a")), "0");
    context.operandStack.ReleaseAll();
}

// `/a {a} def a`: recursion ends at the depth limit with its own code, and
// the context refuses every later step.
TEST_F(PsExecuteTest, EndlessRecursionEndsWithTheLimitCode) {
    EXPECT_FALSE(Run({Literal("a"), Proc({Exec("a")}), Exec("def"), Exec("a")}));
    EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
    EXPECT_EQ(context.executionDepth, 0);
    EXPECT_EQ(context.operandStack.Size(), 0);
    // The limit error is lasting: even a plain integer is refused and not pushed.
    EXPECT_FALSE(Run({Int(1)}));
    EXPECT_EQ(context.operandStack.Size(), 0);
}

// An executable array of two self-references doubles its work per level:
// once the limit is met nothing runs any more, so it ends at once.
TEST_F(PsExecuteTest, BranchingRecursionEndsAtTheLimitToo) {
    // An executable array goes on after an ordinary failure, so the limit has to be told apart
    // from one. If each level simply moved on to its second element, the number of steps would be
    // two to the power of the depth.
    EXPECT_FALSE(Run({Literal("a"), ExecArray({Exec("a"), Exec("a")}), Exec("def"), Exec("a")}));
    EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
    EXPECT_EQ(context.executionDepth, 0);
}

// An endless stream of numbers (the reader's side of "{1} loop").
class EndlessNumbers : public CQZ_PostscriptTokenSource {
public:
    // Gives a fresh object each time and AtEnd stays false, so a run over this source can end only
    // through a limit.
    CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER*, int32_t) override { return Int(1); }
    bool AtEnd() const override { return false; }
};

bool OperatorHugeArray(POSTSCRIPT_INTERPRETER* context) {
    // The operator itself reports success. The limit code therefore has to come from the request
    // for 200000000 elements, and the array that is left on the stack is empty.
    context->operandStack.Push(new CQZ_PostscriptVM_Object_Array(200000000));
    return true;
}

// Each step runs in a child whose address space may grow only a little: a
// budget that did not hold would end it out of memory instead.
TEST(PsBudgetTest, HostileProgramsEndWithTheLimitCodeInsideBoundedMemory) {
    struct Case {
        const char* name;
        std::uint64_t budget;
        // Runs in the child and answers whether the program ended as expected. Each step sets up
        // its own context, so the rows share no state.
        std::function<bool()> step;
    };
    // Sanitizers need a good deal of extra memory for their own records, so the same program gets
    // a larger allowance there.
    const std::uint64_t scale = kSanitizedBuild ? 8 : 1;
    const Case cases[] = {
        {"endless recursion", MiB(64) * scale,
         [] {
             POSTSCRIPT_INTERPRETER context;
             InitPostscriptInterpreter(&context);
             TokenList program({Literal("a"), Proc({Exec("a")}), Exec("def"), Exec("a")});
             // The run creates its dictionaries itself, so the test operators cannot be installed
             // beforehand. This hook is called once userdict exists.
             program.prepare = [](POSTSCRIPT_INTERPRETER* c) {
                 InstallTestOperators(c->dictStack.userdict);
             };
             const bool ran = RunPostscriptProgram(&context, program, 3);
             const bool ok = !ran && context.errorCode == PS_ERROR_LIMIT_CHECK;
             FreePostscriptInterpreter(&context);
             return ok;
         }},
        {"endless pushes", MiB(128) * scale,
         [] {
             POSTSCRIPT_INTERPRETER context;
             InitPostscriptInterpreter(&context);
             EndlessNumbers numbers;
             const bool ran = RunPostscriptProgram(&context, numbers, 3);
             // The stack is exactly full: the push that goes too far is refused, and those before
             // it stay.
             const bool ok = !ran && context.errorCode == PS_ERROR_LIMIT_CHECK &&
                             context.operandStack.Size() == context.limits.operandStackDepth;
             FreePostscriptInterpreter(&context);
             return ok;
         }},
        {"huge array", MiB(64) * scale,
         [] {
             POSTSCRIPT_INTERPRETER context;
             InitPostscriptInterpreter(&context);
             TokenList program({Exec("hugearray"), Int(1)});
             program.prepare = [](POSTSCRIPT_INTERPRETER* c) {
                 c->dictStack.userdict->InstallEntry("hugearray",
                                                     new FunctionOperator(OperatorHugeArray));
             };
             const bool ran = RunPostscriptProgram(&context, program, 3);
             const bool ok = !ran && context.errorCode == PS_ERROR_LIMIT_CHECK &&
                             Describe(context.operandStack) == "[]";
             FreePostscriptInterpreter(&context);
             return ok;
         }},
        // Freeing 300000 arrays nested in each other must not recurse
        // once per level.
        {"deeply nested arrays", MiB(256) * scale,
         [] {
             POSTSCRIPT_INTERPRETER context;
             InitPostscriptInterpreter(&context);
             {
                 // Objects made outside a run are charged to the context's account only while such
                 // a scope is open.
                 CQZ_PostscriptAccountScope scope(context.account);
                 CQZ_PostscriptVM_Object* nested = new CQZ_PostscriptVM_Object_Null;
                 for (int i = 0; i < 300000; ++i) {
                     auto* array = new CQZ_PostscriptVM_Object_Array;
                     // Each array takes over the one before, so the single pointer left at the end
                     // holds the whole chain.
                     array->Append(nested);
                     nested = array;
                 }
                 context.operandStack.Push(nested);
             }
             FreePostscriptInterpreter(&context);
             // The context is a local variable, so its stack can still be asked for its size after
             // its contents were freed.
             return context.operandStack.Size() == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunBoundedChild(c.budget, c.step), ChildOutcome::Accepted);
    }
}

// A chain of `length` names, each defined as a procedure running the next;
// the last pushes its number. It nests length + 1 steps.
CQZ_PostscriptVM_Object* NameChain(POSTSCRIPT_INTERPRETER* context, int length) {
    for (int i = 1; i <= length; ++i) {
        // With length 4, l1 runs l2, l2 runs l3, l3 runs l4, and l4 pushes 4. The chain is only
        // defined here; the returned name starts it when executed.
        CQZ_PostscriptVM_Object* body =
            i < length ? Proc({Exec("l" + std::to_string(i + 1))}) : Proc({Int(i)});
        context->dictStack.userdict->Put(("l" + std::to_string(i)).c_str(), body);
    }
    return Exec("l1");
}

TEST(PsLimitTest, TheDepthLimitCountsNestedSteps) {
    // Four names and the final push make 5 steps, which just fits the limit of 5. Five names need
    // 6 and fail with nothing pushed.
    for (const auto& [length, fits] : {std::pair{4, true}, {5, false}}) {
        SCOPED_TRACE(length);
        POSTSCRIPT_INTERPRETER context;
        // Set before the context is initialized, which must leave the limits as they are.
        context.limits.executionDepth = 5;
        InitPostscriptInterpreter(&context);
        {
            CQZ_PostscriptAccountScope scope(context.account);
            // ExecuteObject is called directly here, without the run loop that would otherwise
            // create the dictionaries.
            CreateStandardDictionaries(&context, 3);
            EXPECT_EQ(ExecuteObject(&context, NameChain(&context, length)), fits);
            EXPECT_EQ(context.errorCode, fits ? 0 : PS_ERROR_LIMIT_CHECK);
            EXPECT_EQ(Describe(context.operandStack), fits ? "4" : "");
        }
        FreePostscriptInterpreter(&context);
    }
}

TEST(PsLimitTest, TheObjectBudgetCountsLiveObjects) {
    POSTSCRIPT_INTERPRETER context;
    context.limits.liveObjects = 50;
    InitPostscriptInterpreter(&context);
    {
        CQZ_PostscriptAccountScope scope(context.account);
        std::vector<CQZ_PostscriptVM_Object*> kept;
        // Thirty objects and the one executed next stay under 50. Another thirty bring the count
        // past it, yet making them succeeds: the overrun is noticed by the next step, which then
        // fails.
        for (int i = 0; i < 30; ++i) kept.push_back(Int(i));
        EXPECT_TRUE(ExecuteObject(&context, Int(0)));
        for (int i = 0; i < 30; ++i) kept.push_back(Int(i));
        EXPECT_FALSE(ExecuteObject(&context, Int(0)));
        EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
        for (CQZ_PostscriptVM_Object* object : kept) ReleaseObject(object);
        // The run stays ended once the budget was exceeded.
        EXPECT_FALSE(ExecuteObject(&context, Int(0)));
        // The first integer and the one whose step reported the overrun are both on the stack. The
        // third, tried after the release, was refused.
        EXPECT_EQ(context.operandStack.Size(), 2);
    }
    FreePostscriptInterpreter(&context);
}

TEST(PsRunLoopTest, RunsAProgramAndReleasesItsDictionaries) {
    struct Case {
        const char* name;
        std::vector<CQZ_PostscriptVM_Object*> program;
        bool ok;
        int32_t code;
        const char* stack;
    };
    // Makes a new operator for each call, since the dictionary it is installed in lets go of it at
    // the end of the run.
    auto halt = [] {
        auto* op = new FunctionOperator([](POSTSCRIPT_INTERPRETER* c) {
            c->running = 0;
            return true;
        });
        return static_cast<CQZ_PostscriptVM_Object*>(op);
    };
    auto silentFailure = [] {
        return static_cast<CQZ_PostscriptVM_Object*>(
            new FunctionOperator([](POSTSCRIPT_INTERPRETER*) { return false; }));
    };
    // A run counts as failed by its code, not by an operator's answer. "silent" returns false
    // without setting one, so the run stops before 2 but is reported as successful. Clearing
    // "running" ends it in the same way.
    const Case cases[] = {
        {"sum", {Int(1), Int(2), Exec("add")}, true, 0, "3"},
        {"unknown name", {Exec("undefinedname")}, true, 0, "undefinedname"},
        {"] without [", {Int(1), Int(2), Mark("]")}, false, 2, ""},
        {"array", {Mark("["), Int(1), Int(2), Mark("]")}, true, 0, "[1 2]"},
        {"missing operand", {Int(1), Exec("fail"), Int(2)}, false, 3, "1"},
        {"failure without a code", {Int(1), Exec("silent"), Int(2)}, true, 0, "1"},
        {"running cleared", {Int(1), Exec("halt"), Int(2)}, true, 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        POSTSCRIPT_INTERPRETER context;
        InitPostscriptInterpreter(&context);
        // Kept apart because context.account is set to null below. The account then survives the
        // freeing of the context and can be asked for its count.
        CQZ_PostscriptVM_Account* account = context.account;
        {
            CQZ_PostscriptAccountScope scope(context.account);
            TokenList program(c.program);
            program.prepare = [&](POSTSCRIPT_INTERPRETER* ctx) {
                InstallTestOperators(ctx->dictStack.userdict);
                ctx->dictStack.userdict->InstallEntry("halt", halt());
                ctx->dictStack.userdict->InstallEntry("silent", silentFailure());
            };
            EXPECT_EQ(RunPostscriptProgram(&context, program, 3), c.ok);
            EXPECT_EQ(context.errorCode, c.code);
            EXPECT_EQ(Describe(context.operandStack), c.stack);
            // The run lets go of its dictionaries, halftone and graphics states by itself, while
            // the operands stay for the caller to read.
            EXPECT_EQ(context.dictStack.Size(), 0);
            EXPECT_EQ(context.dictStack.systemdict, nullptr);
            EXPECT_EQ(context.dictStack.errordict, nullptr);
            EXPECT_EQ(context.halftoneStack.defaultHalftone, nullptr);
            EXPECT_TRUE(context.graphicsStates.graphicsStateStack.empty());
            EXPECT_EQ(context.running, 0);
            context.account = nullptr;
            FreePostscriptInterpreter(&context);
        }
        // Checked after the block has closed, so the token list with any unread tokens is gone as
        // well. The test now owns the account and deletes it.
        EXPECT_EQ(account->liveObjects, 0);
        delete account;
    }
}

// A token source that yields nothing before its end is a failed read.
TEST(PsRunLoopTest, ANullTokenBeforeTheEndIsAStackUnderflow) {
    // Null here cannot mean the end of input, as AtEnd stays false. A loop that just asked again
    // would never finish.
    class Stalled : public CQZ_PostscriptTokenSource {
    public:
        CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER*, int32_t) override {
            return nullptr;
        }
        bool AtEnd() const override { return false; }
    } stalled;
    POSTSCRIPT_INTERPRETER context;
    InitPostscriptInterpreter(&context);
    EXPECT_FALSE(RunPostscriptProgram(&context, stalled, 3));
    EXPECT_EQ(context.errorCode, PS_ERROR_STACK_UNDERFLOW);
    FreePostscriptInterpreter(&context);
}

// One context's program, run a few times; its stack as text, or a note of
// objects left alive.
std::string RunProgramAlone(int runs) {
    POSTSCRIPT_INTERPRETER context;
    InitPostscriptInterpreter(&context);
    CQZ_PostscriptVM_Account* account = context.account;
    std::string result;
    {
        CQZ_PostscriptAccountScope scope(context.account);
        for (int run = 0; run < runs; ++run) {
            // Leaves a dictionary, a number and an array of two dictionaries, and defines x. The
            // number is the run's index plus 2, so run 5 gives 7 and the results of different runs
            // can be told apart.
            TokenList program({Mark("<<"), Literal("k"), Exec("newdict"), Mark(">>"), Int(run),
                               Int(2), Exec("add"), Mark("["), Exec("newdict"), Exec("newdict"),
                               Mark("]"), Literal("x"), Proc({Int(1)}), Exec("def")});
            // Needed for every run, as each one starts with new dictionaries.
            program.prepare = [](POSTSCRIPT_INTERPRETER* c) {
                InstallTestOperators(c->dictStack.userdict);
            };
            if (!RunPostscriptProgram(&context, program, 3)) return "run failed";
        }
        result = Describe(context.operandStack);
        // Detached for the same reason as in the run loop test: the count is read after the
        // context is gone.
        context.account = nullptr;
        FreePostscriptInterpreter(&context);
    }
    if (account->liveObjects != 0) return "objects left alive";
    delete account;
    return result;
}

TEST(PsThreadTest, TwoContextsOnTwoThreadsLeaveTheStacksTheyLeaveAlone) {
    constexpr int kRuns = 200;
    const std::string alone = RunProgramAlone(kRuns);
    // Makes sure the reference is a real stack with a dictionary in it. Otherwise a note such as
    // "run failed" would equal the same note from both threads and the test would pass.
    ASSERT_NE(alone.find("<<_"), std::string::npos);
    std::string first, second;
    // Each thread writes to its own string, and both are read after the joins, so the test needs
    // no lock. If the current account were shared between threads, objects would be counted in the
    // wrong one and the live counts would not end at 0.
    std::thread a([&] { first = RunProgramAlone(kRuns); });
    std::thread b([&] { second = RunProgramAlone(kRuns); });
    a.join();
    b.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

}  // namespace
