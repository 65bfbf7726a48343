// The appearance attribute set of versions 2 and 3: a full set that comes
// back value for value in each version, and the readers' rules for words,
// pens, custom strokes, z ids, score conversion, and the shadow size that
// the files keep scaled up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/object/dash_pattern.h"
#include "model/object/pen_record.h"
#include "model/services/pen_library.h"
#include "model/services/user_stroke_set.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/user_stroke_set_fake.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::RoundTrip;
using v23_test::TestMesk;

// Drives the appearance writer and reader against pen and stroke services held in memory. The
// fixture installs those services, WriteShape turns an object into text, AttributesOf cuts the
// attributes out of it, and ReadShape or a direct Parse puts attributes into a new element and
// reads them into a fresh object. Hand-written attributes go in by the same way, so the reader is
// also tested on text the writer would not make. The stroke set can grow during a read and lives
// as long as one test, so the order of table rows matters where patterns are counted.
class NamedPen : public CQZ_PenRecord {
public:
    NamedPen(int32_t id, std::uint32_t number, std::u16string name, std::u16string set)
        : id_(id), number_(number), name_(std::move(name)), set_(std::move(set)) {}
    // Hands back a new heap object that shares nothing with this pen, so the caller has to own it.
    CQZ_PenRecord* Clone() const override { return new NamedPen(id_, number_, name_, set_); }
    CQZ_Color GetColor() const override { return MeskColorFromNumber(number_); }
    int32_t GetUniqueId() const override { return id_; }
    std::u16string GetName() const override { return name_; }
    std::u16string GetSetName() const override { return set_; }

private:
    int32_t id_;
    std::uint32_t number_;
    std::u16string name_;
    std::u16string set_;
};

// A library whose exact lookup needs set name, pen name and colour to agree. Its nearest-pen
// lookup finds nothing, so it cannot supply a pen when the exact lookup fails.
class PenSets : public CQZ_PenLibrary {
public:
    const CQZ_PenRecord* FindNearestPen(const CQZ_Color&) override { return nullptr; }
    const CQZ_PenRecord* FindPen(const std::u16string& setName, const CQZ_Color& colour,
                                 const std::u16string& penName) override {
        for (const auto& pen : pens) {
            if (pen->GetSetName() == setName && pen->GetName() == penName &&
                pen->GetColor().IsEqual(colour)) {
                // The pen stays owned by the vector. Because the vector holds pointers, the
                // address handed out stays good when more pens are added.
                return pen.get();
            }
        }
        return nullptr;
    }
    std::vector<std::unique_ptr<NamedPen>> pens;
};

// The lengths alternate dash and gap, so {6, 3} is a dash of 6 and a gap of 3. An empty list gives
// a count of 0, which stands for the solid line.
DASH_PATTERN Dashes(bool custom, std::initializer_list<double> lengths) {
    DASH_PATTERN pattern;
    pattern.custom = custom ? 1 : 0;
    // The count doubles as the next free index, so it ends as the number of lengths: 2 for {6, 3},
    // 4 for the four-length pattern of the round trip.
    for (double length : lengths) pattern.lengths[pattern.count++] = length;
    return pattern;
}

// The user's set as it starts: solid, then 6/6, 6/3, 5/2, 4/4, 2/2.
class StrokeSet : public service_fakes::FakeUserStrokeSet {
public:
    StrokeSet() {
        // The order is relied on by index: patterns[1] is the 6/6 that a score line must get, and
        // patterns[2] is the 6/3 that a known stroke must find. A new entry belongs at the end,
        // and the counts of 6 and 7 in ReaderRules would have to follow.
        for (const DASH_PATTERN& pattern :
             {Dashes(false, {}), Dashes(false, {6, 6}), Dashes(false, {6, 3}),
              Dashes(false, {5, 2}), Dashes(false, {4, 4}), Dashes(false, {2, 2})}) {
            Add(pattern);
        }
    }
};

// The attributes of the start tag written, from "id" on.
std::string AttributesOf(const std::string& text) {
    // Relies on the id being the first attribute and on the " >" that WriteShape puts at the end.
    // The closing quote of the last attribute stays in the result, so the result can be set into a
    // new tag as it is.
    const std::size_t begin = text.find("id=");
    return text.substr(begin, text.find(" >", begin) - begin);
}

