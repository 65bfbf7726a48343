// Blade presets: construction by mask, the preset element, the manager's
// order and combined index, current preset, finding, deleting, the file.
#include "cutter/presets/blade_preset_manager.h"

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

// Converts to UTF-8 so that names compare with plain literals and are readable in a failure
// message.
std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

// Returns an owning pointer because the manager's add calls take the preset over.
std::unique_ptr<CQZ_MivoBladePreset> Make(const char16_t* name, int offset, int overcut, int mask,
                                          int type) {
    return std::make_unique<CQZ_MivoBladePreset>(name, offset, overcut, mask, type);
}

// The two standard presets the cutter settings add: "Blade" (selected) and "Pen".
void AddStandards(CQZ_MivoBladePresetManager& m) {
    // The finding test relies on these numbers: its queries for 12 and 40 are meant to hit this
    // preset.
    m.AddStandardPreset(Make(u"Blade", 12, 40, 3, PRESET_TYPE_CUT), true);
    m.AddStandardPreset(Make(u"Pen", 0, 0, 3, PRESET_TYPE_DRAW), false);
}

std::string PresetFile(const std::string& body) {
    // The body sits below an xml root, where the loader expects the preset set.
    return "<?xml version=\"1.0\"?>\n<xml>\n" + body + "\n</xml>\n";
}

}  // namespace

// The bits 4 and 8 send the offset and the overcut to their choice fields. Without its choice bit
// a number goes to the plain field, even when no value bit is set for it: mask 0x4 puts 7 into
// bladeOffsetChoice and still stores 9 in overcut.
TEST(BladePreset, ConstructorPutsValuesWhereTheMaskSays) {
    struct Case {
        int mask;
        int offset, offsetChoice, overcut, overcutChoice;
    } cases[] = {
        {0x3, 7, 0, 9, 0},
        {0x4, 0, 7, 9, 0},
        {0x8, 7, 0, 0, 9},
        {0xC, 0, 7, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const CQZ_MivoBladePreset p(u"x", 7, 9, c.mask, PRESET_TYPE_CUT);
        EXPECT_EQ(p.valueMask, c.mask);
        EXPECT_EQ(p.bladeOffset, c.offset);
        EXPECT_EQ(p.bladeOffsetChoice, c.offsetChoice);
        EXPECT_EQ(p.overcut, c.overcut);
        EXPECT_EQ(p.overcutChoice, c.overcutChoice);
        // The constructor locks each preset; adding it as a user preset unlocks it, as the next
        // test checks.
        EXPECT_TRUE(p.locked);
    }
}

TEST(BladePresetManager, UserPresetsDescendIgnoringCaseAndFollowTheStandardOnes) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    // Mixed case on purpose. Comparing character codes would put "Cherry" last in descending
    // order, because capitals sort below small letters; ignoring case puts it first.
    for (const char16_t* name : {u"apple", u"Cherry", u"banana"})
        m.AddUserPreset(Make(name, 1, 1, 3, PRESET_TYPE_CUT));
    // The combined index runs through the standard presets, then the custom cut preset, then the
    // user presets. With two standard presets the custom one is at 2, the user presets are at 3 to
    // 5, and 6 is past the end and gives null.
    const int n = m.CountStandardPresets();
    ASSERT_EQ(n, 2);
    const char* expected[] = {"Cherry", "banana", "apple"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(m.GetPresetAt(n + 1 + i), nullptr);
        EXPECT_EQ(N(m.GetPresetAt(n + 1 + i)->name), expected[i]);
        EXPECT_EQ(m.IndexOfPreset(m.GetUserPresetAt(i)), n + 1 + i);
        EXPECT_FALSE(m.GetUserPresetAt(i)->locked);
    }
    EXPECT_EQ(N(m.GetPresetAt(n)->name), "< Custom Cut Preset >");
    EXPECT_EQ(m.GetPresetAt(n + 4), nullptr);
    // The custom draw preset has no place in the combined index, so callers have to handle -1 for
    // it.
    EXPECT_EQ(m.IndexOfPreset(&m.GetCustomDrawPreset()), -1);
}

