#pragma once
// The SVG exporter: one page of a project, or each tile of a tiled page, as
// an SVG 1.1 file through the SVG writer's elements. Layers and groups become
// groups, clip and mask groups a clipped group beside its clip path or mask,
// images inline PNG pictures and every other object one path of all its
// outlines. Coordinates are internal units times the unit mode's factor.
#include <string>
#include <vector>

#include "importexport/framework/exporter.h"

class CQZ_MivoObject;
struct CQZ_MivoTilingData_Tile;
struct SVG_DOCUMENT_WRITER;
class CQZ_FilePath;

namespace svgtk {
class CQZ_SvgObj;
}

// The namespace of the program's own root attributes ("mivo:dpi").
inline constexpr const char16_t* kMivoNamespaceUri = u"urn:vandrel:mivo";

// Set while the contents of a clip path or mask are written.
struct SVG_EXPORT_CONTEXT {
    bool insideClipPath = false;
    // A clip path's, not a mask's: only outlines count there.
    bool outlinesOnly = false;
};

class CQZ_MivoObjectExporterSvg : public CQZ_MivoObjectExporter {
public:
    // The whole page, or its tiles when asked and there are at least two.
    bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                const EXPORTER_OPTIONS& options) override;
    // The given objects instead of the page's layers; false without a list.
    virtual bool ExportObjects(PROJECT_DOCUMENT* document, PAGE_DATA* page,
                               const std::vector<CQZ_MivoObject*>* objects,
                               const CQZ_FilePath& path, const EXPORTER_OPTIONS& options);
    // Every tile, the first to the path and tile i + 1 to "<name>_T%02d.svg"
    // beside it; false when any tile failed (the others are still written).
    virtual bool ExportTiles(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                             const EXPORTER_OPTIONS& options);
    virtual bool ExportTile(int tileIndex, PROJECT_DOCUMENT* document, PAGE_DATA* page,
                            const CQZ_FilePath& path, const EXPORTER_OPTIONS& options);

    // The options as the last export left them: the resolution it used and
    // the page size in inches it wrote.
    const EXPORTER_OPTIONS& ExportedOptions() const { return options; }

    std::uint8_t write_ids = 1;
    std::uint8_t dashes_as_segments = 0;
    std::uint8_t skip_images = 0;
    std::uint8_t patterns_as_colour = 0;
    std::uint8_t gradients_as_colour = 0;
    std::uint8_t no_clipping = 0;
    double coordinate_factor = 1.0;
    const CQZ_MivoTilingData_Tile* current_tile = nullptr;

    // The tiles of options.tile_list (the page's tiling data), or none.
    static std::vector<const CQZ_MivoTilingData_Tile*> TilesOf(const EXPORTER_OPTIONS& options);
    // The file of tile `index` (0 is the path itself).
    static CQZ_FilePath TilePath(const CQZ_FilePath& path, int index);

private:
    // Takes the options, sets the flags and the factor and opens the file
    // for a page of width x height inches.
    bool Prepare(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                 const EXPORTER_OPTIONS& options, double width, double height,
                 SVG_DOCUMENT_WRITER& writer);
    void ExportRegMarks(SVG_DOCUMENT_WRITER& writer);
    bool ExportLayers(const std::vector<CQZ_MivoObject*>& objects, SVG_DOCUMENT_WRITER& writer);
};

// The recursive worker: writes the object into the parent (a container
// element), or straight into the document without one. False only when the
// object was skipped as invisible or unselected.
bool ExportSvgObject(CQZ_MivoObjectExporterSvg* exporter, CQZ_MivoObject* object,
                     SVG_EXPORT_CONTEXT context, svgtk::CQZ_SvgObj* parent,
                     SVG_DOCUMENT_WRITER& writer, bool markFlag);
