// The "guides" element of versions 5 and 6: the page's horizontal and then
// vertical guidelines, one "guide" line each.
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/guideline.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// The direction comes from the list the guide is in, not from its own direction field, so a guide
// in the horizontal list is saved as "h" whatever that field says.
void WriteGuide(const CQZ_MivoGuideline& guide, const char* direction, CQZ_XmlWriter& writer) {
    writer << "<guide d=\"" << direction << "\" n=\"";
    writer.WriteEscapedString(guide.name);
    writer << "\" c=\"";
    writer.WriteColor(guide.colour);
    writer << "\" x=\"";
    writer.WriteDouble(guide.x);
    writer << "\" y=\"";
    writer.WriteDouble(guide.y);
    writer << "\" a=\"";
    writer.WriteDouble(guide.a);
    writer << "\" l=\"" << (guide.locked ? "true" : "false") << "\" v=\""
           << (guide.visible ? "true" : "false") << "\"/>\n";
}

void ReadGuide(CQZ_MivoGuideline& guide, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("d", value)) {
        // Only an exact "h" means horizontal; any other text, "H" included, gives a vertical
        // guide. Without the attribute the new guide's initial direction stays.
        guide.direction =
            value.text.ToWString() == u"h" ? GUIDELINE_HORIZONTAL : GUIDELINE_VERTICAL;
    }
    if (element.GetAttribute("n", value)) guide.name.AssignString(value.text);
    if (element.GetAttribute("c", value)) value.GetColor(guide.colour);
    if (element.GetAttribute("x", value)) guide.x = value.GetDouble(0.0);
    if (element.GetAttribute("y", value)) guide.y = value.GetDouble(0.0);
    if (element.GetAttribute("a", value)) guide.a = value.GetDouble(0.0);
    if (element.GetAttribute("l", value)) guide.locked = value.GetBool();
    if (element.GetAttribute("v", value)) guide.visible = value.GetBool();
}

}  // namespace

// A page without a guideline list still gets an empty element, and reading that back creates an
// empty list.
void WriteGuides(const PAGE_DATA& page, CQZ_XmlWriter& writer) {
    writer << "<guides>";
    if (page.guidelines != nullptr) {
        for (const auto& guide : page.guidelines->horizontal) WriteGuide(*guide, "h", writer);
        for (const auto& guide : page.guidelines->vertical) WriteGuide(*guide, "v", writer);
    }
    writer << "</guides>\n";
}

void ReadGuides(PAGE_DATA& page, const CQZ_XmlElement& element) {
    // A list that is already there is kept and added to, not cleared, so reading into a page with
    // guides merges both sets.
    if (page.guidelines == nullptr) page.guidelines = std::make_unique<GUIDELINE_LIST>();
    std::vector<std::unique_ptr<CQZ_MivoGuideline>> read;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // Children with other names are skipped without failing the read.
        if (name != u"guide") return;
        read.push_back(std::make_unique<CQZ_MivoGuideline>());
        ReadGuide(*read.back(), child);
    });
    // In one go: a file may hold very many; duplicates stay here and are dropped.
    page.guidelines->AddAll(read);
}
