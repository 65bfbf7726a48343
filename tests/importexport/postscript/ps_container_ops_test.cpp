// The operators on arrays, strings and dictionaries, the type and conversion
// operators, "save" and "restore", the dictionary stack, the resource store
// and the font operators that only keep the stack in shape: their edge
// cases, the results standard PostScript defines compared with ghostscript,
// and lengths too large for the context's budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_graphics_states.h"
#include "importexport/postscript/ps_resources.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"
#include "support/bounded_child.h"
#include "support/decimal_comma_locale.h"
#include "support/run_command.h"

namespace {

using namespace ps_test;

// A value as ghostscript's pstack writes it: dictionaries as -dict-, reals
// always with a point.
std::string GsFormOf(CQZ_PostscriptVM_Object* object) {
    switch (object->typeCode) {
    case PS_TYPE_DICT: return "-dict-";
    case PS_TYPE_MARK: return "-mark-";
    case PS_TYPE_REAL: {
        const double value = object->GetReal();
        char buffer[64];
        // A whole value gets one decimal because %g would write 3.0 as "3", which reads like an
        // integer. From 1e15 on, and for fractions, %g is used, which also keeps the text well
        // inside the buffer.
        if (value == std::floor(value) && std::fabs(value) < 1e15) {
            std::snprintf(buffer, sizeof buffer, "%.1f", value);
        } else {
            std::snprintf(buffer, sizeof buffer, "%g", value);
        }
        std::string text = buffer;
        // snprintf uses the decimal sign of the current locale, so under a comma locale 2.5
        // arrives here as "2,5". The expected texts are written with a point.
        for (char& c : text) {
            if (c == ',') c = '.';
        }
        return text;
    }
    case PS_TYPE_ARRAY: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
        // Braces mark an executable array and brackets a literal one, so a case can tell {1} from
        // [1]. Elements go through this same function, which means an array passed here must not
        // contain itself.
        std::string text = array->executable ? "{" : "[";
        for (int32_t i = 0; i < array->GetLength(); ++i) {
            if (i) text += ' ';
            text += GsFormOf(array->ElementAt(i));
        }
        return text + (array->executable ? "}" : "]");
    }
    default: return Describe(object);
    }
}

// Writes the stack from the bottom up, so the top is the last word of the text. An empty stack
// gives an empty string.
std::string GsFormOf(const CQZ_PostscriptVM_Stack& stack) {
    std::string text;
    for (int32_t i = 0; i < stack.Size(); ++i) {
        if (i) text += ' ';
        text += GsFormOf(stack.At(i));
    }
    return text;
}

// What a program left behind. The stack is kept as text because the objects themselves are
// released before the result is returned.
struct ContainerRun {
    bool ok;
    int32_t code;
    std::string stack;
};

// A program and its expected end. In the tables code 2 goes with an operand of the wrong type, 3
// with a missing operand or one "end" too many, 6 with an index or length that does not fit, and 7
// with a name that is not found. The stack of a failing case shows which operands were already
// taken: "7 5 cvs" leaves 7, because only the 5 had been popped when it was refused.
struct ContainerCase {
    const char* program;
    bool ok;
    int32_t code;
    const char* stack;
};

// Runs program texts in the context that the base fixture supplies. The programs of one test share
// that context, yet a run starts with its own four dictionaries and a fresh resource store, so an
// unbalanced "end" or "begin" in one case does not shift the next.
class PsContainerOpsTest : public ContextTest {
public:
    // Runs a bare program; the operand stack is emptied afterwards.
    ContainerRun RunProgram(const std::string& text) {
        ps_reader_test::MemoryStream stream(text);
        const bool ok = RunPostscriptFile(&context, stream.get(), 1);
        // The run leaves its operands on the stack, and their text must be made before ReleaseAll
        // lets go of the objects.
        ContainerRun run{ok, context.errorCode, GsFormOf(context.operandStack)};
        context.operandStack.ReleaseAll();
        return run;
    }

    // Mismatches do not stop the loop, so one run of the test reports each program that differs,
    // named by its own text.
    void ExpectPrograms(const std::vector<ContainerCase>& cases) {
        for (const ContainerCase& c : cases) {
            SCOPED_TRACE(c.program);
            const ContainerRun run = RunProgram(c.program);
            EXPECT_EQ(run.ok, c.ok);
            EXPECT_EQ(run.code, c.code);
            EXPECT_EQ(run.stack, c.stack);
        }
    }
};

