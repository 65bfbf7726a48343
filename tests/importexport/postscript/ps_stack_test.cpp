// The stacks: building arrays and dictionaries down to their marks, the
// stack operators' primitives, the dictionary stack's order and name lookup
// with its short-name fallback, and the list of graphics states.
#include <gtest/gtest.h>

#include <string>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"
#include "ps_test_support.h"

namespace {

using namespace ps_test;

using PsStackTest = ContextTest;

// Pushes left to right, so the last item listed ends up on top. The stack takes over each
// reference: no caller releases what it passed in.
void PushAll(CQZ_PostscriptVM_Stack& stack, std::initializer_list<CQZ_PostscriptVM_Object*> items) {
    for (CQZ_PostscriptVM_Object* item : items) stack.Push(item);
}

// Each case fills a fresh stack, collapses it down to the mark that belongs to the wanted type,
// and compares both the new object and what remains below that mark.
TEST_F(PsStackTest, ArraysAndDictionariesAreBuiltDownToTheirMark) {
    struct Case {
        const char* name;
        std::function<void(CQZ_PostscriptVM_Stack&)> fill;
        bool dictionary;
        const char* built;
        const char* left;
    };
    const Case cases[] = {
        {"array",
         [](auto& s) {
             // Only what lies above the mark goes into the array, and the mark itself is consumed:
             // 0 [ 1 2 leaves the 0 and gives [1 2].
             PushAll(s, {Int(0), Mark("["), Int(1), Int(2)});
         },
         false, "[1 2]", "0"},
        {"array keeps other marks",
         [](auto& s) {
             // A mark of the other kind doesn't stop the search. It becomes an ordinary element,
             // and the "[" further down ends the array.
             PushAll(s, {Mark("["), Mark("<<"), Int(1)});
         },
         false, "[mark:<< 1]", ""},
        {"array without its mark",
         [](auto& s) {
             // With no "[" to be found the result is null, which Describe writes as "(none)", and
             // the objects passed over on the way are gone from the stack.
             PushAll(s, {Mark("<<"), Int(1)});
         },
         false, "(none)", ""},
        {"dictionary",
         [](auto& s) {
             // An odd number of objects: pairs are taken from the mark upwards, so a gets 1 and
             // the trailing b, which has no value, is left out. The D is the new dictionary's own
             // text.
             PushAll(s, {Mark("<<"), Literal("a"), Int(1), Literal("b")});
         },
         true, "<<D a:1>>", ""},
        {"dictionary without its mark",
         [](auto& s) {
             // The "[" doesn't count as a dictionary's mark, so the result is again null and the
             // stack is emptied.
             PushAll(s, {Mark("["), Literal("a"), Int(1)});
         },
         true, "(none)", ""},
        {"dictionary of pairs",
         [](auto& s) {
             PushAll(s, {Int(5), Mark("<<"), Literal("x"), Str("s"), Literal("y"), Proc({})});
         },
         true, "<<D x:(s) y:{}>>", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PostscriptVM_Stack stack;
        c.fill(stack);
        // The two builders return different pointer types; the cast to the base class gives the
        // conditional one common type.
        CQZ_PostscriptVM_Object* built =
            c.dictionary ? static_cast<CQZ_PostscriptVM_Object*>(stack.MakeDictToMark())
                         : stack.MakeArrayToMark();
        EXPECT_EQ(Describe(built), c.built);
        EXPECT_EQ(Describe(stack), c.left);
        // The builder hands its reference to the caller. In the two cases without a mark this
        // passes null.
        ReleaseObject(built);
    }
}

TEST_F(PsStackTest, MarksAreCountedAndClearedDownToTheTopmost) {
    CQZ_PostscriptVM_Stack stack;
    PushAll(stack, {Int(1), Mark("["), Int(2), Int(3)});
    // The count leaves out the mark itself: 2 and 3 lie above it.
    EXPECT_EQ(stack.CountToMark(), 2);
    stack.ClearToMark();
    EXPECT_EQ(Describe(stack), "1");
    PushAll(stack, {Int(2), Int(3)});
    // With no mark left, the count is the whole stack (1 2 3 gives 3), and the clearing below
    // empties it.
    EXPECT_EQ(stack.CountToMark(), 3);
    stack.ClearToMark();
    EXPECT_EQ(stack.Size(), 0);
}

// Roll turns the top n elements by j places, upwards for a positive j. A window larger than the
// stack or negative is refused with the stack unchanged, while n = 0 succeeds for any j, so j must
// not be reduced modulo n there.
TEST_F(PsStackTest, RollMovesTheTopElements) {
    const struct {
        int32_t n, j;
        bool ok;
        const char* after;
    } rolls[] = {
        {3, 1, true, "/x /c /a /b"},          {3, -1, true, "/x /b /c /a"},
        {2, 5, true, "/x /a /c /b"},          {4, 2, true, "/b /c /x /a"},
        {3, 0, true, "/x /a /b /c"},          {0, 7, true, "/x /a /b /c"},
        {5, 1, false, "/x /a /b /c"},         {-1, 1, false, "/x /a /b /c"},
        {3, 2147483647, true, "/x /c /a /b"}, {3, -2147483647 - 1, true, "/x /c /a /b"},
    };
    for (const auto& c : rolls) {
        SCOPED_TRACE(std::to_string(c.n) + "," + std::to_string(c.j));
        CQZ_PostscriptVM_Stack stack;
        PushAll(stack, {Literal("x"), Literal("a"), Literal("b"), Literal("c")});
        EXPECT_EQ(stack.Roll(c.n, c.j), c.ok);
        EXPECT_EQ(Describe(stack), c.after);
    }
}

TEST_F(PsStackTest, CopiesAndIndexesPushClones) {
    CQZ_PostscriptVM_Stack stack;
    PushAll(stack, {Int(1), Int(2), Proc({})});
    // Peek counts from the top and At from the bottom, both from 0. After this copy, Peek(1) and
    // Peek(3) are the new and the old 2, Peek(0) and Peek(2) the two procedures.
    EXPECT_TRUE(stack.CopyTop(2));
    EXPECT_EQ(Describe(stack), "1 2 {} 2 {}");
    EXPECT_NE(stack.Peek(1), stack.Peek(3));  // the integer is copied
    EXPECT_EQ(stack.Peek(0), stack.Peek(2));  // the procedure shared
    // Copying nothing is a success that changes nothing; with five objects on the stack, asking
    // for six or for a negative number fails.
    EXPECT_TRUE(stack.CopyTop(0));
    EXPECT_FALSE(stack.CopyTop(6));
    EXPECT_FALSE(stack.CopyTop(-1));
    EXPECT_TRUE(stack.IndexCopy(0));
    EXPECT_EQ(Describe(stack.Peek(0)), "{}");
    // The previous copy made the stack six deep, so index 5 is the bottom object, the 1. An index
    // equal to the size is already out of range.
    EXPECT_TRUE(stack.IndexCopy(5));
    EXPECT_EQ(Describe(stack.Peek(0)), "1");
    EXPECT_FALSE(stack.IndexCopy(stack.Size()));
    EXPECT_FALSE(stack.IndexCopy(-1));
    EXPECT_EQ(stack.At(0)->GetInt(), 1);
    EXPECT_EQ(stack.At(stack.Size()), nullptr);
    EXPECT_EQ(stack.Peek(stack.Size()), nullptr);

    auto* array = new CQZ_PostscriptVM_Object_Array(4);
    CQZ_PostscriptVM_Stack small;
    PushAll(small, {Int(7), Int(8), Int(9)});
    // The two bottom objects, 7 and 8, land in slots 2 and 3. The 9 stays out, and the first two
    // slots keep the null they were made with.
    small.CopyRange(array, 2);
    EXPECT_EQ(Describe(array), "[null null 7 8]");
    ReleaseObject(array);
}

TEST_F(PsStackTest, APushPastTheLimitIsDroppedAndRemembered) {
    CQZ_PostscriptVM_Stack stack;
    stack.maxSize = 2;
    // Nothing but the stack holds the rejected 3, so Push has to release it; otherwise the
    // fixture's count of live objects fails in TearDown.
    PushAll(stack, {Int(1), Int(2), Int(3)});
    EXPECT_EQ(Describe(stack), "1 2");
    EXPECT_TRUE(stack.overflowed);
    stack.Push(nullptr);
    EXPECT_EQ(stack.Size(), 2);
}

// Names are gathered from the bottom up, so the last one listed is searched first.
TEST_F(PsStackTest, StandardDictionariesStandInTheirOrder) {
    MakeRunDictionaries();
    CQZ_PostscriptVM_DictStack& stack = context.dictStack;
    std::string names;
    for (int32_t i = 0; i < stack.Size(); ++i) names += stack.At(i)->text + " ";
    EXPECT_EQ(names, "systemdict globaldict userdict systemai_dict ");
    EXPECT_EQ(static_cast<CQZ_PostscriptVM_Object_DictSystem*>(stack.systemdict)->languageLevel, 3);
    EXPECT_EQ(stack.errordict->text, "errordict");
    EXPECT_EQ(stack.internaldict->text, "internaldict");
    EXPECT_EQ(stack.pagedevicedict->text, "pagedevicedict");
    EXPECT_EQ(stack.GlobalFontDirectory->text, "GlobalFontDirectory");
    EXPECT_EQ(context.halftoneStack.defaultHalftone->text, "default");
    EXPECT_EQ(context.halftoneStack.currentHalftone->text, "current");
    EXPECT_EQ(stack.FindDictionaryByName("userdict"), stack.userdict);
    // The error dictionary exists and is reachable through its own pointer, but it doesn't stand
    // on the stack, and the search by name covers the stack alone.
    EXPECT_EQ(stack.FindDictionaryByName("errordict"), nullptr);

    // The topmost dictionary can be popped, and its reference passes to the caller. The three
    // below it are permanent: the next Pop returns null and leaves the size at 3.
    CQZ_PostscriptVM_Object* popped = stack.Pop();
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->text, "systemai_dict");
    ReleaseObject(popped);
    EXPECT_EQ(stack.Pop(), nullptr);
    EXPECT_EQ(stack.Size(), 3);
}

TEST(PsLanguageLevelTest, OnlyLevelsOneToThreeAreTaken) {
    // Spelling out std::pair in the first entry fixes the element type for the braced ones after
    // it. Any level outside 1 to 3 becomes 3, so 0, 4 and -1 all give 3.
    for (const auto& [header, level] : {std::pair{1, 1}, {2, 2}, {3, 3}, {0, 3}, {4, 3}, {-1, 3}}) {
        SCOPED_TRACE(header);
        EXPECT_EQ(PostscriptLanguageLevel(header), level);
    }
}

// The dictionaries are searched from the top; short names and two foreign
// names fall back to long ones only when nothing defines them.
TEST_F(PsStackTest, LookupSearchesFromTheTopAndThenFallsBack) {
    MakeRunDictionaries();
    CQZ_PostscriptVM_DictStack& stack = context.dictStack;
    // Each value names the dictionary it was put in, so the result shows which one answered. These
    // entries go in after the run's dictionaries are made and take the place of what stood under
    // the same names.
    stack.systemdict->Put("moveto", Literal("system-moveto"));
    stack.systemdict->Put("eofill", Literal("system-eofill"));
    stack.systemdict->Put("fontmatrixkludge", Literal("system-kludge"));
    stack.systemdict->Put("shadowed", Literal("in-system"));
    stack.userdict->Put("shadowed", Literal("in-user"));
    stack.userdict->Put("s", Literal("user-s"));
    stack.userdict->Put("stroke", Literal("user-stroke"));

    struct Case {
        const char* name;
        const char* value;
        const char* where;
    };
    const Case cases[] = {
        {"shadowed", "/in-user", "userdict"},
        {"moveto", "/system-moveto", "systemdict"},
        {"mo", "/system-moveto", "systemdict"},
        {"ef", "/system-eofill", "systemdict"},
        {"CorelPtrnDoFill", "/system-eofill", "systemdict"},
        {"FontMatrix", "/system-kludge", "systemdict"},
        // The Illustrator names sit above userdict: the file's own "s" is
        // shadowed while the Illustrator dictionary is on the stack.
        {"s", "--s--", "systemai_dict"},
        {"f", "--f--", "systemai_dict"},
        {"li", "--lineto--", "systemdict"},
        {"nothing", "(none)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a real dictionary, so the last case proves that a failed lookup resets it to
        // null rather than leaving it untouched.
        CQZ_PostscriptVM_Object_Dict* where = stack.userdict;
        EXPECT_EQ(Describe(stack.LookupName(c.name, &where)), c.value);
        EXPECT_EQ(where ? where->text : "", c.where);
    }
}

TEST_F(PsStackTest, GraphicsStateListKeepsItsFirstState) {
    POSTSCRIPT_GRAPHICS_STATES& states = context.graphicsStates;
    ASSERT_EQ(states.graphicsStateStack.size(), 1u);
    CQZ_PostscriptVM_Object_GState* first = CurrentGraphicsState(states);
    // The only state left can't be popped: the call reports false and the current state stays the
    // same object.
    EXPECT_FALSE(PopGraphicsState(states));
    EXPECT_EQ(CurrentGraphicsState(states), first);

    PushGraphicsStateCopy(states);
    ASSERT_EQ(states.graphicsStateStack.size(), 2u);
    // The push makes a separate object, so changes to the new state can't reach the saved one;
    // popping brings back the very same first object.
    EXPECT_NE(CurrentGraphicsState(states), first);
    EXPECT_EQ(CurrentGraphicsState(states)->typeCode, PS_TYPE_GSTATE);
    EXPECT_TRUE(PopGraphicsState(states));
    EXPECT_EQ(CurrentGraphicsState(states), first);

    // A second state is pushed so that the release has more than one to drop. With the list empty,
    // the current state falls back to the base one.
    PushGraphicsStateCopy(states);
    ReleaseGraphicsStates(states);
    EXPECT_TRUE(states.graphicsStateStack.empty());
    EXPECT_EQ(CurrentGraphicsState(states), states.baseGraphicsState);
    // The transfer procedures outlive the release of the states: each is present, empty, and
    // selected as the current one.
    for (int i = 0; i < PS_TRANSFER_COUNT; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(states.transfer[i], nullptr);
        EXPECT_EQ(states.currentTransfer[i], states.transfer[i]);
        EXPECT_EQ(states.transfer[i]->GetLength(), 0);
    }
}

}  // namespace
