/*
 * Turns property text from attributes, style attributes and style sheets into the fields and flag
 * bits of one SVG_STYLE. A table pairs property names with a default text and a parser; lookup by
 * name, the defaults and the presentation attributes all run through it. ApplySvgStyleAttributes
 * puts the sources on the style from weakest to strongest, so a later write simply replaces an
 * earlier one. A url reference to an element not read so far goes into pendingReferences, and
 * ResolvePendingSvgReferences must run once the whole file is read to turn those into pointers or
 * paints.
 */
#include "importexport/svg/svg_style_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "importexport/svg/svg_color.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"

// The thresholds lie between the named weights, so in-between values step sensibly: bolder takes
// 300 to 400, 400 to 700 and 600 to 900, and lighter takes 400 to 100, 700 to 400 and 800 to 700.
// The ends hold: 900 made bolder stays 900 and 100 made lighter stays 100.
int SteppedSvgFontWeight(int inherited, int step) {
    // The steps of CSS: a bolder weight is the next of 400, 700 and 900, a
    // lighter one the one before of 100, 400 and 700.
    if (step > 0) return inherited < 350 ? 400 : inherited < 550 ? 700 : 900;
    if (step < 0) return inherited < 550 ? 100 : inherited < 750 ? 400 : 700;
    return inherited;
}

namespace {

// A property set again forgets the reference it waited for.
void ForgetPendingSvgReference(SVG_STYLE& style, int flag) {
    std::erase_if(style.pendingReferences,
                  [flag](const SVG_STYLE::PENDING_REFERENCE& p) { return p.flag == flag; });
}

// A "url(#id)" whose element is not read yet waits for the whole file:
// true when the value was kept so.
bool KeepPendingSvgReference(SVG_STYLE& style, int flag, std::string_view value) {
    // False covers three cases the caller goes on to parse itself: there is no document to look
    // in, the id is already known, or the text is no url reference at all, such as a colour.
    bool isReference = false;
    if (style.document == nullptr || FindSvgUrlReference(style.document, value, &isReference) ||
        !isReference)
        return false;
    // The id starts after the five characters of "url(#". For "url(#a) red" the bracket is at 6,
    // so the id is "a" and the fallback " red", with its space, ready to be joined again when the
    // reference is resolved.
    const std::size_t close = value.find(')');
    // Dropping the older entry first keeps at most one waiting reference for a flag, the one
    // declared last.
    ForgetPendingSvgReference(style, flag);
    style.pendingReferences.push_back(
        {flag, std::string(value.substr(5, close - 5)), std::string(value.substr(close + 1))});
    return true;
}

// Shared by clip-path, mask and the markers. The flag is set only once an element of the wanted
// kind is found; text that is neither a keyword nor a url is accepted without changing anything,
// and an element of another kind gives SVG_BAD_REFERENCE and leaves the old pointer.
int ParseSvgReferenceProperty(SVG_STYLE& style, std::string_view value, int kind, int flag,
                              SVG_ELEMENT*& reference) {
    if (value == "inherit") return SVG_OK;
    if (value == "none") {
        reference = nullptr;
        return SVG_OK;
    }
    // This must come before the lookup below, or a reference to an element further down the file
    // would be reported as bad instead of waiting.
    if (KeepPendingSvgReference(style, flag, value)) return SVG_OK;
    bool isReference = false;
    SVG_ELEMENT* target = FindSvgUrlReference(style.document, value, &isReference);
    if (!isReference) return SVG_OK;
    if (target == nullptr || target->kind != kind) return SVG_BAD_REFERENCE;
    // An earlier value may still be waiting for the same flag. Left in the list, it would
    // overwrite this newer target when the pending references are resolved.
    ForgetPendingSvgReference(style, flag);
    reference = target;
    style.Set(flag);
    return SVG_OK;
}

int ParseSvgClipPathProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgReferenceProperty(style, value, SVG_KIND_CLIP_PATH, SVG_FLAG_CLIP_PATH,
                                     style.clipPath);
}

int ParseSvgMaskProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgReferenceProperty(style, value, SVG_KIND_MASK, SVG_FLAG_MASK, style.mask);
}

// "none" too is set: it stops a marker the element would inherit.
int ParseSvgMarkerProperty(SVG_STYLE& style, std::string_view value, int which) {
    // The three marker flags are consecutive, so one index picks both flag and slot: 2 gives 49,
    // SVG_FLAG_MARKER_END, and markers[2].
    const int flag = SVG_FLAG_MARKER_START + which;
    const int status =
        ParseSvgReferenceProperty(style, value, SVG_KIND_MARKER, flag, style.markers[which]);
    // The shared parser has only nulled the pointer. The flag is what tells "no marker here" from
    // a marker that was not given, and a waiting reference would otherwise bring a marker back
    // later.
    if (value == "none") {
        ForgetPendingSvgReference(style, flag);
        style.Set(flag);
    }
    return status;
}

int ParseSvgMarkerStartProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgMarkerProperty(style, value, 0);
}

int ParseSvgMarkerMidProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgMarkerProperty(style, value, 1);
}

int ParseSvgMarkerEndProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgMarkerProperty(style, value, 2);
}

// The shorthand sets all three.
int ParseSvgMarkersProperty(SVG_STYLE& style, std::string_view value) {
    int status = SVG_OK;
    for (int which = 0; which < 3; ++which) {
        const int one = ParseSvgMarkerProperty(style, value, which);
        // The first failure is the one returned, but the remaining markers are still parsed.
        if (status == SVG_OK) status = one;
    }
    return status;
}

int ParseSvgColorProperty(SVG_STYLE& style, std::string_view value) {
    if (value == "inherit") return SVG_OK;
    const int status = ParseSvgColor(style.color, value);
    if (status == SVG_OK) style.Set(SVG_FLAG_COLOR);
    return status;
}

int ParseSvgStopColorProperty(SVG_STYLE& style, std::string_view value) {
    const int status = ParseSvgColor(style.stopColor, value);
    // The set bit and the inherited bit exclude each other. NoteSvgInherit does the reverse, so
    // whichever declaration comes last decides.
    if (status == SVG_OK) {
        style.Set(SVG_FLAG_STOP_COLOR);
        style.Clear(SVG_FLAG_STOP_COLOR_INHERITED);
    }
    return status;
}

// "inherit" leaves the inherited properties unset, which their client
// inherits; the stop properties note it.
void NoteSvgInherit(SVG_STYLE& style, std::string_view name) {
    // Only the bits change; a colour or opacity parsed before stays in its field, so a reader of
    // the style has to look at the flags first.
    const auto note = [&](int value, int inherited) {
        style.Clear(value);
        style.Set(inherited);
    };
    if (name == "stop-color") note(SVG_FLAG_STOP_COLOR, SVG_FLAG_STOP_COLOR_INHERITED);
    if (name == "stop-opacity") note(SVG_FLAG_STOP_OPACITY, SVG_FLAG_STOP_OPACITY_INHERITED);
}

// The listed keywords all come down to the same single bit, since the style only records whether
// the element is shown. An unknown keyword is an error and leaves the bit as it was.
int ParseSvgDisplayProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kShown[] = {
        "inline",
        "block",
        "list-item",
        "run-in",
        "compact",
        "marker",
        "table",
        "inline-table",
        "table-row-group",
        "table-header-group",
        "table-footer-group",
        "table-row",
        "table-column-group",
        "table-column",
        "table-cell",
        "table-caption",
    };
    if (value == "none") {
        style.Clear(SVG_FLAG_DISPLAY);
        return SVG_OK;
    }
    if (value == "inherit") return SVG_OK;
    for (const std::string_view shown : kShown) {
        if (value == shown) {
            style.Set(SVG_FLAG_DISPLAY);
            return SVG_OK;
        }
    }
    return SVG_PARSE_ERROR;
}

// A number, a hundredth of it when '%' follows directly; not clamped.
int ParseSvgOpacityValue(std::string_view value, double& out) {
    // For "50%" the number is 50 and becomes 0.5, while "50 %" stays 50 because the sign does not
    // follow directly. The output is written only after a number was read, so a failed parse keeps
    // the previous opacity.
    std::size_t used = 0;
    double number = SvgReadNumber(value, &used);
    if (used == 0) return SVG_PARSE_ERROR;
    if (used < value.size() && value[used] == '%') number *= 0.01;
    out = number;
    return SVG_OK;
}

int ParseSvgFillOpacityProperty(SVG_STYLE& style, std::string_view value) {
    const int status = ParseSvgOpacityValue(value, style.fillOpacity);
    if (status == SVG_OK) style.Set(SVG_FLAG_FILL_OPACITY);
    return status;
}

int ParseSvgOpacityProperty(SVG_STYLE& style, std::string_view value) {
    const int status = ParseSvgOpacityValue(value, style.opacity);
    if (status == SVG_OK) style.Set(SVG_FLAG_OPACITY);
    return status;
}

int ParseSvgStopOpacityProperty(SVG_STYLE& style, std::string_view value) {
    const int status = ParseSvgOpacityValue(value, style.stopOpacity);
    if (status == SVG_OK) {
        style.Set(SVG_FLAG_STOP_OPACITY);
        style.Clear(SVG_FLAG_STOP_OPACITY_INHERITED);
    }
    return status;
}

