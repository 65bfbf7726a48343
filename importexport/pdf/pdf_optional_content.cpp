#include "importexport/pdf/pdf_optional_content.h"

#include <podofo/podofo.h>

#include <string>
#include <vector>

#include "importexport/pdf/pdf_resource_stack.h"

namespace {

// A configuration's list is bounded like any array a file may make long.
constexpr std::size_t kMaxListedGroups = 100000;

std::string NameOf(const PoDoFo::PdfObject* object) {
    return object && object->IsName() ? object->GetName().GetName() : std::string();
}

void ReadGroups(const PoDoFo::PdfObject* list, PoDoFo::PdfMemDocument* document,
                std::set<const PoDoFo::PdfObject*>& groups) {
    if (!list || !list->IsArray()) return;
    std::size_t read = 0;
    for (const PoDoFo::PdfObject& element : list->GetArray()) {
        if (++read > kMaxListedGroups) break;
        if (const PoDoFo::PdfObject* group = ResolvePdfObject(&element, document))
            groups.insert(group);
    }
}

bool GroupHidden(const PDF_OPTIONAL_CONTENT& content, const PoDoFo::PdfObject* group) {
    return content.baseOff ? content.on.count(group) == 0 : content.off.count(group) != 0;
}

}  // namespace

PDF_OPTIONAL_CONTENT LoadOptionalContent(PoDoFo::PdfMemDocument* document) {
    PDF_OPTIONAL_CONTENT content;
    if (!document) return content;
    try {
        const PoDoFo::PdfObject* catalog = document->GetCatalog();
        const PoDoFo::PdfObject* properties = PdfResolvedEntry(catalog, "OCProperties", document);
        const PoDoFo::PdfObject* configuration = PdfResolvedEntry(properties, "D", document);
        if (!configuration) return content;
        content.baseOff = NameOf(PdfResolvedEntry(configuration, "BaseState", document)) == "OFF";
        ReadGroups(PdfResolvedEntry(configuration, "OFF", document), document, content.off);
        ReadGroups(PdfResolvedEntry(configuration, "ON", document), document, content.on);
    } catch (const PoDoFo::PdfError&) {
    }
    return content;
}

bool PdfOptionalContentHidden(const PDF_OPTIONAL_CONTENT& content,
                              const PoDoFo::PdfObject* properties,
                              PoDoFo::PdfMemDocument* document) {
    if (!properties || !properties->IsDictionary()) return false;
    try {
        const std::string type = NameOf(PdfResolvedEntry(properties, "Type", document));
        if (type == "OCG") return GroupHidden(content, properties);
        if (type != "OCMD") return false;
        std::vector<const PoDoFo::PdfObject*> groups;
        const PoDoFo::PdfObject* listed = PdfResolvedEntry(properties, "OCGs", document);
        if (listed && listed->IsDictionary()) groups.push_back(listed);
        if (listed && listed->IsArray()) {
            for (const PoDoFo::PdfObject& element : listed->GetArray()) {
                if (groups.size() >= kMaxListedGroups) break;
                const PoDoFo::PdfObject* group = ResolvePdfObject(&element, document);
                if (group && group->IsDictionary()) groups.push_back(group);
            }
        }
        if (groups.empty()) return false;
        std::size_t hidden = 0;
        for (const PoDoFo::PdfObject* group : groups) hidden += GroupHidden(content, group);
        const std::string policy = NameOf(PdfResolvedEntry(properties, "P", document));
        if (policy == "AllOn") return hidden > 0;
        if (policy == "AnyOff") return hidden == 0;
        if (policy == "AllOff") return hidden < groups.size();
        return hidden == groups.size();  // AnyOn, the default
    } catch (const PoDoFo::PdfError&) {
        return false;
    }
}
