/*
 * Reduces a shading pattern to a gradient type, end points and radii mapped through the pattern's
 * matrix, and colour stops. BuildGradientFromPattern takes over the matrix and passes the shading
 * to the axial or radial builder, which sets the colour space, maps the coordinates and then makes
 * the stops. Stops come in pairs, two for each function piece, and are created black before their
 * colours are written by index. Colours turn into RGB by way of the gradient's colorState, so its
 * colour space has to be set before a stop colour is stored.
 */
#include "importexport/postscript/ps_gradient.h"

#include <algorithm>
#include <cmath>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_graphics_ops.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_pattern.h"

namespace {

// Reads samples of `bits` bits, most significant bit first, across bytes.
// Bits past the end of the data read as 0.
class SampleBitReader {
public:
    SampleBitReader(const std::vector<uint8_t>& data, int32_t bits) : bytes(data), width(bits) {}

    // With 8 bits the byte 51 gives 0.2. The 64-bit value has room for 32 bits, the widest sample
    // SampledEndColors lets through.
    double NextComponent() {
        uint64_t value = 0;
        for (int32_t i = 0; i < width; ++i) value = (value << 1) | NextBit();
        // Whatever the sample width, the value is taken over 255.
        return static_cast<double>(value) / 255.0;
    }
    // Moves on by `count` bits unless that passes the end of the data.
    void Skip(uint64_t count) {
        const uint64_t total = static_cast<uint64_t>(bytes.size()) * 8u;
        // Testing against total - count keeps position + count from wrapping round, and the first
        // test keeps that difference from going below zero. After a refused skip, reading goes on
        // from the old position.
        if (count > total || position > total - count) return;
        position += count;
    }

private:
    uint64_t NextBit() {
        const uint64_t byte = position / 8u;
        if (byte >= bytes.size()) return 0;
        // Position 10 is in byte 1 and is shifted down by 5, which picks the third bit from the
        // top.
        const uint64_t bit = (bytes[byte] >> (7u - position % 8u)) & 1u;
        ++position;
        return bit;
    }

    const std::vector<uint8_t>& bytes;
    int32_t width;
    uint64_t position = 0;
};

constexpr int32_t kMaxComponents = 4;

// Converts by way of the stroke colour: the components set it in the current colour space, and it
// is read back as RGB. The stop at `index` must already exist.
void StoreStopColor(CQZ_PostscriptParser_Gradient* gradient, size_t index,
                    const double (&components)[kMaxComponents]) {
    CQZ_PostscriptVM_Object_GState* state = gradient->colorState;
    ApplyColorComponents(state, state->ColorSpaceName(), components);
    // Arithmetic of the program can reach infinity; such a colour is black.
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = std::isfinite(state->strokeColor[i]) ? state->strokeColor[i] : 0.0;
    }
    gradient->stops[index].color.SetRgb(rgb[0], rgb[1], rgb[2]);
}

// Takes the first and the last sample as the end colours. With 256 samples of three 8-bit
// components it reads 24 bits, skips 254 * 24 = 6096 and reads the last 24 of 6144. False means
// that no stop was changed.
bool SampledEndColors(CQZ_PostscriptParser_Gradient* gradient, size_t i,
                      const CQZ_PostscriptVM_Object_DictShadingFunction* function) {
    if (function->size.empty() || function->size[0] < 1) return false;
    const int32_t count = ColorComponentCount(gradient->colorState->ColorSpaceName());
    const int32_t n = std::clamp(count, 1, kMaxComponents);
    const int32_t bits = function->bitsPerSample;
    // Sample widths beyond 32 bits are no sample width at all.
    if (bits < 1 || bits > 32) return false;
    SampleBitReader reader(function->samples, bits);
    double first[kMaxComponents] = {0.0, 0.0, 0.0, 0.0};
    for (int32_t c = 0; c < n; ++c) first[c] = reader.NextComponent();
    double second[kMaxComponents] = {first[0], first[1], first[2], first[3]};
    if (function->size[0] >= 2) {
        reader.Skip(static_cast<uint64_t>(bits) * static_cast<uint64_t>(n) *
                    static_cast<uint64_t>(function->size[0] - 2));
        for (int32_t c = 0; c < n; ++c) second[c] = reader.NextComponent();
    }
    StoreStopColor(gradient, 2 * i, first);
    StoreStopColor(gradient, 2 * i + 1, second);
    return true;
}

