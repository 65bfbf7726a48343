// The systemdict operators: the name table, the stack, arithmetic,
// relational and control operators with their own rules (integer
// wrap-around, "exit" that lets its procedure finish, failures that travel
// or stop), the file operators over inline data, standard results compared
// with ghostscript, and programs that never end.
#include <gtest/gtest.h>

#include <algorithm>

#include <cxxabi.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "foundation/system/classic_random.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_operator_table.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_string.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"
#include "support/bounded_child.h"
#include "support/run_command.h"

namespace {

using namespace ps_test;

// A value as ghostscript's pstack writes it: reals always with a point.
std::string ShowPsValue(CQZ_PostscriptVM_Object* object) {
    if (object->typeCode == PS_TYPE_MARK) return "-mark-";
    if (object->typeCode != PS_TYPE_REAL) return Describe(object);
    const double value = object->GetReal();
    char buffer[64];
    // Whole reals are written with one decimal, so 4 as a real is "4.0"; "%g" alone would drop the
    // point and turn 2147483648.0 into 2.14748e+09. Infinities go to the other branch, which
    // writes "inf" or "-inf". Below 1e15 the text is far shorter than the buffer.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.1f", value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%g", value);
    }
    // snprintf writes the user's decimal mark; pstack's is a point.
    std::string text = buffer;
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Bottom first, blank-separated.
std::string ShowPsStack(const CQZ_PostscriptVM_Stack& stack) {
    std::string text;
    for (int32_t i = 0; i < stack.Size(); ++i) {
        if (i) text += ' ';
        text += ShowPsValue(stack.At(i));
    }
    return text;
}

// ok is what RunPostscriptFile returned and code is the context's errorCode after it. The two are
// kept apart because a run can reach its end with a code still set: "{pop} stopped" gives ok with
// code 3.
struct PsProgramRun {
    bool ok;
    int32_t code;
    std::string stack;
};

class PsOperatorsTest : public ContextTest {
public:
    // Runs a bare program and empties the operand stack afterwards.
    PsProgramRun RunProgram(const std::string& text) {
        ps_reader_test::MemoryStream stream(text);
        const bool ok = RunPostscriptFile(&context, stream.get(), 1);
        // The stack has to be written out before ReleaseAll empties it. Emptying keeps one
        // program's leftovers from serving as the next one's operands; other parts of the context,
        // such as the file stack, carry over between the programs of a test.
        PsProgramRun run{ok, context.errorCode, ShowPsStack(context.operandStack)};
        context.operandStack.ReleaseAll();
        return run;
    }
};

struct PsProgramCase {
    const char* program;
    bool ok;
    int32_t code;
    const char* stack;
};

// Runs the cases in order on the one fixture. A case may therefore count on what earlier ones did
// to the context, as the readstring cases over "ABCD" do, and reordering a table can change its
// results.
void ExpectPsPrograms(PsOperatorsTest* test,
                      PsProgramRun (PsOperatorsTest::*run)(const std::string&),
                      const std::vector<PsProgramCase>& cases) {
    for (const PsProgramCase& c : cases) {
        SCOPED_TRACE(c.program);
        const PsProgramRun result = (test->*run)(c.program);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.stack, c.stack);
    }
}

// typeid on the dereferenced pointer gives the class the object was made as, not the pointer's
// declared type. __cxa_demangle returns a buffer from malloc, hence std::free as the deleter; the
// return value copies the text before the buffer goes. A failed demangling gives an empty name,
// which matches no row.
std::string PsClassName(CQZ_PostscriptVM_Object* object) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : "";
}

