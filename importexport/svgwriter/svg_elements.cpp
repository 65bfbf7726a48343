// Markup of the SVG writer's elements other than paths.
#include "importexport/svgwriter/svg_elements.h"

#include <cstdio>

#include "foundation/codecs/base64.h"
#include "geometry/math/matrix.h"
#include "importexport/svgwriter/svg_document_writer.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"

namespace svgtk {

namespace {

// Shared by every thread that writes SVG.
std::atomic<int> clipCounter{1};
// Counted apart from the clips, so CLIP1 and MASK1 can both exist; the differing prefixes keep the
// ids distinct.
std::atomic<int> maskCounter{1};

// Widens the ASCII text char by char. The buffer holds a prefix of up to 20 characters plus the
// longest int; snprintf returns the untruncated length, so a longer prefix would make n run past
// the buffer.
std::u16string NumberedId(const char* prefix, int number) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%s%d", prefix, number);
    return std::u16string(buffer, buffer + n);
}

// The lead names the property with its colon: "fill:" with 255, 128, 0 gives fill:#FF8000; and the
// semicolon is included. A lead may have at most 23 characters to fit the buffer with the eight
// that follow and the terminator.
void WriteRgbHex(SVG_DOCUMENT_WRITER& document, const char* lead, const SVG_RGB& c) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%s#%02X%02X%02X;", lead, c.r, c.g, c.b);
    document.WriteText(std::string_view(buffer, static_cast<std::size_t>(n)));
}

}  // namespace

// Elements without markup of their own write nothing, such as the header, whose values the
// document writer reads instead.
void CQZ_SvgObj::Write(SVG_DOCUMENT_WRITER& /*document*/) const {}

// The child is freed when the parameter goes out of scope.
void CQZ_SvgObj::AddChild(std::unique_ptr<CQZ_SvgObj> /*child*/) {}

// Builds one attribute from declarations that each end in a semicolon, so any of them can be left
// out. Fill and stroke are stated even when absent, because SVG's default fill is black and a
// parent's values would otherwise be inherited.
void CQZ_SvgStyle::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("style=\"fill-rule:evenodd;");
    // A plain colour wins when both fill flags are set; a gradient flag without a gradient falls
    // through to fill:none.
    if (flags & SVG_STYLE_FILL_COLOUR) {
        WriteRgbHex(document, "fill:", fill);
    } else if ((flags & SVG_STYLE_GRADIENT) && gradient != nullptr) {
        // The name must match the id that CQZ_SvgGradient::Write gives its element, "grad" plus
        // the number, so the gradient has to be numbered before this style is written.
        document.WriteText("fill:url(#grad");
        document.WriteInt(gradient->id);
        document.WriteText(");");
    } else {
        document.WriteText("fill:none;");
    }
    if (flags & SVG_STYLE_STROKE_COLOUR) {
        WriteRgbHex(document, "stroke:", stroke);
    } else {
        document.WriteText("stroke:none;");
    }
    const auto opacity = [&](const char* name, double value) {
        // Written this way round, the test also leaves out a NaN; 1 and above need no text, as
        // opaque is the default. A negative value is written as 0.
        if (!(value < 1.0)) return;
        document.WriteText(name);
        document.WriteNumber(value > 0.0 ? value : 0.0);
        document.WriteText(";");
    };
    if (flags & (SVG_STYLE_FILL_COLOUR | SVG_STYLE_GRADIENT)) opacity("fill-opacity:", fillOpacity);
    if (flags & SVG_STYLE_STROKE_COLOUR) opacity("stroke-opacity:", strokeOpacity);
    if (flags & SVG_STYLE_STROKE_WIDTH) {
        document.WriteText("stroke-width:");
        document.WriteNumber(strokeWidth);
        document.WriteText(";");
    }
    // Each written only where it is not SVG's own default.
    if ((flags & SVG_STYLE_LINE_SHAPE) && (flags & SVG_STYLE_STROKE_COLOUR)) {
        if (lineCap == 1) document.WriteText("stroke-linecap:round;");
        if (lineCap == 2) document.WriteText("stroke-linecap:square;");
        if (lineJoin == 1) document.WriteText("stroke-linejoin:round;");
        if (lineJoin == 2) document.WriteText("stroke-linejoin:bevel;");
        // The limit matters for miter joins only. 4 is SVG's default, and SVG does not allow a
        // value below 1.
        if (lineJoin == 0 && miterLimit != 4.0 && miterLimit >= 1.0) {
            document.WriteText("stroke-miterlimit:");
            document.WriteNumber(miterLimit);
            document.WriteText(";");
        }
    }
    if (flags & SVG_STYLE_FONT_SIZE) {
        document.WriteText("font-size:");
        document.WriteInt(fontSize);
        document.WriteText(";");
    }
    if (flags & SVG_STYLE_FONT_FAMILY) {
        document.WriteText("font-family:");
        document.WriteWide(fontFamily);
        document.WriteText(";");
    }
    if (flags & SVG_STYLE_DASHES) {
        document.WriteText("stroke-dasharray:");
        for (std::size_t i = 0; i < dashLengths.size(); ++i) {
            if (i > 0) document.WriteText(",");
            document.WriteNumber(dashLengths[i]);
        }
        document.WriteText(";");
    }
    // The trailing blank separates this attribute from the next one, which callers write without a
    // blank of their own.
    document.WriteText("\" ");
}

