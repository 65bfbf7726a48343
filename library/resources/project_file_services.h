#pragma once
// What the project readers and writers ask of the program's libraries: the
// pens of the default pen library, the stones of the default rhinestone
// library, the pattern fills with their cache files, the shape operations'
// line fills and the cutter model's material presets.
#include "projectfile/v456/attribute_elements.h"

class CQZ_LibraryMeskAttributeServices : public CQZ_MeskAttributeServices {
public:
    bool DescribePen(const CQZ_PenRecord& pen, CQZ_String& name, CQZ_String& setName) override;
    const CQZ_PenRecord* FindPen(const CQZ_String& setName, const CQZ_Color& colour,
                                 const CQZ_String& name) override;
    const RHINESTONE_LIBRARY_ENTRY* DefaultStoneAt(std::int32_t index) override;

    void InitLineFill(MESK_LINE_FILL& values) override;
    bool DescribeLineFill(const CQZ_LineFillSettingsRecord& record,
                          MESK_LINE_FILL& values) override;
    std::unique_ptr<CQZ_LineFillSettingsRecord> MakeLineFill(const MESK_LINE_FILL& values) override;
    bool DescribeCutPreset(const CQZ_CutMaterialPresetRecord& record,
                           MESK_CUT_PRESET& values) override;
    std::unique_ptr<CQZ_CutMaterialPresetRecord> MakeCutPreset(
        const MESK_CUT_PRESET& values) override;

    bool DescribePatternFill(const CQZ_PatternFillRecord& record, MESK_PATTERN_FILL& fill) override;
    CQZ_PatternFillPtr MakePatternFill(const MESK_PATTERN_FILL& fill) override;
    std::uint32_t NextPatternNumber() override;
    void AddCacheRef(MESK_PATTERN_FILL& fill) override;
    void ReleaseCacheRef(MESK_PATTERN_FILL& fill) override;
    // A file that names the cache file of a picture in use gets new numbers,
    // so it never overwrites another fill's picture.
    bool StoreImageData(MESK_PATTERN_FILL& fill, const std::vector<std::uint8_t>& bytes,
                        std::int32_t dataKind, bool importCopy) override;
    bool WriteThumbnail(MESK_PATTERN_FILL& fill, const CQZ_Image& image) override;
    bool GetCachedData(const MESK_PATTERN_FILL& fill, std::vector<std::uint8_t>& out) override;
    bool LoadCachedImage(const MESK_PATTERN_FILL& fill, CQZ_Image& image) override;
    bool LoadSourceImage(const CQZ_FilePath& path, CQZ_Image& image) override;
};

// Installs the services for the project files (the program's own object).
void InstallProjectFileServices();
