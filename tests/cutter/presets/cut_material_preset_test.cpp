// Cut material presets: the full constructor, equality, the preset element,
// the manager's names, combined index, filter, finding and its file.
#include "cutter/presets/cut_material_preset_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

using testing_support::PathOf;
using testing_support::TempDir;
using testing_support::XmlLintAccepts;

namespace {

std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

std::unique_ptr<CQZ_MivoCutMaterialPreset> Make(const char16_t* name, int speed, int pressure,
                                                int type = PRESET_TYPE_CUT) {
    return std::make_unique<CQZ_MivoCutMaterialPreset>(name, speed, pressure, type);
}

std::string PresetFile(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<xml>\n" + body + "\n</xml>\n";
}

// Standard "Cut" and "Pen" and the visible lists.
void AddStandards(CQZ_MivoCutMaterialPresetManager& m) {
    m.AddStandardPreset(Make(u"Cut", 20, 10), true);
    m.AddStandardPreset(Make(u"Pen", 10, 8, PRESET_TYPE_DRAW), false);
    // Applied after the adds, because the combined index counts only what the visible lists hold.
    m.ApplyFilter(MATERIAL_FILTER_ALL);
}

std::vector<std::string> CombinedNames(const CQZ_MivoCutMaterialPresetManager& m) {
    std::vector<std::string> names;
    // Stops at the first null, which marks the end of the combined index, so the custom presets
    // are included without knowing any count.
    for (int i = 0; m.GetPresetAt(i); ++i) names.push_back(N(m.GetPresetAt(i)->name));
    return names;
}

}  // namespace

TEST(CutMaterialPreset, FullConstructorDerivesScorePressureAndSpeeds) {
    // The score pressure is 60 percent of the pressure with the fraction dropped: 3 gives 1.8 and
    // so 1, 7 gives 4.2 and so 4, while -5 and 10 come out exactly at -3 and 6.
    const struct { int pressure, score; } cases[] = {{3, 1}, {7, 4}, {-5, -3}, {10, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressure);
        const CQZ_MivoCutMaterialPreset p(u"x", 33, c.pressure, PRESET_TYPE_CUT);
        EXPECT_EQ(p.scorePressure, c.score);
        EXPECT_EQ(p.upSpeed, 33);
        EXPECT_EQ(p.plungeSpeed, 33);
        EXPECT_EQ(p.liftSpeed, 33);
        EXPECT_EQ(p.bladeDepth, 1);
        EXPECT_EQ(p.multiCut, 1);
        // Three bits are set, fewer than the fields filled above, so some derived values are
        // stored without being marked as given.
        EXPECT_EQ(p.valueMask, 0x1003u);
    }
    // The default constructor marks nothing as given. It agrees with the full one on a single pass
    // in multiCut, but leaves the blade depth at 0 instead of 1.
    const CQZ_MivoCutMaterialPreset empty;
    EXPECT_EQ(empty.valueMask, 0u);
    EXPECT_EQ(empty.multiCut, 1);
    EXPECT_EQ(empty.bladeDepth, 0);
}

TEST(CutMaterialPreset, EqualityFollowsTheMaskAndTheValueOrChoiceRule) {
    CQZ_MivoCutMaterialPreset a(u"Felt", 20, 10, PRESET_TYPE_CUT);
    auto b = a.Clone();
    // A clone gets an id of its own, so the comparisons below can't rest on ids.
    EXPECT_NE(b->GetId(), a.GetId());
    // Only the left side's mask gets these bits, and that is enough: EqualsValues then compares
    // the offset although the clone's mask lacks it.
    a.valueMask |= MATERIAL_BLADE_OFFSET | MATERIAL_BLADE_OFFSET_CHOICE;
    b->bladeOffsetChoice = 5;  // ignored: the value bit wins
    EXPECT_TRUE(a.EqualsValues(*b));
    // The offset is 0 on the left, so 3 is a difference that the value bit makes count.
    b->bladeOffset = 3;
    EXPECT_FALSE(a.EqualsValues(*b));
    b->bladeOffset = 0;
    b->type = PRESET_TYPE_DRAW;
    // The type is no part of the values. EqualsAll and IsSame do look at it, hence the opposite
    // answers below.
    EXPECT_TRUE(a.EqualsValues(*b));
    EXPECT_FALSE(a.EqualsAll(*b, false));
    EXPECT_FALSE(a.IsSame(*b));
    b->type = PRESET_TYPE_CUT;
    b->locked = false;
    // True although the two masks still differ, so EqualsAll compares contents and not the masks
    // themselves. The second argument decides whether the locked flag counts as well.
    EXPECT_TRUE(a.EqualsAll(*b, false));
    EXPECT_FALSE(a.EqualsAll(*b, true));
}

