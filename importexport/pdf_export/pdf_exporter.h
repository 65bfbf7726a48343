#pragma once
// The PDF exporter: a page of the design as a one-page vector PDF at true
// size (72 points per inch): every visible object a filled and/or stroked
// path, gradient fills as shadings, clip groups as clipping paths around
// their content, pictures as image XObjects (JPEG pictures passed through as
// they are), and optionally the current cutter's registration marks. With
// tiles, one file per tile. Files are written whole or not at all.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cutter/paths/cut_shape_operations.h"
#include "importexport/framework/exporter.h"
#include "importexport/pdf_export/pdf_output.h"

class CQZ_MivoObject;
class CQZ_MivoPathList;
struct CQZ_MivoTilingData_Tile;

class CQZ_MivoObjectExporterPdf : public CQZ_MivoObjectExporter {
public:
    CQZ_MivoObjectExporterPdf() = default;

    // The page of the document; with export_tiles and a tile list of at
    // least two tiles (tile_list is the page's CQZ_MivoTilingData), one
    // file per tile through ExportTiles.
    bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                const EXPORTER_OPTIONS& options) override;
    // Tile 0 to the path itself, tile i >= 1 to "<file name>_T<i + 1>.pdf"
    // beside it. True only when every tile was written; failedTiles names
    // the others.
    virtual bool ExportTiles(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                             const EXPORTER_OPTIONS& options);
    virtual bool ExportTile(int index, PROJECT_DOCUMENT* document, PAGE_DATA* page,
                            const CQZ_FilePath& path, const EXPORTER_OPTIONS& options);

    std::vector<int> failedTiles;  // of the last ExportTiles
    // Why the last page was not written, when the PDF code could not be had
    // or its writer failed; empty otherwise.
    std::string error;
    double pointsPerUnit = 0.75;
    double pageWidthPoints = 0.0;
    double pageHeightPoints = 0.0;

private:
    // One page with the objects of the page (and marks), then the file.
    bool WritePage(const CQZ_FilePath& path);
    void WriteObject(CQZ_MivoObject* object, bool mark);
    void WriteLeaf(CQZ_MivoObject* leaf);
    void WriteImage(CQZ_MivoObject* image);
    void WritePaths(CQZ_MivoObject* object);
    // A clip or mask group: its content inside the outline of its last child.
    void WriteClipped(CQZ_MivoObject* group);
    // Adds the object's subpaths (a group's, all of its leaves') to the
    // current path; false when there were none.
    bool AppendClipPath(CQZ_MivoObject* object);
    void WriteMasked(CQZ_MivoObject* group);
    // The paths of the list, or only its closed (`open` 0) or open (1) ones.
    bool AppendPaths(const CQZ_MivoPathList& list, int style, int open = -1);
    // False when there is nothing to fill with: a gradient without stops.
    bool SetGradientFill(const CQZ_MivoObject& object);
    void WriteMarks();
    // Page coordinates of a point in internal units.
    double PageX(double x) const;
    double PageY(double y) const;

    PDF_OUTPUT* output = nullptr;
    int pass = 0;  // 0 while pictures are embedded, 1 while the page is drawn
    std::map<const CQZ_MivoObject*, PDF_IMAGE_REF> images;
    bool dashSegments = false;
    bool designSpace = false;
    const CQZ_MivoTilingData_Tile* tile = nullptr;
    CUT_RECT tileRect;                            // the tile with its overlaps
    double tileOriginX = 0.0, tileOriginY = 0.0;  // internal units
};