// The function yields C0 at input 0 and C1 at input 1, so a positive exponent plays no part here.
// C0 decides how many components are set: with C0 = 0.2 0.4 0.6 and C1 = 0.9 the second colour is
// 0.9 1 1.
void ExponentialEndColors(CQZ_PostscriptParser_Gradient* gradient, size_t i,
                          const CQZ_PostscriptVM_Object_DictShadingFunction* function) {
    double first[kMaxComponents] = {0.0, 0.0, 0.0, 0.0};
    double second[kMaxComponents] = {0.0, 0.0, 0.0, 0.0};
    const size_t count = std::min<size_t>(function->c0.size(), kMaxComponents);
    for (size_t c = 0; c < count; ++c) {
        first[c] = function->c0[c];
        // A C1 shorter than C0 ends at its own length: the rest is the
        // function's default end value, 1.
        second[c] = c < function->c1.size() ? function->c1[c] : 1.0;
    }
    StoreStopColor(gradient, 2 * i, first);
    StoreStopColor(gradient, 2 * i + 1, second);
}

// Each bound is added twice, as the end of one piece and the start of the next, so piece i owns
// stops 2i and 2i + 1 and the colour can jump there. A single bound 0.3 gives 0, 0.3, 0.3, 1. The
// indices count from the front, so the gradient must arrive without stops.
void BuildStops(CQZ_PostscriptParser_Gradient* gradient,
                const CQZ_PostscriptVM_Object_DictShadingFunction* stitching) {
    auto addStop = [gradient](double position) {
        POSTSCRIPT_GRADIENT_STOP stop;
        stop.position = position;
        stop.color.SetRgb(0.0, 0.0, 0.0);
        stop.color.model = COLOR_MODEL_RGB;
        stop.color.alpha = 1.0;
        gradient->stops.push_back(stop);
    };
    addStop(0.0);
    for (double bound : stitching->bounds) {
        addStop(bound);
        addStop(bound);
    }
    addStop(1.0);
    for (size_t i = 0; i < stitching->functions.size(); ++i) {
        // Pieces beyond those the bounds make room for are dropped, as their indices would run
        // past the stops.
        if (2 * i + 1 >= gradient->stops.size()) break;
        const CQZ_PostscriptVM_Object_DictShadingFunction* piece = stitching->functions[i];
        if (piece->functionType == 0) {
            // A piece with unusable samples keeps its two black stops, so later pieces keep their
            // places.
            SampledEndColors(gradient, i, piece);
        } else if (piece->functionType == 2) {
            ExponentialEndColors(gradient, i, piece);
        }
    }
}

// Points are row vectors with the translation in the third row: scale 2 and translation (10, 0)
// take (3, 4) to (16, 8).
void MapPoint(const MATRIX_3X3& m, double x, double y, double& outX, double& outY) {
    outX = m.m[0][0] * x + m.m[1][0] * y + m.m[2][0];
    outY = m.m[0][1] * x + m.m[1][1] * y + m.m[2][1];
}

// The colour space, the stops and the domain, shared by both kinds.
bool BuildShadingColors(CQZ_PostscriptParser_Gradient* gradient,
                        const CQZ_PostscriptVM_Object_DictShading* shading) {
    CQZ_PostscriptVM_Object* space = shading->colorSpace;
    if (!space) return false;
    if (space->typeCode == PS_TYPE_ARRAY || space->typeCode == PS_TYPE_PACKED_ARRAY) {
        // An empty array leaves colorState in the space it had, which is DeviceGray for a new
        // gradient.
        gradient->colorState->SetColorSpaceByArray(static_cast<CQZ_PostscriptVM_Object_Array*>(space));
    } else {
        gradient->colorState->SetColorSpaceByName(space->GetText());
    }
    return true;
}

void BuildDomainAndStops(CQZ_PostscriptParser_Gradient* gradient,
                         const CQZ_PostscriptVM_Object_DictShading* shading) {
    if (shading->domain.size() == 2) {
        gradient->t0 = shading->domain[0];
        gradient->t1 = shading->domain[1];
    }
    const CQZ_PostscriptVM_Object_DictShadingFunction* function = shading->function;
    if (!function) return;
    if (function->functionType == 3) {
        BuildStops(gradient, function);
        return;
    }
    // A single sampled or exponential function (every two-colour gradient
    // that cairo writes) runs from its first colour to its last: without
    // these two stops the receiver would get a gradient with no colours.
    if (function->functionType != 0 && function->functionType != 2) return;
    for (double position : {0.0, 1.0}) {
        POSTSCRIPT_GRADIENT_STOP stop;
        stop.position = position;
        stop.color.SetRgb(0.0, 0.0, 0.0);
        stop.color.model = COLOR_MODEL_RGB;
        stop.color.alpha = 1.0;
        gradient->stops.push_back(stop);
    }
    if (function->functionType == 2) {
        ExponentialEndColors(gradient, 0, function);
    } else if (!SampledEndColors(gradient, 0, function)) {
        // No other pieces depend on these two places, so unusable samples leave no stops instead
        // of two black ones.
        gradient->stops.clear();
    }
}