TEST(CutMaterialPresetFile, EveryAttributeRoundTripsInItsOrder) {
    TempDir dir;
    CQZ_MivoCutMaterialPresetManager m;
    m.name.Assign(u"Mine");
    auto p = Make(u"Card <thick>", 7, 9);
    p->holder.Assign(u"Blade \"2\"");
    p->valueMask = 0x3FFFF;  // every value
    // From here the numbers run from 2 to 14 in the order in which the attributes are written,
    // apart from the two flags, so swapped attributes would show in the text.
    p->bladeDepth = 2;
    p->bladeOffset = 3;
    p->bladeOffsetChoice = 4;
    p->overcut = 5;
    p->overcutChoice = 6;
    p->quality = 7;
    p->multiCut = 8;
    p->abt = true;
    p->startDepth = 9;
    p->endDepth = 10;
    p->upSpeed = 11;
    p->scorePressure = 12;
    p->plungeSpeed = 13;
    p->liftSpeed = 14;
    p->crs = false;
    // The option matters: saving without force writes only when the manager is marked as modified,
    // and without the mark there would be no file to read.
    ASSERT_TRUE(m.AddUserPreset(std::move(p), MATERIAL_OPTION_MARK_MODIFIED));
    const auto file = dir / "Cut_X.xml";
    ASSERT_TRUE(m.SaveToFile(PathOf(file), false));
    const std::string text = testing_support::readFile(file);
    EXPECT_NE(text.find("<cut_material_presets name=\"Mine\" >\n<preset name=\"Card &lt;thick&gt;\""
                        " speed=\"7\" pressure=\"9\" type=\"cut\" h=\"Blade &quot;2&quot;\""
                        " bd=\"2\" bo=\"3\" boi=\"4\" ov=\"5\" ovi=\"6\" qi=\"7\" mc=\"8\""
                        " abt=\"true\" szd=\"9\" ezd=\"10\" msp=\"11\" prssc=\"12\" plsp=\"13\""
                        " lfsp=\"14\" crs=\"false\" />\n</cut_material_presets>"),
              std::string::npos)
        << text;
    EXPECT_TRUE(XmlLintAccepts(file));

    CQZ_MivoCutMaterialPresetManager again;
    ASSERT_TRUE(again.LoadFromFile(PathOf(file), false));
    // Refreshes the visible lists before presets are counted and fetched by index.
    again.ApplyFilter(MATERIAL_FILTER_ALL);
    ASSERT_EQ(again.CountUserPresets(), 1);
    const CQZ_MivoCutMaterialPreset& read = *again.GetUserPresetAt(0);
    EXPECT_EQ(read.valueMask, 0x3FFFFu & ~0u);
    // Passing true also compares the locked flag, so a preset read from the file must be as
    // unlocked as one added by hand.
    EXPECT_TRUE(read.EqualsAll(*m.FindByName(u"Card <thick>", MATERIAL_FIND_USER), true));
    EXPECT_EQ(N(read.holder), "Blade \"2\"");
    EXPECT_EQ(N(again.name), "Mine");
}

