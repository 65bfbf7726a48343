/*
 * Loads PDF colour spaces into PDF_COLOR_SPACE records and turns operator operands into colours
 * held in those records. Loading dispatches on the family name and recurses for the spaces inside
 * Indexed, ICC-based and Separation ones; other names are looked up in the reader's resource
 * stack. Setting a colour dispatches on the `family` and `kind` that loading stored, so a space
 * has to be loaded first. The setters take operands from the end of the list and write `color`,
 * which ReportColor passes to the callback as a separate step. Patterns differ: their setter hands
 * a new pattern object to the callback itself.
 */
#include "importexport/pdf/pdf_color_space.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/codecs/icc_profile.h"
#include "importexport/pdf/pdf_function.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "importexport/pdf/pdf_tiling_pattern.h"
#include "platform/text/c_locale.h"

namespace {

// An ICC profile or calculator program larger than this is not read.
constexpr std::size_t kMaxPdfColorStreamBytes = std::size_t(4) << 20;
// Colour spaces inside colour spaces (ICC alternates) nest at most this deep.
constexpr int kMaxPdfColorSpaceNesting = 8;

// Null for a missing dictionary, a non-dictionary or an absent key, so callers can pass on an
// unchecked lookup and test once at the end.
const PoDoFo::PdfObject* PdfSpaceEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                       PoDoFo::PdfMemDocument* document) {
    if (!dictionary || !dictionary->IsDictionary()) return nullptr;
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

double PdfSpaceNumber(const PoDoFo::PdfObject& object, double fallback) {
    if (!object.IsReal() && !object.IsNumber()) return fallback;
    const double value = object.GetReal();
    return std::isfinite(value) ? value : fallback;
}

// NaN would pass through std::clamp unchanged, so everything non-finite becomes 0, positive
// infinity included.
double PdfClamp01(double value) {
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

// Deleter of the shared transform. It runs when the last record sharing the transform lets go, and
// what the struct holds is released before the struct itself.
void ReleaseSharedIcc(ICC_TRANSFORM* transform) {
    ReleaseIccProfile(*transform);
    delete transform;
}

// A transform from the profile (which may be null: CMYK then falls back to
// the plain conversion) for N components.
std::shared_ptr<ICC_TRANSFORM> PdfMakeIccTransform(const std::vector<char>& profile, int32_t n) {
    std::shared_ptr<ICC_TRANSFORM> icc(new ICC_TRANSFORM, ReleaseSharedIcc);
    // Little CMS returns null for data it cannot parse, so `inputProfile` tells later whether the
    // profile opened; SetIccColorFromOperands chooses its route by that.
    if (!profile.empty())
        icc->inputProfile =
            cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
    const int kind = n == 1 ? ICC_KIND_GRAY : n == 3 ? ICC_KIND_RGB : ICC_KIND_CMYK;
    if (n == 1 || n == 3 || n == 4) PrepareIccTransform(*icc, kind);
    return icc;
}

// Keeps the four inks as well as the RGB derived from them, because SetColorComponent reads the
// inks back when it changes just one.
void PdfSetColorCmyk(CQZ_Color& color, double c, double m, double y, double k) {
    color.model = COLOR_MODEL_CMYK;
    color.cyan = PdfClamp01(c);
    color.magenta = PdfClamp01(m);
    color.yellow = PdfClamp01(y);
    color.black = PdfClamp01(k);
    ConvertCmykToRgb(color.cyan, color.magenta, color.yellow, color.black, color.red, color.green,
                     color.blue);
}

void PdfSetColorRgb(CQZ_Color& color, double r, double g, double b) {
    color.model = COLOR_MODEL_RGB;
    color.SetRgb(PdfClamp01(r), PdfClamp01(g), PdfClamp01(b));
}

// Takes `count` numbers from the top of the operands, the deepest first;
// false (nothing taken) when there are fewer or one is not a number.
bool PdfTakeNumbers(std::vector<PoDoFo::PdfVariant>& operands, std::size_t count, double* values) {
    // With five operands and a count of 3, `first` is 2 and the values come from positions 2, 3
    // and 4 in the order they were written.
    if (operands.size() < count) return false;
    const std::size_t first = operands.size() - count;
    for (std::size_t i = 0; i < count; ++i) {
        const PoDoFo::PdfVariant& operand = operands[first + i];
        if (!operand.IsReal() && !operand.IsNumber()) return false;
        values[i] = operand.GetReal();
    }
    // The list shrinks only once every operand has proved to be a number, so a failed call leaves
    // it whole. `values` may be partly filled by then.
    operands.resize(first);
    return true;
}

// Lab L*, a*, b* to sRGB under the given white point.
void PdfLabToRgb(const double lab[3], const double white[3], CQZ_Color& color) {
    // Inverse of the CIE Lab formula. L* 100 with a* and b* 0 gives f = 1 and all three t = 1, so
    // XYZ equals the white point.
    const double f = (lab[0] + 16) / 116;
    const double t[3] = {f + lab[1] / 500, f, f - lab[2] / 200};
    double xyz[3];
    for (int i = 0; i < 3; ++i) {
        // Dark values lie on the linear part of the curve: L* 0 gives t = 16/116, whose cube is
        // about 0.0026, so the second branch is taken and yields 0.
        const double cube = t[i] * t[i] * t[i];
        xyz[i] = (cube > 0.008856 ? cube : (t[i] - 16.0 / 116) / 7.787) * white[i];
    }
    double rgb[3] = {3.240479 * xyz[0] - 1.53715 * xyz[1] - 0.498535 * xyz[2],
                     -0.969256 * xyz[0] + 1.875992 * xyz[1] + 0.041556 * xyz[2],
                     0.055648 * xyz[0] - 0.204043 * xyz[1] + 1.057311 * xyz[2]};
    // The sRGB transfer curve. Colours outside the gamut can be negative here; they take the
    // linear branch, so std::pow gets no negative base, and PdfSetColorRgb clamps them afterwards.
    for (double& v : rgb) v = v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v;
    PdfSetColorRgb(color, rgb[0], rgb[1], rgb[2]);
}

// Declared ahead because the loaders below call back into the dispatcher for the spaces nested in
// theirs.
bool LoadColorSpaceNested(PDF_COLOR_SPACE* record, const PoDoFo::PdfObject* value,
                          PoDoFo::PdfMemDocument* document, int depth);

// Expects the family name followed by the profile stream. `N` alone decides the component count
// and model, and a value other than 1, 3 or 4 fails the load.
bool LoadIccBasedColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfArray& array,
                            PoDoFo::PdfMemDocument* document, int depth) {
    if (array.size() < 2) return false;
    const PoDoFo::PdfObject* stream = ResolvePdfObject(&array[1], document);
    if (!stream || !stream->IsDictionary()) return false;
    const PoDoFo::PdfObject* n = PdfSpaceEntry(stream, "N", document);
    if (!n || !n->IsNumber()) return false;
    const int64_t count = n->GetNumber();
    if (count != 1 && count != 3 && count != 4) return false;
    record->componentCount = static_cast<int32_t>(count);
    record->model = count == 1 ? PDF_MODEL_GRAY : count == 3 ? PDF_MODEL_RGB : PDF_MODEL_CMYK;
    std::vector<char> profile;
    // A profile that cannot be read does not fail the load. Partial data is dropped and the
    // transform is prepared without an input profile.
    if (!AppendDecodedStream(stream, profile, kMaxPdfColorStreamBytes)) profile.clear();
    record->icc = PdfMakeIccTransform(profile, record->componentCount);
    // The Alternate is optional: one that fails to load is left out and the space still counts as
    // loaded. SetIccColorFromOperands needs it when the profile did not open.
    if (const PoDoFo::PdfObject* alternate = PdfSpaceEntry(stream, "Alternate", document)) {
        auto base = std::make_unique<PDF_COLOR_SPACE>();
        InitColorSpace(base.get(), record->reader, record->side);
        if (LoadColorSpaceNested(base.get(), alternate, document, depth + 1))
            record->base = std::move(base);
    }
    return true;
}

// Expects the family name, base space, highest index and lookup table. The palette is converted to
// RGB here, once, so setting a colour later is a plain lookup.
bool LoadIndexedColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfArray& array,
                           PoDoFo::PdfMemDocument* document, int depth) {
    if (array.size() != 4) return false;
    // A temporary: the model, component count and transform are copied out of it, and
    // `record->base` stays unset for Indexed spaces.
    PDF_COLOR_SPACE base;
    InitColorSpace(&base, record->reader, record->side);
    if (!LoadColorSpaceNested(&base, ResolvePdfObject(&array[1], document), document, depth + 1))
        return false;
    // The palette loop below reads plain gray, RGB or CMYK bytes, so a Pattern, Indexed,
    // Separation or DeviceN base is refused.
    if (base.kind != PDF_KIND_NONE || base.model == PDF_MODEL_NONE) return false;
    if (base.family == PDF_FAMILY_ICC) record->iccFlag = kPdfIccFlagIcc;
    record->model = base.model;
    record->componentCount = base.componentCount;
    record->icc = base.icc;

    const PoDoFo::PdfObject* high = ResolvePdfObject(&array[2], document);
    // The file gives the highest index, not the count, hence the + 1: 255 makes 256 entries. A
    // missing or negative value still leaves one entry.
    const int64_t highValue = high && high->IsNumber() ? high->GetNumber() : 0;
    const int32_t size =
        static_cast<int32_t>(std::clamp<int64_t>(highValue + 1, 1, kMaxPdfPaletteEntries));
    std::vector<char> data;
    const PoDoFo::PdfObject* lookup = ResolvePdfObject(&array[3], document);
    if (!lookup) return false;
    // The table may be a string in the array itself or a separate stream; both end up as raw bytes
    // in `data`.
    if (lookup->IsString() || lookup->IsHexString()) {
        const PoDoFo::PdfString& text = lookup->GetString();
        data.assign(text.GetString(), text.GetString() + text.GetLength());
    } else if (lookup->HasStream()) {
        if (!AppendDecodedStream(lookup, data, kMaxPdfColorStreamBytes)) return false;
    } else {
        return false;
    }
    const std::size_t width = base.model == PDF_MODEL_CMYK  ? 4
                              : base.model == PDF_MODEL_RGB ? 3
                                                            : 1;
    // Entries the data does not fill stay black.
    record->palette.assign(std::size_t(size), 0);
    // An entry is read only if all its bytes are there. With RGB, 4 entries and 10 bytes, the
    // first three are filled and the odd byte is ignored.
    for (std::size_t i = 0; i < std::size_t(size) && (i + 1) * width <= data.size(); ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(data.data() + i * width);
        CQZ_Color color{};
        if (width == 4) {
            PdfSetColorCmyk(color, bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0,
                            bytes[3] / 255.0);
            record->palette[i] = color.ToColorRef();
        } else if (width == 3) {
            // Red goes in the lowest byte: 255, 128, 0 becomes 0x0080FF.
            record->palette[i] = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
        } else {
            // Multiplying repeats the gray byte in all three channels: 0x80 becomes 0x808080.
            record->palette[i] = bytes[0] * 0x010101u;
        }
    }
    return true;
}

