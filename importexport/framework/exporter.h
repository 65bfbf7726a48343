#pragma once
// The base of every exporter, and the options each export receives.
#include <cstdint>

class CQZ_FilePath;
struct PROJECT_DOCUMENT;
struct PAGE_DATA;

struct EXPORTER_OPTIONS {
    double resolution = 0.0;  // dots per inch
    std::uint8_t selected_only = 0;
    std::uint8_t show_reg_marks = 0;
    std::uint8_t design_space_compatible = 0;
    // Inches; exporters overwrite them with the size they export.
    double page_width = 1.0;
    double page_height = 1.0;
    double pen_width = 0.35;  // millimetres
    std::int32_t velocity = 32;
    std::int32_t units_per_inch = 1016;
    std::int32_t mirror_mode = 0;  // 0 none, 1 x, 2 y, 3 both
    // Curve flattening: 1 gives 30 units per segment, 2 gives 10, others 40.
    std::int32_t curve_step_mode = 1;
    std::int32_t units_mode = 0;  // 0 pixels, 1 inch, 2 centimetre, 3 millimetre
    std::uint8_t export_tiles = 0;
    void* tile_list = nullptr;  // the page's tile list, may be null
};

class CQZ_MivoObjectExporter {
public:
    virtual ~CQZ_MivoObjectExporter() = default;

    // Writes the page of the document; true only when the file was written.
    virtual bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                        const EXPORTER_OPTIONS& options);

protected:
    CQZ_MivoObjectExporter() = default;
    CQZ_MivoObjectExporter(const CQZ_MivoObjectExporter&) = delete;
    CQZ_MivoObjectExporter& operator=(const CQZ_MivoObjectExporter&) = delete;

    PROJECT_DOCUMENT* document = nullptr;
    PAGE_DATA* page = nullptr;
    EXPORTER_OPTIONS options;
};