TEST(CutMaterialPresetFile, NamesFromTheFileAreMadeUniqueAndCustomNamesRefused) {
    TempDir dir;
    // A name already in use gets " *", then further stars until it is free, so three presets
    // called "Vinyl" become "Vinyl", "Vinyl *" and "Vinyl **". The exact name of a custom preset
    // is refused, but the spelling in small letters is another name and stays.
    const auto file = dir.write(
        "Cut_X.xml",
        PresetFile("<cut_material_presets name=\"A\">"
                   "<preset name=\"Vinyl\" speed=\"1\"/><preset name=\"Vinyl\" speed=\"2\"/>"
                   "<preset name=\"Vinyl\" speed=\"3\"/>"
                   "<preset name=\"&lt; Custom Cut Preset &gt;\"/>"
                   "<preset name=\"&lt; custom cut preset &gt;\"/>"
                   "<preset name=\"Cut\"/></cut_material_presets>"));
    CQZ_MivoCutMaterialPresetManager m;
    // The standard presets have to be there before loading, so that "Cut" from the file meets a
    // name in use and becomes "Cut *".
    AddStandards(m);
    ASSERT_TRUE(m.LoadFromFile(PathOf(file), false));
    m.ApplyFilter(MATERIAL_FILTER_ALL);
    // Both custom presets have a place in this manager's index, so the user presets start two
    // after the standard ones. They are sorted in ascending order, where "<" comes before the
    // letters.
    const std::vector<std::string> expected = {"Cut",
                                               "Pen",
                                               "< Custom Cut Preset >",
                                               "< Custom Draw Preset >",
                                               "< custom cut preset >",
                                               "Cut *",
                                               "Vinyl",
                                               "Vinyl *",
                                               "Vinyl **"};
    EXPECT_EQ(CombinedNames(m), expected);
}

TEST(CutMaterialPresetFile, AnEmptySetLoadsAndSavingFollowsTheModifiedFlag) {
    TempDir dir;
    // A set without presets is valid and still passes on its name; it is not treated as a failed
    // load.
    const auto file = dir.write("Cut_E.xml", PresetFile("<cut_material_presets name=\"Only\"/>"));
    CQZ_MivoCutMaterialPresetManager m;
    ASSERT_TRUE(m.LoadFromFile(PathOf(file), false));
    EXPECT_EQ(N(m.name), "Only");

    // Options of 0 leave the modified flag alone. The save below therefore reports success without
    // creating a file.
    m.AddUserPreset(Make(u"Paper", 3, 4), 0);
    m.ApplyFilter(MATERIAL_FILTER_ALL);
    const auto saved = dir / "Cut_S.xml";
    ASSERT_TRUE(m.SaveToFile(PathOf(saved), false));
    EXPECT_FALSE(std::filesystem::exists(saved));
    // This deletion sets the flag, so the same save call now writes the file, and the deleted
    // preset must not be in it.
    ASSERT_TRUE(m.DeleteUserPreset(0, MATERIAL_OPTION_MARK_MODIFIED));
    ASSERT_TRUE(m.SaveToFile(PathOf(saved), false));
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(testing_support::readFile(saved).find("Paper"), std::string::npos);
    // Nothing is left at index 0, which is a plain false.
    EXPECT_FALSE(m.DeleteUserPreset(0, 0));
}

TEST(CutMaterialPresetFile, HostileValuesReadAsZero) {
    TempDir dir;
    // The multi-cut value is 2 to the power of 32 plus 1. Cut down to 32 bits it would wrap to a
    // believable 1, so the 0 expected below shows that the range is checked. "1e3" is no integer
    // and gives 0 as a whole, not its leading 1.
    const auto file = dir.write(
        "Cut_H.xml",
        PresetFile("<cut_material_presets><preset name=\"h\" speed=\"fast\" pressure=\"1e3\""
                   " mc=\"4294967297\" abt=\"yes\" crs=\"TRUE\" h=\"\"/></cut_material_presets>"));
    CQZ_MivoCutMaterialPresetManager m;
    ASSERT_TRUE(m.LoadFromFile(PathOf(file), false));
    m.ApplyFilter(MATERIAL_FILTER_ALL);
    const CQZ_MivoCutMaterialPreset& p = *m.GetUserPresetAt(0);
    EXPECT_EQ(p.speed, 0);
    EXPECT_EQ(p.pressure, 0);
    EXPECT_EQ(p.multiCut, 0);
    EXPECT_FALSE(p.abt);
    // "TRUE" is accepted in capitals, whereas "yes" above is not a word for true.
    EXPECT_TRUE(p.crs);
    EXPECT_FALSE(p.HasBits(MATERIAL_HOLDER));  // an empty holder sets nothing
    // An attribute sets its bit by being present, even when its value could not be read, so a mask
    // bit does not promise that the number was valid.
    EXPECT_EQ(p.valueMask, MATERIAL_SPEED | MATERIAL_PRESSURE | MATERIAL_MULTI_CUT | MATERIAL_ABT |
                               MATERIAL_CRS);
}

