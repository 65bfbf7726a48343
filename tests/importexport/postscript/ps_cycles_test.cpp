// Dictionaries and arrays that hold each other are freed when their context
// ends; what something outside still holds stays whole.
#include <gtest/gtest.h>

#include <string>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_account.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_cycles.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_values.h"
#include "ps_reader_support.h"

namespace {

TEST(PsCyclesTest, OnlyWhatNothingOutsideHoldsIsFreed) {
    auto* account = new CQZ_PostscriptVM_Account(1000);
    CQZ_PostscriptVM_Object_Dict* kept = nullptr;
    {
        CQZ_PostscriptAccountScope scope(account);
        // A dictionary that holds itself.
        auto* self = new CQZ_PostscriptVM_Object_Dict;
        self->Put("me", self->Clone());
        ReleaseObject(self);
        // A dictionary and an array that hold each other, and an interval
        // sharing the array's cells.
        auto* dict = new CQZ_PostscriptVM_Object_Dict;
        auto* array = new CQZ_PostscriptVM_Object_Array(2);
        array->SetElement(0, dict->Clone());
        dict->Put("a", array->Clone());
        dict->Put("part", array->GetInterval(0, 1));
        ReleaseObject(array);
        ReleaseObject(dict);
        // A cycle that the test still holds, and what it holds.
        kept = new CQZ_PostscriptVM_Object_Dict;
        auto* inner = new CQZ_PostscriptVM_Object_Array(1);
        inner->SetElement(0, kept->Clone());
        kept->Put("inner", inner);
        kept->Put("n", new CQZ_PostscriptVM_Object_Int(7));
    }
    EXPECT_GT(account->liveObjects, 0);
    BreakPostscriptCycles(account);
    // The kept dictionary, its array (with a null in its second cell) and
    // its two values.
    EXPECT_EQ(account->containers.size(), 2u);
    ASSERT_NE(kept->Lookup("inner"), nullptr);
    ASSERT_NE(kept->Lookup("n"), nullptr);
    EXPECT_EQ(kept->Lookup("n")->GetInt(), 7);
    auto* inner = static_cast<CQZ_PostscriptVM_Object_Array*>(kept->Lookup("inner"));
    EXPECT_EQ(inner->ElementAt(0), kept);
    // Let go of the test's hold: the cycle it kept goes with the next pass.
    ReleaseObject(kept);
    BreakPostscriptCycles(account);
    EXPECT_TRUE(account->containers.empty());
    EXPECT_EQ(account->liveObjects, 0);
    delete account;
}

// The leak checker of the sanitized build sees what is left over.
TEST(PsCyclesTest, ProgramsThatTieCyclesLeaveNothingBehind) {
    const char* programs[] = {
        "/i [0 dict dup begin] def",
        "/d 1 dict def d /d d put",
        "/a 1 array def a 0 a put",
        "/a 2 array def /b 1 dict def a 0 b put b /x a 0 1 getinterval put",
        "50 {/p [0 dict dup begin] def end} repeat",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER context;
        InitPostscriptInterpreter(&context);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_TRUE(RunPostscriptFile(&context, stream.get(), 1));
        CQZ_PostscriptVM_Account* account = context.account;
        EXPECT_FALSE(account->containers.empty());
        // Holding one object keeps the account alive for the look after.
        CQZ_PostscriptVM_Object* witness;
        {
            CQZ_PostscriptAccountScope scope(account);
            witness = new CQZ_PostscriptVM_Object_Int(1);
        }
        FreePostscriptInterpreter(&context);
        EXPECT_TRUE(account->containers.empty());
        EXPECT_EQ(account->liveObjects, 1);
        ReleaseObject(witness);  // the account goes with it
    }
}

}  // namespace