TEST(BladePresetManager, CurrentPresetByIndexAndByPreset) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Felt", 5, 5, 3, PRESET_TYPE_CUT));
    const int n = m.CountStandardPresets();
    // An index outside the list selects the custom cut preset instead of failing. With two
    // standard presets "Felt" is at 3, so both 4 and -1 end there.
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "Blade"},
                 {1, "Pen"},
                 {n, "< Custom Cut Preset >"},
                 {n + 1, "Felt"},
                 {n + 2, "< Custom Cut Preset >"},
                 {-1, "< Custom Cut Preset >"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(N(m.SetCurrentPresetByIndex(c.index)->name), c.name);
    }
    // Reading the current preset back after this gives "Pen", the standard draw preset, not the
    // custom one that was passed in.
    m.SetCurrentPreset(&m.GetCustomDrawPreset());
    ASSERT_NE(m.GetCurrentPreset(nullptr), nullptr);
    EXPECT_EQ(N(m.GetCurrentPreset(nullptr)->name), "Pen");
    // Never added to the manager, so selecting it must not leave the manager pointing at it; the
    // custom cut preset steps in.
    const CQZ_MivoBladePreset stray(u"stray", 1, 1, 3, PRESET_TYPE_CUT);
    m.SetCurrentPreset(&stray);
    // Starts at a value that no lookup returns, to show that the index really is written.
    int index = -7;
    EXPECT_EQ(m.GetCurrentPreset(&index), &m.GetCustomCutPreset());
    EXPECT_EQ(index, n);
}

TEST(BladePresetManager, DeletingTheCurrentDrawPresetMovesItsValuesToTheCustomDrawPreset) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Fine pen", 17, 23, 3, PRESET_TYPE_DRAW));
    // The only user preset follows two standard ones and the custom cut preset, so this selects
    // index 3.
    m.SetCurrentPresetByIndex(m.CountStandardPresets() + 1);
    ASSERT_TRUE(m.DeleteUserPresetAt(0));
    EXPECT_EQ(m.CountUserPresets(), 0);
    CQZ_MivoBladePreset* current = m.GetCurrentPreset(nullptr);
    EXPECT_EQ(current, nullptr);  // the custom draw preset has no combined index
    // The values 17 and 23 move over, but the custom preset keeps its own name.
    EXPECT_EQ(N(m.GetCustomDrawPreset().name), "< Custom Draw Preset >");
    EXPECT_EQ(m.GetCustomDrawPreset().bladeOffset, 17);
    EXPECT_EQ(m.GetCustomDrawPreset().overcut, 23);
    // The list is empty by now, so index 0 is out of range.
    EXPECT_FALSE(m.DeleteUserPresetAt(0));
    // A standard preset passed here gives true although nothing is removed, as the count shows.
    // The result alone does not prove a deletion.
    EXPECT_TRUE(m.DeleteUserPreset(m.GetStandardPresetAt(0)));
    EXPECT_EQ(m.CountStandardPresets(), 2);
}

TEST(BladePresetManager, FindingByQuery) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    // Has the numbers of "Blade", so only the mark bit separates the two. A query without the mark
    // stops at "Blade", index 0, and one with it goes on to index 3.
    auto marked = Make(u"Marked", 12, 40, 3 | BLADE_PRESET_MARK, PRESET_TYPE_CUT);
    m.AddUserPreset(std::move(marked));
    // Descending names: "Marked" is user preset 0, "Choice" user preset 1.
    m.AddUserPreset(Make(u"Choice", 2, 3, 0xC, PRESET_TYPE_CUT));
    const int n = m.CountStandardPresets();
    // The query's mask picks the fields that are compared, so an empty mask finds nothing. The
    // names are empty and don't count, but the type does: 12 and 40 as a draw preset match
    // nothing, since "Pen" holds 0 and 0.
    const struct {
        const char* label;
        CQZ_MivoBladePreset query;
        int index;  // -1: nothing
    } cases[] = {
        {"empty mask", {u"", 12, 40, 0, PRESET_TYPE_CUT}, -1},
        {"values", {u"", 12, 40, 3, PRESET_TYPE_CUT}, 0},
        {"mark", {u"", 12, 40, 3 | BLADE_PRESET_MARK, PRESET_TYPE_CUT}, n + 1},
        {"choices ignore values", {u"", 2, 3, 0xC, PRESET_TYPE_CUT}, n + 2},
        {"type", {u"", 12, 40, 3, PRESET_TYPE_DRAW}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        int index = -1;
        const CQZ_MivoBladePreset* found = m.FindPreset(c.query, &index);
        EXPECT_EQ(found != nullptr, c.index >= 0);
        if (found) {
            EXPECT_EQ(index, c.index);
        }
    }
}