TEST(CutMaterialPresetManager, CombinedIndexSelection) {
    CQZ_MivoCutMaterialPresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Felt", 1, 1), 0);
    m.ApplyFilter(MATERIAL_FILTER_ALL);
    const int n = m.CountStandardPresets();
    // With two standard presets the custom ones are at 2 and 3 and "Felt" is at 4. The indexes 5
    // and -1 lie outside and select the custom cut preset.
    const struct {
        int index;
        const char* name;
    } cases[] = {
        {0, "Cut"},      {n, "< Custom Cut Preset >"},     {n + 1, "< Custom Draw Preset >"},
        {n + 2, "Felt"}, {n + 3, "< Custom Cut Preset >"}, {-1, "< Custom Cut Preset >"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(N(m.SetCurrentPresetByIndex(c.index)->name), c.name);
    }
    // Selecting a draw preset also records it as the last one used for drawing, and the custom
    // draw preset counts too.
    m.SetCurrentPresetByIndex(n + 1);
    EXPECT_EQ(m.GetLastDrawPreset(), &m.GetCustomDrawPreset());
    int index = -1;
    // Searches in index order, so "Pen" at 1 comes before the custom draw preset at 3.
    EXPECT_EQ(N(m.GetFirstDrawPreset(&index)->name), "Pen");
    EXPECT_EQ(index, 1);
}

TEST(CutMaterialPresetManager, TheFilterShowsOneTypeAndTheIndexCountsVisiblePresets) {
    CQZ_MivoCutMaterialPresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Marker", 1, 1, PRESET_TYPE_DRAW), 0);
    m.AddUserPreset(Make(u"Vinyl", 1, 1), 0);
    // The filter hides standard and user presets of the other type, but both custom presets stay
    // under every filter. An index holds only for the filter in force: "Vinyl" is at 5 when all
    // are shown and at 3 when only cut presets are.
    const struct {
        int filter;
        std::vector<std::string> names;
    } cases[] = {
        {MATERIAL_FILTER_ALL,
         {"Cut", "Pen", "< Custom Cut Preset >", "< Custom Draw Preset >", "Marker", "Vinyl"}},
        {MATERIAL_FILTER_CUT, {"Cut", "< Custom Cut Preset >", "< Custom Draw Preset >", "Vinyl"}},
        {MATERIAL_FILTER_DRAW,
         {"Pen", "< Custom Cut Preset >", "< Custom Draw Preset >", "Marker"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        m.ApplyFilter(c.filter);
        EXPECT_EQ(CombinedNames(m), c.names);
    }
}

TEST(CutMaterialPresetManager, FindingComparesTheHolderOnlyInTheUserList) {
    CQZ_MivoCutMaterialPresetManager m;
    auto standard = Make(u"S", 5, 6);
    standard->holder.Assign(u"Blade");
    // The holder is marked as given here too, so the first case below shows that the search of the
    // standard list ignores it, not that it was unset.
    standard->valueMask |= MATERIAL_HOLDER;
    m.AddStandardPreset(std::move(standard), false);
    auto user = Make(u"U", 7, 8);
    user->holder.Assign(u"Blade");
    user->valueMask |= MATERIAL_HOLDER;
    m.AddUserPreset(std::move(user), 0);
    m.ApplyFilter(MATERIAL_FILTER_ALL);

    // One standard preset and two custom ones come first, so the user preset is at 3. For the user
    // list the holder has to agree: "Other" finds nothing although speed and pressure match.
    const struct {
        const char* label;
        int speed, pressure;
        const char16_t* holder;
        std::int32_t options;
        const char* found;  // null: nothing
        int index;
    } cases[] = {
        {"standard, other holder", 5, 6, u"Other", 0, "S", 0},
        {"user, same holder", 7, 8, u"Blade", 0, "U", 3},
        {"user, other holder", 7, 8, u"Other", 0, nullptr, -1},
        {"names must match", 5, 6, u"Blade", MATERIAL_OPTION_SAME_NAME, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // No stored preset is called "Q". That matters only with MATERIAL_OPTION_SAME_NAME, which
        // turns a match in the numbers into no match.
        CQZ_MivoCutMaterialPreset query(u"Q", c.speed, c.pressure, PRESET_TYPE_CUT);
        query.holder.Assign(c.holder);
        query.valueMask = MATERIAL_SPEED | MATERIAL_PRESSURE | MATERIAL_HOLDER;
        int index = -1;
        const CQZ_MivoCutMaterialPreset* found = m.FindPreset(query, c.options, &index);
        // Fatal, so that the names below are compared only when both a result and an expected name
        // exist.
        ASSERT_EQ(found != nullptr, c.found != nullptr);
        if (found) {
            EXPECT_EQ(N(found->name), c.found);
            EXPECT_EQ(index, c.index);
        }
    }
    CQZ_MivoCutMaterialPreset none(u"Q", 0, 0, PRESET_TYPE_DRAW);
    none.valueMask = 0;
    EXPECT_EQ(m.FindPreset(none, MATERIAL_OPTION_EMPTY_MASK_FINDS_NOTHING, nullptr), nullptr);
    int index = -1;
    // Where FindPreset gives null, this call falls back to the custom preset of the query's type.
    // For a draw query that is index 2, after one standard preset and the custom cut preset.
    EXPECT_EQ(m.FindPresetIndex(none, MATERIAL_OPTION_EMPTY_MASK_FINDS_NOTHING, &index),
              &m.GetCustomDrawPreset());
    EXPECT_EQ(index, 2);
}

TEST(CutMaterialPresetManager, DeletingAndClearingLeaveNoStalePointer) {
    CQZ_MivoCutMaterialPresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Ink", 1, 1, PRESET_TYPE_DRAW), 0);
    m.ApplyFilter(MATERIAL_FILTER_ALL);
    CQZ_MivoCutMaterialPreset* ink = m.GetUserPresetAt(0);
    // Taken while the preset still exists; after the deletion `ink` dangles, and only the id can
    // be used to ask for it.
    const PRESET_ID id = ink->GetId();
    m.SetCurrentPreset(ink);
    // Shows that the last draw preset really was this one, so the change after the deletion means
    // something.
    EXPECT_EQ(m.GetLastDrawPreset(), ink);
    ASSERT_TRUE(m.DeleteUserPreset(0, 0));
    // Each reference to the deleted preset moves to the custom preset of its type, except the last
    // added one, which becomes null.
    EXPECT_EQ(m.GetCurrentPreset(nullptr), &m.GetCustomDrawPreset());
    EXPECT_EQ(m.GetLastDrawPreset(), &m.GetCustomDrawPreset());
    EXPECT_EQ(m.GetLastAddedPreset(), nullptr);
    EXPECT_EQ(m.FindPresetById(id), nullptr);
    // Selects a standard preset first, so that ClearAll has a current preset to let go of.
    m.SetCurrentPresetByIndex(0);
    m.ClearAll();
    EXPECT_EQ(m.GetCurrentPreset(nullptr), &m.GetCustomCutPreset());
    EXPECT_EQ(m.GetLastCutPreset(), &m.GetCustomCutPreset());
    EXPECT_EQ(m.CountStandardPresets(), 0);
}

TEST(CutMaterialPresetRecordOfObjects, CopiesAndComparesThroughTheObjectModelsRecord) {
    CQZ_MivoCutMaterialPreset a(u"Felt", 20, 10, PRESET_TYPE_DRAW);
    a.holder.Assign(u"Pen");
    // CreateDefault returns a plain pointer that the caller has to delete, so it goes into an
    // owner at once.
    std::unique_ptr<CQZ_CutMaterialPresetRecord> copy(a.CreateDefault());
    copy->CopyFrom(a);
    EXPECT_TRUE(copy->IsEqual(a));
    EXPECT_EQ(copy->GetAction(), PRESET_ACTION_DRAW);
    // The cast is not checked at run time. It relies on CreateDefault building an object of its
    // own class, not just a base record.
    EXPECT_TRUE(static_cast<CQZ_MivoCutMaterialPreset&>(*copy).EqualsAll(a, true));
    // Only the name changes here, so the result below shows that IsEqual takes the name into
    // account.
    copy->ClearName();
    EXPECT_FALSE(copy->IsEqual(a));
}
