// Tool data: applying and storing blade and material presets by their masks,
// the blade preset a material preset's holder chooses, and preset references
// that outlive the presets.
#include "cutter/settings/tool_data.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cutter/settings/cutter_settings.h"
#include "platform/text/utf.h"

namespace {

std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

// Settings with their standard presets and one holder.
struct Fixture {
    CQZ_MivoCutterSettings settings{nullptr, u"M"};
    // Prepares the settings in the order that MarkedSettings uses in the file tests: presets
    // first, then the filter, then the tool data. The default holder count is kept.
    Fixture() {
        settings.ResetBladePresets();
        settings.ResetMaterialPresets();
        settings.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
        settings.toolData.BuildToolData();
    }
    // Dereferences without a check, so holder 0 must exist, which BuildToolData has seen to. The
    // reference points into this fixture and must not outlive it.
    CQZ_MivoCutterSettingsToolData& Cut() { return *settings.GetCutToolData(0); }
};

// A material preset whose every value differs from a fresh tool's.
std::unique_ptr<CQZ_MivoCutMaterialPreset> FullPreset(std::uint32_t mask) {
    // Every value is a different number, from 3 to 15 plus 31 and 32, so one copied into the wrong
    // field can be recognised. The mask only says which of them count; all are filled in
    // regardless.
    auto p = std::make_unique<CQZ_MivoCutMaterialPreset>(u"P", 31, 32, PRESET_TYPE_CUT);
    p->valueMask = mask;
    p->bladeDepth = 3;
    p->bladeOffset = 4;
    p->bladeOffsetChoice = 5;
    p->overcut = 6;
    p->overcutChoice = 7;
    p->multiCut = 8;
    p->scorePressure = 9;
    p->quality = 10;
    p->upSpeed = 11;
    p->liftSpeed = 12;
    p->plungeSpeed = 13;
    p->startDepth = 14;
    p->endDepth = 15;
    return p;
}

// The tool's offset, overcut, depth, offset choice, overcut choice, passes,
// speed, pressure, score pressure, quality, up, lift and plunge speeds, start
// and end depths.
using ToolValues = std::array<double, 15>;

// Puts the fields into one array so that a single comparison also covers those a case must leave
// alone. Converting 32-bit integers to double is exact, so comparing with == is sound.
ToolValues ValuesOf(const CQZ_MivoCutterSettingsToolData& t) {
    const auto d = [](std::int32_t v) { return static_cast<double>(v); };
    // The order must stay the same as in the expected rows below, since those are matched by
    // position alone.
    return {t.bladeOffset,      t.overcut,         d(t.bladeDepth), d(t.bladeOffsetChoice),
            d(t.overcutChoice), d(t.passes),       d(t.cutSpeed),   d(t.pressure),
            d(t.scorePressure), d(t.qualityIndex), d(t.upSpeed),    d(t.liftSpeed),
            d(t.plungeSpeed),   d(t.startDepth),   d(t.endDepth)};
}

}  // namespace