// An index is cut to a whole number, so 1.9 reads element 1. A missing key or a null container
// reads as null instead of failing. An interval may start at the very end if it is empty: for
// three elements "3 0" is accepted, "4 0" is not, and "2 2" fails because 2 + 2 exceeds 3.
TEST_F(PsContainerOpsTest, ElementAccessAndIntervals) {
    ExpectPrograms({
        {"[1 2 3] 1 get", true, 0, "2"},
        {"[1 2 3] 3 get", false, 6, ""},
        {"[1 2 3] -1 get", false, 6, ""},
        {"[1 2 3] 1.9 get", true, 0, "2"},
        {"1 dict /x get", true, 0, "null"},
        {"null 5 get", true, 0, "null"},
        {"5 0 get", false, 2, ""},
        {"(abc) 0 get", true, 0, "97"},
        {"(abc) 3 get", false, 6, ""},
        // Characters read back as 0..255, also those stored by "put" and
        // the zeros of a new string.
        {"(abc) dup 0 200 put 0 get", true, 0, "200"},
        {"3 string 1 get", true, 0, "0"},
        {"(abc) dup 1 (B) 0 get put", true, 0, "(aBc)"},
        {"[1 2 3] dup 5 9 put", false, 6, "[1 2 3]"},
        {"null 1 2 put", true, 0, ""},
        {"5 1 2 put", false, 2, ""},
        {"1 2 put", false, 3, ""},
        {"[1 2 3] 1 2 getinterval", true, 0, "[2 3]"},
        {"[1 2 3] 0 0 getinterval", true, 0, "[]"},
        {"[1 2 3] 3 0 getinterval", true, 0, "[]"},
        {"[1 2 3] 4 0 getinterval", false, 6, ""},
        {"[1 2 3] 2 2 getinterval", false, 6, ""},
        {"(abc) 1 2 getinterval", true, 0, "(bc)"},
        {"(abc) 2 2 getinterval", false, 6, ""},
        {"5 0 1 getinterval", false, 2, ""},
        // An interval shares its cells with the source.
        {"[1 2 3] dup 1 2 getinterval 0 9 put", true, 0, "[1 9 3]"},
        {"(abcde) dup 1 (XY) putinterval", true, 0, "(aXYde)"},
        {"[1 2 3 4] dup 2 [8 9] putinterval", true, 0, "[1 2 8 9]"},
        {"[1 2 3] dup 0 (ab) putinterval", true, 0, "[97 98 3]"},
        // Nothing is written when the interval does not fit.
        {"[1 2 3] dup 2 [8 9] putinterval", false, 6, "[1 2 3]"},
        {"(abc) dup -1 (x) putinterval", false, 6, "(abc)"},
        {"5 0 (x) putinterval", false, 2, ""},
        {"3 string length (abc) length /abc length 5 length", true, 0, "3 3 0 0"},
        {"1 dict dup /a 1 put length", true, 0, "1"},
        {"length", false, 3, ""},
    });
}

// "dup 3 1 roll" tucks a second reference to the destination under the operands: S D D becomes D S
// D. The failing "copy" takes S and D, and the D that is left shows whether anything was written.
// In the first case "2 copy" doubles both arrays, so the stack ends as source, filled destination
// and result.
TEST_F(PsContainerOpsTest, CopyForAllLoadAndStore) {
    ExpectPrograms({
        // The result shares the source's cells: a put into it changes the
        // source, not the destination.
        {"[1 2] [0 0 0] 2 copy copy", true, 0, "[1 2] [1 2 0] [1 2]"},
        {"[1 2] dup [0 0 0] copy 0 9 put", true, 0, "[9 2]"},
        {"(ab) (xyz) copy", true, 0, "(ab)"},
        {"1 dict dup /a 1 put 1 dict copy length", true, 0, "1"},
        // A destination shorter than the source is refused untouched.
        {"[1 2 3] [0 0] dup 3 1 roll copy", false, 6, "[0 0]"},
        {"(abc) (xy) dup 3 1 roll copy", false, 6, "(xy)"},
        {"[1 2] (abc) copy", false, 2, ""},
        {"1 dict [1] copy", false, 2, ""},
        {"[1 2 3] {} forall", true, 0, "1 2 3"},
        // The run went on past the "exit", which ended the forall at its
        // first pass: its code does not outlive it.
        {"[1 2 3] {exit} forall", true, 0, "1"},
        {"(ab) {} forall", true, 0, "97 98"},
        {"1 dict dup /b 2 put dup /a 1 put {} forall", true, 0, "/a 1 /b 2"},
        {"5 {} forall", true, 0, ""},
        {"[1] 5 forall", false, 2, "[1]"},
        {"{} forall", false, 3, ""},
        // A procedure that empties the array meanwhile ends the passes.
        {"/a [1 2 3] def a {pop /a 0 array def} forall a length", true, 0, "0"},
        {"[1 2 3] aload", true, 0, "1 2 3 [1 2 3]"},
        {"(abc) aload", false, 2, ""},
        {"1 2 3 3 array astore", true, 0, "[1 2 3]"},
        {"1 3 array astore", false, 3, ""},
        {"1 astore", false, 2, ""},
    });
}

