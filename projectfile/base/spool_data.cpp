// The "spool_data" element: what a spooled project says about its cut.
#include <cstring>
#include <string_view>

#include "foundation/xml/xml_sax_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/project_document.h"
#include "projectfile/base/element_scan.h"
#include "projectfile/base/mesk.h"
#include "projectfile/base/mesk_numbers.h"

namespace {

// Not owned: the installed object must stay alive until it is replaced or removed with null.
CQZ_SpoolDataSource* g_spoolSource = nullptr;

// Only the value is escaped; the name goes out as it stands, so pass a valid attribute name.
void WriteTextAttribute(CQZ_XmlWriter& writer, const char* name, const CQZ_String& value) {
    writer << " " << name << "=\"";
    writer.WriteEscapedString(value);
    writer << "\"";
}

// WriteDouble is virtual, so the digits depend on the writer passed in.
void WriteNumberAttribute(CQZ_XmlWriter& writer, const char* name, double value) {
    writer << " " << name << "=\"";
    writer.WriteDouble(value);
    writer << "\"";
}

// A margin rounded to single precision, as the element's readers always
// stored it; false when the attribute is missing or not a number.
bool ReadMargin(const XML_SAX_ELEMENT& element, const char* name, double& margin) {
    const char* text = element.FindAttribute(name);
    double value = 0.0;
    if (text == nullptr || !ParseMeskDouble(text, value)) return false;
    // Narrowing and widening again changes most decimal fractions: 0.1 becomes about 0.1000000015.
    margin = static_cast<double>(static_cast<float>(value));
    return true;
}

// "true" in any letter case (ASCII only, whatever the locale).
bool IsTrueInAnyCase(std::string_view text) {
    constexpr std::string_view kTrue = "true";
    // Equal lengths keep the index into kTrue in range and refuse "true " with a trailing blank.
    if (text.size() != kTrue.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        if (c != kTrue[i]) return false;
    }
    return true;
}

}  // namespace

void SetSpoolDataSource(CQZ_SpoolDataSource* source) {
    g_spoolSource = source;
}

CQZ_SpoolDataSource* GetSpoolDataSource() {
    return g_spoolSource;
}

// Gathers all values first, then writes one empty element. The name is that of the first page, and
// stays empty without a document or pages. The cutter names do not depend on the document, so they
// are asked for even when it is null.
void CQZ_MivoMesk::WriteSpoolData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer) {
    CQZ_SpoolDataSource* source = g_spoolSource;
    CQZ_String pageName, app, cutter, model;
    bool directCut = false;
    CUTTER_MARGINS margins;
    bool marks = false;
    if (document != nullptr && !document->pages.empty()) {
        pageName.AssignString(document->pages.front()->name);
    }
    if (source != nullptr) {
        if (document != nullptr) {
            app = source->GetSpoolApplication(*document);
            directCut = source->IsDirectCut(*document);
            marks = source->GetDirectCutMarks(*document, margins);
        }
        cutter = source->GetPrimaryCutterName();
        model = source->GetPrimaryCutterModelName();
    }
    writer << "<spool_data";
    WriteTextAttribute(writer, "name", pageName);
    WriteTextAttribute(writer, "app", app);
    writer << " directcut=\"" << (directCut ? "true" : "false") << "\"";
    // The margins go out only with marks; ReadSpoolData takes a missing margin to mean that there
    // are none.
    if (marks) {
        WriteNumberAttribute(writer, "directcut_regmark_l", margins.left);
        WriteNumberAttribute(writer, "directcut_regmark_t", margins.top);
        WriteNumberAttribute(writer, "directcut_regmark_r", margins.right);
        WriteNumberAttribute(writer, "directcut_regmark_b", margins.bottom);
    }
    writer << " regmark=\"" << (marks ? "true" : "false") << "\"";
    WriteTextAttribute(writer, "cutter", cutter);
    WriteTextAttribute(writer, "model", model);
    writer << " />\n";
}

// Fails when the element or one of its four text attributes is missing; fields set before that
// point keep their new values. Missing flags or margins are no failure, and an absent "regmark" or
// "directcut" leaves the caller's value in place.
bool CQZ_MivoMesk::ReadSpoolData(const CQZ_FilePath& path, SPOOL_INFO& info) {
    CQZ_XmlReaderSAX reader;
    const XML_SAX_ELEMENT* element = FindFirstElement(reader, path, "spool_data");
    if (element == nullptr) return false;
    if (const char* regmark = element->FindAttribute("regmark")) {
        // Exact match: "True" counts as false here, unlike "directcut" below, which ignores case.
        info.regmark = std::strcmp(regmark, "true") == 0;
    }
    const std::pair<const char*, CQZ_String*> texts[] = {
        {"name", &info.name}, {"cutter", &info.cutter}, {"model", &info.model}, {"app", &info.app}};
    for (const auto& [name, target] : texts) {
        const char* value = element->FindAttribute(name);
        // WriteSpoolData puts out all four texts even when they are empty, so only a missing
        // attribute fails, not an empty value.
        if (value == nullptr) return false;
        target->AssignUtf8(value);
    }
    if (const char* directcut = element->FindAttribute("directcut")) {
        info.directcut = IsTrueInAnyCase(directcut);
    }
    // Cleared first, so that each early return below reports no marks even when info is reused.
    // Margins read before the gap stay set: with only the top one missing, left and right are
    // already stored.
    info.directCutMarks = false;
    if (!ReadMargin(*element, "directcut_regmark_l", info.marginLeft)) return true;
    if (!ReadMargin(*element, "directcut_regmark_r", info.marginRight)) return true;
    if (!ReadMargin(*element, "directcut_regmark_t", info.marginTop)) return true;
    if (!ReadMargin(*element, "directcut_regmark_b", info.marginBottom)) return true;
    // Four margins alone are not enough: with directcut="false" they are stored but the marks stay
    // off.
    info.directCutMarks = info.directcut;
    return true;
}