// Works out one fixed colour while loading, the one at full tint. SetColorFromOperands sets
// nothing for this kind, so the record keeps this colour whatever tint is asked for.
bool LoadSeparationColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfArray& array,
                              PoDoFo::PdfMemDocument* document) {
    if (array.size() < 4) return false;
    if (const PoDoFo::PdfObject* name = ResolvePdfObject(&array[1], document);
        name && name->IsName())
        record->colorantName = name->GetName().GetName();
    const PoDoFo::PdfObject* alternate = ResolvePdfObject(&array[2], document);
    int32_t alternateModel = PDF_MODEL_NONE;
    if (alternate && alternate->IsName()) {
        const std::string& name = alternate->GetName().GetName();
        alternateModel = name == "DeviceCMYK"   ? PDF_MODEL_CMYK
                         : name == "DeviceRGB"  ? PDF_MODEL_RGB
                         : name == "DeviceGray" ? PDF_MODEL_GRAY
                                                : PDF_MODEL_NONE;
    } else if (alternate && alternate->IsArray() && !alternate->GetArray().empty() &&
               alternate->GetArray()[0].IsName()) {
        const PoDoFo::PdfArray& space = alternate->GetArray();
        const std::string& family = space[0].GetName().GetName();
        if (family == "Lab") {
            record->iccFlag = kPdfIccFlagLab;
            const PoDoFo::PdfObject* parameters =
                space.size() > 1 ? ResolvePdfObject(&space[1], document) : nullptr;
            // Overwrites the defaults only when the array has exactly the expected length; within
            // it, an element that is not a finite number keeps its own default.
            const auto read = [&](const char* key, double* out, std::size_t count) {
                const PoDoFo::PdfObject* entry = PdfSpaceEntry(parameters, key, document);
                if (!entry || !entry->IsArray() || entry->GetArray().size() != count) return;
                for (std::size_t i = 0; i < count; ++i)
                    out[i] = PdfSpaceNumber(entry->GetArray()[i], out[i]);
            };
            read("WhitePoint", record->whitePoint, 3);
            read("BlackPoint", record->blackPoint, 3);
            read("Range", record->labRange, 4);
        } else if (family == "ICCBased") {
            // Loaded into a temporary just to learn the model. The tint transform's outputs are
            // then read as plain values of that model, without the profile.
            PDF_COLOR_SPACE icc;
            InitColorSpace(&icc, record->reader, record->side);
            if (LoadColorSpaceNested(&icc, alternate, document, 1)) alternateModel = icc.model;
        }
    }
    // Only a CMYK alternate is noted in the record; for the others `model` stays as it was.
    if (alternateModel == PDF_MODEL_CMYK) record->model = PDF_MODEL_CMYK;

    // The colour at full tint: the tint transform at 1.
    std::vector<double> full;
    const PoDoFo::PdfObject* tint = ResolvePdfObject(&array[3], document);
    std::unique_ptr<CQZ_PDFParser_Function> function(
        CreatePdfFunction(tint, document, record->reader));
    // The results of a type 4 function are taken from its `results` member without an Evaluate
    // call. The cast relies on type 4 being the PostScript class.
    if (function && function->GetFunctionType() == 4) {
        full = static_cast<CQZ_PDFParser_FunctionPostscript*>(function.get())->results;
    } else if (function) {
        const double one = 1.0;
        function->Evaluate(&one, full);
    }
    // Lab is tested first because `alternateModel` stays PDF_MODEL_NONE for it. Outputs the
    // function did not give count as 0.
    if (record->iccFlag == kPdfIccFlagLab) {
        double lab[3] = {0, 0, 0};
        for (std::size_t i = 0; i < 3 && i < full.size(); ++i) lab[i] = full[i];
        PdfLabToRgb(lab, record->whitePoint, record->labColor);
        record->color = record->labColor;
    } else if (alternateModel == PDF_MODEL_CMYK && full.size() >= 4) {
        PdfSetColorCmyk(record->color, full[0], full[1], full[2], full[3]);
    } else if (alternateModel == PDF_MODEL_RGB && full.size() >= 3) {
        PdfSetColorRgb(record->color, full[0], full[1], full[2]);
    } else if (alternateModel == PDF_MODEL_GRAY && !full.empty()) {
        PdfSetColorRgb(record->color, full[0], full[0], full[0]);
    }
    return true;
}

