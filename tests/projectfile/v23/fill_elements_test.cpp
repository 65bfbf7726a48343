// The rhinestone, lattice and gradient fill elements of versions 2 and 3:
// round trips, the stone chosen by name, the lattice's direction words and
// gradient stops that come back sorted and unique.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/object/lattice_settings.h"
#include "model/render/gradient.h"
#include "model/services/stone_library.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/projectfile/v23/v23_test_support.h"

namespace {

using v23_test::Parse;
using v23_test::RoundTrip;
using v23_test::SameBits;

// A default library of named stones; the entries are opaque keys.
class StoneNames : public CQZ_StoneLibraryService {
public:
    // A stone's position in this list is its identity, so a test that reorders the names changes
    // which stone each handle stands for.
    explicit StoneNames(std::vector<std::u16string> stoneNames) : names(std::move(stoneNames)) {}
    CQZ_MivoObject* GetStoneObject(const RHINESTONE_LIBRARY_ENTRY*) override { return nullptr; }
    std::u16string GetStoneName(const RHINESTONE_LIBRARY_ENTRY* stone) override {
        // Undoes the shift made by Entry: handle 2 gives index 1. A null handle wraps to the
        // largest unsigned value, fails the bound check and yields an empty name instead of
        // reading outside the list.
        const auto index = reinterpret_cast<std::uintptr_t>(stone) - 1;
        return index < names.size() ? names[index] : std::u16string();
    }
    std::vector<const RHINESTONE_LIBRARY_ENTRY*> GetDefaultStones() override {
        std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones;
        // Counting starts at 1 so that no handle is null; three names give the handles 1, 2 and 3.
        // They are numbers dressed as pointers and must not be dereferenced.
        for (std::uintptr_t k = 1; k <= names.size(); ++k) {
            stones.push_back(reinterpret_cast<const RHINESTONE_LIBRARY_ENTRY*>(k));
        }
        return stones;
    }
    // Takes an index from zero, so Entry(0) is the first stone and still differs from nullptr,
    // which the tests use for no stone chosen.
    static const RHINESTONE_LIBRARY_ENTRY* Entry(std::uintptr_t index) {
        return reinterpret_cast<const RHINESTONE_LIBRARY_ENTRY*>(index + 1);
    }
    std::vector<std::u16string> names;
};

// Gives writer and reader tests the same starting values. A read that states no sizes into such a
// value is expected to end with 3.2 and 2.0, so a change to these defaults shows up in
// RhinestoneReaderRules.
RHINESTONE_SETTINGS NewRhinestone() {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    return settings;
}

TEST(MeskV23Fills, RhinestoneRoundTripsWithItsStone) {
    // The middle name carries quotes and an ampersand to exercise escaping. It is also not the
    // first: an unknown name falls back to the first stone, so a failed lookup would return
    // Entry(0) and be noticed.
    StoneNames library({u"Stone Round.svg", u"Stone \"Heart\" & co.svg", u"Stone Star.svg"});
    // Declared after the library, so it is destroyed first and the library outlives the services
    // that point to it.
    ScopedModelServices services(&MODEL_SERVICES::stoneLibrary, &library);
    CQZ_MivoObject object;
    object.EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>(NewRhinestone());
    object.Rare().rhinestoneSettings->stone = StoneNames::Entry(1);
    // This is the double just above 2.8. A writer that printed only 15 digits would put 2.8 in the
    // file, and the bit comparison below would fail.
    object.Rare().rhinestoneSettings->stoneSize = 2.8000000000000003;
    object.Rare().rhinestoneSettings->spacing = 0.1;
    object.Rare().rhinestoneSettings->fill = 1;
    auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WriteRhinestoneV23(&object, writer); });
    // Equality with the position after the first newline proves more than presence: the element
    // must open the second line, with its name as the first attribute and each special character
    // escaped.
    EXPECT_EQ(file->text.find("<rhinestone name=\"Stone &quot;Heart&quot; &amp; co.svg\""),
              file->text.find('\n') + 1)
        << file->text;
    RHINESTONE_SETTINGS read = NewRhinestone();
    EXPECT_TRUE(ReadRhinestoneV23(read, file->element));
    EXPECT_EQ(read.stone, StoneNames::Entry(1));
    EXPECT_TRUE(SameBits(read.stoneSize, 2.8000000000000003));
    EXPECT_TRUE(SameBits(read.spacing, 0.1));
    EXPECT_EQ(read.fill, 1);

    // An object that never received rhinestone settings must leave no trace of the element in the
    // file.
    CQZ_MivoObject plain;
    auto none = RoundTrip([&](CQZ_XmlWriter& writer) { WriteRhinestoneV23(&plain, writer); });
    EXPECT_EQ(none->text.find("rhinestone"), std::string::npos);
}

