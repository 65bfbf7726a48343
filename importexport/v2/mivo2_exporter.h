#pragma once
// A page saved for older releases as a version-2 project: not the design's
// own objects but what a cut of the page would make, each result a layer
// holding one plain shape with its outline and fill colour.
#include <cstdint>

#include "importexport/framework/exporter.h"

class CQZ_MivoObject;
class CQZ_XmlWriter;

class CQZ_MivoObjectExporterMivo2 : public CQZ_MivoObjectExporter {
public:
    CQZ_MivoObjectExporterMivo2() = default;

    // False without a page or when the file cannot be written; an existing
    // file is replaced only by a complete new one.
    bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                const EXPORTER_OPTIONS& options) override;

    std::int32_t widthUnits = 0;
    std::int32_t heightUnits = 0;
    std::int32_t layerCounter = 1;
    std::int32_t shapeCounter = 1;

private:
    void WriteLayer(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
};