TEST_F(PsOperatorsTest, EveryRegisteredNameHasItsClassAndGroup) {
    // className is what follows the prefix CQZ_PostscriptVM_Object_Operator_. Names may share a
    // class: stop and break are both Stop, $error and errordict both ErrorDict.
    struct Row {
        const char* name;
        const char* className;
        PsOperatorGroup group;
    };
    const Row rows[] = {
        {"clear", "Clear", PsOperatorGroup::OperandStack},
        {"counttomark", "CountToMark", PsOperatorGroup::OperandStack},
        {"roll", "Roll", PsOperatorGroup::OperandStack},
        {"idiv", "IDiv", PsOperatorGroup::Arithmetic},
        {"rand", "Rand", PsOperatorGroup::Arithmetic},
        {"rrand", "RRand", PsOperatorGroup::Arithmetic},
        {"srand", "SRand", PsOperatorGroup::Arithmetic},
        {"bitshift", "BitShift", PsOperatorGroup::Relational},
        {"ifelse", "IfElse", PsOperatorGroup::Control},
        {"stop", "Stop", PsOperatorGroup::Control},
        {"break", "Stop", PsOperatorGroup::Control},
        {"stopped", "Stopped", PsOperatorGroup::Control},
        {"token", "Token", PsOperatorGroup::Files},
        {"readstring", "ReadString", PsOperatorGroup::Files},
        {"bytesavailable", "BytesAvailable", PsOperatorGroup::Files},
        // They print their operand elsewhere: here they drop it.
        {"=", "Equal", PsOperatorGroup::DiscardOne},
        {"==", "EqualEqual", PsOperatorGroup::DiscardOne},
        {"pstack", "PStack", PsOperatorGroup::NoEffect},
        {"uefill", "UeoFill", PsOperatorGroup::DiscardOne},
        {"echo", "Echo", PsOperatorGroup::DiscardOne},
        {"widthshow", "WidthShow", PsOperatorGroup::DiscardFour},
        {"kshow", "KShow", PsOperatorGroup::Text},
        {"aload", "ALoad", PsOperatorGroup::Composite},
        {"getinterval", "GetInterval", PsOperatorGroup::Composite},
        {"gcheck", "GCheck", PsOperatorGroup::Conversion},
        {"cvrs", "CvRS", PsOperatorGroup::Conversion},
        {"vmstatus", "VmStatus", PsOperatorGroup::VirtualMemory},
        {"countdictstack", "CountDictStack", PsOperatorGroup::Dictionaries},
        {"$error", "ErrorDict", PsOperatorGroup::Dictionaries},
        {"errordict", "ErrorDict", PsOperatorGroup::Dictionaries},
        {"shareddict", "GlobalDict", PsOperatorGroup::Dictionaries},
        {"SharedFontDirectory", "GlobalFontDirectory", PsOperatorGroup::Dictionaries},
        {"FontDirectory", "FontDirectory", PsOperatorGroup::Dictionaries},
        {"statusdict", "StatusDict", PsOperatorGroup::Dictionaries},
        {"findresource", "FindResource", PsOperatorGroup::Resources},
        {"resourceforall", "ResourceForAll", PsOperatorGroup::DiscardFour},
        {"currentfont", "CurrentFont", PsOperatorGroup::Text},
        {"xyshow", "XYShow", PsOperatorGroup::Text},
        {"bind", "Bind", PsOperatorGroup::Miscellaneous},
        {"makepattern", "MakePattern", PsOperatorGroup::Patterns},
        {"setpattern", "SetPattern", PsOperatorGroup::Patterns},
        {"shfill", "ShFill", PsOperatorGroup::Shading},
        {"colorimage", "ColorImage", PsOperatorGroup::Images},
        {"image", "Image", PsOperatorGroup::Images},
        {"imagemask", "ImageMask", PsOperatorGroup::Images},
        {"eexec", "Eexec", PsOperatorGroup::Files},
    };
    int32_t count = 0;
    const PS_OPERATOR_ENTRY* table = PostscriptSystemOperators(&count);
    auto* dict = new CQZ_PostscriptVM_Object_DictSystem("systemdict", 3);
    dict->InstallEntries();
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.insert(table[i].name);
    // The set drops repeats, so its size equals count only while no name stands in the table
    // twice. Adding an operator to the table also means raising the fixed 289 below.
    EXPECT_EQ(names.size(), static_cast<size_t>(count)) << "a name registered twice";
    EXPECT_EQ(dict->GetLength(), count);
    // The 286 names of the first table, "status", which image procedures
    // ask before flushing their data file, "ISOLatin1Encoding", which
    // font re-encoding procedures copy, and "eexec", which embedded Type 1
    // fonts run.
    EXPECT_EQ(count, 289);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CQZ_PostscriptVM_Object* value = dict->Lookup(row.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->typeCode, PS_TYPE_OPERATOR);
        EXPECT_EQ(value->executable, 1);
        EXPECT_EQ(value->text, row.name);
        EXPECT_EQ(PsClassName(value),
                  std::string("CQZ_PostscriptVM_Object_Operator_") + row.className);
        const PS_OPERATOR_ENTRY* entry = nullptr;
        for (int32_t i = 0; i < count; ++i) {
            if (std::string(table[i].name) == row.name) entry = &table[i];
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->group, row.group);
    }
    // The misspelt name is not there.
    EXPECT_EQ(dict->Lookup("ueofill"), nullptr);
    // The level is an integer constant.
    CQZ_PostscriptVM_Object* level = dict->Lookup("languagelevel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->typeCode, PS_TYPE_INTEGER);
    EXPECT_EQ(level->GetInt(), 3);
    // A clone is a fresh operator of the same class, with empty text.
    CQZ_PostscriptVM_Object* add = dict->Lookup("add");
    CQZ_PostscriptVM_Object* clone = add->Clone();
    EXPECT_NE(clone, add);
    EXPECT_EQ(clone->refCount, 1);
    // Lookup has added no reference: the installed operator is still at 1. The test therefore
    // releases the clone and the dictionary, but none of the values it looked up.
    EXPECT_EQ(add->refCount, 1);
    EXPECT_TRUE(clone->text.empty());
    EXPECT_EQ(PsClassName(clone), PsClassName(add));
    ReleaseObject(clone);
    ReleaseObject(dict);
}