// Builds `colorantKinds` with one entry per named component, in order, so that SetColorComponent
// can map a component index to an ink.
void LoadDeviceNColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfArray& array,
                           PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* names =
        array.size() > 1 ? ResolvePdfObject(&array[1], document) : nullptr;
    if (!names || !names->IsArray()) return;
    int32_t index = 0;
    for (const PoDoFo::PdfObject& element : names->GetArray()) {
        if (index >= kMaxPdfFunctionValues) break;
        // An element that is no name is skipped without using up an index, which keeps `index`
        // equal to the size of `colorantKinds`.
        if (!element.IsName()) continue;
        const std::string& name = element.GetName().GetName();
        static const char* const kProcess[] = {"Cyan", "Magenta", "Yellow", "Black"};
        int32_t kind = 4;
        for (int32_t k = 0; k < 4; ++k)
            if (name == kProcess[k]) kind = k;
        record->colorantKinds.push_back(kind);
        if (kind == 4) {
            // Keyed by component index, so the map has gaps: for Cyan followed by a spot colour
            // the kinds are 0 and 4, and only key 1 exists here.
            PDF_COLORANT& colorant = record->colorants[index];
            colorant.name = name;
            ParseColorantName(colorant, name);
        }
        ++index;
    }
}

// The dispatcher behind all array forms. It clears only the colourant lists and otherwise writes
// just the fields its branch needs, so the record should come from InitColorSpace; anything else
// left over from an earlier load would stay.
bool LoadColorSpaceNested(PDF_COLOR_SPACE* record, const PoDoFo::PdfObject* value,
                          PoDoFo::PdfMemDocument* document, int depth) {
    // `depth` grows by one for each Indexed base or ICC Alternate entered.
    if (!value || depth > kMaxPdfColorSpaceNesting) return false;
    record->colorantKinds.clear();
    record->colorants.clear();
    value = ResolvePdfObject(value, document);
    if (!value) return false;
    if (value->IsName()) return LoadNamedColorSpace(record, value->GetName().GetName(), document);
    if (!value->IsArray() || value->GetArray().empty()) return false;
    const PoDoFo::PdfArray& array = value->GetArray();
    const PoDoFo::PdfObject* first = ResolvePdfObject(&array[0], document);
    if (!first || !first->IsName()) return false;
    const std::string& family = first->GetName().GetName();
    if (family == "DeviceN") {
        // Family and kind are set before the details are read, here and in the branches below, so
        // they hold even when the rest of the load fails.
        record->family = PDF_FAMILY_SPECIAL;
        record->kind = PDF_KIND_DEVICEN;
        LoadDeviceNColorSpace(record, array, document);
        return true;
    }
    if (family == "ICCBased") {
        record->family = PDF_FAMILY_ICC;
        record->iccFlag = kPdfIccFlagIcc;
        return LoadIccBasedColorSpace(record, array, document, depth);
    }
    if (family == "Indexed" || family == "I") {
        record->family = PDF_FAMILY_SPECIAL;
        record->kind = PDF_KIND_INDEXED;
        return LoadIndexedColorSpace(record, array, document, depth);
    }
    // The array form reports false, unlike the plain name Pattern, yet the record is already
    // marked as a pattern space and SetColorFromOperands will treat it as one. The underlying
    // space in the array is not read.
    if (family == "Pattern") {
        record->family = PDF_FAMILY_SPECIAL;
        record->kind = PDF_KIND_PATTERN;
        record->model = PDF_MODEL_RGB;
        return false;
    }
    if (family == "Separation") {
        record->family = PDF_FAMILY_SPECIAL;
        record->kind = PDF_KIND_SEPARATION;
        return LoadSeparationColorSpace(record, array, document);
    }
    // CalGray and CalRGB read as their device spaces.
    if (family == "CalGray" || family == "CalRGB") {
        record->family = PDF_FAMILY_DEVICE;
        record->model = family == "CalGray" ? PDF_MODEL_GRAY : PDF_MODEL_RGB;
        return true;
    }
    // Other families are refused, a direct Lab space among them; Lab is read only as the alternate
    // of a Separation space.
    return false;
}

}  // namespace

