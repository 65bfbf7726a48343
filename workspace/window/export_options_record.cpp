/*
 * Turns the record edited by the options dialogs into the renderer's options, maps resolutions to
 * list positions and back, and holds the last-used record. The conversion leaves the tile fields
 * and the Design Space switch alone, so callers initialize the target first.
 */
#include "workspace/window/export_options_record.h"

#include "importexport/image_export/export_image_options.h"

void EXPORT_OPTIONS_RECORD::ToRenderOptions(EXPORT_IMAGE_OPTIONS& render) const {
    render.resolution_x = resolution;
    render.resolution_y = resolution;
    render.show_reg_marks = regMarks ? 1 : 0;
    render.selection_only = selectionOnly ? 1 : 0;
    render.transparent_background = transparent ? 1 : 0;
    render.image_export = renderFlag ? 1 : 0;
    render.crop_to_objects = crop ? 1 : 0;
    render.crop_border_x = borderX;
    render.crop_border_y = borderY;
    render.background_color = background;
    render.drop_shadow = dropShadow ? 1 : 0;
    render.shadow_per_object = shadowOnLayers ? 1 : 0;
    render.shadow_offset_x = shadowOffsetX;
    render.shadow_offset_y = shadowOffsetY;
    render.shadow_opacity = shadowOpacity;
    render.shadow_blur = shadowBlur;
    render.shadow_color = shadowColor;
}

int ExportResolutionIndex(std::int32_t resolution) {
    // Starts at 1 because index 0 is also the fallback: 300 gives 5, while 72 and an unlisted 200
    // both give 0.
    for (int i = 1; i < 7; ++i)
        if (kExportResolutions[i] == resolution) return i;
    return 0;
}

std::int32_t ExportResolutionOf(int index) {
    return index >= 0 && index < 7 ? kExportResolutions[index] : 72;
}

EXPORT_OPTIONS_MEMORY& LastUsedExportOptions() {
    // Created on the first call and shared by all callers, so a change made through the reference
    // is seen by the next NewExportOptions.
    static EXPORT_OPTIONS_MEMORY memory;
    return memory;
}