CQZ_SvgTransform::CQZ_SvgTransform() : m{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}} {}

CQZ_SvgTransform::CQZ_SvgTransform(const MATRIX_3X3& matrix) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) m[row][column] = matrix.m[row][column];
    }
}

// Writes the first two columns row by row, which is SVG's order a, b, c, d, e, f for row vectors.
// The third column is not written, so a perspective part would be lost. A shift by 10, 20 gives
// matrix(1,0,0,1,10,20).
void CQZ_SvgTransform::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("transform=\"matrix(");
    const double values[6] = {m[0][0], m[0][1], m[1][0], m[1][1], m[2][0], m[2][1]};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) document.WriteText(",");
        document.WriteNumber(values[i]);
    }
    document.WriteText(")\"");
}

// Red sits in the lowest byte: 0x000080FF gives r 255, g 128, b 0. The top byte is ignored.
SVG_RGB RgbOfColorRef(std::uint32_t colorRef) {
    return SVG_RGB{static_cast<std::uint8_t>(colorRef & 0xFF),
                   static_cast<std::uint8_t>((colorRef >> 8) & 0xFF),
                   static_cast<std::uint8_t>((colorRef >> 16) & 0xFF)};
}

void CQZ_SvgGradient::AddStop(double offset, std::uint32_t colorRef, double opacity) {
    stops.push_back(SVG_GRADIENT_STOP{offset, RgbOfColorRef(colorRef), opacity});
}

// Each attribute's lead text first closes the quote of the value before it, so a value is always
// left open until the next lead or the final "> closes it. Optional attributes can then be skipped
// without unbalancing the quotes. Coordinates are in user space, not fractions of the filled
// shape's box.
void CQZ_SvgGradient::Write(SVG_DOCUMENT_WRITER& document) const {
    auto attribute = [&](const char* text, double value) {
        document.WriteText(text);
        document.WriteNumber(value);
    };
    if (kind == SVG_GRADIENT_LINEAR) {
        document.WriteText("<linearGradient id=\"grad");
        document.WriteInt(id);
        document.WriteText("\" gradientUnits=\"userSpaceOnUse");
        attribute("\" x1=\"", x1);
        attribute("\" y1=\"", y1);
        attribute("\" x2=\"", x2);
        attribute("\" y2=\"", y2);
    } else if (kind == SVG_GRADIENT_RADIAL) {
        document.WriteText("<radialGradient id=\"grad");
        document.WriteInt(id);
        document.WriteText("\" gradientUnits=\"userSpaceOnUse");
        attribute("\" cx=\"", cx);
        attribute("\" cy=\"", cy);
        attribute("\" r=\"", r);
        if (focal) {
            attribute("\" fx=\"", fx);
            attribute("\" fy=\"", fy);
        }
        if (fr > 0) attribute("\" fr=\"", fr);
        if (framed) {
            document.WriteText("\" gradientTransform=\"matrix(");
            for (int i = 0; i < 6; ++i) {
                if (i > 0) document.WriteText(",");
                document.WriteNumber(frame[i]);
            }
            document.WriteText(")");
        }
    } else {
        // An unknown kind leaves before any markup is written, so no half-open tag remains.
        return;
    }
    document.WriteText("\">");
    for (const SVG_GRADIENT_STOP& stop : stops) {
        attribute("<stop offset=\"", stop.offset);
        char buffer[48];
        // The bytes are promoted to int for %d. The longest text, with three values of 255, fits
        // well within the buffer.
        const int n = std::snprintf(buffer, sizeof buffer, "\" style=\"stop-color:rgb(%d,%d,%d)",
                                    stop.colour.r, stop.colour.g, stop.colour.b);
        document.WriteText(std::string_view(buffer, static_cast<std::size_t>(n)));
        attribute(";stop-opacity:", stop.opacity);
        document.WriteText("\" />");
    }
    document.WriteText(kind == SVG_GRADIENT_LINEAR ? "</linearGradient>" : "</radialGradient>");
}