bool BuildAxial(CQZ_PostscriptParser_Gradient* gradient,
                const CQZ_PostscriptVM_Object_DictShading* shading) {
    // Set before the checks, so a false return can leave type 2 with no stops and zero end points.
    gradient->gradientType = 2;
    if (!BuildShadingColors(gradient, shading)) return false;
    if (shading->coords.size() != 4) return false;
    const std::vector<int32_t>& c = shading->coords;
    MapPoint(gradient->matrix, c[0], c[1], gradient->axialX0, gradient->axialY0);
    MapPoint(gradient->matrix, c[2], c[3], gradient->axialX1, gradient->axialY1);
    BuildDomainAndStops(gradient, shading);
    return true;
}

bool BuildRadial(CQZ_PostscriptParser_Gradient* gradient,
                 const CQZ_PostscriptVM_Object_DictShading* shading) {
    gradient->gradientType = 3;
    if (!BuildShadingColors(gradient, shading)) return false;
    if (shading->coords.size() != 6) return false;
    // The order is x0 y0 r0 x1 y1 r1, which puts the radii at 2 and 5.
    const std::vector<int32_t>& c = shading->coords;
    const MATRIX_3X3& m = gradient->matrix;
    MapPoint(m, c[0], c[1], gradient->radialX0, gradient->radialY0);
    MapPoint(m, c[3], c[4], gradient->radialX1, gradient->radialY1);
    // A radius is the length of the mapped vector (r, 0): under a rotation
    // the matrix's first element alone would shrink it, to 0 at 90 degrees.
    const double scale = std::hypot(m.m[0][0], m.m[0][1]);
    // With (0, 2) as the start of the first matrix row the scale is 2, and a radius of 5 becomes
    // 10.
    gradient->radialR0 = c[2] * scale;
    gradient->radialR1 = c[5] * scale;
    BuildDomainAndStops(gradient, shading);
    return true;
}

}  // namespace

CQZ_PostscriptParser_Gradient::CQZ_PostscriptParser_Gradient(POSTSCRIPT_INTERPRETER* owner)
    : context(owner), colorState(new CQZ_PostscriptVM_Object_GState) {}

CQZ_PostscriptParser_Gradient::~CQZ_PostscriptParser_Gradient() {
    ReleaseObject(colorState);
}

namespace {

// True does not promise a gradient: a tiling pattern with a paint procedure, or a pattern or
// shading type not handled here, succeeds without setting gradientType.
bool BuildFromPattern(CQZ_PostscriptParser_Gradient* gradient, CQZ_PostscriptVM_Object* object) {
    auto* pattern = dynamic_cast<CQZ_PostscriptVM_Object_DictPattern*>(object);
    if (!pattern) return false;
    gradient->matrix = pattern->matrix;
    if (pattern->patternType == 1) return pattern->paintProc != nullptr;
    if (pattern->patternType != 2) return true;
    const CQZ_PostscriptVM_Object_DictShading* shading = pattern->shading;
    if (!shading) return false;
    if (shading->shadingType == 2) return BuildAxial(gradient, shading);
    if (shading->shadingType == 3) return BuildRadial(gradient, shading);
    return true;
}

}  // namespace

bool BuildGradientFromPattern(CQZ_PostscriptParser_Gradient* gradient,
                              CQZ_PostscriptVM_Object* pattern) {
    const bool built = BuildFromPattern(gradient, pattern);
    // A matrix of a hostile program can map the geometry past every finite
    // number: such a gradient holds nothing a receiver could place.
    const double geometry[] = {gradient->axialX0,  gradient->axialY0,  gradient->axialX1,
                               gradient->axialY1,  gradient->radialX0, gradient->radialY0,
                               gradient->radialR0, gradient->radialX1, gradient->radialY1,
                               gradient->radialR1};
    // Fields of the kind that was not built are still 0 in a new gradient and pass. After a
    // failure here the coordinates keep their values, so gradientType has to be looked at before
    // them.
    for (double value : geometry) {
        if (!std::isfinite(value)) {
            gradient->gradientType = 0;
            gradient->stops.clear();
            return false;
        }
    }
    return built;
}
