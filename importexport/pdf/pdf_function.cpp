/*
 * Builds evaluable objects from PDF function dictionaries. CreatePdfFunction enters the factory
 * with an empty ancestor list; the factory picks a class by "FunctionType", runs its Load and, for
 * a calculator, decodes the stream and tries the program once. A stitching function's Load calls
 * the factory again for its segments, passing on the list of dictionaries under construction.
 * Evaluate relies on the tables Load filled; it clears the output first and reads no input beyond
 * the first.
 */
#include "importexport/pdf/pdf_function.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>

#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"

namespace {

// Needs a dictionary object: the factory tests IsDictionary before it or a Load reads entries. An
// absent key gives null, which the callers take as "keep the default".
const PoDoFo::PdfObject* PdfFunctionEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                          PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

bool PdfIsNumber(const PoDoFo::PdfObject& object) {
    // PoDoFo's IsNumber is true for integers only, so a value such as 0.5 needs the IsReal test.
    return object.IsReal() || object.IsNumber();
}

// The number an element holds, or `fallback`; non-finite values count as none.
double PdfNumberOr(const PoDoFo::PdfObject& object, double fallback) {
    if (!PdfIsNumber(object)) return fallback;
    const double value = object.GetReal();
    return std::isfinite(value) ? value : fallback;
}

// Reads interval pairs; false when there are more than the table holds.
bool PdfReadIntervals(const PoDoFo::PdfObject* array, PdfFunctionInterval* table, int32_t& count) {
    const PoDoFo::PdfArray& values = array->GetArray();
    // An odd trailing value is dropped: [0 1 5] gives the single interval 0..1. The size is
    // checked before the first write, so a refused array leaves table and count as they were.
    const std::size_t pairs = values.size() / 2;
    if (pairs > std::size_t(kMaxPdfFunctionIntervals)) return false;
    count = static_cast<int32_t>(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        table[i].min = PdfNumberOr(values[2 * i], 0);
        table[i].max = PdfNumberOr(values[2 * i + 1], 1);
    }
    return true;
}

// Null means no function, and a stitching parent stores it as an empty segment instead of failing
// itself. A non-null result belongs to the caller.
CQZ_PDFParser_Function* PdfCreateFunctionNested(
    const PoDoFo::PdfObject* dictionary, PoDoFo::PdfMemDocument* document, PDF_PAGE_READER* reader,
    const std::vector<const PoDoFo::PdfObject*>& building) {
    if (!dictionary || !dictionary->IsDictionary()) return nullptr;
    const PoDoFo::PdfObject* typeEntry = PdfFunctionEntry(dictionary, "FunctionType", document);
    // A missing or non-integer type becomes -1 and ends in the default case.
    const int type = typeEntry && typeEntry->IsNumber() ? int(typeEntry->GetNumber()) : -1;
    CQZ_PDFParser_Function* function = nullptr;
    switch (type) {
    case 0: function = new CQZ_PDFParser_FunctionSampled(reader); break;
    case 2: function = new CQZ_PDFParser_FunctionExponential(reader); break;
    case 3: {
        // A stitching function inside itself, or nested beyond the bound,
        // would never finish building.
        if (building.size() >= std::size_t(kMaxPdfFunctionNesting) ||
            std::find(building.begin(), building.end(), dictionary) != building.end())
            return nullptr;
        // Each level works on its own copy of the list plus itself, so siblings don't see one
        // another: A may use B in two segments, while A inside B inside A meets the list {A, B}
        // and is refused. It must be filled before Load, which hands it to the segments.
        auto* stitching = new CQZ_PDFParser_FunctionStitching(reader);
        stitching->building = building;
        stitching->building.push_back(dictionary);
        function = stitching;
        break;
    }
    case 4: function = new CQZ_PDFParser_FunctionPostscript(reader); break;
    default: return nullptr;
    }
    bool loaded = false;
    // The pointer is raw, so an exception from Load has to free it here. For a stitching function
    // that also frees the segments already built.
    try {
        loaded = function->Load(dictionary, document);
    } catch (...) {
        delete function;
        throw;
    }
    if (!loaded) {
        delete function;
        return nullptr;
    }
    // A calculator function's program is its stream; one that cannot be
    // read or run leaves the function without results.
    if (type == 4) {
        std::vector<char> program;
        if (AppendDecodedStream(dictionary, program, kMaxPdfCalculatorProgram))
            static_cast<CQZ_PDFParser_FunctionPostscript*>(function)->LoadProgram(
                dictionary, document, program.data(), program.size());
    }
    return function;
}

}  // namespace

