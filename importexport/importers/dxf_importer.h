#pragma once
// The DXF importer: one black, unfilled shape per drawn entity in a folder
// named after the file (a filled one per hatch, solid or trace), scaled from
// the drawing's units, with touching open segments joined and the y axis
// turned to point down. A DWG drawing has no
// reader here: the import answers null and the status says why.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "importexport/framework/importer.h"
#include "importexport/importers/dxf_reader.h"
#include "importexport/importers/dxf_units.h"

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;

class CQZ_MivoObjectImporterDxf : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterDxf();
    ~CQZ_MivoObjectImporterDxf() override;

    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;
    virtual CQZ_MivoObject* ImportDwg(const CQZ_FilePath& path, std::uint32_t importFlags);
    virtual void OnHeader(const DXF_HEADER& header);
    virtual void BeginBlock(const DXF_BLOCK& block);
    virtual void EndBlock();
    virtual void Insert(const DXF_INSERT& insert);
    virtual void AddText() {}
    virtual void AddMultiLineText() {}
    virtual void AddLeader(const DXF_LEADER& leader);
    virtual void AddDimStyle(const DXF_DIMENSION_STYLE& style);
    virtual void BeginPolyline();
    virtual void EndPolyline(bool closed);
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void AddCircle(double cx, double cy, double r);
    virtual void AddEllipse(const DXF_ELLIPSE& ellipse);
    virtual void SetEntityHandle(const std::string& handle);
    virtual void BeginFill();
    virtual void SetLoopSources(const std::vector<std::string>& handles);
    virtual void EndFill();

    CQZ_MivoObjectShape* NewShape();
    const DXF_DIMENSION_STYLE& FindDimStyle(const std::string& name) const;
    void AddArc(double cx, double cy, double r, double start, double end, bool clockwise, bool finish);
    void AddArcPiece(double cx, double cy, double r, double a0, double a1);
    void ClearBlocks();

    CQZ_MivoObject* container = nullptr;
    CQZ_MivoObjectShape* currentShape = nullptr;
    CQZ_MivoObject* blockGroup = nullptr;
    CQZ_MivoObject* savedContainer = nullptr;
    std::unique_ptr<DXF_BLOCK> currentBlock;
    std::map<std::string, CQZ_MivoObject*> blocks;  // owned
    std::map<std::string, DXF_DIMENSION_STYLE> dimensionStyles;
    DXF_DIMENSION_STYLE defaultDimensionStyle;
    bool inPolyline = false;
    // $INSUNITS code: 1 inch, 4 millimetre, ...; the header's (or the unit
    // it implies) unless the caller forces one with unitsOverride.
    std::int32_t units = kDxfInches;
    bool unitsOverride = false;
    // What the drawing held that the import left out, for the user; empty
    // when nothing was.
    std::u16string message;

private:
    // A loop of a filled entity that other entities of the drawing draw too.
    struct SourcedLoop {
        CQZ_MivoObjectShape* fill;
        BEZIER_PATH* path;
        std::vector<std::string> sources;
    };

    void CommitPath();
    // An associative hatch's loops whose entities are all drawn become the
    // fill of those entities' shapes instead of outlines of their own.
    void FillSourcedLoops();
    void AppendToContainer(CQZ_MivoObject* object);
    // The group of the block being defined, made on its first object.
    void EnsureBlockGroup();

    // How deep each block's inserts nest, and what all inserts have copied:
    // drawings whose blocks insert each other again and again stay bounded.
    std::map<std::string, int> blockDepth_;
    std::map<std::string, POINT_2D> blockBase_;
    std::size_t copiedObjects_ = 0;
    // The handle of the entity being drawn, and the shapes each handle drew
    // (in the drawing or the block being defined).
    std::string entityHandle_;
    std::map<std::string, std::vector<CQZ_MivoObjectShape*>> handleShapes_;
    CQZ_MivoObjectShape* fillShape_ = nullptr;
    std::vector<std::string> loopSources_;
    std::vector<SourcedLoop> sourcedLoops_;
};

// "Not imported: 2 TEXT, 1 DIMENSION." for what a drawing left out; empty
// for nothing.
std::u16string DxfLeftOutMessage(const std::map<std::string, std::size_t>& leftOut);

// The user's text for an import status of the DXF importer; empty for 0.
std::u16string DxfImportStatusMessage(std::int32_t status);