TEST(MeskV23Fills, RhinestoneReaderRules) {
    // In these rows stone and keptName are never both set: once the library supplies a stone the
    // name is expected empty, and only a name that found no stone at all is kept as text.
    struct Case {
        const char* name;
        std::vector<std::u16string> stones;
        std::string attributes;
        const RHINESTONE_LIBRARY_ENTRY* stone;
        std::u16string keptName;  // for a stone no library chose
        double size, spacing;
    } cases[] = {
        {"an unknown name takes the first stone",
         {u"A.svg", u"B.svg"},
         "name=\"Z.svg\" sizemm=\"4\" spacingmm=\"1\"",
         StoneNames::Entry(0),
         u"",
         4,
         1},
        {"names are compared exactly",
         {u"A.svg", u"B.svg"},
         "name=\"b.svg\"",
         StoneNames::Entry(0),
         u"",
         3.2,
         2.0},
        {"an empty library keeps the name and the sizes",
         {},
         "name=\"A.svg\" sizemm=\"4\" spacingmm=\"1\"",
         nullptr,
         u"A.svg",
         4,
         1},
        {"without a name the sizes are read",
         {},
         "sizemm=\"4\" spacingmm=\"1\"",
         nullptr,
         u"",
         4,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case because a handle only has meaning as a position in the current
        // list.
        StoneNames library(c.stones);
        ScopedModelServices services(&MODEL_SERVICES::stoneLibrary, &library);
        auto parsed = Parse("<rhinestone " + c.attributes + " />");
        RHINESTONE_SETTINGS read = NewRhinestone();
        // The reader reports success in all four cases; an unmatched or absent name is not a
        // failed read.
        EXPECT_TRUE(ReadRhinestoneV23(read, parsed->element));
        EXPECT_EQ(read.stone, c.stone);
        EXPECT_EQ(read.stoneName, c.keptName);
        EXPECT_EQ(read.stoneSize, c.size);
        EXPECT_EQ(read.spacing, c.spacing);
    }
}

// Covers a file opened where its stone is not available: saving it again must not lose the name.
// Having no library installed and having one without stones must give the same result.
TEST(MeskV23Fills, AStoneNoLibraryKnowsIsWrittenBackUnderItsName) {
    for (bool withLibrary : {false, true}) {
        SCOPED_TRACE(withLibrary ? "an empty library" : "no library");
        StoneNames library({});
        ScopedModelServices services;
        if (withLibrary) services.Install(&MODEL_SERVICES::stoneLibrary, &library);
        // The name is unescaped on reading and escaped again on writing. Skipping the second step
        // would leave a bare ampersand, and doing it twice would give &amp;amp; so either slip
        // breaks the search below.
        auto parsed = Parse("<rhinestone name=\"Stone &amp; Star.svg\" sizemm=\"4\" />");
        CQZ_MivoObject object;
        object.EditRare().rhinestoneSettings =
            std::make_unique<RHINESTONE_SETTINGS>(NewRhinestone());
        // Reads straight into the object's own settings, so the writer sees exactly what the
        // reader stored, including a null stone with a kept name.
        EXPECT_TRUE(ReadRhinestoneV23(*object.Rare().rhinestoneSettings, parsed->element));
        auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WriteRhinestoneV23(&object, writer); });
        EXPECT_NE(file->text.find("<rhinestone name=\"Stone &amp; Star.svg\" sizemm=\"4\""),
                  std::string::npos)
            << file->text;
    }
}