// Reads the name in one pass with two states, key and value. For "C=0 M=100" the space after 0
// closes the first pair, setting cyan to 0, and the end of the text closes the second, setting
// magenta to 1.0.
void ParseColorantName(PDF_COLORANT& colorant, const std::string& name) {
    bool rgb = false;
    bool recognised = false;
    std::string key, value;
    bool inValue = false;
    const auto finish = [&] {
        // Percent to a fraction: "50" gives 0.5. strtol stops at the first character that is no
        // digit, so "12.5" counts as 12 and text without a number as 0.
        const double amount = std::strtol(value.c_str(), nullptr, 10) / 100.0;
        std::string upper = key;
        for (char& c : upper) c = platform::AsciiUpper(c);
        CQZ_Color& color = colorant.color;
        // Each known key also sets `rgb`, so if a name mixes both kinds, the last known pair
        // decides which set of components the colour is built from.
        if (upper == "C")
            color.cyan = amount, rgb = false;
        else if (upper == "M")
            color.magenta = amount, rgb = false;
        else if (upper == "Y")
            color.yellow = amount, rgb = false;
        else if (upper == "K")
            color.black = amount, rgb = false;
        else if (upper == "R")
            color.red = amount, rgb = true;
        else if (upper == "G")
            color.green = amount, rgb = true;
        else if (upper == "B")
            color.blue = amount, rgb = true;
        // The length test has to come first: the first character of an empty key is the
        // terminator, which std::strchr would find in any string.
        recognised = recognised || (upper.size() == 1 && std::strchr("CMYKRGB", upper[0]));
        key.clear();
        value.clear();
        inValue = false;
    };
    for (char c : name) {
        const bool space = std::isspace(static_cast<unsigned char>(c));
        if (!inValue) {
            if (c == '=')
                inValue = true;
            else if (!space)
                key += c;
        } else if (space) {
            finish();
        } else {
            value += c;
        }
    }
    // The last pair has no space after it, so it is still open here.
    if (inValue) finish();
    // A plain name (no pairs) keeps the colour as it was.
    if (!recognised) return;
    CQZ_Color& color = colorant.color;
    if (rgb)
        color.SetRgb(color.red, color.green, color.blue);
    else
        ConvertCmykToRgb(color.cyan, color.magenta, color.yellow, color.black, color.red,
                         color.green, color.blue);
}