TEST_F(PsOperatorsTest, SharedBehavioursAndTheLevelConstant) {
    // widthshow drops four operands; with three it fails with code 3, and the three it took are
    // gone. A name with no operator behind it is no failure: ueofill stays on the stack as a name
    // and the run ends with code 0.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"5 =", true, 0, ""},
                         {"(text) show", true, 0, ""},
                         {"1 2 3 widthshow", false, 3, ""},
                         {"1 uefill", true, 0, ""},
                         {"1 ueofill", true, 0, "1 ueofill"},
                         {"languagelevel", true, 0, "3"},
                     });
}

TEST_F(PsOperatorsTest, StackOperators) {
    // Counts that do not fit the stack are passed over without an error: "4 1 roll" over three
    // values, "5 index" and "5 copy" take their own operands and change nothing else. Rolling
    // three values by 7 gives the same as by 1, since 7 mod 3 = 1. A real index is cut to an
    // integer, 1.7 to 1. With no mark on the stack counttomark counts everything. An operand of
    // the wrong type is gone after the failure: "1 (a) index" leaves 1.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"1 2 3 3 1 roll", true, 0, "3 1 2"},
                         {"1 2 3 4 1 roll", true, 0, "1 2 3"},
                         {"1 2 3 3 -1 roll", true, 0, "2 3 1"},
                         {"1 2 3 3 7 roll", true, 0, "3 1 2"},
                         {"1 2 3 5 index", true, 0, "1 2 3"},
                         {"1 2 3 2 index", true, 0, "1 2 3 1"},
                         {"1 2 3 1.7 index", true, 0, "1 2 3 2"},
                         {"1 (a) index", false, 2, "1"},
                         {"mark 1 2 counttomark", true, 0, "-mark- 1 2 2"},
                         {"1 2 counttomark", true, 0, "1 2 2"},
                         {"mark counttomark", true, 0, "-mark- 0"},
                         {"1 mark 2 3 cleartomark", true, 0, "1"},
                         {"1 exch", false, 3, ""},
                         {"1 2 exch", true, 0, "2 1"},
                         {"pop", false, 3, ""},
                         {"dup", false, 3, ""},
                         {"1 2 2 copy", true, 0, "1 2 1 2"},
                         {"1 2 5 copy", true, 0, "1 2"},
                         {"1 2 -1 copy", true, 0, "1 2"},
                         {"1 2 3 count", true, 0, "1 2 3 3"},
                         {"1 2 clear count", true, 0, "0"},
                     });
}

TEST_F(PsOperatorsTest, ArithmeticKeepsItsOwnNumericModel) {
    // Two integers stay in 32 bits and wrap: 2147483647 + 1 gives -2147483648, and 65536 * 65536 =
    // 2^32 gives 0. One real operand makes the sum real. Halves round upward, 2.5 to 3.0 and -2.5
    // to -2.0; floor and ceiling make an integer real where round keeps it. idiv and mod fail on
    // zero with code 6, while div gives inf. The root of -1 is not equal to itself, as a NaN is
    // not. The top operand is checked first, so "1 (a) add" leaves the 1 behind.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"2147483647 1 add", true, 0, "-2147483648"},
                         {"2147483647 1.0 add", true, 0, "2147483648.0"},
                         {"-2147483648 1 sub", true, 0, "2147483647"},
                         {"65536 65536 mul", true, 0, "0"},
                         {"-2147483648 neg", true, 0, "-2147483648"},
                         {"-2147483648 abs", true, 0, "-2147483648"},
                         {"7 2 div", true, 0, "3.5"},
                         {"7 2 idiv", true, 0, "3"},
                         {"-7 2 mod", true, 0, "-1"},
                         {"7.9 2 idiv", true, 0, "3"},
                         {"-2147483648 -1 idiv", true, 0, "-2147483648"},
                         {"-2147483648 -1 mod", true, 0, "0"},
                         {"1 0 idiv", false, 6, ""},
                         {"1 0 mod", false, 6, ""},
                         {"1 0 div", true, 0, "inf"},
                         {"3 floor", true, 0, "3.0"},
                         {"3 ceiling", true, 0, "3.0"},
                         {"-3 round", true, 0, "-3"},
                         {"2.5 round", true, 0, "3.0"},
                         {"-2.5 round", true, 0, "-2.0"},
                         {"-2.5 abs", true, 0, "2.5"},
                         {"-3.7 truncate", true, 0, "-3.0"},
                         {"90 sin", true, 0, "1.0"},
                         {"0 cos", true, 0, "1.0"},
                         {"1 1 atan", true, 0, "45.0"},
                         {"0 -1 atan", true, 0, "180.0"},
                         {"-1 0 atan", true, 0, "270.0"},
                         {"0 0 atan", true, 0, "0.0"},
                         {"-1 sqrt dup eq", true, 0, "false"},
                         {"0 ln", true, 0, "-inf"},
                         {"(a) 1 add", false, 2, ""},
                         {"1 (a) add", false, 2, "1"},
                         {"1 add", false, 3, ""},
                         {"1 neg neg", true, 0, "1"},
                     });
}

