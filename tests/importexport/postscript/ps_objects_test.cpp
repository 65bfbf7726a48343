// The interpreter's values: what Clone and Copy hand out, strings as signed
// characters, shared element cells, dictionaries keyed by text, and the two
// decoding filters with data cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_file.h"
#include "importexport/postscript/ps_number_text.h"
#include "importexport/postscript/ps_string.h"
#include "importexport/postscript/ps_values.h"
#include "ps_test_support.h"
#include "support/bounded_child.h"

namespace {

using namespace ps_test;

using PsObjectTest = ContextTest;

// Simple values are copied by Clone, composite ones shared; Copy makes an
// empty object of the kind.
TEST_F(PsObjectTest, CloneCopiesSimpleValuesAndSharesComposites) {
    struct Case {
        const char* name;
        CQZ_PostscriptVM_Object* object;
        bool shared;
    };
    const Case cases[] = {
        {"null", new CQZ_PostscriptVM_Object_Null, false},
        {"boolean", new CQZ_PostscriptVM_Object_Boolean(1), false},
        {"integer", Int(7), false},
        {"real", Real(2.5), false},
        {"name", Exec("moveto"), false},
        {"mark", Mark("<<"), false},
        {"array", new CQZ_PostscriptVM_Object_Array(2), true},
        {"procedure", Proc({Int(1)}), true},
        {"string", Str("abc"), true},
        {"dictionary", new CQZ_PostscriptVM_Object_Dict("d"), true},
        {"comment", new CQZ_PostscriptVM_Object_Comment("x"), true},
        {"file", new CQZ_PostscriptVM_Object_File, true},
        {"save", new CQZ_PostscriptVM_Object_Save, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PostscriptVM_Object* clone = c.object->Clone();
        EXPECT_EQ(clone == c.object, c.shared);
        // A shared object now has two holders, the row and the clone pointer, while a copied one
        // still has its first reference. Either way the two releases below balance: they take a
        // shared object from 2 to 0, or end two separate objects.
        EXPECT_EQ(c.object->refCount, c.shared ? 2 : 1);
        EXPECT_EQ(clone->typeCode, c.object->typeCode);
        EXPECT_EQ(Describe(clone), Describe(c.object));
        ReleaseObject(clone);
        ReleaseObject(c.object);
    }
}

TEST_F(PsObjectTest, ClonedIntegerChangesAlone) {
    CQZ_PostscriptVM_Object* first = Int(5);
    CQZ_PostscriptVM_Object* clone = first->Clone();
    clone->SetInt(9);
    EXPECT_EQ(first->GetInt(), 5);
    EXPECT_EQ(clone->GetInt(), 9);
    ReleaseObject(first);
    ReleaseObject(clone);
}

TEST_F(PsObjectTest, CopyGivesAnEmptyObjectOfTheKind) {
    struct Case {
        const char* name;
        CQZ_PostscriptVM_Object* object;
        int32_t type;
        std::string described;
    };
    // The entry goes in before the copy is made: the expected "<<fonts>>" then shows that Copy
    // keeps the dictionary's name and leaves its entries behind.
    auto* named = new CQZ_PostscriptVM_Object_Dict("fonts");
    named->Put("k", Int(1));
    // The type does not always follow the source: a string and a procedure both copy to a plain
    // empty array. A simple value has nothing to empty, so the integer 4 copies as 4. Describe
    // writes a file object as its type number, here "type11", which is why the filter's name is
    // checked apart at the end.
    const Case cases[] = {
        {"dictionary", named, PS_TYPE_DICT, "<<fonts>>"},
        {"string", Str("abc"), PS_TYPE_ARRAY, "[]"},
        {"procedure", Proc({Int(1)}), PS_TYPE_ARRAY, "[]"},
        {"integer", Int(4), PS_TYPE_INTEGER, "4"},
        {"filter", new CQZ_PostscriptVM_Object_FileFilter_RunLength, PS_TYPE_FILE, "type11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PostscriptVM_Object* copy = c.object->Copy();
        EXPECT_NE(copy, c.object);
        EXPECT_EQ(copy->typeCode, c.type);
        EXPECT_EQ(Describe(copy), c.described);
        ReleaseObject(copy);
        ReleaseObject(c.object);
    }
    auto* filter = new CQZ_PostscriptVM_Object_FileFilter_Ascii85;
    CQZ_PostscriptVM_Object* copy = filter->Copy();
    EXPECT_EQ(copy->text, "ASCII85Decode");
    ReleaseObject(copy);
    ReleaseObject(filter);
}

// Characters made from bytes read 0..255; stored through SetText or
// SetElementChar they are signed bytes.
TEST_F(PsObjectTest, StringCharactersAreSignedOnceStored) {
    const uint8_t byte233[] = {233};
    auto* string = new CQZ_PostscriptVM_Object_String(byte233, 1);
    EXPECT_EQ(string->GetElementInt(0), 233);
    // 0xE9 is 233, and as a signed byte that is 233 - 256 = -23.
    string->SetText("\xE9");
    EXPECT_EQ(string->GetElementInt(0), -23);
    // 300 keeps its low eight bits, 300 - 256 = 44, which fits a signed byte and stays positive.
    EXPECT_TRUE(string->SetElementChar(0, 300));
    EXPECT_EQ(string->GetElementInt(0), 44);
    // The string has one character, so writing at index 1 is refused, while reading past the end
    // at index 5 gives 0.
    EXPECT_FALSE(string->SetElementChar(1, 65));
    EXPECT_EQ(string->GetElementInt(5), 0);
    ReleaseObject(string);
}

TEST_F(PsObjectTest, StringSetTextKeepsTheOldTail) {
    auto* string = static_cast<CQZ_PostscriptVM_Object_String*>(Str("abcdef"));
    // SetText overwrites from the front and does not shorten the cells: two of the six characters
    // change. The text field holds just what was passed, so from here text and GetText differ.
    string->SetText("XY");
    EXPECT_EQ(string->text, "XY");
    EXPECT_EQ(string->GetText(), "XYcdef");
    string->SetText("12345678");
    EXPECT_EQ(string->GetCount(), 8);
    EXPECT_EQ(string->GetText(), "12345678");
    ReleaseObject(string);
}

// Numbers in string text read the "C" way whatever the user's locale.
TEST_F(PsObjectTest, StringNumbersReadLikeTheCLibraryInTheCLocale) {
    struct Case {
        const char* text;
        int32_t integer;
        double real;
    };
    // Reading skips leading white space and stops at the first character that cannot continue the
    // number, giving 0 if there was no number. The integer reading stops at a point, so "-2.25e2"
    // is -2 as an integer and -225 as a real. A number too large for 32 bits is held at the
    // nearest limit, while the real keeps its size. The lowest integer is written as -2147483647 -
    // 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {"  42abc", 42, 42.0},
        {"-17", -17, -17.0},
        {"+8", 8, 8.0},
        {"1.5", 1, 1.5},
        {"\t\n-2.25e2", -2, -225.0},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        {"--3", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1,5", 1, 1.0},
        {".5", 0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CQZ_PostscriptVM_Object* string = Str(c.text);
        EXPECT_EQ(string->GetInt(), c.integer);
        EXPECT_DOUBLE_EQ(string->GetReal(), c.real);
        ReleaseObject(string);
    }
    EXPECT_EQ(ParsePostscriptLeadingReal("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParsePostscriptLeadingReal("1e-999"), 0.0);
}

TEST_F(PsObjectTest, IntervalsShareCellsWithTheirSource) {
    auto* array = new CQZ_PostscriptVM_Object_Array;
    for (int v : {10, 20, 30}) array->Append(Int(v));

    struct Case {
        int32_t index, count;
        const char* described;
    };
    // With three elements, an empty interval at the end, {3, 0}, succeeds, yet {0, 0} is refused.
    // So is a range that runs past the end: 1 + 3 = 4 is more than 3. A negative index or count is
    // refused too.
    const Case cases[] = {
        {1, 2, "[20 30]"}, {0, 3, "[10 20 30]"}, {3, 0, "[]"},      {0, 0, "(none)"},
        {1, 3, "(none)"},  {4, 0, "(none)"},     {-1, 1, "(none)"}, {2, -1, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
        CQZ_PostscriptVM_Object_Array* interval = array->GetInterval(c.index, c.count);
        EXPECT_EQ(Describe(interval), c.described);
        ReleaseObject(interval);
    }

    CQZ_PostscriptVM_Object_Array* interval = array->GetInterval(1, 2);
    // Element 0 of the interval is element 1 of the array, so the 99 replaces the 20 in both.
    EXPECT_TRUE(interval->SetElement(0, Int(99)));
    EXPECT_EQ(Describe(array), "[10 99 30]");
    ReleaseObject(array);
    // The interval keeps the shared cells alive on its own.
    EXPECT_EQ(Describe(interval), "[99 30]");
    ReleaseObject(interval);
}

TEST_F(PsObjectTest, StringIntervalsAllowAnEmptyIntervalAnywhere) {
    auto* string = static_cast<CQZ_PostscriptVM_Object_String*>(Str("abc"));
    struct Case {
        int32_t index, count;
        const char* described;
    };
    const Case cases[] = {
        {1, 2, "(bc)"}, {0, 0, "()"}, {3, 0, "()"}, {1, 3, "(none)"}, {-1, 1, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "," + std::to_string(c.count));
        CQZ_PostscriptVM_Object_String* interval = string->GetInterval(c.index, c.count);
        EXPECT_EQ(Describe(interval), c.described);
        // GetInterval gives null when it refuses, so the type is read only on success. It has to
        // be the string type: Copy on a string gives the array type, and an interval made that way
        // would show here.
        if (interval) {
            EXPECT_EQ(interval->typeCode, PS_TYPE_STRING);
        }
        ReleaseObject(interval);
    }
    ReleaseObject(string);
}

// "copy" into a destination too short for the source is refused and leaves
// the destination as it was.
TEST_F(PsObjectTest, CopyIntoNeedsADestinationAtLeastAsLong) {
    struct Case {
        const char* name;
        CQZ_PostscriptVM_Object* source;
        CQZ_PostscriptVM_Object* destination;
        const char* result;
        const char* destinationAfter;
    };
    auto makeArray = [](std::initializer_list<int> values) {
        auto* array = new CQZ_PostscriptVM_Object_Array;
        for (int v : values) array->Append(Int(v));
        return array;
    };
    // On success the result is as long as the source, and the destination keeps its tail: [1 2]
    // over [7 8 9] leaves the 9 in place. The kinds have to match as well, so a string does not go
    // into an array that is long enough for it.
    const Case cases[] = {
        {"array into longer", makeArray({1, 2}), makeArray({7, 8, 9}), "[1 2]", "[1 2 9]"},
        {"array into equal", makeArray({1, 2}), makeArray({7, 8}), "[1 2]", "[1 2]"},
        {"array into shorter", makeArray({1, 2, 3}), makeArray({7}), "(none)", "[7]"},
        {"array into empty", makeArray({1}), makeArray({}), "(none)", "[]"},
        {"array into string", makeArray({1}), Str("ab"), "(none)", "(ab)"},
        {"string into longer", Str("hi"), Str("world"), "(hi)", "(hirld)"},
        {"string into shorter", Str("hello"), Str("ab"), "(none)", "(ab)"},
        {"string into array", Str("hi"), makeArray({1, 2, 3}), "(none)", "[1 2 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_PostscriptVM_Object* result = c.source->CopyInto(c.destination);
        EXPECT_EQ(Describe(result), c.result);
        EXPECT_EQ(Describe(c.destination), c.destinationAfter);
        ReleaseObject(result);
        ReleaseObject(c.source);
        ReleaseObject(c.destination);
    }
}

TEST_F(PsObjectTest, CopyFromTakesClonesFromAShorterSource) {
    // Three null elements, one more than the source will have, so the last one shows what an
    // element without a counterpart keeps.
    auto* target = new CQZ_PostscriptVM_Object_Array(3);
    auto* source = new CQZ_PostscriptVM_Object_Array;
    source->Append(Int(1));
    source->Append(Proc({}));
    EXPECT_TRUE(target->CopyFrom(source));
    EXPECT_EQ(Describe(target), "[1 {} null]");
    // The procedure is shared, the integer copied.
    EXPECT_EQ(target->ElementAt(1), source->ElementAt(1));
    EXPECT_NE(target->ElementAt(0), source->ElementAt(0));
    EXPECT_FALSE(source->CopyFrom(target));
    ReleaseObject(target);
    ReleaseObject(source);
}

// Keys are texts: a number key stands for its text, which is empty, so all
// number keys land on one entry.
TEST_F(PsObjectTest, DictionaryKeysAreTexts) {
    auto* dict = new CQZ_PostscriptVM_Object_Dict("d");
    // The test keeps the keys and releases them itself; the values are handed over with the call
    // and are not released here.
    CQZ_PostscriptVM_Object* one = Int(1);
    CQZ_PostscriptVM_Object* two = Int(2);
    CQZ_PostscriptVM_Object* key = Literal("b");
    EXPECT_TRUE(dict->PutObject(one, Str("first")));
    EXPECT_TRUE(dict->PutObject(two, Str("second")));
    EXPECT_TRUE(dict->PutObject(key, Int(3)));
    EXPECT_TRUE(dict->Put("a", Int(4)));
    // The key 2 landed on the entry of the key 1 and replaced (first). The listing goes by key
    // text and not by order of arrival: b was put before a.
    EXPECT_EQ(Describe(dict), "<<d :(second) a:4 b:3>>");
    EXPECT_FALSE(dict->Put(nullptr, nullptr));
    EXPECT_FALSE(dict->PutObject(key, nullptr));
    EXPECT_FALSE(dict->Replace("zz", nullptr));
    EXPECT_TRUE(dict->Replace("a", Int(5)));
    // The empty key is the one the numbers shared, so a single Remove clears it for both and the
    // second finds nothing.
    EXPECT_TRUE(dict->Remove(""));
    EXPECT_FALSE(dict->Remove(""));
    EXPECT_EQ(Describe(dict), "<<d a:5 b:3>>");
    ReleaseObject(one);
    ReleaseObject(two);
    ReleaseObject(key);

    auto* other = new CQZ_PostscriptVM_Object_Dict("o");
    other->Put("a", Int(1));
    // Entries merge into the destination: its own a, 1, gives way to 5, and b is added. The value
    // of b is shared and not cloned, hence the equal pointers below. The return value is the
    // destination itself, with no further reference to release.
    EXPECT_EQ(dict->CopyInto(other), other);
    EXPECT_EQ(Describe(other), "<<o a:5 b:3>>");
    EXPECT_EQ(dict->Lookup("b"), other->Lookup("b"));
    CQZ_PostscriptVM_Object* notDict = Int(0);
    EXPECT_EQ(dict->CopyInto(notDict), nullptr);
    ReleaseObject(notDict);
    ReleaseObject(other);
    ReleaseObject(dict);
}

TEST_F(PsObjectTest, InstalledEntriesCarryTheirKey) {
    auto* dict = new CQZ_PostscriptVM_Object_Dict("d");
    dict->InstallEntry("moveto", new FunctionOperator(nullptr));
    EXPECT_EQ(dict->Lookup("moveto")->text, "moveto");
    ReleaseObject(dict);
}

// Unnamed dictionaries are named by a serial that counts the context's own
// dictionaries, whatever other contexts make.
TEST_F(PsObjectTest, UnnamedDictionariesCountPerContext) {
    std::vector<CQZ_PostscriptVM_Object_Dict*> made;
    // Named dictionaries use up serial numbers as well: these six are why the first unnamed one is
    // _7.
    for (int i = 0; i < 6; ++i) made.push_back(new CQZ_PostscriptVM_Object_Dict("x"));
    {
        // Another context's dictionaries meanwhile.
        POSTSCRIPT_INTERPRETER other;
        InitPostscriptInterpreter(&other);
        // While this scope lives, new dictionaries count for the other context. The block ends it
        // before the seventh is made, which would otherwise take its number from the other count.
        CQZ_PostscriptAccountScope otherScope(other.account);
        ReleaseObject(new CQZ_PostscriptVM_Object_Dict);
        ReleaseObject(new CQZ_PostscriptVM_Object_Dict);
        FreePostscriptInterpreter(&other);
    }
    auto* seventh = new CQZ_PostscriptVM_Object_Dict;
    EXPECT_EQ(seventh->text, "_7");
    auto* eighth = new CQZ_PostscriptVM_Object_Dict("");
    EXPECT_EQ(eighth->text, "_8");
    ReleaseObject(seventh);
    ReleaseObject(eighth);
    for (auto* dict : made) ReleaseObject(dict);
}

TEST(PsLooseObjectTest, DictionariesOutsideAContextCountFromOneAfterAReset) {
    // The serial used outside a context outlives a single test, so without the reset the numbers
    // would depend on what ran before.
    ResetPostscriptDictSerial();
    auto* first = new CQZ_PostscriptVM_Object_Dict;
    auto* second = new CQZ_PostscriptVM_Object_Dict;
    EXPECT_EQ(first->text, "_1");
    EXPECT_EQ(second->text, "_2");
    ReleaseObject(first);
    ReleaseObject(second);
}

#ifdef NDEBUG
constexpr bool kPsDebugBuild = false;
#else
constexpr bool kPsDebugBuild = true;
#endif

// A release past zero is a double release: debug and sanitizer builds stop.
TEST(PsLooseObjectTest, ReleasePastZeroIsCaught) {
    // Debug and sanitizer builds end the process, so the release runs as a death test, in a child
    // process whose loss the suite survives. In other builds ReleaseObject reports the same
    // mistake by returning -1.
    if (kPsDebugBuild || testing_support::kSanitizedBuild) {
        EXPECT_DEATH(
            {
                auto* object = new CQZ_PostscriptVM_Object_Int(1);
                object->refCount = 0;
                ReleaseObject(object);
            },
            "released once too often");
    } else {
        auto* object = new CQZ_PostscriptVM_Object_Int(1);
        // Setting the count to 0 by hand gives the state after the last release while the memory
        // can still be read. ReleaseObject then declines the object, so a plain delete frees it at
        // the end.
        object->refCount = 0;
        EXPECT_EQ(ReleaseObject(object), -1);
        EXPECT_EQ(object->typeCode, PS_TYPE_INTEGER);  // left alone
        delete object;
    }
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

TEST(PsFilterTest, RunLengthDecodesAndStopsAtTheEndOfItsInput) {
    // A length byte n below 128 copies the next n + 1 bytes, so 127 announces the longest copy,
    // 128 bytes.
    std::vector<uint8_t> literal128 = {127};
    for (int i = 0; i < 128; ++i) literal128.push_back(static_cast<uint8_t>(i));
    std::vector<uint8_t> literal128Out(literal128.begin() + 1, literal128.end());
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        std::vector<uint8_t> output;
    };
    // A length byte above 128 repeats the next byte 257 - n times: 254 gives three, 129 gives 128.
    // The value 128 ends the data. A copy cut short keeps the bytes that are there, two of six in
    // the case below, and a repeat that lacks its byte adds nothing.
    const Case cases[] = {
        {"copy and repeat", Bytes({2, 65, 66, 67, 254, 68, 128}), Bytes({65, 66, 67, 68, 68, 68})},
        {"longest copy", literal128, literal128Out},
        {"longest repeat", Bytes({129, 7}), std::vector<uint8_t>(128, 7)},
        {"data after the end mark", Bytes({0, 1, 128, 0, 2}), Bytes({1})},
        {"empty", {}, {}},
        {"copy cut short", Bytes({5, 1, 2}), Bytes({1, 2})},
        {"length byte alone", Bytes({0, 9, 3}), Bytes({9})},
        {"repeat without its byte", Bytes({0, 9, 200}), Bytes({9})},
    };
    CQZ_PostscriptVM_Object_FileFilter_RunLength filter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input sits alone in its allocation, so a read past its end
        // shows under the sanitizers.
        std::vector<uint8_t> input(c.input);
        input.shrink_to_fit();
        // Starts at a wrong value, so that a Decode that does not set the count is noticed, even
        // for the empty input.
        size_t count = 3;
        std::vector<uint8_t> decoded;
        EXPECT_TRUE(filter.Decode(input.data(), input.size(), count, decoded));
        EXPECT_EQ(decoded, c.output);
        EXPECT_EQ(count, c.output.size());
    }
    // A limit stops the output, however far the runs would expand.
    filter.outputLimit = 100;
    size_t count = 0;
    std::vector<uint8_t> decoded;
    // Three runs of 128 would make 384 bytes. The limit of 100 falls inside the first run, so it
    // has to hold within a run and not just between runs.
    const uint8_t bomb[] = {129, 7, 129, 7, 129, 7};
    EXPECT_TRUE(filter.Decode(bomb, sizeof bomb, count, decoded));
    EXPECT_EQ(decoded, std::vector<uint8_t>(100, 7));
}

TEST(PsFilterTest, Ascii85DecodesWhatItCanAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::string input;
        bool decoded;
        std::vector<uint8_t> output;
    };
    // A short last group of n characters gives n - 1 bytes: "Bl" gives the one byte i, and a lone
    // character gives none. When a lone character or white space is all there is, Decode reports
    // failure. "uuuuu" is 84 in each place, 85^5 - 1 = 4437053124, more than the 4294967295 that
    // four bytes can hold.
    const Case cases[] = {
        {"zero group", "z", true, Bytes({0, 0, 0, 0})},
        {"groups and white space", "9jqo^\n BlbD-~>", true,
         Bytes({'M', 'a', 'n', ' ', 'i', 's', ' ', 'd'})},
        {"final short group", "9jqo^Bl", true, Bytes({'M', 'a', 'n', ' ', 'i'})},
        {"z between groups", "9jqo^zz", true, Bytes({'M', 'a', 'n', ' ', 0, 0, 0, 0, 0, 0, 0, 0})},
        {"lone final character", "9jqo^B", true, Bytes({'M', 'a', 'n', ' '})},
        {"single character", "B", false, {}},
        {"only white space", " \n~>", false, {}},
        {"group too large", "uuuuu", false, {}},
        {"z inside a group", "9jzqo", false, {}},
    };
    CQZ_PostscriptVM_Object_FileFilter_Ascii85 filter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> input(c.input.begin(), c.input.end());
        input.shrink_to_fit();
        // A refused input has to leave the count alone, so it starts at a number that no case here
        // produces.
        size_t count = 77;
        std::vector<uint8_t> decoded;
        EXPECT_EQ(filter.Decode(input.data(), input.size(), count, decoded), c.decoded);
        if (c.decoded) {
            EXPECT_EQ(decoded, c.output);
            EXPECT_EQ(count, c.output.size());
        } else {
            EXPECT_EQ(count, 77u);
        }
    }
}

TEST_F(PsObjectTest, Ascii85StringsDecodeThroughGetBytes) {
    const std::string raw = "z";
    CQZ_PostscriptVM_Object_StringAscii85 string(reinterpret_cast<const uint8_t*>(raw.data()),
                                                 raw.size());
    std::vector<uint8_t> bytes;
    // One character turning into four bytes shows that GetBytes decodes and does not hand out the
    // raw text.
    ASSERT_TRUE(string.GetBytes(bytes));
    EXPECT_EQ(bytes, Bytes({0, 0, 0, 0}));
}

// A hexadecimal string keeps its digits as read; the bytes it stands for
// (what "show" draws: groff writes symbols as <f2>) are the digits' pairs,
// an odd last digit as if followed by 0.
TEST_F(PsObjectTest, HexadecimalStringsDecodeThroughGetBytes) {
    const struct {
        const char* digits;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"f2", {0xF2}},
        {"D641", {0xD6, 0x41}},
        {"4a6b7", {0x4A, 0x6B, 0x70}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        const std::string raw = c.digits;
        CQZ_PostscriptVM_Object_StringHexData string(
            reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(string.GetBytes(bytes));
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(string.GetText(), raw);
    }
}

TEST_F(PsObjectTest, FilesReadTheirSourceAndDecodeThroughEveryFilter) {
    // "<~" data of a run-length stream: copy "AB", repeat "C" three times.
    const std::string encoded = "!C9'O6\\#~>";  // bytes 1 'A' 'B' 254 'C' 128
    auto* file = new CQZ_PostscriptVM_Object_File;
    // The file points straight into encoded, so the string has to outlive it.
    file->source = reinterpret_cast<const uint8_t*>(encoded.data());
    file->sourceLength = static_cast<int32_t>(encoded.size());
    file->cursor = file->source;
    EXPECT_EQ(file->ReadBytes(5).size(), 5u);
    // The text has ten characters, so after the first five a request for 100 gets the five that
    // remain, and the next one gets nothing.
    EXPECT_EQ(file->ReadBytes(100).size(), encoded.size() - 5);
    EXPECT_TRUE(file->ReadBytes(100).empty());
    EXPECT_EQ(file->readCount, static_cast<int32_t>(encoded.size()));

    CQZ_PostscriptVM_Object_FileFilter_Ascii85 ascii85;
    CQZ_PostscriptVM_Object_FileFilter_RunLength runLength;
    file->filters = {&ascii85, &runLength};
    // DecodeAll starts from the source and not from the cursor, which stands at the end by now.
    // The filters run in list order: ASCII85 gives 1 A B 254 C 128, and run-length then makes AB
    // and three Cs of it.
    const std::vector<uint8_t> decoded = file->DecodeAll();
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "ABCCC");
    // The filters are local objects, so they come off the list before the file is released. With
    // none left, DecodeAll gives the source as it stands, ten bytes.
    file->filters.clear();
    EXPECT_EQ(file->DecodeAll().size(), encoded.size());
    ReleaseObject(file);
}

}  // namespace
