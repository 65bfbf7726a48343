#pragma once
// Optional content: the groups the file's default configuration turns off
// ("OCProperties" "D": "BaseState", "ON", "OFF"), and whether a group or a
// membership dictionary is hidden by them. Content marked with a hidden
// group (`/OC /name BDC` ... `EMC`, or a form or image whose "OC" names
// one) is not drawn, as a viewer opening the file does not show it.

#include <set>

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_OPTIONAL_CONTENT {
    bool baseOff = false;                      // "BaseState" /OFF
    std::set<const PoDoFo::PdfObject*> off;    // groups turned off
    std::set<const PoDoFo::PdfObject*> on;     // groups turned on over an off base
};

// The default configuration of the document's catalogue (all on without one).
PDF_OPTIONAL_CONTENT LoadOptionalContent(PoDoFo::PdfMemDocument* document);

// True when `properties` (a group, "Type" /OCG, or a membership dictionary,
// "Type" /OCMD, with its "OCGs" and "P" policy) is hidden; anything else is
// shown.
bool PdfOptionalContentHidden(const PDF_OPTIONAL_CONTENT& content,
                              const PoDoFo::PdfObject* properties,
                              PoDoFo::PdfMemDocument* document);