TEST(BladePresetManager, AChoiceQueryIgnoresOffsetValues) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    m.AddUserPreset(Make(u"Choice", 2, 3, 0xC, PRESET_TYPE_CUT));
    CQZ_MivoBladePreset query(u"", 2, 3, 0xC, PRESET_TYPE_CUT);
    // Set after construction, because with mask 0xC the constructor fills only the choice fields.
    // The stored preset has 0 in both plain fields, so a search that compared them would miss it.
    query.bladeOffset = 99;
    query.overcut = 98;
    int index = -1;
    ASSERT_EQ(m.FindPreset(query, &index), m.GetUserPresetAt(0));
    // Two standard presets and the custom cut preset come first, so the first user preset is at 3.
    EXPECT_EQ(index, 3);
}

TEST(BladePresetManager, FallbackOfUnmatchedQueries) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    int index = -5;
    // No preset holds 99 and 99, so both queries below depend on the fallback.
    const CQZ_MivoBladePreset draw(u"Pen", 99, 99, 3, PRESET_TYPE_DRAW);
    EXPECT_EQ(N(m.FindPresetWithFallback(draw, 0, &index)->name), "Pen");
    EXPECT_EQ(index, 1);
    const CQZ_MivoBladePreset cut(u"other", 99, 99, 3, PRESET_TYPE_CUT);
    // With this option the answer is null, as no preset is called "other". Without it the same
    // query gets the custom cut preset at index 2.
    EXPECT_EQ(m.FindPresetWithFallback(cut, BLADE_FIND_FALLBACK_SAME_NAME, &index), nullptr);
    EXPECT_EQ(m.FindPresetWithFallback(cut, 0, &index), &m.GetCustomCutPreset());
    EXPECT_EQ(index, 2);
}

TEST(BladePresetManager, ClearAllLeavesNoReferenceToADeletedPreset) {
    CQZ_MivoBladePresetManager m;
    AddStandards(m);
    // The id is taken before clearing, because the preset is gone afterwards and a pointer to it
    // could not be used.
    const PRESET_ID blade = m.GetStandardPresetAt(0)->GetId();
    m.ClearAll();
    EXPECT_EQ(m.GetStandardCutPreset(), nullptr);
    EXPECT_EQ(m.GetStandardDrawPreset(), nullptr);
    EXPECT_EQ(m.FindPresetById(blade), nullptr);
    // The custom presets survive ClearAll, which makes one of them a valid current preset for an
    // empty manager.
    EXPECT_EQ(m.GetCurrentPreset(nullptr), &m.GetCustomCutPreset());
    EXPECT_EQ(m.IndexOfStandardCutPreset(), -1);
}

