// The user's named mat sizes: the store list, lookups by name and the round
// trip through the preferences values.
#include "matview/matsizes/custom_mat_sizes.h"

#include <gtest/gtest.h>

#include "mat_size_entries.h"
#include "tests/foundation/prefs/map_prefs.h"

namespace {

// Checks the store list, the named sizes in a store and their trip through preference values. The
// store list lives outside the fixture, so it is cleared before and after each test; a store left
// behind would make the next AddMatSizeEntry return null. Tests either take the listed store from
// AddMatSizeEntry or build a CUSTOM_MAT_SIZE_STORE of their own, fill it through Add, and pass it
// to the functions under test. MapPrefs stands in for the preferences, and its ints and texts are
// set or read directly by key.
struct CustomMatSizesFixture : ::testing::Test {
    CustomMatSizesFixture() { ClearMatSizeList(); }
    ~CustomMatSizesFixture() override { ClearMatSizeList(); }

    // The returned pointer is borrowed: the store owns the entry through a unique_ptr. It stays
    // valid while further entries are added, and dies when its entry is removed.
    CUSTOM_MAT_SIZE* Add(CUSTOM_MAT_SIZE_STORE* store, const char16_t* name, std::int32_t unit,
                         std::int32_t width, std::int32_t height) {
        return matsizes_test::AddEntry(store, name, unit, width, height);
    }
};

TEST_F(CustomMatSizesFixture, OnlyOneStoreOfKindZero) {
    EXPECT_EQ(FindFreeMatSizeEntry(), nullptr);
    CUSTOM_MAT_SIZE_STORE* store = AddMatSizeEntry();
    ASSERT_NE(store, nullptr);
    // A second store is refused while the first is listed, and the first stays findable
    // afterwards.
    EXPECT_EQ(AddMatSizeEntry(), nullptr);
    EXPECT_EQ(FindFreeMatSizeEntry(), store);
    ClearMatSizeList();
    EXPECT_EQ(FindFreeMatSizeEntry(), nullptr);
}

TEST_F(CustomMatSizesFixture, NewRecordIsTwelveInchesSquare) {
    CUSTOM_MAT_SIZE record;
    // Values that differ from the defaults go in first, so the checks below show that
    // InitCustomMatSize overwrites a used record.
    record.unit = 2;
    record.width = 5;
    record.name.Assign(u"old");
    InitCustomMatSize(record);
    EXPECT_EQ(record.unit, CUSTOM_MAT_INCHES);
    // Sizes are thousandths of an inch, so 12000 is 12 inches.
    EXPECT_EQ(record.width, 12000);
    EXPECT_EQ(record.height, 12000);
    EXPECT_TRUE(record.name.IsEmpty());
}

TEST_F(CustomMatSizesFixture, FindByNameIgnoresCaseAndRefusesEmptyNames) {
    CUSTOM_MAT_SIZE_STORE* store = AddMatSizeEntry();
    CUSTOM_MAT_SIZE* poster = Add(store, u"Poster Board", 0, 20000, 30000);
    CUSTOM_MAT_SIZE* card = Add(store, u"Card", 1, 5000, 7000);
    EXPECT_EQ(FindMatSizeByName(store, u"poster board"), poster);
    EXPECT_EQ(FindMatSizeByName(store, u"CARD"), card);
    // The whole name has to match; a leading part such as "Car" does not find "Card".
    EXPECT_EQ(FindMatSizeByName(store, u"Car"), nullptr);
    EXPECT_EQ(FindMatSizeByName(store, u""), nullptr);
    EXPECT_EQ(FindMatSizeByName(nullptr, u"Card"), nullptr);
}

TEST_F(CustomMatSizesFixture, RemoveMovesLaterEntriesUp) {
    CUSTOM_MAT_SIZE_STORE* store = AddMatSizeEntry();
    Add(store, u"A", 0, 1000, 1000);
    CUSTOM_MAT_SIZE* b = Add(store, u"B", 0, 2000, 2000);
    CUSTOM_MAT_SIZE* c = Add(store, u"C", 0, 3000, 3000);
    // Removal frees b, so the pointer must not be used after this. c stays valid because only its
    // owning pointer moves from slot 2 to slot 1.
    EXPECT_TRUE(RemoveCustomMatSize(store, b));
    ASSERT_EQ(store->entries.size(), 2u);
    EXPECT_EQ(store->entries[1].get(), c);
    CUSTOM_MAT_SIZE stranger;
    // An entry is recognised by its address, so a record that the store does not hold is refused
    // and nothing is removed.
    EXPECT_FALSE(RemoveCustomMatSize(store, &stranger));
    EXPECT_TRUE(ClearCustomMatSizes(store));
    EXPECT_TRUE(store->entries.empty());
}

TEST_F(CustomMatSizesFixture, RoundTripThroughThePreferences) {
    CUSTOM_MAT_SIZE_STORE* store = AddMatSizeEntry();
    Add(store, u"Inch mat", CUSTOM_MAT_INCHES, 12000, 24000);
    // Widths and heights stay in thousandths of an inch whatever the unit says: 30 cm / 2.54 =
    // 11.811 inches gives 11811, and 150 mm gives 5906 below.
    Add(store, u"Centimetre mat", CUSTOM_MAT_CENTIMETRES, 11811, 7874);
    Add(store, u"Millimetre mat", CUSTOM_MAT_MILLIMETRES, 3937, 5906);
    MapPrefs prefs;
    SaveCustomMatSizes(store, prefs);
    EXPECT_EQ(prefs.ints["custom_mat_sz"], 3);
    EXPECT_EQ(prefs.texts["custom_mat_u_1"], "cm");
    // Keys end in a zero-based index, so _2 is the third entry. Its height is written unconverted
    // even though its unit is millimetres.
    EXPECT_EQ(prefs.ints["custom_mat_h_2"], 5906);

    CUSTOM_MAT_SIZE_STORE loaded;
    LoadCustomMatSizes(&loaded, prefs);
    ASSERT_EQ(loaded.entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CUSTOM_MAT_SIZE& a = *store->entries[i];
        const CUSTOM_MAT_SIZE& b = *loaded.entries[i];
        EXPECT_EQ(std::u16string(a.name.c_str()), std::u16string(b.name.c_str()));
        EXPECT_EQ(a.unit, b.unit);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
    }
}

TEST_F(CustomMatSizesFixture, SavingFewerLeavesOldValuesThatAreNotReadBack) {
    CUSTOM_MAT_SIZE_STORE* store = AddMatSizeEntry();
    Add(store, u"A", 0, 1000, 1000);
    CUSTOM_MAT_SIZE* b = Add(store, u"B", 0, 2000, 2000);
    Add(store, u"C", 0, 3000, 3000);
    MapPrefs prefs;
    SaveCustomMatSizes(store, prefs);
    RemoveCustomMatSize(store, b);
    // The store now holds A and C, so this save writes indexes 0 and 1 only. Index 2 keeps the C
    // of the first save, and the count of 2 is what keeps the load from reading it.
    SaveCustomMatSizes(store, prefs);
    EXPECT_EQ(prefs.ints["custom_mat_sz"], 2);
    EXPECT_EQ(prefs.texts["custom_mat_name_1"], "C");
    EXPECT_EQ(prefs.texts["custom_mat_name_2"], "C");  // left behind
    CUSTOM_MAT_SIZE_STORE loaded;
    LoadCustomMatSizes(&loaded, prefs);
    ASSERT_EQ(loaded.entries.size(), 2u);
    EXPECT_EQ(std::u16string(loaded.entries[1]->name.c_str()), u"C");
}

TEST_F(CustomMatSizesFixture, LoadAppendsSkipsMissingNamesAndReadsUnitsInAnyCase) {
    MapPrefs prefs;
    // Four indexes are read but index 1 is skipped for lack of a name, so three entries join the
    // one already there.
    prefs.ints["custom_mat_sz"] = 4;
    prefs.texts["custom_mat_name_0"] = "First";
    prefs.texts["custom_mat_u_0"] = "MM";
    prefs.ints["custom_mat_w_0"] = 4000;
    // index 1 has no name
    prefs.ints["custom_mat_w_1"] = 9999;
    prefs.texts["custom_mat_name_2"] = "Third";
    prefs.texts["custom_mat_u_2"] = "furlongs";
    prefs.texts["custom_mat_name_3"] = "Fourth";
    prefs.texts["custom_mat_u_3"] = "Cm";
    CUSTOM_MAT_SIZE_STORE store;
    Add(&store, u"Kept", 0, 1000, 1000);
    LoadCustomMatSizes(&store, prefs);
    ASSERT_EQ(store.entries.size(), 4u);
    EXPECT_EQ(std::u16string(store.entries[0]->name.c_str()), u"Kept");
    EXPECT_EQ(store.entries[1]->unit, CUSTOM_MAT_MILLIMETRES);
    EXPECT_EQ(store.entries[1]->width, 4000);
    // No height was given for index 0, so the 12000 of a fresh record remains.
    EXPECT_EQ(store.entries[1]->height, 12000);
    // An unrecognised unit text falls back to inches and does not cost the entry.
    EXPECT_EQ(store.entries[2]->unit, CUSTOM_MAT_INCHES);
    EXPECT_EQ(store.entries[3]->unit, CUSTOM_MAT_CENTIMETRES);
}

TEST_F(CustomMatSizesFixture, HostileCountsStayBounded) {
    // A count of zero or less loads nothing. The largest 32-bit count must still let the load
    // finish, and it yields one entry because only index 0 has a name.
    for (std::int32_t count : {-5, 0, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        MapPrefs prefs;
        prefs.ints["custom_mat_sz"] = count;
        prefs.texts["custom_mat_name_0"] = "Only";
        CUSTOM_MAT_SIZE_STORE store;
        LoadCustomMatSizes(&store, prefs);
        EXPECT_EQ(store.entries.size(), count > 0 ? 1u : 0u);
    }
}

}  // namespace