// With "Domain" [0 1], 1.5 becomes 1 and -2 becomes 0. Without a Domain interval x passes
// unchanged.
double CQZ_PDFParser_Function::ClipToDomain(double x) const {
    if (inputCount < 1) return x;
    if (x < domain[0].min) return domain[0].min;
    if (x > domain[0].max) return domain[0].max;
    return x;
}

bool CQZ_PDFParser_Function::Load(const PoDoFo::PdfObject* dictionary,
                                  PoDoFo::PdfMemDocument* document) {
    // An absent or non-array entry is no failure: the count stays 0 and the intervals keep their
    // 0..1 default.
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "Domain", document);
        entry && entry->IsArray() && !PdfReadIntervals(entry, domain, inputCount))
        return false;
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "Range", document);
        entry && entry->IsArray()) {
        if (!PdfReadIntervals(entry, range, outputCount)) return false;
        hasRange = true;
    }
    return true;
}

void CQZ_PDFParser_FunctionSampled::Evaluate(const double* input,
                                             std::vector<double>& output) const {
    output.clear();
    output.push_back(input[0]);
}

bool CQZ_PDFParser_FunctionExponential::Load(const PoDoFo::PdfObject* dictionary,
                                             PoDoFo::PdfMemDocument* document) {
    if (!CQZ_PDFParser_Function::Load(dictionary, document)) return false;
    // Without "C0" the output count is PDF's default one value (or Range's).
    if (!hasRange) outputCount = 1;
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "C0", document);
        entry && entry->IsArray()) {
        const PoDoFo::PdfArray& values = entry->GetArray();
        if (values.size() > std::size_t(kMaxPdfFunctionValues)) return false;
        // The length of "C0" replaces the count taken from "Range". Either way it stays within c0
        // and c1: at most 32 values here, at most 16 from Range.
        outputCount = static_cast<int32_t>(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) c0[i] = PdfNumberOr(values[i], 0);
    }
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "C1", document);
        entry && entry->IsArray()) {
        const PoDoFo::PdfArray& values = entry->GetArray();
        if (values.size() > std::size_t(kMaxPdfFunctionValues)) return false;
        for (std::size_t i = 0; i < values.size(); ++i) c1[i] = PdfNumberOr(values[i], 1);
    }
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "N", document);
        entry && PdfIsNumber(*entry))
        exponent = PdfNumberOr(*entry, 1);
    return true;
}

// Interpolates from C0 to C1 by x to the power N. With C0 0.2, C1 0.8, N 2 and x 0.5 the power is
// 0.25, giving 0.2 + 0.25 * 0.6 = 0.35.
void CQZ_PDFParser_FunctionExponential::Evaluate(const double* input,
                                                 std::vector<double>& output) const {
    const double x = ClipToDomain(input[0]);
    const double power = std::pow(x, exponent);
    output.clear();
    for (int32_t i = 0; i < outputCount; ++i) {
        double y = c0[i] + power * (c1[i] - c0[i]);
        // There can be 32 outputs but only 16 range entries, hence the test on i.
        if (hasRange && i < kMaxPdfFunctionIntervals) y = std::clamp(y, range[i].min, range[i].max);
        output.push_back(y);
    }
}

CQZ_PDFParser_FunctionStitching::~CQZ_PDFParser_FunctionStitching() {
    for (CQZ_PDFParser_Function* function : functions) delete function;
}