TEST(BladePresetFile, ElementReadsMaskFromAttributesAndWritesThemInOrder) {
    TempDir dir;
    const auto file =
        dir.write("Blade_X.xml", PresetFile("<blade_presets name=\"Set\" lock=\"true\">"
                                            "<preset name=\"a &amp; b\" ovi=\"2\" bo=\"12\" "
                                            "type=\"draw\" /></blade_presets>"));
    CQZ_MivoBladePresetManager m;
    ASSERT_TRUE(m.LoadFromFile(PathOf(file), false));
    ASSERT_EQ(m.CountUserPresets(), 1);
    const CQZ_MivoBladePreset& p = *m.GetUserPresetAt(0);
    // Each attribute present sets its bit: bo gives 1 and ovi gives 8, together 0x9. The input has
    // ovi before bo, while the saved text below always has bo first.
    EXPECT_EQ(p.valueMask, 0x9);
    EXPECT_EQ(p.bladeOffset, 12);
    EXPECT_EQ(p.overcutChoice, 2);
    EXPECT_EQ(p.type, PRESET_TYPE_DRAW);
    EXPECT_EQ(N(m.name), "Set");

    const auto saved = dir / "saved.xml";
    EXPECT_TRUE(m.SaveToFile(PathOf(saved), false));  // not modified: nothing written
    EXPECT_FALSE(std::filesystem::exists(saved));
    // The second argument forces the write although nothing was modified since loading.
    ASSERT_TRUE(m.SaveToFile(PathOf(saved), true));
    const std::string text = testing_support::readFile(saved);
    EXPECT_NE(text.find("<blade_presets name=\"Set\" >\n"
                        "<preset name=\"a &amp; b\" bo=\"12\" ovi=\"2\" type=\"draw\" />\n"
                        "</blade_presets>"),
              std::string::npos)
        << text;
    EXPECT_TRUE(XmlLintAccepts(saved));

    CQZ_MivoBladePresetManager again;
    ASSERT_TRUE(again.LoadFromFile(PathOf(saved), false));
    ASSERT_EQ(again.CountUserPresets(), 1);
    EXPECT_TRUE(again.GetUserPresetAt(0)->EqualValues(p));
    EXPECT_EQ(again.GetUserPresetAt(0)->valueMask, p.valueMask);
}

TEST(BladePresetFile, HostileFilesAreRefusedOrReadWithCheckedValues) {
    TempDir dir;
    // A bad number does not spoil the file, it reads as 0: so do "12abc" and 99999999999, which is
    // not clamped. Numbers are decimal, so "010" is 10 here, not 8. A file is refused as a whole
    // when it is cut off (60 bytes end inside the preset tag, after its name), has no preset set,
    // or is padded with 5 MiB of blanks.
    const struct {
        const char* label;
        std::string bytes;
        bool loads;
        int presets;
        int offset;  // of the first preset
    } cases[] = {
        {"truncated", PresetFile("<blade_presets><preset name=\"a\" bo=\"1").substr(0, 60), false,
         0, 0},
        {"no preset set", PresetFile("<other/>"), false, 0, 0},
        {"not a number", PresetFile("<blade_presets><preset bo=\"12abc\"/></blade_presets>"), true,
         1, 0},
        {"octal-looking", PresetFile("<blade_presets><preset bo=\"010\"/></blade_presets>"), true,
         1, 10},
        {"too large", PresetFile("<blade_presets><preset bo=\"99999999999\"/></blade_presets>"),
         true, 1, 0},
        {"negative", PresetFile("<blade_presets><preset bo=\"-2147483648\"/></blade_presets>"),
         true, 1, -2147483647 - 1},
        {"oversized",
         PresetFile("<blade_presets>" + std::string(5 << 20, ' ') + "</blade_presets>"), false, 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir.write("Blade_h.xml", c.bytes);
        CQZ_MivoBladePresetManager m;
        EXPECT_EQ(m.LoadFromFile(PathOf(file), false), c.loads);
        ASSERT_EQ(m.CountUserPresets(), c.presets);
        // A refused file leaves no preset to look at.
        if (c.presets) {
            EXPECT_EQ(m.GetUserPresetAt(0)->bladeOffset, c.offset);
        }
    }
    CQZ_MivoBladePresetManager m;
    EXPECT_FALSE(m.LoadFromFile(PathOf(dir / "missing.xml"), false));
    EXPECT_FALSE(m.LoadFromFile(CQZ_FilePath(), false));
}

// An overlong name is shortened to 256 characters; the preset itself still loads.
TEST(BladePresetFile, LongNamesAreCut) {
    TempDir dir;
    const std::string name(5000, 'n');
    const auto file = dir.write("Blade_l.xml", PresetFile("<blade_presets><preset name=\"" + name +
                                                          "\" bo=\"1\"/></blade_presets>"));
    CQZ_MivoBladePresetManager m;
    ASSERT_TRUE(m.LoadFromFile(PathOf(file), false));
    EXPECT_EQ(m.GetUserPresetAt(0)->name.Length(), 256u);
}