TEST_F(PsOperatorsTest, RandFollowsTheClassicSequence) {
    // rrand right after "1 srand" gives 41, the number rand would give there, and not the seed.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"1 srand rand rand", true, 0, "41 18467"},
                         {"1 srand rrand", true, 0, "41"},
                         {"(x) srand", false, 2, ""},
                     });
    // The generator is the thread's shared one.
    RunProgram("7 srand");
    // Nothing has drawn a number since the program seeded 7, so the first number of a second
    // generator with that seed has to match. A draw in between would put the two out of step.
    ClassicRandom reference{7};
    EXPECT_EQ(ThreadClassicRandom().Next(), reference.Next());
}

TEST_F(PsOperatorsTest, RelationalBooleanAndBitwise) {
    // Strings and names compare by text, arrays by identity, so two arrays that look equal differ.
    // The top operand decides the kind for "and": under an integer, true counts as 1, while a
    // boolean on top refuses an integer below it with code 2. Reals are cut first: 2.9 becomes 2,
    // which shares no bit with 1. Shifts work on 32 bits and keep the sign when going right: -8 by
    // -1 is -4, and 1 by 31 reaches the sign bit. A count of 32 leaves the 1 as it is.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"1 1.0 eq", true, 0, "true"},
                         {"(abc) /abc eq", true, 0, "true"},
                         {"true true eq true dup eq", true, 0, "true true"},
                         {"true false eq", true, 0, "false"},
                         {"null null eq", true, 0, "true"},
                         {"[1 2] dup eq", true, 0, "true"},
                         {"[1 2] [1 2] eq", true, 0, "false"},
                         {"[1 2] [1 2] ne", true, 0, "true"},
                         {"(b) (a) gt", true, 0, "true"},
                         {"(a) (ab) lt", true, 0, "true"},
                         {"true false gt", false, 2, ""},
                         {"1 2.5 le 3 3 ge", true, 0, "true true"},
                         {"true 1 and", true, 0, "1"},
                         {"1 true and", false, 2, ""},
                         {"2.9 1 and", true, 0, "0"},
                         {"true false or true true xor", true, 0, "true false"},
                         {"5 not true not", true, 0, "-6 false"},
                         {"1.5 not", false, 2, ""},
                         {"1 32 bitshift", true, 0, "1"},
                         {"-8 -1 bitshift", true, 0, "-4"},
                         {"1 31 bitshift", true, 0, "-2147483648"},
                         {"1 -2147483648 bitshift", true, 0, "1"},
                         {"1 eq", false, 3, ""},
                     });
}