bool CQZ_PDFParser_FunctionStitching::Load(const PoDoFo::PdfObject* dictionary,
                                           PoDoFo::PdfMemDocument* document) {
    if (!CQZ_PDFParser_Function::Load(dictionary, document)) return false;
    const PoDoFo::PdfObject* list = PdfFunctionEntry(dictionary, "Functions", document);
    if (list && list->IsArray()) {
        const PoDoFo::PdfArray& entries = list->GetArray();
        if (entries.size() > std::size_t(kMaxPdfStitchingSegments)) return false;
        segmentCount = static_cast<int32_t>(entries.size());
        // All slots start null so that a skipped or refused segment keeps its place beside its
        // bounds and encode pair, and the destructor can run after a partial build.
        functions.assign(entries.size(), nullptr);
        bounds.assign(entries.size() + 1, 0);
        encode.assign(2 * entries.size(), 0);
        slopes.assign(entries.size(), 0);
        for (std::size_t j = 0; j < entries.size(); ++j) {
            // Only referenced dictionaries become segments.
            if (!entries[j].IsReference()) continue;
            const PoDoFo::PdfObject* sub = ResolvePdfObject(&entries[j], document);
            functions[j] = PdfCreateFunctionNested(sub, document, reader_, building);
        }
    }
    const std::size_t k = std::size_t(segmentCount);
    // The outer bounds are the domain's, "Bounds" or not (one segment needs
    // none).
    if (k > 0) {
        // Set before "Bounds" is read, which fills only the inner entries 1 to k - 1. Domain [0 1]
        // with Bounds [0.25] gives 0, 0.25, 1.
        bounds[0] = inputCount > 0 ? domain[0].min : 0;
        bounds[k] = inputCount > 0 ? domain[0].max : 1;
    }
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "Bounds", document);
        entry && entry->IsArray()) {
        const PoDoFo::PdfArray& values = entry->GetArray();
        // The test for zero comes first because k is unsigned and k - 1 would wrap.
        if (k == 0 || values.size() != k - 1) return false;
        for (std::size_t i = 1; i < k; ++i) bounds[i] = PdfNumberOr(values[i - 1], 0);
    }
    if (const PoDoFo::PdfObject* entry = PdfFunctionEntry(dictionary, "Encode", document);
        entry && entry->IsArray()) {
        const PoDoFo::PdfArray& values = entry->GetArray();
        if (values.size() != 2 * k) return false;
        for (std::size_t i = 0; i < 2 * k; ++i) encode[i] = PdfNumberOr(values[i], 0);
    }
    for (std::size_t i = 0; i < k; ++i) {
        // Precomputes each segment's linear map. Bounds 0, 0.25, 1 with Encode [0 1 1 0] give
        // slopes 4 and -1.333. An empty segment gets slope 0 instead of a division by zero, so it
        // maps to its encode start.
        const double span = bounds[i + 1] - bounds[i];
        slopes[i] = span != 0 ? (encode[2 * i + 1] - encode[2 * i]) / span : 0;
    }
    return true;
}

void CQZ_PDFParser_FunctionStitching::Evaluate(const double* input,
                                               std::vector<double>& output) const {
    output.clear();
    if (segmentCount < 1) return;
    const double x = ClipToDomain(input[0]);
    // Starts at the last segment because x at the Domain's end lies below no bound. The comparison
    // is strict, so an x equal to an inner bound belongs to the segment on its right.
    int32_t s = segmentCount - 1;
    for (int32_t i = 0; i + 1 < segmentCount; ++i) {
        if (bounds[i + 1] > x) {
            s = i;
            break;
        }
    }
    // Continuing the example, x 0.5 falls in segment 1: (0.5 - 0.25) * -1.333 + 1 = 0.667 is that
    // segment's input.
    const double mapped = (x - bounds[s]) * slopes[s] + encode[2 * s];
    if (functions[s]) functions[s]->Evaluate(&mapped, output);
}

bool CQZ_PDFParser_FunctionPostscript::LoadProgram(const PoDoFo::PdfObject*,
                                                   PoDoFo::PdfMemDocument*, const char* text,
                                                   std::size_t length) {
    if (!text) return false;
    std::vector<double> stack;
    if (!RunPdfCalculator(text, length, {1.0}, stack)) return false;
    // Both members are set only after the trial run succeeds. A program that stays empty is what
    // Evaluate takes as "no results".
    results = std::move(stack);
    program.assign(text, length);
    return true;
}

void CQZ_PDFParser_FunctionPostscript::Evaluate(const double* input,
                                                std::vector<double>& output) const {
    output.clear();
    std::vector<double> stack;
    if (program.empty() ||
        !RunPdfCalculator(program.data(), program.size(), {ClipToDomain(input[0])}, stack))
        return;
    // The results are the topmost values in stack order: with three Range intervals, a stack of 9,
    // 0.2, 0.4, 0.6 gives 0.2, 0.4, 0.6. Without Range the whole stack is returned, and a stack
    // shorter than Range gives fewer values.
    const std::size_t count =
        outputCount > 0 ? std::min<std::size_t>(std::size_t(outputCount), stack.size()) : stack.size();
    output.assign(stack.end() - static_cast<std::ptrdiff_t>(count), stack.end());
    for (std::size_t i = 0; i < output.size(); ++i)
        if (hasRange && i < kMaxPdfFunctionIntervals)
            output[i] = std::clamp(output[i], range[i].min, range[i].max);
}

CQZ_PDFParser_Function* CreatePdfFunction(const PoDoFo::PdfObject* dictionary,
                                          PoDoFo::PdfMemDocument* document,
                                          PDF_PAGE_READER* reader) {
    return PdfCreateFunctionNested(dictionary, document, reader, {});
}
