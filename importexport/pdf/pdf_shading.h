#pragma once
// An axial or radial shading painted by `sh`, reduced to what the design
// model holds: the gradient geometry and colour stops. Stops come from a
// stitching function, one per bound, coloured through the shading's space.

#include <cstdint>
#include <memory>
#include <vector>

#include "importexport/pdf/pdf_color_space.h"
#include "importexport/pdf/pdf_function.h"

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_GRADIENT_STOP {
    double offset = 0;   // the bound, in the function's domain
    uint32_t color = 0;  // 0x00BBGGRR
    double opacity = 1.0;
};

class CQZ_PDFParser_Gradient {
public:
    explicit CQZ_PDFParser_Gradient(PDF_PAGE_READER* reader);
    virtual ~CQZ_PDFParser_Gradient();
    CQZ_PDFParser_Gradient(const CQZ_PDFParser_Gradient&) = delete;
    CQZ_PDFParser_Gradient& operator=(const CQZ_PDFParser_Gradient&) = delete;

    // False for a bad colour space, a missing "ShadingType" or "Function", or
    // "Coords" of the wrong length.
    bool Load(const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document);
    void AddStop(std::unique_ptr<PDF_GRADIENT_STOP> stop);

    PDF_COLOR_SPACE colorSpace;
    int32_t shadingType = 0;
    std::vector<std::unique_ptr<PDF_GRADIENT_STOP>> stops;
    PDF_PAGE_READER* reader = nullptr;
    double axial[4] = {0, 0, 0, 0};         // x0 y0 x1 y1
    double radial[6] = {0, 0, 0, 0, 0, 0};  // x0 y0 r0 x1 y1 r1
    double t0 = 0;
    double t1 = 1;
    std::vector<std::unique_ptr<CQZ_PDFParser_Function>> functions;
};
