/*
 * Implements the graphics state as a counted object, with the colour conversions its colour
 * queries need. The current colour lives in two forms: strokeColor holds it as RGB, and colorArray
 * holds the colour space name followed by components. SetColorSpaceByName builds the array from
 * the stored colour, so the colour fields have to be right before it is called. A copy gets its
 * own path and colour array cells, while the pattern and font are shared by reference count.
 */
#include "importexport/postscript/ps_gstate.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

#include "foundation/system/color.h"
#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_values.h"

namespace {

void AppendPsReal(CQZ_PostscriptVM_Object_Array* array, double value) {
    array->Append(new CQZ_PostscriptVM_Object_Real(value));
}

}  // namespace

void SetColorFromCmyk(double cyan, double magenta, double yellow, double black, double rgb[3]) {
    // Components outside 0..1 count as the nearest end, as a device takes them.
    const auto clamp = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    ConvertCmykToRgb(clamp(cyan), clamp(magenta), clamp(yellow), clamp(black), rgb[0], rgb[1],
                     rgb[2]);
}

void CQZ_PostscriptVM_Object_GState::CurrentCmyk(double cmyk[4]) const {
    if (cmykKept) {
        std::copy(cmykColor, cmykColor + 4, cmyk);
    } else {
        // The stroke colour is the source; a differing fill colour is not looked at.
        PsRgbToCmyk(strokeColor, cmyk);
    }
}

// Takes the shared part of the three inks out as black and scales the rest to what remains. RGB
// 0.2 0.5 0.8 gives inks 0.8 0.5 0.2, black 0.2, and so CMYK 0.75 0.375 0 0.2. Pure black has to
// leave early, because the division would be 0 / 0.
void PsRgbToCmyk(const double rgb[3], double cmyk[4]) {
    if (rgb[0] == 0.0 && rgb[1] == 0.0 && rgb[2] == 0.0) {
        cmyk[0] = cmyk[1] = cmyk[2] = 0.0;
        cmyk[3] = 1.0;
        return;
    }
    if (rgb[0] == 1.0 && rgb[1] == 1.0 && rgb[2] == 1.0) {
        cmyk[0] = cmyk[1] = cmyk[2] = cmyk[3] = 0.0;
        return;
    }
    const double c = 1.0 - rgb[0], m = 1.0 - rgb[1], y = 1.0 - rgb[2];
    const double black = std::min({c, m, y});
    // black is 1 only for pure black, handled above.
    cmyk[0] = (c - black) / (1.0 - black);
    cmyk[1] = (m - black) / (1.0 - black);
    cmyk[2] = (y - black) / (1.0 - black);
    cmyk[3] = black;
}

// Splits the hue circle into six sectors of 60 degrees and picks the row for the sector. Hue 0.25,
// saturation 0.5 and brightness 0.8 give h = 1.5, so sector 1 with p = 0.4 and q = 0.6, and RGB
// 0.6 0.8 0.4.
void SetColorFromHsb(double hue, double saturation, double brightness, double rgb[3]) {
    if (saturation == 0.0) {
        rgb[0] = rgb[1] = rgb[2] = brightness;
        return;
    }
    double h = hue * 360.0;
    // Hue 1 is the same red as hue 0; left at 360 it would land in sector 6, which the table
    // lacks.
    if (h == 360.0) h = 0.0;
    h /= 60.0;
    // Out-of-range hues fall to the last case, as any other sector does.
    const double floorH = std::floor(h);
    // The range is tested before the cast, since casting a NaN or a number too large for int is
    // undefined. The result is a valid row of the table in either case.
    const int i = floorH >= 0.0 && floorH < 6.0 ? static_cast<int>(floorH) : 5;
    const double f = h - floorH;
    const double p = (1.0 - saturation) * brightness;
    const double q = (1.0 - f * saturation) * brightness;
    const double t = (1.0 - (1.0 - f) * saturation) * brightness;
    const double table[6][3] = {{brightness, t, p}, {q, brightness, p}, {p, brightness, t},
                                {p, q, brightness}, {t, p, brightness}, {brightness, p, q}};
    std::copy(table[i], table[i] + 3, rgb);
}

