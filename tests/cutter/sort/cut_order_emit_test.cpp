// What the cut order sorter writes into the command builder: the lists by
// kind of work, the action, tool data and preset commands around each path,
// the cut log; and how the project's settings become a mode and options.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "model/group/group.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/cutter/sort/sorter_fixture.h"

using namespace sorter_test;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// One object of each kind of work, in one row, appended out of order.
void AddOneOfEachKind(SortFixture& fixture) {
    // The places run left to right as c 100, d 250, s 400, k 550, f 700, p 850, while the adding
    // order is p, k, c, f, d, s. A result in adding order therefore cannot pass for a sorted one.
    fixture.Add({Dot("p", 850, 200)}, CUT_DRAW_TYPE_FLEXCUTPEXA);
    fixture.Add({Dot("k", 550, 200)}, CUT_DRAW_TYPE_CREASING);
    fixture.Add({Dot("c", 100, 200)}, CUT_DRAW_TYPE_CUT);
    fixture.Add({Dot("f", 700, 200)}, CUT_DRAW_TYPE_FLEXCUT);
    fixture.Add({Dot("d", 250, 200)}, CUT_DRAW_TYPE_DRAW);
    fixture.Add({Dot("s", 400, 200)}, CUT_DRAW_TYPE_SCORE);
}

}  // namespace