// A hit leaves the rest after the match, the match, the part before it and true, with true on top.
// "anchorsearch" looks only at the start, so it has no part before the match to leave. A miss puts
// the string back under false.
TEST_F(PsContainerOpsTest, SearchAndAnchorSearch) {
    ExpectPrograms({
        {"(abc) (b) search", true, 0, "(c) (b) (a) true"},
        {"(abc) (x) search", true, 0, "(abc) false"},
        {"(abc) (abc) search", true, 0, "() (abc) () true"},
        {"(bcd) (b) anchorsearch", true, 0, "(cd) (b) true"},
        {"(abc) (b) anchorsearch", true, 0, "(abc) false"},
        {"(abc) () anchorsearch", true, 0, "(abc) () true"},
        {"(a) search", false, 3, ""},
    });
}

// Strings are read as far as they look like a number: (12abc) gives 12, (abc) gives 0, and (1e2)
// gives 1 as an integer because reading stops at the e. "cvrs" cuts a real first, so 255.9 in base
// 16 is FF, and takes a negative number as 32 unsigned bits, so -1 is FFFFFFFF. Base 10 keeps the
// sign and the decimals, and the bases 1 and 99 fall back to decimal.
TEST_F(PsContainerOpsTest, TypesAttributesAndConversions) {
    ExpectPrograms({
        {"{1} type /abc type 3 type 2.5 type (a) type", true, 0,
         "/arraytype /nametype /integertype /realtype /stringtype"},
        {"null type true type mark type 1 dict type /add load type", true, 0,
         "/nulltype /booleantype /marktype /dicttype /operatortype"},
        {"save type", true, 0, "/savetype"},
        {"[1] cvx xcheck", true, 0, "false"},
        {"[1] executeonly xcheck", true, 0, "true"},
        {"[1] rcheck [1] readonly rcheck", true, 0, "false true"},
        {"[1] wcheck [1] noaccess wcheck", true, 0, "true false"},
        {"readonly", false, 3, ""},
        {"/abc cvx /abc cvx cvlit", true, 0, "abc /abc"},
        {"[1] cvx", true, 0, "{1}"},
        {"cvlit", true, 0, ""},
        {"cvx", false, 3, ""},
        {"1 gcheck", true, 0, "true"},
        {"(12abc) cvi (abc) cvi 3.7 cvi -3.7 cvi (3.7) cvi (1e2) cvi", true, 0, "12 0 3 -3 3 1"},
        {"/abc cvi", false, 2, ""},
        {"(2.5) cvr 3 cvr (x) cvr", true, 0, "2.5 3.0 0.0"},
        {"(abc) cvn 12 cvn", true, 0, "/abc /"},
        {"(abc) cvx cvn", true, 0, "abc"},
        {"/abc cvn", false, 2, ""},
        {"3.5 (xxxxxxxx) cvs", true, 0, "(3.500000)"},
        {"7 (xyz) cvs", true, 0, "(7)"},
        {"true (xxxxx) cvs /abc (xxx) cvs (q) (xx) cvs", true, 0, "(true) (abc) (q)"},
        {"[1] (xxxxxxxxxxxxxx) cvs", true, 0, "(-nostringval-)"},
        // The string itself keeps what was written, and its old tail.
        {"7 (xyz) dup 3 1 roll cvs pop", true, 0, "(7yz)"},
        {"7 5 cvs", false, 2, "7"},
        {"(x) cvs", false, 3, ""},
        {"255 16 (xx) cvrs 8 8 (xx) cvrs 255 2 (xxxxxxxx) cvrs", true, 0, "(FF) (10) (11111111)"},
        {"-1 16 (x) cvrs 35 36 (x) cvrs", true, 0, "(FFFFFFFF) (Z)"},
        {"-5 10 (xxx) cvrs 2.5 10 (x) cvrs 255.9 16 (x) cvrs", true, 0, "(-5) (2.500000) (FF)"},
        {"42 99 (xx) cvrs 42 1 (xx) cvrs", true, 0, "(42) (42)"},
        {"1 (a) (xx) cvrs", false, 2, "1"},
        {"16 (xx) cvrs", false, 3, ""},
    });
}

// A real too large for six decimals in the work area is written in its
// shortest form; the work area is never overrun.
TEST_F(PsContainerOpsTest, HugeRealsFitTheWorkArea) {
    // With six decimals 1e50 needs 51 digits, a point and 6 more digits, which is the 58 expected
    // here. The same form of -1.5e70 would take 79 characters, and there the short form is
    // expected. The result may be longer than the string passed in.
    ExpectPrograms({
        {"1e300 (x) cvs", true, 0, "(1e+300)"},
        {"-1.5e70 10 (x) cvrs", true, 0, "(-1.5e+70)"},
        {"1e50 (x) cvs length", true, 0, "58"},
    });
}