// The largest component chooses the third of the hue circle, and the other two give the offset in
// it. RGB 0.6 0.8 0.4 has green highest and delta 0.4, so (0.4 - 0.6) / 0.4 + 2 = 1.5, which is
// hue 0.25, with saturation 0.5 and brightness 0.8.
void PsRgbToHsb(const double rgb[3], double hsb[3]) {
    const double high = std::max({rgb[0], rgb[1], rgb[2]});
    const double low = std::min({rgb[0], rgb[1], rgb[2]});
    const double delta = high - low;
    double hue = 0.0;
    // A grey has no hue; it stays 0, and the division by delta is avoided.
    if (delta != 0.0) {
        if (rgb[0] == high) {
            hue = (rgb[1] - rgb[2]) / delta;
        } else if (rgb[1] == high) {
            hue = (rgb[2] - rgb[0]) / delta + 2.0;
        } else {
            hue = (rgb[0] - rgb[1]) / delta + 4.0;
        }
        hue *= 60.0;
        // Happens when red is highest and blue exceeds green: RGB 1 0 0.5 gives -30, which becomes
        // 330.
        if (hue < 0.0) hue += 360.0;
        hue /= 360.0;
    }
    hsb[0] = hue;
    hsb[1] = high == 0.0 ? 0.0 : delta / high;
    hsb[2] = high;
}

// Names are matched exactly, and an unknown or empty one counts as one component. The sampled
// gradient functions use this count to find where a sample ends.
int32_t ColorComponentCount(const std::string& spaceName) {
    struct Row {
        const char* name;
        int32_t count;
    };
    static const Row kRows[] = {
        {"DeviceGray", 1},  {"DeviceRGB", 3},    {"DeviceCMYK", 4}, {"CIEBasedABC", 3},
        {"CIEBasedA", 1},   {"Pattern", 1},      {"Indexed", 3},    {"Separation", 3},
        {"CIEBasedDEF", 3}, {"CIEBasedDEFG", 4}, {"DeviceN", 3},
    };
    for (const Row& row : kRows) {
        if (spaceName == row.name) return row.count;
    }
    return 1;
}

CQZ_PostscriptVM_Object_GState::CQZ_PostscriptVM_Object_GState()
    : CQZ_PostscriptVM_Object(PS_TYPE_GSTATE),
      colorArray(new CQZ_PostscriptVM_Object_Array),
      undercolorRemoval(new CQZ_PostscriptVM_Object_Proc),
      blackGeneration(new CQZ_PostscriptVM_Object_Proc) {
    // Needs colorArray to exist, because the reset ends by refilling it.
    InitGraphicsState();
}

CQZ_PostscriptVM_Object_GState::~CQZ_PostscriptVM_Object_GState() {
    ReleaseObject(colorArray);
    ReleaseObject(undercolorRemoval);
    ReleaseObject(blackGeneration);
    ReleaseObject(pattern);
    ReleaseObject(font);
    ClearPath(path);
}

CQZ_PostscriptVM_Object_GState* CQZ_PostscriptVM_Object_GState::CloneGraphicsState() const {
    auto* copy = new CQZ_PostscriptVM_Object_GState;
    CopyGraphicsState(*copy);
    return copy;
}

CQZ_PostscriptVM_Object* CQZ_PostscriptVM_Object_GState::CopyInto(
    CQZ_PostscriptVM_Object* destination) {
    if (!destination || destination->typeCode != PS_TYPE_GSTATE) return nullptr;
    CopyGraphicsState(*static_cast<CQZ_PostscriptVM_Object_GState*>(destination));
    return destination;
}

// The font and clipPath also stay as they are. cmykColor is not reset either, but with cmykKept at
// 0 it is not read by CurrentCmyk.
void CQZ_PostscriptVM_Object_GState::InitGraphicsState() {
    ctm = MATRIX_3X3::Identity();
    currentPoint[0] = currentPoint[1] = 0.0;
    subpathStart[0] = subpathStart[1] = 0.0;
    lineWidth = 1.0;
    std::fill(strokeColor, strokeColor + 3, 0.0);
    std::fill(fillColor, fillColor + 3, 0.0);
    cmykKept = 0;
    indexedInfo[0] = 0;
    indexedInfo[1] = 255;
    indexedInfo[2] = 0;
    colorantName.clear();
    baseSpaceName = "DeviceGray";
    tint = 0.0;
    lineCap = lineJoin = 0;
    miterLimit = 10.0;
    dashLengths.clear();
    dashOffset = 0.0;
    strokeAdjust = 0;
    flatness = 1.0;
    // Comes after the colours are reset, since it copies strokeColor[0] into the colour array.
    SetColorSpaceByName("DeviceGray");
}