// With two holders the drawing path d is cut ahead of c although it lies to the right of it. With
// one holder d keeps its place in the row, between c at 100 and s at 400. Scores and creases
// follow the cut path in both cases.
TEST(CutOrderEmit, DrawingComesFirstOnTwoHoldersAndFlexCuttingAlwaysLast) {
    const struct {
        const char* name;
        std::int32_t toolHolders;
        const char* commands;
    } cases[] = {
        {"two tool holders", 2,
         "draw tool d preset none path d "
         "cut tool c preset none path c "
         "tool s preset none score path s "
         "tool k preset none creasing path k "
         "flexcut summa tool f preset none path f "
         "flexcut pexa tool p preset none path p"},
        {"one tool holder", 1,
         "cut tool c preset none path c "
         "draw tool d preset none path d "
         "tool s preset none score path s "
         "tool k preset none creasing path k "
         "flexcut summa tool f preset none path f "
         "flexcut pexa tool p preset none path p"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        // The holder count has to be set before GetCutSortDirection runs, because
        // SORT_SEPARATE_DRAW is decided there and only handed on to Run through the flags.
        fixture.cutter.settings.toolHolderCount = c.toolHolders;
        AddOneOfEachKind(fixture);
        int mode = 0;
        CUT_SORT_FLAGS flags = SORT_NONE;
        GetCutSortDirection(fixture.sorter, CUT_ORDER_SETTINGS{}, mode, flags);
        EXPECT_EQ((flags & SORT_SEPARATE_DRAW) != 0, c.toolHolders > 1);
        fixture.Run(mode, flags);
        // Comparing the whole joined text pins the order, the tool and preset given before each
        // path, and the absence of extra commands.
        EXPECT_EQ(Joined(fixture.builder->commands), c.commands);
    }
}

// An object's preset is looked up among the cutter's own before it is written. Vinyl is found
// there, Felt is not and gives "preset none", as does an object without a preset.
TEST(CutOrderEmit, PathsCarryTheCuttersCopyOfTheirObjectsPreset) {
    const struct {
        const char* name;
        bool useMaterialPresets;
        CUT_SORT_FLAGS flags;
        const char* commands;
    } cases[] = {
        {"presets off", false, SORT_NONE,
         "cut tool vinyl preset none path vinyl cut tool plain preset none path plain "
         "cut tool foreign preset none path foreign"},
        {"presets on", true, SORT_NONE,
         "cut tool vinyl preset Vinyl path vinyl cut tool plain preset none path plain "
         "cut tool foreign preset none path foreign"},
        // A compound's paths carry the preset whatever the switch says.
        {"compound, presets off", false, SORT_KEEP_COMPOUND,
         "cut tool vinyl preset Vinyl path vinyl cut tool plain preset none path plain "
         "cut tool foreign preset none path foreign"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        // Card stands first in the cutter's list, so a lookup that simply took the first preset
        // would write the wrong name.
        fixture.cutter.presets.push_back(
            std::make_unique<CQZ_MivoCutMaterialPreset>(u"Card", 10, 40, 0));
        fixture.cutter.presets.push_back(
            std::make_unique<CQZ_MivoCutMaterialPreset>(u"Vinyl", 20, 30, 0));
        // This preset shares its name with the cutter's Vinyl but has 5 and 5 where that one has
        // 20 and 30. A lookup that also compared these numbers would find nothing, and the
        // "presets on" case would fail.
        const CQZ_MivoCutMaterialPreset vinyl(u"Vinyl", 5, 5, 0);
        const CQZ_MivoCutMaterialPreset foreign(u"Felt", 5, 5, 0);
        fixture.Add({Dot("vinyl", 100, 100)})->SetCutMaterialPreset(&vinyl);
        fixture.Add({Dot("plain", 400, 100)});
        // A preset the cutter does not know gives none.
        fixture.Add({Dot("foreign", 700, 100)})->SetCutMaterialPreset(&foreign);
        // The switch is a field of the sorter and not one of the sort flags, so the third case can
        // leave it off and still get Vinyl through SORT_KEEP_COMPOUND alone.
        fixture.sorter.useMaterialPresets = c.useMaterialPresets;
        fixture.Run(SORT_MODE_ROWS_UP, c.flags);
        EXPECT_EQ(Joined(fixture.builder->commands), c.commands);
    }
}

TEST(CutOrderEmit, GroupsGiveTheirChildrenInOrderAndNoEntryOfTheirOwn) {
    SortFixture fixture;
    CQZ_MivoObject* first = fixture.Add({Dot("first", 100, 100)});
    CQZ_MivoObject* second = fixture.Add({Dot("second", 400, 100)});
    // Move both into a folder that replaces them in the object list.
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    // Releasing a child leaves an empty pointer in its slot of fixture.objects, so the fixture no
    // longer deletes it. The slots themselves stay, which keeps the inner loop valid while it goes
    // on.
    for (CQZ_MivoObject* child : {first, second}) {
        for (auto& owned : fixture.objects) {
            if (owned.get() == child) group->children.push_back(owned.release());
        }
    }
    // The list now holds a null and the group in place of the two objects. The null must be passed
    // over, and the group must add no path of its own.
    fixture.sorter.objects = {nullptr, group.get()};
    fixture.Run(SORT_MODE_FRONT_TO_BACK, SORT_NONE);
    EXPECT_EQ(Joined(fixture.builder->paths), "first second");
}

TEST(CutOrderEmit, TheCutLogNamesEveryEntrysKindAndEveryProblem) {
    TempDir dir;
    const std::filesystem::path file = dir.write("cut.log", "");
    CQZ_LogFile log;
    log.file = PathOf(file);
    SortFixture fixture;
    fixture.sorter.log = &log;
    fixture.Add({Dot("d", 100, 100)}, CUT_DRAW_TYPE_DRAW);
    fixture.Add({Square("ring", 300, 100, 700, 500), Square("hole", 400, 200, 600, 400),
                 PATH_POINTS{"empty", {}}});
    // The hole, 400 to 600 by 200 to 400, lies inside the ring, 300 to 700 by 100 to 500, so
    // SORT_INNER_FIRST puts it first although the ring was given first. The path without points
    // reaches the log but not the builder.
    fixture.Run(SORT_MODE_ROWS_UP, SORT_INNER_FIRST);
    EXPECT_EQ(Joined(fixture.builder->paths), "d hole ring");
    const std::string text = testing_support::readFile(file);
    // Members cut with the log of the entry around them.
    const std::string expected[] = {
        "Cut order: a path without nodes was left out",
        "GetUSBCommands 1\nPathUSBCommands: 5\nGetUSBCommands 0\nPathUSBCommands: 5\n"
        "GetUSBCommands 0\nPathUSBCommands: 5\n",
    };
    // Each expected text is sought anywhere in the log, so other lines may stand around it. The
    // second one is a single run of six lines, which fixes the order of the entries: 1 for the
    // drawn d, then 0 for each of the two cut paths.
    for (const std::string& line : expected) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
    // The builder took the sorter's log.
    EXPECT_EQ(fixture.builder->log, &log);
}

// With orientation 1, corners 0 and 3 give mode 0 and corners 1 and 2 give mode 1. With
// orientation 0, corners 1 and 2 give mode 2 and corners 0 and 3 give mode 3. Back to front and
// front to back give 4 and 5.
TEST(CutOrderEmit, SettingsGiveTheModeFromTheOrderTypeOrientationAndCorner) {
    const struct {
        std::int32_t orderType;
        std::int32_t orientation;
        std::int32_t sortCorner;
        int mode;
        bool farthest;
    } cases[] = {
        {CUT_ORDER_CLOSEST_TO_ORIGIN, 1, 0, 0, false},
        {CUT_ORDER_FARTHEST_FROM_ORIGIN, 1, 1, 1, true},
        {CUT_ORDER_CLOSEST_TO_ORIGIN, 1, 2, 1, false},
        {CUT_ORDER_FARTHEST_FROM_ORIGIN, 1, 3, 0, true},
        {CUT_ORDER_CLOSEST_TO_ORIGIN, 0, 1, 2, false},
        {CUT_ORDER_FARTHEST_FROM_ORIGIN, 0, 0, 3, true},
        {CUT_ORDER_CLOSEST_TO_ORIGIN, 0, 3, 3, false},
        {CUT_ORDER_FARTHEST_FROM_ORIGIN, 0, 2, 2, true},
        {CUT_ORDER_BACK_TO_FRONT, 1, 0, 4, false},
        {CUT_ORDER_FRONT_TO_BACK, 0, 3, 5, false},
        // An unknown type leaves the caller's mode.
        {9, 0, 0, 42, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.orderType << " " << c.orientation << " " << c.sortCorner);
        SortFixture fixture;
        fixture.document.orientation = c.orientation;
        fixture.cutter.sortOriginCorner = c.sortCorner;
        // The sweeps' own corner must not decide the mode.
        fixture.cutter.originCorner = 3 - c.sortCorner;
        CUT_ORDER_SETTINGS settings;
        settings.orderType = c.orderType;
        // 42 lies outside the modes 0 to 5, so a mode left as it was cannot be mistaken for a
        // chosen one.
        int mode = 42;
        CUT_SORT_FLAGS flags = SORT_NONE;
        GetCutSortDirection(fixture.sorter, settings, mode, flags);
        EXPECT_EQ(mode, c.mode);
        // Only this bit is tested, since the default settings switch on other bits as well.
        EXPECT_EQ((flags & SORT_FROM_FARTHEST) != 0, c.farthest);
    }
}

// The threshold becomes the step even when roller bands are off: the "all off" case expects 0.0,
// so zero counts as a valid threshold. The rejected values leave the 3.0 that a new sorter starts
// with. NaN needs a check of its own kind, because a test for "below zero" is false for it.
TEST(CutOrderEmit, SettingsGiveTheOptionBitsAndTheStep) {
    const struct {
        const char* name;
        std::uint8_t keep;
        std::uint8_t inner;
        std::uint8_t roller;
        double threshold;
        CUT_SORT_FLAGS flags;
        double step;
    } cases[] = {
        {"defaults", 0, 1, 1, 3.0, SORT_INNER_FIRST | SORT_ROLLER_BANDS, 3.0},
        {"all on", 1, 1, 1, 1.5, SORT_INNER_FIRST | SORT_KEEP_COMPOUND | SORT_ROLLER_BANDS, 1.5},
        {"all off, zero threshold", 0, 0, 0, 0.0, SORT_NONE, 0.0},
        // A negative or meaningless threshold keeps the step.
        {"negative threshold", 1, 0, 0, -2.0, SORT_KEEP_COMPOUND, 3.0},
        {"threshold not a number", 0, 0, 1, std::nan(""), SORT_ROLLER_BANDS, 3.0},
        {"infinite threshold", 0, 0, 1, std::numeric_limits<double>::infinity(), SORT_ROLLER_BANDS,
         3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SortFixture fixture;
        CUT_ORDER_SETTINGS settings;
        settings.keepCompoundPaths = c.keep;
        settings.innerPathsFirst = c.inner;
        settings.minimizeRollerMovement = c.roller;
        settings.rollerThreshold = c.threshold;
        int mode = 0;
        CUT_SORT_FLAGS flags = SORT_NONE;
        GetCutSortDirection(fixture.sorter, settings, mode, flags);
        // Here the flags are compared whole, so a bit that no setting asked for fails the case
        // too.
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(fixture.sorter.step, c.step);
    }
    // A new project asks for inner paths first and roller bands of 3 inches.
    PROJECT_DOCUMENT document;
    // Apart from the order type and the presets switch, these are the values of the "defaults"
    // case above.
    EXPECT_EQ(document.cutOrder.orderType, CUT_ORDER_CLOSEST_TO_ORIGIN);
    EXPECT_EQ(document.cutOrder.rollerThreshold, 3.0);
    EXPECT_EQ(document.cutOrder.innerPathsFirst, 1);
    EXPECT_EQ(document.cutOrder.minimizeRollerMovement, 1);
    EXPECT_EQ(document.cutOrder.keepCompoundPaths, 0);
    EXPECT_EQ(document.cutOrder.materialPresetsInUse, 0);
}

TEST(CutOrderEmit, EntriesNameTheirObjects) {
    SortFixture fixture;
    fixture.Add({Dot("named", 100, 100)});
    // Only the sort is run, without writing commands, so the entries can be read straight from the
    // main list.
    SortCutObjects(fixture.sorter, SORT_MODE_ROWS_UP, SORT_NONE);
    const std::vector<CQZ_MivoCutObjectSorterEntry*>& entries = fixture.sorter.mainList.Entries();
    // This must stop the test on failure, because entries[0] below is undefined on an empty list.
    ASSERT_EQ(entries.size(), 1u);
    CQZ_String name;
    entries[0]->GetObjectName(name);
    EXPECT_EQ(Utf8(name), "named");
    // The name still holds "named" from the call before, so an entry without a path has to empty
    // the string and not just leave it alone.
    CQZ_MivoCutObjectSorterEntry pathless;
    pathless.GetObjectName(name);
    EXPECT_EQ(Utf8(name), "");
}