// Numbers are written and read the "C" way whatever the user's locale.
TEST_F(PsContainerOpsTest, ConversionsIgnoreTheUsersLocale) {
    testing_support::DecimalCommaLocale comma;
    // Without a comma locale in force the programs below would pass and prove nothing, so its
    // absence is a failure.
    ASSERT_TRUE(comma.adopted());
    // A comma ends the number, so (2,5) reads as 2.0 in spite of the locale.
    ExpectPrograms({
        {"2.5 (xxxxxxxxx) cvs -0.25 10 (x) cvrs", true, 0, "(2.500000) (-0.250000)"},
        {"(2.5) cvr (2,5) cvr", true, 0, "2.5 2.0"},
    });
}

// The first and fourth programs turn their flag on, read it back and leave it off again, as they
// found it. "1 2 save restore" shows that "restore" takes only the save object and leaves the
// operands beneath it alone.
TEST_F(PsContainerOpsTest, PackingGlobalAndVirtualMemory) {
    ExpectPrograms({
        {"currentpacking true setpacking currentpacking false setpacking currentpacking", true, 0,
         "false true false"},
        {"setpacking", true, 0, ""},
        {"1 setpacking", false, 2, ""},
        {"currentglobal true setglobal currentglobal false setglobal", true, 0, "false true"},
        {"setglobal", false, 3, ""},
        {"vmstatus", true, 0, "0 0 1"},
        {"1 2 save restore", true, 0, "1 2"},
        {"5 restore", false, 2, ""},
        {"restore", false, 3, ""},
    });
}

// "save" keeps a graphics state as "gsave" does and "restore" drops it;
// the bottom state always stays.
TEST_F(PsContainerOpsTest, SaveAndRestoreKeepGraphicsStates) {
    // Run executes the given objects directly, without RunPostscriptFile, so the dictionaries in
    // which the operator names are looked up are made by hand.
    MakeRunDictionaries();
    const size_t before = context.graphicsStates.graphicsStateStack.size();
    // Both save objects stay on the operand stack, and the restores that follow take them off one
    // at a time.
    ASSERT_TRUE(Run({Exec("save"), Exec("save")}));
    EXPECT_EQ(context.graphicsStates.graphicsStateStack.size(), before + 2);
    ASSERT_TRUE(Run({Exec("restore")}));
    EXPECT_EQ(context.graphicsStates.graphicsStateStack.size(), before + 1);
    // The first "restore" uses up the last of the two save objects, and the second one undoes the
    // new "save", which brings the count back to where it began.
    ASSERT_TRUE(Run({Exec("restore"), Exec("save"), Exec("restore")}));
    EXPECT_EQ(context.graphicsStates.graphicsStateStack.size(), before);
    // The state the run began with is never dropped.
    ASSERT_TRUE(Run({Exec("save"), Exec("dup"), Exec("restore"), Exec("restore")}));
    // "dup" let a single "save" be restored twice. The second "restore" had no state of its own to
    // drop, and one state must still be left.
    EXPECT_EQ(context.graphicsStates.graphicsStateStack.size(), 1u);
    context.operandStack.ReleaseAll();
}

// A run starts with four dictionaries, and only the top one may be ended: the second "end" fails
// with three left. "maxlength" counts the entries present, not the size asked for, so "10 dict"
// gives 0 and then 1 after a put. "store" overwrites a name where it is found, so after "/add 7
// store" the program "1 2 add" pushes 7 instead of adding.
TEST_F(PsContainerOpsTest, DictionaryStackAndDefinitions) {
    ExpectPrograms({
        {"countdictstack", true, 0, "4"},
        {"end countdictstack", true, 0, "3"},
        {"end end", false, 3, ""},
        {"end currentdict userdict eq", true, 0, "true"},
        {"currentdict systemdict eq", true, 0, "false"},
        {"1 dict begin countdictstack end countdictstack", true, 0, "5 4"},
        {"5 begin", false, 2, ""},
        {"begin", false, 3, ""},
        {"{1 dict} begin countdictstack", true, 0, "5"},
        {"/x 5 def x", true, 0, "5"},
        {"(x) 5 def", false, 2, ""},
        {"/x cvx 5 def", false, 2, ""},
        {"5 def", false, 3, ""},
        // Every number addresses the one entry under the empty text.
        {"1 (one) def 2 load 7.5 load", true, 0, "(one) (one)"},
        // The short-name fallback serves "load" and "where", not "known".
        {"/FontMatrix load type", true, 0, "/operatortype"},
        {"/FontMatrix where exch systemdict eq", true, 0, "true true"},
        {"systemdict /FontMatrix known", true, 0, "false"},
        {"systemdict /add known userdict /add known null /add known", true, 0, "true false false"},
        {"5 /add known", false, 2, ""},
        {"/nonesuch load", false, 7, ""},
        {"/nonesuch where", true, 0, "false"},
        {"/add 7 store 1 2 add", true, 0, "1 2 7"},
        {"/fresh 3 store currentdict /fresh known", true, 0, "true"},
        {"/z 1 def currentdict /z undef currentdict /z known", true, 0, "true"},
        {"undef", false, 3, ""},
        {"10 dict maxlength 10 dict dup /a 1 put maxlength", true, 0, "0 1"},
        {"(x) dict", false, 2, ""},
        {"5 maxlength", false, 2, ""},
        // What a font set-up does with the dictionary that stands for a font.
        {"/F1 findfont dup maxlength exch /FontName known", true, 0, "5 true"},
        {"3 array dictstack", true, 0, ""},
        {"4 array dictstack length", true, 0, "4"},
        {"3 array dup dictstack 0 get systemdict eq", true, 0, "true"},
        {"5 dictstack", false, 2, ""},
        {"statusdict systemdict eq $error errordict eq shareddict globaldict eq", true, 0,
         "true true true"},
        {"SharedFontDirectory GlobalFontDirectory eq", true, 0, "true"},
        // dvips asks whether a font is loaded already.
        {"FontDirectory /CMSY10 known", true, 0, "false"},
        {"FontDirectory type", true, 0, "/dicttype"},
        {"currentsystemparams currentsystemparams eq", true, 0, "false"},
        {"currentpagedevice currentpagedevice eq 5 internaldict 5 internaldict eq", true, 0,
         "true true"},
        {"1 dict setpagedevice 1 dict setuserparams", true, 0, ""},
        {"5 setpagedevice", false, 2, ""},
        {"internaldict", false, 3, ""},
    });
}