TEST(MeskV23Fills, Lattice) {
    // The expected directions are held apart from the written ones because one row does not
    // survive the trip unchanged.
    struct Case {
        LATTICE_DIRECTION_FLAGS directions;
        const char* line;
        LATTICE_DIRECTION_FLAGS readBack;
    } cases[] = {
        {LATTICE_HORIZONTAL | LATTICE_VERTICAL, "a", LATTICE_HORIZONTAL | LATTICE_VERTICAL},
        {LATTICE_HORIZONTAL, "h", LATTICE_HORIZONTAL},
        {LATTICE_VERTICAL, "v", LATTICE_VERTICAL},
        // No direction is written empty and read back as the default, both.
        {LATTICE_DIRECTION_NONE, "", LATTICE_HORIZONTAL | LATTICE_VERTICAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CQZ_MivoObject object;
        object.EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
        *object.EditRare().latticeSettings =
            LATTICE_SETTINGS{0.15, 0.35, 45.5, -10.25, 1, c.directions};
        auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WriteLatticeV23(&object, writer); });
        // The closing quote is part of the search text, so the row with no direction matches only
        // a truly empty attribute and not the start of another word.
        EXPECT_NE(file->text.find("<lattice line=\"" + std::string(c.line) + "\""),
                  std::string::npos)
            << file->text;
        LATTICE_SETTINGS read;
        EXPECT_TRUE(ReadLatticeV23(read, file->element));
        // Starting from a copy of what was written and replacing just the directions lets one
        // comparison check the remaining fields for exact equality too.
        LATTICE_SETTINGS expected = *object.Rare().latticeSettings;
        expected.directions = c.readBack;
        EXPECT_TRUE(read == expected);
    }
    // An attribute that is present but empty differs from one that is absent: the empty w gives a
    // width of 0, while the gap, not stated here, stays at its default of 0.3. The capital A ends
    // with both directions.
    auto parsed = Parse("<lattice line=\"A\" w=\"\" />");
    LATTICE_SETTINGS read;
    ReadLatticeV23(read, parsed->element);
    EXPECT_EQ(read.directions, LATTICE_HORIZONTAL | LATTICE_VERTICAL);
    EXPECT_EQ(read.width, 0.0);
    EXPECT_EQ(read.gap, 0.3);
}