void CQZ_PostscriptVM_Object_GState::CopyGraphicsState(
    CQZ_PostscriptVM_Object_GState& target) const {
    // Without this, copying a state onto itself would empty its colour array before the loop below
    // reads it.
    if (&target == this) return;
    target.ctm = ctm;
    std::copy(currentPoint, currentPoint + 2, target.currentPoint);
    std::copy(subpathStart, subpathStart + 2, target.subpathStart);
    target.lineWidth = lineWidth;
    std::copy(strokeColor, strokeColor + 3, target.strokeColor);
    std::copy(fillColor, fillColor + 3, target.fillColor);
    std::copy(cmykColor, cmykColor + 4, target.cmykColor);
    target.cmykKept = cmykKept;
    target.colorantName = colorantName;
    target.baseSpaceName = baseSpaceName;
    target.tint = tint;
    target.lineCap = lineCap;
    target.lineJoin = lineJoin;
    target.miterLimit = miterLimit;
    target.dashLengths = dashLengths;
    target.dashOffset = dashOffset;
    target.strokeAdjust = strokeAdjust;
    target.flatness = flatness;
    target.colorArray->ReleaseElements();
    for (int32_t i = 0; i < colorArray->GetLength(); ++i) {
        CQZ_PostscriptVM_Object* element = colorArray->ElementAt(i);
        // Cloned so that a later change to a cell in one state does not show in the other.
        if (element) target.colorArray->Append(element->Clone());
    }
    CopyPath(path, target.path);
    if (!clipPath) {
        target.clipPath.reset();
    } else {
        if (!target.clipPath) target.clipPath = std::make_unique<POSTSCRIPT_PATH>();
        CopyPath(*clipPath, *target.clipPath);
    }
    CQZ_PostscriptVM_Object* previous = target.pattern;
    // The target takes its own counted reference and then gives up the one it held; the font below
    // is handled alike.
    target.pattern = RetainObject(pattern);
    ReleaseObject(previous);
    CQZ_PostscriptVM_Object* previousFont = target.font;
    target.font = RetainObject(font);
    ReleaseObject(previousFont);
    std::copy(receiverSlots, receiverSlots + 3, target.receiverSlots);
}

std::string CQZ_PostscriptVM_Object_GState::ColorSpaceName() const {
    CQZ_PostscriptVM_Object* first = colorArray->ElementAt(0);
    return first ? first->GetText() : std::string();
}

// Rebuilds the array as the name followed by the current colour in that space; the colour fields
// themselves do not change. For black with no CMYK colour kept, DeviceCMYK is followed by 0 0 0 1.
// Pattern, or a name not listed here, stands alone.
void CQZ_PostscriptVM_Object_GState::SetColorSpaceByName(const std::string& name) {
    colorArray->ReleaseElements();
    colorArray->Append(new CQZ_PostscriptVM_Object_Name(name, 0));
    if (name == "DeviceGray" || name == "CIEBasedA") {
        AppendPsReal(colorArray, strokeColor[0]);
    } else if (name == "DeviceRGB" || name == "CIEBasedABC") {
        for (double component : strokeColor) AppendPsReal(colorArray, component);
    } else if (name == "DeviceCMYK") {
        double cmyk[4];
        CurrentCmyk(cmyk);
        for (double component : cmyk) AppendPsReal(colorArray, component);
    } else if (name == "Indexed") {
        for (int32_t value : indexedInfo)
            colorArray->Append(new CQZ_PostscriptVM_Object_Int(value));
    } else if (name == "Separation" || name == "DeviceN") {
        colorArray->Append(new CQZ_PostscriptVM_Object_Name(colorantName, 0));
        colorArray->Append(new CQZ_PostscriptVM_Object_Name(baseSpaceName, 0));
        AppendPsReal(colorArray, tint);
    } else if (name == "CIEBasedDEF" || name == "CIEBasedDEFG") {
        const int count = name == "CIEBasedDEF" ? 3 : 4;
        for (int i = 0; i < count; ++i) AppendPsReal(colorArray, strokeColor[0]);
    }
}

void CQZ_PostscriptVM_Object_GState::SetColorSpaceByArray(CQZ_PostscriptVM_Object_Array* array) {
    // An empty array names no space, so the current one stays.
    if (array->GetLength() == 0) return;
    // Clone first: the operand may share cells with the colour array itself.
    std::vector<CQZ_PostscriptVM_Object*> elements;
    for (int32_t i = 0; i < array->GetLength(); ++i) {
        if (CQZ_PostscriptVM_Object* element = array->ElementAt(i)) {
            elements.push_back(element->Clone());
        }
    }
    colorArray->ReleaseElements();
    for (CQZ_PostscriptVM_Object* element : elements) colorArray->Append(element);
}
