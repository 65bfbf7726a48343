#pragma once
// HPGL plot files out: the page's cut outlines after the cut-path processor,
// as pen-up/pen-down instructions in plotter units (curves flattened).
#include <cstdint>
#include <string>

#include "importexport/framework/exporter.h"

class CQZ_MivoObject;
struct POINT_2D;

class CQZ_MivoObjectExporterPlt : public CQZ_MivoObjectExporter {
public:
    CQZ_MivoObjectExporterPlt() = default;

    // False without a page, with an empty path or when the file cannot be
    // written; an existing file is replaced only by a complete new one.
    bool Export(PROJECT_DOCUMENT* document, PAGE_DATA* page, const CQZ_FilePath& path,
                const EXPORTER_OPTIONS& options) override;

    // The instructions for one object (and its children) appended to `out`.
    void WriteObject(CQZ_MivoObject* object, std::string& out) const;

    std::int32_t widthUnits = 0;
    std::int32_t heightUnits = 0;

private:
    void WritePoint(const char* op, std::int32_t x, std::int32_t y, std::string& out) const;
    void WriteCurve(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                    double y3, std::string& out) const;
    double Units(double design) const;
};

// The length of the polyline through a cubic sampled at 50 equal steps.
double ApproximateCubicLength(double x0, double y0, double x1, double y1, double x2, double y2,
                              double x3, double y3);