// Written by hand because the unique_ptr in `base` cannot be copied. The copy constructor uses it
// too, so a field added to the struct must be added here or copies lose it without notice.
PDF_COLOR_SPACE& PDF_COLOR_SPACE::operator=(const PDF_COLOR_SPACE& other) {
    if (this == &other) return *this;
    family = other.family;
    model = other.model;
    iccFlag = other.iccFlag;
    kind = other.kind;
    // Copies the whole chain of base spaces, since this calls the copy constructor, which comes
    // back here for the next level.
    base = other.base ? std::make_unique<PDF_COLOR_SPACE>(*other.base) : nullptr;
    colorants = other.colorants;
    color = other.color;
    labColor = other.labColor;
    colorantKinds = other.colorantKinds;
    std::memcpy(whitePoint, other.whitePoint, sizeof whitePoint);
    std::memcpy(blackPoint, other.blackPoint, sizeof blackPoint);
    std::memcpy(labRange, other.labRange, sizeof labRange);
    palette = other.palette;
    componentCount = other.componentCount;
    // Shares the transform by reference count; the profile is not opened again.
    icc = other.icc;
    side = other.side;
    reader = other.reader;
    colorantName = other.colorantName;
    return *this;
}

// Assigning a default record resets every field, which also frees the old base space and gives up
// this record's share of the transform. Reader and side are therefore set after it.
PDF_COLOR_SPACE* InitColorSpace(PDF_COLOR_SPACE* record, PDF_PAGE_READER* reader, int32_t side) {
    *record = PDF_COLOR_SPACE();
    record->reader = reader;
    record->side = side;
    return record;
}

