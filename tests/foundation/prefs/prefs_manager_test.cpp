/*
 * Checks the typed readers and writers of the preferences manager one by one against the registry
 * calls below them. The fixture keeps one manager open for reading and writing, and tests either
 * write through it or plant raw bytes of a chosen type and size to see how a reader copes. The
 * shared theme is what happens on failure: the return value, the status in lastError, and whether
 * the output keeps its earlier content. Colours are checked both as text and through a save and
 * load.
 */
#include "foundation/prefs/prefs_manager.h"

#include <cstring>

#include "prefs_store_fixture.h"

using namespace platform;

namespace {

constexpr const char16_t* kKey = u"SOFTWARE\\Tornwell\\ZevadezOde";

class PrefsManagerTest : public PrefsStoreTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the key is opened in the store it prepares. If
        // the open fails here, the test body does not run.
        PrefsStoreTest::SetUp();
        ASSERT_TRUE(prefs.OpenKey(kKey, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ_WRITE));
    }
    // Goes around the typed writers, which makes types and sizes possible that they would not
    // produce.
    void SetRaw(const char16_t* name, std::uint32_t type, const void* bytes, std::uint32_t size) {
        ASSERT_EQ(
            RegSetValueExW(prefs.key, name, type, static_cast<const std::uint8_t*>(bytes), size),
            0);
    }
    std::uint32_t SizeOf(const char16_t* name) {
        std::uint32_t size = 0;
        // With no data buffer the query reports just the size, in bytes. For a missing value the
        // result is the 0 set above.
        RegQueryValueExW(prefs.key, name, nullptr, nullptr, &size);
        return size;
    }
    CQZ_PrefsManager prefs;
};

TEST_F(PrefsManagerTest, TypedValuesRoundTripThroughTheStore) {
    EXPECT_TRUE(prefs.WriteInt(u"i", std::int32_t(-5)));
    EXPECT_TRUE(prefs.WriteBool(u"b", true));
    EXPECT_TRUE(prefs.WriteFloat(u"f", 0.25f));
    EXPECT_TRUE(prefs.WriteDouble(u"d", 0.1));
    EXPECT_TRUE(prefs.WriteString(u"s", u"Grüße"));
    EXPECT_TRUE(prefs.WriteText(u"t", u"x"));
    // The handle is given back before the restart, and the key is opened again afterwards, this
    // time for reading.
    EXPECT_TRUE(prefs.CloseKey());
    Restart();
    ASSERT_TRUE(prefs.OpenKey(kKey, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ));
    std::int32_t i = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    CQZ_String s;
    EXPECT_TRUE(prefs.ReadInt(u"i", i));
    EXPECT_TRUE(prefs.ReadBool(u"b", b));
    EXPECT_TRUE(prefs.ReadFloat(u"f", f));
    EXPECT_TRUE(prefs.ReadDouble(u"d", d));
    EXPECT_TRUE(prefs.ReadString(u"s", s));
    EXPECT_EQ(i, -5);
    EXPECT_TRUE(b);
    EXPECT_EQ(f, 0.25f);
    // 0.1 has no exact binary form, so exact equality shows that the eight bytes of the double
    // were kept and not a rounded text.
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(s.view(), u"Grüße");
    EXPECT_EQ(SizeOf(u"t"), 4u);  // one letter and its terminator
    EXPECT_EQ(SizeOf(u"d"), 8u);
}