// Dropping null here lets callers pass on the result of a failed conversion unchecked.
void CQZ_SvgContainer::AddChild(std::unique_ptr<CQZ_SvgObj> child) {
    if (child) children.push_back(std::move(child));
}

void CQZ_SvgContainer::WriteChildren(SVG_DOCUMENT_WRITER& document) const {
    for (const auto& child : children) {
        // The list is public, so it may be filled without AddChild and its null check.
        if (child) child->Write(document);
    }
}

// fetch_add returns the value before the increment, so the first id is CLIP1 and no two threads
// get the same number.
CQZ_SvgClipPath::CQZ_SvgClipPath() : id(NumberedId("CLIP", clipCounter.fetch_add(1))) {}

void CQZ_SvgClipPath::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("<clipPath id=\"");
    document.WriteEscaped(id);
    // The children's outlines clip as one, by the even-odd rule, as the
    // program draws a clip; other readers take the non-zero rule unless told.
    document.WriteText("\" clip-rule=\"evenodd\">\n");
    WriteChildren(document);
    document.WriteText("</clipPath>\n");
}

CQZ_SvgMask::CQZ_SvgMask() : id(NumberedId("MASK", maskCounter.fetch_add(1))) {}

void CQZ_SvgMask::Write(SVG_DOCUMENT_WRITER& document) const {
    // Over the whole viewport: the default region is a margin around the
    // masked element's box, which a level line has no height of.
    document.WriteText("<mask id=\"");
    document.WriteEscaped(id);
    document.WriteText(
        "\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"100%\" "
        "height=\"100%\">\n");
    WriteChildren(document);
    document.WriteText("</mask>\n");
}

// The quote of the id stays open until the clip path, the mask or the closing "> ends it. Clip
// path and mask are named by id only; their own elements must be written to the same document for
// the references to resolve.
void CQZ_SvgGroup::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("<g id=\"");
    document.WriteEscaped(name);
    if (clipPath != nullptr) {
        document.WriteText("\" clip-path=\"url(#");
        document.WriteWide(clipPath->id);
        document.WriteText(")");
    }
    if (mask != nullptr) {
        document.WriteText("\" mask=\"url(#");
        document.WriteWide(mask->id);
        document.WriteText(")");
    }
    document.WriteText("\">\n");
    WriteChildren(document);
    document.WriteText("</g>\n");
}

void CQZ_SvgDefs::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("<defs>\n");
    WriteChildren(document);
    document.WriteText("</defs>\n");
}

// The old data is cleared first, so after a failed encoding Write falls back to the reference and
// does not show the earlier picture. Width and height have changed by then even when the result is
// false. A caller wanting another display size sets it after this call.
bool CQZ_SvgImage::SetImage(const CQZ_Image& image) {
    png.clear();
    width = image.width;
    height = image.height;
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(image, bytes) || bytes.empty()) return false;
    png = std::move(bytes);
    return true;
}

void CQZ_SvgImage::Write(SVG_DOCUMENT_WRITER& document) const {
    document.WriteText("<image ");
    if (clipPath != nullptr) {
        document.WriteText("clip-path=\"url(#");
        document.WriteWide(clipPath->id);
        document.WriteText(")\"");
    }
    if (mask != nullptr) {
        // The blank is needed only between the two attributes: the tag name brings its own, and
        // the x attribute starts with one.
        if (clipPath != nullptr) document.WriteText(" ");
        document.WriteText("mask=\"url(#");
        document.WriteWide(mask->id);
        document.WriteText(")\"");
    }
    auto attribute = [&](const char* text, double value) {
        document.WriteText(text);
        document.WriteNumber(value);
    };
    attribute(" x=\"", x);
    attribute("\" y=\"", y);
    attribute("\" width=\"", width);
    attribute("\" height=\"", height);
    // The picture is stretched to fill width and height exactly; SVG's default would keep its
    // proportions and leave margins.
    document.WriteText("\" preserveAspectRatio=\"none\" ");
    // The transform closes its own quote, unlike the attributes above, so the link text below
    // starts with a blank.
    if (transform) transform->Write(document);
    // Embedded data takes precedence over the reference when both are set.
    if (!png.empty()) {
        document.WriteText(" xlink:href=\"data:image/png;base64,");
        CQZ_ByteVector text;
        if (Base64Encode(png.data(), png.size(), text)) {
            document.WriteText(
                std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        }
    } else {
        document.WriteText(" xlink:href=\"");
        document.WriteWide(reference);
    }
    document.WriteText("\"/>\n");
}

}  // namespace svgtk
