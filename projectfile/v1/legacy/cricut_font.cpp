// The legacy font description.
#include "projectfile/v1/legacy/cricut_font.h"

#include "foundation/xml/xml_writer.h"

void CRICUT_FONT::Init() {
    emSize = 1024;
    faceName = CQZ_String();
    bold = false;
    italic = false;
}

void CRICUT_FONT::Free() {
    faceName = CQZ_String();
}

void CRICUT_FONT::Reset() {
    // The system font: 16 pixels high, bold weight.
    description = CRICUT_FONT_DESCRIPTION{};
    description.height = 16;
    description.weight = 700;
    description.faceName = CQZ_String(u"System");
    // Replaces the face "System" just set, so what remains of the system font is its height of 16
    // and weight of 700. The em size and the bold and italic flags are not touched.
    SetFace(CQZ_String(u"Arial"));
}

void CRICUT_FONT::SetFace(const CQZ_String& face) {
    description.faceName = face;
    faceName = face;
    CreateDisplayFont();
}

void CRICUT_FONT::ApplyStyle() {
    description.weight = bold ? 700 : 400;
    description.italic = italic;
    CreateDisplayFont();
}

void CRICUT_FONT::CreateScaledFont() {
    description.height = -1024;
    description.width = 0;
    CreateDisplayFont();
}

void CRICUT_FONT::CreateDisplayFont() {
    // A copy, not a link: each change to the description has to be followed by this call, or the
    // display font keeps the old values.
    displayFont = description;
    displayFont.height = -16;
}

void CRICUT_FONT::CopyFrom(const CRICUT_FONT& other) {
    description = other.description;
    emSize = other.emSize;
    faceName = other.faceName;
    bold = other.bold;
    italic = other.italic;
    // The flags win over the copied description: a source with weight 700 but bold false ends up
    // at 400. The next call then replaces the copied height with -1024, while the display font
    // stays at -16.
    ApplyStyle();
    CreateScaledFont();
}

void CRICUT_FONT::WriteXml(CQZ_XmlWriter& writer) const {
    writer << "<font name=\"";
    writer.WriteEscapedString(faceName);
    writer << "\" bold=\"";
    writer.AddBool(bold);
    writer << "\" italic=\"";
    writer.AddBool(italic);
    writer << "\" >\n</font>\n";
}