TEST(MeskV23Fills, GradientRoundTrips) {
    CQZ_MivoObject object;
    object.EditRare().gradient = std::make_unique<CQZ_MivoGradient>();
    // A reference into the object, so the edits below are what the writer sees when it is handed
    // the object.
    CQZ_MivoGradient& gradient = *object.Rare().gradient;
    gradient.type = GRADIENT_RADIAL;
    // Start and end points differ from set to set, so a reader that confused the three sets would
    // fail.
    gradient.geometry.base = {{0.1, 0.2}, {300.3, -4.4}, {5.5, 6.6}, {7.7, 8.8}};
    gradient.geometry.applied = {{1.1, 1.2}, {301.3, -3.4}, {5.5, 6.6}, {7.7, 8.8}};
    gradient.geometry.drawn = {{2.1, 2.2}, {302.3, -2.4}, {5.5, 6.6}, {7.7, 8.8}};
    // One third has no exact decimal form and needs all 17 digits to come back bit for bit. The
    // two matrices are changed in different cells off the diagonal, which exposes a swap of the
    // matrices or of rows and columns.
    gradient.transform.m[2][0] = 1.0 / 3.0;
    gradient.secondMatrix.m[0][1] = -0.125;
    // Leaves only the two stops added next, which the count after reading relies on.
    gradient.ClearStops();
    gradient.AddStop(0.1f, MeskColorFromNumber(0x010203), 0.3f);
    gradient.AddStop(0.75f, MeskColorFromNumber(0xFFEEDD), 1.0f);
    auto file = RoundTrip([&](CQZ_XmlWriter& writer) { WriteGradientFillV23(&object, writer); });
    CQZ_MivoGradient read;
    EXPECT_TRUE(ReadGradientFillV23(read, file->element));
    EXPECT_EQ(read.type, GRADIENT_RADIAL);
    // Pointers to members walk three sets of four points, so 24 coordinates are compared without
    // naming each one.
    for (auto set :
         {&GRADIENT_GEOMETRY::base, &GRADIENT_GEOMETRY::applied, &GRADIENT_GEOMETRY::drawn}) {
        for (auto point : {&GRADIENT_POINTS::start, &GRADIENT_POINTS::end,
                           &GRADIENT_POINTS::radius1, &GRADIENT_POINTS::radius2}) {
            EXPECT_TRUE(SameBits((read.geometry.*set.*point).x, (gradient.geometry.*set.*point).x));
            EXPECT_TRUE(SameBits((read.geometry.*set.*point).y, (gradient.geometry.*set.*point).y));
        }
    }
    // Splits a running index into row and column: k = 5 is row 1, column 2.
    for (int k = 0; k < 9; ++k) {
        EXPECT_TRUE(SameBits(read.transform.m[k / 3][k % 3], gradient.transform.m[k / 3][k % 3]));
        EXPECT_TRUE(
            SameBits(read.secondMatrix.m[k / 3][k % 3], gradient.secondMatrix.m[k / 3][k % 3]));
    }
    // Fatal on purpose, since the loop below indexes both stops.
    ASSERT_EQ(read.stops.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(read.stops[k]->offset, gradient.stops[k]->offset);
        EXPECT_EQ(read.stops[k]->opacity, gradient.stops[k]->opacity);
        EXPECT_EQ(MeskColorNumber(read.stops[k]->color), MeskColorNumber(gradient.stops[k]->color));
    }
}

TEST(MeskV23Fills, GradientStopRules) {
    // The expected list is in ascending order of offset, whatever the order in the element. A stop
    // without an offset counts as 0, a colour of 255.9 becomes 255 and a negative one becomes 0.
    struct Case {
        const char* name;
        std::string stops;
        std::vector<std::pair<float, std::uint32_t>> expected;  // offset and colour number
    } cases[] = {
        {"no stops leaves none", "", {}},
        {"stops come back sorted",
         "<stop o=\"0.9\" c=\"1\"/><stop o=\"0.2\" c=\"2\"/><other/>",
         {{0.2f, 2}, {0.9f, 1}}},
        {"the second of two at one offset wins",
         "<stop o=\"0.5\" c=\"1\"/><stop o=\"0.5\" c=\"3\"/>",
         {{0.5f, 3}}},
        {"colour numbers are cut to integers",
         "<stop c=\"255.9\"/><stop o=\"1\" c=\"-7\"/>",
         {{0.0f, 255}, {1.0f, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stops are wrapped in an element whose type word is unknown, so each case also checks
        // that a bad type does not stop the stops from being read.
        auto parsed = Parse("<gradient_fill type=\"q\">" + c.stops + "</gradient_fill>");
        CQZ_MivoGradient read;
        EXPECT_TRUE(ReadGradientFillV23(read, parsed->element));
        EXPECT_EQ(read.type, GRADIENT_LINEAR);  // an unknown word leaves the kind
        ASSERT_EQ(read.stops.size(), c.expected.size());
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            // Compared as exact floats, so the reader must arrive at the same float as the
            // literal, such as 0.2f.
            EXPECT_EQ(read.stops[k]->offset, c.expected[k].first);
            EXPECT_EQ(MeskColorNumber(read.stops[k]->color), c.expected[k].second);
        }
    }
}

}  // namespace
