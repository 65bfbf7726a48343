/*
 * Reads a tiling pattern's dictionary and cell content, works out which repeats of the cell a box
 * needs, and replays the cell once for each. Loading does not set the reader or the fill matrix,
 * which rendering also needs. Rendering maps the box back into pattern space, gets the lattice
 * origins there, then runs the content through the reader's own graphics state and callbacks. Its
 * refusals come before it pushes anything onto the reader, so a false result has run no tile.
 */
#include "importexport/pdf/pdf_tiling_pattern.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>

#include "importexport/pdf/pdf_content_stream.h"
#include "importexport/pdf/pdf_file_scan.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"

namespace {

// The object passed in must be a dictionary. A missing key gives null, which the number readers
// below answer with false, so their calls need no check in between.
const PoDoFo::PdfObject* PdfPatternEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                         PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

// Integers and reals both pass. The value is stored before the finite test, so it is fit for use
// only after true.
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
    // An absent or malformed matrix means the identity and does not fail the load. The whole array
    // is rewritten because a failed read may already have stored its first numbers: a bad fourth
    // entry after 2 0 0 would leave the 2 behind.
    if (!pattern->hasMatrix) std::fill(pattern->matrix, pattern->matrix + 6, 0.0);
    if (!pattern->hasMatrix) pattern->matrix[0] = pattern->matrix[3] = 1;
    // A bare pointer to the resolved object, not a copy: the object must outlive the pattern.
    pattern->dictionary = object;
    // Decoding appends, so without the clear a second load would run the old cell and the new one.
    pattern->content.clear();
    return AppendDecodedStream(object, pattern->content) && !pattern->content.empty();
}

std::vector<std::pair<double, double>> PdfPatternTileOrigins(const PDF_TILING_PATTERN& pattern,
                                                             const double box[4]) {
    std::vector<std::pair<double, double>> origins;
    const double xStep = pattern.xStep, yStep = pattern.yStep;
    // Written as a negation so that a NaN step is refused too.
    if (!(xStep > 0) || !(yStep > 0)) return origins;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(box[i])) return origins;
    // Tiles lie on the lattice of the steps from the pattern's origin: the
    // first is the one whose cell starts at or before the box minimum.
    const double firstColumn = std::floor(box[0] / xStep);
    // Rounding down, not toward zero, matters left of the origin: with a step of 10, a minimum of
    // -5 gives column -1, whose cell starts at -10.
    const double firstRow = std::floor(box[1] / yStep);
    // Both ends count, hence the 1 added: for x from 5 to 25 and a step of 10 the columns run from
    // 0 to 2, giving three tiles at 0, 10 and 20.
    const double columns = std::floor(box[2] / xStep) - firstColumn + 1;
    const double rows = std::floor(box[3] / yStep) - firstRow + 1;
    // The count is tested as a double, before the casts to int64_t below, so a huge one cannot
    // overflow them. A tiny step can make both quotients infinite and their difference NaN, which
    // the negated tests also refuse.
    if (!(columns >= 1) || !(rows >= 1) || columns * rows > double(kMaxPdfPatternTiles))
        return origins;
    for (int64_t row = 0; row < int64_t(rows); ++row)
        for (int64_t column = 0; column < int64_t(columns); ++column)
            origins.emplace_back((firstColumn + double(column)) * xStep,
                                 (firstRow + double(row)) * yStep);
    return origins;
}

bool RenderPatternTiles(PDF_TILING_PATTERN* pattern, const double box[4]) {
    PDF_PAGE_READER* reader = pattern->reader;
    if (!reader) return false;
    // Pattern space to the fill's user space: the pattern matrix into the
    // default space, then back through the fill's current matrix.
    double toUser[6], undoFill[6];
    if (!InvertPdfMatrix(pattern->fillMatrix, undoFill)) return false;
    MultiplyPdfMatrix(pattern->matrix, undoFill, toUser);
    double fromUser[6];
    if (!InvertPdfMatrix(toUser, fromUser)) return false;
    // The box in pattern space: the bounds of its corners.
    double patternBox[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // Two opposite corners would not do once the matrix rotates or skews. Turned by 45 degrees,
    // (0, 0) and (10, 10) both land on u = 0, while the other two reach about 7.07 to either side.
    const double corners[4][2] = {
        {box[0], box[1]}, {box[2], box[1]}, {box[0], box[3]}, {box[2], box[3]}};
    for (const auto& corner : corners) {
        const double u = corner[0] * fromUser[0] + corner[1] * fromUser[2] + fromUser[4];
        const double v = corner[0] * fromUser[1] + corner[1] * fromUser[3] + fromUser[5];
        patternBox[0] = std::min(patternBox[0], u);
        patternBox[1] = std::min(patternBox[1], v);
        patternBox[2] = std::max(patternBox[2], u);
        patternBox[3] = std::max(patternBox[3], v);
    }
    const auto origins = PdfPatternTileOrigins(*pattern, patternBox);
    if (origins.empty()) return false;
    // A cell that fills with its own pattern (directly or through others)
    // would tile without end; each tile counts as a nested run of the page.
    if (!PdfMayRunNested(*reader, pattern->dictionary) || origins.size() > reader->NestedRunsLeft ||
        !PdfContentNestingWithin(pattern->content.data(), pattern->content.size()))
        return false;

    const PDF_PAGE_CALLBACKS& callbacks = reader->Callbacks;
    PDF_FORM_XOBJECT pushed;
    pushed.reader = reader;
    if (pattern->dictionary)
        PushFormResources(reader->ResourceStack, pattern->dictionary, reader->Document, pushed);
    // The pattern stays listed as running until the last tile is done, so that a fill reached from
    // inside the cell meets it there.
    reader->RunningForms.push_back(pattern->dictionary);
    // Each tile runs in its own state, placed by a matrix (the cell may draw
    // forms, which an offset would not move).
    for (const auto& [x, y] : origins) {
        --reader->NestedRunsLeft;
        // The shift comes first because the origins are in pattern space: if pattern space is
        // scaled by 2 on the way to user space, the origin (10, 0) moves the cell by 20 there.
        const double shift[6] = {1, 0, 0, 1, x, y};
        double tile[6];
        MultiplyPdfMatrix(shift, toUser, tile);
        PushGraphicsState(reader->StateStack);
        PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader->StateStack);
        // The same tile matrix goes into the reader's state here and to the caller through
        // ConcatMatrix, which keeps the two in step.
        MultiplyPdfMatrix(tile, state.ctm, state.ctm);
        if (callbacks.SaveState) callbacks.SaveState(reader->UserData);
        if (callbacks.ConcatMatrix)
            callbacks.ConcatMatrix(tile[0], tile[1], tile[2], tile[3], tile[4], tile[5],
                                   reader->UserData);
        RunContentStream(*reader, pattern->content.data(), pattern->content.size());
        if (callbacks.RestoreState) callbacks.RestoreState(reader->UserData);
        // Undone for each tile, since the tile matrix is multiplied into the current one: left in
        // place, it would also move the next tile.
        PopGraphicsState(reader->StateStack);
    }
    reader->RunningForms.pop_back();
    PopFormResources(pushed);
    return true;
}