// What "def" and "store" write lasts for the run, in the dictionary the
// program had current then.
TEST_F(PsContainerOpsTest, DefinitionsReachTheirDictionaries) {
    // In the last program "currentdict" puts the dictionary on the operand stack before "end"
    // closes it, so its entry can still be read by key. In the second, the 7 is found in
    // systemdict itself, not in the dictionary that was current.
    ExpectPrograms({
        {"/v 1 def end /v where", true, 0, "false"},
        {"/add 7 store systemdict /add get", true, 0, "7"},
        {"1 dict begin /w 2 def currentdict end /w get", true, 0, "2"},
    });
}

// "defineresource" makes a category that does not exist yet and returns the instance. Category and
// key are matched by their text, so (x) (Mine) finds what was stored under /x /Mine. An instance
// that is not found gives null with no error, while too few operands still fail.
TEST_F(PsContainerOpsTest, ResourceStore) {
    ExpectPrograms({
        {"/Generic /Category findresource type", true, 0, "/dicttype"},
        {"/Font /Category findresource", true, 0, "null"},
        {"/F1 /Font findresource", true, 0, "null"},
        {"/x [1 2] /Mine defineresource", true, 0, "[1 2]"},
        {"/x [1 2] /Mine defineresource /x /Mine findresource eq", true, 0, "true"},
        {"/x 5 /Mine defineresource pop (x) (Mine) findresource", true, 0, "5"},
        {"/x 5 /Mine defineresource pop /x /Mine resourcestatus", true, 0, "false"},
        {"/x 5 /Mine defineresource pop /x /Mine undefineresource /x /Mine findresource", true, 0,
         "null"},
        {"1 2 /Nowhere undefineresource", true, 0, "1"},
        {"/F1 findresource", false, 3, ""},
        {"/F1 defineresource", false, 3, ""},
        {"undefineresource", false, 3, ""},
        {"/x resourcestatus", false, 3, ""},
        {"1 2 3 4 resourceforall", true, 0, ""},
        // A category's own procedures run the operators.
        {"/Generic /Category findresource begin /k 9 /Mine DefineResource pop /k /Mine "
         "FindResource end",
         true, 0, "9"},
        {"/FindResource 7 /Font defineresource pop /Font /Category findresource pop "
         "/FindResource /Font findresource",
         true, 0, "7"},
    });
}

