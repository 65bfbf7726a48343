#pragma once
// The attachment records an object keeps when no installed library makes
// them (the shape operations' line fills, the design library's pattern
// fills and their cache, the cutter model's presets): each holds what the
// file said, and the element writers write it back unchanged, so that a
// project read and saved again loses none of them whatever libraries the
// program has. A kept pattern fill holds its picture's bytes in memory and
// has no cache files.
#include <cstdint>

#include "model/object/cut_material_preset_record.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/pattern_fill_record.h"
#include "projectfile/v456/attribute_elements.h"

class CQZ_MeskKeptLineFill : public CQZ_LineFillSettingsRecord {
public:
    explicit CQZ_MeskKeptLineFill(const MESK_LINE_FILL& read) : values(read) {}
    CQZ_LineFillSettingsRecord* Clone() const override { return new CQZ_MeskKeptLineFill(values); }
    std::uint8_t GetKeepFlag() const override { return values.keepOutline ? 1 : 0; }

    MESK_LINE_FILL values;
};

class CQZ_MeskKeptCutPreset : public CQZ_CutMaterialPresetRecord {
public:
    explicit CQZ_MeskKeptCutPreset(const MESK_CUT_PRESET& read) : values(read) {}
    CQZ_CutMaterialPresetRecord* CreateDefault() const override;
    int GetAction() const override { return values.type; }
    // Another kept preset of the same type and name.
    bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const override;
    // Only from another kept preset; a preset of another kind changes nothing.
    void CopyFrom(const CQZ_CutMaterialPresetRecord& other) override;
    void ClearName() override { values.name = CQZ_String(); }

    MESK_CUT_PRESET values;
};

class CQZ_MeskKeptPatternFill : public CQZ_PatternFillRecord {
public:
    // The fill as read, without its cache paths and reference.
    explicit CQZ_MeskKeptPatternFill(const MESK_PATTERN_FILL& read);
    CQZ_PatternFillRecord* Clone() const override { return new CQZ_MeskKeptPatternFill(fill); }
    const CQZ_FilePath& GetThumbnailFile() const override { return fill.thumbnail; }
    void ReleaseCacheRef() override {}
    // Any setting or the picture differs (the source path is not compared).
    bool IsDifferent(const CQZ_PatternFillRecord& other) const override;

    MESK_PATTERN_FILL fill;
};

// What a record kept or made by the installed services says; false for a
// record neither describes.
bool DescribeLineFillRecord(const CQZ_LineFillSettingsRecord& record, MESK_LINE_FILL& values);
bool DescribeCutPresetRecord(const CQZ_CutMaterialPresetRecord& record, MESK_CUT_PRESET& values);
