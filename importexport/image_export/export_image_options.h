#pragma once
// EXPORT_IMAGE_OPTIONS: what the export dialogs and printing ask of a page
// rendering (resolution, crop, background, drop shadow, marks), and what the
// vector exports of the same page take from it. A plain record copied by
// value; it owns no memory.
#include <cstdint>

#include "foundation/system/color.h"

struct EXPORT_IMAGE_OPTIONS {
    double resolution_x = 96.0;  // dots per inch
    double resolution_y = 96.0;
    // Unit mode handed to the vector exporters: 0 pixels at the resolution,
    // 1 inches, 2 centimetres, 3 millimetres.
    std::uint32_t document_units = 0;
    std::uint8_t show_reg_marks = 0;
    std::uint8_t show_reg_mark_guides = 0;  // single shadow and no shadow only
    std::uint8_t selection_only = 0;
    std::uint8_t transparent_background = 0;
    std::uint8_t design_space_compatible = 0;
    std::uint8_t image_export = 0;   // set for image exports, clear for printing
    std::uint8_t render_to_dib = 0;  // 24-bit DIB store (printing) instead of ARGB
    std::uint8_t crop_to_objects = 0;
    double crop_border_x = 0.0;  // inches, left and right of the objects
    double crop_border_y = 0.0;  // inches, above and below
    CQZ_Color background_color{1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    CQZ_Color shadow_color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    std::uint8_t drop_shadow = 0;
    std::uint8_t shadow_per_object = 0;  // one shadow under each top-level object
    double shadow_offset_x = 0.5;        // inches, to the right
    double shadow_offset_y = 0.1;        // inches, downwards
    double shadow_opacity = 0.5;         // 0..1
    double shadow_blur = 5.0;            // standard deviation of the blur, output pixels
    double area_left = 0.0, area_top = 0.0, area_right = 0.0, area_bottom = 0.0;  // inches
    std::uint8_t use_area = 0;  // restrict the bitmap to the area (printing)
    void* tile_list = nullptr;  // the page's tile list (not owned)
    std::uint8_t export_tiles = 0;
};

// The defaults: 96 dpi, white background, black shadow, nothing else set.
EXPORT_IMAGE_OPTIONS* InitExportImageOptions(EXPORT_IMAGE_OPTIONS* options);
EXPORT_IMAGE_OPTIONS* CopyExportImageOptions(EXPORT_IMAGE_OPTIONS* destination,
                                             const EXPORT_IMAGE_OPTIONS* source);