void CopyColorSpace(PDF_COLOR_SPACE* destination, const PDF_COLOR_SPACE* source) {
    *destination = *source;
}

// Releases what the record holds, not the record itself, which stays usable for another load with
// the same reader and side.
void FreeColorSpace(PDF_COLOR_SPACE* record) {
    PDF_PAGE_READER* reader = record->reader;
    const int32_t side = record->side;
    InitColorSpace(record, reader, side);
}

// The built-in names are tested before the resources, so a resource called DeviceRGB cannot
// replace the device space. The short forms G, RGB and CMYK are the ones inline images use.
bool LoadNamedColorSpace(PDF_COLOR_SPACE* record, const std::string& name,
                         PoDoFo::PdfMemDocument* document) {
    if (name == "DeviceGray" || name == "G") {
        record->family = PDF_FAMILY_DEVICE;
        record->model = PDF_MODEL_GRAY;
        return true;
    }
    if (name == "DeviceRGB" || name == "RGB") {
        record->family = PDF_FAMILY_DEVICE;
        record->model = PDF_MODEL_RGB;
        return true;
    }
    if (name == "DeviceCMYK" || name == "CMYK") {
        record->family = PDF_FAMILY_DEVICE;
        record->model = PDF_MODEL_CMYK;
        return true;
    }
    if (name == "Pattern") {
        record->family = PDF_FAMILY_SPECIAL;
        record->kind = PDF_KIND_PATTERN;
        record->model = PDF_MODEL_RGB;
        return true;
    }
    // Any other name is a resource, which cannot be looked up without a reader.
    if (!record->reader) return false;
    const PoDoFo::PdfObject* found = FindColorSpace(record->reader->ResourceStack, name, document);
    // A resource naming itself (or another name) would loop: only arrays here.
    if (!found || !found->IsArray()) return false;
    return LoadColorSpaceNested(record, found, document, 1);
}

bool LoadColorSpace(PDF_COLOR_SPACE* record, const PoDoFo::PdfObject* value,
                    PoDoFo::PdfMemDocument* document) {
    return LoadColorSpaceNested(record, value, document, 0);
}

// The model decides how many operands are taken. If they are too few or not numbers, the operands
// and the colour both stay as they were.
bool SetDeviceColorFromOperands(PDF_COLOR_SPACE* record,
                                std::vector<PoDoFo::PdfVariant>& operands) {
    double v[4];
    switch (record->model) {
    case PDF_MODEL_GRAY:
        if (!PdfTakeNumbers(operands, 1, v)) return false;
        // Gray is stored as equal red, green and blue, so the record's colour carries the RGB
        // model for gray spaces too.
        PdfSetColorRgb(record->color, v[0], v[0], v[0]);
        return true;
    case PDF_MODEL_RGB:
        if (!PdfTakeNumbers(operands, 3, v)) return false;
        PdfSetColorRgb(record->color, v[0], v[1], v[2]);
        return true;
    case PDF_MODEL_CMYK:
        if (!PdfTakeNumbers(operands, 4, v)) return false;
        PdfSetColorCmyk(record->color, v[0], v[1], v[2], v[3]);
        return true;
    default: return false;
    }
}