class MeskV23Appearance : public ::testing::Test {
protected:
    MeskV23Appearance() {
        // Both pens have the same name and colour and differ in set and id. A lookup that ignored
        // the set name would stop at this first one, id 7, even when the pen of the second set was
        // meant.
        pens.pens.push_back(std::make_unique<NamedPen>(7, 0x00FF8000, u"Orange", u"Markers"));
        pens.pens.push_back(std::make_unique<NamedPen>(8, 0x00FF8000, u"Orange", u"Brushes"));
        services.Install(&MODEL_SERVICES::defaultPenLibrary, &pens);
        services.Install(&MODEL_SERVICES::userStrokeSet, &strokes);
    }

    // The element "<shape ... >" around the appearance written for the object.
    std::string WriteShape(TestMesk& mesk, CQZ_MivoObject& object, std::string* text = nullptr) {
        auto file = RoundTrip([&](CQZ_XmlWriter& writer) {
            writer << "<shape ";
            WriteAppearanceV23(mesk, mesk.form, &object, writer);
            // The quote closes the value of the last attribute, which WriteAppearanceV23 leaves
            // open. Without it the tag would not parse.
            writer << "\" >\n</shape>\n";
        });
        if (text != nullptr) *text = file->text;
        return file->text;
    }

    // Reads the attributes into a new object of the type.
    std::unique_ptr<CQZ_MivoObject> ReadShape(TestMesk& mesk, const std::string& attributes,
                                              std::int32_t type = OBJECT_TYPE_BASE) {
        auto parsed = Parse("<shape " + attributes + " />");
        auto object = std::make_unique<CQZ_MivoObject>();
        // The type has to be set before the read, because the divisor for the shadow size depends
        // on it: 7.2 in version 2 becomes 0.02 for a glyph but 0.1 for a shape.
        object->type = type;
        // The parsed holder stays in scope through this call because the element belongs to it. A
        // failed read is reported but still returns the object, so the caller's own checks run as
        // well.
        EXPECT_TRUE(ReadAppearanceV23(mesk, mesk.form, object.get(), parsed->element));
        return object;
    }

    // Pens and strokes are declared before the services that point to them. Members are destroyed
    // in reverse order, so the services object goes first, while both still exist.
    PenSets pens;
    StrokeSet strokes;
    ScopedModelServices services;
};