int ParseSvgStrokeOpacityProperty(SVG_STYLE& style, std::string_view value) {
    const int status = ParseSvgOpacityValue(value, style.strokeOpacity);
    if (status == SVG_OK) style.Set(SVG_FLAG_STROKE_OPACITY);
    return status;
}

int ParseSvgFillProperty(SVG_STYLE& style, std::string_view value) {
    // A waiting paint returns SVG_OK without setting the flag, and the fill keeps its earlier
    // value until ResolvePendingSvgReferences replaces it.
    if (KeepPendingSvgReference(style, SVG_FLAG_FILL, value)) return SVG_OK;
    const int status = ParseSvgPaint(style.fill, style.document, value);
    if (status == SVG_OK) {
        // Forgetting only after a successful parse means that an invalid later value does not
        // cancel a valid reference still waiting. Stroke follows the same order.
        ForgetPendingSvgReference(style, SVG_FLAG_FILL);
        style.Set(SVG_FLAG_FILL);
    }
    return status;
}

int ParseSvgStrokeProperty(SVG_STYLE& style, std::string_view value) {
    if (KeepPendingSvgReference(style, SVG_FLAG_STROKE, value)) return SVG_OK;
    const int status = ParseSvgPaint(style.stroke, style.document, value);
    if (status == SVG_OK) {
        ForgetPendingSvgReference(style, SVG_FLAG_STROKE);
        style.Set(SVG_FLAG_STROKE);
    }
    return status;
}

// The index of `value` in `words` stored through `out`; 6 for another text.
template <std::size_t N>
int ParseSvgKeyword(std::string_view value, const std::string_view (&words)[N],
                    const int (&codes)[N], int& out) {
    // The match is exact and case-sensitive. The shared N makes the compiler reject word and code
    // lists of different lengths, and without a match the output keeps its value.
    for (std::size_t i = 0; i < N; ++i) {
        if (value == words[i]) {
            out = codes[i];
            return SVG_OK;
        }
    }
    return SVG_PARSE_ERROR;
}

// Callers pass the parse itself as the status argument, so the field is already written when the
// flag is set here.
int ParseSvgKeywordProperty(SVG_STYLE& style, int status, int flag) {
    if (status == SVG_OK) style.Set(flag);
    return status;
}

int ParseSvgFillRuleProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kWords[] = {"evenodd", "nonzero"};
    static constexpr int kCodes[] = {1, 0};
    return ParseSvgKeywordProperty(style, ParseSvgKeyword(value, kWords, kCodes, style.fillRule),
                                   SVG_FLAG_FILL_RULE);
}

int ParseSvgFontStyleProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kWords[] = {"normal", "italic", "oblique"};
    static constexpr int kCodes[] = {0, 1, 2};
    return ParseSvgKeywordProperty(style, ParseSvgKeyword(value, kWords, kCodes, style.fontStyle),
                                   SVG_FLAG_FONT_STYLE);
}

int ParseSvgLineCapProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kWords[] = {"butt", "round", "square"};
    static constexpr int kCodes[] = {0, 1, 2};
    return ParseSvgKeywordProperty(style, ParseSvgKeyword(value, kWords, kCodes, style.lineCap),
                                   SVG_FLAG_LINE_CAP);
}

int ParseSvgLineJoinProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kWords[] = {"miter", "round", "bevel"};
    // The codes follow the word order above, not ascending order: miter is 1, round 2 and bevel 0.
    // Reordering one list means reordering the other.
    static constexpr int kCodes[] = {1, 2, 0};
    return ParseSvgKeywordProperty(style, ParseSvgKeyword(value, kWords, kCodes, style.lineJoin),
                                   SVG_FLAG_LINE_JOIN);
}

// How far "sub" lowers and "super" raises the letters, in ems.
constexpr double kSvgSubscriptShift = 0.2;
constexpr double kSvgSuperscriptShift = 0.4;

int ParseSvgBaselineShiftProperty(SVG_STYLE& style, std::string_view value) {
    // Parsing goes into a local, so a bad length leaves the style's shift untouched. "baseline"
    // keeps this zero shift and still sets the flag, which makes it an explicit value.
    SVG_LENGTH shift{0.0, SVG_UNIT_PX, SVG_VERTICAL};
    if (value == "sub") {
        // Positive shifts go up, hence the minus sign: at a font size of 10 px "sub" lowers the
        // letters by 2 px and "super" raises them by 4 px. A percentage uses the same unit, so
        // "-50%" becomes -0.5 em.
        shift = {-kSvgSubscriptShift, SVG_UNIT_EM, SVG_VERTICAL};
    } else if (value == "super") {
        shift = {kSvgSuperscriptShift, SVG_UNIT_EM, SVG_VERTICAL};
    } else if (value != "baseline") {
        const int status = ParseSvgLength(shift, value);
        if (status != SVG_OK) return status;
        // A percentage is of the line height, which is the font size here.
        if (shift.unit == SVG_UNIT_PERCENT) shift = {shift.value / 100, SVG_UNIT_EM, SVG_VERTICAL};
    }
    style.baselineShift = shift;
    style.Set(SVG_FLAG_BASELINE_SHIFT);
    return SVG_OK;
}