// A failure inside exec or stopped ends that procedure but not the program: "{(a) 1 add} exec 5"
// goes on to push 5 and ends with ok true and code 2. quit ends the run at the top level and from
// inside loop, but stopped and for go on after it, so "0 1 2 {quit} for 5" leaves 0 and 5 with
// code 8.
TEST_F(PsOperatorsTest, ControlOperatorsFollowTheirOwnRules) {
    // for has to stop before its variable wraps: stepping 2147483647 by 1 would give -2147483648,
    // still under the limit, and the loop would not end. A real limit makes the variable real from
    // its first value on. if takes the procedure off first and the condition after it, so "true 3
    // if" leaves true and "1 {2} if" leaves nothing.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"0 1 3 {} for", true, 0, "0 1 2 3"},
                         {"0 1 3.0 {} for", true, 0, "0.0 1.0 2.0 3.0"},
                         {"3 -1 0 {} for", true, 0, "3 2 1 0"},
                         {"0 1 -1 {} for", true, 0, ""},
                         {"0 0.5 1 {} for", true, 0, "0.0 0.5 1.0"},
                         {"1 1 1 {} for 2 1 1 {} for", true, 0, "1"},
                         {"2147483646 1 2147483647 {} for", true, 0, "2147483646 2147483647"},
                         {"-2147483647 -1 -2147483648 {} for", true, 0, "-2147483647 -2147483648"},
                         // The code of an "exit" or "stop" that was absorbed
                         // does not outlive a run that went on to its end.
                         // (and what follows the exit in the body does not run).
                         {"{1 exit 2} loop", true, 0, "1"},
                         {"{{exit} loop 7 exit} loop", true, 0, "7"},
                         {"3 {exit 5} repeat", true, 0, ""},
                         {"3 {1} repeat 0 {1} repeat -1 {1} repeat", true, 0, "1 1 1"},
                         {"2.9 {1} repeat", true, 0, "1 1"},
                         {"{stop} stopped", true, 0, "true"},
                         {"{1} stopped", true, 0, "1 false"},
                         {"{pop} stopped", true, 3, "true"},
                         {"{(a) 1 add} exec 5", true, 2, "5"},
                         {"true {1} if", true, 0, "1"},
                         {"1 {2} if", false, 2, ""},
                         {"true 3 if", false, 2, "true"},
                         {"false {1} {2} ifelse", true, 0, "2"},
                         {"true {1} {2} ifelse", true, 0, "1"},
                         {"stop 5", false, 10, ""},
                         {"quit 5", false, 8, ""},
                         {"{quit} loop 5", false, 8, ""},
                         {"{true {quit} if} stopped 5", true, 8, "true 5"},
                         {"0 1 2 {quit} for 5", true, 8, "0 5"},
                         {"/x exec", true, 0, "/x"},
                     });
}

// "exit" ends the innermost loop at once, from however deep in its body
// (the skip loops of PDF converters exit from inside an "if"), and only
// that loop; one outside every loop leaves later procedures whole.
TEST_F(PsOperatorsTest, ExitEndsTheInnermostLoopAtOnce) {
    // The 7 after a loop shows that the program goes on. In the second case the 0 is popped, but
    // at 1 the exit comes before the pop, so the 1 stays and 2 and 3 are not reached. forall
    // pushes a key and a value for a dictionary entry, hence two pops. An inner forall that simply
    // runs out leaves the outer loop going, and its 5 is still pushed.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"{true {exit} if 1} loop 7", true, 0, "7"},
                         {"0 1 3 {dup 1 eq {exit} if pop} for 7", true, 0, "1 7"},
                         {"3 {1 exit 2} repeat 7", true, 0, "1 7"},
                         {"[1 2 3] {dup 2 eq {exit} if pop} forall 7", true, 0, "2 7"},
                         {"(abc) {pop exit} forall 7", true, 0, "7"},
                         {"<< /a 1 /b 2 >> {pop pop exit 9} forall 7", true, 0, "7"},
                         {"{{exit} loop 5 exit 6} loop 7", true, 0, "5 7"},
                         {"{[1 2] {pop} forall 5 exit} loop 7", true, 0, "5 7"},
                         {"exit /p {1 2} def p", true, 0, "1 2"},
                     });
}