// Writes with one mesk and reads with another, so a value can come back only through the text or
// the installed services, not through what the writer's context remembers.
TEST_F(MeskV23Appearance, FullSetRoundTripsInEachVersion) {
    for (int version : {2, 3}) {
        SCOPED_TRACE(version);
        TestMesk writerMesk(MESK_V23_FORM{version, version == 3});
        CQZ_MivoObject object;
        object.id = 42;
        // Quotes, angle brackets, an ampersand and a letter outside ASCII: written without
        // escaping, the first quote would already end the attribute.
        object.name.Assign(u"A \"<name>\" & \u00e9");
        object.EditGlyphFields().altName.Assign(u"Library & co");
        object.fillType = 2;
        object.StoreFillColor(MeskColorFromNumber(0x123456));
        object.strokeType = 2;
        // The pen of the second set, id 8. The id checked after reading proves that the set name
        // was used, since name and colour alone would lead to id 7.
        object.SetPen(pens.pens[1].get());
        object.cutDrawType = 1;
        object.style = 1;
        object.shadowType = 2;
        object.shadowSize = 0.123456789;
        object.keepAspectRatio = true;
        object.visible = false;
        object.locked = true;
        object.weld = true;
        object.permGroup = true;
        object.rotateType = 1;
        // The pattern is not in the start set. The first pass adds it and the second pass finds
        // that same entry, so the set holds it once for both versions.
        const DASH_PATTERN own = Dashes(true, {3.25, 1.5, 0.1, 7});
        object.EditRare().customStroke =
            strokes.Find(own) != nullptr ? strokes.Find(own) : strokes.Add(own);
        // The ids are out of numeric order on purpose: the comparison after reading is by
        // position, so a reader that sorted them would fail.
        object.EditZIds() = {5, 9, 2};

        const std::string text = WriteShape(writerMesk, object);
        EXPECT_NE(text.find("<shape  id=\"42\""), std::string::npos) << text;
        EXPECT_NE(text.find("stroke_pen_set_name=\"Brushes\""), std::string::npos) << text;

        TestMesk readerMesk(MESK_V23_FORM{version, version == 3});
        auto parsed = Parse("<shape " + AttributesOf(text) + " />");
        CQZ_MivoObject read;
        // An entry put in beforehand shows what reading does to this list: version 3 must leave it
        // empty, version 2 must not. With an empty start the version 3 check would prove nothing.
        read.EditZ2Ids() = {1};
        EXPECT_TRUE(ReadAppearanceV23(readerMesk, readerMesk.form, &read, parsed->element));
        EXPECT_EQ(read.id, 42u);
        // Reading an object raises the highest id known to the context, here from its start value
        // to 42.
        EXPECT_EQ(readerMesk.context.largestObjectId, 42);
        EXPECT_EQ(read.name.ToWString(), object.name.ToWString());
        EXPECT_EQ(read.GlyphFields().altName.ToWString(), object.GlyphFields().altName.ToWString());
        EXPECT_EQ(read.fillType, 2);
        EXPECT_TRUE(read.FillColor().IsEqual(object.FillColor()));
        EXPECT_EQ(read.strokeType, 2);
        ASSERT_NE(read.Rare().pen, nullptr);
        EXPECT_EQ(read.Rare().pen->GetUniqueId(), 8);
        EXPECT_TRUE(read.StrokeColor().IsEqual(object.StrokeColor()));
        EXPECT_EQ(read.cutDrawType, 1);
        EXPECT_EQ(read.style, 1);
        EXPECT_EQ(read.shadowType, 2);
        // Scaled up on writing as files of the version keep it, divided on reading.
        EXPECT_DOUBLE_EQ(read.shadowSize, object.shadowSize);
        EXPECT_TRUE(read.keepAspectRatio);
        EXPECT_FALSE(read.visible);
        EXPECT_EQ(read.locked, version == 2);  // version 3 keeps it in the layer set
        EXPECT_TRUE(read.weld);
        EXPECT_TRUE(read.permGroup);
        EXPECT_EQ(read.rotateType, 1);
        // Compares addresses, not lengths: the object read must point to the entry in the user's
        // set and not to an equal copy.
        EXPECT_EQ(read.Rare().customStroke, object.Rare().customStroke);
        EXPECT_EQ(read.ZIds(), object.ZIds());
        EXPECT_EQ(read.Z2Ids().empty(), version == 3);
    }
}

