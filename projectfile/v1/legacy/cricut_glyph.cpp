// The legacy glyph: reading, geometry about its advance box, mirroring,
// writing and the debug dump.
#include "projectfile/v1/legacy/cricut_glyph.h"

#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"

namespace {

// Loads a glyph element, keeps its outline and metrics in outline units, and derives the
// positioned points from them. ReadXml and Clone both fill in the metrics and the natural size
// first and then call UpdateGeometry, which turns the outline about the middle of the advance box
// and makes the selection box follow. Mirroring changes the stored outline itself, so later
// geometry updates keep it. The constructor and destructor pair Init and Free on the font the
// glyph holds.
constexpr double kGlyphScale = 56.0 / 1024.0;

}  // namespace

CQZ_CricutObjectGlyph::CQZ_CricutObjectGlyph() {
    kind = CRICUT_KIND_GLYPH;
    scale = kGlyphScale;
    font.Init();
    emWidth = 1024.0;
    emHeight = 1024.0;
    selectionBox = std::make_unique<CQZ_CricutObjectSelectionBox>();
    // The box hangs on the glyph itself only until SetParent hands it the glyph's own parent.
    selectionBox->parent = this;
    selectionBox->Build(1.0, 1.0);
}

CQZ_CricutObjectGlyph::~CQZ_CricutObjectGlyph() {
    font.Free();
}

void CQZ_CricutObjectGlyph::ResetScale() {
    scale = kGlyphScale;
}

void CQZ_CricutObjectGlyph::CopyFont(const CRICUT_FONT& source) {
    // The scaled font is created from the font just copied, so the copy has to come first.
    font.CopyFrom(source);
    font.CreateScaledFont();
}

bool CQZ_CricutObjectGlyph::ReadXml(const CQZ_XmlElement& element) {
    ReadCommonAttributes(element);
    CQZ_XmlElement value;
    if (element.GetAttribute("libname", value)) libraryName = value.text;
    // The frame is taken before the width is derived from the advance, so an element without "w"
    // falls back on the width held at this point.
    const CRICUT_FRAME frame = ReadFrameAttributes(element);
    if (element.GetAttribute("id", value)) {
        characterCode = static_cast<std::uint16_t>(value.GetUInt());
    }
    ReadCricutDouble(element, "ascent", ascent);
    ReadCricutDouble(element, "descent", descent);
    ReadCricutDouble(element, "leading", leading);
    ReadCricutDouble(element, "lsb", leftSideBearing);
    ReadCricutDouble(element, "rsb", rightSideBearing);
    ReadCricutDouble(element, "advance_width", advanceWidth);

    ForEachChildElement(element, [this](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"outlines") ReadOutlines(child);
    });

    // Widths count in ems here: an advance of 512 gives 0.5. ApplyReadFrame replaces width
    // afterwards, while naturalWidth stays the reference the stretch is measured against.
    naturalWidth = width = aspectWidth = advanceWidth / 1024.0;
    aspectHeight = height;
    UpdateGeometry();
    ApplyReadFrame(frame);
    return true;
}

void CQZ_CricutObjectGlyph::UpdateGeometry() {
    // The pivot is in outline units: a natural width of 0.5 gives 256, the middle of an advance of
    // 512.
    ApplyTransform(naturalWidth * 0.5 * 1024.0, naturalHeight * 0.5 * 1024.0);
    SelectionBoxFollows();
}

void CQZ_CricutObjectGlyph::Mirror() {
    MirrorOutlines(advanceWidth);
}

CQZ_CricutObject* CQZ_CricutObjectGlyph::Clone(bool copyAttributes) {
    // The caller owns the copy. Its geometry is updated only once the natural size and scale
    // stand, because the mapping is built from them; the attributes then go on top.
    PrepareCloneSource();
    auto* copy = new CQZ_CricutObjectGlyph;
    CopyPathsTo(*copy);
    copy->CopyFont(font);
    copy->characterCode = characterCode;
    copy->ascent = ascent;
    copy->descent = descent;
    copy->leading = leading;
    copy->leftSideBearing = leftSideBearing;
    copy->rightSideBearing = rightSideBearing;
    copy->advanceWidth = advanceWidth;
    copy->emWidth = emWidth;
    copy->emHeight = emHeight;
    copy->naturalWidth = naturalWidth;
    copy->naturalHeight = naturalHeight;
    copy->width = naturalWidth;
    copy->scale = kCricutUnitsPerInch / emHeight;
    copy->name = name;
    copy->libraryName = libraryName;
    copy->UpdateGeometry();
    if (copyAttributes) copy->CopyAttributesFrom(this);
    return copy;
}

bool CQZ_CricutObjectGlyph::WriteXml(CQZ_XmlWriter& writer) {
    writer << "<glyph id=\"";
    writer.AddUInt32(characterCode);
    writer << "\"";
    WriteCommonAttributes(writer);
    // The leading quote closes the value that WriteCommonAttributes leaves open, so that method
    // must end inside an attribute value.
    writer << "\" libname=\"";
    writer.WriteEscapedString(font.faceName);
    writer << "\" ascent=\"";
    writer.WriteDouble(ascent);
    writer << "\" descent=\"";
    writer.WriteDouble(descent);
    writer << "\" leading=\"";
    writer.WriteDouble(leading);
    writer << "\" lsb=\"";
    writer.WriteDouble(leftSideBearing);
    writer << "\" rsb=\"";
    writer.WriteDouble(rightSideBearing);
    writer << "\" advance_width=\"";
    writer.WriteDouble(advanceWidth);
    writer << "\" >\n";
    font.WriteXml(writer);
    WriteOutlines(writer);
    writer << "</glyph>\n";
    return true;
}

void CQZ_CricutObjectGlyph::Dump(std::FILE* file) {
    if (file == nullptr) return;
    // Codes from 0x80 up do not fit one ASCII character and print as a question mark.
    const char letter = characterCode < 0x80 ? static_cast<char>(characterCode) : '?';
    std::fprintf(file, "Dump Glyph: %c\n", letter);
    std::fprintf(file, "m_XMin = %f;\n", static_cast<double>(boundsXMin));
    std::fprintf(file, "m_XMax = %f;\n", static_cast<double>(boundsXMax));
    std::fprintf(file, "m_YMin = %f;\n", static_cast<double>(boundsYMin));
    std::fprintf(file, "m_YMax = %f;\n", static_cast<double>(boundsYMax));
    std::fprintf(file, "Ascent: %f, Descent: %f, Leading: %f, Adv: %f\n", ascent, descent, leading,
                 advanceWidth);
    for (const auto& path : paths) {
        std::fputs("Contour\n", file);
        for (const CRICUT_POINT& point : path->points) {
            std::fprintf(file, "path->push_back( new POINT_TYPE(%f, %f, ",
                         static_cast<double>(point.outlineX), static_cast<double>(point.outlineY));
            const char* typeName = point.type == CRICUT_LINE_POINT    ? "LINE_POINT"
                                   : point.type == CRICUT_CURVE_POINT ? "CURVE_POINT"
                                                                      : "CURVE_CONTROL_POINT";
            std::fprintf(file, "POINT_TYPE::%s));\n", typeName);
        }
    }
}
