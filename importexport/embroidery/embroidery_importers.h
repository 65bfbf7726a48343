#pragma once
// The importers of embroidery stitch files: a folder named after the file
// with one open outline per colour block, stroked in its thread colour.
// Every format but PES is mirrored, its y axis growing upwards.
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"
#include "importexport/framework/importer.h"

class CQZ_MivoObject;
class CQZ_MivoObjectShape;
struct EMBROIDERY_PATH_SINK;

class CQZ_MivoObjectImporterDst : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterDst();

    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;

    // The drawing calls of the reader; coordinates in inches.
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void BeginShape();
    virtual void EndShape();
    virtual void SetColor(std::uint32_t color);

    std::vector<CQZ_MivoObject*> created;  // the folders made (not owned)
    CQZ_MivoObject* container = nullptr;
    CQZ_MivoObjectShape* currentShape = nullptr;
    CQZ_String title;
    std::int32_t pointCounter = 0;

protected:
    // The format's read through `sink` (bound to this importer).
    virtual bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path);
    // Whether the design's y axis grows upwards.
    virtual bool Mirrored() const { return true; }

private:
    void CommitPath();
};

class CQZ_MivoObjectImporterExp : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};
class CQZ_MivoObjectImporterHus : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};
class CQZ_MivoObjectImporterJef : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};
class CQZ_MivoObjectImporterPes : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
    bool Mirrored() const override { return false; }
};
class CQZ_MivoObjectImporterSew : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};
class CQZ_MivoObjectImporterVip : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};
class CQZ_MivoObjectImporterXxx : public CQZ_MivoObjectImporterDst {
protected:
    bool ReadDesign(EMBROIDERY_PATH_SINK& sink, const CQZ_FilePath& path) override;
};

// Installs the eight importers in the import job's pattern table.
void InstallEmbroideryImporters();
