#include "foundation/text/wide_string.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/text/language_module.h"

namespace {

std::u16string Units(const CQZ_String& s) {
    return std::u16string(s.text, s.capacity);
}

}  // namespace

TEST(WideString, ConstructionAlwaysGivesAValidBuffer) {
    CQZ_String empty;
    EXPECT_EQ(empty.capacity, 1u);
    EXPECT_EQ(empty.view(), u"");

    CQZ_String fromNullAnsi = CQZ_String::InitFromAnsi(nullptr);
    EXPECT_EQ(fromNullAnsi.capacity, 1u);
    EXPECT_TRUE(fromNullAnsi.IsEmpty());

    CQZ_String s;
    EXPECT_FALSE(s.Assign(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.Assign(u""));
}

TEST(WideString, AssignmentReusesOrGrowsExactly) {
    CQZ_String s;
    s.Assign(u"hello world");
    EXPECT_EQ(s.capacity, 12u);
    s.Assign(u"hi");
    EXPECT_EQ(s.capacity, 12u);  // shrinking keeps the buffer
    EXPECT_EQ(s.view(), u"hi");
    s.Assign(u"a longer text!");
    EXPECT_EQ(s.capacity, 15u);

    // Assigning a piece of our own text survives the buffer change.
    s.Assign(std::u16string_view(s.text + 2, 6));
    EXPECT_EQ(s.view(), u"longer");
}

TEST(WideString, Utf8AndAnsiConversions) {
    CQZ_String s;
    EXPECT_TRUE(s.AssignUtf8("\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(s.view(), u"\u00E9t\u00E9");
    EXPECT_FALSE(s.AssignUtf8(nullptr));
    EXPECT_TRUE(s.IsEmpty());

    s.Assign(u"\u00E9");
    auto utf8 = s.ToUtf8();
    EXPECT_EQ(static_cast<unsigned char>(utf8[0]), 0xC3);
    EXPECT_EQ(static_cast<unsigned char>(utf8[1]), 0xA9);
    EXPECT_EQ(utf8[2], 0);

    EXPECT_TRUE(s.AssignAnsi("na\xEFve"));  // Windows-1252 text
    EXPECT_EQ(s.view(), u"na\u00EFve");
    EXPECT_TRUE(s.IsEqualAnsi("na\xEFve"));

    std::ostringstream out;
    WriteUtf8ToStream(out, u"\u20AC1");
    WriteUtf8ToStream(out, u"");
    WriteUtf8ToStream(out, nullptr);
    EXPECT_EQ(out.str(),
              "\xE2\x82\xAC"
              "1");
    EXPECT_EQ(WideFromNarrow(NarrowFromWide(u"\U0001F600x")), u"\U0001F600x");
}

TEST(WideString, AppendAndNulSeparatedLists) {
    CQZ_String s;
    s.Assign(u"ab");
    EXPECT_TRUE(s.Append(u"cd"));
    EXPECT_FALSE(s.Append(nullptr));
    EXPECT_EQ(s.view(), u"abcd");
    EXPECT_EQ(s.capacity, 5u);

    CQZ_String list;
    for (char16_t c : {u'a', u'\0', u'b', u'\0'}) list.AppendChars(&c, 1);
    EXPECT_EQ(list.capacity, 5u);
    EXPECT_EQ(Units(list), (std::u16string{u'a', 0, u'b', 0, 0}));
    EXPECT_FALSE(list.AppendChars(nullptr, 3));
    EXPECT_EQ(list.capacity, 5u);
}

TEST(WideString, FormatGrowsPastTheFirstBuffer) {
    CQZ_String s;
    const std::u16string long300(300, u'x');
    EXPECT_TRUE(s.Format(u"%s", long300.c_str()));
    EXPECT_EQ(s.Length(), 300u);
    const std::u16string exact256(256, u'y');
    EXPECT_TRUE(s.Format(u"%s", exact256.c_str()));
    EXPECT_EQ(s.view(), exact256);
    EXPECT_TRUE(s.Format(u"%d: %s", 5, u"Access denied"));
    EXPECT_EQ(s.view(), u"5: Access denied");
}

TEST(WideString, CompareAndTrim) {
    CQZ_String s;
    s.Assign(u"abc");
    EXPECT_TRUE(s.IsEqual(u"ABC", false));
    EXPECT_FALSE(s.IsEqual(u"ABC", true));
    CQZ_String empty;
    EXPECT_TRUE(empty.IsEqual(nullptr, true));

    s.Assign(u"  ab ");
    s.Trim(5);
    EXPECT_EQ(s.view(), u"ab");
    EXPECT_EQ(s.capacity, 3u);

    s.Assign(u" \t\n ");
    s.Trim();
    EXPECT_TRUE(s.IsEmpty());

    s.Assign(u"x");
    const char16_t* before = s.text;
    s.Trim();
    EXPECT_EQ(s.text, before);  // nothing to strip: buffer untouched
    EXPECT_EQ(s.view(), u"x");
}

TEST(WideString, LoadResourcePrefersTheLanguageModuleAndFallsBack) {
    platform::ProgramModule().AddString(90001, u"Built-in only");
    platform::ProgramModule().AddString(90002, u"Built-in text");
    platform::ProgramModule().AddString(90003, std::u16string(400, u'z'));
    auto language = std::make_unique<platform::ResourceModule>();
    language->AddString(90002, u"Translated text");
    SetLanguageModule(std::move(language));

    CQZ_String s;
    EXPECT_TRUE(s.LoadResource(90002));
    EXPECT_EQ(s.view(), u"Translated text");
    EXPECT_TRUE(s.LoadResource(90001));
    EXPECT_EQ(s.view(), u"Built-in only");
    EXPECT_FALSE(s.LoadResource(99999));
    EXPECT_EQ(s.view(), u"Built-in only");  // unknown id keeps the old text
    EXPECT_TRUE(s.LoadResource(90003));
    EXPECT_EQ(s.Length(), 255u);

    SetLanguageModule(nullptr);
    EXPECT_TRUE(s.LoadResource(90002));
    EXPECT_EQ(s.view(), u"Built-in text");
}

TEST(WideString, TranslationsMustTakeTheSameFormatArguments) {
    platform::ProgramModule().AddString(90010, u"%d: %s");
    platform::ProgramModule().AddString(90011, u"Copy %d of %d");
    platform::ProgramModule().AddString(90012, u"Saved");
    auto language = std::make_unique<platform::ResourceModule>();
    language->AddString(90010, u"%s%s%s");           // would read a number as a text
    language->AddString(90011, u"Kopie %u von %i");  // the same argument kinds
    language->AddString(90012, u"Gespeichert %n");   // would write through an argument
    SetLanguageModule(std::move(language));

    CQZ_String s;
    EXPECT_TRUE(s.LoadResource(90010));
    EXPECT_EQ(s.view(), u"%d: %s");
    EXPECT_TRUE(s.LoadResource(90011));
    EXPECT_EQ(s.view(), u"Kopie %u von %i");
    EXPECT_TRUE(s.LoadResource(90012));
    EXPECT_EQ(s.view(), u"Saved");
    SetLanguageModule(nullptr);
}

TEST(WideString, StringVectors) {
    CQZ_StringVector v;
    CQZ_String a(u"alpha");
    AddToStringVector(v, a);
    AddTextToStringVector(v, u"beta");
    AddTextToStringVector(v, nullptr);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(FindInStringVector(v, CQZ_String(u"beta")), 1);
    EXPECT_EQ(FindInStringVector(v, CQZ_String(u"BETA")), -1);
    EXPECT_EQ(FindInStringVector(v, CQZ_String()), 2);
    ClearStringVector(v);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(FindInStringVector(v, a), -1);
    AddToStringVector(v, a);
    DeleteStringVector(v);
    EXPECT_EQ(v.capacity(), 0u);
}