// Works only on an ICC-based space that has an Alternate. The base record computes the colour,
// which is then copied up, because ReportColor reads the outer record. An Alternate that is
// neither device nor ICC-based sets nothing.
bool SetAlternateColorFromOperands(PDF_COLOR_SPACE* record,
                                   std::vector<PoDoFo::PdfVariant>& operands) {
    PDF_COLOR_SPACE* base = record->base.get();
    if (record->iccFlag != kPdfIccFlagIcc || !base) return false;
    bool set = false;
    if (base->family == PDF_FAMILY_DEVICE)
        set = SetDeviceColorFromOperands(base, operands);
    else if (base->family == PDF_FAMILY_ICC)
        set = SetIccColorFromOperands(base, operands);
    if (set) record->color = base->color;
    return set;
}

bool SetIccColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands) {
    const int32_t n = record->componentCount;
    // Without an open profile the Alternate takes over, if there is one; otherwise the code below
    // reads the operands as device values or uses the CMYK fallback.
    if (record->base && (!record->icc || !record->icc->inputProfile))
        return SetAlternateColorFromOperands(record, operands);
    double v[4];
    // The count is tested before any operand is taken, because `v` has room for four values only.
    if ((n != 1 && n != 3 && n != 4) || !PdfTakeNumbers(operands, std::size_t(n), v)) {
        // Too few operands: a colour that shows the fault rather than a guess.
        if (n == 4) PdfSetColorRgb(record->color, 0, 1, 0);
        return false;
    }
    uint8_t in[4], out[3];
    // The transform works on bytes. The cast truncates, so 0.5 becomes 127.
    for (int32_t i = 0; i < n; ++i) in[i] = static_cast<uint8_t>(PdfClamp01(v[i]) * 255);
    const ICC_TRANSFORM* icc = record->icc.get();
    // The profile's transform comes first, then the plain CMYK fallback, and last the device
    // conversion, which uses the operands at full precision.
    if (icc && icc->transform) {
        cmsDoTransform(icc->transform, in, out, 1);
    } else if (icc && icc->fallback && n == 4) {
        icc->fallback(in, out);
    } else {
        if (n == 4)
            PdfSetColorCmyk(record->color, v[0], v[1], v[2], v[3]);
        else if (n == 3)
            PdfSetColorRgb(record->color, v[0], v[1], v[2]);
        else
            PdfSetColorRgb(record->color, v[0], v[0], v[0]);
        // PdfSetColorCmyk marks the colour as CMYK. ICC colours are marked RGB on every successful
        // path here, so the model is put back.
        record->color.model = COLOR_MODEL_RGB;
        return true;
    }
    PdfSetColorRgb(record->color, out[0] / 255.0, out[1] / 255.0, out[2] / 255.0);
    return true;
}

bool SetIndexedColorFromOperands(PDF_COLOR_SPACE* record,
                                 std::vector<PoDoFo::PdfVariant>& operands) {
    double index;
    if (record->palette.empty() || !PdfTakeNumbers(operands, 1, &index)) return false;
    // An index past the palette takes its last entry.
    const double last = double(record->palette.size() - 1);
    // The cast drops fractions, so 2.7 picks entry 2. Negative and non-finite indexes pick entry
    // 0, and 300 in a palette of 256 picks 255.
    const std::size_t at = std::isfinite(index) ? std::size_t(std::clamp(index, 0.0, last)) : 0;
    const uint32_t entry = record->palette[at];
    // Unpacks the palette's order, red lowest: 0x0080FF gives red 1.0, green about 0.5 and blue 0.
    PdfSetColorRgb(record->color, (entry & 0xFF) / 255.0, ((entry >> 8) & 0xFF) / 255.0,
                   ((entry >> 16) & 0xFF) / 255.0);
    return true;
}