TEST_F(PsContainerOpsTest, EveryRunStartsWithItsCategories) {
    // No program is running here, so the store is filled by hand to look at it directly.
    InitResourceCategories(context.resourceStore);
    EXPECT_EQ(context.resourceStore.size(), 33u);
    for (const char* name : {"Category", "Font", "Encoding", "ProcSet", "TrappingType"}) {
        SCOPED_TRACE(name);
        CQZ_PostscriptVM_Object_Dict* category = FindResourceCategory(context.resourceStore, name);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->text, "");
        // These eight entries are expected in each category looked at, whatever instances it
        // holds.
        for (const char* key :
             {"DefineResource", "UndefineResource", "FindResource", "ResourceStatus",
              "ResourceForAll", "Category", "InstanceType", "ResourceFileName"}) {
            EXPECT_NE(category->Lookup(key), nullptr) << key;
        }
    }
    // The nine entries are the eight keys checked above and the Generic instance.
    EXPECT_EQ(FindResourceCategory(context.resourceStore, "Category")->GetLength(), 9);
    EXPECT_NE(FindResourceInstance(context.resourceStore, "Category", "Generic"), nullptr);
    // Font exists as a category of the store but is not an instance inside "Category", so this
    // lookup gives null. The program "/Font /Category findresource" has the same result.
    EXPECT_EQ(FindResourceInstance(context.resourceStore, "Category", "Font"), nullptr);
    EXPECT_EQ(FindResourceInstance(context.resourceStore, "Nowhere", "Font"), nullptr);
    // A category keeps its procedures in the same dictionary as its instances, so an instance
    // lookup finds them too. Defining an instance named FindResource therefore replaces the
    // procedure of that name.
    CQZ_PostscriptVM_Object* proc =
        FindResourceInstance(context.resourceStore, "Font", "FindResource");
    ASSERT_NE(proc, nullptr);
    EXPECT_EQ(proc->typeCode, PS_TYPE_ARRAY);
    EXPECT_EQ(proc->executable, 1);
    // The hand-filled store is emptied before the runs below, which fill and release it
    // themselves.
    ReleaseResourceCategories(context.resourceStore);
    EXPECT_TRUE(context.resourceStore.empty());
    // A run fills the store afresh and empties it at its end.
    EXPECT_EQ(RunProgram("/x 1 /Mine defineresource").stack, "1");
    EXPECT_TRUE(context.resourceStore.empty());
    // The /x defined by the run before is gone, since its store did not outlive it.
    EXPECT_EQ(RunProgram("/x /Mine findresource").stack, "null");
}

// A font is a dictionary that keeps the name it was found by: after "definefont" as /F2 its
// FontName is still /F1. A null font passes through "scalefont" and "definefont" unchanged.
// "cachestatus" pushes seven numbers; "7 1 roll" moves the top one to the bottom and six pops
// leave it alone, which is how 13003 is singled out. "5 bind" fails but leaves its operand in
// place, unlike most failures in these tables.
TEST_F(PsContainerOpsTest, FontAndTextOperatorsKeepTheStackInShape) {
    ExpectPrograms({
        {"1 /F1 findfont 12 scalefont setfont", true, 0, "1"},
        {"/F1 findfont [1 0 0 1 0 0] makefont /F2 exch definefont /FontName get", true, 0, "/F1"},
        // dvips copies the font and pairs its 256 codes with its metrics.
        {"/F1 findfont dup /FontType get exch /Encoding get length", true, 0, "1 256"},
        {"/F1 findfont /FontMatrix get 0 get /F1 findfont 2 scalefont /FontBBox get length", true,
         0, "0.001 4"},
        {"null 2 scalefont 1 null definefont", true, 0, "null null"},
        {"/F1 definefont", false, 3, ""},
        {"currentfont null", true, 0, "null null"},
        // Text is not drawn: it advances by nothing, in both directions.
        {"(abc) stringwidth", true, 0, "0.0 0.0"},
        {"stringwidth", false, 3, ""},
        {"ISOLatin1Encoding dup length exch dup 65 get exch 233 get", true, 0, "256 /A /eacute"},
        {"1 2 (a) ashow 1 2 3 4 5 (a) awidthshow", true, 0, ""},
        {"1 2 3 4 5 6 setcachedevice 1 2 3 4 5 6 7 8 9 10 setcachedevice2", true, 0, ""},
        {"(a) [1] xshow (a) [1] yshow (a) [1 1] xyshow", true, 0, ""},
        {"1 2 ashow", false, 3, ""},
        {"1 2 3 4 5 awidthshow", false, 3, ""},
        {"findfont", false, 3, ""},
        {"1 scalefont", false, 3, ""},
        {"cachestatus 7 1 roll 6 {pop} repeat", true, 0, "13003"},
        {"5000 setcachelimit cachestatus", true, 0, "1000 10000 1101 11001 1202 12002 5000"},
        {"fontmatrixkludge", true, 0, "[0.001 0.0 0.0 0.001 0.0 0.0]"},
        {"usertime version", true, 0, "0 (1.0)"},
        {"5 bind", false, 2, "5"},
        {"bind", false, 3, ""},
    });
}