TEST(ToolData, ApplyMaterialPresetTakesTheValuesOfItsMask) {
    // Fresh cut tool: offset 12, overcut 40, depth 1, passes 1, the rest 0.
    const struct {
        const char* label;
        std::uint32_t mask;
        // With 0x8 | 0x10 the offset becomes 4 and the choice stays 0, although the preset holds
        // 5. With 0x10 alone the offset stays 12 and the choice becomes 5. Overcut follows the
        // same rule with 0x20 and 0x40.
        ToolValues expected;
    } cases[] = {
        {"nothing", 0, {12, 40, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"offset value wins over choice",
         0x8 | 0x10,
         {4, 40, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"offset choice", 0x10, {12, 40, 1, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"overcut value and choice", 0x20 | 0x40, {12, 6, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"overcut choice", 0x40, {12, 40, 1, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"speeds and pressures",
         0x1 | 0x2 | 0x20000 | 0x1000 | 0x2000 | 0x4000,
         {12, 40, 1, 0, 0, 1, 31, 32, 9, 0, 11, 12, 13, 0, 0}},
        {"depths, passes, quality",
         0x10000 | 0x80 | 0x100 | 0x400 | 0x800,
         {12, 40, 3, 0, 0, 8, 0, 0, 0, 10, 0, 0, 0, 14, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.Cut().ApplyMaterialPreset(FullPreset(c.mask).get());
        const ToolValues got = ValuesOf(f.Cut());
        EXPECT_EQ(got, c.expected);
    }
    Fixture f;
    // A null preset is accepted and changes nothing.
    f.Cut().ApplyMaterialPreset(nullptr);
    EXPECT_EQ(f.Cut().bladeOffset, 12);
}

// The opposite direction: the tool has offset 12, choice 2, speed 22 and quality 7, the preset 4,
// 5, 31 and 10. A field that is not stored keeps the preset's number, so each result shows where
// it came from.
TEST(ToolData, StoreToMaterialPresetWritesTheMaskOrEverything) {
    const struct {
        const char* label;
        std::uint32_t mask;
        // When set, the mask no longer limits what is stored. In the last case it is only 0x10,
        // yet offset 12, speed 22 and quality 7 are all written, while the choice stays 5.
        bool all;
        int offset, offsetChoice, speed, quality;
    } cases[] = {
        {"mask value and choice", 0x8 | 0x10, false, 12, 5, 31, 10},
        {"mask choice only", 0x10 | 0x100, false, 4, 2, 31, 7},
        {"all: value, never the choice", 0x10, true, 12, 5, 22, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.Cut().bladeOffsetChoice = 2;
        f.Cut().cutSpeed = 22;
        f.Cut().qualityIndex = 7;
        auto preset = FullPreset(c.mask);
        f.Cut().StoreToMaterialPreset(preset.get(), c.all);
        EXPECT_EQ(preset->bladeOffset, c.offset);
        EXPECT_EQ(preset->bladeOffsetChoice, c.offsetChoice);
        EXPECT_EQ(preset->speed, c.speed);
        EXPECT_EQ(preset->quality, c.quality);
        // Storing fills in values but never changes which of them the preset applies, even when
        // everything is stored.
        EXPECT_EQ(preset->valueMask, c.mask);
    }
}

// Each case applies a preset to a fresh tool and then stores that tool into another preset with
// the same mask, so both directions are checked for one set of bits.
TEST(ToolData, ApplyAndStoreBladePresetByMask) {
    const struct {
        const char* label;
        int mask, type;
        double offset, overcut;
        int offsetChoice, overcutChoice, kind;
        bool marked;
    } cases[] = {
        {"values", 0x3, PRESET_TYPE_DRAW, 7, 9, 0, 0, TOOL_HOLDER_PEN, false},
        {"choices", 0xC, PRESET_TYPE_CUT, 12, 40, 7, 9, TOOL_HOLDER_BLADE, false},
        // Type 5 leaves the holder kind; the offset sits in the choice, the value wins.
        {"value wins, mark", 0x1 | 0x4 | 0x40, 5, 0, 40, 0, 0, TOOL_HOLDER_BLADE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        // The same 7 and 9 are passed each time, and the mask decides whether they count as values
        // or choices: 0x3 changes offset and overcut, 0xC changes the two choices and leaves 12
        // and 40.
        CQZ_MivoBladePreset preset(u"b", 7, 9, c.mask, c.type);
        f.Cut().ApplyBladePreset(&preset);
        EXPECT_EQ(f.Cut().bladeOffset, c.offset);
        EXPECT_EQ(f.Cut().overcut, c.overcut);
        EXPECT_EQ(f.Cut().bladeOffsetChoice, c.offsetChoice);
        EXPECT_EQ(f.Cut().overcutChoice, c.overcutChoice);
        EXPECT_EQ(f.Cut().holderKind, c.kind);
        EXPECT_EQ(f.Cut().presetMarked, c.marked);

        // Type 9 is a placeholder that storing must replace with the tool's holder kind.
        CQZ_MivoBladePreset stored(u"s", 0, 0, c.mask, 9);
        f.Cut().bladeOffset = 3.9;
        f.Cut().bladeOffsetChoice = 4;
        f.Cut().StoreToBladePreset(&stored);
        EXPECT_EQ(stored.type, c.kind);
        // The preset holds whole numbers, so 3.9 is cut to 3 and not rounded to 4. Without bit 0x1
        // the offset is not stored and stays 0.
        EXPECT_EQ(stored.bladeOffset, (c.mask & 0x1) ? 3 : 0);
        // Value and choice exclude each other here too. Mask 0x45 has both bits, so the choice
        // stays 0; mask 0xC has only the choice bits, and 4 is stored.
        EXPECT_EQ(stored.bladeOffsetChoice, (c.mask & 0x1) ? 0 : 4);
        EXPECT_EQ(stored.valueMask, c.mask);
    }
}

// The preset's type has the last word over the holder it names. A cut preset that names "Pen"
// still ends with "Blade", and a draw preset that names "Blade" ends with "Pen".
TEST(ToolData, AMaterialPresetsHolderChoosesABladePresetOfItsType) {
    const struct {
        const char* label;
        const char16_t* holder;
        bool holderLocked;
        int type;
        const char* chosen;
    } cases[] = {
        {"draw preset naming a cut blade", u"Blade", true, PRESET_TYPE_DRAW, "Pen"},
        {"cut preset naming the cut blade", u"Blade", true, PRESET_TYPE_CUT, "Blade"},
        {"unlocked holder found by values", u"Whatever", false, PRESET_TYPE_CUT, "Blade"},
        {"cut preset naming the pen", u"Pen", true, PRESET_TYPE_CUT, "Blade"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        CQZ_MivoCutMaterialPreset preset(u"m", 1, 1, c.type);
        preset.holder.Assign(c.holder);
        // If unlocked, the name need not exist: "Whatever" matches no preset, and the blade is
        // found by its values instead.
        preset.holderLocked = c.holderLocked;
        // Adds the holder bit to the mask the preset already has, since only masked values are
        // applied.
        preset.valueMask |= MATERIAL_HOLDER;
        f.Cut().ApplyMaterialPreset(&preset);
        ASSERT_NE(f.Cut().GetBladePreset(), nullptr);
        EXPECT_EQ(N(f.Cut().GetBladePreset()->name), c.chosen);
        // Holder kinds and preset types are compared directly, so the two sets of constants must
        // keep the same numbers for cut and draw.
        EXPECT_EQ(f.Cut().holderKind, c.type);
    }
}

// Selects user presets, copies the tool in two ways, deletes the presets and expects the tool and
// its copies to return null instead of a pointer to a destroyed object.
TEST(ToolData, DeletedPresetsAreNoLongerReachable) {
    Fixture f;
    CQZ_MivoCutMaterialPresetManager& materials = *f.settings.GetMaterialPresets();
    materials.AddUserPreset(std::make_unique<CQZ_MivoCutMaterialPreset>(u"Vinyl", 3, 4, 0), 0);
    materials.ApplyFilter(MATERIAL_FILTER_ALL);
    CQZ_MivoBladePresetManager& blades = *f.settings.GetBladePresets();
    blades.AddUserPreset(std::make_unique<CQZ_MivoBladePreset>(u"Deep", 30, 9, 3, 0));

    f.Cut().SetMaterialPreset(materials.GetUserPresetAt(0));
    f.Cut().SetBladePreset(blades.GetUserPresetAt(0));
    const auto copy = CQZ_MivoCutterSettingsToolData::Clone(f.Cut());
    // An object's copy through the object model's record refers to the same presets.
    const std::unique_ptr<CQZ_ToolDataRecord> record(
        static_cast<const CQZ_ToolDataRecord&>(f.Cut()).Clone());
    // A dynamic_cast to a reference throws std::bad_cast if the copy made through the base class
    // is not full tool data, so a sliced copy would fail here.
    const auto& recordCopy = dynamic_cast<const CQZ_MivoCutterSettingsToolData&>(*record);
    EXPECT_EQ(recordCopy.GetBladePreset(), blades.GetUserPresetAt(0));
    ASSERT_EQ(copy->GetMaterialPreset(), materials.GetUserPresetAt(0));
    int index = -1;
    EXPECT_EQ(f.Cut().LookupMaterialPreset(&index), materials.GetUserPresetAt(0));
    // The lookup index does not count user presets alone: the first one is 0 for GetUserPresetAt
    // but 4 here, and 3 for the blades.
    EXPECT_EQ(index, 4);
    EXPECT_EQ(f.Cut().LookupBladePreset(&index), blades.GetUserPresetAt(0));
    EXPECT_EQ(index, 3);

    ASSERT_TRUE(materials.DeleteUserPreset(0, 0));
    ASSERT_TRUE(blades.DeleteUserPresetAt(0));
    EXPECT_EQ(f.Cut().GetMaterialPreset(), nullptr);
    EXPECT_EQ(f.Cut().GetBladePreset(), nullptr);
    // The copies were made before the deletion and are not touched by the test afterwards, so each
    // must notice by itself that its preset is gone.
    EXPECT_EQ(copy->GetMaterialPreset(), nullptr);
    EXPECT_EQ(recordCopy.GetBladePreset(), nullptr);
    EXPECT_EQ(f.Cut().LookupMaterialPreset(&index), nullptr);

    // Clearing the whole manager must end references to standard presets as well, not only to
    // deleted user presets.
    f.Cut().SetMaterialPreset(materials.GetStandardPresetAt(0));
    materials.ClearAll();
    EXPECT_EQ(f.Cut().GetMaterialPreset(), nullptr);
}