// Each row names the exact attribute expected in the text, then reads that text back to show what
// an empty word turns into.
TEST_F(MeskV23Appearance, WritersLeaveUnknownValuesEmpty) {
    struct Case {
        const char* name;
        int version;
        int fillType, cutDrawType;
        const char* expected;
    } cases[] = {
        {"a gradient in version 2", 2, 3, 0, "fill_type=\"\""},
        {"a gradient in version 3", 3, 3, 0, "fill_type=\"gradient\""},
        {"the colour layer key in version 2", 2, 1, 5, "cutdraw_type=\"\""},
        {"the colour layer key in version 3", 3, 1, 5, "cutdraw_type=\"colorlayerkey_cut\""},
        {"creasing in version 3", 3, 1, 8, "cutdraw_type=\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{c.version, false});
        CQZ_MivoObject object;
        object.fillType = c.fillType;
        object.cutDrawType = c.cutDrawType;
        const std::string text = WriteShape(mesk, object);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        auto read = ReadShape(mesk, AttributesOf(text));
        // An empty fill word reads as 1. The version 2 gradient, 3, therefore comes back as 1,
        // while in version 3 it stays 3.
        EXPECT_EQ(read->fillType, c.fillType == 3 && c.version == 2 ? 1 : c.fillType);
        // The expected text doubles as the switch: a row that expects an empty word must read back
        // 0, so 8 in version 3 becomes 0 while 5 in version 3 stays 5.
        const bool cutDrawEmpty = std::string(c.expected) == "cutdraw_type=\"\"";
        EXPECT_EQ(read->cutDrawType, cutDrawEmpty ? 0 : c.cutDrawType);
    }
}

// The rows run in order on one stroke set. The row that still counts 6 patterns must come before
// the one that adds the seventh.
TEST_F(MeskV23Appearance, ReaderRules) {
    struct Case {
        const char* name;
        int version;
        std::string attributes;
        std::function<void(CQZ_MivoObject&)> check;
    };
    // The 6/6 pattern. It is taken by address, which stays the same when a later row adds to the
    // set.
    const DASH_PATTERN* second = strokes.patterns[1].get();
    const Case cases[] = {
        {"score becomes cut with the second pattern", 2, "cutdraw_type=\"score\"",
         [&](CQZ_MivoObject& o) {
             EXPECT_EQ(o.cutDrawType, 0);
             EXPECT_EQ(o.Rare().customStroke, second);
         }},
        {"score becomes cut in version 3 too", 3, "cutdraw_type=\"score\"",
         [&](CQZ_MivoObject& o) {
             EXPECT_EQ(o.cutDrawType, 0);
             EXPECT_EQ(o.Rare().customStroke, second);
         }},
        {"version 2 does not know the gradient", 2, "fill_type=\"gradient\"",
         [](CQZ_MivoObject& o) { EXPECT_EQ(o.fillType, 1); }},
        {"words are compared exactly", 3, "style=\"Shadow\" shadow_type=\"straight\"",
         [](CQZ_MivoObject& o) {
             EXPECT_EQ(o.style, 0);
             EXPECT_EQ(o.shadowType, 0);
         }},
        {"selected is never taken", 2, "selected=\"true\"",
         [](CQZ_MivoObject& o) { EXPECT_FALSE(o.selected); }},
        {"z ids are kept once", 3, "z=\"2\" z1=\"17\" z2=\"17\"",
         [](CQZ_MivoObject& o) { EXPECT_EQ(o.ZIds(), std::vector<uint32_t>{17}); }},
        {"a huge z count reads only what is there", 2, "z=\"2147483647\" z1=\"3\" z9=\"4\"",
         [](CQZ_MivoObject& o) {
             // Indices 2 to 8 are missing and the count is the largest 32-bit signed number. The
             // reader neither stops at the first gap nor trusts the count, so z1 and z9 give 3 and
             // 4.
             EXPECT_EQ(o.ZIds(), (std::vector<uint32_t>{3, 4}));
         }},
        {"an unknown stroke that is not user-made is none", 2,
         "stroke_sz=\"4\" stroke_custom=\"false\" stroke_d1=\"9\" stroke_g1=\"1\"",
         [&](CQZ_MivoObject& o) {
             EXPECT_EQ(o.Rare().customStroke, nullptr);
             EXPECT_EQ(strokes.patterns.size(), 6u);
         }},
        {"an unknown user-made stroke joins the set", 2,
         "stroke_sz=\"4\" stroke_custom=\"TRUE\" stroke_d1=\"9\" stroke_g1=\"1\" stroke_d2=\"3\"",
         [&](CQZ_MivoObject& o) {
             // "TRUE" in capitals is accepted here, unlike the words for style and shadow type,
             // which must match exactly.
             ASSERT_EQ(strokes.patterns.size(), 7u);
             EXPECT_EQ(o.Rare().customStroke, strokes.patterns.back().get());
             // The file gives no fourth length. The missing gap comes out equal to the dash before
             // it, so 9, 1, 3 is stored as 9, 1, 3, 3.
             EXPECT_EQ(o.Rare().customStroke->count, 4);  // normalised: 9, 1, 3, 3
             EXPECT_EQ(o.Rare().customStroke->lengths[3], 3.0);
         }},
        {"a known stroke is shared", 3, "stroke_sz=\"1\" stroke_d1=\"6\" stroke_g1=\"3\"",
         [&](CQZ_MivoObject& o) { EXPECT_EQ(o.Rare().customStroke, strokes.patterns[2].get()); }},
        {"a pen needs all three attributes", 2,
         "stroke_pen_color=\"16744448\" stroke_pen_name=\"Orange\"",
         [](CQZ_MivoObject& o) { EXPECT_EQ(o.Rare().pen, nullptr); }},
        {"a pen of another colour is none", 2,
         "stroke_pen_color=\"1\" stroke_pen_name=\"Orange\" stroke_pen_set_name=\"Markers\"",
         [](CQZ_MivoObject& o) { EXPECT_EQ(o.Rare().pen, nullptr); }},
        {"the pen is found in its set", 3,
         "stroke_pen_color=\"16744448\" stroke_pen_name=\"Orange\" stroke_pen_set_name=\"Markers\"",
         [](CQZ_MivoObject& o) {
             ASSERT_NE(o.Rare().pen, nullptr);
             // 16744448 is 0x00FF8000, the colour of both pens; the set name picks id 7 rather
             // than 8.
             EXPECT_EQ(o.Rare().pen->GetUniqueId(), 7);
         }},
        {"a colour that is no number is black", 2, "fill_color=\"blue\" stroke_color=\"0x0000FF\"",
         [](CQZ_MivoObject& o) {
             EXPECT_EQ(MeskColorNumber(o.FillColor()), 0u);
             // The hexadecimal form is accepted, and the lowest byte is red: 0x0000FF gives full
             // red and no blue.
             EXPECT_EQ(o.StrokeColor().red, 1.0);
             EXPECT_EQ(o.StrokeColor().blue, 0.0);
         }},
        {"version 3 leaves visible to the layer set", 3, "visible=\"false\" locked=\"true\"",
         [](CQZ_MivoObject& o) {
             EXPECT_FALSE(o.visible);  // read by the layer set of the test class
             EXPECT_FALSE(o.locked);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesk mesk(MESK_V23_FORM{c.version, false});
        // The object returned is a temporary that lives to the end of this statement, so the check
        // may use it but must not keep it.
        c.check(*ReadShape(mesk, c.attributes));
    }
}

TEST_F(MeskV23Appearance, ShadowSizeIsDividedByTheScaleOfTheVersionAndKind) {
    struct Case {
        int version;
        std::int32_t type;
        const char* typeName;
        // What the number in the file is divided by: 20 throughout version 3, and in version 2 360
        // for a glyph and 72 for the other kinds listed.
        double divisor;
    } cases[] = {
        {2, OBJECT_TYPE_SHAPE, "shape", 72}, {2, OBJECT_TYPE_GROUP, "group", 72},
        {2, OBJECT_TYPE_TEXT, "text", 72},   {2, OBJECT_TYPE_GLYPH, "glyph", 360},
        {3, OBJECT_TYPE_SHAPE, "shape", 20}, {3, OBJECT_TYPE_GROUP, "group", 20},
        {3, OBJECT_TYPE_TEXT, "text", 20},   {3, OBJECT_TYPE_GLYPH, "glyph", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", " << c.typeName);
        TestMesk mesk(MESK_V23_FORM{c.version, false});
        // A file from elsewhere: 7.2 read as 0.1 (version 2), 0.02 (version 2
        // glyph) or 0.36 (version 3).
        EXPECT_DOUBLE_EQ(ReadShape(mesk, "shadow_size=\"7.2\"", c.type)->shadowSize,
                         7.2 / c.divisor);
        EXPECT_EQ(ReadShape(mesk, "shadow_size=\"0\"", c.type)->shadowSize, 0.0);
        // What is no number reads as none.
        EXPECT_EQ(ReadShape(mesk, "shadow_size=\"wide\"", c.type)->shadowSize, 0.0);
        // The writer scales the held value up as such files keep it, so a
        // file written and read again keeps its shadow.
        CQZ_MivoObject object;
        object.type = c.type;
        // Chosen so that the scaled value is a whole number for each divisor: 18 for 72, 90 for
        // 360 and 5 for 20. The cast to int below then loses nothing and the text has no decimals.
        object.shadowSize = 0.25;
        const std::string text = WriteShape(mesk, object);
        const std::string written =
            "shadow_size=\"" + std::to_string(static_cast<int>(0.25 * c.divisor)) + "\"";
        EXPECT_NE(text.find(written), std::string::npos) << text;
        EXPECT_DOUBLE_EQ(ReadShape(mesk, AttributesOf(text), c.type)->shadowSize, 0.25);
    }
    // Without the attribute the object keeps its own size.
    TestMesk mesk(MESK_V23_FORM{2, false});
    // The element has another shadow attribute but no size, so the preset 0.25 must survive. A
    // reader that treated a missing size like an unreadable one would store 0.
    auto parsed = Parse("<shape style=\"shadow\" />");
    CQZ_MivoObject object;
    object.shadowSize = 0.25;
    EXPECT_TRUE(ReadAppearanceV23(mesk, mesk.form, &object, parsed->element));
    EXPECT_EQ(object.shadowSize, 0.25);
}

}  // namespace