// "bind" points the names of the procedure itself at what they find, not
// those of procedures inside it.
TEST_F(PsContainerOpsTest, BindVisitsOnlyTheOuterProcedure) {
    // The names are looked up through the dictionary stack, which a bare context does not have
    // until this call.
    MakeRunDictionaries();
    // The inner procedure holds the same name as the outer one, so depth is the only thing that
    // can make their results differ.
    CQZ_PostscriptVM_Object* inner = Proc({Exec("add")});
    CQZ_PostscriptVM_Object* outer = Proc({Exec("add"), inner, Exec("nonesuch")});
    context.operandStack.Push(outer);
    ASSERT_TRUE(Run({Exec("bind")}));
    // "bind" leaves the procedure on the stack.
    ASSERT_EQ(context.operandStack.Size(), 1);
    auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(outer);
    // The element is still a name after "bind": the operator that was found is kept beside it in
    // boundValue and does not replace it in the array.
    auto* add = static_cast<CQZ_PostscriptVM_Object_Name*>(array->ElementAt(0));
    ASSERT_NE(add->boundValue, nullptr);
    EXPECT_EQ(add->boundValue->typeCode, PS_TYPE_OPERATOR);
    // A name that is not found stays unbound and is no error, so a procedure may be bound before
    // the names it uses are defined.
    EXPECT_EQ(static_cast<CQZ_PostscriptVM_Object_Name*>(array->ElementAt(2))->boundValue, nullptr);
    auto* innerAdd = static_cast<CQZ_PostscriptVM_Object_Name*>(
        static_cast<CQZ_PostscriptVM_Object_Array*>(inner)->ElementAt(0));
    EXPECT_EQ(innerAdd->boundValue, nullptr);
    // The checks above read the procedure through plain pointers, so the stack lets go of it only
    // now.
    context.operandStack.ReleaseAll();
}

// Standard PostScript defines these results: ghostscript must agree.
TEST_F(PsContainerOpsTest, StandardResultsMatchGhostscript) {
    // A machine without gs fails the test instead of passing it over, since nothing would be
    // compared.
    ASSERT_EQ(testing_support::runCommand("command -v gs").exitCode, 0)
        << "gs is needed (scripts/packages-test.txt)";
    // The programs hold no single quote, because they are passed to the shell inside a pair of
    // them. "type" is followed by "cvlit" since ghostscript returns an executable name, which it
    // prints without the slash. In the overlapping case (abcd) is written over (abcde) from index
    // 1 and must give (aabcd); copying cell by cell from the front would give (aaaaa).
    const char* programs[] = {
        "(abc) (b) search (abc) (x) search (abc) (abc) search (a.b.c) (.) search",
        "(bcd) (b) anchorsearch (abc) (b) anchorsearch (abc) () anchorsearch",
        "[1 2 3] 1 2 getinterval [1 2 3] 0 0 getinterval (abc) 1 2 getinterval (abc) 3 0 "
        "getinterval [1 2 3] 3 0 getinterval",
        "(abcde) dup 1 (XY) putinterval [1 2 3 4] dup 2 [8 9] putinterval",
        // A source that overlaps its destination.
        "(abcde) dup dup 1 exch 0 4 getinterval putinterval [1 2 3 4] dup dup 0 exch 1 3 "
        "getinterval putinterval",
        "[1 (x) /n 2.5] aload 4 5 6 3 array astore",
        "255 16 (xxxx) cvrs 255 2 (xxxxxxxxxx) cvrs 8 8 (xx) cvrs 10 36 (xx) cvrs 255.9 16 "
        "(xxxx) cvrs 1234 16 (xxxxxx) cvrs",
        "{1} type cvlit /abc type cvlit 3 type cvlit 2.5 type cvlit (a) type cvlit null type "
        "cvlit true type cvlit [1] type cvlit 1 dict type cvlit /add load type cvlit",
        "systemdict /add known userdict /add known 1 dict dup /a 1 put /a known",
        "/add where /nonesuch where 1 dict begin /q 1 def /q where end",
        "[1 2 3] length (abcd) length [5 6 7] 2 get (abc) 1 get",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        // Only ghostscript needs "pstack" to show its operands. RunProgram reads the context's
        // stack itself and gets the program without it.
        const testing_support::CommandResult gs = testing_support::runCommand(
            std::string("gs -q -dNODISPLAY -dBATCH -dNOSAFER -c '") + program + " pstack'");
        ASSERT_EQ(gs.exitCode, 0);
        // pstack lists the top first.
        std::vector<std::string> lines;
        std::string line;
        // Splits the output into lines and drops blank ones. A line counts only once its newline
        // has been seen.
        for (char ch : gs.output) {
            if (ch == '\n') {
                if (!line.empty()) lines.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        std::string expected;
        // Walking backwards puts the bottom first, as GsFormOf writes it: the lines true, (a),
        // (b), (c) become "(c) (b) (a) true".
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!expected.empty()) expected += ' ';
            expected += *it;
        }
        const ContainerRun run = RunProgram(program);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.stack, expected);
    }
}