// Procedures that read the program's own input past their operator:
// readline loops that skip data up to a marker line (the image procedures
// of PDF converters), and the encrypted part of an embedded Type 1 font.
TEST_F(PsOperatorsTest, OperatorsReadTheProgramsOwnInput) {
    // Encrypted lines (a parenthesis among them, which must not open a
    // string), then the trailer of zeros.
    const std::string zeros(64, '0');
    // The case table keeps only a pointer into this text, so it has to live until the call below
    // returns. eexec takes the dictionary and leaves a mark, cleartomark removes that mark, and
    // the false underneath stays: "false 7".
    const std::string encrypted =
        "false 1 dict currentfile eexec\nD9D66F633B846AB2 84BCF8B0411B\n(\n" + zeros + "\n" +
        zeros + "\ncleartomark 7";
    // readline starts right after the one blank or newline that ends its own name, so it can read
    // the rest of the same line. With a string of four characters it keeps "long" and drops the
    // remainder of that line, which would otherwise run as names. At the end of the input it gives
    // an empty string and false, and the skip loop without a marker leaves by that false.
    ExpectPsPrograms(
        this, &PsOperatorsTest::RunProgram,
        {
            {"currentfile 20 string readline\nfirst line\n7", true, 0, "(first line) true 7"},
            {"currentfile 20 string readline the rest\n7", true, 0, "(the rest) true 7"},
            {"currentfile 4 string readline\nlonger line\n7", true, 0, "(long) true 7"},
            {"currentfile 20 string readline", true, 0, "() false"},
            {"{currentfile 20 string readline not {pop exit} if (%-EOD-) eq {exit} "
             "if} loop\n00ff 1 2\n%-EOD-\n7",
             true, 0, "7"},
            // No marker: the loop ends with the input.
            {"{currentfile 20 string readline {pop} {pop exit} ifelse} loop\n00ff\n", true, 0, ""},
            {"20 string readline", false, 3, ""},
            // The font dictionary is taken and a mark left, as the
            // part's own "definefont" and "mark currentfile closefile".
            {encrypted.c_str(), true, 0, "false 7"},
            {"false 1 dict currentfile eexec\nD9D66F633B\ncleartomark 7", true, 0, "false 7"},
            {"(x) eexec", true, 0, "-mark-"},
            {"5 eexec", false, 2, ""},
            {"eexec", false, 3, ""},
        });
}

TEST_F(PsOperatorsTest, FileOperatorsReadInlineData) {
    // Pushing the file makes it what currentfile gives. It points into data, so data has to
    // outlive it.
    auto* file = new CQZ_PostscriptVM_Object_File;
    const std::string data = "ABCD";
    file->source = reinterpret_cast<const uint8_t*>(data.data());
    file->cursor = file->source;
    file->sourceLength = static_cast<int32_t>(data.size());
    context.fileStack.Push(file);

    // The first three reads share the file's position: three of the four characters, then the one
    // left, with false for a string not filled, then nothing. The length of the (abc) operand sets
    // how many characters are asked for. "1 2 readline" has no file to read and still gives an
    // empty string and true; "type11" is how Describe writes the file.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"currentfile (abc) readstring", true, 0, "(ABC) true"},
                         {"currentfile (abc) readstring", true, 0, "(D) false"},
                         {"currentfile (abc) readstring", true, 0, "() false"},
                         {"1 (abc) readstring", false, 3, ""},
                         {"currentfile 5 readstring", false, 3, "type11"},
                         {"currentfile read", true, 0, "false"},
                         {"currentfile fileposition", true, 0, "0"},
                         {"1 2 readline", true, 0, "() true"},
                         {"1 2 writestring", true, 0, ""},
                         {"1 writestring", false, 3, ""},
                         {"1 filter", false, 3, ""},
                         {"5 /ASCII85Decode filter", true, 0, "5"},
                     });

    // Filters stack on the file itself; one the interpreter cannot decode
    // stays in the chain, so that the image reading it knows.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"currentfile /ASCII85Decode filter currentfile eq", true, 0, "true"},
                         {"currentfile /DCTDecode filter pop", true, 0, ""},
                         {"currentfile /RunLengthDecode filter pop", true, 0, ""},
                     });
    // The size is asserted because the next lines index the list. The filters came from separate
    // programs and stand in the order they were added.
    ASSERT_EQ(file->filters.size(), 3u);
    EXPECT_EQ(file->filters[0]->text, "ASCII85Decode");
    EXPECT_EQ(file->filters[1]->text, "DCTDecode");
    EXPECT_EQ(file->filters[2]->text, "RunLengthDecode");
    // It decodes to nothing.
    size_t count = 0;
    std::vector<uint8_t> decoded;
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_FALSE(file->filters[1]->Decode(bytes, sizeof bytes, count, decoded));
    // This drops the reference the push handed over, so file is not to be used afterwards. It has
    // to come before the next table, whose cases need a currentfile that is not this one.
    context.fileStack.ReleaseAll();

    // Outside image data "currentfile" is the program's own input, one file
    // for the run, whose hexadecimal data "readhexstring" takes.
    ExpectPsPrograms(this, &PsOperatorsTest::RunProgram,
                     {
                         {"currentfile read", true, 0, "false"},
                         {"currentfile (ab) readstring", true, 0, "() false"},
                         {"currentfile currentfile eq", true, 0, "true"},
                         {"currentfile 2 string readhexstring\n4142\n", true, 0, "(AB) true"},
                         // The digits the first read took and left over.
                         {"currentfile 1 string readhexstring\n4142\ncurrentfile 1 string "
                          "readhexstring\n",
                          true, 0, "(A) true (B) true"},
                     });
}

