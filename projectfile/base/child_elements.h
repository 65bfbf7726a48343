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
    // Buffers kept from child to child: a project has several per object.
    CQZ_String name;
    std::u16string word;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        child.GetName(name);
        word.assign(name.view());
        visit(static_cast<const std::u16string&>(word), static_cast<const CQZ_XmlElement&>(child));
    }
}
