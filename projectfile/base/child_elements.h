#pragma once
// The walk over an element's child elements that the element readers of
// every version share.
#include <cstdint>
#include <string>

#include "foundation/xml/xml_reader.h"

// Calls visit(name, child) for every element child in document order.
template <typename Visit>
void ForEachChildElement(const CQZ_XmlElement& element, Visit&& visit) {
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        CQZ_String name;
        child.GetName(name);
        visit(name.ToWString(), static_cast<const CQZ_XmlElement&>(child));
    }
}