TEST_F(PsOperatorsTest, FiltersOnCurrentFileDecodeItsData) {
    struct Case {
        const char* filter;
        std::string data;
        std::string decoded;
    };
    // The run-length literal is split because a hexadecimal escape takes in every hexadecimal
    // digit that follows it, and a, b and c are such digits. 2 copies the three bytes abc, 0xFD is
    // 253 and repeats z 257 - 253 = 4 times, and 0x80 ends the data.
    const Case cases[] = {
        {"/ASCII85Decode", "87cURD]i,\"Ebo7~>", "Hello World"},
        {"/RunLengthDecode",
         std::string("\x02"
                     "abc"
                     "\xFD"
                     "z"
                     "\x80",
                     7),
         "abczzzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        auto* file = new CQZ_PostscriptVM_Object_File;
        file->source = reinterpret_cast<const uint8_t*>(c.data.data());
        file->cursor = file->source;
        file->sourceLength = static_cast<int32_t>(c.data.size());
        context.fileStack.Push(file);
        // The string has 40 characters, more than either case decodes to. The two pops take the
        // string and the flag off again, and the filter stays on the file for the checks below.
        const PsProgramRun run = RunProgram(std::string("currentfile ") + c.filter + " filter (" +
                                            std::string(40, 'x') + ") readstring pop pop");
        EXPECT_TRUE(run.ok);
        ASSERT_EQ(file->filters.size(), 1u);
        const std::vector<uint8_t> decoded = file->DecodeAll();
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.decoded);
        context.fileStack.ReleaseAll();
    }
}

// Standard PostScript defines these results: ghostscript must agree.
TEST_F(PsOperatorsTest, StandardResultsMatchGhostscript) {
    ASSERT_EQ(testing_support::runCommand("command -v gs").exitCode, 0)
        << "gs is needed (scripts/packages-test.txt)";
    // Each program goes to the shell between single quotes, so none may contain one. Operands
    // where this interpreter goes its own way are left out: floor and ceiling get reals, because
    // "3 floor" gives 3.0 here while standard PostScript keeps an integer an integer, and no
    // integer result leaves 32 bits.
    const char* programs[] = {
        "1 2 add 5 3 sub 4 6 mul 1.5 2 mul",
        "7 2 div 7 2 idiv -7 2 mod 7 -2 mod",
        "2.5 round -2.5 round 3.7 floor -3.7 ceiling -3.7 truncate -4 abs 5 neg",
        "9 sqrt 2 3 exp 1 1 atan 0 -1 atan 90 sin",
        "1 2 lt 2 2 le 3 2 gt (a) (b) lt 1 1.0 eq 1 2 ne",
        "true false and true false or true true xor 12 10 and 12 10 or 12 10 xor 5 not",
        "1 4 bitshift 64 -3 bitshift",
        "1 2 3 3 1 roll 4 5 2 copy 6 7 1 index 8 9 exch 10 dup",
        "1 2 3 3 -1 roll mark 4 5 counttomark 6 pop count",
        "0 1 4 {} for 1 2 7 {dup mul} for 10 -3 1 {} for",
        "0 0.25 1 {} for",
        "4 {1} repeat 0 {2} repeat",
        "true {1} {2} ifelse false {3} {4} ifelse true {5} if false {6} if",
        "0 1 1 10 {add} for",
        "{1} stopped {stop} stopped",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        // -q keeps the banner out of the output, -dNODISPLAY runs without a display device, and
        // -dBATCH ends gs after the program. What remains to read is the list that pstack prints.
        const testing_support::CommandResult gs = testing_support::runCommand(
            std::string("gs -q -dNODISPLAY -dBATCH -dNOSAFER -c '") + program + " pstack'");
        ASSERT_EQ(gs.exitCode, 0);
        // pstack lists the top first.
        std::vector<std::string> lines;
        std::string line;
        for (char ch : gs.output) {
            if (ch == '\n') {
                if (!line.empty()) lines.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        std::string expected;
        // Walking the lines backwards turns top first into bottom first, the order of ShowPsStack:
        // for "1 2" gs prints 2 and then 1, and expected becomes "1 2".
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!expected.empty()) expected += ' ';
            expected += *it;
        }
        const PsProgramRun run = RunProgram(program);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.stack, expected);
    }
}