// Takes the pattern's name from the top and leaves any operands below it in the list. The record's
// own `color` does not change; the result goes to the callback.
bool SetPatternColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands,
                                 PoDoFo::PdfMemDocument* document) {
    if (operands.empty() || !record->reader) return false;
    const PoDoFo::PdfVariant& top = operands.back();
    if (!top.IsName()) {
        operands.pop_back();
        return false;
    }
    PDF_PAGE_READER& reader = *record->reader;
    const PoDoFo::PdfObject* object =
        FindPattern(reader.ResourceStack, top.GetName().GetName(), document);
    // `top` refers into the vector, so the name has to be looked up before this removes it.
    operands.pop_back();
    if (!object) return false;
    auto pattern = std::make_unique<PDF_TILING_PATTERN>();
    InitColorSpace(pattern.get(), &reader, PDF_SIDE_FILL);
    if (!LoadPattern(pattern.get(), object, document)) return false;
    // Copies the six numbers of the transformation matrix in force now, so later changes to the
    // graphics state do not move the pattern.
    if (reader.StateStack.current)
        std::copy(reader.StateStack.current->ctm, reader.StateStack.current->ctm + 6,
                  pattern->fillMatrix);
    // release() hands ownership to the callback. On the stroke side, or without a callback, the
    // pattern is freed on return and the result is still true.
    if (record->side == PDF_SIDE_FILL && reader.Callbacks.SetFillPattern)
        reader.Callbacks.SetFillPattern(pattern.release(), reader.UserData);
    return true;
}

// Chooses by family, then by kind. Separation and DeviceN spaces return false with the operands
// untouched, leaving the colour the record already holds.
bool SetColorFromOperands(PDF_COLOR_SPACE* record, std::vector<PoDoFo::PdfVariant>& operands,
                          PoDoFo::PdfMemDocument* document) {
    switch (record->family) {
    case PDF_FAMILY_DEVICE: return SetDeviceColorFromOperands(record, operands);
    case PDF_FAMILY_ICC: return SetIccColorFromOperands(record, operands);
    case PDF_FAMILY_SPECIAL:
        if (record->kind == PDF_KIND_PATTERN)
            return SetPatternColorFromOperands(record, operands, document);
        if (record->kind == PDF_KIND_INDEXED) return SetIndexedColorFromOperands(record, operands);
        return false;
    default: return false;
    }
}

// Sends only red, green and blue, so every setter has to keep these current, also when it works in
// CMYK. Any side other than stroke counts as fill.
void ReportColor(PDF_COLOR_SPACE* record) {
    if (!record->reader) return;
    const PDF_PAGE_CALLBACKS& callbacks = record->reader->Callbacks;
    auto slot = record->side == PDF_SIDE_STROKE ? callbacks.SetStrokeColor : callbacks.SetFillColor;
    if (slot)
        slot(record->color.red, record->color.green, record->color.blue, record->reader->UserData);
}

// Changes one component and takes the others from the stored colour, so a full colour is built by
// one call per component. An index outside the model's range changes nothing, except for gray,
// which ignores the index.
void SetColorComponent(PDF_COLOR_SPACE* record, double value, int32_t index) {
    CQZ_Color& color = record->color;
    value = PdfClamp01(value);
    const bool icc = record->family == PDF_FAMILY_ICC;
    const bool device = record->family == PDF_FAMILY_DEVICE || icc;
    if (device && record->model == PDF_MODEL_CMYK && index >= 0 && index < 4) {
        // All four inks are needed because RGB is computed from them together; changing cyan alone
        // can alter every channel.
        double cmyk[4] = {color.cyan, color.magenta, color.yellow, color.black};
        cmyk[index] = value;
        PdfSetColorCmyk(color, cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
    } else if (device && record->model == PDF_MODEL_RGB && index >= 0 && index < 3) {
        double rgb[3] = {color.red, color.green, color.blue};
        rgb[index] = value;
        PdfSetColorRgb(color, rgb[0], rgb[1], rgb[2]);
    } else if (device && record->model == PDF_MODEL_GRAY) {
        PdfSetColorRgb(color, value, value, value);
    } else if (record->kind == PDF_KIND_DEVICEN && index >= 0 &&
               std::size_t(index) < record->colorantKinds.size()) {
        // Maps the component to its ink: with kinds 4 and 1, index 1 sets magenta.
        const int32_t kind = record->colorantKinds[std::size_t(index)];
        // A component that is no process colour has no ink to set, so its value is ignored.
        if (kind > 3) return;
        double cmyk[4] = {color.cyan, color.magenta, color.yellow, color.black};
        cmyk[kind] = value;
        PdfSetColorCmyk(color, cmyk[0], cmyk[1], cmyk[2], cmyk[3]);
    }
}