TEST_F(PrefsManagerTest, FailedReadsLeaveTheirOutputAlone) {
    // Eight bytes do not fit a 32-bit integer. The read has to fail and not hand out the first
    // half.
    const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    SetRaw(u"eight", REG_BINARY, eight, 8);
    const std::uint32_t four = 77;
    SetRaw(u"four", REG_BINARY, &four, 4);
    const std::uint8_t one = 1;
    SetRaw(u"one", REG_BINARY, &one, 1);

    std::int32_t i = 9;
    EXPECT_TRUE(prefs.ReadInt(u"four", i));  // a binary value reads like a DWORD
    EXPECT_EQ(i, 77);
    EXPECT_FALSE(prefs.ReadInt(u"eight", i));
    // Still the 77 of the read before: a failed read does not touch its output.
    EXPECT_EQ(i, 77);
    EXPECT_EQ(prefs.lastError, REG_STATUS_MORE_DATA);
    EXPECT_FALSE(prefs.ReadInt(u"missing", i));
    EXPECT_EQ(prefs.lastError, REG_STATUS_NOT_FOUND);
    EXPECT_EQ(i, 77);
    bool b = false;
    // A single byte is enough for a bool, though an integer takes four.
    EXPECT_TRUE(prefs.ReadBool(u"one", b));
    EXPECT_TRUE(b);
    double d = 3.0;
    EXPECT_FALSE(prefs.ReadDouble(u"missing", d));
    EXPECT_EQ(d, 3.0);
    CQZ_String s(u"keep");
    EXPECT_FALSE(prefs.ReadString(u"missing", s));
    // A text of zero bytes, without even a terminator, counts as a failed read and leaves "keep"
    // in place.
    SetRaw(u"empty", REG_SZ, nullptr, 0);
    EXPECT_FALSE(prefs.ReadString(u"empty", s));
    EXPECT_EQ(s.view(), u"keep");
}

TEST_F(PrefsManagerTest, BinaryReadsNeverPassTheBuffer) {
    std::uint8_t big[64];
    for (int i = 0; i < 64; ++i) big[i] = static_cast<std::uint8_t>(i);
    SetRaw(u"big", REG_BINARY, big, sizeof big);

    // One byte longer than the 16 the readers are told about. The last byte holds a marker that a
    // write past the end would change.
    std::uint8_t buffer[17];
    std::memset(buffer, 0xEE, sizeof buffer);
    // A value that is too large gives 0 and not a shortened copy.
    EXPECT_EQ(prefs.ReadBinary(u"big", buffer, 16), 0u);
    EXPECT_EQ(prefs.ReadBinarySized(u"big", buffer, 16), 0u);
    EXPECT_EQ(buffer[16], 0xEE);
    std::uint8_t whole[64];
    EXPECT_EQ(prefs.ReadBinarySized(u"big", whole, sizeof whole), 64u);
    EXPECT_EQ(0, std::memcmp(whole, big, 64));
    EXPECT_EQ(prefs.ReadBinary(u"big", whole, sizeof whole), 64u);

    std::uint32_t size = 1234;
    EXPECT_EQ(prefs.ReadBinaryAlloc(u"missing", &size), nullptr);
    // When nothing is found the size keeps its old value, so callers have to look at the returned
    // pointer first.
    EXPECT_EQ(size, 1234u);
    auto bytes = prefs.ReadBinaryAlloc(u"big", &size);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(size, 64u);
    EXPECT_EQ(0, std::memcmp(bytes.get(), big, 64));
}