// Recursion through the control operators counts against the depth limit.
TEST_F(PsOperatorsTest, RecursionThroughControlOperatorsMeetsTheDepthLimit) {
    // Each procedure keeps a copy of itself on the stack and runs it again through an operator. In
    // the last one, pop drops the loop variable, dup doubles the procedure, and "4 -1 roll" brings
    // one copy above the 0 1 0, so for runs it once with 0 and the stack is back where it began.
    // The operand stack does not grow from level to level; it is the nesting that runs out.
    const char* programs[] = {
        "{dup exec} dup exec",
        "{dup true exch if} dup true exch if",
        "{dup dup true 3 1 roll ifelse} dup dup true 3 1 roll ifelse",
        "{dup stopped} dup stopped",
        "{dup 1 exch repeat} dup 1 exch repeat",
        "{pop dup 0 1 0 4 -1 roll for} 0 1 index exec",
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        // A new interpreter for each program keeps what one failed run leaves on the stack out of
        // the next.
        POSTSCRIPT_INTERPRETER fresh;
        InitPostscriptInterpreter(&fresh);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_FALSE(RunPostscriptFile(&fresh, stream.get(), 1));
        EXPECT_EQ(fresh.errorCode, PS_ERROR_LIMIT_CHECK);
        FreePostscriptInterpreter(&fresh);
    }
}

// Programs that never end stop at the operation budget; a cancel set from
// another thread stops any run. The guard only keeps a broken build from
// hanging the suite.
TEST(PsEndlessProgramTest, EndlessProgramsEndWithTheirCode) {
    // A step of 0 never brings the variable to the limit of 10. Without the pop its values pile up
    // on the operand stack; with it the stack stays level, so the count of operations has to end
    // the run. 2147483647 is odd, so that roll of two values amounts to one exchange. A roll that
    // turned the values step by step would make over two thousand million moves inside a single
    // operator.
    const char* endless[] = {
        "{} loop",
        "0 0 10 {} for",
        "0 0 10 {pop} for",
        "0.0 0 10 {pop} for",
        "{{} loop} loop",
        "{{} stopped pop} loop",
        "1 2 2 2147483647 roll {1 2 2 2147483647 roll} loop",
    };
    for (const char* program : endless) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER context;
        // Set before InitPostscriptInterpreter, the order the cancel test keeps as well. Sanitizer
        // builds get a quarter of the operations because each one takes longer there.
        context.limits.operations = testing_support::kSanitizedBuild ? 500000 : 2000000;
        InitPostscriptInterpreter(&context);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_FALSE(RunPostscriptFile(&context, stream.get(), 1));
        EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
        FreePostscriptInterpreter(&context);
    }
}

// The importer's own budget: the same programs end with the default limits.
TEST(PsEndlessProgramTest, TheDefaultBudgetEndsThem) {
    // Twenty million allocating steps take many minutes under the
    // sanitizers' slow unwinding; the test above runs the same programs
    // there under a smaller budget.
    if (testing_support::kSanitizedBuild) GTEST_SKIP() << "measured in the optimised build";
    // The limits are not touched in this test, so what ends these runs is the budget an
    // interpreter has without any setting.
    const char* endless[] = {"{} loop", "{1 pop} loop", "0 0 10 {pop} for",
                             "1 2 2 2147483647 roll {1 2 2 2147483647 roll} loop"};
    for (const char* program : endless) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER context;
        InitPostscriptInterpreter(&context);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_FALSE(RunPostscriptFile(&context, stream.get(), 1));
        EXPECT_EQ(context.errorCode, PS_ERROR_LIMIT_CHECK);
        FreePostscriptInterpreter(&context);
    }
}

TEST(PsEndlessProgramTest, ACancelFromAnotherThreadEndsTheRun) {
    const char* endless[] = {"{} loop", "0 0 10 {pop} for", "{1 pop} loop"};
    for (const char* program : endless) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER context;
        // With the largest budget the operation count cannot end the run in any practical time, so
        // the cancelled code has to come from the flag.
        context.limits.operations = INT64_MAX;
        InitPostscriptInterpreter(&context);
        std::atomic<bool> started{false};
        std::thread canceller([&] {
            while (!started.load()) std::this_thread::yield();
            context.cancelRequested = true;
        });
        ps_reader_test::MemoryStream stream(program);
        // From here the flag can go up before RunPostscriptFile has taken its first step as well
        // as during the run. Both have to end it, so the run must not clear cancelRequested when
        // it starts: with this budget the loop would then go on.
        started = true;
        EXPECT_FALSE(RunPostscriptFile(&context, stream.get(), 1));
        // The thread writes to the context, so it is joined before the context is freed. A
        // std::thread destroyed while still joinable would also end the process.
        canceller.join();
        EXPECT_EQ(context.errorCode, PS_ERROR_CANCELLED);
        FreePostscriptInterpreter(&context);
    }
}

}  // namespace
