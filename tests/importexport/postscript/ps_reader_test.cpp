// The reader: the objects small texts give (numbers in every notation,
// strings kept as written, hexadecimal and ASCII85 strings, "//" names,
// procedures and comments), line ends, and hostile input: a stray "}",
// tokens that never end, lines and tokens past their limits, nesting
// without end. A run whose input stopped early says so by its code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_reader.h"
#include "importexport/postscript/ps_values.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"

namespace {

using namespace ps_test;
using ps_reader_test::DumpTokens;
using ps_reader_test::MemoryStream;
using Tokens = std::vector<std::string>;

class PsReaderTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        MakeRunDictionaries();
    }
};

TEST_F(PsReaderTest, TokenTable) {
    context.dictStack.userdict->Put("abc", Int(7));
    context.dictStack.userdict->Put("DeviceRGB", Int(9));
    struct Case {
        const char* input;
        Tokens tokens;
    };
    const Case cases[] = {
        {"/abc", {"/abc"}},
        {"abc", {"abc"}},
        {"//abc", {"7"}},
        {"//undefined", {"undefined"}},
        {"//DeviceRGB", {"DeviceRGB"}},
        {"16#FF 8#777 2#101 36#z", {"255", "511", "5", "35"}},
        {"+5 -7 007", {"5", "-7", "7"}},
        {"1.5 1e3 .5 -2. 1E-1", {"1.5r", "1000r", "0.5r", "-2r", "0.1r"}},
        {"1.5.2 - 16#FG 1e 1#5 e5", {"1.5.2", "-", "16#FG", "1e", "1#5", "e5"}},
        {"99999999999 -99999999999", {"2147483647", "-2147483648"}},
        {"abc(def)", {"abc", "(def)"}},
        {"5>>", {"5", "mark:>>"}},
        {"[1]<<>>", {"mark:[", "1", "mark:]", "mark:<<", "mark:>>"}},
        {"(a(b)c)", {"(a(b)c)"}},
        // Escapes stand for what they name; an escaped backslash leaves
        // the parenthesis after it to close the string.
        {"(a\\)b)", {"(a)b)"}},
        {"(a\\nb\\(c)", {"(a\nb(c)"}},
        {"(\\\\) 1", {"(\\)", "1"}},
        {"(\\101\\7z\\q)", {"(A\azq)"}},
        {"(a\\\nb)", {"(ab)"}},
        {"<48 65>", {"<hex:4865>"}},
        // An odd last digit as if followed by 0; zeros are bytes too.
        {"<4a6b7>", {"<hex:4A6B70>"}},
        {"<f200>", {"<hex:F200>"}},
        {"<4G>", {"none"}},
        {"<~87cURD]i,\"Ebo80~> x", {"<~87cURD]i,\"Ebo80~>", "x"}},
        {"{1 2 add}", {"{1 2 add}"}},
        {"{}", {"{}"}},
        {"{1 {2} [3]}", {"{1 {2} mark:[ 3 mark:]}"}},
        {"/[ /(str) /{x}", {"/[", "/str", "/"}},
        {"/\nname", {"/name"}},
        {"% a remark\n1", {"% a remark", "1"}},
        {"{1 % inside\n2}", {"{1 % inside 2}"}},
        {"%%BoundingBox: 0 0 100 200", {"%%BoundingBox:[0 0 100 200]"}},
        {"%%Title: (two\nlines) x\ny", {"%%Title:[(two\nlines) x]", "y"}},
        {"%%Copyright: (c) me", {"%%Copyright:[((c) me\n)]"}},
        {"%%EndComments\n%%Page: 1 1", {"%%EndComments[]", "%%Page:[1 1]"}},
        {"%AI5_BeginLayer\n%AI3_Note: a", {"%AI5_BeginLayer[]", "%AI3_Note:[a]"}},
        {"%AI5 plain", {"%AI5 plain"}},
        {"%ADOBeginClientInjection: Start\n1\n%ADOEndClientInjection: Start\n2",
         {"%ADOBeginClientInjection: Start", "2"}},
        {"<?xpacket begin='x'\n<a/>\n<?xpacket end='w'?>\n3",
         {"(<?<a/>\n<?xpacket end='w'?>\n)", "3"}},
        {"<?other (a)) 4", {"(other (a))", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(DumpTokens(context, c.input), c.tokens);
    }
}

TEST_F(PsReaderTest, LineEndsAndBlankLinesDoNotChangeTheObjects) {
    const Tokens expected = {"1", "2", "(a\nb)", "{3 4}", "%%Page:[1 1]"};
    for (const char* text :
         {"1 2 (a\nb) {3\n4}\n%%Page: 1 1\n", "1 2 (a\r\nb) {3\r\n4}\r\n%%Page: 1 1\r\n",
          "\r\n\r\n1 2 (a\r\n\r\n\nb) {3\r\r4}\n\n%%Page: 1 1",
          "1 2 (a\rb) {3\r4}\r%%Page: 1 1\r"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DumpTokens(context, text), expected);
    }
}

TEST_F(PsReaderTest, EndOfFileCommentStopsTheRunWhereverItIsRead) {
    for (const char* text : {"%%EOF\n1", "{1 %%EOF\n}", "%%Title: %%EOF", "%!PS-Adobe\n%%EOF"}) {
        SCOPED_TRACE(text);
        context.running = 1;
        DumpTokens(context, text);
        EXPECT_EQ(context.running, 0);
    }
    context.running = 1;
    DumpTokens(context, "%%EOFX 1 %%Trailer");
    EXPECT_EQ(context.running, 1);
}

// A "}" that closes no procedure is consumed (as the empty token it ends),
// so reading goes on after it; inside a procedure it still closes it.
TEST_F(PsReaderTest, AStrayClosingBraceIsConsumed) {
    EXPECT_EQ(DumpTokens(context, "1 } 2 }}"), (Tokens{"1", "0r", "2", "0r", "0r"}));
    EXPECT_EQ(DumpTokens(context, "/} 3"), (Tokens{"/", "3"}));
    EXPECT_EQ(DumpTokens(context, "%%Title: }\n4"), (Tokens{"%%Title:[0r]", "4"}));
    EXPECT_EQ(DumpTokens(context, "{/} {%%Title: a }5"), (Tokens{"{/}", "{%%Title:[a]}", "5"}));
}

// Runs a bare program from text; the stack as text afterwards.
struct PsFileRun {
    bool ok;
    int32_t code;
    std::string stack;
};

PsFileRun RunPsText(POSTSCRIPT_INTERPRETER& context, const std::string& text, int32_t flags) {
    MemoryStream stream(text);
    const bool ok = RunPostscriptFile(&context, stream.get(), flags);
    PsFileRun run{ok, context.errorCode, Describe(context.operandStack)};
    context.operandStack.ReleaseAll();
    return run;
}

class PsReaderRunTest : public ContextTest {};

TEST_F(PsReaderRunTest, ABareProgramRunsToItsEnd) {
    const PsFileRun run = RunPsText(context, "1 2 add\n[3 4] /x", 1);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.stack, "3 [3 4] /x");
}

// Input that ends inside a token, or a token past the limits, stops the run
// with a code of its own instead of ending it as if the file were whole.
TEST_F(PsReaderRunTest, InputThatStopsEarlyFailsWithItsCode) {
    context.limits.lineLength = 200;
    context.limits.tokenLength = 300;
    const std::string longLine(250, 'x');
    std::string longString = "(";
    for (int i = 0; i < 20; ++i) {
        longString.append(40, 'y');
        longString.push_back('\n');
    }
    struct Case {
        const char* name;
        std::string text;
        int32_t code;
        const char* stack;
    };
    const Case cases[] = {
        {"string", "1 (never closed\n2 3\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"procedure", "1 {2 {3}\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"string in a procedure", "1 {2 (3\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"hexadecimal string", "1 <4142\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"ASCII85 string", "1 <~abc~\n>\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"metadata packet", "1 <?xpacket begin\n<x/>\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"client injection", "1 %ADOBeginClientInjection: a\n2\n", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"long line", "1\n" + longLine + "\n2\n", PS_ERROR_INPUT_TOO_LONG, "1"},
        {"long string", "1 " + longString + ")\n", PS_ERROR_INPUT_TOO_LONG, "1"},
        {"name after a slash", "1 /", PS_ERROR_INPUT_TRUNCATED, "1"},
        {"lone >", "1 > 2\n", PS_ERROR_STACK_UNDERFLOW, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PsFileRun run = RunPsText(context, c.text, 1);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.stack, c.stack);
    }
}

// Nesting of tokens in tokens is bounded: deep input ends with the limit
// code instead of running past the native stack.
TEST_F(PsReaderRunTest, DeepNestingEndsWithALimitCheck) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"procedures", std::string(200000, '{')},
        {"slashes", std::string(200000, '/') + "x"},
        {"comments in comment arguments",
         [] {
             std::string text;
             for (int i = 0; i < 50000; ++i) text += "%%a ";
             return text;
         }()},
        {"sections",
         [] {
             std::string text;
             for (int i = 0; i < 50000; ++i) text += "%%BeginSetup\n";
             return text;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PsFileRun run = RunPsText(context, c.text, 1);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.code, PS_ERROR_LIMIT_CHECK);
    }
}

TEST_F(PsReaderRunTest, TheLineBufferShrinksBackAfterALongLine) {
    MemoryStream stream(std::string(5000, 'a') + "\nb\n");
    context.reader.StartRun(stream.get());
    ASSERT_TRUE(context.reader.ReadLine());
    EXPECT_EQ(context.reader.available, 5001);
    EXPECT_GE(context.reader.capacity, 5002);
    ASSERT_TRUE(context.reader.ReadLine());
    EXPECT_EQ(context.reader.capacity, 1024);
    EXPECT_EQ(std::string(&context.reader.lineBuffer[0], 2), "b\n");
    EXPECT_FALSE(context.reader.ReadLine());
    EXPECT_TRUE(context.reader.AtEnd());
    context.reader.StartRun(nullptr);
}

}  // namespace