TEST_F(PrefsManagerTest, StringsIntoBuffersAndMultiStrings) {
    // The literal adds its own terminator, so the bytes are a, 0, b, 0, 0: two strings and the end
    // of the list.
    const char16_t multi[] = u"a\0b\0";
    SetRaw(u"multi", REG_MULTI_SZ, multi, sizeof multi);
    CQZ_String s(u"x");
    EXPECT_TRUE(prefs.ReadString(u"multi", s));
    // Reading a list appends to what the string already holds, hence the leading x. A plain text
    // replaces the content, as "ok" does below.
    EXPECT_EQ(s.view(), u"xa\r\nb\r\n");

    EXPECT_TRUE(prefs.WriteString(u"long", u"abcdefghij"));
    char16_t buffer[6];
    buffer[5] = u'#';
    // The size counts characters including the terminator, so 5 leaves room for four letters. The
    // marker behind them must stay.
    EXPECT_TRUE(prefs.ReadStringToBuffer(u"long", buffer, 5));
    EXPECT_EQ(std::u16string(buffer), u"abcd");
    EXPECT_EQ(buffer[5], u'#');
    EXPECT_TRUE(prefs.ReadStringToBuffer(u"multi", buffer, 6));
    // The joined list has six characters, a, \r, \n, b, \r, \n. Five fit beside the terminator, so
    // the last \n is cut off.
    EXPECT_EQ(std::u16string(buffer), u"a\r\nb\r");
    EXPECT_FALSE(prefs.ReadStringToBuffer(u"missing", buffer, 6));
    // Unlike the reads into a string, a failed read into a buffer empties it.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_FALSE(prefs.ReadStringToBuffer(u"long", buffer, 0));
    EXPECT_FALSE(prefs.ReadStringToBuffer(u"long", nullptr, 6));

    // A stored text without its terminator is still read whole.
    const char16_t bare[2] = {u'o', u'k'};
    SetRaw(u"bare", REG_SZ, bare, 4);
    EXPECT_TRUE(prefs.ReadString(u"bare", s));
    EXPECT_EQ(s.view(), u"ok");
    EXPECT_TRUE(prefs.WriteString(u"nothing", u""));
    // An empty text is stored as its terminator alone, two bytes, which differs from a value of
    // zero bytes.
    EXPECT_EQ(SizeOf(u"nothing"), 2u);
}

// Makes an opaque colour. The components are given as RGB whatever the model, as the grey and HSV
// cases below do.
CQZ_Color Rgb(double r, double g, double b, std::int32_t model) {
    CQZ_Color c{};
    c.model = model;
    c.alpha = 1.0;
    c.SetRgb(r, g, b);
    return c;
}

TEST_F(PrefsManagerTest, ColourTextForms) {
    CQZ_Color red = Rgb(1, 0, 0, COLOR_MODEL_RGB);
    // The form is a letter for the model, the components and then alpha, each with six decimals
    // and a semicolon behind it.
    EXPECT_EQ(FormatPrefsColor(red).view(), u"r;1.000000;0.000000;0.000000;1.000000;");
    CQZ_Color grey = Rgb(0.5, 0.5, 0.5, COLOR_MODEL_GREY);
    // Grey needs a single component, so the second number is already alpha.
    EXPECT_EQ(FormatPrefsColor(grey).view(), u"g;0.500000;1.000000;");
    CQZ_Color cmyk{};
    cmyk.model = COLOR_MODEL_CMYK;
    cmyk.alpha = 0.5;
    cmyk.SetCmyk(0.1, 0.2, 0.3, 0.4);
    EXPECT_EQ(FormatPrefsColor(cmyk).view(), u"c;0.100000;0.200000;0.300000;0.400000;0.500000;");
    CQZ_Color other = red;
    other.model = 7;
    // An unknown model gets neither a letter nor components, and alpha alone is left.
    EXPECT_EQ(FormatPrefsColor(other).view(), u"1.000000;");

    // HSV keeps its hue, saturation and value through a save and a load.
    for (const CQZ_Color& c :
         {Rgb(0.2, 0.6, 0.4, COLOR_MODEL_HSV), Rgb(0.9, 0.1, 0.5, COLOR_MODEL_HSV),
          Rgb(0.3, 0.3, 0.8, COLOR_MODEL_HSV)}) {
        // The three colours have green, red and blue as their largest channel, so each branch of
        // the usual hue calculation is taken.
        ASSERT_TRUE(prefs.WriteColor(u"c", c));
        // Starts as black in another model, so model and channels have to come from the stored
        // text.
        CQZ_Color back = Rgb(0, 0, 0, COLOR_MODEL_RGB);
        ASSERT_TRUE(prefs.ReadColor(u"c", back));
        EXPECT_EQ(back.model, COLOR_MODEL_HSV);
        // The text keeps six decimals and the values pass through HSV and back, so exact equality
        // cannot be expected.
        EXPECT_NEAR(back.red, c.red, 1e-6);
        EXPECT_NEAR(back.green, c.green, 1e-6);
        EXPECT_NEAR(back.blue, c.blue, 1e-6);
    }
}