int ParseSvgTextAnchorProperty(SVG_STYLE& style, std::string_view value) {
    static constexpr std::string_view kWords[] = {"start", "middle", "end"};
    static constexpr int kCodes[] = {0, 1, 2};
    return ParseSvgKeywordProperty(style, ParseSvgKeyword(value, kWords, kCodes, style.textAnchor),
                                   SVG_FLAG_TEXT_ANCHOR);
}

int ParseSvgFontFamilyProperty(SVG_STYLE& style, std::string_view value) {
    // No text is rejected here, so callers have to filter out "inherit" beforehand; it would be
    // stored as a family name.
    style.fontFamily.assign(value);  // quotes and lists as written
    style.Set(SVG_FLAG_FONT_FAMILY);
    return SVG_OK;
}

int ParseSvgLengthProperty(SVG_STYLE& style, std::string_view value, SVG_LENGTH& length, int flag) {
    const int status = ParseSvgLength(length, value);
    if (status == SVG_OK) style.Set(flag);
    return status;
}

// Besides a length, CSS's keywords: absolute sizes around a medium of 16
// px, and "smaller" and "larger" by a factor of 1.2 of the inherited size.
int ParseSvgFontSizeProperty(SVG_STYLE& style, std::string_view value) {
    // The relative keywords are held in ems, so no inherited size is needed while parsing: with 12
    // px inherited, "smaller" comes to 10 px and "larger" to 14.4 px. The absolute ones are fixed
    // pixel sizes. Text that matches no keyword is parsed as a length.
    struct KEYWORD {
        std::string_view name;
        SVG_LENGTH size;
    };
    static constexpr KEYWORD kKeywords[] = {
        {"xx-small", {9, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"x-small", {10, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"small", {13, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"medium", {16, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"large", {18, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"x-large", {24, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"xx-large", {32, SVG_UNIT_PX, SVG_HORIZONTAL}},
        {"smaller", {1 / 1.2, SVG_UNIT_EM, SVG_HORIZONTAL}},
        {"larger", {1.2, SVG_UNIT_EM, SVG_HORIZONTAL}},
    };
    for (const KEYWORD& keyword : kKeywords) {
        if (value == keyword.name) {
            style.fontSize = keyword.size;
            style.Set(SVG_FLAG_FONT_SIZE);
            return SVG_OK;
        }
    }
    return ParseSvgLengthProperty(style, value, style.fontSize, SVG_FLAG_FONT_SIZE);
}

int ParseSvgDashOffsetProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgLengthProperty(style, value, style.dashOffset, SVG_FLAG_DASH_OFFSET);
}

int ParseSvgStrokeWidthProperty(SVG_STYLE& style, std::string_view value) {
    return ParseSvgLengthProperty(style, value, style.strokeWidth, SVG_FLAG_STROKE_WIDTH);
}

int ParseSvgFontWeightProperty(SVG_STYLE& style, std::string_view value) {
    std::int64_t weight = 0;
    // Reset before anything else, so that a later "bold" or number cancels the step left by an
    // earlier "bolder" or "lighter".
    style.fontWeightStep = 0;
    if (value == "normal") {
        weight = 400;
    } else if (value == "bold") {
        weight = 700;
    } else if (value == "lighter" || value == "bolder") {
        style.fontWeightStep = value == "bolder" ? 1 : -1;
        // The weight stored beside the step is provisional, as if 400 were inherited: 700 for
        // "bolder" and 100 for "lighter". The step is kept so that the real one can be worked out
        // from the inherited weight.
        weight = SteppedSvgFontWeight(400, style.fontWeightStep);
    } else {
        std::size_t used = 0;
        const double number = SvgReadNumber(value, &used);
        // Converting NaN or a double beyond the integer's range is undefined in C++, so both are
        // replaced before the cast. The cast drops the fraction: 650.7 becomes 650.
        if (std::isnan(number))
            weight = 0;
        else if (number >= 1e9 || number <= -1e9)
            weight = number > 0 ? 1000 : -1;  // out of range either way
        else
            weight = static_cast<std::int64_t>(number);
    }
    // Compared as unsigned, so a negative weight comes out as 900.
    const auto unsignedWeight = static_cast<std::uint64_t>(weight);
    // Weights end up between 100 and 900: 50 becomes 100 and 1000 becomes 900. Values between need
    // not be multiples of 100, so 650 stays.
    if (unsignedWeight < 100)
        style.fontWeight = 100;
    else if (unsignedWeight > 900)
        style.fontWeight = 900;
    else
        style.fontWeight = static_cast<int>(unsignedWeight);
    style.Set(SVG_FLAG_FONT_WEIGHT);
    return SVG_OK;
}

int ParseSvgDashArrayProperty(SVG_STYLE& style, std::string_view value) {
    // Collected in a local and moved in at the end, so running out of memory halfway leaves the
    // old array whole. "none", or a list without a number, gives an empty array with the flag set.
    std::vector<double> dashes;
    if (value != "none") {
        std::size_t at = 0;
        // A pass that goes on has consumed at least one character, so the loop ends. For "5,3px,2"
        // it reads 5 and 3, finds no number at "px" and stops, dropping the 2.
        while (true) {
            while (at < value.size() && (IsSvgSpace(value[at]) || value[at] == ',')) ++at;
            std::size_t used = 0;
            const double dash = SvgReadNumber(value.substr(at), &used);
            if (used == 0) break;  // a unit ends the list
            dashes.push_back(dash);
            at += used;
        }
        // An odd list is doubled so that dashes and gaps pair up: 5 3 2 becomes 5 3 2 5 3 2. The
        // count is taken before the loop because the vector grows inside it.
        if (dashes.size() % 2 != 0) {
            const std::size_t count = dashes.size();
            for (std::size_t i = 0; i < count; ++i) dashes.push_back(dashes[i]);
        }
    }
    style.dashArray = std::move(dashes);
    style.Set(SVG_FLAG_DASH_ARRAY);
    return SVG_OK;
}

int ParseSvgMiterLimitProperty(SVG_STYLE& style, std::string_view value) {
    std::size_t used = 0;
    const double limit = SvgReadNumber(value, &used);
    // Without a number neither the limit nor the flag changes. Text after the number is not looked
    // at, and the range is not checked.
    if (used == 0) return SVG_PARSE_ERROR;
    style.miterLimit = limit;
    style.Set(SVG_FLAG_MITER_LIMIT);
    return SVG_OK;
}

// The bit holds the visibility itself, so no trace is left of whether the element named the
// property. "collapse" is treated as "hidden", and an unknown keyword changes nothing.
int ParseSvgVisibilityProperty(SVG_STYLE& style, std::string_view value) {
    if (value == "hidden" || value == "collapse") {
        style.Clear(SVG_FLAG_VISIBILITY);
    } else if (value == "visible") {
        style.Set(SVG_FLAG_VISIBILITY);
    } else if (value != "inherit") {
        return SVG_PARSE_ERROR;
    }
    return SVG_OK;
}

// One row serves three uses: lookup by name, the default pass and the scan of presentation
// attributes. A new property needs only a parser and a row here.
struct SvgStyleProperty {
    std::string_view name;
    std::string_view defaultText;
    int (*parse)(SVG_STYLE& style, std::string_view value);
};

// In this order: presentation attributes are applied so, and so are the
// defaults.
constexpr SvgStyleProperty SVG_STYLE_PROPERTIES[] = {
    {"clip-path", "none", ParseSvgClipPathProperty},
    {"color", "black", ParseSvgColorProperty},
    {"display", "inline", ParseSvgDisplayProperty},
    {"fill-opacity", "1.0", ParseSvgFillOpacityProperty},
    {"fill", "black", ParseSvgFillProperty},
    {"fill-rule", "nonzero", ParseSvgFillRuleProperty},
    {"font-family", "sans-serif", ParseSvgFontFamilyProperty},
    {"font-size", "10.0", ParseSvgFontSizeProperty},
    {"font-style", "normal", ParseSvgFontStyleProperty},
    {"font-weight", "normal", ParseSvgFontWeightProperty},
    {"mask", "none", ParseSvgMaskProperty},
    {"marker", "", ParseSvgMarkersProperty},
    {"marker-start", "", ParseSvgMarkerStartProperty},
    {"marker-mid", "", ParseSvgMarkerMidProperty},
    {"marker-end", "", ParseSvgMarkerEndProperty},
    {"opacity", "1.0", ParseSvgOpacityProperty},
    {"stroke-dasharray", "none", ParseSvgDashArrayProperty},
    {"stroke-dashoffset", "0.0", ParseSvgDashOffsetProperty},
    {"stroke-linecap", "butt", ParseSvgLineCapProperty},
    {"stroke-linejoin", "miter", ParseSvgLineJoinProperty},
    {"stroke-miterlimit", "4.0", ParseSvgMiterLimitProperty},
    {"stroke-opacity", "1.0", ParseSvgStrokeOpacityProperty},
    {"stroke", "none", ParseSvgStrokeProperty},
    {"stroke-width", "1.0", ParseSvgStrokeWidthProperty},
    {"text-anchor", "start", ParseSvgTextAnchorProperty},
    {"baseline-shift", "baseline", ParseSvgBaselineShiftProperty},
    {"visibility", "visible", ParseSvgVisibilityProperty},
    {"stop-opacity", "1.0", ParseSvgStopOpacityProperty},
    {"stop-color", "black", ParseSvgStopColorProperty},
};

// An attribute value present and not empty.
const char* FindSvgValuedAttribute(SvgAttributes attributes, std::string_view name) {
    const char* value = FindSvgAttribute(attributes, name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

int ParseSvgStyleProperty(SVG_STYLE& style, std::string_view name, std::string_view value) {
    for (const SvgStyleProperty& row : SVG_STYLE_PROPERTIES) {
        // The client inherits what the element leaves unset.
        if (row.name != name) continue;
        // The keyword is caught before the row's parser, since several parsers would take it as an
        // ordinary or a bad value. Only the stop properties record it; for the others a value set
        // earlier on this element stays.
        if (value != "inherit") return row.parse(style, value);
        NoteSvgInherit(style, name);
        return SVG_OK;
    }
    return SVG_ATTRIBUTE_ABSENT;
}

void ApplySvgStyleDefaults(SVG_STYLE& style) {
    // Going through the parsers sets flags as well as values: "nonzero" also sets
    // SVG_FLAG_FILL_RULE. A style filled this way therefore counts such properties as its own
    // rather than left to inherit. The statuses are not looked at.
    for (const SvgStyleProperty& row : SVG_STYLE_PROPERTIES) row.parse(style, row.defaultText);
}

// Reads "name:value" declarations separated by semicolons, later ones overriding earlier ones.
// SVG_OUT_OF_MEMORY is the only failure returned, and the declarations applied before it stay in
// the style.
int ParseSvgStyleText(SVG_STYLE& style, std::string_view text) {
    try {
        std::size_t at = 0;
        // Whitespace around names and values, as a sheet's rules hold it.
        const auto trimmed = [](std::string_view part) {
            while (!part.empty() && IsSvgSpace(part.front())) part.remove_prefix(1);
            while (!part.empty() && IsSvgSpace(part.back())) part.remove_suffix(1);
            return part;
        };
        while (at < text.size()) {
            const std::size_t semicolon = text.find(';', at);
            const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
            const std::string_view declaration = text.substr(at, end - at);
            const std::size_t colon = declaration.find(':');
            if (colon != std::string_view::npos) {
                // The status is dropped, so an unknown property or a bad value costs only its own
                // declaration and the rest are still read. The split is at the first colon; a
                // piece without one is skipped.
                ParseSvgStyleProperty(style, trimmed(declaration.substr(0, colon)),
                                      trimmed(declaration.substr(colon + 1)));
            }
            // For "fill:red; color:blue" the first declaration ends at 8, the semicolon moves the
            // position to 9 and the space to 10, where the next name starts.
            at = end;
            if (at < text.size()) ++at;  // the ';'
            while (at < text.size() && text[at] == ' ') ++at;
        }
    } catch (const std::bad_alloc&) {
        // Strings and vectors that grow inside the property parsers throw; this turns that into a
        // status for callers that only compare codes.
        return SVG_OUT_OF_MEMORY;
    }
    return SVG_OK;
}

// Order is the whole mechanism: presentation attributes, universal rules, rules for the element's
// name, selectors weaker than a class, the class list, selectors of class weight and above, the
// style attribute, then the !important texts. Moving a step changes which declaration wins.
int ApplySvgStyleAttributes(SVG_PARSER_STATE& state, SVG_STYLE& style, SvgAttributes attributes) {
    // The !important declarations of the element's name and class rules,
    // applied after everything else.
    std::string typeImportant, classImportant;
    // A rule's declarations without its !important ones, which go to `later`.
    const auto applyRule = [&](std::string_view rules, std::string& later) {
        // Without a '!' there can be no !important declaration, so the text is parsed directly and
        // no strings are built.
        if (rules.find('!') == std::string_view::npos) return ParseSvgStyleText(style, rules);
        std::string normal;
        SplitSvgImportantDeclarations(rules, normal, later);
        return ParseSvgStyleText(style, normal);
    };
    // True for an element with type="text/css". Its presentation attributes, complex selectors,
    // class and style attribute are skipped; only the rules for its name are applied. The
    // attribute array is checked for null and empty before it is searched.
    const bool styleElement = attributes != nullptr && attributes[0] != nullptr && [&] {
        const char* type = FindSvgAttribute(attributes, "type");
        return type != nullptr && std::string_view(type) == "text/css";
    }();
    // Presentation attributes come first: every style sheet rule and the
    // style attribute override them.
    if (attributes != nullptr && !styleElement) {
        for (const SvgStyleProperty& row : SVG_STYLE_PROPERTIES) {
            // The marker shorthand is a property of style sheets only.
            if (row.name == "marker") continue;
            if (const char* value = FindSvgValuedAttribute(attributes, row.name)) {
                // The row's parser is called directly below, without the check in
                // ParseSvgStyleProperty, so the keyword has to be caught here too; font-family
                // would store it as a name.
                if (std::string_view(value) == "inherit") {
                    NoteSvgInherit(style, row.name);
                    continue;
                }
                const int status = row.parse(style, value);
                // Unlike a bad declaration in a sheet, a bad presentation attribute ends the whole
                // call before any rule is applied. Attributes from earlier table rows stay in the
                // style.
                if (status != SVG_OK) return status;
            }
        }
    }
    // The complex selectors' rules that match, weakest first: a class counts
    // as much as one test, the style attribute beats them all but the
    // !important declarations.
    std::vector<const SVG_SELECTOR_RULE*> matched;
    if (!styleElement) {
        try {
            for (SVG_STYLE_SHEET* sheet : {&state.textSheet, state.cdataSheet.get()}) {
                if (sheet == nullptr) continue;
                for (const SVG_SELECTOR_RULE& rule : sheet->selectorRules) {
                    // The work count belongs to the sheet, so this leaves only the current sheet's
                    // rules and the loop goes on to the other sheet.
                    if (sheet->matchWork > kSvgMaxSelectorWork) break;  // spent: none match
                    if (rule.late) continue;  // matched when the parent ends
                    // The list holds addresses of rules inside the sheets, so the rule vectors
                    // must not change until the last applyMatched call below.
                    if (MatchSvgSelector(*sheet, rule, state.selectorPath)) matched.push_back(&rule);
                }
            }
        } catch (const std::bad_alloc&) {
            return SVG_OUT_OF_MEMORY;
        }
        if (!matched.empty()) style.cascaded = true;
        // The sort has to be stable: rules of equal specificity keep the order they were collected
        // in, so the later rule wins, and one from the CDATA sheet beats an equal one from the
        // text sheet.
        std::stable_sort(matched.begin(), matched.end(),
                         [](const SVG_SELECTOR_RULE* a, const SVG_SELECTOR_RULE* b) {
                             return a->specificity < b->specificity;
                         });
    }
    // Applies the matched rules whose specificity is at least `from` and less than `below`. The
    // calls split the list into 0, 1 to 1023, and 1024 upwards, so that name and class rules can
    // go in between. False means out of memory; other problems in the text are ignored.
    const auto applyMatched = [&](bool important, std::uint32_t from, std::uint32_t below) {
        for (const SVG_SELECTOR_RULE* rule : matched) {
            if (rule->specificity < from || rule->specificity >= below) continue;
            const std::string& text = important ? rule->important : rule->declarations;
            if (!text.empty() && ParseSvgStyleText(style, text) == SVG_OUT_OF_MEMORY) return false;
        }
        return true;
    };
    // A class weighs 1024, so a specificity of 3 falls into the band before the class list and
    // 1025 into the one after it.
    constexpr std::uint32_t kClass = 1U << 10;
    // Repeats the bands of the normal pass with the texts set aside from the name and class rules
    // in their places, so !important declarations are ranked among themselves the same way. The &&
    // chain stops at the first lack of memory.
    const auto applyImportant = [&] {
        return applyMatched(true, 0, 1) &&
               ParseSvgStyleText(style, typeImportant) != SVG_OUT_OF_MEMORY &&
               applyMatched(true, 1, kClass) &&
               ParseSvgStyleText(style, classImportant) != SVG_OUT_OF_MEMORY &&
               applyMatched(true, kClass, UINT32_MAX);
    };
    // Universal rules weigh least of the sheets' rules.
    if (!applyMatched(false, 0, 1)) return SVG_OUT_OF_MEMORY;
    // Then the rules of the element's name (as specific as a type selector):
    // its class and its own style attribute override them.
    try {
        for (const SVG_STYLE_SHEET* sheet : {&state.textSheet, state.cdataSheet.get()}) {
            if (sheet == nullptr) continue;
            const std::string_view rules = LookupSvgTypeRule(*sheet, state.currentElementName);
            // The CDATA sheet comes second, so its rule for the same name overrides the text
            // sheet's. applyRule builds strings outside the handler in ParseSvgStyleText, which is
            // why the loop has its own catch.
            if (!rules.empty() && applyRule(rules, typeImportant) == SVG_OUT_OF_MEMORY)
                return SVG_OUT_OF_MEMORY;
        }
    } catch (const std::bad_alloc&) {
        return SVG_OUT_OF_MEMORY;
    }
    if (!applyMatched(false, 1, kClass)) return SVG_OUT_OF_MEMORY;
    // With no attributes there is neither class nor style text, so only the strongest selectors
    // and the !important pass are left.
    if (attributes == nullptr || attributes[0] == nullptr) {
        return applyMatched(false, kClass, UINT32_MAX) && applyImportant() ? SVG_OK
                                                                           : SVG_OUT_OF_MEMORY;
    }
    if (styleElement) return SVG_OK;
    const char* styleText = FindSvgValuedAttribute(attributes, "style");
    // The rules of every name of the class list, of both sheets; the style
    // attribute, read after them, overrides them.
    if (const char* classText = FindSvgValuedAttribute(attributes, "class")) {
        try {
            for (SVG_STYLE_SHEET* sheet : {&state.textSheet, state.cdataSheet.get()}) {
                if (sheet == nullptr) continue;
                const char* resolved = ResolveSvgClassList(*sheet, classText);
                if (resolved == nullptr) continue;
                // The text is copied before it is applied, so parsing does not depend on how long
                // the sheet keeps the returned buffer.
                const std::string rules = resolved;
                if (applyRule(rules, classImportant) == SVG_OUT_OF_MEMORY) return SVG_OUT_OF_MEMORY;
            }
        } catch (const std::bad_alloc&) {
            return SVG_OUT_OF_MEMORY;
        }
    }
    // Coming after the class list, a matched selector of exactly class weight wins over a plain
    // class rule, wherever the two stand in the sheets.
    if (!applyMatched(false, kClass, UINT32_MAX)) return SVG_OUT_OF_MEMORY;
    if (styleText != nullptr) {
        const int status = ParseSvgStyleText(style, styleText);
        if (status == SVG_OUT_OF_MEMORY) return status;
    }
    return applyImportant() ? SVG_OK : SVG_OUT_OF_MEMORY;
}

// Call this only after the whole file is read: references that still find nothing are dropped with
// the rest and not tried again. It does nothing for a style without waiting references or without
// a document.
void ResolvePendingSvgReferences(SVG_STYLE& style) {
    if (style.pendingReferences.empty() || style.document == nullptr) return;
    for (const SVG_STYLE::PENDING_REFERENCE& pending : style.pendingReferences) {
        // Still unknown: the property stays as if the value were not there.
        const std::string value = "url(#" + pending.id + ")" + pending.fallback;
        // The values are resolved here and not through the property parsers, because those add to
        // or erase from pendingReferences, which would invalidate the loop over it.
        switch (pending.flag) {
        case SVG_FLAG_FILL:
        case SVG_FLAG_STROKE: {
            SVG_PAINT& paint = pending.flag == SVG_FLAG_FILL ? style.fill : style.stroke;
            if (ParseSvgPaint(paint, style.document, value) == SVG_OK) style.Set(pending.flag);
            break;
        }
        case SVG_FLAG_CLIP_PATH:
        case SVG_FLAG_MASK: {
            bool isReference = false;
            SVG_ELEMENT* target = FindSvgUrlReference(style.document, value, &isReference);
            const bool clip = pending.flag == SVG_FLAG_CLIP_PATH;
            // A missing element or one of another kind is passed over without a status, and the
            // flag stays as it was, unlike the SVG_BAD_REFERENCE given while parsing.
            if (target == nullptr || target->kind != (clip ? SVG_KIND_CLIP_PATH : SVG_KIND_MASK))
                break;
            (clip ? style.clipPath : style.mask) = target;
            style.Set(pending.flag);
            break;
        }
        case SVG_FLAG_MARKER_START:
        case SVG_FLAG_MARKER_MID:
        case SVG_FLAG_MARKER_END: {
            bool isReference = false;
            SVG_ELEMENT* target = FindSvgUrlReference(style.document, value, &isReference);
            if (target == nullptr || target->kind != SVG_KIND_MARKER) break;
            // The flag's distance from the first marker flag is the slot: 48 - 47 = 1 for
            // marker-mid.
            style.markers[pending.flag - SVG_FLAG_MARKER_START] = target;
            style.Set(pending.flag);
            break;
        }
        default: break;
        }
    }
    // With the list emptied, a second call on the same style returns at once.
    style.pendingReferences.clear();
}
