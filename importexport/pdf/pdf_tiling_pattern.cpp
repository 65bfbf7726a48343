#include "importexport/pdf/pdf_tiling_pattern.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>

#include "importexport/pdf/pdf_content_stream.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"

namespace {

const PoDoFo::PdfObject* PdfPatternEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                         PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

bool PdfPatternNumber(const PoDoFo::PdfObject* object, double& value) {
    if (!object || (!object->IsReal() && !object->IsNumber())) return false;
    value = object->GetReal();
    return std::isfinite(value);
}

// Reads `count` finite numbers of an array of exactly that length.
bool PdfPatternNumbers(const PoDoFo::PdfObject* object, double* values, std::size_t count) {
    if (!object || !object->IsArray() || object->GetArray().size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!PdfPatternNumber(&object->GetArray()[i], values[i])) return false;
    return true;
}

}  // namespace

bool LoadPattern(PDF_TILING_PATTERN* pattern, const PoDoFo::PdfObject* object,
                 PoDoFo::PdfMemDocument* document) {
    object = ResolvePdfObject(object, document);
    if (!object || !object->IsDictionary()) return false;
    double type, paint, tiling;
    if (!PdfPatternNumber(PdfPatternEntry(object, "PatternType", document), type) ||
        !PdfPatternNumber(PdfPatternEntry(object, "PaintType", document), paint) ||
        !PdfPatternNumber(PdfPatternEntry(object, "TilingType", document), tiling))
        return false;
    pattern->patternType = int32_t(type);
    pattern->paintType = int32_t(paint);
    pattern->tilingType = int32_t(tiling);
    if (pattern->patternType != 1) return false;
    if (!PdfPatternNumbers(PdfPatternEntry(object, "BBox", document), pattern->boundingBox, 4))
        return false;
    // Steps of zero or below would tile without end.
    if (!PdfPatternNumber(PdfPatternEntry(object, "XStep", document), pattern->xStep) ||
        !PdfPatternNumber(PdfPatternEntry(object, "YStep", document), pattern->yStep) ||
        pattern->xStep <= 0 || pattern->yStep <= 0)
        return false;
    pattern->hasMatrix =
        PdfPatternNumbers(PdfPatternEntry(object, "Matrix", document), pattern->matrix, 6);
    if (!pattern->hasMatrix) std::fill(pattern->matrix, pattern->matrix + 6, 0.0);
    if (!pattern->hasMatrix) pattern->matrix[0] = pattern->matrix[3] = 1;
    pattern->content.clear();
    return AppendDecodedStream(object, pattern->content) && !pattern->content.empty();
}

std::vector<std::pair<double, double>> PdfPatternTileOrigins(const PDF_TILING_PATTERN& pattern,
                                                             const double box[4]) {
    std::vector<std::pair<double, double>> origins;
    const double xStep = pattern.xStep, yStep = pattern.yStep;
    if (!(xStep > 0) || !(yStep > 0)) return origins;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(box[i])) return origins;
    const double columns = std::floor((box[2] - box[0]) / xStep) + 1;
    const double rows = std::floor((box[3] - box[1]) / yStep) + 1;
    if (!(columns >= 1) || !(rows >= 1) || columns * rows > double(kMaxPdfPatternTiles))
        return origins;
    for (int64_t row = 0; row < int64_t(rows); ++row)
        for (int64_t column = 0; column < int64_t(columns); ++column)
            origins.emplace_back(box[0] + double(column) * xStep, box[1] + double(row) * yStep);
    return origins;
}

bool RenderPatternTiles(PDF_TILING_PATTERN* pattern, const double box[4]) {
    PDF_PAGE_READER* reader = pattern->reader;
    if (!reader) return false;
    double patternBox[4] = {box[0], box[1], box[2], box[3]};
    if (pattern->hasMatrix) {
        // The box in pattern space: the bounds of its corners mapped back
        // through the matrix.
        const double* m = pattern->matrix;
        const double determinant = m[0] * m[3] - m[1] * m[2];
        if (!std::isfinite(determinant) || determinant == 0) return false;
        const double corners[4][2] = {
            {box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}};
        patternBox[0] = patternBox[1] = HUGE_VAL;
        patternBox[2] = patternBox[3] = -HUGE_VAL;
        for (const auto& corner : corners) {
            const double x = corner[0] - m[4], y = corner[1] - m[5];
            const double u = (m[3] * x - m[2] * y) / determinant;
            const double v = (-m[1] * x + m[0] * y) / determinant;
            patternBox[0] = std::min(patternBox[0], u);
            patternBox[1] = std::min(patternBox[1], v);
            patternBox[2] = std::max(patternBox[2], u);
            patternBox[3] = std::max(patternBox[3], v);
        }
    }
    const auto origins = PdfPatternTileOrigins(*pattern, patternBox);
    if (origins.empty()) return false;
    const PDF_PAGE_CALLBACKS& callbacks = reader->Callbacks;
    if (pattern->hasMatrix) {
        if (callbacks.SaveState) callbacks.SaveState(reader->UserData);
        if (callbacks.ConcatMatrix)
            callbacks.ConcatMatrix(pattern->matrix[0], pattern->matrix[1], pattern->matrix[2],
                                   pattern->matrix[3], pattern->matrix[4], pattern->matrix[5],
                                   reader->UserData);
    }
    for (const auto& [x, y] : origins)
        RunContentStream(*reader, pattern->content.data(), pattern->content.size(), x, y);
    if (pattern->hasMatrix && callbacks.RestoreState) callbacks.RestoreState(reader->UserData);
    return true;
}
