/*
 * Turns a PDF shading dictionary into a list of colour stops for axial and radial gradients. Load
 * reads the colour space, type, coordinates, domain and function in that order, then evaluates the
 * function at chosen inputs. The colorSpace member doubles as the work area for each colour, so it
 * holds the last sample afterwards. Stops are appended, so a second Load on the same object adds
 * to the first one's.
 */
#include "importexport/pdf/pdf_shading.h"

#include <podofo/podofo.h>

#include <cmath>
#include <utility>
#include <vector>

#include "importexport/pdf/pdf_resource_stack.h"

namespace {

// Samples of a function whose colours curve between its ends: a sixteenth
// of the axis each, finer than the eye parts a smooth ramp into.
constexpr int kShadingSamples = 16;

const PoDoFo::PdfObject* PdfShadingEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                         PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

// Requires exactly count finite numbers. Values are written as they are read, so after a false
// result the target may be partly overwritten.
bool PdfShadingNumbers(const PoDoFo::PdfObject* array, double* values, std::size_t count) {
    if (!array || !array->IsArray() || array->GetArray().size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const PoDoFo::PdfObject& element = array->GetArray()[i];
        if (!element.IsReal() && !element.IsNumber()) return false;
        values[i] = element.GetReal();
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

}  // namespace

CQZ_PDFParser_Gradient::CQZ_PDFParser_Gradient(PDF_PAGE_READER* owner) : reader(owner) {
    InitColorSpace(&colorSpace, owner, PDF_SIDE_FILL);
}

CQZ_PDFParser_Gradient::~CQZ_PDFParser_Gradient() {
    FreeColorSpace(&colorSpace);
}

void CQZ_PDFParser_Gradient::AddStop(std::unique_ptr<PDF_GRADIENT_STOP> stop) {
    if (stop) stops.push_back(std::move(stop));
}

bool CQZ_PDFParser_Gradient::Load(const PoDoFo::PdfObject* dictionary,
                                  PoDoFo::PdfMemDocument* document) {
    if (!dictionary || !dictionary->IsDictionary()) return false;
    if (!LoadColorSpace(&colorSpace, PdfShadingEntry(dictionary, "ColorSpace", document), document))
        return false;
    const PoDoFo::PdfObject* type = PdfShadingEntry(dictionary, "ShadingType", document);
    if (!type || !type->IsNumber()) return false;
    shadingType = static_cast<int32_t>(type->GetNumber());
    // Type 2 is axial and type 3 radial. Other types succeed with just the colour space and type
    // read, so a true result does not promise any stops.
    if (shadingType != 2 && shadingType != 3) return true;

    const PoDoFo::PdfObject* coords = PdfShadingEntry(dictionary, "Coords", document);
    if (shadingType == 2 ? !PdfShadingNumbers(coords, axial, 4)
                         : !PdfShadingNumbers(coords, radial, 6))
        return false;
    double domain[2];
    // Reading into a local pair keeps t0 and t1 unchanged when Domain is missing or malformed,
    // even if its first number was good.
    if (PdfShadingNumbers(PdfShadingEntry(dictionary, "Domain", document), domain, 2)) {
        t0 = domain[0];
        t1 = domain[1];
    }
    const PoDoFo::PdfObject* functionEntry =
        dictionary->GetDictionary().GetKey(PoDoFo::PdfName("Function"));
    // A missing Function fails the load, but one that does not resolve to a dictionary adds no
    // function, and the load then succeeds without new stops.
    if (!functionEntry) return false;
    const PoDoFo::PdfObject* function = ResolvePdfObject(functionEntry, document);
    if (function && function->IsDictionary()) {
        if (CQZ_PDFParser_Function* made = CreatePdfFunction(function, document, reader))
            functions.emplace_back(made);
    }

    for (const auto& made : functions) {
        // The stops: a stitching function's bounds; the two ends of a linear
        // exponential; samples across the domain of any other, whose colours
        // curve between its ends.
        std::vector<std::pair<double, double>> samples;  // offset (in the domain), input
        if (made->GetFunctionType() == 3) {
            for (double bound : static_cast<const CQZ_PDFParser_FunctionStitching&>(*made).bounds)
                samples.emplace_back(bound, bound);
        } else {
            // With exponent 1 the colour runs in a straight line between its ends, so two stops
            // describe it exactly.
            const bool linear =
                made->GetFunctionType() == 2 &&
                static_cast<const CQZ_PDFParser_FunctionExponential&>(*made).exponent == 1;
            const int steps = linear ? 1 : kShadingSamples;
            for (int k = 0; k <= steps; ++k) {
                // Both ends are included, so 16 steps give 17 stops. With a domain of 0 to 2, k =
                // 4 gives 0 + 2 * 4 / 16 = 0.5; offsets stay in domain units and are not scaled to
                // 0 to 1.
                const double t = t0 + (t1 - t0) * k / steps;
                samples.emplace_back(t, t);
            }
        }
        for (auto [offset, input] : samples) {
            // Each stop starts from no ink, so components a function does
            // not give stay clear.
            colorSpace.color.model = COLOR_MODEL_CMYK;
            colorSpace.color.cyan = colorSpace.color.magenta = colorSpace.color.yellow =
                colorSpace.color.black = 0;
            // The RGB fields are reset along with the CMYK ones, or they would still hold the
            // previous stop's colour.
            ConvertCmykToRgb(0, 0, 0, 0, colorSpace.color.red, colorSpace.color.green,
                             colorSpace.color.blue);
            auto stop = std::make_unique<PDF_GRADIENT_STOP>();
            stop->offset = offset;
            std::vector<double> output;
            made->Evaluate(&input, output);
            for (std::size_t i = 0; i < output.size(); ++i)
                SetColorComponent(&colorSpace, output[i], static_cast<int32_t>(i));
            // The colour is copied into the stop now, because the next sample overwrites
            // colorSpace.color.
            stop->color = colorSpace.color.ToColorRef();
            AddStop(std::move(stop));
        }
    }
    return true;
}