// A length that the context's budget cannot take fails at once with a
// range error: nothing is allocated for it (the child's address space could
// not hold it), and the run may go on.
TEST(PsContainerBudgetTest, HugeLengthsFailWithoutTakingMemory) {
    const char* programs[] = {
        "2147483647 array",
        "1000000000 string",
        "100000000 array",
        "[ 1000000000 string ]",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        // The run happens in a child limited to 256 MiB, so an attempt to allocate one of these
        // lengths hits that limit and not the memory of the test process. The context is made
        // inside the child for the same reason.
        const auto outcome = testing_support::RunBoundedChild(testing_support::MiB(256), [&] {
            POSTSCRIPT_INTERPRETER context;
            InitPostscriptInterpreter(&context);
            ps_reader_test::MemoryStream stream(program);
            const bool ran = RunPostscriptFile(&context, stream.get(), 1);
            // A range error alone is not enough: limitExceeded must stay clear, which tells a
            // refused length from a run stopped for good by its budget.
            const bool refused =
                !ran && context.errorCode == PS_ERROR_RANGE_CHECK && !context.limitExceeded;
            FreePostscriptInterpreter(&context);
            return refused;
        });
        EXPECT_EQ(outcome, testing_support::ChildOutcome::Accepted);
    }
    // Lengths the budget takes are made in full.
    POSTSCRIPT_INTERPRETER context;
    // Set before the initialisation, which must keep it: under the default limits an array of 5000
    // would be made, as the loops over 20000 elements in the next test show.
    context.limits.liveObjects = 5000;
    InitPostscriptInterpreter(&context);
    // The first two lengths fit, and their results stay on the stack. The last one asks for as
    // many elements as the whole budget has objects and is refused.
    ps_reader_test::MemoryStream stream("1000 array length 1000 string length 5000 array");
    EXPECT_FALSE(RunPostscriptFile(&context, stream.get(), 1));
    EXPECT_EQ(context.errorCode, PS_ERROR_RANGE_CHECK);
    // The failed "array" has taken its 5000 but leaves the earlier results untouched.
    EXPECT_EQ(Describe(context.operandStack), "1000 1000");
    context.operandStack.ReleaseAll();
    FreePostscriptInterpreter(&context);
}

// Work over many elements counts as that many operations: loops over large
// containers end at the operation budget instead of running for hours.
TEST(PsContainerBudgetTest, WorkOnLargeContainersCountsAgainstTheBudget) {
    // Each loop body leaves the stack as it found it, so a growing stack is not what ends the run.
    // For instance a hit of "search" leaves four values and is followed by four pops, while the
    // miss of "anchorsearch" leaves two.
    const char* programs[] = {
        "{20000 array pop} loop",
        "{20000 string pop} loop",
        "/a 20000 array def {a 0 20000 getinterval pop} loop",
        "/a 20000 array def {a 0 a putinterval} loop",
        "/a 20000 array def /b 20000 array def {a b copy pop} loop",
        "/a 20000 array def {a aload clear} loop",
        "/a 20000 array def {a aload astore pop} loop",
        "/s 20000 string def {s s search pop pop pop pop} loop",
        "/s 20000 string def {s (x) anchorsearch pop pop} loop",
        "/s 20000 string def {s cvi pop} loop",
        "/s 20000 string def /t 10 string def {s t cvs pop} loop",
        // Keys are read by their text.
        "/s 20000 string def {userdict s known pop} loop",
        "/s 20000 string def {s where pop} loop",
        "/s 20000 string def {userdict s get pop} loop",
        "/s 20000 string def {s /Font findresource pop} loop",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER context;
        // If each element counts as an operation, 20 passes over 20000 elements use up the 400000.
        // If only the operators counted, "20000 array pop" would use three a pass and go round
        // some 133000 times, touching over two billion elements. A context of its own gives each
        // program the full budget.
        context.limits.operations = 400000;
        InitPostscriptInterpreter(&context);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_FALSE(RunPostscriptFile(&context, stream.get(), 1));
        // The code tells the end by budget from a refused length, which gives a range error
        // instead.
        EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
        FreePostscriptInterpreter(&context);
    }
}

// A pattern built to make a naive search quadratic is found in one pass.
TEST_F(PsContainerOpsTest, SearchStaysLinearOnRepetitiveTexts) {
    // The only match starts at 100000, since 200001 - 100001 = 100000. A naive search would
    // compare about 100000 characters at each earlier start before it failed, some ten billion in
    // all.
    std::string text(200000, 'a');
    text += 'b';
    const std::string pattern = std::string(100000, 'a') + "b";
    // After "search" and the pop of true the stack holds the rest, the match and the part before
    // it. They are replaced by their lengths from the top down, and "3 -1 roll" brings up the
    // rest, which gives 100000, 100001 and 0.
    const ContainerRun run = RunProgram("(" + text + ") (" + pattern +
                                        ") search pop length exch "
                                        "length 3 -1 roll length");
    // Success also means that a search of this size fits the default operation budget.
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.stack, "100000 100001 0");
}

}  // namespace
