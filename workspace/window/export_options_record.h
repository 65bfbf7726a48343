#pragma once
// EXPORT_OPTIONS_RECORD: what the export options dialogs show and edit
// before a page is written as SVG, PDF or a picture, and the last-used copy
// of it that lives while the program runs (never saved). The renderer's own
// options (EXPORT_IMAGE_OPTIONS of the picture export) are made from it.
#include <cstdint>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"

struct EXPORT_IMAGE_OPTIONS;

// Bits of `offered`: which optional switches a dialog shows.
enum : std::uint32_t {
    EXPORT_OFFER_SELECTION = 4,
    EXPORT_OFFER_TRANSPARENT = 8,
    EXPORT_OFFER_DESIGN_SPACE = 16,
};

// The export kinds RunExportDialog hands through the file dialog's request:
// the Tiling dialog's Export asks for one file per tile of the page.
enum : std::int32_t {
    EXPORT_KIND_PAGE = 0,
    EXPORT_KIND_TILES = 1,
};

struct EXPORT_OPTIONS_RECORD {
    std::uint32_t offered = 0;
    std::int32_t renderKind = 0;  // 0..3, passed on
    std::int32_t resolution = 72;  // dots per inch
    bool regMarks = false;
    bool selectionOnly = false;
    bool transparent = false;
    bool designSpace = false;  // forces 72 dpi
    bool renderFlag = false;
    CQZ_FilePath outputPath;
    bool crop = false;
    double borderX = 0.0;  // inches
    double borderY = 0.0;
    CQZ_Color background{1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    CQZ_Color shadowColor{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    bool dropShadow = false;
    bool shadowOnLayers = false;
    double shadowOffsetX = 0.1;  // inches
    double shadowOffsetY = 0.1;
    double shadowOpacity = 0.5;  // 0..1
    double shadowBlur = 5.0;

    void CopyFrom(const EXPORT_OPTIONS_RECORD& other) { *this = other; }
    // The renderer's options: everything but the Design Space switch.
    void ToRenderOptions(EXPORT_IMAGE_OPTIONS& render) const;
};

// The seven resolutions of the dialogs' list, index 0..6.
inline constexpr std::int32_t kExportResolutions[7] = {72, 90, 96, 150, 172, 300, 600};
// The list index of a resolution; 0 (72 dpi) for any other value.
int ExportResolutionIndex(std::int32_t resolution);
// The resolution of a list index; 72 outside 0..6.
std::int32_t ExportResolutionOf(int index);

// The last-used options the dialogs store while they read their controls;
// `stored` stays false until one has.
struct EXPORT_OPTIONS_MEMORY {
    EXPORT_OPTIONS_RECORD options;
    bool stored = false;
};
EXPORT_OPTIONS_MEMORY& LastUsedExportOptions();