TEST_F(PrefsManagerTest, ColourReadingOddCases) {
    CQZ_Color c = Rgb(0, 0, 0, COLOR_MODEL_RGB);
    c.alpha = 0.75;
    // The word begins with the letter c and is read as CMYK. There is no fifth number, so alpha
    // keeps its 0.75, and the last number needs no semicolon behind it.
    prefs.WriteString(u"v", u"cmyk;0.1;0.2;0.3;0.4");
    EXPECT_TRUE(prefs.ReadColor(u"v", c));
    EXPECT_EQ(c.model, COLOR_MODEL_CMYK);
    EXPECT_DOUBLE_EQ(c.cyan, 0.1);
    EXPECT_DOUBLE_EQ(c.black, 0.4);
    EXPECT_EQ(c.alpha, 0.75);

    // A copy to show that an unknown model letter changes nothing at all in the colour.
    CQZ_Color before = c;
    prefs.WriteString(u"v", u"x;1;2;3;");
    EXPECT_FALSE(prefs.ReadColor(u"v", c));
    EXPECT_TRUE(c.IsEqual(before));

    prefs.WriteString(u"v", u"r;0.5;");  // too few numbers: only the model changes
    EXPECT_TRUE(prefs.ReadColor(u"v", c));
    EXPECT_EQ(c.model, COLOR_MODEL_RGB);
    // The cyan of the first read is still there, so the one number that was present has not been
    // spread over the components.
    EXPECT_DOUBLE_EQ(c.cyan, 0.1);
    prefs.WriteString(u"v", u"g;0.25;0.5;");
    EXPECT_TRUE(prefs.ReadColor(u"v", c));
    EXPECT_EQ(c.model, COLOR_MODEL_GREY);
    // A grey level of 0.25 arrives in the green channel too, and the second number is taken as
    // alpha.
    EXPECT_DOUBLE_EQ(c.green, 0.25);
    EXPECT_DOUBLE_EQ(c.alpha, 0.5);
    EXPECT_FALSE(prefs.ReadColor(u"missing", c));
}

TEST_F(PrefsManagerTest, KeysAndStatus) {
    CQZ_PrefsManager other;
    // 42 is a marker: a hive outside the accepted ones is refused before any status is recorded.
    other.lastError = 42;
    EXPECT_FALSE(other.OpenKey(kKey, static_cast<PREFS_HIVE>(2), PREFS_ACCESS_READ));
    EXPECT_EQ(other.lastError, 42);
    EXPECT_FALSE(other.CloseKey());
    std::int32_t v = 0;
    EXPECT_FALSE(other.ReadInt(u"x", v));  // no key open
    EXPECT_EQ(other.lastError, REG_STATUS_INVALID_HANDLE);

    // A second handle on the same key as the fixture's, but for reading, to show that rights
    // belong to the handle.
    ASSERT_TRUE(other.OpenKey(kKey, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ));
    EXPECT_FALSE(other.WriteInt(u"x", std::int32_t(1)));  // opened for reading only
    EXPECT_EQ(other.lastError, REG_STATUS_ACCESS_DENIED);
    prefs.WriteInt(u"x", std::int32_t(1));
    // The value written through the other handle is visible here at once, without opening the key
    // again.
    EXPECT_TRUE(other.ValueExists(u"x"));
    EXPECT_FALSE(other.ValueExists(u"y"));
    EXPECT_TRUE(prefs.DeleteValue(u"x"));
    // Deleting a value that is already gone counts as a failure.
    EXPECT_FALSE(prefs.DeleteValue(u"x"));
    EXPECT_FALSE(other.ReservedQuery());
    EXPECT_FALSE(other.ReservedStringQuery());
}

}  // namespace
